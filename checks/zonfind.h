// The picker of an entry of the list of dangerous goods for one substance row of an accident report.
// It works on the records module's substance cursor (taADR, the regulation year in use): the entry
// chosen is that cursor's row when the dialog closes with OK.
#pragma once

#include "checks/zonsettings.h"
#include "platform/form.h"

#include <QElapsedTimer>
#include <functional>

class QGroupBox;
class QPushButton;
class QTableView;
class QToolButton;

namespace consignment {
class TdmNL;
}

namespace checks {

class TfrmZONFind : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed and refreshes them.
    TfrmZONFind(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent = nullptr);
    // The cursor goes back to its tag CISLO.
    ~TfrmZONFind() override;

    void SetLanguage(const QString& language);
    // The names shown and searched in the language (CZ, EN, FR, DE, SK, PL).
    void SetGridLanguage(const QString& language);
    // One typed key of the type-ahead: digits seek by UN number, anything else by name.
    void TypeKey(QChar key);
    // Seeks the UN number in the year in use; false (after the error message) when the year lacks it.
    bool SearchNumber(const QString& number);
    // Asks for a UN number and seeks it.
    void btnSearchClick();

    // Milliseconds of a steady clock; tests put their own.
    std::function<qint64()> Clock;

    QGroupBox* gbADR = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnBack = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    // The tag of the names in the grid's language, when the table has one.
    QString nameTag() const;
    void showCurrentRow();
    void moveToGridRow(int row);
    QString text(const QString& key) const;

    consignment::TdmNL& m_dm;
    TZONSettings m_settings;
    QString m_language = QStringLiteral("CZ");
    QString m_gridLanguage;
    QString m_typed;
    qint64 m_lastKey = 0;
    bool m_digits = false;
    QElapsedTimer m_timer;
    std::vector<QToolButton*> m_languageButtons;
};

}  // namespace checks
