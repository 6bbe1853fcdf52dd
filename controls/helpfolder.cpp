/*
 * Reads HTML help folders: it parses sitemap lists into leveled entries, decodes page files, and
 * runs a plain-text word search over the folder's pages. Tags are found with regular expressions,
 * not a full HTML parser. Only ul, object and param tags matter to the sitemap reader, and
 * attribute values are entity-decoded through QTextDocumentFragment.
 */
#include "controls/helpfolder.h"

#include "platform/codepage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace controls {

namespace {

// The value may be double-quoted, single-quoted or bare, caught by groups 2, 3 or 4. The first
// group that matched is returned, and an absent attribute gives an empty string.
QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return {};
    for (int group : {2, 3, 4})
        if (m.capturedStart(group) >= 0)
            return QTextDocumentFragment::fromHtml(m.captured(group)).toPlainText();
    return {};
}

QString pageTitle(const QString& html, const QString& fallback)
{
    // Lazy and dot-matches-all, so the first title is taken even across line breaks.
    static const QRegularExpression re(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(html);
    const QString title = m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().trimmed() : QString();
    return title.isEmpty() ? fallback : title;
}

}  // namespace

QList<HelpEntry> parseHelpSitemap(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<HelpEntry> entries;
    // depth counts the open ul lists and is clamped at 0 so a stray closing tag cannot make it
    // negative.
    int depth = 0;
    bool inObject = false;
    HelpEntry entry;
    for (auto it = tags.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (name == u"ul") {
            depth += closing ? -1 : 1;
            depth = std::max(depth, 0);
        } else if (name == u"object") {
            if (!closing) {
                inObject = attribute(attributes, QStringLiteral("type")).compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
                // Items of the outermost list get level 0. For example, an object inside two
                // nested ul lists gets depth 2, so level 1.
                entry = HelpEntry{std::max(depth - 1, 0), {}, {}};
            } else if (inObject) {
                // An object without a Name param is dropped, and so is any object whose type is
                // not text/sitemap.
                if (!entry.name.isEmpty())
                    entries.append(entry);
                inObject = false;
            }
        } else if (name == u"param" && inObject) {
            const QString param = attribute(attributes, QStringLiteral("name")).toLower();
            const QString value = attribute(attributes, QStringLiteral("value"));
            // Only the first Name and the first Local of an object are kept; later params of the
            // same kind are ignored.
            if (param == u"name" && entry.name.isEmpty())
                entry.name = value;
            else if (param == u"local" && entry.local.isEmpty())
                entry.local = value;
        }
    }
    return entries;
}

QString helpFolder(const QString& helpFile)
{
    // Case-insensitive: "Help.CHM" gives "Help".
    if (helpFile.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive))
        return helpFile.left(helpFile.size() - 4);
    return helpFile;
}

QString readHelpPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file decode as Windows-1250 instead. A file that
    // cannot be opened gives an empty string.
    if (!utf8.hasError())
        return text;
    return platform::decode(platform::CodePage::Windows1250, bytes);
}

QList<HelpHit> searchHelpFolder(const QString& folder, const QString& query)
{
    const QStringList words = query.simplified().split(u' ', Qt::SkipEmptyParts);
    QList<HelpHit> hits;
    // An empty or blank query returns no hits without scanning the folder.
    if (words.isEmpty())
        return hits;
    QStringList pages;
    for (QDirIterator it(folder, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pages.append(it.next());
    // The collected pages are sorted by full path so the hits come in a stable order.
    pages.sort();
    const QDir root(folder);
    for (const QString& path : pages) {
        const QString html = readHelpPage(path);
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
        // Each word is a case-insensitive substring of the page text, not a whole-word match.
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
        if (all)
            hits.append({pageTitle(html, QFileInfo(path).completeBaseName()), root.relativeFilePath(path)});
    }
    return hits;
}

}  // namespace controls
