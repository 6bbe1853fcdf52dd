/*
 * Answers what the programs ask about themselves and their system. The build's version string is
 * split at its dots, the system locale's language is mapped to a short interface code, and
 * administrator status is decided from the effective user id or membership in a fixed set of group
 * names.
 */
#include "core/sysinfo.h"

#include "velmar_version.h"

#include <QSysInfo>

#include <grp.h>
#include <unistd.h>

#include <vector>

namespace core {

// The parts come from the first and last dots, so "5.2.9" gives "9" for 1, "5" for 2 and "5.2" for
// 3. A version without a dot gives the whole text for every part, because a search that fails
// gives -1 and left(-1) keeps everything.
QString VersionPart(const QString& version, int part)
{
    switch (part) {
    case 1:
        return version.mid(version.lastIndexOf(QLatin1Char('.')) + 1);
    case 2:
        return version.left(version.indexOf(QLatin1Char('.')));
    case 3:
        return version.left(version.lastIndexOf(QLatin1Char('.')));
    default:
        return version;
    }
}

QString GetFileVersionPart(int part)
{
    return VersionPart(QStringLiteral(VELMAR_VERSION), part);
}

QString WindowsVersionName()
{
    return QSysInfo::prettyProductName();
}

QString LanguageCodeOf(QLocale::Language language)
{
    switch (language) {
    case QLocale::Czech: return QStringLiteral("CZ");
    // The POSIX "C" locale is the system's untranslated, that is English, setting.
    case QLocale::C:
    case QLocale::English: return QStringLiteral("EN");
    case QLocale::German: return QStringLiteral("DE");
    case QLocale::Slovak: return QStringLiteral("SK");
    case QLocale::French: return QStringLiteral("FR");
    case QLocale::Polish: return QStringLiteral("PL");
    case QLocale::Hungarian: return QStringLiteral("HU");
    case QLocale::Swedish: return QStringLiteral("SWE");
    default: return QString();
    }
}

QString SystemLanguageCode()
{
    return LanguageCodeOf(QLocale::system().language());
}

bool IsAdministrator()
{
    if (::geteuid() == 0)
        return true;
    // The first call asks only for the count. A group list that changes before the second call
    // gives false rather than a partly filled list. Group names missing from the system are
    // skipped.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(count);
    if (::getgroups(count, groups.data()) != count)
        return false;
    for (const char* name : {"sudo", "wheel", "admin"})
        if (const struct group* g = ::getgrnam(name))
            for (gid_t id : groups)
                if (id == g->gr_gid)
                    return true;
    return false;
}

}  // namespace core
