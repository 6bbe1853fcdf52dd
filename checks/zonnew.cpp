/*
 * The editor of one accident report. It is a scrolling form of checkbox groups, text boxes,
 * counters and a growing table of goods rows, with the cover fields fixed above it. Fill loads a
 * stored report, or today's date for a new one, into the widgets. Report gathers the widgets back
 * into a TZONReport, and btnSaveClick checks it, stores it and accepts the dialog. Single-choice
 * groups built by optionGroup are stored as the 1-based number of the ticked box; the other groups
 * are stored as a string of 0 and 1 per box.
 */
#include "checks/zonnew.h"

#include "checks/zonfind.h"
#include "checks/zonstore.h"
#include "consignment/dmnl.h"
#include "controls/eedit.h"
#include "controls/spineedit.h"
#include "controls/timeedit.h"
#include "core/langtext.h"
#include "core/translateform.h"
#include "platform/db/tfield.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"zon"_s;
constexpr const char* kSuffix = "nr";  // property of a row's UN-number box: the entry suffix
// Widths of the goods' columns in zon_latky.dbf, in the order of the row's boxes.
constexpr std::array<int, 7> kItemWidths{4, 10, 3, 30, 2, 50, 1};
// Column names of the seven boxes of a goods row, in box order. The entry's NR is stored
// separately, through the first box.
const QStringList kItemColumns{u"CISLO"_s, u"P3A"_s, u"P4"_s, u"MNOZSTVI"_s, u"ZADR_PROST"_s, u"MATERIAL"_s, u"SELHANI"_s};

// One character per box, 1 for ticked and 0 for not: ticking boxes 1 and 3 of three gives 101.
QString flags(const std::vector<QCheckBox*>& boxes)
{
    QString s;
    for (const QCheckBox* box : boxes)
        s += box->isChecked() ? u'1' : u'0';
    return s;
}

// "1" for the first ticked box, "2" for the second ...; empty when none is ticked.
QString option(const std::vector<QCheckBox*>& boxes)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            return QString::number(i + 1);
    return {};
}

// Reads the string that flags writes. A shorter string leaves the boxes past its end unticked, so
// 10 on four boxes ticks only the first box.
void setFlags(const std::vector<QCheckBox*>& boxes, const QString& value)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(value.mid(qsizetype(i), 1) == u'1');
}

// Ticks only the box whose number the trimmed value names: 3 ticks the third box. An empty or
// out-of-range value unticks them all.
void setOption(const std::vector<QCheckBox*>& boxes, const QString& value)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(value.trimmed() == QString::number(i + 1));
}

}  // namespace

