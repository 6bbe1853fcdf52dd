/*
 * Tests for TypeAhead, which picks a list item from typed characters, and for THintListBox, which
 * uses it and also shows hints for the item under the mouse. FakeClock hands out a lambda that
 * reads its `now` field, so tests set pauses in milliseconds instead of waiting. A 100 ms gap
 * continues the typed text, while a 1000 ms pause starts a new search after the current item.
 * kItems mixes words starting with c, Ch and č to check case folding and that č stays apart from
 * c.
 */
#include "controls/alistbox.h"
#include "widgettest.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct FakeClock {
    qint64 now = 0;
    TypeAhead::Clock clock()
    {
        // The lambda captures `this`, so the FakeClock must outlive whatever uses the clock; each
        // test keeps both on the same stack frame.
        return [this] { return now; };
    }
};

const QStringList kItems{"ADR", "Benzin", "Cisterna", "Cena", "čerpadlo", "Chlor"};

}  // namespace

TEST(TypeAhead, SelectsByTheTypedBeginning)
{
    struct Step {
        QChar c;
        qint64 pauseMs;
        int itemIndex;  // selection before the character
        int expected;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    };
    // Example "continued text moves on": 'c' from item 0 selects Cisterna (2). Then 'e' within 100
    // ms makes "ce", which Cisterna does not start with, so the search moves to Cena (3). Three
    // slow 'c' presses go 2, 3, 5, skipping čerpadlo because č is not c.
    const Case cases[] = {
        {"b with no selection", {{u'b', 1000, -1, 1}}},
        {"first item reachable with no selection", {{u'a', 1000, -1, 0}}},
        {"continued text may keep the current item", {{u'c', 1000, 0, 2}, {u'i', 100, 2, 2}}},
        {"continued text moves on", {{u'c', 1000, 0, 2}, {u'e', 100, 2, 3}}},
        {"a pause starts after the current item", {{u'c', 1000, 0, 2}, {u'c', 1000, 2, 3}, {u'c', 1000, 3, 5}}},
        {"wraps to the first match", {{u'c', 1000, 5, 2}}},
        {"Czech letters fold case pairwise", {{u'Č', 1000, -1, 4}}},
        {"no match", {{u'x', 1000, 1, -1}}},
        {"č is not c", {{u'č', 1000, 4, 4}}},
    };
    for (const Case& c : cases) {
        // A fresh clock and TypeAhead for each case, so no typed text carries over from one case
        // to the next.
        FakeClock time;
        TypeAhead typeAhead(time.clock());
        for (const Step& s : c.steps) {
            time.now += s.pauseMs;
            EXPECT_EQ(typeAhead.search(s.c, s.itemIndex, kItems), s.expected) << c.name;
        }
    }
    // The refused set includes uppercase Ý, although lowercase ý is accepted.
    EXPECT_TRUE(TypeAhead::isAccepted(u'ý'));
    for (QChar c : QStringLiteral(u" -.Ý,"))
        EXPECT_FALSE(TypeAhead::isAccepted(c)) << int(c.unicode());
}

TEST(HintListBox, TypedCharactersSelectAndClick)
{
    FakeClock time;
    // The second argument replaces the real clock with the fake one.
    THintListBox list(nullptr, time.clock());
    list.addItems(kItems);
    QSignalSpy clicks(&list, &TCustomAListBox::OnClick);
    time.now = 1000;
    QTest::keyClick(&list, 'b');
    EXPECT_EQ(list.ItemIndex(), 1);
    QTest::keyClick(&list, 'x');  // no match: the selection stays, the click comes anyway
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
    // Refused characters neither move the selection nor raise a click.
    for (char c : {' ', '-', '.'})
        QTest::keyClick(&list, c);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list.ItemIndex(), 1);
    QTest::keyClick(&list, Qt::Key_Down);  // keyboard moves click too
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks.count(), 3);
}

TEST(HintListBox, HintFromTheSecondMoveAndUnderlineFollowsTheMouse)
{
    THintListBox list;
    list.resize(200, 200);
    list.addItems({"UN 1203", "UN 1202", "UN 1090"});
    // Hints use | and ; as line separators. Only two hints exist for the three items.
    list.ItemHints() << "Benzin|kat. 2;tunel D/E" << "Nafta";
    list.SetItemIndex(1);
    controltest::showActive(list);
    // `move` sends a raw MouseMove to the viewport; `dy` shifts the point inside the row so that a
    // second move on the same item is a real move.
    auto move = [&](int row, int dy = 0) {
        const QPoint p = list.visualItemRect(list.item(row)).center() + QPoint(0, dy);
        QMouseEvent e(QEvent::MouseMove, p, list.viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &e);
    };
    // The first move only sets the hover item; the hint appears on the next move over the same
    // item, with each separator turned into a newline.
    move(0);
    EXPECT_EQ(list.HoverItem(), 0);
    EXPECT_EQ(list.CurrentHint(), "");
    move(0, 1);
    EXPECT_EQ(list.CurrentHint(), "Benzin\nkat. 2\ntunel D/E");
    move(2);
    EXPECT_EQ(list.HoverItem(), 2);
    move(2, 1);
    EXPECT_EQ(list.CurrentHint(), "") << "an item without a hint entry shows none";

    // y 190 lies below the three rows, so the hover item is cleared to -1.
    QMouseEvent below(QEvent::MouseMove, QPoint(5, 190), list.viewport()->mapToGlobal(QPoint(5, 190)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &below);
    EXPECT_EQ(list.HoverItem(), -1);
    // A trailing separator adds no empty line.
    EXPECT_EQ(hintText("a|b;"), "a\nb");
}
