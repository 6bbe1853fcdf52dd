#include "controls/tagtreeview.h"

#include "controls/collation.h"
#include "controls/tagtext.h"
#include "controls/treedecoration.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace controls {

// Expanding, collapsing and moving by code raise no OnExpanding, OnCollapsing or OnChange.
class ProgrammaticChange {
public:
    explicit ProgrammaticChange(TCustomTagTreeView* view) : m_view(view)
    {
        if (m_view)
            ++m_view->m_programmatic;
    }
    ~ProgrammaticChange()
    {
        if (m_view)
            --m_view->m_programmatic;
    }

private:
    TCustomTagTreeView* m_view;
};

namespace {

// Node texts of this length or more show themselves, cut, as a tool tip.
constexpr int kLongText = 80;

QFont pieceFont(const QFont& base, const TagFont& tag)
{
    QFont f = base;
    if (!tag.face.isEmpty())
        f.setFamily(tag.face);
    f.setBold(tag.bold);
    f.setItalic(tag.italic);
    f.setUnderline(tag.underline);
    return f;
}

int piecesWidth(const QFont& base, const QList<TagPiece>& pieces)
{
    int width = 0;
    for (const TagPiece& p : pieces)
        width += QFontMetrics(pieceFont(base, p.font)).horizontalAdvance(p.text) + p.gap;
    return width;
}

// Draws each node from its markup: a text rectangle filled with the control's brush or the highlight,
// and the pieces one after the other.
class TagItemDelegate : public QStyledItemDelegate {
public:
    explicit TagItemDelegate(TCustomTagTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = (option.state & QStyle::State_Selected) &&
                              (m_view->hasFocus() || !m_view->HideSelection());
        const QPalette& pal = m_view->palette();
        const QFont base = m_view->font();
        TagFont start{base.family(), selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text)};
        start.bold = base.bold();
        start.italic = base.italic();
        start.underline = base.underline();
        const QList<TagPiece> pieces = layoutTagText(text, start, m_view->LinkColor());

        const QRect textRect(option.rect.left(), option.rect.top(), piecesWidth(base, pieces) + 4, option.rect.height());
        painter->save();
        painter->fillRect(textRect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        if (selected) {
            painter->setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        int x = textRect.left() + 2;
        const int y = textRect.top() + 1;
        for (const TagPiece& p : pieces) {
            const QFont f = pieceFont(base, p.font);
            painter->setFont(f);
            painter->setPen(p.font.color);
            const QFontMetrics fm(f);
            painter->drawText(QPoint(x, y + fm.ascent()), p.text);
            x += fm.horizontalAdvance(p.text) + p.gap;
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QFont base = m_view->font();
        const QList<TagPiece> pieces = layoutTagText(index.data(Qt::DisplayRole).toString(), {}, {});
        return QSize(piecesWidth(base, pieces) + 6, std::max(QFontMetrics(base).height() + 3, 16));
    }

private:
    TCustomTagTreeView* m_view;
};

}  // namespace

// ---- TTreeNode ----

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
    if (TCustomTagTreeView* view = TreeView(); view && (view->SortType() == stText || view->SortType() == stBoth))
        view->sortSiblings(Parent());
}

void TTreeNode::SetData(void* data)
{
    m_data = data;
    TCustomTagTreeView* view = TreeView();
    if (view && (view->SortType() == stData || view->SortType() == stBoth) && view->m_onCompare)
        view->sortSiblings(Parent());
}

int TTreeNode::Level() const
{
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
    TTreeNode* prev = GetPrevSibling();
    if (!prev)
        return Parent();
    while (TTreeNode* last = prev->GetLastChild())
        prev = last;
    return prev;
}

TTreeNode* TTreeNode::GetNextVisible() const
{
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
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        if (!p->isExpanded())
            return false;
    return true;
}

void TTreeNode::Expand(bool recurse)
{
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

namespace {

void collectExpanded(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& expanded)
{
    if (item->isExpanded())
        expanded.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        collectExpanded(item->child(i), expanded);
}

}  // namespace

void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode)
{
    TCustomTagTreeView* view = TreeView();
    if (!view || destination == this || (destination && destination->HasAsParent(this)))
        return;
    TTreeNode* newParent = nullptr;
    int index = 0;
    const bool child = mode == naAddChild || mode == naAddChildFirst;
    if (destination)
        newParent = child ? destination : destination->Parent();
    if (newParent == this || (newParent && newParent->HasAsParent(this)))
        return;

    ProgrammaticChange change(view);
    const QSignalBlocker quiet(view);
    const bool wasCurrent = view->currentItem() == this;
    QList<QTreeWidgetItem*> expanded;
    collectExpanded(this, expanded);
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
    if (wasCurrent)
        view->setCurrentItem(self);
}

QRect TTreeNode::DisplayRect(bool textOnly) const
{
    TCustomTagTreeView* view = TreeView();
    if (!view)
        return {};
    const QRect item = view->visualItemRect(this);
    if (textOnly)
        return QRect(item.topLeft(), QSize(view->itemDelegate()->sizeHint({}, view->indexFromItem(this)).width(), item.height()));
    return QRect(0, item.top(), view->viewport()->width(), item.height());
}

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
        addChild(copy);
        copy->Assign(static_cast<const TTreeNode*>(source->child(i)));
    }
}

