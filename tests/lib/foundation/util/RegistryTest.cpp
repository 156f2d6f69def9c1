/*
 * Drives the registry wrapper and the recent file list against the stores behind RegStore::Hive.
 * Values are written through one object, or straight into the store, and read back through
 * another, which shows that they live in the store and not in the wrapper. A wrapper works on the
 * key it opened last, so the enumeration and deletion steps depend on the open or create call
 * before them. The file list is checked by the value names it leaves behind.
 */
#include "foundation/appbase/RecentZorFileList.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using zor::RegStore;
using zor::RegValue;

namespace {
// The hives are shared between tests, so settings are reset on both sides: nothing left over can
// satisfy a test that expects a missing value.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

// The value factories are called with an empty name, so the name is filled in on a copy here. A
// failing ASSERT leaves only this helper, and the calling test runs on.
void setMachine(const QString& name, const RegValue& v)
{
    RegStore& m = RegStore::Hive(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(m.CreateKey("Software\\Mirexa\\Zor2020"), 0);
    RegValue named = v;
    named.name = name;
    ASSERT_EQ(m.SetValue("Software\\Mirexa\\Zor2020", named), 0);
}
}  // namespace

TEST_F(RegistryTest, ProfileReadsDefaultWithoutCreating)
{
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileInt("Settings", "X", 7), 7u);
    // Reading a missing value must not leave an empty section behind.
    EXPECT_FALSE(RegStore::Hive(HKEY_CURRENT_USER).KeyExists("Software\\Mirexa\\Zor2020\\Settings"));
    EXPECT_TRUE(reg.WriteProfileInt("Settings", "X", 1));
    EXPECT_EQ(reg.GetProfileInt("Settings", "X", 7), 1u);
    EXPECT_EQ(reg.GetProfileInt("Settings", "Y", -1), unsigned(-1));
    // A string value is not an integer: the default.
    EXPECT_TRUE(reg.WriteProfileString("Settings", "S", "12"));
    EXPECT_EQ(reg.GetProfileInt("Settings", "S", 3), 3u);
    EXPECT_EQ(reg.GetProfileString("Settings", "X", "d"), QStringLiteral("d"));
    EXPECT_EQ(reg.GetProfileString("Settings", "S"), QStringLiteral("12"));
}

TEST_F(RegistryTest, EachProfileCallAddressesItsOwnSection)
{
    CRegistry reg;
    reg.WriteProfileInt("A", "N", 1);
    reg.WriteProfileInt("B", "N", 2);
    CRegistry one;
    EXPECT_EQ(one.GetProfileInt("A", "N", 0), 1u);
    // Both sections hold an N, so a key still open from section A would answer 1 here.
    EXPECT_EQ(one.GetProfileInt("B", "N", 0), 2u);  // not section A's value
    EXPECT_EQ(one.GetProfileString("B", "N", "x"), QStringLiteral("x"));
}

TEST_F(RegistryTest, MachineWideValues)
{
    CRegistry reg;
    EXPECT_EQ(reg.RegGetLongValue("ComputerNumber", 1L), 1L);  // missing
    setMachine("ComputerNumber", RegValue::String("", "3"));
    EXPECT_EQ(reg.RegGetLongValue("ComputerNumber", 1L), 1L);  // a string is no number
    setMachine("ComputerNumber", RegValue::Dword("", 3));
    EXPECT_EQ(reg.RegGetLongValue("ComputerNumber", 1L), 3L);
    setMachine("Bin", RegValue::Binary("", QByteArray("\x05\x01", 2)));
    long v = 0;
    EXPECT_TRUE(reg.RegGetLongValue("Bin", &v));
    // The bytes count from the lowest up: 05 01 gives 0x0105. Two bytes are accepted as a number,
    // the five bytes below are not.
    EXPECT_EQ(v, 0x105L);
    setMachine("Big", RegValue::Binary("", QByteArray(5, '\1')));
    EXPECT_FALSE(reg.RegGetLongValue("Big", &v));

    // The variable has to be set before the read, since the stored text keeps the placeholder and
    // reading puts the directory in.
    qputenv("ZOR_REG_TEST_DIR", "/srv/zor");
    setMachine("DatabaseTemplate", RegValue::String("", "%ZOR_REG_TEST_DIR%/Vorlage.zorx", REG_EXPAND_SZ));
    EXPECT_EQ(reg.RegGetString("DatabaseTemplate", ""), QStringLiteral("/srv/zor/Vorlage.zorx"));
    setMachine("WO", RegValue::Multi("", {"DTTB", "BaTTV"}));
    QStringList list;
    EXPECT_TRUE(reg.RegGetStringArray("WO", list));
    EXPECT_EQ(list, (QStringList{"DTTB", "BaTTV"}));
    // A single string, expandable or not, is not taken for a list.
    EXPECT_FALSE(reg.RegGetStringArray("DatabaseTemplate", list));
    EXPECT_TRUE(reg.RegSetString("HomePage", "https://example.org"));
    CRegistry other;
    EXPECT_EQ(other.RegGetString("HomePage", "-"), QStringLiteral("https://example.org"));
}

