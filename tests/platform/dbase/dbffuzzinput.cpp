/*
 * Unpacks one fuzz buffer into F.dbf, F.dbt and F.mdx in a folder, then opens the table and reads
 * every record, value, whole row and tag, swallowing DbfError. Two little-endian 16-bit lengths
 * give the .dbf and .dbt sizes, and the .mdx takes whatever remains.
 */
#include "dbffuzzinput.h"

#include "platform/dbase/dbftable.h"

#include <QFile>
#include <QtEndian>

#include <stdexcept>

namespace dbftest {

using namespace platform;

namespace {

void put(const QString& path, QByteArrayView bytes, bool present)
{
    // Removing first ensures a companion left by the previous input does not linger when this
    // input lacks it.
    QFile::remove(path);
    if (!present)
        return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), bytes.size());
}

}  // namespace

QByteArray packFuzzInput(const QByteArray& dbf, const QByteArray& dbt, const QByteArray& mdx)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint16>(quint16(dbf.size()), out.data());
    qToLittleEndian<quint16>(quint16(dbt.size()), out.data() + 2);
    return out + dbf + dbt + mdx;
}

void runFuzzInput(QByteArrayView data, const QString& folder)
{
    if (data.size() < 4)
        return;
    // Each length is clamped to the bytes actually left. A header claiming 5000 bytes with only
    // 100 following gives a 100-byte .dbf and empty .dbt and .mdx, so slicing never runs past the
    // buffer.
    const qsizetype dbfLength = std::min<qsizetype>(qFromLittleEndian<quint16>(data.data()), data.size() - 4);
    const qsizetype dbtLength = std::min<qsizetype>(qFromLittleEndian<quint16>(data.data() + 2), data.size() - 4 - dbfLength);
    const QByteArrayView dbf = data.sliced(4, dbfLength);
    const QByteArrayView dbt = data.sliced(4 + dbfLength, dbtLength);
    const QByteArrayView mdx = data.sliced(4 + dbfLength + dbtLength);
    put(folder + "/F.dbf", dbf, true);
    // The .dbf is always written, even when empty; the companions are written only when non-empty,
    // so their absence is exercised too.
    put(folder + "/F.dbt", dbt, !dbt.isEmpty());
    put(folder + "/F.mdx", mdx, !mdx.isEmpty());
    try {
        auto t = DbfTable::open(folder + "/F.dbf");
        for (int r = 1; r <= t->recordCount(); ++r) {
            t->isDeleted(r);
            for (int f = 0; f < t->fieldCount(); ++f) {
                try {
                    t->value(r, f);
                } catch (const DbfError&) {
                    // a damaged memo spoils one value, not the others
                }
            }
        }
        // Whole rows into one list, as scans read them, must agree with the single values.
        QVariantList row;
        for (int r = 1; r <= t->recordCount(); ++r) {
            try {
                t->readValues(r, row);
            } catch (const DbfError&) {
                continue;  // a damaged memo spoils the row
            }
            // Reading through a const reference keeps the comparison from detaching the list that
            // readValues fills.
            const QVariantList& read = row;
            for (int f = 0; f < t->fieldCount(); ++f)
                if (read.at(f) != t->value(r, f))
                    throw std::logic_error("a row read differs from its values");
        }
        // Each lookup path is exercised, and its results are discarded.
        for (const auto& tag : t->tags()) {
            for (int i = 0; i < tag->count(); ++i)
                tag->positionOf(tag->recNoAt(i));
            if (t->recordCount() > 0)
                tag->seekExact(tag->keyFor(t->readRecord(1)));
            tag->seekNearest(tag->keyFromText(QStringLiteral("1")));
        }
    } catch (const DbfError&) {
    }
}

}  // namespace dbftest
