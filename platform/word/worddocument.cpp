/*
 * Fills word-processor documents, which are zipped XML packages. Every part is read into memory,
 * and the main document part is parsed twice with pugixml: a working copy that all edits change
 * and a copy kept as opened that supplies row prototypes. Form fields are found by their w:ffData
 * name and edited between their begin, separate and end field-character runs. WordTable holds only
 * the document and a 1-based table number and looks its rows and cells up again on each call, so
 * earlier edits never leave it holding stale nodes. Save() repacks every part; SaveAsNew() stores
 * the bytes under a free file name.
 */
#include "platform/word/worddocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <pugixml.hpp>
#include <zip.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Only this part is parsed; every other part goes back unchanged, apart from the content types.
const char* const kDocumentPart = "word/document.xml";
const char* const kContentTypes = "[Content_Types].xml";
// Save swaps the template content type for the document one, so a filled template is stored as an
// ordinary document.
const QByteArray kTemplateType = "wordprocessingml.template.main+xml";
const QByteArray kDocumentType = "wordprocessingml.document.main+xml";

// Schema order of the children the fill adds; a child not listed goes last.
const std::vector<const char*> kRunPropertyOrder = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
    "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
    "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
    "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout"};
const std::vector<const char*> kParagraphPropertyOrder = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};
const std::vector<const char*> kCellPropertyOrder = {"w:cnfStyle", "w:tcW",  "w:gridSpan", "w:hMerge", "w:vMerge",
                                                     "w:tcBorders", "w:shd", "w:noWrap",   "w:tcMar",  "w:textDirection",
                                                     "w:tcFitText", "w:vAlign", "w:hideMark"};
const std::vector<const char*> kBorderOrder = {"w:top",     "w:left",    "w:start", "w:bottom", "w:right",
                                               "w:end",     "w:insideH", "w:insideV", "w:tl2br", "w:tr2bl"};

// Position of a name in an order list; a name not listed ranks after every listed one, so "w:x" in
// a three-entry list gives 3.
int orderOf(const std::vector<const char*>& order, const char* name)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (std::strcmp(order[i], name) == 0)
            return int(i);
    return int(order.size());
}

// The child of that name, added at its place in the schema order when missing.
pugi::xml_node child(pugi::xml_node parent, const char* name, const std::vector<const char*>& order)
{
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    const int rank = orderOf(order, name);
    // The new child goes before the first element that ranks later: "w:sz" added to a w:rPr
    // holding "w:b" and "w:u" lands between them. Elements ranking equal or earlier stay ahead of
    // it.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && orderOf(order, c.name()) > rank)
            return parent.insert_child_before(name, c);
    return parent.append_child(name);
}

// The properties element that must come first in its parent (w:pPr, w:rPr, w:tcPr, w:trPr).
pugi::xml_node firstChild(pugi::xml_node parent, const char* name, const char* after = nullptr)
{
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    // When after is given and present, the new element goes right behind it, as w:trPr must follow
    // w:tblPrEx; otherwise it becomes the first child.
    if (after)
        if (pugi::xml_node before = parent.child(after))
            return parent.insert_child_after(name, before);
    return parent.prepend_child(name);
}

void setVal(pugi::xml_node node, const QString& value)
{
    // The attribute is reused when present, so setting a value again never duplicates w:val.
    pugi::xml_attribute a = node.attribute("w:val");
    if (!a)
        a = node.append_attribute("w:val");
    a.set_value(value.toUtf8().constData());
}

QString val(pugi::xml_node node)
{
    return QString::fromUtf8(node.attribute("w:val").value());
}

enum class TMerge { None, Restart, Continue };

TMerge vMerge(pugi::xml_node tc)
{
    const pugi::xml_node m = tc.child("w:tcPr").child("w:vMerge");
    if (!m)
        return TMerge::None;
    // A w:vMerge with any value other than "restart", an absent value included, continues the
    // merge above it.
    return val(m) == QLatin1String("restart") ? TMerge::Restart : TMerge::Continue;
}

void setVMerge(pugi::xml_node tc, TMerge merge)
{
    pugi::xml_node props = firstChild(tc, "w:tcPr");
    // The old w:vMerge is always dropped first; Continue then leaves a bare w:vMerge, which
    // vMerge() reads back as Continue.
    props.remove_child("w:vMerge");
    if (merge == TMerge::None)
        return;
    pugi::xml_node m = child(props, "w:vMerge", kCellPropertyOrder);
    if (merge == TMerge::Restart)
        setVal(m, QStringLiteral("restart"));
}

