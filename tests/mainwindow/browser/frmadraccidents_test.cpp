#include "mainwindow/frmadr.h"

#include "checks/zonlist.h"
#include "checks/zonnew.h"
#include "consignment/dmnl.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/startup.h"
#include "velmarfixture.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mainwindow;

// The other-documents menu opens the list of accident reports and the editor of a new one, on rail
// as on road.
TEST(FrmAdrAccidents, TheMenuOpensTheListAndANewReport)
{
    // Checks that the other-documents menu opens the accident report list and a new report editor
    // on rail, with Czech texts. The window is started with a records module attached. A repeating
    // timer answers whichever modal dialog is active, closing the list or cancelling the editor
    // and noting its title. Each menu trigger blocks in its dialog's modal loop until the timer
    // closes it, so the titles are recorded in trigger order.
    VelmarFolders folders;
    folders.prepareRunState();
    core::Run().RegulationSetIndex = 1;
    core::Run().RegVersionIndex = core::ProductYearIndex;
    core::Run().DebugLogEnabled = false;
    folders.writeUserIni("[main]\nLastMatter=1005\n[Lang]\nLanguage=CZ\n");
    core::Tdm dm;
    TfrmADR window(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
    window.show();
    consignment::TdmNL dmNL;
    // The records module is attached before the menu is used.
    window.SetRecords(dmNL);
    EXPECT_EQ(window.miOtherDocuments->title(), "Ostatní doklady");
    EXPECT_EQ(window.miZONList->text(), "Seznam zpráv o nehodě");
    EXPECT_TRUE(window.miOtherDocuments->menuAction()->isVisible());

    QStringList opened;
    QTimer answer;
    // The timer fires inside each dialog's modal loop. It records the title and closes the dialog,
    // which lets the trigger call return.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* list = qobject_cast<checks::TfrmZONList*>(QApplication::activeModalWidget())) {
            opened << list->windowTitle();
            list->btClose->click();
        } else if (auto* editor = qobject_cast<checks::TfrmZONNew*>(QApplication::activeModalWidget())) {
            opened << editor->windowTitle();
            editor->btCancel->click();
        }
    });
    answer.start(10);
    window.miZONList->trigger();
    window.miZONNew->trigger();
    EXPECT_EQ(opened, (QStringList{"Seznam zpráv o nehodě", "Zpráva o nehodě nebo mimořádné události"}));
}
