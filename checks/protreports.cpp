/*
 * Lays out both protocol reports in code and fills them at print time. TProtReportLayout keeps a
 * cursor inside one band, made of X plus the current row's top and height. It places labels left
 * to right and sets each band's height when the band is finished; a memo or a forced page break
 * starts a child band. Each report's BeforePrint runs fillValues, which walks the labels of every
 * band and fills value and mark labels by their Hint from the protocol's stored rows.
 * PrintProtocol picks the report by version, then prints it, previews it or hands it back.
 */
#include "checks/protreports.h"

#include "checks/protform2012.h"
#include "checks/protformold.h"
#include "checks/protstorage.h"
#include "consignment/dmnl.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"

using namespace platform;

namespace checks {

using namespace Qt::Literals::StringLiterals;
using core::Tdm;

namespace {

const QString kSection = u"protocol"_s;
// In a caption-and-value row the value takes the rest of the width: 718 - 200 = 518.
constexpr double kCaptionWidth = 200;
constexpr int kCaption = 0, kValue = 1, kMark = 2;

template <class F>
void forLabels(TQuickRep& report, F&& f)
{
    for (TQRBand* band : report.Bands())
        for (TQRPrintable* c : band->Components())
            if (auto* l = qobject_cast<TQRLabel*>(c))
                f(l);
}

// Values and marks of the protocol's stored rows, and its number under PROT.
void fillValues(TQuickRep& report, consignment::TdmNL& dmNL, int id)
{
    core::TAssocArray values;
    ReadProtocolValues(dmNL, id, values);
    // PROT is set only when the protocol row exists, so a missing protocol prints with no number.
    if (ProtocolExists(dmNL, id))
        values.SetValue(u"PROT"_s, QString::number(id));
    forLabels(report, [&](TQRLabel* l) {
        // Captions (tag 0) and labels with any other tag, such as the authority at -1, keep their
        // caption.
        if (l->Tag == kValue)
            l->Caption = values.GetValue(l->Hint);
        else if (l->Tag == kMark)
            l->Caption = values.GetValue(l->Hint) == u"T" ? u"[x]"_s : u"[  ]"_s;
    });
}

void setA4(TQuickRep& report)
{
    report.Page.LeftMargin = 10;
    report.Page.RightMargin = 10;
    report.Page.TopMargin = 10;
    report.Page.BottomMargin = 10;
    report.Font.Size = 8;
}

}  // namespace

TProtReportLayout::TProtReportLayout(TQuickRep& report, std::function<QString(const QString&)> text)
    : m_report(report), m_text(std::move(text))
{
}

void TProtReportLayout::startBand(TQRBand* band)
{
    // Coordinates are relative to each band's own top, so the cursor starts over.
    m_band = band;
    m_y = 0;
    m_rowHeight = 0;
    X = 0;
}

void TProtReportLayout::childBand(const QString& name, bool newPage)
{
    finishBand();
    TQRChildBand* child = m_report.AddChildBand(m_band, name, 0);
    child->ForceNewPage = newPage;
    startBand(child);
}

void TProtReportLayout::finishBand()
{
    // Example: newRow() then newRow(22) leaves m_y at 15 and m_rowHeight at 22, so the band is 15
    // + 22 + 2 = 39 high.
    m_band->Height = m_y + m_rowHeight + 2;
}

void TProtReportLayout::newRow(double height)
{
    // The previous row's height is final only now, because its labels may have raised it.
    m_y += m_rowHeight;
    m_rowHeight = height;
    X = 0;
}

TQRLabel* TProtReportLayout::label(const QString& name, int tag, const QString& key, double size)
{
    TQRLabel* l = m_band->AddLabel(name, X, m_y, QString());
    l->Tag = tag;
    l->Hint = key;
    l->Font.Size = size;
    l->Transparent = true;
    // A label can make its row taller: a size 11 label needs 17.6, so a row of 15 grows to 17.6,
    // while a row of 22 stays 22.
    m_rowHeight = qMax(m_rowHeight, size * 1.6);
    return l;
}

TQRLabel* TProtReportLayout::caption(const QString& key, const QString& fixed, double size, bool bold, double width)
{
    TQRLabel* l = label(u"lblCaption%1"_s.arg(++m_count), kCaption, key, size);
    // An empty key prints the fixed text untranslated, as the dotted signature lines do.
    l->Caption = key.isEmpty() ? fixed : m_text(key);
    l->Font.Bold = bold;
    // A caption given a width wraps within it and is at least as tall as the row; a caption
    // without one moves the cursor past its measured text plus a 6 pixel gap.
    if (width > 0) {
        l->AutoSize = false;
        l->WordWrap = true;
        l->Width = width;
        l->Height = qMax(l->Height, m_rowHeight);
        X += width;
    } else {
        X += l->TextWidth() + 6;
    }
    return l;
}

TQRLabel* TProtReportLayout::value(const QString& key, double width)
{
    TQRLabel* l = label(u"lbl"_s + key, kValue, key, 8);
    l->Font.Bold = true;
    l->AutoSize = false;
    l->Width = width;
    X += width;
    return l;
}

TQRLabel* TProtReportLayout::mark(const QString& key)
{
    TQRLabel* l = label(u"lblMark"_s + key, kMark, key, 8);
    // The placeholder stays until fillValues writes [x] or [  ] into it.
    l->Caption = u"[  ]"_s;
    X += 20;
    return l;
}

TQRLabel* TProtReportLayout::memo(const QString& key, const QString& name)
{
    TQRLabel* l = label(u"lbl"_s + key, kValue, key, 8);
    l->AutoSize = false;
    l->WordWrap = true;
    l->AutoStretch = true;
    // The memo spans from the cursor to the right edge and is the last label of its band, so
    // AutoStretch grows only that band. The rows after it go into a child band on the same page.
    l->Width = kWidth - X;
    childBand(name, false);
    return l;
}

TqrProt2012::TqrProt2012(Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings)
    : TQuickRep(u"qrProt2012"_s), m_dm(dm), m_dmNL(dmNL), m_settings(settings)
{
    setA4(*this);
    TProtReportLayout l(*this, [this](const QString& key) { return text(key); });
    const auto p12 = [](const char* key) { return Prot2012CaptionKey(QLatin1String(key)); };

    l.startBand(AddBand(TQRBandType::rbTitle, u"TitleBand1"_s, 0));
    l.newRow();
    l.caption(p12("AUTHORITY"), {}, 8, true);
    l.newRow();
    // Placing the authority as a memo means a setting with several lines stretches only the title
    // band.
    lblAuthority = l.memo(u"AUTHORITY"_s, u"TitleChild"_s);
    // Not a stored value: the setting, filled before printing.
    lblAuthority->Tag = -1;
    lblAuthority->Hint.clear();
    l.newRow();
    // The reference number sits in the title's child band, which is why the entry loop skips
    // CISLO_JEDNACI.
    l.caption(p12("CISLO_JEDNACI"));
    l.value(u"CISLO_JEDNACI"_s, 300);
    l.finishBand();

    l.startBand(AddBand(TQRBandType::rbDetail, u"DetailBand1"_s, 0));
    l.newRow(22);
    l.caption(p12("HEADING"), {}, 11, true);
    l.newRow();
    l.caption(p12("SUBHEADING"), {}, 7);
    l.newRow(6);
    bool secondBand = false;
    for (const TProt2012Entry& entry : Prot2012Entries()) {
        const QString key = QString::fromLatin1(entry.key);
        if (key == u"CISLO_JEDNACI")
            continue;
        // The second part of the entries starts on a new page at LABEL_5_6; this happens only
        // once.
        if (key == u"LABEL_5_6" && !secondBand) {
            secondBand = true;
            l.childBand(u"DetailBand2"_s, true);
        }
        switch (entry.kind) {
        case 'R':
            l.newRow(4);
            break;
        case 'H':
            l.newRow(key.startsWith(u'S') || key.endsWith(u"_H") ? 14 : 12);
            l.caption(Prot2012CaptionKey(key), {}, 8, true);
            break;
        case 'C':
            if (key.startsWith(u"LABEL_")) {
                l.newRow(10);
                // The count of underscores sets the indent. LABEL_5_6 has two and starts at the
                // left edge; a key with three is indented 24, and its caption wraps over the rest
                // of the width.
                l.X = key.count(u'_') == 3 ? 24 : 0;
                l.mark(key);
                l.caption(Prot2012CaptionKey(key), {}, 7, false, TProtReportLayout::kWidth - l.X);
            } else {
                // Other check boxes add their mark and caption to the current row, so consecutive
                // boxes line up from left to right.
                l.mark(key);
                l.caption(Prot2012CaptionKey(key));
            }
            break;
        case 'M':
            l.newRow(14);
            l.caption(Prot2012CaptionKey(key), {}, 8, true);
            l.newRow();
            l.memo(key, u"Child"_s + key);
            break;
        default:
            l.newRow(12);
            l.caption(Prot2012CaptionKey(key), {}, 7, false, kCaptionWidth);
            l.value(key, TProtReportLayout::kWidth - kCaptionWidth);
        }
        if (key == u"DRIVER_SPEC") {
            for (const char* text : {"APPEAL", "ACK"}) {
                l.newRow(28);
                l.caption(p12(text), {}, 7, false, TProtReportLayout::kWidth);
            }
            l.newRow(24);
            l.caption(p12("SIGN_DRIVER"));
            l.newRow(24);
            l.caption(p12("SIGN_EXECUTORS"));
        }
    }
    l.finishBand();

    TQRBand* footer = AddBand(TQRBandType::rbPageFooter, u"PageFooterBand1"_s, 16);
    lblPage = footer->AddLabel(u"lblPage"_s, 0, 0, QString());
    lblPage->AutoSize = false;
    lblPage->Width = TProtReportLayout::kWidth;
    lblPage->Alignment = taRightJustify;
    lblPage->Font.Size = 7;
    // The number is read as each footer prints, so every page shows its own number.
    footer->BeforePrint = [this](TQRBand*, bool&) {
        lblPage->Caption = text(Prot2012CaptionKey(u"PAGE"_s)) + u' ' + QString::number(PageNumber());
    };
    // Values are filled only at print time, so ProtocolID must be set before printing.
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
}

QString TqrProt2012::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_settings.language);
}

