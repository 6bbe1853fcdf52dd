/*
 * Draws and hit-tests the suggestion list for its TSQLFindEdit: the edit hands over the entries,
 * the selected index and the first visible row, and the list paints rows of rowHeight() below a
 * 5-pixel top margin. place positions and shows the window without activating it, so the keyboard
 * stays with the edit. Hovering moves the selection, and a left click emits picked with the
 * entry's index.
 */
#include "controls/suggestionform.h"

#include "controls/sqlfindedit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace controls {

namespace {
const QColor Navy(0, 0, 128);
// Full height of the list, reduced by place only where the screen has less room.
constexpr int ListHeight = 400;
}  // namespace

TSuggestionForm::TSuggestionForm(TSQLFindEdit* edit)
    : QWidget(edit, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_edit(edit)
{
    // Together with WindowDoesNotAcceptFocus this keeps the edit focused, so typing goes on while
    // the list is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Hover without a pressed button then reaches mouseMoveEvent.
    setMouseTracking(true);
    resize(200, ListHeight);
    m_additionalFont = edit->font();
    m_additionalFont.setItalic(true);
}

void TSuggestionForm::setSuggestions(Suggestions suggestions)
{
    m_suggestions = std::move(suggestions);
    update();
}

QString TSuggestionForm::entryText(int index) const
{
    const QString& entry = m_suggestions.entries.at(size_t(index)).entry;
    return m_suggestions.valueMode ? entry.section(u'=', 1) : entry;
}

QString TSuggestionForm::entryValue(int index) const
{
    return m_suggestions.entries.at(size_t(index)).entry.section(u'=', 0, 0);
}

int TSuggestionForm::rowHeight() const
{
    // Example: a main font 16 pixels high gives rows of 18; with FieldAdditional set and a
    // 15-pixel second font, 35.
    int height = QFontMetrics(m_edit->font()).height() + 2;
    if (!m_edit->FieldAdditional().isEmpty())
        height += QFontMetrics(m_additionalFont).height() + 2;
    return height;
}

int TSuggestionForm::visibleRows() const
{
    // The 10 pixels are the top and bottom margins; with height 400 and rows of 18, 390 / 18 - 1
    // gives 20.
    return std::max(1, (height() - 10) / rowHeight() - 1);
}

void TSuggestionForm::place()
{
    const QPoint corner = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    const QRect screen = m_edit->screen() ? m_edit->screen()->geometry() : QRect(0, 0, 1024, 768);
    int top = corner.y();
    int height = ListHeight;
    // An edit in the lower half of the screen gets the list above it. Example on a 768-pixel
    // screen: an edit at 600 with height 20 has its corner at 620, past 384, so the list spans 200
    // to 600.
    if (corner.y() > screen.top() + screen.height() / 2) {
        const int editTop = m_edit->mapToGlobal(QPoint(0, 0)).y();
        top = editTop - ListHeight;
        if (top < screen.top()) {
            top = screen.top();
            height = editTop - screen.top();
        }
    } else {
        // Below the edit the height is cut at the screen's bottom edge.
        height = std::min(ListHeight, screen.bottom() + 1 - top);
    }
    // The list is never narrower than the edit, and never narrower than its current width.
    setGeometry(corner.x(), top, std::max(m_edit->width(), width()), height);
    show();
    raise();
}

void TSuggestionForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int rh = rowHeight();
    const QFontMetrics main(m_edit->font());
    const QFontMetrics extra(m_additionalFont);
    // Rows from firstVisible to firstVisible + visibleRows are drawn, one more than visibleRows,
    // stopping at the last entry.
    const int last = std::min(count() - 1, m_firstVisible + visibleRows());
    for (int i = m_firstVisible; i <= last; ++i) {
        const int top = rowTop(i);
        const bool selected = i == m_selected;
        if (selected)
            p.fillRect(1, top, width() - 2, rh, Navy);
        p.setFont(m_edit->font());
        p.setPen(selected ? Qt::white : Qt::black);
        p.drawText(5, top + 1 + main.ascent(), entryText(i));
        // The second line sits under the first, at the main font's height plus the 2-pixel row
        // padding.
        if (m_suggestions.hasAdditional) {
            p.setFont(m_additionalFont);
            p.setPen(selected ? QColor(Qt::white) : QColor(Qt::gray));
            p.drawText(5, top + main.height() + 2 + 1 + extra.ascent(),
                       m_suggestions.entries[size_t(i)].additional);
        }
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

int TSuggestionForm::indexAt(int y) const
{
    // Clamped to the last entry, so hovering below the entries keeps the last one selected.
    return std::min(count() - 1, m_firstVisible + (y - 5) / rowHeight());
}

void TSuggestionForm::mouseMoveEvent(QMouseEvent* event)
{
    if (count() == 0)
        return;
    const int index = indexAt(event->position().toPoint().y());
    if (index != m_selected && index >= 0)
        setSelectedIndex(index);
}

void TSuggestionForm::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || count() == 0)
        return;
    const int y = event->position().toPoint().y();
    // Unlike indexAt this is not clamped: a click below the last entry or in the top margin picks
    // nothing.
    const int index = m_firstVisible + (y - 5) / rowHeight();
    if (y >= 5 && index < count())
        emit picked(index);
}

}  // namespace controls
