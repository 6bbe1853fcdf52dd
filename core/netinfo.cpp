/*
 * Reports connectivity and machine identifiers. Routes come from the /proc text files, interfaces
 * from Qt, and the file system identifier from statfs. interfacesInOrder sorts adapters by their
 * system index, so GetMACAddress and GetLocalIP walk them in a fixed order rather than whatever
 * order enumeration returns. Every failure ends in an empty text or false rather than an
 * exception.
 */
#include "core/netinfo.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>

#include <cstring>
#include <sys/statfs.h>

namespace core {

namespace {

QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    // An unreadable file gives an empty array, which HasDefaultRoute reads as holding no route.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QNetworkInterface> interfacesInOrder()
{
    QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    std::stable_sort(all.begin(), all.end(), [](const QNetworkInterface& a, const QNetworkInterface& b) {
        return a.index() < b.index();
    });
    return all;
}

}  // namespace

bool HasDefaultRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes)
{
    // IPv4: "Iface Destination Gateway Flags ..." with destination and mask 00000000.
    const QList<QByteArray> lines4 = ipv4Routes.split('\n');
    // The loop starts at 1 to skip the heading line of the IPv4 table.
    for (qsizetype i = 1; i < lines4.size(); ++i) {
        const QList<QByteArray> f = lines4[i].simplified().split(' ');
        // Field 1 is the destination and field 7 the mask, both in hexadecimal; all zeros in both
        // mean the default route.
        if (f.size() >= 8 && f[0] != "lo" && f[1] == "00000000" && f[7] == "00000000")
            return true;
    }
    // IPv6: destination, prefix length, ..., device last; the default route is ::/0 off loopback.
    for (const QByteArray& line : ipv6Routes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Thirty-two zeros are the address :: and "00" is a hexadecimal prefix length of 0; the
        // device name is the tenth field.
        if (f.size() >= 10 && f[0] == QByteArray(32, '0') && f[1] == "00" && f[9] != "lo")
            return true;
    }
    return false;
}

bool IsOnline()
{
    if (!HasDefaultRoute(readProcFile("/proc/net/route"), readProcFile("/proc/net/ipv6_route")))
        return false;
    // Any interface that is up, running and not loopback is enough; it is not checked against the
    // interface of the default route.
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

QString GetMACAddress()
{
    for (const QNetworkInterface& nic : interfacesInOrder()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = nic.hardwareAddress();
        // Seventeen characters are six colon-separated pairs; for example, "00:1a:2b:3c:4d:5e"
        // becomes "00-1A-2B-3C-4D-5E".
        if (address.size() == 17 && address != QLatin1String("00:00:00:00:00:00"))
            return address.toUpper().replace(QLatin1Char(':'), QLatin1Char('-'));
    }
    return QString();
}

QString GetLocalIP(int index)
{
    QStringList addresses;
    QStringList loopback;
    for (const QNetworkInterface& nic : interfacesInOrder())
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                (entry.ip().isLoopback() ? loopback : addresses) << entry.ip().toString();
    // Loopback addresses go last, so index 0 gives a non-loopback address whenever one exists; an
    // index out of range gives the empty text.
    addresses += loopback;
    return index >= 0 && index < addresses.size() ? addresses[index] : QString();
}

QString VolumeSerial(const QString& rootPath)
{
    struct statfs st {};
    if (rootPath.isEmpty() || ::statfs(QFile::encodeName(rootPath).constData(), &st) != 0)
        return QString();
    int parts[2];
    static_assert(sizeof parts == sizeof st.f_fsid);
    std::memcpy(parts, &st.f_fsid, sizeof parts);
    // The 64-bit identifier is folded to 32 bits by XOR of its halves; for example, halves
    // 0x12345678 and 0 give 0x12345678.
    const quint32 serial = quint32(parts[0]) ^ quint32(parts[1]);
    // Each 16-bit half is padded to four hexadecimal digits, so 0x000A0001 gives "000a0001".
    return QStringLiteral("%1%2").arg(serial >> 16, 4, 16, QLatin1Char('0')).arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'));
}

}  // namespace core
