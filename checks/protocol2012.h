// The 2012 vehicle check protocol: every new protocol is made in it. Each entry stores one
// key/value row under its storage key; the look-up edits offer earlier carriers, drivers, places,
// orderers and inspectors of check lists and protocols and fill the entries that belong to them.
#pragma once

#include "checks/protguard.h"
#include "checks/protsettings.h"
#include "checks/protstorage.h"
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
namespace controls {
class TSQLFindEdit;
}

namespace checks {

class TfrmProtocol2012 : public platform::TDialogForm {
    Q_OBJECT
public:
    TfrmProtocol2012(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings,
                     QWidget* parent = nullptr);

    int ProtocolID = 0;

    // Appends the protocol's row (it stays also when the user leaves without saving).
    void NewProtocol();
    void LoadProtocol(int id);
    // False when a value did not fit (the user was told; nothing was written).
    bool SaveProtocol();

    // The entry of the storage key.
    QWidget* Entry(const QString& key) const;

    void btnSaveClick();
    void btnPrintClick();
    void btnPDFClick();
    void edCarrierSelect(const QString& value);
    void edDriverSelect(const QString& value, int driver);
    void edCheckExecutorSelect(const QString& value, int executor);
    void edCarLicplateExit();
    void edTrilerLicplateClick();

    QLabel* lblHeader = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPDF = nullptr;
    QPushButton* btnWord = nullptr;
    QPushButton* btnZpet = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        char kind;
        QString key;
        QWidget* control;
    };
    void createComponents();
    void createEntries(QWidget* box);
    void groupClick(QCheckBox* clicked);
    void setText(const QString& key, const QString& value);
    QString text(const QString& key) const;
    template <class F>
    void guarded(F&& handler)
    {
        RunProtocolHandler(m_dm, m_settings.language, handler);
    }
    QString entryValue(const TEntry& e) const;
    void fillFromPlate(const QString& plateKey, const QStringList& keys);

    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TProtocolSettings m_settings;
    std::vector<TEntry> m_entries;
    std::vector<std::vector<QCheckBox*>> m_groups;
};

}  // namespace checks
