/*
 * Tests network and machine facts. HasDefaultRoute reads an IPv4 routing table and an IPv6 one in
 * their text forms, and the identifier helpers return empty text when they find nothing.
 */
#include "core/netinfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace core;

TEST(NetInfoTest, DefaultRouteFromTheRoutingTables)
{
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray local = header + "eth0\t0011A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const QByteArray withDefault = local + "eth0\t00000000\t0111A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const QByteArray v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                 "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    const QByteArray v6Loopback = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    // The second IPv4 table adds a row with an all-zero destination and counts. An IPv6 default
    // line on wlan0 counts, while the same kind of line on the loopback device lo does not.
    EXPECT_FALSE(HasDefaultRoute(local, ""));
    EXPECT_TRUE(HasDefaultRoute(withDefault, ""));
    EXPECT_TRUE(HasDefaultRoute(local, v6Default));
    EXPECT_FALSE(HasDefaultRoute(local, v6Loopback));
    EXPECT_FALSE(HasDefaultRoute("", ""));
}

TEST(NetInfoTest, MachineIdentifiers)
{
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}$").match(VolumeSerial("/")).hasMatch());
    EXPECT_EQ(VolumeSerial("/no/such/folder"), "");
    // An interface index that is too high or negative gives empty text.
    EXPECT_EQ(GetLocalIP(1000), "");
    EXPECT_EQ(GetLocalIP(-1), "");
    const QString mac = GetMACAddress();
    // A machine may have no MAC address, so empty text is accepted beside six upper-case hex pairs
    // joined by dashes.
    EXPECT_TRUE(mac.isEmpty() || QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(mac).hasMatch());
}
