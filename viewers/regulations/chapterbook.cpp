/*
 * Loads every row of the reference table once, grouped by version and walked under the ORDER
 * index, and answers the viewer's lookups from those lists: single rows, contents lines, the
 * previous or next chapter, and search hits. Page texts are deciphered lazily, either one at a
 * time by ChapterText or in bulk by readTexts before a full-text search, and both fill the text
 * cache keyed by version, language and ID. A method that switches the table to the ID index for a
 * keyed lookup switches it back to ORDER afterwards. The table and the cipher manager are held by
 * reference, so they must outlive the book.
 */
#include "viewers/regulations/chapterbook.h"

#include "core/cipheredtext.h"
#include "core/config.h"
#include "core/regulationblock.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/db/tfield.h"
#include "platform/db/ttable.h"

#include <future>
#include <thread>

namespace regulations {

namespace {

// Returned by Rows for an unknown version, so callers always get a reference to an existing, empty
// vector.
const std::vector<TChapterRow> NoRows;

// A missing column reads as an empty string, and present values are trimmed. The required columns
// below use FieldByName directly instead.
QString field(platform::TTable& table, const QString& name)
{
    const platform::TField* f = table.FindField(name);
    return f ? f->AsString().trimmed() : QString();
}

}  // namespace

TChapterBook::TChapterBook(platform::TTable& odkazy, platform::TTable* contents, const core::TCipherManager& cipher)
    : m_odkazy(odkazy)
    , m_cipher(cipher)
{
    // Walking under ORDER makes each version's vector come out in reading order. Rows, Contents
    // and ChapterStep rely on that order.
    m_odkazy.SetIndexName(QStringLiteral("ORDER"));
    for (m_odkazy.First(); !m_odkazy.Eof(); m_odkazy.Next()) {
        TChapterRow row;
        row.id = field(m_odkazy, QStringLiteral("ID"));
        row.level = m_odkazy.FieldByName(QStringLiteral("LEVEL"))->AsInteger();
        row.main = m_odkazy.FieldByName(QStringLiteral("MAIN"))->AsBoolean();
        row.order = m_odkazy.FieldByName(QStringLiteral("PORADI"))->AsInteger();
        // One title per known language code; a language whose NAZEV_ column is missing gets an
        // empty title.
        for (const QString& code : core::LanguageCodes)
            row.titles.insert(code, field(m_odkazy, QStringLiteral("NAZEV_") + code));
        // Rows are grouped by their VERSION value, and the first row of a version starts its
        // vector.
        m_rows[field(m_odkazy, QStringLiteral("VERSION"))].push_back(std::move(row));
    }
    // Without the contents table m_items stays empty, so Contents with an item of 0 or more
    // returns nothing.
    if (contents) {
        for (contents->First(); !contents->Eof(); contents->Next())
            m_items[field(*contents, QStringLiteral("CL_ITEM"))].insert(field(*contents, QStringLiteral("ID")));
    }
}

const std::vector<TChapterRow>& TChapterBook::Rows(const QString& version) const
{
    const auto found = m_rows.constFind(version);
    return found == m_rows.cend() ? NoRows : *found;
}

const TChapterRow* TChapterBook::Find(const QString& version, const QString& id) const
{
    const auto& rows = Rows(version);
    const auto found = std::find_if(rows.begin(), rows.end(), [&id](const TChapterRow& r) { return r.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

QString TChapterBook::cacheKey(const QString& version, const QString& language, const QString& id) const
{
    // Tab-separated, so two different triples give two different keys as long as no part holds a
    // tab.
    return version + QLatin1Char('\t') + language + QLatin1Char('\t') + id;
}

std::optional<QString> TChapterBook::ChapterText(const QString& version, const QString& language, const QString& id)
{
    const QString key = cacheKey(version, language, id);
    // A cache hit returns at once and never touches the table or its index.
    if (const auto cached = m_texts.constFind(key); cached != m_texts.cend())
        return *cached;
    // An ID that is not among the version's rows, or a language with no column, yields nullopt
    // before any index switch.
    if (!Find(version, id) || !m_odkazy.FindField(language))
        return std::nullopt;
    // The keyed lookup needs the ID index on (version, id). ORDER is restored below whether or not
    // the key is found.
    m_odkazy.SetIndexName(QStringLiteral("ID"));
    const bool found = m_odkazy.FindKey({version, id});
    std::optional<QString> text;
    if (found)
        text = core::ReadCipheredBlob(m_odkazy, m_cipher, language, true);
    m_odkazy.SetIndexName(QStringLiteral("ORDER"));
    // Only successful reads are cached, so a row that failed is read again on the next call.
    if (text)
        m_texts.insert(key, *text);
    return text;
}

std::vector<TContentsLine> TChapterBook::Contents(const QString& version, const QString& language, int item) const
{
    const QSet<QString>* listed = nullptr;
    // An item below 0 selects the main contents. Otherwise the item's set of IDs filters the rows,
    // and an item absent from the contents table gives an empty list.
    if (item >= 0) {
        const auto found = m_items.constFind(QString::number(item));
        if (found == m_items.cend())
            return {};
        listed = &*found;
    }
    std::vector<TContentsLine> lines;
    int base = 0;
    int depth = 0;
    for (const TChapterRow& row : Rows(version)) {
        // With an item, only the rows it lists count; for the main contents, only the rows flagged
        // MAIN.
        if (listed ? !listed->contains(row.id) : !row.main)
            continue;
        // The first line fixes the base level, so its depth is 0.
        if (lines.empty())
            base = depth = row.level;
        // The depth can drop by any amount but rises by at most one per line. For example, levels
        // 1, 3, 3, 2 give depths 0, 1, 2, 1. The max below keeps a row above the base level at 0.
        depth = std::min(depth + 1, row.level);
        lines.push_back({row.id, row.title(language), std::max(0, depth - base)});
    }
    return lines;
}

std::optional<QString> TChapterBook::ChapterStep(const QString& version, const QString& id, bool forward) const
{
    // Only chapter-level rows take part, so an id of a deeper row is not found and yields nullopt.
    std::vector<const TChapterRow*> chapters;
    for (const TChapterRow& row : Rows(version))
        if (IsChapterLevel(row.level))
            chapters.push_back(&row);
    const auto at = std::find_if(chapters.begin(), chapters.end(), [&id](const TChapterRow* r) { return r->id == id; });
    if (at == chapters.end())
        return std::nullopt;
    if (forward)
        return at + 1 == chapters.end() ? std::nullopt : std::optional<QString>((*(at + 1))->id);
    return at == chapters.begin() ? std::nullopt : std::optional<QString>((*(at - 1))->id);
}

void TChapterBook::readTexts(const QString& version, const QString& language)
{
    // Without the language's column the caches stay as they are, so a full-text search then finds
    // nothing.
    if (!m_odkazy.FindField(language))
        return;
    struct Job {
        QString key;
        QByteArray stored;
        QString text;
        QString upper;
    };
    // The table is read one row after another; the texts are deciphered side by side.
    std::vector<Job> jobs;
    // The table is touched only on this thread, to collect the stored blobs. ORDER is restored
    // before any worker starts.
    m_odkazy.SetIndexName(QStringLiteral("ID"));
    for (const TChapterRow& row : Rows(version)) {
        const QString key = cacheKey(version, language, row.id);
        // Rows already upper-cased by an earlier search are skipped, so a repeated search reads
        // nothing. Texts cached only by ChapterText are read again here.
        if (!m_upperTexts.contains(key) && m_odkazy.FindKey({version, row.id}))
            jobs.push_back({key, core::ReadStoredBlob(m_odkazy, language), {}, {}});
    }
    m_odkazy.SetIndexName(QStringLiteral("ORDER"));
    // Between 1 and the job count, capped by the hardware threads. For example, 8 threads and 3
    // jobs give 3 workers, and either 0 jobs or a reported 0 threads give 1.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(1, jobs.size()));
    std::vector<std::future<void>> running;
    for (size_t w = 0; w < workers; ++w)
        running.push_back(std::async(std::launch::async, [this, &jobs, w, workers] {
            // Worker w takes jobs w, w+workers, w+2·workers and so on. Each Job is therefore
            // written by one worker only, and the vector is not resized while they run.
            for (size_t i = w; i < jobs.size(); i += workers) {
                Job& job = jobs[i];
                // Each text gets the program directory in place of the images marker, plus an
                // upper-cased copy for matching in any letter case.
                job.text = core::ReplaceImagesDir(core::DecipherBlob(m_odkazy, m_cipher, job.stored), core::Run().ProgramDir);
                job.upper = job.text.toUpper();
            }
        }));
    // get() waits for each worker and rethrows an exception raised in it, before any result
    // reaches the caches.
    for (auto& worker : running)
        worker.get();
    // Both hashes are filled only here, on the calling thread, after all workers are done.
    for (Job& job : jobs) {
        m_texts.insert(job.key, std::move(job.text));
        m_upperTexts.insert(job.key, std::move(job.upper));
    }
}

std::vector<TSearchHit> TChapterBook::Search(const QString& version, const QString& language, const QString& text,
                                             bool titlesOnly, const SearchTick& tick)
{
    std::vector<TSearchHit> hits;
    // Both sides are compared upper-cased. An empty needle returns no hits before any text is
    // read.
    const QString needle = text.toUpper();
    if (needle.isEmpty())
        return hits;
    if (!titlesOnly)
        readTexts(version, language);
    const auto& rows = Rows(version);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const TChapterRow& row = rows[size_t(i)];
        const QString title = row.title(language);
        bool hit = false;
        if (titlesOnly) {
            // A title search also matches the ID, so a row is found by its number even when its
            // title does not hold it.
            hit = (!title.isEmpty() && title.toUpper().contains(needle)) || row.id.toUpper().contains(needle);
        } else {
            // A row whose text was not read looks up an empty string and never matches.
            hit = m_upperTexts.value(cacheKey(version, language, row.id)).contains(needle);
        }
        if (hit)
            hits.push_back({row.id, title});
        // tick gets the 1-based count of rows done, for example 1 of 40 after the first row.
        // Returning false keeps the hits found so far.
        if (tick && !tick(i + 1, total))
            break;
    }
    return hits;
}

}  // namespace regulations
