/*
 * Builds HTML tables for the chemical-law page from three tables passed in TStatementSources.
 * HStatementTable lists each hazard statement with a link whose target joins the shown code and
 * its class by "+". StatementLinkPage splits such a target back into one PStatementRow, or builds
 * PStatementTable for "list". PStatementRow walks pvety.dbf from a key position and sorts the
 * precautionary statements into four kind columns. PhraseTable looks up R or S phrases. All texts
 * depend on Run().RegVersionIndex, read at each call.
 */
#include "mainwindow/statementtables.h"

#include "core/config.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "mainwindow/chemlaw.h"
#include "platform/db/ttable.h"

#include <array>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// The product-year string of the current version index, used as the version of the H and P texts.
QString statementVersion()
{
    return core::ProductYears[core::Run().RegVersionIndex];
}

// The numeric version of the shown year, as text, used for pvety keys and phrases.
QString phraseVersion()
{
    return QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

QString text(TStatementSources& s, const QString& key, const QString& section = u"main"_s)
{
    return core::LangText(s.lang, key, section, s.language);
}

QString nonBreaking(const QString& t)
{
    // Blanks become &nbsp; so the link caption does not wrap; the copy leaves the argument
    // unchanged.
    return QString(t).replace(u' ', u"&nbsp;"_s);
}

}  // namespace

QString WrapStatementTable(const QString& rows, bool fullPage)
{
    // Without fullPage only the bare table is returned, for embedding into another page.
    const QString table = u"<table class=\"p\">"_s + rows + u"</table>"_s;
    if (!fullPage)
        return table;
    return u"<html><head><meta charset=\"utf-8\"><title>-</title><style>body { font-family: Arial; font-size: 80%; }"
           " td, th { border: 1px solid black; padding: 2px; }</style></head><body>"_s +
           table + u"</body></html>"_s;
}

QString PStatementRow(TStatementSources& sources, const QString& hCode, const QString& substanceClass,
                      bool withHeader)
{
    std::array<QString, 4> groups;
    const QString code = StripNoteMarks(hCode).trimmed();
    // The pvety rows are keyed by the shown year's version number, while their P texts below are
    // looked up with the product year.
    const QString version = phraseVersion();
    platform::TTable& pvety = sources.pvety;
    // GotoKey places the cursor on the first record with this VERSION and HVETA. The loop then
    // reads forward while both still match. When no record matches, the row is still emitted, with
    // four empty cells.
    pvety.SetKey();
    pvety.FieldByName(u"VERSION"_s)->SetAsString(version);
    pvety.FieldByName(u"HVETA"_s)->SetAsString(code);
    if (pvety.GotoKey()) {
        for (; !pvety.Eof() && pvety.FieldByName(u"VERSION"_s)->AsString() == version &&
               pvety.FieldByName(u"HVETA"_s)->AsString() == code;
             pvety.Next()) {
            const QString cls = pvety.FieldByName(u"TRIDA"_s)->AsString();
            // An empty TRIDA applies to every class. Otherwise the row is kept when substanceClass
            // occurs anywhere in it, so an empty substanceClass keeps every row.
            if (!cls.isEmpty() && !cls.contains(substanceClass))
                continue;
            const QString p = pvety.FieldByName(u"PVETA"_s)->AsString();
            // The kind is the second character of the code: "P210" gives column 0, "P501" gives 3.
            // "P101" gives -1 and a one-character code gives -1, so both are skipped.
            const int group = p.size() > 1 ? p.at(1).digitValue() - 2 : -1;
            if (group < 0 || group > 3)
                continue;
            // The lookup key drops blanks, so "P301 + P310" is looked up as "P301+P310", while the
            // cell shows it as written.
            groups[size_t(group)] += p + u" - "_s +
                                     core::LookupStatementText(sources.lookup, statementVersion(),
                                                               QString(p).remove(u' '), u"P"_s, sources.language) +
                                     u"<br>"_s;
        }
    }
    QString html;
    // The header is a title cell spanning two rows and four column heads PSkupina2 to PSkupina5
    // from section "pvety".
    if (withHeader) {
        html += u"<tr><th rowspan=\"2\">"_s + text(sources, u"PHead1"_s, u"pvety"_s) + u"</th><th colspan=\"4\">"_s +
                text(sources, u"PHead2"_s, u"pvety"_s) + u"</th></tr><tr>"_s;
        for (int g = 2; g <= 5; ++g)
            html += u"<th>"_s + text(sources, u"PSkupina"_s + QString::number(g), u"pvety"_s) + u"</th>"_s;
        html += u"</tr>"_s;
    }
    // The first cell shows hCode as passed, with note marks; the class follows in parentheses only
    // when one is given.
    html += u"<tr><td>"_s + hCode + u"<br>"_s +
            (substanceClass.isEmpty() ? QString() : u"("_s + substanceClass + u')') + u"</td>"_s;
    for (const QString& g : groups)
        html += u"<td>"_s + g + u"</td>"_s;
    return html + u"</tr>"_s;
}

