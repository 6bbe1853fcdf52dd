// The ten bookmarks of the main window, kept in [Bookmarks] of the user ADR.ini as
// "Bookmark<n>UN" and "Bookmark<n>NR"; a bookmark is stored at once when set and never removed.
#pragma once

#include <QString>

#include <array>

namespace platform {
class TIniFile;
}

namespace mainwindow {

class TBookmarks {
public:
    static constexpr int Count = 10;

    void Read(const platform::TIniFile& userIni);
    // Stores bookmark n for the entry and writes it to the file at once.
    void Set(platform::TIniFile& userIni, int n, const QString& cislo, const QString& nr);
    // CISLO + NR of bookmark n; blank when it was never set.
    const QString& Key(int n) const { return m_keys[size_t(n)]; }
    bool IsSet(int n) const { return !Key(n).trimmed().isEmpty(); }
    // The lowest bookmark of the entry, -1 when none.
    int IndexOf(const QString& key) const;
    // The caption of the menu items of a bookmark just set: text of SBookmark, n and the UN number.
    static QString Caption(const QString& bookmarkText, int n, const QString& cislo);

private:
    std::array<QString, Count> m_keys;
};

}  // namespace mainwindow
