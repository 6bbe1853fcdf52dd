/*
 * Parses a dBase expression into an immutable tree of typed nodes and evaluates that tree against
 * one record at a time. A recursive-descent Parser works down the precedence levels, from .OR. to
 * primaries. As it builds each node it checks the operand types and fixes the node's result type
 * and width, so type() and length() are known before any record is read. The parser also records
 * each column it resolves, in order of first use, straight into the expression. eval() walks the
 * tree, asking the DbfValueSource for column values and the deletion flag, and copies of a
 * DbfExpression share the same const tree.
 */
#include "platform/dbase/dbfexpression.h"

#include "platform/dbase/dbferror.h"

#include <cmath>

namespace platform {

// Literal is the default, so a node built without make() is a literal unless its op is set.
enum class Op {
    Literal, Field, Concat, ConcatTrim, Add, Sub, Mul, Div, Neg,
    Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, And, Or, Not,
    Str, Upper, Lower, Substr, Left, Right, Trim, LTrim, AllTrim, Dtos, Val, Deleted, Iif,
};

// The result type and width are fixed at parse time. literal holds the value of a Literal, field
// holds the column index of a Field, and args holds the operands in source order.
struct DbfExpression::Node {
    Op op = Op::Literal;
    DbfValueType type = DbfValueType::Character;
    int length = 0;
    DbfValue literal;
    int field = -1;
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodePtr = std::shared_ptr<const DbfExpression::Node>;
using Node = DbfExpression::Node;

// Holds references to the text, the columns, the file name and the caller's list of used columns,
// so all of them must outlive parsing. m_pos is the only cursor and only moves forward.
class Parser {
public:
    Parser(const QString& text, const QList<DbfField>& fields, const QString& fileName, QList<int>& used)
        : m_text(text), m_fields(fields), m_fileName(fileName), m_used(used)
    {
    }

    // Rejects trailing input: in "A = B C" the tree ends after B, and the leftover "C" is
    // reported, showing at most ten characters.
    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        skipSpace();
        if (m_pos != m_text.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_text.mid(m_pos, 10)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw DbfError(DbfError::Kind::Invalid, m_fileName,
                       QStringLiteral("Invalid expression \"%1\": %2.").arg(m_text, why));
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Matches case-insensitively after skipping spaces and consumes the token only on a match, so
    // callers can try several tokens in turn. Nothing after the token is checked, so there is no
    // word boundary.
    bool accept(QLatin1StringView token)
    {
        skipSpace();
        if (QStringView(m_text).mid(m_pos).startsWith(token, Qt::CaseInsensitive)) {
            m_pos += token.size();
            return true;
        }
        return false;
    }

    void expect(QLatin1StringView token)
    {
        if (!accept(token))
            fail(QStringLiteral("\"%1\" expected").arg(token));
    }

    static NodePtr make(Op op, DbfValueType type, int length, std::vector<NodePtr> args = {})
    {
        auto n = std::make_shared<Node>();
        n->op = op;
        n->type = type;
        n->length = length;
        n->args = std::move(args);
        return n;
    }

    // Fails with the expected kind, e.g. "a number expected".
    void need(const NodePtr& n, DbfValueType type, const char* what) const
    {
        if (n->type != type)
            fail(QStringLiteral("%1 expected").arg(QLatin1StringView(what)));
    }

    // This is the lowest precedence level. .OR. and .AND. are left-associative, so A .OR. B .OR. C
    // becomes Or(Or(A,B),C), and both sides must be logical.
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (accept(QLatin1StringView(".OR."))) {
            NodePtr right = parseAnd();
            need(left, DbfValueType::Logical, "a logical value");
            need(right, DbfValueType::Logical, "a logical value");
            left = make(Op::Or, DbfValueType::Logical, 1, {left, right});
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (accept(QLatin1StringView(".AND."))) {
            NodePtr right = parseNot();
            need(left, DbfValueType::Logical, "a logical value");
            need(right, DbfValueType::Logical, "a logical value");
            left = make(Op::And, DbfValueType::Logical, 1, {left, right});
        }
        return left;
    }

    // The operand of .NOT. is a whole comparison, so ".NOT. A = B" negates A = B. Repeated
    // negations nest by recursion, so "!!X" becomes Not(Not(X)).
    NodePtr parseNot()
    {
        if (accept(QLatin1StringView(".NOT.")) || acceptBang()) {
            NodePtr n = parseNot();
            need(n, DbfValueType::Logical, "a logical value");
            return make(Op::Not, DbfValueType::Logical, 1, {n});
        }
        return parseComparison();
    }

    // A "!" counts as negation only when no "=" follows it, which leaves "!=" to parseComparison.
    bool acceptBang()
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('!')
            && !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('='))) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Only one comparison is taken per level: in "A < B < C" the parser reads A < B and leaves "<
    // C" for parseAll to reject. Both sides must share a type.
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        // Order matters because accept matches prefixes. Two-character tokens come first, so "<="
        // is not read as "<" and "==" is not read as "=".
        static const std::pair<const char*, Op> ops[] = {
            {"==", Op::ExactEq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
            {"=", Op::Eq},       {"#", Op::Ne},  {"<", Op::Lt},  {">", Op::Gt},  {"$", Op::Contains},
        };
        for (const auto& [token, op] : ops) {
            if (accept(QLatin1StringView(token))) {
                NodePtr right = parseAdditive();
                if (left->type != right->type)
                    fail(QStringLiteral("values of different types compared"));
                // For "$" both sides are text, and the result tells whether the left text occurs
                // inside the right one.
                if (op == Op::Contains)
                    need(left, DbfValueType::Character, "a text");
                return make(op, DbfValueType::Logical, 1, {left, right});
            }
        }
        return left;
    }

