// The tree lines and plus/minus buttons that the tag tree view draws by hand for one node.
#pragma once

#include <QLine>
#include <QList>
#include <QPainter>
#include <QRect>

namespace controls {

struct TreeDecoration {
    // Dotted lines, each horizontal or vertical, from p1 to p2 with p2 excluded.
    QList<QLine> dotted;
    bool button = false;
    bool plus = false;
    QPoint center;
};

struct TreeNodeShape {
    int level = 0;
    bool hasChildren = false;
    bool expanded = false;
    // The next visible node is on the same level, or the node has a next sibling.
    bool lineBelow = false;
    // For each ancestor from the parent up: whether it has a next sibling.
    QList<bool> ancestorHasNextSibling;
};

// row is the node's row (left edge at the tree's left, right and bottom excluded).
TreeDecoration treeDecoration(const QRect& row, int indent, const TreeNodeShape& node);

// Dotted lines in light grey on every even pixel along them; the button as an 11 by 11 square.
void paintTreeDecoration(QPainter& painter, const TreeDecoration& decoration);

}  // namespace controls
