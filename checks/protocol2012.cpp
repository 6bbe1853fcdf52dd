/*
 * Builds the 2012 protocol editor from Prot2012Entries, one control per stored entry, and keeps
 * m_entries as the map from storage key to control that loading, saving and filling all use.
 * LoadProtocol writes a protocol's key/value rows into the controls, and SaveProtocol reads every
 * control back into rows for SaveProtocolEntries. Look-up selections and the plate edits copy
 * values of an earlier protocol or check list into related entries. Check boxes of one group act
 * like radio buttons, and the handlers run through guarded so exceptions are shown to the user.
 */
#include "checks/protocol2012.h"

#include "checks/protexport.h"
#include "checks/protform2012.h"
#include "checks/protlookups.h"
#include "checks/protpage.h"
#include "checks/protreports.h"
#include "consignment/dmnl.h"
#include "controls/dateedit.h"
#include "controls/eedit.h"
#include "controls/sqlfindedit.h"
#include "controls/timeedit.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "platform/color.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// The language-table section of every text() lookup in this form.
const QString kSection = u"protocol"_s;
// Both colours are given in BGR order and pass through colorFromBgr; the first fills each edit,
// the second goes to SetColorEnter.
constexpr std::uint32_t kEntryColor = 0xCDFBFC;
constexpr std::uint32_t kEntryColorEnter = 0x90F0F0;
// The form keeps this width; only its height can change.
constexpr int kFormWidth = 840;
// Radio-like groups of the header's check boxes.
const QStringList kGroups[] = {{u"VNITROSTATNI"_s, u"MEZINARODNI"_s},
                               {u"VLASTNI"_s, u"CIZI"_s},
                               {u"EU_YES"_s, u"EU_NO"_s},
                               {u"ANALOGOVY"_s, u"DIGITALNI"_s, u"NEVYBAVENO"_s}};
// Edits limited to a shorter text than the value column holds.
const std::pair<const char*, int> kShortEdits[] = {{"TRIP_DIRECTION", 100}, {"CHECK_PERIOD", 100},
                                                   {"PLACE", 100}, {"CAR_LICPLATE", 50}};

// A masked date or time that was never filled still holds its separators; having no digit is how
// entryValue stores it as empty.
bool hasDigits(const QString& text)
{
    return text.contains(QRegularExpression(u"\\d"_s));
}

// Check boxes get cb, memos get mm and every other kind gets ed; e.g. 'C' with EU_YES gives
// cbEU_YES, and 'L' with CARRIER gives edCARRIER.
QString componentName(char kind, const QString& key)
{
    return (kind == 'C' ? u"cb"_s : kind == 'M' ? u"mm"_s : u"ed"_s) + key;
}

}  // namespace

// Builds an empty form; ProtocolID stays 0 until NewProtocol or LoadProtocol is called.
TfrmProtocol2012::TfrmProtocol2012(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings,
                                   QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_settings(settings)
{
    setObjectName(u"frmProtocol2012"_s);
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    createComponents();
}

QString TfrmProtocol2012::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_settings.language);
}

