#include "installer/desktoplinks.h"

#include "installer/installmedium.h"

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

// The escapes of a string value of the entry file.
QString entryValue(QString text)
{
    return text.replace(u"\\"_s, u"\\\\"_s).replace(u"\n"_s, u"\\n"_s).replace(u"\t"_s, u"\\t"_s);
}

// One argument of the Exec key: quoted, with the characters a quoted argument escapes, and "%" doubled
// since it starts a field code.
QString execArgument(QString path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return entryValue(u'"' + quoted.replace(u"%"_s, u"%%"_s) + u'"');
}

}  // namespace

QByteArray DesktopEntryText(const TDesktopLink& link)
{
    QString text = u"[Desktop Entry]\n"_s;
    text += u"Type=Application\n"_s;
    text += u"Name="_s + entryValue(link.name) + u'\n';
    text += u"Exec="_s + execArgument(link.program) + u'\n';
    text += u"Path="_s + entryValue(link.workingDir) + u'\n';
    text += u"Terminal=false\n"_s;
    text += u"Categories=Office;\n"_s;
    return text.toUtf8();
}

QList<TDesktopLink> InstallationLinks(const TLinkNames& names, const QString& programDir)
{
    const QString tail = ProductYearLanguage();
    const QString id = (names.editionName + tail).toLower();
    return {
        {id + u".desktop"_s, names.editionName + u' ' + tail, programDir + u"velmar"_s, programDir},
        {id + u"-lexmora.desktop"_s, names.edition + u' ' + names.regulationsName + u' ' + tail,
         programDir + u"lexmora"_s, programDir},
        {id + u"-pakveil.desktop"_s, names.edition + u' ' + names.packagingsName + u' ' + tail,
         programDir + u"pakveil"_s, programDir},
    };
}

}  // namespace installer
