/*
 * Compiles a filter text such as NAME = 'AB*' and (PRICE > 10 or not PAID) into a predicate over
 * one record's values. A recursive-descent Parser reads OR over AND over NOT, with parentheses,
 * down to comparisons of one column with one literal. Each rule returns a std::function closure,
 * and the resulting tree becomes the FilterExpression's test. Columns are resolved through the
 * caller's FieldLookup while parsing, so the test captures field indexes and asks the ValueGetter
 * for values when it runs. A syntax error, unknown column or unsuitable literal throws
 * EDatabaseError quoting the whole text.
 */
#include "platform/db/filterexpression.h"

#include "platform/db/dberror.h"

#include <QDate>

namespace platform {

namespace {

using Test = std::function<bool(const FilterExpression::ValueGetter&)>;

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

struct Literal {
    enum class Kind { Text, Number, Bool } kind;
    QString text;
    double number = 0;
    bool boolean = false;
};

// Only trailing blanks are dropped; leading blanks stay significant.
QString rtrim(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// Turns a three-way result (negative, zero or positive) into the truth of the operator.
bool compareResult(int c, Op op)
{
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Le: return c <= 0;
    case Op::Gt: return c > 0;
    case Op::Ge: return c >= 0;
    }
    return false;
}

class Parser {
public:
    // m_fields is held by reference, which is enough because the parser lives only inside
    // FilterExpression::parse.
    Parser(const QString& text, const FilterExpression::FieldLookup& fields) : m_s(text), m_fields(fields) {}

    Test parse()
    {
        // After the top rule only whitespace may remain. Anything else is reported with up to ten
        // of its characters.
        Test t = orExpr();
        skipSpace();
        if (m_i < m_s.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s.mid(m_i, 10)));
        return t;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw EDatabaseError(QStringLiteral("Filter expression \"%1\": %2.").arg(m_s, what));
    }
    void skipSpace()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Matches a whole word case-insensitively. The word must not run on into a letter, digit or
    // underscore, so "order" is not read as OR followed by "der", nor "notes" as NOT.
    bool keyword(const char* word)
    {
        skipSpace();
        const QLatin1String w(word);
        if (m_s.mid(m_i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_i + w.size();
        if (end < m_s.size() && (m_s[end].isLetterOrNumber() || m_s[end] == u'_'))
            return false;
        m_i = end;
        return true;
    }
    bool punct(QChar c)
    {
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    // OR binds loosest, then AND, then NOT, so "a or b and c" means "a or (b and c)". Chains fold
    // to the left, and || and && skip the right side once the left side decides.
    Test orExpr()
    {
        Test left = andExpr();
        while (keyword("or")) {
            Test right = andExpr();
            left = [left, right](const auto& v) { return left(v) || right(v); };
        }
        return left;
    }
    Test andExpr()
    {
        Test left = notExpr();
        while (keyword("and")) {
            Test right = notExpr();
            left = [left, right](const auto& v) { return left(v) && right(v); };
        }
        return left;
    }
    Test notExpr()
    {
        // NOT recurses into itself, so "not not x" is x.
        if (keyword("not")) {
            Test inner = notExpr();
            return [inner](const auto& v) { return !inner(v); };
        }
        if (punct(u'(')) {
            Test inner = orExpr();
            if (!punct(u')'))
                fail(QStringLiteral("\")\" expected"));
            return inner;
        }
        return comparison();
    }

    QString name()
    {
        skipSpace();
        // A name in brackets may hold any characters up to ']', as in [Order No]. Otherwise a name
        // is a run of letters, digits and underscores.
        if (m_i < m_s.size() && m_s[m_i] == u'[') {
            const qsizetype end = m_s.indexOf(u']', m_i);
            if (end < 0)
                fail(QStringLiteral("\"]\" expected"));
            const QString n = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return n;
        }
        const qsizetype start = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_'))
            ++m_i;
        if (m_i == start)
            fail(QStringLiteral("column name expected"));
        return m_s.mid(start, m_i - start);
    }

    Op op()
    {
        skipSpace();
        // Two-character operators are tried first, so that <= is not read as < followed by a stray
        // =.
        static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le},
                                                         {">=", Op::Ge}, {"=", Op::Eq},  {"<", Op::Lt},
                                                         {">", Op::Gt}};
        for (const auto& [text, o] : ops) {
            const QLatin1String t(text);
            if (m_s.mid(m_i, t.size()) == t) {
                m_i += t.size();
                return o;
            }
        }
        fail(QStringLiteral("comparison expected"));
    }

    Literal literal()
    {
        skipSpace();
        if (m_i >= m_s.size())
            fail(QStringLiteral("value expected"));
        const QChar q = m_s[m_i];
        // Text may use single or double quotes, and the quote doubled inside stands for itself:
        // 'it''s' gives it's.
        if (q == u'\'' || q == u'"') {
            QString text;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    fail(QStringLiteral("unterminated text"));
                if (m_s[m_i] == q) {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == q) {
                        text += q;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                text += m_s[m_i++];
            }
            return {Literal::Kind::Text, text};
        }
        // true and false are tried before numbers. They carry the text T or F, which is what
        // character columns compare against.
        if (keyword("true"))
            return {Literal::Kind::Bool, QStringLiteral("T"), 1, true};
        if (keyword("false"))
            return {Literal::Kind::Bool, QStringLiteral("F"), 0, false};
        const qsizetype start = m_i;
        if (m_s[m_i] == u'-' || m_s[m_i] == u'+')
            ++m_i;
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
            ++m_i;
        bool ok = false;
        const QString text = m_s.mid(start, m_i - start);
        const double number = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("value expected"));
        return {Literal::Kind::Number, text, number};
    }