// ---- TTreeNodes ----

int TTreeNodes::Count() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(m_owner); *it; ++it)
        ++count;
    return count;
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
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return insertAt(parent, parent ? parent->childCount() : m_owner->topLevelItemCount(), text, data);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const QString& text)
{
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const QString& text, void* data)
{
    return insertAt(parent, parent ? parent->childCount() : m_owner->topLevelItemCount(), text, data);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* node, const QString& text)
{
    if (!node)
        return AddChildObject(nullptr, text, nullptr);
    return insertAt(node->Parent(), node->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (node->TreeView() == m_owner && m_owner->m_rightClicked && (m_owner->m_rightClicked == node || m_owner->m_rightClicked->HasAsParent(node)))
        m_owner->m_rightClicked = nullptr;
    delete node;
}

void TTreeNodes::Clear()
{
    m_owner->m_rightClicked = nullptr;
    m_owner->clear();
}

void TTreeNodes::BeginUpdate()
{
    if (m_updateCount++ == 0)
        m_owner->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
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
    const QList<TreeNodeData> roots = readNodeStream(bytes);
    BeginUpdate();
    Clear();
    AddData(nullptr, roots);
    EndUpdate();
}

// ---- TCustomTagTreeView ----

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
    setItemDelegate(new TagItemDelegate(this));
    setExpandsOnDoubleClick(true);
    SetReadOnly(false);
    m_changeTimer.setSingleShot(true);
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { emit OnChange(Selected()); });
    connect(this, &QTreeWidget::itemExpanded, this, &TCustomTagTreeView::itemExpandedByView);
    // Any change of the structure ends the walk that the index cache follows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, [this] { m_items.m_cacheNode = nullptr; });
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { m_items.m_cacheNode = nullptr; });
    connect(this, &QTreeWidget::itemCollapsed, this, &TCustomTagTreeView::itemCollapsedByView);
}

TCustomTagTreeView::~TCustomTagTreeView()
{
    const QSignalBlocker quiet(this);
    m_items.Clear();
}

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

TTreeNode* TCustomTagTreeView::TopItem() const
{
    return node(itemAt(0, 0));
}

void TCustomTagTreeView::SetTopItem(TTreeNode* node)
{
    if (node)
        scrollToItem(node, QAbstractItemView::PositionAtTop);
}

TTreeNode* TCustomTagTreeView::GetNodeAt(int x, int y) const
{
    return node(itemAt(x, y));
}

void TCustomTagTreeView::LoadFromStream(QIODevice& stream)
{
    const OutlineResult outline = parseOutline(outlineLines(stream.readAll()));
    m_items.BeginUpdate();
    m_items.Clear();
    m_items.AddData(nullptr, outline.roots);
    m_items.EndUpdate();
    if (!outline.error.isEmpty()) {
        viewport()->update();
        throw ETreeViewError(outline.error);
    }
}

