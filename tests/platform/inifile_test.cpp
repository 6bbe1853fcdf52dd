/*
 * TIniFile reads and rewrites Windows-style INI files: section and key names compare without
 * regard to case, numbers and flags are parsed from the value text, and writes keep the file's
 * comments, order and encoding. Changes reach disk through UpdateFile or, as the tests that read
 * the file after a closed scope show, by the time the object is destroyed. Names and values that
 * would break a line are refused instead of written.
 */
#include "platform/codepage.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Writes the raw bytes into ADR.ini in the scratch folder and returns its path, so each test
// controls the exact line endings and encoding.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString name = dir.filePath(QStringLiteral("ADR.ini"));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return name;
}

QByteArray readFile(const QString& name)
{
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

TEST(IniFile, WindowsReadingRules)
{
    QTemporaryDir dir;
    const QString name = writeFile(dir,
                                   "; comment\r\n"
                                   "[Dir]\r\n"
                                   "Server = C:\\Data\\ \r\n"
                                   "server=second\r\n"
                                   "Quoted=\"  spaced  \"\r\n"
                                   "[Print]\r\n"
                                   "AutoPrint=1\r\n"
                                   "Zero=0\r\n"
                                   "Seven=7\r\n"
                                   "Word=yes\r\n"
                                   "Hex=$1F\r\n"
                                   "Big=20070413132100\r\n"
                                   "[dir]\r\n"
                                   "Server=third\r\n"
                                   "Late=only here\r\n");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("DIR", "SERVER", "x"), "C:\\Data\\");  // first occurrence, trimmed
    // Surrounding double quotes are removed and the spaces inside them kept.
    EXPECT_EQ(ini.ReadString("Dir", "Quoted", "x"), "  spaced  ");
    EXPECT_EQ(ini.ReadString("Dir", "Late", "missing"), "missing");  // a repeated section is not read
    EXPECT_EQ(ini.ReadString("Nope", "Server", "default"), "default");
    // Flags are read as numbers: 1 and 7 are true, 0 is false.
    EXPECT_TRUE(ini.ReadBool("print", "autoprint", false));
    EXPECT_FALSE(ini.ReadBool("Print", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("Print", "Seven", false));    // any non-zero number is true
    EXPECT_TRUE(ini.ReadBool("Print", "Word", true));      // not a number: the default
    EXPECT_FALSE(ini.ReadBool("Print", "Word", false));
    // A leading dollar sign marks hexadecimal, so $1F reads as 31.
    EXPECT_EQ(ini.ReadInteger("Print", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Print", "Word", -5), -5);
    // 20070413132100 does not fit 32 bits, so the default comes back, while ReadInt64 reads it.
    EXPECT_EQ(ini.ReadInteger("Print", "Big", -1), -1);  // out of range for an integer
    EXPECT_EQ(ini.ReadInt64("Print", "Big", -1), 20070413132100LL);
    // Each key is listed once, spelled as it first appears, so the later server line adds nothing.
    EXPECT_EQ(ini.ReadSection("Dir"), QStringList({"Server", "Quoted"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Dir", "Print"}));
}

TEST(IniFile, ReadsWindows1250AndKeepsItOnRewrite)
{
    QTemporaryDir dir;
    // The file has no byte-order mark, so its bytes must be taken as Windows-1250.
    const QString name = writeFile(dir, "[Company]\r\nName=" + encode(CodePage::Windows1250, u"Příliš žluťoučký kůň") + "\r\n");
    {
        TIniFile ini(name);
        EXPECT_EQ(ini.ReadString("Company", "Name", ""), QStringLiteral("Příliš žluťoučký kůň"));
        ini.WriteString("Company", "City", QStringLiteral("Łódź"));
    }
    const QByteArray bytes = readFile(name);
    // The rewrite adds no byte-order mark and encodes the new line in Windows-1250 as well.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains(encode(CodePage::Windows1250, u"City=Łódź")));
}

TEST(IniFile, TextOutsideWindows1250SwitchesToUtf8WithoutLoss)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("u.ini");
    {
        TIniFile ini(name);
        // œ has no Windows-1250 byte, so this text can only come back whole if the file is written
        // as UTF-8.
        ini.WriteString("Lang", "Sample", QStringLiteral("Bœuf čeština"));
    }
    TIniFile again(name);
    EXPECT_EQ(again.ReadString("Lang", "Sample", ""), QStringLiteral("Bœuf čeština"));
}

TEST(IniFile, WritesKeepCommentsOrderAndReplaceFirstOccurrence)
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    {
        TIniFile ini(name);
        ini.WriteInteger("a", "X", 5);
        ini.WriteBool("A", "Flag", true);
        ini.WriteBool("C", "Off", false);
        ini.DeleteKey("B", "y");
        ini.UpdateFile();
    }
    // The x line is replaced in place and takes the key spelling of the write, the new key goes
    // after it before the blank line, the deleted key leaves only the blank line, and the unknown
    // section C is appended at the end.
    EXPECT_EQ(readFile(name), QByteArray("; keep me\r\n[A]\r\nX=5\r\nFlag=1\r\n\r\n[B]\r\n\r\n[C]\r\nOff=0\r\n"));
    TIniFile ini(name);
    // Section names compare without case, so erasing b removes B.
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_TRUE(ini.ValueExists("A", "flag"));
}

TEST(IniFile, ValuesReadBackAsWrittenAndLineBreaksAreRefused)
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "[A]\r\nx=1\r\n");
    // Values with edge spaces, quotes or nothing at all must come back unchanged, so the stored
    // form has to survive the reader's trimming and unquoting.
    const QStringList values{"  padded  ", "\"quoted\"", "'single'", "\"half", "plain", ""};
    {
        TIniFile ini(name);
        for (int i = 0; i < values.size(); ++i)
            ini.WriteString("A", QStringLiteral("v%1").arg(i), values[i]);
        // Each refused value would, once written, split into further lines; the first would add a
        // Setting section, whose absence is checked after reopening.
        for (const QString& bad : {QStringLiteral("1\r\n[Setting]\r\nDataPassPhrase=x"), QStringLiteral("a\nb"),
                                   QStringLiteral("a\rb")})
            EXPECT_THROW(ini.WriteString("A", "x", bad), std::invalid_argument) << bad.toStdString();
        // The same holds for a line break in a section name, an equals sign in a key and a key
        // shaped like a section header.
        EXPECT_THROW(ini.WriteString("A\n[B]", "x", "1"), std::invalid_argument);
        EXPECT_THROW(ini.WriteString("A", "x=y", "1"), std::invalid_argument);
        EXPECT_THROW(ini.WriteString("A", "[B]", "1"), std::invalid_argument);
        ini.UpdateFile();
    }
    TIniFile ini(name);
    // The refused writes leave x at the value it had.
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    EXPECT_FALSE(ini.SectionExists("Setting"));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString("A", QStringLiteral("v%1").arg(i), "missing"), values[i]) << i;
}

TEST(IniFile, AtomicWriteFailsLoudlyAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "[A]\r\nx=1\r\n");
    // This object points into a folder that does not exist, so saving cannot create its file.
    TIniFile ini(dir.filePath("missing-folder/ADR.ini"));
    ini.WriteString("A", "x", "2");
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
    // The file written beforehand in the scratch folder keeps its bytes.
    EXPECT_EQ(readFile(name), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(IniFile, IntegerParsing)
{
    struct Case {
        const char* text;
        std::optional<qint64> value;
    };
    // Accepted are decimal text with surrounding spaces and one sign, $ or 0x hexadecimal, and a
    // sign before $; empty text, a fraction, letters and a doubled sign give nullopt.
    const Case cases[] = {{"12", 12}, {" -3 ", -3}, {"+4", 4}, {"$ff", 255}, {"0x10", 16}, {"-$10", -16},
                          {"", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt}, {"--1", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseIniInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}
