/*
 * Checks ReadUpdateList, which verifies a list against the public key and the last applied build
 * time. It returns the list's statements, build time, files and digests, or throws a TUpdateError.
 * The refusal helper turns that throw into the error's language key, or "accepted".
 * IsPlainFileName is checked at the end.
 */
#include "updatefixture.h"

#include "core/update/updateerror.h"
#include "core/update/updatelist.h"

#include <gtest/gtest.h>

using namespace core;
using updatefixture::signedList;

namespace {

// Q, D, F and H lines, plus an unknown X line that is skipped. Of the two D lines, the second
// one's build time is the one returned.
const QByteArray Body = "Q UPDATE adr SET EN='X' WHERE VERSION='2011' AND CISLO='1203' AND NR=''\r"
                        "D 20110601120000\r"
                        "F a\r"
                        "H " + updatefixture::sha256Hex("a") + " a\r"
                        "X ignored\r"
                        "D 20110701120000\r";

QString refusal(const QByteArray& list, qint64 lastBuild = 20110101000000)
{
    try {
        ReadUpdateList(list, updatefixture::publicKey(), lastBuild);
    } catch (const TUpdateError& e) {
        return e.LangKey();
    }
    return "accepted";
}

}  // namespace

TEST(UpdateListTest, ASignedListIsReadWithItsLastBuildTime)
{
    QList<std::pair<int, int>> reports;
    // The callback receives the line count and the index of each line read.
    const TUpdateList list = ReadUpdateList(signedList(Body), updatefixture::publicKey(), 20110101000000,
                                            [&](int lines, int index) { reports.append({lines, index}); });
    EXPECT_EQ(list.statements, QStringList{"UPDATE adr SET EN='X' WHERE VERSION='2011' AND CISLO='1203' AND NR=''"});
    EXPECT_EQ(list.buildTime, 20110701120000);
    EXPECT_EQ(list.files, QStringList{"a"});
    EXPECT_EQ(list.digests.value("a").toHex(), updatefixture::sha256Hex("a"));
    // Seven lines in all counting the S line, six reports, and the last one at index 5.
    EXPECT_EQ(reports.size(), 6);
    EXPECT_EQ(reports.last(), std::make_pair(7, 5));
}

TEST(UpdateListTest, LinesEndingInCrLfAreReadAsWell)
{
    QByteArray body = Body;
    body.replace("\r", "\r\n");
    // Last build 0, so any build time in the list is newer.
    const TUpdateList list = ReadUpdateList(signedList(body), updatefixture::publicKey(), 0);
    EXPECT_EQ(list.statements.size(), 1);
    EXPECT_EQ(list.files, QStringList{"a"});
    EXPECT_EQ(list.buildTime, 20110701120000);
}

TEST(UpdateListTest, WhatCannotBeTrustedIsRefused)
{
    QByteArray tampered = signedList(Body);
    tampered.replace("EN='X'", "EN='Y'");
    QByteArray truncated = signedList(Body);
    // Removing the leading "Q " leaves a signature over bytes that are no longer there.
    truncated.remove(0, 2);
    const QByteArray digestA = "H " + updatefixture::sha256Hex("a");
    // A build time equal to the last applied one is refused as older, and so is a list with no D
    // line. An S line of 64 'A' bytes looks like a signature but does not verify. A list signed
    // twice holds a signature inside it, and invalid UTF-8 is refused as a bad answer too.
    const struct {
        QByteArray list;
        qint64 lastBuild;
        const char* refusal;
    } cases[] = {
        {Body, 0, "SUpdateUnsigned"},
        {"", 0, "SUpdateUnsigned"},
        {tampered, 0, "SUpdateBadSignature"},
        {truncated, 0, "SUpdateBadSignature"},
        {Body + "S " + QByteArray(64, 'A').toBase64() + "\r", 0, "SUpdateBadSignature"},
        {signedList(Body), 20110701120000, "SUpdateOlderList"},  // a replay of the list applied last
        {signedList("Q DELETE FROM adr WHERE VERSION='2011' AND CISLO='1203' AND NR=''\r"), 0, "SUpdateOlderList"},
        {signedList("D 20110701120000\rF ../x\r" + digestA + " ../x\r"), 0, "SUpdateBadFileName"},
        {signedList("D 20110701120000\rF sub/x\r" + digestA + " sub/x\r"), 0, "SUpdateBadFileName"},
        {signedList("D 20110701120000\rF x\r"), 0, "SUpdateBadAnswer"},  // no digest
        {signedList("D 2011x\r"), 0, "SUpdateBadAnswer"},
        {signedList(signedList("D 20110701120000\r")), 0, "SUpdateBadAnswer"},  // a signature inside
        {signedList("D 20110701120000\rQ \xff\xfe\r"), 0, "SUpdateBadAnswer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.list, c.lastBuild), c.refusal) << c.list.left(60).constData();
    // Anything after the signature is not covered by it.
    EXPECT_EQ(refusal(signedList(Body) + "Q DELETE FROM adr WHERE VERSION='2011' AND CISLO='1203' AND NR=''\r"),
              "SUpdateUnsigned");
}

TEST(UpdateListTest, PlainFileNamesOnly)
{
    // A space and an extension are allowed.
    for (const QString name : {"velmar", "adr2011.css", "upgrade", "Lexmora Help.pdf"})
        EXPECT_TRUE(IsPlainFileName(name)) << name.toStdString();
    // Refused: empty names, dot names, any slash or backslash, a leading dot, two dots inside, and
    // a line break.
    for (const QString name : {"", "..", "../x", "x/..", "/etc/passwd", "a\\b", ".hidden", "a..b", "a\nb"})
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
}
