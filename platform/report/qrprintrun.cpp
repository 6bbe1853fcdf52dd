/*
 * Lays out one report into its prepared document, page by page. run goes through the bands in
 * print order: title and headers on each page, the detail bands with their groups for each record,
 * then the summary bands. printBand asks each band for its height and checks it against the space
 * left above the footers, and it ends the page and starts a new one when the band does not fit.
 * m_y, m_bottom and m_hasBody describe the page in progress and are reset by startPage. m_canvas
 * draws into the report's prepared document at an origin that place moves down the page.
 */
#include "platform/report/qrprintrun.h"

namespace platform {

TQRPrintRun::TQRPrintRun(TQuickRep& report) : m_rep(report), m_canvas(report.m_doc) {}

std::vector<TQRBand*> TQRPrintRun::bandsOf(TQRBandType type) const
{
    std::vector<TQRBand*> out;
    for (TQRBand* b : m_rep.m_bands)
        if (b->BandType == type && b->Enabled)
            out.push_back(b);
    return out;
}

void TQRPrintRun::run()
{
    bool print = true;
    // The report's BeforePrint can veto the whole run, and then no page is created.
    if (m_rep.BeforePrint)
        m_rep.BeforePrint(&m_rep, print);
    if (!print)
        return;
    TQRDataSet* data = m_rep.DataSet;
    if (data)
        data->First();
    // An empty dataset produces no pages at all, unless PrintIfEmpty is set.
    if (data && data->Eof() && !m_rep.PrintIfEmpty)
        return;
    for (TQRBand* b : m_rep.m_bands)
        if (auto* g = qobject_cast<TQRGroup*>(b))
            m_groups.push_back(g);
    startPage();
    for (TQRBand* b : m_rep.m_bands) {
        if (b->BandType != TQRBandType::rbDetail || !b->Enabled)
            continue;
        // A strings band prints once for each item, with its item index set during that print. The
        // index goes back to -1 afterwards.
        if (auto* strings = qobject_cast<TQRStringsBand*>(b)) {
            for (int i = 0; i < strings->Items.size(); ++i) {
                strings->setItemIndex(i);
                printBand(strings);
            }
            strings->setItemIndex(-1);
        } else {
            printDetails(b);
        }
    }
    for (TQRBand* b : bandsOf(TQRBandType::rbSummary))
        printBand(b);
    endPage();
}

void TQRPrintRun::printDetails(TQRBand* detail)
{
    TQRDataSet* data = m_rep.DataSet;
    // Without a dataset, a detail band prints once and no groups are opened.
    if (!data) {
        printBand(detail);
        return;
    }
    std::vector<QString> keys(m_groups.size());
    std::vector<bool> open(m_groups.size(), false);
    // Footers close from the innermost group outwards, down to group from; an open group whose
    // footer is missing or disabled is only marked closed.
    auto closeGroups = [&](size_t from) {
        for (size_t i = m_groups.size(); i-- > from;) {
            if (open[i] && m_groups[i]->FooterBand && m_groups[i]->FooterBand->Enabled)
                printBand(m_groups[i]->FooterBand);
            open[i] = false;
        }
    };
    for (data->First(); !data->Eof(); data->Next()) {
        for (size_t i = 0; i < m_groups.size(); ++i) {
            const QString key = m_groups[i]->Expression ? m_groups[i]->Expression() : QString();
            // The outermost group whose key has changed closes itself and all groups inside it,
            // then reopens them with their headers. With groups A and B and the records
            // (1,x),(1,y), the second record prints B's footer and then B's header only.
            if (!open[i] || key != keys[i]) {
                closeGroups(i);
                for (size_t j = i; j < m_groups.size(); ++j) {
                    keys[j] = m_groups[j]->Expression ? m_groups[j]->Expression() : QString();
                    open[j] = true;
                    // A disabled group still opens and keeps its key, but its header band is not
                    // printed.
                    if (m_groups[j]->Enabled)
                        printBand(m_groups[j]);
                }
                break;
            }
        }
        printBand(detail);
    }
    // After the last record, every group that is still open prints its footer, innermost first.
    closeGroups(0);
}

void TQRPrintRun::startPage()
{
    const TQRPage& pg = m_rep.Page;
    TQRPreparedPage page;
    page.size = QSizeF(pg.Width(), pg.Length());
    page.orientation = pg.Orientation;
    m_rep.m_doc.pages.push_back(std::move(page));
    ++m_rep.m_pageNumber;
    // Everything after this point is in design pixels; the margins are converted from millimetres.
    m_y = mmToDesign(pg.TopMargin);
    m_hasBody = false;
    if (m_rep.OnStartPage)
        m_rep.OnStartPage(&m_rep);
    double footers = 0;
    for (TQRBand* b : bandsOf(TQRBandType::rbPageFooter))
        footers += b->Height;
    // The body may reach only down to where the page footers start, so their height is reserved
    // before any band is placed.
    m_bottom = mmToDesign(pg.Length() - pg.BottomMargin) - footers;
    for (TQRBand* b : bandsOf(TQRBandType::rbPageHeader))
        printBand(b, false);
    if (m_rep.m_pageNumber == 1) {
        // A printed title counts as content: a band forced onto a new page moves past it.
        for (TQRBand* b : bandsOf(TQRBandType::rbTitle))
            m_hasBody = printBand(b, false) || m_hasBody;
    }
    for (TQRBand* b : bandsOf(TQRBandType::rbColumnHeader))
        printBand(b, false);
}

void TQRPrintRun::endPage()
{
    // The footers always start at the reserved bottom line, however far down the body reached.
    m_y = m_bottom;
    for (TQRBand* b : bandsOf(TQRBandType::rbPageFooter))
        printBand(b, false);
    if (m_rep.OnEndPage)
        m_rep.OnEndPage(&m_rep);
}

bool TQRPrintRun::printBand(TQRBand* band, bool body)
{
    if (!band->Enabled)
        return false;
    bool print = true;
    if (band->BeforePrint)
        band->BeforePrint(band, print);
    if (!print)
        return false;
    const double height = band->prepareToPrint();
    // A break happens only when the page already has body content, so a band taller than the page
    // is placed once instead of breaking page after page.
    if (body && m_hasBody && (band->ForceNewPage || m_y + height > m_bottom)) {
        endPage();
        startPage();
    }
    place(band, height);
    if (body)
        m_hasBody = true;
    // A child band is printed right after its parent with the same body flag, so it can start a
    // new page on its own.
    if (band->ChildBand())
        printBand(band->ChildBand(), body);
    return true;
}

void TQRPrintRun::place(TQRBand* band, double height)
{
    const TQRPage& pg = m_rep.Page;
    m_canvas.setOrigin(QPointF(pg.LeftMargin, designToMm(m_y)));
    // The width given to the band is the printable width between the margins, in design pixels.
    band->print(m_canvas, mmToDesign(pg.Width() - pg.LeftMargin - pg.RightMargin), height);
    m_y += height;
}

}  // namespace platform
