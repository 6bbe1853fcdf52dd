// Column descriptors of a dBase level 5 table.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

enum class DbfFieldType : char {
    Character = 'C',
    Numeric = 'N',
    Float = 'F',
    Logical = 'L',
    Date = 'D',
    Memo = 'M',     // text in the .dbt, in the table's code page
    Blob = 'B',     // bytes in the .dbt, passed untouched
    General = 'G',  // OLE object in the .dbt; read as bytes, never created
};

struct DbfField {
    QString name;  // at most 10 characters; stored upper case
    DbfFieldType type = DbfFieldType::Character;
    int width = 0;     // bytes in the record; fixed for L (1), D (8), M, B and G (10)
    int decimals = 0;  // N and F only
    int offset = 0;    // position in the record after the deletion flag; set by the engine

    bool isMemo() const
    {
        return type == DbfFieldType::Memo || type == DbfFieldType::Blob || type == DbfFieldType::General;
    }
    bool isNumber() const { return type == DbfFieldType::Numeric || type == DbfFieldType::Float; }
    friend bool operator==(const DbfField&, const DbfField&) = default;
};

// A column as a caller asks for it: L, D, M and B take their fixed width when width is 0.
DbfField dbfField(const QString& name, DbfFieldType type, int width = 0, int decimals = 0);

// A change of one column's definition; members left empty keep the current value.
struct DbfFieldChange {
    QString name;
    std::optional<DbfFieldType> type;
    int width = 0;
    int decimals = -1;
};

}  // namespace platform
