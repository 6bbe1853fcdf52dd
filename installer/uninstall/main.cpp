// velmar-uninstall: removes the installation beside it, as its record "Uninstall.ini" names it.
// The user data stay unless the user asks for their removal; "--scripted" asks nothing and removes
// them only with "--remove-data".
#include "core/askokcancel.h"
#include "core/sysinfo.h"
#include "installer/installmanifest.h"
#include "installer/installtexts.h"
#include "installer/scriptedrun.h"
#include "platform/messagebox.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const bool scripted = installer::IsScriptedRun(argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The trailing '/' lets the manifest name be appended directly.
    const QString folder = QApplication::applicationDirPath() + u'/';
    const installer::TInstallTexts texts = installer::TInstallTexts::Load(folder, core::SystemLanguageCode());
    QApplication::setApplicationName(texts.Text(QStringLiteral("STitle")));

    bool removeData = scripted && QApplication::arguments().contains(QStringLiteral("--remove-data"));
    if (!scripted) {
        const QString yes = texts.Text(QStringLiteral("SYes"));
        const QString no = texts.Text(QStringLiteral("SNo"));
        // Cancel is the default of both questions, so pressing Enter alone neither uninstalls nor
        // removes data. Declining the first question exits with 0 and touches nothing.
        if (!core::AskOkCancel(texts.Text(QStringLiteral("SUninstall")), yes, no, QString(), core::TDefaultAnswer::Cancel))
            return 0;
        removeData = core::AskOkCancel(texts.Text(QStringLiteral("SUninstallData")), yes, no, QString(),
                                       core::TDefaultAnswer::Cancel);
    }
    // Uninstall returns the entries it could not remove, so an empty list means success.
    const QStringList failed = installer::Uninstall(folder + installer::ManifestName(), removeData);
    // The failed entries, one per line, fill the "%s" of SUninstallFailed.
    const QString message = failed.isEmpty() ? texts.Text(QStringLiteral("SUninstallDone"))
                                             : texts.Text(QStringLiteral("SUninstallFailed"), failed.join(u'\n'));
    // A scripted run prints only the failed entries to the error stream and shows no box.
    if (scripted) {
        if (!failed.isEmpty())
            std::fprintf(stderr, "velmar-uninstall: %s\n", failed.join(u'\n').toLocal8Bit().constData());
    } else {
        platform::ShowMessage(message);
    }
    // Exit code 1 whenever anything was left behind.
    return failed.isEmpty() ? 0 : 1;
}
