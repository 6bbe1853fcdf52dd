/*
 * Reads and writes a Windows-style settings file, held in memory as its lines. load splits the
 * file into lines; each keeps its raw text and, for headers and key lines, the parsed section, key
 * and value. Lookups scan those lines from the start, ignoring case, and use only the first
 * section of a given name. Writes edit or insert lines and set m_dirty. UpdateFile, called
 * directly or by the destructor, writes every line back with CRLF endings through QSaveFile, so
 * comments and blank lines survive. The encoding found on load is kept unless a character does not
 * fit Windows-1250.
 */
#include "platform/inifile.h"

#include "platform/codepage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>
#include <stdexcept>

namespace platform {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquote(QString v)
{
    v = v.trimmed();
    // Removes one matching pair only, so a value that storedValue wrapped in an extra pair comes
    // back with its own quotes.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// The line a value is stored as: blanks around it, or a quote pair around it, would be taken away by
// the reader, so such a value is written inside one more pair of quotes.
QString storedValue(const QString& value)
{
    const bool quotedAlready = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                               && value.back() == value.front();
    // A value with a leading or trailing blank, or one already in quotes such as "x", gets one
    // more pair. On reading, unquote removes exactly that pair and returns the value as it was
    // written.
    if (value != value.trimmed() || quotedAlready)
        return u'"' + value + u'"';
    return value;
}

// A line break would end the line and let the rest start a section or key of its own.
void checkWritable(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    auto fault = [&](const char* why) {
        return std::invalid_argument(QStringLiteral("Cannot store [%1] %2 in the settings file %3: %4")
                                         .arg(section, key, fileName, QLatin1StringView(why))
                                         .toStdString());
    };
    auto hasBreak = [](const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (hasBreak(value))
        throw fault("the value holds a line break.");
    // load takes a line starting with [ as a header and one starting with ; as a comment, ends a
    // section name at its first ], and splits a key line at its first =, so such names could not
    // be read back.
    if (hasBreak(section) || hasBreak(key) || section.contains(u']') || key.trimmed().isEmpty()
        || key.contains(u'=') || key.trimmed().startsWith(u'[') || key.trimmed().startsWith(u';'))
        throw fault("the section or key name cannot be stored.");
}

}  // namespace

std::optional<qint64> ParseIniInteger(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    // Example: "-$1F" loses its sign and then its $, and "1F" read in base 16 gives 31, returned
    // as -31.
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // A second sign, as in "--5" or "$-5", is rejected here rather than passed to toLongLong.
    if (t.isEmpty() || t.front() == u'-' || t.front() == u'+')
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    // Non-digits, or a magnitude beyond the qint64 range, fail here.
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    load();
}

TIniFile::~TIniFile()
{
    // The destructor saves only when something changed, and a failure is logged instead of being
    // thrown out of it.
    if (!m_dirty)
        return;
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

void TIniFile::load()
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;  // a missing file reads as empty, as on Windows
    QByteArray bytes = f.readAll();
    QString text;
    // A UTF-8 byte-order mark decides the encoding and is not part of the text.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // Legacy files are Windows-1250; a file that is valid UTF-8 with letters above ASCII is UTF-8.
        auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString asUtf8 = toUtf16(bytes);
        const bool validUtf8 = !toUtf16.hasError();
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        // Pure ASCII reads the same either way and leaves m_encoding as it is, so a later save
        // does not switch such a file to UTF-8.
        if (validUtf8 && !ascii) {
            m_encoding = Encoding::Utf8;
            text = asUtf8;
        } else {
            text = decode(CodePage::Windows1250, bytes);
        }
    }
    QString current;
    const auto lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        // A file that ends in a line break leaves one empty piece after the split, and that piece
        // is not a line.
        if (i == lines.size() - 1 && raw.isEmpty())
            break;
        Line line{raw, {}, {}, {}};
        const QString t = raw.trimmed();
        // A header's name is what lies between [ and the first ], trimmed; anything after the ] is
        // ignored. Comments, blank lines and other lines keep a null section and no key, only
        // their text.
        if (t.startsWith(u'[') && t.contains(u']')) {
            current = t.mid(1, t.indexOf(u']') - 1).trimmed();
            line.section = current;
        } else if (!t.startsWith(u';') && t.contains(u'=')) {
            const auto eq = t.indexOf(u'=');
            line.key = t.left(eq).trimmed();
            // Key and value come from the trimmed line, so blanks around either are dropped before
            // unquoting.
            line.value = unquote(t.mid(eq + 1));
            line.section = current;
        }
        m_lines.push_back(std::move(line));
    }
}

qsizetype TIniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i)
        if (m_lines[i].key.isEmpty() && !m_lines[i].section.isNull() && m_lines[i].text.trimmed().startsWith(u'[')
            && sameName(m_lines[i].section, section))
            return i;
    return -1;
}

qsizetype TIniFile::findKey(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    // Only the first section with that name is searched, and its first matching key wins.
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (!m_lines[i].key.isEmpty() && sameName(m_lines[i].key, key))
            return i;
    return -1;
}

