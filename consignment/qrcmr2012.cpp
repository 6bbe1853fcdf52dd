#include "consignment/qrcmr2012.h"

#include "core/dangerlabels.h"
#include "platform/color.h"

using namespace platform;

namespace consignment {

namespace {

const QString kSection = QStringLiteral("way-bill-cmr");
constexpr double kLeft = 14;   // the rotated side texts stand left of the boxes
constexpr double kWidth = 720;
constexpr double kMid = 367;
constexpr double kHeavyPen = 8;
constexpr double kKeptPen = 2;

struct TCopy {
    std::uint32_t color;
    const char* number;
    const char* caption;
};
constexpr std::array<TCopy, TfrmCMR2012::kCopies> kCopyStyles{{
    {0x7266B2, "1", "SForSender"},
    {0xCF8056, "2", "SForRecipient"},
    {0x849563, "3", "SForCarrier"},
    {0, "", ""}, {0, "", ""}, {0, "", ""}, {0, "", ""},
}};

TQRFont font(double size, bool bold = false, bool italic = false)
{
    TQRFont f;
    f.Size = size;
    f.Bold = bold;
    f.Italic = italic;
    return f;
}

QString withoutNone(QString labels)
{
    return labels.remove(QStringLiteral("{--none--}"));
}

}  // namespace

QColor LightenColor(const QColor& color, int amount)
{
    return QColor(qMin(255, color.red() + amount), qMin(255, color.green() + amount), qMin(255, color.blue() + amount));
}

TfrmCMR2012::TfrmCMR2012(TNoteReportSource& source) : m_source(source)
{
    setObjectName(QStringLiteral("frmCMR2012"));
    qrCMR2012 = new TQuickRep(QStringLiteral("qrCMR2012"));
    setParent(qrCMR2012);
    qrCMR2012->Page.LeftMargin = 10;
    qrCMR2012->Page.RightMargin = 210 - 10 - designToMm(kWidth);
    qrCMR2012->Page.TopMargin = 8;
    qrCMR2012->Page.BottomMargin = 8;
    qrCMR2012->Font = font(6);
    QStringList copies;
    for (int i = 1; i <= kCopies; ++i)
        copies << QString::number(i);
    m_band = qrCMR2012->AddStringsBand(QStringLiteral("DetailBand1"), mmToDesign(297 - 16 - 1), copies);
    m_band->Frame = {true, true, true, true, Qt::black, 1};
    // The copy's texts must stand before the band measures itself, which is before its page starts.
    m_band->BeforePrint = [this](TQRBand*, bool&) { qrCMR2012StartPage(m_band->ItemIndex()); };
    buildLayout();
    buildItems();
}

TQRLabel* TfrmCMR2012::label(const QString& name, double left, double top, double size, bool bold)
{
    TQRLabel* l = m_band->AddLabel(name, left, top, QString());
    l->Font = font(size, bold);
    l->Transparent = true;
    return l;
}

void TfrmCMR2012::addCaption(const QString& key, TCaptionMode mode, double left, double top, double width, double secondTop)
{
    TQRLabel* first = label(QStringLiteral("lbl") + key.mid(1), left, top, 5.5, true);
    TQRLabel* second = nullptr;
    const bool shared = mode == cmJoinSlash || mode == cmJoinDash || mode == cmJoinSlashCut || mode == cmFirstOnly;
    if (!shared) {
        second = label(QStringLiteral("lbl") + key.mid(1) + QStringLiteral("2"), left + (mode == cmCut ? 8 : 0), top + secondTop, 5);
        second->Font.Italic = true;
        m_captionLabels.push_back(second);
    }
    if (width > 0)
        for (TQRLabel* l : {first, second})
            if (l) {
                l->AutoSize = false;
                l->WordWrap = true;
                l->Width = width;
            }
    m_captionLabels.push_back(first);
    m_captions.push_back({key, mode, first, second});
}

TQRShape* TfrmCMR2012::addBox(const QString& name, double left, double top, double width, double height)
{
    TQRShape* s = m_band->AddShape(name, TQRShapeType::qrsRectangle, left, top, width, height);
    s->Brush.Clear = true;
    return s;
}

void TfrmCMR2012::buildLayout()
{
    const double L = kLeft, M = kMid, R = kWidth, halfW = M - L, rightW = R - M;
    auto partyMemo = [this](const QString& name, double left, double top, double width) {
        auto* m = m_band->Add<TQRMemo>(name);
        m->SetBounds(left, top, width, 40);
        m->Font = font(8);
        m->Transparent = true;
        return m;
    };
    // Boxes 1 to 5 on the left; title, 16, 17 and 18 on the right.
    addBox(QStringLiteral("shp1"), L, 0, halfW, 80);
    addCaption(QStringLiteral("SSender"), cmCut, L + 3, 2, halfW - 6);
    PartyBoxes[0] = partyMemo(QStringLiteral("mmSender"), L + 14, 28, halfW - 20);
    addBox(QStringLiteral("shp2"), L, 80, halfW, 80);
    addCaption(QStringLiteral("SRecipient"), cmCut, L + 3, 82, halfW - 6);
    PartyBoxes[1] = partyMemo(QStringLiteral("mmRecipient"), L + 14, 108, halfW - 20);
    addBox(QStringLiteral("shp3"), L, 160, halfW, 55);
    addCaption(QStringLiteral("SLoading"), cmCut, L + 3, 162, halfW - 6);
    lblDelivery = label(QStringLiteral("lblDelivery"), L + 14, 182, 7);
    addCaption(QStringLiteral("SPlace"), cmJoinSlash, L + 3, 198);
    addBox(QStringLiteral("shp4"), L, 215, halfW, 55);
    addCaption(QStringLiteral("SUnloading"), cmCut, L + 3, 217, halfW - 6);
    lblTakingOver = label(QStringLiteral("lblTakingOver"), L + 14, 237, 7);
    addCaption(QStringLiteral("SCountry"), cmJoinSlash, L + 3, 253);
    addBox(QStringLiteral("shp5"), L, 270, halfW, 60);
    addCaption(QStringLiteral("SOtherDoc"), cmCut, L + 3, 272, halfW - 6);

    addCaption(QStringLiteral("SCMRNumber"), cmWhole, M + 6, 2);
    m_language = label(QStringLiteral("lblLanguage"), M + 150, 2, 8, true);
    m_captionLabels.push_back(m_language);
    lblNumber = label(QStringLiteral("lblNumber"), M + 190, 2, 12, true);
    m_copyNumber = label(QStringLiteral("lblCopyNumber"), R - 30, 2, 16, true);
    m_captionLabels.push_back(m_copyNumber);
    m_description = label(QStringLiteral("lblDescription"), M + 6, 26, 5);
    m_description->AutoSize = false;
    m_description->WordWrap = true;
    m_description->SetBounds(M + 6, 26, rightW - 12, 52);
    m_captionLabels.push_back(m_description);
    HeavyFrames[0] = addBox(QStringLiteral("shp16"), M, 80, rightW, 80);
    addCaption(QStringLiteral("STransporter1"), cmCut, M + 5, 84, rightW - 10);
    PartyBoxes[2] = partyMemo(QStringLiteral("mmTransporter1"), M + 14, 108, rightW - 20);
    HeavyFrames[1] = addBox(QStringLiteral("shp17"), M, 160, rightW, 80);
    addCaption(QStringLiteral("STransporter2"), cmCut, M + 5, 164, rightW - 10);
    PartyBoxes[3] = partyMemo(QStringLiteral("mmTransporter2"), M + 14, 188, rightW - 20);
    HeavyFrames[2] = addBox(QStringLiteral("shp18"), M, 240, rightW, 90);
    addCaption(QStringLiteral("SComments"), cmCut, M + 5, 244, rightW - 10);
    for (TQRShape* s : HeavyFrames)
        s->Pen.Width = kHeavyPen;

    // Boxes 6 to 12 head the goods; the item rows follow from 400.
    struct THead {
        const char* key;
        double left, width;
    };
    const THead heads[] = {{"SMark", L, 60}, {"SCopyCount", L + 60, 60}, {"SCaseKind", L + 120, 70},
                           {"SArticleMark", L + 190, 300}, {"SStatisticNumber", L + 490, 56},
                           {"SWeight", L + 546, 80}, {"SVolume", L + 626, R - L - 626}};
    addBox(QStringLiteral("shpGoods"), L, 330, R - L, 175);
    for (const THead& h : heads) {
        m_band->AddShape(QStringLiteral("shpHead") + QLatin1String(h.key).mid(1), TQRShapeType::qrsVertLine, h.left - 0.5, 330, 1, 40);
        // Narrow heads take two lines in the first language.
        addCaption(QString::fromLatin1(h.key), cmCut, h.left + 2, 332, h.width - 4, 16);
    }
    addCaption(QStringLiteral("SUN"), cmWhole, L + 4, 374);
    addCaption(QStringLiteral("SName"), cmWhole, L + 60, 374);
    addCaption(QStringLiteral("SSafetyMark"), cmWhole, L + 386, 374);
    addCaption(QStringLiteral("SCaseClass"), cmWhole, L + 436, 374);

    // Sender's instructions with the remarks; cash on delivery; payment.
    addBox(QStringLiteral("shp13"), L, 505, halfW, 100);
    addCaption(QStringLiteral("SSenderInstruction"), cmCut, L + 3, 507, halfW - 6);
    lblRemarks = label(QStringLiteral("lblRemarks"), L + 6, 525, 7);
    lblRemarks->AutoSize = false;
    lblRemarks->WordWrap = true;
    lblRemarks->SetBounds(L + 6, 525, halfW - 12, 78);
    addBox(QStringLiteral("shp14"), L, 605, halfW, 40);
    addCaption(QStringLiteral("SCashOnPacket"), cmCut, L + 3, 607, halfW - 6);
    addBox(QStringLiteral("shp15"), L, 645, halfW, 50);
    addCaption(QStringLiteral("SPayingInstruction"), cmCut, L + 3, 647, halfW - 6);
    addCaption(QStringLiteral("SPrepiad"), cmJoinSlash, L + 20, 675);
    addCaption(QStringLiteral("SNotPrepaid"), cmJoinSlash, L + 180, 675);

    // Box 19: who pays what.
    addBox(QStringLiteral("shp19"), M, 505, rightW, 140);
    addCaption(QStringLiteral("S19"), cmCut, M + 5, 507, 100);
    const double col[] = {M + 110, M + 180, M + 280};
    addCaption(QStringLiteral("SSender19"), cmWhole, col[0], 507);
    addCaption(QStringLiteral("SCurrency"), cmJoinSlash, col[1], 507);
    addCaption(QStringLiteral("SRecipient19"), cmWhole, col[2], 507);
    const char* const rows[] = {"SFreight", "SReductions", "SBalance", "SExtraCosts", "SOtherCosts", "SOthers2", "STotalPrice"};
    for (int i = 0; i < 7; ++i) {
        const QString key = QString::fromLatin1(rows[i]);
        const bool joined = key == QLatin1String("SBalance") || key == QLatin1String("SOthers2");
        addCaption(key, joined ? cmJoinDash : cmWhole, M + 5, 527 + i * 16);
    }
    // Box 20 under its hatched strip.
    for (int i = 0; i < 12; ++i) {
        TQRShape* s = m_band->AddShape(QStringLiteral("shpHatch%1").arg(i + 1), TQRShapeType::qrsVertLine, M + 6 + i * 29, 646, 1, 8);
        m_hatch.push_back(s);
    }
    addBox(QStringLiteral("shp20"), M, 645, rightW, 50);
    addCaption(QStringLiteral("SSpecialTreaty"), cmCut, M + 5, 657, rightW - 10);

    addBox(QStringLiteral("shp21"), L, 695, R - L, 30);
    addCaption(QStringLiteral("SMakeIn"), cmJoinSlashCut, L + 3, 699);
    addCaption(QStringLiteral("SDay"), cmJoinSlash, L + 380, 699);

    const double third = (R - L) / 3;
    addBox(QStringLiteral("shp22"), L, 725, third, 100);
    addCaption(QStringLiteral("SSenderSign"), cmWhole, L + 3, 810, third - 6);
    addBox(QStringLiteral("shp23"), L + third, 725, third, 100);
    addCaption(QStringLiteral("STransporterSign"), cmWhole, L + third + 3, 810, third - 6);
    addBox(QStringLiteral("shp24"), L + 2 * third, 725, third, 100);
    addCaption(QStringLiteral("SGoodsObtain"), cmCut, L + 2 * third + 3, 727, third - 6);
    addCaption(QStringLiteral("SDate"), cmWhole, L + 2 * third + 3, 752);
    addCaption(QStringLiteral("SDay24"), cmFirstOnly, L + 2 * third + 80, 752);
    addCaption(QStringLiteral("SDayDot"), cmWhole, L + 2 * third + 150, 752);
    addCaption(QStringLiteral("SRecipientSign"), cmWhole, L + 2 * third + 3, 810, third - 6);

    // Boxes 25 and 26: the vehicle.
    addBox(QStringLiteral("shp25"), L, 825, halfW, 55);
    addCaption(QStringLiteral("SLicplateCar"), cmCut, L + 3, 827);
    lblTractor = label(QStringLiteral("lblTractor"), L + 150, 829, 8, true);
    addCaption(QStringLiteral("SLicplateTrailer"), cmWhole, L + 3, 852);
    lblTrailer = label(QStringLiteral("lblTrailer"), L + 150, 854, 8, true);
    addBox(QStringLiteral("shp26"), M, 825, rightW, 55);
    addCaption(QStringLiteral("SUsefulLoad26"), cmCut, M + 5, 827);
    addCaption(QStringLiteral("SUsefulLoad"), cmWhole, M + 5, 852);

    const char* const last[] = {"SDZWNumber", "SRideNumber", "STransit", "SAllDocuments", "SOthers"};
    const double fifth = (R - L) / 5;
    for (int i = 0; i < 5; ++i) {
        addBox(QStringLiteral("shp%1").arg(27 + i), L + i * fifth, 880, fifth, 70);
        addCaption(QString::fromLatin1(last[i]), cmCut, L + i * fifth + 3, 882, fifth - 6);
    }
    addCaption(QStringLiteral("STransitConfirmation"), cmWhole, L + 3, 956, R - L - 6);

    // Side texts along the left edge, reading upwards.
    auto side = [this](const QString& name, const QString& key, double top, double length, const QString& fixed) {
        TQRLabel* l = label(name, 1, top, 6, true);
        l->Rotation = 90;
        l->AutoSize = false;
        l->Height = length;
        l->Caption = fixed;
        m_captionLabels.push_back(l);
        if (!key.isEmpty())
            m_captions.push_back({key, cmFirstOnly, l, nullptr});
    };
    side(QStringLiteral("lblSide115"), QString(), 600, 80, QStringLiteral("1 - 15"));
    side(QStringLiteral("lblSenderMustFill"), QStringLiteral("SSenderMustFill"), 200, 400, QString());
    side(QStringLiteral("lblSideAnd"), QStringLiteral("SAnd"), 690, 40, QString());
    side(QStringLiteral("lblSide2122"), QString(), 730, 80, QStringLiteral("21 + 22"));
    side(QStringLiteral("lblTranMustFill"), QStringLiteral("STranMustFill"), 810, 200, QString());

    m_copyCaption1 = label(QStringLiteral("lblCopyCaption1"), L + 3, 990, 8, true);
    m_copyCaption2 = label(QStringLiteral("lblCopyCaption2"), L + 3, 1004, 7);
    m_copyCaption2->Font.Italic = true;
    m_page = m_band->Add<TQRSysData>(QStringLiteral("qrsPage"));
    m_page->SetBounds(R - 120, 996, 118, 14);
    m_page->Alignment = taRightJustify;
    m_page->Font = font(7);
    m_page->Transparent = true;
    for (TQRCustomLabel* l : std::initializer_list<TQRCustomLabel*>{m_copyCaption1, m_copyCaption2, m_page})
        m_captionLabels.push_back(l);
}

void TfrmCMR2012::buildItems()
{
    for (int j = 0; j < kItemRows; ++j) {
        TItemRow& row = ItemRows[j];
        const QString n = QString::number(j + 1);
        auto item = [&](const char* name, double left, double width) {
            TQRLabel* l = label(QLatin1String(name) + n, left, 0, 6);
            l->AutoSize = false;
            l->Width = width;
            l->Height = 30;
            l->WordWrap = true;
            return l;
        };
        row.un = item("lblItemUN", kLeft + 4, 52);
        row.name = item("lblItemName", kLeft + 60, 320);
        row.entry = item("lblItemEntry", kLeft + 64, 480);
        row.entry->Height = 14;
        row.cls = item("lblItemClass", kLeft + 386, 46);
        row.group = item("lblItemGroup", kLeft + 436, 52);
        row.tunnel = item("lblItemTunnel", kLeft + 490, 54);
        row.mass = item("lblItemMass", kLeft + 546, 76);
        row.volume = item("lblItemVolume", kLeft + 626, kWidth - kLeft - 630);
        row.un->Font.Size = 7;
        for (TQRLabel* l : {row.un, row.cls, row.group, row.tunnel, row.mass, row.volume})
            l->Alignment = taCenter;
    }
}

QString TfrmCMR2012::text(const QString& key, const QString& language) const
{
    return m_source.Text(key, kSection, language);
}

void TfrmCMR2012::SetLanguage(const QString& firstLanguage, const QString& secondLanguage)
{
    m_first = firstLanguage;
    m_second = secondLanguage;
    m_language->Caption = firstLanguage;
    m_description->Caption = text(QStringLiteral("SDescription"), m_first) + QStringLiteral("\r\n") +
                             text(QStringLiteral("SDescription"), m_second);
    // The second line drops the box number: one digit and a blank for boxes 1 to 9, two for the rest.
    auto withoutNumber = [](const QString& caption) {
        int digits = 0;
        while (digits < caption.size() && caption.at(digits).isDigit())
            ++digits;
        if (digits == 0)
            return caption;
        return caption.mid(digits == 1 ? 2 : 3);
    };
    for (const TCaption& c : m_captions) {
        const QString first = text(c.key, m_first);
        const QString second = text(c.key, m_second);
        switch (c.mode) {
        case cmCut: c.first->Caption = first; c.second->Caption = withoutNumber(second); break;
        case cmWhole: c.first->Caption = first; c.second->Caption = second; break;
        case cmJoinSlash: c.first->Caption = first + QStringLiteral(" / ") + second; break;
        case cmJoinDash: c.first->Caption = first + QLatin1Char('-') + second; break;
        case cmJoinSlashCut: c.first->Caption = first + QStringLiteral(" / ") + withoutNumber(second); break;
        case cmFirstOnly: c.first->Caption = first; break;
        }
    }
    m_page->Text = m_source.Text(QStringLiteral("SPage"), QStringLiteral("way-bill-print"), m_first) + QLatin1Char(' ');
}

void TfrmCMR2012::SetColors(const QColor& color)
{
    for (TQRCustomLabel* l : m_captionLabels)
        l->Font.Color = color;
    for (TQRPrintable* c : m_band->Components())
        if (auto* s = qobject_cast<TQRShape*>(c))
            s->Pen.Color = color;
    for (TQRShape* s : m_hatch)
        s->Pen.Color = LightenColor(color, 30);
    m_band->Frame.Color = color;
}

void TfrmCMR2012::qrCMR2012StartPage(int copy)
{
    const TCopy& c = kCopyStyles[qBound(0, copy, kCopies - 1)];
    SetColors(colorFromBgr(c.color));
    m_copyNumber->Caption = QString::fromLatin1(c.number);
    const QString key = QString::fromLatin1(c.caption);
    m_copyCaption1->Caption = key.isEmpty() ? QString() : text(key, m_first);
    m_copyCaption2->Caption = key.isEmpty() ? QString() : text(key, m_second);
}

std::unique_ptr<TQuickRep> PrintCmrNote(TNoteReportSource& source, const QString& noteNumber, const QString& firstLanguage,
                                        const QString& secondLanguage, bool keep, const QColor& color, bool preview)
{
    auto* form = new TfrmCMR2012(source);
    std::unique_ptr<TQuickRep> report(form->qrCMR2012);
    source.OpenItems(noteNumber);
    TQRDataSet& items = source.Items();
    auto item = [&items](const char* field) { return items.FieldText(QString::fromLatin1(field)); };

    QString remark;
    for (items.First(); !items.Eof(); items.Next())
        if (EnvironmentRemarkApplies(source, item("CISLO"), item("NR"))) {
            const QString key = QStringLiteral("SDangerForEnvi"), section = QStringLiteral("way-bill-print");
            remark = source.Text(key, section, firstLanguage) + QStringLiteral(" / ") + source.Text(key, section, QStringLiteral("DE"));
        }
    items.First();

    const bool found = source.FindNote(noteNumber);
    auto note = [&](const char* field) { return NoteField(source, found, QString::fromLatin1(field)); };
    form->lblNumber->Caption = noteNumber;
    form->lblRemarks->Caption = (remark.isEmpty() ? QString() : remark + QStringLiteral("\r\n")) + note("POZNAMKY");
    form->SetLanguage(firstLanguage, secondLanguage);
    form->SetColors(color);

    const char* const boxes[] = {"ODESILATEL", "PRIJEMCE", "DOPRAVCE1", "DOPRAVCE2"};
    for (int i = 0; i < 4; ++i) {
        const TParty p = FindParty(source, note(boxes[i]));
        form->PartyBoxes[i]->Lines = p.name.isEmpty() && p.street.isEmpty() && p.town.isEmpty()
                                         ? QStringList()
                                         : QStringList{p.name, p.street, p.town + QStringLiteral(", ") + p.postcode};
    }
    auto oneLine = [&](const char* field) {
        const TParty p = FindParty(source, note(field));
        if (p.name.isEmpty() && p.street.isEmpty() && p.town.isEmpty())
            return QString();
        return QStringList{p.name, p.street, p.town, p.postcode}.join(QStringLiteral(", "));
    };
    form->lblDelivery->Caption = oneLine("VYKLADKA");
    form->lblTakingOver->Caption = oneLine("NAKLADKA");

    int j = 0;
    for (; !items.Eof() && j < TfrmCMR2012::kItemRows; items.Next(), ++j) {
        TfrmCMR2012::TItemRow& row = form->ItemRows[j];
        const QString entry = item("TEXT");
        const QString position = item("TEXT_NAD").trimmed();
        const QString name = item("NAZEV");
        const QString cls = item("P3A").trimmed();
        if (position == QLatin1String("12"))
            row.group->Caption.clear();
        else if (cls == QLatin1String("1"))
            row.group->Caption = core::FormatClassificationCode(withoutNone(item("P5")), cls, item("P3B"));
        else
            row.group->Caption = item("P4");
        row.name->Caption = !entry.isEmpty() && position == QLatin1String("11") ? entry + QLatin1Char(' ') + name : name;
        row.un->Caption = item("CISLO");
        row.cls->Caption = cls;
        row.tunnel->Caption = item("P15A");
        row.entry->Caption = entry;
        row.mass->Caption = item("HMOTNOST");
        row.volume->Caption = item("OBJEM");

        const bool above = !entry.isEmpty() && EntryPosition(position) < 11;
        const double top = (above ? 412 : 405) + 32 * j;
        for (TQRLabel* l : {row.un, row.name, row.cls, row.group, row.tunnel, row.mass, row.volume})
            l->Top = top;
        row.entry->Left = above ? 8 + kLeft : 64 + kLeft;
        row.entry->Top = above ? top - 8 : top + 16;
        const int length = row.name->Caption.size();
        if (above) {
            row.un->Font.Size = 5;
            row.name->Font.Size = length > 100 ? 4 : 5;
        } else {
            row.un->Font.Size = 7;
            row.name->Font.Size = length > 200 ? 4 : length > 100 ? 5 : 6;
        }
        row.entry->Enabled = !entry.isEmpty() && position != QLatin1String("11");
        const bool lineReplaced = !entry.isEmpty() && position == QLatin1String("12");
        for (TQRLabel* l : {row.name, row.tunnel, row.mass, row.volume})
            l->Enabled = !lineReplaced;
    }
    for (; j < TfrmCMR2012::kItemRows; ++j)
        for (TQRLabel* l : {form->ItemRows[j].un, form->ItemRows[j].name, form->ItemRows[j].entry, form->ItemRows[j].cls,
                            form->ItemRows[j].group, form->ItemRows[j].tunnel, form->ItemRows[j].mass, form->ItemRows[j].volume})
            l->Caption.clear();

    form->lblTractor->Caption = note("D1_SPZ_TV");
    form->lblTrailer->Caption = note("D1_SPZ_P") + QStringLiteral(" / ") + note("D1_SPZ_N");

    if (keep) {
        for (TQRShape* s : form->HeavyFrames)
            s->Pen.Width = kKeptPen;
        return report;
    }
    if (preview)
        report->Preview();
    else
        report->Print();
    return nullptr;
}

}  // namespace consignment
