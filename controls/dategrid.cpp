/*
 * Draws and drives a month calendar whose dates, cursor, options and spacing all live in the
 * CalendarModel member, while this widget only paints and forwards input. Keys, mouse presses and
 * drags, the four navigation buttons, the month menu and the year spin box each change the model,
 * then call updateView, which lays out the title and schedules a repaint. A completed left click
 * inside the grid, or a key that keyDown reports as confirming, emits OnClick. Setters for options
 * and spacing resize the widget from the model and place the buttons again. Focus gained or lost
 * puts the cursor back on the first date.
 */
#include "controls/dategrid.h"

#include "controls/datespeedbutton.h"
#include "controls/glyphs.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>

namespace controls {

namespace {

constexpr int TitleHeight = 26;
const QColor Navy(0, 0, 128);

// The day number of a default-constructed TDate; the constructor seeds the model with it.
int today()
{
    return core::TDate().GetDayNumber();
}

}  // namespace

TDateGrid::TDateGrid(QWidget* parent) : QWidget(parent), m_model(today())
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // The cells are 25 x 17 pixels: the figures must fit them whatever the desktop font is.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // paintEvent fills the whole area itself, navy for the title band and white below it, so Qt
    // need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Both title labels get bold white text, a hand cursor and this widget's event filter. A left
    // press on the month opens the menu and a left press on the year opens the editor; layoutTitle
    // sets their x, and y stays at 7.
    for (QLabel** label : {&m_monthLabel, &m_yearLabel}) {
        *label = new QLabel(this);
        QFont f = (*label)->font();
        f.setBold(true);
        (*label)->setFont(f);
        (*label)->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        (*label)->move((*label)->x(), 7);
        (*label)->setCursor(Qt::PointingHandCursor);
        (*label)->installEventFilter(this);
    }
    // The year editor is parked hidden off the left edge until editYear moves it over the year
    // label.
    m_yearEditor = new QSpinBox(this);
    m_yearEditor->setRange(1900, 9999);
    m_yearEditor->setFrame(false);
    m_yearEditor->setGeometry(-50, 3, 50, 20);
    m_yearEditor->hide();
    m_yearEditor->installEventFilter(this);
    m_monthMenu = new QMenu(this);
    // Each action carries its month, 1 to 12, as data for chooseMonth; SetLangType at 155 fills in
    // the texts.
    for (int month = 1; month <= 12; ++month)
        m_monthMenu->addAction(QString())->setData(month);

    // Each button's step in months: 12 for a year and 1 for a month, negative for the back
    // buttons.
    const std::tuple<TDateSpeedButton**, const char*, int> buttons[] = {
        {&m_decYear, "DECYEAR", -12}, {&m_decMonth, "DECMONTH", -1},
        {&m_incMonth, "INCMONTH", 1}, {&m_incYear, "INCYEAR", 12}};
    for (auto [button, glyph, months] : buttons) {
        *button = new TDateSpeedButton(this);
        (*button)->SetDateBtnState(tbAllowTimer);
        (*button)->SetAccelerate(true);
        (*button)->setAutoRaise(true);
        (*button)->setIcon(controlGlyph(glyph));
        (*button)->setIconSize(QSize(8, 8));
        (*button)->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // The lambda captures these plain copies of the button and its month count.
        TDateSpeedButton* b = *button;
        const int m = months;
        connect(b, &QAbstractButton::clicked, this, [this, b, m] { navButtonClick(b, m); });
    }
    SetLangType(core::ltEnglish);
    applySize();
}

void TDateGrid::applySize()
{
    // The size comes from the model, and the buttons follow the width: at 200 pixels the forward
    // month button sits at x 172 and the forward year button at 184.
    setFixedSize(m_model.size());
    m_decYear->setGeometry(5, 8, 12, 12);
    m_decMonth->setGeometry(17, 8, 12, 12);
    m_incYear->setGeometry(width() - 16, 8, 12, 12);
    m_incMonth->setGeometry(width() - 28, 8, 12, 12);
    updateView();
}

