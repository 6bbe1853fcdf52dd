#!/usr/bin/env python3
"""Builds the word-processor templates of the documents folder: the national consignment note, the
CMR note (2012), the accident report and the inspection protocol, one .dotx per language, with the
form fields (text inputs inside bookmarks of the same name, check boxes) and the tables that the
exports fill. The captions come from the LANG source word-forms.tsv. The same sources give the same
bytes.

Usage: make_templates.py <word-forms.tsv> <output folder>
"""
import csv
import os
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

LANGUAGES = ["CZ", "EN", "DE", "FR", "SK", "PL"]
PAGE_WIDTH = 10772  # A4 less 1 cm margins, in twips
CAPTION = 14        # half-points
VALUE = 18

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'


def load_texts(path):
    texts = {language: {} for language in LANGUAGES}
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            for language in LANGUAGES:
                texts[language][row["NAME"]] = row[language]
    return texts


class Builder:
    """Body XML of one document; items: ("t", caption key), ("h", title key), ("s", literal text),
    ("f", text field name, max length), ("c", check box name)."""

    def __init__(self, texts):
        self.texts = texts
        self.bookmark = 0
        self.body = []

    def caption(self, key):
        return self.texts[key]

    @staticmethod
    def run(text, size=CAPTION, bold=False):
        props = ("<w:b/>" if bold else "") + f'<w:sz w:val="{size}"/><w:szCs w:val="{size}"/>'
        return f'<w:r><w:rPr>{props}</w:rPr><w:t xml:space="preserve">{escape(text)}</w:t></w:r>'

    def field(self, name, max_length):
        self.bookmark += 1
        props = f'<w:rPr><w:sz w:val="{VALUE}"/><w:szCs w:val="{VALUE}"/></w:rPr>'
        limit = f'<w:maxLength w:val="{max_length}"/>' if max_length else ""
        return (f'<w:bookmarkStart w:id="{self.bookmark}" w:name={quoteattr(name)}/>'
                f'<w:r>{props}<w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val={quoteattr(name)}/>'
                f'<w:enabled/><w:calcOnExit w:val="0"/><w:textInput>{limit}</w:textInput></w:ffData></w:fldChar></w:r>'
                f'<w:r>{props}<w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r>'
                f'<w:r>{props}<w:fldChar w:fldCharType="separate"/></w:r>'
                f'<w:r>{props}<w:t xml:space="preserve">\u2002\u2002\u2002\u2002\u2002</w:t></w:r>'
                f'<w:r>{props}<w:fldChar w:fldCharType="end"/></w:r>'
                f'<w:bookmarkEnd w:id="{self.bookmark}"/>')

    def checkbox(self, name):
        self.bookmark += 1
        props = f'<w:rPr><w:sz w:val="{VALUE}"/><w:szCs w:val="{VALUE}"/></w:rPr>'
        return (f'<w:bookmarkStart w:id="{self.bookmark}" w:name={quoteattr(name)}/>'
                f'<w:r>{props}<w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val={quoteattr(name)}/>'
                f'<w:enabled/><w:calcOnExit w:val="0"/><w:checkBox><w:sizeAuto/><w:default w:val="0"/></w:checkBox>'
                f'</w:ffData></w:fldChar></w:r>'
                f'<w:r>{props}<w:instrText xml:space="preserve"> FORMCHECKBOX </w:instrText></w:r>'
                f'<w:r>{props}<w:fldChar w:fldCharType="end"/></w:r>'
                f'<w:bookmarkEnd w:id="{self.bookmark}"/>')

    def inline(self, items):
        out = []
        for item in items:
            if item[0] == "t":
                out.append(self.run(self.caption(item[1]) + " "))
            elif item[0] == "h":  # a title
                out.append(self.run(self.caption(item[1]), 24, True))
            elif item[0] == "s":  # literal text
                out.append(self.run(item[1] + " "))
            elif item[0] == "f":
                out.append(self.field(item[1], item[2] if len(item) > 2 else 0) + self.run(" "))
            elif item[0] == "c":
                out.append(self.checkbox(item[1]) + self.run(" "))
        return "".join(out)

    def paragraph(self, items, size=CAPTION, bold=False, center=False, heading=None):
        props = '<w:jc w:val="center"/>' if center else ""
        props += f'<w:rPr><w:sz w:val="{size}"/><w:szCs w:val="{size}"/></w:rPr>'
        content = self.run(self.caption(heading), size, bold) if heading else self.inline(items)
        return f"<w:p><w:pPr>{props}</w:pPr>{content}</w:p>"

    def add_heading(self, key, size=24):
        self.body.append(self.paragraph([], size, True, True, key))

    def add_paragraph(self, items):
        self.body.append(self.paragraph(items))

    def add_table(self, widths, rows):
        """rows: lists of cells (span, items, vmerge) with vmerge None, "restart" or "continue"; a
        cell's items are a list of paragraphs, each a list of field items."""
        grid = "".join(f'<w:gridCol w:w="{w}"/>' for w in widths)
        borders = "".join(f'<w:{side} w:val="single" w:sz="4" w:space="0" w:color="000000"/>'
                          for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
        xml = [f'<w:tbl><w:tblPr><w:tblW w:w="{sum(widths)}" w:type="dxa"/><w:tblBorders>{borders}</w:tblBorders>'
               f'<w:tblLayout w:type="fixed"/><w:tblCellMar><w:left w:w="40" w:type="dxa"/>'
               f'<w:right w:w="40" w:type="dxa"/></w:tblCellMar></w:tblPr><w:tblGrid>{grid}</w:tblGrid>']
        for row in rows:
            xml.append("<w:tr>")
            column = 0
            for span, paragraphs, vmerge in row:
                width = sum(widths[column:column + span])
                column += span
                props = f'<w:tcW w:w="{width}" w:type="dxa"/>'
                if span > 1:
                    props += f'<w:gridSpan w:val="{span}"/>'
                if vmerge == "restart":
                    props += '<w:vMerge w:val="restart"/>'
                elif vmerge == "continue":
                    props += "<w:vMerge/>"
                content = "".join(self.paragraph(p) for p in paragraphs) or self.paragraph([])
                xml.append(f"<w:tc><w:tcPr>{props}</w:tcPr>{content}</w:tc>")
            assert column == len(widths), row
            xml.append("</w:tr>")
        xml.append("</w:tbl>")
        self.body.append("".join(xml))
        self.body.append(self.paragraph([]))

    def document(self):
        section = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="567" w:right="567" w:bottom="567" '
                   'w:left="567" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>')
        return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:document {W}><w:body>'
                + "".join(self.body) + section + "</w:body></w:document>")


