// The nodes of the tag tree view: one node (TTreeNode, an item of the view) and the collection of a
// tree's nodes (TTreeNodes), with navigation, moves and the node data the stored trees keep.
#pragma once

#include "controls/treeoutline.h"

#include <QTreeWidgetItem>

namespace controls {

class TCustomTagTreeView;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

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
    // Forgets the cached walk and count when the structure changes.
    void structureChanged() const
    {
        m_cacheNode = nullptr;
        m_count = -1;
    }

    mutable TTreeNode* m_cacheNode = nullptr;
    mutable int m_cacheIndex = -1;
    mutable int m_count = -1;
};

}  // namespace controls
