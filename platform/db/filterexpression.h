// Dataset filters in the engine's syntax: column op literal, joined by AND, OR, NOT and parentheses.
// Literals are 'text', "text", numbers, TRUE and FALSE. A literal is read in the column's type: a
// number compared with a character column compares as its text (VERSION=2011), a text compared with
// a numeric column as its number. Texts compare exactly, without trailing blanks; a text literal
// ending in "*" matches by prefix.
#pragma once

#include "platform/db/tfield.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

class FilterExpression {
public:
    using FieldLookup = std::function<const TField*(const QString& name)>;
    using ValueGetter = std::function<QVariant(int field)>;

    // Throws EDatabaseError for a syntax error or an unknown column.
    static std::unique_ptr<FilterExpression> parse(const QString& text, const FieldLookup& fields);

    bool matches(const ValueGetter& value) const { return m_test(value); }

private:
    std::function<bool(const ValueGetter&)> m_test;
};

}  // namespace platform
