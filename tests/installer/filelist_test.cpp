/*
 * Tests ParseFileList, which reads a list text into entries of folder and name below a given
 * images folder. The first test joins the entries into full paths and compares them with each
 * case's expected list. The second checks that lines pointing outside that folder throw
 * TInstallError, whose message starts with the list's name and names the offending line.
 */
#include "installer/filelist.h"
#include "installer/installerror.h"

#include <gtest/gtest.h>

namespace {

using installer::ParseFileList;

// Joins each entry's folder and name so a whole case can be compared as one list; both tests pass
// the same images folder "/p/images/" and list name "filelist.txt" through here.
QStringList placed(const QByteArray& text)
{
    QStringList out;
    for (const auto& entry : ParseFileList(text, "/p/images/", "filelist.txt"))
        out << entry.folder + entry.name;
    return out;
}

TEST(FileListTest, FilesGoToTheFolderOfTheirLineUpToTheLastCarriageReturn)
{
    const struct {
        QByteArray text;
        QStringList files;
    } cases[] = {
        {"[%simg1]\r\na.gif\r\nb.gif\r\n", {"/p/images/img1/a.gif", "/p/images/img1/b.gif"}},
        {"[%simg1]\r\na.gif\r\nb.gif", {"/p/images/img1/a.gif"}},
        {"[%s]\r\n\r\n  \r\nun.gif\r[%s sub/deep ]\rx y.gif\r", {"/p/images/un.gif", "/p/images/sub/deep/x y.gif"}},
        // Read as data: a percent sign is a letter of the name.
        {"[%simg%d%n]\r\n%s%x.gif\r\n", {"/p/images/img%d%n/%s%x.gif"}},
    };
    // The second case shows that a name with no carriage return after it is dropped: "b.gif" at
    // the end of the text yields only a.gif.
    for (const auto& c : cases)
        EXPECT_EQ(placed(c.text), c.files) << c.text.toStdString();
}

TEST(FileListTest, LinesThatWouldLeaveTheImagesFolderAreRefusedWithTheirLine)
{
    const struct {
        QByteArray text;
        const char* message;
    } cases[] = {
        {"a.gif\r\n", "line 1: the file \"a.gif\" comes before any folder"},
        {"[/etc]\r\npasswd\r\n", "line 1: the folder \"[/etc]\" is not below the images folder"},
        {"[%s../..]\r\na.gif\r\n", "is not below the images folder"},
        {"[%simg1\r\n", "is not below the images folder"},
        {"[%s]\r\n../a.gif\r\n", "line 2: \"../a.gif\" is no plain file name"},
        {"[%s]\r\nsub/a.gif\r\n", "line 2"},
    };
    for (const auto& c : cases) {
        try {
            // Every case must throw; getting past this call means the text was accepted, which
            // counts as a failure.
            placed(c.text);
            ADD_FAILURE() << c.text.toStdString();
        } catch (const installer::TInstallError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message))) << error.what();
            EXPECT_TRUE(error.Message().startsWith("filelist.txt")) << error.what();
        }
    }
}

}  // namespace
