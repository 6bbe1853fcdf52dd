/*
 * Turns the columns of the current adr row into code lists and builds the HTML body of a provision
 * page from them. ReadProvisionCodes splits each column with items and applies the column-specific
 * rules. It chooses the regime's columns by appending a suffix. BuildProvisionPage concatenates
 * the texts of one list's codes, taken from zu through core::ProvisionText or from odkazy through
 * core::ReadRegulationText; pages that end at the break are then linked through
 * core::LinkRegulationText. IsBlankPage tells a page with no visible text from one that holds only
 * markup.
 */
#include "mainwindow/provisionpages.h"

#include "core/cipheredtext.h"
#include "core/config.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "platform/db/ttable.h"

#include <QTextDocumentFragment>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// These are the codes whose texts the supervision page shows: SupervisionLimit's table plus S21.
const QStringList SupervisionCodes{u"S8"_s,  u"S14"_s, u"S15"_s, u"S16"_s, u"S17"_s,
                                   u"S18"_s, u"S19"_s, u"S20"_s, u"S21"_s};

// Texts are joined in list order with no separator, and each one takes the heading flag.
QString provisions(const QStringList& codes, platform::TTable& zu, bool heading)
{
    QString body;
    for (const QString& code : codes)
        body += core::ProvisionText(code, heading, zu, false, {});
    return body;
}

// Trims the column, splits it on single spaces dropping empty parts, and keeps the first 20 items;
// for example " 274 [601] 635 " gives {"274","[601]","635"}.
QStringList items(const QString& column)
{
    return column.trimmed().split(u' ', Qt::SkipEmptyParts).mid(0, ProvisionCodeSlots);
}

}  // namespace

QStringList SplitProvisionCodes(const QString& column, int regime)
{
    QStringList taken;
    if (regime == 2)
        return taken;
    for (const QString& item : items(column)) {
        // For "274 [601]", rail gets {"274"} and road gets {"274","601"}.
        if (regime == 1 && item.startsWith(u'['))
            continue;
        taken << QString(item).remove(u'[').remove(u']');
    }
    return taken;
}

QStringList PortableTankCodes(const QString& column)
{
    // "(M) " is first collapsed to "(M)" and then removed, so "T4 (M) TP1" gives {"T4","TP1"}.
    return items(QString(column).replace(u"(M) "_s, u"(M)"_s).remove(u"(M)"_s));
}

bool NamesBulkContainer(const QString& column, const QString& code)
{
    // The padding that ended the column in the table is gone from the value, so "followed by a
    // blank" becomes a whole item.
    return items(column).contains(code);
}

QStringList LimitedQuantityCodes(const QString& column, int versionIndex,
                                 const std::function<QString(const QString&)>& expandTags)
{
    // Below version index 4 the column is split into codes; from index 4 the trimmed column
    // becomes a single item after expandTags.
    if (versionIndex < 4)
        return items(column);
    return {expandTags(column.trimmed())};
}

TProvisionCodes ReadProvisionCodes(platform::TTable& adr, int regime, int versionIndex,
                                   const std::function<QString(const QString&)>& expandTags)
{
    // regime indexes RegulationSetPrefixes unchecked, so it has to be 0 to 2. A suffixed column
    // the table lacks reads as an empty string and therefore gives an empty list.
    const QString suffix = core::RegulationSetPrefixes[size_t(regime)];
    const auto column = [&](const QString& name) {
        const platform::TField* field = adr.FindField(name);
        return field ? field->AsString() : QString();
    };
    TProvisionCodes codes;
    codes.un = column(u"CISLO"_s);
    codes.substanceClass = column(u"P3A"_s);
    codes.classCodes = items(column(u"P3B"_s));
    codes.packingGroup = column(u"P4"_s);
    codes.specialProvisions = SplitProvisionCodes(column(u"P6"_s), regime);
    codes.lqCodes = LimitedQuantityCodes(column(u"P7"_s), versionIndex, expandTags);
    codes.exceptedQuantityCode = column(u"P7B"_s).trimmed();
    codes.packingInstructions = items(column(u"P8"_s));
    codes.specialPacking = items(column(u"P9A"_s));
    codes.mixedPacking = items(column(u"P9B"_s));
    const QString p10 = column(u"P10"_s);
    codes.portableTanks = PortableTankCodes(p10);
    codes.bk1 = NamesBulkContainer(p10, u"BK1"_s);
    codes.bk2 = NamesBulkContainer(p10, u"BK2"_s);
    codes.portableTankProvisions = items(column(u"P11"_s));
    codes.tanks = items(column(u"P12"_s));
    codes.tankProvisions = items(column(u"P13"_s + suffix));
    codes.tankVehicleCode = column(u"P14"_s).trimmed();
    codes.transportCategory = column(u"P15"_s).trimmed();
    codes.tunnelCode = column(u"P15A"_s).trimmed();
    codes.packageCarriage = items(column(u"P16"_s + suffix));
    // v2 always reads the unsuffixed P16, whatever the regime.
    codes.v2 = items(column(u"P16"_s)).contains(u"V2"_s);
    codes.bulkCarriage = items(column(u"P17"_s + suffix));
    codes.loading = items(column(u"P18"_s + suffix));
    codes.operation = items(column(u"P19"_s + suffix));
    codes.hazardNumber = column(u"P20"_s + suffix).trimmed();
    return codes;
}

