// The index rebuild dialog: a start button, a close button and a meter. In automatic mode the rebuild
// starts when the dialog shows and the dialog closes itself after it.
#pragma once

#include "core/indexrebuild.h"
#include "platform/form.h"

#include <QList>
#include <QString>

class QPushButton;
class QTimer;

namespace controls {
class TAMeter;
}

namespace platform {
class TTable;
}

namespace mainwindow {

class TfrmReindex : public platform::TDialogForm {
    Q_OBJECT
public:
    // Texts come from taLang, the rebuild works in core::DatabaseDir.
    explicit TfrmReindex(platform::TTable& taLang, QWidget* parent = nullptr);

    bool AutoMode = false;
    bool AllTables = false;
    QString Language;

    void SetLanguage(const QString& language);
    // The rebuild; the tables that failed are named in a message and kept in Failures.
    void bbReindexaceClick();
    QList<core::TIndexFailure> Failures;

    controls::TAMeter* amProcess = nullptr;
    QPushButton* bbReindexace = nullptr;
    QPushButton* bbZpet = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(const QString& key) const;
    void Timer1Timer();

    platform::TTable& m_taLang;
    bool m_idle = true;
};

// Shows the dialog modally in automatic mode and answers whether every table was rebuilt. The
// caller closes the tables it holds first.
bool RunReindexDialog(platform::TTable& taLang, const QString& language, bool allTables, QWidget* parent);

}  // namespace mainwindow
