/*
 * Tests that the page setup written to the registry reads back. The registry storage is pointed at
 * a temporary folder and cleared at the end.
 */
#include "core/pagesetup.h"
#include "platform/registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(PageSetupTest, SetupRoundTripsAndReadsEitherDecimalSeparator)
{
    QTemporaryDir dir;
    platform::TRegistry::SetStorageFolder(dir.filePath("registry"));
    TIEPrintSetup setup;
    ReadIEPageSetup(setup);
    EXPECT_EQ(setup, TIEPrintSetup());  // nothing stored: zero margins, empty texts

    const TIEPrintSetup own{0.75, 0.5, 0.3, 1, "&b&p", "&w"};
    WriteIEPageSetup(own);
    {
        platform::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Velmar\\PageSetup", false));
        EXPECT_EQ(reg.ReadString("margin_left"), "0.75");
        // Margins are stored as text without a needless fraction, so 1 is stored as "1".
        EXPECT_EQ(reg.ReadString("margin_bottom"), "1");
        // A comma written as the decimal separator still reads back as 0.25.
        reg.WriteString("margin_right", "0,25");
    }
    ReadIEPageSetup(setup);
    EXPECT_EQ(setup.left, 0.75);
    EXPECT_EQ(setup.right, 0.25);
    EXPECT_EQ(setup.footer, "&b&p");
    EXPECT_EQ(setup.header, "&w");
    platform::TRegistry::SetStorageFolder(QString());
}