QString HStatementTable(TStatementSources& sources, const QString& hCodes, const QString& classes)
{
    QString rows;
    // After JoinNoteMarks, blanks count as separators like "/", and empty pieces are dropped.
    // "H225 H319/H336" gives three rows.
    for (const QString& item : JoinNoteMarks(hCodes).replace(u' ', u'/').split(u'/', Qt::SkipEmptyParts)) {
        const QString bare = StripNoteMarks(item).trimmed();
        const QString stars = NoteMarksToStars(item);
        const QString hText =
            core::LookupStatementText(sources.lookup, statementVersion(), bare, u"H"_s, sources.language);
        // The link target is the starred code, "+", and its class; StatementLinkPage splits it at
        // "+".
        rows += u"<tr><td>"_s + stars + u"</td><td><a href=\""_s + stars + u'+' + ClassOfStatement(bare, classes) +
                u"\">"_s + nonBreaking(text(sources, u"PVety"_s)) + u"</a></td><td>"_s + hText + u"</td></tr>"_s;
    }
    // With no hazard statement the table is left out entirely, heading included.
    if (rows.isEmpty())
        return {};
    return u"<table><tr><td width=\"120\">"_s + text(sources, u"SHSentences"_s) + u"</td><td><table>"_s + rows +
           u"</table></td></tr></table>"_s;
}

QString PStatementTable(TStatementSources& sources, const QString& hCodes, const QString& classes, bool fullPage)
{
    QString rows;
    bool first = true;
    // Codes are separated by backslash or blank. Empty pieces survive the split and are skipped
    // below.
    for (const QString& item : StripNoteMarks(hCodes).replace(u' ', u'\\').split(u'\\')) {
        const QString code = item.trimmed();
        if (code.isEmpty())
            continue;
        // Only the first row emitted carries the column header.
        rows += PStatementRow(sources, code, ClassOfStatement(code, classes), first);
        first = false;
    }
    return WrapStatementTable(rows, fullPage);
}

QString StatementLinkPage(TStatementSources& sources, const QString& target, const QString& hCodes,
                          const QString& classes)
{
    if (target == u"list"_s)
        return PStatementTable(sources, hCodes, classes, true);
    const QStringList parts = target.split(u'+');
    // A target without "+" gives an empty class through value(), which keeps every pvety row of
    // the code.
    return WrapStatementTable(PStatementRow(sources, parts.value(0), parts.value(1), true), true);
}

QString PhraseTable(TStatementSources& sources, const QString& list, const QString& prefix)
{
    QString rows;
    // Items are separated by "-" and lose their parentheses: "(20)-22" with prefix "R" looks up
    // "R20" and "R22" under category "RS".
    for (const QString& raw : list.split(u'-')) {
        const QString item = QString(raw).remove(u'(').remove(u')');
        const QString phrase = core::LookupStatementText(sources.lookup, phraseVersion(), prefix + item, u"RS"_s,
                                                         sources.language);
        // A phrase without text gets no row.
        if (!phrase.isEmpty())
            rows += u"<tr><td style=\"border: 1px solid black\">"_s + prefix + item + u"</td><td>"_s + phrase +
                    u"</td></tr>"_s;
    }
    if (rows.isEmpty())
        return {};
    // The heading key is built from the prefix, e.g. "SRSentences" for R phrases.
    return u"<table><tr><td width=\"80\">"_s + text(sources, u"S"_s + prefix + u"Sentences"_s) +
           u"</td><td><table>"_s + rows + u"</table></td></tr></table>"_s;
}

}  // namespace mainwindow
