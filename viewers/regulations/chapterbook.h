// The regulation text as the viewer reads it: the rows of Odkazy.dbf by version (year + regime
// letter) in reading order, the chapter texts deciphered in memory once per version, language and
// page, the contents with or without a contents item, and the search over titles or whole texts.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class TTable;
}
namespace core {
class TCipherManager;
}

namespace regulations {

struct TChapterRow {
    QString id;
    int level = 0;
    bool main = false;
    int order = 0;
    // NAZEV_ + language code → title.
    QHash<QString, QString> titles;
    QString title(const QString& language) const { return titles.value(language); }
};

struct TContentsLine {
    QString id;
    QString title;
    // Depth below the first line, grown by at most one per line.
    int depth = 0;
    bool operator==(const TContentsLine&) const = default;
};

struct TSearchHit {
    QString id;
    QString title;
    bool operator==(const TSearchHit&) const = default;
};

class TChapterBook {
public:
    // odkazy: Odkazy.dbf, open; contents: cl_obsah.dbf, open or null. Reads every row once.
    TChapterBook(platform::TTable& odkazy, platform::TTable* contents, const core::TCipherManager& cipher);

    // Rows of a version in reading order.
    const std::vector<TChapterRow>& Rows(const QString& version) const;
    const TChapterRow* Find(const QString& version, const QString& id) const;

    // The deciphered page text of that language column, "{images_dir}" replaced; nullopt when the
    // version has no such row. Served from the cache after the first read.
    std::optional<QString> ChapterText(const QString& version, const QString& language, const QString& id);

    // The main contents (item < 0) or the rows the contents item lists, in reading order.
    std::vector<TContentsLine> Contents(const QString& version, const QString& language, int item) const;

    // Chapter rows (levels 1 to 3) in reading order: the one before or after the row of `id`;
    // nullopt at either end or when `id` is no chapter row.
    std::optional<QString> ChapterStep(const QString& version, const QString& id, bool forward) const;

    // Rows whose title or ID (titlesOnly) or whose text holds the text, any letter case. `tick`
    // runs after each row with the rows done and the total; returning false ends the search there.
    using SearchTick = std::function<bool(int done, int total)>;
    std::vector<TSearchHit> Search(const QString& version, const QString& language, const QString& text,
                                   bool titlesOnly, const SearchTick& tick = {});

private:
    QString cacheKey(const QString& version, const QString& language, const QString& id) const;
    // Reads every text of the version and language not read for a search before.
    void readTexts(const QString& version, const QString& language);

    platform::TTable& m_odkazy;
    const core::TCipherManager& m_cipher;
    QHash<QString, std::vector<TChapterRow>> m_rows;
    // Contents item → IDs it lists.
    QHash<QString, QSet<QString>> m_items;
    QHash<QString, QString> m_texts;
    // The same texts upper-cased, made by the first full-text search of their version and language.
    QHash<QString, QString> m_upperTexts;
};

// Chapter rows: those the steps walk and the chapter filter lets through.
inline bool IsChapterLevel(int level) { return level < 4; }

}  // namespace regulations
