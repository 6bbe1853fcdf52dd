/*
 * Covers the tagged tree view at several layers. parseOutline and outlineLines turn indented text
 * into a node tree, writeNodeStream and readNodeStream serialize nodes, and treeDecoration
 * computes connector lines and the expand button. TTagTreeView itself is exercised through
 * loading, navigation, moves, selection events, sorting, painting and tooltips. describe prints
 * one line per node with one dot per level, and load feeds bytes to LoadFromStream through an
 * in-memory buffer. Widget tests show the tree as an active window before checking focus, keys or
 * grabbed pixels.
 */
#include "controls/tagtreeview.h"
#include "controls/treedecoration.h"
#include "widgettest.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace controls;

namespace {

QString describe(const QList<TreeNodeData>& nodes, int depth = 0)
{
    QString out;
    for (const TreeNodeData& n : nodes)
        out += QString(depth, u'.') + n.text + u'\n' + describe(n.children, depth + 1);
    return out;
}

void load(TCustomTagTreeView& tree, const QByteArray& text)
{
    // The buffer is local, so LoadFromStream must finish reading before load returns.
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    tree.LoadFromStream(buffer);
}

}  // namespace

TEST(TreeOutline, LevelsFromLeadingTabsAndSpaces)
{
    struct Case {
        QStringList lines;
        const char* tree;
        const char* error;
    };
    // Each case gives input lines, the expected tree and the expected error. The level is the
    // count of leading tabs and spaces, and a line may go at most one level deeper than the line
    // before it. For example, "Deep" at 4 after a root fails, while "Child" at 1 is fine. On an
    // error, the nodes parsed so far are kept.
    const Case cases[] = {
        {{"\t\tRoot", "\tChild"}, "Root\n.Child\n", ""},  // the first line is a root whatever its indentation
        {{"\t\tRoot", "\t\t\t\tDeep"}, "Root\n", "Invalid level (4) for item \"Deep\""},
        {{"A", "\t B"}, "A\n", "Invalid level (2) for item \"B\""},  // a tab and a space are two levels
        {{"Root", "\tChild", "\t\tGrandchild", "\tChild 2", "Root 2"},
         "Root\n.Child\n..Grandchild\n.Child 2\nRoot 2\n", ""},
        {{"A", "\tB", "\t\tC", "\t\t\tD", "\tE"}, "A\n.B\n..C\n...D\n.E\n", ""},
        {{"A", "\t<b>Tučně</b>  x"}, "A\n.<b>Tučně</b>  x\n", ""},
    };
    for (const Case& c : cases) {
        const OutlineResult r = parseOutline(c.lines);
        EXPECT_EQ(describe(r.roots), QString::fromUtf8(c.tree)) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
    }
    // CRLF endings are stripped, and a line holding only the \x1a character gives no entry, nor
    // does the empty text after the last line break.
    EXPECT_EQ(outlineLines("a\r\n\tb\r\n\x1a\r\n"), (QStringList{"a", "\tb"}));
    EXPECT_EQ(outlineLines("\xe8" "ad\n"), QStringList{QString::fromUtf8("čad")});  // Windows-1250
}

TEST(TreeOutline, NodeStreamRoundTripsAndCutsLongTexts)
{
    TreeNodeData root;
    root.text = QString(300, u'x');
    root.imageIndex = 3;
    root.stateIndex = 2;
    root.data = 77;
    TreeNodeData child;
    child.text = QString::fromUtf8("Příloha A");
    root.children = {child, child};
    // Two top-level nodes are written: root with its two children, then child on its own.
    const QByteArray bytes = writeNodeStream({root, child});
    EXPECT_EQ(bytes.mid(4, 4), QByteArray::fromHex("18010000"));  // 280: 25 + 255 characters

    const QList<TreeNodeData> back = readNodeStream(bytes);
    ASSERT_EQ(back.size(), 2);
    // The 300-character text comes back cut to 255 characters.
    EXPECT_EQ(back[0].text, QString(255, u'x'));
    EXPECT_EQ(back[0].imageIndex, 3);
    EXPECT_EQ(back[0].stateIndex, 2);
    // overlayIndex was never set on root and reads back as -1.
    EXPECT_EQ(back[0].overlayIndex, -1);
    EXPECT_EQ(back[0].data, 77u);
    ASSERT_EQ(back[0].children.size(), 2);
    EXPECT_EQ(back[0].children[1].text, QString::fromUtf8("Příloha A"));

    // A stream cut short by three bytes throws, and so does a small malformed buffer, instead of
    // returning partial nodes.
    EXPECT_THROW(readNodeStream(bytes.left(bytes.size() - 3)), ETreeViewError);
    EXPECT_THROW(readNodeStream(QByteArray::fromHex("01000000ffff0000")), ETreeViewError);
}

