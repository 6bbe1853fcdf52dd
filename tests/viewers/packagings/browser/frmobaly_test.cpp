/*
 * Drives the packagings viewer form through its message handling, buttons, search panel, page
 * links, year menu and print sheet, and reads results from the browser page with script calls.
 * Each test opens the form through the ObalyTest fixture, whose pageLoaded waits for the load to
 * finish. Every step that changes the page is therefore followed by a wait before the text is
 * read. Codes arrive as WM_SHOWPACKAGING, with the code and year packed into two integers by
 * PackPackaging.
 */
#include "obalyfixture.h"

#include "controls/alistbox.h"
#include "controls/eedit.h"
#include "controls/tagtreeview.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/messagepacking.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/browser/browserprint.h"
#include "platform/browser/browserview.h"
#include "platform/ipc/messaging.h"
#include "tests/support/browsertest.h"
#include "tests/support/receiverprocess.h"
#include "tests/support/testutil.h"
#include "viewers/packagings/frmshowhtml.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <QAction>
#include <QMenu>
#include <QToolBar>

using packagings::TfrmObaly;

namespace {

// Formats a message the way the receiver program prints it: message number, wParam and lParam,
// separated by spaces.
QString line(quint32 msg, qint32 w, qint32 l)
{
    return QStringLiteral("%1 %2 %3").arg(msg).arg(w).arg(l);
}

}  // namespace

TEST_F(ObalyTest, PackagingPagesOfEachFamilyInCzechAndEnglish)
{
    struct Case {
        const char* code;  // as a page link sends it
        QStringList english;
        QStringList czech;
    };
    // Each family has phrases in both languages; English lists are checked for EN and Czech for
    // CZ, and a phrase only has to occur somewhere in the page text.
    const Case cases[] = {
        {"1A1",
         {"1A1/Y1.4/150/11", "1 - kind of packaging: drum", "A - material: steel (all types", "1 - category: non-removable head",
          "Y - for packing groups II and III", "1.4 - relative density", "150 - hydraulic test pressure in kPa",
          "11 - last two digits of the year", "CZ - State authorizing the mark", "6.1.4.1 Steel drums",
          "Capacity at most 450 litres"},
         {"1 - druh obalu: sud", "A - materiál: ocel", "1 - kategorie: s neodnímatelným víkem", "150 - zkušební hydraulický tlak",
          "6.1.4.1 Ocelové sudy", "Objem nejvýše 450 litrů"}},
        {"4G",
         {"4G/Y25/S/11", "4 - kind of packaging: box", "G - material: fibreboard", "25 - maximum gross mass in kg",
          "S - for solids or inner packagings", "6.1.4.12 Fibreboard boxes", "155 g/m²"},
         {"4 - druh obalu: bedna", "G - materiál: lepenka", "S - pro tuhé látky nebo vnitřní obaly", "6.1.4.12 Krabice z lepenky"}},
        // The marking names the outer casing; the viewer shows the type 31HZ1.
        {"31HA1",
         {"31HA1/Y/03 11", "31HZ1 - composite IBC for liquids with rigid plastics inner receptacle",
          "03 11 - month and year", "4500 - stacking test load in kg", "1500 - maximum permissible gross mass",
          "* - in the marking the letter Z is replaced", "6.5.5.4 Composite IBCs with plastics inner receptacle"},
         {"31HZ1 - kombinovaná IBC pro kapaliny", "* - písmeno Z se ve značení nahrazuje", "6.5.5.4 Kombinované IBC"}},
        {"50G",
         {"50G/Y/06 11", "50G - rigid large packaging of fibreboard", "1200 - stacking test load", "600 - maximum permissible",
          "6.6.4.4 Fibreboard large packagings"},
         {"50G - tuhý velký obal z lepenky", "6.6.4.4 Lepenkové velké obaly"}},
    };
    for (const char* language : {"EN", "CZ"}) {
        // A new form for each language, with the language as its only start parameter.
        TfrmObaly& form = open({language});
        for (const Case& c : cases) {
            // With the year 2011 the sample markings end in 11, as the expected phrases show.
            showPackaging(c.code, 2011);
            const QString text = pageText();
            for (const QString& expected : QString(language) == "EN" ? c.english : c.czech)
                EXPECT_TRUE(text.contains(expected)) << language << ' ' << c.code << ": " << expected.toStdString() << "\n"
                                                     << text.toStdString();
        }
        // Large packagings have no UN symbol line; the others show the symbol picture.
        EXPECT_FALSE(pageText().contains(QString(language) == "EN" ? "UN packaging symbol" : "Symbol OSN"));
        // The last case shown was the large packaging 50G. Going back to 1A1 brings a page whose
        // heading cell holds the symbol picture, and a naturalWidth above 0 means the image file
        // was found and loaded.
        showPackaging("1A1", 2011);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return browsertest::eval(*form.WebBrowser1, "document.querySelector('th img').naturalWidth").toInt() > 0; },
            10000));
        // Every page also lands in the documents folder.
        QFile saved(core::Run().PersonalDir + "obaly.html");
        // The saved copy is read back from the personal folder, which the fixture points at a
        // temporary directory.
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains("1A1/Y1.4/150/11"));
    }
}

