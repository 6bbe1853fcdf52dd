/*
 * Tests the packing-instruction HTML viewer against the sample database. Each test builds a
 * Viewer, which opens four sample tables, sets the cipher key, special folders and program folder,
 * then shows the form at 800x600. Page loads are awaited through loaded(), which registers a
 * callback on the browser and waits up to 30 seconds for it. text() reads the page's visible text
 * through JavaScript. The tests change process-wide run state, and most set HtmlFromFile back to
 * true at the end.
 */
#include "core/cipher.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/datapassphrase.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"
#include "platform/ipc/messagewindow.h"
#include "reference/frmppbhtml.h"
#include "tests/support/browsertest.h"
#include "tests/support/sampledb.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using browsertest::eval;
using reference::TfrmPPB_HTML;

namespace {

struct Viewer {
    Viewer()
    {
        // Every table points at the sample database folder before it is opened, since Open reads
        // from that folder.
        for (platform::TTable* table : {&dm.taLang, &dm.taOdkazy, &dm.taP08, &dm.taZU}) {
            table->SetDatabaseName(testutil::sampleDatabaseDir());
            table->Open();
        }
        // Sets the language table's index to the NAME tag before the form is built and shown.
        dm.taLang.SetIndexName("NAME");
        dm.cm1.InitKey(core::DefaultDataPassPhrase());
        core::InitSpecialFolders();
        core::Run().ProgramDir = QCoreApplication::applicationDirPath() + '/';
        form.SetLanguage("CZ");
        form.resize(800, 600);
        form.show();
    }
    // Returns false when no load finishes within 30 seconds, so a hung page fails the assertion
    // instead of blocking the test.
    bool loaded()
    {
        bool done = false;
        form.WebBrowser1->whenLoaded([&done] { done = true; });
        return QTest::qWaitFor([&done] { return done; }, 30000);
    }
    QString text() { return eval(*form.WebBrowser1, "document.body.innerText").toString(); }

    // dm is declared before form so that it is constructed first, because form is built from dm.
    core::Tdm dm;
    TfrmPPB_HTML form{dm};
};

}  // namespace

TEST(TfrmPPB_HTML, RegulationPagesOfTheShownYear)
{
    core::Run().RegVersionIndex = 4;
    core::Run().RegulationSetIndex = 0;
    // A fresh Viewer is built for each HTML source, so both sources must give the same title,
    // tooltip and pages.
    for (bool fromFile : {true, false}) {
        core::Run().HtmlFromFile = fromFile;
        Viewer v;
        EXPECT_EQ(v.form.windowTitle(), "Pokyny pro balení");
        EXPECT_EQ(v.form.btPrint->toolTip(), "Tisk (pravým tlačítkem s výběrem tiskárny)");

        v.form.loadPackingInstruction("P200", "");
        ASSERT_TRUE(v.loaded());
        EXPECT_TRUE(v.text().contains("P200 Pokyn pro balení (plyny)")) << v.text().toStdString();
        EXPECT_FALSE(v.text().contains("P001"));
        EXPECT_TRUE(v.form.btChanges->isChecked());

        // The written instructions open with the change marks hidden.
        v.form.loadWrittenInstructions();
        ASSERT_TRUE(v.loaded());
        EXPECT_FALSE(v.form.btChanges->isChecked());
        EXPECT_TRUE(v.text().contains("Opatření při nehodě")) << v.text().toStdString();
    }
    // Sets HtmlFromFile back to true so later tests start from that setting.
    core::Run().HtmlFromFile = true;
}

