// What the user clicks to move the current substance: Back and Forward through the visits, the
// previous and next entry, the substance page's menu with first and last entry and the ten
// bookmarks, and the book mark of the shown entry. The moves themselves are the navigator's.
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "core/bookmarkglyphs.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/substancenavigator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Design picture of a bookmark's items while it is not set; set, they show picture n.
constexpr int UnsetBookmarkPicture = 10;

// A line edit claims Ctrl+Home and Ctrl+End for its caret; the window's commands come first, as
// the keys of the window's menus do everywhere in it.
class TCommandKeysFirst : public QObject {
public:
    TCommandKeysFirst(QList<QAction*> actions, QObject* parent) : QObject(parent), m_actions(std::move(actions)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QAction* action : m_actions)
                if (action->isEnabled() && action->shortcut() == pressed)
                    return true;  // left unaccepted, so the shortcut runs
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAction*> m_actions;
};

}  // namespace

void TfrmADR::createNavigation()
{
    const QString images = m_run.ProgramDir + u"images/"_s;
    const auto toolButton = [&](const QString& name, const QString& picture, const QRect& place) {
        auto* button = CreateComponent<QToolButton>(name, Panel2);
        button->setGeometry(place);
        button->setIcon(QIcon(images + picture));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        return button;
    };
    btnZpet = toolButton(u"btnZpet"_s, u"zpet.gif"_s, QRect(560, 4, 56, 56));
    btnVpred = toolButton(u"btnVpred"_s, u"vpred.gif"_s, QRect(616, 4, 56, 56));
    for (QToolButton* button : {btnZpet, btnVpred}) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Nothing to go back or forward to before the first visit.
        button->setEnabled(false);
    }
    btnPrior = toolButton(u"btnPrior"_s, u"predchozi.gif"_s, QRect(676, 4, 28, 26));
    btnNext = toolButton(u"btnNext"_s, u"dalsi.gif"_s, QRect(676, 32, 28, 26));

    imgBook = CreateComponent<QLabel>(u"imgBook"_s, TabSheet4);
    imgBook->setGeometry(676, TabSheet4->height() - 16, 16, 16);
    imgBook->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    const auto item = [&](QMenu* menu, const QString& name, const QKeySequence& shortcut) {
        QAction* action = CreateComponent<QAction>(name, menu);
        action->setShortcut(shortcut);
        menu->addAction(action);
        // The shortcuts work wherever the focus is in the window, with the menu closed.
        addAction(action);
        return action;
    };
    Prvnltka1 = item(PopupMenu1, u"Prvnltka1"_s, QKeySequence(Qt::CTRL | Qt::Key_Home));
    Dalltka1 = item(PopupMenu1, u"Dalltka1"_s, QKeySequence(Qt::Key_PageDown));
    Pedchozltka1 = item(PopupMenu1, u"Pedchozltka1"_s, QKeySequence(Qt::Key_PageUp));
    Poslednltka1 = item(PopupMenu1, u"Poslednltka1"_s, QKeySequence(Qt::CTRL | Qt::Key_End));
    PopupMenu1->addSeparator();
    Najdidal1 = item(PopupMenu1, u"Najdidal1"_s, QKeySequence(Qt::Key_F3));
    Najdidal1->setVisible(false);
    Najdidal1->setEnabled(false);
    PopupMenu1->addSeparator();
    miZal = PopupMenu1->addMenu(QString());
    miZal->setObjectName(u"miZal"_s);
    miZalGo = PopupMenu1->addMenu(QString());
    miZalGo->setObjectName(u"miZalGo"_s);
    for (int n = 0; n < TBookmarks::Count; ++n) {
        const auto digit = Qt::Key(Qt::Key_0 + n);
        QAction* set = item(miZal, u"miZal%1"_s.arg(n), QKeySequence(Qt::CTRL | Qt::SHIFT | digit));
        QAction* go = item(miZalGo, u"miZalGo%1"_s.arg(n), QKeySequence(Qt::CTRL | digit));
        for (QAction* action : {set, go}) {
            platform::SetTag(action, n);
            action->setIcon(core::BookmarkGlyph(UnsetBookmarkPicture + n));
        }
        go->setEnabled(false);
        miZalItems << set;
        miZalGoItems << go;
    }
    auto* keysFirst = new TCommandKeysFirst({Prvnltka1, Poslednltka1}, this);
    // The search box answers for its line edit.
    for (QWidget* edit : {static_cast<QWidget*>(cbText), static_cast<QWidget*>(edNazev)})
        edit->installEventFilter(keysFirst);
    TabSheet4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabSheet4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(TabSheet4->mapToGlobal(at)); });
}