qsizetype TIniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // A section runs to the next header line or the end of the file; comments and blank lines
    // inside it belong to it.
    while (i < qsizetype(m_lines.size()) && !(m_lines[i].key.isEmpty() && m_lines[i].text.trimmed().startsWith(u'[')))
        ++i;
    return i;
}

const QString* TIniFile::value(const QString& section, const QString& key) const
{
    const qsizetype i = findKey(section, key);
    return i < 0 ? nullptr : &m_lines[i].value;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* v = value(section, key);
    return v ? *v : defaultValue;
}

qint64 TIniFile::ReadInt64(const QString& section, const QString& key, qint64 defaultValue) const
{
    const QString* v = value(section, key);
    if (!v)
        return defaultValue;
    return ParseIniInteger(*v).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const qint64 v = ReadInt64(section, key, defaultValue);
    // A value outside the int range, such as 3000000000, gives the default rather than wrapping.
    return (v < INT_MIN || v > INT_MAX) ? defaultValue : int(v);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any non-zero integer is true; text that is not an integer gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    const QString* v = value(section, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    QString t = v->trimmed();
    // A comma is taken as a decimal point too, so 1,5 reads as 1.5.
    t.replace(u',', u'.');
    const double d = t.toDouble(&ok);
    return ok ? d : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // The check comes before any change, so a refused write leaves the lines as they were.
    checkWritable(m_fileName, section, key, value);
    const QString text = key + u'=' + storedValue(value);
    const qsizetype at = findKey(section, key);
    if (at >= 0) {
        // An equal value changes nothing and does not mark the file dirty; the line keeps its old
        // text.
        if (m_lines[at].value == value)
            return;
        m_lines[at].text = text;
        m_lines[at].value = value;
    } else {
        qsizetype header = findSection(section);
        if (header < 0) {
            // A new section is appended at the end, set apart from the previous line by one blank
            // line.
            if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
                m_lines.push_back({QString(), {}, {}, {}});
            m_lines.push_back({u'[' + section + u']', section, {}, {}});
            header = qsizetype(m_lines.size()) - 1;
        }
        // After the section's last key line, before the blank lines that separate it from the next one.
        qsizetype pos = sectionEnd(header);
        // Example: for the lines [A], x=1, a blank line and [B], sectionEnd gives 3, the [B] line,
        // and pos backs up to 2, so the new key lands after x=1 and the blank line stays before
        // [B].
        while (pos > header + 1 && m_lines[pos - 1].text.trimmed().isEmpty())
            --pos;
        m_lines.insert(m_lines.begin() + pos, Line{text, m_lines[header].section, key, value});
    }
    m_dirty = true;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteInt64(const QString& section, const QString& key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    // Fifteen significant digits; QString::number writes a point whatever the locale.
    WriteString(section, key, QString::number(value, 'g', 15));
}

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    // Each section is listed once, in file order, under the spelling of its first header.
    for (const auto& l : m_lines)
        if (l.key.isEmpty() && l.text.trimmed().startsWith(u'[')
            && !out.contains(l.section, Qt::CaseInsensitive))
            out << l.section;
    return out;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const qsizetype header = findSection(section);
    if (header < 0)
        return out;
    // Keys of the first section only, each listed once, in file order.
    for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
        if (!m_lines[i].key.isEmpty() && !out.contains(m_lines[i].key, Qt::CaseInsensitive))
            out << m_lines[i].key;
    return out;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    for (const QString& key : ReadSection(section))
        out << key + u'=' + ReadString(section, key, QString());
    return out;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

void TIniFile::EraseSection(const QString& section)
{
    qsizetype header;
    // This repeats because a section name may appear more than once. Each pass removes one header
    // with every line up to the next header, comments and blank lines included.
    while ((header = findSection(section)) >= 0) {
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
        m_dirty = true;
    }
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    qsizetype at;
    // findKey searches only the first section of that name, so this removes every duplicate of the
    // key there.
    while ((at = findKey(section, key)) >= 0) {
        m_lines.erase(m_lines.begin() + at);
        m_dirty = true;
    }
}

void TIniFile::UpdateFile()
{
    if (!m_dirty)
        return;
    QString text;
    for (const auto& l : m_lines)
        text += l.text + QLatin1String("\r\n");
    QByteArray bytes;
    // Windows-1250 is kept only while every character fits it. Otherwise the file becomes UTF-8
    // with a byte-order mark and stays UTF-8 for later saves.
    if (m_encoding == Encoding::Windows1250 && firstUnencodable(CodePage::Windows1250, text) < 0) {
        bytes = encode(CodePage::Windows1250, text);
    } else {
        m_encoding = Encoding::Utf8;
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
    }
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the old file as it was, and m_dirty stays set.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write the settings file %1: %2").arg(m_fileName, f.errorString()).toStdString());
    m_dirty = false;
}

}  // namespace platform