    Test comparison()
    {
        const QString column = name();
        const TField* field = m_fields(column);
        if (!field)
            fail(QStringLiteral("unknown column %1").arg(column));
        const Op o = op();
        const Literal lit = literal();
        const int f = field->Index();
        switch (field->DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftMemo: {
            // Character and memo values compare ordinally, case included, after trailing blanks
            // are trimmed on both sides, so "AB " equals "AB".
            QString text = rtrim(lit.text);
            // With =, a quoted text ending in * is a prefix test, so NAME = 'AB*' matches ABC.
            // With any other operator or an unquoted literal, the * is an ordinary character.
            const bool prefix = lit.kind == Literal::Kind::Text && text.endsWith(u'*') && o == Op::Eq;
            if (prefix) {
                text.chop(1);
                return [f, text](const auto& v) { return v(f).toString().startsWith(text); };
            }
            return [f, text, o](const auto& v) {
                return compareResult(QString::compare(rtrim(v(f).toString()), text), o);
            };
        }
        case TFieldType::ftBoolean: {
            bool value = lit.boolean;
            // A literal that is not boolean counts as true for T, Y, TRUE or 1 in any case and as
            // false otherwise. Values compare as 0 and 1, so F < T, and a null field fails every
            // comparison, <> included.
            if (lit.kind != Literal::Kind::Bool) {
                const QString t = lit.text.trimmed().toUpper();
                value = t == u"T" || t == u"Y" || t == u"TRUE" || t == u"1";
            }
            return [f, value, o](const auto& v) {
                const QVariant x = v(f);
                return !x.isNull() && compareResult(int(x.toBool()) - int(value), o);
            };
        }
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: {
            // The literal must be ISO yyyy-MM-dd text, and date-time columns are compared by date
            // alone.
            const QDate date = QDate::fromString(lit.text.trimmed(), Qt::ISODate);
            if (!date.isValid())
                fail(QStringLiteral("date expected for %1").arg(column));
            return [f, date, o](const auto& v) {
                const QVariant x = v(f);
                if (x.isNull())
                    return false;
                const QDate d = x.toDate();
                return compareResult(d < date ? -1 : d > date ? 1 : 0, o);
            };
        }
        case TFieldType::ftBlob:
        case TFieldType::ftUnknown:
            fail(QStringLiteral("column %1 cannot be compared").arg(column));
        default: {
            // Every remaining type compares as a number. A quoted literal is accepted when its
            // trimmed text is a number, such as '12.5', and a boolean literal counts as 1 or 0.
            bool ok = lit.kind != Literal::Kind::Text;
            const double number = ok ? lit.number : lit.text.trimmed().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("number expected for %1").arg(column));
            return [f, number, o](const auto& v) {
                const QVariant x = v(f);
                if (x.isNull())
                    return false;
                const double d = x.toDouble();
                return compareResult(d < number ? -1 : d > number ? 1 : 0, o);
            };
        }
        }
    }

    QString m_s;
    qsizetype m_i = 0;
    const FilterExpression::FieldLookup& m_fields;
};

}  // namespace

// A parse error propagates as EDatabaseError before any object is returned.
std::unique_ptr<FilterExpression> FilterExpression::parse(const QString& text, const FieldLookup& fields)
{
    auto e = std::unique_ptr<FilterExpression>(new FilterExpression);
    e->m_test = Parser(text, fields).parse();
    return e;
}

}  // namespace platform
