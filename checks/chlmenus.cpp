/*
 * Builds the entry lists of the check-list item menus and maps items to regulation paragraphs.
 * ItemMenuEntries starts most items with a regulation reference, then adds entries for the item,
 * some of them one per substance row or per agreement. CommandAvailable tells the menu which
 * commands to show disabled.
 */
#include "checks/chlmenus.h"

#include <map>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

TChlMenuEntry entry(const QString& key, int tag, TChlCommand command, const QString& hintKey = {})
{
    // The caption arguments and the literal hint stay empty, so caption and hint come from the
    // keys alone.
    return {key, {}, hintKey, {}, tag, command};
}

// One entry per substance row, the row number as its tag.
void perRow(std::vector<TChlMenuEntry>& out, const std::vector<TChlItem>& rows, const QString& key, TChlCommand command)
{
    // Each substance row gives its UN number as the single caption argument; with an empty key the
    // caption is that number itself.
    for (const TChlItem& r : rows)
        out.push_back({key, {r.cislo}, {}, {}, r.item, command});
}

}  // namespace

QString ItemParagraph(int item)
{
    // Items without an entry, such as 18 to 20 or 39, yield an empty paragraph. Items 25 and 26
    // share a paragraph, as do 28 and 29.
    static const std::map<int, QString> paragraphs{
        {13, u"5.4"_s},  {14, u"5.4.3"_s}, {15, u"1.5"_s}, {16, u"1.6.5"_s}, {17, u"8.2.2.8"_s}, {21, u"5.1"_s},
        {22, u"7.1"_s},  {23, u"1.4"_s},   {24, u"6.1"_s}, {25, u"5.2"_s},   {26, u"5.2"_s},     {27, u"5.3.2"_s},
        {28, u"8.1.5"_s}, {29, u"8.1.5"_s}, {30, u"8.1"_s}, {31, u"8.1.4"_s}};
    const auto found = paragraphs.find(item);
    return found == paragraphs.end() ? QString() : found->second;
}

std::vector<TChlMenuEntry> ItemMenuEntries(int item, const std::vector<TChlItem>& rows, const TAgreementsOf& agreements)
{
    std::vector<TChlMenuEntry> out;
    // Items 18, 19, 20 and 39 get no regulation reference. Every other item, even one outside 13
    // to 31, gets at least this entry, tagged with the item.
    if (item != 18 && item != 19 && item != 20 && item != 39)
        out.push_back(entry(u"SReferToADR"_s, item, TChlCommand::ReferToRegulation));
    switch (item) {
    case 13:
        out.push_back(entry(u"SViewWB"_s, 13, TChlCommand::BlankNoteToWord, u"SViewWBHint"_s));
        out.push_back(entry(u"SViewNWB"_s, 13, TChlCommand::BlankCmrToWord, u"SViewNWBHint"_s));
        out.push_back(entry(u"SEditWB"_s, 13, TChlCommand::OpenWayBill));
        break;
    case 14:
        out.push_back(entry(u"SViewPPPN"_s, 14, TChlCommand::ShowWrittenInstructionsPage));
        break;
    case 15:
        out.push_back(entry(u"SMDList"_s, 15, TChlCommand::ShowAgreementPage));
        // After the general entry, item 15 gets one entry per agreement of each row, in row order.
        // The agreement's identifier is the literal hint, and together with the UN number it forms
        // the caption arguments.
        for (const TChlItem& r : rows)
            for (const TAgreementRef& a : agreements(r))
                out.push_back({u"SMDRelation"_s, {a.id, a.cislo}, {}, a.id, 15, TChlCommand::ShowAgreementPage});
        break;
    case 16:
        out.push_back(entry(u"SViewOSV"_s, 16, TChlCommand::ShowApprovalParagraph));
        break;
    case 17:
        out.push_back(entry(u"SPoint17Item2"_s, 17, TChlCommand::ShowTrainingPicture));
        break;
    case 18:
        out.push_back(entry(u"SPoint18Item1"_s, 18, TChlCommand::ShowForbiddenSubstances));
        break;
    case 19:
    case 26:
    case 27:
        perRow(out, rows, QString(), TChlCommand::ShowVehicleMarkings);
        break;
    case 20:
        perRow(out, rows, u"SPoint20Item1"_s, TChlCommand::ShowWayOfCarriage);
        break;
    case 21:
        out.push_back(entry(u"SPoint21Item1"_s, 21, TChlCommand::CheckMixedLoading));
        break;
    case 28:
    case 29:
    case 30:
        perRow(out, rows, u"SAddEquipFor"_s, TChlCommand::ShowEquipmentPage);
        break;
    case 39:
        // Item 39 tags each entry with its risk category 1 to 3 instead of with the item number.
        for (int category = 1; category <= 3; ++category)
            out.push_back(entry(u"SRiskCat%1Title"_s.arg(category), category, TChlCommand::ShowRiskCategory));
        break;
    default:
        break;
    }
    return out;
}

bool CommandAvailable(TChlCommand command)
{
    // Any command not listed, ReferToRegulation included, counts as available.
    switch (command) {
    // The word-processor templates, the note editor, the agreements window, the mixed-loading
    // check and the marking pictures come with their own windows.
    case TChlCommand::BlankNoteToWord:
    case TChlCommand::BlankCmrToWord:
    case TChlCommand::OpenWayBill:
    case TChlCommand::ShowAgreementPage:
    case TChlCommand::CheckMixedLoading:
    case TChlCommand::ShowVehicleMarkings:
        return false;
    default:
        return true;
    }
}

}  // namespace checks
