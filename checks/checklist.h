// The editor of one roadside check list in the Czech, German or Slovak form: the place, vehicle,
// crew and parties, the substances (item 10), the answers to the check items 11 to 31 and 39, the
// remarks and statements. The form is chosen by the interface language; the texts follow the
// language given to SetLanguage.
#pragma once

#include "checks/chlmenus.h"
#include "checks/chlrun.h"
#include "platform/form.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace consignment {
class TdmNL;
}

namespace controls {
class TEEdit;
}

namespace core {
class Tdm;
}

namespace checks {

class TfrmCheckList : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed.
    TfrmCheckList(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent = nullptr);
    ~TfrmCheckList() override;

    int CheckListID = 0;
    bool Modified = false;
    QString Language = QStringLiteral("CZ");

    void SetLanguage(const QString& language);
    // A new check list, posted at once; the values of a protocol (keys CARRIER, CARRIER_PLACE,
    // CARRIER_ICO, DRIVER, PLACE, DAY, HOURS, CAR_LICPLATE, TRAILER_LICPLATE) fill it when given.
    int NewCheckList(const QHash<QString, QString>& protocolValues = {});
    void LoadCheckList(int id);
    // Writes the form into the check list's row.
    void SaveCheckList();
    bool IsInCheckList(const QString& un);
    // Refreshes item 10 and the answer boxes' state; the points of ADR 1.1.3.6.
    qint64 UpdateSubstanceSummary();
    void UpdateUnderLimit();
    void SetUnderLimitEnabled(bool disabled);

    // The menu of the item, its entries as the menu button shows them.
    QList<QAction*> ItemMenu(int item);

    void btnSaveClick();
    void btnPrintClick();
    void btnPDFClick();
    void SpeedButton3Click();
    void SpeedButton1Click(QToolButton* button);

    // Shows a page in the page viewer; tests put their own in place.
    std::function<void(const QString& html, const QString& caption)> ShowPage;
    // The substance form; tests put their own in place.
    std::function<void()> EditSubstances;

    QLabel* lblTitle = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnCancel = nullptr;
    controls::TEEdit *edPlace = nullptr, *edDate = nullptr, *edTime = nullptr, *edRegPLace = nullptr,
                     *edRegPr = nullptr, *edCarrier = nullptr, *edCarrierPlace = nullptr, *edCarrierICO = nullptr,
                     *edDriver = nullptr, *edDriverCou = nullptr, *edDriver2 = nullptr, *edDriver2Cou = nullptr,
                     *edSender = nullptr, *edSenderPlace = nullptr, *edLoad = nullptr, *edRecipient = nullptr,
                     *edRecipientPlace = nullptr, *edUnload = nullptr, *edProtAttach = nullptr, *edPoint41 = nullptr;
    QPlainTextEdit* edPoint40 = nullptr;
    QPlainTextEdit* edDriverSays = nullptr;
    QLabel* edMatterCount = nullptr;
    QLabel* lblUnderLimit = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QCheckBox *cbYes = nullptr, *cbNo = nullptr, *cbKus = nullptr, *cbFree = nullptr, *cbTank = nullptr;
    std::array<QCheckBox*, 3> cbKat{};
    // The three answer boxes of items 13 to 31, by item - 13.
    std::array<std::array<QCheckBox*, 3>, 19> cbAnswers{};

private:
    struct TRowWidgets {
        QLabel* number = nullptr;
        QLabel* caption = nullptr;
    };
    void createComponents();
    controls::TEEdit* addEdit(QGridLayout* grid, int row, const QString& number, const QString& labelName,
                              const QString& editName, int maxLength, int span = 7);
    QToolButton* menuButton(QWidget* parent, int item);
    void answerRow(QGridLayout* grid, int row, int item, const QString& labelName);
    void layOut();
    void connectRules();
    // Sets a box without running its rule.
    static void setSilently(QCheckBox* box, bool checked);
    void answerClicked(int item, int box);
    void runCommand(const TChlMenuEntry& entry);
    void showItemPage(const TChlMenuEntry& entry);
    bool allAnswered() const;
    QString text(const QString& key, const QString& section = {}, const QString& lineBreak = {}) const;
    std::vector<TChlItem> items();

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TChlRun m_run;
    bool m_openedTables = false;
    QHash<QString, QLabel*> m_labels;       // captions by component name
    QHash<QString, QLabel*> m_numbers;      // number labels by item ("11", "39" ...)
    QHash<QString, QString> m_captionKeys;  // LANG key of each caption, by component name
    QGridLayout* m_top = nullptr;
    QGridLayout* m_answers = nullptr;
};

}  // namespace checks
