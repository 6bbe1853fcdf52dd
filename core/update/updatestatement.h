// The statements an update list may carry, read into a structure and never executed as text:
//   UPDATE adr SET <column> = <value> [, ...] WHERE VERSION = '..' AND CISLO = '..' AND NR = '..'
//   INSERT INTO adr (<column>, ...) VALUES (<value>, ...)   -- the columns include the three keys
//   DELETE FROM adr WHERE VERSION = '..' AND CISLO = '..' AND NR = '..'
// The table may be written adr or adr.dbf, keywords in any case, the key conditions in any order, and
// one ";" may end the statement. Values are quoted texts ('' for a quote), numbers, TRUE, FALSE and
// NULL. Anything else (another table, a second statement, a comment) is refused.
#pragma once

#include <QList>
#include <QString>

namespace core {

struct TSqlValue {
    enum class Type { Text, Number, Boolean, Null };
    Type type = Type::Null;
    QString text;  // the text, the number as written, or "T"/"F"
    bool operator==(const TSqlValue&) const = default;
};

struct TSubstanceKey {
    QString version;
    QString cislo;
    QString nr;
    bool operator==(const TSubstanceKey&) const = default;
};

struct TUpdateStatement {
    enum class Kind { Update, Insert, Delete };
    Kind kind = Kind::Update;
    TSubstanceKey key;
    // The columns written (upper case) with their values; for an insert the key columns too.
    QList<std::pair<QString, TSqlValue>> values;
};

// Throws TUpdateError naming what is wrong when the text is not one of the three shapes.
TUpdateStatement ParseUpdateStatement(const QString& text);

}  // namespace core
