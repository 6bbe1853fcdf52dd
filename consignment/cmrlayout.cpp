/*
 * Builds the CMR form's boxes, captions and data labels on report bands, then fills them. The add
 * methods create shapes and labels at design coordinates and register them. Each caption goes into
 * Captions and CaptionLabels, each box into Shapes, and the box's band into Bands. setLanguage,
 * setColors and fillNote then work only through these lists and the stored label pointers. They
 * must therefore run after addHead, addGoodsHeader and addFoot, whose labels they dereference.
 */
#include "consignment/cmrlayout.h"

#include "platform/report/quickrep.h"

using namespace platform;

namespace consignment {

namespace {

TQRFont font(double size, bool bold = false)
{
    // Only the size and weight are set; every other font property keeps TQRFont's defaults.
    TQRFont f;
    f.Size = size;
    f.Bold = bold;
    return f;
}

void use(std::vector<TQRBand*>& bands, TQRBand* band)
{
    // Several boxes share a band, so the check keeps each band in Bands once.
    if (std::find(bands.begin(), bands.end(), band) == bands.end())
        bands.push_back(band);
}

}  // namespace

TQRLabel* TCmrLayout::label(TQRBand* band, const QString& name, double left, double top, double size, bool bold)
{
    // Labels start empty and transparent. Their text comes later from setLanguage or fillNote.
    TQRLabel* l = band->AddLabel(name, left, top, QString());
    l->Font = font(size, bold);
    l->Transparent = true;
    return l;
}

void TCmrLayout::SetPage(platform::TQuickRep& report)
{
    report.Page.LeftMargin = 10;
    // The right margin is what is left of the 210 mm A4 width after the 10 mm left margin and the
    // form's width in millimetres.
    report.Page.RightMargin = 210 - 10 - platform::designToMm(kWidth);
    report.Page.TopMargin = 8;
    report.Page.BottomMargin = 8;
}

void TCmrLayout::addCaption(TQRBand* band, const QString& key, TCmrCaptions::TMode mode, double left, double top,
                            double width, double secondTop)
{
    // Label names come from the key without its first character. "SSender" gives lblSender, and
    // lblSender2 for the second line.
    TQRLabel* first = label(band, QStringLiteral("lbl") + key.mid(1), left, top, 5.5, true);
    TQRLabel* second = nullptr;
    // Only cmCut and cmWhole get a second label, secondTop units below the first. A cmCut second
    // line is also indented by 8 units. The joined modes and cmFirstOnly show everything in the
    // first label.
    if (mode == TCmrCaptions::cmCut || mode == TCmrCaptions::cmWhole) {
        second = label(band, QStringLiteral("lbl") + key.mid(1) + QStringLiteral("2"), left + (mode == TCmrCaptions::cmCut ? 8 : 0),
                       top + secondTop, 5);
        second->Font.Italic = true;
        CaptionLabels.push_back(second);
    }
    // A positive width fixes both labels' width and wraps their text. A width of 0 leaves them
    // sized to their text.
    if (width > 0)
        for (TQRLabel* l : {first, second})
            if (l) {
                l->AutoSize = false;
                l->WordWrap = true;
                l->Width = width;
            }
    CaptionLabels.push_back(first);
    Captions.add(key, mode, first, second);
}

TQRShape* TCmrLayout::addBox(TQRBand* band, const QString& name, double left, double top, double width, double height)
{
    TQRShape* s = band->AddShape(name, TQRShapeType::qrsRectangle, left, top, width, height);
    // With the brush cleared, only the rectangle's outline is drawn.
    s->Brush.Clear = true;
    Shapes.push_back(s);
    // Registering the band lets setColors recolour its frame.
    use(Bands, band);
    return s;
}

void TCmrLayout::addHead(TQRBand* b, double y)
{
    using C = TCmrCaptions;
    // Both halves are 353 units wide: from 14 to 367 and from 367 to 720.
    const double L = kLeft, M = kMid, R = kWidth, halfW = M - L, rightW = R - M;
    auto partyMemo = [&](const QString& name, double left, double top, double width) {
        auto* m = b->Add<TQRMemo>(name);
        m->SetBounds(left, top, width, 40);
        m->Font = font(8);
        m->Transparent = true;
        return m;
    };
    // Boxes 1 to 5 stack down the left half at heights 80, 80, 55, 55 and 60. Together they make
    // 330, which is kHeadHeight.
    addBox(b, QStringLiteral("shp1"), L, y, halfW, 80);
    addCaption(b, QStringLiteral("SSender"), C::cmCut, L + 3, y + 2, halfW - 6);
    // The party memos sit 14 units in from each box's left edge, below the caption lines. fillNote
    // gives them their lines.
    PartyBoxes[0] = partyMemo(QStringLiteral("mmSender"), L + 14, y + 28, halfW - 20);
    addBox(b, QStringLiteral("shp2"), L, y + 80, halfW, 80);
    addCaption(b, QStringLiteral("SRecipient"), C::cmCut, L + 3, y + 82, halfW - 6);
    PartyBoxes[1] = partyMemo(QStringLiteral("mmRecipient"), L + 14, y + 108, halfW - 20);
    addBox(b, QStringLiteral("shp3"), L, y + 160, halfW, 55);
    addCaption(b, QStringLiteral("SLoading"), C::cmCut, L + 3, y + 162, halfW - 6);
    lblDelivery = label(b, QStringLiteral("lblDelivery"), L + 14, y + 182, 7);
    addCaption(b, QStringLiteral("SPlace"), C::cmJoinSlash, L + 3, y + 198);
    addBox(b, QStringLiteral("shp4"), L, y + 215, halfW, 55);
    addCaption(b, QStringLiteral("SUnloading"), C::cmCut, L + 3, y + 217, halfW - 6);
    lblTakingOver = label(b, QStringLiteral("lblTakingOver"), L + 14, y + 237, 7);
    addCaption(b, QStringLiteral("SCountry"), C::cmJoinSlash, L + 3, y + 253);
    addBox(b, QStringLiteral("shp5"), L, y + 270, halfW, 60);
    addCaption(b, QStringLiteral("SOtherDoc"), C::cmCut, L + 3, y + 272, halfW - 6);

    // On the right, the title takes the first 80 units. The carrier boxes (80, 80, 90) then fill
    // down to 330.
    addCaption(b, QStringLiteral("SCMRNumber"), C::cmWhole, M + 6, y + 2);
    lblLanguage = label(b, QStringLiteral("lblLanguage"), M + 150, y + 2, 8, true);
    // lblLanguage and lblDescription join CaptionLabels so they take the form colour. They are not
    // in Captions, so setLanguage fills them itself.
    CaptionLabels.push_back(lblLanguage);
    lblNumber = label(b, QStringLiteral("lblNumber"), M + 190, y + 2, 12, true);
    lblDescription = label(b, QStringLiteral("lblDescription"), M + 6, y + 26, 5);
    lblDescription->AutoSize = false;
    lblDescription->WordWrap = true;
    lblDescription->SetBounds(M + 6, y + 26, rightW - 12, 52);
    CaptionLabels.push_back(lblDescription);
    HeavyFrames[0] = addBox(b, QStringLiteral("shp16"), M, y + 80, rightW, 80);
    addCaption(b, QStringLiteral("STransporter1"), C::cmCut, M + 5, y + 84, rightW - 10);
    PartyBoxes[2] = partyMemo(QStringLiteral("mmTransporter1"), M + 14, y + 108, rightW - 20);
    HeavyFrames[1] = addBox(b, QStringLiteral("shp17"), M, y + 160, rightW, 80);
    addCaption(b, QStringLiteral("STransporter2"), C::cmCut, M + 5, y + 164, rightW - 10);
    PartyBoxes[3] = partyMemo(QStringLiteral("mmTransporter2"), M + 14, y + 188, rightW - 20);
    HeavyFrames[2] = addBox(b, QStringLiteral("shp18"), M, y + 240, rightW, 90);
    addCaption(b, QStringLiteral("SComments"), C::cmCut, M + 5, y + 244, rightW - 10);
    // The heavy pen is set after creation. addBox has already put these frames in Shapes, so
    // setColors still recolours them.
    for (TQRShape* s : HeavyFrames)
        s->Pen.Width = kHeavyPen;
}

void TCmrLayout::addGoodsHeader(TQRBand* b, double y)
{
    using C = TCmrCaptions;
    const double L = kLeft, R = kWidth;
    struct THead {
        const char* key;
        double left, width;
    };
    // The first six column widths add up to 626. The last column takes the rest of the 706-unit
    // width, which is 80.
    const THead heads[] = {{"SMark", L, 60}, {"SCopyCount", L + 60, 60}, {"SCaseKind", L + 120, 70},
                           {"SArticleMark", L + 190, 300}, {"SStatisticNumber", L + 490, 56},
                           {"SWeight", L + 546, 80}, {"SVolume", L + 626, R - L - 626}};
    addBox(b, QStringLiteral("shpGoods"), L, y, R - L, kGoodsHeaderHeight);
    for (const THead& h : heads) {
        // Each divider stands 0.5 units left of its column and is 40 units tall. It therefore
        // splits only the upper caption row, and the captions at y + 44 run across it. The
        // dividers go into Shapes but not through addBox; the frame's addBox already registered
        // the band.
        TQRShape* line = b->AddShape(QStringLiteral("shpHead") + QLatin1String(h.key).mid(1), TQRShapeType::qrsVertLine,
                                     h.left - 0.5, y, 1, 40);
        Shapes.push_back(line);
        // Narrow heads take two lines in the first language.
        addCaption(b, QString::fromLatin1(h.key), C::cmCut, h.left + 2, y + 2, h.width - 4, 16);
    }
    addCaption(b, QStringLiteral("SUN"), C::cmWhole, L + 4, y + 44);
    addCaption(b, QStringLiteral("SName"), C::cmWhole, L + 60, y + 44);
    addCaption(b, QStringLiteral("SSafetyMark"), C::cmWhole, L + 386, y + 44);
    addCaption(b, QStringLiteral("SCaseClass"), C::cmWhole, L + 436, y + 44);
}

void TCmrLayout::addFoot(TQRBand* b, double y)
{
    using C = TCmrCaptions;
    const double L = kLeft, M = kMid, R = kWidth, halfW = M - L, rightW = R - M;
    // Sender's instructions with the remarks; cash on delivery; payment.
    addBox(b, QStringLiteral("shp13"), L, y, halfW, 100);
    addCaption(b, QStringLiteral("SSenderInstruction"), C::cmCut, L + 3, y + 2, halfW - 6);
    lblRemarks = label(b, QStringLiteral("lblRemarks"), L + 6, y + 20, 7);
    lblRemarks->AutoSize = false;
    lblRemarks->WordWrap = true;
    lblRemarks->SetBounds(L + 6, y + 20, halfW - 12, 78);
    addBox(b, QStringLiteral("shp14"), L, y + 100, halfW, 40);
    addCaption(b, QStringLiteral("SCashOnPacket"), C::cmCut, L + 3, y + 102, halfW - 6);
    addBox(b, QStringLiteral("shp15"), L, y + 140, halfW, 50);
    addCaption(b, QStringLiteral("SPayingInstruction"), C::cmCut, L + 3, y + 142, halfW - 6);
    addCaption(b, QStringLiteral("SPrepiad"), C::cmJoinSlash, L + 20, y + 170);
    addCaption(b, QStringLiteral("SNotPrepaid"), C::cmJoinSlash, L + 180, y + 170);

    // Box 19: who pays what.
    addBox(b, QStringLiteral("shp19"), M, y, rightW, 140);
    // The fixed width of 100 wraps the caption before the SSender19 column at M + 110.
    addCaption(b, QStringLiteral("S19"), C::cmCut, M + 5, y + 2, 100);
    addCaption(b, QStringLiteral("SSender19"), C::cmWhole, M + 110, y + 2);
    addCaption(b, QStringLiteral("SCurrency"), C::cmJoinSlash, M + 180, y + 2);
    addCaption(b, QStringLiteral("SRecipient19"), C::cmWhole, M + 280, y + 2);
    const char* const rows[] = {"SFreight", "SReductions", "SBalance", "SExtraCosts", "SOtherCosts", "SOthers2", "STotalPrice"};
    for (int i = 0; i < 7; ++i) {
        const QString key = QString::fromLatin1(rows[i]);
        // Rows are 16 units apart from y + 22, so STotalPrice sits at y + 118, inside box 19's
        // 140. SBalance and SOthers2 put both languages on one label joined by "-".
        const bool joined = key == QLatin1String("SBalance") || key == QLatin1String("SOthers2");
        addCaption(b, key, joined ? C::cmJoinDash : C::cmWhole, M + 5, y + 22 + i * 16);
    }
    // Box 20 under its hatched strip.
    for (int i = 0; i < 12; ++i)
        Hatch.push_back(b->AddShape(QStringLiteral("shpHatch%1").arg(i + 1), TQRShapeType::qrsVertLine, M + 6 + i * 29, y + 141, 1, 8));
    addBox(b, QStringLiteral("shp20"), M, y + 140, rightW, 50);
    addCaption(b, QStringLiteral("SSpecialTreaty"), C::cmCut, M + 5, y + 152, rightW - 10);

    addBox(b, QStringLiteral("shp21"), L, y + 190, R - L, 30);
    addCaption(b, QStringLiteral("SMakeIn"), C::cmJoinSlashCut, L + 3, y + 194);
    addCaption(b, QStringLiteral("SDay"), C::cmJoinSlash, L + 380, y + 194);

    // The width of 706 is split in three, about 235.3 units per signature box (22, 23 and 24).
    const double third = (R - L) / 3;
    addBox(b, QStringLiteral("shp22"), L, y + 220, third, 100);
    addCaption(b, QStringLiteral("SSenderSign"), C::cmWhole, L + 3, y + 305, third - 6);
    addBox(b, QStringLiteral("shp23"), L + third, y + 220, third, 100);
    addCaption(b, QStringLiteral("STransporterSign"), C::cmWhole, L + third + 3, y + 305, third - 6);
    addBox(b, QStringLiteral("shp24"), L + 2 * third, y + 220, third, 100);
    addCaption(b, QStringLiteral("SGoodsObtain"), C::cmCut, L + 2 * third + 3, y + 222, third - 6);
    addCaption(b, QStringLiteral("SDate"), C::cmWhole, L + 2 * third + 3, y + 247);
    addCaption(b, QStringLiteral("SDay24"), C::cmFirstOnly, L + 2 * third + 80, y + 247);
    addCaption(b, QStringLiteral("SDayDot"), C::cmWhole, L + 2 * third + 150, y + 247);
    addCaption(b, QStringLiteral("SRecipientSign"), C::cmWhole, L + 2 * third + 3, y + 305, third - 6);

    // Boxes 25 and 26: the vehicle.
    addBox(b, QStringLiteral("shp25"), L, y + 320, halfW, 55);
    addCaption(b, QStringLiteral("SLicplateCar"), C::cmCut, L + 3, y + 322);
    lblTractor = label(b, QStringLiteral("lblTractor"), L + 150, y + 324, 8, true);
    addCaption(b, QStringLiteral("SLicplateTrailer"), C::cmWhole, L + 3, y + 347);
    lblTrailer = label(b, QStringLiteral("lblTrailer"), L + 150, y + 349, 8, true);
    addBox(b, QStringLiteral("shp26"), M, y + 320, rightW, 55);
    addCaption(b, QStringLiteral("SUsefulLoad26"), C::cmCut, M + 5, y + 322);
    addCaption(b, QStringLiteral("SUsefulLoad"), C::cmWhole, M + 5, y + 347);

    const char* const last[] = {"SDZWNumber", "SRideNumber", "STransit", "SAllDocuments", "SOthers"};
    const double fifth = (R - L) / 5;
    for (int i = 0; i < 5; ++i) {
        // Each fifth is 141.2 units wide; the boxes are named shp27 to shp31.
        addBox(b, QStringLiteral("shp%1").arg(27 + i), L + i * fifth, y + 375, fifth, 70);
        addCaption(b, QString::fromLatin1(last[i]), C::cmCut, L + i * fifth + 3, y + 377, fifth - 6);
    }
    addCaption(b, QStringLiteral("STransitConfirmation"), C::cmWhole, L + 3, y + 451, R - L - 6);
}

void TCmrLayout::setLanguage(TNoteReportSource& source, const QString& firstLanguage, const QString& secondLanguage)
{
    // Shows the first-language code as given.
    lblLanguage->Caption = firstLanguage;
    const QString key = QStringLiteral("SDescription"), section = QStringLiteral("way-bill-cmr");
    lblDescription->Caption = source.Text(key, section, firstLanguage);
    if (!secondLanguage.isEmpty())
        lblDescription->Caption += QStringLiteral("\r\n") + source.Text(key, section, secondLanguage);
    Captions.apply(source, firstLanguage, secondLanguage);
}

void TCmrLayout::setColors(const QColor& color)
{
    for (TQRCustomLabel* l : CaptionLabels)
        l->Font.Color = color;
    for (TQRShape* s : Shapes)
        s->Pen.Color = color;
    for (TQRShape* s : Hatch)
        s->Pen.Color = LightenColor(color, 30);
    for (TQRBand* b : Bands)
        b->Frame.Color = color;
}

void TCmrLayout::fillNote(TNoteReportSource& source, const QString& noteNumber, const QString& language)
{
    // Computed before FindNote. CmrEnvironmentRemark walks the items and leaves them on their
    // first row.
    const QString remark = CmrEnvironmentRemark(source, language);
    const bool found = source.FindNote(noteNumber);
    // Every note field is read through NoteField, together with whether FindNote succeeded.
    auto note = [&](const char* field) { return NoteField(source, found, QString::fromLatin1(field)); };
    lblNumber->Caption = noteNumber;
    lblRemarks->Caption = CmrRemarks(remark, note("POZNAMKY"));
    const char* const boxes[] = {"ODESILATEL", "PRIJEMCE", "DOPRAVCE1", "DOPRAVCE2"};
    // The index order of PartyBoxes matches boxes[]: sender, consignee, carrier 1, carrier 2.
    for (int i = 0; i < 4; ++i)
        PartyBoxes[i]->Lines = CmrPartyLines(source, note(boxes[i]));
    lblDelivery->Caption = CmrPlaceLine(source, note("VYKLADKA"));
    lblTakingOver->Caption = CmrPlaceLine(source, note("NAKLADKA"));
    lblTractor->Caption = note("D1_SPZ_TV");
    // The two trailer fields are joined by " / " even when both are empty.
    lblTrailer->Caption = note("D1_SPZ_P") + QStringLiteral(" / ") + note("D1_SPZ_N");
}

}  // namespace consignment
