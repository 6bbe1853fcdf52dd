/*
 * Applies update statements to the substance table without touching it until the very end. The
 * table's files are copied into a temporary folder beside it, and a StatementRunner runs every
 * statement on the copy. The copy is then reopened to check that each enciphered cell deciphers to
 * the text written. Only after that does swapIn rename the copies over the originals. The runner
 * finds rows through the CISLO tag, turns each value into the type its column needs, enciphers the
 * cipher columns and records what it wrote. Every failure is raised through failApply, so a caller
 * sees a single error kind.
 */
#include "core/update/substanceupdate.h"

#include "core/cipher.h"
#include "core/update/updateerror.h"
#include "platform/codepage.h"
#include "platform/dbase/dbftable.h"
#include "platform/filecase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace core {

using namespace Qt::Literals::StringLiterals;
using platform::DbfFieldType;

// Compared by exact, case-sensitive name against the columns a statement sets, so only these
// spellings get enciphered.
const QStringList SubstanceCipherColumns{u"CZ"_s, u"EN"_s, u"DE"_s, u"FR"_s, u"SK"_s, u"PL"_s, u"RID"_s, u"CZ_"_s};

namespace {

const QString TableName = u"adr.DBF"_s;

// Every refusal in this file leaves as a TUpdateError with the key SUpdateApplyFailed; the text
// given becomes only its detail.
[[noreturn]] void failApply(const QString& why)
{
    throw TUpdateError(u"SUpdateApplyFailed"_s, why);
}

// A cell the update enciphered, with the text it must decipher to.
struct Written {
    int recNo;
    int field;
    QString plain;
};

// Holds the table, the CISLO tag and the list of enciphered cells across all statements of one
// run; the constructor refuses a table without that tag, so no statement runs without it.
class StatementRunner {
public:
    StatementRunner(platform::DbfTable& table, const TCipherManager& cipher) : m_table(table), m_cipher(cipher)
    {
        m_tag = m_table.findTag(u"CISLO");
        if (!m_tag)
            failApply(u"the substance table has no tag CISLO"_s);
    }

    // The number is kept only for messages, which count from one. An update rewrites every
    // matching row, an insert first refuses a key that already has rows, and a delete only marks
    // the matching rows as deleted.
    void run(const TUpdateStatement& s, int number)
    {
        m_number = number;
        const QList<int> rows = matchingRows(s.key);
        switch (s.kind) {
        case TUpdateStatement::Kind::Update:
            for (int recNo : rows) {
                platform::DbfRecord record = m_table.readRecord(recNo);
                assign(record, s, recNo);
                m_table.writeRecord(record);
            }
            break;
        case TUpdateStatement::Kind::Insert: {
            if (!rows.isEmpty())
                refuse(u"the row to insert exists already"_s);
            platform::DbfRecord record = m_table.blankRecord();
            // Record number 0 marks the cells of a row not yet appended; once appendRecord gives
            // the real number, the loop below writes it into every such entry.
            assign(record, s, 0);
            const int recNo = m_table.appendRecord(record);
            for (Written& w : m_written)
                if (w.recNo == 0)
                    w.recNo = recNo;
            break;
        }
        case TUpdateStatement::Kind::Delete:
            for (int recNo : rows)
                m_table.setDeleted(recNo, true);
            break;
        }
    }

    const QList<Written>& written() const { return m_written; }

private:
    [[noreturn]] void refuse(const QString& why) const
    {
        failApply(u"statement %1: %2"_s.arg(m_number + 1).arg(why));
    }

    // Builds the wanted key from a blank record holding the three key columns, so it is formed the
    // same way as the keys of stored rows. It then walks the tag from the first exact match while
    // the key text stays equal: duplicate keys yield several rows, and a negative position yields
    // none.
    QList<int> matchingRows(const TSubstanceKey& key) const
    {
        QList<int> rows;
        // A key wider than its columns names no row.
        if (key.version.size() > 4 || key.cislo.size() > 4 || key.nr.size() > 2)
            return rows;
        platform::DbfRecord probe = m_table.blankRecord();
        probe.setValue(u"VERSION"_s, key.version);
        probe.setValue(u"CISLO"_s, key.cislo);
        probe.setValue(u"NR"_s, key.nr);
        const platform::DbfKey wanted = m_tag->keyFor(probe);
        for (int pos = m_tag->seekExact(wanted); pos >= 0 && pos < m_tag->count() && m_tag->keyAt(pos).text == wanted.text; ++pos)
            rows.append(m_tag->recNoAt(pos));
        return rows;
    }

