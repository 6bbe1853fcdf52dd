/*
 * Main window of the regulation viewer: a toolbar, the contents tree or the search panel beside
 * the browser page, and a version label in the status bar. The constructor builds the widgets and
 * menus first, then the contents and the first page, then availability, language texts and the
 * year colour; SetLanguage needs the menus and buttons to exist already. The year, regime and
 * language indexes pick entries of core's availability table, and ApplyAvailability rebuilds the
 * menus from it after each change. Commands that read the tables run through guarded, which passes
 * them to core::AtHandlerEdge together with the LANG table and the current language.
 */
#include "viewers/regulations/frmodkazy.h"

#include "controls/alistbox.h"
#include "controls/eedit.h"
#include "controls/tagtreeview.h"
#include "core/config.h"
#include "core/handleredge.h"
#include "core/langtext.h"
#include "platform/browser/browserview.h"
#include "platform/color.h"
#include "viewers/regulations/chapterbook.h"

#include "velmar_version.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace regulations {

namespace {

// One width for both the contents tree and the search panel, so swapping one for the other keeps
// the page's width.
constexpr int PanelWidth = 200;

// The languages of the language menu, with their LANG.dbf names.
struct TLanguageItem {
    const char* code;
    const char* key;
};
// SetLanguage pairs each language-menu action with the entry at the same index, so this array and
// the menu must keep the same order.
constexpr TLanguageItem LanguageItems[] = {
    {"CZ", "SCzech"}, {"EN", "SEnglish"}, {"DE", "SDeutsch"}, {"SK", "SSlovak"}, {"PL", "SPolish"}};

// An unknown code maps to index 0, so availability falls back to the first language.
int languageIndexOf(const QString& code)
{
    const auto found = std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), code);
    return found == core::LanguageCodes.end() ? 0 : int(found - core::LanguageCodes.begin());
}

// A flat table, year first, then regime, then language. For example, year 2, regime 1 and language
// 3 give 2·18 + 1·6 + 3 = 45. at() throws for an index past the end.
bool available(int year, int regime, int language)
{
    return core::AvailabilityTable.at(size_t(year * 18 + regime * 6 + language));
}

}  // namespace

TfrmOdkazy::TfrmOdkazy(platform::TTable& lang, TChapterBook& book, const TAgreementBoxes* boxes,
                       const QString& language, bool htmlFromFile, const TViewerCommandLine& start, QWidget* parent)
    : platform::TMainForm(parent)
    , m_lang(lang)
    , m_book(book)
    , m_boxes(boxes)
    , m_htmlFromFile(htmlFromFile)
    , m_language(start.language.isEmpty() ? language : start.language)
    , m_yearIndex(start.yearIndex.value_or(core::ProductYearIndex))
    , m_regimeIndex(start.regimeIndex.value_or(0))
    , m_contentsItem(start.contentsItem.value_or(-1))
{
    createComponents();
    createMenus();
    BuildContents();
    // Without a paragraph, page 1.1 opens at its own anchor.
    if (start.paragraph.isEmpty()) {
        ShowPage(QStringLiteral("1.1"), QStringLiteral("1.1"));
    } else {
        showChapter(start.paragraph);
    }
    ApplyAvailability();
    SetLanguage(m_language);
    updateColours();
    resize(1200, 700);
}

TfrmOdkazy::~TfrmOdkazy()
{
    // The children outlive this part of the form; their last events must not reach it.
    edHledatKap->removeEventFilter(this);
    WebBrowser1->removeEventFilter(this);
    if (QWidget* proxy = WebBrowser1->focusProxy())
        proxy->removeEventFilter(this);
}

QString TfrmOdkazy::Version() const
{
    // Joins the year number and the regime letter, for example the first RegVersions entry
    // followed by the first RegulationSetLetters entry for indexes 0 and 0.
    return QString::number(core::RegVersions.at(size_t(m_yearIndex))) + core::RegulationSetLetters.at(size_t(m_regimeIndex));
}

void TfrmOdkazy::guarded(const std::function<void()>& handler)
{
    // Table-reading handlers go through here, so AtHandlerEdge gets the LANG table and the
    // language current at call time.
    core::AtHandlerEdge(m_lang, m_language, handler);
}

