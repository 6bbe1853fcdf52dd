/*
 * Reads the finished PDF whole and rewrites it in memory through qpdf, with its streams decoded
 * and stored without compression. It then writes the result back over the same path through
 * QSaveFile. Every failure after the read removes the file and throws a file error that names the
 * path.
 */
#include "pdfconvert/pdfstreams.h"

#include "platform/report/qrerror.h"

#include <QFile>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace pdfconvert {

namespace {

QByteArray uncompressed(const QByteArray& pdf, const QString& path)
{
    QPDF document;
    document.setSuppressWarnings(true);
    // The path serves only as the description of the document in qpdf's messages; the bytes come
    // from memory.
    document.processMemoryFile(QFile::encodeName(path).constData(), pdf.constData(), size_t(pdf.size()));
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setCompressStreams(false);
    // The generalized decode level undoes general filters such as deflate, but keeps image
    // encodings such as DCT as they are stored.
    writer.setDecodeLevel(qpdf_dl_generalized);
    // With object streams off, objects are not packed into compressed object streams.
    writer.setObjectStreamMode(qpdf_o_disable);
    // The same report gives the same bytes.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
}

}  // namespace

void UncompressPdfStreams(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened is left in place, unlike the failures further on.
    if (!in.open(QIODevice::ReadOnly))
        throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, in.errorString()).toStdString());
    const QByteArray pdf = in.readAll();
    in.close();
    QByteArray plain;
    try {
        plain = uncompressed(pdf, path);
    } catch (const std::exception& e) {
        QFile::remove(path);
        throw platform::EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(e.what())).toStdString());
    }
    QSaveFile out(path);
    // QSaveFile writes a temporary file and renames it on commit, so the old file stays whole
    // until the commit. A short write also counts as a failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(plain) != plain.size() || !out.commit()) {
        QFile::remove(path);
        throw platform::EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, out.errorString()).toStdString());
    }
}

}  // namespace pdfconvert
