// The one general HTML page viewer of the main program: every generated page without a form of its
// own (packing instructions, written instructions, equipment, lists, check-list pages ...). Callers
// hand it their page (ShowHtml); two entries read the regulation text themselves.
#pragma once

#include "reference/pageform.h"

class QToolButton;

namespace core {
class Tdm;
}

namespace reference {

class TfrmPPB_HTML : public TPageForm {
    Q_OBJECT
public:
    // The texts come from the main data module: LANG.dbf, the chapters, the packing instructions of
    // the 2005 tables and the provisions, deciphered with its cipher.
    explicit TfrmPPB_HTML(core::Tdm& dm, QWidget* parent = nullptr);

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
    // Offers the list button, which replaces the page by the table of all excepted-quantity codes.
    void ShowListButton();

    QToolButton* btPrint = nullptr;
    QToolButton* btPreview = nullptr;
    QToolButton* btList = nullptr;
    QToolButton* btChanges = nullptr;
    QToolButton* btClose = nullptr;

private:
    void showChanges();
    void showExceptedQuantityList();

    core::Tdm& m_dm;
};

}  // namespace reference
