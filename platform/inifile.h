// Settings files with the semantics of Windows profile files: case-insensitive sections and keys,
// the first occurrence wins, defaults when missing, booleans written as 1/0 and read as any non-zero
// number. Changes are kept in memory and written atomically (temporary file and rename) by UpdateFile
// or when the object is destroyed. Comments and the order of lines survive a rewrite.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace platform {

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    qint64 ReadInt64(const QString& section, const QString& key, qint64 defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

    // A value with blanks or a quote pair around it is stored quoted, so it reads back as written.
    // Throws std::invalid_argument for a line break in the value or a name the file cannot hold.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteInt64(const QString& section, const QString& key, qint64 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;        // key names
    QStringList ReadSectionValues(const QString& section) const;  // "key=value" lines
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes pending changes; throws std::runtime_error naming the file when it cannot.
    void UpdateFile();

private:
    struct Line {
        QString text;     // the line as read or written
        QString section;  // for a section header: its name
        QString key;      // for a key line: its name
        QString value;
    };
    enum class Encoding { Windows1250, Utf8 };

    void load();
    qsizetype findSection(const QString& section) const;
    qsizetype findKey(const QString& section, const QString& key) const;
    qsizetype sectionEnd(qsizetype header) const;
    const QString* value(const QString& section, const QString& key) const;

    QString m_fileName;
    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Windows1250;
    bool m_dirty = false;
};

// Integer parsing of the settings files: decimal, $hex or 0x hex, optional sign; nullopt otherwise.
std::optional<qint64> ParseIniInteger(const QString& text);

}  // namespace platform
