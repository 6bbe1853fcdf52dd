/*
 * Main window of the packagings viewer. It shows one row of the obaly table at a time, filtered to
 * the regulation year in the run state. Every way of moving, whether contents tree, history
 * buttons, row steps, search hits, links or messages from other programs, only moves the table
 * cursor. The AfterScroll hook set by hookPage then rebuilds the page through BuildPackagingPage
 * and shows it, so the hook must be on for a move to redraw anything. Commands run through
 * guarded, and messages from other programs are acted on only once the first show has set m_ready.
 */
#include "viewers/packagings/frmobaly.h"

#include "controls/alistbox.h"
#include "controls/eedit.h"
#include "controls/tagtreeview.h"
#include "core/cipheredtext.h"
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/fileroutines.h"
#include "core/handleredge.h"
#include "core/htmlbrowser.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "core/messagepacking.h"
#include "core/pagelink.h"
#include "core/regulationselect.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/sysinfo.h"
#include "core/translateform.h"
#include "platform/browser/browserview.h"
#include "platform/color.h"
#include "platform/db/tfield.h"
#include "platform/db/ttable.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "viewers/packagings/frmshowhtml.h"
#include "viewers/packagings/packagingcontents.h"
#include "viewers/packagings/packagingstart.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace packagings {

using namespace Qt::Literals::StringLiterals;

namespace {

// Section of the language table for the window's own texts; PageSection serves the texts of the
// composed page through text().
const QString FormSection = u"cases"_s;
const QString PageSection = u"obaly"_s;

// The side panels take this width when shown.
constexpr int PanelWidth = 200;

// Wraps every occurrence of the search text (any letter case) in a marked span and scrolls the first
// into view; answers the number of occurrences.
const QString HighlightScript = uR"((function (needle) {
  if (!needle || !document.body) return 0;
  var lower = needle.toLowerCase();
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
  var nodes = [], node, count = 0, first = null;
  while ((node = walker.nextNode())) nodes.push(node);
  nodes.forEach(function (n) {
    var text = n.nodeValue, at = text.toLowerCase().indexOf(lower), pos = 0;
    if (at < 0) return;
    var parts = document.createDocumentFragment();
    while (at >= 0) {
      parts.appendChild(document.createTextNode(text.substring(pos, at)));
      var mark = document.createElement('span');
      mark.setAttribute('style', 'background-color: Lime; font-weight: bolder;');
      mark.textContent = text.substr(at, needle.length);
      parts.appendChild(mark);
      if (!first) first = mark;
      ++count;
      pos = at + needle.length;
      at = text.toLowerCase().indexOf(lower, pos);
    }
    parts.appendChild(document.createTextNode(text.substring(pos)));
    n.parentNode.replaceChild(parts, n);
  });
  if (first) first.scrollIntoView(true);
  return count;
})(%1[0]))"_s;

// Gives every toolbar button the same look and help keyword, and returns the button so that the
// caller can assign it in one expression.
QToolButton* toolButton(QToolBar* bar, QToolButton* button, const QString& iconName, const QString& key)
{
    button->setIcon(QIcon::fromTheme(iconName));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(84, 44);
    platform::SetHelpKeyword(button, key);
    bar->addWidget(button);
    return button;
}

}  // namespace

TfrmObaly::TfrmObaly(core::Tdm& dm, const QStringList& parameters, const QString& language, QWidget* parent)
    : platform::TMainForm(parent)
    , m_dm(dm)
    , m_parameters(parameters)
{
    setObjectName(u"frmObaly"_s);
    platform::SetHelpKeyword(this, u"STitle"_s);
    QApplication::setApplicationName(core::ProductNames[core::ProductIndex] + u" Obaly"_s);
    // The private folder lives under the temporary folder and is created before anything writes to
    // it.
    core::Run().PrivateDir = core::Run().TempDir + u"velmar_3/"_s;
    core::ForceDirs(core::Run().PrivateDir);
    // The language read from the command line is the one used from here on.
    Language = ParsePackagingCommandLine(parameters, language).language;
    core::Run().RegVersionIndex = core::ProductYearIndex;
    core::Run().RegulationSetIndex = 0;
    // std::max turns a negative index from IndexOfLanguage into 0, the first language.
    core::Run().LanguageIndex = std::uint8_t(std::max(0, core::IndexOfLanguage(Language)));

    // Widgets must exist before the tables are read, because LoadContents fills tvObsah and later
    // steps style the toolbar and menu.
    createComponents();

    m_dm.PrepareTables({}, {});
    for (platform::TTable* table : {&m_dm.taLang, &m_dm.taOdkazy, &m_dm.taObal})
        table->Open();
    // GotoPackaging and regulationChapter search these indexes with a key of year and code.
    m_dm.taOdkazy.SetIndexName(u"ID"_s);
    m_dm.taObal.SetIndexName(u"ID"_s);

    LoadContents(*tvObsah, Language);
    lblVersion->setText(core::LangText(m_dm.taLang, u"SBuild"_s, FormSection, Language) + u' '
                        + core::GetFileVersionPart(3));
    // Sets the year filter and the toolbar colour for the product's own year.
    ApplyVersion(core::Run().RegVersionIndex);
    // Runs after the set and language indexes above are settled, since the menu lists only the
    // versions available for them.
    ApplyAvailability();
    // Translation runs last, once every component it names exists.
    SetLanguage(Language);
}

