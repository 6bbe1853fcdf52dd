// Icons and type names of a file dialog taken from the file name alone. The stock provider reads a
// file's first bytes to tell its type, and a special file (/proc/kmsg, a device) can keep that read
// waiting for ever, with the dialog and the program behind it.
#pragma once

#include <QFileIconProvider>

namespace core {

class TNameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace core
