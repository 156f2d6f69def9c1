/*
 * Checks the federation list, which links federation names, short names and a structure number in
 * both directions. One test reads the file found without any setting, one a file named by a
 * registry value, and one a small file in an unsuitable order. FindFederation goes from short name
 * to federation and also reports the structure, while FindNickname goes the other way. The two
 * Fill methods copy names into a CItemList in the list's own order.
 */
#include "ListTestFiles.h"

#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "foundation/lists/TTFederationList.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using listtest::ListDir;

TEST(TTFederationList, TheShippedListIsReadyToUse)
{
    zortest::ScriptedUiPort ui;
    CTTFederationList federations;
    ASSERT_TRUE(federations.Read(CTTList::GetListFile(QStringLiteral("FederationList"))));
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GT(federations.GetCount(), 10);

    // Already in the order of the federation names: listing them keeps the file order.
    CItemList names;
    ASSERT_TRUE(federations.FillWithFederations(&names));
    for (int i = 0; i < federations.GetCount(); ++i)
        EXPECT_EQ(names.GetText(i), CTTList::GetParam(federations.GetEntry(i), 0));

    // Starting from -1 makes the expected 0 proof that FindFederation wrote the value.
    int structure = -1;
    EXPECT_EQ(federations.FindFederation(QStringLiteral("DeZED"), &structure),
              QStringLiteral("Deutscher Tischtennis-Bund"));
    EXPECT_EQ(structure, 0);  // the tournament date decides for this rule set

    // Every short name leads to its federation and back, and is unique.
    CItemList nicknames;
    ASSERT_TRUE(federations.FillWithNicknames(&nicknames));
    QStringList seen;
    for (int i = 0; i < nicknames.GetCount(); ++i) {
        const QString shortName = nicknames.GetText(i);
        // Uniqueness has to ignore case because the search does: the next test finds "XY" with
        // "xy". Two short names differing only in case could not both lead back to themselves.
        EXPECT_FALSE(seen.contains(shortName, Qt::CaseInsensitive)) << shortName.toStdString();
        seen << shortName;
        EXPECT_EQ(federations.FindNickname(federations.FindFederation(shortName)), shortName);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST(TTFederationList, TheMachineWideValueNamesTheFile)
{
    ListDir dir;
    const QString path = dir.PutText("own.csv", "Struktur;Kürzel;Verband\n1;XY;Verband XY\n");
    {
        // The inner block ends the life of reg before GetListFile looks the value up.
        CRegistry reg;
        ASSERT_EQ(reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
        ASSERT_TRUE(reg.RegSetString(QStringLiteral("FederationList"), path));
    }
    EXPECT_EQ(CTTList::GetListFile(QStringLiteral("FederationList")), path);
    // A list name without a stored value gives an empty path.
    EXPECT_EQ(CTTList::GetListFile(QStringLiteral("TourneyProposualList")), QString());
    CTTFederationList federations;
    ASSERT_TRUE(federations.Read(path));
    // The columns of this file are in another order than in the test below, so they must be found
    // by their headline names.
    int structure = 0;
    EXPECT_EQ(federations.FindFederation(QStringLiteral("xy"), &structure), QStringLiteral("Verband XY"));
    EXPECT_EQ(structure, 1);
    // The value must not stay behind: the test above asks GetListFile for the same name and
    // expects the shipped list.
    zortest::ResetSettings();
}

// A list sorted by code points has "Sächsischer" after "Schleswig"; the list
// searches with the order it sorts by, so both are found.
TEST(TTFederationList, NamesWithUmlautsAreFoundWhateverTheFileOrder)
{
    ListDir dir;
    zortest::ScriptedUiPort ui;
    CTTFederationList federations;
    ASSERT_TRUE(federations.Read(dir.PutText("fed.csv", "Verband;Kürzel;Struktur\nSaarland;STTB;2\n"
                                                        "Schleswig-Holstein;TTVSH;2\nSachsen-Anhalt;TTVSA;1\n"
                                                        "Sächsischer TTV;STTV;1\n")));
    // The sorted order is Saarland, Sachsen-Anhalt, Sächsischer TTV, Schleswig-Holstein. The file
    // has the last three the other way round, so a binary search on the file order could miss
    // them.
    EXPECT_EQ(federations.FindNickname(QStringLiteral("Sächsischer TTV")), QStringLiteral("STTV"));
    EXPECT_EQ(federations.FindNickname(QStringLiteral("sachsen-anhalt")), QStringLiteral("TTVSA"));
    CItemList names;
    ASSERT_TRUE(federations.FillWithFederations(&names));
    EXPECT_EQ(names.GetText(2), QStringLiteral("Sächsischer TTV"));
    EXPECT_EQ(names.GetText(3), QStringLiteral("Schleswig-Holstein"));

    // On a miss the structure is reset to 0, so the 7 must not survive.
    int structure = 7;
    EXPECT_EQ(federations.FindFederation(QStringLiteral("NONE"), &structure), QString());
    EXPECT_EQ(structure, 0);
    // A null target is refused with false.
    EXPECT_FALSE(federations.FillWithFederations(nullptr));
    EXPECT_FALSE(federations.FillWithNicknames(nullptr));
}
