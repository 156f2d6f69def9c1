// The document's tournament data helpers on a real tournament file: the
// options mirror's round trip, the flag words an empty profile stores, names
// and form files kept in the configuration record, team rating sums.

#include "HelperTestEnv.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "support/ScriptedUiPort.h"
#include "support/TournamentFile.h"
#include "foundation/names/TourneyNames.h"

#include <memory>
#include <variant>

using helpertest::SetProfileInt;
using helpertest::SetProfileString;

namespace {

// The library's document as the program's document uses it: after the
// database, the configuration set is opened and kept.
class CDataDocument : public CZorDocument
{
public:
    // The tests hold the document in a unique_ptr or on the stack, so it must not delete itself
    // when it closes.
    CDataDocument() { m_bAutoDelete = false; }

    // The configuration set reads from the database, so it is opened after the base class has
    // succeeded. If that fails, the failure is passed on and no set is opened.
    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }
};

// Moves settings between a user's profile and the configuration record of a tournament file. A
// test calls makeFile to set path and then open, which loads whatever path names at that moment.
class DocumentDataTest : public helpertest::SettingsTest
{
protected:
    // A new tournament file with its configuration record of this kind.
    void makeFile(int kind, const QString& version = QString())
    {
        path = zortest::NewTournamentFile(QStringLiteral("Daten.zorx"));
        CDaoDatabase db;
        db.Open(path);
        // The record is written without a document. No options are saved on the way, and the flag
        // and colour fields are still null when a test opens the file.
        CTourneySet set(nullptr, &db);
        set.Open();
        set.AddNew();
        set.m_TourneyKind = kind;
        if (!version.isEmpty())
            set.m_Version = version;
        set.Update();
        set.Close();
        // Closed here so that the document is the one to open the file next.
        db.Close();
    }
    // Sets the document kind after opening. It is separate from the tournament kind, which comes
    // from the record. A failed opening is reported, but the document is returned all the same.
    std::unique_ptr<CDataDocument> open(int docKind = 0)
    {
        auto doc = std::make_unique<CDataDocument>();
        EXPECT_TRUE(doc->OnOpenDocument(path));
        doc->SetDocKind(docKind);
        return doc;
    }
    // The default -99 is the value of no option in the table, so getting it back shows that the
    // profile has no such entry.
    static int profileInt(const QString& section, const QString& value, int def = -99)
    {
        return int(CRegistry().GetProfileInt(section, value, def));
    }

    zortest::ScriptedUiPort ui;
    QString path;
};

// One option with a value other than its standard one.
struct Option
{
    const char* section;
    const char* value;
    // Expected after a round trip that began with an empty profile. Text options ignore it and
    // expect an empty text.
    int standard;
    // The type held here also decides how the option is written to and read from the profile, as a
    // number or as text.
    std::variant<int, const char*> changed;
    int only = 0;  // 4 individual, 3 team tournaments only
};