TEST(TfrmPPB_HTML, LinksMenuAndCopy)
{
    QTemporaryDir runtime;
    // Before the class is claimed, XDG_RUNTIME_DIR is pointed at a new temporary folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    platform::MessageWindow mainWindow(core::ClassMainWindow);
    ASSERT_EQ(mainWindow.claim(), platform::MessageWindow::Claim::Claimed);
    std::vector<std::pair<qint32, qint32>> received;
    // Records only the substance-jump messages and answers 0 to every message.
    mainWindow.setHandler([&](const platform::WindowMessage& m) -> std::optional<qint32> {
        if (m.msg == core::WM_GOTOSUBSTANCE)
            received.emplace_back(m.wParam, m.lParam);
        return 0;
    });

    core::Run().HtmlFromFile = false;
    Viewer v;
    // The 12000 characters push a full selection past the 10000 that is checked below. The
    // 3000-pixel spacer puts the 5.4.1 anchor far enough down for the scroll check.
    const QString filler = QString(12000, 'x');
    v.form.LoadHtml("<body><p id='short'>krátký text</p><p id='long'>" + filler + "</p><del id='d' class='del2011'>x</del>"
                    "<div style='height:3000px'></div><a name='5.4.1'>5.4.1</a></body>");
    ASSERT_TRUE(v.loaded());

    // The change marks follow the button: shown on loading, hidden at once when it is raised.
    core::Run().RegVersionIndex = 4;
    const QString deleted = "document.getElementById('d').style.display";
    EXPECT_EQ(eval(*v.form.WebBrowser1, deleted).toString(), "inline");
    v.form.btChanges->click();
    EXPECT_EQ(eval(*v.form.WebBrowser1, deleted).toString(), "none");

    v.form.followLink("1202");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    // The link "1202" arrives as wParam 1202 with lParam -1.
    EXPECT_EQ(received.front(), (std::pair<qint32, qint32>{1202, -1}));
    v.form.followLink("12a4");  // not a number: nothing is sent
    v.form.followLink("#5.4.1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return eval(*v.form.WebBrowser1, "window.scrollY").toInt() > 2000; }, 10000));
    // Still one message: neither "12a4" nor the in-page anchor sent a jump.
    EXPECT_EQ(received.size(), 1u);

    // A right click in the page opens the form's menu, never the browser's.
    QWidget* surface = v.form.WebBrowser1->focusProxy();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(browsertest::clickUntil(surface, Qt::RightButton, QPoint(100, 100),
                                        [&] { return v.form.PopupMenu1->isVisible(); }));
    EXPECT_EQ(v.form.PopupMenu1->actions().first()->text(), "Kopírovat");
    v.form.PopupMenu1->hide();

    // A selection longer than the limit leaves the clipboard as it was; a short one is copied.
    QApplication::clipboard()->setText("předchozí");
    v.form.WebBrowser1->selectAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.form.WebBrowser1->selectedText().size() > 10000; }, 10000));
    // Copy is triggered on the long selection, and the clipboard check that follows the next line
    // finds the earlier text still there.
    v.form.PopupMenu1->actions().first()->trigger();
    eval(*v.form.WebBrowser1, "window.getSelection().selectAllChildren(document.getElementById('short'))");
    EXPECT_EQ(QApplication::clipboard()->text(), "předchozí");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.form.WebBrowser1->selectedText() == "krátký text"; }, 10000));
    v.form.PopupMenu1->actions().first()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == "krátký text"; }, 10000));
    core::Run().HtmlFromFile = true;
}

TEST(TfrmPPB_HTML, ListButtonShowsEveryExceptedQuantityCode)
{
    Viewer v;
    v.form.SetLanguage("EN");
    // After SetLanguage("EN"), the tooltip is in English.
    EXPECT_EQ(v.form.btList->toolTip(), "Table of all excepted-quantity codes");
    // Only a caller that asks for it offers the list.
    EXPECT_FALSE(v.form.btList->isVisible());
    v.form.ShowListButton();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.form.btList->isVisible(); }, 5000));

    v.form.LoadHtml("<body><p>E2 only</p></body>");
    ASSERT_TRUE(v.loaded());
    v.form.btList->click();
    // The list button replaces the loaded page, so the test waits for a second load.
    ASSERT_TRUE(v.loaded());
    const QString page = v.text();
    EXPECT_FALSE(page.contains("E2 only"));
    EXPECT_TRUE(page.contains("Inner packaging")) << page.toStdString();
    for (const char* code : {"E0", "E1", "E2", "E3", "E4", "E5"})
        EXPECT_TRUE(page.contains(code)) << code;
    EXPECT_TRUE(page.contains("not permitted"));
    EXPECT_TRUE(v.form.isVisible());
}

TEST(TfrmPPB_HTML, ToolButtonsShowPicturesWithoutAnIconTheme)
{
    const QString savedTheme = QIcon::themeName();
    const QStringList savedPaths = QIcon::themeSearchPaths();
    // With no search paths and a theme that does not exist, the buttons must fall back to built-in
    // pictures.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName("none-installed");
    {
        Viewer viewer;
        const auto buttons = viewer.form.ToolBar1->findChildren<QToolButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (QToolButton* button : buttons) {
            const QImage picture = button->icon().pixmap(24, 24).toImage();
            ASSERT_FALSE(picture.isNull()) << button->objectName().toStdString();
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    drawn += qAlpha(picture.pixel(x, y)) > 0;
            // More than 40 of the 576 pixels in a 24x24 picture must be visible, which rules out
            // blank or near-blank icons.
            EXPECT_GT(drawn, 40) << button->objectName().toStdString();
        }
    }
    // Puts the saved theme search paths and theme name back for later tests.
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
}
