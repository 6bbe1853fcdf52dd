/*
 * Keeps the message and the file name apart, while what() and text() both give the message, a line
 * break, "File: " and the path.
 */
#include "platform/dbase/dbferror.h"

namespace platform {

DbfError::DbfError(Kind kind, const QString& fileName, const QString& message)
    : std::runtime_error((message + QStringLiteral("\nFile: ") + fileName).toStdString()),
      m_kind(kind),
      m_fileName(fileName),
      m_message(message)
{
}

QString DbfError::text() const
{
    return m_message + QStringLiteral("\nFile: ") + m_fileName;
}

}  // namespace platform
