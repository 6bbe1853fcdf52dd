// The boxes of the CMR form, shared by both layouts: the head (boxes 1 to 5, the title and boxes 16
// to 18), the head of the goods (boxes 6 to 12) and the foot (boxes 13 to 31). Each layout places
// them on its own bands; the note's values go into them through fillNote.
#pragma once

#include "consignment/cmrcommon.h"
#include "platform/report/qrband.h"

#include <array>
#include <vector>

namespace consignment {

class TCmrLayout {
public:
    static constexpr double kLeft = 14;  // the rotated side texts stand left of the boxes
    static constexpr double kMid = 367;
    static constexpr double kWidth = 720;
    static constexpr double kHeadHeight = 330;
    static constexpr double kGoodsHeaderHeight = 70;
    static constexpr double kFootHeight = 480;
    static constexpr double kHeavyPen = 8;

    // A4 with the form's width centred on 10 mm margins; both layouts print on it.
    static void SetPage(platform::TQuickRep& report);

    TCmrCaptions Captions;
    // Every text drawn in the form's colour, and every line.
    std::vector<platform::TQRCustomLabel*> CaptionLabels;
    std::vector<platform::TQRShape*> Shapes;
    std::vector<platform::TQRShape*> Hatch;  // the strip above box 20
    std::vector<platform::TQRBand*> Bands;

    platform::TQRLabel *lblNumber = nullptr, *lblLanguage = nullptr, *lblDescription = nullptr, *lblRemarks = nullptr,
                       *lblTractor = nullptr, *lblTrailer = nullptr, *lblDelivery = nullptr, *lblTakingOver = nullptr;
    // Sender, consignee, carrier 1, carrier 2.
    std::array<platform::TQRMemo*, 4> PartyBoxes{};
    // The carrier's boxes 16, 17 and 18.
    std::array<platform::TQRShape*, 3> HeavyFrames{};

    void addHead(platform::TQRBand* band, double top);
    void addGoodsHeader(platform::TQRBand* band, double top);
    void addFoot(platform::TQRBand* band, double top);

    platform::TQRLabel* label(platform::TQRBand* band, const QString& name, double left, double top, double size,
                              bool bold = false);
    // A box caption with its second-language line under it.
    void addCaption(platform::TQRBand* band, const QString& key, TCmrCaptions::TMode mode, double left, double top,
                    double width = 0, double secondTop = 7);
    platform::TQRShape* addBox(platform::TQRBand* band, const QString& name, double left, double top, double width,
                               double height);

    // Captions and the description under the title in both languages; an empty second language
    // leaves the second lines empty.
    void setLanguage(TNoteReportSource& source, const QString& firstLanguage, const QString& secondLanguage);
    void setColors(const QColor& color);
    // The note's parties, places, remarks and vehicle; the items are open and on their first row.
    void fillNote(TNoteReportSource& source, const QString& noteNumber, const QString& language);
};

}  // namespace consignment
