/*
 * Builds the HTML of a substance's chemical page in three columns (ADR, CLP and DSD) from the
 * year's chem row for the UN number, its chemSyn synonyms and the ADR values in the input.
 * readChem fills one TChemRow, and every block reads only that row, the input, and the LANG and
 * lookup tables in sources. Pictures are linked under the program's images URL only when the file
 * is found on disk through ResolveFileCase. Without a chem row, the CLP and DSD columns show the
 * no-data text and their heading cells stay empty.
 */
#include "mainwindow/chempage.h"

#include "core/config.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/regulationpages.h"
#include "core/runstate.h"
#include "mainwindow/chemlaw.h"
#include "mainwindow/labelrow.h"
#include "platform/db/ttable.h"
#include "platform/filecase.h"

#include <QFileInfo>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

struct TChemRow {
    bool found = false;
    QString id, cas, ecc, einecs, dsdR, dsdS, dsdSymbol, dsdClass, clpH, clpEuh, clpSymbol, clpClass, signal;
};

// The key is year plus UN number. When there is no such row, found stays false and every text is
// empty. The aggregate below must list the fields in the member order of TChemRow.
TChemRow readChem(platform::TTable& chem, const QString& year, const QString& un)
{
    TChemRow row;
    chem.SetKey();
    chem.FieldByName(u"VERSION"_s)->SetAsString(year);
    chem.FieldByName(u"UN"_s)->SetAsString(un);
    if (!chem.GotoKey())
        return row;
    const auto f = [&](const char* name) { return chem.FieldByName(QLatin1String(name))->AsString(); };
    row = {true,          f("ID"),         f("CAS"),      f("ECC"),   f("EINECS"),   f("DSD_R"),  f("DSD_S"),
           f("DSD_SYMBOL"), f("DSD_KLAS"), f("CLP_H"), f("CLP_EUH"), f("CLP_SYMBOL"), f("CLP_KLAS"), f("CLP_SYG")};
    return row;
}

QString lines(const QString& text, QChar separator)
{
    // CRLF is replaced first, so that one line break yields one separator rather than two.
    return QString(text).replace(u"\r\n"_s, QString(separator)).replace(u'\r', separator).replace(u'\n', separator);
}

QString bordered(const QString& content, const QString& title = {})
{
    // Only the title is escaped. The content is inserted as given, because callers pass markup
    // such as "&nbsp;" and paragraphs.
    const QString attribute = title.isEmpty() ? QString() : u" title=\""_s + title.toHtmlEscaped() + u'"';
    return u"<td style=\"border: 1px solid black\""_s + attribute + u'>' + content + u"</td>"_s;
}

// This tells symbol items from phrase items in the DSD classification, ignoring case.
bool isDsdSymbol(const QString& item)
{
    static const QStringList symbols{u"c"_s, u"e"_s, u"f"_s, u"f+"_s, u"n"_s, u"o"_s, u"t"_s, u"t+"_s, u"xi"_s, u"xn"_s};
    return symbols.contains(item.toLower());
}

}  // namespace

