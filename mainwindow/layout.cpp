/*
 * Holds the geometry helpers that scale and centre the main window's blocks and place the
 * danger-label slots. It also holds the painting helpers for class colour marks and framed value
 * glyphs, and the font scaling for menus and dialogs. All are free functions working on the sizes
 * passed in.
 */
#include "mainwindow/layout.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace mainwindow {

// Returns the largest scale in percent at which panel1 and panel2, plus a 25 px margin each way,
// still fit the client area. Example: a 1050x800 client with a 1000x600 panel1 and a 75 px panel2
// gives 800/700 = 1.14 and 1050/1025 = 1.02, so 102.
int FitScaleFactor(const QSize& client, const QSize& panel1, int panel2Height)
{
    const double h = double(client.height()) / double(panel1.height() + panel2Height + 25);
    const double w = double(client.width()) / double(panel1.width() + 25);
    return int(std::min(h, w) * 100);
}

// Centres panel1 horizontally and vertically in the space between panel2 and the status bar. If
// the client is too low, the top is kept one pixel below panel2.
QPoint CentredBlock(const QSize& client, const QSize& panel1, int panel2Height, int statusBarHeight)
{
    const int left = client.width() / 2 - panel1.width() / 2;
    int top = (client.height() - panel2Height - statusBarHeight) / 2 - panel1.height() / 2 + panel2Height;
    if (top < panel2Height)
        top = panel2Height + 1;
    return {left, top};
}

QPoint ResizedBlock(const QSize& client, const QSize& panel1, int panel2Height)
{
    return {client.width() / 2 - panel1.width() / 2,
            (client.height() - panel2Height) / 2 - panel1.height() / 2 + panel2Height};
}

// The 90 px margin scales with the factor: at 150 percent, 135 px is taken off panel1's width.
int NameEditWidth(int panel1Width, int scaleFactor)
{
    return panel1Width - int(scaleFactor / 100.0 * 90);
}

// cbTyp is centred in the first quarter of panel2 and clamped at 0. cbText is placed the same way
// half a panel lower, and is pushed down so it starts no higher than cbTyp's bottom.
TSearchTops SearchControlTops(int panel2Height, int cbTextHeight, int cbTypHeight)
{
    TSearchTops tops;
    tops.cbText = panel2Height / 4 - cbTextHeight / 2 + panel2Height / 2;
    tops.cbTyp = std::max(0, panel2Height / 4 - cbTextHeight / 2);
    if (tops.cbText < tops.cbTyp + cbTypHeight)
        tops.cbText = tops.cbTyp + cbTypHeight;
    return tops;
}

// Splits the box width, less 5 px on each side, into count square slots. With a width of 260 and a
// count of 5, slot 2 is 50 px wide and starts at x 105. A count of zero or less gives an empty
// rectangle.
QRect DangerLabelRect(int boxWidth, int count, int index)
{
    if (count <= 0)
        return {};
    const int width = (boxWidth - 10) / count;
    return {5 + index * width, 0, width, width};
}

namespace {

enum class MarkKind { Solid, Stripes, Halves };

struct TClassMark {
    const char* label;
    MarkKind kind;
    QColor first;
    QColor second;
};

// Looked up by the exact class text. A Solid mark uses only its first colour.
const TClassMark ClassMarks[] = {
    {"1", MarkKind::Solid, QColor(255, 128, 0), {}},
    {"2", MarkKind::Solid, QColor(0, 255, 0), {}},
    {"3", MarkKind::Solid, QColor(255, 0, 0), {}},
    {"4.1", MarkKind::Stripes, Qt::white, QColor(255, 0, 0)},
    {"4.2", MarkKind::Halves, Qt::white, QColor(218, 37, 29)},
    {"4.3", MarkKind::Solid, QColor(4, 116, 196), {}},
    {"5.1", MarkKind::Solid, QColor(255, 240, 0), {}},
    {"5.2", MarkKind::Halves, QColor(218, 37, 29), QColor(248, 195, 0)},
    {"6.1", MarkKind::Solid, Qt::white, {}},
    {"6.2", MarkKind::Solid, Qt::white, {}},
    {"7", MarkKind::Stripes, Qt::white, QColor(240, 240, 240)},
    {"8", MarkKind::Halves, Qt::white, Qt::black},
    {"9", MarkKind::Stripes, Qt::white, Qt::black},
};

}  // namespace

// An unknown class label draws nothing. Stripes alternate two colours in twenty 10 px strips, 200
// px in all, and the clip keeps them inside rect. Halves fill the top half with the first colour
// and the rest with the second.
void DrawClassMark(QPainter& painter, const QRect& rect, const QString& classLabel)
{
    const auto mark = std::find_if(std::begin(ClassMarks), std::end(ClassMarks),
                                   [&](const TClassMark& m) { return classLabel == QLatin1String(m.label); });
    if (mark == std::end(ClassMarks))
        return;
    painter.save();
    painter.setClipRect(rect);
    if (mark->kind == MarkKind::Halves) {
        const int half = rect.height() / 2;
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), half), mark->first);
        painter.fillRect(QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), mark->second);
    } else {
        const QColor second = mark->kind == MarkKind::Stripes ? mark->second : mark->first;
        for (int i = 0; i < 20; ++i)
            painter.fillRect(QRect(rect.left() + i * 10, rect.top(), 10, rect.height()), i % 2 == 0 ? mark->first : second);
    }
    painter.restore();
}

// The text is drawn 2 points smaller only when the font's point size is above 2. A font set in
// pixels reports no point size and keeps its size.
void DrawFramedValue(QPainter& painter, const QRect& box, const QString& text, const QFont& font)
{
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QFont smaller = font;
    if (smaller.pointSizeF() > 2)
        smaller.setPointSizeF(smaller.pointSizeF() - 2);
    painter.setFont(smaller);
    painter.drawText(box, Qt::AlignCenter, text);
}

// The framed value is inset by one pixel, so a light grey border stays around it.
QPixmap CaptionGlyph(const QString& text, const QSize& size, const QFont& font)
{
    QPixmap glyph(size);
    glyph.fill(Qt::lightGray);
    QPainter painter(&glyph);
    DrawFramedValue(painter, QRect(1, 1, size.width() - 2, size.height() - 2), text, font);
    return glyph;
}

// Scales a point-size font by the percentage; otherwise it scales the pixel size, keeping it at
// least 1.
void ScaleMenusAndDialogs(int percent)
{
    // The application's own font stays the unscaled base: only these classes are set.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * percent / 100));
    for (const char* kind : {"QMenu", "QMenuBar", "QDialog", "QMessageBox"})
        QApplication::setFont(font, kind);
}

}  // namespace mainwindow
