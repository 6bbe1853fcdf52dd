// The carriage panes of the substance entry as plain values: the carriage-form boxes, the captions,
// glyph values, hints and states of the buttons of the vehicle, packing and tank tabs, so that the
// window only applies them to its controls.
#pragma once

#include "mainwindow/provisionpages.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class TTable;
}

namespace mainwindow {

// LANG text of section "main" in the interface language, by key.
using TMainText = std::function<QString(const QString& key)>;

// Which forms of carriage the entry allows: packages, bulk, tanks, portable tanks, battery vehicles.
struct TCarriageForms {
    bool packages = false;
    bool bulk = false;
    bool tanks = false;
    bool portableTanks = false;
    bool battery = false;
    bool operator==(const TCarriageForms&) const = default;
};
TCarriageForms CarriageForms(const TProvisionCodes& codes, bool prohibited);

// The tank-vehicle code as the vehicle-type button shows it: "EX" alone names no type.
QString VehicleTypeCode(const QString& tankVehicleCode);
// Keys of the hint lines of a vehicle type (EX/II, EX/III, FL, OX, AT); none for others.
QStringList VehicleTypeHintKeys(const QString& vehicleTypeCode);

struct TPackingButton {
    QString captionKey;
    QString glyph;
    QString helpKeyword;
    bool enabled = false;
    bool operator==(const TPackingButton&) const = default;
};
// The caption of a packing instruction by the beginning of its code; empty for an unknown kind.
QString PackingInstructionCaptionKey(const QString& code);
// Packing-instruction button of slot 0 to 3. Class 7 points at its own paragraphs instead.
TPackingButton PackingInstructionButton(const TProvisionCodes& codes, int slot, bool prohibited);

struct TUnderLimit {
    QString hint;
    QString limit;
};
// The exemption of ADR 1.1.3.6 for the transport category, from P15.dbf (tag ID) of the year: the
// rows of the category as hint lines, and the limit of the last of them.
TUnderLimit ReadUnderLimit(platform::TTable& p15, const QString& version, const QString& category,
                           const QString& languageColumn, const QString& regimePrefix, const TMainText& text);
// The explosives and gases whose exemption is counted in units of 50.
QString UnderLimitGlyph(const QString& un, const QString& limit);

// The inner and outer limits of an excepted-quantity code as the hint of its button.
QString ExceptedQuantityHint(const QString& code, const TMainText& text);

struct TVehicleTypeButton {
    QString captionKey;
    QString glyph;
    QString hintKey;
    bool visible = false;
    bool operator==(const TVehicleTypeButton&) const = default;
};
// btnEXII and btnEXIII: bulk containers BK1, BK2 when column 10 names them, else EX/II and EX/III for
// explosives vehicles. Only on road, and never when carriage is prohibited.
std::array<TVehicleTypeButton, 2> VehicleTypeButtons(const TProvisionCodes& codes, bool prohibited, int regime);

enum class TCarriageButton { OmezMnoz, PodMno, PPPC, KC1, KC2, Tunnel, Vybava, NVMVU, NVMZSN };
// Every one is disabled while carriage is prohibited. labelCount: items of the entry's label list.
bool CarriageButtonEnabled(TCarriageButton button, const TProvisionCodes& codes, bool prohibited, int labelCount);

// ZkusTlak.dbf (tag ID) has a text of the UN number in the language for the year.
bool HasTestPressures(platform::TTable& zkusTlak, const QString& version, const QString& un,
                      const QString& languageColumn);
// The text of the tunnel code in zu.dbf (tag ID) of the year, with the invitation to click; empty
// when the code has none.
QString TunnelHint(platform::TTable& zu, const QString& version, const QString& tunnelCode,
                   const QString& languageColumn, const TMainText& text);

}  // namespace mainwindow
