// Failures of the report layer. Each carries the name of its kind, the way the console converter
// reports an uncaught failure ("Exception <kind>: <message>").
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class EReportError : public std::runtime_error {
public:
    EReportError(const char* kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    const char* kind() const { return m_kind; }

private:
    const char* m_kind;
};

// A file could not be opened for reading.
inline EReportError EFOpenError(const std::string& m) { return EReportError("EFOpenError", m); }
// A file could not be created or written.
inline EReportError EFCreateError(const std::string& m) { return EReportError("EFCreateError", m); }
// A saved report file is damaged or of another kind.
inline EReportError EReadError(const std::string& m) { return EReportError("EReadError", m); }

}  // namespace platform
