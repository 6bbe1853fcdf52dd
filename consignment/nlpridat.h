// The dialog that adds the substance the main window shows (the current row of Tdm.taAdr) as a new
// item to an existing consignment note or to a new note made with nothing but its number.
#pragma once

#include "platform/form.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace controls {
class TAComboBox;
class TEEdit;
}

namespace core {
class Tdm;
}

namespace consignment {

class TdmNL;

class TfrmNLPridat : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when they are closed and re-reads them.
    TfrmNLPridat(core::Tdm& dm, TdmNL& dmNL, QWidget* parent = nullptr);
    // The user tables are flushed and closed with the dialog.
    ~TfrmNLPridat() override;

    QString Language;

    // Texts in the language, then the choice of a new note followed by every note number.
    void SetLanguage(const QString& language);
    // Adds the item; a refused number leaves the dialog open and writes nothing.
    void Button1Click();

    QGroupBox* GroupBox1 = nullptr;
    controls::TAComboBox* cbNLSeznam = nullptr;
    QLabel* Label1 = nullptr;
    controls::TEEdit* edCisloNL = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    void cbNLSeznamChange();
    QString text(const QString& key, const QString& lineBreak = {}) const;
    // Appends the item of the current substance to the note.
    void appendItem(const QString& noteNumber, int itemNumber);
    // The highest item number of the note; 0 when it has none.
    int lastItemNumber(const QString& noteNumber);
    bool noteExists(const QString& noteNumber);

    core::Tdm& m_dm;
    TdmNL& m_dmNL;
};

}  // namespace consignment
