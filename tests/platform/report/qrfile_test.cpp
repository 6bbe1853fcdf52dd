/*
 * Check the prepared-report file, which holds the magic VLMRPAGE, a version, the payload length
 * and the payload's SHA-256 digest, followed by pictures, pages and print commands; loading
 * rebuilds a TQRPreparedDocument or throws EReportError. The helpers rebuild a valid header around
 * handmade payloads, so that only the content is wrong.
 */
#include "reportfixture.h"

#include "platform/report/qrerror.h"
#include "platform/report/qrfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace reporttest;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file whose header is right for any payload, as a crafted file would be.
QByteArray withHeader(const QByteArray& payload)
{
    // Magic, then the version and payload length as QDataStream writes them, then the 32-byte
    // SHA-256 of the payload, so the header always checks out.
    QByteArray out("VLMRPAGE");
    QDataStream s(&out, QIODevice::Append);
    s << kReportFileVersion << quint64(payload.size());
    out += QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    return out + payload;
}

// Only the counts of a payload: pictures, pages, a 210 by 297 page size, one zero byte and a
// command count, with nothing after them, so any large count runs past the end.
QByteArray counts(quint32 pictures, quint32 pages, quint32 commands)
{
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    s << pictures << pages << 210.0 << 297.0 << quint8(0) << commands;
    return payload;
}

}  // namespace

TEST(ReportFile, RoundTripKeepsPagesCommandsAndPictures)
{
    QTemporaryDir dir;
    auto f = makeFixture(40);
    f->report->Page.Orientation = TPrinterOrientation::poLandscape;
    const QString path = dir.filePath("note.qrp");
    f->report->Save(path);
    const TQRPreparedDocument& a = f->report->PreparedDocument();
    const TQRPreparedDocument b = loadReportFile(path);
    ASSERT_EQ(b.PageCount(), a.PageCount());
    // The fixture's document holds one picture.
    ASSERT_EQ(b.PictureCount(), 1);
    EXPECT_EQ(b.pictureData(0), smallJpeg());
    for (int p = 0; p < a.PageCount(); ++p) {
        // Landscape pages store the size with width and height swapped.
        EXPECT_EQ(b.pages[p].size, QSizeF(297, 210));
        EXPECT_EQ(b.pages[p].orientation, TPrinterOrientation::poLandscape);
        ASSERT_EQ(b.pages[p].commands.size(), a.pages[p].commands.size());
        for (size_t i = 0; i < a.pages[p].commands.size(); ++i) {
            const TQRPrintCommand& x = a.pages[p].commands[i];
            const TQRPrintCommand& y = b.pages[p].commands[i];
            // Every drawing property of each command must survive the trip.
            EXPECT_TRUE(x.kind == y.kind && x.rect == y.rect && x.text == y.text && x.font == y.font
                        && x.penColor == y.penColor && x.penWidth == y.penWidth && x.brushColor == y.brushColor
                        && x.alignment == y.alignment && x.rotation == y.rotation && x.image == y.image)
                << "page " << p << " command " << i;
        }
    }
}

TEST(ReportFile, APictureStoredTwiceIsKeptOnceAndItsCommandsFollow)
{
    QTemporaryDir dir;
    TQRPreparedDocument doc;
    const QByteArray a("picture-A"), b("picture-B"), c("picture-C");
    for (const QByteArray& p : {a, b, c})
        doc.addPicture(p);
    // One page with three image commands, each pointing at its own picture.
    doc.pages.resize(1);
    for (int i : {0, 1, 2}) {
        TQRPrintCommand cmd;
        cmd.kind = TQRPrintCommand::Image;
        cmd.rect = QRectF(10 * i, 10, 5, 5);
        cmd.image = i;
        doc.pages[0].commands.push_back(cmd);
    }
    const QString path = dir.filePath("twice.qrp");
    saveReportFile(doc, path);
    // As another writer could store it: the third picture is a copy of the first.
    const qsizetype headerLength = withHeader(QByteArray()).size();
    QByteArray payload = readBytes(path).mid(headerLength);
    // Both names are nine bytes, so the swap keeps every offset in the payload, and the new header
    // makes the file valid again.
    payload.replace(c, a);
    writeBytes(path, withHeader(payload));

    const TQRPreparedDocument loaded = loadReportFile(path);
    // Identical pictures are kept once, and the third command now points at the first picture.
    ASSERT_EQ(loaded.PictureCount(), 2);
    const auto& commands = loaded.pages[0].commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(loaded.pictureData(commands[0].image), a);
    EXPECT_EQ(loaded.pictureData(commands[1].image), b);
    EXPECT_EQ(loaded.pictureData(commands[2].image), a);
}

TEST(ReportFile, DamagedOrForeignFilesAreRefused)
{
    QTemporaryDir dir;
    auto f = makeFixture(5);
    const QString good = dir.filePath("good.qrp");
    f->report->Save(good);
    const QByteArray bytes = readBytes(good);
    QByteArray flipped = bytes;
    // One bit flipped in the middle byte, with the length unchanged.
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x40);
    QByteArray otherVersion = bytes;
    // Changes one header byte past the eight-byte magic.
    otherVersion[11] = 9;
    // The foreign case swaps the first nine bytes for a PDF start of the same length; the three
    // count cases carry a correct header and digest, so only the counts, far beyond the bytes
    // present, are wrong.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"foreign", QByteArray("%PDF-1.4\n") + bytes.mid(9)},
        {"truncated", bytes.left(bytes.size() - 7)},
        {"extended", bytes + "x"},
        {"flipped byte", flipped},
        {"other version", otherVersion},
        {"header only", bytes.left(52)},
        {"picture count beyond the file", withHeader(counts(0x7FFFFFFF, 0, 0))},
        {"page count beyond the file", withHeader(counts(0, 0x7FFFFFFF, 0))},
        {"command count beyond the file", withHeader(counts(0, 1, 0x7FFFFFFF))},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".qrp");
        writeBytes(path, c.content);
        try {
            loadReportFile(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const EReportError& e) {
            // Damaged content is reported as a read error that names the file, a missing file as
            // an open error.
            EXPECT_STREQ(e.kind(), "EReadError") << c.name;
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(path)) << c.name;
        }
    }
    try {
        loadReportFile(dir.filePath("missing.qrp"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const EReportError& e) {
        EXPECT_STREQ(e.kind(), "EFOpenError");
    }
}

TEST(ReportFile, SavingIntoAMissingFolderFailsCleanly)
{
    auto f = makeFixture(1);
    // A folder that does not exist makes saving throw EReportError instead of failing silently.
    EXPECT_THROW(f->report->Save("/nonexistent-folder/x.qrp"), EReportError);
}