    // Accepted pairs are text and text, number and number, and a date plus or minus a number; any
    // other pair fails. Text "+" joins the two sides, and text "-" joins them with the left side's
    // trailing spaces moved to the end. Both give the sum of the widths, so C(10)+C(5) is 15 wide.
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        for (;;) {
            const bool plus = accept(QLatin1StringView("+"));
            if (!plus && !accept(QLatin1StringView("-")))
                return left;
            NodePtr right = parseMultiplicative();
            if (left->type == DbfValueType::Character && right->type == DbfValueType::Character) {
                left = make(plus ? Op::Concat : Op::ConcatTrim, DbfValueType::Character,
                            left->length + right->length, {left, right});
            } else if (left->type == DbfValueType::Numeric && right->type == DbfValueType::Numeric) {
                // Numeric results are 20 wide whatever the widths of the operands.
                left = make(plus ? Op::Add : Op::Sub, DbfValueType::Numeric, 20, {left, right});
            } else if (left->type == DbfValueType::Date && right->type == DbfValueType::Numeric) {
                // Date arithmetic stays a date: the Julian day number is shifted by the numeric
                // operand.
                left = make(plus ? Op::Add : Op::Sub, DbfValueType::Date, 8, {left, right});
            } else {
                fail(QStringLiteral("\"%1\" between values of different types").arg(plus ? '+' : '-'));
            }
        }
    }