TEST_F(ObalyTest, MessagesOfTheClass)
{
    // Built directly instead of through open, so the form is not yet shown and has never been
    // activated.
    m_form = std::make_unique<TfrmObaly>(m_dm, QStringList{"EN"}, "CZ");
    TfrmObaly& form = *m_form;
    // Before the first activation the viewer is not ready and ignores the code.
    const core::MessageParams early = core::PackPackaging("4G", 2011);
    // 0 here means not ready; after show, the same query gives 1.
    EXPECT_EQ(form.HandleMessage({core::WM_QUERYPACKAGINGREADY, 0, 0}), 0);
    EXPECT_EQ(form.HandleMessage({core::WM_SHOWPACKAGING, early.wParam, early.lParam}), 0);
    EXPECT_NE(form.CurrentCode(), "4G");
    form.show();
    ASSERT_TRUE(pageLoaded());
    EXPECT_EQ(form.CurrentCode(), "1A1");
    EXPECT_EQ(form.HandleMessage({core::WM_QUERYPACKAGINGREADY, 0, 0}), 1);
    // This viewer does not handle a substance message, so HandleMessage returns no value at all.
    EXPECT_EQ(form.HandleMessage({core::WM_GOTOSUBSTANCE, 1203, -1}), std::nullopt);

    struct Case {
        qint32 wParam;
        qint32 lParam;
        QString code;
        int year;
    };
    // Packs the code and year as a page link would, and returns the two integers in the order the
    // message takes them.
    const auto packed = [](const char* code, int year) {
        const core::MessageParams p = core::PackPackaging(code, year);
        return std::pair{p.wParam, p.lParam};
    };
    const Case cases[] = {
        {packed("4G", 2011).first, packed("4G", 2011).second, "4G", 2011},
        {1, 670524715, "1A1", 2011},
        {packed("31HA1", 2011).first, packed("31HA1", 2011).second, "31HZ1", 2011},
        {packed("4G", 2009).first, packed("4G", 2009).second, "4G", 2009},
        // A year the tables do not know shows the current edition.
        {packed("1A1", 2003).first, packed("1A1", 2003).second, "1A1", 2011},
        // A code without a row leaves the page as it was.
        {packed("4C1", 2011).first, packed("4C1", 2011).second, "1A1", 2011},
    };
    // Each case runs on the page left by the one before, so the unknown code 4C1 keeps the 1A1
    // page of the case above it.
    for (const Case& c : cases) {
        EXPECT_EQ(form.HandleMessage({core::WM_SHOWPACKAGING, c.wParam, c.lParam}), 0);
        ASSERT_TRUE(pageLoaded());
        EXPECT_EQ(form.CurrentCode(), c.code) << c.wParam << ' ' << c.lParam;
        EXPECT_EQ(form.Year(), c.year) << c.code.toStdString();
        // The code must also appear in the page itself, not only in the form's state.
        EXPECT_TRUE(pageText().contains(c.code)) << c.code.toStdString();
    }
}

