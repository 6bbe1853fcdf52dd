// The menus of the numbered items of a check list: which entries the menu button of an item offers
// for the substances of the check list, and the regulation paragraph of each item.
#pragma once

#include "checks/chltables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace checks {

enum class TChlCommand {
    ReferToRegulation,
    BlankNoteToWord,
    BlankCmrToWord,
    OpenWayBill,
    ShowWrittenInstructionsPage,
    ShowAgreementPage,
    ShowApprovalParagraph,
    ShowTrainingPicture,
    ShowForbiddenSubstances,
    ShowWayOfCarriage,
    CheckMixedLoading,
    ShowVehicleMarkings,
    ShowEquipmentPage,
    ShowRiskCategory,
};

// One entry: the LANG key of its caption, the values of the caption's "%s" (the caption is the
// bare value when the key is empty), the hint key or the hint itself, and its tag.
struct TChlMenuEntry {
    QString captionKey;
    QStringList captionArgs;
    QString hintKey;
    QString hint;
    int tag = 0;
    TChlCommand command = TChlCommand::ReferToRegulation;
    bool operator==(const TChlMenuEntry&) const = default;
};

// A multilateral agreement that names an entry: its identifier and the UN number it names.
struct TAgreementRef {
    QString id;
    QString cislo;
};
using TAgreementsOf = std::function<std::vector<TAgreementRef>(const TChlItem& row)>;

// The entries of item 13 to 31 or 39, substance rows in row order.
std::vector<TChlMenuEntry> ItemMenuEntries(int item, const std::vector<TChlItem>& rows, const TAgreementsOf& agreements);
// The ADR paragraph an item refers to; empty for the items without one.
QString ItemParagraph(int item);
// Whether the window the command opens is part of the program yet; the menu shows the others
// disabled.
bool CommandAvailable(TChlCommand command);

}  // namespace checks
