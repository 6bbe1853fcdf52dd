/*
 * Translates one statement of the local dialect into SQLite text or into a DDL command. tokenize
 * splits the text into tokens and keeps blanks and comments as Space tokens. Parser::run looks at
 * the first non-blank token. ALTER and CREATE go to the DDL readers, which fill column definitions
 * and produce no SQL. For SELECT, INSERT, UPDATE and DELETE, markTables first replaces each table
 * name with a marker token and collects the tables. run then asks columnsOf for their columns, and
 * rewrite builds the SQLite text from the marked tokens. plainRows is checked last, on the same
 * marked tokens.
 */
#include "platform/db/sqldialect.h"

#include <QSet>

namespace platform {

namespace {

// Word is a bare name or keyword, Quoted a "..." text, String a '...' text, Param a :name without
// its colon, Punct one or two operator characters, and Space is whitespace or a comment.
enum class Tok { Word, Quoted, String, Number, Param, Punct, Space };

struct Token {
    Tok kind;
    QString text;  // source text (for Quoted and String: the content, unescaped)
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Splits the text so that rewrite can rebuild it: whitespace is kept verbatim and each comment
// becomes one blank, so the words around it stay apart. Throws SqlError on an unterminated
// comment, string or quoted name.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            out.push_back({Tok::Space, s.mid(start, i - start)});
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // A line comment stops before the newline, and the newline becomes its own Space token
            // on the next pass.
            while (i < n && s[i] != u'\n')
                ++i;
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                throw SqlError("Unterminated comment.");
            i = end + 2;
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == u'\'' || c == u'"') {
            // Reads up to the matching quote; a doubled quote stands for one, so 'it''s' gives
            // it's and "a""b" gives a"b.
            QString content;
            ++i;
            for (;;) {
                if (i >= n)
                    throw SqlError("Unterminated string or quoted name.");
                // The dialect escapes with a backslash inside texts ('O\'B%', 'a\\b'), as the
                // suggestion edits write their patterns.
                if (c == u'\'' && s[i] == u'\\' && i + 1 < n) {
                    // The backslash is dropped and the next character is taken literally, even the
                    // closing quote.
                    content += s[i + 1];
                    i += 2;
                    continue;
                }
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        content += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                content += s[i++];
            }
            // Only the unescaped content is stored; quoteString or quoteIdent re-escape it in
            // SQLite's doubled-quote form, so the dialect's backslash escapes never reach SQLite.
            out.push_back({c == u'\'' ? Tok::String : Tok::Quoted, content});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            out.push_back({Tok::Number, s.mid(start, i - start)});
        } else if (c == u':' && i + 1 < n && isWordStart(s[i + 1])) {
            ++i;
            while (i < n && isWordChar(s[i]))
                ++i;
            out.push_back({Tok::Param, s.mid(start + 1, i - start - 1)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            out.push_back({Tok::Word, s.mid(start, i - start)});
        } else {
            // Pairs outside this list come out as single characters, so a<=b gives <=, while a=<b
            // gives = and then <.
            static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("!="), QStringLiteral("||"), QStringLiteral("==")};
            const QString pair = s.mid(i, 2);
            i += twoChar.contains(pair) ? 2 : 1;
            out.push_back({Tok::Punct, s.mid(start, i - start)});
        }
    }
    return out;
}

// Case-insensitive keyword test that accepts only Word tokens, so a quoted "FROM" is never a
// keyword.
bool is(const Token& t, const char* word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == QLatin1String(p); }

// SQLite identifier form with inner double quotes doubled: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// SQLite string literal with inner single quotes doubled: O'B becomes 'O''B'.
QString quoteString(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Words that end a FROM list (after them a comma no longer separates tables).
bool isClauseWord(const Token& t)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),  QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
        QStringLiteral("UNION"),  QStringLiteral("INNER"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),   QStringLiteral("OUTER"),  QStringLiteral("JOIN"),   QStringLiteral("ON"),
        QStringLiteral("SET"),    QStringLiteral("VALUES"), QStringLiteral("SELECT"), QStringLiteral("LIMIT"),
        QStringLiteral("CROSS"),  QStringLiteral("NATURAL"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
        QStringLiteral("USING"),
    };
    // Compared in upper case, so where, Where and WHERE all end the list.
    return t.kind == Tok::Word && words.contains(t.text.toUpper());
}

