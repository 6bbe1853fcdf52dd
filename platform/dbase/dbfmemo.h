// The .dbt memo file in dBase IV blocks: each memo starts a run of 512-byte blocks with the marker
// FF FF 08 00 and its length (header included). dBase III memos (ended by 1A) are read as well.
// New memos always go to the end of the file, before the record that points at them is written.
// Reads go through a memory map of the file.
#pragma once

#include "platform/dbase/dbffile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

namespace platform {

class DbfMemoFile {
public:
    static constexpr int kBlockSize = 512;

    // An empty memo file for the table of that base name.
    static QByteArray emptyFile(const QString& tableBaseName);

    DbfMemoFile(const QString& path, bool writable);
    ~DbfMemoFile();
    DbfMemoFile(const DbfMemoFile&) = delete;
    DbfMemoFile& operator=(const DbfMemoFile&) = delete;

    const QString& path() const { return m_file.path(); }
    // A memo's bytes. Throws DbfError(Damaged) for a pointer past the end or a broken length.
    QByteArray read(quint32 block) const;
    // The same bytes without a copy; valid until the next call on this object.
    QByteArrayView view(quint32 block) const
    {
        // Scans read memo after memo: a dBase IV memo within the map is read here without a call.
        const qint64 offset = qint64(block) * m_blockSize;
        if (block != 0 && offset + 8 <= m_mapped) {
            const char* head = m_map + offset;
            const qint64 length = qint64(qFromLittleEndian<quint32>(head + 4)) - 8;
            if (qFromLittleEndian<quint32>(head) == kDbase4Marker && length >= 0 && length <= kMaxMemo
                && offset + 8 + length <= m_mapped)
                return QByteArrayView(head + 8, length);
        }
        return viewChecked(block);
    }
    // Asks the processor to fetch a memo's first bytes, so several fetches overlap.
    void prefetch(quint32 block) const
    {
        const qint64 offset = qint64(block) * m_blockSize;
        if (offset + 8 <= m_mapped)
            __builtin_prefetch(m_map + offset);
    }
    // Appends a memo and returns its first block; the header's next-block pointer follows.
    quint32 append(QByteArrayView data);
    void sync() { m_file.sync(); }

private:
    static constexpr quint32 kDbase4Marker = 0x0008FFFF;  // FF FF 08 00 read little-endian
    static constexpr qint64 kMaxMemo = 64 * 1024 * 1024;  // far above any text of the system; guards bad lengths

    // view() for every memo: maps more of a grown file, reads dBase III memos, raises for damage.
    QByteArrayView viewChecked(quint32 block) const;
    // Memos are read through a map of the file; a map that ends too early is renewed, since the
    // file only ever grows in place (rebuilds write new files).
    void mapAtLeast(qint64 end) const;

    DbfFile m_file;
    int m_blockSize = kBlockSize;
    mutable const char* m_map = nullptr;
    mutable qint64 m_mapped = 0;
};

}  // namespace platform
