/*
 * Reads and appends memos in a .dbt file. The constructor takes the block size from the header.
 * Reads go through view(), which answers from the current memory map when it can and otherwise
 * calls viewChecked(); viewChecked() widens the map with mapAtLeast() and checks the memo. These
 * calls share m_map and m_mapped, and any remap invalidates views handed out before it. append()
 * writes a memo at the end and then moves the header's next-free-block pointer.
 */
#include "platform/dbase/dbfmemo.h"

#include "platform/dbase/dbferror.h"

#include <QtEndian>

#include <sys/mman.h>

namespace platform {

QByteArray DbfMemoFile::emptyFile(const QString& tableBaseName)
{
    // Block 0 is the header: next free block 1 at offset 0, the name cut or space-padded to 8
    // bytes at offset 8 ("Customers" gives "Customer"), and the block size at offset 20.
    QByteArray h(kBlockSize, '\0');
    qToLittleEndian<quint32>(1, h.data());
    const QByteArray name = tableBaseName.toLatin1().left(8).leftJustified(8, ' ');
    h.replace(8, 8, name);
    qToLittleEndian<quint16>(kBlockSize, h.data() + 20);
    return h;
}

DbfMemoFile::DbfMemoFile(const QString& path, bool writable)
    : m_file(path, writable ? DbfFile::Mode::ReadWrite : DbfFile::Mode::ReadOnly)
{
    const QByteArray h = m_file.read(0, 22);
    if (h.size() < 22)
        throw DbfError(DbfError::Kind::Damaged, path, QStringLiteral("The memo file header is truncated."));
    const int stored = qFromLittleEndian<quint16>(h.constData() + 20);
    // dBase III files leave the size out; dBase IV writes a multiple of 512.
    if (stored != 0) {
        // A stored size must be a multiple of 64 no larger than 32768: 512 or 1024 pass, 100
        // fails, and 0 keeps the 512 default.
        if (stored % 64 != 0 || stored > 32768)
            throw DbfError(DbfError::Kind::Damaged, path,
                           QStringLiteral("The memo block size %1 is invalid.").arg(stored));
        m_blockSize = stored;
    }
}

DbfMemoFile::~DbfMemoFile()
{
    if (m_map)
        munmap(const_cast<char*>(m_map), size_t(m_mapped));
}

void DbfMemoFile::mapAtLeast(qint64 end) const
{
    if (end <= m_mapped)
        return;
    const qint64 size = m_file.size();
    if (size <= m_mapped)
        return;
    // The whole file is mapped anew and the old map is dropped first, so a failed mmap leaves
    // m_map null and m_mapped zero rather than a stale map.
    if (m_map)
        munmap(const_cast<char*>(m_map), size_t(m_mapped));
    m_map = nullptr;
    m_mapped = 0;
    void* map = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, m_file.fd(), 0);
    if (map == MAP_FAILED)
        throw DbfError(DbfError::Kind::Io, path(), QStringLiteral("The memo file cannot be mapped."));
    m_map = static_cast<const char*>(map);
    m_mapped = size;
}

QByteArray DbfMemoFile::read(quint32 block) const
{
    return view(block).toByteArray();
}

QByteArrayView DbfMemoFile::viewChecked(quint32 block) const
{
    const qint64 offset = qint64(block) * m_blockSize;
    auto damaged = [&](const QString& why) { return DbfError(DbfError::Kind::Damaged, path(), why); };
    mapAtLeast(offset + 8);
    if (block == 0 || offset >= m_mapped)
        throw damaged(QStringLiteral("A memo pointer (block %1) points past the end of the memo file.").arg(block));
    const char* head = m_map + offset;
    if (offset + 8 <= m_mapped && qFromLittleEndian<quint32>(head) == kDbase4Marker) {
        // The stored length counts the 8-byte head, so a stored 20 gives 12 bytes of text starting
        // at offset + 8.
        const qint64 length = qint64(qFromLittleEndian<quint32>(head + 4)) - 8;
        if (length >= 0 && length <= kMaxMemo)
            mapAtLeast(offset + 8 + length);
        if (length < 0 || length > kMaxMemo || offset + 8 + length > m_mapped)
            throw damaged(QStringLiteral("The memo at block %1 has an invalid length.").arg(block));
        return QByteArrayView(m_map + offset + 8, length);
    }
    // dBase III: text up to the end-of-memo mark.
    const qint64 limit = std::min(m_mapped, offset + kMaxMemo);
    const void* end = memchr(head, 0x1A, size_t(limit - offset));
    if (!end)
        throw damaged(QStringLiteral("The memo at block %1 has no end mark.").arg(block));
    return QByteArrayView(head, static_cast<const char*>(end) - head);
}

quint32 DbfMemoFile::append(QByteArrayView data)
{
    if (data.size() > kMaxMemo - 16)
        throw DbfError(DbfError::Kind::Invalid, path(), QStringLiteral("The memo is too long."));
    const qint64 size = m_file.size();
    // Rounded up to a whole block: a file of 1024 bytes gets block 2, one of 1100 bytes block 3.
    const qint64 block = (size + m_blockSize - 1) / m_blockSize;
    if (block > 0x7FFFFFFF / m_blockSize)
        throw DbfError(DbfError::Kind::Invalid, path(), QStringLiteral("The memo file is full."));
    // Marker, length, the bytes, and a 1F 1A end mark that readers of both dialects stop at; the
    // run is padded to whole blocks so the next memo starts on a block of its own.
    QByteArray run(8, '\0');
    qToLittleEndian<quint32>(kDbase4Marker, run.data());
    qToLittleEndian<quint32>(quint32(data.size() + 8), run.data() + 4);
    run.append(data.data(), data.size());
    run.append("\x1F\x1A", 2);
    // A 10-byte memo makes a run of 8 + 10 + 2 = 20 bytes, padded with 492 zeros to one 512-byte
    // block, so the next free block is block + 1.
    run.append(QByteArray((m_blockSize - run.size() % m_blockSize) % m_blockSize, '\0'));
    m_file.write(block * m_blockSize, run);
    QByteArray next(4, '\0');
    qToLittleEndian<quint32>(quint32(block + run.size() / m_blockSize), next.data());
    // The next-block pointer is written only after the memo's bytes, so a failed data write leaves
    // the header pointing where it did.
    m_file.write(0, next);
    return quint32(block);
}

}  // namespace platform