TEST_F(ObalyTest, HistoryStepsAndContents)
{
    // The start parameters give the first code 4G; showing 1A1 makes the history 4G, then 1A1.
    TfrmObaly& form = open({"EN", "4G"});
    showPackaging("1A1", 2011);
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "4G");
    // Before the history is full, Back from the first code reaches the empty slot 0: the page stays.
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "4G");
    // Forward from the empty slot returns to 4G and the next step to 1A1; a third step has nothing
    // further, so 1A1 stays.
    form.btnVpredClick();
    EXPECT_EQ(form.CurrentCode(), "4G");
    form.btnVpredClick();
    EXPECT_EQ(form.CurrentCode(), "1A1");
    form.btnVpredClick();
    EXPECT_EQ(form.CurrentCode(), "1A1");

    // The steps follow the table and are recorded.
    form.btnDalKapClick();
    // Next in table order after 1A1 is 1A2, and Previous returns to 1A1; both steps are recorded,
    // so Back from 1A1 goes to 1A2.
    EXPECT_EQ(form.CurrentCode(), "1A2");
    form.btnMinKapClick();
    EXPECT_EQ(form.CurrentCode(), "1A1");
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "1A2");

    // A code of the contents; a heading leads nowhere.
    controls::TCustomTagTreeView& tree = *form.tvObsah;
    // The first top-level item is a heading, so selecting it leaves 1A2; the short wait lets any
    // queued reaction to the selection run first.
    tree.SetSelected(controls::TCustomTagTreeView::node(tree.topLevelItem(0)));
    QTest::qWait(50);
    EXPECT_EQ(form.CurrentCode(), "1A2");
    // Looks through every group for the child whose text starts with [11A] and selects it; the
    // page changes asynchronously, hence the wait that follows.
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
        for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i)
            if (tree.topLevelItem(g)->child(i)->text(0).startsWith("[11A]"))
                tree.SetSelected(controls::TCustomTagTreeView::node(tree.topLevelItem(g)->child(i)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.CurrentCode() == "11A"; }, 5000));
    // The contents jump was recorded, so Back goes to the code shown before it.
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "1A2");
}

TEST_F(ObalyTest, FrenchStartFallsBackToTheEnglishContents)
{
    TfrmObaly& form = open({"FR", "4G"});
    // The contents come in English, while the page text and the search caption are French.
    EXPECT_EQ(form.tvObsah->topLevelItem(0)->text(0), "<b>Steel drums</b>");
    EXPECT_TRUE(pageText().contains("4 - type d'emballage : caisse")) << pageText().toStdString();
    EXPECT_EQ(form.btnHledat->text(), "Rechercher");
}

