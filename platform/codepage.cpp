#include "platform/codepage.h"

#include <QHash>

#include <array>
#include <iconv.h>
#include <mutex>

namespace platform {

namespace {

struct PageInfo {
    CodePage page;
    const char* iconvName;
    const char* displayName;
    std::uint8_t driver;  // dBase language-driver byte
};

// Language-driver bytes as dBase defines them; the first row of a page is the one we write.
constexpr PageInfo kPages[] = {
    {CodePage::Utf8, "UTF-8", "UTF-8", 0x00},
    {CodePage::Cp437, "CP437", "CP437", 0x01},
    {CodePage::Cp850, "CP850", "CP850", 0x02},
    {CodePage::Windows1252, "CP1252", "Windows-1252", 0x03},
    {CodePage::Windows1252, "CP1252", "Windows-1252", 0x57},
    {CodePage::Cp852, "CP852", "CP852", 0x64},
    {CodePage::Cp866, "CP866", "CP866", 0x65},
    {CodePage::Cp865, "CP865", "CP865", 0x66},
    {CodePage::Cp861, "CP861", "CP861", 0x67},
    {CodePage::Cp737, "CP737", "CP737", 0x6A},
    {CodePage::Cp857, "CP857", "CP857", 0x6B},
    {CodePage::Windows1250, "CP1250", "Windows-1250", 0xC8},
    {CodePage::Windows1251, "CP1251", "Windows-1251", 0xC9},
    {CodePage::Windows1254, "CP1254", "Windows-1254", 0xCA},
    {CodePage::Windows1253, "CP1253", "Windows-1253", 0xCB},
    {CodePage::Windows1257, "CP1257", "Windows-1257", 0xCC},
    // Drivers other dBase writers use for the Central European DOS page (Czech, Hungarian,
    // Polish, Slovenian); read, never written.
    {CodePage::Cp852, "CP852", "CP852", 0x1F},
    {CodePage::Cp852, "CP852", "CP852", 0x22},
    {CodePage::Cp852, "CP852", "CP852", 0x23},
    {CodePage::Cp852, "CP852", "CP852", 0x87},
};

const PageInfo& info(CodePage page)
{
    for (const auto& p : kPages)
        if (p.page == page)
            return p;
    throw std::logic_error("unknown code page");
}

// A single-byte page as a 256-entry table and its reverse, built once from iconv.
struct SingleByteTable {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, std::uint8_t> fromUnicode;
};

SingleByteTable buildTable(const char* iconvName)
{
    SingleByteTable t;
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv has no code page ") + iconvName);
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out = 0;
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(&out);
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Bytes the page leaves undefined map to the C1 control of the same value, as Windows does.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != 0)
            out = static_cast<char16_t>(b);
        t.toUnicode[b] = out;
    }
    iconv_close(cd);
    for (int b = 255; b >= 0; --b)  // lowest byte wins where two bytes decode alike
        t.fromUnicode.insert(t.toUnicode[b], static_cast<std::uint8_t>(b));
    return t;
}

const SingleByteTable& table(CodePage page)
{
    static std::mutex lock;
    static QHash<int, SingleByteTable> tables;
    std::lock_guard guard(lock);
    auto it = tables.find(int(page));
    if (it == tables.end())
        it = tables.insert(int(page), buildTable(info(page).iconvName));
    return *it;
}

}  // namespace

CodePageError::CodePageError(const QString& message, QChar character)
    : std::runtime_error(message.toStdString()), m_character(character)
{
}

QString codePageName(CodePage page)
{
    return QString::fromLatin1(info(page).displayName);
}

QString decode(CodePage page, QByteArrayView bytes)
{
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    const auto& t = table(page);
    QString s(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = t.toUnicode[static_cast<std::uint8_t>(bytes[i])];
    return s;
}

qsizetype firstUnencodable(CodePage page, QStringView text)
{
    if (page == CodePage::Utf8) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                return i;
        }
        return -1;
    }
    const auto& t = table(page);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!t.fromUnicode.contains(text[i].unicode()))
            return i;
    return -1;
}

QByteArray encode(CodePage page, QStringView text)
{
    const qsizetype bad = firstUnencodable(page, text);
    if (bad >= 0) {
        const QChar c = text[bad];
        throw CodePageError(QStringLiteral("The character \"%1\" (U+%2) cannot be stored in code page %3.")
                                .arg(c)
                                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                .arg(codePageName(page)),
                            c);
    }
    if (page == CodePage::Utf8)
        return text.toUtf8();
    const auto& t = table(page);
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(t.fromUnicode.value(text[i].unicode()));
    return out;
}

std::optional<CodePage> codePageForLanguageDriver(std::uint8_t driver)
{
    for (const auto& p : kPages)
        if (p.driver == driver && p.page != CodePage::Utf8)
            return p.page;
    return std::nullopt;
}

std::uint8_t languageDriverForCodePage(CodePage page)
{
    return info(page).driver;
}

}  // namespace platform
