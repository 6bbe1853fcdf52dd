/*
 * Paints tree nodes whose display text carries tag markup: layoutTagText cuts it into pieces with
 * fonts, piecesWidth measures them, and paint writes them left to right over a filled rectangle
 * only as wide as the text. sizeHint measures the same pieces to size the row.
 */
#include "controls/tagitemdelegate.h"

#include "controls/tagtext.h"
#include "controls/tagtreeview.h"

#include <QPainter>

namespace controls {

namespace {

QFont pieceFont(const QFont& base, const TagFont& tag)
{
    // A piece's face replaces the family only when set; bold, italic and underline always come
    // from the piece.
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

}  // namespace

TagItemDelegate::TagItemDelegate(TCustomTagTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

void TagItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // A selected node is drawn as selected only while the view has focus or HideSelection is off.
    const bool selected = (option.state & QStyle::State_Selected) &&
                          (m_view->hasFocus() || !m_view->HideSelection());
    const QPalette& pal = m_view->palette();
    const QFont base = m_view->font();
    // The start font copies the view font's styles so untagged text looks like plain text; its
    // colour follows the selection.
    TagFont start{base.family(), selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text)};
    start.bold = base.bold();
    start.italic = base.italic();
    start.underline = base.underline();
    const QList<TagPiece> pieces = layoutTagText(text, start, m_view->LinkColor());

    // The 4 extra pixels leave 2 on each side, matching x starting 2 pixels in.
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
        // Each piece's baseline comes from its own font's ascent, one pixel below the top.
        painter->drawText(QPoint(x, y + fm.ascent()), p.text);
        x += fm.horizontalAdvance(p.text) + p.gap;
    }
    painter->restore();
}

QSize TagItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QFont base = m_view->font();
    // Measured with a default start font: colours do not change the width, and bold, italic and
    // underline come only from tags here.
    const QList<TagPiece> pieces = layoutTagText(index.data(Qt::DisplayRole).toString(), {}, {});
    // At least 16 pixels high, with 6 pixels added to the text width.
    return QSize(piecesWidth(base, pieces) + 6, std::max(QFontMetrics(base).height() + 3, 16));
}

}  // namespace controls