int span(pugi::xml_node tc)
{
    const pugi::xml_attribute a = tc.child("w:tcPr").child("w:gridSpan").attribute("w:val");
    // A missing, zero or negative gridSpan counts as one column.
    return a ? std::max(1, a.as_int()) : 1;
}

// The grid column the cell starts in.
int gridColumn(pugi::xml_node tc)
{
    // Grid columns count from 0: start from the row's w:gridBefore, then add the spans of earlier
    // cells. With gridBefore 1 and earlier cells of span 2 and 1, the third cell starts in column
    // 4.
    int column = tc.parent().child("w:trPr").child("w:gridBefore").attribute("w:val").as_int();
    for (pugi::xml_node c = tc.parent().child("w:tc"); c && c != tc; c = c.next_sibling("w:tc"))
        column += span(c);
    return column;
}

// A null node when no cell starts exactly at that column, for instance when a wider cell to its
// left covers it.
pugi::xml_node cellAtGrid(pugi::xml_node tr, int column)
{
    for (pugi::xml_node c = tr.child("w:tc"); c; c = c.next_sibling("w:tc"))
        if (gridColumn(c) == column)
            return c;
    return {};
}

void collectText(pugi::xml_node node, QString& text)
{
    // Walks the subtree in document order: w:tab and w:br become '\t' and '\n', field instructions
    // are skipped, and every other element is searched recursively.
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        const char* name = n.name();
        if (std::strcmp(name, "w:t") == 0) {
            text += QString::fromUtf8(n.text().get());
        } else if (std::strcmp(name, "w:tab") == 0) {
            text += QLatin1Char('\t');
        } else if (std::strcmp(name, "w:br") == 0) {
            text += QLatin1Char('\n');
        } else if (std::strcmp(name, "w:instrText") != 0) {
            // A newline goes before a paragraph only when text was already collected, so leading
            // empty paragraphs add nothing.
            if (std::strcmp(name, "w:p") == 0 && !text.isEmpty())
                text += QLatin1Char('\n');  // a paragraph after another
            collectText(n, text);
        }
    }
}

QString nodeText(pugi::xml_node node)
{
    QString text;
    collectText(node, text);
    return text;
}

// Runs for the text in the given character format; characters XML cannot carry are left out.
void appendRuns(pugi::xml_node paragraph, pugi::xml_node before, pugi::xml_node format, const QString& value)
{
    QString text = value;
    // CR LF and a lone CR both become LF, so each line end gives exactly one w:br.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // All the text goes into this one run, placed before the given node or at the paragraph's end.
    pugi::xml_node run = before ? paragraph.insert_child_before("w:r", before) : paragraph.append_child("w:r");
    if (format)
        run.append_copy(format);
    QString pending;
    // Gathers plain characters into one w:t; xml:space "preserve" keeps leading and trailing
    // spaces.
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        pugi::xml_node t = run.append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.text().set(pending.toUtf8().constData());
        pending.clear();
    };
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            flush();
            run.append_child("w:br");
        } else if (ch == QLatin1Char('\t')) {
            flush();
            run.append_child("w:tab");
        } else if (ch.unicode() >= 0x20 && !(ch.unicode() >= 0xFFFE)) {
            pending += ch;
        }
    }
    flush();
}

// Removes the content of a cell, keeping its properties and the format of its first paragraph.
void emptyCell(pugi::xml_node tc)
{
    // The first paragraph's w:pPr is copied into a separate document before clearing, because the
    // original node leaves with its paragraph.
    pugi::xml_node paragraphProps;
    if (pugi::xml_node p = tc.child("w:p"))
        paragraphProps = p.child("w:pPr");
    pugi::xml_document keep;
    if (paragraphProps)
        keep.append_copy(paragraphProps);
    // next is taken before removal, since a removed node no longer has siblings to follow.
    for (pugi::xml_node c = tc.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (std::strcmp(c.name(), "w:tcPr") != 0)
            tc.remove_child(c);
        c = next;
    }
    // The cell gets back a single paragraph that carries the saved paragraph format.
    pugi::xml_node p = tc.append_child("w:p");
    if (keep.first_child())
        p.append_copy(keep.first_child());
}

void emptyRow(pugi::xml_node tr)
{
    // Each cell is cleared and loses its vertical merge, so a copied row neither shows old text
    // nor joins a merge above it.
    for (pugi::xml_node c = tr.child("w:tc"); c; c = c.next_sibling("w:tc")) {
        emptyCell(c);
        setVMerge(c, TMerge::None);
    }
}

