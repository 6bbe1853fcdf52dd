/*
 * Looks up user-interface texts by SECTION and NAME through a nearest-key seek, and expands
 * "{--KEY--}" placeholders with them. LangText accepts a row only when both fields match exactly.
 * ExpandLangTags and ExpandLangTagsEx each pass a lookup to expandPlaceholders; the second first
 * asks an optional resolver about certain keys.
 */
#include "core/langtext.h"

#include "platform/db/ttable.h"

namespace core {

QString LangText(platform::TTable& table, const QString& key, const QString& section, const QString& languageColumn,
                 const QString& lineBreak)
{
    table.SetKey();
    table.FieldByName(QStringLiteral("SECTION"))->SetAsString(section);
    table.FieldByName(QStringLiteral("NAME"))->SetAsString(key);
    // GotoNearest stops on the first row at or after the key, so a missing key "ABC" may land on
    // "ABD" or past the end; the next line rejects both cases.
    table.GotoNearest();
    if (table.Eof() || table.FieldByName(QStringLiteral("SECTION"))->AsString() != section
        || table.FieldByName(QStringLiteral("NAME"))->AsString() != key)
        return {};
    QString text = table.FieldByName(languageColumn)->AsString();
    // The marker is the four literal characters backslash, r, backslash, n, so "A\r\nB" with
    // lineBreak "<br>" becomes "A<br>B".
    return text.replace(QStringLiteral("\\r\\n"), lineBreak);
}

namespace {

// Each round replaces the first placeholder and starts again from the beginning, so a text that
// holds its own placeholder would grow or cycle for ever. Past this many replacements every further
// placeholder is dropped instead, which shortens the text at each step and so ends.
constexpr int kMaxExpansions = 10000;

template <class Lookup>
QString expandPlaceholders(const QString& text, Lookup lookup)
{
    static const QString kOpen = QStringLiteral("{--");
    static const QString kClose = QStringLiteral("--}");
    QString result = text;
    for (int round = 0;; ++round) {
        const qsizetype open = result.indexOf(kOpen);
        if (open < 0)
            break;
        const qsizetype close = result.indexOf(kClose, open + kOpen.size());
        // An opening marker without a closing one ends the expansion, so the text from that point
        // on is kept unchanged.
        if (close < 0)
            break;
        const QString key = result.mid(open + kOpen.size(), close - open - kOpen.size());
        // A looked-up text that holds a placeholder of its own is expanded in a later round, since
        // every search starts again at the beginning.
        result.replace(open, close + kClose.size() - open, round < kMaxExpansions ? lookup(key) : QString());
    }
    return result;
}

}  // namespace

QString ExpandLangTags(platform::TTable& table, const QString& text, const QString& sectionName,
                       const QString& languageColumn)
{
    // For example, sectionName "5" gives section "table5".
    const QString section =
        sectionName == QStringLiteral("main") ? sectionName : QStringLiteral("table") + sectionName;
    return expandPlaceholders(text, [&](const QString& key) { return LangText(table, key, section, languageColumn); });
}

QString ExpandLangTagsEx(platform::TTable& table, const QString& text, const QString& section,
                         const QString& languageColumn, TLangResolver resolver)
{
    return expandPlaceholders(text, [&](const QString& key) {
        // For key "SPPRecord1", marks is "PP" and the resolver is asked about "PPRecord1".
        const QString marks = key.mid(1, 2);
        if (resolver && (marks == QStringLiteral("PP") || marks == QStringLiteral("RR") || key.mid(1, 1) == QStringLiteral("B"))) {
            const QString answer = resolver(key.mid(1));
            if (!answer.isEmpty())
                return answer;
        }
        return LangText(table, key, section, languageColumn);
    });
}

}  // namespace core
