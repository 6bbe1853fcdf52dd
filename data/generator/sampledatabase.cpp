/*
 * Builds the sample database from text sources. schema.txt gives the layout of each table, and a
 * TSV file named by the layout gives its rows. buildTable writes them into a new dBase table with
 * UTF-8 text, enciphering the columns the layout marks. LANG.dbf takes its rows from all the
 * section files under lang/ instead. After the tables, the empty user tables are created and every
 * table and index date is set to one fixed day. A fault in a source stops the build with a
 * SourceError that names the file and, for a row, its line.
 */
#include "data/generator/sampledatabase.h"

#include "consignment/usertables.h"
#include "core/cipher.h"
#include "data/generator/filedates.h"
#include "data/generator/schema.h"
#include "data/generator/tsvfile.h"
#include "platform/dbase/dbftable.h"

#include <QDir>
#include <QFile>

namespace sampledata {

using platform::DbfFieldType;

namespace {

const QString kLangTable = QStringLiteral("LANG.dbf");

// The rows of LANG.dbf: every section file of lang/ in name order, without its NOTE column.
TsvFile langRows(const QString& sourceDir)
{
    // all.path is the lang folder, so errors about the joined rows name the folder rather than one
    // section.
    TsvFile all;
    all.path = sourceDir + QStringLiteral("/lang");
    const QStringList files =
        QDir(all.path).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        TsvFile section = readTsv(all.path + u'/' + name);
        // NOTE is dropped before the headers are compared, so sections may differ in their NOTE
        // column alone.
        const int note = section.column(QStringLiteral("NOTE"));
        if (note >= 0) {
            section.header.removeAt(note);
            for (QStringList& row : section.rows)
                row.removeAt(note);
        }
        // The first section sets the header, and each later one must match it column for column,
        // in the same order.
        if (all.header.isEmpty())
            all.header = section.header;
        else if (section.header != all.header)
            throw SourceError(QStringLiteral("%1: the header differs from the other sections").arg(section.path));
        all.rows.insert(all.rows.end(), section.rows.begin(), section.rows.end());
        // lines grows together with rows, so row r still maps to its source line in error
        // messages.
        all.lines.insert(all.lines.end(), section.lines.begin(), section.lines.end());
    }
    return all;
}

// A cell "@pages/7.5.road.en.html" stands for the text of that file below the sources.
QString cellText(const QString& sourceDir, const QString& cell)
{
    // Only a leading @ marks a file reference; the file is read whole as UTF-8, by a path relative
    // to the source folder.
    if (!cell.startsWith(u'@'))
        return cell;
    QFile file(sourceDir + u'/' + cell.mid(1));
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("%1 cannot be read (%2)").arg(file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

QVariant typedValue(const SchemaColumn& column, const QString& text)
{
    // An empty cell leaves the field blank, whatever its type.
    if (text.isEmpty())
        return {};
    const platform::DbfField& f = column.field;
    bool ok = true;
    switch (f.type) {
    case DbfFieldType::Numeric:
    case DbfFieldType::Float: {
        // Columns with no decimals read integers, so "3.5" is refused there, while "3" in a column
        // with decimals becomes 3.0.
        if (f.decimals == 0) {
            const qlonglong n = text.toLongLong(&ok);
            if (ok)
                return n;
        } else {
            const double d = text.toDouble(&ok);
            if (ok)
                return d;
        }
        break;
    }
    case DbfFieldType::Logical:
        // Logical columns accept only an upper-case T or F.
        if (text == QStringLiteral("T"))
            return true;
        if (text == QStringLiteral("F"))
            return false;
        ok = false;
        break;
    case DbfFieldType::Date: {
        // Dates must be in ISO form, YYYY-MM-DD.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return date;
        ok = false;
        break;
    }
    case DbfFieldType::Character:
        // The engine would cut a long text; in the sources that is a mistake to report, not to hide.
        if (text.toUtf8().size() <= f.width)
            return text;
        // The width counts UTF-8 bytes, not characters: in a column 10 bytes wide, ten ASCII
        // letters fit, but ten two-byte letters (20 bytes) are refused.
        throw SourceError(QStringLiteral("column %1: \"%2\" is longer than its %3 bytes").arg(f.name, text).arg(f.width));
    // Field types not listed take the text unchanged.
    default:
        return text;
    }
    // The type is shown by its one-character field code.
    throw SourceError(QStringLiteral("column %1: \"%2\" is not a value of type %3")
                          .arg(f.name, text, QChar(static_cast<char>(f.type))));
}

void buildTable(const SchemaTable& schema, const TsvFile& source, const QString& sourceDir, const QString& outDir,
                const core::TCipherManager& cipher)
{
    // Every source column must exist in the layout; layout columns without a source column stay blank.
    QList<const SchemaColumn*> columns;
    // Cells are matched to layout columns by header position, so cell i of every row goes to
    // columns[i].
    for (const QString& name : source.header) {
        const SchemaColumn* column = schema.column(name);
        if (!column)
            throw SourceError(QStringLiteral("%1: column %2 is not in the layout of %3").arg(source.path, name, schema.fileName));
        columns.append(column);
    }

    QList<platform::DbfField> fields;
    for (const SchemaColumn& c : schema.columns)
        fields.append(c.field);
    platform::DbfCreateOptions options;
    options.codePage = platform::CodePage::Utf8;
    options.tags = schema.tags;
    options.replace = true;
    // With replace set, a rerun writes over a table left by an earlier build.
    auto table = platform::DbfTable::create(outDir + u'/' + schema.fileName, fields, options);

    for (size_t r = 0; r < source.rows.size(); ++r) {
        const QStringList& cells = source.rows[r];
        try {
            platform::DbfRecord record = table->blankRecord();
            for (int i = 0; i < cells.size(); ++i) {
                const SchemaColumn& column = *columns[i];
                const QString text = cellText(sourceDir, cells[i]);
                // Plain columns are stored typed. Enciphered ones go through the cipher instead: a
                // Blob as ciphered UTF-8 bytes, and any other type as an encoded string.
                if (!column.enciphered) {
                    record.setValue(column.field.name, typedValue(column, text));
                } else if (column.field.type == DbfFieldType::Blob) {
                    const QByteArray plain = text.toUtf8();
                    record.setValue(column.field.name, cipher.CodeBytes(plain));
                    const QString size = QStringLiteral("SIZE_") + column.field.name;
                    // When the layout has a SIZE_<name> column, it receives the blob's plain byte
                    // length, measured before enciphering.
                    if (schema.column(size))
                        record.setValue(size, qlonglong(plain.size()));
                } else {
                    record.setValue(column.field.name, cipher.EncodeString(text));
                }
            }
            table->appendRecord(record);
        } catch (const std::exception& e) {
            // Any error in the row is rethrown as path:line: message, with the source line kept
            // for row r.
            throw SourceError(QStringLiteral("%1:%2: %3").arg(source.path).arg(source.lines[r]).arg(QString::fromUtf8(e.what())));
        }
    }
    table->flush();
}

}  // namespace

void buildSampleDatabase(const QString& sourceDir, const QString& outDir, const QString& passPhrase)
{
    if (!QDir().mkpath(outDir))
        throw SourceError(QStringLiteral("%1: the folder cannot be created").arg(outDir));
    core::TCipherManager cipher;
    // One key from the pass phrase serves every enciphered column of every table.
    cipher.InitKey(passPhrase);
    for (const SchemaTable& table : readSchema(sourceDir + QStringLiteral("/schema.txt"))) {
        // LANG.dbf is matched in any case; every other table reads the TSV that sourceName()
        // names.
        const TsvFile source = table.fileName.compare(kLangTable, Qt::CaseInsensitive) == 0
                                   ? langRows(sourceDir)
                                   : readTsv(sourceDir + u'/' + table.sourceName());
        buildTable(table, source, sourceDir, outDir, cipher);
    }
    // The program opens and upgrades the user tables at start; a new database holds them empty.
    consignment::CreateUserTables(outDir);
    // The date of the newest regulation version the sample holds.
    stampFileDates(outDir, QDate(2011, 1, 1));
}

}  // namespace sampledata