// The paragraphs of a cell that hold text move to the end of another.
void moveText(pugi::xml_node from, pugi::xml_node to)
{
    for (pugi::xml_node p = from.child("w:p"); p;) {
        pugi::xml_node next = p.next_sibling("w:p");
        // Only paragraphs with text are copied; empty ones go with the rest when emptyCell clears
        // the source.
        if (!nodeText(p).isEmpty()) {
            // The target's only paragraph, when empty, gives way.
            pugi::xml_node first = to.child("w:p");
            // Example: moving "A" into a cell whose only paragraph is empty and has no run gives a
            // cell holding just "A", without a blank line above it.
            if (first && !first.next_sibling("w:p") && nodeText(first).isEmpty() && !first.child("w:r"))
                to.remove_child(first);
            to.append_copy(p);
        }
        p = next;
    }
    emptyCell(from);
}

std::vector<pugi::xml_node> tablesOf(const pugi::xml_document& doc)
{
    std::vector<pugi::xml_node> tables;
    // Only outermost tables count, so numbering skips tables nested in cells.
    for (const pugi::xpath_node& x : doc.select_nodes("//w:tbl[not(ancestor::w:tbl)]"))
        tables.push_back(x.node());
    return tables;
}

std::vector<pugi::xml_node> children(pugi::xml_node parent, const char* name)
{
    std::vector<pugi::xml_node> list;
    for (pugi::xml_node c = parent.child(name); c; c = c.next_sibling(name))
        list.push_back(c);
    return list;
}

// begin is the run holding w:ffData; separate stays null when the field has no result part; end
// closes the field.
struct TField {
    pugi::xml_node data;  // w:ffData
    pugi::xml_node begin, separate, end;  // runs of the field's characters
};

// Collects pugixml output in memory so the part can be zipped without a file.
class StringWriter : public pugi::xml_writer {
public:
    QByteArray bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
};

}  // namespace

WordValueTooLong::WordValueTooLong(const QString& field, int maxLength)
    : WordError(QStringLiteral("The value of the form field %1 is longer than %2 characters.").arg(field).arg(maxLength)),
      field(field), maxLength(maxLength)
{
}

// Parts keep their archive order, names and bytes; only the main part is written anew when saving.
struct WordDocument::TData {
    QString fileName;
    std::vector<std::pair<std::string, QByteArray>> parts;
    pugi::xml_document document;
    pugi::xml_document pristine;  // as opened: the prototypes of inserted rows

    // Tables are looked up afresh on each call and are numbered from 1; a number outside 1..count
    // throws.
    pugi::xml_node table(int n) const
    {
        const std::vector<pugi::xml_node> tables = tablesOf(document);
        if (n < 1 || n > int(tables.size()))
            throw WordError(QStringLiteral("%1: the document has no table %2.").arg(fileName).arg(n));
        return tables[size_t(n - 1)];
    }

    // Rows and cells are 1-based indices into the XML children, not grid positions: a cell
    // spanning two grid columns still has one column number.
    pugi::xml_node row(int n, int row) const
    {
        const std::vector<pugi::xml_node> rows = children(table(n), "w:tr");
        if (row < 1 || row > int(rows.size()))
            throw WordError(QStringLiteral("%1: table %2 has no row %3.").arg(fileName).arg(n).arg(row));
        return rows[size_t(row - 1)];
    }

    pugi::xml_node cell(int n, int row, int column) const
    {
        const std::vector<pugi::xml_node> cells = children(this->row(n, row), "w:tc");
        if (column < 1 || column > int(cells.size()))
            throw WordError(
                QStringLiteral("%1: table %2 has no cell (%3, %4).").arg(fileName).arg(n).arg(row).arg(column));
        return cells[size_t(column - 1)];
    }

