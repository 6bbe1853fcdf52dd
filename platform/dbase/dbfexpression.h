// dBase expressions of index keys and FOR clauses: column names, string concatenation with "+",
// STR(n[,len[,dec]]), UPPER, SUBSTR, TRIM, RTRIM, LTRIM, DTOS, VAL, DELETED(), comparisons
// (= == <> # != < <= > >=), .AND. .OR. .NOT., literals ("x", 'x', numbers, .T. .F.), any letter case.
#pragma once

#include "platform/dbase/dbffield.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

enum class DbfValueType { Character, Numeric, Date, Logical };

// The result of an expression. Character values keep their padding (a C(10) column gives ten
// characters), as dBase key expressions rely on fixed widths.
struct DbfValue {
    DbfValueType type = DbfValueType::Character;
    QString text;
    double number = 0;   // Numeric; Date as a Julian day number (0 for a blank date)
    bool logical = false;
};

// What an expression reads: one column of the record being evaluated.
class DbfValueSource {
public:
    virtual ~DbfValueSource() = default;
    // Character columns padded to their width; blank numbers 0; blank dates Julian day 0.
    virtual DbfValue fieldValue(int field) const = 0;
    virtual bool deleted() const = 0;
};

class DbfExpression {
public:
    // Throws DbfError(Invalid) naming fileName for a syntax error or an unknown column.
    static DbfExpression parse(const QString& text, const QList<DbfField>& fields,
                               const QString& fileName = {});

    DbfExpression(const DbfExpression&);
    DbfExpression& operator=(const DbfExpression&);
    DbfExpression(DbfExpression&&) noexcept;
    DbfExpression& operator=(DbfExpression&&) noexcept;
    ~DbfExpression();

    const QString& text() const { return m_text; }
    DbfValueType type() const;
    // Width of a character result (padded key length); 8 for dates, the STR width for numbers.
    int length() const;
    // Columns the expression reads, in order of first use.
    const QList<int>& fields() const { return m_fields; }

    DbfValue evaluate(const DbfValueSource& source) const;

    // The columns of an expression that only joins character columns with "+" ("VERSION+CISLO+NR",
    // "NAZEV"), in order; empty for any other expression. Keys of such expressions are built
    // without evaluating the tree.
    QList<int> joinedCharacterFields() const;

    struct Node;

private:
    DbfExpression() = default;
    QString m_text;
    std::shared_ptr<const Node> m_root;
    QList<int> m_fields;
};

}  // namespace platform