TfrmObaly::~TfrmObaly()
{
    // The table outlives the window: nothing may call back into it.
    m_dm.taObal.AfterScroll = nullptr;
}

void TfrmObaly::createComponents()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Background filling lets the palette colour set in ApplyVersion show behind the buttons.
    ToolBar1 = CreateComponent<QToolBar>(u"ToolBar1"_s, central);
    ToolBar1->setAutoFillBackground(true);
    layout->addWidget(ToolBar1);
    btnZpet = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnZpet"_s), u"go-previous"_s, u"SPrev"_s);
    btnVpred = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnVpred"_s), u"go-next"_s, u"SNext"_s);
    ToolBar1->addSeparator();
    btnMinKap = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnMinKap"_s), u"go-up"_s, u"SPrevCase"_s);
    btnDalKap = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnDalKap"_s), u"go-down"_s, u"SNextCase"_s);
    ToolBar1->addSeparator();
    btnObsah = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnObsah"_s), u"view-list-tree"_s, u"SContent"_s);
    btnHledat = toolButton(ToolBar1, CreateComponent<QToolButton>(u"btnHledat"_s), u"edit-find"_s, u"SLookFor"_s);
    ToolButton2 = toolButton(ToolBar1, CreateComponent<QToolButton>(u"ToolButton2"_s), u"document-print"_s, u"SPrint"_s);
    ToolBar1->addSeparator();
    ToolButton3 = toolButton(ToolBar1, CreateComponent<QToolButton>(u"ToolButton3"_s), u"window-close"_s, u"SClose"_s);
    // Both panels are toggles; btnObsahClick and btnHledatClick keep at most one of them checked.
    btnObsah->setCheckable(true);
    btnHledat->setCheckable(true);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);

    tvObsah = CreateComponent<controls::TTagTreeView>(u"tvObsah"_s, central);
    tvObsah->setFixedWidth(PanelWidth);
    tvObsah->setHeaderHidden(true);
    body->addWidget(tvObsah);

    paHledani = CreateComponent<QWidget>(u"paHledani"_s, central);
    paHledani->setFixedWidth(PanelWidth);
    auto* search = new QVBoxLayout(paHledani);
    search->setContentsMargins(4, 4, 4, 4);
    Label3 = CreateComponent<QLabel>(u"Label3"_s, paHledani);
    Label3->setWordWrap(true);
    platform::SetHelpKeyword(Label3, u"SFindText"_s);
    edHledatKap = CreateComponent<controls::TEEdit>(u"edHledatKap"_s, paHledani);
    AListBox1 = CreateComponent<controls::THintListBox>(u"AListBox1"_s, paHledani);
    ProgressBar1 = CreateComponent<QProgressBar>(u"ProgressBar1"_s, paHledani);
    ProgressBar1->setTextVisible(false);
    search->addWidget(Label3);
    search->addWidget(edHledatKap);
    search->addWidget(AListBox1, 1);
    search->addWidget(ProgressBar1);
    // The search panel starts hidden, and the contents panel takes the place beside the browser.
    paHledani->hide();
    body->addWidget(paHledani);

    WebBrowser1 = CreateComponent<platform::BrowserView>(u"WebBrowser1"_s, central);
    body->addWidget(WebBrowser1, 1);

    StatusBar1 = CreateComponent<QStatusBar>(u"StatusBar1"_s, this);
    setStatusBar(StatusBar1);
    lblVersion = CreateComponent<QLabel>(u"lblVersion"_s, StatusBar1);
    platform::SetTag(lblVersion, -1);
    StatusBar1->addWidget(lblVersion);

    PopupMenu1 = CreateComponent<QMenu>(u"PopupMenu1"_s, this);
    miVersion = CreateComponent<QMenu>(u"miVersion"_s, PopupMenu1);
    PopupMenu1->addMenu(miVersion);
    WebBrowser1->setPopupMenu(PopupMenu1);
    // Link clicks from the page go through guarded like every other command.
    WebBrowser1->setLinkHandler([this](const QString& target) { guarded([&] { followLink(target); }); });

    // Esc ends a running search after the code being read.
    auto* stop = new QAction(this);
    stop->setShortcut(Qt::Key_Escape);
    // The search loop in edHledatKapExit checks this flag between rows, and its processEvents call
    // lets the shortcut fire.
    connect(stop, &QAction::triggered, this, [this] { m_stopSearch = true; });
    addAction(stop);

    // The commands read the tables: each runs at the edge of the event loop.
    const auto atEdge = [this](void (TfrmObaly::*handler)()) {
        // Turns a member handler into a slot that runs it through guarded.
        return [this, handler] { guarded([=] { (this->*handler)(); }); };
    };
    connect(btnZpet, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnZpetClick));
    connect(btnVpred, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnVpredClick));
    connect(btnMinKap, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnMinKapClick));
    connect(btnDalKap, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnDalKapClick));
    connect(btnObsah, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnObsahClick));
    connect(btnHledat, &QToolButton::clicked, this, atEdge(&TfrmObaly::btnHledatClick));
    connect(ToolButton2, &QToolButton::clicked, this, atEdge(&TfrmObaly::ToolButton2Click));
    // Closing reads no table, so it is connected directly.
    connect(ToolButton3, &QToolButton::clicked, this, &QWidget::close);
    connect(tvObsah, &controls::TCustomTagTreeView::OnChange, this, atEdge(&TfrmObaly::tvObsahClick));
    connect(edHledatKap, &controls::TEEdit::OnEnter, this, atEdge(&TfrmObaly::edHledatKapEnter));
    connect(edHledatKap, &controls::TEEdit::OnExit, this, atEdge(&TfrmObaly::edHledatKapExit));
    connect(AListBox1, &controls::THintListBox::OnClick, this, atEdge(&TfrmObaly::AListBox1Click));
    // The contents are shown at start.
    btnObsah->setChecked(true);
}

