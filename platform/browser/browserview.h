// The browser control of the forms: a page view on the web engine that shows the system's own
// pages only. Pages come from memory or from a file; script of the page never runs and nothing is
// loaded from the network. Every navigation the view does not start itself is cancelled and its
// target handed to the form, which routes it. Work that needs the finished document waits for it
// and is dropped when the page is replaced first.
#pragma once

#include <QUrl>
#include <QWebEngineView>

#include <functional>
#include <vector>

class QMenu;

namespace platform {

class BrowserPage;

class BrowserView : public QWebEngineView {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);
    ~BrowserView() override;

    // Shows an HTML text (UTF-8 inside) of any size.
    void loadHtml(const QString& html);
    // Shows a page file; its relative links resolve against its folder. A temporary page file is
    // removed once the engine has read it, or when the page is replaced first.
    void loadFile(const QString& path, bool temporary = false);
    // A page is being shown or has been shown (the view holds a document).
    bool hasDocument() const { return !m_base.isEmpty(); }
    // The current page has finished loading.
    bool isLoaded() const { return m_loaded; }
    // Runs the work once the current page has loaded (at once when it has); a page replaced
    // before then drops it.
    void whenLoaded(std::function<void()> work);

    // Receives the target of every clicked link: the link as the page wrote it ("5.4.htm#5.4.1",
    // "1202", "#anchor"), or the whole URL when it leads outside the page's folder.
    void setLinkHandler(std::function<void(const QString& target)> handler);

    // The form's own menu in place of the browser's; none swallows the right click.
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    QMenu* popupMenu() const { return m_popupMenu; }

    // Script in a world of our own, apart from the page (whose script is off).
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // Scrolls to the first anchor (a name or an id) of that name, its top at the top of the view.
    void scrollToAnchor(const QString& name);
    // Finds and highlights the text, from the current match on; done gets whether it was found.
    void find(const QString& text, bool backward, bool caseSensitive,
              std::function<void(bool found)> done = {});
    // Copies the selection unless it is longer than maxChars; false when it was too long.
    bool copySelection(int maxChars);
    void selectAll();

signals:
    void pageLoaded(bool ok);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class BrowserPage;
    bool navigationRequested(const QUrl& url, bool linkClicked);
    void reportLink(const QString& target);
    void startLoad(const QUrl& url, const QUrl& base);
    void finishLoad(bool ok);
    void removePageFile();

    BrowserPage* m_page = nullptr;
    QUrl m_memoryPage;  // the page held for the scheme handler, dropped when replaced
    QUrl m_loading;     // the URL the view itself navigates to
    QUrl m_base;        // links below it are reported relative to it
    QString m_pageFile; // a temporary page file still to be removed
    bool m_loaded = false;
    quint64 m_generation = 0;  // counts the loads, so that work of a replaced page stops
    std::vector<std::function<void()>> m_pending;
    std::function<void(const QString&)> m_linkHandler;
    QMenu* m_popupMenu = nullptr;
};

}  // namespace platform