void TfrmADR::wireNavigator()
{
    TSubstanceNavigator* navigator = Navigator;
    // The moves read the tables: each runs at the edge of the event loop.
    const auto moveAtEdge = [this, navigator](void (TSubstanceNavigator::*step)()) {
        return [this, navigator, step] { guarded([=] { (navigator->*step)(); }); };
    };
    connect(btnZpet, &QToolButton::clicked, navigator, moveAtEdge(&TSubstanceNavigator::btnZpetClick));
    connect(btnVpred, &QToolButton::clicked, navigator, moveAtEdge(&TSubstanceNavigator::btnVpredClick));
    connect(btnPrior, &QToolButton::clicked, navigator, moveAtEdge(&TSubstanceNavigator::btnPriorClick));
    connect(btnNext, &QToolButton::clicked, navigator, moveAtEdge(&TSubstanceNavigator::btnNextClick));
    connect(Pedchozltka1, &QAction::triggered, navigator, moveAtEdge(&TSubstanceNavigator::btnPriorClick));
    connect(Dalltka1, &QAction::triggered, navigator, moveAtEdge(&TSubstanceNavigator::btnNextClick));
    connect(Prvnltka1, &QAction::triggered, navigator, moveAtEdge(&TSubstanceNavigator::Prvnltka1Click));
    connect(Poslednltka1, &QAction::triggered, navigator, moveAtEdge(&TSubstanceNavigator::Poslednltka1Click));
    for (int n = 0; n < TBookmarks::Count; ++n) {
        connect(miZalItems[n], &QAction::triggered, this, [this, n] { guarded([&] { miZal0Click(n); }); });
        connect(miZalGoItems[n], &QAction::triggered, navigator,
                [this, navigator, n] { guarded([=] { navigator->miZalGo0Click(n); }); });
        // Bookmarks of earlier runs; their captions come with the translation of the window.
        if (navigator->Bookmarks().IsSet(n))
            markBookmarkItems(n);
    }
    connect(navigator, &TSubstanceNavigator::HistoryMoved, this, &TfrmADR::updateHistoryButtons);
    updateHistoryButtons();
    fillBookmarkMark();
}

void TfrmADR::markBookmarkItems(int n)
{
    for (QAction* action : {miZalItems[n], miZalGoItems[n]})
        action->setIcon(core::BookmarkGlyph(n));
    miZalGoItems[n]->setEnabled(true);
}

void TfrmADR::miZal0Click(int n)
{
    if (!Navigator->miZal0Click(n))
        return;
    showBookmarkMark(n);
    markBookmarkItems(n);
    const QString caption = TBookmarks::Caption(text(u"SBookmark"_s), n, m_dm.taAdr.FieldByName(u"CISLO"_s)->AsString());
    miZalItems[n]->setText(caption);
    miZalGoItems[n]->setText(caption);
}

void TfrmADR::updateHistoryButtons()
{
    const TVisitHistory& history = Navigator->History();
    btnZpet->setEnabled(history.HistoryPos() > 0);
    btnVpred->setEnabled(history.HistoryPos() < history.HistoryCount() - 1);
}

void TfrmADR::fillBookmarkMark()
{
    const int n = Navigator ? Navigator->CurrentBookmark() : -1;
    if (n < 0)
        imgBook->hide();
    else
        showBookmarkMark(n);
}

void TfrmADR::showBookmarkMark(int n)
{
    QPixmap mark(imgBook->size());
    mark.fill(Qt::transparent);
    QPainter(&mark).drawPixmap(0, 1, core::BookmarkGlyph(n));
    imgBook->setPixmap(mark);
    imgBook->show();
}

void TfrmADR::focusSearchBox()
{
    if (isActiveWindow())
        cbText->setFocus();
}

void TfrmADR::localizeNavigation(const QString& language)
{
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"main"_s, language); };
    btnZpet->setText(lang(u"SPrior"_s));
    btnZpet->setToolTip(lang(u"SPriorHint"_s));
    btnVpred->setText(lang(u"SNext"_s));
    btnVpred->setToolTip(lang(u"SNextHint"_s));
    btnPrior->setToolTip(lang(u"SPriorMatHint"_s));
    btnNext->setToolTip(lang(u"SNextMatHint"_s));
    Prvnltka1->setText(lang(u"SPopupFirst"_s));
    Dalltka1->setText(lang(u"SPopupNext"_s));
    Pedchozltka1->setText(lang(u"SPopupPrior"_s));
    Poslednltka1->setText(lang(u"SPopupLast"_s));
    Najdidal1->setText(lang(u"SPopupLookForNext"_s));
    const QString bookmark = lang(u"SPopupBookmark"_s);
    miZal->setTitle(bookmark);
    miZalGo->setTitle(lang(u"SPopupBookmarkGo"_s));
    // Every translation names the items by number alone, stored bookmarks too.
    for (int n = 0; n < TBookmarks::Count; ++n) {
        miZalItems[n]->setText(bookmark + u' ' + QString::number(n));
        miZalGoItems[n]->setText(bookmark + u' ' + QString::number(n));
    }
}

}  // namespace mainwindow