def cell(span, *paragraphs, vmerge=None):
    return (span, list(paragraphs), vmerge)


PARTY_FIELDS = [("Name", "nazev", 100), ("Street", "ulice", 70), ("Place", "misto", 80), ("Phone", "tel", 20),
                ("Fax", "fax", 20), ("CompanyId", "ico", 20), ("TaxId", "dic", 20)]
VEHICLES = [("Tractor", "ta"), ("Trailer", "na"), ("SemiTrailer", "pr")]


def vehicle_row(left_span, right_span, key, suffix):
    def side(prefix, span):
        return cell(span, [("t", key), ("t", "Plate"), ("f", f"{prefix}_spz_{suffix}", 10), ("t", "Weight"),
                           ("f", f"{prefix}_hm_{suffix}", 13)])
    return [side("do", left_span), side("do2", right_span)]


def national(b):
    widths = [500, 1000, 2600, 900, 700, 900, 700, 1100, 800, 800, 772]
    rows = [[cell(11, [("h", "NLTitle")])], [cell(11, [("t", "NLNumber"), ("f", "cislo_nl", 20)])]]
    for left, right, lp, rp in (("NLSender", "NLRecipient", "od", "pr"), ("NLLoading", "NLUnloading", "na", "vy"),
                                ("NLCarrier1", "NLCarrier2", "do", "do2")):
        rows.append([cell(5, [("t", left)]), cell(6, [("t", right)])])
        for caption, name, length in PARTY_FIELDS:
            rows.append([cell(5, [("t", caption), ("f", f"{lp}_{name}", length)]),
                         cell(6, [("t", caption), ("f", f"{rp}_{name}", length)])])
    rows += [vehicle_row(5, 6, key, suffix) for key, suffix in VEHICLES]
    rows.append([cell(11, [("t", "NLInstructions"), ("f", "pppn", 100)])])
    rows.append([cell(11, [("t", "NLDocuments"), ("f", "dd")])])
    rows.append([cell(11, [("t", "NLGoods")])])
    headers = ["ColItem", "ColUN", "ColName", "ColLabels", "ColGroup", "ColClassCode", "ColTunnel", "ColPackaging",
               "ColGross", "ColNet", "ColVolume"]
    # The head and each item take two rows; only the packaging column is split between them.
    rows.append([cell(1, [("t", h)], vmerge=None if i == 7 else "restart") for i, h in enumerate(headers)])
    rows.append([cell(1, vmerge=None if i == 7 else "continue") for i in range(11)])
    rows.append([cell(1, vmerge=None if i == 7 else "restart") for i in range(11)])
    rows.append([cell(1, vmerge=None if i == 7 else "continue") for i in range(11)])
    assert len(rows) == 36
    b.add_table(widths, rows)
    b.add_paragraph([("t", "Remarks"), ("f", "poznamky")])


