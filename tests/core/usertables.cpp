/*
 * Builds the dBASE tables of an older layout in a given folder through DbfTable. The create helper
 * makes an empty table with its tags, and append fills a blank record by field position.
 * makeOldLayout puts a few rows into NL, NL_POL and chl and leaves NL_ADRESY, chl_item and prot
 * empty. The caller chooses the widths of the ITEM numerics and of LICPLATE.
 */
#include "usertables.h"

#include "platform/dbase/dbftable.h"

#include <QDir>

using namespace platform;

namespace usertables {

namespace {

// Each tag pairs a tag name with its key expression. The file is created as name inside folder.
std::shared_ptr<DbfTable> create(const QString& folder, const QString& name, const QList<DbfField>& fields,
                                 const QList<DbfTagDef>& tags = {})
{
    DbfCreateOptions options;
    options.tags = tags;
    return DbfTable::create(QDir(folder).filePath(name), fields, options);
}

// Values go to fields by position, so their order must follow the table's field list. Fields past
// values.size() keep the blank record's contents.
void append(DbfTable& table, const QVariantList& values)
{
    DbfRecord record = table.blankRecord();
    for (int f = 0; f < values.size(); ++f)
        record.setValue(f, values[f]);
    table.appendRecord(record);
}

}  // namespace

void makeOldLayout(const QString& folder, int itemWidth, int licplateWidth)
{
    auto nl = create(folder, "NL.dbf",
                     {dbfField("ID", DbfFieldType::Character, 10), dbfField("ODESILATEL", DbfFieldType::Numeric, 8)},
                     {{"ID", "ID"}});
    append(*nl, {"2024/001", 1});
    append(*nl, {"2024/002", 2});
    append(*nl, {"2024/003", 3});
    // Leaves one of the three notes marked deleted. flush then writes the rows out.
    nl->setDeleted(2, true);
    nl->flush();

    auto pol = create(folder, "NL_POL.dbf",
                      {dbfField("ID", DbfFieldType::Character, 10), dbfField("POL", DbfFieldType::Numeric, 8),
                       dbfField("CISLO", DbfFieldType::Character, 4), dbfField("P3B", DbfFieldType::Character, 10),
                       dbfField("P5", DbfFieldType::Character, 40)},
                      {{"ID", "ID+STR(POL,8,0)"}});
    // P5 is padded with '+' to the column's full 40 characters.
    append(*pol, {"2024/001", 1, "1203", "F1", QString("5.1+6.1+8").leftJustified(40, '+')});
    pol->flush();

    create(folder, "NL_ADRESY.dbf",
           {dbfField("ID", DbfFieldType::Numeric, 8), dbfField("NAZEV", DbfFieldType::Character, 100)}, {{"ID", "ID"}});

    QList<DbfField> chlFields = {dbfField("ID", DbfFieldType::Numeric, 8)};
    // ITEM13 to ITEM31 make a run of 19 numerics, then ITEM39 follows alone. All of them share
    // itemWidth.
    for (int n = 13; n <= 31; ++n)
        chlFields << dbfField(QStringLiteral("ITEM%1").arg(n), DbfFieldType::Numeric, itemWidth);
    chlFields << dbfField("ITEM39", DbfFieldType::Numeric, itemWidth)
              << dbfField("LICPLATE", DbfFieldType::Character, licplateWidth)
              << dbfField("LICPLATE2", DbfFieldType::Character, 50)
              << dbfField("TRA_NAME", DbfFieldType::Character, 70) << dbfField("TRA_DRI", DbfFieldType::Character, 60)
              << dbfField("SEN_NAME", DbfFieldType::Character, 70) << dbfField("REC_NAME", DbfFieldType::Character, 70);
    auto chl = create(folder, "chl.dbf", chlFields, {{"ID", "ID"}});
    DbfRecord check = chl->blankRecord();
    // Only ID, ITEM14 and LICPLATE are set by name, so the other fields of the single row stay
    // blank.
    check.setValue("ID", 1);
    check.setValue("ITEM14", 7);
    check.setValue("LICPLATE", "1A2 3456");
    chl->appendRecord(check);
    chl->flush();

    // The key str(ID,10)+str(ITEM,4) pads both numbers to their column widths.
    create(folder, "chl_item.dbf",
           {dbfField("ID", DbfFieldType::Numeric, 10), dbfField("ITEM", DbfFieldType::Numeric, 4)},
           {{"ID", "str(ID,10)+str(ITEM,4)"}});
    create(folder, "prot.dbf", {dbfField("ID", DbfFieldType::Numeric, 8), dbfField("PLACE", DbfFieldType::Character, 50)},
           {{"ID", "ID"}});
}

}  // namespace usertables
