/*
 * Checks the consignment-note commands: the add button puts the shown entry into a note, and the
 * list command shows that note. A 10 ms timer answers the modal dialogs the commands open. It
 * names the note T1 and confirms it, or reads the first row of the list and closes it, so that
 * click and trigger can return. The message sink collects the confirmation text.
 */
#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "consignment/nlpridat.h"
#include "consignment/nlseznam.h"
#include "controls/eedit.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "velmarfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

TEST(FrmAdrNotes, TheButtonAddsTheShownSubstanceAndTheMenuListsTheNote)
{
    core::InitSpecialFolders();
    VelmarFolders folders;
    core::Run().ProgramDir = folders.programDir();
    core::Run().RegulationSetIndex = 0;
    core::Run().RegVersionIndex = core::ProductYearIndex;
    core::Run().DebugLogEnabled = false;
    folders.writeUserIni("[main]\nLastMatter=1005\n[Lang]\nLanguage=CZ\n");
    core::Tdm dm;
    TfrmADR window(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
    window.show();
    consignment::TdmNL dmNL;
    // The window gets the consignment data module before either command is used.
    window.SetRecords(dmNL);
    EXPECT_EQ(window.btnPDNL->text(), "Přidat do nákladního listu");
    EXPECT_EQ(window.Sezamnkladnchlist1->text(), "Seznam nákladních listů");

    QStringList messages;
    platform::SetMessageSink([&](const QString& text) { messages << text; });
    QStringList listed;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* add = qobject_cast<consignment::TfrmNLPridat*>(QApplication::activeModalWidget())) {
            add->edCisloNL->setText("T1");
            add->Button1->click();
        } else if (auto* list = qobject_cast<consignment::TfrmNLSeznam*>(QApplication::activeModalWidget())) {
            listed << list->AdvStringGrid1->item(0, 1)->text();
            list->BitBtn6->click();
        }
    });
    answer.start(10);
    window.btnPDNL->click();
    window.Sezamnkladnchlist1->trigger();
    platform::SetMessageSink({});
    EXPECT_EQ(messages, QStringList{"Látka UN 1005 byla přidána do nákladního listu T1."});
    EXPECT_EQ(listed, QStringList{"T1"});
    // The data module is closed again once both dialogs are done.
    EXPECT_FALSE(dmNL.Opened);
}
