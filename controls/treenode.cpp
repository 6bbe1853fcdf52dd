/*
 * TTreeNode is a tree item of its own type that carries a data pointer and four image indices. It
 * can move through the tree in pre-order, visible order and by sibling. TTreeNodes is the owning
 * view's list of nodes: it adds, deletes and counts nodes, finds a node by absolute index, and
 * converts the whole tree to and from TreeNodeData. Both reach into the view as friends. They
 * resort siblings after a text or data change or an insertion, and wrap expand, collapse and move
 * in ProgrammaticChange so these raise no user events.
 */
#include "controls/treenode.h"

#include "controls/tagtreeview.h"
#include "controls/treechange.h"

namespace controls {

// The custom type is what TCustomTagTreeView::node checks for.
TTreeNode::TTreeNode() : QTreeWidgetItem(Type)
{
    setFlags(flags() | Qt::ItemIsEditable);
}

TCustomTagTreeView* TTreeNode::TreeView() const
{
    return static_cast<TCustomTagTreeView*>(treeWidget());
}

void TTreeNode::SetText(const QString& text)
{
    setText(0, text);
    // Under stText or stBoth the node is resorted among its siblings, so its Index may change.
    if (TCustomTagTreeView* view = TreeView(); view && (view->SortType() == stText || view->SortType() == stBoth))
        view->sortSiblings(Parent());
}

void TTreeNode::SetData(void* data)
{
    m_data = data;
    TCustomTagTreeView* view = TreeView();
    // Data sorting needs OnCompare, since without it the data pointer has no order.
    if (view && (view->SortType() == stData || view->SortType() == stBoth) && view->m_onCompare)
        view->sortSiblings(Parent());
}

int TTreeNode::Level() const
{
    // Top-level nodes are level 0.
    int level = 0;
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0 || index >= childCount())
        throw ETreeViewError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return static_cast<TTreeNode*>(child(index));
}

int TTreeNode::IndexOf(const TTreeNode* node) const
{
    return indexOfChild(const_cast<TTreeNode*>(node));
}

int TTreeNode::Index() const
{
    if (parent())
        return parent()->indexOfChild(const_cast<TTreeNode*>(this));
    // A node in no tree has index -1.
    return treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<TTreeNode*>(this)) : -1;
}

TTreeNode* TTreeNode::GetFirstChild() const
{
    return childCount() ? static_cast<TTreeNode*>(child(0)) : nullptr;
}

TTreeNode* TTreeNode::GetLastChild() const
{
    return childCount() ? static_cast<TTreeNode*>(child(childCount() - 1)) : nullptr;
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    const int i = Index() + 1;
    if (parent())
        return i < parent()->childCount() ? static_cast<TTreeNode*>(parent()->child(i)) : nullptr;
    QTreeWidget* view = treeWidget();
    return view && i < view->topLevelItemCount() ? static_cast<TTreeNode*>(view->topLevelItem(i)) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    const int i = Index() - 1;
    if (i < 0)
        return nullptr;
    return static_cast<TTreeNode*>(parent() ? parent()->child(i) : treeWidget()->topLevelItem(i));
}

// Pre-order. Example: with A holding A1 and A2, followed by B, the walk is A, A1, A2, B, then
// null.
TTreeNode* TTreeNode::GetNext() const
{
    if (TTreeNode* first = GetFirstChild())
        return first;
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* next = n->GetNextSibling())
            return next;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const
{
    // Reverse pre-order. Example: from B it goes to A2, the deepest last node of the previous
    // sibling; from A1 it goes to the parent A.
    TTreeNode* prev = GetPrevSibling();
    if (!prev)
        return Parent();
    while (TTreeNode* last = prev->GetLastChild())
        prev = last;
    return prev;
}

TTreeNode* TTreeNode::GetNextVisible() const
{
    // A node under a collapsed ancestor has no next visible node.
    if (!IsVisible())
        return nullptr;
    const TTreeNode* n = this;
    if (n->isExpanded() && n->childCount())
        return n->GetFirstChild();
    for (; n; n = n->Parent())
        if (TTreeNode* next = n->GetNextSibling())
            return next;
    return nullptr;
}

// Counts the nodes before this one in pre-order, so each call walks back to the first node.
// Example: B above is 3.
int TTreeNode::AbsoluteIndex() const
{
    int index = 0;
    for (const TTreeNode* n = GetPrev(); n; n = n->GetPrev())
        ++index;
    return index;
}

bool TTreeNode::HasAsParent(const TTreeNode* node) const
{
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        if (p == node)
            return true;
    return false;
}

void TTreeNode::SetExpanded(bool expanded)
{
    if (expanded)
        Expand(false);
    else
        Collapse(false);
}

bool TTreeNode::Selected() const
{
    return TreeView() && TreeView()->currentItem() == this;
}

bool TTreeNode::Focused() const
{
    return Selected() && TreeView()->hasFocus();
}

