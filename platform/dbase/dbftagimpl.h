// Inside of a tag: the key of every record and the order of the records in the tag. The table
// feeds it every record change; nothing here touches a file.
#pragma once

#include "platform/dbase/dbfheader.h"
#include "platform/dbase/dbftag.h"

#include <optional>
#include <vector>

namespace platform {

struct DbfTag::Impl {
    struct Stored {
        QString text;         // character keys, padded to the key length
        QByteArray collated;  // sort key of text without its trailing blanks
        quint64 prefix = 0;   // the first bytes of collated, to settle most comparisons at once
        double number = 0;    // numeric and date keys
        bool present = false; // in the tag (not deleted, FOR clause true)
        bool plain = false;   // collated holds the plain bytes of text (see Impl::plain)
    };

    DbfTagDef def;
    DbfExpression key;
    std::optional<DbfExpression> condition;
    std::shared_ptr<const DbfLayout> layout;
    DbfKeyType keyType = DbfKeyType::Character;
    int textLength = 0;             // characters of a character key
    QList<int> joined;              // columns of a key that only joins character columns
    // Keys made only of digits, blanks and "-./" order in Czech collation exactly as their
    // characters do, so while every key of a tag is such a key, its bytes serve as the sort key and
    // the collator is not asked. The first other key turns the whole tag to collation keys.
    bool plain = true;
    std::vector<int> order;         // record numbers in key order
    std::vector<Stored> keys;       // by record number - 1

    Impl(const DbfTagDef& d, std::shared_ptr<const DbfLayout> l);

    void evaluateKey(const char* record, Stored& s) const;  // text or number, no sort key
    Stored compute(const char* record) const;
    DbfKey toKey(const Stored& s) const;
    void complete(DbfKey& k);
    void setCollated(Stored& s) const;
    void leavePlain();  // every key to collation keys, the order sorted again
    // <0, 0, >0: how the stored key of recNo orders against k (record number not counted).
    int compare(int recNo, const DbfKey& k) const;
    bool less(int a, int b) const;
    int lowerBound(const DbfKey& completed) const;  // first position at or after the key

    void rebuild(const char* records, int count, int recordLength);
    // A rebuild in two steps, so that the keys of a large table are computed by several threads:
    // reset, then computeRange over parts of the records, then sortOrder.
    void reset(int count);
    void computeRange(const char* records, int from, int to, int recordLength);
    void sortOrder();
    void update(int recNo, const char* record);  // record == nullptr: drop it from the tag
    void resize(int count);
    void dedupe();  // unique tags keep the first record of each key
};

// A tag built over a table's layout; throws DbfError(Invalid) for a bad expression.
std::unique_ptr<DbfTag> makeDbfTag(const DbfTagDef& def, std::shared_ptr<const DbfLayout> layout);

}  // namespace platform
