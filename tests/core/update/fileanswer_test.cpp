/*
 * Checks TFileAnswerWriter, which turns a file answer into file bytes: a 12-character declared
 * size, then Base64 chunks. The receive helper feeds an answer in fixed-size pieces, finishes the
 * writer and reads the file back. The tests cover piece sizes that split chunks anywhere, a
 * declared size that cuts or zero-extends the data, a header with no chunks, and refusals of sizes
 * above the limit or data beyond the declared size.
 */
#include "updatefixture.h"

#include "core/update/fileanswer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

namespace {

struct Received {
    bool ok = false;
    QByteArray bytes;
    QByteArray error;
};

// Feeds the answer in pieces of the given size, as the transfer hands it over.
Received receive(const QByteArray& answer, qsizetype piece, qint64 maxSize = 1 << 30)
{
    // The file is read back from its start after Finish, while the temporary directory still
    // exists.
    QTemporaryDir dir;
    QFile file(dir.filePath("target"));
    file.open(QIODevice::ReadWrite | QIODevice::Truncate);
    TFileAnswerWriter writer(file, updatefixture::ScrambleKey, maxSize);
    Received r;
    r.ok = true;
    // Feeding stops at the first refused piece, and Finish runs only when every piece was taken,
    // so ok is false if either step fails.
    for (qsizetype at = 0; r.ok && at < answer.size(); at += piece)
        r.ok = writer.Write(QByteArrayView(answer).sliced(at, std::min(piece, answer.size() - at)));
    r.ok = r.ok && writer.Finish();
    r.error = writer.Error();
    file.seek(0);
    r.bytes = file.readAll();
    return r;
}

}  // namespace

TEST(FileAnswerTest, ChunksDecodeInAnyPiecesAndTheDeclaredSizeRules)
{
    QByteArray data(3 * TFileAnswerWriter::ChunkBytes + 1000, '\0');
    // A varying pattern, so a chunk decoded into the wrong place would not compare equal.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 251);
    const QByteArray answer = updatefixture::fileAnswer(data);
    // Each full chunk takes ChunkChars characters. The last 1000 bytes take ceil(1000 / 3) * 4 =
    // 1336 Base64 characters, after the 12-character size.
    EXPECT_EQ(answer.size(), 12 + 3 * TFileAnswerWriter::ChunkChars + 1336);
    // A piece of 1000 splits chunks midway. Pieces of ChunkChars are shifted by the 12-character
    // header, so each one straddles a chunk boundary. The last case hands over the whole answer at
    // once.
    for (qsizetype piece : {qsizetype(1000), qsizetype(TFileAnswerWriter::ChunkChars), answer.size()}) {
        const Received r = receive(answer, piece);
        EXPECT_TRUE(r.ok) << r.error.constData();
        EXPECT_EQ(r.bytes, data) << piece;
    }
    // A declared size below the data cuts it; above, it extends the file with zero bytes.
    EXPECT_EQ(receive(updatefixture::fileAnswer("abcdef", 4), 5).bytes, "abcd");
    EXPECT_EQ(receive(updatefixture::fileAnswer("ab", 4), 5).bytes, QByteArray("ab\0\0", 4));
}

TEST(FileAnswerTest, TwelveCharactersMakeAFileOfTheDeclaredSizeWithNoData)
{
    // "5" padded to 12 characters with no chunks gives five zero bytes.
    const Received r = receive("5           ", 12);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, QByteArray(5, '\0'));
    // An empty answer writes no pieces at all, and the file stays empty.
    EXPECT_TRUE(receive("", 1).bytes.isEmpty());
}

TEST(FileAnswerTest, MoreThanAllowedIsRefusedAsItArrives)
{
    // A declared size of 100 against a limit of 99 is refused.
    EXPECT_FALSE(receive(updatefixture::fileAnswer(QByteArray(100, 'x')), 7, 99).ok) << "declared too large";
    EXPECT_FALSE(receive("999999999999", 12).ok) << "beyond the 32-bit range";
    // Data beyond what the declared size can take.
    const QByteArray padded = updatefixture::fileAnswer(QByteArray(10, 'x'), 10) + QByteArray(TFileAnswerWriter::ChunkChars, 'A');
    EXPECT_FALSE(receive(padded, 4096).ok);
}
