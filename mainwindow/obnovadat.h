// The restore dialog: the user tables from a cabinet archive, then the index rebuild. The records
// module lets go of the user tables for the swap and takes them up again afterwards.
#pragma once

#include "platform/form.h"

#include <QString>

class QFileDialog;
class QPushButton;

namespace consignment {
class TdmNL;
}

namespace controls {
class TAMeter;
}

namespace platform {
class TTable;
}

namespace mainwindow {

class TfrmObnovaDat : public platform::TDialogForm {
    Q_OBJECT
public:
    // dmNL may be null when the program runs without the records module.
    TfrmObnovaDat(platform::TTable& taLang, consignment::TdmNL* dmNL, QWidget* parent = nullptr);

    QString Language;
    void SetLanguage(const QString& language);
    // Restores the chosen archive; says why when it did not, and then nothing was replaced.
    void bbObnovaClick();

    QPushButton* bbObnova = nullptr;
    QPushButton* bbZpet = nullptr;
    controls::TAMeter* amProcess = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

private:
    QString text(const QString& key) const;
    void restore(const QString& archivePath);

    platform::TTable& m_taLang;
    consignment::TdmNL* m_dmNL;
};

}  // namespace mainwindow
