/*
 * TRegistry keeps keys and values in files under a storage folder that tests can redirect; keys
 * are opened by backslash paths under a root, either read-only, for writing, or with creation of
 * missing keys.
 */
#include "platform/registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

class RegistryTest : public ::testing::Test {
protected:
    // Each test writes under its own scratch folder, and the empty folder in TearDown sets the
    // storage back.
    void SetUp() override { TRegistry::SetStorageFolder(m_dir.filePath("registry")); }
    void TearDown() override { TRegistry::SetStorageFolder(QString()); }
    QTemporaryDir m_dir;
};

TEST_F(RegistryTest, ValuesPersistPerKeyAndRoot)
{
    {
        TRegistry reg(RootKey::CurrentUser);
        // Opening without create fails for a key that does not yet exist.
        EXPECT_FALSE(reg.OpenKey("Software\\DirDlg", false));
        ASSERT_TRUE(reg.OpenKey("Software\\DirDlg", true));
        reg.WriteString("Left", "120");
        // The empty value name holds the key's default value.
        reg.WriteString("", "default value");
    }
    TRegistry reg(RootKey::CurrentUser);
    // Key paths compare without case, and surrounding backslashes are ignored.
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\software\\dirdlg\\"));
    EXPECT_EQ(reg.ReadString("left"), "120");
    EXPECT_EQ(reg.ReadString(""), "default value");
    EXPECT_EQ(reg.ReadString("Top"), "");  // missing reads as empty
    EXPECT_FALSE(reg.ValueExists("Top"));
    EXPECT_THROW(reg.WriteString("Top", "1"), std::runtime_error);  // read-only

    TRegistry machine(RootKey::LocalMachine);
    // Each root keeps its own keys.
    EXPECT_FALSE(machine.KeyExists("Software\\DirDlg"));
}

TEST_F(RegistryTest, DeleteKeyRemovesSubkeys)
{
    TRegistry reg;
    reg.OpenKey("Software\\TAComboBox\\cbZapisy", true);
    reg.WriteString("Text", "abc");
    reg.OpenKey("Software\\TAComboBox", true);
    // The key can be deleted while it is open, and its subkeys go with it.
    EXPECT_TRUE(reg.DeleteKey("Software\\TAComboBox"));
    EXPECT_FALSE(reg.KeyExists("Software\\TAComboBox\\cbZapisy"));
}