def cmr(b):
    widths = [1100, 1000, 3172, 900, 700, 700, 1000, 1100, 1100]
    rows = [[cell(9, [("h", "CMRTitle")])], [cell(9, [("t", "NLNumber"), ("f", "cislo_nl", 20)])]]
    compact = [[("Name", "nazev", 100)], [("Street", "ulice", 70)], [("Place", "misto", 80)],
               [("Phone", "tel", 20), ("Fax", "fax", 20)], [("CompanyId", "ico", 20), ("TaxId", "dic", 20)]]
    for left, right, lp, rp in (("CMRSender", "CMRCarrier", "od", "do"), ("CMRConsignee", "CMRSuccessive", "pr", "do2"),
                                ("CMRDelivery", "CMRTakingOver", "vy", "na")):
        rows.append([cell(3, [("t", left)]), cell(6, [("t", right)])])
        for fields in compact:
            def items(prefix):
                out = []
                for caption, name, length in fields:
                    out += [("t", caption), ("f", f"{prefix}_{name}", length)]
                return out
            rows.append([cell(3, items(lp)), cell(6, items(rp))])
    rows += [vehicle_row(3, 6, key, suffix) for key, suffix in VEHICLES]
    rows.append([cell(3, [("t", "CMRDocuments"), ("f", "dd")]), cell(6, [("t", "NLInstructions"), ("f", "pppn", 100)])])
    rows.append([cell(1, [("t", h)]) for h in ["ColMarks", "ColUN", "ColName", "ColLabels", "ColGroup", "ColTunnel",
                                               "ColStat", "ColNet", "ColVolume"]])
    assert len(rows) == 25
    rows += [[cell(1) for _ in widths] for _ in range(20)]
    b.add_table(widths, rows)
    b.add_paragraph([("t", "Remarks"), ("f", "poznamky")])


