// velmar-install: the installer wizard, or with "--scripted" the same steps without a window
// (options of installer/scriptedinstall.h; "--root <folder>" moves the system folders of the
// defaults below that folder). The medium is the installer's own folder.
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/sysinfo.h"
#include "installer/frminstall.h"
#include "installer/scriptedinstall.h"
#include "installer/scriptedrun.h"
#include "platform/messagebox.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace {

// Must run after InitSpecialFolders, because the user folders are read from the run state it
// filled. The medium is the executable's own folder, and the administrator flag is set only for
// effective user id 0.
installer::TInstallEnvironment environmentOfThisRun()
{
    installer::TInstallEnvironment environment;
    environment.medium = installer::TInstallMedium::At(QCoreApplication::applicationDirPath());
    environment.language = core::SystemLanguageCode();
    environment.administrator = ::geteuid() == 0;
    environment.userDataHome = core::Run().LocalAppDataDir;
    environment.userMenuDir = core::Run().StartMenuDir;
    environment.desktopDir = core::Run().DesktopDir;
    environment.tempDir = core::Run().TempDir;
    return environment;
}

void printError(const QString& text)
{
    std::fprintf(stderr, "velmar-install: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    // Asked before QApplication is built, because the platform chosen through QT_QPA_PLATFORM is
    // read when the application object is created.
    const bool scripted = installer::IsScriptedRun(argc, argv);
    QApplication app(argc, argv);
    core::TRunState run;
    core::TRunStateScope runScope(run);
    QApplication::setStyle(QStringLiteral("Fusion"));
    try {
        core::InitSpecialFolders();
    } catch (const std::exception& error) {
        printError(QString::fromUtf8(error.what()));
        // A start that cannot find its folders gives 1, the same as a failed installation; 2 is
        // kept for bad options.
        return 1;
    }
    installer::TInstallEnvironment environment = environmentOfThisRun();
    if (!scripted) {
        installer::TfrmInstall wizard(environment);
        wizard.show();
        return QApplication::exec();
    }

    // mid(2) drops the program name and "--scripted", which IsScriptedRun found at the first
    // argument.
    QStringList options = QApplication::arguments().mid(2);
    // "--root" and its folder are taken out before parsing, since ParseInstallScript rejects any
    // option it does not know. A last "--root" with no value stays in the list, and the parser
    // rejects it.
    if (const qsizetype at = options.indexOf(QStringLiteral("--root")); at >= 0 && at + 1 < options.size()) {
        environment.root = options[at + 1];
        options.remove(at, 2);
    }
    QString error;
    const auto script = installer::ParseInstallScript(options, error);
    if (!script) {
        printError(error);
        return 2;
    }
    // From here on the installation's messages go to the error stream, so no box waits for a
    // click.
    platform::SetMessageSink(printError);
    return installer::RunScriptedInstall(environment, *script) ? 0 : 1;
}
