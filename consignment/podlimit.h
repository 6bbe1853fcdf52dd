// The under-limit calculator: every good contributes its quantity times the factor of its transport
// category; the load may use the small-load exemption when no good is of category 0 and the sum is
// at most 1000. Each calculation is recorded in nlPod.dbf with its goods in nlPodItems.dbf.
#pragma once

#include "platform/form.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace core {
class Tdm;
}

namespace consignment {

class TdmNL;
class TSubstancePicker;

class TfrmPodlimit : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed.
    TfrmPodlimit(core::Tdm& dm, TdmNL& dmNL, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    // The goods of a note: the mass in kg, else the volume in litres.
    void LoadNoteItems(const QString& noteId);
    // Adds a good of the year in use; false when the entry is not there or the quantity does not fit.
    bool AddItem(const QString& un, const QString& nr, const QString& units, qint64 quantity, const QString& packingGroup,
                 const QString& classificationCode, const QString& cls);
    // The sum of points, or -1 when a good may not be carried under the exemption.
    double CalculatePoints() const;
    void UpdateSummary();
    // The current entry of the list, refused when the regime forbids its carriage.
    void btnAddClick();
    void btnDeleteClick();
    // The answer of the UN number question: the entry of the year in use.
    void SearchUN(const QString& un);
    int CalculationID() const { return m_calculation; }

    QTableWidget* grGoods = nullptr;
    QLabel* lblVerdict = nullptr;
    QLabel* lblSum = nullptr;
    TSubstancePicker* dbgSeznam = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSearchUn = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnBack = nullptr;
    QLabel* lblHelp3 = nullptr;

private:
    void createComponents();
    QString text(const QString& key, const QString& section = {}) const;
    void setRowColour(int row, const QColor& colour);
    int nextItemNumber();

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
    QString m_language = QStringLiteral("CZ");
    QString m_noteId;
    int m_calculation = 0;
    QGroupBox* m_goods = nullptr;
    QGroupBox* m_list = nullptr;
    QGroupBox* m_help = nullptr;
    QLabel* m_help1 = nullptr;
    QLabel* m_help2 = nullptr;
    QLabel* m_units = nullptr;
    QList<QToolButton*> m_languageButtons;
};

}  // namespace consignment
