/*
 * Builds the up/down pair from two TDateSpeedButton halves, by default drawn with the glyphs named
 * PLUS and MINUS, and stacks them vertically. Pressing a half moves keyboard focus to the linked
 * focus control when that control can take it; otherwise the pair takes focus itself if it is a
 * tab stop. The pair tracks one focused half. That half shows the focus rectangle while the pair
 * has focus, and Space clicks it. Up and Down make their own half the focused one and click it.
 */
#include "controls/datebutton.h"

#include "controls/glyphs.h"

#include <QKeyEvent>

namespace controls {

namespace {
constexpr int MinWidth = 14;
}

TDateButton::TDateButton(QWidget* parent)
    : TDateButton(parent, [](QWidget* p) { return new TDateSpeedButton(p); }, "PLUS", "MINUS")
{
}

TDateButton::TDateButton(QWidget* parent, const HalfFactory& makeHalf, const QString& upGlyph,
                         const QString& downGlyph)
    : QWidget(parent), m_upGlyphName(upGlyph), m_downGlyphName(downGlyph)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(MinWidth);
    m_up = makeHalf(this);
    m_down = makeHalf(this);
    for (TDateSpeedButton* half : {m_up, m_down}) {
        half->SetDateBtnState(tbAllowTimer);
        half->setIconSize(QSize(10, 6));
        // This reacts to pressed rather than clicked, so focus moves when the button goes down,
        // before the click on release.
        connect(half, &QAbstractButton::pressed, this, [this, half] { halfPressed(half); });
    }
    connect(m_up, &QAbstractButton::clicked, this, &TDateButton::OnUpClick);
    connect(m_down, &QAbstractButton::clicked, this, &TDateButton::OnDownClick);
    // Empty pixmaps load the default glyphs from the names given to the constructor.
    SetUpGlyph({});
    SetDownGlyph({});
    // The up half is the focused half until a press or a key changes it.
    m_focused = m_up;
    resize(20, 18);
    layoutHalves();
}

void TDateButton::SetUpGlyph(const QPixmap& glyph)
{
    m_up->setIcon(glyph.isNull() ? controlGlyph(m_upGlyphName) : glyph);
}

void TDateButton::SetDownGlyph(const QPixmap& glyph)
{
    m_down->setIcon(glyph.isNull() ? controlGlyph(m_downGlyphName) : glyph);
}

QPixmap TDateButton::UpGlyph() const
{
    return m_up->icon().pixmap(m_up->iconSize());
}

QPixmap TDateButton::DownGlyph() const
{
    return m_down->icon().pixmap(m_down->iconSize());
}

void TDateButton::resizeEvent(QResizeEvent*)
{
    layoutHalves();
}

void TDateButton::layoutHalves()
{
    // With an odd height the lower half gets the extra row. Height 18 gives up rows 0..8 and down
    // rows 8..17, and the two share row 8.
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    // The halves overlap by one pixel, as the pair has always been drawn.
    m_down->setGeometry(0, upHeight - 1, width(), height() - upHeight + 1);
}

void TDateButton::halfPressed(TDateSpeedButton* half)
{
    // A half becomes the focused one only while the pair itself can take tab focus.
    if (TabStop() && isEnabled() && isVisible())
        setFocusedButton(half);
    QWidget* target = m_focusControl;
    if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled() && target->isVisible()) {
        if (!target->hasFocus())
            target->setFocus(Qt::MouseFocusReason);
    } else if (TabStop() && isEnabled() && isVisible() && !hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TDateButton::setFocusedButton(TDateSpeedButton* half)
{
    if (half == m_focused)
        return;
    // The focus rectangle moves at once only while the pair has focus. Otherwise focusInEvent
    // draws it on the new half later.
    if (hasFocus()) {
        m_focused->SetDateBtnState(m_focused->DateBtnState() & ~TDateBtnState(tbFocusRect));
        half->SetDateBtnState(half->DateBtnState() | tbFocusRect);
    }
    m_focused = half;
}

void TDateButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_focused->keyClick();
        break;
    case Qt::Key_Up:
        setFocusedButton(m_up);
        m_up->keyClick();
        break;
    case Qt::Key_Down:
        setFocusedButton(m_down);
        m_down->keyClick();
        break;
    default:
        // Other keys go to the base class, which passes them on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void TDateButton::focusInEvent(QFocusEvent* event)
{
    // Only the focused half shows the focus rectangle, and focusOutEvent clears it again.
    m_focused->SetDateBtnState(m_focused->DateBtnState() | tbFocusRect);
    QWidget::focusInEvent(event);
}

void TDateButton::focusOutEvent(QFocusEvent* event)
{
    m_focused->SetDateBtnState(m_focused->DateBtnState() & ~TDateBtnState(tbFocusRect));
    QWidget::focusOutEvent(event);
}

}  // namespace controls
