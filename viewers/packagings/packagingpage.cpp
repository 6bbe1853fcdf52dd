/*
 * Turns one row of the packaging table into HTML. The row's type picks which set of explanation
 * lines is built, and each line pairs a marking part with its texts, looked up by key through the
 * caller's function. The sheet joins the marking example, the UN symbol and those lines. The page
 * wraps the sheet in a fixed head and adds the regulation extract, which is cut from a chapter by
 * its markers. No table is read here.
 */
#include "viewers/packagings/packagingpage.h"

#include "core/strutil.h"

namespace packagings {

namespace {

using namespace Qt::Literals::StringLiterals;

// Every line ends in this break, so the explanation is a run of HTML lines.
const QString LineEnd = u"<br />"_s;

// The marking parts are short; a longer stored part is shown cut, as the sheet has room for ten.
constexpr int PartWidth = 10;

// Collects the explanation; a line whose value is empty is dropped, so a marking lacking a part
// shows no line for it.
class TLines {
public:
    // A line only when its value is there.
    void add(const QString& value, const QString& text)
    {
        if (!value.isEmpty())
            m_text += value + u" - "_s + text + LineEnd;
    }
    // A line of text alone.
    void add(const QString& line)
    {
        if (!line.isEmpty())
            m_text += line + LineEnd;
    }
    // Always adds a break, even when no line came before.
    void blank() { m_text += LineEnd; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The n-th "/"-separated part of a marking line, as core::GetItemSep counts them.
QString part(const QString& list, int n)
{
    return core::GetItemSep(list, n, u'/');
}

// The category of a packaging by its kind and material.
QString categoryText(const QString& id, const TObalyText& text)
{
    // kind is the first two characters and c3 the third: "1A1" gives kind "1A", c3 "1" and the key
    // "SPROx1".
    const QString kind = id.left(2);
    const QString c3 = id.mid(2, 1);
    static const QStringList x = {u"1A"_s, u"1B"_s, u"1N"_s, u"3A"_s, u"3B"_s, u"1H"_s, u"3H"_s};
    if (x.contains(kind))
        return text(u"SPROx"_s + c3);
    if (kind == u"2C"_s)
        return text(u"SPROy"_s + c3);
    if (kind == u"4C"_s)
        return text(u"SPROz"_s + c3);
    if (kind == u"4H"_s)
        return text(u"SPROw"_s + c3);
    if (kind == u"5L"_s || kind == u"5H"_s)
        return text(u"SPROv"_s + c3);
    if (kind == u"5M"_s)
        return text(u"SPROs"_s + c3);
    // These two kinds key on two characters: "6HA1" gives "SPROxA1".
    if (kind == u"6H"_s || kind == u"6P"_s)
        return text(u"SPROx"_s + id.mid(2, 2));
    // Any other kind has no category text, so the category line shows its label alone.
    return {};
}

void packagingLines(const TPackagingRow& row, const TObalyText& text, TLines& lines)
{
    const QString& id = row.ID;
    // mid on a short ID gives empty rather than failing, so a two-character ID has no c34 and no
    // category line.
    const QString c1 = id.left(1), c2 = id.mid(1, 1), c34 = id.mid(2, 2);
    // The line's text is the label's text followed by the part's text: c1 "1" gives
    // text("SPRKind") + text("SPRO1").
    lines.add(c1, text(u"SPRKind"_s) + text(u"SPRO"_s + c1));
    lines.add(c2, text(u"SPRMat"_s) + text(u"SPRO"_s + c2));
    if (!c34.isEmpty())
        lines.add(c34, text(u"SPRkat"_s) + categoryText(id, text));
    const QString d2 = part(row.DESC1, 2);
    // The second part of DESC1 opens with a letter whose text has the key "SPR2" plus that letter.
    const QString letter = d2.left(1);
    lines.add(letter, text(u"SPR2"_s + letter));
    // The number after the letter: a relative density below 10, a gross mass in kg from 10 on.
    const QString rest = d2.mid(1, PartWidth);
    // "Y1.8" leaves rest "1.8", which is below 10 and takes SPR2Ydesc; "Y145" leaves "145" and
    // takes SPR2.
    lines.add(rest, text(core::ParseFloat(rest) >= 10 ? u"SPR2"_s : u"SPR2Ydesc"_s));
    const QString d3 = part(row.DESC1, 3);
    // A third part of exactly "S" has its own key; any other value keeps SPR3 and is cut to
    // PartWidth.
    if (d3 == u"S"_s)
        lines.add(d3, text(u"SPR3S"_s));
    else
        lines.add(d3.left(PartWidth), text(u"SPR3"_s));
    lines.add(part(row.DESC1, 4).left(PartWidth), text(u"SPR4"_s));
    // The blank line separates the parts of the first marking line from the country and producer
    // of the second.
    lines.blank();
    lines.add(part(row.DESC2, 1).left(PartWidth), text(u"SPRCountry"_s));
    lines.add(part(row.DESC2, 2).left(PartWidth), text(u"SPRProd"_s));
}

void containerLines(const TPackagingRow& row, const TObalyText& text, TLines& lines)
{
    // For IBCs and large packagings, the whole ID keys one text.
    lines.add(row.ID, text(u"SPRI"_s + row.ID));
    const QString letter = part(row.DESC1, 2).left(1);
    lines.add(letter, text(u"SPR2"_s + letter));
    lines.add(part(row.DESC1, 3).left(PartWidth), text(u"SPRI13"_s));
    lines.blank();
    lines.add(part(row.DESC2, 1).left(PartWidth), text(u"SPRCountry"_s));
    lines.add(part(row.DESC2, 2).left(PartWidth), text(u"SPRProd"_s));
    lines.add(part(row.DESC2, 3).left(PartWidth), text(u"SPRI23"_s));
    lines.add(part(row.DESC2, 4).left(PartWidth), text(u"SPRI24"_s));
    // HZ in characters three and four adds a starred line at the end.
    if (row.ID.mid(2, 2) == u"HZ"_s)
        lines.add(u"*"_s, text(u"SPRI*"_s));
}

void otherLines(const TPackagingRow& row, const TObalyText& text, TLines& lines)
{
    const QString& id = row.ID;
    // Parts four to six of DESC1 are read here, where packagings read parts two to four.
    const QString c1 = id.left(1), c2 = id.mid(1, 1), c3 = id.mid(2, 1);
    lines.add(c1, text(u"SPRPKind"_s) + text(u"SPRP"_s + c1));
    lines.add(c2, text(u"SPRPMat"_s) + text(u"SPRP"_s + c2));
    lines.add(c3, text(u"SPRPKat"_s) + text(u"SPROx"_s + c3));
    lines.add(part(row.DESC1, 4), text(u"SPRP4"_s));
    lines.add(part(row.DESC1, 5).left(PartWidth), text(u"SPRP5"_s));
    lines.add(part(row.DESC1, 6).left(PartWidth), text(u"SPR4"_s));
    lines.blank();
    lines.add(part(row.DESC2, 1).left(PartWidth), text(u"SPRCountry"_s));
    lines.add(part(row.DESC2, 2).left(PartWidth), text(u"SPRProd"_s));
}

// A fixed XHTML head with the style shared by the page and its printout; the print rule shrinks
// every font.
const QString PageHead = uR"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml"><head><meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />
<title>Cobrelt - Morvant Sollux</title>
<style type="text/css">
* { font-family: sans-serif; }
body { margin: 20px; }
table { border: 0px none; margin: 0px; padding: 0px; border-collapse: collapse; width: 90%; vertical-align: top; }
td { border: 0px none; vertical-align: top; padding: 8px 0px; }
th { border: 0px none; vertical-align: top; }
hr { border: 1px solid black; }
ins { color: red; text-decoration: none; }
del { color: silver; text-decoration: line-through; }
.big { border: 1px solid black; font-size: 2em; font-weight: bold; }
@media print { * { font-size: 11px; } }
</style></head>
)"_s;

}  // namespace

QString PackagingExplanation(const TPackagingRow& row, const TObalyText& text)
{
    TLines lines;
    if (row.TYPE == u"O"_s || row.TYPE == u"I"_s)
        lines.add(text(u"SUN"_s));
    if (row.TYPE == u"O"_s)
        packagingLines(row, text, lines);
    else if (row.TYPE == u"I"_s || row.TYPE == u"V"_s)
        containerLines(row, text, lines);
    else if (row.TYPE == u"P"_s)
        otherLines(row, text, lines);
    return lines.text();
}

QString RegulationExtract(const QString& chapter, const QString& paragraph)
{
    // The end marker is searched from the start marker on, so an earlier END is ignored; an empty
    // paragraph gives empty text even where a bare marker exists.
    const QString start = u"<!--START "_s + paragraph + u"-->"_s;
    const qsizetype from = chapter.indexOf(start);
    if (paragraph.isEmpty() || from < 0)
        return {};
    const qsizetype to = chapter.indexOf(u"<!--END "_s + paragraph + u"-->"_s, from);
    if (to < 0)
        return {};
    // Both markers are left out: a start marker 20 long at 10 and an end at 50 give the characters
    // 30 to 49.
    return chapter.mid(from + start.size(), to - from - start.size());
}

TPackagingPage ComposePackagingPage(const TPackagingRow& row, const TObalyText& text, const QString& exampleHeading,
                                    const QString& unSymbol, const QString& extract)
{
    QString sheet = u"<p><strong>"_s + exampleHeading + u"</strong></p><table><tr>"_s;
    // Light gauge metal packagings carry no UN symbol.
    if (row.ID != u"OA1"_s && row.ID != u"OA2"_s)
        sheet += u"<th><img src=\""_s + unSymbol + u"\" alt=\"UN\" /></th>"_s;
    sheet += u"<td><strong>"_s + row.DESC1 + LineEnd + row.DESC2 + u"</strong><br /><br />"_s
             + PackagingExplanation(row, text) + u"</td></tr></table>"_s;
    // The description carries no head, so the print sheet can embed it; the page adds the head, a
    // rule and the extract.
    return {sheet, PageHead + u"<body>"_s + sheet + u"<hr />"_s + extract + u"</body></html>"_s};
}

// Only A to Z change; every other letter keeps its case, so "ÁB" becomes "Áb".
QString AsciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return lower;
}

}  // namespace packagings
