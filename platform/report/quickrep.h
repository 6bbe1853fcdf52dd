// A report built in code: page settings, bands with their components, and the events the report
// forms hang their logic on. Prepare() renders it into a prepared document of pages, which the
// preview shows, the printer prints, Save() writes as a saved report file and PDF output writes.
#pragma once

#include "platform/report/qrband.h"
#include "platform/report/qrdocument.h"

#include <QObject>
#include <functional>
#include <vector>

namespace platform {

class TQuickRep : public QObject {
    Q_OBJECT
public:
    using TQRReportBeforePrintEvent = std::function<void(TQuickRep* sender, bool& printReport)>;
    using TQRNotifyEvent = std::function<void(TQuickRep* sender)>;

    explicit TQuickRep(const QString& name = QString(), QObject* owner = nullptr);
    ~TQuickRep() override;

    TQRPage Page;
    TQRFont Font;  // given to components created afterwards
    QString ReportTitle;
    // Rows of the detail band; without one the detail band prints once.
    TQRDataSet* DataSet = nullptr;
    // Whether a report over an empty data set still prints its other bands.
    bool PrintIfEmpty = true;

    TQRReportBeforePrintEvent BeforePrint;
    TQRNotifyEvent OnStartPage;
    TQRNotifyEvent OnEndPage;
    // Only after the report went to a printer, also from the preview; never after Prepare or Save.
    TQRNotifyEvent AfterPrint;

    TQRBand* AddBand(TQRBandType type, const QString& name, double height);
    TQRChildBand* AddChildBand(TQRBand* parent, const QString& name, double height);
    TQRStringsBand* AddStringsBand(const QString& name, double height, const QStringList& items);
    TQRGroup* AddGroup(const QString& name, double height, std::function<QString()> expression, TQRBand* footer);
    const std::vector<TQRBand*>& Bands() const { return m_bands; }

    void Prepare();
    bool Prepared() const { return m_isPrepared; }
    const TQRPreparedDocument& PreparedDocument() const { return m_doc; }
    int PageCount() const { return m_doc.PageCount(); }
    // The page being prepared, from 1.
    int PageNumber() const { return m_pageNumber; }

    // Writes the prepared pages (preparing first when needed) as a saved report file.
    void Save(const QString& path);
    // Prepares and prints to the default printer without a dialog. No printer: the message of
    // reportTexts() and false.
    bool Print();
    // Prepares and shows the modal preview window.
    void Preview();
    // Runs AfterPrint: the printing routines call it once the pages went to the printer.
    void afterPrint();

    // Used by page-count fields: their text is set once the last page is known.
    void deferPageCount(int page, int command, const QString& prefix);

private:
    friend class TQRPrintRun;
    std::vector<TQRBand*> m_bands;
    TQRPreparedDocument m_doc;
    bool m_isPrepared = false;
    int m_pageNumber = 0;
    struct Deferred {
        int page;
        int command;
        QString prefix;
    };
    std::vector<Deferred> m_deferred;
};

}  // namespace platform