QString BuildChemPage(const TChemPageInput& input, TStatementSources& sources, platform::TTable& chem,
                      platform::TTable& chemSyn, const QString& imagesDir)
{
    const auto text = [&](const QString& key) { return core::LangText(sources.lang, key, u"main"_s, sources.language); };
    const auto exists = [&](const QString& file) { return QFileInfo::exists(platform::ResolveFileCase(imagesDir + file)); };
    const QString imagesUrl = core::ProgramDirUrl() + u"images/"_s;
    const TChemRow row = readChem(chem, input.year, input.un);

    QString signalKey = row.signal.trimmed();
    // The two signal words of the table, compared without regard to case, become LANG keys. Any
    // other non-empty value is used as a key as it stands.
    if (signalKey.compare(u"varování"_s, Qt::CaseInsensitive) == 0)
        signalKey = u"SWarn"_s;
    else if (signalKey.compare(u"nebezpečí"_s, Qt::CaseInsensitive) == 0)
        signalKey = u"SDanger"_s;
    const QString signal = signalKey.isEmpty() ? QString() : text(signalKey);
    // The CLP column counts as present when any of its fields, or the signal text, is non-empty.
    const bool clp = !row.clpSymbol.isEmpty() || !row.clpClass.isEmpty() || !row.clpH.isEmpty() ||
                     !row.clpEuh.isEmpty() || !signal.isEmpty();
    const QString noData = u"<p align=\"center\"><b>"_s + text(u"SNoChemData"_s) + u"</b></p>"_s;

    QString adrPictograms;
    for (const QString& label : input.labelList) {
        const QString file = LabelPictureName(label, 0);
        if (exists(file))
            adrPictograms += u"<p style=\"float: left; text-align: center\"><img src=\""_s + imagesUrl + file +
                             u"\" width=\"120\"></p>"_s;
    }
    QString clpPictograms;
    // Note marks are stripped, and spaces and slashes both separate items. Each item is taken as
    // the base of a GIF file name, so "A/B C" looks for A.gif, B.gif and C.gif.
    for (const QString& item : StripNoteMarks(row.clpSymbol).replace(u' ', u'/').split(u'/', Qt::SkipEmptyParts))
        if (exists(item + u".gif"_s))
            clpPictograms += u"<img src=\""_s + imagesUrl + item + u".gif\" width=\"120\">"_s;
    QString clpBlock = u"&nbsp;"_s;
    if (clp)
        clpBlock = u"<table><tr><td>"_s + text(u"SSygWord"_s) + u"</td><td><b>"_s + signal + u"</b></td></tr></table>"_s +
                   HStatementTable(sources, row.clpH, row.clpClass) + u"<a href=\"list\">"_s +
                   text(u"SPVetyList"_s) + u"</a>"_s;
    else
        clpPictograms = noData;

    // With a row but no accepted symbol the cell stays empty; only a missing row shows the no-data
    // text.
    QString dsdSymbols = row.found ? QString() : noData;
    for (const QString& word : row.dsdSymbol.split(u' ', Qt::SkipEmptyParts)) {
        // Mapping + to i matches the file names ("T+" gives ti2009.gif). The caption key still
        // uses the original word, so it becomes SChemTPlusLabel.
        const QString name = word.toLower().replace(u'+', u'i');
        static const QStringList accepted{u"c"_s, u"e"_s,  u"f"_s,  u"fi"_s, u"n"_s, u"o"_s,
                                          u"t"_s, u"ti"_s, u"x"_s,  u"xn"_s, u"xi"_s};
        if (!accepted.contains(name))
            continue;
        dsdSymbols += u"<div style=\"float: left; border: 1px solid black; width: 100px; height: 140px; "
                      "text-align: center\"><img src=\""_s +
                      imagesUrl + name + u"2009.gif\" width=\"100\"><br>"_s +
                      core::LangText(sources.lang, ChemSymbolCaptionKey(word), u"incode"_s, sources.language) +
                      u"</div>"_s;
    }
    const QString phrases = row.found ? PhraseTable(sources, row.dsdR, u"R"_s) + PhraseTable(sources, row.dsdS, u"S"_s)
                                      : u"&nbsp;"_s;

    // The classification of the DSD: lines of symbols and phrases, padded to the longest line.
    QString dsdClass = u"&nbsp;"_s;
    if (row.found) {
        QList<QStringList> dsdLines;
        qsizetype widest = 0;
        // Items are split on "-", "," and ";". The widest count includes empty items, which the
        // row loop later skips.
        for (const QString& line : lines(row.dsdClass, u'\r').split(u'\r')) {
            dsdLines << QString(line).replace(u'-', u';').replace(u',', u';').split(u';');
            widest = std::max(widest, dsdLines.last().size());
        }
        dsdClass = text(u"SDSDClass"_s) + u"<table>"_s;
        // The phrase hints take their version from RegVersions, while the CLP lookups below use
        // ProductYears at the same index.
        const QString version = QString::number(core::RegVersions[core::Run().RegVersionIndex]);
        for (const QStringList& items : dsdLines) {
            dsdClass += u"<tr>"_s;
            for (const QString& raw : items) {
                const QString item = raw.trimmed();
                if (item.isEmpty())
                    continue;
                if (isDsdSymbol(item)) {
                    dsdClass += bordered(item);
                } else {
                    const bool named = item.startsWith(u'R') || item.startsWith(u"Carc"_s) || item.startsWith(u"Muta"_s);
                    // Bare phrase numbers get an R prefix ("23/25" becomes "R23/25"). Items that
                    // already start with R, Carc or Muta are kept.
                    const QString phrase = named ? item : u'R' + item;
                    dsdClass += bordered(phrase, PhraseHint(sources.lookup, version, phrase, {}, sources.language));
                }
            }
            // This pads every row to the widest count plus one cell. Example: widest 4 with a line
            // of 2 items adds 3 empty cells.
            dsdClass += u"<td></td>"_s.repeated(widest - items.size() + 1) + u"</tr>"_s;
        }
        dsdClass += u"</table>"_s;
    }

    QString clpClass = u"&nbsp;"_s;
    if (clp) {
        clpClass = text(u"SCLPClass"_s) + u"<table>"_s;
        const QString version = core::ProductYears[core::Run().RegVersionIndex];
        // Each CLP line reads class;code, and section 1 takes everything after the first ";".
        // Double quotes in the notes become backticks before bordered escapes the title.
        for (const QString& line : lines(row.clpClass, u'\\').split(u'\\', Qt::SkipEmptyParts)) {
            const QString cls = line.section(u';', 0, 0);
            const QString code = StripNoteMarks(line.section(u';', 1)).trimmed();
            const QString bareClass = StripNoteMarks(cls).trimmed();
            clpClass += u"<tr>"_s +
                        bordered(QString(bareClass).replace(u' ', u"&nbsp;"_s),
                                 StatementNotes(sources.lang, line, sources.language).replace(u'"', u'`')) +
                        bordered(code, core::LookupStatementText(sources.lookup, version, code, u"H"_s, sources.language)) +
                        u"<td>"_s +
                        core::LookupStatementText(sources.lookup, version, bareClass, u"CLP_KLAS"_s, sources.language) +
                        u"</td></tr>"_s;
        }
        clpClass += u"</table>"_s;
    }

    QStringList dsdNames, clpNames;
    if (row.found) {
        chemSyn.SetKey();
        chemSyn.FieldByName(u"CHEM_ID"_s)->SetAsString(row.id);
        if (chemSyn.GotoKey())
            for (; !chemSyn.Eof() && chemSyn.FieldByName(u"CHEM_ID"_s)->AsString() == row.id; chemSyn.Next()) {
                const QString name = chemSyn.FieldByName(u"NAZEV"_s)->AsString().replace(u"_("_s, u" ("_s).trimmed();
                for (const char* source : {"67/548", "369/2005", "163/2001 Z.z."})
                    if (name.contains(QLatin1String(source)))
                        dsdNames << name;
                for (const char* source : {"1272/2008/ES", "1272/2008/WE"})
                    if (name.contains(QLatin1String(source)))
                        clpNames << name;
            }
    }

    // The orange plate shows the hazard number above the UN number, with the hazard hint as the
    // tooltip of the upper cell.
    const QString plate = u"<table style=\"border: 3px solid black; background: #FF8000; text-align: center\">"
                          "<tr><td title=\""_s +
                          input.hazardHint.toHtmlEscaped() + u"\"><b>"_s + input.hazardNumber +
                          u"</b></td></tr><tr><td><b>"_s + input.un + u"</b></td></tr></table>"_s;
    const auto captionRow = [&](const QString& key, const QString& value) {
        return u"<tr><td>"_s + text(key) + u"</td>"_s + bordered(value) + u"</tr>"_s;
    };
    const QString adrClass = u"<table>"_s + captionRow(u"SClass"_s, input.substanceClass) +
                             u"<tr><td>"_s + text(u"SClassCode"_s) + u"</td>"_s +
                             bordered(u"<p title=\""_s + input.classCodesHint.toHtmlEscaped() + u"\">"_s +
                                      input.classCodes + u"</p>"_s) +
                             u"</tr>"_s + captionRow(u"SCaseClass"_s, input.packingGroup) + u"<tr><td>"_s +
                             text(u"SKemCode"_s) + u"<br>"_s + text(u"SUNNumber"_s) + u"</td><td>"_s + plate +
                             u"</td></tr></table>"_s;
    // The heading rows always caption the ADR cell. The CLP and DSD cells are captioned only when
    // a chem row exists.
    const QString heading = [&](const QString& key) {
        return u"<tr><th>"_s + text(key) + u"</th><th>"_s + (row.found ? text(key) : QString()) + u"</th><th>"_s +
               (row.found ? text(key) : QString()) + u"</th></tr>"_s;
    }(u"SZnaceni"_s);
    const QString classHeading = [&](const QString& key) {
        return u"<tr><th>"_s + text(key) + u"</th><th>"_s + (row.found ? text(key) : QString()) + u"</th><th>"_s +
               (row.found ? text(key) : QString()) + u"</th></tr>"_s;
    }(u"SKlasifikace"_s);

    // Rows follow in this order: names, the marking heading, pictograms, the signal block beside
    // the phrase tables, a rule, the classification heading and the classes.
    return u"<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" type=\"text/css\" href=\""_s +
           core::ProgramDirUrl() + u"adr2011.css\"/></head><body>"_s + u"<fieldset title=\""_s +
           text(u"SChemInfoTitleHint"_s).toHtmlEscaped() + u"\"><legend>"_s + text(u"SChemInfoTitle"_s) +
           u"</legend><table>"_s + captionRow(u"SCAS"_s, row.cas) + captionRow(u"SECC"_s, row.ecc) +
           captionRow(u"SEINECS"_s, row.einecs) + u"</table></fieldset>"_s +
           u"<table width=\"100%\"><tr><th width=\"34%\">"_s + text(u"SADR"_s) + u"</th><th width=\"33%\">"_s +
           text(u"SCLP"_s) + u"</th><th width=\"33%\">"_s + text(u"SDSD"_s) + u"</th></tr>"_s + u"<tr><td>"_s +
           input.adrNames + u"</td><td>"_s + clpNames.join(u"<br>"_s) + u"</td><td>"_s + dsdNames.join(u"<br>"_s) +
           u"</td></tr>"_s + heading + u"<tr><td>"_s + adrPictograms + u"</td><td>"_s + clpPictograms +
           u"</td><td>"_s + dsdSymbols + u"</td></tr><tr><td>&nbsp;</td><td>"_s + clpBlock + u"</td><td>"_s +
           phrases + u"</td></tr><tr><td colspan=\"3\"><hr></td></tr>"_s + classHeading + u"<tr><td>"_s + adrClass +
           u"</td><td>"_s + clpClass + u"</td><td>"_s + dsdClass + u"</td></tr></table></body></html>"_s;
}

}  // namespace mainwindow