void TfrmObaly::guarded(const std::function<void()>& handler)
{
    // Every handler runs through core::AtHandlerEdge with the language table and the current
    // language.
    core::AtHandlerEdge(m_dm.taLang, Language, handler);
}

QString TfrmObaly::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, PageSection, Language);
}

int TfrmObaly::Year() const
{
    // Maps the run state's version index to its year; the index must lie within RegVersions.
    return core::RegVersions[core::Run().RegVersionIndex];
}

QString TfrmObaly::CurrentCode() const
{
    platform::TTable& obaly = m_dm.taObal;
    // An empty table gives an empty code, which ApplyVersion and stepRow rely on. Trimming lets
    // codes compare equal to those in history and search hits.
    return obaly.IsEmpty() ? QString() : obaly.FieldByName(u"ID"_s)->AsString().trimmed();
}

void TfrmObaly::SetLanguage(const QString& language)
{
    Language = language;
    core::TranslateForm(m_dm.taLang, this, FormSection, Language);
    // The version menu's title comes from the main section, not the form section.
    miVersion->setTitle(core::LangText(m_dm.taLang, u"SVersion"_s, u"main"_s, Language));
}

void TfrmObaly::ApplyAvailability()
{
    // Cleared first so that a repeated call does not add entries twice.
    miVersion->clear();
    for (int i = 0; i < int(core::RegVersions.size()); ++i) {
        // Unavailable versions are skipped, but i stays the RegVersions index, so ApplyVersion
        // gets the version and not the menu position.
        if (!core::IsAvailable(i, core::Run().RegulationSetIndex, core::Run().LanguageIndex))
            continue;
        QAction* item = miVersion->addAction(core::ProductYears[size_t(i)]);
        platform::SetTag(item, core::RegVersions[size_t(i)]);
        connect(item, &QAction::triggered, this, [this, i] { guarded([=] { ApplyVersion(i); }); });
    }
}

