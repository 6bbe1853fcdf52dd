/*
 * Builds and reads back the user tables shared by the backup, restore and rebuild tests.
 * makeUserTables creates the empty tables through the consignment code and appends a few rows to
 * each, with memo texts, a deleted note, dates, numbers and logical values. readAllRows turns
 * every table present in a folder into text lines, so two folder states compare as two string
 * lists.
 */
#include "userdata.h"

#include "consignment/usertables.h"
#include "platform/dbase/dbftable.h"
#include "tests/support/dbfread.h"

#include <QDate>
#include <QDir>
#include <QVariantMap>

namespace userdata {

namespace {

// Each map fills a blank record field by field, by field name, and is appended as one row.
void append(const QString& folder, const QString& file, const QList<QVariantMap>& rows)
{
    const auto table = platform::DbfTable::open(QDir(folder).filePath(file));
    for (const QVariantMap& values : rows) {
        platform::DbfRecord record = table->blankRecord();
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        table->appendRecord(record);
    }
}

}  // namespace

void makeUserTables(const QString& folder)
{
    // The tables must exist before rows can be appended to them.
    consignment::CreateUserTables(folder);
    append(folder, "NL.dbf",
           {{{"ID", "2024/001"}, {"ODESILATEL", 1}, {"POZNAMKY", QByteArray("Pozor: (D/E) tunel")}},
            {{"ID", "2024/002"}, {"ODESILATEL", 2}, {"MARK", true}},
            {{"ID", "2024/003"}, {"PRIJEMCE", 1}}});
    // Record numbers start at 1, so this marks the third note as deleted.
    platform::DbfTable::open(QDir(folder).filePath("NL.dbf"))->setDeleted(3, true);
    append(folder, "NL_POL.dbf",
           {{{"ID", "2024/001"}, {"POL", 1}, {"CISLO", "1203"}, {"NAZEV", "BENZIN"}, {"P15A", "(D/E)"}, {"BRUTTO", 1250.5}},
            {{"ID", "2024/001"}, {"POL", 2}, {"CISLO", "1090"}, {"NAZEV", "ACETON"}, {"TEXT", QByteArray("řádek")}},
            {{"ID", "2024/002"}, {"POL", 1}, {"CISLO", "1005"}, {"NAZEV", "AMONIAK, BEZVODÝ"}}});
    append(folder, "NL_ADRESY.dbf",
           {{{"ID", 1}, {"NAZEV", "Dopravní s.r.o."}, {"MESTO", "Plzeň"}}, {{"ID", 2}, {"NAZEV", "Chemie a.s."}}});
    append(folder, "nlPod.dbf", {{{"ID", 7}, {"NL_ID", "2024/001"}}});
    append(folder, "nlPodItems.dbf", {{{"ID", 7}, {"ITEM", 1}, {"CISLO", "1203"}, {"NAZEV", QByteArray("BENZIN")}}});
    append(folder, "chl.dbf", {{{"ID", 3}, {"WAYBILL", "2024/001"}, {"PLACE", "Praha"}, {"UNDER", false}}});
    append(folder, "chl_item.dbf", {{{"ID", 3}, {"ITEM", 1}, {"CISLO", "1203"}, {"POCET", 4}}});
    append(folder, "prot.dbf", {{{"ID", 5}, {"DATE", QDate(2024, 3, 9)}, {"PLACE", "Brno"}}});
    append(folder, "prot_values.dbf",
           {{{"ID", 1}, {"PROT_ID", 5}, {"FIELD", "A1"}, {"VALUE", "ano"}, {"MEMO_VALUE", QByteArray("dlouhý text")}}});
    append(folder, "zon.dbf", {{{"ID", 9}, {"FIRMA", "Cisterny"}, {"DATUM", QDate(2024, 5, 1)}, {"POPIS_T", QByteArray("únik")}}});
    append(folder, "zon_latky.dbf", {{{"ID", 1}, {"ZON_ID", 9}, {"CISLO", "1203"}, {"NR", "01"}}});
}

QStringList readAllRows(const QString& folder)
{
    QStringList rows;
    for (const consignment::TUserTable& t : consignment::UserTables) {
        // resolvePath maps the listed file name to the file on disk. A table missing from the
        // folder is skipped, so its rows simply disappear from the list.
        const QString path = platform::DbfTable::resolvePath(QDir(folder).filePath(t.file));
        if (!QFileInfo::exists(path))
            continue;
        QStringList plain;
        QList<int> memos;
        {
            const auto table = platform::DbfTable::open(path);
            for (int i = 0; i < table->fieldCount(); ++i)
                if (table->field(i).isMemo())
                    memos << i;
                else
                    plain << table->field(i).name;
            // Memo fields are read through the engine, one line per record and memo field, holding
            // the file, the record number and the hex of the bytes. The external reader gets the
            // plain columns only.
            for (int r = 1; r <= table->recordCount(); ++r)
                for (int m : memos)
                    rows << QString("%1 %2 %3").arg(t.file).arg(r).arg(QString::fromUtf8(table->memoBytes(r, m).toHex()));
        }
        // Each row is prefixed with its file name, so rows of different tables never compare
        // equal.
        for (const QString& row : testutil::dbfreadRows(path, plain))
            rows << QString(t.file) + ": " + row;
    }
    return rows;
}

}  // namespace userdata
