/*
 * A preview dialog for one or more reports, shown as one run of pages numbered from 1. The
 * constructor prepares any report that is not yet prepared, then builds a row of tool buttons, the
 * TQRPreview and two status labels, and shows page 1. ShowPage turns a page number that runs
 * across all reports into a report and a page index within it. m_printer is kept by the dialog, so
 * settings made in the printer setup are used again by Print. The first show fits the page to the
 * viewport once, because only then does the viewport have its real size.
 */
#include "platform/report/qrstandardpreview.h"

#include "platform/report/qrpreview.h"
#include "platform/report/qrprint.h"
#include "platform/report/qrtexts.h"
#include "platform/report/quickrep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

TQRStandardPreview::TQRStandardPreview(std::vector<TQuickRep*> reports, QWidget* parent)
    : QDialog(parent), m_reports(std::move(reports)), m_preview(new TQRPreview(this)),
      m_pageStatus(new QLabel(this)), m_zoomStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("QRStandardPreview"));
    // The reports are prepared here so that the page counts are known before the first page is
    // shown.
    for (TQuickRep* rep : m_reports)
        if (!rep->Prepared())
            rep->Prepare();
    const TQRTexts& t = reportTexts();
    setWindowTitle(t.PreviewCaption);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(addButton(QStringLiteral("bbZoomFit"), t.ZoomFit, t.ZoomFitHint, &TQRStandardPreview::fitPage));
    tools->addWidget(addButton(QStringLiteral("bbZoom100"), t.Zoom100, t.Zoom100Hint, &TQRStandardPreview::zoom100));
    tools->addWidget(addButton(QStringLiteral("bbZoomWidth"), t.ZoomWidth, t.ZoomWidthHint, &TQRStandardPreview::fitWidth));
    tools->addWidget(addButton(QStringLiteral("bbZoomIn"), t.ZoomIn, t.ZoomInHint, &TQRStandardPreview::zoomIn));
    tools->addWidget(addButton(QStringLiteral("bbZoomOut"), t.ZoomOut, t.ZoomOutHint, &TQRStandardPreview::zoomOut));
    tools->addSpacing(12);
    tools->addWidget(addButton(QStringLiteral("bbFirst"), t.First, t.FirstHint, &TQRStandardPreview::First));
    tools->addWidget(addButton(QStringLiteral("bbPrior"), t.Prior, t.PriorHint, &TQRStandardPreview::Prior));
    tools->addWidget(addButton(QStringLiteral("bbNext"), t.Next, t.NextHint, &TQRStandardPreview::Next));
    tools->addWidget(addButton(QStringLiteral("bbLast"), t.Last, t.LastHint, &TQRStandardPreview::Last));
    tools->addSpacing(12);
    tools->addWidget(addButton(QStringLiteral("bbSetup"), t.PrinterSetup, t.PrinterSetupHint, &TQRStandardPreview::PrinterSetup));
    tools->addWidget(addButton(QStringLiteral("bbPrint"), t.Print, t.PrintHint, &TQRStandardPreview::printClicked));
    tools->addStretch();
    tools->addWidget(addButton(QStringLiteral("bbClose"), t.Close, t.CloseHint, &TQRStandardPreview::reject));
    auto* status = new QHBoxLayout;
    status->addWidget(m_pageStatus);
    status->addWidget(m_zoomStatus);
    status->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_preview, 1);
    layout->addLayout(status);
    // Every zoom change, including those from the fit modes and the clamping in SetZoom, updates
    // the zoom label.
    connect(m_preview, &TQRPreview::zoomChanged, this, &TQRStandardPreview::updateStatus);
    resize(800, 900);
    ShowPage(1);
}

TQRStandardPreview::~TQRStandardPreview() = default;

QToolButton* TQRStandardPreview::addButton(const QString& name, const QString& caption, const QString& hint,
                                           void (TQRStandardPreview::*slot)())
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    // The slot is a member function pointer of this dialog, so each button calls its own method on
    // this instance.
    connect(b, &QToolButton::clicked, this, slot);
    return b;
}

int TQRStandardPreview::PageCount() const
{
    int total = 0;
    for (const TQuickRep* rep : m_reports)
        total += rep->PageCount();
    return total;
}

void TQRStandardPreview::ShowPage(int n)
{
    // A page number out of range leaves the current page as it is; only when no report has any
    // pages is the preview cleared.
    if (n < 1 || n > PageCount()) {
        if (PageCount() == 0)
            m_preview->ShowPage(nullptr, 0);
        updateStatus();
        return;
    }
    m_page = n;
    int rest = n;
    for (const TQuickRep* rep : m_reports) {
        // With reports of 3 and 2 pages, n = 5 passes the first report (rest becomes 2) and shows
        // index 1 of the second.
        if (rest <= rep->PageCount()) {
            m_preview->ShowPage(&rep->PreparedDocument(), rest - 1);
            break;
        }
        rest -= rep->PageCount();
    }
    updateStatus();
}

void TQRStandardPreview::updateStatus()
{
    const TQRTexts& t = reportTexts();
    // With no pages the status shows 0 for the page number, whatever m_page still holds.
    m_pageStatus->setText(formatReportText(t.PageStatus, {QString::number(PageCount() ? m_page : 0), QString::number(PageCount())}));
    m_zoomStatus->setText(formatReportText(t.ZoomStatus, {QString::number(m_preview->Zoom())}));
}

void TQRStandardPreview::fitPage() { m_preview->ZoomToFit(); }
void TQRStandardPreview::zoom100() { m_preview->SetZoom(100); }
void TQRStandardPreview::fitWidth() { m_preview->ZoomToWidth(); }
// Steps of 10 %; SetZoom keeps the result within the preview's limits.
void TQRStandardPreview::zoomIn() { m_preview->SetZoom(m_preview->Zoom() + 10); }
void TQRStandardPreview::zoomOut() { m_preview->SetZoom(m_preview->Zoom() - 10); }
void TQRStandardPreview::printClicked() { PrintAll(); }

void TQRStandardPreview::PrinterSetup()
{
    printerSetupDialog(m_printer, this);
}

bool TQRStandardPreview::PrintAll()
{
    return printReports(m_reports, &m_printer, this);
}

void TQRStandardPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_fitted makes the page fit happen on the first show only; a window that is hidden and shown
    // again keeps the zoom the user chose.
    if (!m_fitted) {
        m_fitted = true;
        m_preview->ZoomToFit();
    }
}

}  // namespace platform