void TqrProt2012::QuickRepBeforePrint()
{
    fillValues(*this, m_dmNL, ProtocolID);
    lblAuthority->Caption = m_settings.inspectionAuthority;
}

TqrProt::TqrProt(Tdm& dm, consignment::TdmNL& dmNL, const QString& language)
    : TQuickRep(u"qrProt"_s), m_dm(dm), m_dmNL(dmNL), m_language(language)
{
    setA4(*this);
    TProtReportLayout l(*this, [this](const QString& key) {
        return core::LangText(m_dm.taLang, key, kSection, m_language);
    });
    // The page header carries the authority caption and the protocol number, which fillValues puts
    // under PROT.
    l.startBand(AddBand(TQRBandType::rbPageHeader, u"PageHeaderBand1"_s, 0));
    l.newRow();
    l.caption(u"SControlAutority"_s, {}, 8, false, 360);
    l.caption(u"SProtNr"_s);
    l.value(u"PROT"_s, 100);
    l.newRow(6);
    l.finishBand();

    l.startBand(AddBand(TQRBandType::rbTitle, u"TitleBand1"_s, 0));
    for (const char* key : {"p_header", "p_header2"}) {
        l.newRow(20);
        l.caption(QLatin1String(key), {}, 11, true);
    }
    l.newRow(6);
    l.finishBand();

    l.startBand(AddBand(TQRBandType::rbDetail, u"DetailBand1"_s, 0));
    for (const TProtOldEntry& entry : ProtOldEntries()) {
        const QString key = QString::fromLatin1(entry.key);
        const QString caption = QString::fromLatin1(entry.caption);
        switch (entry.kind) {
        case 'H':
            l.newRow(14);
            l.caption(caption, {}, 8, true);
            break;
        case 'S':
            l.newRow(11);
            l.caption(caption, {}, 7, false, TProtReportLayout::kWidth);
            break;
        case 'C':
            l.mark(key);
            l.caption(caption, {}, 7);
            break;
        case 'M':
            l.newRow(11);
            l.caption(caption, {}, 7, false, kCaptionWidth);
            l.memo(key, u"Child"_s + key);
            break;
        default:
            l.newRow(11);
            l.caption(caption, {}, 7, false, kCaptionWidth);
            // A key starting with SHEE gets a value 60 wide followed by the KS caption; any other
            // value takes the rest of the row.
            l.value(key, key.startsWith(u"SHEE") ? 60 : TProtReportLayout::kWidth - kCaptionWidth);
            if (key.startsWith(u"SHEE"))
                l.caption(u"KS"_s, {}, 7);
        }
    }
    // The second page: the appeal instruction, the signatures and the inspectors.
    l.childBand(u"DetailBand2"_s, true);
    l.newRow(17);
    l.caption(u"ADVICE"_s, {}, 8, true);
    l.newRow(60);
    l.caption(u"ADVICE_TEXT"_s, {}, 7, false, TProtReportLayout::kWidth);
    for (const char* key : {"SSignature", "SDriverSign", "STransSign", "SProtocolDate", "SNextControl", "SControlDone",
                            "SNameAndSurname", "SNumLicence", "SStamp"}) {
        l.newRow(30);
        l.caption(QLatin1String(key), {}, 8, false, 300);
        l.caption({}, u"...................................................."_s);
    }
    l.finishBand();
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
}

void TqrProt::QuickRepBeforePrint()
{
    fillValues(*this, m_dmNL, ProtocolID);
}

std::unique_ptr<TQuickRep> PrintProtocol(Tdm& dm, consignment::TdmNL& dmNL, int id, const QString& version,
                                         const TProtocolSettings& settings, TPrintMode mode)
{
    std::unique_ptr<TQuickRep> report;
    if (version == ProtocolVersion2012) {
        auto r = std::make_unique<TqrProt2012>(dm, dmNL, settings);
        r->ProtocolID = id;
        report = std::move(r);
    } else {
        auto r = std::make_unique<TqrProt>(dm, dmNL, settings.language);
        r->ProtocolID = id;
        report = std::move(r);
    }
    // With Keep the caller receives the report before it prints. Otherwise the report is destroyed
    // when this function returns, after Print or Preview.
    if (mode == TPrintMode::Keep)
        return report;
    if (mode == TPrintMode::Preview)
        report->Preview();
    else
        report->Print();
    return nullptr;
}

}  // namespace checks
