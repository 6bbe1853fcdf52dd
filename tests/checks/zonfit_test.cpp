// The accident-report windows show their texts whole at 1366 x 768 in every language.
#include "checks/zonfind.h"
#include "checks/zonlist.h"
#include "checks/zonnew.h"

#include "tests/checks/zonfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScreen>

using namespace checks;
using namespace zontest;

namespace {

// Reuses the accident-report database fixture, so the windows open on the sample texts and
// substances.
class ZONFitTest : public ZONDatabaseTest {
protected:
    // Every caption of the window at its own size is as wide as its text needs, and the window
    // fits the screen.
    void expectFits(QWidget& window, const QString& language)
    {
        // Labels each failure with the window and the language, so a wrong caption can be traced.
        const std::string where = window.objectName().toStdString() + " " + language.toStdString();
        // The window is shown and events processed before measuring, so that sizes come from the
        // laid-out window.
        window.show();
        QApplication::processEvents();
        EXPECT_LE(window.frameGeometry().width(), 1366) << where;
        EXPECT_LE(window.frameGeometry().height(), 768 - 40) << where;  // room for a task bar
        EXPECT_LE(window.minimumSizeHint().width(), window.width()) << where;
        // A scrolled widget wider than its viewport would cut captions off at the right edge.
        for (QScrollArea* area : window.findChildren<QScrollArea*>())
            EXPECT_LE(area->widget()->width(), area->viewport()->width()) << where;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // isVisibleTo counts widgets hidden by the form itself and ignores whether the window
            // is on screen.
            if (!w->isVisibleTo(&window))
                continue;
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* button = qobject_cast<QAbstractButton*>(w);
            // Word-wrapped labels are skipped because they may break their text onto more lines;
            // empty captions have nothing to cut.
            if ((label && !label->wordWrap() && !label->text().isEmpty()) || (button && !button->text().isEmpty())) {
                EXPECT_GE(w->width(), w->sizeHint().width())
                    << where << " " << w->objectName().toStdString() << " '"
                    << (label ? label->text() : button->text()).toStdString() << "'";
            }
        }
        // Hiding the window before the next one opens keeps the measured windows from overlapping.
        window.hide();
    }
};

}  // namespace

TEST_F(ZONFitTest, WindowsFitTheirTextsInEveryLanguage)
{
    for (const QString language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        TfrmZONNew editor(dm, settings);
        editor.SetLanguage(language);
        editor.NewReport = true;
        // A new report filled with ID 0 opens the editor empty, as the list does for a new report.
        editor.Fill(0);
        expectFits(editor, language);
        TfrmZONList list(dm, settings);
        list.SetLanguage(language);
        expectFits(list, language);
        TfrmZONFind picker(dm, settings);
        picker.SetLanguage(language);
        expectFits(picker, language);
    }
}
