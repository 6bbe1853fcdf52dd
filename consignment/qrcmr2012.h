// The international consignment note of the CMR convention in its 2012 layout: the 31 numbered
// boxes captioned in two languages, seven copies of one page each, the first three in the colours of
// sender, consignee and carrier, at most three items in fixed rows. The form holds the report and is
// freed with it.
#pragma once

#include "consignment/cmrlayout.h"
#include "platform/report/quickrep.h"

#include <QColor>
#include <array>
#include <memory>

namespace consignment {

class TfrmCMR2012 : public QObject {
    Q_OBJECT
public:
    static constexpr int kItemRows = 3;
    static constexpr int kCopies = 7;

    // Labels of one item row.
    struct TItemRow {
        platform::TQRLabel *name = nullptr, *entry = nullptr, *un = nullptr, *cls = nullptr, *group = nullptr,
                           *tunnel = nullptr, *mass = nullptr, *volume = nullptr;
    };

    // Creates the report qrCMR2012 and makes the form its child.
    explicit TfrmCMR2012(TNoteReportSource& source);

    platform::TQuickRep* qrCMR2012 = nullptr;
    TCmrLayout Layout;
    std::array<TItemRow, kItemRows> ItemRows;

    void SetLanguage(const QString& firstLanguage, const QString& secondLanguage);
    void SetColors(const QColor& color);
    // Colour, number and caption of the copy (0 to 6) that the next page shows.
    void qrCMR2012StartPage(int copy);

private:
    void buildItems();
    void buildCopyTexts();

    TNoteReportSource& m_source;
    platform::TQRStringsBand* m_band = nullptr;
    QString m_first;
    QString m_second;
    platform::TQRLabel *m_copyNumber = nullptr, *m_copyCaption1 = nullptr, *m_copyCaption2 = nullptr;
    platform::TQRSysData* m_page = nullptr;
};

// Builds the CMR note of the note with that number, captions in both languages, in the colour.
// keep: the heavy frames get a thin pen and the report (owning its form) is returned unprepared.
// Otherwise it is previewed or printed and nothing is returned.
std::unique_ptr<platform::TQuickRep> PrintCmrNote(TNoteReportSource& source, const QString& noteNumber,
                                                  const QString& firstLanguage, const QString& secondLanguage,
                                                  bool keep, const QColor& color, bool preview);

}  // namespace consignment
