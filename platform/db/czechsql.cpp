/*
 * Registers its own UPPER, LOWER and LIKE on a SQLite connection, built on Qt's Unicode case
 * mapping, plus a collation CZECH backed by an ICU collator. Each scalar function decodes its
 * UTF-8 arguments into a QString, transforms them and returns UTF-8 that SQLite copies, and a NULL
 * argument gives NULL. LIKE case-folds pattern, text and escape the same way before a backtracking
 * match, so case never decides a match. The collator opened at registration belongs to the
 * connection, and SQLite closes it through closeCollator.
 */
#include "platform/db/czechsql.h"

#include "platform/db/sqldialect.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <cstring>

namespace platform {

namespace {

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The UTF-8 buffer is a local that dies on return, so SQLITE_TRANSIENT makes SQLite take its
    // own copy.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// Pattern matching on case-folded texts: '%' any run, '_' one character, escape character optional.
bool likeMatch(QStringView pattern, QStringView text, QChar escape)
{
    // starP remembers the last '%' seen and starT the text position it was tried at, so a later
    // mismatch retries with that '%' swallowing one more unit.
    qsizetype p = 0, t = 0;
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar pc = pattern[p];
            // An escape followed by a character matches that character literally; if it does not
            // match, control falls to the backtrack below. An escape as the pattern's last
            // character is compared as an ordinary character.
            if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == u'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (pc == u'_' || pc == text[t]) {
                // a character outside the basic plane is two units: match it whole
                if (pc == u'_' && text[t].isHighSurrogate() && t + 1 < text.size())
                    ++t;
                ++p;
                ++t;
                continue;
            }
        }
        // On a mismatch, control backtracks to the last '%'. For pattern "a%c" and text "abbc":
        // 'c' fails against 'b' twice, starT moves to 3, then 'c' matches and the whole pattern is
        // used, so the result is true.
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    // Trailing '%' match the empty rest, so "ab%" matches "ab".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        // The escape is folded like the pattern, so an upper-case escape still finds its folded
        // copy in the pattern.
        escape = e[0].toCaseFolded();
    }
    const QString pattern = argText(argv[0]).toCaseFolded();
    const QString text = argText(argv[1]).toCaseFolded();
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

int czechCollation(void* collator, int aLength, const void* a, int bLength, const void* b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a),
                                                aLength, static_cast<const char*>(b), bLength, &status);
    if (U_FAILURE(status)) {
        // If ICU reports an error, the ordering falls back to byte order, with the shorter string
        // first when one is a prefix of the other.
        const int c = std::memcmp(a, b, size_t(std::min(aLength, bLength)));
        return c != 0 ? c : aLength - bLength;
    }
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void closeCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db));
}

}  // namespace

void registerCzechSql(sqlite3* db)
{
    // The functions are deterministic and innocuous, so SQLite may use them in indexes, in views
    // and under restricted trust settings.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr, nullptr), db);
    check(sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr, nullptr), db);
    check(sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr), db);
    check(sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr), db);

    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("cs", &status);
    if (U_FAILURE(status))
        throw SqlError("The Czech collation is not available.");
    ucol_setStrength(collator, UCOL_TERTIARY);
    check(sqlite3_create_collation_v2(db, "CZECH", SQLITE_UTF8, collator, czechCollation, closeCollator), db);
}

}  // namespace platform
