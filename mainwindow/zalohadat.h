// The backup dialog: the user tables into a cabinet archive, chosen in a file dialog or written to
// the backup folder under today's name.
#pragma once

#include "platform/form.h"

#include <QString>

class QFileDialog;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace controls {
class TAMeter;
}

namespace platform {
class TTable;
}

namespace mainwindow {

class TfrmZalohy : public platform::TDialogForm {
    Q_OBJECT
public:
    explicit TfrmZalohy(platform::TTable& taLang, QWidget* parent = nullptr);

    QString Language;
    void SetLanguage(const QString& language);
    // Writes the archive and closes the dialog; a cancelled choice or a failure leaves it open.
    void bbZalohaClick();
    void CABFile1CompressProgress(qint64 position, qint64 total);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rbDisketa = nullptr;
    QRadioButton* rbDisk = nullptr;
    QPushButton* bbZaloha = nullptr;
    QPushButton* bbZpet = nullptr;
    controls::TAMeter* amProcess = nullptr;
    QFileDialog* SaveDialog1 = nullptr;

private:
    QString text(const QString& key) const;

    platform::TTable& m_taLang;
};

}  // namespace mainwindow
