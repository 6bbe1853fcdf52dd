// Where every page of the system's browser views comes from: pages held in memory, served under a
// URL scheme of our own (no size limit, unlike a data URL), and the files below the allowed folders
// (the pictures and style sheets of the program folder). Nothing is fetched from the network.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWebEngineProfile;

namespace platform {

inline constexpr char PageScheme[] = "velmar-page";

// The profile every browser view shares: nothing kept on disk, the scheme handler installed and
// every request that does not stay local refused.
QWebEngineProfile* pageProfile();

// Folders whose files pages may show (canonical paths); the program folder by default.
void setPageFileRoots(const QStringList& folders);
QStringList pageFileRoots();

// Holds a page for the scheme handler until it is dropped. The URL is a folder of the page's own,
// so a relative link of the page resolves to that folder with the link after it.
QUrl putPage(const QByteArray& utf8Html);
void dropPage(const QUrl& url);

}  // namespace platform
