// An HTML help folder: the pages of a help file with its contents (toc.hhc) and index (index.hhk) in
// the sitemap form of the help compiler's sources.
#pragma once

#include <QList>
#include <QString>

namespace controls {

struct HelpEntry {
    int level = 0;  // 0 for the top
    QString name;
    QString local;  // page path relative to the folder, possibly with an anchor
};

// Reads the entries of a sitemap (contents or index), nested lists giving the levels.
QList<HelpEntry> parseHelpSitemap(const QString& html);

// The folder of a help file: the path itself, or for "name.chm" the folder "name" beside it.
QString helpFolder(const QString& helpFile);

struct HelpHit {
    QString title;
    QString page;  // relative to the folder
};

// Pages of the folder holding every word of the query (case-insensitive, markup ignored),
// in the order of their paths.
QList<HelpHit> searchHelpFolder(const QString& folder, const QString& query);

// The text of a help page file: UTF-8, or Windows-1250 for older pages.
QString readHelpPage(const QString& path);

}  // namespace controls