    // "*" and "/" bind tighter than "+" and "-" and need numbers on both sides.
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        for (;;) {
            const bool times = accept(QLatin1StringView("*"));
            if (!times && !accept(QLatin1StringView("/")))
                return left;
            NodePtr right = parseUnary();
            need(left, DbfValueType::Numeric, "a number");
            need(right, DbfValueType::Numeric, "a number");
            left = make(times ? Op::Mul : Op::Div, DbfValueType::Numeric, 20, {left, right});
        }
    }

    // Unary minus keeps the operand's width, and unary plus leaves no node in the tree.
    NodePtr parseUnary()
    {
        if (accept(QLatin1StringView("-"))) {
            NodePtr n = parseUnary();
            need(n, DbfValueType::Numeric, "a number");
            return make(Op::Neg, DbfValueType::Numeric, n->length, {n});
        }
        if (accept(QLatin1StringView("+")))
            return parseUnary();
        return parsePrimary();
    }

    // A text literal's width is its character count, so "ab" is 2 wide.
    NodePtr literalText(const QString& s)
    {
        auto n = std::make_shared<Node>();
        n->type = DbfValueType::Character;
        n->length = int(s.size());
        n->literal.text = s;
        return n;
    }

    // Branches on the first non-space character: parentheses, quoted text, logical literals,
    // numbers, then names. Reaching the end of the text here means an operand is missing, as in "A
    // +".
    NodePtr parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("the expression ends too early"));
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('(')) {
            ++m_pos;
            NodePtr n = parseOr();
            expect(QLatin1StringView(")"));
            return n;
        }
        // Text may be quoted with ", ' or [ ]. There are no escapes, so the text runs to the first
        // closing character and can never contain it.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = m_text.indexOf(close, m_pos + 1);
            if (end < 0)
                fail(QStringLiteral("a text is not closed"));
            const QString s = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return literalText(s);
        }
        // These checks must come before the number branch, because .T., .Y., .F. and .N. start
        // with '.', which that branch would also take.
        if (accept(QLatin1StringView(".T.")) || accept(QLatin1StringView(".Y.")))
            return logical(true);
        if (accept(QLatin1StringView(".F.")) || accept(QLatin1StringView(".N.")))
            return logical(false);
        if (c.isDigit() || c == QLatin1Char('.')) {
            qsizetype end = m_pos;
            while (end < m_text.size() && (m_text[end].isDigit() || m_text[end] == QLatin1Char('.')))
                ++end;
            bool ok = false;
            const double v = m_text.mid(m_pos, end - m_pos).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number"));
            m_pos = end;
            auto n = std::make_shared<Node>();
            n->type = DbfValueType::Numeric;
            n->length = 10;
            n->literal.type = DbfValueType::Numeric;
            n->literal.number = v;
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_'))
            return parseName();
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    NodePtr logical(bool v)
    {
        auto n = std::make_shared<Node>();
        n->type = DbfValueType::Logical;
        n->length = 1;
        n->literal.type = DbfValueType::Logical;
        n->literal.logical = v;
        return n;
    }

    // Reads letters, digits and underscores and upper-cases them, so function names match however
    // they were written.
    QString identifier()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start).toUpper();
    }

    // A name followed by "(" is a function call, and any other name is a column. In "X->NAME" the
    // alias X is discarded and NAME is looked up. Columns match case-insensitively, Numeric and
    // Float read as numbers, and memo, blob and general columns are rejected. Each column found is
    // added to the used list once.
    NodePtr parseName()
    {
        QString name = identifier();
        if (accept(QLatin1StringView("->"))) {  // an alias names this table; the column follows
            skipSpace();
            name = identifier();
        }
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('(')) {
            ++m_pos;
            // Empty parentheses give no arguments, as DELETED() needs. Otherwise each argument is
            // a full expression, and commas separate them.
            std::vector<NodePtr> args;
            if (!accept(QLatin1StringView(")"))) {
                do
                    args.push_back(parseOr());
                while (accept(QLatin1StringView(",")));
                expect(QLatin1StringView(")"));
            }
            return function(name, std::move(args));
        }
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const DbfField& f = m_fields[i];
            auto n = std::make_shared<Node>();
            n->op = Op::Field;
            n->field = i;
            switch (f.type) {
            case DbfFieldType::Numeric:
            case DbfFieldType::Float: n->type = DbfValueType::Numeric; break;
            case DbfFieldType::Date: n->type = DbfValueType::Date; break;
            case DbfFieldType::Logical: n->type = DbfValueType::Logical; break;
            case DbfFieldType::Character: n->type = DbfValueType::Character; break;
            default: fail(QStringLiteral("memo column %1 in an expression").arg(name));
            }
            n->length = f.width;
            if (!m_used.contains(i))
                m_used.append(i);
            return n;
        }
        fail(QStringLiteral("unknown column %1").arg(name));
    }

    // Widths must be known at parse time, so a numeric argument only counts when it is a literal,
    // and any other expression yields the fallback. For example, STR(X, 5) is 5 wide but STR(X, N)
    // is 10 wide.
    static int constantInt(const NodePtr& n, int fallback)
    {
        return n->op == Op::Literal && n->type == DbfValueType::Numeric ? int(n->literal.number) : fallback;
    }

    void arity(const QString& name, const std::vector<NodePtr>& args, size_t min, size_t max) const
    {
        if (args.size() < min || args.size() > max)
            fail(QStringLiteral("wrong number of arguments to %1").arg(name));
    }

    // Checks each function's argument count and types and derives the width of its result.
    NodePtr function(const QString& name, std::vector<NodePtr> args)
    {
        using T = DbfValueType;
        auto text1 = [&](Op op) {
            arity(name, args, 1, 1);
            need(args[0], T::Character, "a text");
            const int length = args[0]->length;  // read before the arguments move
            return make(op, T::Character, length, std::move(args));
        };
        if (name == QLatin1String("STR")) {
            arity(name, args, 1, 3);
            need(args[0], T::Numeric, "a number");
            for (size_t i = 1; i < args.size(); ++i)
                need(args[i], T::Numeric, "a number");
            // The width comes from a literal second argument, defaults to 10 and must lie between
            // 1 and 255. The decimals argument only matters at evaluation.
            const int len = args.size() > 1 ? constantInt(args[1], 10) : 10;
            if (len < 1 || len > 255)
                fail(QStringLiteral("STR width out of range"));
            return make(Op::Str, T::Character, len, std::move(args));
        }
        if (name == QLatin1String("UPPER"))
            return text1(Op::Upper);
        if (name == QLatin1String("LOWER"))
            return text1(Op::Lower);
        if (name == QLatin1String("TRIM") || name == QLatin1String("RTRIM"))
            return text1(Op::Trim);
        if (name == QLatin1String("LTRIM"))
            return text1(Op::LTrim);
        if (name == QLatin1String("ALLTRIM"))
            return text1(Op::AllTrim);
        if (name == QLatin1String("SUBSTR")) {
            arity(name, args, 2, 3);
            need(args[0], T::Character, "a text");
            need(args[1], T::Numeric, "a number");
            // For a C(10) column, SUBSTR(X,3) is 8 wide and SUBSTR(X,3,5) is 5 wide. A literal
            // start past the end gives 0, and a start that is not a literal is taken as 1.
            const int start = std::max(1, constantInt(args[1], 1));
            int len = std::max(0, args[0]->length - start + 1);
            if (args.size() == 3) {
                need(args[2], T::Numeric, "a number");
                len = std::min(len, std::max(0, constantInt(args[2], len)));
            }
            return make(Op::Substr, T::Character, len, std::move(args));
        }
        if (name == QLatin1String("LEFT") || name == QLatin1String("RIGHT")) {
            arity(name, args, 2, 2);
            need(args[0], T::Character, "a text");
            need(args[1], T::Numeric, "a number");
            // The literal count is clamped to the text's width: LEFT(X,20) on a C(10) column is 10
            // wide, and LEFT(X,N) also stays 10.
            const int len = std::clamp(constantInt(args[1], args[0]->length), 0, args[0]->length);
            return make(name == QLatin1String("LEFT") ? Op::Left : Op::Right, T::Character, len, std::move(args));
        }
        if (name == QLatin1String("DTOS")) {
            arity(name, args, 1, 1);
            need(args[0], T::Date, "a date");
            return make(Op::Dtos, T::Character, 8, std::move(args));
        }
        if (name == QLatin1String("VAL")) {
            arity(name, args, 1, 1);
            need(args[0], T::Character, "a text");
            return make(Op::Val, T::Numeric, 20, std::move(args));
        }
        if (name == QLatin1String("DELETED")) {
            arity(name, args, 0, 0);
            return make(Op::Deleted, T::Logical, 1);
        }
        // Both branches must share a type, and the width is the larger of the two.
        if (name == QLatin1String("IIF")) {
            arity(name, args, 3, 3);
            need(args[0], T::Logical, "a logical value");
            if (args[1]->type != args[2]->type)
                fail(QStringLiteral("IIF with values of different types"));
            const T type = args[1]->type;
            const int len = std::max(args[1]->length, args[2]->length);
            return make(Op::Iif, type, len, std::move(args));
        }
        fail(QStringLiteral("unknown function %1").arg(name));
    }

    const QString& m_text;
    const QList<DbfField>& m_fields;
    const QString& m_fileName;
    QList<int>& m_used;
    qsizetype m_pos = 0;
};

