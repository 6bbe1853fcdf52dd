/*
 * Turns the raw bytes of a signed update list into a TUpdateList. The bytes are first cut into
 * lines that remember their byte offset, so the offset of the last line marks exactly how many
 * leading bytes the Ed25519 signature covers. Only after that signature holds are the other lines
 * decoded as UTF-8 and sorted by tag. A final pass refuses a list that is not newer than the last
 * build, and any file name that is not plain or has no digest. Every failure throws TUpdateError,
 * so a list is never returned half read.
 */
#include "core/update/updatelist.h"

#include "core/update/updateerror.h"

#include <QStringDecoder>

#include <algorithm>
#include <sodium.h>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

// A line's byte offset in the whole list, and its bytes without the CR or CR LF that ended it.
struct Line {
    qsizetype start = 0;
    QByteArray text;
};

// Lines end with CR, or CR LF; a final empty piece is no line.
QList<Line> splitLines(const QByteArray& list)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < list.size()) {
        qsizetype end = list.indexOf('\r', start);
        if (end < 0)
            end = list.size();
        lines.append({start, list.mid(start, end - start)});
        // This skips the CR, and a LF right after it belongs to the same break; "Qa\r\nSb" gives
        // "Qa" at 0 and "Sb" at 4. A list ending in CR yields no empty last line, because the loop
        // stops at the size.
        start = end + 1;
        if (start < list.size() && list[start] == '\n')
            ++start;
    }
    return lines;
}

QString lineText(const QByteArray& line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Drops the tag and the skipped second character; a line of one or two bytes gives an empty
    // text.
    const QString text = decoder(line.mid(2));
    if (decoder.hasError())
        throw TUpdateError(u"SUpdateBadAnswer"_s, u"a line of the list is not UTF-8 text"_s);
    return text;
}

void checkSignature(const QByteArray& list, const Line& last, const QByteArray& publicKey)
{
    // The signature line needs at least its tag S and the skipped character; anything else counts
    // as no signature at all.
    if (last.text.size() < 2 || last.text[0] != 'S')
        throw TUpdateError(u"SUpdateUnsigned"_s, QString());
    const QByteArray signature = QByteArray::fromBase64(last.text.mid(2).trimmed());
    if (sodium_init() < 0)
        throw TUpdateError(u"SUpdateBadSignature"_s, u"the signature library cannot start"_s);
    // The signed bytes run from 0 up to last.start, that is every byte before the signature line,
    // including the break that ends the line before it. A signature or key of the wrong size is
    // refused before libsodium reads it.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(list.constData()),
                                       (unsigned long long)last.start,
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
        throw TUpdateError(u"SUpdateBadSignature"_s, QString());
}

}  // namespace

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u".."_s) || name.contains(u'/')
        || name.contains(u'\\') || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

TUpdateList ReadUpdateList(const QByteArray& list, const QByteArray& publicKey, qint64 lastBuild,
                           const std::function<void(int lines, int index)>& progress)
{
    const QList<Line> lines = splitLines(list);
    if (lines.isEmpty())
        throw TUpdateError(u"SUpdateUnsigned"_s, QString());
    // The signature is checked before any line is read, so nothing of an unsigned or altered list
    // reaches the result.
    checkSignature(list, lines.last(), publicKey);

    TUpdateList result;
    bool hasBuildTime = false;
    const int count = int(lines.size());
    // Stopping at count - 1 leaves out the last line, which checkSignature has already read.
    for (int i = 0; i < count - 1; ++i) {
        const QByteArray& line = lines[i].text;
        // An empty line gets the tag '\0' and, like any unknown tag, adds nothing, though it still
        // counts for progress.
        const char tag = line.isEmpty() ? '\0' : line[0];
        if (tag == 'Q') {
            result.statements.append(lineText(line));
        } else if (tag == 'D') {
            bool ok = false;
            // The text is trimmed, so spaces around the number do not make toLongLong fail.
            result.buildTime = lineText(line).trimmed().toLongLong(&ok);
            if (!ok)
                throw TUpdateError(u"SUpdateBadAnswer"_s, u"the build time of the list is not a number"_s);
            hasBuildTime = true;
        } else if (tag == 'F') {
            result.files.append(lineText(line));
        } else if (tag == 'H') {
            const QString text = lineText(line);
            // The hex before the first space is the digest and the rest is the file name, so "H
            // <64 hex digits> upgrade" files the digest under "upgrade"; a digest of any length
            // but 32 bytes is refused.
            const QByteArray digest = QByteArray::fromHex(text.section(u' ', 0, 0).toLatin1());
            if (digest.size() != 32)
                throw TUpdateError(u"SUpdateBadAnswer"_s, u"a file digest is not a SHA-256"_s);
            // A later H line for the same name replaces the earlier digest.
            result.digests.insert(text.section(u' ', 1), digest);
        } else if (tag == 'S') {
            // A signature line anywhere but last is refused rather than skipped.
            throw TUpdateError(u"SUpdateBadAnswer"_s, u"a signature line stands before the end"_s);
        }
        if (progress)
            progress(count, i);
    }
    // An older list, even one signed, would undo what a newer one brought.
    if (!hasBuildTime || result.buildTime <= lastBuild)
        throw TUpdateError(u"SUpdateOlderList"_s, QString::number(result.buildTime));
    // Names are checked only here, once every F and H line is read, so an H line may come before
    // or after its F line.
    for (const QString& file : std::as_const(result.files)) {
        if (!IsPlainFileName(file))
            throw TUpdateError(u"SUpdateBadFileName"_s, file);
        if (!result.digests.contains(file))
            throw TUpdateError(u"SUpdateBadAnswer"_s, u"the list gives no digest for "_s + file);
    }
    return result;
}

}  // namespace core
