/*
 * Implements the dataset's cursor, filter, editing and notification logic over rows supplied by
 * the row and internal hooks. A position is an index in the current row order; rowAt turns it into
 * a row id and positionOfRow turns it back. m_row holds the current row id, 0 for none, and
 * m_position caches its position while m_positionValid holds. Navigation skips rows the compiled
 * filter rejects. Edits collect in m_buffer and reach storage only in Post, and any navigation
 * posts pending edits first.
 */
#include "platform/db/tdataset.h"

#include "platform/db/dberror.h"

namespace platform {

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

void TDataSet::checkActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkCanModify() const
{
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::Open()
{
    if (Active())
        return;
    // Fields are cleared before internalOpen, so it can rebuild them through addField.
    m_fields.clear();
    internalOpen();
    m_state = TDataSetState::dsBrowse;
    m_countCache = -1;
    try {
        compileFilter();
    } catch (...) {
        Close();
        throw;
    }
    notifyChanged();
    First();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // The filter text and the Filtered flag are kept, so the next Open compiles them again.
    internalClose();
    m_state = TDataSetState::dsInactive;
    m_fields.clear();
    m_filter.reset();
    m_row = 0;
    m_position = -1;
    m_positionValid = false;
    m_bof = m_eof = true;
    m_buffer.clear();
    m_keyBuffer.clear();
    notifyChanged();
}

TField* TDataSet::FindField(const QString& name) const
{
    // The name is trimmed and compared without case; the first match wins.
    const QString wanted = name.trimmed();
    for (const auto& f : m_fields)
        if (f->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

void TDataSet::SetReadOnly(bool readOnly)
{
    // Read-only can change only while the dataset is closed; setting the same value again is
    // allowed while it is open.
    if (Active() && readOnly != m_readOnly)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_readOnly = readOnly;
}

void TDataSet::addField(const QString& name, TFieldType type, int size, int decimals)
{
    // The index is the field's place in m_fields, which is the field number that rowValue and the
    // edit buffers use.
    m_fields.push_back(std::make_unique<TField>(this, int(m_fields.size()), name, type, size, decimals));
}

// Filter ------------------------------------------------------------------------------------------

void TDataSet::compileFilter()
{
    m_filter.reset();
    // No filter object means every row passes; an empty or blank text counts as no filter.
    if (!Active() || !m_filtered || m_filterText.trimmed().isEmpty())
        return;
    m_filter = FilterExpression::parse(m_filterText, [this](const QString& n) { return FindField(n); });
}

bool TDataSet::passesFilter(int row) const
{
    if (!m_filter)
        return true;
    // Values come from rowValue, not from the edit buffer, so unposted edits do not affect
    // filtering.
    return m_filter->matches([this, row](int field) { return rowValue(row, field); });
}

void TDataSet::SetFilter(const QString& filter)
{
    if (filter == m_filterText)
        return;
    m_filterText = filter;
    // When the dataset is closed or unfiltered, only the text is stored; it is compiled at the
    // next Open or SetFiltered(true).
    if (Active() && m_filtered) {
        // Pending edits are posted before the visible rows change, and the cursor restarts at the
        // first visible row.
        checkBrowseMode();
        compileFilter();
        m_countCache = -1;
        notifyChanged();
        First();
    }
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    if (Active()) {
        checkBrowseMode();
        compileFilter();
        m_countCache = -1;
        notifyChanged();
        First();
    }
}

// Navigation --------------------------------------------------------------------------------------

int TDataSet::visibleFrom(int position, bool forward)
{
    const int n = rowCount();
    // Scans from position toward the end or the start and returns the first position whose row
    // passes the filter, or -1. A start outside 0 to rowCount-1 returns -1 at once, as
    // visibleFrom(-1, false) does.
    for (int p = position; p >= 0 && p < n; p += forward ? 1 : -1)
        if (passesFilter(rowAt(p)))
            return p;
    return -1;
}

int TDataSet::currentPosition()
{
    if (m_row == 0)
        return -1;
    // The position is recomputed only after invalidation. If the row has left the order, the
    // result is -1, but the old m_position stays as a hint for Next and Prior.
    if (!m_positionValid) {
        const int p = positionOfRow(m_row);
        if (p >= 0)
            m_position = p;
        m_positionValid = p >= 0;
        if (p < 0)
            return -1;
    }
    return m_position;
}

void TDataSet::rowsChanged()
{
    m_positionValid = false;
    m_countCache = -1;
    // If the current row is gone, the cursor moves to the first visible row at or after its old
    // position, else to the last visible row, else to no row. Example: old position 4 with 3 rows
    // left is clamped to 2, and the search starts there.
    if (m_row != 0 && positionOfRow(m_row) < 0) {
        // the current row left the order (deleted elsewhere): take the row now at its place
        const int p = visibleFrom(std::clamp(m_position, 0, std::max(0, rowCount() - 1)), true);
        const int q = p >= 0 ? p : visibleFrom(rowCount() - 1, false);
        m_row = q >= 0 ? rowAt(q) : 0;
        m_position = q;
        m_positionValid = q >= 0;
        if (q < 0)
            m_bof = m_eof = true;
    }
    notifyChanged();
}

void TDataSet::moveToPosition(int position)
{
    // -1 means no row, with both flags set. afterMove runs on every call, even when the row is
    // unchanged.
    if (position < 0) {
        m_row = 0;
        m_position = -1;
        m_positionValid = false;
        m_bof = m_eof = true;
    } else {
        m_row = rowAt(position);
        m_position = position;
        m_positionValid = true;
        m_bof = m_eof = false;
    }
    afterMove();
}

void TDataSet::afterMove()
{
    // scrolled is held back while m_disableCount is above zero; AfterScroll is not.
    if (m_disableCount == 0)
        emit scrolled();
    if (AfterScroll) {
        const TDataSetNotifyEvent handler = AfterScroll;  // the handler may detach itself
        handler(this);
    }
}

void TDataSet::checkBrowseMode()
{
    checkActive();
    // Edit and insert states are posted, not cancelled, before moving; a key state is simply
    // dropped.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        Post();
    else if (m_state == TDataSetState::dsSetKey)
        m_state = TDataSetState::dsBrowse;
}

void TDataSet::First()
{
    checkBrowseMode();
    const int p = visibleFrom(0, true);
    moveToPosition(p);
    // moveToPosition cleared bof, so First sets it again; eof is set only when no row is visible.
    m_bof = true;
    m_eof = p < 0;
}

void TDataSet::Last()
{
    checkBrowseMode();
    const int p = visibleFrom(rowCount() - 1, false);
    moveToPosition(p);
    m_eof = true;
    m_bof = p < 0;
}

void TDataSet::Next()
{
    checkBrowseMode();
    const int cur = currentPosition();
    // If the current row has left the order, the search starts at its old position, which now
    // holds the following row; with m_position at -1 it starts at 0.
    const int p = cur < 0 ? visibleFrom(std::max(0, m_position), true) : visibleFrom(cur + 1, true);
    if (p < 0) {
        // At the end the cursor stays where it is and only eof is set, with no scroll event.
        m_eof = true;
        return;
    }
    moveToPosition(p);
}

void TDataSet::Prior()
{
    checkBrowseMode();
    const int cur = currentPosition();
    // Without a current position the search starts one before the old position, clamped to the
    // last row.
    const int p = cur < 0 ? visibleFrom(std::min(rowCount() - 1, m_position - 1), false)
                          : visibleFrom(cur - 1, false);
    if (p < 0) {
        m_bof = true;
        return;
    }
    moveToPosition(p);
}

bool TDataSet::IsEmpty()
{
    checkActive();
    return visibleFrom(0, true) < 0;
}

int TDataSet::RecordCount()
{
    checkActive();
    // Visible rows are counted once and cached; each change that can alter the count resets
    // m_countCache to -1.
    if (m_countCache < 0) {
        if (!m_filter) {
            m_countCache = rowCount();
        } else {
            int n = 0;
            for (int p = 0, count = rowCount(); p < count; ++p)
                n += passesFilter(rowAt(p)) ? 1 : 0;
            m_countCache = n;
        }
    }
    return m_countCache;
}

std::vector<int> TDataSet::visibleRows()
{
    std::vector<int> rows;
    if (!Active())
        return rows;
    for (int p = 0, n = rowCount(); p < n; ++p)
        if (passesFilter(rowAt(p)))
            rows.push_back(rowAt(p));
    return rows;
}

int TDataSet::position()
{
    const int cur = currentPosition();
    if (cur < 0)
        return 0;
    // A 1-based place among the visible rows, or 0 for none. With a filter it counts the passing
    // rows up to and including the current one.
    if (!m_filter)
        return cur + 1;
    int n = 0;
    for (int p = 0; p <= cur; ++p)
        n += passesFilter(rowAt(p)) ? 1 : 0;
    return n;
}

void TDataSet::Refresh()
{
    checkBrowseMode();
    internalRefresh();
    rowsChanged();
}

bool TDataSet::Locate(const QString& keyFields, const QVariantList& values, int options)
{
    checkBrowseMode();
    // Names are separated by ; and matched to values by order; empty parts are skipped.
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("Locate: %1 fields but %2 values").arg(names.size()).arg(values.size()));
    std::vector<const TField*> fields;
    for (const QString& n : names)
        fields.push_back(FieldByName(n));
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Rows are scanned in order, and the cursor moves to the first row that matches every field
    // and also passes the filter.
    for (int p = 0, n = rowCount(); p < n; ++p) {
        const int row = rowAt(p);
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const QVariant have = rowValue(row, fields[k]->Index());
            const QVariant want = values[int(k)];
            if (want.isNull() || have.isNull()) {
                // A null wanted value matches a null or an empty string; a non-null wanted value
                // never matches a null.
                match = want.isNull() == (have.isNull() || (have.typeId() == QMetaType::QString &&
                                                            have.toString().isEmpty()));
            } else if (fields[k]->DataType() == TFieldType::ftString || fields[k]->DataType() == TFieldType::ftMemo) {
                const QString h = have.toString();
                const QString w = want.toString();
                // With loPartialKey the stored text only has to start with the wanted one, so ab
                // finds abc.
                match = (options & loPartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                // Other types compare after both values pass through the field's convert.
                match = fields[k]->convert(want) == fields[k]->convert(have);
            }
        }
        if (match && passesFilter(row)) {
            moveToPosition(p);
            return true;
        }
    }
    return false;
}

// Editing -----------------------------------------------------------------------------------------

QVariant TDataSet::fieldValue(int field) const
{
    // Values come from the buffer of the current state: the edit buffer, the key buffer, or
    // storage in browse. With no current row the value is null.
    switch (m_state) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert: return m_buffer.at(size_t(field));
    case TDataSetState::dsSetKey: return m_keyBuffer.at(size_t(field));
    case TDataSetState::dsBrowse: return m_row != 0 ? rowValue(m_row, field) : QVariant();
    default: throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    }
}

void TDataSet::setFieldValue(int field, const QVariant& value)
{
    switch (m_state) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        m_buffer.at(size_t(field)) = value;
        // m_modified goes to internalPost along with the buffer, marking which fields were set.
        m_modified.at(size_t(field)) = true;
        return;
    case TDataSetState::dsSetKey: m_keyBuffer.at(size_t(field)) = value; return;
    default: throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    }
}

void TDataSet::Append()
{
    checkBrowseMode();
    checkCanModify();
    // Starts an empty record; nothing is stored until Post.
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), false);
    m_state = TDataSetState::dsInsert;
}

