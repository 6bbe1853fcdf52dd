// The components of the main window, placed at their design positions inside the content block
// and the top panel; the first activation scales and centres the block.
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/htmlhelp.h"
#include "controls/scaleform.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "mainwindow/statusbar.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Design size of the content block and height of the top panel.
constexpr QSize BlockSize(780, 560);
constexpr int TopPanelHeight = 64;

template <class T>
T* place(T* widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    return widget;
}

QFrame* framedValue(QFrame* frame)
{
    frame->setFrameShape(QFrame::Box);
    return frame;
}

}  // namespace

void TfrmADR::createComponents()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    ScaleForm1 = new controls::TScaleForm(this);
    HtmlHelp1 = new controls::THtmlHelp(this);
    createTopPanel(central);
    Panel1 = CreateComponent<QFrame>(u"Panel1"_s, central);
    // Panel1 starts at y = 64, right under the top panel, and takes the 780 × 560 design block.
    Panel1->setGeometry(QRect(QPoint(0, TopPanelHeight), BlockSize));
    // The substance tabs take the top 330 pixels of the block. The carriage tabs start at 331 and
    // get the remaining 560 − 331 = 229 pixels, leaving a one-pixel gap between them.
    PageControl2 = place(CreateComponent<QTabWidget>(u"PageControl2"_s, Panel1), 0, 0, BlockSize.width(), 330);
    createSubstancePage();
    // This is connected only after createSubstancePage has added the tabs. Adding the first tab
    // makes QTabWidget emit currentChanged, so PageControl2Change does not run while the window is
    // still being built.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { guarded([&] { PageControl2Change(); }); });
    PageControl1 = place(CreateComponent<QTabWidget>(u"PageControl1"_s, Panel1), 0, 331, BlockSize.width(),
                         BlockSize.height() - 331);
    createLowerPages();

    // The status bar is registered under its name through InsertComponent, as well as getting a Qt
    // object name.
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    InsertComponent(StatusBar1, u"StatusBar1"_s);
    setStatusBar(StatusBar1);
    // The panels of the status bar are painted by StatusBar1DrawPanel, which receives the panel
    // index and its rectangle.
    StatusBar1->SetOnDrawPanel([this](QPainter& painter, int panel, const QRect& rect) {
        StatusBar1DrawPanel(painter, panel, rect);
    });
    // The progress bar lives inside the status bar, shows no percentage text and starts empty.
    ProgressBar2 = CreateComponent<QProgressBar>(u"ProgressBar2"_s, StatusBar1);
    ProgressBar2->setTextVisible(false);
    ProgressBar2->setValue(0);
    // The menus need HtmlHelp1, created above. Navigation places its buttons on Panel2 and
    // TabSheet4 and filters cbText and edNazev, so it must come after the top panel and the
    // substance page.
    createMenus();
    createNavigation();
    createCommands();
    // The window gets room around the block: 780 + 40 = 820 wide and 560 + 64 + 60 = 684 high.
    resize(BlockSize.width() + 40, BlockSize.height() + TopPanelHeight + 60);
}

void TfrmADR::createTopPanel(QWidget* central)
{
    Panel2 = place(CreateComponent<QFrame>(u"Panel2"_s, central), 0, 0, BlockSize.width(), TopPanelHeight);
    cbTyp = place(CreateComponent<controls::TAComboBox>(u"cbTyp"_s, Panel2), 8, 6, 220, 24);
    cbTyp->SetStyle(controls::csDropDownList);
    cbText = place(CreateComponent<controls::TAComboBox>(u"cbText"_s, Panel2), 8, 34, 220, 24);
    cbText->SetStyle(controls::csDropDown);

    // A QButtonGroup is exclusive by default, so checking ADR unchecks RID and the other way
    // round.
    regimeButtons = new QButtonGroup(this);
    const auto regimeButton = [&](const QString& name, const QString& caption, int x) {
        auto* button = place(CreateComponent<QToolButton>(name, Panel2), x, 4, 56, 56);
        button->setText(caption);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(40, 20));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        regimeButtons->addButton(button);
        // A click hands over the button itself, so one handler serves both regimes. A right click
        // reaches btnADRMouseUp through the custom context menu signal.
        connect(button, &QToolButton::clicked, this, [this, button] { guarded([&] { cbVersionChange(button); }); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, button] { guarded([&] { btnADRMouseUp(button); }); });
        return button;
    };
    btnADR = regimeButton(u"btnADR"_s, u"ADR"_s, 240);
    btnRID = regimeButton(u"btnRID"_s, u"RID"_s, 300);
    // PopupMenu3 is created empty here.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(u"PopupMenu3"_s);

    btnPredpisy = place(CreateComponent<QToolButton>(u"btnPredpisy"_s, Panel2), 370, 4, 90, 56);
    // The regulations button opens paragraph 1.1, and the packagings button below opens code 1A1.
    // Whether either is enabled is decided by applyCommandAvailability.
    connect(btnPredpisy, &QToolButton::clicked, this, [this] { guarded([&] { openRegulation(u"1.1"_s); }); });
    btnObaly = place(CreateComponent<QToolButton>(u"btnObaly"_s, Panel2), 462, 4, 90, 56);
    connect(btnObaly, &QToolButton::clicked, this, [this] { guarded([&] { openPackaging(u"1A1"_s); }); });
    for (QToolButton* button : {btnPredpisy, btnObaly})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Nothing shows the year list; the switch keeps it in step.
    lbVersion = place(CreateComponent<QLabel>(u"lbVersion"_s, Panel2), 560, 6, 60, 20);
    cbVersion = place(CreateComponent<controls::TAComboBox>(u"cbVersion"_s, Panel2), 560, 28, 100, 24);
    cbVersion->SetStyle(controls::csDropDownList);
    // Both stay hidden and never show; they exist only so the year switch has a list to keep in
    // step.
    lbVersion->hide();
    cbVersion->hide();
}