def accident(b):
    whole = [PAGE_WIDTH]
    b.add_heading("ZTitle", 22)
    b.add_table(whole, [
        [cell(1, [("t", "ZParticipant"), ("f", "name", 100)], [("t", "ZAddress"), ("f", "address", 100)],
              [("t", "ZContact"), ("f", "contact", 70), ("t", "Phone"), ("f", "tel", 30), ("t", "Fax"), ("f", "fax", 30)])],
        [cell(1, [("t", "ZMode"), ("c", "rail"), ("t", "ZRail"), ("f", "train_number", 30), ("c", "road"), ("t", "ZRoad"),
                  ("f", "licplate", 30)])],
        [cell(1, [("t", "ZDate"), ("f", "year", 4), ("s", "/"), ("f", "month", 2), ("s", "/"), ("f", "day", 2),
                  ("t", "ZTime"), ("f", "time", 5)])]])
    b.add_table(whole, [
        [cell(1, [("t", "ZLocation"), ("c", "rail1"), ("t", "ZRail1"), ("c", "rail2"), ("t", "ZRail2"), ("c", "rail3"),
                  ("t", "ZRail3"), ("c", "rail4"), ("t", "ZRail4")],
              [("t", "ZCountry"), ("f", "rail_country", 70), ("t", "ZTrack"), ("f", "track_nr", 20), ("t", "ZKm"),
               ("f", "km", 20)])],
        [cell(1, [("t", "ZLocation"), ("c", "road1"), ("t", "ZRoad1"), ("c", "road2"), ("t", "ZRail3"), ("c", "road3"),
                  ("t", "ZRoad3")], [("t", "ZCountry"), ("f", "road_country", 70)])],
        [cell(1, [("t", "ZTopo")] + [x for i in range(1, 5) for x in (("c", f"topo{i}"), ("t", f"ZTopo{i}"))])],
        [cell(1, [("t", "ZWeather")] + [x for i in range(1, 7) for x in (("c", f"weather{i}"), ("t", f"ZWeather{i}"))],
              [("t", "ZTemp"), ("f", "temp", 10)])]])
    widths = [1000, 900, 900, 1800, 1900, 2272, 2000]
    b.add_table(widths, [
        [cell(7, [("t", "ZSubstances")])],
        [cell(1, [("t", h)]) for h in ["ColUN", "ColClass", "ColGroup", "ZColQuantity", "ZColContainment",
                                       "ZColMaterial", "ZColFailure"]],
        [cell(1) for _ in widths]])
    b.add_table(whole, [
        [cell(1, [("t", "ZEvent")] + [x for i in range(1, 8) for x in (("c", f"event_desc{i}"), ("t", f"ZEvent{i}"))],
              [("t", "ZOther"), ("f", "event_desc_oth")])],
        [cell(1, [("t", "ZReason")] + [x for i in range(1, 5) for x in (("c", f"event_reason{i}"), ("t", f"ZReason{i}"))],
              [("t", "ZOther"), ("f", "event_reason_oth")])],
        [cell(1, [("c", "dead"), ("t", "ZDead"), ("f", "dead_count", 10), ("c", "hurt"), ("t", "ZHurt"),
                  ("f", "hurt_count", 10)])],
        [cell(1, [("t", "ZLoss"), ("c", "yes82"), ("t", "ZYes"), ("c", "no82"), ("t", "ZNo"), ("c", "nearly"),
                  ("t", "ZNearly")])],
        [cell(1, [("t", "ZDamage"), ("c", "lt50"), ("t", "ZLt50"), ("c", "gt50"), ("t", "ZGt50")])],
        [cell(1, [("t", "ZAuthorities"), ("c", "yes"), ("t", "ZYes"), ("c", "no"), ("t", "ZNo"), ("c", "evakuace"),
                  ("t", "ZEvacuation"), ("c", "uzavreni"), ("t", "ZClosure")])]])


INFRINGEMENTS = [("1", ["1_1", "1_2", "1_3"]), ("2", ["2_1", "2_2"]), ("3", [f"3_{i}" for i in range(1, 7)]),
                 ("4", [f"4_{i}" for i in range(1, 8)]),
                 ("5", [f"5_{i}" for i in range(1, 7)] + [f"5_6_{i}" for i in range(1, 6)] + [f"5_{i}" for i in range(7, 14)]),
                 ("6", [f"6_{i}" for i in range(1, 5)]), ("7", ["7_1", "7_2"]), ("8", [f"8_{i}" for i in range(1, 5)]),
                 ("9", ["9_1"])]


