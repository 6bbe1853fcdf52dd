// The editor of protocols stored by the older protocol form (VERSION empty). New protocols are made
// in the 2012 form; this one opens the older rows from the list and saves them as older rows.
#pragma once

#include "checks/protguard.h"
#include "checks/protsettings.h"
#include "platform/form.h"

#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace consignment {
class TdmNL;
}
namespace core {
class Tdm;
}

namespace checks {

class TfrmProtocol : public platform::TDialogForm {
    Q_OBJECT
public:
    TfrmProtocol(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    void LoadProtocol(int id);
    // False when a value did not fit (the user was told; nothing was written).
    bool SaveProtocol();
    QWidget* Entry(const QString& key) const;

    void btnSaveClick();
    void btnPrintClick();
    void btnPDFClick();
    // A click on a check box of a group leaves it the group's only ticked box.
    void edDateChange(QCheckBox* sender);

    QLabel* lblHeader = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TEntry {
        char kind;
        QString key;
        QWidget* control;
        int tag;
    };
    void createComponents();
    QString text(const QString& key) const;
    template <class F>
    void guarded(F&& handler)
    {
        RunProtocolHandler(m_dm, m_settings.language, handler);
    }

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TProtocolSettings m_settings;
    int m_protocolId = 0;
    std::vector<TEntry> m_entries;
    std::vector<std::pair<QWidget*, QString>> m_captions;  // every caption with its LANG key
};

}  // namespace checks
