/*
 * Turns a file answer that arrives in pieces into a file. Write collects the pieces in m_pending.
 * Once twelve characters have come in, it reads the declared size and sets a limit on the
 * characters still allowed. From then on, each complete chunk is decoded from Base64, unscrambled
 * with the key and written to the file. Finish writes the last short chunk and cuts the file to
 * the declared size. The first failure stores its message in m_error and makes the call return
 * false.
 */
#include "core/update/fileanswer.h"

#include "core/cipher.h"
#include "core/strutil.h"
#include "core/xorscramble.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Beyond the 32-bit range is beyond every limit.
qint64 declaredSize(const QByteArray& digits)
{
    try {
        // A negative size counts as 0. Digits beyond the 32-bit range make ParseInt throw, and
        // that becomes the largest qint64, which is more than any limit allows.
        return std::max(0, ParseInt(QString::fromLatin1(digits)));
    } catch (const std::exception&) {
        return std::numeric_limits<qint64>::max();
    }
}

}  // namespace

TFileAnswerWriter::TFileAnswerWriter(QFile& target, const QByteArray& key, qint64 maxSize)
    : m_target(target), m_key(key), m_maxSize(maxSize)
{
}

bool TFileAnswerWriter::fail(const QByteArray& error)
{
    m_error = error;
    return false;
}

bool TFileAnswerWriter::writeChunk(QByteArrayView chunk)
{
    const QByteArray bytes = XorScramble(DecodeFormatted(QString::fromLatin1(chunk), TCipherManager::FormatBase64), m_key);
    if (m_target.write(bytes) != bytes.size())
        return fail("cannot write " + m_target.fileName().toUtf8() + ": " + m_target.errorString().toUtf8());
    return true;
}

bool TFileAnswerWriter::Write(QByteArrayView piece)
{
    m_received += piece.size();
    m_pending.append(piece);
    if (m_declared < 0) {
        if (m_pending.size() < SizeDigits)
            return true;
        m_declared = declaredSize(m_pending.left(SizeDigits));
        if (m_declared > m_maxSize)
            return fail("the file declares " + QByteArray::number(m_declared) + " bytes, more than "
                        + QByteArray::number(m_maxSize));
        // Each started chunk allows a full chunk of characters. Declaring 100,000 bytes needs
        // (100,000 + 65,534) / 65,535 = 2 chunks, so 12 + 2 * 87,380 = 174,772 characters may
        // arrive.
        m_maxChars = SizeDigits + (m_declared + ChunkBytes - 1) / ChunkBytes * qint64(ChunkChars);
        m_pending.remove(0, SizeDigits);
    }
    // m_received also counts the size digits, and that is why the limit includes SizeDigits.
    if (m_received > m_maxChars)
        return fail("the answer is longer than its declared size allows");
    qsizetype used = 0;
    // Only whole chunks are decoded, because each chunk is scrambled by itself. A partial chunk
    // waits in m_pending for more pieces or for Finish.
    while (m_pending.size() - used >= ChunkChars) {
        if (!writeChunk(QByteArrayView(m_pending).sliced(used, ChunkChars)))
            return false;
        used += ChunkChars;
    }
    m_pending.remove(0, used);
    return true;
}

bool TFileAnswerWriter::Finish()
{
    if (m_declared < 0) {
        // Fewer than twelve characters: the size is what digits there are.
        m_declared = declaredSize(m_pending);
        if (m_declared > m_maxSize)
            return fail("the file declares more bytes than allowed");
        m_pending.clear();
    }
    if (!m_pending.isEmpty() && !writeChunk(m_pending))
        return false;
    m_pending.clear();
    // Resizing drops the bytes the last chunk decodes beyond the declared size. A file that is too
    // short is filled up with zero bytes.
    if (!m_target.flush() || !m_target.resize(m_declared))
        return fail("cannot write " + m_target.fileName().toUtf8() + ": " + m_target.errorString().toUtf8());
    return true;
}

}  // namespace core
