/*
 * Reads the schema file line by line into a list of tables: a "table" line opens a new table, and
 * "col" and "tag" lines are added to the table opened last. Each column line is split into words
 * and checked for its type letter, its width rule and whether its type may be enciphered, and only
 * then becomes an engine field. A tag keeps the rest of its line as its expression. Any error
 * raised inside an entry is thrown again with the path and line number in front.
 */
#include "data/generator/schema.h"

#include "data/generator/tsvfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sampledata {

using platform::DbfFieldType;

QString SchemaTable::sourceName() const
{
    // Example: fileName "adr.DBF" has completeBaseName "adr", giving "tables/adr.tsv"; only the
    // last suffix is cut, so "a.b.DBF" would give "tables/a.b.tsv".
    return QStringLiteral("tables/") + QFileInfo(fileName).completeBaseName().toLower() + QStringLiteral(".tsv");
}

const SchemaColumn* SchemaTable::column(const QString& name) const
{
    // A linear, case-insensitive search, so "NAME" and "name" are one column; readSchema relies on
    // this to reject a column given twice.
    for (const SchemaColumn& c : columns)
        if (c.field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

DbfFieldType fieldType(const QString& letter)
{
    static const QString kTypes = QStringLiteral("CNFLDMB");
    if (letter.size() != 1 || !kTypes.contains(letter))
        throw SourceError(QStringLiteral("unknown column type \"%1\"").arg(letter));
    // The letter's Latin-1 code is cast straight to the enum, which relies on the enum's values
    // being these letters; the check above keeps every other letter out.
    return static_cast<DbfFieldType>(letter[0].toLatin1());
}

SchemaColumn parseColumn(const QStringList& words)
{
    // col NAME TYPE [WIDTH [DECIMALS]] [enc]
    QStringList args = words.mid(1);
    SchemaColumn column;
    // "enc" counts only as the last word, and it is removed before the rest is counted.
    if (!args.isEmpty() && args.last() == QStringLiteral("enc")) {
        column.enciphered = true;
        args.removeLast();
    }
    // Counted without "enc": a name and a type (2 words) for L, D, M and B, or 3 or 4 words with a
    // width and decimals for C, N and F.
    if (args.size() < 2 || args.size() > 4)
        throw SourceError(QStringLiteral("a column needs a name, a type and for C, N and F a width"));
    // An unknown type letter throws here, before any width is parsed.
    const DbfFieldType type = fieldType(args[1]);
    int width = 0, decimals = 0;
    bool ok = true;
    if (args.size() > 2)
        width = args[2].toInt(&ok);
    if (ok && args.size() > 3)
        decimals = args[3].toInt(&ok);
    if (!ok)
        throw SourceError(QStringLiteral("bad width of column %1").arg(args[0]));
    const bool fixed = type == DbfFieldType::Logical || type == DbfFieldType::Date || type == DbfFieldType::Memo
                       || type == DbfFieldType::Blob;
    // Example: "col AMOUNT N 10 2" leaves 4 words, and N is not fixed, so it passes; "col FLAG L
    // 1" leaves 3 words, and L is fixed, so it throws.
    if (fixed == (args.size() > 2))
        throw SourceError(QStringLiteral("column %1: C, N and F take a width, the other types none").arg(args[0]));
    if (column.enciphered && type != DbfFieldType::Character && type != DbfFieldType::Memo && type != DbfFieldType::Blob)
        throw SourceError(QStringLiteral("column %1: only C, M and B columns can be enciphered").arg(args[0]));
    column.field = platform::dbfField(args[0], type, width, decimals);
    return column;
}

}  // namespace

QList<SchemaTable> readSchema(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw SourceError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    QList<SchemaTable> tables;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        try {
            // The line is trimmed and not empty, so the split always yields at least one word and
            // words[0] exists.
            if (words[0] == QStringLiteral("table") && words.size() == 2) {
                tables.append(SchemaTable{words[1], {}, {}});
            } else if (tables.isEmpty()) {
                throw SourceError(QStringLiteral("a column or tag before the first table"));
            } else if (words[0] == QStringLiteral("col")) {
                SchemaColumn column = parseColumn(words);
                if (tables.last().column(column.field.name))
                    throw SourceError(QStringLiteral("column %1 twice").arg(column.field.name));
                tables.last().columns.append(column);
            } else if (words[0] == QStringLiteral("tag") && words.size() >= 3) {
                // The expression may hold blanks: "CISLO+NR+PARAGRAF+str(RANK, 4)".
                const QString expression = line.section(QRegularExpression(QStringLiteral("\\s+")), 2);
                // The tag gets the name and expression from the line; the other three members keep
                // their empty or false values.
                tables.last().tags.append(platform::DbfTagDef{words[1], expression, {}, false, false});
            } else {
                throw SourceError(QStringLiteral("unknown entry \"%1\"").arg(words[0]));
            }
        } catch (const SourceError& e) {
            // what() holds the UTF-8 bytes made by the SourceError constructor, so it is read back
            // with fromUtf8; each message gets the path and line prefix only once.
            throw SourceError(QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(QString::fromUtf8(e.what())));
        }
    }
    return tables;
}

}  // namespace sampledata
