/*
 * Connects the window's search box, the navigation buttons, the bookmarks and the goto message to
 * TSubstanceSearch and the visit history. Three flags steer the search box. m_searchRequested, set
 * by Enter, gates SearchSubstance. m_searchTyped, set by typing, stops index changes from moving
 * the cursor. m_filling marks fills of the box made by code. Moves that go through the search call
 * prepare first so that the year, regime and languages are current. Recorded visits and history
 * moves emit HistoryMoved.
 */
#include "mainwindow/substancenavigator.h"

#include "controls/acombobox.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/handleredge.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "mainwindow/adrini.h"
#include "mainwindow/frmadr.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TSubstanceNavigator::TSubstanceNavigator(TfrmADR& window, core::Tdm& dm)
    : QObject(&window), m_window(window), m_dm(dm), m_search(dm.taAdr, dm.taSynonym, dm.cm1)
{
    controls::TAComboBox* box = window.cbText;
    // A fixed pitch lines up the columns of the result list.
    QFont font = box->font();
    font.setFamily(u"Courier New"_s);
    font.setStyleHint(QFont::Monospace);
    box->setFont(font);
    // Enter only sets the flag; SearchSubstance returns at once unless it is set, so leaving the
    // box without Enter searches nothing.
    box->SetOnSysKeyDown([this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_searchRequested = true;
    });
    // Installed on both the box and its line edit, because keys and double clicks can reach either
    // one.
    box->installEventFilter(this);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(this);
    // Both search the tables: at the edge of the event loop.
    connect(box, &controls::TAComboBox::OnExit, this, [this] {
        core::AtHandlerEdge(m_dm.taLang, core::Run().UILanguage, [this] { cbTextExit(); });
    });
    connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
        core::AtHandlerEdge(m_dm.taLang, core::Run().UILanguage, [&] { cbTextChange(index); });
    });
    // The dropped list selects what the arrow keys reach, so each entry shows as it is passed.
    box->view()->installEventFilter(this);
    box->view()->viewport()->installEventFilter(this);
    // highlighted also fires while the mouse passes over the list; only moves made by keys make
    // the current entry follow.
    connect(box, &QComboBox::highlighted, this, [this](int index) {
        if (m_listKeyed)
            m_window.cbText->setCurrentIndex(index);
    });
    platform::TIniFile userIni(UserIniPath());
    m_bookmarks.Read(userIni);
}

bool TSubstanceNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the dropped list only update m_listKeyed and are always passed on.
    if (const QAbstractItemView* list = m_window.cbText->view(); watched == list || watched == list->viewport()) {
        if (event->type() == QEvent::KeyPress)
            m_listKeyed = true;
        else if (event->type() == QEvent::MouseMove)
            m_listKeyed = false;
        return QObject::eventFilter(watched, event);
    }
    // A double click selects the whole text and is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && m_window.cbText->lineEdit()) {
        m_window.cbText->lineEdit()->selectAll();
        return true;
    }
    // Any key other than the navigation keys counts as typing. cbTextChange then ignores index
    // changes until a search with a dropped list clears the flag.
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            m_searchTyped = true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TSubstanceNavigator::prepare()
{
    m_search.setContext(QString::number(core::RegVersions[core::Run().RegVersionIndex]), core::Run().RegulationSetIndex,
                        core::Run().NameLanguage, core::Run().UILanguage);
}

void TSubstanceNavigator::pushCurrent()
{
    // A closed or empty table has no current key to record.
    if (m_dm.taAdr.Active() && !m_dm.taAdr.IsEmpty())
        PushHistory(m_search.CurrentKey());
}

void TSubstanceNavigator::showInSearchBox(bool moved)
{
    if (!moved)
        return;
    // The box names the entry shown, so that it never says one UN number while the window shows another.
    m_filling = true;
    m_window.cbText->SetText(m_dm.taAdr.FieldByName(u"CISLO"_s)->AsString());
    m_filling = false;
}

void TSubstanceNavigator::cbTextExit()
{
    if (!m_window.cbText->Text().isEmpty())
        SearchSubstance(1);
}

