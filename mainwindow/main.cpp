// The program block of Velmar: one copy per desktop, the splash, the start-up on the data module, the
// main window, the records data module, the message loop; the user's browser page setup is restored at the end.
#include "consignment/dmnl.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/pagesetup.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/application.h"
#include "mainwindow/frmadr.h"
#include "mainwindow/frmstart.h"
#include "mainwindow/startup.h"
#include "mainwindow/substancenavigator.h"
#include "platform/browser/browserengine.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"


#include <memory>

int main(int argc, char** argv)
{
    platform::PrepareBrowserEngine();
    mainwindow::TApplication app(argc, argv);
    // The run's state outlives every window and data module below.
    core::TRunState run;
    core::TRunStateScope runScope(run);
    QApplication::setApplicationName(core::ProductNames[core::ProductIndex]);
    QApplication::setStyle(QStringLiteral("Fusion"));

    platform::MessageWindow mainClass(core::ClassMainWindow);
    try {
        if (mainClass.claim() == platform::MessageWindow::Claim::Taken) {
            // The running copy comes to the front; this one passes nothing on.
            platform::BringRunningInstanceToFront(core::ClassMainWindow);
            return 0;
        }
        core::InitSpecialFolders();
    } catch (const std::exception& error) {
        return mainwindow::FailStart(QString::fromUtf8(error.what()));
    }

    core::ReadIEPageSetup(run.SavedIEPrintSetup);
    core::WriteIEPageSetup(run.ProgramIEPrintSetup);
    struct RestorePageSetup {
        const core::TIEPrintSetup& saved;
        ~RestorePageSetup() { core::WriteIEPageSetup(saved); }
    } restorePageSetup{run.SavedIEPrintSetup};

    auto* splash = new mainwindow::TfrmStart;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();

    // Declared so that the main window goes before the data modules.
    core::Tdm dm;
    std::unique_ptr<consignment::TdmNL> dmNL;
    std::unique_ptr<mainwindow::TfrmADR> window;
    try {
        const mainwindow::TStartResult start = mainwindow::StartVelmar(run, dm, QApplication::arguments().mid(1));
        if (start.quitRequested) {
            mainwindow::SaveUserSettings(run.LastMatter);
            return 0;
        }
        window = std::make_unique<mainwindow::TfrmADR>(run, dm, start);
    } catch (const std::exception& error) {
        delete splash;
        return mainwindow::FailStart(QString::fromUtf8(error.what()));
    }
    dmNL = std::make_unique<consignment::TdmNL>();
    dmNL->SetReindex([&window](bool allTables) { return window->RunReindex(allTables); });
    window->SetRecords(*dmNL);

    mainClass.setWindow(window.get());
    mainClass.setHandler([&window](const platform::WindowMessage& message) -> std::optional<qint32> {
        if (message.msg == core::WM_QUERYREADY)
            return window->Ready();
        if (message.msg == core::WM_GOTOSUBSTANCE && window->Navigator)
            return window->Navigator->WMGotoSubstance(message.wParam, message.lParam);
        return std::nullopt;
    });
    window->show();
    return QApplication::exec();
}
