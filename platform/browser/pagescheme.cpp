#include "platform/browser/pagescheme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace platform {

namespace {

// The engine accepts a scheme only before the application object exists.
const bool schemeRegistered = [] {
    QWebEngineUrlScheme scheme(PageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Not LocalAccessAllowed: a page from memory reaches files only through the handler's folders.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

QHash<QString, QByteArray>& pages()
{
    static QHash<QString, QByteArray> held;
    return held;
}

QStringList& roots()
{
    static QStringList folders;
    return folders;
}

bool insideRoots(const QString& canonicalPath)
{
    for (const QString& root : pageFileRoots()) {
        if (canonicalPath.startsWith(root.endsWith('/') ? root : root + '/'))
            return true;
    }
    return false;
}

class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        const auto page = pages().constFind(url.path());
        if (page != pages().constEnd()) {
            reply(job, "text/html;charset=utf-8", *page);
            return;
        }
        // A picture or style sheet: an absolute path of the program folder resolved against the page.
        const QString canonical = QFileInfo(url.path()).canonicalFilePath();
        QFile file(canonical);
        if (canonical.isEmpty() || !insideRoots(canonical) || !file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        reply(job, QMimeDatabase().mimeTypeForFile(canonical).name().toUtf8(), file.readAll());
    }

private:
    static void reply(QWebEngineUrlRequestJob* job, const QByteArray& mime, const QByteArray& data)
    {
        auto* buffer = new QBuffer(job);
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        job->reply(mime, buffer);
    }
};

// Pages are the system's own and show local content only.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme != PageScheme && scheme != "file" && scheme != "about" && scheme != "data")
            info.block(true);
        // A page from memory reaches the files of the allowed folders only.
        else if (scheme == "file" && info.firstPartyUrl().scheme() == PageScheme
                 && !insideRoots(QFileInfo(url.toLocalFile()).canonicalFilePath()))
            info.block(true);
    }
};

}  // namespace

QWebEngineProfile* pageProfile()
{
    static QWebEngineProfile* profile = [] {
        Q_ASSERT(schemeRegistered);
        auto* p = new QWebEngineProfile(qApp);  // off the record: no cache or cookies on disk
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->installUrlSchemeHandler(PageScheme, new PageSchemeHandler(p));
        p->setUrlRequestInterceptor(new LocalOnlyInterceptor(p));
        return p;
    }();
    return profile;
}

void setPageFileRoots(const QStringList& folders)
{
    roots().clear();
    for (const QString& folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            roots().append(canonical);
    }
}

QStringList pageFileRoots()
{
    if (roots().isEmpty())
        return {QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath()};
    return roots();
}

QUrl putPage(const QByteArray& utf8Html)
{
    // One host for every page: the engine keeps one renderer for a site, and a page of a new site
    // would wait for a new one.
    static quint64 serial = 0;
    const QString path = QStringLiteral("/%1/").arg(++serial);
    pages().insert(path, utf8Html);
    QUrl url;
    url.setScheme(PageScheme);
    url.setHost(QStringLiteral("page"));
    url.setPath(path);
    return url;
}

void dropPage(const QUrl& url)
{
    pages().remove(url.path());
}

}  // namespace platform
