// The sample-database generator on small sources of its own: a damaged source is a clear error
// naming file and line, and the same sources give the same bytes.
#include "data/generator/sampledatabase.h"
#include "data/generator/tsvfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sampledata;

namespace {

// Creates any missing parent folders first. ASSERT_TRUE in a void helper only returns from the
// helper, so a failed open skips the write but does not stop the calling test.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Each Sources owns a fresh temporary folder with a minimal valid source set: a two-table schema,
// one language file, one HTML page and notes.tsv. The build goes to out inside that folder and is
// removed with it.
class Sources {
public:
    Sources()
    {
        // In notes.dbf, TEXT is a blob marked enc, and the numeric SIZE_TEXT column sits beside
        // it.
        write(path("schema.txt"),
              "table LANG.dbf\ncol SECTION C 30\ncol NAME C 50\ncol CZ M\ncol EN M\ntag NAME SECTION+NAME\n"
              "table notes.dbf\ncol ID C 4\ncol OK L\ncol TEXT B enc\ncol SIZE_TEXT N 10 0\ntag ID ID\n");
        // The doubled backslashes in the C++ literal put the escape sequences \t and \n into the
        // cells.
        write(path("lang/main.tsv"), "SECTION\tNAME\tCZ\tEN\tNOTE\nmain\tSTitle\tTitul\\tA\tTitle\\nB\tcaption\n");
        write(path("pages/a.html"), "<p>Stránka</p>");
        // A cell starting with @ names a source file whose contents become the value. Row 2 leaves
        // OK empty, and its TEXT holds an escaped backslash.
        write(path("tables/notes.tsv"), "ID\tOK\tTEXT\n1\tT\t@pages/a.html\n2\t\tplain \\\\ text\n");
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString build() const { return dir.filePath(QStringLiteral("out")); }

    QTemporaryDir dir;
};

// Returns the message of any std::exception thrown by the build, or an empty string on success.
// The passphrase is fixed, so two builds can be compared byte for byte.
std::string errorOf(const Sources& s)
{
    try {
        buildSampleDatabase(s.dir.path(), s.build(), QStringLiteral("0123456789"));
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Joins each file's name and bytes in name order, so a renamed, missing or changed file changes
// the result.
QByteArray folderBytes(const QString& folder)
{
    QByteArray all;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        all += name.toUtf8() + f.readAll();
    }
    return all;
}

}  // namespace

TEST(Generator, SameSourcesSameBytes)
{
    Sources s;
    ASSERT_EQ(errorOf(s), "");
    const QByteArray first = folderBytes(s.build());
    // Removes the first output so the second build writes from scratch instead of over it.
    QDir(s.build()).removeRecursively();
    ASSERT_EQ(errorOf(s), "");
    EXPECT_EQ(folderBytes(s.build()), first);
    EXPECT_TRUE(first.contains("notes.dbf"));
    // TEXT is marked enc, so the page's text must not appear in readable form anywhere in the
    // output.
    EXPECT_FALSE(first.contains("Stránka")) << "an enciphered column is stored in the clear";
}

TEST(Generator, DamagedSourcesAreNamed)
{
    struct Case {
        const char* name;
        const char* file;
        QByteArray text;
        std::string expected;
    };
    const Case cases[] = {
        {"unknown column", "tables/notes.tsv", "ID\tNAME\n1\tx\n", "column NAME is not in the layout"},
        {"short row", "tables/notes.tsv", "ID\tOK\n1\tT\n2\n", "notes.tsv:3: 1 cells, the header has 2"},
        {"text too long", "tables/notes.tsv", "ID\n12345\n", "notes.tsv:2: column ID: \"12345\" is longer than its 4 bytes"},
        {"bad logical", "tables/notes.tsv", "ID\tOK\n1\tyes\n", "notes.tsv:2: column OK: \"yes\" is not a value of type L"},
        {"bad escape", "tables/notes.tsv", "ID\tOK\n1\\x\tT\n", "notes.tsv:2: bad escape"},
        {"missing page", "tables/notes.tsv", "ID\tTEXT\n1\t@pages/none.html\n", "none.html cannot be read"},
        {"bad layout", "schema.txt", "table x.dbf\ncol ID Q 4\n", "schema.txt:2: unknown column type"},
        {"section headers differ", "lang/other.tsv", "SECTION\tNAME\tCZ\tNOTE\nother\tSX\tx\ty\n",
         "the header differs"},
    };
    for (const auto& c : cases) {
        Sources s;
        write(s.path(QString::fromLatin1(c.file)), c.text);
        const std::string error = errorOf(s);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    // A missing table source must also fail, and the message must name the file.
    Sources missing;
    QFile::remove(missing.path(QStringLiteral("tables/notes.tsv")));
    EXPECT_NE(errorOf(missing).find("notes.tsv"), std::string::npos);
}