TEST(TreeDecoration, LinesAndButton)
{
    const QRect row(0, 20, 200, 18);
    TreeNodeShape leaf{1, false, false, true, {true}};
    // The row is 200 by 18 at y 20, with an indent of 19, for a leaf at level 1.
    TreeDecoration d = treeDecoration(row, 19, leaf);
    // cx = 19 + 9, cy = 29
    EXPECT_EQ(d.dotted[0], QLine(28, 29, 43, 29));  // from the vertical line on: no button
    EXPECT_EQ(d.dotted[1], QLine(28, 19, 28, 29));
    EXPECT_EQ(d.dotted[2], QLine(28, 29, 28, 39));
    EXPECT_EQ(d.dotted[3], QLine(9, 20, 9, 38));    // the parent has a next sibling
    EXPECT_FALSE(d.button);

    TreeNodeShape parent{0, true, false, false, {}};
    d = treeDecoration(row, 19, parent);
    EXPECT_EQ(d.dotted[0], QLine(14, 29, 24, 29));
    // A root-level parent gets only two lines, with the button drawn in place of the stroke's
    // start.
    EXPECT_EQ(d.dotted.size(), 2);
    EXPECT_TRUE(d.button);
    // A collapsed node shows a plus. Setting expanded turns it into a minus.
    EXPECT_TRUE(d.plus);
    parent.expanded = true;
    EXPECT_FALSE(treeDecoration(row, 19, parent).plus);
}

TEST(TagTreeView, LoadsNavigatesAndCounts)
{
    TTagTreeView tree;
    load(tree, "ADR\n\tCast 1\n\t\t1.1\n\t\t1.2\n\tCast 2\nRID\n");
    // FullExpand is needed here because IsVisible later expects the grandchildren to be shown.
    tree.FullExpand();
    TTreeNodes& items = tree.Items();
    // Count covers nodes on every level, and Item indexes them in depth-first order.
    ASSERT_EQ(items.Count(), 6);
    EXPECT_EQ(items.Item(3)->Text(), "1.2");
    EXPECT_EQ(items.Item(4)->Text(), "Cast 2");  // sequential access
    EXPECT_EQ(items.Item(3)->Level(), 2);
    // AbsoluteIndex equals the node's depth-first position.
    EXPECT_EQ(items.Item(3)->AbsoluteIndex(), 3);
    EXPECT_TRUE(items.Item(3)->IsVisible());
    TTreeNode* adr = items.GetFirstNode();
    EXPECT_EQ(adr->Count(), 2);
    EXPECT_EQ(adr->Item(1)->Text(), "Cast 2");
    EXPECT_EQ(adr->GetNextSibling()->Text(), "RID");
    // GetPrev walks back in depth-first order. From Cast 2 it reaches 1.2, the last descendant of
    // Cast 1, rather than the sibling Cast 1.
    EXPECT_EQ(items.Item(5)->GetPrev()->Text(), "Cast 2");
    EXPECT_EQ(items.Item(4)->GetPrev()->Text(), "1.2");
    try {
        adr->Item(2);
        FAIL();
    } catch (const ETreeViewError& e) {
        // The out-of-range message carries the index that was asked for.
        EXPECT_EQ(e.message(), "List index out of bounds (2)");
    }
    EXPECT_THROW(items.Item(6), ETreeViewError);
    EXPECT_THROW(items.Item(-1), ETreeViewError);

    // A node never moves under itself; a move keeps its subtree.
    adr->MoveTo(items.Item(2), naAddChild);
    EXPECT_EQ(items.Item(2)->Level(), 2);
    // naAdd puts Cast 1 after RID at root level, so the order becomes ADR, Cast 2, RID, Cast 1,
    // 1.1, 1.2.
    items.Item(1)->MoveTo(items.Item(5), naAdd);
    EXPECT_EQ(items.Item(2)->Text(), "RID");
    EXPECT_EQ(items.Item(3)->Text(), "Cast 1");
    EXPECT_EQ(items.Item(3)->Count(), 2);
    // The moved node keeps its expanded state along with its children.
    EXPECT_TRUE(items.Item(3)->Expanded());
    EXPECT_EQ(items.Item(4)->Text(), "1.1");

    tree.FullCollapse();
    EXPECT_FALSE(items.Item(4)->IsVisible());

    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // AddChild returns the new node, so the nesting builds x with a child y.
    items.AddChild(items.AddChild(nullptr, "x"), "y");
    EXPECT_EQ(items.Count(), 2);
    items.Delete(items.Item(1));
    EXPECT_EQ(items.Count(), 1);

    // A bad line keeps what came before it.
    EXPECT_THROW(load(tree, "A\n\tB\n\t\t\tC\n"), ETreeViewError);
    // A and B from the bad stream stay loaded.
    EXPECT_EQ(tree.Items().Count(), 2);
}

