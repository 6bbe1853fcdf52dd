// Finding an entry of the list of dangerous goods and moving the current-substance cursor to it:
// the three modes of the search box (UN number, name, name and synonyms), the entry codes of its
// result list, and the exact moves of the history, the bookmarks and WM_GOTOSUBSTANCE. The cursor is
// taAdr on its tag CISLO, filtered to the shown year; nothing here fills a pane.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace core {
class TCipherManager;
}

namespace platform {
class TDataSet;
class TTable;
}

namespace mainwindow {

enum class TSearchMode { ByNumber = 0, ByName = 1, ByNameAndSynonyms = 2 };

struct TSubstanceKey {
    QString cislo;
    QString nr;
    bool operator==(const TSubstanceKey&) const = default;
};

// CISLO * 1000 + (0 for an empty NR, else NR + 1).
int EntryCode(const QString& cislo, const QString& nr);
TSubstanceKey DecodeEntryCode(int code);
// P3A, P3B, P4 and CISLO right-aligned in 3, 4, 3 and 4 characters, then the name, joined by "|".
QString ResultEntryText(const QString& p3a, const QString& p3b, const QString& p4, const QString& cislo,
                        const QString& name);
// Four digits search by number, a letter (a first character after ':') by name.
TSearchMode CorrectSearchMode(TSearchMode mode, const QString& text);
// Accents removed, then upper case: how typed text and names are compared.
QString FoldForSearch(const QString& text);

struct TResultEntry {
    QString text;
    int code = 0;
    bool operator==(const TResultEntry&) const = default;
};

struct TSearchOutcome {
    bool found = false;
    QList<TResultEntry> entries;
    // The list drops down for the user to pick an entry.
    bool dropDown = false;
};

// Stops the cursor's notifications while it runs through many rows; restores them when it ends.
class TScrollSuspension {
public:
    explicit TScrollSuspension(platform::TDataSet& dataSet);
    ~TScrollSuspension();
    TScrollSuspension(const TScrollSuspension&) = delete;
    TScrollSuspension& operator=(const TScrollSuspension&) = delete;

private:
    platform::TDataSet& m_dataSet;
    std::function<void(platform::TDataSet*)> m_afterScroll;
};

class TSubstanceSearch {
public:
    // adr: the cursor filtered to `year` on tag CISLO; synonyms: SYNONYM.DBF on tag ID.
    TSubstanceSearch(platform::TTable& adr, platform::TTable& synonyms, const core::TCipherManager& cipher);

    // The shown year, regime (0 road, 1 rail, 2 inland waterways) and the name and interface languages.
    void setContext(const QString& year, int regime, const QString& nameLanguage, const QString& uiLanguage);
    // Called once per row of a name search with (position, maximum); answers true to stop the scan.
    std::function<bool(int position, int maximum)> onProgress;

    // Runs the mode and leaves the cursor on the entry to show; when nothing is found the cursor
    // goes back to the entry it was on.
    TSearchOutcome Search(TSearchMode mode, const QString& text, int startCode);

    // Goes to the key exactly; false (and the cursor where it was) when the year has no such entry.
    bool GotoSubstance(const TSubstanceKey& key);
    // A history or bookmark key: CISLO followed by NR.
    bool GotoKey(const QString& key);
    // WM_GOTOSUBSTANCE: the UN number, then NR empty, "0", "1", "2" and "3"; nr -1 means empty.
    bool GotoMessageSubstance(int un, int nr);
    // CISLO + NR of the current row.
    QString CurrentKey() const;
    // The entry's name as the result list shows it.
    QString ShownName() const;

private:
    TSearchOutcome searchByNumber(const QString& text);
    TSearchOutcome searchByName(const QString& text, int startCode, bool synonyms);
    bool synonymMatches(const QString& folded);
    bool skippedInRegime() const;
    TResultEntry currentEntry(const QString& name) const;
    QString decoded(const QString& column) const;
    void gotoNearest(const TSubstanceKey& key);

    platform::TTable& m_adr;
    platform::TTable& m_synonyms;
    const core::TCipherManager& m_cipher;
    QString m_year;
    int m_regime = 0;
    QString m_nameLanguage;
    QString m_uiLanguage;
};

}  // namespace mainwindow