TEST_F(RegistryTest, OpenKeysEnumerationAndDeletion)
{
    CRegistry reg;
    EXPECT_EQ(reg.OpenAppKey(false, "Nope", HKEY_CURRENT_USER), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg.GetRegKey(), nullptr);  // no stale key after a failure
    ASSERT_EQ(reg.CreateAppKey("PrinterParam\\Listen", HKEY_CURRENT_USER), 0);
    ASSERT_EQ(reg.CreateAppKey("PrinterParam\\Auslosung", HKEY_CURRENT_USER), 0);
    ASSERT_EQ(reg.CreateAppKey("PrinterParam\\Ärzteliste", HKEY_CURRENT_USER), 0);
    // Urkunden is never created by itself; it comes into being as the parent of Sub and is listed
    // as a key below.
    ASSERT_EQ(reg.CreateAppKey("PrinterParam\\Urkunden\\Sub", HKEY_CURRENT_USER), 0);
    // From here on names are relative to PrinterParam, so the parent must be opened again after
    // the subkeys were created.
    ASSERT_EQ(reg.OpenAppKey(true, "PrinterParam", HKEY_CURRENT_USER), 0);
    QStringList subs;
    EXPECT_TRUE(reg.RegGetSubKeys(subs));
    // Ä is ordered like A, so the r puts Ärzteliste before Auslosung; by plain character codes it
    // would come last.
    EXPECT_EQ(subs, (QStringList{"Ärzteliste", "Auslosung", "Listen", "Urkunden"}));  // German order
    EXPECT_TRUE(reg.RegSetLongValue("b", 1));
    EXPECT_TRUE(reg.RegSetString("a", "x"));
    QStringList names;
    EXPECT_TRUE(reg.RegGetValueNames(names));
    // b was written first, yet the names come back in order.
    EXPECT_EQ(names, (QStringList{"a", "b"}));
    EXPECT_TRUE(reg.RegDeleteValue("a"));
    EXPECT_FALSE(reg.RegDeleteValue("a"));
    EXPECT_FALSE(reg.RegDeleteKey("Urkunden"));  // has a subkey
    EXPECT_EQ(reg.DeleteTree("Missing"), ERROR_FILE_NOT_FOUND);
    // DeleteTree takes Sub along, where RegDeleteKey refused because of it.
    EXPECT_EQ(reg.DeleteTree("Urkunden"), 0);
    EXPECT_TRUE(reg.RegDeleteKey("Listen"));
    subs.clear();
    EXPECT_TRUE(reg.RegGetSubKeys(subs));
    EXPECT_EQ(subs, (QStringList{"Ärzteliste", "Auslosung"}));

    EXPECT_TRUE(reg.OpenWinKey(HKEY_CURRENT_USER, "Software\\Other\\Tool", true));
    EXPECT_TRUE(reg.RegSetString("k", "v"));
    CRegistry r2;
    // Key paths ignore case. With false as the last argument a missing key is not created, so the
    // open further down fails.
    EXPECT_TRUE(r2.OpenWinKey(HKEY_CURRENT_USER, "software\\other\\tool", false));
    EXPECT_EQ(r2.RegGetString("k", ""), QStringLiteral("v"));
    EXPECT_FALSE(r2.OpenWinKey(HKEY_CURRENT_USER, "Software\\Other\\Missing", false));
}

TEST_F(RegistryTest, RecentFileListWritesOnlyItsEntries)
{
    {
        // Four saved entries come first, so that the shorter list written later has File3 and
        // File4 to get rid of.
        CRecentZorFileList longer(0, "Recent File List", "File%d", 4);
        for (const char* f : {"/t/a.zorx", "/t/b.zorx", "/t/c.zorx", "/t/d.zorx"})
            longer.Add(QString::fromUtf8(f));
        longer.WriteList();
    }
    CRecentZorFileList list(0, "Recent File List", "File%d", 4);
    list.ReadList();
    EXPECT_EQ(list[0], QStringLiteral("/t/d.zorx"));
    // The order is d, c, b, a. Removing index 3 before index 2 drops a and then b; the other way
    // round the first removal would shift the second.
    list.Remove(3);
    list.Remove(2);
    list.Add("/t/c.zorx");  // already there: moves up, no duplicate
    EXPECT_EQ(list[0], QStringLiteral("/t/c.zorx"));
    EXPECT_EQ(list[1], QStringLiteral("/t/d.zorx"));
    EXPECT_EQ(list[2], QString());
    list.WriteList();
    CRegistry reg;
    ASSERT_EQ(reg.OpenAppKey(false, "Recent File List", HKEY_CURRENT_USER), 0);
    QStringList names;
    reg.RegGetValueNames(names);
    // The numbers in the value names start at 1, though the list is indexed from 0.
    EXPECT_EQ(names, (QStringList{"File1", "File2"}));

    QString shown;
    CRecentZorFileList deep(0, "Recent File List", "File%d", 2);
    deep.Add("/home/anna/Turniere/Kreismeisterschaften/2026/Jugend.zorx");
    ASSERT_TRUE(deep.GetDisplayName(shown, 0, "/tmp"));
    // The full path has 57 characters, so the middle is replaced by dots while the file name stays
    // whole. When the given directory is the file's own, the bare name is enough.
    EXPECT_LE(shown.size(), 30);
    EXPECT_TRUE(shown.endsWith(QLatin1String("/Jugend.zorx"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("..."))) << shown.toStdString();
    ASSERT_TRUE(deep.GetDisplayName(shown, 0, "/home/anna/Turniere/Kreismeisterschaften/2026"));
    EXPECT_EQ(shown, QStringLiteral("Jugend.zorx"));
}
