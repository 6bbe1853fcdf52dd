/*
 * Works out, then paints, the dotted branch lines and plus/minus button of one tree row.
 * treeDecoration is pure geometry: from the row, the indent and a TreeNodeShape it lists the lines
 * and the button. paintTreeDecoration draws that list with fixed colours.
 */
#include "controls/treedecoration.h"

namespace controls {

TreeDecoration treeDecoration(const QRect& row, int indent, const TreeNodeShape& node)
{
    TreeDecoration d;
    // left is the start of the node's own indent column, and cx is that column's centre. Example:
    // row left 0, level 2, indent 19 gives left 38 and cx 47.
    const int left = row.left() + node.level * indent;
    const int top = row.top();
    const int bottom = row.top() + row.height();
    int cx = left + indent / 2;
    const int cy = top + row.height() / 2;

    // The horizontal stub runs to left + indent + 5, which is 62 in the example. It starts 5
    // pixels right of centre when a button covers the centre.
    d.dotted.append(QLine(node.hasChildren ? cx + 5 : cx, cy, left + indent + 5, cy));
    // Starts one pixel above the row so it joins the line of the row above.
    d.dotted.append(QLine(cx, top - 1, cx, cy));
    if (node.lineBelow)
        d.dotted.append(QLine(cx, cy, cx, bottom + 1));
    if (node.hasChildren) {
        d.button = true;
        d.plus = !node.expanded;
        d.center = QPoint(cx, cy);
    }
    for (bool hasNext : node.ancestorHasNextSibling) {
        // Each ancestor's column lies one indent further left. A full-height line is drawn there
        // only when that ancestor has a later sibling.
        cx -= indent;
        if (hasNext)
            d.dotted.append(QLine(cx, top, cx, bottom));
    }
    return d;
}

void paintTreeDecoration(QPainter& painter, const TreeDecoration& d)
{
    painter.save();
    painter.setPen(QColor(Qt::lightGray));
    for (const QLine& line : d.dotted) {
        // Lines with equal y ends are horizontal, and all others are treated as vertical.
        if (line.y1() == line.y2()) {
            for (int x = line.x1(); x < line.x2(); ++x)
                if (x % 2 == 0)
                    painter.drawPoint(x, line.y1());
        } else {
            for (int y = line.y1(); y < line.y2(); ++y)
                if (y % 2 == 0)
                    painter.drawPoint(line.x1(), y);
        }
    }
    if (d.button) {
        const int cx = d.center.x();
        const int cy = d.center.y();
        // The button is filled white first, which hides the dots under it.
        painter.fillRect(QRect(cx - 5, cy - 5, 11, 11), Qt::white);
        painter.setPen(QColor(Qt::gray));
        // A 10 by 10 rectangle outlined with a one-pixel pen covers 11 by 11 pixels, matching the
        // fill.
        painter.drawRect(QRect(cx - 5, cy - 5, 10, 10));
        painter.setPen(QColor(Qt::black));
        painter.drawLine(cx - 3, cy, cx + 3, cy);
        if (d.plus)
            painter.drawLine(cx, cy - 3, cx, cy + 3);
    }
    // Restores the pen so the caller's painter state is unchanged.
    painter.restore();
}

}  // namespace controls
