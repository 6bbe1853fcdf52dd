/*
 * Tests TFileEdit in folder and file modes and the TDirectoryDialog it opens: where the picker
 * starts for a given text, how a chosen folder is written back and in which order its signals
 * fire, and how the picker restores its position and size from TRegistry storage. It also checks
 * filter string conversion, folderPart and where the browse button sits. The fixture points
 * registry storage at a temporary folder that also holds Data/Old/Inner. answerPicker queues a
 * zero-delay timer that runs inside the modal dialog's event loop to read the dialog and close it.
 */
#include "controls/dirdlg.h"
#include "controls/fileedit.h"
#include "platform/registry.h"
#include "widgettest.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace controls;

namespace {

class FileEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registry storage lives in the temporary folder, so dialog geometry saved by one test
        // cannot reach another; TearDown clears it.
        platform::TRegistry::SetStorageFolder(m_dir.filePath("registry"));
        QDir(m_dir.path()).mkpath("Data/Old/Inner");
    }
    void TearDown() override { platform::TRegistry::SetStorageFolder(QString()); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Answers the next modal dialog: the folder picker with a button, after noting where it opened.
    void answerPicker(bool ok, QString* openedIn = nullptr)
    {
        // The timer fires once the modal loop started by BrowseClick processes events, so the
        // dialog is by then the active modal widget; openedIn stays valid because BrowseClick
        // blocks until the dialog closes.
        QTimer::singleShot(0, [=] {
            auto* form = qobject_cast<TDirectoryForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (openedIn)
                *openedIn = form->DirectoryListBox1->Directory();
            (ok ? form->BitBtn1 : form->BitBtn2)->click();
        });
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(FileEditTest, FolderEditOpensAtTheFolderPartAndTakesTheChoice)
{
    TFileEdit edit;
    edit.SetFileEditType(feDirectory);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QSignalSpy selects(&edit, &TCustomFileEdit::OnFileSelect);
    QList<QString> order;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { order << "change"; });
    QObject::connect(&edit, &TCustomFileEdit::OnFileSelect, [&] { order << "select"; });

    struct Case {
        QString text;
        QString opensIn;
    };
    // Without a final separator the last part counts as a name, so Data/Old opens in Data; with
    // one it opens in Data/Old; a missing path opens in its nearest existing ancestor, Data; empty
    // text opens in the current folder.
    const Case cases[] = {
        {path("Data/Old"), path("Data")},
        {path("Data/Old/"), path("Data/Old")},
        {path("Data/Missing/Deeper/x"), path("Data")},
        {"", QDir::currentPath()},
    };
    for (const Case& c : cases) {
        edit.setText(c.text);
        QString opened;
        answerPicker(false, &opened);
        edit.BrowseClick();
        EXPECT_EQ(opened, c.opensIn) << c.text.toStdString();
    }
    EXPECT_EQ(selects.count(), 0);  // cancelled: nothing changes

    edit.setText(path("Data/Old/"));
    order.clear();
    answerPicker(true);
    edit.BrowseClick();
    // The chosen folder is written without a final separator, and textChanged comes before
    // OnFileSelect.
    EXPECT_EQ(edit.text(), path("Data/Old"));  // no final separator
    EXPECT_EQ(order, (QList<QString>{"change", "select"}));
}

TEST_F(FileEditTest, PickerRemembersWhereItWasLeft)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    {
        TDirectoryDialog dialog;
        TDirectoryForm* form = dialog.Form();
        EXPECT_EQ(form->size(), QSize(200, 220));
        // The first opening is 200 by 220 and sits 145 and 156 pixels left of and above the screen
        // centre.
        EXPECT_EQ(form->pos(), QPoint(screen.width() / 2 - 145, screen.height() / 2 - 156));
        form->move(40, 50);
        form->resize(310, 400);
    }
    TDirectoryDialog again;
    again.Form()->show();
    // The dialog above went out of scope after the move and resize, and a new one opens with them.
    EXPECT_EQ(again.Form()->pos(), QPoint(40, 50));
    EXPECT_EQ(again.Form()->size(), QSize(310, 400));
    // The buttons stand centred as a pair with 6 pixels between them.
    EXPECT_EQ(again.Form()->BitBtn1->x(), 310 / 2 - (92 + 92 + 6) / 2);
    EXPECT_EQ(again.Form()->BitBtn2->x(), again.Form()->BitBtn1->x() + 98);

    platform::TRegistry reg;
    reg.OpenKey("Software\\DirDlg", true);
    // A width that is not a number is ignored and the default width of 200 is used.
    reg.WriteString("Width", "wide");
    TDirectoryDialog bad;
    EXPECT_EQ(bad.Form()->width(), 200);
}

TEST_F(FileEditTest, FileEditOffersItsFilterInTheTextsFolder)
{
    // Each description and pattern pair separated by pipes becomes one Qt filter, with semicolons
    // between patterns turned into spaces.
    EXPECT_EQ(qtNameFilters("Tables|*.dbf;*.DBF|All files|*.*"),
              (QStringList{"Tables (*.dbf *.DBF)", "All files (*.*)"}));
    // The folder part keeps its final separator; a bare name has none.
    EXPECT_EQ(folderPart("/data/old/nl.dbf"), "/data/old/");
    EXPECT_EQ(folderPart("nl.dbf"), "");

    TFileEdit edit;
    edit.SetFilter("Tables|*.dbf");
    edit.setText(path("Data/Old/nl.dbf"));
    QString directory;
    QStringList filters;
    // The same timer trick as answerPicker, for the file dialog; reject leaves the text as it was.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    edit.BrowseClick();
    EXPECT_EQ(directory, path("Data/Old"));
    EXPECT_EQ(filters, QStringList{"Tables (*.dbf)"});
    EXPECT_EQ(edit.text(), path("Data/Old/nl.dbf"));
}

TEST_F(FileEditTest, ButtonStaysAtTheRightEnd)
{
    QWidget window;
    TFileEdit edit(&window);
    TEEdit next(&window);
    controltest::showActive(window);
    edit.resize(150, 21);
    // The button sits 21 pixels from the right edge after each resize, and the right text margin
    // is at least its width so text never runs under it.
    EXPECT_EQ(edit.BrowseButton()->x(), 150 - 21);
    edit.resize(300, 21);
    EXPECT_EQ(edit.BrowseButton()->x(), 300 - 21);
    EXPECT_GE(edit.textMargins().right(), edit.BrowseButton()->width());
    edit.setFocus();
    // Return still moves focus to the next field in the file edit.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &next);
}