// Holds the token list. markTables replaces it with the marked list, so rewrite and plainRows must
// run after it, while the DDL readers read the unmarked tokens. Positions are token indices. Each
// reader takes an index, skips blanks from it and returns the index after what it read.
class Parser {
public:
    explicit Parser(const QString& text) : m_toks(tokenize(text)) {}

    TranslatedSql run(const std::function<QStringList(const QString&)>& columnsOf)
    {
        // Leading blanks and comments are skipped; a text that holds only those throws.
        const qsizetype first = nextSolid(0);
        if (first < 0)
            throw SqlError("Empty SQL statement.");
        const Token& t0 = m_toks[first];
        if (is(t0, "ALTER"))
            return alterTable(first);
        if (is(t0, "CREATE"))
            return create(first);
        TranslatedSql r;
        // A statement that opens with a parenthesis is taken as a parenthesized SELECT.
        if (is(t0, "SELECT") || isPunct(t0, "("))
            r.kind = SqlKind::Select;
        else if (is(t0, "INSERT"))
            r.kind = SqlKind::Insert;
        else if (is(t0, "UPDATE"))
            r.kind = SqlKind::Update;
        else if (is(t0, "DELETE"))
            r.kind = SqlKind::Delete;
        else
            throw SqlError(QStringLiteral("Unsupported SQL statement: %1").arg(t0.text).toStdString());
        markTables(r);
        // Names are collected in upper case across all tables, so rewrite can test any Word
        // case-insensitively. A column of any referenced table counts for the whole statement.
        QSet<QString> columns;
        for (const QString& file : std::as_const(r.tableFiles))
            for (const QString& c : columnsOf(file))
                columns.insert(c.toUpper());
        r.sql = rewrite(columns, r.params);
        // Non-SELECT kinds get false here.
        r.plainRows = r.kind == SqlKind::Select && plainRows();
        return r;
    }

private:
    // Index of the first non-Space token at or after i, or -1 when only blanks remain.
    qsizetype nextSolid(qsizetype i) const
    {
        while (i < qsizetype(m_toks.size()) && m_toks[i].kind == Tok::Space)
            ++i;
        return i < qsizetype(m_toks.size()) ? i : -1;
    }
    qsizetype prevSolid(qsizetype i) const
    {
        // Index of the last non-Space token before i, or -1 when there is none.
        --i;
        while (i >= 0 && m_toks[i].kind == Tok::Space)
            --i;
        return i;
    }
    // Returns null for -1 or any index out of range, so the results of nextSolid and prevSolid can
    // be passed in directly.
    const Token* at(qsizetype i) const { return i >= 0 && i < qsizetype(m_toks.size()) ? &m_toks[i] : nullptr; }

    // A table name at token i: a quoted name, or every token up to a blank, comma or parenthesis
    // (so that nl.dbf, P200-1.dbf and 4.1.1.19.6.dbf read as one name). Returns the index after it.
    qsizetype readTableName(qsizetype i, QString& name) const
    {
        // A '...' text is accepted as a table name as well.
        if (m_toks[i].kind == Tok::Quoted || m_toks[i].kind == Tok::String) {
            name = m_toks[i].text;
            return i + 1;
        }
        name.clear();
        while (i < qsizetype(m_toks.size())) {
            const Token& t = m_toks[i];
            if (t.kind == Tok::Space || isPunct(t, ",") || isPunct(t, "(") || isPunct(t, ")") || isPunct(t, ";"))
                break;
            // Tokens are joined verbatim. P200-1.dbf arrives as Word P200, Punct -, Number 1. and
            // Word dbf, and is joined back into one name.
            name += t.text;
            ++i;
        }
        if (name.isEmpty())
            throw SqlError("Table name expected.");
        return i;
    }

    void addTable(TranslatedSql& r, const QString& file)
    {
        // Deduplicated by key, so nl.dbf and NL count as one table; tableFiles keeps the spelling
        // seen first.
        const QString key = sqlTableKey(file);
        if (!r.tables.contains(key)) {
            r.tables << key;
            r.tableFiles << file;
        }
    }

