// A cursor on one dBase table of a folder. Cursors on one file in a program share its rows and
// in-memory indexes (the engine keeps one table object per file) and see each other's posts.
#pragma once

#include "platform/dbase/dbftable.h"
#include "platform/db/tdataset.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {

class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* parent = nullptr);
    ~TTable() override;

    // Folder and file; both may change only while the table is closed (setting the same value is
    // no change). The file name is matched without regard to case.
    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& folder);
    const QString& TableName() const { return m_tableName; }
    void SetTableName(const QString& name);
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);

    // The tag that orders the rows; empty for record order. Switching keeps the current row.
    // A missing tag raises "Index does not exist.".
    const QString& IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    // The tag whose key is these fields ("ID;POL" selects the tag on ID+STR(POL,8,0) or ID+POL).
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    QStringList GetIndexNames() const;

    // Physical record number of the current row (0 when there is none).
    int RecNo() const { return currentRow(); }

    // Key search on the current tag: SetKey, assign the key fields, then GotoKey or GotoNearest.
    // The key is the tag's expression over a record holding the assigned fields, the others blank
    // or zero. Both respect the filter; GotoKey leaves the cursor where it was when nothing matches.
    void SetKey();
    bool GotoKey();
    void GotoNearest();
    // Key search with the values of the tag's key fields in their order.
    bool FindKey(const QVariantList& values);
    void FindNearest(const QVariantList& values);

    void FlushBuffers();
    // Tag changes on a table opened exclusive.
    void AddIndex(const DbfTagDef& def);
    void DeleteIndex(const QString& name);

    // The engine's table object while open (for rebuilds that the routines run).
    std::shared_ptr<DbfTable> handle() const { return m_table; }
    QString filePath() const;

protected:
    void internalOpen() override;
    void internalClose() override;
    int rowCount() const override;
    int rowAt(int position) const override;
    int positionOfRow(int row) const override;
    QVariant rowValue(int row, int field) const override;
    int internalPost(int row, const std::vector<QVariant>& values, const std::vector<bool>& modified) override;
    void internalDelete(int row) override;
    void internalRefresh() override;
    void checkCanModify() const override;

private:
    void checkClosed(const QString& what, bool same) const;
    const DbfTag* findTagFor(const QString& fieldNames) const;
    void selectTag(const DbfTag* tag);
    DbfKey keyFromBuffer(const std::vector<QVariant>& values) const;
    const std::vector<int>& natural() const;
    bool seekKey(bool exact);

    QString m_databaseName;
    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    bool m_exclusive = false;
    std::shared_ptr<DbfTable> m_table;
    const DbfTag* m_tag = nullptr;
    mutable std::vector<int> m_natural;  // live records in record order, built on demand
    mutable bool m_naturalValid = false;
    DbfSubscription m_subscription;
    bool m_writing = false;
};

}  // namespace platform
