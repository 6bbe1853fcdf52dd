// One preparation of a report: walks its bands in print order, breaks pages where a band does not
// fit, and raises the page events.
#pragma once

#include "platform/report/qrcanvas.h"
#include "platform/report/quickrep.h"

namespace platform {

class TQRPrintRun {
public:
    explicit TQRPrintRun(TQuickRep& report);
    void run();

private:
    std::vector<TQRBand*> bandsOf(TQRBandType type) const;
    void startPage();
    void endPage();
    // Prints the band and its children; a body band that does not fit starts a new page. False when
    // the band did not print.
    bool printBand(TQRBand* band, bool body = true);
    void printDetails(TQRBand* detail);
    void place(TQRBand* band, double height);

    TQuickRep& m_rep;
    TQRCanvas m_canvas;
    double m_y = 0;        // design pixels from the top of the page
    double m_bottom = 0;   // where the page footer begins
    bool m_hasBody = false;
    std::vector<TQRGroup*> m_groups;
};

}  // namespace platform
