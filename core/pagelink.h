// Where a link clicked in a generated page leads. The page forms, the viewers' pages and the HTML
// page viewer route every link through this one decision; the caller carries it out (the viewers,
// the main window, its own page). A malformed target leads nowhere.
#pragma once

#include <QString>

namespace core {

// The page forms whose links differ from the others'.
enum class TPageLinkForm {
    Standard,
    // Portable-tank instructions: its T-codes are its own.
    TankInstructions,
    // Special provisions: T-codes its own, no anchors within the page, closes after a substance.
    SpecialProvisions,
    // The regulations viewer: also agreement links "M" + three digits.
    RegulationsViewer,
};

struct TPageLink {
    enum Kind { Ignore, OpenPackaging, GotoSubstance, OpenRegulation, ScrollToAnchor, FormCode, ShowAgreement };
    Kind kind = Ignore;
    // The packaging code, the paragraph, the anchor or the T-code.
    QString text;
    // The UN number or the agreement number.
    int number = 0;
    // The form closes once the link has been followed.
    bool closeForm = false;

    bool operator==(const TPageLink&) const = default;
};

// The portable-tank instruction codes a form handles itself (a link is one when it occurs here).
extern const QString TankInstructionCodeList;

// target: the link as the page wrote it ("5.4.htm#5.4.1", "5.4.1.htm" in pages shown from a file,
// "1202", "4G", "T7", "M123", "#anchor"). fromFile: pages are shown through page files, whose
// links name the paragraph's own file.
TPageLink RoutePageLink(const QString& target, TPageLinkForm form, bool fromFile);

}  // namespace core
