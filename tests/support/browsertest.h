// Waiting on a browser view without sleeping: every wait ends on the event it waits for.
#pragma once

#include "platform/browser/browserview.h"

#include <QTest>
#include <QVariant>

namespace browsertest {

inline bool loadAndWait(platform::BrowserView& view, const QString& html)
{
    bool done = false;
    view.loadHtml(html);
    view.whenLoaded([&done] { done = true; });
    return QTest::qWaitFor([&done] { return done; }, 30000);
}

inline QVariant eval(platform::BrowserView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.runScript(script, [&](const QVariant& r) {
        result = r;
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, 30000))
        return QVariant();
    return result;
}

// A page that has loaded may not take input until it is first painted, which takes long on a
// loaded machine: click again until the click has done what it should.
template <typename Done>
inline bool clickUntil(QWidget* surface, Qt::MouseButton button, QPoint at, Done done)
{
    for (int tries = 0; tries < 30; ++tries) {
        QTest::mouseClick(surface, button, {}, at);
        if (QTest::qWaitFor(done, 1000))
            return true;
    }
    return false;
}

}  // namespace browsertest
