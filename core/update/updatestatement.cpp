/*
 * Checks one SQL statement of an update list against the three accepted shapes and turns it into a
 * TUpdateStatement. tokenize cuts the text into upper-cased words, unquoted texts, numbers and
 * one-character symbols, and ends the list with an End token. Parser then walks these tokens once,
 * from statement() downward, keeping its position and the sets of columns and key columns seen.
 * Any deviation calls refuse, which throws TUpdateError, so a statement is either read whole or
 * not returned. A Parser never clears its sets, so each one reads a single statement.
 */
#include "core/update/updatestatement.h"

#include "core/update/updateerror.h"

#include <QSet>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

struct Token {
    enum class Type { Word, Text, Number, Symbol, End };
    Type type = Type::End;
    QString text;
};

[[noreturn]] void refuse(const QString& why)
{
    throw TUpdateError(u"SUpdateBadStatement"_s, why);
}

QList<Token> tokenize(const QString& sql)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            // Words are upper-cased, so keywords and column names match in any case; quoted texts
            // keep their case.
            tokens.append({Token::Type::Word, sql.mid(start, i - start).toUpper()});
        } else if (c == u'\'') {
            QString text;
            for (++i;; ++i) {
                if (i >= n)
                    refuse(u"a quoted text has no end"_s);
                if (sql[i] == u'\'') {
                    // A doubled quote inside a quoted text stands for one quote, so 'it''s' gives
                    // it's.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        text += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i];
            }
            tokens.append({Token::Type::Text, text});
        } else if (c.isDigit() || (c == u'-' && i + 1 < n && sql[i + 1].isDigit())) {
            const qsizetype start = i++;
            while (i < n && sql[i].isDigit())
                ++i;
            // A fraction is read only when a digit follows the point, so "3." gives Number "3" and
            // then Symbol "."; no exponent is read.
            if (i + 1 < n && sql[i] == u'.' && sql[i + 1].isDigit())
                for (++i; i < n && sql[i].isDigit(); ++i) {
                }
            tokens.append({Token::Type::Number, sql.mid(start, i - start)});
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=' || c == u';' || c == u'.') {
            tokens.append({Token::Type::Symbol, QString(c)});
            ++i;
        } else {
            refuse(u"the character \"%1\" has no place in a statement"_s.arg(c));
        }
    }
    // The End token gives peek and next something to return after the last real token.
    tokens.append({Token::Type::End, QString()});
    return tokens;
}

class Parser {
public:
    explicit Parser(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    TUpdateStatement statement()
    {
        TUpdateStatement result;
        const QString verb = word();
        if (verb == u"UPDATE"_s) {
            result.kind = TUpdateStatement::Kind::Update;
            table();
            expectWord(u"SET"_s);
            do {
                const QString column = word();
                // Key columns may not appear in SET, so an update never gives a row another key.
                if (isKeyColumn(column))
                    refuse(u"an update may not change the key column "_s + column);
                expectSymbol(u'=');
                addValue(result, column, value());
            } while (acceptSymbol(u','));
            where(result);
        } else if (verb == u"INSERT"_s) {
            result.kind = TUpdateStatement::Kind::Insert;
            expectWord(u"INTO"_s);
            table();
            expectSymbol(u'(');
            QStringList columns;
            do
                columns << word();
            while (acceptSymbol(u','));
            expectSymbol(u')');
            expectWord(u"VALUES"_s);
            expectSymbol(u'(');
            // This reads exactly one value per listed column: a shorter VALUES list fails at the
            // expected comma, and a longer one at the expected ")".
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    expectSymbol(u',');
                addValue(result, columns[i], value());
            }
            expectSymbol(u')');
            // The keys of an insert are taken from its values once all of them are read, and each
            // must be quoted text.
            for (const auto& [column, v] : std::as_const(result.values))
                if (isKeyColumn(column))
                    setKey(result.key, column, v);
            // m_keysSeen is a set, so a size of 3 means VERSION, CISLO and NR were all given.
            if (m_keysSeen.size() != 3)
                refuse(u"an insert must give VERSION, CISLO and NR"_s);
        } else if (verb == u"DELETE"_s) {
            result.kind = TUpdateStatement::Kind::Delete;
            expectWord(u"FROM"_s);
            table();
            where(result);
        } else {
            refuse(u"only UPDATE, INSERT and DELETE are accepted, not "_s + verb);
        }
        // At most one ";" may follow; a second statement leaves tokens before End and is refused.
        acceptSymbol(u';');
        if (peek().type != Token::Type::End)
            refuse(u"the statement goes on after its end"_s);
        return result;
    }

private:
    static bool isKeyColumn(const QString& column)
    {
        return column == u"VERSION"_s || column == u"CISLO"_s || column == u"NR"_s;
    }

