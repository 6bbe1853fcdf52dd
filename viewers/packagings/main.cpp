// The program block of Pakveil: one copy per user (a second start brings the running window to the
// front and passes nothing on), the settings, the tables and the window, the message loop.
#include "core/cipher.h"
#include "core/companionmessages.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/adrini.h"
#include "mainwindow/application.h"
#include "platform/browser/browserengine.h"
#include "platform/inifile.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"
#include "viewers/packagings/frmobaly.h"
#include "viewers/packagings/packagingstart.h"

#include <memory>

int main(int argc, char** argv)
{
    platform::PrepareBrowserEngine();
    mainwindow::TApplication app(argc, argv);
    // The run's state outlives the window and the tables below.
    core::TRunState run;
    core::TRunStateScope runScope(run);
    QApplication::setStyle(QStringLiteral("Fusion"));

    platform::MessageWindow windowClass(core::ClassPackagingsViewer);
    core::Tdm dm;
    std::unique_ptr<packagings::TfrmObaly> window;
    try {
        core::InitSpecialFolders();
        const QString language = packagings::ReadPackagingSettings();
        const QStringList parameters = QApplication::arguments().mid(1);
        if (windowClass.claim() == platform::MessageWindow::Claim::Taken) {
            if (platform::BringRunningInstanceToFront(core::ClassPackagingsViewer))
                return 0;
            // The running copy holds the class but does not answer: the user learns why nothing opens.
            dm.taLang.SetDatabaseName(run.DatabaseDir);
            dm.taLang.Open();
            return mainwindow::FailStart(core::LangText(dm.taLang, QStringLiteral("SViewerNoAnswer"), QStringLiteral("cases"),
                                            packagings::ParsePackagingCommandLine(parameters, language).language));
        }
        dm.cm1.InitKey(core::DataPassPhrase(platform::TIniFile(mainwindow::ProgramIniPath())));
        window = std::make_unique<packagings::TfrmObaly>(dm, parameters, language);
    } catch (const std::exception& error) {
        return mainwindow::FailStart(QString::fromUtf8(error.what()));
    }
    windowClass.setWindow(window.get());
    windowClass.setHandler([&window](const platform::WindowMessage& message) { return window->HandleMessage(message); });
    window->show();
    return QApplication::exec();
}
