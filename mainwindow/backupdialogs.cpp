#include "mainwindow/backupdialogs.h"

#include "core/langtext.h"
#include "core/nameiconprovider.h"
#include "mainwindow/userbackup.h"
#include "platform/report/qrtexts.h"

#include <QFileDialog>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

QFileDialog* NewCabinetDialog(QWidget* parent, bool save)
{
    // The dialog tells file types by name (a special file in a listed folder would block it); its
    // provider lives in a child, which outlives the dialog's views.
    struct IconsOfTheDialog : QObject {
        using QObject::QObject;
        core::TNameIconProvider icons;
    };
    auto* dialog = new QFileDialog(parent);
    dialog->setIconProvider(&(new IconsOfTheDialog(dialog))->icons);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(u"cab"_s);
    dialog->setNameFilters({u"CAB Files (*.cab)"_s, u"All files (*)"_s});
    return dialog;
}

QString UserDataErrorText(platform::TTable& taLang, const QString& language, const TUserDataError& error)
{
    // Every reason has at most two values; a value without its "%s" is left out.
    return platform::formatReportText(core::LangText(taLang, error.key(), u"backup"_s, language),
                                      {error.args().value(0), error.args().value(1)});
}

}  // namespace mainwindow