    // Finds the table positions of a DML statement and replaces each name by one marker token.
    void markTables(TranslatedSql& r)
    {
        std::vector<Token> out;
        std::vector<bool> fromList{false};  // per parenthesis depth: inside a FROM list
        // Set after FROM, JOIN, INTO, UPDATE, or a comma inside a FROM list; the next non-blank
        // token is then read as a table name.
        bool expectTable = false;
        for (qsizetype i = 0; i < qsizetype(m_toks.size());) {
            const Token& t = m_toks[i];
            if (t.kind == Tok::Space) {
                out.push_back(t);
                ++i;
                continue;
            }
            if (expectTable) {
                expectTable = false;
                // A parenthesis after FROM opens a subquery and is not a name; it falls through
                // and pushes a new level.
                if (!isPunct(t, "(")) {
                    QString name;
                    i = readTableName(i, name);
                    addTable(r, name);
                    // The marker is a Quoted token whose text is the control character \x01
                    // followed by the key. rewrite recognizes the prefix and emits the key as an
                    // identifier, so "P200-1.dbf" becomes "p200-1".
                    out.push_back({Tok::Quoted, QStringLiteral("\x01") + sqlTableKey(name)});
                    continue;
                }
            }
            if (isPunct(t, "(")) {
                fromList.push_back(false);
            } else if (isPunct(t, ")")) {
                // The outermost level is never popped, so an extra ) cannot empty the stack.
                if (fromList.size() > 1)
                    fromList.pop_back();
            } else if (is(t, "FROM") || is(t, "JOIN") || is(t, "INTO") || is(t, "UPDATE")) {
                expectTable = true;
                // Only FROM starts a comma-separated table list. In INSERT INTO t (a, b), the (
                // pushes a level that is not a list, so a and b stay columns.
                fromList.back() = is(t, "FROM");
            } else if (isPunct(t, ",") && fromList.back()) {
                expectTable = true;
            } else if (isClauseWord(t)) {
                fromList.back() = false;
            }
            out.push_back(t);
            ++i;
        }
        // The text ended directly after FROM, JOIN, INTO, UPDATE or a list comma.
        if (expectTable)
            throw SqlError("Table name expected.");
        m_toks = std::move(out);
    }

