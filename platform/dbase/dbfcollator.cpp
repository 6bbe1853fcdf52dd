/*
 * Wraps one ICU collator for Czech and turns text into byte sort keys. Spaces are set as
 * non-ignorable and comparison runs at tertiary strength. czech() hands out one instance per
 * thread, built the first time that thread asks. The constructor throws when ICU cannot open the
 * Czech locale, and the destructor closes the collator.
 */
#include "platform/dbase/dbfcollator.h"

#include <unicode/ucol.h>

#include <stdexcept>

namespace platform {

struct DbfCollator::Impl {
    UCollator* collator = nullptr;
};

const DbfCollator& DbfCollator::czech()
{
    thread_local DbfCollator collator;
    return collator;
}

DbfCollator::DbfCollator() : d(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    d->collator = ucol_open("cs", &status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no Czech collation");
    // Spaces pad fixed-width key parts and must order below every letter and digit, as in dBase.
    ucol_setAttribute(d->collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(d->collator, UCOL_STRENGTH, UCOL_TERTIARY, &status);
}

DbfCollator::~DbfCollator()
{
    ucol_close(d->collator);
}

QByteArray DbfCollator::sortKey(QStringView text) const
{
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const int32_t length = int32_t(text.size());
    // Starts with a guess of three bytes per UTF-16 unit plus eight, and at least 32.
    // ucol_getSortKey returns the full length it needs, counting the terminating zero, even when
    // the buffer was too small.
    QByteArray key(std::max<qsizetype>(32, text.size() * 3 + 8), Qt::Uninitialized);
    int32_t needed = ucol_getSortKey(d->collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                                     int32_t(key.size()));
    // The key is built a second time only when the guess was short, in a buffer of exactly the
    // reported size.
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(d->collator, chars, length, reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    key.truncate(needed > 0 ? needed - 1 : 0);  // without the terminating zero
    return key;
}

}  // namespace platform
