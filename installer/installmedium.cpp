/*
 * Locates the medium's files, and names the product's folders and the files it installs, from the
 * build's product, year and language tables in the core configuration.
 */
#include "installer/installmedium.h"

#include "core/config.h"
#include "core/fileroutines.h"

#include <QFileInfo>

namespace installer {

using namespace Qt::Literals::StringLiterals;

TInstallMedium TInstallMedium::At(const QString& folder)
{
    TInstallMedium medium;
    medium.folder = core::AddBackslash(folder);
    medium.rail = QFileInfo::exists(medium.folder + u"R.ini"_s);
    return medium;
}

QString ProductFolderName()
{
    return core::ProductNames[core::ProductIndex] + ProductYearLanguage();
}

QString ProductYearLanguage()
{
    return core::ProductYears[core::ProductYearIndex] + core::LanguageCodes[core::HomeLanguageIndex];
}

const QStringList& ProgramFiles()
{
    // The function-local static builds the list once, on the first call, and every call returns a
    // reference to it.
    static const QStringList programs{u"velmar"_s, u"lexmora"_s, u"pakveil"_s, u"pagenest"_s, u"velmar-uninstall"_s};
    return programs;
}

QStringList LanguageFiles()
{
    QStringList files;
    for (const QString& code : core::LanguageCodes)
        files << code + u".ini"_s;
    return files;
}

}  // namespace installer
