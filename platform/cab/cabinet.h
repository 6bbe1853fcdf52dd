// Cabinet archives (.cab), written MSZIP-compressed in one folder and read whatever their
// compression, through libgcab. Members carry plain file names; callers check the names they read
// before extracting.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace platform {

class CabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CabMember {
    QString name;        // stored name
    QString sourcePath;  // file whose bytes are stored
};

// Members written so far, of all.
using CabProgress = std::function<void(qint64 position, qint64 total)>;

// Writes the archive at `archivePath` from the members in order. A file already there is replaced
// only once the whole archive is written. Throws CabError when a member cannot be read or the
// archive cannot be written.
void WriteCabinet(const QString& archivePath, const QList<CabMember>& members, const CabProgress& progress = {});

// The stored names in archive order. Throws CabError when the archive cannot be read.
QStringList CabinetNames(const QString& archivePath);

// Told each member's stored name before it is extracted, with its place among all; false refuses it.
using CabMemberCheck = std::function<bool(const QString& name, qint64 position, qint64 total)>;

// Extracts every member into the existing folder under its stored name. Throws CabError when the
// archive is damaged or cut short, a file cannot be written, or the check refuses a member (the
// members before it are extracted).
void ExtractCabinet(const QString& archivePath, const QString& folder, const CabMemberCheck& check = {});

}  // namespace platform
