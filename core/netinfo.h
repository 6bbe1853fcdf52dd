// What identifies the machine and its connection to the update service. None of these ever fail
// loudly: a failure gives the empty text or false.
#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// Whether the system has a route to the outside (a default route on an interface that is up);
// nothing is contacted.
bool IsOnline();
// Whether the routing table (in the form of /proc/net/route or /proc/net/ipv6_route) holds a
// default route.
bool HasDefaultRoute(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes);

// The hardware address of the first network adapter, as "00-1A-2B-3C-4D-5E".
QString GetMACAddress();

// The index-th IPv4 address of this machine's adapters in dotted form (loopback last).
QString GetLocalIP(int index);

// The identifier of the file system holding the path, as eight lower-case hexadecimal digits.
QString VolumeSerial(const QString& rootPath);

}  // namespace core