// Every option of the mirror. Changed values are chosen so that they survive
// together: "HierarchyEquality" is kept only with "AutoHierarchy", and
// "RegardTTRValues" 0 with "SetModeFinalKO" 0 would read back as 1.
const Option kOptions[] = {
    {"Settings", "DefaultWO", 0, "DeZED"},
    {"Settings", "FederationStructure", 0, 2},
    {"Settings", "StartTimeFormat", 2, 3},
    {"ViewPlayers", "ShowBirthDate", 0, 1},
    {"ViewPlayers", "WithPreName", 1, 2},
    {"ViewPlayers", "AllowYouth", 1, 0},
    {"ViewPlayers", "IgnoreLowerTTR", 1, 0},
    {"ViewPlayers", "CheckBirthyear", 1, 0},
    {"ViewPlayers", "CheckTTRValues", 1, 0},
    {"ViewPlayers", "AutoCompTypeColumns", 1, 0, 4},
    {"ViewPlayers", "EntryFeeFromClickTT", 1, 0},
    {"ViewPlayers", "PrintEntryFeeAfterPaid", 1, 0},
    {"ViewPlayers", "PrintEntryFeeDirect", 1, 0},
    {"ViewPlayers", "ColorWaitingListPlayer", 0xFFFF, 0x123456},
    {"ViewPlayers", "ColorWaitingListType", 0x8080FF, 0x654321},
    {"ViewEvaluation", "Dependence", 0, 6},
    {"ViewEvaluation", "RegardTTRValues", 1, 0},
    {"ViewEvaluation", "EvalEquivPositions", 0, 1},
    {"ViewEvaluation", "ClubMatchAtFirst", 1, 2},
    {"ViewEvaluation", "SetModeGroups", 0, 1},
    {"ViewEvaluation", "SetModeFinalKO", 0, 2},
    {"ViewEvaluation", "RegardJokers", 0, 1},
    {"ViewEvaluation", "SetModeRankList", 0, 1},
    {"ViewEvaluation", "MatchSequence", 1, 0},
    {"ViewMatchPlan", "ShowGamesBelow", 0, 1},
    {"ViewMatchPlan", "ShowGamesLimit", 10, 25},
    {"ViewMatchPlan", "SuppressTables", 1, 0},
    {"ViewMatchPlan", "SkipEmptyPages", 1, 0},
    {"ViewMatchPlan", "ShowStartTimes", 1, 0},
    {"ViewMatchPlan", "SortForRanks", 0, 1},
    {"ViewMatchPlan", "UseWinChance", 0, 1},
    {"ViewMatchPlan", "WinChanceDegree", 10, 7},
    {"ViewMatchPlan", "MethodSquareRoot", 0, 1},
    {"ViewMatches", "AutoTableMode", 0, 1},
    {"ViewMatches", "ShowFreeTables", 0, 1},
    {"ViewMatches", "MarkNotCallable", 1, 0},
    {"ViewMatches", "ColorNotCallable", 0x8080FF, 0x112233},
    {"ViewMatches", "MarkSameClubs", 1, 0},
    {"ViewMatches", "ColorSameClubs", 0xFFFF, 0x445566},
    {"ViewMatches", "MarkNotValued", 1, 0},
    {"ViewMatches", "ColorNotValued", 0x8080FF, 0x778899},
    {"ViewMatches", "SetInputMode", 0, 2, 4},
    {"ViewMatches", "ShowOnlyRequiredSets", 1, 0, 4},
    {"ViewMatches", "PrintWhenCalled", 1, 0, 4},
    {"ViewMatches", "PrintRefereeExtended", 1, 1, 4},  // kept while PrintEntryFeeDirect is 0
    {"ViewMatches", "AutoTeamSelection", 0, 1, 3},
    {"ViewMatches", "NoTeamDouble", 0, 1, 3},
    {"ViewMatches", "EndOfMatchMode", 0, 1, 3},
    {"ViewMatches", "SyncColumns", 0, 1},
    {"ViewMatches", "SyncCompetitions", 0, 1},
    {"ViewMatches", "SwitzerRandomTable", 1, 0},
    {"Click-TT", "ClassNamesFromTTR", 1, 0},
    {"Click-TT", "AgesFromTtrRemarks", 1, 0},
    {"Click-TT", "AutoHierarchy", 0, 1, 4},
    {"Click-TT", "HierarchyEquality", 1, 0, 4},
    {"Click-TT", "CheckCompetitions", 1, 0},
    {"Click-TT", "BuildTeams", 1, 0, 3},
    {"Click-TT", "ReplaceClubNames", 1, 0},
    {"Backup", "BackupBeforeImport", 1, 0},
    {"Backup", "BackupTimeIntval", 1, 0},
    {"Backup", "TimeIntval", 10, 15},
    {"Backup", "MaxBackupCnt", 10, 3},
    {"ViewPlayers", "PrintDocForEachPlayer", 1, 0, 3},
};

// Options marked 0 belong to both kinds of tournament.
bool applies(const Option& o, int kind)
{
    return o.only == 0 || o.only == kind;
}

// Options the file carries only while their switch ("ShowGamesBelow",
// "AutoHierarchy") is on; both switches are off by standard, so these keep
// the profile's own value (here: none).
bool carriedOnlyWithSwitch(const Option& o)
{
    // Compares the name without its section, which is enough as long as no other option in the
    // table has one of these two names.
    const QString v = QString::fromLatin1(o.value);
    return v == QLatin1String("ShowGamesLimit") || v == QLatin1String("HierarchyEquality");
}

}  // namespace

