#include "platform/report/qrpdf.h"

#include "platform/report/qrerror.h"
#include "platform/report/qrrender.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

constexpr int kPdfResolution = 1200;

QPageLayout layoutOf(const QSizeF& mm)
{
    // The size as the sheet lies, so a landscape page comes out wider than high.
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A PDF text string: UTF-16 with a byte order mark when anything is outside ASCII.
QByteArray pdfString(const QString& text)
{
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() >= 32 && ch.unicode() < 127;
    QByteArray raw;
    if (ascii) {
        raw = text.toLatin1();
    } else {
        raw = QByteArray("\xFE\xFF", 2);
        for (QChar ch : text) {
            raw.append(char(ch.unicode() >> 8));
            raw.append(char(ch.unicode() & 0xFF));
        }
    }
    QByteArray out("(");
    for (char c : raw) {
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    return out + ')';
}

}  // namespace

QByteArray withPdfInfo(const QByteArray& pdf, const TQRPdfInfo& info)
{
    const QByteArray tail = pdf.right(2048);
    static const QRegularExpression startxref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const QString t = QString::fromLatin1(tail);
    const auto mx = startxref.match(t);
    const auto ms = size.match(t);
    const auto mr = root.match(t);
    if (!mx.hasMatch() || !ms.hasMatch() || !mr.hasMatch())
        throw EFCreateError("The PDF writer produced an unexpected file end.");
    const int object = ms.captured(1).toInt();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out.append('\n');
    const qsizetype offset = out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n";
    out += "/Author " + pdfString(info.Author) + "\n/Creator " + pdfString(info.Creator) + "\n/Keywords "
        + pdfString(info.Keywords) + "\n/Subject " + pdfString(info.Subject) + "\n/Title " + pdfString(info.Title)
        + "\n>>\nendobj\n";
    const qsizetype xref = out.size();
    out += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0')
        + " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + mr.captured(1).toLatin1()
        + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + mx.captured(1).toLatin1() + "\n>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

void writeReportPdf(const std::vector<const TQRPreparedDocument*>& docs, const QString& path, const TQRPdfInfo& info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(info.Creator);
        writer.setTitle(info.Title);
        const TQRPreparedPage* first = nullptr;
        for (const TQRPreparedDocument* d : docs)
            if (!first && d && d->PageCount() > 0)
                first = &d->pages.front();
        writer.setPageLayout(layoutOf(first ? first->size : QSizeF(210, 297)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
        const double pixelsPerMm = kPdfResolution / 25.4;
        bool started = false;
        for (const TQRPreparedDocument* d : docs) {
            for (int i = 0; d && i < d->PageCount(); ++i) {
                if (started) {
                    writer.setPageLayout(layoutOf(d->pages[i].size));
                    writer.newPage();
                }
                started = true;
                renderReportPage(*d, i, painter, pixelsPerMm);
            }
        }
        painter.end();
    }
    const QByteArray pdf = withPdfInfo(buffer.data(), info);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}

}  // namespace platform
