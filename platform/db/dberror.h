// Errors of the dataset layer (state errors, conversions, unknown fields). Engine errors keep their
// own type (DbfError) and texts, such as "Index does not exist.".
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace platform