// Formats a number right-justified in len characters with dec decimals, clamped to 0 through 15,
// and a rounded "-0" becomes "0". For example, strOf(42, 5, 0) gives "   42" and strOf(12345, 3,
// 0) gives "***".
QString strOf(double value, int len, int dec)
{
    QString s = QString::number(value, 'f', std::clamp(dec, 0, 15));
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    if (s.size() > len)
        return QString(len, QLatin1Char('*'));  // dBase marks a number too wide for its width
    return s.rightJustified(len, QLatin1Char(' '));
}

// Only spaces are trimmed, not other whitespace.
QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString ltrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// Compares two values of one type and returns negative, zero or positive. Text compares by UTF-16
// code units, not by the Czech collator, .F. sorts below .T., and numbers and dates (as Julian
// days) compare numerically.
int compareValues(const DbfValue& a, const DbfValue& b)
{
    if (a.type == DbfValueType::Character)
        return a.text.compare(b.text);
    if (a.type == DbfValueType::Logical)
        return int(a.logical) - int(b.logical);
    return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

// Parsing has already checked the types, so each case reads its members without checking them.
// Only the chosen IIF branch is evaluated, and .AND. and .OR. stop early through && and ||.
DbfValue eval(const Node& n, const DbfValueSource& src)
{
    auto arg = [&](size_t i) { return eval(*n.args[i], src); };
    auto textValue = [](QString s) {
        DbfValue v;
        v.text = std::move(s);
        return v;
    };
    auto number = [](double d) {
        DbfValue v;
        v.type = DbfValueType::Numeric;
        v.number = d;
        return v;
    };
    auto logical = [](bool b) {
        DbfValue v;
        v.type = DbfValueType::Logical;
        v.logical = b;
        return v;
    };
    switch (n.op) {
    case Op::Literal: return n.literal;
    case Op::Field: return src.fieldValue(n.field);
    case Op::Concat: {
        DbfValue a = arg(0);
        a.text += arg(1).text;
        return a;
    }
    // Moves the left side's trailing spaces to the end, so "AB  " - "CD" gives "ABCD  " and the
    // combined width is kept.
    case Op::ConcatTrim: {
        const QString a = arg(0).text;
        const QString trimmed = rtrim(a);
        return textValue(trimmed + arg(1).text + QString(a.size() - trimmed.size(), QLatin1Char(' ')));
    }
    // Copying the left value keeps its type, so a date plus a number stays a date.
    case Op::Add: {
        DbfValue a = arg(0);
        a.number += arg(1).number;
        return a;
    }
    case Op::Sub: {
        DbfValue a = arg(0);
        a.number -= arg(1).number;
        return a;
    }
    case Op::Mul: return number(arg(0).number * arg(1).number);
    case Op::Div: {
        const double d = arg(1).number;
        // Division by zero yields 0 instead of an error.
        return number(d == 0 ? 0 : arg(0).number / d);
    }
    case Op::Neg: return number(-arg(0).number);
    // For example, "ABCD" = "AB" is true but "AB" = "ABCD" is false.
    case Op::Eq: {
        const DbfValue a = arg(0), b = arg(1);
        if (a.type == DbfValueType::Character)  // dBase without SET EXACT: the right side as a prefix
            return logical(a.text.startsWith(b.text));
        return logical(compareValues(a, b) == 0);
    }
    case Op::ExactEq: {
        const DbfValue a = arg(0), b = arg(1);
        if (a.type == DbfValueType::Character)
            return logical(rtrim(a.text) == rtrim(b.text));
        return logical(compareValues(a, b) == 0);
    }
    // "<>", "#" and "!=" are the exact negation of "=", so with text they also compare by prefix.
    case Op::Ne: {
        const DbfValue a = arg(0), b = arg(1);
        if (a.type == DbfValueType::Character)
            return logical(!a.text.startsWith(b.text));
        return logical(compareValues(a, b) != 0);
    }
    case Op::Lt: return logical(compareValues(arg(0), arg(1)) < 0);
    case Op::Le: return logical(compareValues(arg(0), arg(1)) <= 0);
    case Op::Gt: return logical(compareValues(arg(0), arg(1)) > 0);
    case Op::Ge: return logical(compareValues(arg(0), arg(1)) >= 0);
    // Operand order: A $ B is true when A occurs within B.
    case Op::Contains: return logical(arg(1).text.contains(arg(0).text));
    case Op::And: return logical(arg(0).logical && arg(1).logical);
    case Op::Or: return logical(arg(0).logical || arg(1).logical);
    case Op::Not: return logical(!arg(0).logical);
    case Op::Str: {
        const double v = arg(0).number;
        // The width comes from the node and was fixed at parse time, while the decimals are
        // evaluated for each record.
        const int dec = n.args.size() > 2 ? int(arg(2).number) : 0;
        return textValue(strOf(v, n.length, dec));
    }
    case Op::Upper: return textValue(arg(0).text.toUpper());
    case Op::Lower: return textValue(arg(0).text.toLower());
    case Op::Trim: return textValue(rtrim(arg(0).text));
    case Op::LTrim: return textValue(ltrim(arg(0).text));
    case Op::AllTrim: return textValue(ltrim(rtrim(arg(0).text)));
    case Op::Substr: {
        const QString s = arg(0).text;
        // Turns the 1-based start into a 0-based one and treats any start below 1 as 1. Without a
        // length, the rest of the text is taken.
        const qsizetype start = std::max<qsizetype>(1, qsizetype(arg(1).number)) - 1;
        const qsizetype len = n.args.size() > 2 ? std::max<qsizetype>(0, qsizetype(arg(2).number)) : s.size();
        return textValue(s.mid(start, len));
    }
    case Op::Left: return textValue(arg(0).text.left(std::max<qsizetype>(0, qsizetype(arg(1).number))));
    case Op::Right: return textValue(arg(0).text.right(std::max<qsizetype>(0, qsizetype(arg(1).number))));
    case Op::Dtos: {
        const double jd = arg(0).number;
        // A blank date (Julian day 0) gives eight spaces, which keeps DTOS keys at a fixed width.
        if (jd <= 0)
            return textValue(QString(8, QLatin1Char(' ')));
        return textValue(QDate::fromJulianDay(qint64(jd)).toString(QStringLiteral("yyyyMMdd")));
    }
    case Op::Val: {
        const QString s = arg(0).text.trimmed();
        qsizetype end = 0;
        while (end < s.size() && (s[end].isDigit() || s[end] == QLatin1Char('.')
                                  || (end == 0 && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')))))
            ++end;
        return number(s.left(end).toDouble());
    }
    case Op::Deleted: return logical(src.deleted());
    case Op::Iif: return arg(0).logical ? arg(1) : arg(2);
    }
    return {};
}

}  // namespace

// The text is trimmed before it is stored and parsed. The parser is built on e's own members, so
// its references stay valid and the used columns land directly in e.m_fields.
DbfExpression DbfExpression::parse(const QString& text, const QList<DbfField>& fields, const QString& fileName)
{
    DbfExpression e;
    e.m_text = text.trimmed();
    if (e.m_text.isEmpty())
        throw DbfError(DbfError::Kind::Invalid, fileName, QStringLiteral("The expression is empty."));
    Parser parser(e.m_text, fields, fileName, e.m_fields);
    e.m_root = parser.parseAll();
    return e;
}

DbfExpression::DbfExpression(const DbfExpression&) = default;
DbfExpression& DbfExpression::operator=(const DbfExpression&) = default;
DbfExpression::DbfExpression(DbfExpression&&) noexcept = default;
DbfExpression& DbfExpression::operator=(DbfExpression&&) noexcept = default;
DbfExpression::~DbfExpression() = default;

// An expression qualifies only if every leaf is a character column and every inner node is a text
// "+". "A+B+C" parses as (A+B)+C, so the left-first walk yields A, B, C, and a single character
// column yields just itself. Any other node makes walk fail, and the partial list is then
// discarded.
QList<int> DbfExpression::joinedCharacterFields() const
{
    QList<int> out;
    std::function<bool(const Node&)> walk = [&](const Node& n) {
        if (n.op == Op::Field && n.type == DbfValueType::Character) {
            out.append(n.field);
            return true;
        }
        return n.op == Op::Concat && walk(*n.args[0]) && walk(*n.args[1]);
    };
    if (!walk(*m_root))
        out.clear();
    return out;
}

// Every DbfExpression comes from parse() or a copy of one, so m_root is always set.
DbfValueType DbfExpression::type() const
{
    return m_root->type;
}

int DbfExpression::length() const
{
    return m_root->length;
}

DbfValue DbfExpression::evaluate(const DbfValueSource& source) const
{
    return eval(*m_root, source);
}

}  // namespace platform
