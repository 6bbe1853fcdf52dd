/*
 * Writes and reads the saved report file. Saving serialises the document with a fixed stream
 * version, then writes a header and the payload through QSaveFile. The header holds the signature,
 * version, payload length and SHA-256. Loading checks the header, exact length and digest before
 * parsing. It then bounds every count by the payload size and checks each enum's range; any
 * failure throws EReadError. payloadOf and parsePayload must handle the same fields, widths and
 * order.
 */
#include "platform/report/qrfile.h"

#include "platform/report/qrerror.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QSaveFile>

namespace platform {

namespace {

constexpr char kSignature[8] = {'V', 'L', 'M', 'R', 'P', 'A', 'G', 'E'};
// The header is 8 bytes of signature, 4 of quint32 version, 8 of quint64 length and 32 of digest:
// 52 in all, with the digest at offset 20.
constexpr int kHeaderSize = 8 + 4 + 8 + 32;
// Fixing the stream version keeps the encoding of doubles, colours, rects and strings the same
// whichever Qt version writes or reads.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// Fewest bytes a picture, a page and a command take in the payload: counts beyond what the payload
// can hold are refused before anything is allocated for them.
constexpr quint32 kMinPictureBytes = 4;
// Two doubles of 8 bytes, one orientation byte and a 4-byte command count make 21.
constexpr quint32 kMinPageBytes = 21;
constexpr quint32 kMinCommandBytes = 64;

void writeFont(QDataStream& s, const TQRFont& f)
{
    // Bold is bit 1, Italic 2 and Underline 4, so a bold underlined font stores 5.
    const quint8 style = (f.Bold ? 1 : 0) | (f.Italic ? 2 : 0) | (f.Underline ? 4 : 0);
    s << f.Name << f.Size << style << f.Color;
}

void readFont(QDataStream& s, TQRFont& f)
{
    quint8 style = 0;
    s >> f.Name >> f.Size >> style >> f.Color;
    f.Bold = style & 1;
    f.Italic = style & 2;
    f.Underline = style & 4;
}

QByteArray payloadOf(const TQRPreparedDocument& doc)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << quint32(doc.PictureCount());
    for (int i = 0; i < doc.PictureCount(); ++i)
        s << doc.pictureData(i);
    s << quint32(doc.pages.size());
    for (const TQRPreparedPage& page : doc.pages) {
        s << page.size.width() << page.size.height() << quint8(page.orientation) << quint32(page.commands.size());
        for (const TQRPrintCommand& c : page.commands) {
            // Enums go out as single bytes, rotation as qint16 and the image index as qint32;
            // parsePayload reads exactly these widths.
            s << quint8(c.kind) << c.rect << c.penColor << c.penWidth << quint8(c.penStyle) << c.brushColor << c.text;
            writeFont(s, c.font);
            s << quint8(c.alignment) << qint16(c.rotation) << qint32(c.image);
        }
    }
    return bytes;
}

[[noreturn]] void damaged(const QString& path, const char* what)
{
    throw EReadError(QStringLiteral("%1 is not a readable saved report: %2.").arg(path, QLatin1String(what)).toStdString());
}

TQRPreparedDocument parsePayload(const QByteArray& payload, const QString& path)
{
    QDataStream s(payload);
    s.setVersion(kStreamVersion);
    TQRPreparedDocument doc;
    quint32 pictures = 0;
    s >> pictures;
    // Each picture takes at least its 4-byte length prefix, so a 100-byte payload allows at most
    // 25. A larger count is refused before reserve allocates.
    if (pictures > quint32(payload.size()) / kMinPictureBytes)
        damaged(path, "picture count out of range");
    // A file holding one picture twice keeps one copy; its commands point at that copy.
    std::vector<int> pictureAt;
    pictureAt.reserve(pictures);
    // A read error ends the loop early and is caught by the status check after the page count.
    for (quint32 i = 0; i < pictures && s.status() == QDataStream::Ok; ++i) {
        QByteArray data;
        s >> data;
        pictureAt.push_back(doc.addPicture(data));
    }
    quint32 pages = 0;
    s >> pages;
    if (s.status() != QDataStream::Ok || pages > quint32(payload.size()) / kMinPageBytes)
        damaged(path, "page count out of range");
    doc.pages.resize(pages);
    for (TQRPreparedPage& page : doc.pages) {
        double w = 0, h = 0;
        quint8 orientation = 0;
        quint32 commands = 0;
        s >> w >> h >> orientation >> commands;
        // Sizes must lie strictly between 0 and 10000 millimetres, and orientation must be 0 or 1.
        if (s.status() != QDataStream::Ok || !(w > 0 && w < 10000 && h > 0 && h < 10000) || orientation > 1
            || commands > quint32(payload.size()) / kMinCommandBytes)
            damaged(path, "bad page");
        page.size = QSizeF(w, h);
        page.orientation = TPrinterOrientation(orientation);
        page.commands.resize(commands);
        for (TQRPrintCommand& c : page.commands) {
            quint8 kind = 0, penStyle = 0, alignment = 0;
            qint16 rotation = 0;
            qint32 image = -1;
            s >> kind >> c.rect >> c.penColor >> c.penWidth >> penStyle >> c.brushColor >> c.text;
            readFont(s, c.font);
            s >> alignment >> rotation >> image;
            if (s.status() != QDataStream::Ok)
                damaged(path, "truncated page");
            // Each field is checked before it is cast. -1 means no picture, but an Image command
            // must name one.
            if (kind > TQRPrintCommand::Image || penStyle > Qt::CustomDashLine || alignment > taCenter
                || (rotation != 0 && rotation != 90) || image < -1 || image >= qint32(pictureAt.size())
                || (kind == TQRPrintCommand::Image && image < 0))
                damaged(path, "bad drawing command");
            c.kind = TQRPrintCommand::Kind(kind);
            c.penStyle = Qt::PenStyle(penStyle);
            c.alignment = TAlignment(alignment);
            c.rotation = rotation;
            c.image = image < 0 ? -1 : pictureAt[size_t(image)];
        }
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        damaged(path, "unexpected length");
    return doc;
}

}  // namespace

void saveReportFile(const TQRPreparedDocument& doc, const QString& path)
{
    const QByteArray payload = payloadOf(doc);
    QByteArray header;
    {
        QDataStream s(&header, QIODevice::WriteOnly);
        s.writeRawData(kSignature, sizeof kSignature);
        s << kReportFileVersion << quint64(payload.size());
        const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
        s.writeRawData(digest.constData(), digest.size());
    }
    QSaveFile file(path);
    // A failure to open, to write every byte or to commit throws, using the file's own error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()
        || file.write(payload) != payload.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}

TQRPreparedDocument loadReportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    const QByteArray header = file.read(kHeaderSize);
    // A file shorter than the header or with another signature is refused before anything else is
    // read.
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray(kSignature, sizeof kSignature)))
        damaged(path, "not a saved report file");
    // Skips the signature. Version and length are plain integers, whose encoding does not depend
    // on the stream version.
    QDataStream s(header.mid(8));
    quint32 version = 0;
    quint64 length = 0;
    s >> version >> length;
    if (version != kReportFileVersion)
        damaged(path, "unknown format version");
    // The declared length must match the rest of the file exactly, and this is checked before the
    // payload is read into memory.
    if (length != quint64(file.size() - kHeaderSize))
        damaged(path, "truncated or extended");
    const QByteArray payload = file.readAll();
    // Bytes 20 to 51 of the header hold the digest the payload must match.
    if (payload.size() != qsizetype(length)
        || QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != header.mid(20, 32))
        damaged(path, "checksum mismatch");
    return parsePayload(payload, path);
}

}  // namespace platform
