// The preview window: one or more reports shown as one run of pages, with page navigation, zoom,
// printer setup and printing. Captions come from reportTexts().
#pragma once

#include <QDialog>
#include <QPrinter>
#include <vector>

class QLabel;
class QToolButton;

namespace platform {

class TQRPreview;
class TQuickRep;

class TQRStandardPreview : public QDialog {
    Q_OBJECT
public:
    // Reports not yet prepared are prepared here; they stay owned by the caller.
    explicit TQRStandardPreview(std::vector<TQuickRep*> reports, QWidget* parent = nullptr);
    ~TQRStandardPreview() override;

    int PageCount() const;
    int CurrentPage() const { return m_page; }
    // Page n (from 1) of the run; outside 1..PageCount() nothing changes.
    void ShowPage(int n);
    TQRPreview* Preview() const { return m_preview; }
    QPrinter& Printer() { return m_printer; }

    void First() { ShowPage(1); }
    void Prior() { ShowPage(m_page - 1); }
    void Next() { ShowPage(m_page + 1); }
    void Last() { ShowPage(PageCount()); }
    void PrinterSetup();
    // Prints every report, each as its own job.
    bool PrintAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint, void (TQRStandardPreview::*slot)());
    void fitPage();
    void zoom100();
    void fitWidth();
    void zoomIn();
    void zoomOut();
    void printClicked();
    void updateStatus();

    std::vector<TQuickRep*> m_reports;
    TQRPreview* m_preview;
    QLabel* m_pageStatus;
    QLabel* m_zoomStatus;
    QPrinter m_printer{QPrinter::HighResolution};
    int m_page = 1;
    bool m_fitted = false;
};

}  // namespace platform