def protocol(b):
    whole = [PAGE_WIDTH]
    b.add_paragraph([("t", "PAuthority"), ("f", "KONTROLNI_ORGAN")])
    b.add_paragraph([("t", "PCaseNumber"), ("f", "CISLO_JEDNACI", 254)])
    b.add_heading("PTitle", 20)

    def person(caption, key):
        return [cell(1, [("t", caption), ("f", key, 254)],
                     [("t", "ZAddress"), ("f", f"{key}_ADDRESS", 254), ("t", "PBirth"), ("f", f"{key}_BIRTH", 254)],
                     [("t", "ZCountry"), ("f", f"{key}_COUNTRY", 254), ("t", "PLicence"), ("f", f"{key}_OP", 254)])]
    b.add_table(whole, [
        [cell(1, [("c", "VNITROSTATNI"), ("t", "PNational"), ("c", "MEZINARODNI"), ("t", "PInternational"),
                  ("c", "VLASTNI"), ("t", "POwnAccount"), ("c", "CIZI"), ("t", "PHire")],
              [("t", "PEU"), ("c", "EU_YES"), ("t", "ZYes"), ("c", "EU_NO"), ("t", "ZNo")])],
        [cell(1, [("t", "PDay"), ("f", "DAY", 254), ("t", "ZTime"), ("f", "HOURS", 254), ("t", "PPlace"),
                  ("f", "PLACE", 254)])],
        [cell(1, [("t", "PCarrier"), ("f", "CARRIER", 254)],
              [("t", "PSeat"), ("f", "CARRIER_PLACE", 254), ("t", "CompanyId"), ("f", "CARRIER_ICO", 254),
               ("t", "ZCountry"), ("f", "CARRIER_COUNTRY", 254)])],
        person("PDriver", "DRIVER"),
        person("PDriver2", "DRIVER2"),
        [cell(1, [("t", "PDirection"), ("f", "TRIP_DIRECTION", 254), ("t", "POrderer"), ("f", "ORDERER", 254)],
              [("t", "PLoad"), ("f", "LOAD_TYPE", 254)])],
        [cell(1, [("t", "PVehicle"), ("t", "Plate"), ("f", "CAR_LICPLATE", 254), ("t", "PFirstReg"), ("f", "CAR_YEAR", 254),
                  ("t", "Weight"), ("f", "CAR_WEIGHT1", 254)],
              [("t", "PMake"), ("f", "CAR_MANUFACT", 254), ("t", "ZCountry"), ("f", "CAR_COUNTRY", 254)])],
        [cell(1, [("t", "PTachograph"), ("c", "ANALOGOVY"), ("t", "PAnalog"), ("c", "DIGITALNI"), ("t", "PDigital"),
                  ("c", "NEVYBAVENO"), ("t", "PNone")])],
        [cell(1, [("t", "Trailer"), ("t", "Plate"), ("f", "TRAILER_LICPLATE", 254), ("t", "Weight"),
                  ("f", "TRAILER_WEIGHT1", 254), ("t", "ZCountry"), ("f", "TRAILER_COUNTRY", 254)])],
        [cell(1, [("t", "PPeriod"), ("f", "CHECK_PERIOD", 254)])]])
    rows = [[cell(2, [("t", "PInfringements")])]]
    for section, labels in INFRINGEMENTS:
        marks = [x for label in labels for x in (("c", f"LABEL_{label}"), ("s", label.replace("_", ".")))]
        rows.append([cell(1, [("t", f"PSection{section}")]), cell(1, marks)])
    b.add_table([3200, PAGE_WIDTH - 3200], rows)
    b.add_table(whole, [[cell(1, [("t", "PFindings")], [("f", "OTHERS")])],
                        [cell(1, [("t", "PDocsTaken")], [("f", "DOCUMENTS")])],
                        [cell(1, [("t", "PDriverStatement")], [("f", "DRIVER_SPEC")])],
                        [cell(1, [("t", "PInspectors")],
                              *[[("f", f"CHECK_EXECUTOR{n}", 254), ("t", "PId"), ("f", f"SOD{n}", 254)]
                                for n in ("", "2", "3")])]])


STYLES = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles {W}><w:docDefaults><w:rPrDefault><w:rPr>'
          '<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial" w:eastAsia="Arial"/><w:sz w:val="18"/>'
          '<w:szCs w:val="18"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="240" '
          'w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults><w:style w:type="paragraph" w:default="1" '
          'w:styleId="Normal"><w:name w:val="Normal"/></w:style></w:styles>')
SETTINGS = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:settings {W}>'
            '<w:defaultTabStop w:val="708"/><w:compat/></w:settings>')
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/>'
                 '<Override PartName="/word/document.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>'
                 '<Override PartName="/word/styles.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
                 '<Override PartName="/word/settings.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>'
                 '</Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
        'Target="word/document.xml"/></Relationships>')
DOCUMENT_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" '
                 'Target="styles.xml"/><Relationship Id="rId2" '
                 'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" '
                 'Target="settings.xml"/></Relationships>')

DOCUMENTS = [("nl", "", national), ("cmr", "2012", cmr), ("zon", "", accident), ("protokol", "", protocol)]


def write_package(path, document):
    parts = [("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", RELS), ("word/document.xml", document),
             ("word/_rels/document.xml.rels", DOCUMENT_RELS), ("word/styles.xml", STYLES),
             ("word/settings.xml", SETTINGS)]
    temporary = path + ".tmp"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(2012, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    texts = load_texts(sys.argv[1])
    os.makedirs(sys.argv[2], exist_ok=True)
    for language in LANGUAGES:
        for kind, suffix, build in DOCUMENTS:
            b = Builder(texts[language])
            build(b)
            write_package(os.path.join(sys.argv[2], f"{kind}{language}{suffix}.dotx"), b.document())


if __name__ == "__main__":
    main()
