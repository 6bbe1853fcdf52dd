/*
 * Holds the bookmarks as CISLO + NR strings read from the user ini. Set saves one at once, and
 * IndexOf finds the lowest bookmark holding a key.
 */
#include "mainwindow/bookmarks.h"

#include "platform/inifile.h"

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Section = u"Bookmarks"_s;

QString keyName(int n, const char* part)
{
    // For example, n 3 and part "UN" give "Bookmark3UN".
    return u"Bookmark"_s + QString::number(n) + QLatin1String(part);
}

}  // namespace

void TBookmarks::Read(const platform::TIniFile& userIni)
{
    // The two parts are joined with no separator, so UN "12" and NR "3" give the key "123".
    for (int n = 0; n < Count; ++n)
        m_keys[size_t(n)] = userIni.ReadString(Section, keyName(n, "UN"), {}) +
                            userIni.ReadString(Section, keyName(n, "NR"), {});
}

void TBookmarks::Set(platform::TIniFile& userIni, int n, const QString& cislo, const QString& nr)
{
    userIni.WriteString(Section, keyName(n, "UN"), cislo);
    userIni.WriteString(Section, keyName(n, "NR"), nr);
    // The file is saved before the copy in memory changes, so an UpdateFile that throws leaves
    // m_keys as it was.
    userIni.UpdateFile();
    m_keys[size_t(n)] = cislo + nr;
}

int TBookmarks::IndexOf(const QString& key) const
{
    for (int n = 0; n < Count; ++n)
        if (IsSet(n) && m_keys[size_t(n)] == key)
            return n;
    return -1;
}

QString TBookmarks::Caption(const QString& bookmarkText, int n, const QString& cislo)
{
    // For example, "Bookmark", 2 and "1203" give "Bookmark 2 - 1203".
    return bookmarkText + u' ' + QString::number(n) + u" - "_s + cislo;
}

}  // namespace mainwindow
