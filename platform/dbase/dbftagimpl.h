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
    };

    DbfTagDef def;
    DbfExpression key;
    std::optional<DbfExpression> condition;
    std::shared_ptr<const DbfLayout> layout;
    DbfKeyType keyType = DbfKeyType::Character;
    int textLength = 0;             // characters of a character key
    std::vector<int> order;         // record numbers in key order
    std::vector<Stored> keys;       // by record number - 1

    Impl(const DbfTagDef& d, std::shared_ptr<const DbfLayout> l);

    Stored compute(const char* record) const;
    DbfKey toKey(const Stored& s) const;
    void complete(DbfKey& k) const;
    // <0, 0, >0: how the stored key of recNo orders against k (record number not counted).
    int compare(int recNo, const DbfKey& k) const;
    bool less(int a, int b) const;

    void rebuild(const char* records, int count, int recordLength);
    void update(int recNo, const char* record);  // record == nullptr: drop it from the tag
    void resize(int count);
    void dedupe();  // unique tags keep the first record of each key
};

// A tag built over a table's layout; throws DbfError(Invalid) for a bad expression.
std::unique_ptr<DbfTag> makeDbfTag(const DbfTagDef& def, std::shared_ptr<const DbfLayout> layout);

}  // namespace platform
