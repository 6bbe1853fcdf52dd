/*
 * Tests a set of small controls, both through their helper functions and as widgets driven by
 * simulated input. It covers the little check box's click and tick width, the meter's bar width
 * and caption, rich edit links, the link label's hover look, the popup button's menu and arrow,
 * and a page control's colour following its parent.
 */
#include "controls/ameter.h"
#include "controls/ingpopupbutton.h"
#include "controls/linklabel.h"
#include "controls/littlecheckbox.h"
#include "controls/lrichedit.h"
#include "controls/pagecontrolcolor.h"
#include "widgettest.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

using namespace controls;

TEST(LittleCheckBox, ClickTogglesUnlessVetoedOrLocked)
{
    // The result is the new checked state. A handler that flips the change flag it receives
    // cancels the toggle, so the state stays as passed.
    EXPECT_TRUE(littleCheckBoxClick(false, {}, nullptr));
    EXPECT_FALSE(littleCheckBoxClick(true, {}, nullptr));
    const TChangeEvent veto = [](QObject*, bool& change) { change = !change; };
    EXPECT_FALSE(littleCheckBoxClick(false, veto, nullptr));
    EXPECT_TRUE(littleCheckBoxClick(true, veto, nullptr));
    // The tick is a tenth of the size in the first two cases, yet 12 gives 2, not 1.
    EXPECT_EQ(littleCheckBoxTickWidth(20), 2);
    EXPECT_EQ(littleCheckBoxTickWidth(40), 4);
    EXPECT_EQ(littleCheckBoxTickWidth(12), 2);

    TLittleCheckBox box;
    QSignalSpy after(&box, &TLittleCheckBox::OnAfterChange);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(after.count(), 1);
    // After SetChanged(false) clicks change nothing. SetChecked from code still changes the state
    // but emits no OnAfterChange.
    box.SetChanged(false);  // the load-type indicators: only code sets them
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(after.count(), 1);
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(after.count(), 1);
}

TEST(AMeter, BarAndTextFollowThePosition)
{
    struct Case {
        int min, max, position;
        bool percentage;
        int bar;
        const char* text;
    };
    // The bar width is the width times (position - min) / (max - min), rounded half to even:
    // 500/11 = 45.45 gives 45, and 12.5 gives 12. The caption is padded with spaces and gains the
    // percent when percentage is on. With min equal to max the bar is 99 and the text reads 100%
    // without the trailing space.
    const Case cases[] = {
        {0, 11, 5, true, 45, " Kopie 45% "},
        {0, 100, 50, false, 50, " Kopie "},
        {0, 8, 1, true, 12, " Kopie 12% "},      // 12.5 rounds to even
        {0, 8, 3, true, 38, " Kopie 38% "},      // 37.5 rounds to even
        {5, 5, 0, true, 99, " Kopie 100%"},      // a full bar
        {0, 10, 12, true, 120, " Kopie 120% "},  // past the end: the drawing cuts it
        {10, 20, 5, false, -50, " Kopie "},      // before the start: no bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meterBarWidth(100, c.min, c.max, c.position), c.bar) << c.position << "/" << c.max;
        EXPECT_EQ(meterText("Kopie", c.min, c.max, c.position, c.percentage), c.text);
    }

    TAMeter meter;
    meter.SetMax(11);
    meter.SetPosition(5);
    const QImage image = meter.grab().toImage();
    // Position 5 of 11 gives a 45-pixel bar, so pixel 44 lies in the bar and 46 beyond it.
    EXPECT_EQ(QColor(image.pixel(44, 3)), meter.PenColor());
    EXPECT_EQ(QColor(image.pixel(46, 3)), meter.BackColor());
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
}

