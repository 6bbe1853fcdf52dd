/*
 * Converts text between Unicode and code pages. The known pages come from a fixed table that also
 * records their dBase language-driver bytes. Any other page is found by name at run time through
 * iconv, appended to a list that only grows, and addressed by CodePage values from kFirstNamed up.
 * UTF-8 goes through Qt, multi-byte pages go through iconv on every call, and single-byte pages
 * use a 256-entry table built from iconv on first use and then cached. encode runs
 * firstUnencodable first and throws CodePageError rather than substituting a character.
 */
#include "platform/codepage.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <string>
#include <iconv.h>
#include <mutex>

namespace platform {

namespace {

// One row of kPages. A page may have several rows that differ only in the driver byte.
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
    {CodePage::Cp863, "CP863", "CP863", 0x6C},
    {CodePage::Cp860, "CP860", "CP860", 0x24},
    {CodePage::Macintosh, "MACINTOSH", "Macintosh", 0x04},
    {CodePage::Windows1250, "CP1250", "Windows-1250", 0xC8},
    {CodePage::Windows1251, "CP1251", "Windows-1251", 0xC9},
    {CodePage::Windows1254, "CP1254", "Windows-1254", 0xCA},
    {CodePage::Windows1253, "CP1253", "Windows-1253", 0xCB},
    {CodePage::Windows1257, "CP1257", "Windows-1257", 0xCC},
    // The national drivers of dBase IV and of other writers: read, never written.
    {CodePage::Cp852, "CP852", "CP852", 0x1F},
    {CodePage::Cp852, "CP852", "CP852", 0x22},
    {CodePage::Cp852, "CP852", "CP852", 0x23},
    {CodePage::Cp852, "CP852", "CP852", 0x40},
    {CodePage::Cp852, "CP852", "CP852", 0x87},
    {CodePage::Cp437, "CP437", "CP437", 0x09},
    {CodePage::Cp437, "CP437", "CP437", 0x0B},
    {CodePage::Cp437, "CP437", "CP437", 0x0D},
    {CodePage::Cp437, "CP437", "CP437", 0x0F},
    {CodePage::Cp437, "CP437", "CP437", 0x11},
    {CodePage::Cp437, "CP437", "CP437", 0x15},
    {CodePage::Cp437, "CP437", "CP437", 0x18},
    {CodePage::Cp437, "CP437", "CP437", 0x19},
    {CodePage::Cp437, "CP437", "CP437", 0x1B},
    {CodePage::Cp850, "CP850", "CP850", 0x0A},
    {CodePage::Cp850, "CP850", "CP850", 0x0E},
    {CodePage::Cp850, "CP850", "CP850", 0x10},
    {CodePage::Cp850, "CP850", "CP850", 0x12},
    {CodePage::Cp850, "CP850", "CP850", 0x14},
    {CodePage::Cp850, "CP850", "CP850", 0x16},
    {CodePage::Cp850, "CP850", "CP850", 0x1A},
    {CodePage::Cp850, "CP850", "CP850", 0x1D},
    {CodePage::Cp850, "CP850", "CP850", 0x25},
    {CodePage::Cp850, "CP850", "CP850", 0x37},
    {CodePage::Cp865, "CP865", "CP865", 0x08},
    {CodePage::Cp865, "CP865", "CP865", 0x17},
    {CodePage::Cp863, "CP863", "CP863", 0x1C},
    {CodePage::Cp866, "CP866", "CP866", 0x26},
    {CodePage::Cp737, "CP737", "CP737", 0x86},
    {CodePage::Cp857, "CP857", "CP857", 0x88},
    {CodePage::Windows1252, "CP1252", "Windows-1252", 0x58},
    {CodePage::Windows1252, "CP1252", "Windows-1252", 0x59},
};

// Drivers of pages outside the list above, taken on by name when a table names them.
constexpr struct {
    std::uint8_t driver;
    const char* iconvName;
} kNamedDrivers[] = {
    {0x13, "CP932"}, {0x4D, "CP936"}, {0x4E, "CP949"}, {0x4F, "CP950"}, {0x50, "CP874"},
    {0x78, "CP950"}, {0x79, "CP949"}, {0x7A, "CP936"}, {0x7B, "CP932"}, {0x7C, "CP874"},
};

// Pages taken on by name: CodePage values from kFirstNamed on index this list, which only grows.
constexpr int kFirstNamed = 1000;
struct NamedPage {
    QByteArray iconvName;
    bool multiByte = false;
};
// Guards namedPages. A deque keeps element addresses valid across push_back, so a pointer from
// namedPage stays usable after the lock is released.
std::mutex namedLock;
std::deque<NamedPage> namedPages;

// Built-in values give a negative index and values past the list give nullptr. CodePage(1002) maps
// to namedPages[2].
const NamedPage* namedPage(CodePage page)
{
    const int i = int(page) - kFirstNamed;
    std::lock_guard guard(namedLock);
    return i >= 0 && i < int(namedPages.size()) ? &namedPages[size_t(i)] : nullptr;
}

// Returns the first row for the page, whose driver is the one written. A value with no row throws,
// so named pages must be handled before this is called.
const PageInfo& info(CodePage page)
{
    for (const auto& p : kPages)
        if (p.page == page)
            return p;
    throw std::logic_error("unknown code page");
}

QByteArray iconvNameOf(CodePage page)
{
    if (const NamedPage* named = namedPage(page))
        return named->iconvName;
    return info(page).iconvName;
}

// One of our pages by any of its usual names: "CP1250", "WINDOWS-1250", "1250".
std::optional<CodePage> knownPage(const QByteArray& upper)
{
    // "UTF8" and "65001" are extra aliases, while "UTF-8" matches its own row.
    if (upper == "UTF8" || upper == "65001")
        return CodePage::Utf8;
    // "1252" matches CP1252 with the "CP" prefix removed, and "WINDOWS-1252" matches the
    // uppercased display name. MACINTOSH has no numeric form.
    for (const auto& p : kPages) {
        const QByteArray iconvName(p.iconvName);
        if (upper == iconvName || upper == QByteArray(p.displayName).toUpper()
            || (iconvName.startsWith("CP") && upper == iconvName.mid(2)))
            return p.page;
    }
    return std::nullopt;
}

// One byte through iconv on its own: 0 with its character, or why not (EINVAL: a lead byte waiting
// for the rest of its character; EILSEQ: a byte the page leaves undefined).
int convertByte(iconv_t cd, int b, char16_t& out)
{
    char in = static_cast<char>(b);
    char* inp = &in;
    size_t inLeft = 1;
    out = 0;
    char* outp = reinterpret_cast<char*>(&out);
    size_t outLeft = sizeof out;
    // Resets the shift state so each byte is judged alone. Any errno other than the two named
    // above is also returned as nonzero.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
        return errno;
    // A conversion that succeeds but writes no character counts as undefined.
    return outLeft != 0 ? EILSEQ : 0;
}

// Whether iconv converts the page, and how: nullopt for a page that does not keep ASCII as it is
// (UTF-16, EBCDIC), which a table's blank padding and numbers rely on.
std::optional<NamedPage> probe(const QByteArray& iconvName)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    NamedPage page{iconvName, false};
    bool asciiKept = true;
    for (int b = 0; b < 256; ++b) {
        char16_t out = 0;
        const int error = convertByte(cd, b, out);
        // A byte that leaves iconv waiting for more input marks the page as multi-byte.
        page.multiByte = page.multiByte || error == EINVAL;
        // Only printable ASCII (0x20 to 0x7E) must come out unchanged. From UTF-16, a lone 0x41 is
        // incomplete, which rejects the page.
        if (b >= 0x20 && b < 0x7F && (error != 0 || out != char16_t(b)))
            asciiKept = false;
    }
    iconv_close(cd);
    if (!asciiKept)
        return std::nullopt;
    return page;
}