void TfrmObaly::ApplyVersion(int versionIndex)
{
    // Stored first, because Year() below reads it for the filter.
    core::Run().RegVersionIndex = std::uint8_t(versionIndex);
    platform::TTable& obaly = m_dm.taObal;
    // The code is read before the filter changes, so the same packaging can be found again in the
    // new year if it exists there.
    const QString code = CurrentCode();
    obaly.SetFilter(u"VERSION="_s + QString::number(Year()));
    obaly.SetFiltered(true);
    QPalette colours = ToolBar1->palette();
    // The colour is stored in blue-green-red order and converted for the palette.
    colours.setColor(QPalette::Window, platform::colorFromBgr(core::RegVersionColors[core::Run().RegVersionIndex]));
    ToolBar1->setPalette(colours);
    if (!code.isEmpty())
        GotoPackaging(code);
}

void TfrmObaly::showEvent(QShowEvent* event)
{
    platform::TMainForm::showEvent(event);
    // m_ready is still 0 only until FormActivate finishes, so this runs on the first show alone.
    if (m_ready == 0)
        FormActivate();
}

void TfrmObaly::FormActivate()
{
    showMaximized();
    // Hooked before the move below, so that finding the command-line code draws its page.
    hookPage(true);
    const QString code = ParsePackagingCommandLine(m_parameters, Language).code;
    if (GotoPackaging(code))
        PushHistory();
    // Set last: until now WMShowPackaging ignores requests.
    m_ready = 1;
}

void TfrmObaly::hookPage(bool hooked)
{
    // While hooked, each move of the obaly cursor rebuilds and shows the page; the empty event
    // unhooks it.
    m_dm.taObal.AfterScroll = hooked ? platform::TDataSet::TDataSetNotifyEvent([this](platform::TDataSet*) {
        taOdkazyAfterScroll();
    })
                                     : platform::TDataSet::TDataSetNotifyEvent();
}

bool TfrmObaly::GotoPackaging(const QString& code)
{
    // The key is the year as text followed by the code, matching the ID index set in the
    // constructor.
    return m_dm.taObal.FindKey({QString::number(Year()), code});
}

void TfrmObaly::PushHistory()
{
    // History keeps codes, not row positions, so it survives a change of year filter.
    m_history.PushHistory(CurrentCode());
}

std::optional<qint32> TfrmObaly::HandleMessage(const platform::WindowMessage& message)
{
    if (message.msg == core::WM_QUERYPACKAGINGREADY)
        return WMQueryPackagingReady();
    if (message.msg == core::WM_SHOWPACKAGING)
        return WMShowPackaging(message.wParam, message.lParam);
    // No value for any other message lets the caller give its default answer.
    return std::nullopt;
}

qint32 TfrmObaly::WMShowPackaging(qint32 wParam, qint32 lParam)
{
    // Before the first show the request is answered with 0 and nothing moves.
    if (m_ready == 0)
        return 0;
    const core::PackagingTarget target = core::UnpackPackaging({wParam, lParam});
    const auto year = std::find(core::RegVersions.begin(), core::RegVersions.end(), target.year);
    // A year missing from RegVersions falls back to the product's own year index.
    const int versionIndex = year == core::RegVersions.end() ? core::ProductYearIndex : int(year - core::RegVersions.begin());
    // The filter is rebuilt only when the version changes.
    if (versionIndex != core::Run().RegVersionIndex) {
        core::Run().RegVersionIndex = std::uint8_t(versionIndex);
        m_dm.taObal.SetFilter(u"VERSION="_s + QString::number(Year()));
    }
    if (GotoPackaging(target.code))
        PushHistory();
    return 0;
}

QString TfrmObaly::regulationChapter(const QString& paragraph, bool images)
{
    platform::TTable& odkazy = m_dm.taOdkazy;
    // Without the chapter row, or without texts in this language, there is no extract: another
    // chapter's text must not stand in.
    if (!odkazy.FindKey({QString::number(Year()), paragraph.left(3)}) || !odkazy.FindField(Language))
        return {};
    // The blob is taken from the field named by the language and deciphered with cm1; images
    // chooses whether pictures are kept.
    return core::ReadCipheredBlob(odkazy, m_dm.cm1, Language, images);
}

