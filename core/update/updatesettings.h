// Where the update service is and how its answers are trusted: settings of the program ADR.ini
// [Update], so that an installation can point at another service or key without a new build.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class TIniFile;
}

namespace core {

struct TUpdateSettings {
    // [Update] URL: https, or http to this machine only. There is no default: an installation
    // checks for updates only once it is given the address of its service.
    QString url;
    QString caFile;        // [Update] CAFile: certificates to trust instead of the system's; empty for those
    QByteArray publicKey;  // [Update] PublicKey: the Ed25519 key the lists are signed with (32 bytes)
    QByteArray scrambleKey;
    int timeoutSeconds = 30;  // [Update] TimeoutSeconds: connection, and silence in a transfer
};

TUpdateSettings ReadUpdateServiceSettings(const platform::TIniFile& programIni);

// The edition tag sent with every request.
inline const QString UpdateVersionType = QStringLiteral("linux");

}  // namespace core
