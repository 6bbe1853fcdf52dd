// Fixtures shared by the engine's tests: a scratch folder and the user-table layouts they use.
#pragma once

#include "platform/dbase/dbftable.h"

#include <QTemporaryDir>

namespace dbftest {

using namespace platform;

// NL_POL.dbf as the consignment-note items are kept: ID+STR(POL,8,0) and CISLO+NR tags.
inline QList<DbfField> noteItemFields()
{
    return {dbfField("ID", DbfFieldType::Character, 20), dbfField("POL", DbfFieldType::Numeric, 8),
            dbfField("CISLO", DbfFieldType::Character, 4), dbfField("NR", DbfFieldType::Character, 2),
            dbfField("NAZEV", DbfFieldType::Character, 100), dbfField("HMOTNOST", DbfFieldType::Numeric, 12, 3),
            dbfField("ONLYNAME", DbfFieldType::Logical), dbfField("TEXT", DbfFieldType::Memo)};
}

inline QList<DbfTagDef> noteItemTags()
{
    return {{"ID", "ID+STR(POL,8,0)", {}, false, false}, {"CISLO", "CISLO+NR", {}, false, false}};
}

inline std::shared_ptr<DbfTable> appendRow(const std::shared_ptr<DbfTable>& t, const QVariantMap& values)
{
    DbfRecord r = t->blankRecord();
    for (auto it = values.begin(); it != values.end(); ++it)
        r.setValue(it.key(), it.value());
    t->appendRecord(r);
    return t;
}

// Record numbers of a tag in its order.
inline QList<int> tagOrder(const DbfTag& tag)
{
    QList<int> out;
    for (int i = 0; i < tag.count(); ++i)
        out.append(tag.recNoAt(i));
    return out;
}

}  // namespace dbftest