void TDataSet::Edit()
{
    checkActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    checkBrowseMode();
    checkCanModify();
    // With no current row, Edit becomes Append.
    if (m_row == 0)
        return Append();
    m_buffer.resize(m_fields.size());
    for (size_t f = 0; f < m_fields.size(); ++f)
        m_buffer[f] = rowValue(m_row, int(f));
    m_modified.assign(m_fields.size(), false);
    m_state = TDataSetState::dsEdit;
}

void TDataSet::Post()
{
    checkActive();
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    // A row id of 0 asks internalPost to insert; the id it returns becomes the current row.
    const int row = internalPost(m_state == TDataSetState::dsEdit ? m_row : 0, m_buffer, m_modified);
    m_state = TDataSetState::dsBrowse;
    m_buffer.clear();
    m_modified.clear();
    m_countCache = -1;
    m_row = row;
    m_positionValid = false;
    const int p = currentPosition();
    m_bof = m_eof = false;
    // The posted row may now be hidden or placed elsewhere. If it has no position, the old
    // position, at least 0, stays as the hint for Next and Prior.
    if (p < 0)
        m_position = std::max(0, m_position);
    if (m_disableCount == 0)
        emit rowChanged(row);
    notifyChanged();
}

void TDataSet::Cancel()
{
    // Storage is never touched; in browse state Cancel only clears the buffers.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert || m_state == TDataSetState::dsSetKey)
        m_state = TDataSetState::dsBrowse;
    m_buffer.clear();
    m_modified.clear();
}

