/*
 * Copies the notes, items, addresses and archive of an older data folder into the user tables in
 * three phases. First every source row is read into memory, then the files of the four target
 * tables are copied into a temporary folder, and then the rows are appended with the targets
 * opened exclusive. Addresses get new numbers after the highest ID already present, and each
 * note's party fields are rewritten through that map. A note whose number is taken is skipped, and
 * only the items of notes actually copied follow. Any exception restores every target table from
 * the copies and is rethrown.
 */
#include "consignment/noteimport.h"

#include "consignment/columnfit.h"
#include "platform/dbase/dbftable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

using Table = std::shared_ptr<platform::DbfTable>;

// A source table held in memory: the field names in table order, and each row's values in the same
// order.
struct SourceRows {
    QStringList fields;
    std::vector<QVariantList> rows;
};

QString slashed(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString existing(const QString& folder, const QString& file)
{
    // An empty result stands for a missing table; readAll turns it into no rows, which is how the
    // optional archive is handled.
    const QString path = platform::DbfTable::resolvePath(slashed(folder) + file);
    return QFileInfo::exists(path) ? path : QString();
}

// Every live row, read before anything is written: a damaged source fails here.
SourceRows readAll(const QString& path)
{
    SourceRows source;
    if (path.isEmpty())
        return source;
    const Table table = platform::DbfTable::open(path, {.readOnly = true, .ignoreIndex = true});
    for (const platform::DbfField& f : table->fields())
        source.fields << f.name;
    QVariantList row;
    // Records are numbered from 1; deleted ones are left out, so they are never imported.
    for (int r = 1; r <= table->recordCount(); ++r) {
        if (table->isDeleted(r))
            continue;
        table->readValues(r, row);
        source.rows.push_back(row);
    }
    return source;
}

QVariant sourceValue(const SourceRows& source, const QVariantList& row, const QString& field)
{
    const qsizetype at = source.fields.indexOf(field);
    // A field the source lacks reads as an invalid QVariant, which appendCopy skips and toInt
    // turns into 0.
    return at < 0 ? QVariant() : row.value(at);
}

QString noteNumber(const SourceRows& source, const QVariantList& row)
{
    return sourceValue(source, row, u"ID"_s).toString().trimmed();
}

QSet<QString> numbersIn(const Table& table)
{
    QSet<QString> numbers;
    // Deleted rows are left out, so a number held only by a deleted row counts as free.
    const int id = table->fieldIndex(u"ID");
    for (int r = 1; r <= table->recordCount(); ++r)
        if (!table->isDeleted(r))
            numbers.insert(table->value(r, id).toString().trimmed());
    return numbers;
}

// The fields both tables have, each value checked against its target column.
void appendCopy(const Table& target, const SourceRows& source, const QVariantList& row,
                const std::map<QString, QVariant>& replaced = {})
{
    // Starts from a blank record, so target fields that the source lacks keep their blank values.
    platform::DbfRecord record = target->blankRecord();
    for (const platform::DbfField& f : target->fields()) {
        const qsizetype at = source.fields.indexOf(f.name);
        const auto own = replaced.find(f.name);
        // The replacement map wins over the source row; a field found in neither is left blank.
        if (at < 0 && own == replaced.end())
            continue;
        QVariant value = own != replaced.end() ? own->second : row.value(at);
        // Invalid or null values are skipped, so a party whose old address has no new number stays
        // blank.
        if (!value.isValid() || value.isNull())
            continue;
        if (f.type == platform::DbfFieldType::Character) {
            // Trailing spaces are cut before the width test, so a padded value still fits: with
            // width 2, "AB   " passes and "ABC" throws TColumnOverflow.
            QString text = value.toString();
            while (text.endsWith(u' '))
                text.chop(1);
            if (text.size() > f.width)
                throw TColumnOverflow(f.name, text);
            value = text;
        }
        record.setValue(f.name, value);
    }
    target->appendRecord(record);
}

// The files of a table as they are now, put back when the import fails.
class TTableBackup {
public:
    explicit TTableBackup(const QString& tablePath) : m_path(tablePath)
    {
        // Every file in the table's folder whose base name matches, ignoring case, is recorded;
        // for example, NL.dbf and NL.cdx.
        const QFileInfo info(tablePath);
        for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files))
            if (QFileInfo(name).completeBaseName().compare(info.completeBaseName(), Qt::CaseInsensitive) == 0)
                m_files << info.absolutePath() + u'/' + name;
    }
    void save(const QString& folder)
    {
        for (const QString& file : m_files) {
            // A failed copy throws before any table is opened for writing.
            const QString copy = folder + u'/' + QFileInfo(file).fileName();
            if (!QFile::copy(file, copy))
                throw std::runtime_error(QStringLiteral("%1 could not be copied aside").arg(file).toStdString());
            m_copies << copy;
        }
    }
    void restore() const
    {
        // Only the files already copied aside are put back, with copies and originals paired by
        // position.
        for (qsizetype i = 0; i < m_copies.size(); ++i) {
            QFile::remove(m_files[i]);
            QFile::copy(m_copies[i], m_files[i]);
        }
    }

private:
    QString m_path;
    QStringList m_files;
    QStringList m_copies;
};

}  // namespace

