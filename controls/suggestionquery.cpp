/*
 * Rewrites a format-style statement into one with a bound :pattern parameter, runs it on a TQuery
 * with the typed text plus "%", and reads the rows into Suggestions. boundSuggestionSql walks the
 * statement once, copying plain text, turning placeholders into the parameter and rebuilding
 * quoted literals around them. collectSuggestions then reads from the current row to the end.
 */
#include "controls/suggestionquery.h"

#include "platform/db/tquery.h"

namespace controls {

namespace {

// The parameter as written in SQL: a colon followed by SuggestionParam.
const QString Param = QStringLiteral(":") + QLatin1String(SuggestionParam);

// Length of a placeholder at i ("%s" or "%0:s"), 0 when there is none.
int placeholderAt(const QString& s, int i)
{
    // Example: in "LIKE %0:s" the placeholder at the % has length 4; a lone "%" gives 0 and is
    // copied as it stands.
    if (s.mid(i, 2) == QLatin1String("%s"))
        return 2;
    if (s.mid(i, 4) == QLatin1String("%0:s"))
        return 4;
    return 0;
}

QString quoted(QChar q, const QString& text)
{
    // Doubles the quote inside the text: it's becomes 'it''s'.
    return q + QString(text).replace(q, QString(2, q)) + q;
}

}  // namespace

QString boundSuggestionSql(const QString& query)
{
    QString out;
    int i = 0;
    const int n = int(query.size());
    while (i < n) {
        const QChar c = query[i];
        // Outside literals "%%" is written as one "%".
        if (c == u'%' && i + 1 < n && query[i + 1] == u'%') {
            out += u'%';
            i += 2;
        } else if (const int len = c == u'%' ? placeholderAt(query, i) : 0) {
            out += Param;
            i += len;
        } else if (c == u'\'' || c == u'"') {
            // A literal: text pieces and placeholders, joined by || when there is a placeholder.
            const QChar q = c;
            // Example: 'A-%s' becomes ('A-' || :pattern), '%s' alone becomes :pattern, and '100%%'
            // becomes '100%'.
            QStringList pieces;
            QString text;
            bool hasParam = false;
            int j = i + 1;
            for (; j < n; ++j) {
                if (query[j] == q) {
                    // A doubled quote stays part of the literal; it is kept once here and doubled
                    // again by quoted.
                    if (j + 1 < n && query[j + 1] == q) {
                        text += q;
                        ++j;
                        continue;
                    }
                    break;
                }
                if (query[j] == u'%' && j + 1 < n && query[j + 1] == u'%') {
                    text += u'%';
                    ++j;
                } else if (const int len = query[j] == u'%' ? placeholderAt(query, j) : 0) {
                    if (!text.isEmpty())
                        pieces << quoted(q, text);
                    text.clear();
                    pieces << Param;
                    hasParam = true;
                    // len - 1 because the for loop adds the last step.
                    j += len - 1;
                } else {
                    text += query[j];
                }
            }
            if (!hasParam) {
                out += quoted(q, text);
            } else {
                if (!text.isEmpty())
                    pieces << quoted(q, text);
                out += pieces.size() == 1 ? pieces[0] : u'(' + pieces.join(QStringLiteral(" || ")) + u')';
            }
            // An unterminated literal runs to the end of the statement and ends the loop.
            i = j + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString suggestionPattern(const QString& typed)
{
    // Typing "Smi" binds "Smi%", so LIKE finds everything that starts with it.
    return typed + u'%';
}

void runSuggestionQuery(platform::TQuery& query, const QString& statement, const QString& typed)
{
    // The statement changes on each search, so an open query is closed first.
    if (query.Active())
        query.Close();
    query.SetSQL(boundSuggestionSql(statement));
    query.ParamByName(QLatin1String(SuggestionParam)).SetAsString(suggestionPattern(typed));
    query.Open();
}

std::optional<Suggestions> collectSuggestions(platform::TDataSet& rows, const QString& fieldName,
                                              const QString& fieldValue, const QString& fieldAdditional)
{
    const platform::TField* name = rows.FindField(fieldName);
    if (!name)
        return std::nullopt;
    // Only leading rows with empty text are skipped; later empty rows are read like the others.
    while (!rows.Eof() && name->AsString().isEmpty())
        rows.Next();
    if (rows.IsEmpty() || name->AsString().isEmpty())
        return std::nullopt;
    const platform::TField* value = fieldValue.isEmpty() ? nullptr : rows.FindField(fieldValue);
    const platform::TField* additional = fieldAdditional.isEmpty() ? nullptr : rows.FindField(fieldAdditional);
    // The ID column is looked up by this fixed name; without it every id is -1.
    const platform::TField* id = rows.FindField(QStringLiteral("ID"));
    Suggestions result;
    result.valueMode = value != nullptr;
    result.hasAdditional = additional != nullptr;
    QString lastText;
    QString lastAdditional;
    while (!rows.Eof()) {
        const QString text = name->AsString();
        const QString more = additional ? additional->AsString() : QString();
        // Only neighbouring duplicates merge: rows Smith/A, Smith/A, Smith/B give two entries. The
        // key value is not compared, so in value mode the first row's key stands for the whole
        // run.
        if (result.entries.empty() || text != lastText || more != lastAdditional) {
            result.entries.push_back({value ? value->AsString() + u'=' + text : text, id ? id->AsInteger() : -1, more});
            lastText = text;
            lastAdditional = more;
        }
        rows.Next();
    }
    return result;
}

}  // namespace controls