// Centres the month and the year as one block with a 4-pixel gap. For a width of 200, a month of
// 50 and a year of 30, the block is 84 wide, so the month starts at x 58 and the year at 112.
void TDateGrid::layoutTitle()
{
    m_monthLabel->setText(m_model.CursorDate().MonthName());
    m_yearLabel->setText(QString::number(m_model.CursorDate().Year()));
    m_monthLabel->adjustSize();
    m_yearLabel->adjustSize();
    const int monthWidth = m_monthLabel->width();
    const int both = monthWidth + m_yearLabel->width() + 4;
    m_monthLabel->move(width() / 2 - both / 2, 7);
    m_yearLabel->move(width() / 2 + monthWidth + 4 - both / 2, 7);
}

void TDateGrid::SetFirstDate(const core::TDate& date)
{
    // Skips Assign when the caller passes the model's own date, for example from FirstDate(), but
    // still repaints.
    if (&date != &m_model.FirstDate())
        m_model.FirstDate().Assign(date);
    updateView();
}

void TDateGrid::SetLastDate(const core::TDate& date)
{
    if (&date != &m_model.LastDate())
        m_model.LastDate().Assign(date);
    updateView();
}

void TDateGrid::SetOptions(TGridOptions options)
{
    // An unchanged value returns at once; a change resizes and relays the grid from the model.
    if (options == m_model.Options())
        return;
    m_model.SetOptions(options);
    applySize();
}

void TDateGrid::SetHSpacing(int spacing)
{
    if (spacing == m_model.HSpacing())
        return;
    m_model.SetHSpacing(spacing);
    applySize();
}

void TDateGrid::SetVSpacing(int spacing)
{
    if (spacing == m_model.VSpacing())
        return;
    m_model.SetVSpacing(spacing);
    applySize();
}

void TDateGrid::SetLangType(core::TLangType lang)
{
    m_langType = lang;
    m_model.SetLangType(lang);
    // Any language other than Czech takes the English names, and the names are indexed 0 to 11 in
    // menu order.
    const auto& names = lang == core::ltCzech ? core::CzechMonthNames : core::EnglishMonthNames;
    const QList<QAction*> items = m_monthMenu->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(names[i]);
    updateView();
}

void TDateGrid::SetCtl3D(bool on)
{
    if (on == m_ctl3D)
        return;
    m_ctl3D = on;
    updateView();
}

void TDateGrid::drawCursorFrame(QPainter& p, const QColor& colour) const
{
    const std::optional<core::TGridCell> cell = m_model.cellOfDay(m_model.CursorDate().GetDayNumber());
    // No cell means the cursor date lies outside the six weeks shown, so no frame is drawn.
    if (!cell)
        return;
    const QPoint o = cellOrigin(*cell);
    p.setPen(QPen(colour, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(o.x() - 2, o.y() - 2), QPoint(o.x() + 16, o.y() + 15)));
}

void TDateGrid::updateView()
{
    layoutTitle();
    update();
}

