// The list of the stored vehicle check protocols: new, open in the editor of the protocol's form,
// delete, print, preview and PDF of the selected protocol.
#pragma once

#include "checks/protguard.h"
#include "checks/protsettings.h"
#include "platform/form.h"

class QPushButton;
class QTableWidget;

namespace consignment {
class TdmNL;
}
namespace core {
class Tdm;
}

namespace checks {

class TfrmProtList : public platform::TDialogForm {
    Q_OBJECT
public:
    // Opens the user tables when closed; the newest protocol is selected.
    TfrmProtList(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    void FillGrid();
    // The protocol of the selected row, 0 when the list is empty; taProt stands on it.
    int CurrentProtocol();

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnPrintClick(bool preview);
    void btnPDFClick();

    QTableWidget* DBAdvGrid1 = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnWord = nullptr;
    QPushButton* btnCheckList = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void createComponents();
    void selectProtocol(int id);
    void ProtAfterScroll();
    QString text(const QString& key) const;
    template <class F>
    void guarded(F&& handler)
    {
        RunProtocolHandler(m_dm, m_settings.language, handler);
    }

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TProtocolSettings m_settings;
};

}  // namespace checks