QString TfrmOdkazy::text(const QString& key, const QString& section) const
{
    // Texts follow m_language, so SetLanguage sets it before it reads any label.
    return core::LangText(m_lang, key, section, m_language);
}

QToolButton* TfrmOdkazy::addToolButton(const QString& name, const QString& iconName)
{
    auto* button = CreateComponent<QToolButton>(name, ToolBar1);
    button->setIcon(QIcon::fromTheme(iconName));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Wider where a language needs it.
    button->setMinimumSize(84, 44);
    ToolBar1->addWidget(button);
    return button;
}

void TfrmOdkazy::createComponents()
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-dictionary")));
    ToolBar1 = CreateComponent<QToolBar>(QStringLiteral("ToolBar1"), this);
    ToolBar1->setMovable(false);
    ToolBar1->setAutoFillBackground(true);
    addToolBar(ToolBar1);
    btnZpet = addToolButton(QStringLiteral("btnZpet"), QStringLiteral("go-previous"));
    btnVpred = addToolButton(QStringLiteral("btnVpred"), QStringLiteral("go-next"));
    ToolBar1->addSeparator();
    btnMinKap = addToolButton(QStringLiteral("btnMinKap"), QStringLiteral("go-up"));
    btnDalKap = addToolButton(QStringLiteral("btnDalKap"), QStringLiteral("go-down"));
    ToolBar1->addSeparator();
    btnObsah = addToolButton(QStringLiteral("btnObsah"), QStringLiteral("view-list-tree"));
    btnHledat = addToolButton(QStringLiteral("btnHledat"), QStringLiteral("edit-find"));
    btnChanges = addToolButton(QStringLiteral("btnChanges"), QStringLiteral("format-text-strikethrough"));
    ToolButton2 = addToolButton(QStringLiteral("ToolButton2"), QStringLiteral("document-print"));
    ToolBar1->addSeparator();
    btnLang = addToolButton(QStringLiteral("btnLang"), QStringLiteral("preferences-desktop-locale"));
    ToolBar1->addSeparator();
    ToolButton3 = addToolButton(QStringLiteral("ToolButton3"), QStringLiteral("window-close"));
    // Contents, search and change marks are toggles. Contents and changes start checked, matching
    // the tree shown and the search panel hidden below.
    for (QToolButton* toggle : {btnObsah, btnHledat, btnChanges})
        toggle->setCheckable(true);
    btnObsah->setChecked(true);
    btnChanges->setChecked(true);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TagTreeView1 = CreateComponent<controls::TTagTreeView>(QStringLiteral("TagTreeView1"), central);
    TagTreeView1->setFixedWidth(PanelWidth);
    TagTreeView1->setHeaderHidden(true);
    paHledani = CreateComponent<QWidget>(QStringLiteral("paHledani"), central);
    paHledani->setFixedWidth(PanelWidth);
    // Hidden at the start because btnHledat starts unchecked.
    paHledani->hide();
    auto* search = new QVBoxLayout(paHledani);
    search->setContentsMargins(4, 4, 4, 4);
    Label1 = CreateComponent<QLabel>(QStringLiteral("Label1"), paHledani);
    Label1->setWordWrap(true);
    edHledatKap = CreateComponent<controls::TEEdit>(QStringLiteral("edHledatKap"), paHledani);
    cbHledat = CreateComponent<QCheckBox>(QStringLiteral("cbHledat"), paHledani);
    AListBox1 = CreateComponent<controls::THintListBox>(QStringLiteral("AListBox1"), paHledani);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPixelSize(13);
    AListBox1->setFont(listFont);
    ProgressBar1 = CreateComponent<QProgressBar>(QStringLiteral("ProgressBar1"), paHledani);
    ProgressBar1->setTextVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, edHledatKap, cbHledat})
        search->addWidget(w);
    // The hit list takes the spare height, and the progress bar stays at the bottom.
    search->addWidget(AListBox1, 1);
    search->addWidget(ProgressBar1);
    WebBrowser1 = CreateComponent<platform::BrowserView>(QStringLiteral("WebBrowser1"), central);
    row->addWidget(TagTreeView1);
    row->addWidget(paHledani);
    row->addWidget(WebBrowser1, 1);
    setCentralWidget(central);

    lblVersion = CreateComponent<QLabel>(QStringLiteral("lblVersion"), this);
    statusBar()->addWidget(lblVersion);

    // Back passes true and forward passes false to HistoryStep. For the chapter buttons, btnDalKap
    // steps forward.
    connect(btnZpet, &QToolButton::clicked, this, [this] { guarded([=] { HistoryStep(true); }); });
    connect(btnVpred, &QToolButton::clicked, this, [this] { guarded([=] { HistoryStep(false); }); });
    connect(btnMinKap, &QToolButton::clicked, this, [this] { guarded([=] { ChapterStep(false); }); });
    connect(btnDalKap, &QToolButton::clicked, this, [this] { guarded([=] { ChapterStep(true); }); });
    // The panel toggles only change visibility and read no table, so they skip guarded.
    connect(btnObsah, &QToolButton::clicked, this, [this] { togglePanel(true); });
    connect(btnHledat, &QToolButton::clicked, this, [this] { togglePanel(false); });
    // The commands read the tables: each runs at the edge of the event loop.
    const auto atEdge = [this](void (TfrmOdkazy::*handler)()) {
        // Turns a member function into a slot that runs it through guarded.
        return [this, handler] { guarded([=] { (this->*handler)(); }); };
    };
    // toggled also fires when the check state is set from code, not only on a click.
    connect(btnChanges, &QToolButton::toggled, this,
            [this](bool shown) { guarded([=] { SetChangesShown(shown); }); });
    connect(ToolButton2, &QToolButton::clicked, this, atEdge(&TfrmOdkazy::PrintPage));
    ToolButton2->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the print button opens the preview instead.
    connect(ToolButton2, &QWidget::customContextMenuRequested, this, atEdge(&TfrmOdkazy::PreviewPage));
    connect(ToolButton3, &QToolButton::clicked, this, &QWidget::close);
    connect(TagTreeView1, &QTreeWidget::itemClicked, this, atEdge(&TfrmOdkazy::contentsClicked));
    connect(AListBox1, &QListWidget::itemClicked, this,
            [this] { guarded([=] { ShowHit(AListBox1->currentRow()); }); });
    // Enter runs the search; eventFilter also runs it when the field loses focus.
    connect(edHledatKap, &QLineEdit::returnPressed, this, atEdge(&TfrmOdkazy::RunSearch));
    edHledatKap->installEventFilter(this);
    WebBrowser1->setLinkHandler([this](const QString& target) { guarded([&] { FollowLink(target); }); });
    // Keys typed in the page reach the engine's own widget first.
    WebBrowser1->installEventFilter(this);
    if (QWidget* proxy = WebBrowser1->focusProxy())
        proxy->installEventFilter(this);
    // A loaded page can bring a new focus proxy, so the filter is installed on whichever proxy the
    // page has after each load.
    connect(WebBrowser1, &platform::BrowserView::pageLoaded, this, [this] {
        if (QWidget* proxy = WebBrowser1->focusProxy())
            proxy->installEventFilter(this);
    });
}