    std::optional<TField> field(const QString& name) const
    {
        const QByteArray wanted = name.toUtf8();
        for (const pugi::xpath_node& x : document.select_nodes("//w:ffData")) {
            pugi::xml_node data = x.node();
            if (wanted != data.child("w:name").attribute("w:val").value())
                continue;
            // w:ffData sits in w:fldChar inside the begin run, so its grandparent is that run.
            TField f{data, data.parent().parent(), {}, {}};
            int depth = 0;
            // depth counts fields nested in the result; only a separate or end at depth 0 belongs
            // to this field. Example: begin A, begin B, end B, end A: end B meets depth 1 and is
            // skipped, and end A meets depth 0 and closes A.
            for (pugi::xml_node n = f.begin.next_sibling(); n; n = n.next_sibling()) {
                const char* type = n.child("w:fldChar").attribute("w:fldCharType").value();
                if (std::strcmp(type, "begin") == 0)
                    ++depth;
                else if (std::strcmp(type, "separate") == 0 && depth == 0)
                    f.separate = n;
                else if (std::strcmp(type, "end") == 0 && depth-- == 0) {
                    f.end = n;
                    break;
                }
            }
            // A field whose end is not among later siblings of its begin run, such as one running
            // over several paragraphs, counts as damaged.
            if (!f.end)
                throw WordError(QStringLiteral("%1: the form field %2 is damaged.").arg(fileName, name));
            return f;
        }
        // The first field with the name wins; a later field of the same name is never reached.
        return std::nullopt;
    }
};

WordDocument::WordDocument(const QString& fileName) : d(std::make_unique<TData>())
{
    d->fileName = fileName;
    int error = 0;
    // The whole archive is read into memory and closed again; edits never touch the opened file.
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw WordError(QStringLiteral("%1: not a readable word-processor document.").arg(fileName));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        // Stops at the first entry that cannot be examined or opened; a short read also stops the
        // loop.
        ok = zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && (file = zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!ok)
            break;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        ok = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size);
        zip_fclose(file);
        d->parts.emplace_back(stat.name, bytes);
    }
    zip_discard(archive);
    if (!ok)
        throw WordError(QStringLiteral("%1: the document is damaged.").arg(fileName));
    for (const auto& [name, bytes] : d->parts)
        if (name == kDocumentPart) {
            // parse_declaration keeps the XML declaration for saving; parse_ws_pcdata_single keeps
            // whitespace-only text that is an element's only child, such as a w:t holding one
            // space.
            const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
            // The same bytes load twice, so the pristine copy stays as opened while the working
            // copy changes.
            if (!d->document.load_buffer(bytes.constData(), size_t(bytes.size()), options) ||
                !d->pristine.load_buffer(bytes.constData(), size_t(bytes.size()), options))
                throw WordError(QStringLiteral("%1: the document is damaged.").arg(fileName));
            return;
        }
    // An archive without the main document part is rejected.
    throw WordError(QStringLiteral("%1: not a word-processor document.").arg(fileName));
}

WordDocument::~WordDocument() = default;

bool WordDocument::HasBookmark(const QString& name) const
{
    // Bookmark names compare as exact UTF-8 bytes, so case matters.
    const QByteArray wanted = name.toUtf8();
    for (const pugi::xpath_node& x : d->document.select_nodes("//w:bookmarkStart"))
        if (wanted == x.node().attribute("w:name").value())
            return true;
    return false;
}

std::vector<WordDocument::TFormField> WordDocument::FormFields() const
{
    std::vector<TFormField> fields;
    // Lists every form field in document order, duplicates included; a field that is neither a
    // text input nor a check box keeps the kind TFormField starts with.
    for (const pugi::xpath_node& x : d->document.select_nodes("//w:ffData")) {
        const pugi::xml_node data = x.node();
        TFormField f;
        f.name = QString::fromUtf8(data.child("w:name").attribute("w:val").value());
        if (pugi::xml_node input = data.child("w:textInput")) {
            f.kind = TFieldKind::Text;
            // A missing maxLength reads as 0.
            f.maxLength = input.child("w:maxLength").attribute("w:val").as_int();
        } else if (data.child("w:checkBox")) {
            f.kind = TFieldKind::CheckBox;
        }
        fields.push_back(f);
    }
    return fields;
}

QString WordDocument::FormFieldResult(const QString& name) const
{
    const std::optional<TField> f = d->field(name);
    // A missing field, or one without a result part, gives an empty string.
    if (!f || !f->separate)
        return {};
    QString text;
    // Joins the text of the runs between separate and end, with no separator between runs.
    for (pugi::xml_node n = f->separate.next_sibling(); n && n != f->end; n = n.next_sibling())
        text += nodeText(n);
    return text;
}

