// The pages of the provision buttons of the substance panes: the texts of every code of one of the
// entry's code lists, collected into one HTML body for the special-provision page form.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// The entry's code lists and single codes that the panes show and the buttons read (filled with the
// panes); twenty items at most per list.
struct TProvisionCodes {
    QString un;
    QString substanceClass;
    QStringList classCodes;
    QString packingGroup;
    QStringList specialProvisions;
    QStringList lqCodes;
    QString exceptedQuantityCode;
    QStringList portableTanks;  // column 10 without the "(M)" marks
    QStringList tanks;
    QString tankVehicleCode;
    QString transportCategory;
    QString tunnelCode;
    QString hazardNumber;
    // Column 10 names bulk containers BK1, BK2.
    bool bk1 = false;
    bool bk2 = false;
    // The plain column 16 (in every regime) holds V2.
    bool v2 = false;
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
// Column 10 without its "(M)" marks (tanks that may be multiple-element gas containers).
QStringList PortableTankCodes(const QString& column);
// Column 10 names the bulk container (BK1, BK2) as a whole item.
bool NamesBulkContainer(const QString& column, const QString& code);
// Column 7 up to 2009 holds codes; from 2011 it is one quantity whose LANG placeholders expandTags
// replaces.
QStringList LimitedQuantityCodes(const QString& column, int versionIndex,
                                 const std::function<QString(const QString&)>& expandTags);
// The lists of the current row of adr (taAdr) in the shown regime and year; a regime column the
// table lacks gives an empty list.
TProvisionCodes ReadProvisionCodes(platform::TTable& adr, int regime, int versionIndex,
                                   const std::function<QString(const QString&)>& expandTags);

// zu: zu.dbf on tag ID; odkazy: ODKAZY.DBF; lang: LANG.dbf. The shown year, regime and language
// are those of the configuration globals.
TProvisionPage BuildProvisionPage(TProvisionButton button, const TProvisionCodes& codes, platform::TTable& zu,
                                  platform::TTable& odkazy, platform::TTable& lang, const core::TCipherManager& cipher);

// A page body that shows no text: the tables hold none of the entry's codes.
bool IsBlankPage(const QString& body);

}  // namespace mainwindow