TImportResult ImportNotes(const QString& sourceDir, const QString& databaseDir, bool notesIntoArchive,
                          const TImportProgress& progress)
{
    const QString notesPath = existing(sourceDir, u"nl.dbf"_s);
    const QString itemsPath = existing(sourceDir, u"nl_pol.dbf"_s);
    const QString addressesPath = existing(sourceDir, u"nl_adresy.dbf"_s);
    if (notesPath.isEmpty() || itemsPath.isEmpty() || addressesPath.isEmpty())
        throw TNoImportData("no note tables of an older version in " + sourceDir.toStdString());
    const SourceRows notes = readAll(notesPath);
    const SourceRows addresses = readAll(addressesPath);
    const SourceRows items = readAll(itemsPath);
    const SourceRows archive = readAll(existing(sourceDir, u"nl_archiv.dbf"_s));
    // The total counts every source row, skipped ones included, because step runs after each row
    // is handled.
    const int total = int(notes.rows.size() + addresses.rows.size() + items.rows.size() + archive.rows.size());
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, total);
    };

    const QString target = slashed(databaseDir);
    // The order matters: the tables vector below is read by these positions.
    const QString files[] = {u"NL.dbf"_s, u"NL_ADRESY.dbf"_s, u"NL_POL.dbf"_s, u"nl_archiv.dbf"_s};
    // The temporary folder and the copies in it are removed when the function returns, after any
    // restore.
    QTemporaryDir aside;
    std::vector<TTableBackup> backups;
    // Backups are made before the try block, so a failure here throws without restoring anything.
    for (const QString& file : files) {
        backups.emplace_back(platform::DbfTable::resolvePath(target + file));
        backups.back().save(aside.path());
    }
    TImportResult result;
    try {
        // Exclusive: no other program writes between the check of a number and the copy.
        std::vector<Table> tables;
        for (const QString& file : files)
            tables.push_back(platform::DbfTable::open(target + file, {.exclusive = true}));
        const Table& liveNotes = tables[0];
        const Table& addressBook = tables[1];
        const Table& itemTable = tables[2];
        const Table& archived = tables[3];

        // A number held by the live notes, the archive or the items is taken; each imported note
        // joins the set, so a repeated number later in the source is skipped.
        QSet<QString> taken = numbersIn(liveNotes) + numbersIn(archived) + numbersIn(itemTable);
        // Deleted rows count: notes may still name a deleted company.
        int lastAddress = 0;
        const int addressId = addressBook->fieldIndex(u"ID");
        // Every row counts, deleted ones too: IDs 3, 7 (deleted) and 5 give 7, and the first
        // imported address becomes 8.
        for (int r = 1; r <= addressBook->recordCount(); ++r)
            lastAddress = std::max(lastAddress, addressBook->value(r, addressId).toInt());
        std::map<int, int> newAddress;
        for (const QVariantList& row : addresses.rows) {
            const int old = sourceValue(addresses, row, u"ID"_s).toInt();
            // Every source address is imported, even one that equals an existing address; if an
            // old ID repeats, the last mapping wins.
            newAddress[old] = ++lastAddress;
            appendCopy(addressBook, addresses, row, {{u"ID"_s, lastAddress}});
            ++result.addresses;
            step();
        }

        const QStringList parties{u"ODESILATEL"_s, u"PRIJEMCE"_s,  u"NAKLADKA"_s,
                                  u"VYKLADKA"_s,   u"DOPRAVCE1"_s, u"DOPRAVCE2"_s};
        QSet<QString> copied;
        const auto copyNotes = [&](const SourceRows& source, const Table& into) {
            for (const QVariantList& row : source.rows) {
                const QString number = noteNumber(source, row);
                if (number.isEmpty() || taken.contains(number)) {
                    if (!number.isEmpty() && !result.skipped.contains(number))
                        result.skipped << number;
                } else {
                    std::map<QString, QVariant> replaced{{u"ID"_s, number}};
                    for (const QString& party : parties) {
                        const int old = sourceValue(source, row, party).toInt();
                        const auto mapped = newAddress.find(old);
                        // The type of the target's party column decides whether the new number is
                        // stored as text or as a number.
                        const bool text = into->fieldIndex(party) >= 0 &&
                                          into->field(into->fieldIndex(party)).type == platform::DbfFieldType::Character;
                        QVariant value;
                        // An old number with no mapping, such as 0 or an address missing from the
                        // source, leaves the value invalid, so the field stays blank.
                        if (mapped != newAddress.end())
                            value = text ? QVariant(QString::number(mapped->second)) : QVariant(mapped->second);
                        replaced[party] = value;
                    }
                    appendCopy(into, source, row, replaced);
                    taken.insert(number);
                    copied.insert(number);
                    ++result.notes;
                }
                step();
            }
        };
        // The source's notes go first, so if the same number is in the source archive too, the
        // archived copy is skipped.
        copyNotes(notes, notesIntoArchive ? archived : liveNotes);
        copyNotes(archive, archived);
        for (const QVariantList& row : items.rows) {
            // Only items of notes copied in this run follow; items of skipped notes or notes
            // without a number are dropped.
            if (copied.contains(noteNumber(items, row))) {
                appendCopy(itemTable, items, row);
                ++result.items;
            }
            step();
        }
        // Written out only after every row has been appended.
        for (const Table& table : tables)
            table->flush();
    } catch (...) {
        for (const TTableBackup& backup : backups)
            backup.restore();
        throw;
    }
    return result;
}

}  // namespace consignment