bool TTreeNode::IsVisible() const
{
    // Visible means every ancestor is expanded. Scrolling is not considered.
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        if (!p->isExpanded())
            return false;
    return true;
}

void TTreeNode::Expand(bool recurse)
{
    // One scope per call. The counter nests through the recursion, so none of the expansions asks
    // OnExpanding.
    ProgrammaticChange change(TreeView());
    setExpanded(true);
    if (recurse)
        for (int i = 0; i < childCount(); ++i)
            static_cast<TTreeNode*>(child(i))->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    ProgrammaticChange change(TreeView());
    setExpanded(false);
    if (recurse)
        for (int i = 0; i < childCount(); ++i)
            static_cast<TTreeNode*>(child(i))->Collapse(true);
}

void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode)
{
    TCustomTagTreeView* view = TreeView();
    // A node cannot move onto itself or into its own subtree. Doing so would detach the subtree
    // from the tree.
    if (!view || destination == this || (destination && destination->HasAsParent(this)))
        return;
    TTreeNode* newParent = nullptr;
    int index = 0;
    const bool child = mode == naAddChild || mode == naAddChildFirst;
    // The Child modes put the node under destination, and the others beside it. A null destination
    // means the top level.
    if (destination)
        newParent = child ? destination : destination->Parent();
    if (newParent == this || (newParent && newParent->HasAsParent(this)))
        return;

    ProgrammaticChange change(view);
    const QSignalBlocker quiet(view);
    const bool wasCurrent = view->currentItem() == this;
    QList<QTreeWidgetItem*> expanded;
    collectExpanded(this, expanded);
    // The node is taken out before the index is computed, so destination->Index() already reflects
    // the removal. Example: A, B, C with A moved naInsert at C gives B, A, C.
    QTreeWidgetItem* self = parent() ? parent()->takeChild(Index()) : view->takeTopLevelItem(Index());
    auto siblingsCount = [&] { return newParent ? newParent->childCount() : view->topLevelItemCount(); };
    switch (mode) {
    case naAdd:
    case naAddChild: index = siblingsCount(); break;
    case naAddFirst:
    case naAddChildFirst: index = 0; break;
    case naInsert: index = destination ? destination->Index() : siblingsCount(); break;
    }
    if (newParent)
        newParent->insertChild(index, self);
    else
        view->insertTopLevelItem(index, self);
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    // Taking the node out moved the current item, so it is put back on the node.
    if (wasCurrent)
        view->setCurrentItem(self);
}

QRect TTreeNode::DisplayRect(bool textOnly) const
{
    TCustomTagTreeView* view = TreeView();
    if (!view)
        return {};
    const QRect item = view->visualItemRect(this);
    // The text part starts at the item's left and is as wide as the delegate's size hint, so it
    // can reach past the viewport. toolTipAt relies on that.
    if (textOnly)
        return QRect(item.topLeft(), QSize(view->itemDelegate()->sizeHint({}, view->indexFromItem(this)).width(), item.height()));
    // Otherwise it is the full row width of the viewport.
    return QRect(0, item.top(), view->viewport()->width(), item.height());
}

// Orders this node's children; recurse orders all descendants too.
void TTreeNode::AlphaSort(bool recurse)
{
    if (TCustomTagTreeView* view = TreeView()) {
        if (recurse)
            view->sortTree(this);
        else
            view->sortSiblings(this);
    }
}

void TTreeNode::Delete()
{
    // Inside a view, deletion goes through Items().Delete, so the right-click state is cleared
    // first.
    if (TCustomTagTreeView* view = TreeView())
        view->Items().Delete(this);
    else
        delete this;
}

TreeNodeData TTreeNode::ToData() const
{
    TreeNodeData d;
    d.text = Text();
    d.imageIndex = m_imageIndex;
    d.selectedIndex = m_selectedIndex;
    d.stateIndex = m_stateIndex;
    d.overlayIndex = m_overlayIndex;
    d.data = quint32(reinterpret_cast<quintptr>(m_data));
    for (int i = 0; i < childCount(); ++i)
        d.children.append(static_cast<const TTreeNode*>(child(i))->ToData());
    return d;
}

// A deep copy: this node's children are deleted and replaced by copies of the source's subtree.
void TTreeNode::Assign(const TTreeNode* source)
{
    setText(0, source->Text());
    m_data = source->m_data;
    m_imageIndex = source->m_imageIndex;
    m_selectedIndex = source->m_selectedIndex;
    m_stateIndex = source->m_stateIndex;
    m_overlayIndex = source->m_overlayIndex;
    qDeleteAll(takeChildren());
    for (int i = 0; i < source->childCount(); ++i) {
        auto* copy = new TTreeNode;
        // Each copy joins the tree before it is filled, so its own children attach beneath it.
        addChild(copy);
        copy->Assign(static_cast<const TTreeNode*>(source->child(i)));
    }
}

// ---- TTreeNodes ----

