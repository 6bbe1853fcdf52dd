// Texts the report layer shows on its own: the preview window and the no-printer message. They
// come from the LANG section "report"; the program sets them once its texts are loaded (the
// defaults are the English texts, for the time before that).
#pragma once

#include <QString>
#include <functional>

namespace platform {

struct TQRTexts {
    QString PreviewCaption = QStringLiteral("Print preview");
    QString First = QStringLiteral("First");
    QString Prior = QStringLiteral("Previous");
    QString Next = QStringLiteral("Next");
    QString Last = QStringLiteral("Last");
    QString ZoomFit = QStringLiteral("Whole page");
    QString Zoom100 = QStringLiteral("100 %");
    QString ZoomWidth = QStringLiteral("Page width");
    QString ZoomIn = QStringLiteral("+10 %");
    QString ZoomOut = QStringLiteral("-10 %");
    QString PrinterSetup = QStringLiteral("Printer setup");
    QString Print = QStringLiteral("Print");
    QString Close = QStringLiteral("Close");
    QString FirstHint = QStringLiteral("First page");
    QString PriorHint = QStringLiteral("Previous page");
    QString NextHint = QStringLiteral("Next page");
    QString LastHint = QStringLiteral("Last page");
    QString ZoomFitHint = QStringLiteral("Show the whole page");
    QString Zoom100Hint = QStringLiteral("Show the page at its real size");
    QString ZoomWidthHint = QStringLiteral("Fit the page width to the window");
    QString ZoomInHint = QStringLiteral("Enlarge by 10 %");
    QString ZoomOutHint = QStringLiteral("Reduce by 10 %");
    QString PrinterSetupHint = QStringLiteral("Choose the printer and its settings");
    QString PrintHint = QStringLiteral("Print all pages");
    QString CloseHint = QStringLiteral("Close the preview");
    QString PageStatus = QStringLiteral("Page %s of %s");  // page number, page count
    QString ZoomStatus = QStringLiteral("Zoom: %s %");
    QString NoPrinter = QStringLiteral("No printer is installed. Install a printer and try again.");
    bool operator==(const TQRTexts&) const = default;
};

// Builds the texts from a look-up of a key of the section "report" in the wanted language.
TQRTexts reportTextsFrom(const std::function<QString(const QString& key)>& text);

const TQRTexts& reportTexts();
void setReportTexts(const TQRTexts& texts);
// Fills the "%s" places of a text in order.
QString formatReportText(QString text, std::initializer_list<QString> values);

}  // namespace platform
