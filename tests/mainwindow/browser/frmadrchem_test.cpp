/*
 * Checks the chemical-law group, the hazard symbols, the chemistry page and the isolation-distance
 * page for a few entries, in English and in Czech. start writes an ini naming the entry and the
 * language, then builds the window. document waits for a page view to finish loading and reads its
 * HTML through JavaScript. showsPicture compares a label's picture with an image file pixel by
 * pixel. In the link test, a timer watches for the modal statement dialog, reads it and rejects
 * it, so the click that opened it can return.
 */
#include "mainwindow/frmadr.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/substancenavigator.h"
#include "platform/browser/browserview.h"
#include "platform/form.h"
#include "reference/frmppbhtml.h"
#include "tests/support/browsertest.h"
#include "velmarfixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class ChemPanes : public ::testing::Test {
protected:
    void SetUp() override { folders.prepareRunState(); }

    std::unique_ptr<TfrmADR> start(const QString& un, const QString& language)
    {
        folders.writeUserIni(QString("[main]\nLastMatter=%1\n[Lang]\nLanguage=%2\n").arg(un, language));
        auto window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
        return window;
    }

    // The document of a page view once the page it was last given has loaded.
    static QString document(platform::BrowserView* view)
    {
        bool loaded = false;
        // The callback is registered before the wait. If loading has not finished within 30
        // seconds, an empty string is returned instead of blocking the test further.
        view->whenLoaded([&loaded] { loaded = true; });
        if (!QTest::qWaitFor([&loaded] { return loaded; }, 30000))
            return {};
        // The whole serialised document is returned, so checks can match attributes such as src
        // and href as well as text.
        return browsertest::eval(*view, "document.documentElement.outerHTML").toString();
    }

    static QStringList texts(const QList<QLabel*>& labels)
    {
        QStringList out;
        for (const QLabel* label : labels)
            out << label->text();
        return out;
    }

    // The picture shown is the file of images/ it stands for.
    bool showsPicture(const QLabel* image, const QString& file) const
    {
        // Both images are converted to ARGB32, so the storage format does not affect the
        // comparison. A missing file gives a null image and returns false, so two empty pictures
        // never match.
        const QImage expected = QImage(folders.programDir() + "images/" + file).convertToFormat(QImage::Format_ARGB32);
        return !expected.isNull() && image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == expected;
    }

    VelmarFolders folders;
    core::Tdm dm;
};

}  // namespace

