/*
 * Normalises a requested column. The name is trimmed and upper-cased, and a zero width becomes the
 * fixed width of L (1), D (8) or M, B and G (10), while other types keep zero.
 */
#include "platform/dbase/dbffield.h"

namespace platform {

DbfField dbfField(const QString& name, DbfFieldType type, int width, int decimals)
{
    DbfField f;
    f.name = name.trimmed().toUpper();
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    if (width == 0) {
        switch (type) {
        case DbfFieldType::Logical: f.width = 1; break;
        case DbfFieldType::Date: f.width = 8; break;
        case DbfFieldType::Memo:
        case DbfFieldType::Blob:
        case DbfFieldType::General: f.width = 10; break;
        default: break;
        }
    }
    return f;
}

}  // namespace platform