int TTreeNodes::Count() const
{
    // A negative m_count means not counted. Counting walks every item in the view.
    if (m_count < 0) {
        m_count = 0;
        for (QTreeWidgetItemIterator it(m_owner); *it; ++it)
            ++m_count;
    }
    return m_count;
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
    TTreeNode* node = nullptr;
    // Sequential access by index walks on from the node found last.
    if (m_cacheNode && absoluteIndex == m_cacheIndex + 1 && m_cacheNode->treeWidget() == m_owner) {
        node = m_cacheNode->GetNext();
    } else if (absoluteIndex >= 0) {
        node = GetFirstNode();
        for (int i = 0; node && i < absoluteIndex; ++i)
            node = node->GetNext();
    }
    if (!node)
        throw ETreeViewError(QStringLiteral("Invalid index"));
    m_cacheNode = node;
    m_cacheIndex = absoluteIndex;
    return node;
}

TTreeNode* TTreeNodes::GetFirstNode() const
{
    return m_owner->topLevelItemCount() ? static_cast<TTreeNode*>(m_owner->topLevelItem(0)) : nullptr;
}

TTreeNode* TTreeNodes::insertAt(TTreeNode* parent, int index, const QString& text, void* data)
{
    auto* node = new TTreeNode;
    node->setText(0, text);
    node->m_data = data;
    if (parent)
        parent->insertChild(index, node);
    else
        m_owner->insertTopLevelItem(index, node);
    // Under stText or stBoth the new node is sorted right away, so it may not remain at index.
    if (m_owner->m_sortType == stText || m_owner->m_sortType == stBoth)
        m_owner->sortSiblings(parent);
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const QString& text)
{
    return AddObject(sibling, text, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const QString& text, void* data)
{
    // Appends after the last sibling of the given node. A null sibling means the top level.
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return insertAt(parent, parent ? parent->childCount() : m_owner->topLevelItemCount(), text, data);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const QString& text, void* data)
{
    // A null parent appends at the top level.
    return insertAt(parent, parent ? parent->childCount() : m_owner->topLevelItemCount(), text, data);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* node, const QString& text)
{
    if (!node)
        return AddChildObject(nullptr, text, nullptr);
    // The new node goes right before node, at node's old index.
    return insertAt(node->Parent(), node->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    // The right-clicked node is cleared when it is this node or lies in its subtree, so Selected
    // never returns a deleted node.
    if (node->TreeView() == m_owner && m_owner->m_rightClicked && (m_owner->m_rightClicked == node || m_owner->m_rightClicked->HasAsParent(node)))
        m_owner->m_rightClicked = nullptr;
    delete node;
}

void TTreeNodes::Clear()
{
    // Cleared first because clear() deletes every node, including the right-clicked one.
    m_owner->m_rightClicked = nullptr;
    m_owner->clear();
}

void TTreeNodes::BeginUpdate()
{
    // Nested calls count up. Only the first one disables painting.
    if (m_updateCount++ == 0)
        m_owner->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
    // Only the last matching EndUpdate enables painting again. Extra calls are ignored.
    if (m_updateCount > 0 && --m_updateCount == 0)
        m_owner->setUpdatesEnabled(true);
}

QList<TreeNodeData> TTreeNodes::ToData() const
{
    QList<TreeNodeData> roots;
    for (int i = 0; i < m_owner->topLevelItemCount(); ++i)
        roots.append(static_cast<TTreeNode*>(m_owner->topLevelItem(i))->ToData());
    return roots;
}

void TTreeNodes::AddData(TTreeNode* parent, const QList<TreeNodeData>& nodes)
{
    for (const TreeNodeData& d : nodes) {
        // Each node is added before its children are, so they attach beneath it. Under stText
        // every addition may resort its siblings.
        TTreeNode* node = AddChildObject(parent, d.text, reinterpret_cast<void*>(quintptr(d.data)));
        node->m_imageIndex = d.imageIndex;
        node->m_selectedIndex = d.selectedIndex;
        node->m_stateIndex = d.stateIndex;
        node->m_overlayIndex = d.overlayIndex;
        AddData(node, d.children);
    }
}

void TTreeNodes::Assign(const TTreeNodes& source)
{
    // The copy is made with painting off, so the tree is shown once it is complete.
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.m_owner->topLevelItemCount(); ++i) {
        auto* copy = new TTreeNode;
        m_owner->addTopLevelItem(copy);
        copy->Assign(static_cast<TTreeNode*>(source.m_owner->topLevelItem(i)));
    }
    EndUpdate();
}

QByteArray TTreeNodes::WriteData() const
{
    return writeNodeStream(ToData());
}

void TTreeNodes::ReadData(const QByteArray& bytes)
{
    // The bytes are parsed before the tree is cleared.
    const QList<TreeNodeData> roots = readNodeStream(bytes);
    BeginUpdate();
    Clear();
    AddData(nullptr, roots);
    EndUpdate();
}

}  // namespace controls