TEST(TagTreeView, SelectionEventsAndRefusals)
{
    TTagTreeView tree;
    load(tree, "A\nB\nC\nD\nE\n\tE1\n");
    controltest::showActive(tree);
    // With a 30 ms delay, the five quick selections give a single OnChange after the delay,
    // carrying the last node, E.
    tree.SetChangeDelay(30);
    QSignalSpy changes(&tree, &TCustomTagTreeView::OnChange);
    for (int i = 0; i < 5; ++i)
        tree.SetSelected(tree.Items().Item(i));
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(changes.wait(2000));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<TTreeNode*>()->Text(), "E");

    tree.SetChangeDelay(0);
    // Refusing B in OnChanging leaves the selection on E and sends no change for B.
    tree.SetOnChanging([](QObject*, TTreeNode* node, bool& allow) { allow = node->Text() != "B"; });
    tree.SetSelected(tree.Items().Item(1));
    EXPECT_EQ(tree.Selected()->Text(), "E");

    tree.SetOnExpanding([](QObject*, TTreeNode*, bool& allow) { allow = false; });
    tree.setFocus();
    // Right on E, which has the child E1, asks OnExpanding, and the refusal keeps E collapsed.
    QTest::keyClick(tree.viewport(), Qt::Key_Right);
    EXPECT_FALSE(tree.Items().Item(4)->Expanded());
    tree.Items().Item(4)->Expand(false);  // code is not asked
    EXPECT_TRUE(tree.Items().Item(4)->Expanded());
}

TEST(TagTreeView, DrawsLinksAndButtons)
{
    TTagTreeView tree;
    tree.resize(200, 100);
    load(tree, "<a>Link</a>\nParent\n\tChild\n");
    controltest::showActive(tree);
    // Only pixels exactly equal to the given colour are counted.
    const auto countColor = [](const QImage& image, QColor color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == color;
        return n;
    };
    QImage image = tree.viewport()->grab().toImage();
    EXPECT_GT(countColor(image, QColor(Qt::blue)), 10);  // links are blue in a new tree

    const QRect parentRow = tree.visualItemRect(tree.Items().Item(1));
    // In a root row, the button is centred at half the indent horizontally and at half the row
    // height vertically.
    const int cx = tree.Indent() / 2;
    const int cy = parentRow.top() + parentRow.height() / 2;
    EXPECT_EQ(QColor(image.pixel(cx, cy - 2)), QColor(Qt::black));  // plus: the vertical stroke
    tree.Items().Item(1)->Expand(false);
    image = tree.viewport()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(cx, cy - 2)), QColor(Qt::white));  // minus
    EXPECT_EQ(QColor(image.pixel(cx - 2, cy)), QColor(Qt::black));
}

TEST(TagTreeView, SortsByTextOrByTheComparison)
{
    TTagTreeView tree;
    // The tree holds c with children z and y, then A and b.
    load(tree, "c\n\tz\n\ty\nA\nb\n");
    tree.SetSortType(stText);
    QStringList order;
    for (int i = 0; i < tree.Items().Count(); ++i)
        order << tree.Items().Item(i)->Text();
    // Setting stText sorts at once, on every level; the children of c come out as y, z after their
    // parent.
    EXPECT_EQ(order, (QStringList{"A", "b", "c", "y", "z"}));
    // Add places B as a root next to the first node, and the sorted order puts it right after b.
    tree.Items().Add(tree.Items().GetFirstNode(), "B");  // new nodes take their sorted place
    EXPECT_EQ(tree.Items().Item(1)->Text(), "b");
    EXPECT_EQ(tree.Items().Item(2)->Text(), "B");

    tree.SetSortType(stNone);
    // The comparison reverses text order and is applied to children as well as roots.
    tree.CustomSort([](QObject*, TTreeNode* a, TTreeNode* b, int) { return b->Text().compare(a->Text()); }, 0);
    EXPECT_EQ(tree.Items().GetFirstNode()->Text(), "c");
    EXPECT_EQ(tree.Items().GetFirstNode()->GetFirstChild()->Text(), "z");
}

TEST(TagTreeView, SelectedNodeIsHighlightedAndLongTextsShowAsCutTips)
{
    TTagTreeView tree;
    tree.resize(200, 100);
    // The second root holds 90 x characters, too many for the 200-pixel width.
    load(tree, "Kapitola\n" + QByteArray(90, 'x') + "\n");
    controltest::showActive(tree);
    tree.setFocus();
    tree.SetSelected(tree.Items().GetFirstNode());
    const QImage image = tree.viewport()->grab().toImage();
    const QRect row = tree.visualItemRect(tree.Items().GetFirstNode());
    // The highlight colour starts at the left edge of the selected row.
    EXPECT_EQ(QColor(image.pixel(row.left() + 4, row.top() + 2)), tree.palette().color(QPalette::Highlight));
    EXPECT_EQ(tree.Items().GetFirstNode()->DisplayRect(true).left(), row.left());

    // A tooltip help event is sent 4 by 2 pixels inside the node's row, and the shown tip text, or
    // empty text when no tip appears, is returned.
    const auto tipAt = [&](TTreeNode* node) {
        const QPoint p = tree.visualItemRect(node).topLeft() + QPoint(4, 2);
        QHelpEvent help(QEvent::ToolTip, p, tree.viewport()->mapToGlobal(p));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(tree.Items().Item(0)), "");  // fits: no tip
    // The tip for the long node holds 79 of its 90 characters.
    EXPECT_EQ(tipAt(tree.Items().Item(1)), QString(79, u'x'));
}
