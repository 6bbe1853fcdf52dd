// Conversion between Unicode and the code pages found at file boundaries
// (dBase tables, settings files, enciphered plain texts).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace platform {

enum class CodePage {
    Utf8,
    Cp437,
    Cp737,
    Cp850,
    Cp852,
    Cp857,
    Cp861,
    Cp865,
    Cp866,
    Windows1250,
    Windows1251,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1257,
    Cp860,
    Cp863,
    Macintosh,
    // Values from here on are pages iconv converts that a .cpg or a language driver named, taken
    // on for the run by codePageByName.
};

// Raised when a text holds a character that the target page cannot hold; nothing is altered silently.
class CodePageError : public std::runtime_error {
public:
    CodePageError(const QString& message, QChar character);
    QChar character() const { return m_character; }

private:
    QChar m_character;
};

// The name a user sees ("CP852", "Windows-1250", "UTF-8").
QString codePageName(CodePage page);

QString decode(CodePage page, QByteArrayView bytes);
// Throws CodePageError naming the first character the page lacks.
QByteArray encode(CodePage page, QStringView text);
// Index of the first character the page cannot hold, or -1.
qsizetype firstUnencodable(CodePage page, QStringView text);

// The page a name stands for: the pages above by their names ("CP852", "Windows-1250", "1250",
// "UTF-8"), or any other page iconv converts ("ISO-8859-2", "CP932"), taken on for this run.
// nullopt when iconv knows no such page.
std::optional<CodePage> codePageByName(QStringView name);
// True where one character may take several bytes (UTF-8, the East Asian pages).
bool isMultiByte(CodePage page);

// The page a dBase language-driver byte names; nullopt for drivers we cannot read.
std::optional<CodePage> codePageForLanguageDriver(std::uint8_t driver);
// The language-driver byte written into the header of a table in this page; 0 for pages that have
// none (UTF-8 and pages taken on by name), which a .cpg names instead.
std::uint8_t languageDriverForCodePage(CodePage page);

}  // namespace platform