std::optional<bool> WordDocument::CheckBoxValue(const QString& name) const
{
    const std::optional<TField> f = d->field(name);
    const pugi::xml_node box = f ? f->data.child("w:checkBox") : pugi::xml_node();
    if (!box)
        return std::nullopt;
    // w:checked takes precedence over w:default; with neither element the result is false.
    const pugi::xml_node state = box.child("w:checked") ? box.child("w:checked") : box.child("w:default");
    if (!state)
        return box.child("w:checked") ? std::optional<bool>(true) : std::optional<bool>(false);
    const QString v = val(state);
    // A state element without w:val, or with "1", "true" or "on", reads as checked; any other
    // value reads as unchecked.
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on");
}

bool WordDocument::SetFormField(const QString& name, const QString& value)
{
    const std::optional<TField> f = d->field(name);
    // Only text-input fields are set; a check box or an unknown name gives false and changes
    // nothing.
    if (!f || !f->data.child("w:textInput"))
        return false;
    const int maxLength = f->data.child("w:textInput").child("w:maxLength").attribute("w:val").as_int();
    // Example: maxLength 5 and "Madrid" (6 characters) throws; 0 or a missing maxLength means no
    // limit. Length counts UTF-16 units.
    if (maxLength > 0 && value.size() > maxLength)
        throw WordValueTooLong(name, maxLength);
    pugi::xml_node paragraph = f->begin.parent();
    pugi::xml_node separate = f->separate;
    // A field without a result part gets a separate run just before end, so the new result has its
    // place.
    if (!separate) {
        separate = paragraph.insert_child_before("w:r", f->end);
        separate.append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
    }
    // The result keeps the format of its first run, else that of the field.
    pugi::xml_document format;
    pugi::xml_node first = separate.next_sibling();
    // The format comes from the first result run's w:rPr, else from the begin run's; it is copied
    // out because the result runs are removed next.
    const pugi::xml_node props = first != f->end && first.child("w:rPr") ? first.child("w:rPr") : f->begin.child("w:rPr");
    if (props)
        format.append_copy(props);
    for (pugi::xml_node n = separate.next_sibling(); n && n != f->end;) {
        pugi::xml_node next = n.next_sibling();
        paragraph.remove_child(n);
        n = next;
    }
    // An empty value leaves separate directly before end, an empty result.
    if (!value.isEmpty())
        appendRuns(paragraph, f->end, format.first_child(), value);
    return true;
}

bool WordDocument::SetCheckBox(const QString& name, bool checked)
{
    const std::optional<TField> f = d->field(name);
    pugi::xml_node box = f ? f->data.child("w:checkBox") : pugi::xml_node();
    if (!box)
        return false;
    // An existing w:checked is overwritten and w:default is left alone; CheckBoxValue reads
    // w:checked first, so the new state wins.
    pugi::xml_node state = box.child("w:checked");
    if (!state)
        state = box.append_child("w:checked");
    setVal(state, checked ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

int WordDocument::TableCount() const
{
    return int(tablesOf(d->document).size());
}

WordTable WordDocument::Table(int n)
{
    // Called for its check only: an unknown table number throws here rather than on the table's
    // first use.
    d->table(n);
    return WordTable(*this, n);
}

QByteArray WordDocument::Save() const
{
    zip_error_t error;
    zip_error_init(&error);
    // Packs into an in-memory buffer source rather than a file.
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        throw WordError(QStringLiteral("%1: the document could not be packed.").arg(d->fileName));
    }
    // Keeps the source alive after zip_close, which would otherwise free it, so the packed bytes
    // can be read back.
    zip_source_keep(source);
    std::vector<QByteArray> contents;  // alive until the archive is closed
    contents.reserve(d->parts.size());
    bool ok = true;
    // Parts are added in their original order and under their original names.
    for (const auto& [name, bytes] : d->parts) {
        QByteArray data = bytes;
        if (name == kDocumentPart) {
            StringWriter writer;
            d->document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
            data = writer.bytes;
        } else if (name == kContentTypes) {
            // A filled template is stored as a document by rewriting its content type.
            data.replace(kTemplateType, kDocumentType);
        }
        contents.push_back(data);
        zip_source_t* part = zip_source_buffer(archive, contents.back().constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = part ? zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (part)
                zip_source_free(part);
            ok = false;
            break;
        }
        // A fixed time: the same fill gives the same bytes.
        zip_file_set_mtime(archive, zip_uint64_t(index), 946684800, 0);
    }
    if (!ok || zip_close(archive) != 0) {
        if (ok)
            zip_discard(archive);
        zip_source_free(source);
        throw WordError(QStringLiteral("%1: the document could not be packed.").arg(d->fileName));
    }
    QByteArray packed;
    // The size is found by seeking to the end; a short read leaves packed empty, which throws
    // below.
    if (zip_source_open(source) == 0) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        packed.resize(qsizetype(size));
        if (zip_source_read(source, packed.data(), zip_uint64_t(size)) != size)
            packed.clear();
        zip_source_close(source);
    }
    zip_source_free(source);
    if (packed.isEmpty())
        throw WordError(QStringLiteral("%1: the document could not be packed.").arg(d->fileName));
    return packed;
}

