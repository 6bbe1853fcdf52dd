/*
 * Database helpers for finding fields by name, copying records between layouts, creating tags and
 * packing tables. Field names are matched trimmed and upper-cased. AddDbfIndex opens the table
 * exclusive, builds the tag definition through AddTag and KeyOfFields, and sends any engine error
 * to the handler held in a function-local static. SetIndexFailureHandler replaces that handler for
 * the whole process.
 */
#include "core/mydbproc.h"

#include "platform/dbase/dbferror.h"
#include "platform/db/ttable.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace core {

namespace {

std::function<void(const QString&, const QString&)>& indexFailureHandler()
{
    // Initialised on first use; a single handler serves every caller, and each
    // SetIndexFailureHandler call replaces it.
    static std::function<void(const QString&, const QString&)> handler;
    return handler;
}

void openExclusive(platform::TTable& table, const QString& tableFile)
{
    const QFileInfo info(tableFile);
    // The file path is split so that the folder becomes the database name and the file name
    // becomes the table name.
    table.SetDatabaseName(info.path());
    table.SetTableName(info.fileName());
    table.SetExclusive(true);
    table.Open();
}

}  // namespace

bool FieldExists(const QString& fieldName, const platform::TDataSet& dataSet)
{
    return FieldIndex(fieldName, dataSet) >= 0;
}

int FieldIndex(const QString& fieldName, const platform::TDataSet& table)
{
    // For example, " name " matches a field called "NAME".
    const QString wanted = fieldName.trimmed().toUpper();
    for (int i = 0; i < table.FieldCount(); ++i)
        if (table.Fields(i)->FieldName().trimmed().toUpper() == wanted)
            return i;
    return -1;
}

void CopyMatchingFields(const platform::TDataSet& source, platform::TDataSet& target)
{
    for (int i = 0; i < source.FieldCount(); ++i) {
        const platform::TField* from = source.Fields(i);
        const int to = FieldIndex(from->FieldName(), target);
        // The first target field with the same name receives the value; source fields without a
        // match in the target are ignored.
        if (to >= 0 && target.Fields(to)->DataType() != platform::TFieldType::ftAutoInc)
            target.Fields(to)->Assign(*from);
    }
}

void SetIndexFailureHandler(std::function<void(const QString&, const QString&)> handler)
{
    indexFailureHandler() = std::move(handler);
}

QString KeyOfFields(const platform::DbfTable& table, const QString& keyFields)
{
    // Empty parts are skipped, so "A;;B" names two fields. A single name is returned as written,
    // without checking that it exists or converting its type.
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() == 1)
        return names.front().trimmed();
    QStringList parts;
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        const int index = table.fieldIndex(name);
        if (index < 0)
            throw platform::DbfError(platform::DbfError::Kind::Invalid, table.fileName(),
                                     QStringLiteral("Field not found: %1").arg(name));
        const platform::DbfField& field = table.field(index);
        // For example, a numeric QTY of width 5 with 0 decimals and a date field D give
        // "STR(QTY,5,0)+DTOS(D)".
        if (field.isNumber())
            parts << QStringLiteral("STR(%1,%2,%3)").arg(name).arg(field.width).arg(field.decimals);
        else if (field.type == platform::DbfFieldType::Date)
            parts << QStringLiteral("DTOS(%1)").arg(name);
        else
            parts << name;
    }
    return parts.join(u'+');
}

void AddTag(platform::DbfTable& table, const QString& tagName, const QString& keyFields,
            const QString& keyExpression, const QString& keyCondition, std::uint8_t options)
{
    platform::DbfTagDef def;
    def.name = tagName;
    // The key is upper-cased whether it came from the expression or from the fields;
    // ixCaseInsensitive then wraps it, giving for example "UPPER(NAME)".
    const QString key = (keyExpression.isEmpty() ? KeyOfFields(table, keyFields) : keyExpression).toUpper();
    def.expression = (options & ixCaseInsensitive) ? QStringLiteral("UPPER(%1)").arg(key) : key;
    def.forExpression = keyCondition.toUpper();
    // ixPrimary also makes the tag unique, so options 64|1 give a unique, case-insensitive tag.
    def.unique = (options & (ixUnique | ixPrimary)) != 0;
    def.descending = (options & ixDescending) != 0;
    table.addTag(def);
}

int AddDbfIndex(const QString& tableFile, const QString& tagName, const QString& keyFields,
                const QString& keyExpression, const QString& keyCondition, std::uint8_t options)
{
    // Only DbfError is caught here; any other exception reaches the caller.
    try {
        platform::TTable table;
        openExclusive(table, tableFile);
        AddTag(*table.handle(), tagName, keyFields, keyExpression, keyCondition, options);
        return 0;
    } catch (const platform::DbfError& e) {
        // The handler receives the file and the message; the tag name appears only in the logged
        // fallback.
        if (indexFailureHandler())
            indexFailureHandler()(tableFile, e.message());
        else
            qWarning().noquote() << "Index" << tagName << "of" << tableFile << "failed:" << e.message();
        return -1;
    }
}

std::shared_ptr<platform::DbfTable> OpenForRebuild(const QString& tableFile)
{
    // ignoreIndex lets the table open even when its production index is missing or damaged.
    return platform::DbfTable::open(tableFile, {.exclusive = true, .ignoreIndex = true});
}

void PackTable(const QString& tableFile)
{
    platform::TTable table;
    openExclusive(table, tableFile);
    // The current folder is changed before packing and is not restored afterwards.
    QDir::setCurrent(QFileInfo(tableFile).path());
    table.handle()->pack();
}

}  // namespace core