TEST_F(DocumentDataTest, SaveOptionsFromEmptyProfileStoresTheStandardWords)
{
    // The flag words follow from the standard value of every option that
    // applies (OptionsMirrorTest names the bits):
    // individual tournament Flags1 0x016824FA, Flags2 0xF71EC05C;
    // team tournament Flags1 0x0568247A, Flags2 0x3F1E405C.
    struct Case
    {
        int kind;
        quint32 flags1, flags2;
    };
    // One file per kind, because options of the other kind do not go into the words and the two
    // results differ.
    for (const Case& c : {Case{4, 0x016824FA, 0xF71EC05C}, Case{3, 0x0568247A, 0x3F1E405C}}) {
        // Without the reset, values left in the profile by the first kind could get into the words
        // of the second.
        zortest::ResetSettings();
        makeFile(c.kind);
        {
            // The inner block ends the document before the file is opened again, so the checks
            // read what was really stored.
            auto doc = open();
            CTourneySet* set = doc->GetTourneySet();
            EXPECT_TRUE(set->IsFieldNull(&set->m_Flags1));  // a new file: the view would call SaveOptions
            doc->SaveOptions();
        }
        CDaoDatabase db;
        db.Open(path);
        CTourneySet set(nullptr, &db);
        set.Open();
        // Without a record the field checks below would say nothing about SaveOptions.
        ASSERT_FALSE(set.IsEOF());
        // The comparison is made on the bit pattern. 0xF71EC05C has its top bit set and would be a
        // negative number in a signed 32-bit field.
        EXPECT_EQ(quint32(set.m_Flags1), c.flags1) << c.kind << std::hex << " got " << quint32(set.m_Flags1);
        EXPECT_EQ(quint32(set.m_Flags2), c.flags2) << c.kind << std::hex << " got " << quint32(set.m_Flags2);
        EXPECT_TRUE(set.m_DefaultWO.isEmpty());
        // Colours and numbers have fields of their own beside the flag words. From an empty
        // profile they get the standard values listed in kOptions.
        EXPECT_EQ(set.m_ColorWaitingListPlayer, 0xFFFF);
        EXPECT_EQ(set.m_ColorWaitingListType, 0x8080FF);
        EXPECT_EQ(set.m_ColorNotCallable, 0x8080FF);
        EXPECT_EQ(set.m_ColorSameClubs, 0xFFFF);
        EXPECT_EQ(set.m_ColorNotValued, 0x8080FF);
        // The limit is stored even though its switch "ShowGamesBelow" is off. Reading it back is
        // what depends on the switch.
        EXPECT_EQ(set.m_ShowGamesLimit, 10);
        EXPECT_EQ(set.m_WinChanceDegree, 10);
        EXPECT_EQ(set.m_BackupTimeIntval, 10);
        EXPECT_EQ(set.m_MaxBackupCnt, 10);
        set.Close();
        db.Close();
    }
}

// Plays two users who share a file: the first saves the options, then the profile is emptied and
// the second reads them. Whatever is in the profile at the end must have come through the file.
TEST_F(DocumentDataTest, RoundTripThroughTheFileKeepsEveryOption)
{
    for (int kind : {4, 3}) {
        // The run with standard values is needed too. It starts from an empty profile and shows
        // that the standards themselves are carried and not just left out.
        for (bool changed : {true, false}) {
            zortest::ResetSettings();
            makeFile(kind);
            // The profile of one user ...
            if (changed) {
                // Options of the other tournament kind are set as well. If they are missing at the
                // end, it is because the file did not carry them.
                for (const Option& o : kOptions) {
                    if (const int* v = std::get_if<int>(&o.changed))
                        SetProfileInt(o.section, o.value, *v);
                    else
                        SetProfileString(o.section, o.value, QString::fromUtf8(std::get<const char*>(o.changed)));
                }
            }
            {
                auto doc = open();
                doc->SaveOptions();
            }
            // ... reaches another user through the file.
            zortest::ResetSettings();
            {
                // The profile is empty at this point, so ReadOptions has nothing to fall back on
                // but the record.
                auto doc = open();
                doc->ReadOptions();
            }
            for (const Option& o : kOptions) {
                const QString section = QString::fromLatin1(o.section), value = QString::fromLatin1(o.value);
                const char* what = changed ? "changed" : "standard";
                // Tested first, because "HierarchyEquality" is also tied to a switch, and in a
                // team tournament it must be missing whether that switch is on or not.
                if (!applies(o, kind)) {
                    EXPECT_EQ(profileInt(section, value), -99) << o.value << " kind " << kind << " " << what;
                } else if (std::holds_alternative<const char*>(o.changed)) {
                    // The default "?" tells a missing entry from an empty text, which is the
                    // standard value of "DefaultWO".
                    EXPECT_EQ(CRegistry().GetProfileString(section, value, "?"),
                              changed ? QString::fromUtf8(std::get<const char*>(o.changed)) : QString())
                        << o.value << " kind " << kind << " " << what;
                } else if (!changed && carriedOnlyWithSwitch(o)) {
                    // In the standard run both switches are off, so the entry must stay missing.
                    // With changed values "ShowGamesBelow" is 1 and the limit 25 comes through the
                    // branch below.
                    EXPECT_EQ(profileInt(section, value), -99) << o.value << " kind " << kind;
                } else {
                    // For example "TimeIntval" must read 15 after the changed run and 10 after the
                    // standard one.
                    EXPECT_EQ(profileInt(section, value), changed ? std::get<int>(o.changed) : o.standard)
                        << o.value << " kind " << kind << " " << what;
                }
            }
        }
    }
}

