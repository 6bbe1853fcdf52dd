/*
 * Builds the shared test report and the helpers that read its prepared pages. makeFixture fills an
 * in-memory row set, attaches it to a new report, and adds page header, title, column header,
 * group header and footer, detail with a disabled child band, summary and page footer. Its page
 * events count pages and rewrite the footer caption through pointers kept in the Fixture. Tests
 * then prepare the report and read the text commands back with pageTexts and allTexts.
 */
#include "reportfixture.h"

#include <QBuffer>
#include <QImage>

using namespace platform;

namespace reporttest {

// A 40 x 20 orange picture, encoded again on each call. Tests compare its bytes with what reached
// the prepared page or the PDF, so they rely on the same encoder giving the same output within one
// run.
QByteArray smallJpeg()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x80, 0x00));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

std::unique_ptr<Fixture> makeFixture(int rows)
{
    auto f = std::make_unique<Fixture>();
    for (int i = 1; i <= rows; ++i)
        f->data.rows.push_back({{"NAME", QStringLiteral("Položka %1").arg(i)}, {"GROUP", i <= rows / 2 ? "A" : "B"}});
    f->report = std::make_unique<TQuickRep>(QStringLiteral("qrTest"));
    TQuickRep* rep = f->report.get();
    rep->ReportTitle = QStringLiteral("Zkušební sestava");
    rep->DataSet = &f->data;
    // The event lambdas hold a raw pointer to the Fixture, which owns the report, so they stay
    // valid as long as the report does.
    Fixture* fx = f.get();
    rep->OnStartPage = [fx](TQuickRep*) { ++fx->startPages; };
    rep->OnEndPage = [fx](TQuickRep*) {
        ++fx->endPages;
        // The caption set here prints on the next page's footer. After the first page ends,
        // endPages is 1 and the caption becomes "Strana 2".
        fx->footer->Caption = QStringLiteral("Strana %1").arg(fx->endPages + 1);
    };
    rep->AfterPrint = [fx](TQuickRep*) { ++fx->afterPrints; };

    TQRBand* header = rep->AddBand(TQRBandType::rbPageHeader, "PageHeader", 30);
    header->Frame.DrawBottom = true;
    TQRShape* box = header->AddShape("QRShape1", TQRShapeType::qrsRectangle, 0, 0, 300, 28);
    box->Brush.Color = Qt::black;
    TQRLabel* title = header->AddLabel("lblTitle", 4, 4, QStringLiteral("NÁKLADNÍ LIST – Żółć"));
    title->Font.Bold = true;
    title->Font.Color = Qt::white;
    // The white title is transparent so the black box drawn behind it stays visible.
    title->Transparent = true;
    TQRSysData* page = header->Add<TQRSysData>("PageNumber");
    page->SetBounds(500, 4, 100, 17);
    page->Text = QStringLiteral("Strana ");
    page->Alignment = taRightJustify;
    TQRSysData* count = header->Add<TQRSysData>("PageCount");
    count->SetBounds(610, 4, 80, 17);
    count->Data = TQRSysDataType::qrsPageCount;
    count->Text = QStringLiteral("z ");

    TQRBand* titleBand = rep->AddBand(TQRBandType::rbTitle, "TitleBand", 60);
    TQRImage* image = titleBand->Add<TQRImage>("imgLogo");
    image->SetBounds(0, 0, 80, 40);
    image->Stretch = true;
    image->SetPicture(smallJpeg());
    TQRLabel* side = titleBand->AddLabel("lblSide", 100, 0, QStringLiteral("Boční text"));
    side->Rotation = 90;
    // With AutoSize off, the rotated label keeps its fixed 16 x 58 bounds and does not grow to fit
    // its text.
    side->AutoSize = false;
    side->Height = 58;
    side->Width = 16;
    TQRShape* circle = titleBand->AddShape("QRShape2", TQRShapeType::qrsCircle, 130, 0, 40, 40);
    circle->Pen.Width = 4;
    circle->Pen.Color = QColor(0x00, 0x80, 0xFF);

    TQRBand* columns = rep->AddBand(TQRBandType::rbColumnHeader, "ColumnHeader", 20);
    columns->AddLabel("lblColName", 0, 0, QStringLiteral("Název"))->Font.Underline = true;

    // The group footer is created first so that AddGroup can be given it.
    TQRBand* groupFooter = rep->AddBand(TQRBandType::rbGroupFooter, "GroupFooter", 18);
    TQRLabel* groupEnd = groupFooter->AddLabel("lblGroupEnd", 0, 0, QString());
    groupEnd->OnPrint = [fx](TQRPrintable*, QString& value) { value = QStringLiteral("Konec skupiny"); };
    // The group expression returns an empty string at end of data because FieldText uses rows.at,
    // which would throw past the last row.
    rep->AddGroup("Group", 18, [fx] { return fx->data.Eof() ? QString() : fx->data.FieldText("GROUP"); }, groupFooter)
        ->AddLabel("lblGroup", 0, 0, QStringLiteral("Skupina"));

    TQRBand* detail = rep->AddBand(TQRBandType::rbDetail, "Detail", 24);
    TQRDBText* name = detail->Add<TQRDBText>("QRDBText1");
    name->SetBounds(0, 2, 300, 17);
    name->DataSet = &f->data;
    name->DataField = "NAME";
    detail->AddShape("QRShape3", TQRShapeType::qrsHorLine, 0, 20, 700, 4);
    TQRChildBand* child = rep->AddChildBand(detail, "ChildBand1", 10);
    child->AddShape("QRShape4", TQRShapeType::qrsVertLine, 0, 0, 4, 10);
    // A disabled child band never prints. Tests detect it by its vertical line.
    child->Enabled = false;

    TQRBand* summary = rep->AddBand(TQRBandType::rbSummary, "Summary", 20);
    f->remarks = summary->Add<TQRMemo>("meRemarks");
    f->remarks->SetBounds(0, 0, 200, 17);
    f->remarks->AutoStretch = true;
    f->remarks->Lines = {QStringLiteral("Poznámka: přeprava podle ADR, zboží je nebezpečné pro životní prostředí.")};

    TQRBand* pageFooter = rep->AddBand(TQRBandType::rbPageFooter, "PageFooter", 20);
    f->footer = pageFooter->AddLabel("lblFooter", 0, 0, QStringLiteral("Strana 1"));
    return f;
}

QStringList pageTexts(const TQRPreparedDocument& doc, int page)
{
    QStringList out;
    // at() throws for a page index outside the document.
    for (const TQRPrintCommand& c : doc.pages.at(page).commands)
        if (c.kind == TQRPrintCommand::Text)
            out << c.text;
    return out;
}

QStringList allTexts(const TQRPreparedDocument& doc)
{
    QStringList out;
    for (int i = 0; i < doc.PageCount(); ++i)
        out << pageTexts(doc, i);
    return out;
}

}  // namespace reporttest
