/*
 * Loads the installer's language file into a table whose keys are folded to lower case, then
 * serves its texts with line-break markers expanded and, on request, one "%s" filled in.
 */
#include "installer/installtexts.h"

#include "core/fileroutines.h"
#include "platform/inifile.h"

#include <QFileInfo>

namespace installer {

using namespace Qt::Literals::StringLiterals;

TInstallTexts TInstallTexts::Load(const QString& folder, const QString& languageCode)
{
    TInstallTexts texts;
    const QString path = core::AddBackslash(folder) + languageCode + u".ini"_s;
    if (languageCode.isEmpty() || !QFileInfo(path).isFile())
        return texts;
    const platform::TIniFile file(path);
    // Keys are lower-cased here, and Text lower-cases the lookup too, so "STitle" and "stitle"
    // find the same entry.
    for (const QString& key : file.ReadSection(u"lang"_s))
        texts.m_texts.insert(key.toLower(), file.ReadString(u"lang"_s, key, QString()));
    return texts;
}

QString TInstallTexts::Text(const QString& key) const
{
    return m_texts.value(key.toLower()).replace(u"\\r\\n"_s, u"\n"_s);
}

QString TInstallTexts::Text(const QString& key, const QString& value) const
{
    QString text = Text(key);
    const qsizetype at = text.indexOf(u"%s"_s);
    // Only the first "%s" is replaced: "Failed: %s" with value "x" gives "Failed: x". A text
    // without it comes back unchanged.
    return at < 0 ? text : text.replace(at, 2, value);
}

}  // namespace installer
