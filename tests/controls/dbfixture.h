// A small table of names in a temporary folder, for the look-up edits.
#pragma once

#include "platform/dbase/dbftable.h"

#include <QStringList>
#include <QTemporaryDir>

namespace controltest {

struct NameTable {
    QTemporaryDir dir;

    // Columns NAZEV (C 30), INFO (C 20) and ID (N 5); tag NAZEV on the name.
    explicit NameTable(const QStringList& names, const QStringList& infos = {})
    {
        using platform::DbfField;
        using platform::DbfFieldType;
        QList<DbfField> fields{{"NAZEV", DbfFieldType::Character, 30}, {"INFO", DbfFieldType::Character, 20},
                               {"ID", DbfFieldType::Numeric, 5}};
        platform::DbfCreateOptions options;
        options.tags = {{"NAZEV", "NAZEV"}};
        auto table = platform::DbfTable::create(dir.path() + "/adresy.dbf", fields, options);
        for (int i = 0; i < names.size(); ++i) {
            platform::DbfRecord r = table->blankRecord();
            r.setValue("NAZEV", names[i]);
            r.setValue("INFO", i < infos.size() ? infos[i] : QString());
            r.setValue("ID", i + 1);
            table->appendRecord(r);
        }
    }
    QString folder() const { return dir.path(); }
};

}  // namespace controltest
