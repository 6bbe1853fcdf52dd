// The PDF of a document through the converter: the prepared report is saved as a saved report file
// in the run's private temporary folder, Pagenest turns it into the PDF beside it, and that PDF
// replaces the file the user chose. A failed conversion leaves the chosen file as it was.
#pragma once

#include "platform/report/quickrep.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace consignment {

// What tells the callers of the route apart.
struct TPdfRoute {
    QString prefix;                  // of the saved report file: "nl_" notes, "cl_" check lists, protocols
    QString defaultFileName;
    QStringList filterDescriptions;  // fallbacks for the PDF and the all-files entries
    QString initialDir;              // empty: the dialog's last folder
    QString section;                 // LANG section of the texts
};

// Builds the report of the caller's row; the route prepares, saves and frees it.
using TReportBuilder = std::function<std::unique_ptr<platform::TQuickRep>()>;
// LANG text of the key in the section, in the calling form's language.
using TRouteText = std::function<QString(const QString& key, const QString& section)>;

// The route of the note list: the national note or the CMR note of that note, its default name in
// the form's language. The note number cannot lead the default name out of the chosen folder.
TPdfRoute NotePdfRoute(const QString& noteNumber, bool cmr, const TRouteText& text);

// Asks for the file, converts and offers to open the PDF. True when the PDF was written to the
// chosen file; false when the user cancelled or the conversion failed (the user was told).
// Errors of building the report reach the caller; nothing is written then.
bool SaveReportAsPdf(const TPdfRoute& route, const TReportBuilder& build, const TRouteText& text);

// The save dialog: filter and folder in, the chosen file out; false when cancelled. Tests put
// their own in place; an empty function restores the file dialog.
using TPdfSaveDialog = std::function<bool(const QString& filter, const QString& initialDir, QString& fileName)>;
void SetPdfSaveDialog(TPdfSaveDialog dialog);

// Whether the file holds a whole PDF: its header and, near its end, the end-of-file mark.
bool IsCompletePdf(const QString& fileName);

}  // namespace consignment
