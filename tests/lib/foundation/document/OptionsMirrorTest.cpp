#include "HelperTestEnv.h"

#include "foundation/document/OptionsMirror.h"

using helpertest::SetProfileInt;
using helpertest::SetProfileString;

namespace {

class OptionsMirrorTest : public helpertest::SettingsTest
{
protected:
    static int profileInt(const char* section, const char* value, int def = -99)
    {
        CRegistry reg;
        return int(reg.GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(value), def));
    }
    static TourneyOptions saved(int kind, int docKind = 0)
    {
        TourneyOptions o;
        COptionsMirror::SaveOptions(o, kind, docKind);
        return o;
    }
};

// Flag words that an empty profile gives, worked out from the defaults of
// every row that applies.
//
// Flags1, individual tournament: WithPreName 1 (0x2), AllowYouth (0x8),
// IgnoreLowerTTR (0x10), CheckBirthyear (0x20), CheckTTRValues (0x40),
// AutoCompTypeColumns (0x80), RegardTTRValues (0x400), ClubMatchAtFirst 1
// (0x2000), MatchSequence (0x80000), SuppressTables (0x200000),
// ShowStartTimes (0x400000), SkipEmptyPages (0x1000000).
constexpr quint32 kEmptyIndividualFlags1 = 0x016824FA;
// Flags2, individual tournament: MarkNotCallable (0x4), MarkSameClubs (0x8),
// MarkNotValued (0x10), StartTimeFormat 2 (0x40), SwitzerRandomTable (0x4000),
// ShowOnlyRequiredSets (0x8000), EntryFeeFromClickTT (0x20000),
// PrintEntryFeeAfterPaid (0x40000), PrintEntryFeeDirect (0x80000),
// ClassNamesFromTTR (0x100000), BackupBeforeImport (0x1000000),
// BackupTimeIntval (0x2000000), CheckCompetitions (0x4000000),
// ReplaceClubNames (0x10000000), AgesFromTtrRemarks (0x20000000),
// PrintWhenCalled (0x40000000), PrintRefereeExtended (0x80000000 alone).
constexpr quint32 kEmptyIndividualFlags2 = 0xF71EC05C;
// Team tournament: without AutoCompTypeColumns, with PrintDocForEachPlayer
// (0x4000000); without the three individual-only bits of Flags2 (0x8000,
// 0x40000000, 0x80000000), with BuildTeams (0x8000000, default 1).
constexpr quint32 kEmptyTeamFlags1 = 0x0568247A;
constexpr quint32 kEmptyTeamFlags2 = 0x3F1E405C;
// Mini championship (individual): ShowBirthDateForMinis 1 (0x1), no
// RegardTTRValues, and so SetModeFinalKO 2 (0x10000).
constexpr quint32 kEmptyMiniFlags1 = 0x016920FB;

}  // namespace

TEST_F(OptionsMirrorTest, EmptyProfileGivesTheDefaultFlagWords)
{
    struct Case
    {
        const char* what;
        int kind, docKind;
        quint32 flags1, flags2;
    };
    const Case cases[] = {
        {"individual", 4, 0, kEmptyIndividualFlags1, kEmptyIndividualFlags2},
        {"team", 3, 0, kEmptyTeamFlags1, kEmptyTeamFlags2},
        {"mini championship", 4, 5, kEmptyMiniFlags1, kEmptyIndividualFlags2},
    };
    for (const Case& c : cases) {
        const TourneyOptions o = saved(c.kind, c.docKind);
        EXPECT_EQ(quint32(o.flags1), c.flags1) << c.what << std::hex << " got " << quint32(o.flags1);
        EXPECT_EQ(quint32(o.flags2), c.flags2) << c.what << std::hex << " got " << quint32(o.flags2);
        EXPECT_EQ(o.defaultWO, QString());
        EXPECT_EQ(o.colorWaitingListPlayer, 0xFFFF);
        EXPECT_EQ(o.colorWaitingListType, 0x8080FF);
        EXPECT_EQ(o.colorNotCallable, 0x8080FF);
        EXPECT_EQ(o.colorSameClubs, 0xFFFF);
        EXPECT_EQ(o.colorNotValued, 0x8080FF);
        EXPECT_EQ(o.showGamesLimit, 10);
        EXPECT_EQ(o.winChanceDegree, 10);
        EXPECT_EQ(o.backupTimeIntval, 10);
        EXPECT_EQ(o.maxBackupCnt, 10);
    }
    // Saving changes nothing in the profile.
    EXPECT_EQ(profileInt("ViewPlayers", "WithPreName"), -99);
}