QString WordDocument::SaveAsNew(const QString& folder, const QString& baseName) const
{
    const QByteArray bytes = Save();
    const QDir dir(folder);
    // The temporary file is written and synced in the target folder itself, so the hard link below
    // stays on one file system; QTemporaryFile deletes it when the function returns.
    QTemporaryFile temporary(dir.filePath(QStringLiteral(".velmar-XXXXXX")));
    if (!dir.exists() || !temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush() ||
        ::fsync(temporary.handle()) != 0)
        throw WordError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), temporary.errorString()));
    // Tries "base.docx", then "base (2).docx", "base (3).docx" and so on, up to 999 names.
    for (int n = 1; n < 1000; ++n) {
        const QString name = dir.filePath(baseName + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".docx"));
        // A hard link appears whole and never replaces a file of that name.
        if (::link(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        // The name is taken; try the next one.
        if (errno == EEXIST)
            continue;
        // A file system without links: create the file only when the name is free.
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.write(bytes) == bytes.size() && file.flush())
                return name;
            file.remove();
            throw WordError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), file.errorString()));
        }
        // NewOnly failing on an existing name means another file holds it; try the next one.
        if (file.exists())
            continue;
        throw WordError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), file.errorString()));
    }
    // All 999 names are taken.
    throw WordError(QStringLiteral("%1: no free file name for %2.").arg(QDir::toNativeSeparators(folder), baseName));
}

// ---- Tables ----

int WordTable::RowCount() const
{
    // Counts XML rows, so a vertically merged cell still counts once per row.
    return int(children(m_document.d->table(m_index), "w:tr").size());
}

int WordTable::CellCount(int row) const
{
    return int(children(m_document.d->row(m_index, row), "w:tc").size());
}

// Paragraphs of the cell are joined by '\n', as collectText does.
QString WordTable::CellText(int row, int column) const
{
    return nodeText(m_document.d->cell(m_index, row, column));
}

void WordTable::InsertText(int row, int column, const QString& text)
{
    // The position is checked before the empty test, so a bad cell throws even for empty text.
    pugi::xml_node tc = m_document.d->cell(m_index, row, column);
    if (text.isEmpty())
        return;
    // Text goes at the end of the cell's last paragraph, which is created when the cell has none.
    pugi::xml_node paragraph = tc.last_child();
    while (paragraph && std::strcmp(paragraph.name(), "w:p") != 0)
        paragraph = paragraph.previous_sibling();
    if (!paragraph)
        paragraph = tc.append_child("w:p");
    pugi::xml_node format;
    // Takes the w:rPr of the last run that has one, else the format of the paragraph mark.
    for (pugi::xml_node r = paragraph.last_child(); r && !format; r = r.previous_sibling())
        if (std::strcmp(r.name(), "w:r") == 0)
            format = r.child("w:rPr");
    if (!format)
        format = paragraph.child("w:pPr").child("w:rPr");
    pugi::xml_document copy;  // the run's format may be the paragraph mark's
    if (format)
        copy.append_copy(format).set_name("w:rPr");
    appendRuns(paragraph, {}, copy.first_child(), text);
}

namespace {

// Every run of the cell and every paragraph mark, so text inserted later takes the format too.
template <typename F>
void eachRunFormat(pugi::xml_node tc, F apply)
{
    // firstChild puts a new w:rPr first in the run, ahead of its text.
    for (const pugi::xpath_node& x : tc.select_nodes(".//w:r"))
        apply(firstChild(x.node(), "w:rPr"));
    // The paragraph mark's w:rPr sits inside w:pPr at its place in the paragraph property order.
    for (const pugi::xpath_node& x : tc.select_nodes(".//w:p"))
        apply(child(firstChild(x.node(), "w:pPr"), "w:rPr", kParagraphPropertyOrder));
}

}  // namespace

