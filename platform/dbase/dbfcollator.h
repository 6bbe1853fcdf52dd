// Czech collation of character keys (ICU): letters first, then accents, then case; the sort keys
// compare as plain bytes, so ordering a tag is a memcmp.
#pragma once

#include <QByteArray>
#include <QStringView>

#include <memory>

namespace platform {

class DbfCollator {
public:
    // The process's one collator for a thread; ICU collators are not shared across threads.
    static const DbfCollator& czech();

    DbfCollator();
    ~DbfCollator();
    DbfCollator(const DbfCollator&) = delete;
    DbfCollator& operator=(const DbfCollator&) = delete;

    QByteArray sortKey(QStringView text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform
