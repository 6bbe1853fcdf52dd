/*
 * Keeps one process-wide set of report texts, built from a key look-up or left at the English
 * defaults, and fills their "%s" places. reportTexts() and setReportTexts() read and replace the
 * same static object, so a set call changes what every later reader sees.
 */
#include "platform/report/qrtexts.h"

namespace platform {

namespace {
// Function-local static: built with the English defaults on first use, so a read before
// setReportTexts() still gets usable captions.
TQRTexts& texts()
{
    static TQRTexts t;
    return t;
}
}  // namespace

TQRTexts reportTextsFrom(const std::function<QString(const QString& key)>& text)
{
    TQRTexts t;
    const std::pair<QString TQRTexts::*, const char*> keys[] = {
        {&TQRTexts::PreviewCaption, "SPreviewCaption"}, {&TQRTexts::First, "SFirst"}, {&TQRTexts::Prior, "SPrior"},
        {&TQRTexts::Next, "SNext"}, {&TQRTexts::Last, "SLast"}, {&TQRTexts::ZoomFit, "SZoomFit"},
        {&TQRTexts::Zoom100, "SZoom100"}, {&TQRTexts::ZoomWidth, "SZoomWidth"}, {&TQRTexts::ZoomIn, "SZoomIn"},
        {&TQRTexts::ZoomOut, "SZoomOut"}, {&TQRTexts::PrinterSetup, "SPrinterSetup"}, {&TQRTexts::Print, "SPrint"},
        {&TQRTexts::Close, "SClose"}, {&TQRTexts::FirstHint, "SFirstHint"}, {&TQRTexts::PriorHint, "SPriorHint"},
        {&TQRTexts::NextHint, "SNextHint"}, {&TQRTexts::LastHint, "SLastHint"},
        {&TQRTexts::ZoomFitHint, "SZoomFitHint"}, {&TQRTexts::Zoom100Hint, "SZoom100Hint"},
        {&TQRTexts::ZoomWidthHint, "SZoomWidthHint"}, {&TQRTexts::ZoomInHint, "SZoomInHint"},
        {&TQRTexts::ZoomOutHint, "SZoomOutHint"}, {&TQRTexts::PrinterSetupHint, "SPrinterSetupHint"},
        {&TQRTexts::PrintHint, "SPrintHint"}, {&TQRTexts::CloseHint, "SCloseHint"},
        {&TQRTexts::PageStatus, "SPageStatus"}, {&TQRTexts::ZoomStatus, "SZoomStatus"},
        {&TQRTexts::NoPrinter, "SNoPrinter"},
    };
    // Each field takes whatever the look-up returns for its key, an empty string included; no
    // English default survives here.
    for (const auto& [field, key] : keys)
        t.*field = text(QString::fromLatin1(key));
    return t;
}

const TQRTexts& reportTexts()
{
    return texts();
}

void setReportTexts(const TQRTexts& t)
{
    texts() = t;
}

QString formatReportText(QString text, std::initializer_list<QString> values)
{
    // Example: "Page %s of %s" with {"3", "12"} gives "Page 3 of 12". Surplus values are ignored,
    // and places without a value stay as "%s".
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, v);
        // The search resumes after the inserted value, so a value that itself contains "%s" is not
        // filled again.
        from = at + v.size();
    }
    return text;
}

}  // namespace platform