TEST(LRichEdit, CtrlWMakesAClickableLinkAndCtrlQUndoesIt)
{
    TLRichEdit edit;
    edit.resize(300, 100);
    edit.setPlainText("Viz odstavec 5.4.1 nyni");
    controltest::showActive(edit);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(13);
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    // Ctrl+W marks the selected "5.4.1" (13..18) as a link and leaves the text as it was.
    QTest::keyClick(&edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(edit.toPlainText(), "Viz odstavec 5.4.1 nyni");

    int first = 0;
    int last = 0;
    ASSERT_TRUE(edit.LinkRange(15, first, last));
    EXPECT_EQ(first, 13);
    EXPECT_EQ(last, 18);
    // Position 12, just before the link, reports no link.
    EXPECT_FALSE(edit.LinkRange(12, first, last));

    QSignalSpy clicked(&edit, &TLRichEdit::OnHyperlinkClicked);
    QTextCursor at(edit.document());
    at.setPosition(15);
    const QPoint p = edit.cursorRect(at).center();
    // A click inside the link emits its start, its end and its text.
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 13);
    EXPECT_EQ(clicked[0][1].toInt(), 18);
    EXPECT_EQ(clicked[0][2].toString(), "5.4.1");

    edit.setTextCursor(cursor);
    // Ctrl+Q over the same selection removes the link.
    QTest::keyClick(&edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(edit.LinkRange(15, first, last));
}

TEST(LinkLabel, LightsUpUnderTheMouse)
{
    TLinkLabel label;
    label.setText("Tunel");
    const QColor before = label.palette().color(QPalette::WindowText);
    QSignalSpy entered(&label, &TLinkLabel::OnMouseEnter);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    // On entering, the text turns blue and underlined and OnMouseEnter fires. Leaving restores the
    // earlier colour and drops the underline.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(entered.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), before);
    EXPECT_FALSE(label.font().underline());
}

TEST(IngPopupButton, MenuDropsBelowAndTheButtonComesBackUp)
{
    QWidget window;
    TIngPopupButton button(&window);
    button.move(10, 10);
    QMenu menu;
    menu.addAction("Tisk");
    button.SetPopupMenu(&menu);
    controltest::showActive(window);
    QSignalSpy clicks(&button, &QToolButton::clicked);
    QPoint shownAt;
    bool downWhileShown = false;
    // The press does not return while the menu is open, so this timer inspects the menu and closes
    // it.
    QTimer::singleShot(0, &menu, [&] {
        shownAt = menu.pos();
        downWhileShown = button.isDown();
        menu.close();
    });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // The menu opens at the button's bottom edge in global coordinates. The button stays down
    // while the menu shows and comes back up afterwards. The press emits clicked once, and the
    // release adds no further click.
    EXPECT_EQ(shownAt.y(), button.mapToGlobal(QPoint(0, button.height())).y());
    EXPECT_TRUE(downWhileShown);
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);

    // For an 11x21 box at 62,2 the first arrow line is at y 12, the vertical middle, and spans
    // 64..71, two pixels in from each side. The fourth line narrows to a width of 1.
    const QList<ArrowLine> lines = popupArrowLines(QRect(62, 2, 11, 21));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].y, 12);
    EXPECT_EQ(lines[0].left, 64);
    EXPECT_EQ(lines[0].right, 71);
    EXPECT_EQ(lines[3].right - lines[3].left, 1);
}

TEST(PageControlColor, ColourFollowsTheParentUntilSet)
{
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0xCD, 0xFB, 0xFC));
    parent.setPalette(pal);
    TPageControlColor pages(&parent);
    // The colour follows the parent's Window colour until SetColor, which clears ParentColor.
    // SetParentColor(true) returns to the parent's colour.
    EXPECT_EQ(pages.Color(), QColor(0xCD, 0xFB, 0xFC));
    pages.SetColor(Qt::yellow);
    EXPECT_FALSE(pages.ParentColor());
    EXPECT_EQ(pages.Color(), QColor(Qt::yellow));
    pages.SetParentColor(true);
    EXPECT_EQ(pages.Color(), QColor(0xCD, 0xFB, 0xFC));
}
