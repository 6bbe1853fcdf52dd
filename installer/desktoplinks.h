// The links of an installation as freedesktop ".desktop" files: the main program on the desktop,
// and the main program and both viewers in the applications menu.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace installer {

struct TDesktopLink {
    QString fileName;  // "velmar2011de.desktop"
    QString name;      // the link's name as shown
    QString program;   // the program it starts, a full path
    QString workingDir;
};

// The text of the entry; paths are quoted for the Exec key.
QByteArray DesktopEntryText(const TDesktopLink& link);

struct TLinkNames {
    QString edition;  // "ADR" or "RID"
    QString editionName;  // "Velmar" or "Tarnel"
    QString regulationsName;  // the viewers' names in the language of the installer
    QString packagingsName;
};

// The main link ("Velmar 2011DE"), then the regulations and the packagings viewer links
// ("ADR <regulations> 2011DE"), with programs in the program folder.
QList<TDesktopLink> InstallationLinks(const TLinkNames& names, const QString& programDir);

}  // namespace installer