TEST_F(ObalyTest, SearchListsEveryCodeWhosePageHoldsTheTextAndMarksTheHits)
{
    TfrmObaly& form = open({"EN"});
    // The search button swaps the contents tree for the search panel.
    form.btnHledat->click();
    EXPECT_TRUE(form.paHledani->isVisible());
    EXPECT_FALSE(form.tvObsah->isVisible());
    // Acts like the user: entering the edit, typing, then leaving it. The search runs on leaving,
    // and only when the text differs from what it held on entering.
    auto search = [&form](const QString& text) {
        form.edHledatKapEnter();
        form.edHledatKap->setText(text);
        form.edHledatKapExit();
    };
    // Upper-case text matches the lower-case word in the pages, so the search ignores letter case.
    search("HYDRAULIC");
    EXPECT_EQ(form.SearchHits(), (QStringList{"1A1", "1H1", "3H1", "6HA1"}));
    // The page's markup and style sheet are searched as well.
    search("font");
    // Because markup and style are searched too, a word like font hits many pages: 16 in the
    // sample data.
    EXPECT_EQ(form.SearchHits().size(), 16);
    // Leaving the edit unchanged starts no new search.
    form.AListBox1->clear();
    form.edHledatKapEnter();
    form.edHledatKapExit();
    EXPECT_TRUE(form.SearchHits().isEmpty());

    // Hydraulic differs from font, so a fresh search relists the four codes; index 2 is the third,
    // 3H1.
    search("Hydraulic");
    form.AListBox1->SetItemIndex(2);
    form.AListBox1Click();
    EXPECT_EQ(form.CurrentCode(), "3H1");
    ASSERT_TRUE(pageLoaded());
    // Collects the text of every span whose inline style names Lime, the colour of the marks on
    // the hits.
    const QString marks = "Array.prototype.map.call(document.querySelectorAll('span[style*=\"Lime\"]'), "
                          "function (s) { return s.textContent; }).join('|')";
    // Marks appear after the load has finished, so the test polls until any are there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !browsertest::eval(*form.WebBrowser1, marks).toString().isEmpty(); }, 10000));
    // The mark keeps the page's own spelling, hydraulic, not the query's Hydraulic.
    EXPECT_EQ(browsertest::eval(*form.WebBrowser1, marks).toString(), "hydraulic");
    // The list click was recorded, so Back returns to the starting code 1A1.
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "1A1");
}

