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
    static std::function<void(const QString&, const QString&)> handler;
    return handler;
}

void openExclusive(platform::TTable& table, const QString& tableFile)
{
    const QFileInfo info(tableFile);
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
        if (to >= 0 && target.Fields(to)->DataType() != platform::TFieldType::ftAutoInc)
            target.Fields(to)->Assign(*from);
    }
}

void SetIndexFailureHandler(std::function<void(const QString&, const QString&)> handler)
{
    indexFailureHandler() = std::move(handler);
}

int AddDbfIndex(const QString& tableFile, const QString& tagName, const QString& keyFields,
                const QString& keyExpression, const QString& keyCondition, std::uint8_t options)
{
    try {
        platform::TTable table;
        openExclusive(table, tableFile);
        platform::DbfTagDef def;
        def.name = tagName;
        QString key = keyExpression.isEmpty() ? keyFields.split(u';', Qt::SkipEmptyParts).join(u'+')
                                              : keyExpression;
        key = key.toUpper();
        def.expression = (options & ixCaseInsensitive) ? QStringLiteral("UPPER(%1)").arg(key) : key;
        def.forExpression = keyCondition.toUpper();
        def.unique = (options & (ixUnique | ixPrimary)) != 0;
        def.descending = (options & ixDescending) != 0;
        table.AddIndex(def);
        return 0;
    } catch (const platform::DbfError& e) {
        if (indexFailureHandler())
            indexFailureHandler()(tableFile, e.message());
        else
            qWarning().noquote() << "Index" << tagName << "of" << tableFile << "failed:" << e.message();
        return -1;
    }
}

void PackTable(const QString& tableFile)
{
    platform::TTable table;
    openExclusive(table, tableFile);
    QDir::setCurrent(QFileInfo(tableFile).path());
    table.handle()->pack();
}

}  // namespace core
