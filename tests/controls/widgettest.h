// A shown, active window for the widget scenarios of the control tests.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace controltest {

inline void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types text that QTest's ASCII key table cannot name (Czech letters).
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::KeyAction::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::KeyAction::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace controltest
