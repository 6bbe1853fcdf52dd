// The pages of the provision buttons of the substance panes: the texts of every code of one of the
// entry's code lists, collected into one HTML body for the special-provision page form.
#pragma once

#include <QString>
#include <QStringList>

namespace core {
class TCipherManager;
}

namespace platform {
class TTable;
}

namespace mainwindow {

enum class TProvisionButton {
    ZvlUst,  // special provisions, column 6
    UOSB,    // mixed packing
    ZUPPC,   // portable tanks
    ZUPPK,   // carriage in packages
    ZUPLVL,  // carriage in bulk
    ZUPP,    // operation
    DNV,     // supervision of vehicles
    NVMZU,   // loading and handling
    ZUPC,    // tanks
    ZUPB,    // special packing provisions
};

// The entry's code lists the buttons read (filled with the panes).
struct TProvisionCodes {
    QString substanceClass;
    QStringList specialProvisions;
    QStringList mixedPacking;
    QStringList specialPacking;
    QStringList packingInstructions;
    QStringList portableTankProvisions;
    QStringList tankProvisions;
    QStringList packageCarriage;
    QStringList bulkCarriage;
    QStringList loading;
    QStringList operation;
};

struct TProvisionPage {
    QString body;
    // The page also shows ADR 8.4 (supervision of vehicles).
    bool appendSupervision = false;
    // No page: the regulations viewer opens this paragraph instead.
    QString regulationParagraph;
};

// Twenty codes at most per list, as the window keeps them.
constexpr int ProvisionCodeSlots = 20;

// Column 6: road takes every code without its brackets, rail drops the bracketed ones (provisions of
// the other regime), inland waterways take none.
QStringList SplitProvisionCodes(const QString& column, int regime);
// The lists of the current row of adr (taAdr) in the shown regime; a regime column the table lacks
// gives an empty list.
TProvisionCodes ReadProvisionCodes(platform::TTable& adr, int regime);

// zu: zu.dbf on tag ID; odkazy: ODKAZY.DBF; lang: LANG.dbf. The shown year, regime and language
// are those of the configuration globals.
TProvisionPage BuildProvisionPage(TProvisionButton button, const TProvisionCodes& codes, platform::TTable& zu,
                                  platform::TTable& odkazy, platform::TTable& lang, const core::TCipherManager& cipher);

}  // namespace mainwindow
