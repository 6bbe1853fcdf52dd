// Why an update run stopped: a text of LANG.dbf section "main" for the user, with a detail (a file
// name, the transfer's or the engine's message) in place of its "%s", and the same in English for
// the log.
#pragma once

#include <QString>

#include <stdexcept>

namespace core {

class TUpdateError : public std::runtime_error {
public:
    TUpdateError(const QString& langKey, const QString& detail)
        : std::runtime_error((langKey + QStringLiteral(": ") + detail).toStdString()), m_langKey(langKey), m_detail(detail)
    {
    }
    const QString& LangKey() const { return m_langKey; }
    const QString& Detail() const { return m_detail; }

private:
    QString m_langKey;
    QString m_detail;
};

}  // namespace core