    // A null value becomes an invalid QVariant for any column. A number becomes an integer only
    // when the column has no decimals and the text no point, so "12" gives 12 but "1.5" gives a
    // double. A logical column takes a boolean or the text T or F, and is true only for T. A date
    // must be an ISO date text.
    QVariant typed(const platform::DbfField& field, const TSqlValue& v) const
    {
        if (v.type == TSqlValue::Type::Null)
            return QVariant();
        switch (field.type) {
        case DbfFieldType::Character:
        case DbfFieldType::Memo:
            if (v.type == TSqlValue::Type::Text)
                return v.text;
            break;
        case DbfFieldType::Numeric:
        case DbfFieldType::Float:
            if (v.type == TSqlValue::Type::Number)
                return field.decimals == 0 && !v.text.contains(u'.') ? QVariant(v.text.toLongLong()) : QVariant(v.text.toDouble());
            break;
        case DbfFieldType::Logical:
            if (v.type == TSqlValue::Type::Boolean || (v.type == TSqlValue::Type::Text && (v.text == u"T"_s || v.text == u"F"_s)))
                return v.text == u"T"_s;
            break;
        case DbfFieldType::Date:
            if (v.type == TSqlValue::Type::Text) {
                const QDate date = QDate::fromString(v.text, Qt::ISODate);
                if (date.isValid())
                    return date;
            }
            break;
        default:
            break;
        }
        // Reached by every case whose value did not suit its column, so the function never returns
        // a default.
        refuse(u"the value of %1 does not suit the column"_s.arg(field.name));
    }

    // Values are set in the statement's order; an unknown column stops the statement before the
    // record is written.
    void assign(platform::DbfRecord& record, const TUpdateStatement& s, int recNo)
    {
        for (const auto& [column, v] : s.values) {
            const int index = m_table.fieldIndex(column);
            if (index < 0)
                refuse(u"the table has no column "_s + column);
            const platform::DbfField& field = m_table.field(index);
            QVariant value = typed(field, v);
            if (SubstanceCipherColumns.contains(column) && value.isValid()) {
                const QString plain = value.toString();
                value = m_cipher.EncodeString(plain);
                // A later statement on the same existing cell replaces the expected plain text, so
                // the read-back compares against the last value. Entries of a row still to be
                // inserted carry 0 and are left alone.
                m_written.removeIf([&](const Written& w) { return recNo != 0 && w.recNo == recNo && w.field == index; });
                m_written.append({recNo, index, plain});
            }
            // The engine would cut a long text; a value that does not fit is refused instead.
            if (field.type == DbfFieldType::Character && value.isValid()
                && platform::encode(m_table.codePage(), value.toString()).size() > field.width)
                refuse(u"the value of %1 is wider than the column"_s.arg(column));
            // The width check above counts the bytes of the value after enciphering, in the
            // table's code page. An engine error from setting the value becomes a refusal, so the
            // message names the statement.
            try {
                record.setValue(index, value);
            } catch (const platform::DbfError& e) {
                refuse(e.message());
            }
        }
    }