void TfrmProtocol2012::createComponents()
{
    setWindowTitle(text(u"STitle"_s));
    setFixedWidth(kFormWidth);
    resize(kFormWidth, 700);
    auto* layout = new QVBoxLayout(this);
    // The shared page supplies the header label, the scroll box and the widget that holds the
    // entries.
    const TProtocolPage page = CreateProtocolPage(*this, layout);
    lblHeader = page.header;
    ScrollBox1 = page.box;
    createEntries(page.entries);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& name, const QString& key) {
        auto* b = CreateComponent<QPushButton>(name, this);
        b->setText(text(key));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnSave = button(u"btnSave"_s, u"SSave"_s);
    btnPrint = button(u"btnPrint"_s, u"SPrint"_s);
    btnPDF = button(u"btnPDF"_s, u"SPDF"_s);
    btnWord = button(u"btnWord"_s, u"SWord"_s);
    buttons->addStretch();
    btnZpet = button(u"btnZpet"_s, u"SClose"_s);
    // The word-processor export of protocols is not built yet.
    btnWord->setEnabled(false);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(); }); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { guarded([this] { btnPDFClick(); }); });
    // btnZpet rejects the dialog without writing anything.
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmProtocol2012::createEntries(QWidget* box)
{
    // Column 0 holds the captions; column 1 holds the controls and takes the spare width.
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    // Starts at -1 because each new row is taken with ++row, so the first entry lands in row 0.
    int row = -1;
    QHBoxLayout* checks = nullptr;  // the row the header's check boxes join
    const auto caption = [this](const QString& key, bool bold) {
        return ProtocolCaption(text(Prot2012CaptionKey(key)), bold);
    };
    // Kinds: R ends a header's row of check boxes, H starts one, C is a check box, M a memo, L a
    // look-up, D a date, T a time, and any other kind a plain edit.
    for (const TProt2012Entry& entry : Prot2012Entries()) {
        const QString key = QString::fromLatin1(entry.key);
        QWidget* control = nullptr;
        switch (entry.kind) {
        // R and H add nothing to m_entries, because continue skips the push_back below.
        case 'R':
            checks = nullptr;
            continue;
        case 'H': {
            // A header whose key starts with S spans both columns; any other header keeps column
            // 0, and the check boxes after it line up in column 1 of the same row.
            grid->addWidget(caption(key, true), ++row, 0, 1, key.startsWith(u'S') ? 2 : 1);
            checks = new QHBoxLayout;
            grid->addLayout(checks, row, 1);
            continue;
        }
        case 'C': {
            auto* cb = CreateComponent<QCheckBox>(componentName('C', key), box);
            cb->setText(text(Prot2012CaptionKey(key)));
            platform::SetTag(cb, 2);
            // The form filters this box's keys so that Enter moves on to the next control.
            cb->installEventFilter(this);
            // A LABEL_ box takes a whole row and ends the header's row; a key with three
            // underscores is indented 24 pixels.
            if (key.startsWith(u"LABEL_")) {
                checks = nullptr;
                grid->addWidget(cb, ++row, 0, 1, 2);
                if (key.count(u'_') == 3)
                    cb->setContentsMargins(24, 0, 0, 0);
            } else {
                // Joins the last header's row, so Prot2012Entries must list such a box after an H
                // with no R, LABEL_ box or edit in between, because checks is null otherwise.
                checks->addWidget(cb);
                checks->addStretch();
            }
            control = cb;
            break;
        }
        case 'M': {
            grid->addWidget(caption(key, true), ++row, 0, 1, 2);
            auto* memo = CreateComponent<QPlainTextEdit>(componentName('M', key), box);
            memo->setFixedHeight(80);
            grid->addWidget(memo, ++row, 0, 1, 2);
            control = memo;
            break;
        }
        default: {
            checks = nullptr;
            grid->addWidget(caption(key, false), ++row, 0);
            controls::TCustomEEdit* edit = nullptr;
            if (entry.kind == 'L') {
                auto* look = CreateComponent<controls::TSQLFindEdit>(componentName('L', key), box);
                // Dereferenced without a check, so every L entry's key needs a look-up in
                // ProtocolLookup.
                const TProtocolLookup l = *ProtocolLookup(key);
                look->SetDataSet(&m_dm.taProtDopr);
                look->SetQuery(l.query);
                look->SetFieldName(l.fieldName);
                look->SetFieldValue(l.fieldValue);
                look->SetFieldAdditional(l.fieldAdditional);
                look->SetColorEnter(platform::colorFromBgr(kEntryColorEnter));
                look->setMaxLength(254);
                control = look;
            } else if (entry.kind == 'D') {
                auto* date = CreateComponent<controls::TDateEdit>(componentName('D', key), box);
                date->SetDateType(controls::dtDateSingle);
                edit = date;
            } else if (entry.kind == 'T') {
                auto* time = CreateComponent<controls::TTimeEdit>(componentName('T', key), box);
                time->SetTimeIncrement(controls::tiHour);
                edit = time;
            } else {
                edit = CreateComponent<controls::TEEdit>(componentName('E', key), box);
                edit->SetMaxLength(254);
            }
            // Only date, time and plain edits set edit; the look-up set its own focus colour
            // above.
            if (edit) {
                edit->SetColorEnter(platform::colorFromBgr(kEntryColorEnter));
                control = edit;
            }
            control->setStyleSheet(u"background: %1; border: none;"_s.arg(platform::colorFromBgr(kEntryColor).name()));
            // Dates and times keep a narrow width at the left of the value column.
            if (entry.kind == 'D' || entry.kind == 'T') {
                control->setFixedWidth(140);
                grid->addWidget(control, row, 1, Qt::AlignLeft);
            } else {
                grid->addWidget(control, row, 1);
            }
            break;
        }
        }
        m_entries.push_back({entry.kind, key, control});
    }
    // Runs after the loop set 254 on each edit; a key whose control is not a line edit is skipped.
    for (const auto& [key, length] : kShortEdits)
        if (auto* edit = qobject_cast<QLineEdit*>(Entry(QLatin1String(key))))
            edit->setMaxLength(length);
    for (const QStringList& keys : kGroups) {
        std::vector<QCheckBox*> group;
        for (const QString& key : keys)
            group.push_back(static_cast<QCheckBox*>(Entry(key)));
        for (QCheckBox* cb : group)
            connect(cb, &QCheckBox::clicked, this, [this, cb] { groupClick(cb); });
        m_groups.push_back(std::move(group));
    }
    // value is the chosen row's key, such as P12 or C7.
    const auto select = [this](const char* key, auto handler) {
        connect(static_cast<controls::TSQLFindEdit*>(Entry(QLatin1String(key))), &controls::TSQLFindEdit::OnSelect,
                this, [this, handler](const QString& value) { guarded([&] { handler(value); }); });
    };
    select("CARRIER", [this](const QString& v) { edCarrierSelect(v); });
    select("DRIVER", [this](const QString& v) { edDriverSelect(v, 1); });
    select("DRIVER2", [this](const QString& v) { edDriverSelect(v, 2); });
    // The three inspector look-ups fill SOD, SOD2 and SOD3 in turn.
    select("CHECK_EXECUTOR", [this](const QString& v) { edCheckExecutorSelect(v, 1); });
    select("CHECK_EXECUTOR2", [this](const QString& v) { edCheckExecutorSelect(v, 2); });
    select("CHECK_EXECUTOR3", [this](const QString& v) { edCheckExecutorSelect(v, 3); });
    // The car's data are filled on leaving the plate edit; the trailer's are filled on a mouse
    // press, which eventFilter catches.
    connect(static_cast<controls::TEEdit*>(Entry(u"CAR_LICPLATE"_s)), &controls::TEEdit::OnExit, this,
            [this] { guarded([this] { edCarLicplateExit(); }); });
    Entry(u"TRAILER_LICPLATE"_s)->installEventFilter(this);
}

