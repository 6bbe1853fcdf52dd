// The file list of the medium ("filelist.txt"): lines ended by a carriage return (line feeds are
// ignored, text after the last carriage return is not read). "[%sfolder]" names the folder below
// the images folder that the following file names go to; any other non-blank line is the name of a
// file of the cabinet, used as it stands.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace installer {

struct TFileListEntry {
    QString folder;  // ends with "/"
    QString name;
};

// The list's files in order with their folders. Throws TInstallError naming the list and the line
// for a folder that is not below the images folder, a name that is no plain file name, or a file
// before the first folder line. `listName` names the list in messages.
std::vector<TFileListEntry> ParseFileList(const QByteArray& text, const QString& imagesDir, const QString& listName);

// A name that stays inside the folder it is taken in: not empty, no separator, not "." or "..", no
// control character.
bool IsPlainFileName(const QString& name);

}  // namespace installer
