// Pagenest on a saved report of the CMR set's size (seven full pages of boxes, captions in two
// languages, rotated side texts and a picture), measured as a whole process, start-up included.
#include "platform/report/qrfile.h"
#include "platform/report/qrpdf.h"
#include "platform/report/quickrep.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Creates a QGuiApplication on the offscreen platform only if none exists yet. It is created with
// new and kept for the rest of the process. argc and argv are static so they outlive it.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "pagenest_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

// Builds one strings band with seven items, a picture, 31 framed boxes with four captions and a
// line each, three rotated side texts, and a caption that carries the copy number.
std::unique_ptr<TQuickRep> cmrSizedReport()
{
    auto rep = std::make_unique<TQuickRep>("qrCMR2012");
    rep->Page.TopMargin = rep->Page.BottomMargin = 5;
    TQRStringsBand* copy = rep->AddStringsBand("QRStringsBand1", mmToDesign(285), {"1", "2", "3", "4", "5", "6", "7"});
    // A white 120 × 120 picture, saved as JPEG at quality 80 into memory.
    QImage emblem(120, 120, QImage::Format_RGB32);
    emblem.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    emblem.save(&buffer, "JPEG", 80);
    TQRImage* image = copy->Add<TQRImage>("imgCMR");
    image->SetBounds(600, 10, 100, 100);
    image->Stretch = true;
    image->SetPicture(jpeg);
    for (int box = 1; box <= 31; ++box) {
        // Odd boxes sit at x = 360 and even boxes at x = 0, with y = 20 + (box / 2) × 64. So box 1
        // is at (360, 20), box 2 at (0, 84), and box 31 at (360, 980).
        const double x = (box % 2) * 360, y = 20 + (box / 2) * 64;
        TQRShape* frame = copy->AddShape(QStringLiteral("QRShape%1").arg(box), TQRShapeType::qrsRectangle, x, y, 355, 60);
        frame->Brush.Clear = true;
        // Every fifth box is drawn with a pen of width 2.
        frame->Pen.Width = box % 5 == 0 ? 2 : 1;
        for (int line = 0; line < 4; ++line) {
            TQRLabel* caption = copy->AddLabel(QStringLiteral("lbl%1_%2").arg(box).arg(line), x + 4, y + 2 + line * 14,
                                               QStringLiteral("%1 Odesílatel (jméno, adresa, země) / Absender (Name, Anschrift, Land) %2")
                                                   .arg(box)
                                                   .arg(line));
            caption->Font.Size = 6;
            caption->Transparent = true;
        }
        copy->AddShape(QStringLiteral("QRLine%1").arg(box), TQRShapeType::qrsHorLine, x, y + 30, 355, 2);
    }
    for (int side = 0; side < 3; ++side) {
        TQRLabel* text = copy->AddLabel(QStringLiteral("lblSide%1").arg(side), 724, 100 + side * 300,
                                        QStringLiteral("Vyplní odesílatel včetně kolonek 1 - 15"));
        // AutoSize is switched off before the bounds are set, so the 14 × 280 size is kept for the
        // rotated text.
        text->Rotation = 90;
        text->AutoSize = false;
        text->SetBounds(724, 100 + side * 300, 14, 280);
        text->Font.Size = 7;
    }
    TQRLabel* copyCaption = copy->AddLabel("lblCopy", 300, 0, QString());
    // The text is filled in at print time from the band's current item, so each copy gets its own
    // number.
    copyCaption->OnPrint = [copy](TQRPrintable*, QString& v) { v = QStringLiteral("Výtisk %1").arg(copy->Item()); };
    return rep;
}

// Runs the whole pagenest process under childpeak. The timing includes pagenest's start-up, and
// the highest memory peak seen across all iterations is kept.
void BM_PagenestSevenPages(benchmark::State& state)
{
    ensureApplication();
    QTemporaryDir dir;
    // Pagenest's PDF is later read from the same folder under the same base name.
    const QString source = dir.filePath("nl_00000001.qrp");
    auto rep = cmrSizedReport();
    rep->Save(source);
    // The benchmark expects one page per item of the strings band, seven in all.
    if (rep->PageCount() != 7)
        state.SkipWithError("the report is not seven pages long");
    double peakKb = 0;
    for (auto _ : state) {
        // Pagenest's own peak, as the small runner between us measures it.
        QProcess process;
        process.start(QStringLiteral(VELMAR_BIN_DIR "/childpeak"), {QStringLiteral(VELMAR_BIN_DIR "/pagenest"), source});
        // A run that fails, or that takes more than 30 seconds, marks the benchmark as failed.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("pagenest failed");
        const QByteArray report = process.readAllStandardError();
        // The last "peak_kB=" in the output is taken. The offset 8 is the length of that marker.
        const qsizetype at = report.lastIndexOf("peak_kB=");
        if (at >= 0)
            peakKb = std::max(peakKb, report.mid(at + 8).trimmed().toDouble());
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["pdf_KB"] = QFileInfo(dir.filePath("nl_00000001.pdf")).size() / 1024.0;
}
// Real time is used because the work happens in another process, whose CPU time this process's
// timer does not count.
BENCHMARK(BM_PagenestSevenPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Times only the in-process preparation of the seven pages.
void BM_PrepareSevenPages(benchmark::State& state)
{
    ensureApplication();
    auto rep = cmrSizedReport();
    for (auto _ : state)
        rep->Prepare();
}
BENCHMARK(BM_PrepareSevenPages)->Unit(benchmark::kMillisecond);

void BM_WritePdfSevenPages(benchmark::State& state)
{
    ensureApplication();
    QTemporaryDir dir;
    auto rep = cmrSizedReport();
    // Prepared once, so each iteration times only the PDF writing. Every iteration overwrites the
    // same file.
    rep->Prepare();
    for (auto _ : state)
        writeReportPdf({&rep->PreparedDocument()}, dir.filePath("out.pdf"), {});
}
BENCHMARK(BM_WritePdfSevenPages)->Unit(benchmark::kMillisecond);

// A saved report holding 400,000 different pictures: each is kept once without being compared with
// every picture before it.
void BM_LoadReportWith400000Pictures(benchmark::State& state)
{
    // Writes 400,000 distinct pictures on a single page and saves them once, outside the loop.
    // Only the loading is timed.
    QTemporaryDir dir;
    const QString path = dir.filePath("pictures.qrp");
    {
        // The inner scope frees the written document before the timed loads begin.
        TQRPreparedDocument doc;
        doc.pages.resize(1);
        for (int i = 0; i < 400000; ++i)
            doc.addPicture(QByteArray("picture ") + QByteArray::number(i));
        saveReportFile(doc, path);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(loadReportFile(path).PictureCount());
}
BENCHMARK(BM_LoadReportWith400000Pictures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
