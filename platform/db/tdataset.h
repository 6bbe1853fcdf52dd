// The dataset: a cursor over the rows of a table or a query result, with the navigation, editing,
// filtering and events that forms and routines rely on. Subclasses supply the rows in their current
// order (unfiltered); this class keeps the current row, applies the filter, buffers edits and fires
// the events.
//
// Rows are identified by a number >= 1 that stays valid while others are added or removed (the
// record number of a table, the row number of a query result).
#pragma once

#include "platform/db/filterexpression.h"
#include "platform/db/tfield.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

class TDataSet : public QObject {
    Q_OBJECT
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    // Navigation within the filter. Moving fires AfterScroll; a move that finds no row sets Eof or
    // Bof and leaves the cursor where it was.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty();
    int RecordCount();  // rows that pass the filter
    // Position of the current row among the rows that pass the filter, from 1; 0 when there is none.
    int position();
    // Re-reads the rows (other cursors' and other programs' changes) and keeps the current row.
    void Refresh();

    int FieldCount() const { return int(m_fields.size()); }
    TField* Fields(int index) const { return m_fields.at(size_t(index)).get(); }
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;  // throws EDatabaseError when missing

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // Editing: Post writes the buffer; Cancel drops it. Moving or appending in edit state posts first.
    void Append();
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    // Deletes the current row; the next row (within the filter) becomes current, or the last one
    // with Eof set when the deleted row had no successor.
    void Delete();

    // Filter in the engine's syntax: comparisons of columns with literals joined by AND, OR and NOT
    // ("VERSION=2011 and P3A='4.1'", "LEVEL<4 and VERSION='2011R'"). Changing it while open applies
    // it at once and moves to the first row.
    const QString& Filter() const { return m_filterText; }
    void SetFilter(const QString& filter);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);

    // Finds the first row (within the filter, in the current order) whose fields ("A;B") equal the
    // values, and moves to it.
    bool Locate(const QString& keyFields, const QVariantList& values, int options = 0);

    // Fired after every move of the cursor; set and cleared at run time.
    TDataSetNotifyEvent AfterScroll;

    // Suspends the change signals while code moves the cursor many times; the last EnableControls
    // sends one dataSetChanged.
    void DisableControls() { ++m_disableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // For TField.
    QVariant fieldValue(int field) const;
    void setFieldValue(int field, const QVariant& value);
    // The identity of the current row (0 when there is none) and its values, for models and copies.
    int currentRow() const { return m_row; }
    QVariant valueAt(int row, int field) const { return rowValue(row, field); }
    // The rows that pass the filter, in the current order.
    std::vector<int> visibleRows();

signals:
    // Rows, order, filter or open state changed: a model resets.
    void dataSetChanged();
    // The values of one row changed (posted).
    void rowChanged(int row);
    // The cursor moved.
    void scrolled();

protected:
    virtual void internalOpen() = 0;  // opens the source and calls addField for every column
    virtual void internalClose() = 0;
    virtual int rowCount() const = 0;
    virtual int rowAt(int position) const = 0;
    virtual int positionOfRow(int row) const = 0;  // -1 when the row is not in the current order
    virtual QVariant rowValue(int row, int field) const = 0;
    // Writes a buffer: into an existing row, or as a new row when row is 0. Returns the row.
    virtual int internalPost(int row, const std::vector<QVariant>& values, const std::vector<bool>& modified) = 0;
    virtual void internalDelete(int row) = 0;
    virtual void internalRefresh() {}
    virtual void checkCanModify() const;

    void addField(const QString& name, TFieldType type, int size, int decimals);
    void clearFields() { m_fields.clear(); }
    // Subclasses call this when the rows or their order changed under the cursor.
    void rowsChanged();
    // Puts the cursor on a row (by position in the current order), sets Bof/Eof and fires events.
    void moveToPosition(int position);
    // The first position at or after (backward: at or before) the given one that passes the filter;
    // -1 when there is none.
    int visibleFrom(int position, bool forward);
    bool passesFilter(int row) const;
    void enterKeyState();
    const std::vector<QVariant>& keyBuffer() const { return m_keyBuffer; }
    void leaveKeyState() { m_state = TDataSetState::dsBrowse; }
    void markEof() { m_eof = true; }
    void checkActive() const;
    void checkBrowseMode();
    int currentPosition();
    void notifyChanged();

private:
    void compileFilter();
    void afterMove();

    std::vector<std::unique_ptr<TField>> m_fields;
    TDataSetState m_state = TDataSetState::dsInactive;
    int m_row = 0;        // current row, 0 when there is none
    int m_position = -1;  // its position in the current order (a hint once rows changed)
    bool m_positionValid = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_readOnly = false;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter;
    int m_countCache = -1;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_modified;
    std::vector<QVariant> m_keyBuffer;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
};

}  // namespace platform
