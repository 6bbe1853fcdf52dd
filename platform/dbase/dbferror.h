// The one error type of the dBase engine. Every failure names the file it concerns, so that the
// message a user sees says which table is damaged, locked or missing.
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

class DbfError : public std::runtime_error {
public:
    enum class Kind {
        Io,             // the system refused a read or write
        NotFound,       // the table or one of its files is missing
        Damaged,        // a file does not hold what its header or pointers promise
        Busy,           // an exclusive operation met another holder, or an open met an exclusive one
        IndexNotFound,  // "Index does not exist." (callers react to this text)
        TooManyFiles,   // "Too many open files." (callers react to this text)
        Encoding,       // a character the table's code page cannot hold
        Invalid,        // a bad argument: unknown column, bad expression, value too wide, read-only table
    };

    DbfError(Kind kind, const QString& fileName, const QString& message);

    Kind kind() const { return m_kind; }
    const QString& fileName() const { return m_fileName; }
    // The message without the file name.
    const QString& message() const { return m_message; }
    // What a message box shows: the message, a line break and "File: " with the path.
    QString text() const;

private:
    Kind m_kind;
    QString m_fileName;
    QString m_message;
};

}  // namespace platform
