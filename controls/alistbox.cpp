/*
 * List boxes with type-ahead search, and a variant with a hover mark and tooltips for each item.
 * TCustomAListBox sends printable keys without Ctrl or Alt to TypeAhead over the item texts. It
 * emits OnClick after each accepted character, and after any other key that changes the current
 * row. THintListBox tracks the row under the mouse, has HoverMarkDelegate mark it, and builds a
 * tooltip from m_itemHints that it shows when the viewport asks for one.
 */
#include "controls/alistbox.h"

#include "core/strutil.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace controls {

namespace {

// Draws the dotted underline of the item below the mouse, never on the selected item.
class HoverMarkDelegate : public QStyledItemDelegate {
public:
    explicit HoverMarkDelegate(THintListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Both the row that is not hovered and the current row are drawn as usual, without the
        // mark.
        if (index.row() != m_list->HoverItem() || index.row() == m_list->currentRow())
            return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        const QRect r = option.rect;
        // A rectangle one pixel high just above the item's bottom edge, drawn with the dotted pen,
        // forms the underline.
        painter->drawRect(QRect(r.left(), r.bottom() - 1, r.width() - 1, 1));
        painter->restore();
    }

private:
    THintListBox* m_list;
};

}  // namespace

QString hintText(const QString& entry)
{
    QStringList parts;
    // core::CountItems and GetItem count items from 1. Each item of the entry goes on its own
    // tooltip line.
    for (int i = 1, n = core::CountItems(entry); i <= n; ++i)
        parts << core::GetItem(entry, i);
    return parts.join(u'\n');
}

TCustomAListBox::TCustomAListBox(QWidget* parent, TypeAhead::Clock clock)
    : QListWidget(parent), m_typeAhead(std::move(clock))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A mouse click also raises OnClick, just as keys that move the row do.
    connect(this, &QListWidget::itemClicked, this, &TCustomAListBox::OnClick);
}

QStringList TCustomAListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(item(i)->text());
    return items;
}

void TCustomAListBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typed = text.size() == 1 && text[0].isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed) {
        // Every typed character is ours: the list's own search by first letter never runs.
        if (TypeAhead::isAccepted(text[0])) {
            const int found = m_typeAhead.search(text[0], currentRow(), Items());
            if (found >= 0)
                setCurrentRow(found);
            // OnClick is raised after every accepted character, even when the search found no row
            // and the current row stayed where it was.
            emit OnClick();
        }
        event->accept();
        return;
    }
    // For other keys, OnClick fires only when the default handling actually moved the current row.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit OnClick();
}

THintListBox::THintListBox(QWidget* parent, TypeAhead::Clock clock) : TCustomAListBox(parent, std::move(clock))
{
    setMouseTracking(true);
    setItemDelegate(new HoverMarkDelegate(this));
}

void THintListBox::setHoverItem(int index)
{
    // item() gives null for -1 or for a row out of range, so only real rows are repainted, both
    // the old one and the new one.
    if (QListWidgetItem* old = item(m_hoverItem))
        viewport()->update(visualItemRect(old));
    m_hoverItem = index;
    if (QListWidgetItem* now = item(m_hoverItem))
        viewport()->update(visualItemRect(now));
}

void THintListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(event->buttons(), pos.x(), pos.y());
    QListWidget::mouseMoveEvent(event);

    const QModelIndex index = indexAt(pos);
    const int row = index.isValid() ? index.row() : -1;
    if (row != m_hoverItem) {
        setHoverItem(row);
        m_hint.clear();
        // Resetting the count means the hint is built only from the second move over the same row
        // onward, so the first move onto a row shows no tooltip.
        m_moveCount = 0;
        QToolTip::hideText();
    }
    // Rows beyond the hint list get no hint, which lets m_itemHints be shorter than the list.
    if (m_hoverItem >= 0 && m_hoverItem < m_itemHints.size() && m_moveCount != 0)
        m_hint = hintText(m_itemHints[m_hoverItem]);
    ++m_moveCount;
}

bool THintListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (m_hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_hint, viewport());
        // The tooltip event is consumed here, so the list's own item tooltips never show.
        return true;
    }
    if (event->type() == QEvent::Leave) {
        // Leaving the viewport clears the mark and the hint, so neither stays behind on the last
        // row.
        setHoverItem(-1);
        m_hint.clear();
    }
    return TCustomAListBox::viewportEvent(event);
}

}  // namespace controls
