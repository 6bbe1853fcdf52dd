/*
 * Checks that text reaching TDateEdit, TTimeEdit and TPriceEdit through input-method composition
 * or a middle-button selection paste is filtered by each edit's mask, just as typed keys are. Each
 * entry in kCases gives a factory that creates a filled edit and a reader for the edit's own Text.
 * The tests can then compare QLineEdit::text with what the mask reports. BypassForm sets the Czech
 * locale for the masks and restores the C locale afterwards.
 */
#include "controls/dateedit.h"
#include "controls/priceedit.h"
#include "controls/timeedit.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// One edit with a mask: how to make it with a value and how to read the text of its mask.
struct MaskedCase {
    const char* name;
    std::function<QLineEdit*(QWidget*)> make;
    std::function<QString(QLineEdit*)> maskText;
};

// Every case starts from a non-empty value, so a change, or its absence, shows in the text.
const MaskedCase kCases[] = {
    {"date",
     [](QWidget* parent) {
         auto* e = new TDateEdit(parent);
         e->FirstDate().SetText("24.12.2011");
         return e;
     },
     [](QLineEdit* e) { return static_cast<TDateEdit*>(e)->Text(); }},
    {"time",
     [](QWidget* parent) {
         auto* e = new TTimeEdit(parent);
         e->FirstTime().SetHour(8);
         e->FirstTime().SetMinute(15);
         return e;
     },
     [](QLineEdit* e) { return static_cast<TTimeEdit*>(e)->Text(); }},
    {"price",
     [](QWidget* parent) {
         auto* e = new TPriceEdit(parent);
         e->SetFloatValue(5);
         return e;
     },
     [](QLineEdit* e) { return static_cast<TPriceEdit*>(e)->Text(); }},
};

struct BypassForm : ::testing::Test {
    QWidget form;
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(BypassForm, ComposedTextGoesThroughTheMaskLikeTypedKeys)
{
    for (const MaskedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QLineEdit* typed = c.make(&form);
        // One edit of the kind is typed into and a twin is composed into, and their results are
        // compared. The twin is moved so the two do not overlap.
        QLineEdit* composed = c.make(&form);
        composed->move(0, 40);
        controltest::showActive(form);
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_Home);
        // The 'x' in "1x9" checks that a refused character is dropped on both paths.
        QTest::keyClicks(typed, "1x9");
        composed->setFocus();
        QTest::keyClick(composed, Qt::Key_Home);
        // A preedit string is not committed, so the field must still show exactly its mask text.
        QInputMethodEvent preedit("1x", {});
        QApplication::sendEvent(composed, &preedit);
        EXPECT_EQ(composed->text(), c.maskText(composed)) << "a composition in progress stays out of the mask";
        QInputMethodEvent commit;
        commit.setCommitString("1x9");
        QApplication::sendEvent(composed, &commit);
        EXPECT_EQ(c.maskText(composed), c.maskText(typed));
        EXPECT_EQ(composed->text(), c.maskText(composed));
        // Deleting both edits leaves the form empty for the next case.
        delete typed;
        delete composed;
    }
}

TEST_F(BypassForm, MiddleButtonPasteGoesThroughTheMask)
{
    QClipboard* clipboard = QApplication::clipboard();
    for (const MaskedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QLineEdit* edit = c.make(&form);
        controltest::showActive(form);
        edit->setFocus();
        // Without a selection clipboard the click pastes nothing, and the check below only
        // confirms the text still matches the mask.
        if (clipboard->supportsSelection())
            clipboard->setText("x1x", QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(4, 4));
        EXPECT_EQ(edit->text(), c.maskText(edit));
        delete edit;
    }
}
