/*
 * Reads a UTF-8 tab-separated file whole. The first non-empty line becomes the header. Every later
 * non-empty line is split on tabs, checked against the header's cell count, unescaped, and stored
 * with its line number so that later messages can point at it.
 */
#include "data/generator/tsvfile.h"

#include <QFile>

namespace sampledata {

QString unescapeTsvCell(const QString& cell)
{
    // Without a backslash there is nothing to unescape, so the cell is returned as it is.
    if (!cell.contains(u'\\'))
        return cell;
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] != u'\\') {
            out += cell[i];
            continue;
        }
        // A backslash at the end of the cell gets a null QChar here, which matches no escape and
        // so throws.
        const QChar next = i + 1 < cell.size() ? cell[i + 1] : QChar();
        if (next == u't')
            out += u'\t';
        else if (next == u'n')
            out += u'\n';
        else if (next == u'\\')
            out += u'\\';
        else
            throw SourceError(QStringLiteral("bad escape \"\\%1\"").arg(next));
        // Skips the escape letter as well; example: a, backslash, t, b becomes "a", a tab, "b".
        ++i;
    }
    return out;
}

TsvFile readTsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    TsvFile tsv;
    tsv.path = path;
    QString text = QString::fromUtf8(file.readAll());
    // Removing carriage returns lets CRLF files split exactly like LF files.
    text.remove(u'\r');
    const QStringList lines = text.split(u'\n');
    int lineNo = 0;
    for (const QString& line : lines) {
        ++lineNo;
        // Blank lines are skipped but still counted, so the numbers stored in lines match the
        // file; blank lines before the header are skipped too.
        if (line.isEmpty())
            continue;
        QStringList cells = line.split(u'\t');
        if (tsv.header.isEmpty()) {
            tsv.header = cells;
            continue;
        }
        if (cells.size() != tsv.header.size())
            throw SourceError(QStringLiteral("%1:%2: %3 cells, the header has %4")
                                  .arg(path)
                                  .arg(lineNo)
                                  .arg(cells.size())
                                  .arg(tsv.header.size()));
        try {
            for (QString& cell : cells)
                cell = unescapeTsvCell(cell);
        } catch (const SourceError& e) {
            // The cell error gets the path and line number in front.
            throw SourceError(QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(QString::fromUtf8(e.what())));
        }
        tsv.rows.push_back(cells);
        tsv.lines.push_back(lineNo);
    }
    if (tsv.header.isEmpty())
        throw SourceError(QStringLiteral("%1: no header row").arg(path));
    return tsv;
}

}  // namespace sampledata
