// The main window laid out as a user sees it at 1366 x 768, in every language: no caption cut,
// elided or standing outside its parent, on every page.
#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "consignment/nlseznam.h"
#include "controls/scaleform.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/layout.h"
#include "mainwindow/statusbar.h"
#include "reference/frmppbhtml.h"
#include "tests/support/testutil.h"
#include "velmarfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// Every start in this file lays the window out against this size; start takes 70 pixels off its
// height before it computes the scale.
constexpr QSize Screen(1366, 768);

// Each test gets fresh folders through SetUp and one data module dm, which every window the test
// starts is built on.
class WindowLayout : public ::testing::Test {
protected:
    // The run state must exist before start writes the user ini into these folders.
    void SetUp() override { folders.prepareRunState(); }

    // The window as the first activation lays it out on a 1366 x 768 screen.
    std::unique_ptr<TfrmADR> start(const QString& language, const QString& un)
    {
        // The scale the window would fit itself to; the test's own screen may be another size.
        const int scale = FitScaleFactor(Screen - QSize(0, 70), QSize(780, 560), 64);
        // The ini picks the substance, the interface language, a window that is not maximized and
        // the scale worked out above, so the first activation opens on that entry at that scale.
        // The first arg call fills %1 and %2 together and the second fills %3: "DE" and "1203"
        // give LastMatter=1203 and Language=DE.
        folders.writeUserIni(QString("[main]\nLastMatter=%1\n[Lang]\nLanguage=%2\n[Setting]\nMaxWindow=0\nScaleFactor=%3\n")
                                 .arg(un, language)
                                 .arg(scale));
        auto window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->resize(Screen);
        window->show();
        // This runs the pending show and resize events before the scroll handler lays the pages
        // out.
        QCoreApplication::processEvents();
        // The pictures beside the built programs.
        core::Run().ProgramDir = QDir(testutil::binPath(".")).absolutePath() + "/";
        // The handler runs while ProgramDir points beside the built programs. The next line
        // restores the folder the fixture owns, so only this call sees the pictures.
        window->taAdrAfterScroll();
        core::Run().ProgramDir = folders.programDir();
        return window;
    }

    VelmarFolders folders;
    core::Tdm dm;
};

// What is wrong with one caption, or nothing.
QString captionFault(QWidget* control, const QString& text, const QRect& room, bool wraps)
{
    // Blank or whitespace-only captions are never a fault.
    if (text.trimmed().isEmpty())
        return {};
    QWidget* parent = control->parentWidget();
    // geometry() is in the parent's coordinates, so this is true only when the whole control lies
    // inside the parent.
    if (parent && !parent->rect().contains(control->geometry()))
        return "outside its parent";
    const QFontMetrics metrics(control->font());
    if (wraps) {
        // The text is wrapped to the room's width. The caption fails if the wrapped block is
        // taller than the room, or if a word that cannot break is wider than it.
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, text);
        if (needed.height() > room.height() || needed.width() > room.width())
            return QString("needs %1 x %2 in %3 x %4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
        return {};
    }
    // Each line is measured on its own, so the widest one decides. "Überwachung\nder Fahrzeuge" is
    // measured as two lines, not one joined line. This path does not count lines; buttons check
    // their height separately below.
    for (const QString& line : text.split('\n'))
        if (metrics.horizontalAdvance(line) > room.width())
            return QString("needs %1 in %2").arg(metrics.horizontalAdvance(line)).arg(room.width());
    return {};
}

