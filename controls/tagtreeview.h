// The tree view of the system. Node texts may carry b, i, u, a and font tags, which the view draws
// itself together with the dotted lines and the plus and minus buttons of the tree.
#pragma once

#include "controls/treenode.h"

#include <QIODevice>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace controls {

// Raises m_programmatic for its lifetime, which needs the friend access declared below.
class ProgrammaticChange;

// stText and stBoth resort siblings when a node's text changes or a node is added. stData and
// stBoth resort on SetData only while OnCompare is set.
enum TSortType { stNone, stData, stText, stBoth };

using TTVChangingEvent = std::function<void(QObject* sender, TTreeNode* node, bool& allowChange)>;
using TTVExpandingEvent = std::function<void(QObject* sender, TTreeNode* node, bool& allow)>;
using TTVCompareEvent = std::function<int(QObject* sender, TTreeNode* node1, TTreeNode* node2, int data)>;

// A QTreeWidget whose items are TTreeNode nodes, with vetoable selection, expand and collapse
// handlers, hand-drawn branches and per-node tool tips.
class TCustomTagTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCustomTagTreeView(QWidget* parent = nullptr);
    ~TCustomTagTreeView() override;

    // The node list owned by this view. Every add, delete, count and stream of nodes goes through
    // it.
    TTreeNodes& Items() { return m_items; }
    const TTreeNodes& Items() const { return m_items; }

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    // Same as Selected, including the right-clicked node during a context menu.
    TTreeNode* GetSelected() const { return Selected(); }
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    // x and y are viewport coordinates. The result is null where no node is.
    TTreeNode* GetNodeAt(int x, int y) const;

    // Replaces all nodes by the outline of the stream; on an error the nodes read before it stay and
    // ETreeViewError reaches the caller.
    void LoadFromStream(QIODevice& stream);
    void FullExpand();
    void FullCollapse();
    void AlphaSort();
    // The comparer serves this call only. data is passed through to it unchanged.
    void CustomSort(const TTVCompareEvent& compare, int data);

    const QColor& LinkColor() const { return m_linkColor; }
    void SetLinkColor(const QColor& color);
    QColor Color() const;
    void SetColor(const QColor& color);
    // The branch drawing also measures with this indentation.
    int Indent() const { return indentation(); }
    void SetIndent(int indent) { setIndentation(indent); }
    int ChangeDelay() const { return m_changeDelay; }
    // In milliseconds. Zero or less emits OnChange at once instead of through the timer.
    void SetChangeDelay(int ms) { m_changeDelay = ms; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool hide);
    bool AutoExpand() const { return m_autoExpand; }
    void SetAutoExpand(bool autoExpand) { m_autoExpand = autoExpand; }
    bool RightClickSelect() const { return m_rightClickSelect; }
    void SetRightClickSelect(bool on) { m_rightClickSelect = on; }
    bool ToolTips() const { return m_toolTips; }
    // When false, toolTipAt returns no tip for any node.
    void SetToolTips(bool on) { m_toolTips = on; }
    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType sortType);
    QMenu* PopupMenu() const { return m_popupMenu; }
    // The menu is not owned. The QPointer drops to null if the menu is destroyed.
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    // Asked only for changes by the user. Setting allowChange to false restores the previous
    // current item.
    void SetOnChanging(TTVChangingEvent handler) { m_onChanging = std::move(handler); }
    void SetOnExpanding(TTVExpandingEvent handler) { m_onExpanding = std::move(handler); }
    void SetOnCollapsing(TTVExpandingEvent handler) { m_onCollapsing = std::move(handler); }
    // When set, every sort compares with it, with data 0, instead of by text.
    void SetOnCompare(TTVCompareEvent handler) { m_onCompare = std::move(handler); }

    // Null for a null item or for any item not created as a TTreeNode.
    static TTreeNode* node(QTreeWidgetItem* item) { return item && item->type() == TTreeNode::Type ? static_cast<TTreeNode*>(item) : nullptr; }

signals:
    // Emitted after the current item changes, possibly with a null node. It is delayed by
    // ChangeDelay when that is positive.
    void OnChange(controls::TTreeNode* node);
    void OnExpanded(controls::TTreeNode* node);
    void OnCollapsed(controls::TTreeNode* node);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class ProgrammaticChange;
    void sortSiblings(TTreeNode* parent);
    void sortTree(TTreeNode* parent);
    int compareNodes(TTreeNode* a, TTreeNode* b) const;
    void itemExpandedByView(QTreeWidgetItem* item);
    void itemCollapsedByView(QTreeWidgetItem* item);
    QString toolTipAt(const QPoint& pos) const;

    // Built with this view as its owner.
    TTreeNodes m_items{this};
    QTimer m_changeTimer;
    QColor m_linkColor{Qt::blue};
    // Not owned; see SetPopupMenu.
    QPointer<QMenu> m_popupMenu;
    TTVChangingEvent m_onChanging;
    TTVExpandingEvent m_onExpanding;
    TTVExpandingEvent m_onCollapsing;
    TTVCompareEvent m_onCompare;
    // Non-null only during CustomSort.
    TTVCompareEvent m_customCompare;
    int m_customData = 0;
    // Set only while a context menu runs. Delete and Clear reset it when its node goes.
    TTreeNode* m_rightClicked = nullptr;
    TSortType m_sortType = stNone;
    int m_changeDelay = 0;
    // A counter rather than a flag, so nested scopes such as Expand's recursion stay programmatic
    // until the outermost one ends.
    int m_programmatic = 0;  // expanding, collapsing or moving by code
    bool m_readOnly = false;
    bool m_hideSelection = true;
    bool m_autoExpand = false;
    bool m_rightClickSelect = false;
    bool m_toolTips = true;
    // True while a refused change is being undone, so the callbacks this causes neither ask a
    // handler nor emit.
    bool m_reverting = false;
};

// The concrete tree view, with every behaviour inherited.
class TTagTreeView : public TCustomTagTreeView {
    Q_OBJECT
public:
    using TCustomTagTreeView::TCustomTagTreeView;
};

}  // namespace controls