TEST_F(DocumentDataTest, ReadOptionsFollowsTheFileVersion)
{
    makeFile(4, QStringLiteral("10.2.0.0"));
    // 5 is neither of the values a flag can give, so it is plain to see whether ReadOptions wrote
    // the entry.
    SetProfileInt("ViewPlayers", "CheckBirthyear", 5);
    SetProfileInt("ViewMatches", "ColorNotCallable", 123);
    {
        auto doc = open();
        doc->ReadOptions();  // flags and colours still null
    }
    EXPECT_EQ(profileInt("ViewPlayers", "CheckBirthyear"), 5);
    EXPECT_EQ(profileInt("ViewMatches", "ColorNotCallable"), 123);  // null field
    // The standard would be 1. The 0 shows that the entry was written from the record although its
    // flags are null.
    EXPECT_EQ(profileInt("ViewPlayers", "AllowYouth"), 0);          // carried by every version

    // The profile is not reset in between, so the 5 is still there. The newer version number alone
    // makes ReadOptions replace it with 0.
    makeFile(4, QStringLiteral("11.9.2.0"));
    {
        auto doc = open();
        doc->ReadOptions();
    }
    EXPECT_EQ(profileInt("ViewPlayers", "CheckBirthyear"), 0);
}

TEST_F(DocumentDataTest, WithoutRecordNothingHappens)
{
    // Made without makeFile, so the file has its tables but no configuration record.
    path = zortest::NewTournamentFile(QStringLiteral("Leer.zorx"));
    auto doc = open();
    ASSERT_TRUE(doc->GetTourneySet()->IsEOF());
    doc->SaveOptions();
    doc->ReadOptions();
    // The entry is still missing, so neither of the two calls wrote the standard values to the
    // profile.
    EXPECT_EQ(profileInt("ViewPlayers", "AllowYouth"), -99);
    EXPECT_TRUE(doc->ConstructTourneyName().isEmpty());
    EXPECT_EQ(doc->GetMiniChampLevel(), 0);
    // Without a record there is no field to take the name, and the caller is told so by false.
    EXPECT_FALSE(doc->Files().SetDocFormName("/tmp/a.urk", 1));
    TourneyParam p;
    doc->GetTourneyParam(p);
    EXPECT_TRUE(p.title.isEmpty());

    // No configuration set at all.
    CDataDocument bare;
    // No database was opened, so this document has no set at all, as opposed to the empty set
    // above.
    bare.SaveOptions();
    bare.ReadOptions();
    EXPECT_TRUE(bare.Files().GetQTTRListName().isEmpty());
}