void TSubstanceNavigator::SearchSubstance(int startCode)
{
    if (!m_searchRequested || !m_dm.taAdr.Active())
        return;
    // Cleared first, so a second exit without Enter does not repeat the search.
    m_searchRequested = false;
    prepare();
    controls::TAComboBox* box = m_window.cbText;
    const QString text = box->Text().trimmed();
    // A negative ItemIndex is taken as ByNumber. The corrected mode is written back so the
    // selector shows the mode actually used.
    const auto mode = CorrectSearchMode(TSearchMode(std::max(0, m_window.cbTyp->ItemIndex())), text);
    m_window.cbTyp->SetItemIndex(int(mode));
    const TSearchOutcome outcome = m_search.Search(mode, text, startCode);
    m_filling = true;
    box->clear();
    for (const TResultEntry& entry : outcome.entries)
        box->addItem(entry.text, entry.code);
    // No item is selected after the refill, and the typed text stays only when something was
    // found.
    box->setCurrentIndex(-1);
    box->SetText(outcome.found ? text : QString());
    m_filling = false;
    if (outcome.found)
        pushCurrent();
    // Called explicitly because the search suspends the cursor's scroll notifications; this fills
    // the panes once for the final position.
    m_window.taAdrAfterScroll();
    if (!outcome.found)
        platform::ShowMessage(core::LangText(m_dm.taLang, u"SNotExists"_s, u"main"_s, core::Run().UILanguage));
    if (outcome.dropDown && outcome.found) {
        // The user picks one of the entries; the picks move the cursor from now on.
        m_searchTyped = false;
        if (box->isVisible())
            box->showPopup();
    }
    box->setFocus();
}

void TSubstanceNavigator::cbTextChange(int index)
{
    // index is -1 when the box is cleared.
    if (m_filling || m_searchTyped || index < 0)
        return;
    prepare();
    // The item data is the entry code that the search stored with each result.
    const TSubstanceKey key = DecodeEntryCode(m_window.cbText->itemData(index).toInt());
    if (m_search.GotoSubstance(key))
        pushCurrent();
}

void TSubstanceNavigator::PushHistory(const QString& key)
{
    m_history.PushHistory(key);
    emit HistoryMoved();
}

void TSubstanceNavigator::btnZpetClick()
{
    prepare();
    if (const auto key = m_history.Back()) {
        // The search box is updated only when the key was found.
        showInSearchBox(m_search.GotoKey(*key));
        emit HistoryMoved();
    }
}

void TSubstanceNavigator::btnVpredClick()
{
    prepare();
    if (const auto key = m_history.Forward()) {
        showInSearchBox(m_search.GotoKey(*key));
        emit HistoryMoved();
    }
}

void TSubstanceNavigator::btnPriorClick()
{
    m_dm.taAdr.Prior();
    // pushCurrent records whatever row the table is on after the move.
    pushCurrent();
}

void TSubstanceNavigator::btnNextClick()
{
    m_dm.taAdr.Next();
    pushCurrent();
}

void TSubstanceNavigator::Prvnltka1Click()
{
    m_dm.taAdr.First();
    pushCurrent();
}

void TSubstanceNavigator::Poslednltka1Click()
{
    m_dm.taAdr.Last();
    pushCurrent();
}

bool TSubstanceNavigator::miZal0Click(int n)
{
    // n must be within 0 to TBookmarks::Count - 1, and there must be a current row to mark.
    if (n < 0 || n >= TBookmarks::Count || !m_dm.taAdr.Active() || m_dm.taAdr.IsEmpty())
        return false;
    platform::TIniFile userIni(UserIniPath());
    // CISLO and NR are stored separately; Key(n) later returns them joined as CISLO followed by
    // NR.
    m_bookmarks.Set(userIni, n, m_dm.taAdr.FieldByName(u"CISLO"_s)->AsString(),
                    m_dm.taAdr.FieldByName(u"NR"_s)->AsString());
    return true;
}

void TSubstanceNavigator::miZalGo0Click(int n)
{
    if (n < 0 || n >= TBookmarks::Count)
        return;
    prepare();
    showInSearchBox(m_search.GotoKey(m_bookmarks.Key(n)));
    PushHistory(m_bookmarks.Key(n));
}

int TSubstanceNavigator::CurrentBookmark() const
{
    if (!m_dm.taAdr.Active() || m_dm.taAdr.IsEmpty())
        return -1;
    // -1 when there is no current row, as when the current row has no bookmark.
    return m_bookmarks.IndexOf(m_search.CurrentKey());
}

qint32 TSubstanceNavigator::WMGotoSubstance(qint32 wParam, qint32 lParam)
{
    prepare();
    if (m_dm.taAdr.Active() && m_search.GotoMessageSubstance(wParam, lParam))
        pushCurrent();
    // The window is restored and brought to the front so that the sender's request becomes
    // visible.
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    return 0;
}

}  // namespace mainwindow
