#include "platform/dbase/dbfrowdecoder.h"

#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbfmemo.h"
#include "platform/dbase/dbfvalues.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Columns are compared in spans of about this many bytes: one comparison passes over a run of
// columns that stayed as they were, and a changed span costs a second look at its columns only.
constexpr int kSpanBytes = 256;

template <typename T>
T load(const char* p)
{
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}

// Whether n bytes differ; the last step overlaps the one before rather than branching on the rest.
[[gnu::always_inline]] inline bool differ(const char* a, const char* b, int n)
{
#ifdef __SSE2__
    if (n >= 16) {
        auto at = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        __m128i same = _mm_cmpeq_epi8(at(a + n - 16), at(b + n - 16));
        for (int i = 0; i + 16 < n; i += 16)
            same = _mm_and_si128(same, _mm_cmpeq_epi8(at(a + i), at(b + i)));
        return _mm_movemask_epi8(same) != 0xFFFF;
    }
#endif
    if (n >= 8) {
        quint64 diff = load<quint64>(a + n - 8) ^ load<quint64>(b + n - 8);
        for (int i = 0; i + 8 < n; i += 8)
            diff |= load<quint64>(a + i) ^ load<quint64>(b + i);
        return diff != 0;
    }
    if (n >= 4)
        return ((load<quint32>(a) ^ load<quint32>(b)) | (load<quint32>(a + n - 4) ^ load<quint32>(b + n - 4))) != 0;
    if (n >= 2)
        return ((load<quint16>(a) ^ load<quint16>(b)) | (load<quint16>(a + n - 2) ^ load<quint16>(b + n - 2))) != 0;
    return a[0] != b[0];
}

// The string a variant holds, to be refilled in place. `known` says the decoder left a string
// there; a variant not shared keeps it inline, so it is written where it is, as QVariant::setValue
// does.
inline QString& stringIn(QVariant& value, bool known)
{
    if (known && value.isDetached())
        return *static_cast<QString*>(const_cast<void*>(value.constData()));
    if (value.typeId() != QMetaType::QString)
        value = QString();
    return *static_cast<QString*>(value.data());
}

}  // namespace

void DbfRowDecoder::plan(const std::shared_ptr<const DbfLayout>& layout)
{
    m_layout = layout;
    m_columns.clear();
    m_memoColumns.clear();
    m_spans.clear();
    for (const DbfField& f : layout->fields) {
        Kind kind = Kind::Other;
        if (f.type == DbfFieldType::Character)
            kind = Kind::Text;
        else if (f.type == DbfFieldType::Memo)
            kind = Kind::Memo;
        else if (f.isMemo())
            kind = Kind::Bytes;
        const int i = int(m_columns.size());
        if (m_spans.empty() || m_spans.back().width + f.width > kSpanBytes)
            m_spans.push_back({f.offset, 0, i, i, false});
        Span& span = m_spans.back();
        span.width = f.offset + f.width - span.offset;
        span.end = i + 1;
        if (f.isMemo())
            m_memoColumns.push_back(i);
        m_columns.push_back({f.offset, f.width, kind, int(m_spans.size()) - 1, 0, false});
    }
    m_text = DbfTextDecoder(layout->codePage);
    m_last = QByteArray(layout->recordLength, Qt::Uninitialized);
}

void DbfRowDecoder::decode(const std::shared_ptr<const DbfLayout>& layout, const DbfMemoFile* memo,
                           const char* record, const char* next, QVariantList& values)
{
    const bool reuse = m_layout == layout && !m_row.isEmpty() && m_row.constData() == values.constData();
    if (m_layout != layout)
        plan(layout);
    m_row = QVariantList();  // the caller's list is its own again: refilled without a detach
    const DbfLayout& l = *layout;
    const char* last = m_last.constData();
    // Scans go forward: ask for the next record while this one is decoded.
    if (next)
        for (int at = 0; at < l.recordLength; at += 64)
            __builtin_prefetch(next + at);
    auto changed = [&](const Column& c) { return !reuse || differ(record + c.offset, last + c.offset, c.width); };

    // Memos lie apart from the record and from each other: fetch them all before decoding any.
    // A memo's text may be rewritten in its blocks by another program, so only a blank pointer
    // is sure to read as it did.
    for (int i : m_memoColumns)
        m_spans[size_t(m_columns[size_t(i)].span)].readsMemo = false;
    for (int i : m_memoColumns) {
        Column& c = m_columns[size_t(i)];
        const bool moved = changed(c);
        if (moved)
            c.block = memoBlock(l, l.fields[i], record);
        c.read = moved || c.block != 0;
        m_spans[size_t(c.span)].readsMemo |= c.read;
        if (c.block != 0) {
            if (!memo)
                throw DbfError(DbfError::Kind::Damaged, l.fileName, QStringLiteral("The table has no memo file."));
            memo->prefetch(c.block);
        }
    }

    values.resize(qsizetype(m_columns.size()));
    QVariant* out = values.data();
    for (const Span& span : m_spans) {
        if (reuse && !span.readsMemo && !differ(record + span.offset, last + span.offset, span.width))
            continue;
        // A span of one column has answered for it.
        const bool alone = span.end - span.first == 1 && !span.readsMemo;
        for (int i = span.first; i < span.end; ++i) {
            const Column& c = m_columns[size_t(i)];
            switch (c.kind) {
            case Kind::Text:
                if (alone || changed(c))
                    m_text.decodeInto(trimmedRight(QByteArrayView(record + c.offset, c.width)), stringIn(out[i], reuse));
                break;
            case Kind::Memo:
                if (c.read)
                    m_text.decodeInto(c.block ? memo->view(c.block) : QByteArrayView(), stringIn(out[i], reuse));
                break;
            case Kind::Bytes:
                if (c.read) {
                    const QByteArrayView bytes = c.block ? memo->view(c.block) : QByteArrayView();
                    if (out[i].typeId() != QMetaType::QByteArray)
                        out[i] = QByteArray();
                    QByteArray& b = *static_cast<QByteArray*>(out[i].data());
                    b.resize(bytes.size());
                    if (!bytes.isEmpty())
                        memcpy(b.data(), bytes.data(), size_t(bytes.size()));
                }
                break;
            case Kind::Other:
                if (alone || changed(c))
                    out[i] = decodeField(l, i, record);
                break;
            }
        }
    }
    memcpy(m_last.data(), record, size_t(m_last.size()));
    m_row = values;
}

}  // namespace platform