void TCustomTagTreeView::FullExpand()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        node(topLevelItem(i))->Expand(true);
}

void TCustomTagTreeView::FullCollapse()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        node(topLevelItem(i))->Collapse(true);
}

int TCustomTagTreeView::compareNodes(TTreeNode* a, TTreeNode* b) const
{
    if (m_customCompare)
        return m_customCompare(const_cast<TCustomTagTreeView*>(this), a, b, m_customData);
    if (m_onCompare)
        return m_onCompare(const_cast<TCustomTagTreeView*>(this), a, b, 0);
    return compareTexts(a->Text(), b->Text(), Qt::CaseSensitive);
}

void TCustomTagTreeView::sortSiblings(TTreeNode* parent)
{
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (count < 2)
        return;
    ProgrammaticChange change(this);
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> expanded;
    QList<TTreeNode*> nodes;
    for (int i = count - 1; i >= 0; --i) {
        QTreeWidgetItem* item = parent ? parent->takeChild(i) : takeTopLevelItem(i);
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
    m_customCompare = compare;
    m_customData = data;
    sortTree(nullptr);
    m_customCompare = nullptr;
}

void TCustomTagTreeView::SetSortType(TSortType sortType)
{
    if (sortType == m_sortType)
        return;
    m_sortType = sortType;
    if (sortType == stText || sortType == stBoth || (sortType == stData && m_onCompare))
        AlphaSort();
}

void TCustomTagTreeView::SetLinkColor(const QColor& color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    viewport()->update();
}

QColor TCustomTagTreeView::Color() const
{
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
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TCustomTagTreeView::SetHideSelection(bool hide)
{
    m_hideSelection = hide;
    viewport()->update();
}

void TCustomTagTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (m_reverting || m_programmatic)
        return;
    TTreeNode* now = node(itemFromIndex(current));
    if (m_onChanging && now) {
        bool allow = true;
        m_onChanging(this, now, allow);
        if (!allow) {
            m_reverting = true;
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
    if (!m_reverting)
        emit OnExpanded(n);
}

void TCustomTagTreeView::itemCollapsedByView(QTreeWidgetItem* item)
{
    TTreeNode* n = node(item);
    if (!n)
        return;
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
    TTreeNode* n = node(itemFromIndex(index));
    if (!n)
        return;
    TreeNodeShape shape;
    shape.level = n->Level();
    shape.hasChildren = n->HasChildren();
    shape.expanded = n->isExpanded();
    const TTreeNode* below = n->GetNextVisible();
    shape.lineBelow = n->GetNextSibling() || (below && below->Level() == shape.level);
    for (const TTreeNode* a = n->Parent(); a; a = a->Parent())
        shape.ancestorHasNextSibling.append(a->GetNextSibling() != nullptr);
    // The branch area ends where the node's text begins; the row starts at the tree's left edge.
    const int rowLeft = rect.right() + 1 - (shape.level + 1) * indentation();
    painter->fillRect(rect, palette().color(QPalette::Base));
    paintTreeDecoration(*painter, treeDecoration(QRect(rowLeft, rect.top(), viewport()->width(), rect.height()),
                                                 indentation(), shape));
}

QString TCustomTagTreeView::toolTipAt(const QPoint& pos) const
{
    TTreeNode* n = node(itemAt(pos));
    if (!m_toolTips || !n || n->Text().isEmpty())
        return {};
    const QString text = n->Text();
    if (text.size() >= kLongText)
        return text.left(kLongText - 1);
    // A shorter text shows only when the window cuts it.
    return n->DisplayRect(true).right() > viewport()->width() ? text : QString();
}

bool TCustomTagTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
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
    if (m_rightClickSelect)
        m_rightClicked = node(itemAt(viewport()->mapFrom(this, event->pos())));
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
    else
        QTreeWidget::contextMenuEvent(event);
    m_rightClicked = nullptr;
}

}  // namespace controls