void TfrmADR::createSubstancePage()
{
    TabSheet4 = CreateComponent<QWidget>(u"TabSheet4"_s);
    TabSheet6 = CreateComponent<QWidget>(u"TabSheet6"_s);
    TabSheet5 = CreateComponent<QWidget>(u"TabSheet5"_s);
    // Tab order is TabSheet4, TabSheet6, TabSheet5, so index 1 is TabSheet6 and index 2 is
    // TabSheet5. All captions start empty.
    PageControl2->addTab(TabSheet4, QString());
    PageControl2->addTab(TabSheet6, QString());
    PageControl2->addTab(TabSheet5, QString());
    // These headers are 780 − 6 = 774 wide, six pixels narrower than the block.
    Panel3 = place(CreateComponent<QFrame>(u"Panel3"_s, TabSheet6), 0, 0, BlockSize.width() - 6, 64);
    Panel4 = place(CreateComponent<QFrame>(u"Panel4"_s, TabSheet5), 0, 0, BlockSize.width() - 6, 64);
    Panel6 = place(CreateComponent<QFrame>(u"Panel6"_s, TabSheet5), 0, 64, 180, 230);

    edNazev = place(CreateComponent<QLineEdit>(u"edNazev"_s, TabSheet4), 8, 8, BlockSize.width() - 90, 26);
    edNazev->setReadOnly(true);
    flagGroup = new QButtonGroup(this);
    const char* flagNames[] = {"btnLangCZ", "btnLangEN", "btnLangFR", "btnLangDE", "btnLangSK", "btnLangRID", "btnLangPL"};
    for (int tag = 0; tag < 7; ++tag) {
        // The flags sit side by side, 20 pixels apart: tag 0 at x = 8, tag 6 at x = 128.
        auto* flag = place(CreateComponent<QToolButton>(QLatin1String(flagNames[tag]), TabSheet4), 8 + 20 * tag, 38, 20, 16);
        platform::SetTag(flag, tag);
        flag->setCheckable(true);
        // The table maps a tag to an index into LanguageCodes. Tag 2 (FR) takes entry 3 and tag 3
        // (DE) takes entry 2. The 0 at position 5 is never read, because tag 5 shows RID.
        flag->setText(tag == 5 ? u"RID"_s : core::LanguageCodes[size_t(std::array{0, 1, 3, 2, 4, 0, 5}[size_t(tag)])]);
        QFont small = flag->font();
        small.setPointSize(6);
        flag->setFont(small);
        // The group id is the tag, so idClicked hands btnLangCZ1Click the flag's tag. Being
        // exclusive, the group keeps at most one flag checked.
        flagGroup->addButton(flag, tag);
        flagButtons << flag;
    }
    connect(flagGroup, &QButtonGroup::idClicked, this, [this](int tag) { guarded([&] { btnLangCZ1Click(tag); }); });

    const auto caption = [&](const QString& name, int x, int y) {
        // Each caption starts 18 pixels above y and is 36 tall with its text bottom-aligned, so
        // wrapped text ends at y + 18. For y = 62 it spans 44 to 80, ending where its value box at
        // y = 80 begins.
        auto* label = place(CreateComponent<QLabel>(name, TabSheet4), x, y - 18, 115, 36);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return label;
    };
    const auto value = [&](const QString& name, int x, int y, int w) {
        auto* label = place(CreateComponent<QLabel>(name, TabSheet4), x, y, w, 30);
        framedValue(label);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSize(14);
        label->setFont(bold);
        return label;
    };
    // The five caption and value pairs stand in columns 120 pixels apart: 8, 128, 248, 368 and
    // 488.
    Label7 = caption(u"Label7"_s, 8, 62);
    lblCislo = value(u"lblCislo"_s, 8, 80, 90);
    Label1 = caption(u"Label1"_s, 128, 62);
    lblTridy = value(u"lblTridy"_s, 128, 80, 70);
    Label5 = caption(u"Label5"_s, 248, 62);
    lblKlasKod = value(u"lblKlasKod"_s, 248, 80, 90);
    Label6 = caption(u"Label6"_s, 368, 62);
    lblObalSkup = value(u"lblObalSkup"_s, 368, 80, 70);
    Label11 = caption(u"Label11"_s, 488, 62);
    lblKemKod = value(u"lblKemKod"_s, 488, 80, 70);

    btnPDNL = place(CreateComponent<QToolButton>(u"btnPDNL"_s, TabSheet4), 608, 80, 160, 30);
    connect(btnPDNL, &QToolButton::clicked, this, [this] { guarded([&] { btnPDNLClick(); }); });

    GroupBox2 = place(CreateComponent<QGroupBox>(u"GroupBox2"_s, TabSheet4), LabelGroupDesignLeft, 120,
                      LabelGroupDesignWidth, 170);
    for (int i = 1; i <= 5; ++i) {
        // Image1 to Image5 get no geometry here. They are kept in dangerLabels in that order, and
        // their pictures stretch to whatever size they are given.
        auto* image = CreateComponent<QLabel>(u"Image%1"_s.arg(i), GroupBox2);
        image->setScaledContents(true);
        dangerLabels << image;
    }
    // These run after GroupBox2 and the value labels exist, in this order.
    createLabelPanes();
    createSubstanceHeader();
    createChemPanes();
}

