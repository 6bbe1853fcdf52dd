// The dialog that imports the consignment notes of an older installation's data folder.
#pragma once

#include "platform/form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace controls {
class TFileEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TdmNL;

class TfrmNLImport : public platform::TDialogForm {
    Q_OBJECT
public:
    // The folder starts as the data folder named by the older installation's configuration file.
    TfrmNLImport(core::Tdm& dm, TdmNL& dmNL, const QString& olderConfigFile, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    // Imports and reports; the dialog closes unless the folder was refused.
    void Button1Click();

    controls::TFileEdit* FileEdit1 = nullptr;
    QCheckBox* cbImportArchiv = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    QString text(const QString& key, const QString& lineBreak = {}) const;

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    QString m_language = QStringLiteral("CZ");
};

}  // namespace consignment