void TfrmOdkazy::createMenus()
{
    PopupMenu1 = CreateComponent<QMenu>(QStringLiteral("PopupMenu1"), this);
    // The actions are also added to the form below, so their shortcuts work anywhere in the
    // window.
    miCopy = CreateComponent<QAction>(QStringLiteral("miCopy"), PopupMenu1);
    miCopy->setShortcut(QKeySequence::Copy);
    connect(miCopy, &QAction::triggered, this, [this] { CopySelection(); });
    miSelectAll = CreateComponent<QAction>(QStringLiteral("miSelectAll"), PopupMenu1);
    miSelectAll->setShortcut(QKeySequence::SelectAll);
    connect(miSelectAll, &QAction::triggered, this, &TfrmOdkazy::SelectAll);
    PopupMenu1->addActions({miCopy, miSelectAll});
    PopupMenu1->addSeparator();
    miVersion = CreateComponent<QMenu>(QStringLiteral("miVersion"), PopupMenu1);
    PopupMenu1->addMenu(miVersion);
    PopupMenu1->addSeparator();
    // An exclusive group, so one regime is checked at a time; ApplyAvailability sets which one.
    RegimeItems = new QActionGroup(this);
    const QStringList regimeNames{QStringLiteral("mirtADR"), QStringLiteral("mirtRID"), QStringLiteral("mirtADRN")};
    for (int regime = 0; regime < 3; ++regime) {
        // The names, RegulationSetNames and the stored data all use the regime index 0 to 2 in the
        // same order.
        QAction* item = CreateComponent<QAction>(regimeNames[regime], PopupMenu1);
        item->setText(core::RegulationSetNames.at(size_t(regime)));
        item->setCheckable(true);
        item->setData(regime);
        RegimeItems->addAction(item);
        PopupMenu1->addAction(item);
        connect(item, &QAction::triggered, this, [this, regime] { guarded([=] { SelectRegime(regime); }); });
    }
    WebBrowser1->setPopupMenu(PopupMenu1);
    addActions({miCopy, miSelectAll});

    LanguageMenu = CreateComponent<QMenu>(QStringLiteral("LanguageMenu"), this);
    for (const TLanguageItem& language : LanguageItems) {
        QAction* item = LanguageMenu->addAction(QString());
        // The code stored here lets ApplyAvailability find each entry's language.
        item->setData(QString::fromLatin1(language.code));
        connect(item, &QAction::triggered, this, [this, code = QString::fromLatin1(language.code)] {
            // A new language rebuilds the contents and reloads the current page at its current
            // anchor.
            guarded([=] {
                SetLanguage(code);
                BuildContents();
                ShowPage(m_currentPage, m_currentAnchor);
            });
        });
    }
    btnLang->setMenu(LanguageMenu);
    btnLang->setPopupMode(QToolButton::InstantPopup);
    // Outside the page, the right button offers the languages.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { LanguageMenu->popup(mapToGlobal(at)); });
}