TEST_F(DocumentDataTest, NamesFromTheRecord)
{
    makeFile(4);
    auto doc = open(5);
    CTourneySet* set = doc->GetTourneySet();
    // A DAO record must be put into edit mode before its fields change, and Update then stores
    // them.
    set->Edit();
    set->m_TourneyTitle = "Minimeisterschaften";
    set->m_TourneySubTitle = "Minimeisterschaften Kreisentscheid Nord";
    set->m_TourneyCity = "Neustadt";
    set->m_TourneyYear = "2021/22";
    set->m_TourneyName = "Damen &amp; Herren";
    set->m_OrganizerClubName = "TTC Neustadt";
    set->Update();

    TourneyParam p;
    doc->GetTourneyParam(p);
    EXPECT_EQ(p.kind, 4);
    EXPECT_EQ(p.docKind, 5);
    EXPECT_EQ(p.venue, QStringLiteral("TTC Neustadt"));
    // Title, subtitle, city and year are joined with blanks. The title is not dropped although the
    // subtitle begins with the same word.
    EXPECT_EQ(doc->ConstructTourneyName(),
              QStringLiteral("Minimeisterschaften Minimeisterschaften Kreisentscheid Nord Neustadt 2021/22"));
    QString first, second;
    doc->SplitTourneyName(first, second);
    // The split may fall at any blank but must lose nothing: both parts joined by one blank give
    // the whole name again.
    EXPECT_EQ(first + " " + second, doc->ConstructTourneyName());
    // The HTML entity is decoded and blanks become underscores. A text passed in by the caller, as
    // in the next check, is decoded too, but loses its quotation marks and keeps its blank.
    EXPECT_EQ(doc->GetTourneyName(), QStringLiteral("Damen_&_Herren"));
    EXPECT_EQ(doc->GetTourneyName(QStringLiteral("A &quot;B&quot;")), QStringLiteral("A B"));
    // No field of the record holds the level; the word "Kreisentscheid" stands in the subtitle
    // alone.
    EXPECT_EQ(doc->GetMiniChampLevel(), 2);
    EXPECT_EQ(doc->GetMiniChampLevelString(), QStringLiteral("Kreisentscheid"));
    // The year text "2021/22" stands for a season, whose date is the first of July of its first
    // year.
    COleDateTime july;
    july.SetDate(2021, 7, 1);
    EXPECT_EQ(doc->GetDate(), july);
    // The season's reference date decides the age limits: season 2022.
    QString lower, upper;
    doc->SetAgeLimits("Jugend 15", 2, lower, upper);
    // 2022 less 15 gives 2007 as the year of the limit.
    EXPECT_EQ(lower, QStringLiteral("01.01.2007"));
    int group = 0;
    EXPECT_EQ(doc->BuildGroup("Mädchen/Jungen 12", group), 1);
    EXPECT_EQ(group, 10);  // a mini championship
}

// The first call takes the rules from the profile and writes them to the record; from then on the
// record decides. All who open the file thus get the same rules, whatever their own profile says.
TEST_F(DocumentDataTest, SwitzerRulesAreStoredOnFirstUse)
{
    makeFile(4);
    SetProfileInt("Settings", "SwitzerSystemRules", 77);
    {
        auto doc = open();
        int ttr = 0;
        EXPECT_EQ(doc->GetSwitzerRules(&ttr), 77);
        EXPECT_EQ(ttr, 1);
    }
    // The file keeps the word even when the profile changes.
    SetProfileInt("Settings", "SwitzerSystemRules", 5);
    // A new document has to load the word from the file, so 77 cannot be left over from the first
    // one.
    auto doc = open();
    EXPECT_EQ(doc->GetSwitzerRules(), 77);
    EXPECT_EQ(doc->GetTourneySet()->m_SwitzerRules, 77);
}