    const Token& peek() const { return m_tokens[m_pos]; }
    // Once past the end, next keeps returning the End token.
    Token next() { return m_tokens[std::min(m_pos++, m_tokens.size() - 1)]; }

    QString word()
    {
        const Token t = next();
        if (t.type != Token::Type::Word)
            refuse(u"a name was expected, not \"%1\""_s.arg(t.text));
        return t.text;
    }
    void expectWord(const QString& expected)
    {
        if (word() != expected)
            refuse(expected + u" was expected"_s);
    }
    bool acceptSymbol(QChar symbol)
    {
        if (peek().type == Token::Type::Symbol && peek().text == symbol) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expectSymbol(QChar symbol)
    {
        if (!acceptSymbol(symbol))
            refuse(u"\"%1\" was expected"_s.arg(symbol));
    }

    // The substance table only.
    void table()
    {
        // The table may be ADR or ADR.DBF; any other word after a "." is refused.
        if (word() != u"ADR"_s)
            refuse(u"only the substance table may change"_s);
        if (acceptSymbol(u'.') && word() != u"DBF"_s)
            refuse(u"only the substance table may change"_s);
    }

    TSqlValue value()
    {
        const Token t = next();
        switch (t.type) {
        case Token::Type::Text:
            return {TSqlValue::Type::Text, t.text};
        case Token::Type::Number:
            return {TSqlValue::Type::Number, t.text};
        case Token::Type::Word:
            // Booleans keep only their first letter, T or F.
            if (t.text == u"TRUE"_s || t.text == u"FALSE"_s)
                return {TSqlValue::Type::Boolean, t.text.left(1)};
            if (t.text == u"NULL"_s)
                return {TSqlValue::Type::Null, QString()};
            break;
        default:
            break;
        }
        // This is reached for End, symbols and other words; refuse never returns, so no value is
        // needed after it.
        refuse(u"a value was expected, not \"%1\""_s.arg(t.text));
    }

    void addValue(TUpdateStatement& s, const QString& column, const TSqlValue& v)
    {
        // m_columns covers the whole statement, so a SET list or column list that names a column
        // twice is refused.
        if (m_columns.contains(column))
            refuse(u"the column %1 is given twice"_s.arg(column));
        m_columns.insert(column);
        s.values.append({column, v});
    }

    void setKey(TSubstanceKey& key, const QString& column, const TSqlValue& v)
    {
        if (v.type != TSqlValue::Type::Text)
            refuse(u"the key column %1 takes a quoted text"_s.arg(column));
        // The ternary below treats any column other than VERSION and CISLO as NR; both callers
        // pass only columns that isKeyColumn accepts.
        m_keysSeen.insert(column);
        (column == u"VERSION"_s ? key.version : column == u"CISLO"_s ? key.cislo : key.nr) = v.text;
    }

    // WHERE with each key column compared once, joined by AND.
    void where(TUpdateStatement& s)
    {
        expectWord(u"WHERE"_s);
        // There must be exactly three comparisons joined by AND, in any order; m_keysSeen refuses
        // a repeated key, so the three are distinct.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                expectWord(u"AND"_s);
            const QString column = word();
            if (!isKeyColumn(column) || m_keysSeen.contains(column))
                refuse(u"the condition must name VERSION, CISLO and NR once each"_s);
            expectSymbol(u'=');
            setKey(s.key, column, value());
        }
    }

    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    QSet<QString> m_columns;
    QSet<QString> m_keysSeen;
};

}  // namespace

TUpdateStatement ParseUpdateStatement(const QString& text)
{
    return Parser(tokenize(text)).statement();
}

}  // namespace core