    // Any grouping word or aggregate name anywhere, subqueries included, makes the result not
    // plain. Only such a name that follows a dot, as in t.COUNT, is treated as a column.
    bool plainRows() const
    {
        static const QSet<QString> grouping = {
            QStringLiteral("GROUP"), QStringLiteral("DISTINCT"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"),
            QStringLiteral("INTERSECT"), QStringLiteral("HAVING"), QStringLiteral("COUNT"), QStringLiteral("SUM"),
            QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("AVG"), QStringLiteral("TOTAL"),
            QStringLiteral("GROUP_CONCAT")};
        for (qsizetype i = 0; i < qsizetype(m_toks.size()); ++i) {
            const Token& t = m_toks[i];
            if (t.kind != Tok::Word || !grouping.contains(t.text.toUpper()))
                continue;
            const Token* prev = at(prevSolid(i));
            if (!(prev && isPunct(*prev, ".")))
                return false;
        }
        return true;
    }

    // Rebuilds the SQL from the marked tokens in one pass and collects parameter names into
    // params. In ORDER BY each term gets COLLATE CZECH unless it has its own COLLATE. The
    // collation is inserted when the term closes, before any trailing blanks. With columns a and
    // b, ORDER BY a DESC, b gives ORDER BY "a" COLLATE CZECH DESC, "b" COLLATE CZECH.
    QString rewrite(const QSet<QString>& columns, QStringList& params) const
    {
        // Per parenthesis level: inside ORDER BY, and whether the current term still needs its collation.
        struct Level {
            bool orderBy = false;
            bool termOpen = false;
        };
        // levels[0] is the top level. Each ( pushes a fresh level, so the ORDER BY of a subquery
        // is kept apart from the outer one.
        std::vector<Level> levels(1);
        auto closeTerm = [&](QString& sql) {
            if (levels.back().orderBy && levels.back().termOpen) {
                qsizetype end = sql.size();
                while (end > 0 && sql[end - 1].isSpace())
                    --end;
                // Inserting before the trailing blanks keeps the collation next to its term: "a "
                // becomes "a COLLATE CZECH ".
                sql.insert(end, QStringLiteral(" COLLATE CZECH"));
            }
            levels.back().termOpen = false;
        };
        QString sql;
        const qsizetype n = qsizetype(m_toks.size());
        for (qsizetype i = 0; i < n; ++i) {
            const Token& t = m_toks[i];
            const Token* prev = at(prevSolid(i));
            const Token* next = at(nextSolid(i + 1));
            switch (t.kind) {
            case Tok::Space:
            case Tok::Number:
                sql += t.text;
                break;
            case Tok::String:
                sql += quoteString(t.text);
                break;
            case Tok::Param:
                // A repeated :p is listed once, at its first use.
                if (!params.contains(t.text))
                    params << t.text;
                sql += u':' + t.text;
                break;
            case Tok::Quoted:
                if (t.text.startsWith(u'\x01'))
                    sql += quoteIdent(t.text.mid(1));
                else if (prev && isPunct(*prev, "."))
                    sql += quoteIdent(t.text);
                else
                    sql += quoteString(t.text);
                break;
            case Tok::Punct:
                if (t.text == QLatin1String("(")) {
                    levels.emplace_back();
                } else if (t.text == QLatin1String(")")) {
                    // The open term is closed inside the level it belongs to, before that level is
                    // popped.
                    closeTerm(sql);
                    if (levels.size() > 1)
                        levels.pop_back();
                } else if (t.text == QLatin1String(",") && levels.back().orderBy) {
                    closeTerm(sql);
                    levels.back().termOpen = true;
                } else if (t.text == QLatin1String(";")) {
                    closeTerm(sql);
                    levels.back().orderBy = false;
                }
                sql += t.text;
                break;
            case Tok::Word: {
                const QString upper = t.text.toUpper();
                // A word after a dot is quoted as a name even when it is a keyword.
                if (prev && isPunct(*prev, ".")) {
                    sql += quoteIdent(t.text);
                    break;
                }
                // GROUP BY also closes an open ORDER BY term and leaves ORDER BY mode.
                if ((upper == u"ORDER" || upper == u"GROUP") && next && is(*next, "BY")) {
                    closeTerm(sql);
                    levels.back().orderBy = upper == u"ORDER";
                    levels.back().termOpen = levels.back().orderBy;
                    sql += t.text;
                    break;
                }
                const bool orderBy = levels.back().orderBy;
                // ASC or DESC directly after BY or a comma is a column of that name, not a
                // direction, so it does not close the term.
                if (orderBy && (upper == u"ASC" || upper == u"DESC") && prev && !is(*prev, "BY") &&
                    !isPunct(*prev, ",")) {
                    closeTerm(sql);
                    sql += t.text;
                    break;
                }
                // An explicit COLLATE keeps the Czech collation off this term.
                if (orderBy && upper == u"COLLATE") {
                    levels.back().termOpen = false;
                    sql += t.text;
                    break;
                }
                if (orderBy && (upper == u"UNION" || upper == u"EXCEPT" || upper == u"INTERSECT" ||
                                (upper == u"LIMIT" && isKeywordHere(upper, prev, next)))) {
                    closeTerm(sql);
                    levels.back().orderBy = false;
                    sql += t.text;
                    break;
                }
                // TRUE and FALSE become 1 and 0 unless a referenced table has a column with that
                // name.
                if ((upper == u"TRUE" || upper == u"FALSE") && !columns.contains(upper)) {
                    sql += upper == u"TRUE" ? QStringLiteral("1") : QStringLiteral("0");
                    break;
                }
                // A word followed by ( is a function call, such as MAX(x), and stays unquoted even
                // if a column has the same name.
                const bool call = next && isPunct(*next, "(");
                // Any other word that names a column is quoted, so columns called ORDER, GROUP or
                // DESC reach SQLite as identifiers.
                if (!call && columns.contains(upper) && !isKeywordHere(upper, prev, next)) {
                    sql += quoteIdent(t.text);
                    break;
                }
                sql += t.text;
                break;
            }
            }
        }
        // Closes an ORDER BY term that is still open at the end of the text.
        closeTerm(sql);
        return sql;
    }

    static bool isKeywordHere(const QString& upper, const Token* prev, const Token* next)
    {
        // LIMIT is the keyword only before a number or parameter; otherwise it can be a column
        // named LIMIT.
        if (upper == u"LIMIT")
            return next && (next->kind == Tok::Number || next->kind == Tok::Param);
        // INDEX is the keyword only after CREATE, UNIQUE, DROP or INDEXED. Every other word gets
        // false here, so the column test alone decides whether it is quoted.
        if (upper == u"INDEX")
            return prev && (is(*prev, "CREATE") || is(*prev, "UNIQUE") || is(*prev, "DROP") || is(*prev, "INDEXED"));
        return false;
    }

    // DDL --------------------------------------------------------------------------------------------

    qsizetype expectWord(qsizetype i, const char* word) const
    {
        // The DDL readers skip blanks first and return the index after what they consumed, so they
        // chain as i = reader(i, ...).
        i = nextSolid(i);
        if (i < 0 || !is(m_toks[i], word))
            throw SqlError(QStringLiteral("\"%1\" expected.").arg(QLatin1String(word)).toStdString());
        return i + 1;
    }
    qsizetype expectPunct(qsizetype i, const char* p) const
    {
        i = nextSolid(i);
        if (i < 0 || !isPunct(m_toks[i], p))
            throw SqlError(QStringLiteral("\"%1\" expected.").arg(QLatin1String(p)).toStdString());
        return i + 1;
    }
    qsizetype identifier(qsizetype i, QString& name) const
    {
        i = nextSolid(i);
        // Only a Word or a "..." token is accepted; a '...' text is not a column name here.
        if (i < 0 || (m_toks[i].kind != Tok::Word && m_toks[i].kind != Tok::Quoted))
            throw SqlError("Column name expected.");
        name = m_toks[i].text;
        return i + 1;
    }
    qsizetype tableName(qsizetype i, QString& name) const
    {
        i = nextSolid(i);
        if (i < 0)
            throw SqlError("Table name expected.");
        return readTableName(i, name);
    }
    qsizetype number(qsizetype i, int& value) const
    {
        i = nextSolid(i);
        bool ok = false;
        if (i >= 0 && m_toks[i].kind == Tok::Number)
            value = m_toks[i].text.toInt(&ok);
        if (!ok)
            throw SqlError("Number expected.");
        return i + 1;
    }
    void expectEnd(qsizetype i) const
    {
        i = nextSolid(i);
        // Only the end of the text or a ; may come next.
        if (i >= 0 && !isPunct(m_toks[i], ";"))
            throw SqlError(QStringLiteral("Unexpected text: %1").arg(m_toks[i].text).toStdString());
    }

    // Size arguments in parentheses, if any: "(n)" or "(n, m)".
    qsizetype sizes(qsizetype i, std::vector<int>& values) const
    {
        const qsizetype j = nextSolid(i);
        // Without a ( the index comes back unchanged, so sizes are optional; with one, a
        // comma-separated list of integers must follow and then ).
        if (j < 0 || !isPunct(m_toks[j], "("))
            return i;
        i = j + 1;
        for (;;) {
            int v = 0;
            i = number(i, v);
            values.push_back(v);
            const qsizetype k = nextSolid(i);
            if (k >= 0 && isPunct(m_toks[k], ",")) {
                i = k + 1;
                continue;
            }
            return expectPunct(i, ")");
        }
    }

    qsizetype columnDef(qsizetype i, SqlColumnDef& def) const
    {
        i = identifier(i, def.name);
        QString type;
        i = identifier(i, type);
        type = type.toUpper();
        std::vector<int> args;
        i = sizes(i, args);
        // Missing sizes take the defaults below: CHAR alone has width 1, NUMERIC is 10.0 and FLOAT
        // is 20.4.
        auto arg = [&](size_t k, int fallback) { return k < args.size() ? args[k] : fallback; };
        if (type == u"CHAR" || type == u"VARCHAR" || type == u"CHARACTER") {
            def.type = 'C';
            def.width = arg(0, 1);
        } else if (type == u"NUMERIC" || type == u"DECIMAL") {
            def.type = 'N';
            def.width = arg(0, 10);
            def.decimals = arg(1, 0);
        } else if (type == u"FLOAT") {
            def.type = 'F';
            def.width = arg(0, 20);
            def.decimals = arg(1, 4);
        } else if (type == u"INTEGER") {
            def.type = 'N';
            // INTEGER, SMALLINT, BOOLEAN, DATE and the memo types ignore any sizes given.
            def.width = 11;
        } else if (type == u"SMALLINT") {
            def.type = 'N';
            def.width = 6;
        } else if (type == u"BOOLEAN") {
            def.type = 'L';
            def.width = 1;
        } else if (type == u"DATE") {
            def.type = 'D';
            def.width = 8;
        } else if (type == u"BLOB" || type == u"MEMO") {
            // The user tables keep text in their BLOB columns (note texts, statements): a memo.
            def.type = 'M';
            def.width = 10;
        } else {
            throw SqlError(QStringLiteral("Unsupported column type: %1").arg(type).toStdString());
        }
        // Checked for every type: width 1 to 254 and fewer decimals than width, so NUMERIC(5,5)
        // and CHAR(300) both throw.
        if (def.width <= 0 || def.width > 254 || def.decimals < 0 || def.decimals >= def.width)
            throw SqlError(QStringLiteral("Invalid size of column %1.").arg(def.name).toStdString());
        return i;
    }

    // Reads ALTER TABLE name ADD followed by definitions separated by commas, where each may
    // repeat ADD and COLUMN. ALTER TABLE nl ADD a CHAR(5), ADD COLUMN b DATE yields two columns.
    TranslatedSql alterTable(qsizetype i)
    {
        TranslatedSql r;
        r.kind = SqlKind::AlterTableAdd;
        // i points at ALTER, so reading starts after it.
        i = expectWord(i + 1, "TABLE");
        i = tableName(i, r.ddlTable);
        i = expectWord(i, "ADD");
        for (;;) {
            const qsizetype k = nextSolid(i);
            if (k >= 0 && is(m_toks[k], "COLUMN"))
                i = k + 1;
            SqlColumnDef def;
            i = columnDef(i, def);
            r.columns.push_back(def);
            const qsizetype c = nextSolid(i);
            if (c >= 0 && isPunct(m_toks[c], ",")) {
                i = c + 1;
                const qsizetype a = nextSolid(i);
                if (a >= 0 && is(m_toks[a], "ADD"))
                    i = a + 1;
                continue;
            }
            break;
        }
        expectEnd(i);
        return r;
    }

    TranslatedSql create(qsizetype i)
    {
        TranslatedSql r;
        // After CREATE, any word other than TABLE must be INDEX, which reads CREATE INDEX name ON
        // table (columns).
        qsizetype k = nextSolid(i + 1);
        if (k >= 0 && is(m_toks[k], "TABLE")) {
            r.kind = SqlKind::CreateTable;
            i = tableName(k + 1, r.ddlTable);
            i = expectPunct(i, "(");
            for (;;) {
                SqlColumnDef def;
                i = columnDef(i, def);
                r.columns.push_back(def);
                const qsizetype c = nextSolid(i);
                if (c >= 0 && isPunct(m_toks[c], ",")) {
                    i = c + 1;
                    continue;
                }
                break;
            }
            i = expectPunct(i, ")");
            expectEnd(i);
            return r;
        }
        r.kind = SqlKind::CreateIndex;
        i = expectWord(i + 1, "INDEX");
        i = identifier(i, r.indexName);
        i = expectWord(i, "ON");
        i = tableName(i, r.ddlTable);
        i = expectPunct(i, "(");
        for (;;) {
            QString column;
            i = identifier(i, column);
            // Index columns are bare names; no sort direction is read.
            r.indexColumns << column;
            const qsizetype c = nextSolid(i);
            if (c >= 0 && isPunct(m_toks[c], ",")) {
                i = c + 1;
                continue;
            }
            break;
        }
        i = expectPunct(i, ")");
        expectEnd(i);
        return r;
    }

    // Replaced once, by markTables, with the marked list.
    std::vector<Token> m_toks;
};

}  // namespace

QString sqlTableKey(const QString& fileName)
{
    QString name = fileName.trimmed();
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name.chop(4);
    return name.toLower();
}

TranslatedSql translateSql(const QString& text, const std::function<QStringList(const QString&)>& columnsOf)
{
    // Each call gets a fresh Parser, so no state carries over between statements.
    return Parser(text).run(columnsOf);
}

}  // namespace platform
