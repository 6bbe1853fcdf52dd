/*
 * Checks that CreateOkCancelDialog sizes and places its parts from the label, and that AskOkCancel
 * returns true only for OK. The buttons are found by the object names btnOK and btnCancel. Clicks
 * and Enter come from a zero-delay timer, which fires once the modal dialog is running and looks
 * for the visible top-level window holding the button.
 */
#include "core/askokcancel.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace core;

TEST(AskOkCancelTest, LayoutFollowsTheText)
{
    const auto dialog = CreateOkCancelDialog("Stáhnout aktualizaci?", "Ano", "Ne", "Velmar");
    EXPECT_EQ(dialog->windowTitle(), "Velmar");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    const auto* label = dialog->findChild<QLabel*>();
    const auto* ok = dialog->findChild<QPushButton*>("btnOK");
    const auto* cancel = dialog->findChild<QPushButton*>("btnCancel");
    ASSERT_TRUE(label && ok && cancel);
    EXPECT_EQ(ok->text(), "Ano");
    // The width is the label width plus 50, but never below 300. A 200-pixel label gives 300, a
    // 300-pixel label gives 350.
    EXPECT_EQ(dialog->width(), std::max(300, label->width() + 50));
    // The height grows with the label: a 13-pixel label gives exactly 100.
    EXPECT_EQ(dialog->height(), 100 + label->height() - 13);
    // The two buttons sit on either side of the dialog's centre, OK 90 pixels left of it and
    // Cancel 15 pixels right of it.
    EXPECT_EQ(ok->x(), dialog->width() / 2 - 90);
    EXPECT_EQ(cancel->x(), dialog->width() / 2 + 15);
    EXPECT_EQ(ok->y(), label->height() + 32);

    // Two hundred W characters make the label wide enough to push the dialog past the 300 minimum.
    const auto wide = CreateOkCancelDialog(QString(200, 'W'), "OK", "Cancel", "");
    EXPECT_GT(wide->width(), 300);
}

TEST(AskOkCancelTest, OnlyTheOkButtonAnswersYes)
{
    for (const char* button : {"btnOK", "btnCancel"}) {
        QTimer::singleShot(0, [button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = w->findChild<QPushButton*>(button); b && w->isVisible())
                    b->click();
        });
        // The timer is set before AskOkCancel blocks, so the click arrives while the dialog waits.
        EXPECT_EQ(AskOkCancel("?", "OK", "Cancel", "Velmar"), QString(button) == "btnOK") << button;
    }
}

TEST(AskOkCancelTest, EnterPressesTheChosenDefaultAnswer)
{
    for (const TDefaultAnswer answer : {TDefaultAnswer::Ok, TDefaultAnswer::Cancel}) {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->findChild<QPushButton*>("btnOK")) {
                    // Enter goes to the dialog window, so the result depends only on which button
                    // the answer made the default.
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(w, &enter);
                }
        });
        EXPECT_EQ(AskOkCancel("?", "OK", "Cancel", "Velmar", answer), answer == TDefaultAnswer::Ok);
    }
}
