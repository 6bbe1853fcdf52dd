/*
 * Folder and file helpers shared by the other routines. They cover '/' separators, creating nested
 * folders, copying without overwriting, reserving random file names, making text usable as a file
 * name, reading and writing whole files, loading JPEG pictures and building file-dialog filters.
 * Routines that cannot open or create their file throw std::runtime_error built by fail. The
 * others report failure through their return value.
 */
#include "core/fileroutines.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QSaveFile>

#include <stdexcept>

namespace core {

namespace {

// The message reads as "what fileName: reason" and is converted to the standard string of the
// exception.
[[noreturn]] void fail(const char* what, const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(QLatin1String(what), fileName, reason).toStdString());
}

}  // namespace

QString AddBackslash(const QString& path)
{
    // An empty path stays empty, so it never turns into the root folder "/".
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

bool ForceDirs(const QString& path)
{
    const QString full = AddBackslash(QDir::fromNativeSeparators(path));
    bool created = false;
    // Starting the search at index 1 skips the leading '/' of an absolute path. For example,
    // "/a/b" becomes "/a/b/" and mkdir is called for "/a" and then "/a/b". Each mkdir overwrites
    // `created`.
    for (qsizetype i = full.indexOf(QLatin1Char('/'), 1); i >= 0; i = full.indexOf(QLatin1Char('/'), i + 1)) {
        const QString level = full.left(i);
        created = QDir().mkdir(level);
    }
    return created;
}

bool CopyFileNoReplace(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    // NewOnly makes the open fail when the target already exists, so an existing file is never
    // touched.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[64 * 1024];
    qint64 n;
    while ((n = in.read(buffer, sizeof buffer)) > 0)
        if (out.write(buffer, n) != n)
            break;
    // `n` is 0 only after the read reached the end. A read error (-1) or a short write (the loop
    // stops with n > 0) removes the partial target.
    if (n != 0 || !out.flush()) {
        out.remove();
        return false;
    }
    out.setPermissions(in.permissions());
    return true;
}

QString RandomFileName(const QString& folder, const QString& extension)
{
    return RandomPrefixedFileName(folder, QStringLiteral("rand_"), extension);
}

QString RandomPrefixedFileName(const QString& folder, const QString& prefix, const QString& extension)
{
    const QString dir = AddBackslash(folder);
    // Each attempt uses a number below 100000000, padded to eight digits: 42 gives
    // "rand_00000042.txt". At most 1000 names are tried.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const quint32 number = QRandomGenerator::system()->bounded(100000000u);
        const QString name = prefix + QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'))
                             + QLatin1Char('.') + extension;
        QFile file(dir + name);
        // Creating it exclusively reserves the name: no other caller can be handed it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        // A missing folder ends the attempts at once, since no name could be created there; fail
        // then throws.
        if (!QDir(dir).exists())
            break;
    }
    fail("Cannot create a file in", dir, QStringLiteral("no free name"));
}

QString SafeFileName(const QString& text)
{
    QString out = text;
    // Each character is replaced in place, so the result has the same length as the input.
    for (QChar& c : out)
        if (QStringView(u"\"*/:<>?\\|").contains(c))
            c = QLatin1Char('_');
    return out;
}

void SaveTextToFile(const QString& fileName, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // leaves any old file as it was, and commit then reports the failure.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail("Cannot create file", fileName, file.errorString());
    file.write(bytes);
    if (!file.commit())
        fail("Cannot write file", fileName, file.errorString());
}

QByteArray LoadTextFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail("Cannot open file", fileName, file.errorString());
    return file.readAll();
}

void SaveStreamToFile(const QString& fileName, QIODevice& stream)
{
    SaveTextToFile(fileName, stream.readAll());
}

QByteArray StreamToStr(QIODevice& stream)
{
    QByteArray bytes = stream.readAll();
    // Everything after the first zero byte is dropped. The stream is left at its end either way.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

bool LoadJpegInto(const QString& fileName, QImage& picture)
{
    if (!QFile::exists(fileName))
        return false;
    // The reader is told the format is JPEG. `picture` is assigned only after a successful read,
    // so a failure leaves it unchanged.
    QImageReader reader(fileName, "jpeg");
    QImage image = reader.read();
    if (image.isNull())
        return false;
    picture = std::move(image);
    return true;
}

QString BuildFileFilter(const QStringList& extensions, const QStringList& fallbackDescriptions)
{
    // The MIME database is built on the first call and reused afterwards.
    static const QMimeDatabase mimeTypes;
    QStringList entries;
    for (qsizetype i = 0; i < extensions.size(); ++i) {
        const QString& ext = extensions[i];
        QString description;
        if (ext != QLatin1String(".*")) {
            // Matching by name alone on "x" + extension (".pdf" gives "x.pdf") finds the
            // extension's type. The default type means the extension is unknown.
            const QMimeType type = mimeTypes.mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
            if (!type.isDefault())
                description = type.comment();
        }
        if (description.isEmpty())
            description = fallbackDescriptions.value(i);
        // ".*" yields "(*)"; any other extension, such as ".pdf", yields "(*.pdf)".
        entries << description + QStringLiteral(" (*") + (ext == QLatin1String(".*") ? QString() : ext)
                       + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace core