    platform::DbfTable& m_table;
    const TCipherManager& m_cipher;
    const platform::DbfTag* m_tag = nullptr;
    // Cells written to cipher columns, each with the plain text it must decipher to on read-back.
    QList<Written> m_written;
    // Index of the statement running, used only in messages.
    int m_number = 0;
};

// The files of the table that exist, as spelled on disk: the .dbf first.
QStringList tableFiles(const QString& dbfPath)
{
    // The .dbf comes first and the others follow as found, so swapIn, walking backwards, moves the
    // .mdx and .dbt before the .dbf. Example: for adr.DBF the base is "adr." and the candidates
    // are adr.dbt and adr.mdx, in the spelling ResolveFileCase gives.
    QStringList files{dbfPath};
    const QString base = dbfPath.chopped(QFileInfo(dbfPath).suffix().size());
    for (const QString& suffix : {u"dbt"_s, u"mdx"_s}) {
        const QString path = platform::ResolveFileCase(base + suffix);
        if (QFileInfo::exists(path))
            files << path;
    }
    return files;
}

void checkedRename(const QString& from, const QString& to)
{
    // On POSIX, rename replaces an existing target in one step; errno gives the reason for a
    // failure.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        failApply(u"cannot move %1 to %2: %3"_s.arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

// Puts the copies in place of the originals; a failure puts back what was moved.
void swapIn(const QStringList& originals, const QString& staging)
{
    // Each original is first hard-linked under a .old name in the staging folder. The renames
    // below can then overwrite it while its data stays reachable for the rollback. A failed link
    // stops before any file has moved.
    QStringList backups;
    for (const QString& original : originals) {
        const QString backup = staging + u"/"_s + QFileInfo(original).fileName() + u".old"_s;
        if (::link(QFile::encodeName(original).constData(), QFile::encodeName(backup).constData()) != 0)
            failApply(u"cannot keep %1: %2"_s.arg(original, QString::fromLocal8Bit(std::strerror(errno))));
        backups << backup;
    }
    // The index and the memo before the table, so the .dbf never points into an older memo file.
    qsizetype moved = 0;
    // moved counts only renames that finished, since the increment runs after the body. On a
    // failure the catch walks back over exactly those, from the last original down, and renames
    // each backup over its original before rethrowing. Example: with three files, if the second
    // rename fails, moved is 1 and only the .mdx is restored.
    try {
        for (qsizetype i = originals.size() - 1; i >= 0; --i, ++moved)
            checkedRename(staging + u"/"_s + QFileInfo(originals[i]).fileName(), originals[i]);
    } catch (...) {
        for (qsizetype i = originals.size() - 1; moved > 0; --i, --moved)
            std::rename(QFile::encodeName(backups[i]).constData(), QFile::encodeName(originals[i]).constData());
        throw;
    }
}

}  // namespace

// Statement index i goes to the runner, and progress gets (last index, index): three statements
// report (2,0), (2,1), (2,2). With no statements the copy is still flushed, checked and swapped
// in.
void ApplySubstanceStatements(const QString& databaseDir, const QList<TUpdateStatement>& statements,
                              const TCipherManager& cipher, const std::function<void(int maximum, int position)>& progress)
{
    const QString dbfPath = platform::DbfTable::resolvePath(QDir(databaseDir).filePath(TableName));
    if (!QFileInfo::exists(dbfPath))
        failApply(u"the substance table is missing: "_s + dbfPath);
    const QStringList originals = tableFiles(dbfPath);

    // Beside the table, so that the copy takes its place by renaming.
    QTemporaryDir staging(QDir(databaseDir).filePath(u".update-XXXXXX"_s));
    // QTemporaryDir removes the folder and whatever is left in it, the .old links included, when
    // it goes out of scope at the end of the function.
    if (!staging.isValid())
        failApply(u"cannot make a working folder in "_s + databaseDir);
    for (const QString& original : originals)
        if (!QFile::copy(original, staging.filePath(QFileInfo(original).fileName())))
            failApply(u"cannot copy "_s + original);
    const QString copyPath = staging.filePath(QFileInfo(dbfPath).fileName());

    QList<Written> written;
    // Engine errors from opening, running or flushing the copy all become one apply failure.
    try {
        const auto table = platform::DbfTable::open(copyPath, {.exclusive = true});
        StatementRunner runner(*table, cipher);
        const int last = int(statements.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            runner.run(statements[i], i);
            if (progress)
                progress(last, i);
            // Events are processed without user input, so the window repaints between statements
            // but a click cannot start another command.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // Flushed so the second open below reads the written file.
        table->flush();
        written = runner.written();
    } catch (const platform::DbfError& e) {
        failApply(e.text());
    }

    // What reached the disk must decipher to what the statements wrote.
    try {
        const auto table = platform::DbfTable::open(copyPath, {.exclusive = true});
        for (const Written& w : std::as_const(written))
            if (cipher.DecodeString(table->value(w.recNo, w.field).toString()) != w.plain)
                failApply(u"an enciphered text of row %1 does not read back"_s.arg(w.recNo));
    } catch (const platform::DbfError& e) {
        failApply(e.text());
    }
    // Reached only when every statement ran and every enciphered cell read back; only here do the
    // originals change.
    swapIn(originals, staging.path());
}

}  // namespace core