QWidget* TfrmProtocol2012::Entry(const QString& key) const
{
    // Linear search in creation order; an unknown key gives null, and callers that cast the result
    // rely on the key existing.
    for (const TEntry& e : m_entries)
        if (e.key == key)
            return e.control;
    return nullptr;
}

bool TfrmProtocol2012::eventFilter(QObject* watched, QEvent* event)
{
    // Page scrolling gets the event first; when it handles the event, nothing else sees it.
    if (ScrollProtocolPage(ScrollBox1, watched, event))
        return true;
    // The press is not consumed, so the edit still gets it after the trailer data are filled.
    if (event->type() == QEvent::MouseButtonPress && watched == Entry(u"TRAILER_LICPLATE"_s))
        guarded([this] { edTrilerLicplateClick(); });
    if (event->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a check box moves focus on and is consumed, so the dialog does not get it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

void TfrmProtocol2012::groupClick(QCheckBox* clicked)
{
    // Checks only the clicked box and clears the rest of its group. Qt unchecks a checked box when
    // it is clicked, and this sets it again, so after any click exactly one box is checked. E.g.
    // clicking CIZI clears VLASTNI.
    for (const auto& group : m_groups)
        if (std::find(group.begin(), group.end(), clicked) != group.end())
            for (QCheckBox* cb : group)
                cb->setChecked(cb == clicked);
}

void TfrmProtocol2012::NewProtocol()
{
    // The record is appended at once, so ProtocolID is valid for saving and printing.
    ProtocolID = AppendProtocol(m_dmNL, ProtocolVersion2012);
    static_cast<controls::TDateEdit*>(Entry(u"DAY"_s))->SetFirstDate(core::TDate());
    setWindowTitle(text(u"STitle"_s));
    lblHeader->setText(text(u"header"_s));
}

void TfrmProtocol2012::LoadProtocol(int id)
{
    ProtocolID = id;
    core::TAssocArray values;
    // Fills values with the protocol's stored key/value rows.
    ReadProtocolValues(m_dmNL, id, values);
    lblHeader->setText(text(u"header"_s));
    for (const TEntry& e : m_entries) {
        const QString value = values.GetValue(e.key);
        if (e.kind == 'D') {
            core::TDate date;
            // Cleared first, so a text that ProtocolDate cannot read leaves the field empty.
            date.SetValue(0);
            if (const QDate d = ProtocolDate(value); d.isValid())
                date.SetText(value);
            static_cast<controls::TDateEdit*>(e.control)->SetFirstDate(date);
        } else if (e.kind == 'T') {
            core::TTime time;
            time.SetValue(0);
            // Accepts h:mm or hh:mm with any separator; a four-character value is padded, so 8:30
            // becomes 08:30, and anything else leaves the time at 0.
            if (QRegularExpression(u"^\\d{1,2}\\D\\d{2}"_s).match(value).hasMatch())
                time.SetText(value.size() == 4 ? u'0' + value : value);
            static_cast<controls::TTimeEdit*>(e.control)->SetFirstTime(time);
        } else {
            // Every other kind goes through setText, which chooses by the control's type.
            setText(e.key, value);
        }
    }
}

void TfrmProtocol2012::setText(const QString& key, const QString& value)
{
    QWidget* control = Entry(key);
    // T checks the box and any other value clears it; a key without a control matches no cast and
    // is ignored.
    if (auto* cb = qobject_cast<QCheckBox*>(control))
        cb->setChecked(value == u"T");
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
}

// The inverse of setText: a check box gives T or empty, and a masked edit gives its text only when
// it holds a digit.
QString TfrmProtocol2012::entryValue(const TEntry& e) const
{
    if (auto* cb = qobject_cast<QCheckBox*>(e.control))
        return cb->isChecked() ? u"T"_s : QString();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(e.control))
        return memo->toPlainText();
    if (auto* masked = qobject_cast<controls::MaskedEntryEdit*>(e.control))
        return hasDigits(masked->Text()) ? masked->Text() : QString();
    // Every control left over is taken to be a line edit.
    return static_cast<QLineEdit*>(e.control)->text();
}

bool TfrmProtocol2012::SaveProtocol()
{
    std::vector<TProtocolEntry> entries;
    for (const TEntry& e : m_entries)
        entries.push_back({e.key, entryValue(e), e.kind == 'M' ? TProtocolEntry::ValueAndMemo : TProtocolEntry::Value});
    return SaveProtocolEntries(m_dm, m_dmNL, m_settings.language, ProtocolID, entries);
}

void TfrmProtocol2012::btnSaveClick()
{
    // Closes only when everything was written; otherwise the user was told and the entries stay
    // open for correction.
    if (SaveProtocol())
        accept();
}

void TfrmProtocol2012::btnPrintClick()
{
    // Saves first, so the printout matches the form; a failed save prints nothing.
    if (!SaveProtocol())
        return;
    PrintProtocol(m_dm, m_dmNL, ProtocolID, ProtocolVersion2012, m_settings, TPrintMode::Print);
}

void TfrmProtocol2012::btnPDFClick()
{
    // Unlike printing, nothing is saved first; the export runs only when the protocol's record
    // exists.
    if (ProtocolExists(m_dmNL, ProtocolID))
        ExportProtocolToPdf(m_dm, m_dmNL, m_settings);
}

void TfrmProtocol2012::edCarrierSelect(const QString& value)
{
    const TLookupKey key = ParseLookupKey(value);
    // A P key copies CARRIER_PLACE, CARRIER_ICO and CARRIER_COUNTRY from that protocol.
    if (key.protocol) {
        for (const char* k : {"CARRIER_PLACE", "CARRIER_ICO", "CARRIER_COUNTRY"})
            setText(QLatin1String(k), ProtocolValue(m_dmNL, key.id, QLatin1String(k)));
        return;
    }
    QStringList row;
    // Columns 1 and 2, the address and TRA_ICO, fill CARRIER_PLACE and CARRIER_ICO; nothing
    // changes when no check list has that ID.
    if (m_dm.QueryRow(u"select TRA_NAME, TRA_ADD, TRA_ICO from chl.dbf where ID=:id"_s, row, {{u"id"_s, key.id}}) > 0) {
        setText(u"CARRIER_PLACE"_s, row.value(1));
        setText(u"CARRIER_ICO"_s, row.value(2));
    }
}

void TfrmProtocol2012::edDriverSelect(const QString& value, int driver)
{
    const QString to = driver == 1 ? u"DRIVER"_s : u"DRIVER2"_s;
    const TLookupKey key = ParseLookupKey(value);
    if (key.protocol) {
        // Values are always read under the first driver's keys; e.g. choosing P5 for driver 2
        // copies protocol 5's DRIVER_ADDRESS into DRIVER2_ADDRESS.
        for (const char* k : {"_ADDRESS", "_OP", "_BIRTH"})
            setText(to + QLatin1String(k), ProtocolValue(m_dmNL, key.id, u"DRIVER"_s + QLatin1String(k)));
        return;
    }
    QStringList row;
    // From a check list only the country is copied.
    if (m_dm.QueryRow(u"select TRA_DRI, TRA_COU from chl.dbf where ID=:id"_s, row, {{u"id"_s, key.id}}) > 0)
        setText(to + u"_COUNTRY"_s, row.value(1));
}

void TfrmProtocol2012::edCheckExecutorSelect(const QString& value, int executor)
{
    // Inspector 1 fills SOD, and inspectors 2 and 3 fill SOD2 and SOD3; the value is always the
    // chosen protocol's SOD, taken from a bare key such as 12.
    const QString to = executor == 1 ? u"SOD"_s : u"SOD"_s + QString::number(executor);
    setText(to, ProtocolValue(m_dmNL, ParseLookupKey(value).id, u"SOD"_s));
}

void TfrmProtocol2012::fillFromPlate(const QString& plateKey, const QStringList& keys)
{
    const QString plate = static_cast<QLineEdit*>(Entry(plateKey))->text();
    // Looks for a protocol that stored the same plate under the same key; ParseLookupKey also
    // reads a number returned as 12.0.
    const QString found = m_dm.QueryValue(
        uR"(select p.PROT_ID from prot_values.dbf p where p."VALUE"=:plate and p.FIELD=:field)"_s,
        {{u"plate"_s, plate}, {u"field"_s, plateKey}});
    // If no protocol has this plate, the entries stay as they are.
    if (found.isEmpty())
        return;
    const int id = ParseLookupKey(found).id;
    for (const QString& k : keys)
        setText(k, ProtocolValue(m_dmNL, id, k));
}

void TfrmProtocol2012::edCarLicplateExit()
{
    fillFromPlate(u"CAR_LICPLATE"_s, {u"CAR_COUNTRY"_s, u"CAR_YEAR"_s, u"CAR_MANUFACT"_s, u"CAR_WEIGHT1"_s});
}

void TfrmProtocol2012::edTrilerLicplateClick()
{
    fillFromPlate(u"TRAILER_LICPLATE"_s, {u"TRAILER_COUNTRY"_s, u"TRAILER_WEIGHT1"_s});
}

}  // namespace checks