// Paints in this order: background, day headings and their rule at y 46, an optional week-number
// column, 42 day cells, the cursor frame when focused, the first date again on top, the today
// mark, and the border.
void TDateGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int left = m_model.LeftMargin();
    const int hs = m_model.HSpacing();
    const int vs = m_model.VSpacing();
    const int top = CalendarModel::TopMargin;
    p.fillRect(0, 0, width(), TitleHeight, Navy);
    p.fillRect(0, TitleHeight, width(), height() - TitleHeight, Qt::white);

    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    const auto& abbrevs = m_langType == core::ltCzech ? core::CzechDayAbbrevs : core::EnglishDayAbbrevs;
    p.setFont(bold);
    p.setPen(Qt::blue);
    const QFontMetrics boldMetrics(bold);
    for (int c = 0; c < 7; ++c) {
        // Centres each heading in the width of "00". With "00" at 14, a heading of 12, a spacing
        // of 25, a margin of 30 and column 2, x is 1 + 50 + 30 - 2 = 79.
        const int x = (boldMetrics.horizontalAdvance("00") - boldMetrics.horizontalAdvance(abbrevs[c])) / 2 + c * hs + left - 2;
        p.drawText(x, 32 + boldMetrics.ascent(), abbrevs[c]);
    }
    p.setPen(Qt::black);
    p.drawLine(left - 2, 46, left + 7 * hs - 4, 46);
    // The week-number column is divided off by a line at left - 7, and each row shows the week of
    // year of its column-0 day.
    if (m_model.Options() & goViewWeekNumber) {
        p.drawLine(left - 7, top + 2, left - 7, top + 6 * vs - 3);
        core::TDate monday;
        for (int r = 0; r < 6; ++r) {
            monday.SetDayNumber(m_model.cellDayNumber(0, r));
            p.drawText(5, r * vs + top + boldMetrics.ascent(), QString::number(monday.WeekOfYear()));
        }
    }

    p.setFont(normal);
    const QFontMetrics metrics(normal);
    const int firstDay = m_model.FirstDate().GetDayNumber();
    const int lastDay = m_model.LastDate().GetDayNumber();
    const QPixmap ellipse = controlGlyph("ELLIPSE");
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int dayNumber = m_model.cellDayNumber(c, r);
            const QPoint o = m_model.cellOrigin(c, r);
            const bool shown = m_model.inShownMonth(dayNumber);
            // Days from the neighbouring months take the palette's disabled text colour.
            QColor ink = shown ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text);
            // Cells in the range get a navy band and light ink. At the first date the band starts
            // at x + 10 and at the last it stops there, so the ellipse glyph rounds that end.
            if (m_model.inRange(dayNumber)) {
                int from = o.x() - 2;
                int to = o.x() + hs - 2;
                if (dayNumber == firstDay) {
                    p.drawPixmap(o.x() - 1, o.y() - 1, ellipse);
                    from = o.x() + 10;
                } else if (dayNumber == lastDay) {
                    p.drawPixmap(o.x() - 1, o.y() - 1, ellipse);
                    to = o.x() + 10;
                }
                p.fillRect(QRect(QPoint(from, o.y() - 1), QPoint(to, o.y() + 15)), Navy);
                ink = shown ? QColor(Qt::white) : QColor(Qt::lightGray);
            }
            core::TDate date;
            date.SetDayNumber(dayNumber);
            const QString number = QString::number(date.Day());
            p.setPen(ink);
            p.drawText((metrics.horizontalAdvance("00") - metrics.horizontalAdvance(number)) / 2 + o.x(),
                       o.y() + metrics.ascent(), number);
        }
    }
    // The cursor frame shows only while the grid has focus.
    if (hasFocus())
        drawCursorFrame(p, Qt::gray);
    // The first date is drawn again after the cells and the cursor frame, so its ellipse and white
    // figure sit above both.
    if (m_model.inShownMonth(firstDay)) {
        const QPoint o = cellOrigin(*m_model.cellOfDay(firstDay));
        p.drawPixmap(o.x() - 1, o.y() - 1, ellipse);
        const QString number = QString::number(m_model.FirstDate().Day());
        p.setPen(Qt::white);
        p.drawText((metrics.horizontalAdvance("00") - metrics.horizontalAdvance(number)) / 2 + o.x(),
                   o.y() + metrics.ascent(), number);
    }
    const core::TDate& today = m_model.Today();
    // The today mark needs the goViewToDay option and today inside the shown month.
    if ((m_model.Options() & goViewToDay) && m_model.inShownMonth(today.GetDayNumber())) {
        const QPoint o = cellOrigin(*m_model.cellOfDay(today.GetDayNumber()));
        p.drawPixmap(o.x() - 3, o.y() - 3, controlGlyph("TODAY"));
    }
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    // In 3D mode the border is two sunken bevels, gray and white outside with black and light gray
    // inside; otherwise it is a black rectangle with a white one inside it.
    if (m_ctl3D) {
        p.setPen(Qt::gray);
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(Qt::white);
        p.drawLine(frame.topRight(), frame.bottomRight());
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        const QRect inner = frame.adjusted(1, 1, -1, -1);
        p.setPen(Qt::black);
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
        p.setPen(Qt::lightGray);
        p.drawLine(inner.topRight(), inner.bottomRight());
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawRect(frame);
        p.setPen(Qt::white);
        p.drawRect(frame.adjusted(1, 1, -1, -1));
    }
}