TEST_F(OptionsMirrorTest, ValuesBecomeBits)
{
    struct Case
    {
        const char* section;
        const char* value;
        int setting;
        int word;
        quint32 set;    // bits the setting adds to the empty profile's word
        quint32 clear;  // bits it removes
    };
    const Case cases[] = {
        {"Settings", "FederationStructure", 1, 1, 0x10000000, 0},
        {"Settings", "FederationStructure", 2, 1, 0x20000000, 0},
        {"Settings", "StartTimeFormat", 1, 2, 0x20, 0x40},
        {"Settings", "StartTimeFormat", 3, 2, 0x80, 0x40},
        {"Settings", "StartTimeFormat", 0, 2, 0, 0x40},
        {"Settings", "StartTimeFormat", -1, 2, 0, 0},  // a negative value counts as 2
        {"ViewPlayers", "ShowBirthDate", 1, 1, 0x1, 0},
        {"ViewPlayers", "WithPreName", 2, 1, 0x4, 0x2},
        {"ViewPlayers", "WithPreName", 0, 1, 0, 0x2},
        {"ViewEvaluation", "Dependence", 5, 1, 0x100 | 0x800, 0},
        {"ViewEvaluation", "Dependence", 2, 1, 0x200, 0},
        {"ViewEvaluation", "RegardTTRValues", 0, 1, 0x8000, 0x400},  // SetModeFinalKO 0 then counts as 1
        {"ViewEvaluation", "ClubMatchAtFirst", 2, 1, 0x2000000, 0x2000},
        {"ViewEvaluation", "SetModeGroups", 1, 1, 0x4000, 0},
        {"ViewEvaluation", "SetModeGroups", 2, 1, 0, 0},  // only 1 sets the bit
        {"ViewEvaluation", "SetModeFinalKO", 1, 1, 0x8000, 0},
        {"ViewEvaluation", "SetModeFinalKO", 2, 1, 0x10000, 0},
        {"ViewEvaluation", "MatchSequence", 2, 1, 0, 0x80000},
        {"ViewMatchPlan", "UseWinChance", 1, 1, 0x40000000, 0},
        {"ViewMatchPlan", "MethodSquareRoot", 1, 1, 0x80000000, 0},
        {"ViewMatches", "SetInputMode", 2, 2, 0x200, 0},
        {"ViewPlayers", "PrintEntryFeeDirect", 0, 2, 0, 0x80000},
        {"ViewMatches", "PrintRefereeExtended", 0, 2, 0, 0x80000000},  // leaves 0x80000 alone
        {"Click-TT", "AutoHierarchy", 1, 2, 0x200000 | 0x400000, 0},
        {"Click-TT", "HierarchyEquality", 0, 2, 0, 0},  // read only with AutoHierarchy
        {"Click-TT", "AgesFromTtrRemarks", 0, 2, 0, 0x20000000},
        {"ViewMatches", "AutoTeamSelection", 1, 2, 0, 0},  // team only
    };
    for (const Case& c : cases) {
        zortest::ResetSettings();
        SetProfileInt(c.section, c.value, c.setting);
        const TourneyOptions o = saved(4);
        const quint32 base = c.word == 1 ? kEmptyIndividualFlags1 : kEmptyIndividualFlags2;
        const quint32 got = quint32(c.word == 1 ? o.flags1 : o.flags2);
        EXPECT_EQ(got, (base | c.set) & ~c.clear) << c.value << "=" << c.setting << std::hex << " got " << got;
        const quint32 other = quint32(c.word == 1 ? o.flags2 : o.flags1);
        EXPECT_EQ(other, c.word == 1 ? kEmptyIndividualFlags2 : kEmptyIndividualFlags1) << c.value;
    }
}

TEST_F(OptionsMirrorTest, StartTimeFormatNegativeIsStoredAsTwo)
{
    SetProfileInt("Settings", "StartTimeFormat", -1);
    const TourneyOptions o = saved(4);
    EXPECT_EQ(quint32(o.flags2) & 0xE0, 0x40u);
    COptionsMirror::ReadOptions(o, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("Settings", "StartTimeFormat"), 2);
}