void WordTable::SetFontSize(int row, int column, double points)
{
    // Sizes are stored in half-points, so 10.5 pt gives 21; both w:sz and w:szCs are set.
    const QString halfPoints = QString::number(std::lround(points * 2));
    eachRunFormat(m_document.d->cell(m_index, row, column), [&](pugi::xml_node props) {
        setVal(child(props, "w:sz", kRunPropertyOrder), halfPoints);
        setVal(child(props, "w:szCs", kRunPropertyOrder), halfPoints);
    });
}

void WordTable::SetBold(int row, int column, bool bold)
{
    // Not bold is written as an explicit "0" rather than by removing the element.
    const QString v = bold ? QStringLiteral("1") : QStringLiteral("0");
    eachRunFormat(m_document.d->cell(m_index, row, column), [&](pugi::xml_node props) {
        setVal(child(props, "w:b", kRunPropertyOrder), v);
        setVal(child(props, "w:bCs", kRunPropertyOrder), v);
    });
}

void WordTable::SetAlignment(int row, int column, TAlignment alignment)
{
    // Any alignment other than center is written as left.
    const QString v = alignment == TAlignment::Center ? QStringLiteral("center") : QStringLiteral("left");
    // Only the cell's direct paragraphs, not those of tables nested in it.
    for (const pugi::xpath_node& x : m_document.d->cell(m_index, row, column).select_nodes("./w:p"))
        setVal(child(firstChild(x.node(), "w:pPr"), "w:jc", kParagraphPropertyOrder), v);
}

void WordTable::SetBottomBorderNone(int row, int column)
{
    // Creates w:tcPr, w:tcBorders and w:bottom where missing; the bottom element's attributes are
    // replaced by w:val "nil".
    pugi::xml_node borders = child(firstChild(m_document.d->cell(m_index, row, column), "w:tcPr"), "w:tcBorders", kCellPropertyOrder);
    pugi::xml_node bottom = child(borders, "w:bottom", kBorderOrder);
    bottom.remove_attributes();
    bottom.append_attribute("w:val") = "nil";
}

void WordTable::SetRowHeight(int row, double centimetres)
{
    pugi::xml_node tr = m_document.d->row(m_index, row);
    // w:trPr goes after w:tblPrEx when the row has one, hence the after argument.
    pugi::xml_node height = firstChild(tr, "w:trPr", "w:tblPrEx").child("w:trHeight");
    if (!height)
        height = tr.child("w:trPr").append_child("w:trHeight");
    height.remove_attributes();
    // Twips are 1440 per inch, so 1 cm gives lround(566.93) = 567; "atLeast" lets the row grow
    // with its content.
    height.append_attribute("w:val") = std::lround(centimetres * 1440 / 2.54);
    height.append_attribute("w:hRule") = "atLeast";
}

void WordTable::Merge(int row, int column, int toRow, int toColumn)
{
    pugi::xml_node first = m_document.d->cell(m_index, row, column);
    // Horizontal merge: cells to the right are absorbed one by one, and each removal shifts the
    // next into column + 1, which is why that index stays fixed. Example: merging columns 2 to 4
    // with spans 1, 2 and 1 gives gridSpan 4.
    if (row == toRow && toColumn > column) {
        int total = span(first);
        for (int c = column + 1; c <= toColumn; ++c) {
            pugi::xml_node other = m_document.d->cell(m_index, row, column + 1);
            total += span(other);
            moveText(other, first);
            other.parent().remove_child(other);
        }
        pugi::xml_node props = firstChild(first, "w:tcPr");
        setVal(child(props, "w:gridSpan", kCellPropertyOrder), QString::number(total));
        // The joined cell is as wide as the cells it replaces.
        props.remove_child("w:tcW");
        return;
    }
    // Vertical merge: each cell below must start in the same grid column with the same span; its
    // text moves up and it continues the merge.
    if (column == toColumn && toRow > row) {
        const int grid = gridColumn(first);
        // An existing Restart or Continue is kept, so extending a merge does not cut it from the
        // cells above.
        if (vMerge(first) == TMerge::None)
            setVMerge(first, TMerge::Restart);
        for (int r = row + 1; r <= toRow; ++r) {
            // toColumn equals column here, so this is the same cell position in each lower row.
            pugi::xml_node other = m_document.d->cell(m_index, r, toColumn);
            if (gridColumn(other) != grid || span(other) != span(first))
                throw WordError(QStringLiteral("%1: cells (%2, %3) and (%4, %5) of table %6 are not one below the other.")
                                    .arg(m_document.d->fileName).arg(row).arg(column).arg(r).arg(toColumn).arg(m_index));
            moveText(other, first);
            setVMerge(other, TMerge::Continue);
        }
        return;
    }
    // The same start and end cell leaves nothing to do.
    if (row != toRow || column != toColumn)
        throw WordError(QStringLiteral("%1: cells (%2, %3) to (%4, %5) of table %6 do not form a row or a column.")
                            .arg(m_document.d->fileName).arg(row).arg(column).arg(toRow).arg(toColumn).arg(m_index));
}

