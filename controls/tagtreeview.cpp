/*
 * Shows a tree whose items are TTreeNode objects, held by the TTreeNodes list m_items, and lets
 * handlers veto changes the user makes. A user's change to the current, expanded or collapsed item
 * reaches currentChanged, itemExpandedByView or itemCollapsedByView. These ask the handler, undo a
 * refused change while m_reverting is set, and then emit OnChange, OnExpanded or OnCollapsed.
 * While a ProgrammaticChange raises m_programmatic, the handlers are skipped. Sorting takes every
 * sibling out, stable-sorts them with compareNodes and puts them back, restoring expansion and the
 * current item. Branch lines and plus/minus buttons are painted through treeDecoration, and tool
 * tips are computed per node in toolTipAt.
 */
#include "controls/tagtreeview.h"

#include "controls/collation.h"
#include "controls/tagitemdelegate.h"
#include "controls/treechange.h"
#include "controls/treedecoration.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace controls {

namespace {

// Node texts of this length or more show themselves, cut, as a tool tip.
constexpr int kLongText = 80;

}  // namespace

TCustomTagTreeView::TCustomTagTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setIndentation(19);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate draws the node texts, which may carry markup tags.
    setItemDelegate(new TagItemDelegate(this));
    setExpandsOnDoubleClick(true);
    // Called with false so the edit triggers of an editable tree are set from the start.
    SetReadOnly(false);
    // Single-shot, and restarted on each change, so a burst of changes within ChangeDelay yields
    // one OnChange. That signal carries whatever Selected() returns when the timer fires.
    m_changeTimer.setSingleShot(true);
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { emit OnChange(Selected()); });
    // Expansion and collapse by the user, by code or while reverting all arrive here, and the
    // slots tell these cases apart by m_programmatic and m_reverting.
    connect(this, &QTreeWidget::itemExpanded, this, &TCustomTagTreeView::itemExpandedByView);
    // Any change of the structure ends the walk that the index cache follows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, [this] { m_items.structureChanged(); });
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { m_items.structureChanged(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { m_items.structureChanged(); });
    connect(this, &QTreeWidget::itemCollapsed, this, &TCustomTagTreeView::itemCollapsedByView);
}

// Signals are blocked so that removing the items emits no OnChange, OnExpanded or OnCollapsed from
// a view that is being destroyed.
TCustomTagTreeView::~TCustomTagTreeView()
{
    const QSignalBlocker quiet(this);
    m_items.Clear();
}

// While a context menu opened with RightClickSelect is showing, this returns the node under the
// click instead of the current item.
TTreeNode* TCustomTagTreeView::Selected() const
{
    if (m_rightClicked)
        return m_rightClicked;
    return node(currentItem());
}

void TCustomTagTreeView::SetSelected(TTreeNode* node)
{
    setCurrentItem(node);
}

// The node at the viewport's top-left pixel, or null when that point has no TTreeNode.
TTreeNode* TCustomTagTreeView::TopItem() const
{
    return node(itemAt(0, 0));
}

void TCustomTagTreeView::SetTopItem(TTreeNode* node)
{
    // A null node leaves the scroll position as it is.
    if (node)
        scrollToItem(node, QAbstractItemView::PositionAtTop);
}

TTreeNode* TCustomTagTreeView::GetNodeAt(int x, int y) const
{
    // x and y are viewport coordinates, because itemAt works in those.
    return node(itemAt(x, y));
}

void TCustomTagTreeView::LoadFromStream(QIODevice& stream)
{
    // The whole stream is parsed before the tree is touched, so a read failure cannot leave it
    // half cleared.
    const OutlineResult outline = parseOutline(outlineLines(stream.readAll()));
    m_items.BeginUpdate();
    m_items.Clear();
    m_items.AddData(nullptr, outline.roots);
    // EndUpdate runs before the throw, so painting is enabled again even when loading fails.
    m_items.EndUpdate();
    if (!outline.error.isEmpty()) {
        // Forces a repaint of the partial tree, because the caller gets an exception instead of a
        // normal return.
        viewport()->update();
        throw ETreeViewError(outline.error);
    }
}

void TCustomTagTreeView::FullExpand()
{
    // Each top-level node expands its subtree under a ProgrammaticChange, so OnExpanding is not
    // asked, while OnExpanded is still emitted for each node.
    for (int i = 0; i < topLevelItemCount(); ++i)
        node(topLevelItem(i))->Expand(true);
}

