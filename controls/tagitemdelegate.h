// Draws the nodes of the tag tree view from their markup.
#pragma once

#include <QStyledItemDelegate>

namespace controls {

class TCustomTagTreeView;

// A text rectangle filled with the control's brush or the highlight, and the pieces one after the other.
class TagItemDelegate : public QStyledItemDelegate {
public:
    explicit TagItemDelegate(TCustomTagTreeView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TCustomTagTreeView* m_view;
};

}  // namespace controls
