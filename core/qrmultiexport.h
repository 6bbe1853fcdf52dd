// Writes the pages of a report to files: all pages into one PDF, or one JPEG or BMP picture per
// page. Windows metafiles (EMF, WMF) have no meaning on this system: the formats keep their numbers
// but are not offered and cannot be written.
#pragma once

#include "platform/report/quickrep.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace core {

enum TQRExportFormat { qrxPDF, qrxJPEG, qrxBMP, qrxEMF, qrxWMF };
enum class TPixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

class TQRMultiExport : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TNotifyPageEvent = std::function<void(QObject* sender, quint16 page, const QString& fileName)>;

    explicit TQRMultiExport(QObject* owner = nullptr);

    platform::TQuickRep* Report() const { return m_report; }
    void SetReport(platform::TQuickRep* report);
    int MinWidth = 0;
    int MinHeight = 0;
    int Compression() const { return m_compression; }
    void SetCompression(int value);
    TPixelFormat PixelFormat = TPixelFormat::pf24bit;
    TQRExportFormat ExportFormat = qrxPDF;
    double DPI() const { return m_dpi; }
    void SetDPI(double value);
    QString FileName;
    bool ShowDialog = false;
    QString DialogTitle;
    TNotifyEvent OnBeginExport;
    TNotifyEvent OnFinishExport;
    TNotifyEvent OnPrepare;
    TNotifyPageEvent OnPage;

    // Runs the export; nothing without a report. File failures throw platform::EReportError; a PDF
    // that fails leaves no file behind.
    void Export();

    // The extension (".PDF") and the dialog description of a format, the latter as the machine's
    // file types name it, else the built-in one.
    static QString Extension(TQRExportFormat format);
    static QString Description(TQRExportFormat format);
    // "description|*.EXT" pairs of the formats offered, joined by "|".
    static QString BuildFilter();
    // Where a page goes: FileName, or "Export" in the documents folder, with the page suffix and
    // the format's extension.
    QString TargetName(int page, int pageCount) const;

protected:
    // The save dialog; false when the user cancels. index is the filter entry, in and out.
    virtual bool executeDialog(const QString& filter, QString& fileName, int& index);

private:
    void recomputeSize();
    void writePicture(const platform::TQRPreparedDocument& doc, int page, const QString& target);

    platform::TQuickRep* m_report = nullptr;
    int m_compression = 80;
    double m_dpi = 0;
};

}  // namespace core
