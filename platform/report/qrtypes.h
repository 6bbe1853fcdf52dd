// Value types shared by the report layer. Layout coordinates of bands and components are pixels of
// the 96 dpi design (the unit the report layouts are measured in); page sizes and margins are
// millimetres; prepared pages are millimetres.
#pragma once

#include <QColor>
#include <QString>

namespace platform {

constexpr double kDesignDpi = 96.0;
inline double designToMm(double px) { return px * 25.4 / kDesignDpi; }
inline double mmToDesign(double mm) { return mm * kDesignDpi / 25.4; }

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TQRFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const TQRFont&) const = default;
};

struct TQRPen {
    QColor Color = Qt::black;
    double Width = 1;  // design pixels
    Qt::PenStyle Style = Qt::SolidLine;
};

struct TQRBrush {
    QColor Color = Qt::white;
    bool Clear = false;  // outline only
};

struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    QColor Color = Qt::black;
    double Width = 1;  // design pixels
};

enum class TPrinterOrientation { poPortrait, poLandscape };

// Paper of a report; Width and Length are those of the portrait sheet.
struct TQRPage {
    double PaperWidth = 210;
    double PaperLength = 297;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    double Width() const { return Orientation == TPrinterOrientation::poLandscape ? PaperLength : PaperWidth; }
    double Length() const { return Orientation == TPrinterOrientation::poLandscape ? PaperWidth : PaperLength; }
};

}  // namespace platform
