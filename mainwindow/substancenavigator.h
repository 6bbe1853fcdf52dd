// How the main window moves its current substance: the search box (Enter runs the search of the
// chosen mode, the result list shows each entry as it is picked), the visit history, first, last,
// previous and next entry, the ten bookmarks and WM_GOTOSUBSTANCE. Moves made with the panes'
// handler hooked refill the panes through it; the search fills them once when it ends.
#pragma once

#include "mainwindow/bookmarks.h"
#include "mainwindow/substancesearch.h"
#include "mainwindow/visithistory.h"

#include <QObject>

namespace core {
class Tdm;
}

namespace mainwindow {

class TfrmADR;

class TSubstanceNavigator : public QObject {
    Q_OBJECT
public:
    // Hooks the window's search box and reads the bookmarks of the user ADR.ini.
    TSubstanceNavigator(TfrmADR& window, core::Tdm& dm);

    // The search of the search box; it runs only after Enter. startCode: where a name search starts.
    void SearchSubstance(int startCode);
    void PushHistory(const QString& key);
    void btnZpetClick();
    void btnVpredClick();
    void btnPriorClick();
    void btnNextClick();
    void Prvnltka1Click();
    void Poslednltka1Click();
    // False when there is no entry to mark.
    bool miZal0Click(int n);
    void miZalGo0Click(int n);
    // WParam: the UN number; LParam: NR as a number, -1 for none. The answer is 0.
    qint32 WMGotoSubstance(qint32 wParam, qint32 lParam);

    const TVisitHistory& History() const { return m_history; }
    const TBookmarks& Bookmarks() const { return m_bookmarks; }
    // The bookmark of the shown entry (the lowest), -1 when it has none.
    int CurrentBookmark() const;

signals:
    // A visit was recorded, or Back or Forward moved the history position.
    void HistoryMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cbTextExit();
    void cbTextChange(int index);
    void prepare();
    void pushCurrent();
    // After a move by the history or a bookmark (moved: the key was found).
    void showInSearchBox(bool moved);

    TfrmADR& m_window;
    core::Tdm& m_dm;
    TSubstanceSearch m_search;
    TVisitHistory m_history;
    TBookmarks m_bookmarks;
    bool m_searchRequested = false;
    bool m_searchTyped = false;
    bool m_filling = false;
    // The last move in the dropped list came from a key, not from the mouse pointer passing over it.
    bool m_listKeyed = false;
};

}  // namespace mainwindow