QString plainText(const QLabel* label)
{
    // Rich text, or AutoText that Qt::mightBeRichText takes for rich text, goes through
    // QTextDocument so markup is not measured as width.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// Every shown label, captioned button and group title of the window.
QStringList layoutFaults(TfrmADR& window)
{
    QStringList faults;
    // The lambda adds only non-empty faults, as objectName "text": fault.
    const auto report = [&](QWidget* control, const QString& fault, const QString& text) {
        if (!fault.isEmpty())
            faults << QString("%1 \"%2\": %3").arg(control->objectName(), text, fault);
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // isVisibleTo skips labels on pages that are not shown. Picture labels and labels with no
        // object name are skipped too.
        if (!label->isVisibleTo(&window) || !label->pixmap().isNull() || label->objectName().isEmpty())
            continue;
        const QString text = plainText(label);
        report(label, captionFault(label, text, label->contentsRect(), label->wordWrap()), text);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        auto* tool = qobject_cast<QToolButton*>(button);
        // Only tool buttons are measured; every other button is passed over.
        if (!button->isVisibleTo(&window) || !tool)
            continue;
        // The caption stands alone, or beside the picture, 4 pixels after it.
        QRect room = button->rect().adjusted(3, 3, -3, -3);
        // A 100 pixel button gives a room 94 wide, from 3 to 96. With a 32 pixel icon beside the
        // text, the left edge moves to 39 and 58 pixels remain. A button with an icon in any style
        // but text-beside or text-only is skipped.
        const bool beside = tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull();
        if (beside)
            room.setLeft(room.left() + tool->iconSize().width() + 4);
        else if (tool->toolButtonStyle() != Qt::ToolButtonTextOnly && !tool->icon().isNull())
            continue;
        report(button, captionFault(button, button->text(), room, false), button->text());
        const int lines = int(button->text().count('\n')) + 1;
        // All lines together must fit the room's height: 2 lines of a 15 pixel font need 30, so a
        // room of 24 reports "2 lines in 24 pixels".
        if (QFontMetrics(button->font()).height() * lines > room.height())
            report(button, QString("%1 lines in %2 pixels").arg(lines).arg(room.height()), button->text());
    }
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (box->isVisibleTo(&window))
            report(box, captionFault(box, box->title(), box->rect().adjusted(8, 0, -8, 0), false), box->title());
    const QString phone = window.StatusBar1->PanelText(2);
    const QRect phoneRect = window.StatusBar1->PanelRect(2);
    // The third status panel's text must fit the panel, and the panel must end inside the status
    // bar.
    if (QFontMetrics(window.StatusBar1->font()).horizontalAdvance(phone) > phoneRect.width() ||
        phoneRect.right() > window.StatusBar1->width())
        faults << QString("status bar \"%1\" in %2 pixels").arg(phone).arg(phoneRect.width());
    return faults;
}

}  // namespace

TEST_F(WindowLayout, EveryCaptionFitsInEveryLanguageAndPage)
{
    // A fresh window is started for each language and UN number pair, with that language and entry
    // in its ini.
    for (const QString& language : core::LanguageCodes)
        for (const QString un : {"1203", "1090", "1005"}) {
            auto window = start(language, un);
            for (QWidget* upper : {window->TabSheet4, window->TabSheet6, window->TabSheet5}) {
                window->PageControl2->setCurrentWidget(upper);
                // Only TabSheet4 is checked with all three lower pages; the other two upper pages
                // are checked with TabSheet1 alone.
                const QList<QWidget*> lower = upper == window->TabSheet4
                                                  ? QList<QWidget*>{window->TabSheet1, window->TabSheet2, window->TabSheet3}
                                                  : QList<QWidget*>{window->TabSheet1};
                for (QWidget* page : lower) {
                    window->PageControl1->setCurrentWidget(page);
                    // ADD_FAILURE does not stop the test, so every fault of every language, entry
                    // and page is listed.
                    for (const QString& fault : layoutFaults(*window))
                        ADD_FAILURE() << language.toStdString() << " UN " << un.toStdString() << " page "
                                      << upper->objectName().toStdString() << "/" << page->objectName().toStdString()
                                      << ": " << fault.toStdString();
                }
            }
        }
}