void TfrmOdkazy::SetLanguage(const QString& language)
{
    m_language = language;
    // Availability comes first, because the years and regimes offered depend on the language.
    ApplyAvailability();
    setWindowTitle(text(QStringLiteral("STitle")));
    const std::pair<QToolButton*, const char*> buttons[] = {
        {btnZpet, "SPrev"},         {btnVpred, "SNext"},       {btnMinKap, "SPrevChapter"},
        {btnDalKap, "SNextChapter"}, {btnObsah, "SContent"},    {btnHledat, "SLookFor"},
        {ToolButton2, "SPrint"},     {ToolButton3, "SClose"}};
    for (const auto& [button, key] : buttons)
        button->setText(text(QString::fromLatin1(key)));
    // The button names the action it would take, so it reads "hide" while the marks are shown.
    btnChanges->setText(text(btnChanges->isChecked() ? QStringLiteral("hide_changes") : QStringLiteral("show_changes")));
    Label1->setText(text(QStringLiteral("SFindADR")));
    cbHledat->setText(text(QStringLiteral("SFindContent")));
    miCopy->setText(text(QStringLiteral("SCopy")));
    miSelectAll->setText(text(QStringLiteral("SSelectAll")));
    miVersion->setTitle(text(QStringLiteral("SVersion"), QStringLiteral("main")));
    btnLang->setText(text(QStringLiteral("SLanguage"), QStringLiteral("main")));
    const QList<QAction*> items = LanguageMenu->actions();
    // Indexes LanguageItems by menu position, so the menu must hold exactly these actions in this
    // order.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(text(QString::fromLatin1(LanguageItems[i].key), QStringLiteral("main")));
    lblVersion->setText(text(QStringLiteral("SProgramVersion")) + QLatin1Char(' ') + QStringLiteral(VELMAR_VERSION));
}

void TfrmOdkazy::ApplyAvailability()
{
    const int languageIndex = languageIndexOf(m_language);
    for (QAction* item : LanguageMenu->actions())
        item->setVisible(available(m_yearIndex, m_regimeIndex, languageIndexOf(item->data().toString())));
    // clear() deletes the previous year actions, and the list is rebuilt from scratch.
    miVersion->clear();
    auto* years = new QActionGroup(miVersion);
    for (int year = 0; year < int(core::RegVersions.size()); ++year) {
        // Years that lack the current regime and language are not listed.
        if (!available(year, m_regimeIndex, languageIndex))
            continue;
        QAction* item = miVersion->addAction(core::ProductYears.at(size_t(year)));
        item->setData(core::RegVersions.at(size_t(year)));
        item->setCheckable(true);
        // Only the current year is checked; if it is not listed, no year is checked.
        item->setChecked(year == m_yearIndex);
        years->addAction(item);
        connect(item, &QAction::triggered, this, [this, year] { guarded([=] { SelectYear(year); }); });
    }
    for (QAction* item : RegimeItems->actions()) {
        const int regime = item->data().toInt();
        // The inland-waterways text is not part of the system.
        item->setEnabled(regime != 2 && available(m_yearIndex, regime, languageIndex));
        item->setChecked(regime == m_regimeIndex);
    }
}

