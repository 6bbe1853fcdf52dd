/*
 * Drives the install wizard without a window by calling its click handlers in the order a user
 * would. ParseInstallScript turns the command line into a script. RunScriptedInstall then opens
 * the form, sets the script's choices between the handler calls, and reads Installed() before the
 * finish step.
 */
#include "installer/scriptedinstall.h"

#include "controls/fileedit.h"
#include "installer/frminstall.h"

#include <QCheckBox>

namespace installer {

using namespace Qt::Literals::StringLiterals;

bool RunScriptedInstall(const TInstallEnvironment& environment, const TScriptedInstall& script)
{
    TfrmInstall form(environment);
    // Every question the wizard asks is answered yes, except SQuestionData, which only
    // --replace-data answers yes.
    form.SetAnswers([&script](const QString& key) {
        return key == u"SQuestionData"_s ? script.replaceUserData : true;
    });
    if (!script.group.isEmpty())
        form.SetGroup(script.group);
    form.bbNextClick();
    if (script.shared) {
        form.cbMult->setChecked(*script.shared);
        form.cbMultClick();
    }
    // The folder edits are filled after cbMultClick, so a folder given in the script is what
    // stays, whatever that handler put in the edit.
    if (!script.programDir.isEmpty())
        form.edDir1->setText(script.programDir);
    if (!script.dataDir.isEmpty())
        form.edDir2->setText(script.dataDir);
    form.btnInstallClick();
    // When the installation fails, the desktop and menu choices are never applied and the finish
    // handler never runs.
    if (!form.Installed())
        return false;
    form.cbDesktop->setChecked(script.desktop);
    form.cbStart->setChecked(script.menu);
    form.btnFinishClick();
    return true;
}

std::optional<TScriptedInstall> ParseInstallScript(const QStringList& options, QString& error)
{
    TScriptedInstall script;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& option = options[i];
        // value() takes the next option as the value and advances i, so the loop skips it. At the
        // end of the list it gives nullopt, and the option falls through to the error.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 < options.size())
                return options[++i];
            return std::nullopt;
        };
        std::optional<QString> text;
        // "--shared" and "--private" set the same optional, so the last one given wins.
        if (option == u"--shared"_s || option == u"--private"_s)
            script.shared = option == u"--shared"_s;
        else if (option == u"--replace-data"_s)
            script.replaceUserData = true;
        else if (option == u"--desktop"_s)
            script.desktop = true;
        else if (option == u"--menu"_s)
            script.menu = true;
        else if ((option == u"--program-dir"_s || option == u"--data-dir"_s || option == u"--group"_s)
                 && (text = value())) {
            (option == u"--program-dir"_s ? script.programDir
             : option == u"--data-dir"_s  ? script.dataDir
                                          : script.group) = *text;
        } else {
            error = u"Unknown option or missing value: %1"_s.arg(option);
            return std::nullopt;
        }
    }
    return script;
}

}  // namespace installer
