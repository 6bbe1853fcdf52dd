// The substances of a check list (its item 10): the rows recorded for it with quantity and unit
// above, the substances of the regulation year in use to pick from below, and what the units mean
// beside them. Every change is written to chl_item.dbf at once.
#pragma once

#include "checks/chlrun.h"
#include "platform/form.h"

#include <QString>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace consignment {
class TdmNL;
}

namespace core {
class Tdm;
}

namespace checks {

class TfrmChlItems : public platform::TDialogForm {
    Q_OBJECT
public:
    // Milliseconds of a steady clock, for the type-ahead; tests pass their own.
    using TClock = std::function<qint64()>;
    TfrmChlItems(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent = nullptr,
                 TClock clock = {});

    int CheckListID = 0;
    QString ListLanguage = QStringLiteral("CZ");

    void SetLanguage(const QString& language);
    void LoadItems(int checkListId);
    // Adds the substance of the year with that UN number and suffix; nothing when the year has none.
    void AddSubstance(const QString& un, const QString& nr, const QString& p4, const QString& p3b, const QString& p3a);

    void btnLangClick(int tag);
    void dbgSeznamKeyPress(QChar key);
    void dbgSeznamTitleClick(int column);
    void btnAddClick();
    void btnHledatClick();
    void btnDeleteClick();
    // Writes the quantity and unit of a grid row.
    void StringGrid1AfterEdit(int row);
    // The UN number of the current substance of the lower grid.
    QString CurrentSubstance() const;

    // Asks for a UN number; tests put their own in place.
    std::function<bool(QString& answer)> AskUnNumber;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QTableWidget* dbgSeznam = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnHledat = nullptr;
    QPushButton* btnUlozit = nullptr;
    QPushButton* btnZpet = nullptr;
    std::vector<QToolButton*> LanguageButtons;
    QLabel *lblHelp1 = nullptr, *lblHelp2 = nullptr, *lblHelp3 = nullptr, *lblUnits = nullptr;

    // Grid columns of the recorded rows.
    enum { colUn, colName, colClass, colCode, colGroup, colCount, colUnit, colItem };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TSubstanceRow {
        QString cislo, nr, name, nameKey, p3a, p3b, p4, p5;
    };
    void createComponents();
    void readSubstances();
    void showSubstances(int select);
    void orderBy(bool byNumber);
    void appendGridRow(const QString& un, const QString& name, const QString& p3a, const QString& p3b,
                       const QString& p4, const QString& count, const QString& unit, int item, bool noCategory);
    QString text(const QString& key) const;

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TChlRun m_run;
    TClock m_clock;
    QString m_language = QStringLiteral("CZ");
    std::vector<TSubstanceRow> m_substances;
    bool m_byNumber = true;
    QString m_typed;
    qint64 m_lastKey = 0;
    bool m_typedDigits = false;
};

}  // namespace checks
