// The update list the service sends: one line per item, separated by CR (CR LF is read too).
// Character 1 of a line is its tag, character 2 is skipped, the text runs from character 3:
//   Q  an SQL statement          D  the list's build time (the last one counts)
//   F  a file name               H  "<SHA-256 in hex> <file name>" for each file
//   S  the Base64 Ed25519 signature of everything before this line, which is the last one
// Other tags are ignored.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

struct TUpdateList {
    qint64 buildTime = 0;
    QStringList statements;
    QStringList files;
    QHash<QString, QByteArray> digests;  // file name -> SHA-256 (32 bytes)
};

// Checks the signature with the public key and reads the list; reports (lines, index) after each
// line. Throws TUpdateError when the list is unsigned, its signature does not hold, it is not newer
// than lastBuild, a file name has a folder part or no digest, or a line cannot be read.
TUpdateList ReadUpdateList(const QByteArray& list, const QByteArray& publicKey, qint64 lastBuild,
                           const std::function<void(int lines, int index)>& progress = {});

// A plain file name: no folder part, no "..", nothing hidden, no control characters.
bool IsPlainFileName(const QString& name);

}  // namespace core