// Converts with iconv; a byte sequence the page does not define becomes U+FFFD.
QString iconvDecode(const QByteArray& iconvName, QByteArrayView bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no code page " + iconvName.toStdString());
    std::u16string out(size_t(bytes.size()) + 1, u'\0');
    char* inp = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* outp = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        // A call that returns normally has converted all remaining input.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break;  // never: no page yields more characters than bytes
        ++inp;
        --inLeft;
        *reinterpret_cast<char16_t*>(outp) = u'\uFFFD';
        outp += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
    }
    iconv_close(cd);
    // The length comes from how far outp advanced, not from the buffer size.
    return QString::fromUtf16(out.data(), qsizetype((reinterpret_cast<char16_t*>(outp) - out.data())));
}

// Converts with iconv; `bad` receives the index of the first character the page lacks, or -1.
QByteArray iconvEncode(const QByteArray& iconvName, QStringView text, qsizetype* bad)
{
    *bad = -1;
    iconv_t cd = iconv_open(iconvName.constData(), "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no code page " + iconvName.toStdString());
    // Allows 4 bytes per UTF-16 unit, plus 8 for the closing shift sequence.
    QByteArray out(text.size() * 4 + 8, Qt::Uninitialized);
    char* inp = reinterpret_cast<char*>(const_cast<QChar*>(text.data()));
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    // The second call flushes the shift state of stateful pages.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)
        || iconv(cd, nullptr, nullptr, &outp, &outLeft) == static_cast<size_t>(-1))
        *bad = (inp - reinterpret_cast<const char*>(text.data())) / qsizetype(sizeof(char16_t));
    iconv_close(cd);
    // After a failure the result holds only the converted prefix.
    out.truncate(outp - out.data());
    return out;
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
        char16_t out = 0;
        // Bytes the page leaves undefined map to the C1 control of the same value, as Windows does.
        if (convertByte(cd, b, out) != 0)
            out = static_cast<char16_t>(b);
        t.toUnicode[b] = out;
    }
    iconv_close(cd);
    // Iterating downward means the lowest byte is inserted last and overwrites. If 0x80 and 0x90
    // decoded alike, encoding gives 0x80.
    for (int b = 255; b >= 0; --b)  // lowest byte wins where two bytes decode alike
        t.fromUnicode.insert(t.toUnicode[b], static_cast<std::uint8_t>(b));
    return t;
}