TEST_F(WindowLayout, TheLeakPageShowsTheWholeClassificationInItsColumn)
{
    auto window = start("DE", "1203");
    window->PageControl2->setCurrentWidget(window->TabSheet5);
    for (QWidget* value : std::initializer_list<QWidget*>{window->Label1, window->lblTridy, window->Label5, window->lblKlasKod,
                                                          window->Label6, window->lblObalSkup, window->Label11,
                                                          window->lblKemKod, window->lblCislo, window->lblPopis}) {
        // On TabSheet5 these controls are moved into Panel6. Each must sit wholly inside it and be
        // shown.
        EXPECT_EQ(value->parentWidget(), window->Panel6) << value->objectName().toStdString();
        EXPECT_TRUE(window->Panel6->rect().contains(value->geometry())) << value->objectName().toStdString();
        EXPECT_TRUE(value->isVisibleTo(window.get())) << value->objectName().toStdString();
    }
    for (QWidget* mark : std::initializer_list<QWidget*>{window->lblVykricnik, window->imgBook})
        EXPECT_EQ(mark->parentWidget(), window->Panel6) << mark->objectName().toStdString();
    EXPECT_EQ(layoutFaults(*window), QStringList());

    // Back on the substance page everything stands where it stood, the description in its group.
    window->PageControl2->setCurrentWidget(window->TabSheet4);
    // Leaving the page must move each control back: the description into GroupBox1, the code label
    // onto TabSheet4.
    EXPECT_EQ(window->lblPopis->parentWidget(), window->GroupBox1);
    EXPECT_EQ(window->lblKemKod->parentWidget(), window->TabSheet4);
}

TEST_F(WindowLayout, ACaptionBrokenOntoTwoLinesTitlesItsPageWhole)
{
    auto window = start("DE", "1203");
    // The assert makes sure the caption really holds a line break; otherwise the title check
    // proves nothing.
    ASSERT_EQ(window->btnDNV->text(), "Überwachung\nder Fahrzeuge");
    QString title;
    QTimer watch;
    // The 20 ms timer is started before the click, so it polls while the form is open. It reads
    // the form's title and rejects the form, which lets the click return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<reference::TfrmPPB_HTML*>(QApplication::activeModalWidget())) {
            watch.stop();
            title = form->windowTitle();
            form->reject();
        }
    });
    watch.start(20);
    window->btnDNV->click();
    // In the title, the caption's line break becomes a space.
    EXPECT_EQ(title, "Überwachung der Fahrzeuge");
}

TEST_F(WindowLayout, MenusAndDialogsTakeTheWindowsScale)
{
    auto window = start("CZ", "1203");
    const int scale = window->ScaleForm1->ScaleFactor();
    // A scale of 100 would make the check below pass without proving anything.
    ASSERT_NE(scale, 100);
    for (const char* kind : {"QMenu", "QDialog"})
        EXPECT_NEAR(QApplication::font(kind).pointSizeF(), QApplication::font().pointSizeF() * scale / 100.0, 0.01)
            << kind;
    // This puts menus and dialogs back to 100 for the tests that follow in the same process.
    ScaleMenusAndDialogs(100);
}

TEST_F(WindowLayout, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELMAR_SCREENSHOT_DIR");
    // Screenshots are written only when a folder is named in the environment.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMAR_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    for (const QString language : {"DE", "PL"})
        for (const QString un : {"1203", "1090", "1005"}) {
            auto window = start(language, un);
            // The number must match before the picture is saved, so each file shows the entry its
            // name gives.
            ASSERT_EQ(window->lblCislo->text(), un);
            ASSERT_TRUE(window->grab().save(folder + "/velmar-1366-" + un + "-" + language.toLower() + ".png"));
        }
    auto window = start("DE", "1203");
    consignment::TdmNL dmNL;
    window->SetRecords(dmNL);
    bool saved = false;
    QTimer shoot;
    // The list opens modally from the menu action. The timer, running every 200 ms inside that
    // loop, grabs the list and closes it. saved stays false if no list ever becomes the active
    // modal widget.
    QObject::connect(&shoot, &QTimer::timeout, [&] {
        if (auto* list = qobject_cast<consignment::TfrmNLSeznam*>(QApplication::activeModalWidget())) {
            saved = list->grab().save(folder + "/velmar-notelist-de.png");
            list->close();
        }
    });
    shoot.start(200);
    window->Sezamnkladnchlist1->trigger();
    EXPECT_TRUE(saved);
}
