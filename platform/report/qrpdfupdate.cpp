/*
 * Appends one incremental update to a PDF that QPdfWriter produced. It reads the startxref offset,
 * /Size and /Root from the last 2048 bytes of the file. It then writes replacement image objects
 * under the image numbers the writer used, plus a new information object numbered at the old
 * /Size. A new cross-reference section and a trailer follow, and the trailer's /Prev points back
 * to the writer's own table. JPEGs are swapped in only when the image objects and the pictures
 * match one to one, in order and in size.
 */
#include "platform/report/qrpdfupdate.h"

#include "platform/report/qrerror.h"

#include <QRegularExpression>
#include <QSize>
#include <map>

namespace platform {

namespace {

// A PDF text string: UTF-16 with a byte order mark when anything is outside printable ASCII.
QByteArray pdfString(const QString& text)
{
    // Any character below 32 or at 127 and above switches the whole string to UTF-16, so control
    // characters and non-ASCII text both go that way.
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() >= 32 && ch.unicode() < 127;
    QByteArray raw;
    if (ascii) {
        raw = text.toLatin1();
    } else {
        raw = QByteArray("\xFE\xFF", 2);
        for (QChar ch : text) {
            // Big-endian order, high byte first, to match the FE FF mark written just before it.
            raw.append(char(ch.unicode() >> 8));
            raw.append(char(ch.unicode() & 0xFF));
        }
    }
    QByteArray out("(");
    for (char c : raw) {
        // Parentheses and backslashes are escaped after the encoding, because they can also occur
        // as bytes inside the UTF-16 units.
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    return out + ')';
}

struct JpegFrame {
    QSize size;
    int components = 0;
};

// Size and colour components from the frame header of a baseline or progressive JPEG.
std::optional<JpegFrame> jpegFrame(const QByteArray& data)
{
    // Anything that does not start with the JPEG start marker is not treated as a JPEG, so the
    // writer's own image object is kept for it.
    if (!data.startsWith("\xFF\xD8"))
        return std::nullopt;
    qsizetype at = 2;
    // The segment header reaches up to data[at + 9], so the loop stops before a read would run
    // past the end.
    while (at + 9 < data.size()) {
        // Every segment has to start with 0xFF. Any other byte ends the scan with no result, and
        // the picture then stays as the writer encoded it.
        if (quint8(data[at]) != 0xFF)
            return std::nullopt;
        const quint8 marker = quint8(data[at + 1]);
        const int length = (quint8(data[at + 2]) << 8) | quint8(data[at + 3]);
        // Only these marker values are taken as a frame header; the length field skips over all
        // other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            JpegFrame f;
            // The header stores the height before the width, at offsets 5–6 and 7–8, and each is a
            // big-endian 16-bit value.
            f.size = QSize((quint8(data[at + 7]) << 8) | quint8(data[at + 8]), (quint8(data[at + 5]) << 8) | quint8(data[at + 6]));
            // The component count decides later which colour space is written: 1 gives gray, 3
            // gives RGB, and any other count means the picture is not replaced.
            f.components = quint8(data[at + 9]);
            return f;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

struct ImageObject {
    int number;
    QSize size;
};

// The toolkit's image objects in object order, without those that serve as another's soft mask.
std::vector<ImageObject> imageObjects(const QByteArray& pdf)
{
    // The pattern matches the dictionary layout QPdfWriter uses for its images: object number,
    // then /Type, /Subtype, /Width and /Height in that order.
    static const QRegularExpression image(
        QStringLiteral("(\\d+) 0 obj\\s*<<\\s*/Type /XObject\\s*/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)"));
    static const QRegularExpression mask(QStringLiteral("/SMask (\\d+) 0 R"));
    const QString text = QString::fromLatin1(pdf);
    std::set<int> masks;
    // Every object that any image names as its soft mask is left out, because a mask is not one of
    // the drawn pictures.
    for (auto it = mask.globalMatch(text); it.hasNext();)
        masks.insert(it.next().captured(1).toInt());
    // A map keeps the images sorted by object number, which is the order in which the writer
    // created them.
    std::map<int, QSize> found;
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int number = m.captured(1).toInt();
        if (!masks.count(number))
            found[number] = QSize(m.captured(2).toInt(), m.captured(3).toInt());
    }
    std::vector<ImageObject> out;
    for (const auto& [number, size] : found)
        out.push_back({number, size});
    return out;
}

}  // namespace

QByteArray completePdf(const QByteArray& pdf, const TQRPdfInfo& info, const std::vector<QByteArray>& pictures)
{
    // The startxref and %%EOF have to be the very end of the file, apart from whitespace, or the
    // update would not chain to the writer's table.
    static const QRegularExpression startxref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const QString tail = QString::fromLatin1(pdf.right(2048));
    const auto mx = startxref.match(tail);
    const auto ms = size.match(tail);
    const auto mr = root.match(tail);
    if (!mx.hasMatch() || !ms.hasMatch() || !mr.hasMatch())
        throw EFCreateError("The PDF writer produced an unexpected file end.");
    // /Size is one past the highest object number, so that number is free for the new information
    // object. With /Size 12, the info object is 12 and the new trailer says /Size 13.
    const int infoObject = ms.captured(1).toInt();

    QByteArray out = pdf;
    // The appended objects have to start on a fresh line after the writer's %%EOF.
    if (!out.endsWith('\n'))
        out.append('\n');
    std::map<int, qsizetype> offsets;

    // Only when every drawn picture has its object, in order and size, is the match certain.
    const std::vector<ImageObject> images = imageObjects(pdf);
    // A different number of images and pictures, or any size that differs, turns off all
    // replacement, because pictures could otherwise land in the wrong objects.
    bool matched = images.size() == pictures.size();
    std::vector<std::optional<JpegFrame>> frames;
    for (size_t i = 0; matched && i < pictures.size(); ++i) {
        frames.push_back(jpegFrame(pictures[i]));
        // A picture that is not a JPEG has no frame; it does not break the match, it only keeps
        // its original object.
        if (frames.back() && frames.back()->size != images[i].size)
            matched = false;
    }
    for (size_t i = 0; matched && i < pictures.size(); ++i) {
        if (!frames[i] || (frames[i]->components != 1 && frames[i]->components != 3))
            continue;
        // The replacement object takes the old object's number, so every page that refers to it
        // now shows the original JPEG bytes, with no further decoding by the reader.
        offsets[images[i].number] = out.size();
        out += QByteArray::number(images[i].number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width "
            + QByteArray::number(frames[i]->size.width()) + "\n/Height " + QByteArray::number(frames[i]->size.height())
            + "\n/BitsPerComponent 8\n/ColorSpace " + (frames[i]->components == 1 ? "/DeviceGray" : "/DeviceRGB")
            + "\n/Filter /DCTDecode\n/Length " + QByteArray::number(pictures[i].size()) + "\n>>\nstream\n"
            + pictures[i] + "\nendstream\nendobj\n";
    }

    offsets[infoObject] = out.size();
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n";
    // Only the fields that are not empty go into the dictionary, so fields that QPdfWriter filled
    // on its own are not carried over.
    for (const auto& [key, value] : {std::pair{"Author", &info.Author}, {"Creator", &info.Creator},
                                     {"Keywords", &info.Keywords}, {"Subject", &info.Subject}, {"Title", &info.Title}})
        if (!value->isEmpty())
            out += QByteArray("/") + key + ' ' + pdfString(*value) + '\n';
    out += ">>\nendobj\n";

    const qsizetype xref = out.size();
    out += "xref\n";
    // Each object gets its own one-entry subsection. An entry is a ten-digit offset, a five-digit
    // generation, "n" and a two-byte line end, so it is exactly 20 bytes.
    for (const auto& [number, offset] : offsets)
        out += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Prev chains this table to the writer's table, so objects that were not replaced are still
    // found there.
    out += "trailer\n<<\n/Size " + QByteArray::number(infoObject + 1) + "\n/Root " + mr.captured(1).toLatin1()
        + "\n/Info " + QByteArray::number(infoObject) + " 0 R\n/Prev " + mx.captured(1).toLatin1() + "\n>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace platform
