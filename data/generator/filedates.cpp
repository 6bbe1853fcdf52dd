/*
 * Overwrites the date bytes in the headers of the generated dBase tables and indexes with one
 * given date, so the result does not depend on the day of the build. Each file is opened for
 * writing in place, and only three bytes at each fixed offset are replaced.
 */
#include "data/generator/filedates.h"

#include "data/generator/tsvfile.h"

#include <QDir>
#include <QFile>

namespace sampledata {

namespace {

// dBase keeps a date as three bytes: years since 1900, month, day.
void stamp(const QString& path, std::initializer_list<qint64> offsets, QDate date)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw SourceError(QStringLiteral("%1 cannot be written (%2)").arg(path, file.errorString()));
    // The year is stored as its offset from 1900, followed by the month and the day, one byte
    // each.
    const char bytes[3] = {char(date.year() - 1900), char(date.month()), char(date.day())};
    // A failed seek or a short write stops with a SourceError; any offset already written stays
    // changed.
    for (qint64 offset : offsets)
        if (!file.seek(offset) || file.write(bytes, 3) != 3)
            throw SourceError(QStringLiteral("%1 cannot be written (%2)").arg(path, file.errorString()));
}

}  // namespace

void stampFileDates(const QString& folder, QDate date)
{
    const QDir dir(folder);
    // Only files directly in the folder are stamped, and the suffix is compared in lower case, so
    // .DBF and .MDX files count too.
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QStringLiteral("dbf"))
            stamp(dir.filePath(name), {1}, date);  // header: last update
        else if (suffix == QStringLiteral("mdx"))
            stamp(dir.filePath(name), {1, 44}, date);  // header: creation and last reindex
    }
}

}  // namespace sampledata