void TfrmADR::createLowerPages()
{
    TabSheet1 = CreateComponent<QWidget>(u"TabSheet1"_s);
    TabSheet2 = CreateComponent<QWidget>(u"TabSheet2"_s);
    TabSheet3 = CreateComponent<QWidget>(u"TabSheet3"_s);
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    PageControl1->addTab(TabSheet3, QString());
    Label2 = place(CreateComponent<QLabel>(u"Label2"_s, TabSheet1), 8, 8, 260, 18);
    cbOznaceni = place(CreateComponent<controls::TAComboBox>(u"cbOznaceni"_s, TabSheet1), 8, 30, 60, 24);
    cbOznaceni->SetStyle(controls::csDropDownList);
    createProvisionButtons();
    createCarriagePanes();
}

void TfrmADR::createMenus()
{
    miLang = menuBar()->addMenu(QString());
    miLang->setObjectName(u"miLang"_s);
    // Each item carries its language code as data. All five call miCzechClick with the item
    // itself, so one handler serves every language.
    const std::pair<const char*, const char*> languages[] = {
        {"miCzech", "CZ"}, {"miEnglish", "EN"}, {"miDeutsch", "DE"}, {"miSlovak", "SK"}, {"miPoland", "PL"}};
    for (const auto& [name, code] : languages) {
        QAction* item = miLang->addAction(QString());
        item->setObjectName(QLatin1String(name));
        item->setData(QLatin1String(code));
        connect(item, &QAction::triggered, this, [this, item] { guarded([&] { miCzechClick(item); }); });
        languageItems << item;
    }
    miNL = menuBar()->addMenu(QString());
    miNL->setObjectName(u"miNL"_s);
    Sezamnkladnchlist1 = miNL->addAction(QString(), this, [this] { guarded([this] { Sezamnkladnchlist1Click(); }); });
    Sezamnkladnchlist1->setObjectName(u"Sezamnkladnchlist1"_s);
    createProtocolItems();
    createNoteEditorCommands();
    // The separator parts the items added above from backup, restore and reindex.
    miNL->addSeparator();
    miZaloha = miNL->addAction(QString(), this, [this] { guarded([this] { miZalohaClick(); }); });
    miZaloha->setObjectName(u"miZaloha"_s);
    miObnova = miNL->addAction(QString(), this, [this] { guarded([this] { miObnovaClick(); }); });
    miObnova->setObjectName(u"miObnova"_s);
    Reindextabuleknkladnchlist1 = miNL->addAction(QString(), this, [this] { guarded([this] { Reindextabuleknkladnchlist1Click(); }); });
    Reindextabuleknkladnchlist1->setObjectName(u"Reindextabuleknkladnchlist1"_s);
    createAccidentMenu();
    createCheckMenu();
    miHelp = menuBar()->addMenu(QString());
    miHelp->setObjectName(u"miHelp"_s);
    // The three help items go straight to HtmlHelp1, without guarded, in the order contents,
    // index, search. Like the other menu items, they start without text.
    helpItems << miHelp->addAction(QString(), HtmlHelp1, &controls::THtmlHelp::ShowContents)
              << miHelp->addAction(QString(), HtmlHelp1, &controls::THtmlHelp::ShowIndex)
              << miHelp->addAction(QString(), HtmlHelp1, &controls::THtmlHelp::ShowSearch);
}

}  // namespace mainwindow