void WordTable::SplitIntoRows(int row, int column)
{
    pugi::xml_node tc = m_document.d->cell(m_index, row, column);
    pugi::xml_node tr = tc.parent();
    const int grid = gridColumn(tc);
    pugi::xml_node nextRow = tr.next_sibling("w:tr");
    pugi::xml_node below = nextRow ? cellAtGrid(nextRow, grid) : pugi::xml_node();
    // A cell in a vertical merge with a continuation below is cut from it; any other cell gets a
    // new row below instead.
    if (vMerge(tc) != TMerge::None && below && vMerge(below) == TMerge::Continue) {
        // Cut the span below its first row.
        pugi::xml_node further = nextRow.next_sibling("w:tr");
        const pugi::xml_node under = further ? cellAtGrid(further, grid) : pugi::xml_node();
        // The cell below restarts a merge only when the cell under it still continues it; a lone
        // continuation becomes unmerged.
        setVMerge(below, under && vMerge(under) == TMerge::Continue ? TMerge::Restart : TMerge::None);
        // A Restart cell with nothing below to continue it becomes unmerged; a Continue cell stays
        // joined to the rows above.
        if (vMerge(tc) == TMerge::Restart)
            setVMerge(tc, TMerge::None);
        return;
    }
    // The new row is a full copy, so cell count and widths match and upper[i] and lower[i] are the
    // same position.
    pugi::xml_node added = tr.parent().insert_copy_after(tr, tr);
    std::vector<pugi::xml_node> upper = children(tr, "w:tc");
    std::vector<pugi::xml_node> lower = children(added, "w:tc");
    for (size_t i = 0; i < lower.size(); ++i) {
        emptyCell(lower[i]);
        // The split cell gets an empty, unmerged cell below; every other cell merges down, so it
        // looks as before.
        if (upper[i] == tc) {
            setVMerge(lower[i], TMerge::None);
            continue;
        }
        if (vMerge(upper[i]) == TMerge::None)
            setVMerge(upper[i], TMerge::Restart);
        setVMerge(lower[i], TMerge::Continue);
    }
}

void WordTable::InsertRowBelow(int row, int column, int prototype)
{
    pugi::xml_node tc = m_document.d->cell(m_index, row, column);
    const int grid = gridColumn(tc);
    pugi::xml_node last = tc.parent();
    // The new row goes below the last row the cell's vertical merge reaches, never inside a merged
    // block. Example: a cell in row 2 continued in rows 3 and 4 gets the new row after row 4.
    for (pugi::xml_node next = last.next_sibling("w:tr"); next; next = next.next_sibling("w:tr")) {
        const pugi::xml_node c = cellAtGrid(next, grid);
        if (!c || vMerge(c) != TMerge::Continue)
            break;
        last = next;
    }
    // The prototype comes from the document as opened, so earlier fills never appear in inserted
    // rows; the same table number is used in both copies.
    const std::vector<pugi::xml_node> tables = tablesOf(m_document.d->pristine);
    if (m_index > int(tables.size()))
        throw WordError(QStringLiteral("%1: table %2 has no prototype row.").arg(m_document.d->fileName).arg(m_index));
    const std::vector<pugi::xml_node> models = children(tables[size_t(m_index - 1)], "w:tr");
    if (prototype < 1 || prototype > int(models.size()))
        throw WordError(QStringLiteral("%1: table %2 has no row %3.").arg(m_document.d->fileName).arg(m_index).arg(prototype));
    const pugi::xml_node model = models[size_t(prototype - 1)];
    // The copied row is emptied and unmerged before use.
    emptyRow(last.parent().insert_copy_after(model, last));
}

void WordTable::EnsureRows(int rows)
{
    pugi::xml_node table = m_document.d->table(m_index);
    // Each added row copies the table's current last child and is then cleared; when the table
    // already has enough rows nothing changes.
    for (int n = RowCount(); n < rows; ++n)
        emptyRow(table.insert_copy_after(table.last_child(), table.last_child()));
}

}  // namespace platform
