/*
 * Builds a report's band list and drives its rendering. Prepare() runs a print run over the
 * report, then fills the page-count texts that can only be known once the last page exists. Save,
 * Print and Preview all work from the prepared document, and afterPrint() hands control back to
 * the report's own handler.
 */
#include "platform/report/quickrep.h"

#include "platform/report/qrfile.h"
#include "platform/report/qrfonts.h"
#include "platform/report/qrprint.h"
#include "platform/report/qrprintrun.h"
#include "platform/report/qrstandardpreview.h"

namespace platform {

TQuickRep::TQuickRep(const QString& name, QObject* owner) : QObject(owner)
{
    setObjectName(name);
    registerReportFonts();
}

TQuickRep::~TQuickRep() = default;

TQRBand* TQuickRep::AddBand(TQRBandType type, const QString& name, double height)
{
    m_bands.push_back(new TQRBand(this, type, name, height));
    return m_bands.back();
}

TQRChildBand* TQuickRep::AddChildBand(TQRBand* parent, const QString& name, double height)
{
    auto* child = new TQRChildBand(parent, name, height);
    m_bands.push_back(child);
    return child;
}

TQRStringsBand* TQuickRep::AddStringsBand(const QString& name, double height, const QStringList& items)
{
    auto* band = new TQRStringsBand(this, name, height);
    band->Items = items;
    m_bands.push_back(band);
    return band;
}

TQRGroup* TQuickRep::AddGroup(const QString& name, double height, std::function<QString()> expression, TQRBand* footer)
{
    auto* group = new TQRGroup(this, name, height);
    group->Expression = std::move(expression);
    group->FooterBand = footer;
    m_bands.push_back(group);
    return group;
}

void TQuickRep::Prepare()
{
    // Starting from an empty document and page number keeps a second Prepare from adding to the
    // pages of the first.
    m_doc.clear();
    m_deferred.clear();
    m_pageNumber = 0;
    TQRPrintRun(*this).run();
    // Example: a deferred entry with prefix "of " in a 5-page run gets the text "of 5" on its page
    // and command.
    const QString total = QString::number(m_doc.PageCount());
    for (const Deferred& d : m_deferred)
        m_doc.pages[d.page].commands[d.command].text = d.prefix + total;
    m_deferred.clear();
    m_isPrepared = true;
}

void TQuickRep::deferPageCount(int page, int command, const QString& prefix)
{
    m_deferred.push_back({page, command, prefix});
}

void TQuickRep::Save(const QString& path)
{
    // Save reuses an existing preparation, while Print below always prepares again.
    if (!m_isPrepared)
        Prepare();
    saveReportFile(m_doc, path);
}

bool TQuickRep::Print()
{
    Prepare();
    return printReports({this});
}

void TQuickRep::Preview()
{
    // The preview prepares the report itself when it is not yet prepared; the report stays owned
    // here.
    TQRStandardPreview preview({this});
    preview.exec();
}

void TQuickRep::afterPrint()
{
    // Without a handler this does nothing.
    if (AfterPrint)
        AfterPrint(this);
}

}  // namespace platform
