// The program block of Lexmora: one copy per user (a second start brings the first to the front
// and passes nothing on), the settings of both ADR.ini files (only read), the tables, the window
// and the messages of the other programs.
#include "core/cipher.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/sysinfo.h"
#include "mainwindow/adrini.h"
#include "mainwindow/application.h"
#include "platform/browser/browserengine.h"
#include "platform/inifile.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"
#include "viewers/regulations/commandline.h"
#include "viewers/regulations/frmodkazy.h"
#include "viewers/regulations/viewertables.h"

#include <memory>

int main(int argc, char** argv)
{
    platform::PrepareBrowserEngine();
    mainwindow::TApplication app(argc, argv);
    // The run's state outlives the window and the tables below.
    core::TRunState run;
    core::TRunStateScope runScope(run);
    QApplication::setApplicationName(QStringLiteral("lexmora"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    platform::MessageWindow viewerClass(core::ClassRegulationsViewer);
    core::TCipherManager cipher;
    std::unique_ptr<regulations::TViewerTables> tables;
    std::unique_ptr<regulations::TfrmOdkazy> window;
    try {
        if (viewerClass.claim() == platform::MessageWindow::Claim::Taken) {
            platform::BringRunningInstanceToFront(core::ClassRegulationsViewer);
            return 0;
        }
        core::InitSpecialFolders();
        if (const QString system = core::SystemLanguageCode(); !system.isEmpty())
            run.SystemLanguage = system;
        const platform::TIniFile programIni(mainwindow::ProgramIniPath());
        cipher.InitKey(core::DataPassPhrase(programIni));
        mainwindow::ReadProgramFolders(programIni);
        mainwindow::ReadUserSettings(platform::TIniFile(mainwindow::UserIniPath()));
        tables = std::make_unique<regulations::TViewerTables>(run.DatabaseDir, cipher);
        window = std::make_unique<regulations::TfrmOdkazy>(
            tables->Lang, *tables->Book, tables->Boxes.get(), run.UILanguage, run.HtmlFromFile,
            regulations::ParseViewerCommandLine(QApplication::arguments().mid(1)));
    } catch (const std::exception& error) {
        return mainwindow::FailStart(QString::fromUtf8(error.what()));
    }
    viewerClass.setWindow(window.get());
    viewerClass.setHandler([&window](const platform::WindowMessage& message) { return window->HandleMessage(message); });
    window->showMaximized();
    return QApplication::exec();
}
