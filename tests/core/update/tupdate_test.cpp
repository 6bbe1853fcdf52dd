/*
 * Checks the parts of TUpdate that need no service: taking the host from the address, allowing
 * only HTTPS or plain HTTP to this machine, and building the request text that is packed with the
 * scramble key. Refusals arrive as a TUpdateError carrying a language key.
 */
#include "updatefixture.h"

#include "core/update/tupdate.h"

#include <gtest/gtest.h>

using namespace core;

TEST(TUpdateTest, TheHostIsTakenFromTheAddressWhenItHasOne)
{
    TUpdate update;
    update.SetURL("https://update.velmar.example/version.php");
    EXPECT_EQ(update.Host(), "update.velmar.example");
    // A value that is not an address is stored as given, but it leaves Host as it was.
    update.SetURL("no address");
    EXPECT_EQ(update.URL(), "no address");
    EXPECT_EQ(update.Host(), "update.velmar.example");
    // A fresh object reports -1 here, since no build has been asked for.
    EXPECT_EQ(update.NeedBuild(), -1);
}

TEST(TUpdateTest, OnlyHttpsOrThisMachineIsContacted)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://update.velmar.example/version.php", true},
        {"https://127.0.0.1:4443/version.php", true},
        {"http://127.0.0.1:8080/version.php", true},
        {"http://127.12.0.1/version.php", true},
        {"http://localhost/version.php", true},
        {"http://[::1]/version.php", true},
        {"http://update.velmar.example/version.php", false},
        {"http://127.0.0.1.velmar.example/version.php", false},
        {"HTTP://192.0.2.1/version.php", false},
        {"ftp://127.0.0.1/version.php", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        TUpdate update;
        update.SetURL(c.url);
        bool allowed = true;
        try {
            // A refusal is signalled by throwing; returning normally means the address is allowed.
            update.CheckAddress();
        } catch (const TUpdateError& e) {
            allowed = false;
            EXPECT_EQ(e.LangKey(), "SUpdateInsecureAddress");
        }
        EXPECT_EQ(allowed, c.allowed) << c.url;
    }
}

TEST(TUpdateTest, ThePackedRequestIsThePairsAndTheMachineScrambledAndUnescaped)
{
    TUpdate update;
    update.SetKey(updatefixture::ScrambleKey);
    update.SetVersion("2011");
    update.SetVersionType("linux");
    TAssocArray pairs;
    pairs.SetValue("akce", "file");
    // Holds ';' and '=' to show that values go into the text unescaped.
    pairs.SetValue("filename", "a;b=c");
    const QString text = update.RequestText(pairs);
    EXPECT_TRUE(text.startsWith("akce=file;filename=a;b=c;hdd=")) << text.toStdString();
    EXPECT_TRUE(text.contains(";version=2011;version_type=linux;computer_name="));
    EXPECT_TRUE(text.endsWith(';'));
    EXPECT_FALSE(text.contains("develop="));
    // The key starts again with every request, so packing is repeatable and reversible.
    const QString packed = update.PackRequest(pairs);
    EXPECT_EQ(packed, update.PackRequest(pairs));
    // Decoding the packed request gives back the exact request text, so packing and answer
    // decoding are inverses.
    EXPECT_EQ(QString::fromUtf8(update.DecodeAnswer(packed.toLatin1())), text);
}
