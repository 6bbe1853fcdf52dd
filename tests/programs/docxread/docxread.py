#!/usr/bin/env python3
"""Reads a word-processor document the way the tests check it: through python-docx, printing JSON
with the form fields (text results, check-box states), the cell texts of every table by row and cell
position, and every fault of a table's grid (row widths, vertical merges without a start).

Usage: docxread.py <file.docx>
"""
import json
import sys

import docx
from docx.oxml.ns import qn


def text_of(element):
    out = []
    for node in element.iter():
        if node.tag == qn("w:t"):
            out.append(node.text or "")
        elif node.tag == qn("w:br"):
            out.append("\n")
        elif node.tag == qn("w:tab"):
            out.append("\t")
    return "".join(out)


def fields(body):
    result = {}
    for data in body.iter(qn("w:ffData")):
        name = data.find(qn("w:name")).get(qn("w:val"))
        box = data.find(qn("w:checkBox"))
        if box is not None:
            state = box.find(qn("w:checked"))
            if state is None:
                state = box.find(qn("w:default"))
            result[name] = state is not None and state.get(qn("w:val"), "1") in ("1", "true", "on")
            continue
        run = data.getparent().getparent()
        text, depth, inside = [], 0, False
        for node in run.itersiblings():
            kind = node.find(qn("w:fldChar"))
            kind = kind.get(qn("w:fldCharType")) if kind is not None else None
            if kind == "begin":
                depth += 1
            elif kind == "separate" and depth == 0:
                inside = True
            elif kind == "end":
                if depth == 0:
                    break
                depth -= 1
            elif inside:
                text.append(text_of(node))
        result[name] = "".join(text)
    return result


def span(tc):
    props = tc.find(qn("w:tcPr"))
    node = props.find(qn("w:gridSpan")) if props is not None else None
    return int(node.get(qn("w:val"))) if node is not None else 1


def vmerge(tc):
    props = tc.find(qn("w:tcPr"))
    node = props.find(qn("w:vMerge")) if props is not None else None
    if node is None:
        return None
    return node.get(qn("w:val"), "continue")


def table(index, tbl):
    columns = len(tbl.find(qn("w:tblGrid")).findall(qn("w:gridCol")))
    rows, errors, above = [], [], {}
    for r, tr in enumerate(tbl.findall(qn("w:tr")), start=1):
        cells, column, starts = [], 0, {}
        for tc in tr.findall(qn("w:tc")):
            cells.append(text_of(tc))
            starts[column] = (span(tc), vmerge(tc))
            if vmerge(tc) == "continue":
                if above.get(column, (None, None))[0] != span(tc) or above[column][1] is None:
                    errors.append(f"table {index} row {r}: a merged cell at column {column} has no start above")
            column += span(tc)
        if column != columns:
            errors.append(f"table {index} row {r}: {column} grid columns of {columns}")
        above = starts
        rows.append(cells)
    return rows, errors


def main():
    document = docx.Document(sys.argv[1])
    body = document.element.body
    tables, errors = [], []
    for index, t in enumerate(document.tables, start=1):
        rows, faults = table(index, t._tbl)
        tables.append(rows)
        errors += faults
    json.dump({"fields": fields(body), "tables": tables, "errors": errors,
               "text": "\n".join(p.text for p in document.paragraphs)}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
