/*
 * Exports a prepared report page by page. Export prepares the report, calls OnPrepare, optionally
 * lets the user pick the format and file in a save dialog, and then walks the pages. Each page
 * gets a target name and an OnPage call. Picture formats render each page to its own file, while
 * PDF is written once for the whole document after the loop. Picture size comes from the page's
 * 96-dpi screen size, scaled up to MinWidth and MinHeight, which a positive DPI recomputes from
 * the paper size. Failures throw EFCreateError.
 */
#include "core/qrmultiexport.h"

#include "core/nameiconprovider.h"
#include "platform/registry.h"
#include "platform/report/qrerror.h"
#include "platform/report/qrpdf.h"
#include "platform/report/qrrender.h"

#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <cmath>

namespace core {

namespace {

// The formats the save dialog offers: those this system can write.
constexpr TQRExportFormat kOffered[] = {qrxPDF, qrxJPEG, qrxBMP};

// Gives the bit depth of a saved BMP. 4-bit has no Qt format and goes to 8-bit indexed, and 15-
// and 16-bit go to 24-bit RGB. The trailing return covers values outside the enum.
QImage::Format imageFormatOf(TPixelFormat format)
{
    switch (format) {
    case TPixelFormat::pf1bit: return QImage::Format_Mono;
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit: return QImage::Format_Indexed8;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit:
    case TPixelFormat::pf24bit: return QImage::Format_RGB888;
    case TPixelFormat::pf32bit: return QImage::Format_RGB32;
    }
    return QImage::Format_RGB888;
}

// Size of a page as the report engine's screen rendering of it: pixels at 96 dpi.
QSize screenSizeOf(const platform::TQRPreparedPage& page)
{
    // Page sizes are in millimetres: 210 mm gives 210 / 25.4 * 96 ≈ 793.7, rounded to 794 pixels.
    return QSize(qRound(page.size.width() / 25.4 * platform::kDesignDpi),
                 qRound(page.size.height() / 25.4 * platform::kDesignDpi));
}

}  // namespace

TQRMultiExport::TQRMultiExport(QObject* owner) : QObject(owner) {}

void TQRMultiExport::SetReport(platform::TQuickRep* report)
{
    m_report = report;
}

void TQRMultiExport::SetCompression(int value)
{
    // Quality is clamped to 1..100: 0 becomes 1 and 150 becomes 100.
    m_compression = qBound(1, value, 100);
}

void TQRMultiExport::SetDPI(double value)
{
    m_dpi = value;
    // With a report set and a positive value, this overwrites MinWidth and MinHeight. writePicture
    // recomputes them again on each page, so a positive DPI wins over least sizes set by hand.
    recomputeSize();
}

void TQRMultiExport::recomputeSize()
{
    // Without a report, or with a DPI of zero or less, MinWidth and MinHeight keep whatever was
    // assigned directly.
    if (!m_report || m_dpi <= 0)
        return;
    // Paper millimetres become pixels: a width of 210 at 300 dpi gives 300 * 210 / 25.4 ≈ 2480.3,
    // so 2480.
    MinWidth = int(std::lround(m_dpi * m_report->Page.PaperWidth / 25.4));
    MinHeight = int(std::lround(m_dpi * m_report->Page.PaperLength / 25.4));
}

QString TQRMultiExport::Extension(TQRExportFormat format)
{
    // Indexed by the enum's numeric value, so this order must match TQRExportFormat.
    static const char* const extensions[] = {".PDF", ".JPG", ".BMP", ".EMF", ".WMF"};
    return QString::fromLatin1(extensions[format]);
}

QString TQRMultiExport::Description(TQRExportFormat format)
{
    static const char* const defaults[] = {"Adobe Acrobat Document", "JPEG image", "Bitmap", "EMF Image",
                                           "Windows Meta File"};
    // The extension key's default value names a file type, and that type's default value is its
    // description. An empty or missing step falls back to the built-in name.
    platform::TRegistry reg(platform::RootKey::ClassesRoot);
    if (reg.OpenKeyReadOnly(Extension(format))) {
        const QString type = reg.ReadString(QString());
        if (!type.isEmpty() && reg.OpenKeyReadOnly(type)) {
            const QString description = reg.ReadString(QString());
            if (!description.isEmpty())
                return description;
        }
    }
    return QString::fromLatin1(defaults[format]);
}

QString TQRMultiExport::BuildFilter()
{
    QStringList parts;
    for (TQRExportFormat f : kOffered)
        parts << Description(f) << QStringLiteral("*") + Extension(f);
    return parts.join(QLatin1Char('|'));
}

QString TQRMultiExport::TargetName(int page, int pageCount) const
{
    QString name = FileName;
    if (name.isEmpty())
        name = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Export");
    const QFileInfo info(name);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? name.left(slash + 1) : QString();
    // A PDF is a single file and a one-page export needs no numbering. Otherwise page 3 gets
    // "00003", as in "Export00003.JPG".
    const QString suffix = ExportFormat == qrxPDF || pageCount == 1 ? QString()
                                                                     : QStringLiteral("%1").arg(page, 5, 10, QLatin1Char('0'));
    // completeBaseName drops a typed extension, so "report.pdf" exported as JPEG pages becomes
    // "report00001.JPG" and so on.
    return folder + info.completeBaseName() + suffix + Extension(ExportFormat);
}

bool TQRMultiExport::executeDialog(const QString& filter, QString& fileName, int& index)
{
    // The dialog speaks "description (*.EXT)" where the filter says "description|*.EXT".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, and a trailing part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    TNameIconProvider icons;
    QFileDialog dialog(nullptr, DialogTitle, fileName);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (index >= 0 && index < filters.size())
        dialog.selectNameFilter(filters[index]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    // indexOf gives -1 when the chosen filter is not in the list. Export then keeps the previous
    // format.
    index = int(filters.indexOf(dialog.selectedNameFilter()));
    return true;
}

void TQRMultiExport::Export()
{
    if (!m_report)
        return;
    // The report is prepared before the dialog, so OnPrepare and the page loop both see the
    // prepared document.
    m_report->Prepare();
    if (OnPrepare)
        OnPrepare(this);
    if (ShowDialog) {
        QString file = FileName;
        // The format's number doubles as the filter index. This lines up because the offered
        // formats are the first three values of the enum.
        int index = int(ExportFormat);
        if (!executeDialog(BuildFilter(), file, index))
            return;
        ExportFormat = index >= 0 ? kOffered[index] : ExportFormat;
        FileName = file;
    }
    // Metafile formats can still arrive when ExportFormat is assigned directly rather than through
    // the dialog.
    if (ExportFormat == qrxEMF || ExportFormat == qrxWMF)
        throw platform::EFCreateError("Windows metafiles cannot be written on this system.");
    if (OnBeginExport)
        OnBeginExport(this);
    const platform::TQRPreparedDocument& doc = m_report->PreparedDocument();
    const int pages = doc.PageCount();
    for (int page = 1; page <= pages; ++page) {
        // For PDF, every page reports the same single file name.
        const QString target = TargetName(page, pages);
        if (OnPage)
            OnPage(this, quint16(page), target);
        if (ExportFormat != qrxPDF)
            writePicture(doc, page - 1, target);
    }
    // Vector pages keep the text searchable; a landscape page comes out wide, as the sheet lies.
    if (ExportFormat == qrxPDF)
        platform::writeReportPdf({&doc}, TargetName(1, pages), {});
    if (OnFinishExport)
        OnFinishExport(this);
}

void TQRMultiExport::writePicture(const platform::TQRPreparedDocument& doc, int page, const QString& target)
{
    // Recomputed here so a positive DPI always follows the report's current paper size.
    recomputeSize();
    const QSize screen = screenSizeOf(doc.pages[page]);
    // Without a resolution or a least width or height the picture has no pixels at all.
    if (screen.isEmpty() || (MinWidth <= 0 && MinHeight <= 0))
        throw platform::EFCreateError(QStringLiteral("Cannot create file \"%1\". The picture would be %2 x %3 pixels: "
                                                     "set the resolution or the least width and height.")
                                          .arg(target)
                                          .arg(qMax(0, MinWidth))
                                          .arg(qMax(0, MinHeight))
                                          .toStdString());
    // The larger ratio meets both least sizes while keeping the page's aspect. A 794x1123 page
    // with MinWidth 2480 and MinHeight 0 scales by about 3.12 to 2480x3508.
    const double scale = qMax(double(MinWidth) / screen.width(), double(MinHeight) / screen.height());
    const QSize size(qRound(screen.width() * scale), qRound(screen.height() * scale));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The scale is given as output pixels per millimetre of page width.
        platform::renderReportPage(doc, page, painter, size.width() / doc.pages[page].size.width());
    }
    // Pixels per millimetre times 1000 gives the resolution stored in the file: 2480 pixels over
    // 210 mm gives about 11810 dots per metre.
    const int dotsPerMeter = qRound(size.width() / doc.pages[page].size.width() * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The writer's format is named explicitly and is not guessed from the target's suffix.
    QImageWriter writer(target, ExportFormat == qrxJPEG ? "jpeg" : "bmp");
    bool written = false;
    if (ExportFormat == qrxJPEG) {
        writer.setQuality(m_compression);
        written = writer.write(image);
    } else {
        // Only BMP applies PixelFormat; JPEG is written from the 32-bit image with the quality
        // setting.
        written = writer.write(image.convertToFormat(imageFormatOf(PixelFormat)));
    }
    if (!written)
        throw platform::EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(target, writer.errorString()).toStdString());
}

}  // namespace core