TEST_F(DocumentDataTest, FormNamesAreStoredRelativeToTheFile)
{
    makeFile(4);
    // The expected paths are built from the real place of the file, as its folder is not fixed.
    const QString folder = path.left(path.lastIndexOf('/'));
    const QString parent = folder.left(folder.lastIndexOf('/'));
    auto doc = open();
    // The form lies in a folder beside that of the tournament file, so the stored name has to go
    // up one level first, to "../Formulare/Urkunde.urk".
    EXPECT_TRUE(doc->Files().SetDocFormName(parent + "/Formulare/Urkunde.urk", 0));
    EXPECT_TRUE(doc->Files().SetDocFormName(folder + "/Zweite.urk", 2));
    EXPECT_TRUE(doc->Files().SetFeeFormName(folder + "/Quittung.qit", false));
    EXPECT_TRUE(doc->Files().SetQTTRListName(folder + "/Listen/qttr.csv"));
    CTourneySet* set = doc->GetTourneySet();
    EXPECT_EQ(set->m_TourneyDocument, QStringLiteral("../Formulare/Urkunde.urk"));
    EXPECT_EQ(set->m_TourneyDocument2, QStringLiteral("Zweite.urk"));
    EXPECT_EQ(set->m_EntryFeeFormFile, QStringLiteral("Quittung.qit"));
    // The second fee form has its own field, chosen by true, and must stay empty when the first
    // one is set.
    EXPECT_TRUE(set->m_EntryFeeFormFile2.isEmpty());
    EXPECT_EQ(set->m_QTTRListFile, QStringLiteral("Listen/qttr.csv"));
    // The name was set with number 0 and is read with 1: both mean the first document field, while
    // 2 means the second.
    EXPECT_EQ(doc->Files().GetDocFormName(1), parent + "/Formulare/Urkunde.urk");
    EXPECT_EQ(doc->Files().GetDocFormName(2), folder + "/Zweite.urk");
    EXPECT_EQ(doc->Files().GetFeeFormName(false), folder + "/Quittung.qit");
    EXPECT_TRUE(doc->Files().GetFeeFormName(true).isEmpty());
    EXPECT_EQ(doc->Files().GetQTTRListName(), folder + "/Listen/qttr.csv");

    // A name from a Windows computer.
    set->Edit();
    // Written straight into the record, since the setter would not store backslashes from a path
    // with slashes. The getter must turn them round and resolve the two points against the folder
    // of the file.
    set->m_EntryFeeFormFile2 = "..\\Formulare\\Quittung.qit";
    set->Update();
    EXPECT_EQ(doc->Files().GetFeeFormName(true), parent + "/Formulare/Quittung.qit");

    // Too long for the field: refused, nothing stored.
    EXPECT_FALSE(doc->Files().SetFeeFormName(folder + "/" + QString(300, 'x') + ".qit", false));
    // The earlier name has to survive the refusal, neither cut off nor cleared.
    EXPECT_EQ(set->m_EntryFeeFormFile, QStringLiteral("Quittung.qit"));
    EXPECT_EQ(CTourneyNames::GetDeviceString("C:\\x"), QStringLiteral("C:"));
}

TEST_F(DocumentDataTest, TeamRatingCountsEveryPlayerOnce)
{
    makeFile(3);
    auto doc = open();
    // Team 7 is the one to be rated, team 8 stays without players, and team 9 gets a player whose
    // 2000 must not slip into the sum of team 7.
    for (long team : {7, 8, 9})
        doc->GetDatabase()->GetConnection().Exec(
            QStringLiteral("INSERT INTO Teams (ID, Name) VALUES (%1, 'Team %1')").arg(team));
    {
        CPersonsSet persons(doc.get(), doc->GetDatabase());
        persons.Open();
        struct P
        {
            long id, team;
            short sex;
            int ttr;  // -1: none
        };
        // Team 7: one man, three women. Team 8: nobody.
        for (const P& p : {P{1, 7, 1, 1800}, P{2, 7, 0, 1600}, P{3, 7, 0, 1500}, P{4, 7, 0, -1}, P{5, 9, 1, 2000}}) {
            persons.AddNew();
            persons.m_ID = p.id;
            persons.m_TeamID = p.team;
            persons.m_Sex = p.sex;
            // A player without a rating gets a null field, not 0, so the sum also has to cope with
            // a missing value.
            if (p.ttr >= 0)
                persons.m_TTRValue = short(p.ttr);
            else
                persons.SetFieldNull(&persons.m_TTRValue);
            persons.Update();
        }
        persons.Close();
    }
    // Four players with one woman: the man, the two best women for the
    // missing men, then the next woman (no value) for the woman's place.
    EXPECT_EQ(doc->CalcTeamTTRValue(7, 4, 1), 1800 + 1600 + 1500);
    // One place for a man and one for a woman: 1800 and the best woman's 1600 make 3400.
    EXPECT_EQ(doc->CalcTeamTTRValue(7, 2, 1), 1800 + 1600);
    // Both places are for men, but the team has one man. The best woman takes the second place,
    // and the sum is 3400 again.
    EXPECT_EQ(doc->CalcTeamTTRValue(7, 2, 0), 1800 + 1600);
    // A team without players gives 0 and no error.
    EXPECT_EQ(doc->CalcTeamTTRValue(8, 4, 1), 0);
}