TEST_F(ChemPanes, ChemicalLawAndDistancesFollowTheEntry)
{
    auto window = start("1005", "EN");
    ASSERT_EQ(window->lblCislo->text(), "1005");
    QGroupBox* box = window->GroupBox9;
    EXPECT_EQ(box->title(), "Chemical law");

    // vety.dbf: phrases with their texts as hints, the CAS number; chem.dbf replaces the phrases.
    EXPECT_EQ(window->lblRVety->text(), "10-23-34-50");
    EXPECT_TRUE(window->lblRVety->isVisibleTo(box));
    EXPECT_FALSE(window->lblRVetyNo->isVisibleTo(box));
    EXPECT_TRUE(window->lblRVety->toolTip().contains("Toxic by inhalation (23)"));
    EXPECT_TRUE(window->lblSVety->toolTip().contains("Keep container in a well-ventilated place (9)"));
    EXPECT_EQ(window->lblCAS->text(), "7664-41-7");
    EXPECT_TRUE(window->lblCAS->isVisibleTo(box));
    EXPECT_FALSE(window->lblCasNo->isVisibleTo(box));
    // Each phrase number is kept wrapped in plus signs, so the shown "10-23-34-50" is held as
    // "+10++23++34++50".
    EXPECT_EQ(window->RPhrases, "+10++23++34++50");

    // No CHEM symbols: those of the phrases, T superseding C, with their captions and hints.
    EXPECT_EQ(texts(window->chemCaptions), QStringList({"T", "N", "", ""}));
    EXPECT_EQ(window->chemImages[0]->toolTip(), "Toxic");
    EXPECT_TRUE(showsPicture(window->chemImages[0], "zt.gif"));
    EXPECT_TRUE(showsPicture(window->chemImages[1], "zn.gif"));
    EXPECT_TRUE(window->chemImages[2]->pixmap().isNull());

    const QString chemPage = document(window->WebBrowser1);
    for (const char* item : {"7664-41-7", "231-635-3", "z23.gif", "z77.gif", "GHS06.gif", "t2009.gif", "n2009.gif",
                             "href=\"H331+Acute Tox. 3 (~*~)\"", "href=\"list\"", "amoniak, bezvodý (1272/2008/ES)",
                             "amoniak, bezvodý (67/548/EHS)", "(per ADR 2011 EN)", "Toxic by inhalation"})
        EXPECT_TRUE(chemPage.contains(item)) << item;

    // The page's links open the precautionary statements in the page viewer.
    window->PageControl2->setCurrentWidget(window->TabSheet6);
    // The sample holds no precautions of these statements: the rows show the statements alone.
    for (const auto& [link, expected, unexpected] :
         {std::tuple("list", "H221<br>(Flam. Gas 2)", "H225"),
          std::tuple("H331+Acute Tox. 3 (~*~)", "H331<br>(Acute Tox. 3 (~*~))", "H221")}) {
        QString title, statements;
        // Polls every 20 ms for the modal dialog. Stopping the timer once the dialog is found
        // means it is read only once, and reject closes it so the modal loop entered by the click
        // returns.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* form = qobject_cast<reference::TfrmPPB_HTML*>(QApplication::activeModalWidget());
            if (!form)
                return;
            watch.stop();
            title = form->windowTitle();
            statements = document(form->WebBrowser1);
            form->reject();
        });
        watch.start(20);
        // The script scrolls the link into view and returns its centre in viewport coordinates.
        // That point is then clicked on the view's focus proxy.
        const QVariantList at = browsertest::eval(*window->WebBrowser1,
                                                  QString("(function(a){a.scrollIntoView();var r=a.getBoundingClientRect();"
                                                          "return [r.left+r.width/2,r.top+r.height/2];})"
                                                          "(document.querySelector('a[href=\"%1\"]'))")
                                                      .arg(link))
                                    .toList();
        ASSERT_EQ(at.size(), 2) << link;
        // The click is repeated until the watcher has read the dialog's title.
        ASSERT_TRUE(browsertest::clickUntil(window->WebBrowser1->focusProxy(), Qt::LeftButton,
                                            QPoint(at[0].toInt(), at[1].toInt()), [&] { return !title.isEmpty(); }))
            << link;
        EXPECT_EQ(title, "Precautionary statements (P statements)");
        EXPECT_TRUE(statements.contains(expected)) << statements.toStdString();
        EXPECT_FALSE(statements.contains(unexpected)) << link;
    }

    EXPECT_EQ(texts({window->lblFirstSmall, window->lblThenSmallDay, window->lblThenSmallNight}),
              QStringList({"30", "0.1", "0.2"}));
    const QString distancePage = document(window->WebBrowser2);
    // The first distance row holds the initial isolation and the daytime distance in adjacent
    // cells. The page also carries an inline PNG image.
    EXPECT_TRUE(distancePage.contains("<td align=\"center\">30</td><td align=\"center\">0.1</td>"));
    EXPECT_TRUE(distancePage.contains("src=\"data:image/png;base64,"));
    EXPECT_TRUE(distancePage.contains("Initial isolation and protective action distances"));

    // An entry without phrases, chemical data or distances shows the notices in their place.
    window->Navigator->WMGotoSubstance(1203, -1);
    ASSERT_EQ(window->lblCislo->text(), "1203");
    for (QLabel* notice : {window->lblRVetyNo, window->lblSVetyNo, window->lblCasNo}) {
        EXPECT_TRUE(notice->isVisibleTo(box));
        EXPECT_EQ(notice->text(), "not stated");
    }
    for (QLabel* value : {window->lblRVety, window->lblSVety, window->lblCAS})
        EXPECT_FALSE(value->isVisibleTo(box));
    EXPECT_TRUE(window->lblRVety->toolTip().isEmpty());
    EXPECT_EQ(texts(window->chemCaptions), QStringList({"", "", "", ""}));
    EXPECT_TRUE(window->chemImages[0]->pixmap().isNull());
    EXPECT_EQ(texts({window->lblFirstSmall, window->lblThenLargeNight}), QStringList({"not listed", "not listed"}));
    const QString emptyChemPage = document(window->WebBrowser1);
    EXPECT_FALSE(emptyChemPage.contains("7664-41-7"));
    // Both chemistry sections of the page report that no data is available.
    EXPECT_EQ(emptyChemPage.count("No data available"), 2) << emptyChemPage.toStdString();
    // Six distance cells read "not listed".
    EXPECT_EQ(document(window->WebBrowser2).count("<td align=\"center\">not listed</td>"), 6);
}

TEST_F(ChemPanes, SymbolsOf2009InCzech)
{
    auto window = start("1090", "CZ");
    // An action tagged 2009, with no regime part, selects the year. The run state's version index
    // has to change before the panes are checked.
    QAction year2009;
    platform::SetTag(&year2009, 2009);
    window->cbVersionChange(&year2009);
    ASSERT_EQ(core::Run().RegVersionIndex, 3);
    ASSERT_EQ(window->lblCislo->text(), "1090");
    EXPECT_EQ(window->GroupBox9->title(), "Chemický zákon");
    // Highly flammable and irritant, in the drawings of 2009.
    EXPECT_EQ(texts(window->chemCaptions), QStringList({"F", "Xi", "", ""}));
    EXPECT_EQ(window->chemImages[1]->toolTip(), "Dráždivý");
    EXPECT_TRUE(showsPicture(window->chemImages[0], "f2009.gif"));
    EXPECT_TRUE(showsPicture(window->chemImages[1], "xi2009.gif"));
    EXPECT_EQ(window->lblThenSmallDay->text(), "neuvedeno");
    EXPECT_TRUE(document(window->WebBrowser1).contains("(dle ADR 2009 CZ)"));

    // A year without entries shows none of the last one.
    QAction year2005;
    platform::SetTag(&year2005, 2005);
    // Year 2005 has no entry for 1090. The number empties and every chemistry field, list and
    // notice is cleared instead of being left from 1090.
    window->cbVersionChange(&year2005);
    ASSERT_TRUE(window->lblCislo->text().isEmpty());
    EXPECT_EQ(texts(window->chemCaptions), QStringList({"", "", "", ""}));
    EXPECT_TRUE(window->chemImages[0]->pixmap().isNull());
    EXPECT_TRUE(window->RPhrases.isEmpty());
    EXPECT_TRUE(window->LabelList.isEmpty());
    EXPECT_TRUE(window->lblThenSmallDay->text().isEmpty());
    EXPECT_FALSE(window->lblRVetyNo->isVisibleTo(window->GroupBox9));
    EXPECT_FALSE(document(window->WebBrowser1).contains("1090"));
}
