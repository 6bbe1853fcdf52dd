// The tree view of the system. Node texts may carry b, i, u, a and font tags, which the view draws
// itself together with the dotted lines and the plus and minus buttons of the tree.
#pragma once

#include "controls/treeoutline.h"

#include <QIODevice>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace controls {

class TCustomTagTreeView;
class ProgrammaticChange;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
enum TSortType { stNone, stData, stText, stBoth };

class TTreeNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    QString Text() const { return text(0); }
    void SetText(const QString& text);
    void* Data() const { return m_data; }
    void SetData(void* data);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index) { m_selectedIndex = index; }
    int StateIndex() const { return m_stateIndex; }
    void SetStateIndex(int index) { m_stateIndex = index; }
    int OverlayIndex() const { return m_overlayIndex; }
    void SetOverlayIndex(int index) { m_overlayIndex = index; }

    TCustomTagTreeView* TreeView() const;
    TTreeNode* Parent() const { return static_cast<TTreeNode*>(parent()); }
    int Level() const;
    int GetLevel() const { return Level(); }
    int Count() const { return childCount(); }
    int GetCount() const { return Count(); }
    // Throws ETreeViewError "List index out of bounds (%d)" when there is no such child.
    TTreeNode* Item(int index) const;
    TTreeNode* GetItem(int index) const { return Item(index); }
    int IndexOf(const TTreeNode* child) const;
    int Index() const;
    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    TTreeNode* GetNextChild(const TTreeNode* child) const { return child ? child->GetNextSibling() : nullptr; }
    // Depth-first order over the whole tree.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextVisible() const;
    int AbsoluteIndex() const;
    bool HasAsParent(const TTreeNode* node) const;
    bool HasChildren() const { return childCount() > 0; }
    bool Expanded() const { return isExpanded(); }
    void SetExpanded(bool expanded);
    bool Selected() const;
    bool Focused() const;
    bool IsVisible() const;

    void Expand(bool recurse);
    void Collapse(bool recurse);
    // Never moves a node under itself or one of its descendants.
    void MoveTo(TTreeNode* destination, TNodeAttachMode mode);
    QRect DisplayRect(bool textOnly) const;
    void AlphaSort(bool recurse = false);
    void Delete();
    // Text, data, indexes and all children of source.
    void Assign(const TTreeNode* source);
    bool IsEqual(const TTreeNode* node) const { return node && Text() == node->Text() && Data() == node->Data(); }

    TreeNodeData ToData() const;

private:
    friend class TTreeNodes;
    TTreeNode();

    void* m_data = nullptr;
    int m_imageIndex = 0;
    int m_selectedIndex = 0;
    int m_stateIndex = -1;
    int m_overlayIndex = -1;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TCustomTagTreeView* owner) : m_owner(owner) {}

    TCustomTagTreeView* Owner() const { return m_owner; }
    int Count() const;
    // Throws ETreeViewError "Invalid index" for a negative index or one beyond the last node.
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* GetFirstNode() const;

    // As the last sibling of sibling, or at the top level when sibling is null.
    TTreeNode* Add(TTreeNode* sibling, const QString& text);
    TTreeNode* AddObject(TTreeNode* sibling, const QString& text, void* data);
    // As the last child of parent, or at the top level when parent is null.
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const QString& text, void* data);
    // Before node, or last at the top level when node is null.
    TTreeNode* Insert(TTreeNode* node, const QString& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    void Assign(const TTreeNodes& source);

    QList<TreeNodeData> ToData() const;
    void AddData(TTreeNode* parent, const QList<TreeNodeData>& nodes);
    // The node stream of stored trees.
    QByteArray WriteData() const;
    void ReadData(const QByteArray& bytes);

private:
    friend class TTreeNode;
    friend class TCustomTagTreeView;
    TTreeNode* insertAt(TTreeNode* parent, int index, const QString& text, void* data);

    TCustomTagTreeView* m_owner;
    int m_updateCount = 0;
    mutable TTreeNode* m_cacheNode = nullptr;
    mutable int m_cacheIndex = -1;
};

using TTVChangingEvent = std::function<void(QObject* sender, TTreeNode* node, bool& allowChange)>;
using TTVExpandingEvent = std::function<void(QObject* sender, TTreeNode* node, bool& allow)>;
using TTVCompareEvent = std::function<int(QObject* sender, TTreeNode* node1, TTreeNode* node2, int data)>;

class TCustomTagTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCustomTagTreeView(QWidget* parent = nullptr);
    ~TCustomTagTreeView() override;

    TTreeNodes& Items() { return m_items; }
    const TTreeNodes& Items() const { return m_items; }

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    TTreeNode* GetSelected() const { return Selected(); }
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    TTreeNode* GetNodeAt(int x, int y) const;

    // Replaces all nodes by the outline of the stream; on an error the nodes read before it stay and
    // ETreeViewError reaches the caller.
    void LoadFromStream(QIODevice& stream);
    void FullExpand();
    void FullCollapse();
    void AlphaSort();
    void CustomSort(const TTVCompareEvent& compare, int data);

    const QColor& LinkColor() const { return m_linkColor; }
    void SetLinkColor(const QColor& color);
    QColor Color() const;
    void SetColor(const QColor& color);
    int Indent() const { return indentation(); }
    void SetIndent(int indent) { setIndentation(indent); }
    int ChangeDelay() const { return m_changeDelay; }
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
    void SetToolTips(bool on) { m_toolTips = on; }
    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType sortType);
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    void SetOnChanging(TTVChangingEvent handler) { m_onChanging = std::move(handler); }
    void SetOnExpanding(TTVExpandingEvent handler) { m_onExpanding = std::move(handler); }
    void SetOnCollapsing(TTVExpandingEvent handler) { m_onCollapsing = std::move(handler); }
    void SetOnCompare(TTVCompareEvent handler) { m_onCompare = std::move(handler); }

    static TTreeNode* node(QTreeWidgetItem* item) { return item && item->type() == TTreeNode::Type ? static_cast<TTreeNode*>(item) : nullptr; }

signals:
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

    TTreeNodes m_items{this};
    QTimer m_changeTimer;
    QColor m_linkColor{Qt::blue};
    QPointer<QMenu> m_popupMenu;
    TTVChangingEvent m_onChanging;
    TTVExpandingEvent m_onExpanding;
    TTVExpandingEvent m_onCollapsing;
    TTVCompareEvent m_onCompare;
    TTVCompareEvent m_customCompare;
    int m_customData = 0;
    TTreeNode* m_rightClicked = nullptr;
    TSortType m_sortType = stNone;
    int m_changeDelay = 0;
    int m_programmatic = 0;  // expanding, collapsing or moving by code
    bool m_readOnly = false;
    bool m_hideSelection = true;
    bool m_autoExpand = false;
    bool m_rightClickSelect = false;
    bool m_toolTips = true;
    bool m_reverting = false;
};

class TTagTreeView : public TCustomTagTreeView {
    Q_OBJECT
public:
    using TCustomTagTreeView::TCustomTagTreeView;
};

}  // namespace controls
