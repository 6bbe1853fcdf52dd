/*
 * Saves a report as PDF: asks for the target file, builds the report and saves it to a temporary
 * file, runs the converter program on that file and copies the resulting PDF over the chosen file.
 * The dialog function and the last chosen folder are function-local statics, so they persist
 * across calls. A guard object removes both temporary files however SaveReportAsPdf ends, and
 * every failure after the dialog shows a message and returns false.
 */
#include "consignment/savereportaspdf.h"

#include "core/askokcancel.h"
#include "core/config.h"
#include "core/fileroutines.h"
#include "core/nameiconprovider.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "pdfconvert/pagenest.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace consignment {

namespace {

const QString kConverter = QStringLiteral("pagenest");

// The folder of the last chosen file, as the one dialog of the records module keeps it.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

TPdfSaveDialog& customDialog()
{
    static TPdfSaveDialog dialog;
    return dialog;
}

bool executeDialog(const QString& filter, const QString& initialDir, QString& fileName)
{
    // An empty std::function tests false, so the QFileDialog is used until a replacement is set.
    if (customDialog())
        return customDialog()(filter, initialDir, fileName);
    core::TNameIconProvider icons;
    QFileDialog dialog(nullptr);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // An empty initial folder falls back to the folder of the last file chosen.
    dialog.setDirectory(initialDir.isEmpty() ? lastFolder() : initialDir);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

// Removes the converter's files whatever way the route ends.
struct TTempFiles {
    QStringList paths;
    ~TTempFiles()
    {
        for (const QString& p : paths)
            QFile::remove(p);
    }
};

// The chosen file is replaced in one step, so a failure keeps what it held. The system's reason of
// a failure; empty when the file was replaced.
QString replaceWith(const QString& target, const QString& pdf)
{
    // Copies in 64 KiB chunks. An empty chunk before the end means a read error, and a short write
    // means a write error; either cancels the QSaveFile, so the target keeps its old contents.
    // Only commit replaces the file.
    QFile source(pdf);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            const QString reason = chunk.isEmpty() ? source.errorString() : out.errorString();
            out.cancelWriting();
            return reason;
        }
    }
    return out.commit() ? QString() : out.errorString();
}

}  // namespace

TPdfRoute NotePdfRoute(const QString& noteNumber, bool cmr, const TRouteText& text)
{
    const QString section = QStringLiteral("way-bill-list");
    const QString kind = cmr ? QStringLiteral("cmr") : text(QStringLiteral("SPdfNoteName"), section);
    // For a CMR note 123 the name is "cmr 123"; SafeFileName is applied to the whole name,
    // including the note number.
    return {QStringLiteral("nl_"), core::SafeFileName(kind + u' ' + noteNumber),
            {QStringLiteral("AAD"), QStringLiteral("Všechny soubory")}, QString(), section};
}

void SetPdfSaveDialog(TPdfSaveDialog dialog)
{
    customDialog() = std::move(dialog);
}

bool IsCompletePdf(const QString& fileName)
{
    QFile f(fileName);
    // Files under 16 bytes are refused at once.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    if (!f.read(5).startsWith("%PDF-"))
        return false;
    // Only the last 1024 bytes are searched; a shorter file is read from its start.
    f.seek(qMax<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

bool SaveReportAsPdf(const TPdfRoute& route, const TReportBuilder& build, const TRouteText& text)
{
    const QString filter = core::BuildFileFilter({QStringLiteral(".pdf"), QStringLiteral(".*")}, route.filterDescriptions);
    QString chosen = route.defaultFileName;
    if (!executeDialog(filter, route.initialDir, chosen))
        return false;
    // Stored before the conversion, so a failed conversion still remembers the folder.
    lastFolder() = QFileInfo(chosen).absolutePath();

    TTempFiles temp;
    // Both paths are registered for removal before anything is written, so even a partial save is
    // removed.
    const QString saved = core::Run().TempDir + core::RandomPrefixedFileName(core::Run().TempDir, route.prefix, QStringLiteral("qrp"));
    const QString pdf = pdfconvert::PdfPathFor(saved);
    temp.paths = {saved, pdf};
    {
        // The report is saved and freed inside this block, before the converter starts.
        const std::unique_ptr<platform::TQuickRep> report = build();
        report->Prepare();
        report->Save(saved);
    }
    int exitCode = -1;
    QString converterError;
    const QString failed = text(QStringLiteral("SPDFFailed"), route.section);
    // A converter that cannot start has its reason shown by the start itself.
    if (!core::ShellExecAndWait(core::Run().ProgramDir + kConverter, {saved}, core::Run().TempDir, exitCode, &converterError)) {
        platform::ShowMessage(failed);
        return false;
    }
    QString reason;
    // The first failing check gives the reason: the exit code with the converter's output, then an
    // incomplete PDF, then a failed replacement of the chosen file.
    if (exitCode != 0) {
        reason = platform::formatReportText(text(QStringLiteral("SPDFConverterFailed"), route.section),
                                            {QString::number(exitCode), converterError.trimmed()});
    } else if (!IsCompletePdf(pdf)) {
        reason = text(QStringLiteral("SPDFIncomplete"), route.section);
    } else if (const QString written = replaceWith(chosen, pdf); !written.isEmpty()) {
        reason = platform::formatReportText(text(QStringLiteral("SPDFNotWritten"), route.section), {chosen, written});
    }
    if (!reason.isEmpty()) {
        platform::ShowMessage(failed + QStringLiteral("\n") + reason);
        return false;
    }
    // Offered only after the chosen file was replaced.
    if (core::AskOkCancel(text(QStringLiteral("SShowPDFQuestion"), route.section), core::Run().YesCaption, core::Run().NoCaption, QString()))
        core::OpenDocument(chosen);
    return true;
}

}  // namespace consignment