void TDataSet::Delete()
{
    checkActive();
    checkCanModify();
    // Deleting an unposted insert just drops it.
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    const int cur = currentPosition();
    if (m_row == 0 || cur < 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    internalDelete(m_row);
    m_countCache = -1;
    m_positionValid = false;
    // the rows after the deleted one moved up by one place
    const int next = visibleFrom(cur, true);
    if (next >= 0) {
        moveToPosition(next);
    } else {
        // With no visible row after the deleted one, the cursor moves to the last visible row and
        // eof is set.
        const int last = visibleFrom(rowCount() - 1, false);
        moveToPosition(last);
        m_eof = true;
    }
    notifyChanged();
}

void TDataSet::enterKeyState()
{
    checkBrowseMode();
    // The key buffer starts with nulls; setFieldValue fills it until a navigation or Cancel
    // returns to browse.
    m_keyBuffer.assign(m_fields.size(), QVariant());
    m_state = TDataSetState::dsSetKey;
}

// Notifications -----------------------------------------------------------------------------------

void TDataSet::notifyChanged()
{
    if (m_disableCount > 0) {
        // While controls are disabled only a flag is kept.
        m_changedWhileDisabled = true;
        return;
    }
    emit dataSetChanged();
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // Only the outermost call fires, and it emits dataSetChanged whether or not a change was
    // recorded.
    if (--m_disableCount == 0) {
        m_changedWhileDisabled = false;
        emit dataSetChanged();
    }
}

}  // namespace platform