void TfrmOdkazy::updateColours()
{
    QPalette colours = ToolBar1->palette();
    // Each year has its own toolbar colour, stored in BGR order.
    colours.setColor(QPalette::Window, platform::colorFromBgr(core::RegVersionColors.at(size_t(m_yearIndex))));
    ToolBar1->setPalette(colours);
    // Change marks compare with an older edition, which the first two years lack.
    btnChanges->setEnabled(m_yearIndex > 1);
}

void TfrmOdkazy::SelectYear(int yearIndex)
{
    // Availability is recomputed before the reload, so the menus match the new year.
    m_yearIndex = yearIndex;
    ApplyAvailability();
    ReloadRegulation();
}

void TfrmOdkazy::SelectRegime(int regimeIndex)
{
    // Same order as SelectYear: menus first, then the text of the new regime.
    m_regimeIndex = regimeIndex;
    ApplyAvailability();
    ReloadRegulation();
}

void TfrmOdkazy::SetContentsItem(int item)
{
    // The same item again leaves the contents as they are, with no rebuild.
    if (item == m_contentsItem)
        return;
    m_contentsItem = item;
    BuildContents();
}

void TfrmOdkazy::togglePanel(bool contents)
{
    QToolButton* own = contents ? btnObsah : btnHledat;
    QToolButton* other = contents ? btnHledat : btnObsah;
    QWidget* ownPanel = contents ? static_cast<QWidget*>(TagTreeView1) : paHledani;
    QWidget* otherPanel = contents ? paHledani : static_cast<QWidget*>(TagTreeView1);
    // The panels exclude each other: turning one on unchecks and hides the other.
    if (own->isChecked() && other->isChecked()) {
        other->setChecked(false);
        otherPanel->hide();
    }
    ownPanel->setVisible(own->isChecked());
    // Opening the search panel puts the cursor in the search field.
    if (!contents && own->isChecked())
        edHledatKap->setFocus();
}

void TfrmOdkazy::showEvent(QShowEvent* event)
{
    platform::TMainForm::showEvent(event);
    // The first time the window is on the screen it answers that it is ready.
    m_ready = 1;
}

bool TfrmOdkazy::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the search field remembers its text, and leaving it starts the search. Events here
    // are never consumed.
    if (watched == edHledatKap) {
        if (event->type() == QEvent::FocusIn)
            m_rememberedSearch = edHledatKap->text();
        else if (event->type() == QEvent::FocusOut)
            RunSearch();
        return false;
    }
    // ShortcutOverride is handled too, so keys bound to shortcuts are caught before a shortcut
    // fires.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Escape during a search sets the flag the search reads and is swallowed. This works in every
    // watched widget, not only the page.
    if (key->key() == Qt::Key_Escape && m_searching) {
        m_cancelSearch = true;
        return true;
    }
    // The keys below are handled only in the page or its focus proxy.
    if (watched != WebBrowser1 && watched != WebBrowser1->focusProxy())
        return false;
    // In the page: Ctrl+C copies without the change marks, Ctrl+N opens no second window and F5
    // reloads nothing.
    const bool control = key->modifiers().testFlag(Qt::ControlModifier);
    if (key->key() == Qt::Key_F5 || (control && key->key() == Qt::Key_N)) {
        event->accept();
        return true;
    }
    if (control && key->key() == Qt::Key_C) {
        event->accept();
        // The copy runs once, on the KeyPress. The accepted ShortcutOverride keeps the miCopy
        // shortcut from firing as well, and F5 and Ctrl+N are stopped the same way.
        if (event->type() == QEvent::KeyPress)
            CopySelection();
        return true;
    }
    return false;
}

}  // namespace regulations