void TCustomTagTreeView::FullCollapse()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        node(topLevelItem(i))->Collapse(true);
}

// The first comparer present wins: the one passed to CustomSort, then OnCompare with data 0, then
// a case-sensitive text comparison. A negative result puts a before b.
int TCustomTagTreeView::compareNodes(TTreeNode* a, TTreeNode* b) const
{
    if (m_customCompare)
        return m_customCompare(const_cast<TCustomTagTreeView*>(this), a, b, m_customData);
    if (m_onCompare)
        return m_onCompare(const_cast<TCustomTagTreeView*>(this), a, b, 0);
    return compareTexts(a->Text(), b->Text(), Qt::CaseSensitive);
}

// A null parent means the top-level items. The items are taken out from the last index down so the
// indices still to take stay valid. prepend keeps their old order, so stable_sort leaves nodes
// that compare equal where they were.
void TCustomTagTreeView::sortSiblings(TTreeNode* parent)
{
    // With zero or one sibling there is nothing to order, and no signals or states are touched.
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (count < 2)
        return;
    // The counter makes currentChanged return early, and blocking signals keeps the re-insertion
    // from emitting itemExpanded, so a sort raises no events.
    ProgrammaticChange change(this);
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> expanded;
    QList<TTreeNode*> nodes;
    for (int i = count - 1; i >= 0; --i) {
        QTreeWidgetItem* item = parent ? parent->takeChild(i) : takeTopLevelItem(i);
        // Taking an item out loses its expanded state and that of its subtree, so the expanded
        // items are recorded first and expanded again at the end.
        collectExpanded(item, expanded);
        nodes.prepend(static_cast<TTreeNode*>(item));
    }
    std::stable_sort(nodes.begin(), nodes.end(), [this](TTreeNode* a, TTreeNode* b) { return compareNodes(a, b) < 0; });
    for (TTreeNode* n : nodes) {
        if (parent)
            parent->addChild(n);
        else
            addTopLevelItem(n);
    }
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    if (current)
        setCurrentItem(current);
}

// Depth-first: this level is ordered first, then each child's subtree in its new order.
void TCustomTagTreeView::sortTree(TTreeNode* parent)
{
    sortSiblings(parent);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i)
        sortTree(node(parent ? parent->child(i) : topLevelItem(i)));
}

void TCustomTagTreeView::AlphaSort()
{
    sortTree(nullptr);
}

void TCustomTagTreeView::CustomSort(const TTVCompareEvent& compare, int data)
{
    // This comparer is held only for this one sort. Afterwards, resorts caused by SetText or
    // insertion go back to OnCompare or text.
    m_customCompare = compare;
    m_customData = data;
    sortTree(nullptr);
    m_customCompare = nullptr;
}

void TCustomTagTreeView::SetSortType(TSortType sortType)
{
    // Setting the same type again does not resort.
    if (sortType == m_sortType)
        return;
    m_sortType = sortType;
    // stData sorts only when OnCompare exists, since without it there is nothing to order data by.
    // Even stText sorts through compareNodes, so OnCompare takes precedence over the text whenever
    // it is set.
    if (sortType == stText || sortType == stBoth || (sortType == stData && m_onCompare))
        AlphaSort();
}

void TCustomTagTreeView::SetLinkColor(const QColor& color)
{
    // An unchanged colour returns before the repaint.
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    viewport()->update();
}

QColor TCustomTagTreeView::Color() const
{
    // The background is the palette's Base colour, which drawBranches also uses to clear the
    // branch area.
    return palette().color(QPalette::Base);
}

void TCustomTagTreeView::SetColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TCustomTagTreeView::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // When editable, editing starts with the edit key or by clicking an item that is already
    // selected.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TCustomTagTreeView::SetHideSelection(bool hide)
{
    m_hideSelection = hide;
    // Stores the flag and repaints so the change shows at once.
    viewport()->update();
}

void TCustomTagTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class runs first so the current item has already moved before the handler sees it.
    QTreeWidget::currentChanged(current, previous);
    // m_reverting covers the nested call caused by restoring the previous item below.
    // m_programmatic covers changes made by code, which emit no OnChange.
    if (m_reverting || m_programmatic)
        return;
    TTreeNode* now = node(itemFromIndex(current));
    // OnChanging is asked only when the new current item is a node. A change to none still emits
    // OnChange with null.
    if (m_onChanging && now) {
        bool allow = true;
        m_onChanging(this, now, allow);
        if (!allow) {
            m_reverting = true;
            // Putting back the previous item re-enters this method, which returns at once because
            // m_reverting is set.
            setCurrentItem(itemFromIndex(previous));
            m_reverting = false;
            return;
        }
    }
    if (m_autoExpand && now && !now->isExpanded())
        now->setExpanded(true);
    if (m_changeDelay > 0)
        m_changeTimer.start(m_changeDelay);
    else
        emit OnChange(now);
}

void TCustomTagTreeView::itemExpandedByView(QTreeWidgetItem* item)
{
    TTreeNode* n = node(item);
    if (!n)
        return;
    // Only user expansions are put to the handler. When it refuses, the item is collapsed again
    // under m_reverting, so itemCollapsedByView neither asks nor emits.
    if (!m_programmatic && !m_reverting && m_onExpanding) {
        bool allow = true;
        m_onExpanding(this, n, allow);
        if (!allow) {
            m_reverting = true;
            item->setExpanded(false);
            m_reverting = false;
            return;
        }
    }
    // A programmatic expansion still emits OnExpanded, and only the undo of a refusal is silent.
    if (!m_reverting)
        emit OnExpanded(n);
}

void TCustomTagTreeView::itemCollapsedByView(QTreeWidgetItem* item)
{
    TTreeNode* n = node(item);
    if (!n)
        return;
    // Mirrors itemExpandedByView: a refused collapse is expanded again silently.
    if (!m_programmatic && !m_reverting && m_onCollapsing) {
        bool allow = true;
        m_onCollapsing(this, n, allow);
        if (!allow) {
            m_reverting = true;
            item->setExpanded(true);
            m_reverting = false;
            return;
        }
    }
    if (!m_reverting)
        emit OnCollapsed(n);
}

void TCustomTagTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // Rows that are not TTreeNode items get no branch drawing at all.
    TTreeNode* n = node(itemFromIndex(index));
    if (!n)
        return;
    TreeNodeShape shape;
    shape.level = n->Level();
    shape.hasChildren = n->HasChildren();
    shape.expanded = n->isExpanded();
    const TTreeNode* below = n->GetNextVisible();
    shape.lineBelow = n->GetNextSibling() || (below && below->Level() == shape.level);
    // Walks from the parent up, so element 0 is the parent. treeDecoration matches this by
    // stepping one indent left per element.
    for (const TTreeNode* a = n->Parent(); a; a = a->Parent())
        shape.ancestorHasNextSibling.append(a->GetNextSibling() != nullptr);
    // The branch area ends where the node's text begins; the row starts at the tree's left edge.
    const int rowLeft = rect.right() + 1 - (shape.level + 1) * indentation();
    // Clears the branch area in the background colour before the hand-drawn lines go on top.
    painter->fillRect(rect, palette().color(QPalette::Base));
    paintTreeDecoration(*painter, treeDecoration(QRect(rowLeft, rect.top(), viewport()->width(), rect.height()),
                                                 indentation(), shape));
}

QString TCustomTagTreeView::toolTipAt(const QPoint& pos) const
{
    TTreeNode* n = node(itemAt(pos));
    // An empty string means no tip. It is returned when tips are off, no node is at the point, or
    // the node has no text.
    if (!m_toolTips || !n || n->Text().isEmpty())
        return {};
    const QString text = n->Text();
    // Example: a 120-character text yields its first 79 characters.
    if (text.size() >= kLongText)
        return text.left(kLongText - 1);
    // A shorter text shows only when the window cuts it.
    return n->DisplayRect(true).right() > viewport()->width() ? text : QString();
}

bool TCustomTagTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Every tool-tip event is handled here and returns true, so the base class never shows its
        // own tip. An empty tip hides any tip already shown.
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void TCustomTagTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // The event position is in widget coordinates, while itemAt takes viewport ones, hence
    // mapFrom.
    if (m_rightClickSelect)
        m_rightClicked = node(itemAt(viewport()->mapFrom(this, event->pos())));
    // exec blocks until the menu closes, so a handler run from the menu sees the right-clicked
    // node through Selected(). m_popupMenu becomes null if the menu is deleted.
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
    else
        QTreeWidget::contextMenuEvent(event);
    // Reset after the menu, so outside it Selected() returns the current item again.
    m_rightClicked = nullptr;
}

}  // namespace controls
