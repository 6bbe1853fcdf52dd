// The one general HTML page viewer of the main program: every generated page without a form of its
// own (packing instructions, written instructions, equipment, lists, check-list pages ...). Callers
// hand it their page (ShowHtml); two entries read the regulation text themselves.
#pragma once

#include "reference/pageform.h"

class QToolButton;

namespace core {
class TCipherManager;
}

namespace reference {

// The tables the viewer reads its regulation texts from (the main data module's).
struct TPpbTables {
    platform::TTable& lang;    // LANG.dbf
    platform::TTable& odkazy;  // ODKAZY.DBF: the chapters
    platform::TTable& p08;     // P08.DBF: packing instructions of the 2005 tables
    platform::TTable& zu;      // zu.dbf: texts of the provisions
    const core::TCipherManager& cipher;
};

class TfrmPPB_HTML : public TPageForm {
    Q_OBJECT
public:
    explicit TfrmPPB_HTML(const TPpbTables& tables, QWidget* parent = nullptr);

    // Shows the page without showing the form.
    void LoadHtml(const QString& html);
    // The page in the modal window; the modal result.
    int ShowHtml(const QString& html);

    // The packing instruction `id` of the shown year, `insert` in place of its "%s".
    void ShowPackingInstruction(const QString& id, const QString& insert);
    void loadPackingInstruction(const QString& id, const QString& insert);
    // The written instructions (ADR 5.4) of the shown year and regime, change marks hidden.
    void ShowWrittenInstructions();
    void loadWrittenInstructions();

    QToolButton* btPrint = nullptr;
    QToolButton* btPreview = nullptr;
    QToolButton* btChanges = nullptr;
    QToolButton* btClose = nullptr;

private:
    void showChanges();

    TPpbTables m_tables;
};

}  // namespace reference