TEST_F(OptionsMirrorTest, RefereeOptionNoLongerSetsEntryFeeOption)
{
    SetProfileInt("ViewPlayers", "PrintEntryFeeDirect", 0);
    SetProfileInt("ViewMatches", "PrintRefereeExtended", 1);
    const TourneyOptions o = saved(4);
    EXPECT_EQ(quint32(o.flags2) & 0x80080000, 0x80000000u);
    COptionsMirror::ReadOptions(o, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("ViewPlayers", "PrintEntryFeeDirect"), 0);
    EXPECT_EQ(profileInt("ViewMatches", "PrintRefereeExtended"), 1);

    // Files that set both bits for the referee option, and files with only the
    // entry-fee bit, read as before for the entry-fee option.
    struct Case
    {
        quint32 bits;
        int direct, referee;
    };
    const Case cases[] = {{0x80080000, 1, 1}, {0x00080000, 1, 0}, {0x80000000, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        TourneyOptions file;
        file.flags2 = qint32(c.bits);
        COptionsMirror::ReadOptions(file, 11, 9, 0, 4, 0);
        EXPECT_EQ(profileInt("ViewPlayers", "PrintEntryFeeDirect"), c.direct) << std::hex << c.bits;
        EXPECT_EQ(profileInt("ViewMatches", "PrintRefereeExtended"), c.referee) << std::hex << c.bits;
    }
}

TEST_F(OptionsMirrorTest, AutoCompTypeColumnsBelongsToIndividualTournaments)
{
    SetProfileInt("ViewPlayers", "AutoCompTypeColumns", 1);
    const TourneyOptions team = saved(3);
    EXPECT_EQ(quint32(team.flags1) & 0x80, 0u);
    // Opening a team file keeps the user's setting.
    COptionsMirror::ReadOptions(team, 11, 9, 2, 3, 0);
    EXPECT_EQ(profileInt("ViewPlayers", "AutoCompTypeColumns"), 1);
    // An individual file carries it.
    TourneyOptions indiv;
    COptionsMirror::ReadOptions(indiv, 11, 4, 0, 4, 0);
    EXPECT_EQ(profileInt("ViewPlayers", "AutoCompTypeColumns"), 0);
}

TEST_F(OptionsMirrorTest, VersionGates)
{
    struct Case
    {
        int major, minor, build;
        const char* section;
        const char* value;
        bool written;
    };
    const Case cases[] = {
        {10, 2, 9, "ViewPlayers", "CheckBirthyear", false},
        {10, 2, 9, "ViewPlayers", "CheckTTRValues", false},
        {10, 2, 9, "Backup", "BackupBeforeImport", false},
        {10, 2, 9, "ViewMatchPlan", "SortForRanks", true},
        {10, 0, 0, "ViewMatchPlan", "SortForRanks", false},
        {10, 3, 0, "ViewPlayers", "CheckBirthyear", true},
        {9, 9, 9, "ViewPlayers", "AllowYouth", true},
        {10, 4, 0, "ViewPlayers", "PrintEntryFeeDirect", false},
        {10, 5, 0, "ViewPlayers", "PrintEntryFeeDirect", true},
        {10, 9, 0, "Settings", "FederationStructure", false},
        {11, 0, 0, "Settings", "FederationStructure", true},
        {11, 1, 1, "Click-TT", "AgesFromTtrRemarks", false},
        {11, 1, 2, "Click-TT", "AgesFromTtrRemarks", true},
        {11, 7, 1, "ViewMatchPlan", "UseWinChance", false},
        {11, 7, 1, "ViewMatchPlan", "WinChanceDegree", false},
        {11, 7, 1, "ViewMatchPlan", "MethodSquareRoot", false},
        {11, 7, 2, "ViewMatchPlan", "UseWinChance", true},
        {11, 7, 2, "ViewMatchPlan", "WinChanceDegree", true},
        {11, 7, 2, "ViewMatchPlan", "MethodSquareRoot", true},
        {11, 8, 0, "ViewMatchPlan", "MethodSquareRoot", true},
        {11, 8, 5, "ViewMatches", "PrintWhenCalled", false},
        {11, 9, 0, "ViewMatches", "PrintWhenCalled", true},
        {12, 0, 0, "ViewMatches", "ShowOnlyRequiredSets", true},
    };
    TourneyOptions file;  // every bit clear, every field null
    for (const Case& c : cases) {
        zortest::ResetSettings();
        SetProfileInt(c.section, c.value, 77);
        COptionsMirror::ReadOptions(file, c.major, c.minor, c.build, 4, 0);
        const int got = profileInt(c.section, c.value);
        if (c.written)
            EXPECT_NE(got, 77) << c.value << " " << c.major << "." << c.minor << "." << c.build;
        else
            EXPECT_EQ(got, 77) << c.value << " " << c.major << "." << c.minor << "." << c.build;
    }
}

TEST_F(OptionsMirrorTest, ReadingSpecialRows)
{
    // Null fields leave the profile alone; a null win-chance degree reads as 10.
    SetProfileInt("ViewMatches", "ColorNotCallable", 123);
    SetProfileInt("Backup", "TimeIntval", 33);
    SetProfileInt("ViewMatchPlan", "ShowGamesLimit", 44);
    SetProfileInt("ViewMatchPlan", "WinChanceDegree", 55);
    SetProfileString("Settings", "DefaultWO", "DeZED");
    TourneyOptions file;
    file.showGamesLimit = 20;  // without ShowGamesBelow it is not taken
    COptionsMirror::ReadOptions(file, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("ViewMatches", "ColorNotCallable"), 123);
    EXPECT_EQ(profileInt("Backup", "TimeIntval"), 33);
    EXPECT_EQ(profileInt("ViewMatchPlan", "ShowGamesLimit"), 44);
    EXPECT_EQ(profileInt("ViewMatchPlan", "WinChanceDegree"), 10);
    EXPECT_EQ(CRegistry().GetProfileString("Settings", "DefaultWO", "x"), QString());
    // No RegardTTRValues and no final mode: the final mode reads as 1.
    EXPECT_EQ(profileInt("ViewEvaluation", "RegardTTRValues"), 0);
    EXPECT_EQ(profileInt("ViewEvaluation", "SetModeFinalKO"), 1);
    EXPECT_EQ(profileInt("Click-TT", "AutoHierarchy"), 0);
    // Without AutoHierarchy the file carries no HierarchyEquality.
    EXPECT_EQ(profileInt("Click-TT", "HierarchyEquality"), -99);

    file.flags1 = 0x100000 | 0x400 | 0x900;  // ShowGamesBelow, RegardTTRValues, Dependence 1 + 4
    file.flags2 = 0x400000;                  // HierarchyEquality without AutoHierarchy
    COptionsMirror::ReadOptions(file, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("ViewMatchPlan", "ShowGamesLimit"), 20);
    EXPECT_EQ(profileInt("ViewEvaluation", "RegardTTRValues"), 1);
    EXPECT_EQ(profileInt("ViewEvaluation", "SetModeFinalKO"), 0);
    EXPECT_EQ(profileInt("ViewEvaluation", "Dependence"), 5);
    EXPECT_EQ(profileInt("Click-TT", "HierarchyEquality"), -99);
    file.flags2 = 0x600000;
    COptionsMirror::ReadOptions(file, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("Click-TT", "HierarchyEquality"), 1);
    file.flags2 = 0x200000;
    COptionsMirror::ReadOptions(file, 11, 9, 2, 4, 0);
    EXPECT_EQ(profileInt("Click-TT", "HierarchyEquality"), 0);

    // A mini championship: no TTR ranking, final mode 2, its own birth-date value.
    file.flags1 = 0x400 | 0x1;
    SetProfileInt("ViewPlayers", "ShowBirthDate", 7);
    COptionsMirror::ReadOptions(file, 11, 9, 2, 4, 5);
    EXPECT_EQ(profileInt("ViewEvaluation", "RegardTTRValues"), 0);
    EXPECT_EQ(profileInt("ViewEvaluation", "SetModeFinalKO"), 2);
    EXPECT_EQ(profileInt("ViewPlayers", "ShowBirthDateForMinis"), 1);
    EXPECT_EQ(profileInt("ViewPlayers", "ShowBirthDate"), 7);
}

TEST_F(OptionsMirrorTest, GetRegardTTRValues)
{
    EXPECT_EQ(COptionsMirror::GetRegardTTRValues(0), 1);
    EXPECT_EQ(COptionsMirror::GetRegardTTRValues(5), 0);
    SetProfileInt("ViewEvaluation", "RegardTTRValues", 0);
    EXPECT_EQ(COptionsMirror::GetRegardTTRValues(0), 0);
}
