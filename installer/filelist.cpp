/*
 * Parses the medium's file list. The text is split at carriage returns; a "[%s...]" line sets the
 * current target folder below the images folder, and every other non-blank line names a file that
 * goes into that folder. Both the folder's parts and the file names must pass IsPlainFileName, so
 * no entry can name a place outside the images folder.
 */
#include "installer/filelist.h"

#include "core/fileroutines.h"
#include "installer/installerror.h"

#include <QDir>

#include <optional>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

// The folder line's pattern: the placeholder first, then a relative path of plain names. The
// placeholder is replaced as text, so a "%" elsewhere is only a letter.
std::optional<QString> folderOf(const QString& pattern, const QString& imagesDir)
{
    const QString placeholder = u"%s"_s;
    if (!pattern.startsWith(placeholder))
        return std::nullopt;
    // Example: "%s pictures//icons" leaves "pictures//icons"; SkipEmptyParts drops the empty part,
    // and "pictures/" and "icons/" are added after the images folder. A bare "%s" yields the
    // images folder itself.
    const QString rest = pattern.mid(placeholder.size()).trimmed();
    QString folder = core::AddBackslash(imagesDir);
    for (const QString& part : rest.split(u'/', Qt::SkipEmptyParts)) {
        if (!IsPlainFileName(part))
            return std::nullopt;
        folder += part + u'/';
    }
    return folder;
}

}  // namespace

// Only '/', '\\', control characters below 0x20 and DEL are rejected; blanks and other characters
// are allowed.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

std::vector<TFileListEntry> ParseFileList(const QByteArray& text, const QString& imagesDir, const QString& listName)
{
    // Line feeds are dropped first, so both CRLF and a lone CR end a line at the CR.
    const QString all = QString::fromUtf8(text).remove(u'\n');
    QStringList lines = all.split(u'\r');
    // split always returns at least one element, so removeLast is always possible; a text with no
    // carriage return yields no lines at all.
    lines.removeLast();  // the text after the last carriage return
    std::vector<TFileListEntry> entries;
    QString folder;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto fail = [&](const QString& what) {
            return TInstallError(u"%1, line %2: %3"_s.arg(listName).arg(i + 1).arg(what));
        };
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            // mid strips the bracket characters; the closing bracket itself is checked in the
            // condition below.
            const auto target = folderOf(line.mid(1, line.size() - 2), imagesDir);
            if (!line.endsWith(u']') || !target)
                throw fail(u"the folder \"%1\" is not below the images folder"_s.arg(line));
            folder = *target;
            continue;
        }
        // An empty folder means that no folder line has come yet.
        if (folder.isEmpty())
            throw fail(u"the file \"%1\" comes before any folder"_s.arg(line));
        if (!IsPlainFileName(line))
            throw fail(u"\"%1\" is no plain file name"_s.arg(line));
        // The name is not trimmed, so leading or trailing blanks stay part of the file name.
        entries.push_back({folder, line});
    }
    return entries;
}

}  // namespace installer
