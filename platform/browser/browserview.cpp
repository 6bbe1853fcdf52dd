/*
 * BrowserPage hands every main-frame navigation to the view. The view lets only its own load
 * through and reports everything else as a link target. Each load goes through startLoad, which
 * records the URL and its base and raises a generation counter. finishLoad runs for that URL only,
 * runs the work queued by whenLoaded and stops as soon as one piece of work starts a new load.
 * Memory pages are registered through putPage and dropped when replaced or on destruction.
 * Temporary page files are removed once loaded or replaced.
 */
#include "platform/browser/browserview.h"

#include "platform/browser/pagescheme.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace platform {

class BrowserPage : public QWebEnginePage {
public:
    explicit BrowserPage(BrowserView* view)
        : QWebEnginePage(pageProfile(), view)
        , m_view(view)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Navigations inside frames are refused outright, so frames load nothing and are never
        // reported.
        if (!isMainFrame)
            return false;
        // Only link clicks are marked; any other kind of navigation passes when it targets the URL
        // being loaded.
        return m_view->navigationRequested(url, type == NavigationTypeLinkClicked);
    }

private:
    BrowserView* m_view;
};

namespace {

QString jsString(const QString& text)
{
    // A JSON array of one string gives a correctly escaped script literal.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // For the text say "hi" the JSON is ["say \"hi\""]; dropping the first and the last character
    // leaves "say \"hi\"", quoted and escaped.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

BrowserView::BrowserView(QWidget* parent)
    : QWebEngineView(parent)
{
    m_page = new BrowserPage(this);
    QWebEngineSettings* s = m_page->settings();
    // This turns off script in the page's own world; runScript uses the application world.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    setPage(m_page);
    // The started status is skipped. Any other status ends the load, and ok is true only for
    // success.
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // The end of a load replaced meanwhile is not ours to act on.
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus
            && info.url().adjusted(QUrl::RemoveFragment) == m_loading)
            finishLoad(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    // The engine follows an anchor of the page itself without asking; the form hears of it after.
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        // Fragment changes are reported only after the load has finished.
        if (m_loaded && url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == m_loading)
            reportLink('#' + url.fragment(QUrl::FullyDecoded));
    });
}

BrowserView::~BrowserView()
{
    removePageFile();
    if (!m_memoryPage.isEmpty())
        dropPage(m_memoryPage);
}

void BrowserView::loadHtml(const QString& html)
{
    // The memory page's own URL is its base, and the old memory page is dropped only after the new
    // load has started.
    const QUrl url = putPage(html.toUtf8());
    startLoad(url, url);
    if (!m_memoryPage.isEmpty())
        dropPage(m_memoryPage);
    m_memoryPage = url;
}

void BrowserView::loadFile(const QString& path, bool temporary)
{
    const QFileInfo info(path);
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // The base is the file's folder with a trailing slash. For the page /d/help/5.4.htm, a link to
    // /d/help/6.1.htm#x is reported as "6.1.htm#x".
    startLoad(url, QUrl::fromLocalFile(info.absolutePath() + '/'));
    if (temporary)
        m_pageFile = info.absoluteFilePath();
    if (!m_memoryPage.isEmpty())
        dropPage(m_memoryPage);
    m_memoryPage.clear();
}

void BrowserView::startLoad(const QUrl& url, const QUrl& base)
{
    // What belonged to the previous load goes first: its page file, its queued work and its
    // generation. Work still running in finishLoad sees the new generation and stops.
    removePageFile();
    m_pending.clear();
    ++m_generation;
    m_loaded = false;
    m_loading = url;
    m_base = base;
    m_page->load(url);
}

