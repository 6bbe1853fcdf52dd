// What the backup and restore dialogs share: their file dialog and the text of a stopped job.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace platform {
class TTable;
}

namespace mainwindow {

class TUserDataError;

// A file dialog of cabinet archives ("cab" by default) that the tests can drive.
QFileDialog* NewCabinetDialog(QWidget* parent, bool save);
// The reason of a TUserDataError in the language, from section "backup".
QString UserDataErrorText(platform::TTable& taLang, const QString& language, const TUserDataError& error);

}  // namespace mainwindow