// Builds each page's table under the lock on first use, keyed by the page value.
const SingleByteTable& table(CodePage page)
{
    static std::mutex lock;
    static QHash<int, SingleByteTable> tables;
    std::lock_guard guard(lock);
    auto it = tables.find(int(page));
    if (it == tables.end())
        it = tables.insert(int(page), buildTable(iconvNameOf(page).constData()));
    return *it;
}

}  // namespace

CodePageError::CodePageError(const QString& message, QChar character)
    : std::runtime_error(message.toStdString()), m_character(character)
{
}

// A named page shows its uppercased iconv name, such as "ISO-8859-2".
QString codePageName(CodePage page)
{
    if (const NamedPage* named = namedPage(page))
        return QString::fromLatin1(named->iconvName);
    return QString::fromLatin1(info(page).displayName);
}

// Every built-in page except Utf8 is single-byte.
bool isMultiByte(CodePage page)
{
    const NamedPage* named = namedPage(page);
    return page == CodePage::Utf8 || (named && named->multiByte);
}

std::optional<CodePage> codePageByName(QStringView name)
{
    // " cp1250 " becomes "CP1250". Characters outside Latin-1 cannot match any iconv name.
    const QByteArray upper = name.trimmed().toLatin1().toUpper();
    if (upper.isEmpty())
        return std::nullopt;
    if (auto page = knownPage(upper))
        return page;
    const bool number = std::all_of(upper.begin(), upper.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Digits alone get a "CP" prefix, so "932" is looked up as "CP932".
    const QByteArray iconvName = number ? "CP" + upper : upper;
    {
        std::lock_guard guard(namedLock);
        for (size_t i = 0; i < namedPages.size(); ++i)
            if (namedPages[i].iconvName == iconvName)
                return CodePage(kFirstNamed + int(i));
    }
    // probe opens iconv and converts 256 bytes, so it runs outside the lock, hence the second
    // search.
    auto page = probe(iconvName);
    if (!page)
        return std::nullopt;
    std::lock_guard guard(namedLock);
    for (size_t i = 0; i < namedPages.size(); ++i)  // another thread may have added it meanwhile
        if (namedPages[i].iconvName == iconvName)
            return CodePage(kFirstNamed + int(i));
    namedPages.push_back(*page);
    // The first page taken on gets value 1000, the next 1001.
    return CodePage(kFirstNamed + int(namedPages.size()) - 1);
}

QString decode(CodePage page, QByteArrayView bytes)
{
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    if (isMultiByte(page))
        return iconvDecode(iconvNameOf(page), bytes);
    const auto& t = table(page);
    // In a single-byte page each byte yields one UTF-16 unit, so the lengths match.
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
    if (isMultiByte(page)) {
        qsizetype bad = -1;
        iconvEncode(iconvNameOf(page), text, &bad);
        return bad;
    }
    // Checks each UTF-16 unit against the reverse table. Undefined bytes decode to C1 controls, so
    // those controls count as encodable.
    const auto& t = table(page);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!t.fromUnicode.contains(text[i].unicode()))
            return i;
    return -1;
}

QByteArray encode(CodePage page, QStringView text)
{
    // Checking first means the conversions below never meet a missing character. The value()
    // lookup's default of 0 therefore cannot stand for a failure.
    const qsizetype bad = firstUnencodable(page, text);
    if (bad >= 0) {
        // "€" in CP437 gives "The character "€" (U+20ac) cannot be stored in code page CP437.",
        // with the hex in lowercase.
        const QChar c = text[bad];
        throw CodePageError(QStringLiteral("The character \"%1\" (U+%2) cannot be stored in code page %3.")
                                .arg(c)
                                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                .arg(codePageName(page)),
                            c);
    }
    if (page == CodePage::Utf8)
        return text.toUtf8();
    if (isMultiByte(page)) {
        qsizetype bad = -1;
        // Multi-byte pages run iconv twice, once in the check and once here.
        return iconvEncode(iconvNameOf(page), text, &bad);
    }
    const auto& t = table(page);
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(t.fromUnicode.value(text[i].unicode()));
    return out;
}

// The Utf8 row is skipped, so driver 0 yields nullopt. A named driver such as 0x7B goes to
// codePageByName("CP932"), which reuses the value it assigned before and gives nullopt if iconv
// lacks the page.
std::optional<CodePage> codePageForLanguageDriver(std::uint8_t driver)
{
    for (const auto& p : kPages)
        if (p.driver == driver && p.page != CodePage::Utf8)
            return p.page;
    for (const auto& d : kNamedDrivers)
        if (d.driver == driver)
            return codePageByName(QString::fromLatin1(d.iconvName));
    return std::nullopt;
}

std::uint8_t languageDriverForCodePage(CodePage page)
{
    // Named pages give 0. A built-in page gives its first row's byte, so Windows1252 is written as
    // 0x03, not 0x57.
    return namedPage(page) ? 0 : info(page).driver;
}

}  // namespace platform