void BrowserView::finishLoad(bool ok)
{
    // Runs once per load; later statuses are ignored until startLoad clears m_loaded.
    if (m_loaded)
        return;
    m_loaded = true;
    // By now the engine has read the file, so a temporary page file can go.
    removePageFile();
    std::vector<std::function<void()>> work;
    // The queue is moved to a local vector, because work that calls startLoad clears m_pending
    // while this loop is still going through it.
    work.swap(m_pending);
    const quint64 generation = m_generation;
    // Work that replaces the page ends the work of the page it replaced.
    for (auto& w : work) {
        // Once a new load has started, the rest of the work is dropped and pageLoaded is not
        // emitted for the old page.
        if (generation != m_generation)
            return;
        w();
    }
    emit pageLoaded(ok);
}

void BrowserView::removePageFile()
{
    if (!m_pageFile.isEmpty())
        QFile::remove(m_pageFile);
    m_pageFile.clear();
}

void BrowserView::whenLoaded(std::function<void()> work)
{
    // A page that has already loaded runs the work at once, inside the caller's call.
    if (m_loaded)
        work();
    else
        m_pending.push_back(std::move(work));
}

bool BrowserView::navigationRequested(const QUrl& url, bool linkClicked)
{
    // The view's own load passes; a clicked link to the same page still goes to the form.
    if (!linkClicked && url.adjusted(QUrl::RemoveFragment) == m_loading)
        return true;
    QString target;
    const QString basePath = m_base.path(QUrl::FullyDecoded);
    const bool belowBase = url.scheme() == m_base.scheme() && url.host() == m_base.host()
                           && url.path(QUrl::FullyDecoded).startsWith(basePath);
    if (belowBase) {
        // An anchor of the page itself arrives as the page's own address followed by the anchor.
        if (url.adjusted(QUrl::RemoveFragment) != m_loading)
            target = url.path(QUrl::FullyDecoded).mid(basePath.size());
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyDecoded);
        if (url.hasFragment())
            target += '#' + url.fragment(QUrl::FullyDecoded);
    } else {
        // Outside the base the whole URL is reported, with its query and fragment.
        target = url.toString();
    }
    reportLink(target);
    // Every navigation that reaches this point is cancelled; the form decides what to load.
    return false;
}

void BrowserView::reportLink(const QString& target)
{
    // Routing may replace the page or close the form: let the engine finish its call first.
    QMetaObject::invokeMethod(
        this, [this, target] { if (m_linkHandler) m_linkHandler(target); }, Qt::QueuedConnection);
}

void BrowserView::setLinkHandler(std::function<void(const QString&)> handler)
{
    m_linkHandler = std::move(handler);
}

void BrowserView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [done = std::move(done)](const QVariant& result) {
                              if (done)
                                  done(result);
                          });
}

void BrowserView::scrollToAnchor(const QString& name)
{
    // The name goes in as a JSON-quoted literal, so quotes in it cannot break the script. No done
    // is passed, so whether the anchor was found is not reported.
    runScript(QStringLiteral(
                  "(function(n){var a=document.getElementsByName(n);"
                  "var e=a.length?a[0]:document.getElementById(n);"
                  "if(e)e.scrollIntoView(true);return !!e;})(%1)")
                  .arg(jsString(name)));
}

void BrowserView::find(const QString& text, bool backward, bool caseSensitive,
                       std::function<void(bool)> done)
{
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (caseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    // done gets true when the engine counts at least one match on the page.
    m_page->findText(text, flags, [done = std::move(done)](const QWebEngineFindTextResult& r) {
        if (done)
            done(r.numberOfMatches() > 0);
    });
}

bool BrowserView::copySelection(int maxChars)
{
    // The length is counted in UTF-16 units of the selected text.
    if (m_page->selectedText().size() > maxChars)
        return false;
    m_page->triggerAction(QWebEnginePage::Copy);
    return true;
}

void BrowserView::selectAll()
{
    m_page->triggerAction(QWebEnginePage::SelectAll);
}

void BrowserView::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu the event is still accepted, so the engine's own menu never opens.
    if (m_popupMenu)
        m_popupMenu->popup(event->globalPos());
    event->accept();
}

}  // namespace platform