QString TfrmObaly::BuildPackagingPage(bool images)
{
    platform::TTable& obaly = m_dm.taObal;
    auto value = [&obaly](const QString& name) { return obaly.FieldByName(name)->AsString().trimmed(); };
    const TPackagingRow row{value(u"ID"_s), value(u"TYPE"_s), value(u"DESC1"_s), value(u"DESC2"_s), value(u"ODKAZ"_s)};
    // Kept so that taOdkazyAfterScroll can scroll to the cited paragraph once the page is shown.
    m_pendingReference = row.ODKAZ;
    // The extract is also kept for PrintSheet, with its references turned into links.
    m_extract = core::LinkRegulationText(RegulationExtract(regulationChapter(row.ODKAZ, images), row.ODKAZ));
    const QString unSymbol = core::Run().ProgramDir + u"images/un.gif"_s;
    const TPackagingPage page = ComposePackagingPage(
        row, [this](const QString& key) { return text(key); },
        core::LangText(m_dm.taLang, u"SExample"_s, FormSection, Language), unSymbol, core::AnchorLinksToFiles(m_extract));
    // Kept for PrintSheet.
    m_description = page.description;
    // When a personal folder is set, each composed page is also saved there as obaly.html.
    if (!core::Run().PersonalDir.isEmpty())
        core::SaveTextToFile(core::Run().PersonalDir + u"obaly.html"_s, page.page.toUtf8());
    return page.page;
}

void TfrmObaly::taOdkazyAfterScroll()
{
    // Shows the page with images, then jumps to the regulation reference and forgets it.
    core::ShowHtmlInBrowser(*WebBrowser1, BuildPackagingPage(true), true);
    core::ScrollToAnchor(*WebBrowser1, m_pendingReference);
    m_pendingReference.clear();
}

void TfrmObaly::tvObsahClick()
{
    const controls::TTreeNode* node = tvObsah->Selected();
    // No selected node, or a node text without a code, gives an empty code, and nothing moves.
    const QString code = node ? ContentsCode(node->Text()) : QString();
    if (!code.isEmpty() && GotoPackaging(code))
        PushHistory();
}

void TfrmObaly::goBackOrForward(const std::optional<QString>& code)
{
    // No value means the end of the history, and nothing happens. No PushHistory follows, so going
    // back and forth leaves the history as it is.
    if (code)
        GotoPackaging(*code);
}

void TfrmObaly::btnZpetClick()
{
    goBackOrForward(m_history.Back());
}

void TfrmObaly::btnVpredClick()
{
    goBackOrForward(m_history.Forward());
}

void TfrmObaly::stepRow(bool forward)
{
    platform::TTable& obaly = m_dm.taObal;
    const QString before = CurrentCode();
    forward ? obaly.Next() : obaly.Prior();
    // At the first or last row the cursor stays where it was, and only a real change of row enters
    // the history.
    if (CurrentCode() != before)
        PushHistory();
}

void TfrmObaly::btnMinKapClick()
{
    stepRow(false);
}

void TfrmObaly::btnDalKapClick()
{
    stepRow(true);
}

void TfrmObaly::btnObsahClick()
{
    // Showing the contents hides the search panel and unchecks its button, so one panel at most is
    // visible.
    if (btnObsah->isChecked() && btnHledat->isChecked()) {
        paHledani->hide();
        btnHledat->setChecked(false);
    }
    tvObsah->setVisible(btnObsah->isChecked());
}

void TfrmObaly::btnHledatClick()
{
    if (btnHledat->isChecked() && btnObsah->isChecked()) {
        tvObsah->hide();
        btnObsah->setChecked(false);
    }
    paHledani->setVisible(btnHledat->isChecked());
    // Focus goes to the field so the user can type at once.
    if (paHledani->isVisible())
        edHledatKap->setFocus();
}

void TfrmObaly::edHledatKapEnter()
{
    // The text at entry is remembered, so leaving the field searches only when the text has
    // changed.
    m_enteredText = edHledatKap->text();
}

