// The preview control: one prepared page on a grey desk, zoomed in percent of its real size.
#pragma once

#include "platform/report/qrdocument.h"

#include <QScrollArea>

namespace platform {

class TQRPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    void ShowPage(const TQRPreparedDocument* doc, int pageIndex);
    const TQRPreparedDocument* Document() const { return m_doc; }
    int PageIndex() const { return m_page; }

    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    void ZoomToFit();
    void ZoomToWidth();

signals:
    void zoomChanged(int percent);

private:
    class Sheet;
    QSizeF pageSizeMm() const;
    double pixelsPerMmAt100() const;
    void relayout();

    Sheet* m_sheet;
    const TQRPreparedDocument* m_doc = nullptr;
    int m_page = 0;
    int m_zoom = 100;
};

}  // namespace platform
