/*
 * A scroll area that shows one prepared page as a white sheet on a dark background. The inner
 * Sheet widget paints through renderReportPage, reading the owner's document, page and zoom at
 * each paint. relayout resizes the sheet to the page's size at the current zoom. SetZoom is the
 * only place the zoom changes, so the 10–500 % limits and the zoomChanged signal apply to the fit
 * and width modes as well.
 */
#include "platform/report/qrpreview.h"

#include "platform/report/qrrender.h"

#include <QPainter>
#include <QScrollBar>

namespace platform {

namespace {
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;
constexpr int kDesk = 10;  // pixels of grey around the sheet
}  // namespace

class TQRPreview::Sheet : public QWidget {
public:
    // The sheet keeps a pointer back to its owner and reads the owner's state while painting, so
    // it holds no state of its own.
    explicit Sheet(TQRPreview* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const TQRPreparedDocument* doc = m_owner->m_doc;
        // A missing document or an index out of range leaves the sheet blank white instead of
        // failing in renderReportPage.
        if (doc && m_owner->m_page >= 0 && m_owner->m_page < doc->PageCount())
            renderReportPage(*doc, m_owner->m_page, p, m_owner->pixelsPerMmAt100() * m_owner->m_zoom / 100.0);
    }

private:
    TQRPreview* m_owner;
};

TQRPreview::TQRPreview(QWidget* parent) : QScrollArea(parent), m_sheet(new Sheet(this))
{
    setObjectName(QStringLiteral("QRPreview"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_sheet);
    relayout();
}

double TQRPreview::pixelsPerMmAt100() const
{
    // 100 % means real size at the screen's logical resolution: at 96 dpi this is 3.78 px per mm,
    // so an A4 sheet is 794 × 1123 pixels.
    return logicalDpiX() / 25.4;
}

QSizeF TQRPreview::pageSizeMm() const
{
    if (m_doc && m_page >= 0 && m_page < m_doc->PageCount())
        return m_doc->pages[m_page].size;
    // With no page to show, the sheet is A4 sized.
    return QSizeF(210, 297);
}

void TQRPreview::ShowPage(const TQRPreparedDocument* doc, int pageIndex)
{
    m_doc = doc;
    m_page = pageIndex;
    relayout();
    m_sheet->update();
}

void TQRPreview::SetZoom(int percent)
{
    percent = qBound(kMinZoom, percent, kMaxZoom);
    // An unchanged zoom returns early, so no relayout is done and no zoomChanged is emitted.
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    relayout();
    emit zoomChanged(m_zoom);
}

void TQRPreview::ZoomToFit()
{
    const QSizeF mm = pageSizeMm();
    // The desk margin is taken off both sides. Example at 96 dpi: a 600 × 900 viewport gives
    // 580/793.7 = 0.731 and 880/1122.5 = 0.784, so the zoom is 73 %.
    const QSize room = viewport()->size() - QSize(2 * kDesk, 2 * kDesk);
    const double scale = qMin(room.width() / (mm.width() * pixelsPerMmAt100()),
                              room.height() / (mm.height() * pixelsPerMmAt100()));
    SetZoom(int(scale * 100));
}

void TQRPreview::ZoomToWidth()
{
    // The width of the vertical scroll bar is held back, because a page fitted to the width is
    // usually taller than the view and so gets a scroll bar.
    const double room = viewport()->width() - 2 * kDesk - verticalScrollBar()->sizeHint().width();
    SetZoom(int(room / (pageSizeMm().width() * pixelsPerMmAt100()) * 100));
}

void TQRPreview::relayout()
{
    const QSizeF mm = pageSizeMm();
    const double scale = pixelsPerMmAt100() * m_zoom / 100.0;
    m_sheet->resize(qRound(mm.width() * scale), qRound(mm.height() * scale));
    m_sheet->update();
}

}  // namespace platform
