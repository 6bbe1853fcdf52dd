/*
 * Draws the page forms' tool-bar pictures in code, for desktops whose icon theme lacks them. Each
 * picture is a plain function painting on a 24 by 24 grid. drawn() renders such a function into
 * one icon holding several pixmap sizes. OwnToolBarPicture picks the function by the theme name of
 * the icon, and ToolBarPicture asks the theme first, falling back to that drawing.
 */
#include "reference/toolbarpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace reference {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Everything is drawn on a 24 x 24 grid and scaled, so the pictures stay sharp at any tool-bar size.
QIcon drawn(const Drawing& draw)
{
    QIcon icon;
    // Four sizes go into one icon so Qt can pick the nearest pixmap for a tool bar's size rather
    // than stretch one; at 48 the grid is scaled by 2, at 16 by two thirds.
    for (int side : {16, 24, 32, 48}) {
        QPixmap picture(side, side);
        // A new pixmap's content is undefined, so it is cleared to transparent and the tool bar's
        // background shows around the shape.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 24.0, side / 24.0);
        draw(painter);
        // Ending the painter finishes the drawing before addPixmap takes the pixmap.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

void printer(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // Coordinates ending in .5 with a one-unit pen put each outline on pixel centres at the 24
    // size, so edges stay one pixel sharp there.
    p.drawRect(QRectF(6.5, 2.5, 11, 7));  // paper going in
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));  // printed sheet
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 170, 0));
    p.drawEllipse(QPointF(18.5, 11), 1, 1);
}

void preview(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 13, 18));  // the page
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (qreal y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(6, y), QPointF(14, y));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(13, 14), 4.5, 4.5);  // the magnifier
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 17.5), QPointF(21.5, 22.5));
}

void strikethrough(QPainter& p)
{
    QFont font(QStringLiteral("Sans"));
    // A pixel size on the grid makes the letters scale with the other shapes; the family name is
    // generic, so font matching substitutes a sans font where none has that name.
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(0, 2, 24, 20), Qt::AlignCenter, QStringLiteral("ab"));
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(QPointF(2, 12.5), QPointF(22, 12.5));
}

void listDetails(QPainter& p)
{
    for (int row = 0; row < 4; ++row) {
        // Rows start at 4, 9, 14 and 19; odd rows get a shorter line, ending at 18 instead of 22.
        const qreal y = 4 + row * 5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 170));
        p.drawRect(QRectF(2, y, 3, 3));
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(8, y + 1.5), QPointF(row % 2 ? 18 : 22, y + 1.5));
    }
}

void closeCross(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

}  // namespace

QIcon OwnToolBarPicture(const QString& name)
{
    // Built once; the lookup is linear over five names, and any other name falls through to a null
    // icon.
    static const std::pair<const char*, void (*)(QPainter&)> drawings[] = {
        {"document-print", printer},
        {"document-print-preview", preview},
        {"format-text-strikethrough", strikethrough},
        {"view-list-details", listDetails},
        {"window-close", closeCross},
    };
    for (const auto& [known, draw] : drawings)
        if (name == QLatin1String(known))
            return drawn(draw);
    return {};
}

QIcon ToolBarPicture(const QString& name)
{
    // The theme's icon wins where it has one; a name neither the theme nor the table knows gives a
    // null icon.
    return QIcon::fromTheme(name, OwnToolBarPicture(name));
}

}  // namespace reference