TProvisionPage BuildProvisionPage(TProvisionButton button, const TProvisionCodes& codes, platform::TTable& zu,
                                  platform::TTable& odkazy, platform::TTable& lang, const core::TCipherManager& cipher)
{
    // Language and year come from the run state at the time of the call; version index 4 switches
    // mixed and special packing to the odkazy texts.
    const QString language = core::LanguageCodes[core::Run().LanguageIndex];
    const bool year2011 = core::Run().RegVersionIndex == 4;
    const auto block = [&](const QString& paragraph, const QString& code, bool bodyOnly, bool heading) {
        return core::ReadRegulationText(odkazy, language, paragraph, code, cipher, bodyOnly, heading, true);
    };
    TProvisionPage page;
    switch (button) {
    case TProvisionButton::ZvlUst: page.body = provisions(codes.specialProvisions, zu, true); break;
    case TProvisionButton::ZUPPC: page.body = provisions(codes.portableTankProvisions, zu, true); break;
    case TProvisionButton::ZUPPK: page.body = provisions(codes.packageCarriage, zu, true); break;
    case TProvisionButton::ZUPLVL: page.body = provisions(codes.bulkCarriage, zu, true); break;
    case TProvisionButton::ZUPP: page.body = provisions(codes.operation, zu, true); break;
    case TProvisionButton::UOSB:
        // This branch returns straight away, so its body does not pass through LinkRegulationText.
        if (year2011) {
            for (const QString& code : codes.mixedPacking)
                page.body += block(u"4.1.10"_s, code, true, false);
            return page;
        }
        page.body = provisions(codes.mixedPacking, zu, true);
        break;
    case TProvisionButton::DNV:
        page.appendSupervision = true;
        // Class 1 shows only the S1_6 text; other classes show those operation codes that are
        // supervision codes.
        if (codes.substanceClass == u"1"_s) {
            page.body = core::ProvisionText(u"S1_6"_s, false, zu, false, {});
        } else {
            for (const QString& code : codes.operation)
                if (SupervisionCodes.contains(code))
                    page.body += core::ProvisionText(code, false, zu, false, {});
        }
        break;
    case TProvisionButton::NVMZU:
        for (const QString& code : codes.loading)
            page.body += block(u"7.5"_s, code, false, false);
        return page;
    case TProvisionButton::ZUPC:
        // Each tank code gets a bold heading from LANG, keyed by "STitleZU" plus the first two
        // characters of the code (for "TU14" the key is "STitleZUTU") in the "incode" section.
        for (const QString& code : codes.tankProvisions)
            page.body += u"<b>"_s + core::LangText(lang, u"STitleZU"_s + code.left(2), u"incode"_s, language) +
                         u"</b><br><br>"_s + core::ProvisionText(code, true, zu, false, {}) + u"<br><br>"_s;
        break;
    case TProvisionButton::ZUPB:
        // Class 7 produces no body, only the paragraph that the caller opens in the regulations
        // viewer.
        if (codes.substanceClass == u"7"_s) {
            page.regulationParagraph = u"4.1.9.1.3"_s;
            return page;
        }
        if (year2011) {
            for (const QString& code : codes.specialPacking)
                page.body += block(u"4.1.4"_s, code, true, true);
            return page;
        }
        // In the older versions the entry's packing instructions are passed along with each
        // special-packing code.
        for (const QString& code : codes.specialPacking)
            page.body += core::ProvisionText(code, true, zu, true, codes.packingInstructions);
        break;
    }
    page.body = core::LinkRegulationText(page.body);
    return page;
}

bool IsBlankPage(const QString& body)
{
    // Only the visible text counts, so a body made only of tags such as "<br><br>" is blank.
    return QTextDocumentFragment::fromHtml(body).toPlainText().trimmed().isEmpty();
}

}  // namespace mainwindow