// Alt combinations go on to QWidget. Every other key goes to the model and is accepted whether or
// not the model used it.
void TDateGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::AltModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool confirm = m_model.keyDown(event->key(), shift, ctrl);
    event->accept();
    updateView();
    if (confirm)
        emit OnClick();
}

// Acts only while the grid has focus and a left-button selection is under way; a point that hits
// no cell is ignored.
void TDateGrid::selectCell(QPoint point, bool press)
{
    if (!hasFocus() || !m_mouseSelecting)
        return;
    const std::optional<core::TGridCell> cell = m_model.hitTest(point);
    if (!cell)
        return;
    // When selectCell reports that the layout moved, the pointer is put 7 right and 9 down from
    // the new cell's origin.
    if (m_model.selectCell(*cell, press)) {
        // The layout moved under the pointer: follow the date to its new cell.
        const QPoint corner = cellOrigin(m_model.lastCell()) + QPoint(-3 + 10, -1 + 10);
        QCursor::setPos(mapToGlobal(corner));
    }
    updateView();
}

void TDateGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The selection flag and the focus must both be set before selectCell, which returns early
    // without either.
    m_mouseSelecting = true;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    selectCell(event->position().toPoint(), true);
}

// The second press of a double click selects like any press.
void TDateGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TDateGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        selectCell(event->position().toPoint(), false);
}

void TDateGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click counts only when the press began a selection here and the release falls inside the
    // widget.
    const bool click = m_mouseSelecting && rect().contains(event->position().toPoint());
    m_mouseSelecting = false;
    if (click)
        emit OnClick();
}

void TDateGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_model.cursorToFirst();
    updateView();
}

void TDateGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_model.cursorToFirst();
    updateView();
}

void TDateGrid::navButtonClick(TDateSpeedButton* button, int months)
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // A held button's Increment scales the step, never below 1: INCYEAR at an increment of 3 moves
    // 36 months.
    m_model.navigate(months * std::max(1, button->Increment()));
    updateView();
}

void TDateGrid::showMonthMenu()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // exec blocks and returns null when the menu is dismissed, and then nothing changes.
    if (QAction* chosen = m_monthMenu->exec(QCursor::pos())) {
        m_model.chooseMonth(chosen->data().toInt());
        updateView();
    }
}

// The editor takes the year label's place and the focus; losing that focus, which Enter causes,
// runs yearEdited.
void TDateGrid::editYear()
{
    m_yearLabel->hide();
    m_yearEditor->setValue(m_model.CursorDate().Year());
    m_yearEditor->move(m_yearLabel->x(), 3);
    m_yearEditor->show();
    m_yearEditor->setFocus(Qt::OtherFocusReason);
    m_yearEditor->selectAll();
}

// Applies the spin box value on any loss of its focus, then gives the focus back to the grid.
void TDateGrid::yearEdited()
{
    m_model.chooseYear(m_yearEditor->value());
    m_yearEditor->hide();
    m_yearLabel->show();
    updateView();
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

bool TDateGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_monthLabel) {
            showMonthMenu();
            return true;
        }
        if (watched == m_yearLabel) {
            editYear();
            return true;
        }
    }
    // Only while the editor is shown. Enter is consumed and moves the focus to the grid, and the
    // editor's FocusOut then commits the year.
    if (watched == m_yearEditor && m_yearEditor->isVisible()) {
        if (event->type() == QEvent::FocusOut) {
            yearEdited();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace controls
