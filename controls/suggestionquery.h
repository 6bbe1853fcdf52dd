// The query behind the SQL suggestion edit. The forms write their statement as a format text with
// one placeholder ("%s" or "%0:s", as often as needed) for the typed text; the typed text never
// enters the SQL text: each placeholder becomes the bound parameter :pattern, and a placeholder
// inside a quoted literal becomes a concatenation with it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class TDataSet;
class TQuery;
}

namespace controls {

inline constexpr char SuggestionParam[] = "pattern";

// The statement with every placeholder turned into :pattern; "%%" stands for "%".
QString boundSuggestionSql(const QString& query);
// What the typed text matches: everything that begins with it.
QString suggestionPattern(const QString& typed);

struct Suggestion {
    QString entry;  // the text, or in value mode the key value, "=" and the text
    int id = -1;    // the row's ID column, -1 when the result has none
    QString additional;
};

struct Suggestions {
    std::vector<Suggestion> entries;
    bool valueMode = false;
    bool hasAdditional = false;
};

// Runs the query for the typed text; throws what the query throws.
void runSuggestionQuery(platform::TQuery& query, const QString& statement, const QString& typed);
// The entries from the current row on, after skipping rows without text; nothing when no row has
// text in the column. Runs of rows with equal text and second line give one entry.
std::optional<Suggestions> collectSuggestions(platform::TDataSet& rows, const QString& fieldName,
                                              const QString& fieldValue, const QString& fieldAdditional);

}  // namespace controls
