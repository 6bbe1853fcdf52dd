// The list of accident reports: one row per report of zon.dbf in ID order, with new, edit, delete,
// print and preview of the report of the selected row.
#pragma once

#include "checks/zonsettings.h"
#include "platform/form.h"

class QPushButton;
class QTableWidget;

namespace consignment {
class TdmNL;
}

namespace checks {

class TfrmZONList : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed and refreshes them.
    TfrmZONList(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    // The rows again from the table, the last one selected.
    void Reload();
    // A row for the current report of taZONList after the last one (in the empty row of an empty list).
    void AddRow();
    void FillRow(int row);
    // The report of the selected row; 0 when the list is empty.
    int CurrentId() const;

    void btnNewClick(bool isNew);  // New, or Edit of the selected report
    void btnDeleteClick();
    void btnPrintClick(bool preview);

    QTableWidget* sgList = nullptr;
    QPushButton *btNew = nullptr, *btEdit = nullptr, *btDelete = nullptr, *btPrint = nullptr, *btPreview = nullptr,
                *btWord = nullptr, *btClose = nullptr;

private:
    void createComponents();
    void selectRow(int row);
    QString placeText() const;
    QString text(const QString& key) const;

    consignment::TdmNL& m_dm;
    TZONSettings m_settings;
    QString m_language = QStringLiteral("CZ");
};

}  // namespace checks
