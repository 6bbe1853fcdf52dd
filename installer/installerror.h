// A step of the installation or the removal that could not be done; the message names the file.
#pragma once

#include <QString>

#include <stdexcept>

namespace installer {

class TInstallError : public std::runtime_error {
public:
    explicit TInstallError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

}  // namespace installer
