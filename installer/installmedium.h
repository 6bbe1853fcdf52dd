// The installation medium: the folder of the running installer with the cabinet, the file list of
// the pictures, one language file per interface language and, for the rail edition, "R.ini".
#pragma once

#include <QString>
#include <QStringList>

namespace installer {

struct TInstallMedium {
    QString folder;  // ends with "/"
    bool rail = false;

    // The medium in that folder; the edition follows from "R.ini" there (its content is not read).
    static TInstallMedium At(const QString& folder);

    QString CabinetPath() const { return folder + QStringLiteral("Velmar.cab"); }
    QString FileListPath() const { return folder + QStringLiteral("filelist.txt"); }
    QString EditionPrefix() const { return rail ? QStringLiteral("RID") : QStringLiteral("ADR"); }
    QString EditionName() const { return rail ? QStringLiteral("Tarnel") : QStringLiteral("Velmar"); }
};

// Product name, product year and the build language, e.g. "Velmar2011DE": the folders' last part.
QString ProductFolderName();
// The product year and the build language, e.g. "2011DE": the tail of the link names.
QString ProductYearLanguage();

// The programs of the cabinet, installed executable into the program folder.
const QStringList& ProgramFiles();
// The language files "<code>.ini", one per interface language; the uninstaller reads them too.
QStringList LanguageFiles();

}  // namespace installer