TEST_F(ObalyTest, LinksOfThePage)
{
    TfrmObaly& form = open({"EN", "4G"});
    struct Start {
        QString program;
        QStringList arguments;
    };
    std::vector<Start> starts;
    // Replaces program starting with a recorder, so the paragraph link can be checked without
    // starting anything.
    core::SetProgramStarter([&starts](const QString& program, const QStringList& arguments) {
        starts.push_back({program, arguments});
        return true;
    });
    // A code of the page moves the viewer without recording it.
    showPackaging("1A1", 2011);
    // The current history slot stays on 1A1, so Back from 1A2 lands on 4G.
    form.followLink("1A2");
    EXPECT_EQ(form.CurrentCode(), "1A2");
    form.btnZpetClick();
    EXPECT_EQ(form.CurrentCode(), "4G");
    // A paragraph opens in the regulations viewer.
    form.followLink("6.1.4.12.htm");
    // The .htm suffix is dropped; the program comes from the program folder and gets the
    // paragraph, the page language and the page year among its arguments.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, core::Run().ProgramDir + "lexmora");
    EXPECT_EQ(starts[0].arguments, (QStringList{"6.1.4.12", "EN", "2011", "-1", "auto"}));
    // Restores the default starter so that later steps start programs normally.
    core::SetProgramStarter({});

    // Without Velmar a UN number does nothing; Velmar is found by its window class alone.
    form.followLink("3291");
    EXPECT_TRUE(m_messages.isEmpty());
    // The receiver claims the main window class and prints ready once it can take messages; only
    // then is the link followed again.
    testutil::ReceiverProcess velmar(core::ClassMainWindow);
    ASSERT_EQ(velmar.nextLine(), "ready");
    form.followLink("3291");
    // The viewer sends the number with lParam -1 and then activates the main window; no message
    // box is shown because an answer came.
    EXPECT_EQ(velmar.nextLine(), line(core::WM_GOTOSUBSTANCE, 3291, -1));
    EXPECT_EQ(velmar.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ObalyTest, UnansweredUnLinkEndsWithAMessage)
{
    open({"EN", "4G"});
    // --hang-on with the substance message number makes the receiver take that message without
    // answering, so the send runs into the short limits set in SetUp and the viewer reports this
    // through the recorded sink.
    testutil::ReceiverProcess velmar(core::ClassMainWindow, {"--hang-on", QString::number(core::WM_GOTOSUBSTANCE)});
    ASSERT_EQ(velmar.nextLine(), "ready");
    m_form->followLink("1203");
    EXPECT_EQ(m_messages, QStringList{"Velmar does not answer. Please try again."});
    velmar.process().kill();
}

TEST_F(ObalyTest, PrintSheetPrintedToPdfHoldsTheExplanation)
{
    // The sheet is checked through its text layer, which needs pdftotext; without it the test is
    // skipped.
    if (!testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is missing";
    TfrmObaly& form = open({"EN", "1A1"});
    packagings::TfrmShowHTML window(m_dm.taLang, &form);
    window.SetLanguage("EN");
    EXPECT_EQ(window.windowTitle(), "Printing the packaging sheet");
    EXPECT_EQ(window.size(), QSize(870, 640));
    // PrintSheet gives the HTML for the current code, here 1A1 from the start parameters.
    window.LoadHtml(form.PrintSheet());
    window.show();
    bool loaded = false;
    window.WebBrowser1->whenLoaded([&loaded] { loaded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));

    const QString pdf = m_documents.path() + "/sheet.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    bool done = false, ok = false;
    // Printing runs asynchronously and reports success through the callback.
    platform::printView(*window.WebBrowser1, printer, [&](bool result) {
        ok = result;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    ASSERT_TRUE(ok);
    // -layout keeps the page layout, and "-" writes the text to standard output.
    const testutil::ProcessResult text = testutil::run("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0);
    // simplified collapses the layout's runs of spaces and line breaks, so each phrase can match
    // as one line.
    const QString out = QString::fromUtf8(text.out).simplified();
    for (const char* expected : {"Packaging information 1A1", "Example of the packaging type code", "1A1/Y1.4/150/11",
                                 "1 - kind of packaging: drum", "150 - hydraulic test pressure in kPa", "6.1.4.1 Steel drums",
                                 "Velmar - packagings viewer"})
        EXPECT_TRUE(out.contains(expected)) << expected << "\n" << out.toStdString();
}

TEST_F(ObalyTest, CaptionsFitTheWindowAt1366In6Languages)
{
    TfrmObaly& form = open({"CZ"});
    // The language is switched on the same form, so the captions must follow SetLanguage without
    // reopening it.
    for (const char* language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        form.SetLanguage(language);
        EXPECT_FALSE(form.windowTitle().isEmpty()) << language;
        int width = 0;
        // The summed size hints of all eight toolbar buttons must fit a screen 1366 pixels wide.
        for (QToolButton* button : {form.btnZpet, form.btnVpred, form.btnMinKap, form.btnDalKap, form.btnObsah,
                                    form.btnHledat, form.ToolButton2, form.ToolButton3}) {
            EXPECT_FALSE(button->text().isEmpty()) << language << ' ' << button->objectName().toStdString();
            width += button->sizeHint().width();
        }
        EXPECT_LE(width, 1366) << language;
        // The search label wraps within the panel: two lines at most.
        EXPECT_LE(form.Label3->fontMetrics().horizontalAdvance(form.Label3->text()), 2 * 190) << language;
    }
}

TEST_F(ObalyTest, YearMenuShowsTheSameCodeOfThatYear)
{
    TfrmObaly& form = open({"EN", "4G"});
    QStringList years;
    QAction* year2009 = nullptr;
    // The menu holds one action per edition; the 2009 one is kept to trigger it.
    for (QAction* item : form.miVersion->actions()) {
        years << item->text();
        if (item->text() == "2009")
            year2009 = item;
    }
    EXPECT_EQ(years, (QStringList{"2003", "2005", "2007", "2009", "2011"}));
    ASSERT_TRUE(year2009);
    // The toolbar colour is taken before switching, so that a change of edition shows as a change
    // of colour.
    const QColor current = form.ToolBar1->palette().color(QPalette::Window);
    year2009->trigger();
    ASSERT_TRUE(pageLoaded());
    EXPECT_EQ(form.Year(), 2009);
    EXPECT_EQ(form.CurrentCode(), "4G");
    // The marking's year digits follow the chosen edition: 09 instead of 11.
    EXPECT_TRUE(pageText().contains("4G/Y25/S/09"));
    EXPECT_NE(form.ToolBar1->palette().color(QPalette::Window), current);
}