TfrmZONNew::TfrmZONNew(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_settings(settings)
{
    setObjectName(u"frmZONNew"_s);
    platform::SetHelpKeyword(this, u"SNewTitle"_s);
    // The tables are opened here because Fill, the goods picker and the save all work on them.
    OpenZONTables(m_dm);
    createComponents();
}

QString TfrmZONNew::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

void TfrmZONNew::createComponents()
{
    resize(1060, 700);
    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->addWidget(createKind());
    sections->addWidget(createDateAndPlace());
    auto* conditions = new QHBoxLayout;
    // The four topography boxes form two columns of two.
    conditions->addWidget(createChecks(u"gbTopo"_s, u"cbTopo"_s, 4, Topography));
    QWidget* weather = createChecks(u"gbWeather"_s, u"cbWeather"_s, 6, Weather);
    auto* temperature = new QHBoxLayout;
    temperature->addWidget(CreateComponent<QLabel>(u"lbTemp"_s, weather));
    edTemp = CreateComponent<controls::TEEdit>(u"edTemp"_s, weather);
    edTemp->SetMaxLength(10);
    edTemp->setMaximumWidth(80);
    temperature->addWidget(edTemp);
    temperature->addWidget(CreateComponent<QLabel>(u"lbC"_s, weather));
    temperature->addStretch();
    // The six weather boxes fill rows 0 to 2 of their grid, three per column, so the temperature
    // row goes below them in row 3.
    static_cast<QGridLayout*>(weather->layout())->addLayout(temperature, 3, 0, 1, 2);
    conditions->addWidget(weather, 1);
    sections->addLayout(conditions);
    QWidget* description = createChecks(u"gbIncidentDesc"_s, u"cbIncidentDesc"_s, 7, Description);
    auto* descriptionGrid = static_cast<QGridLayout*>(description->layout());
    // The seven description boxes take rows 0 to 3, since rows = (7 + 1) / 2 = 4. That leaves rows
    // 4 and 5 for the caption and memo of the other description.
    descriptionGrid->addWidget(CreateComponent<QLabel>(u"lbIncidentDescOth"_s, description), 4, 0, 1, 2);
    mmPopis = CreateComponent<QPlainTextEdit>(u"mmPopis"_s, description);
    mmPopis->setFixedHeight(60);
    descriptionGrid->addWidget(mmPopis, 5, 0, 1, 2);
    sections->addWidget(description);
    sections->addWidget(createSubstances());
    sections->addWidget(createLegend());
    sections->addStretch();

    // Everything except the cover and the buttons scrolls. Since the content's width follows the
    // window, only vertical scrolling is left.
    ScrollBox1 = CreateComponent<QScrollArea>(u"ScrollBox1"_s, this);
    ScrollBox1->setWidget(content);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->verticalScrollBar()->setValue(0);

    btSave = CreateComponent<QPushButton>(u"btSave"_s, this);
    btCancel = CreateComponent<QPushButton>(u"btCancel"_s, this);
    for (QPushButton* b : {btSave, btCancel})
        b->setAutoDefault(false);
    connect(btSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    // The cover is inserted first, above the scroll area, so it stays visible while the rest
    // scrolls.
    layout->insertWidget(0, createCover());
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(buttons);
}

QWidget* TfrmZONNew::createCover()
{
    auto* box = CreateComponent<QGroupBox>(u"gbCoverLeaf"_s, this);
    auto* grid = new QGridLayout(box);
    // Each caption and box pair takes two grid columns. The width argument is the box's maximum
    // length.
    const auto field = [&](const QString& caption, controls::TEEdit*& edit, const QString& name, int width, int row,
                           int column) {
        auto* label = CreateComponent<QLabel>(caption, box);
        edit = CreateComponent<controls::TEEdit>(name, box);
        edit->SetMaxLength(width);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        return label;
    };
    field(u"lbTransporter"_s, edFirma, u"edFirma"_s, 100, 0, 0);
    field(u"lbAddress"_s, edAdresa, u"edAdresa"_s, 100, 1, 0);
    field(u"lbContact"_s, edKontakt, u"edKontakt"_s, 70, 0, 2);
    field(u"lbTel"_s, edTel, u"edTel"_s, 30, 1, 2);
    field(u"lbFax"_s, edFax, u"edFax"_s, 30, 2, 2);
    // Box columns 1 and 3 share the extra width at a ratio of 3 to 2.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return box;
}

QWidget* TfrmZONNew::createKind()
{
    auto* box = CreateComponent<QGroupBox>(u"gbKind"_s, this);
    auto* grid = new QGridLayout(box);
    cbRailway = CreateComponent<QCheckBox>(u"cbRailway"_s, box);
    auto* wagonCaption = CreateComponent<QLabel>(u"lbTrainNumber"_s, box);
    edWagon = CreateComponent<controls::TEEdit>(u"edWagon"_s, box);
    cbRoad = CreateComponent<QCheckBox>(u"cbRoad"_s, box);
    auto* plateCaption = CreateComponent<QLabel>(u"lbLicplate"_s, box);
    edPlate = CreateComponent<controls::TEEdit>(u"edPlate"_s, box);
    for (controls::TEEdit* e : {edWagon, edPlate})
        e->SetMaxLength(30);
    grid->addWidget(cbRailway, 0, 0);
    grid->addWidget(wagonCaption, 0, 1);
    grid->addWidget(edWagon, 0, 2);
    grid->addWidget(cbRoad, 1, 0);
    grid->addWidget(plateCaption, 1, 1);
    grid->addWidget(edPlate, 1, 2);
    grid->setColumnStretch(2, 1);
    // The wagon fields belong to the railway kind and the plate fields to the road kind.
    // chooseKind enables one set and disables the other.
    m_railFields = {wagonCaption, edWagon};
    m_roadFields = {plateCaption, edPlate};
    // clicked is used, not toggled, so only the user's clicks switch the kind. chooseKind's own
    // setChecked calls don't come back here.
    connect(cbRailway, &QCheckBox::clicked, this, [this] { chooseKind(true); });
    connect(cbRoad, &QCheckBox::clicked, this, [this] { chooseKind(false); });
    return box;
}

QWidget* TfrmZONNew::createDateAndPlace()
{
    auto* box = CreateComponent<QGroupBox>(u"gbDateAndPlace"_s, this);
    auto* layout = new QVBoxLayout(box);
    auto* when = new QHBoxLayout;
    const auto spin = [&](const QString& caption, const QString& name, int low, int high) {
        when->addWidget(CreateComponent<QLabel>(caption, box));
        auto* s = CreateComponent<controls::TSpinEEdit>(name, box);
        s->SetMinValue(low);
        s->SetMaxValue(high);
        when->addWidget(s);
        return s;
    };
    // These are the ranges of the date spins. Report combines their values into one QDate, which
    // is checked only at save.
    spYear = spin(u"lbYear"_s, u"spYear"_s, 1900, 2050);
    spMonth = spin(u"lbMonth"_s, u"spMonth"_s, 1, 12);
    spDay = spin(u"lbDay"_s, u"spDay"_s, 1, 31);
    when->addWidget(CreateComponent<QLabel>(u"lbHour"_s, box));
    edHour = CreateComponent<controls::TTimeEdit>(u"edHour"_s, box);
    when->addWidget(edHour);
    when->addStretch();
    layout->addLayout(when);

    auto* places = new QHBoxLayout;
    auto* rail = CreateComponent<QGroupBox>(u"gbRailTrans"_s, box);
    auto* railGrid = new QGridLayout(rail);
    // Four rail places, stored as the number of the ticked place.
    for (int i = 1; i <= 4; ++i)
        RailPlaces.push_back(CreateComponent<QCheckBox>(u"cbRailTrans%1"_s.arg(i), rail));
    auto* railPlaceCaption = CreateComponent<QLabel>(u"lbPlaceCountry"_s, rail);
    edRailPlace = CreateComponent<controls::TEEdit>(u"edRailPlace"_s, rail);
    edRailPlace->SetMaxLength(70);
    auto* orCaption = CreateComponent<QLabel>(u"lbOr"_s, rail);
    auto* lineCaption = CreateComponent<QLabel>(u"lbRailNumber"_s, rail);
    edLine = CreateComponent<controls::TEEdit>(u"edLine"_s, rail);
    auto* kmCaption = CreateComponent<QLabel>(u"lbKm"_s, rail);
    edKm = CreateComponent<controls::TEEdit>(u"edKm"_s, rail);
    for (controls::TEEdit* e : {edLine, edKm})
        e->SetMaxLength(20);
    // Place 3 is followed by its text box, and place 4 by the line and kilometre boxes.
    railGrid->addWidget(RailPlaces[0], 0, 0, 1, 2);
    railGrid->addWidget(RailPlaces[1], 1, 0, 1, 2);
    railGrid->addWidget(RailPlaces[2], 2, 0, 1, 2);
    railGrid->addWidget(railPlaceCaption, 3, 0);
    railGrid->addWidget(edRailPlace, 3, 1);
    railGrid->addWidget(RailPlaces[3], 4, 0, 1, 2);
    railGrid->addWidget(orCaption, 5, 0, 1, 2);
    railGrid->addWidget(lineCaption, 6, 0);
    railGrid->addWidget(edLine, 6, 1);
    railGrid->addWidget(kmCaption, 7, 0);
    railGrid->addWidget(edKm, 7, 1);
    railGrid->setColumnStretch(1, 1);

    auto* road = CreateComponent<QGroupBox>(u"gbRoadTrans"_s, box);
    auto* roadGrid = new QGridLayout(road);
    for (int i = 1; i <= 3; ++i) {
        RoadPlaces.push_back(CreateComponent<QCheckBox>(u"cbRoadTrans%1"_s.arg(i), road));
        roadGrid->addWidget(RoadPlaces.back(), i - 1, 0, 1, 2);
    }
    auto* roadPlaceCaption = CreateComponent<QLabel>(u"lbRoadPlaceCountry"_s, road);
    platform::SetHelpKeyword(roadPlaceCaption, u"SPlaceCountry"_s);
    edRoadPlace = CreateComponent<controls::TEEdit>(u"edRoadPlace"_s, road);
    edRoadPlace->SetMaxLength(70);
    roadGrid->addWidget(roadPlaceCaption, 3, 0);
    roadGrid->addWidget(edRoadPlace, 3, 1);
    roadGrid->setRowStretch(4, 1);
    roadGrid->setColumnStretch(1, 1);
    places->addWidget(rail, 1);
    places->addWidget(road, 1);
    layout->addLayout(places);

    // The group boxes join their kind's field lists together with their captions and boxes, so a
    // change of kind disables all of them alike.
    m_railFields.insert(m_railFields.end(), {rail, railPlaceCaption, edRailPlace, orCaption, lineCaption, edLine,
                                             kmCaption, edKm});
    m_railFields.insert(m_railFields.end(), RailPlaces.begin(), RailPlaces.end());
    m_roadFields.insert(m_roadFields.end(), {road, roadPlaceCaption, edRoadPlace});
    m_roadFields.insert(m_roadFields.end(), RoadPlaces.begin(), RoadPlaces.end());
    // Each place group allows only one choice.
    optionGroup(RailPlaces);
    optionGroup(RoadPlaces);
    return box;
}

QWidget* TfrmZONNew::createChecks(const QString& group, const QString& keyPrefix, int count,
                                  std::vector<QCheckBox*>& boxes)
{
    auto* box = CreateComponent<QGroupBox>(group, this);
    auto* grid = new QGridLayout(box);
    // Boxes fill column 0 from top to bottom, then column 1. For 7 boxes rows is 4, so box 5 (i =
    // 4) goes to row 0 of column 1.
    const int rows = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(CreateComponent<QCheckBox>(keyPrefix + QString::number(i + 1), box));
        grid->addWidget(boxes.back(), i % rows, i / rows);
    }
    return box;
}

QWidget* TfrmZONNew::createSubstances()
{
    auto* box = CreateComponent<QGroupBox>(u"gbTransportedItems"_s, this);
    auto* layout = new QVBoxLayout(box);
    // Grid row 0 holds the headers, and goods row n sits in grid row n + 1: columns 0 to 6 hold
    // the boxes, 7 the search button and 8 the delete button.
    m_rowGrid = new QGridLayout;
    m_rowGrid->setVerticalSpacing(0);
    const char* headers[] = {"lbUN", "lbP3A", "lbP4", "lbAmounth", "lbZadrPros", "lbMaterial", "lbDruhSelhani"};
    for (int i = 0; i < 7; ++i) {
        auto* header = CreateComponent<QLabel>(QLatin1String(headers[i]), box);
        header->setWordWrap(true);
        header->setAlignment(Qt::AlignCenter);
        m_rowGrid->addWidget(header, 0, i);
    }
    const int stretch[] = {1, 1, 1, 2, 1, 3, 1};
    for (int i = 0; i < 7; ++i)
        m_rowGrid->setColumnStretch(i, stretch[i]);
    layout->addLayout(m_rowGrid);
    // btAddUn must exist before the first row is added, because AddSubstanceRow takes the parent
    // of its widgets from this button's parent.
    btAddUn = CreateComponent<QPushButton>(u"btAddUn"_s, box);
    btAddUn->setAutoDefault(false);
    platform::SetHintKey(btAddUn, u"SNextMatter"_s);
    connect(btAddUn, &QPushButton::clicked, this, [this] { AddSubstanceRow(); });
    auto* add = new QHBoxLayout;
    add->addWidget(btAddUn);
    add->addStretch();
    layout->addLayout(add);
    // Row 0 exists from the start, and DeleteSubstanceRow never removes it.
    AddSubstanceRow();
    return box;
}

int TfrmZONNew::AddSubstanceRow()
{
    // The new row's number is the current count, so rows stay numbered 0 to n-1 without gaps.
    const int index = int(m_rows.size());
    TSubstanceRow row;
    QWidget* parent = btAddUn->parentWidget();
    for (int i = 0; i < 7; ++i) {
        auto* edit = new controls::TEEdit(parent);
        edit->setObjectName(u"edItem%1_%2"_s.arg(index).arg(i));
        // Each box takes its column's width from kItemWidths, for example 4 characters for the UN
        // number.
        edit->SetMaxLength(kItemWidths[size_t(i)]);
        edit->SetAlignment(controls::taCenter);
        m_rowGrid->addWidget(edit, index + 1, i);
        row.edits[size_t(i)] = edit;
    }
    createSubstanceButtons(row, index);
    m_rows.push_back(row);
    // The tab order runs along the row, then on to the next one.
    QWidget* previous = index == 0 ? nullptr : m_rows[size_t(index - 1)].remove;
    for (QWidget* w : std::initializer_list<QWidget*>{row.edits[0], row.edits[1], row.edits[2], row.edits[3],
                                                      row.edits[4], row.edits[5], row.edits[6], row.search, row.remove}) {
        // Row 0 starts the chain with no predecessor. Row n is linked from row n-1's delete
        // button.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    return index;
}

void TfrmZONNew::createSubstanceButtons(TSubstanceRow& row, int index)
{
    QWidget* parent = btAddUn->parentWidget();
    const bool first = index == 0;
    // Only row 0's buttons get component names. Later rows copy their icon, text and tool tip from
    // row 0.
    row.search = first ? CreateComponent<QToolButton>(u"sbUNSearch"_s, parent) : new QToolButton(parent);
    row.remove = first ? CreateComponent<QToolButton>(u"sbDeleteUN"_s, parent) : new QToolButton(parent);
    if (first) {
        platform::SetHintKey(row.search, u"UNSearch"_s);
        platform::SetHintKey(row.remove, u"DeleteUN"_s);
        row.search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        row.remove->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        // Row 0 always stays: it has no delete button to offer.
        row.remove->setVisible(false);
    } else {
        const TSubstanceRow& model = m_rows.front();
        for (auto [to, from] : {std::pair{row.search, model.search}, std::pair{row.remove, model.remove}}) {
            to->setIcon(from->icon());
            to->setText(from->text());
            to->setToolTip(from->toolTip());
        }
    }
    for (QToolButton* b : {row.search, row.remove}) {
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The tag holds the row number and is read at click time. DeleteSubstanceRow removes only
        // the last row's widgets, so every remaining tag still matches its row.
        platform::SetTag(b, index);
    }
    connect(row.search, &QToolButton::clicked, this, [this, b = row.search] { SearchSubstance(platform::Tag(b)); });
    connect(row.remove, &QToolButton::clicked, this, [this, b = row.remove] {
        // The delete is queued: the last row's widgets, possibly this very button, are deleted
        // after the click has returned, not while its signal is still running.
        QMetaObject::invokeMethod(this, [this, i = platform::Tag(b)] { DeleteSubstanceRow(i); }, Qt::QueuedConnection);
    });
    m_rowGrid->addWidget(row.search, index + 1, 7);
    m_rowGrid->addWidget(row.remove, index + 1, 8);
}

void TfrmZONNew::DeleteSubstanceRow(int index)
{
    const int last = int(m_rows.size()) - 1;
    // Row 0 and numbers outside the existing rows are ignored.
    if (index <= 0 || index > last)
        return;
    // Texts and NR values move up one row from the deleted row onward, then the last row's widgets
    // are removed. Deleting row 1 of four copies row 2 into row 1 and row 3 into row 2, then drops
    // row 3's widgets.
    for (int k = index; k < last; ++k) {
        const TSubstanceRow& from = m_rows[size_t(k + 1)];
        TSubstanceRow& to = m_rows[size_t(k)];
        for (size_t i = 0; i < 7; ++i)
            to.edits[i]->setText(from.edits[i]->text());
        to.edits[0]->setProperty(kSuffix, from.edits[0]->property(kSuffix));
    }
    const TSubstanceRow& gone = m_rows.back();
    for (QWidget* w : std::initializer_list<QWidget*>{gone.edits[0], gone.edits[1], gone.edits[2], gone.edits[3],
                                                      gone.edits[4], gone.edits[5], gone.edits[6], gone.search,
                                                      gone.remove}) {
        m_rowGrid->removeWidget(w);
        delete w;
    }
    m_rows.pop_back();
}

void TfrmZONNew::SearchSubstance(int index)
{
    // The picker moves taADR. On OK, the row takes the entry the cursor then points at.
    TfrmZONFind picker(m_dm, m_settings, this);
    picker.SetLanguage(m_language);
    if (picker.exec() == QDialog::Accepted)
        TakeSubstance(index);
}

void TfrmZONNew::TakeSubstance(int index)
{
    // An out-of-range row, or a cursor with no current record, leaves the row unchanged.
    if (index < 0 || index >= int(m_rows.size()) || m_dm.taADR.Eof() || m_dm.taADR.IsEmpty())
        return;
    const TSubstanceRow& row = m_rows[size_t(index)];
    const auto value = [this](const QString& field) { return m_dm.taADR.FieldByName(field)->AsString().trimmed(); };
    row.edits[0]->setText(value(u"CISLO"_s));
    // NR is kept as a property of the UN box and saved with the row, but it is never shown.
    row.edits[0]->setProperty(kSuffix, value(u"NR"_s));
    row.edits[1]->setText(value(u"P3A"_s));
    row.edits[2]->setText(value(u"P4"_s));
    // Focus moves to box 3, the first box the picker leaves untouched.
    row.edits[3]->setFocus();
}

QWidget* TfrmZONNew::createLegend()
{
    pnLegend = CreateComponent<QWidget>(u"pnLegend"_s, this);
    platform::SetTag(pnLegend, -1);
    auto* layout = new QVBoxLayout(pnLegend);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto note = [&](const QString& name, QLayout* into) {
        auto* l = CreateComponent<QLabel>(name, pnLegend);
        l->setWordWrap(true);
        if (auto* box = qobject_cast<QBoxLayout*>(into))
            box->addWidget(l);
        return l;
    };
    note(u"lbHelp1"_s, layout);
    note(u"lbHelp2"_s, layout);
    note(u"lbHelp3"_s, layout);
    // The numbers are those the form asks for; they keep their text in every language.
    const auto numbered = [&](const QString& prefix, int count, int columns) {
        auto* grid = new QGridLayout;
        // Items are laid out in column pairs, number then caption. For 16 items in 4 columns, rows
        // is 4, so item 6 (i = 5) goes to row 1, columns 2 and 3.
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            auto* number = CreateComponent<QLabel>(u"lbNo%1_%2"_s.arg(prefix).arg(i + 1), pnLegend);
            number->setText(QString::number(i + 1));
            platform::SetTag(number, -1);
            auto* caption = CreateComponent<QLabel>(u"lbHelp%1_%2"_s.arg(prefix).arg(i + 1), pnLegend);
            grid->addWidget(number, i % rows, (i / rows) * 2, Qt::AlignRight);
            grid->addWidget(caption, i % rows, (i / rows) * 2 + 1);
        }
        layout->addLayout(grid);
    };
    numbered(u"3"_s, 16, 4);
    note(u"lbHelp4"_s, layout);
    numbered(u"4"_s, 4, 4);
    layout->addWidget(createCause());
    layout->addWidget(createConsequences());
    return pnLegend;
}

QWidget* TfrmZONNew::createCause()
{
    QWidget* box = createChecks(u"gbEventReason"_s, u"cbEventReason"_s, 4, Causes);
    mmPricina = CreateComponent<QPlainTextEdit>(u"mmPricina"_s, box);
    mmPricina->setFixedHeight(50);
    static_cast<QGridLayout*>(box->layout())->addWidget(mmPricina, 2, 0, 1, 2);
    // The cause memo is enabled only while the fourth cause is chosen.
    optionGroup(Causes, [this] { mmPricina->setEnabled(Causes[3]->isChecked()); });
    return box;
}

QWidget* TfrmZONNew::createConsequences()
{
    auto* box = CreateComponent<QGroupBox>(u"gbEventCons"_s, this);
    auto* grid = new QGridLayout(box);
    // Headings span all four columns.
    const auto heading = [&](const QString& name, int row) {
        auto* l = CreateComponent<QLabel>(name, box);
        l->setWordWrap(true);
        grid->addWidget(l, row, 0, 1, 4);
    };
    const auto check = [&](const QString& name, int row, int column, const QString& key = {}) {
        auto* c = CreateComponent<QCheckBox>(name, box);
        if (!key.isEmpty())
            platform::SetHelpKeyword(c, key);
        grid->addWidget(c, row, column);
        return c;
    };
    const auto count = [&](const QString& name, int row, int column) {
        auto* s = CreateComponent<controls::TSpinEEdit>(name, box);
        // A count of persons: negative numbers mean nothing, and the column takes ten digits.
        s->SetMinValue(0);
        s->SetMaxValue(std::numeric_limits<int>::max());
        grid->addWidget(s, row, column);
        return s;
    };
    heading(u"lbEventCons1"_s, 0);
    cbDead = check(u"cbDead"_s, 1, 0);
    spDead = count(u"spDead"_s, 1, 1);
    cbHurt = check(u"cbHurt"_s, 1, 2);
    spHurt = count(u"spHurt"_s, 1, 3);
    heading(u"lbEventCons2"_s, 2);
    // Loss, Damage and Authorities are single choices stored by number. For example, Loss 2 means
    // the second box is ticked.
    Loss = {check(u"cbYes"_s, 3, 0), check(u"cbNo"_s, 3, 1), check(u"cbNearly"_s, 3, 2)};
    heading(u"lbEventCons3"_s, 4);
    Damage = {check(u"cbLT50"_s, 5, 0), check(u"cbGT50"_s, 5, 1)};
    heading(u"lbEventCons4"_s, 6);
    Authorities = {check(u"cbAuthYes"_s, 7, 0, u"SYes"_s), check(u"cbAuthNo"_s, 7, 1, u"SNo"_s)};
    cbEvakuace = check(u"cbEvakuace"_s, 8, 0);
    cbUzavreni = check(u"cbUzavreni"_s, 9, 0);
    // cbEvakuace and cbUzavreni are placed again so that each spans all four columns.
    grid->removeWidget(cbEvakuace);
    grid->removeWidget(cbUzavreni);
    grid->addWidget(cbEvakuace, 8, 0, 1, 4);
    grid->addWidget(cbUzavreni, 9, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    optionGroup(Loss);
    optionGroup(Damage);
    // Choosing Yes enables evacuation and closure. Choosing No disables them and unticks them.
    optionGroup(Authorities, [this] {
        const bool yes = Authorities[0]->isChecked();
        for (QCheckBox* c : {cbEvakuace, cbUzavreni}) {
            c->setEnabled(yes);
            if (Authorities[1]->isChecked())
                c->setChecked(false);
        }
    });
    // Both start disabled until Authorities Yes is chosen or applyGroupRules finds it set.
    cbEvakuace->setEnabled(false);
    cbUzavreni->setEnabled(false);
    return box;
}

// Makes the boxes act as one choice: a click ticks the clicked box and unticks the others.
// Clicking the ticked box ticks it again, so once a choice is made, the mouse can't bring the
// group back to none. The ticks are set with each box's signals blocked, and after runs once all
// of them are set.
void TfrmZONNew::optionGroup(const std::vector<QCheckBox*>& boxes, std::function<void()> after)
{
    for (QCheckBox* clicked : boxes)
        connect(clicked, &QCheckBox::clicked, this, [boxes, clicked, after] {
            for (QCheckBox* box : boxes) {
                const QSignalBlocker block(box);
                box->setChecked(box == clicked);
            }
            if (after)
                after();
        });
}

void TfrmZONNew::chooseKind(bool rail)
{
    QCheckBox* chosen = rail ? cbRailway : cbRoad;
    QCheckBox* other = rail ? cbRoad : cbRailway;
    {
        // The other box's signals are blocked while it is unticked.
        const QSignalBlocker block(other);
        other->setChecked(false);
    }
    // The chosen box is ticked again, because a click on the already-ticked kind has just unticked
    // it.
    chosen->setChecked(true);
    // Disabled fields keep their text: the report stores them all the same.
    for (QWidget* w : rail ? m_roadFields : m_railFields)
        w->setEnabled(false);
    for (QWidget* w : rail ? m_railFields : m_roadFields)
        w->setEnabled(true);
}

// Fill sets these groups with setOption, which fires no clicks, so the click rules of Authorities
// and Causes are applied here. Evacuation and closure follow Yes. The cause memo is changed only
// when some cause is set.
void TfrmZONNew::applyGroupRules()
{
    const bool yes = Authorities[0]->isChecked();
    cbEvakuace->setEnabled(yes);
    cbUzavreni->setEnabled(yes);
    if (!option(Causes).isEmpty())
        mmPricina->setEnabled(Causes[3]->isChecked());
}

void TfrmZONNew::SetLanguage(const QString& language)
{
    m_language = language;
    core::TranslateForm(m_dm.taLang, this, kSection, language);
    // Rows after row 0 have unnamed buttons, so after TranslateForm they take row 0's tool tips.
    for (const TSubstanceRow& row : m_rows)
        for (auto [to, from] : {std::pair{row.search, m_rows.front().search}, std::pair{row.remove, m_rows.front().remove}})
            to->setToolTip(from->toolTip());
}

void TfrmZONNew::Fill(int reportId)
{
    // A new report gets today's date, an empty time and ID 0. The ID given to Fill is not used.
    if (NewReport) {
        m_reportId = 0;
        const QDate today = QDate::currentDate();
        spYear->SetValue(today.year());
        spMonth->SetValue(today.month());
        spDay->SetValue(today.day());
        edHour->SetFirstTime(core::TTime());
        return;
    }
    const TZONReport report = ReadZONReport(m_dm, reportId);
    m_reportId = reportId;
    // Text columns are trimmed. The memos POPIS_T and PRICINA_T below are loaded without trimming.
    const auto t = [&](const char* column) { return report.text(QLatin1String(column)).trimmed(); };
    edFirma->setText(t("FIRMA"));
    edAdresa->setText(t("ADRESA"));
    edKontakt->setText(t("KONTAKT"));
    edTel->setText(t("TEL"));
    edFax->setText(t("FAX"));
    // DRUH Z picks the railway kind and S the road kind. Any other value leaves both unticked and
    // both field sets as they were.
    if (t("DRUH") == u"Z")
        chooseKind(true);
    if (t("DRUH") == u"S")
        chooseKind(false);
    // REG goes only to the box of the chosen kind; the other box is emptied.
    edWagon->setText(cbRailway->isChecked() ? t("REG") : QString());
    edPlate->setText(cbRoad->isChecked() ? t("REG") : QString());
    setOption(RailPlaces, t("R_MISTO"));
    edRailPlace->setText(t("R_MISTO_T"));
    edLine->setText(t("R_TRAT"));
    edKm->setText(t("R_TRAT_KM"));
    setOption(RoadPlaces, t("A_MISTO"));
    edRoadPlace->setText(t("A_MISTO_T"));
    const QDate date = report.values.value(u"DATUM"_s).toDate();
    // An invalid or missing date leaves the spins at their current values.
    if (date.isValid()) {
        spYear->SetValue(date.year());
        spMonth->SetValue(date.month());
        spDay->SetValue(date.day());
    }
    core::TTime time;
    time.SetText(t("CAS"));
    edHour->SetFirstTime(time);
    setFlags(Topography, t("MISTOPIS"));
    setFlags(Weather, t("POCASI"));
    setFlags(Description, t("POPIS"));
    setFlags({cbEvakuace, cbUzavreni}, t("ORGANY_ANO"));
    edTemp->setText(t("TEPLOTA"));
    mmPopis->setPlainText(report.text(u"POPIS_T"_s));
    setOption(Causes, t("PRICINA"));
    mmPricina->setPlainText(report.text(u"PRICINA_T"_s));
    cbDead->setChecked(t("MRTVI") == u"1");
    cbHurt->setChecked(t("ZRANENI") == u"1");
    spDead->SetValue(report.values.value(u"MRTVI_P"_s).toInt());
    spHurt->SetValue(report.values.value(u"ZRANENI_P"_s).toInt());
    setOption(Loss, t("UNIK"));
    setOption(Damage, t("SKODY"));
    setOption(Authorities, t("ORGANY"));
    applyGroupRules();
    // Row 0 already exists, so each item after the first adds a row; this needs a form that still
    // has only row 0. A report without items leaves row 0 empty.
    for (size_t i = 0; i < report.items.size(); ++i) {
        if (i > 0)
            AddSubstanceRow();
        const TSubstanceRow& row = m_rows[i];
        for (int c = 0; c < 7; ++c)
            row.edits[size_t(c)]->setText(report.items[i].value(kItemColumns[c]).trimmed());
        row.edits[0]->setProperty(kSuffix, report.items[i].value(u"NR"_s).trimmed());
    }
}

bool TfrmZONNew::Execute(int reportId)
{
    // Fill runs before exec, so the widgets hold the report before the dialog is shown.
    Fill(reportId);
    exec();
    // The result is true only when btnSaveClick stored the report. Cancel or closing the window
    // leaves it false.
    return m_saved;
}

TZONReport TfrmZONNew::Report() const
{
    TZONReport report;
    report.id = m_reportId;
    QVariantMap& v = report.values;
    v[u"FIRMA"_s] = edFirma->text();
    v[u"ADRESA"_s] = edAdresa->text();
    v[u"KONTAKT"_s] = edKontakt->text();
    v[u"TEL"_s] = edTel->text();
    v[u"FAX"_s] = edFax->text();
    // A space stands for no kind, and REG is then empty.
    v[u"DRUH"_s] = cbRailway->isChecked() ? u"Z"_s : cbRoad->isChecked() ? u"S"_s : u" "_s;
    v[u"REG"_s] = cbRailway->isChecked() ? edWagon->text() : cbRoad->isChecked() ? edPlate->text() : QString();
    // The date is built without checking: 31 February gives an invalid QDate, which btnSaveClick
    // rejects.
    v[u"DATUM"_s] = QDate(spYear->Value(), spMonth->Value(), spDay->Value());
    v[u"CAS"_s] = edHour->Text();
    // option gives an empty string when no place is ticked.
    v[u"R_MISTO"_s] = option(RailPlaces);
    v[u"R_MISTO_T"_s] = edRailPlace->text();
    v[u"R_TRAT"_s] = edLine->text();
    v[u"R_TRAT_KM"_s] = edKm->text();
    v[u"A_MISTO"_s] = option(RoadPlaces);
    v[u"A_MISTO_T"_s] = edRoadPlace->text();
    v[u"MISTOPIS"_s] = flags(Topography);
    v[u"POCASI"_s] = flags(Weather);
    v[u"TEPLOTA"_s] = edTemp->text();
    v[u"POPIS"_s] = flags(Description);
    v[u"POPIS_T"_s] = mmPopis->toPlainText();
    v[u"PRICINA"_s] = option(Causes);
    v[u"PRICINA_T"_s] = mmPricina->toPlainText();
    v[u"MRTVI"_s] = flags({cbDead});
    v[u"MRTVI_P"_s] = spDead->Value();
    v[u"ZRANENI"_s] = flags({cbHurt});
    v[u"ZRANENI_P"_s] = spHurt->Value();
    v[u"UNIK"_s] = option(Loss);
    v[u"SKODY"_s] = option(Damage);
    v[u"ORGANY"_s] = option(Authorities);
    v[u"ORGANY_ANO"_s] = flags({cbEvakuace, cbUzavreni});
    // Every row is collected, empty rows included.
    for (const TSubstanceRow& row : m_rows) {
        TZONItem item;
        for (int c = 0; c < 7; ++c)
            item.insert(kItemColumns[c], row.edits[size_t(c)]->text());
        item.insert(u"NR"_s, row.edits[0]->property(kSuffix).toString());
        report.items.push_back(item);
    }
    return report;
}

bool TfrmZONNew::btnSaveClick()
{
    TZONReport report = Report();
    // For example, day 31 in April fails here before anything is stored, and focus moves to the
    // day spin.
    if (!report.values.value(u"DATUM"_s).toDate().isValid()) {
        platform::ShowMessage(text(u"SBadDate"_s));
        spDay->setFocus();
        return false;
    }
    try {
        // ZONUnstorableValue returns the name of a value that can't be stored. That name goes into
        // the SNotStorable text, and nothing is saved.
        if (const QString bad = ZONUnstorableValue(m_dm, report); !bad.isEmpty()) {
            platform::ShowMessage(platform::formatReportText(text(u"SNotStorable"_s), {bad}));
            return false;
        }
        // The stored report's number is kept, so after the dialog closes the list can find the
        // report, new reports included.
        m_reportId = SaveZONReport(m_dm, report);
    } catch (const std::exception& error) {
        // Any std::exception from the check or the save is shown after the SSaveFailed text, and
        // the dialog stays open for another try.
        platform::ShowMessage(text(u"SSaveFailed"_s) + u'\n' + QString::fromUtf8(error.what()));
        return false;
    }
    // m_saved is set only here, after the store has succeeded.
    m_saved = true;
    accept();
    return true;
}

}  // namespace checks
