// Index tags. Definitions live in the .mdx production index; the keys themselves are built in
// memory when a table opens and kept current by every write through the engine.
//
// Order: character keys by Czech collation (letters first, then accents, then case), numeric and
// date keys by value; equal keys in record order; a descending tag reverses the key order.
// Deleted records and records failing the FOR clause are not in a tag.
#pragma once

#include "platform/dbase/dbfexpression.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

class DbfRecord;

enum class DbfKeyType : char { Character = 'C', Numeric = 'N', Date = 'D' };

struct DbfTagDef {
    QString name;           // at most 10 characters; stored upper case
    QString expression;     // key expression ("VERSION+CISLO+NR", "str(ID,10)+str(ITEM,4)", "ID")
    QString forExpression;  // FOR clause; empty for none
    bool unique = false;    // only the first record of each key is in the tag
    bool descending = false;
    friend bool operator==(const DbfTagDef&, const DbfTagDef&) = default;
};

// A key to seek: what the tag's expression gives for a record buffer, or a text typed by a user.
struct DbfKey {
    DbfKeyType type = DbfKeyType::Character;
    QString text;        // character keys; exact matches compare these characters
    double number = 0;   // numeric keys, and date keys as a Julian day number
    QByteArray collated; // sort key of text; the tag makes it afresh for every seek
};

class DbfTag {
public:
    ~DbfTag();
    DbfTag(const DbfTag&) = delete;
    DbfTag& operator=(const DbfTag&) = delete;

    const DbfTagDef& def() const;
    const QString& name() const { return def().name; }
    DbfKeyType keyType() const;
    const DbfExpression& keyExpression() const;
    int keyLength() const;  // bytes of a key in the .mdx

    // Ordered iteration: positions 0 .. count() - 1.
    int count() const;
    int recNoAt(int position) const;
    DbfKey keyAt(int position) const;
    // Position of a record in this tag, or -1 when it is not in it.
    int positionOf(int recNo) const;

    // The key that the tag's expression gives for a buffer (for seeks built from column values:
    // set the key columns of a blank record, leave the others blank).
    DbfKey keyFor(const DbfRecord& record) const;
    // A key from a text typed by a user (character tags) or a number (numeric and date tags).
    DbfKey keyFromText(const QString& text) const;
    DbfKey keyFromNumber(double number) const;

    // First position whose key orders at or after the key; count() when there is none.
    int seekNearest(const DbfKey& key) const;
    // First position whose key equals the key character for character (numeric keys: by value);
    // with partial, the first whose key begins with it. -1 when there is none.
    int seekExact(const DbfKey& key, bool partial = false) const;

    struct Impl;

    explicit DbfTag(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *m; }  // the engine's own access

private:
    std::unique_ptr<Impl> m;
};

}  // namespace platform
