/*
 * Builds and runs the editor dialog for protocols in the older form. Each entry of ProtOldEntries
 * becomes a caption with a line edit or a memo, or a check box added to the row that the preceding
 * heading opened. Every caption is created empty and recorded with its LANG key in m_captions, so
 * no text appears until SetLanguage runs. LoadProtocol keeps the protocol id and fills the
 * controls from the stored rows. SaveProtocol, Print and PDF act on that id, which is 0 until a
 * protocol is loaded.
 */
#include "checks/protocolold.h"

#include "checks/protexport.h"
#include "checks/protformold.h"
#include "checks/protpage.h"
#include "checks/protreports.h"
#include "checks/protstorage.h"
#include "consignment/dmnl.h"
#include "controls/eedit.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"protocol"_s;

}  // namespace

TfrmProtocol::TfrmProtocol(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_settings(settings)
{
    setObjectName(u"frmProtocol"_s);
    // The form reads and writes the NL tables directly, so they are opened here if that has not
    // happened yet.
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    createComponents();
}

QString TfrmProtocol::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_settings.language);
}

void TfrmProtocol::createComponents()
{
    resize(840, 700);
    auto* layout = new QVBoxLayout(this);
    const TProtocolPage page = CreateProtocolPage(*this, layout);
    lblHeader = page.header;
    ScrollBox1 = page.box;
    m_captions.emplace_back(lblHeader, u"header"_s);
    QWidget* box = page.entries;
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    // Starting at -1 lets the first ++row put the first caption in grid row 0.
    int row = -1;
    // This is the check box row opened by the last heading; 'C' entries go into it, and an edit or
    // memo row closes it.
    QHBoxLayout* checks = nullptr;
    int captions = 0;
    // Creates an empty caption named Label1, Label2 and so on, in order of creation; its text
    // arrives in SetLanguage.
    const auto caption = [&](const QString& key, bool bold) {
        QLabel* l = ProtocolCaption(QString(), bold, box);
        InsertComponent(l, u"Label%1"_s.arg(++captions));
        m_captions.emplace_back(l, key);
        return l;
    };
    for (const TProtOldEntry& entry : ProtOldEntries()) {
        const QString key = QString::fromLatin1(entry.key);
        const QString captionKey = QString::fromLatin1(entry.caption);
        QWidget* control = nullptr;
        switch (entry.kind) {
        // Headings ('H', bold) and subheadings ('S') each take a grid row and open a new check box
        // row beside their caption. They are not entries, so Entry, LoadProtocol and SaveProtocol
        // never see them.
        case 'H':
        case 'S':
            grid->addWidget(caption(captionKey, entry.kind == 'H'), ++row, 0);
            checks = new QHBoxLayout;
            grid->addLayout(checks, row, 1);
            continue;
        case 'C': {
            auto* cb = CreateComponent<QCheckBox>(u"cb"_s + key, box);
            m_captions.emplace_back(cb, captionKey);
            platform::SetTag(cb, entry.tag);
            // Boxes with a positive tag form a group through edDateChange; boxes with tag 0 stay
            // independent.
            if (entry.tag > 0)
                connect(cb, &QCheckBox::clicked, this, [this, cb] { edDateChange(cb); });
            checks->addWidget(cb);
            control = cb;
            break;
        }
        case 'M': {
            grid->addWidget(caption(captionKey, false), ++row, 0, Qt::AlignTop);
            auto* memo = CreateComponent<QPlainTextEdit>(u"mm"_s + key, box);
            memo->setFixedHeight(60);
            grid->addWidget(memo, row, 1);
            control = memo;
            checks = nullptr;
            break;
        }
        default: {
            grid->addWidget(caption(captionKey, false), ++row, 0);
            auto* edit = CreateComponent<controls::TEEdit>(u"ed"_s + key, box);
            edit->SetMaxLength(254);
            grid->addWidget(edit, row, 1);
            control = edit;
            checks = nullptr;
        }
        }
        m_entries.push_back({entry.kind, key, control, entry.tag});
    }

    auto* bar = new QHBoxLayout;
    // With autoDefault off, no button becomes the dialog's default by taking focus; each button
    // gets its LANG key for SetLanguage.
    const auto button = [this, bar](const QString& name, const QString& key) {
        auto* b = CreateComponent<QPushButton>(name, this);
        b->setAutoDefault(false);
        m_captions.emplace_back(b, key);
        bar->addWidget(b);
        return b;
    };
    btnPDF = button(u"btnPDF"_s, u"SPDF"_s);
    btnSave = button(u"btnSave"_s, u"SSave"_s);
    btnPrint = button(u"btnPrint"_s, u"SPrint"_s);
    bar->addStretch();
    btnCancel = button(u"btnCancel"_s, u"SClose"_s);
    layout->addLayout(bar);
    // Save, Print and PDF run through RunProtocolHandler; Cancel only rejects the dialog, without
    // saving.
    connect(btnPDF, &QPushButton::clicked, this, [this] { guarded([this] { btnPDFClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmProtocol::SetLanguage(const QString& language)
{
    m_settings.language = language;
    setWindowTitle(text(u"STitle"_s));
    // Labels and buttons, check boxes included, get the text of their key; any other widget is
    // left as it is.
    for (const auto& [control, key] : m_captions) {
        const QString caption = text(key);
        if (auto* l = qobject_cast<QLabel*>(control)) {
            // The heading keeps its design text when the language has none.
            if (l != lblHeader || !caption.isEmpty())
                l->setText(caption);
        } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            b->setText(caption);
        }
    }
}

QWidget* TfrmProtocol::Entry(const QString& key) const
{
    for (const TEntry& e : m_entries)
        if (e.key == key)
            return e.control;
    return nullptr;
}

bool TfrmProtocol::eventFilter(QObject* watched, QEvent* event)
{
    if (ScrollProtocolPage(ScrollBox1, watched, event))
        return true;
    return platform::TDialogForm::eventFilter(watched, event);
}

void TfrmProtocol::showEvent(QShowEvent* event)
{
    platform::TDialogForm::showEvent(event);
    // Focus goes to the DAY entry each time the dialog shows; Entry returns nullptr for an absent
    // key, so the entries must contain DAY.
    Entry(u"DAY"_s)->setFocus();
}

void TfrmProtocol::edDateChange(QCheckBox* sender)
{
    // Example: boxes A, B and C share tag 3 and A is ticked. Clicking B unticks A and C and leaves
    // B ticked. Clicking the ticked B again would untick it, but the loop ticks it again, so a
    // clicked group always keeps one box ticked.
    const int tag = platform::Tag(sender);
    for (const TEntry& e : m_entries)
        if (auto* cb = qobject_cast<QCheckBox*>(e.control); cb && e.tag == tag)
            cb->setChecked(cb == sender);
}

void TfrmProtocol::LoadProtocol(int id)
{
    m_protocolId = id;
    core::TAssocArray values;
    ReadProtocolValues(m_dmNL, id, values);
    for (const TEntry& e : m_entries) {
        // A check box is ticked only for the stored text T; memos and edits take the stored text,
        // and any other control is treated as a QLineEdit.
        const QString value = values.GetValue(e.key);
        if (auto* cb = qobject_cast<QCheckBox*>(e.control))
            cb->setChecked(value == u"T");
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(e.control))
            memo->setPlainText(value);
        else
            static_cast<QLineEdit*>(e.control)->setText(value);
    }
}

bool TfrmProtocol::SaveProtocol()
{
    std::vector<TProtocolEntry> entries;
    for (const TEntry& e : m_entries) {
        if (auto* cb = qobject_cast<QCheckBox*>(e.control))
            entries.push_back({e.key, cb->isChecked() ? u"T"_s : QString(), TProtocolEntry::Value});
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(e.control))
            entries.push_back({e.key, memo->toPlainText(), TProtocolEntry::MemoOnly});
        else
            entries.push_back({e.key, static_cast<QLineEdit*>(e.control)->text(), TProtocolEntry::Value});
    }
    return SaveProtocolEntries(m_dm, m_dmNL, m_settings.language, m_protocolId, entries);
}

void TfrmProtocol::btnSaveClick()
{
    // The dialog accepts only after a successful save; a failed save leaves it open.
    if (SaveProtocol())
        accept();
}

void TfrmProtocol::btnPrintClick()
{
    // Saving first makes the report show what is on screen. The empty version string is compared
    // with ProtocolVersion2012 in PrintProtocol to pick the layout.
    if (SaveProtocol())
        PrintProtocol(m_dm, m_dmNL, m_protocolId, QString(), m_settings, TPrintMode::Print);
}

void TfrmProtocol::btnPDFClick()
{
    if (ProtocolExists(m_dmNL, m_protocolId))
        ExportProtocolToPdf(m_dm, m_dmNL, m_settings);
}

}  // namespace checks