void TfrmObaly::edHledatKapExit()
{
    const QString needle = edHledatKap->text();
    if (needle.isEmpty() || needle == m_enteredText)
        return;
    m_enteredText = needle;
    m_searchText = needle;
    // Unhooked so that stepping through every row does not redraw the browser each time; hooked
    // again after the loop.
    hookPage(false);
    platform::TTable& obaly = m_dm.taObal;
    obaly.First();
    AListBox1->clear();
    AListBox1->ItemHints().clear();
    // One step per row, advanced after each row is checked.
    ProgressBar1->setRange(0, obaly.RecordCount());
    ProgressBar1->setValue(0);
    AListBox1->setEnabled(false);
    m_stopSearch = false;
    // The needle and each page are lowered by the same function, so the match ignores letter case.
    const QString lowerNeedle = AsciiLower(needle);
    while (!obaly.Eof() && !m_stopSearch) {
        // Pages are built without images for the search. Each build also overwrites m_extract,
        // m_description and m_pendingReference with that row's values.
        if (AsciiLower(BuildPackagingPage(false)).contains(lowerNeedle)) {
            AListBox1->addItem(CurrentCode());
            AListBox1->ItemHints().append(QString());
        }
        obaly.Next();
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // Keeps the window responsive and lets Esc set m_stopSearch.
        QApplication::processEvents();
    }
    AListBox1->setEnabled(true);
    hookPage(true);
    if (AListBox1->count() > 0)
        AListBox1->SetItemIndex(0);
}

QStringList TfrmObaly::SearchHits() const
{
    return AListBox1->Items();
}

void TfrmObaly::AListBox1Click()
{
    const int index = AListBox1->ItemIndex();
    // -1 means that nothing is selected.
    if (index < 0)
        return;
    if (GotoPackaging(AListBox1->item(index)->text()))
        PushHistory();
    // The search text is wrapped in a JSON array so that quotes and backslashes arrive as a valid
    // script literal; the script reads element 0. For example, a"b becomes ["a\"b"].
    const QString needle = QString::fromUtf8(QJsonDocument(QJsonArray{m_searchText}).toJson(QJsonDocument::Compact));
    // Waits for the new page to load before marking, so the old page is not highlighted.
    WebBrowser1->whenLoaded([this, needle] { WebBrowser1->runScript(HighlightScript.arg(needle)); });
    WebBrowser1->setFocus();
}

void TfrmObaly::followLink(const QString& target)
{
    // Sorts the target into one of the link kinds handled below.
    const core::TPageLink link = core::RoutePageLink(target, core::TPageLinkForm::Standard, true);
    switch (link.kind) {
    case core::TPageLink::OpenPackaging:
        // The window is activated only when the packaging is found.
        if (GotoPackaging(core::ReceivedPackagingCode(link.text)))
            activateWindow();
        break;
    case core::TPageLink::OpenRegulation:
        // The regulation is opened in the viewer's language and year, with the first regulation
        // set letter.
        core::OpenRegulation(link.text, Language, Year(), core::RegulationSetLetters[0], -1);
        break;
    case core::TPageLink::GotoSubstance:
        // Velmar is found by its window class alone, whatever its caption says.
        if (const platform::WindowHandle main = platform::FindWindow(core::ClassMainWindow)) {
            // Velmar is activated only after it answers; otherwise the user sees the message in
            // the viewer's language.
            if (platform::SendMessage(main, core::WM_GOTOSUBSTANCE, link.number, -1))
                platform::ActivateWindow(main);
            else
                platform::ShowMessage(core::LangText(m_dm.taLang, u"SMainNoAnswer"_s, FormSection, Language));
        }
        break;
    case core::TPageLink::ScrollToAnchor:
        core::ScrollToAnchor(*WebBrowser1, link.text);
        break;
    default:
        break;
    }
}

QString TfrmObaly::PrintSheet()
{
    QFile resource(u":/packagings/obal2005.html"_s);
    resource.open(QIODevice::ReadOnly);
    // Language tags in the sheet are expanded before the values go in.
    const QString sheet = core::ExpandLangTagsEx(m_dm.taLang, QString::fromUtf8(resource.readAll()), FormSection, Language);
    // One pass: a "%1" inside the texts stays as it is.
    return sheet.arg(CurrentCode(), m_description, m_extract);
}

void TfrmObaly::ToolButton2Click()
{
    // The window is a local of this handler and ends with it.
    TfrmShowHTML window(m_dm.taLang, this);
    window.SetLanguage(Language);
    window.ShowHtml(PrintSheet());
}

}  // namespace packagings
