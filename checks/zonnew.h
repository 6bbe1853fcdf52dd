// The editor of an accident report: the cover sheet, the eight sections of the report and its
// dangerous goods, one row each, picked with the substance picker or typed.
#pragma once

#include "checks/zonsettings.h"
#include "checks/zonstore.h"
#include "platform/form.h"

#include <array>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace consignment {
class TdmNL;
}

namespace controls {
class TEEdit;
class TSpinEEdit;
class TTimeEdit;
}

namespace checks {

class TfrmZONNew : public platform::TDialogForm {
    Q_OBJECT
public:
    // One dangerous good: UN number (carrying the hidden entry suffix), class, packing group,
    // quantity, means of containment, material, type of failure; its search and delete buttons.
    struct TSubstanceRow {
        std::array<controls::TEEdit*, 7> edits{};
        QToolButton* search = nullptr;
        QToolButton* remove = nullptr;
    };

    // Opens the user tables when they are closed and refreshes them.
    TfrmZONNew(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    // Set by the caller before Execute: a new report, else the report of the ID given to Execute.
    bool NewReport = false;
    // Fills the form (a new report: today's date and the current time) and shows it modally. True
    // when the report was saved.
    bool Execute(int reportId);
    // Fills the form without showing it.
    void Fill(int reportId);
    // The ID of the report; 0 for a new one until it is saved.
    int ReportId() const { return m_reportId; }
    bool Saved() const { return m_saved; }

    // The report as the form holds it.
    TZONReport Report() const;
    // Checks and writes the report and closes the form; false (and a message) when nothing was written.
    bool btnSaveClick();
    int AddSubstanceRow();
    // Deferred by the delete buttons, so that the clicked button outlives its click.
    void DeleteSubstanceRow(int index);
    // The picker for the row; its entry is copied when the picker closes with OK.
    void SearchSubstance(int index);
    // What the row takes of the picker's entry: the substance cursor's current row.
    void TakeSubstance(int index);
    const std::vector<TSubstanceRow>& SubstanceRows() const { return m_rows; }

    // Components the tests and the reports' captions reach by name.
    controls::TEEdit *edFirma = nullptr, *edAdresa = nullptr, *edKontakt = nullptr, *edTel = nullptr,
                     *edFax = nullptr, *edWagon = nullptr, *edPlate = nullptr, *edRailPlace = nullptr,
                     *edLine = nullptr, *edKm = nullptr, *edRoadPlace = nullptr, *edTemp = nullptr;
    controls::TSpinEEdit *spYear = nullptr, *spMonth = nullptr, *spDay = nullptr, *spDead = nullptr,
                         *spHurt = nullptr;
    controls::TTimeEdit* edHour = nullptr;
    QCheckBox *cbRailway = nullptr, *cbRoad = nullptr, *cbDead = nullptr, *cbHurt = nullptr,
              *cbEvakuace = nullptr, *cbUzavreni = nullptr;
    std::vector<QCheckBox*> RailPlaces, RoadPlaces, Topography, Weather, Description, Causes, Loss, Damage,
        Authorities;
    QPlainTextEdit *mmPopis = nullptr, *mmPricina = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* pnLegend = nullptr;
    QPushButton *btAddUn = nullptr, *btSave = nullptr, *btCancel = nullptr;

private:
    void createComponents();
    QWidget* createCover();
    QWidget* createKind();
    QWidget* createDateAndPlace();
    QWidget* createChecks(const QString& group, const QString& keyPrefix, int count, std::vector<QCheckBox*>& boxes);
    QWidget* createSubstances();
    QWidget* createLegend();
    QWidget* createCause();
    QWidget* createConsequences();
    void createSubstanceButtons(TSubstanceRow& row, int index);
    // Check boxes that act as one set of radio buttons; after runs once the group is settled.
    void optionGroup(const std::vector<QCheckBox*>& boxes, std::function<void()> after = {});
    void chooseKind(bool rail);
    void applyGroupRules();
    QString text(const QString& key) const;

    consignment::TdmNL& m_dm;
    TZONSettings m_settings;
    QString m_language = QStringLiteral("CZ");
    int m_reportId = 0;
    bool m_saved = false;
    std::vector<TSubstanceRow> m_rows;
    QGridLayout* m_rowGrid = nullptr;
    std::vector<QWidget*> m_railFields;
    std::vector<QWidget*> m_roadFields;
};

}  // namespace checks
