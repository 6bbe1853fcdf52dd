/*
 * Tests the file helpers of core::fileroutines in temporary folders. They cover path suffixing and
 * name cleaning, directory creation, reserved random file names, whole-file and stream reading and
 * writing, copying without replacement, JPEG loading and file-dialog filter strings. Failures show
 * up either as a false result or as a thrown std::runtime_error, depending on the helper.
 */
#include "core/fileroutines.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(FileRoutinesTest, AddBackslashAndSafeFileName)
{
    // A '/' is appended only when it is missing, and empty input stays empty.
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/tmp/a"), "/tmp/a/");
    EXPECT_EQ(AddBackslash("/tmp/a/"), "/tmp/a/");
    EXPECT_EQ(SafeFileName("a\"b*c/d:e<f>g?h\\i|j k.pdf"), "a_b_c_d_e_f_g_h_i_j k.pdf");
}

TEST(FileRoutinesTest, ForceDirsCreatesEveryLevelAndReportsTheLast)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath("one/two");
    // The result is true only when the call created the last level.
    EXPECT_TRUE(ForceDirs(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_FALSE(ForceDirs(deep));  // already there
    EXPECT_FALSE(ForceDirs(dir.path() + "/"));
}

TEST(FileRoutinesTest, RandomNamesAreNewFilesOfTheirOwn)
{
    QTemporaryDir dir;
    const QRegularExpression form("^cod_\\d{8}\\.tmp$");
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        // A name is "cod_" plus eight digits plus ".tmp". The file is created at once, so later
        // calls cannot hand it out again and all 50 names differ.
        const QString name = RandomPrefixedFileName(dir.path(), "cod_", "tmp");
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(name)));  // reserved
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50);
    EXPECT_TRUE(RandomFileName(dir.path(), "html").startsWith("rand_"));
    // A folder that does not exist throws instead of returning a name.
    EXPECT_THROW(RandomFileName(dir.filePath("missing"), "html"), std::runtime_error);
}

TEST(FileRoutinesTest, WholeFilesAndStreams)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("page.html");
    SaveTextToFile(file, "first, longer text");
    // The second text is shorter than the first, so the check proves that the file was truncated.
    // Its four bytes include a NUL, which must survive.
    SaveTextToFile(file, QByteArray("Ž\0x", 4));
    EXPECT_EQ(LoadTextFromFile(file), QByteArray("Ž\0x", 4));  // truncated, bytes as given
    EXPECT_THROW(LoadTextFromFile(dir.filePath("none")), std::runtime_error);
    EXPECT_THROW(SaveTextToFile(dir.filePath("none/x.txt"), "x"), std::runtime_error);

    QByteArray bytes("skip|ab\0cd", 10);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    stream.seek(5);
    // StreamToStr reads from the current position and stops at the NUL.
    EXPECT_EQ(StreamToStr(stream), "ab");
    stream.seek(5);
    // SaveStreamToFile copies from the position to the end, NUL included, so five bytes are
    // written.
    SaveStreamToFile(file, stream);
    EXPECT_EQ(LoadTextFromFile(file), QByteArray("ab\0cd", 5));
}

TEST(FileRoutinesTest, CopyNeverReplacesAnExistingTarget)
{
    QTemporaryDir dir;
    SaveTextToFile(dir.filePath("a"), "new");
    SaveTextToFile(dir.filePath("b"), "old");
    // An existing target makes the copy fail and keeps the old content.
    EXPECT_FALSE(CopyFileNoReplace(dir.filePath("a"), dir.filePath("b")));
    EXPECT_EQ(LoadTextFromFile(dir.filePath("b")), "old");
    EXPECT_TRUE(CopyFileNoReplace(dir.filePath("a"), dir.filePath("c")));
    EXPECT_EQ(LoadTextFromFile(dir.filePath("c")), "new");
    // A missing source fails without creating the target.
    EXPECT_FALSE(CopyFileNoReplace(dir.filePath("missing"), dir.filePath("d")));
    EXPECT_FALSE(QFile::exists(dir.filePath("d")));
}

TEST(FileRoutinesTest, JpegPictures)
{
    QTemporaryDir dir;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("label.jpg"), "JPEG"));
    SaveTextToFile(dir.filePath("bad.jpg"), "not a picture");
    QImage loaded;
    // On success the image holds the decoded size; a missing file or one that is not a picture
    // returns false.
    EXPECT_TRUE(LoadJpegInto(dir.filePath("label.jpg"), loaded));
    EXPECT_EQ(loaded.size(), QSize(4, 3));
    EXPECT_FALSE(LoadJpegInto(dir.filePath("missing.jpg"), loaded));
    EXPECT_FALSE(LoadJpegInto(dir.filePath("bad.jpg"), loaded));
}

TEST(FileRoutinesTest, FileFilterFallsBackToTheGivenDescriptions)
{
    // Entries are joined with ";;". ".*" becomes "(*)", and an unknown extension uses the given
    // description.
    EXPECT_EQ(BuildFileFilter({".zzqx", ".*"}, {"AAD", "Všechny soubory"}), "AAD (*.zzqx);;Všechny soubory (*)");
    const QString pdf = BuildFileFilter({".pdf"}, {"fallback"});
    // Only the pattern part is checked, because the description of a known extension may differ
    // from the one given.
    EXPECT_TRUE(pdf.endsWith(" (*.pdf)")) << pdf.toStdString();
}
