// The arithmetic of the main window's layout: the content block scaled and centred below the top
// panel, the search controls in the top panel, the danger-label row, and the marks of the status bar.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPixmap;
class QFont;

namespace mainwindow {

// Scale factor in percent that fits the content block and the top panel (25 pixels spare each way)
// into the client area; truncated.
int FitScaleFactor(const QSize& client, const QSize& panel1, int panel2Height);

// Position of the content block at the first activation: centred in the room left by the top panel
// and the status bar, never above the top panel's bottom.
QPoint CentredBlock(const QSize& client, const QSize& panel1, int panel2Height, int statusBarHeight);
// Position after a resize while fitting to the screen is off.
QPoint ResizedBlock(const QSize& client, const QSize& panel1, int panel2Height);
// Width of the name edit: the block's width less 90 pixels at the scale.
int NameEditWidth(int panel1Width, int scaleFactor);

struct TSearchTops {
    int cbTyp = 0;
    int cbText = 0;
};
// The search-mode box in the upper half of the top panel, the search box in the lower half, never
// overlapping.
TSearchTops SearchControlTops(int panel2Height, int cbTextHeight, int cbTypHeight);

// Place i of n danger labels in a box of that width; an empty rectangle when n is 0.
QRect DangerLabelRect(int boxWidth, int count, int index);

// The status bar's class-filter mark behind the filter text; nothing for an unknown class.
void DrawClassMark(QPainter& painter, const QRect& rect, const QString& classLabel);

// A value in a white box with a black frame, centred, in the font two points smaller.
void DrawFramedValue(QPainter& painter, const QRect& box, const QString& text, const QFont& font);

// The glyph of a speed button showing a framed value: a grey bitmap, a black frame, a white box and
// the text centred in the button's font two points smaller.
QPixmap CaptionGlyph(const QString& text, const QSize& size, const QFont& font);

// Menus, menu bars and dialogs take the application's font at the main window's scale (percent), so
// that what the window opens is as large as the window itself.
void ScaleMenusAndDialogs(int percent);
}  // namespace mainwindow
