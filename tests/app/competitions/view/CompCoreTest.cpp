// The competitions list's work on a real tournament file, without windows:
// the row checks with their messages, the row writer (fee, participant
// count, duplicates, play-mode change), the commands over the selection and
// the delete cascade.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/view/CompDeleter.h"
#include "competitions/view/CompListCommands.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/CompRowChecker.h"
#include "competitions/view/CompRowWriter.h"
#include "competitions/view/CompStages.h"
#include "competitions/view/CompViewServices.h"

#include "dao/DaoTransaction.h"
#include "docview/ViewBase.h"
#include "document/Services.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompetitionsSet.h"
#include "kit/MsgBoxRequest.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "stringids/common.h"
#include "stringids/compview.h"

using namespace entriestest;
using namespace compview;

namespace {

using zortest::u;

// A view that only records the hints it is sent.
class HintRecorder : public CViewBase
{
public:
    // Kept in order of arrival, so a test can compare the whole list and thereby also notice a
    // surplus update.
    QList<long> hints;
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
};

// The fixture seeds three classes: "Herren A" and "Damen A", which can partner each other in
// mixed, and "Jungen 15", which has no partner here. Checker, writer and commands all work on the
// same document and share the one lookups object.
class CompCoreTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren A");
        Class(2, "Damen A");
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Stage", S(1)}, {"Sex", S(1)}});
        Set("Classes", 2, {{"GroupCode", S(1)}, {"Stage", S(1)}, {"Sex", S(0)}});
        Class(3, "Jungen 15");
        Set("Classes", 3, {{"GroupCode", S(2)}, {"Stage", S(1)}, {"Sex", S(1)}});
        // The lookups are loaded after the classes are written, because they hold what was read at
        // that moment. A test that changes a class or the tournament kind afterwards has to load
        // them again. The second argument is true for a team tournament.
        lookups.Load(*doc, false);
        doc->AddView(&recorder);
    }
    void TearDown() override
    {
        // The document must let go of the recorder before the base class tears down, since the
        // recorder is a member of this fixture and not owned by the document.
        doc->RemoveView(&recorder);
        EntriesTest::TearDown();
    }
    // A competition with a name, class, type and play mode.
    void Competition(long id, const char* name, long cls, int type, int mode = PLAY_MODE_KO, Values more = {})
    {
        Comp(id, name, type, cls);
        // These defaults describe a competition with three winning sets and no entries.
        Set("Competitions", id,
            {{"CommonName", T(name)},
             {"PlayMode", S(mode)},
             {"WinSets", S(3)},
             {"ParticipCnt", S(0)},
             {"TourneyStage", S(1)}});
        // Applied last so that a test's own values replace the defaults, for example a ParticipCnt
        // of 12 instead of 0.
        if (more.size())
            Set("Competitions", id, more);
    }
    RowCells Cells(std::initializer_list<std::pair<int, const char*>> texts, unsigned shown = 0x3FFF)
    {
        // A column that is not listed still counts as shown with the default mask; it just has no
        // text. To test a hidden column, its bit has to be cleared in the mask.
        RowCells c;
        c.shown = shown;
        for (const auto& [column, text] : texts)
            c[column] = u(text);
        return c;
    }
    // Writes cells into the record id (0: a new one) in one transaction as the list does.
    long WriteRow(long id, const RowCells& cells, long duplicateOf = 0, bool team = false)
    {
        // For an existing record this is already the result; for a new one the transaction body
        // replaces it.
        long newId = id;
        CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) {
            CCompetitionsSet s(doc.get(), db);
            // The filter on ID 0 opens the set without loading the table's competitions; a new
            // record needs no existing row.
            s.m_strFilter = id ? QStringLiteral("ID = %1").arg(id) : QStringLiteral("ID = 0");
            s.Open();
            if (id) {
                s.Edit();
            } else {
                s.AddNew();
                // The number is taken inside the body, so a repeated run would use a fresh ID, and
                // newId holds the one from the last run.
                newId = 90000 + (++added);
                s.SetValue(s.m_ID, newId);
            }
            CCompRowWriter writer(*doc, lookups, team, false);
            // The writer only fills the fields of the open record. It has to run between Edit or
            // AddNew and Update, which stores them.
            writer.Write(s, cells, duplicateOf);
            s.Update();
        });
        return newId;
    }
    QString Text(const char* table, long id, const char* field)
    {
        // Null gets a text of its own so that a test can tell a cleared field from one holding an
        // empty string.
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }

    CCompLookups lookups;
    HintRecorder recorder;
    // Counts the new records of one test. IDs start at 90001, well away from the small ones the
    // tests give their own competitions.
    int added = 0;
};

// --- The row checks -------------------------------------------------------------------------

TEST_F(CompCoreTest, RowChecksRefuseWithTheirMessagesAndNormalise)
{
    // Competition 10 is the row being checked, and 11 supplies the name that the clash case runs
    // into.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"ParticipCnt", S(12)}});
    Competition(11, "Damen A Einzel", 2, COMP_TYPE_SINGLES);
    // Accepted texts may be rewritten: an empty participant cell becomes "0", while an empty limit
    // stays empty. The column is written as compview::Class because the fixture's Class() helper
    // hides the plain name.
    struct Case
    {
        int column;
        const char* text;
        unsigned message;    // 0: accepted
        const char* result;  // the cell afterwards (accepted only)
    } cases[] = {
        {Name, "Herren A Doppel (2. Zwischenrunde)", 0, "Herren A Doppel (2. Zwischenrunde)"},
        {Name, "Herren A Doppel (Finale)", IDS_COMPVIEW_BAD_STAGE, nullptr},
        {Name, "damen a einzel", IDS_COMPVIEW_NAME_EXISTS, nullptr},
        {compview::Class, "Herren B", IDS_COMPVIEW_BAD_CLASS, nullptr},
        {Type, "Einzelspiel", IDS_BAD_COMP_TYPE, nullptr},
        {PlayMode, "Liga", IDS_COMPVIEW_BAD_PLAY_MODE, nullptr},
        {WinSets, "03", 0, "3"},
        {WinSets, "5", IDS_COMPVIEW_BAD_WIN_SETS, nullptr},
        {WinSets, "1", IDS_COMPVIEW_BAD_WIN_SETS, nullptr},
        {Participants, "", 0, "0"},
        {Fee, "12,5", 0, "12,50"},
        {Fee, "1,2,3", IDS_COMPVIEW_BAD_FEE, nullptr},
        {Fee, "12.5,0", IDS_COMPVIEW_BAD_FEE, nullptr},
        {Start, "Mittag", IDS_COMPVIEW_BAD_START, nullptr},
        {End, "25:99", IDS_COMPVIEW_BAD_END, nullptr},
        {Limit, "abc", IDS_COMPVIEW_BAD_LIMIT, nullptr},
        {Limit, "200", IDS_COMPVIEW_BAD_LIMIT, nullptr},
        {Limit, "", 0, ""},
        {Limit, "16", 0, "16"},
    };
    CCompRowChecker checker(*doc, lookups, false);
    for (const Case& c : cases) {
        // The row starts out valid and the case replaces a single cell, so a refusal can be put
        // down to that cell.
        RowCells cells = Cells({{Name, "Herren A Einzel"},
                                {compview::Class, "Herren A"},
                                {Type, "Einzel"},
                                {PlayMode, "KO"},
                                {WinSets, "3"},
                                {Participants, "12"}});
        cells[c.column] = u(c.text);
        RowContext context;
        context.id = 10;
        context.listName = u("Herren A Einzel");
        // The caller supplies the other rows without the row itself. Row 10 could otherwise clash
        // with its own name.
        context.others = {{u("Damen A Einzel"), QString()}};
        // The box appears during CheckCell, so it must be announced beforehand.
        if (c.message)
            ui.ExpectBox(Expect::Id(c.message));
        EXPECT_EQ(checker.CheckCell(c.column, cells, context), c.message == 0) << c.column << " " << c.text;
        if (!c.message) {
            EXPECT_EQ(cells[c.column], u(c.result)) << c.column << " " << c.text;
        }
        // Checked in each round, so a box that failed to appear is reported with its own case and
        // does not satisfy a later one.
        ui.VerifyAllUsed();
    }
}

TEST_F(CompCoreTest, LimitBelowTheEntriesAsksAndNoKeepsTheOldLimit)
{
    // The entry count is stored in the record. The cells below leave the Participants column
    // empty, so the 12 in the question comes from the competition and not from the list.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"ParticipCnt", S(12)}});
    CCompRowChecker checker(*doc, lookups, false);
    RowContext context;
    context.id = 10;
    context.changed = Bit(Limit);
    context.listName = u("Herren A Einzel");
    RowCells cells = Cells({{Limit, "8"}});
    // The same input is tried with both answers: No makes the check fail, Yes lets the row go on
    // with the limit of 8.
    ui.Answer(IDNO, Expect::Text(u("nicht auf 8 Teilnehmer begrenzt werden, da schon 12 Teilnehmer gemeldet")));
    EXPECT_FALSE(checker.CheckCell(Limit, cells, context));
    ui.Answer(IDYES, Expect::Id(IDS_COMPVIEW_LIMIT_BELOW));
    EXPECT_TRUE(checker.CheckCell(Limit, cells, context));
    EXPECT_EQ(cells[Limit], u("8"));
    // At or above the entries nothing is asked.
    cells[Limit] = u("32");
    EXPECT_TRUE(checker.CheckCell(Limit, cells, context));
    // A limit equal to the 12 entries is still allowed without a question; only a smaller one
    // asks.
    cells[Limit] = u("12");
    EXPECT_TRUE(checker.CheckCell(Limit, cells, context));
    // A team tournament speaks of teams.
    CCompRowChecker teams(*doc, lookups, true);
    cells[Limit] = u("abc");
    ui.ExpectBox(Expect::Text(u("Ungültige max. Teamanzahl 'abc'.")));
    EXPECT_FALSE(teams.CheckCell(Limit, cells, context));
    // The comparison is the same for teams, 8 against 12, and only the wording changes.
    cells[Limit] = u("8");
    ui.Answer(IDNO, Expect::Text(u("nicht auf 8 Mannschaften begrenzt werden, da schon 12 Mannschaften gemeldet")));
    EXPECT_FALSE(teams.CheckCell(Limit, cells, context));
    ui.VerifyAllUsed();
}

TEST_F(CompCoreTest, AStartedCompetitionKeepsItsPlayModeAndClass)
{
    // The stored play mode is knockout and the class is "Herren A", so the cells below differ from
    // the record in both columns.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"Status", S(COMP_STATUS_STARTED)}});
    CCompRowChecker checker(*doc, lookups, false);
    RowContext context;
    context.id = 10;
    context.listName = u("Herren A Einzel");
    RowCells cells = Cells({{PlayMode, "Gruppen"}, {compview::Class, "Damen A"}, {Type, "Einzel"}});
    // Unchanged cells pass.
    EXPECT_TRUE(checker.CheckCell(PlayMode, cells, context));
    // The checker goes by this mask. The same "Gruppen" text passed a moment ago, although it
    // differs from the stored mode, because its column was not marked as changed.
    context.changed = Bit(PlayMode) | Bit(compview::Class);
    for (int column : {int(PlayMode), int(compview::Class)}) {
        ui.ExpectBox(Expect::Text(u("Dieser Parameter kann für den Wettbewerb Herren A Einzel nicht mehr geändert")));
        EXPECT_FALSE(checker.CheckCell(column, cells, context)) << column;
    }
}

TEST_F(CompCoreTest, MixedNeedsAPartnerClassWhileTheSecondClassIsShown)
{
    CCompRowChecker checker(*doc, lookups, false);
    // No ID is set, so the row stands for a competition that is not stored yet.
    RowContext context;
    RowCells cells = Cells({{compview::Class, "Herren A"}, {Type, "Mixed"}});
    // Checking the type also fills two neighbouring cells: the partner class found for "Herren A"
    // and the sex, which is "gemischt" although the class itself is male.
    EXPECT_TRUE(checker.CheckCell(Type, cells, context));
    EXPECT_EQ(cells[Class2], u("Damen A"));
    EXPECT_EQ(cells[Sex], u("gemischt"));

    // No seeded class partners "Jungen 15", so with the second class on display the type is
    // refused.
    cells = Cells({{compview::Class, "Jungen 15"}, {Type, "Mixed"}});
    ui.ExpectBox(Expect::Text(u("Eine Mixedkonkurrenz ist für Jungen 15 nicht möglich")));
    EXPECT_FALSE(checker.CheckCell(Type, cells, context));
    // With the second class hidden the competition is taken without one.
    cells.shown &= ~Bit(Class2);
    EXPECT_TRUE(checker.CheckCell(Type, cells, context));
    // The writer must accept what the checker let through: the mixed competition is stored with a
    // null second class instead of an invented one.
    const long id =
        WriteRow(0, Cells({{Name, "Jugend Mixed"}, {compview::Class, "Jungen 15"}, {Type, "Mixed"}, {PlayMode, "KO"}},
                          0x3FFF & ~Bit(Class2)));
    EXPECT_EQ(Text("Competitions", id, "ClassID2"), u("<null>"));
}

// The class cell fills the sex and second-class cells by the type editor's type, or with the type column hidden by
// the stored competition's type: a stored mixed competition keeps its partner class.
TEST_F(CompCoreTest, TheClassCellFollowsTheStoredTypeWhileTheTypeIsHidden)
{
    // Both competitions share the class, so a difference in the result can come only from their
    // types.
    Competition(10, "Herren A Mixed", 1, COMP_TYPE_MIXED);
    Competition(11, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    // With the type column hidden, the context's ID leads to the stored type. In the last case the
    // shown "Einzel" overrules the stored mixed type, which empties the partner and gives the sex
    // of the class.
    const struct
    {
        const char* what;
        long id;
        unsigned shown;
        const char* type;  // the type editor, when shown
        const char* class2;
        const char* sex;
    } cases[] = {
        {"stored mixed, type hidden", 10, 0x3FFFu & ~Bit(Type), "", "Damen A", "gemischt"},
        {"stored singles, type hidden", 11, 0x3FFFu & ~Bit(Type), "", "", "männlich"},
        {"the type editor wins", 10, 0x3FFFu, "Einzel", "", "männlich"},
    };
    CCompRowChecker checker(*doc, lookups, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowContext context;
        context.id = c.id;
        // The "x" in the second class makes clearing visible: an expected empty text shows that
        // the checker really overwrote the cell.
        RowCells cells = Cells({{compview::Class, "Herren A"}, {Type, c.type}, {Class2, "x"}}, c.shown);
        EXPECT_TRUE(checker.CheckCell(compview::Class, cells, context));
        EXPECT_EQ(cells[Class2], u(c.class2));
        EXPECT_EQ(cells[Sex], u(c.sex));
    }
}

// --- The row writer --------------------------------------------------------------------------

TEST_F(CompCoreTest, FeeIsStoredWithTwoDecimals)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    // The cell has the German comma, the record the decimal point: "7,25" becomes "7.25".
    WriteRow(10, Cells({{Name, "Herren A Einzel"},
                        {compview::Class, "Herren A"},
                        {Type, "Einzel"},
                        {PlayMode, "KO"},
                        {WinSets, "3"},
                        {Fee, "7,25"}}));
    EXPECT_EQ(Text("Competitions", 10, "EntryFee"), u("7.25"));
    // Emptying the shown fee cell removes the stored 7.25. The field becomes null, not zero and
    // not an empty text.
    WriteRow(10, Cells({{Name, "Herren A Einzel"},
                        {compview::Class, "Herren A"},
                        {Type, "Einzel"},
                        {PlayMode, "KO"},
                        {WinSets, "3"},
                        {Fee, ""}}));
    EXPECT_EQ(Text("Competitions", 10, "EntryFee"), u("<null>"));
}

TEST_F(CompCoreTest, TheParticipantCountIsNeverWrittenFromTheList)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"ParticipCnt", S(5)}});
    // Another computer entered two more meanwhile; the list still shows 5.
    Set("Competitions", 10, {{"ParticipCnt", S(7)}});
    WriteRow(10, Cells({{Name, "Herren A Einzel"},
                        {compview::Class, "Herren A"},
                        {Type, "Einzel"},
                        {PlayMode, "KO"},
                        {WinSets, "3"},
                        {Participants, "5"}}));
    // The outdated 5 in the cell is ignored, even though the column is shown. Writing it back
    // would undo the entries made in the meantime.
    EXPECT_EQ(GetLong("Competitions", 10, "ParticipCnt"), 7);
}

TEST_F(CompCoreTest, RowWriterComposesNamesSexAndPartnerClass)
{
    // One name cell feeds several fields. The writer splits off the stage "(Vorrunde)" and builds
    // the record's Name from the common name and the part "Gruppe 1", which takes precedence over
    // the stage.
    const long id = WriteRow(0, Cells({{Name, "Herren A Mixed (Vorrunde)"},
                                       {compview::Class, "Herren A"},
                                       {Type, "Mixed"},
                                       {PlayMode, "Gruppen"},
                                       {WinSets, "3"},
                                       {Part, "Gruppe 1"}},
                                      0x3FFF & ~Bit(Class2)));
    EXPECT_EQ(Text("Competitions", id, "CommonName"), u("Herren A Mixed"));
    EXPECT_EQ(Text("Competitions", id, "TourneyStageText"), u("Vorrunde"));
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Herren A Mixed (Gruppe 1)"));
    EXPECT_EQ(Text("Competitions", id, "Sex"), u("gemischt"));
    // The partner class is looked up and stored even though its column is hidden. Hiding the
    // column leads to a null second class only where no partner exists.
    EXPECT_EQ(GetLong("Competitions", id, "ClassID2"), 2);
    EXPECT_EQ(GetLong("Competitions", id, "CompType"), COMP_TYPE_MIXED);
    EXPECT_EQ(GetLong("Competitions", id, "PlayMode"), PLAY_MODE_GROUPS);
    // A new competition begins with a count of zero, so the field is not left null.
    EXPECT_EQ(GetLong("Competitions", id, "ParticipCnt"), 0);
}

TEST_F(CompCoreTest, ADuplicateTakesTheHiddenColumnsOfItsSource)
{
    // The source carries values in columns that the copy will not show, and stage settings that
    // belong to the groups mode.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_GROUPS,
                {{"WinSets", S(4)},
                 {"EntryFee", T("8.50")},
                 {"MaxParticipCnt", S(32)},
                 {"PartCompetition", T("Nord")},
                 {"ParticipCnt", S(20)},
                 {"NextPlayMode", S(PLAY_MODE_KO)},
                 {"NextWinSets", S(4)},
                 {"Match3rdRank", Yes()},
                 {"EndTime", COleVariant(COleDateTime(2024, 11, 16, 18, 0, 0))},
                 {"StartDate", COleVariant(COleDateTime(2024, 11, 16, 9, 0, 0))}});
    // The flag is switched off here so that the test can see the writer switch it on again. The
    // rating range is there to be carried into the new competition.
    Set("Classes", 1, {{"SingleCompetition", Yes(false)}, {"TTRMin", S(1200)}, {"TTRMax", S(1600)}});
    // The fixture loaded the classes before this change, so without reloading the writer would
    // work with the old values.
    lookups.LoadClasses(*doc);
    // Shown: name and play mode only.
    const unsigned shown = Bit(Name) | Bit(PlayMode);
    // Argument 10 names the source. Name and play mode come from the cells; the hidden class,
    // type, winning sets, fee, limit and part come from competition 10.
    const long id = WriteRow(0, Cells({{Name, "Herren A Einzel II"}, {PlayMode, "Gruppen"}}, shown), 10);
    EXPECT_EQ(GetLong("Competitions", id, "ClassID"), 1);
    EXPECT_EQ(GetLong("Competitions", id, "CompType"), COMP_TYPE_SINGLES);
    EXPECT_EQ(GetLong("Competitions", id, "WinSets"), 4);
    EXPECT_EQ(Text("Competitions", id, "EntryFee"), u("8.50"));
    EXPECT_EQ(GetLong("Competitions", id, "MaxParticipCnt"), 32);
    EXPECT_EQ(Text("Competitions", id, "PartCompetition"), u("Nord"));
    // The name is composed anew from the typed name and the copied part, so the copy does not
    // inherit the source's full name.
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Herren A Einzel II (Nord)"));
    EXPECT_EQ(GetLong("Competitions", id, "ParticipCnt"), 0) << "a copy starts without entries";
    EXPECT_EQ(Text("Competitions", id, "EndTime"), u("<null>")) << "and without an end";
    // The start is taken over although the end is not.
    EXPECT_NE(Text("Competitions", id, "StartDate"), u("<null>"));
    // The same play mode: the source's stage settings.
    EXPECT_EQ(GetLong("Competitions", id, "NextWinSets"), 4);
    EXPECT_TRUE(Get("Competitions", id, "Match3rdRank").ToBool());
    // The copy's rating limits match the class's TTRMin and TTRMax, 1200 and 1600.
    EXPECT_EQ(Text("Competitions", id, "TTRFrom"), u("1200"));
    EXPECT_EQ(Text("Competitions", id, "TTRTo"), u("1600"));
    EXPECT_TRUE(Get("Classes", 1, "SingleCompetition").ToBool()) << "the class offers singles again";

    // Another play mode: the defaults of that mode.
    const long ko = WriteRow(0, Cells({{Name, "Herren A Einzel III"}, {PlayMode, "KO"}}, shown), 10);
    EXPECT_EQ(Text("Competitions", ko, "NextPlayMode"), u("<null>"));
    EXPECT_FALSE(Get("Competitions", ko, "Match3rdRank").ToBool());
    EXPECT_EQ(Text("Competitions", ko, "FinalPlayMode"), u("Einfaches K.-o.-System"));
}

TEST_F(CompCoreTest, APlayModeChangeInTheListResetsTheStageSettings)
{
    // The record is filled with settings of a groups stage, so that each field the change has to
    // clear really holds something beforehand.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_GROUPS,
                {{"NextPlayMode", S(PLAY_MODE_KO)},
                 {"NextWinSets", S(4)},
                 {"GroupCnt", S(4)},
                 {"Match3rdRank", Yes()},
                 {"TakeOverResults", Yes()},
                 {"TourneyStageText", T("Vorrunde")},
                 {"DevWinSetsCnt", S(4)}});
    // The name cell still says "(Vorrunde)", yet the change of mode wins: the stage text ends up
    // null and the Name loses its parenthesis.
    WriteRow(10, Cells({{Name, "Herren A Einzel (Vorrunde)"},
                        {compview::Class, "Herren A"},
                        {Type, "Einzel"},
                        {PlayMode, "KO"},
                        {WinSets, "3"}}));
    for (const char* field : {"NextPlayMode", "NextWinSets", "GroupCnt", "DevWinSetsCnt", "TourneyStageText"})
        EXPECT_EQ(Text("Competitions", 10, field), u("<null>")) << field;
    // The two yes/no fields are reset to false, whereas the fields in the loop above become null.
    EXPECT_FALSE(Get("Competitions", 10, "Match3rdRank").ToBool());
    EXPECT_FALSE(Get("Competitions", 10, "TakeOverResults").ToBool());
    EXPECT_EQ(Text("Competitions", 10, "Name"), u("Herren A Einzel"));

    // Back to groups: a knockout final stage with three winning sets.
    WriteRow(10, Cells({{Name, "Herren A Einzel"},
                        {compview::Class, "Herren A"},
                        {Type, "Einzel"},
                        {PlayMode, "Gruppen"},
                        {WinSets, "3"}}));
    EXPECT_EQ(GetLong("Competitions", 10, "NextPlayMode"), PLAY_MODE_KO);
    // The earlier value of 4 does not come back; it was cleared by the change to knockout.
    EXPECT_EQ(GetLong("Competitions", 10, "NextWinSets"), 3);
}

TEST_F(CompCoreTest, ResetQualifiedClearsTheMarks)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    Person(1000, "Abel", "Anton", 0, 1);
    Person(1001, "Bauer", "Bernd", 0, 1);
    // One entry is marked and the other is not, so the first run has exactly one mark to remove.
    Row("CompPlayers", 1, 10, 1000, 0, {{"Qualified", Yes()}});
    Row("CompPlayers", 2, 10, 1001);
    bool reset = false;
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) { reset = ResetQualified(*doc, 10); });
    EXPECT_TRUE(reset);
    EXPECT_FALSE(Get("CompPlayers", 1, "Qualified").ToBool());
    // The return value says whether a mark was cleared. The second run finds none and returns
    // false, which lets a caller tell that nothing changed.
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) { reset = ResetQualified(*doc, 10); });
    EXPECT_FALSE(reset);
}

// --- Commands over the selection --------------------------------------------------------------

TEST_F(CompCoreTest, GroupsOnAKnockoutCompetitionGivesItAKnockoutFinalStage)
{
    // Four winning sets are used instead of the fixture's three, so the check below shows that the
    // final stage takes over the competition's own number.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"WinSets", S(4)}});
    CCompListCommands commands(*doc, lookups, false);
    const auto r = commands.SetPlayMode({10}, PLAY_MODE_GROUPS);
    EXPECT_EQ(r.changed, QList<long>{10});
    EXPECT_EQ(GetLong("Competitions", 10, "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(GetLong("Competitions", 10, "NextPlayMode"), PLAY_MODE_KO);
    EXPECT_EQ(GetLong("Competitions", 10, "NextWinSets"), 4);
    // A single update is sent. It names the competitions and carries the evaluation sender bit,
    // which views can use to tell where the change came from.
    EXPECT_EQ(recorder.hints, QList<long>{hint::Competitions | hint::sender::Evaluation});
}

TEST_F(CompCoreTest, SwissDropsAGroupSecondStageAndKeepsAKnockoutOne)
{
    // The two competitions differ in their second stage, groups against knockout, and are changed
    // by one call, so the decision has to be made for each of them.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_GROUPS,
                {{"NextPlayMode", S(PLAY_MODE_GROUPS)},
                 {"GroupCnt", S(4)},
                 {"NextWinSets", S(3)},
                 {"TourneyStageText", T("Vorrunde")},
                 {"Name", T("Herren A Einzel (Vorrunde)")}});
    Competition(11, "Damen A Einzel", 2, COMP_TYPE_SINGLES, PLAY_MODE_GROUPS,
                {{"NextPlayMode", S(PLAY_MODE_KO)}, {"GroupCnt", S(4)}, {"NextWinSets", S(3)}});
    CCompListCommands commands(*doc, lookups, false);
    commands.SetPlayMode({10, 11}, PLAY_MODE_SWISS);
    for (const char* field : {"NextPlayMode", "GroupCnt", "NextWinSets", "TourneyStageText"})
        EXPECT_EQ(Text("Competitions", 10, field), u("<null>")) << field;
    // The stage text has been cleared, so the Name is composed again without "(Vorrunde)";
    // otherwise it would announce a stage that the record no longer has.
    EXPECT_EQ(Text("Competitions", 10, "Name"), u("Herren A Einzel"));
    EXPECT_EQ(GetLong("Competitions", 11, "NextPlayMode"), PLAY_MODE_KO);
    EXPECT_EQ(GetLong("Competitions", 11, "NextWinSets"), 3);
    EXPECT_EQ(GetLong("Competitions", 11, "PlayMode"), PLAY_MODE_SWISS);
}

TEST_F(CompCoreTest, StartedCompetitionsAreSkippedWith16631)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    Competition(11, "Damen A Einzel", 2, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"Status", S(COMP_STATUS_STARTED)}});
    Competition(12, "Herren A Doppel", 1, COMP_TYPE_DOUBLES);
    // One box for competition 11 is expected, and the command carries on with 12 after it.
    ui.ExpectBox(Expect::Text(u("Dieser Parameter kann für den Wettbewerb Damen A Einzel nicht mehr geändert werden")));
    const auto r = CCompListCommands(*doc, lookups, false).SetWinSets({10, 11, 12}, 4);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(r.changed, (QList<long>{10, 12}));
    EXPECT_EQ(r.skipped, QList<long>{11});
    EXPECT_EQ(GetLong("Competitions", 10, "WinSets"), 4);
    // The skipped competition keeps its three sets; the changes to the others are still stored.
    EXPECT_EQ(GetLong("Competitions", 11, "WinSets"), 3);
    EXPECT_EQ(GetLong("Competitions", 12, "WinSets"), 4);
    // A value that stays the same is no change: no message.
    EXPECT_EQ(CCompListCommands(*doc, lookups, false).SetWinSets({11}, 3).changed, QList<long>{11});
}

TEST_F(CompCoreTest, SetAndClearSkipAMissingCompetitionAndPublish)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    Competition(12, "Herren A Doppel", 1, COMP_TYPE_DOUBLES);
    // The competition with ID 11 is not created on purpose: each command below is given it between
    // two existing ones and must report it as missing without stopping.
    CCompListCommands commands(*doc, lookups, false);
    const COleDateTime nine(2024, 11, 16, 9, 0, 0);
    // The cases run in this order on the same records. The fee and the limit are set before the
    // later cases clear them, so moving the clearing cases forward would leave them nothing to
    // remove.
    struct Case
    {
        const char* what;
        std::function<CCompListCommands::Result()> run;
        const char* field;
        // Compared for competitions 10 and 12 alike. Null means the value is a date, which is
        // checked after the loop instead of as text.
        const char* value10;
    } cases[] = {
        {"start",
         [&] {
             return commands.SetTime({10, 11, 12}, CCompListCommands::Time::Start, nine);
         },
         "StartDate", nullptr},
        {"fee",
         [&] {
             return commands.SetFee({10, 11, 12}, u("7,25"));
         },
         "EntryFee", "7.25"},
        {"limit",
         [&] {
             return commands.SetLimit({10, 11, 12}, 16);
         },
         "MaxParticipCnt", "16"},
        {"clear fee",
         [&] {
             // An empty text clears the fee to null.
             return commands.SetFee({10, 11, 12}, QString());
         },
         "EntryFee", "<null>"},
        {"clear end",
         [&] {
             // No time at all clears the field, which is then null.
             return commands.SetTime({10, 11, 12}, CCompListCommands::Time::End, std::nullopt);
         },
         "EndTime", "<null>"},
        {"clear limit",
         [&] {
             // Clearing the limit stores 0, unlike the fee and the end time, which become null.
             return commands.SetLimit({10, 11, 12}, 0);
         },
         "MaxParticipCnt", "0"},
    };
    for (const Case& c : cases) {
        recorder.hints.clear();
        const auto r = c.run();
        EXPECT_EQ(r.changed, (QList<long>{10, 12})) << c.what;
        EXPECT_EQ(r.missing, QList<long>{11}) << c.what;
        EXPECT_TRUE(r.published) << c.what;
        EXPECT_EQ(r.hint, 0) << c.what << ": the unspecified update";
        if (c.value10) {
            EXPECT_EQ(Text("Competitions", 10, c.field), u(c.value10)) << c.what;
            EXPECT_EQ(Text("Competitions", 12, c.field), u(c.value10)) << c.what;
        }
    }
    // This can wait until after the loop because the later cases do not touch the start time.
    // Dates are compared as numbers, which avoids depending on their text format.
    EXPECT_DOUBLE_EQ(double(Get("Competitions", 12, "StartDate").ToDateTime()), double(nine));
}

TEST_F(CompCoreTest, SettingALimitBelowTheEntriesAsksNothing)
{
    // The limit of 16 lies below the 20 entries of the first competition and above the 4 of the
    // second. The row check would ask about the first; the command sets both.
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"ParticipCnt", S(20)}});
    Competition(12, "Herren A Doppel", 1, COMP_TYPE_DOUBLES, PLAY_MODE_KO, {{"ParticipCnt", S(4)}});
    CCompListCommands commands(*doc, lookups, false);
    const auto r = commands.SetLimit({10, 12}, 16);
    EXPECT_TRUE(ui.Texts().isEmpty()) << "the command does not compare the limit with the entries";
    EXPECT_EQ(r.changed, (QList<long>{10, 12}));
    EXPECT_EQ(GetLong("Competitions", 10, "MaxParticipCnt"), 16);
    EXPECT_EQ(GetLong("Competitions", 12, "MaxParticipCnt"), 16);
}

TEST_F(CompCoreTest, FormingTheNameOfAMixedCompetition)
{
    // With both classes stored, the formed name joins "Herren A" and "Damen A" into "Damen/Herren
    // A" and adds the type.
    Competition(10, "Mixed", 1, COMP_TYPE_MIXED, PLAY_MODE_KO, {{"ClassID2", L(2)}});
    // Here the name comes from class, type and stage: "Jungen 15", "Einzel" and "(Vorrunde)". The
    // old name plays no part in it.
    Competition(11, "irgendwas", 3, COMP_TYPE_SINGLES, PLAY_MODE_GROUPS,
                {{"GroupCnt", S(4)}, {"TourneyStageText", T("Vorrunde")}});
    CCompListCommands(*doc, lookups, false).FormNames({10, 11}, false);
    EXPECT_EQ(Text("Competitions", 10, "Name"), u("Damen/Herren A Mixed"));
    EXPECT_EQ(Text("Competitions", 10, "CommonName"), u("Damen/Herren A Mixed"));
    EXPECT_EQ(Text("Competitions", 11, "Name"), u("Jungen 15 Einzel (Vorrunde)"));
    // Both competitions are covered by one update after the call.
    EXPECT_EQ(recorder.hints, QList<long>{hint::Competitions});
}

TEST_F(CompCoreTest, FormingANameAnotherCompetitionHasIsRefused)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES);
    // Same class and type as competition 10, so the formed name would be identical to that
    // competition's name.
    Competition(11, "alt", 1, COMP_TYPE_SINGLES);
    ui.ExpectBox(Expect::Text(u("Der Wettbewerb 'Herren A Einzel' ist bereits vorhanden.")));
    const auto r = CCompListCommands(*doc, lookups, false).FormNames({11}, false);
    // A clash counts as skipped, and the old name remains in place.
    EXPECT_EQ(r.skipped, QList<long>{11});
    EXPECT_EQ(Text("Competitions", 11, "Name"), u("alt"));
}

// --- Deleting ---------------------------------------------------------------------------------

class ReallocationRecorder : public ICompViewServices
{
public:
    // Counts the requests without touching any tables.
    int calls = 0;
    void ReallocateAllTables(CZorDoc&) override { ++calls; }
};

TEST_F(CompCoreTest, DeletingACompetitionRemovesWhatHangsOnIt)
{
    Competition(10, "Herren A Einzel", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"ParticipCnt", S(0)}});
    // Competition 11 refers to 10 in two ways, as its next competition and in its list. The "110;"
    // in the lists is there to catch a plain text search for "10;", which would also match the end
    // of "110;".
    Competition(11, "Herren A Einzel (Endrunde)", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO,
                {{"LooserCompIDList", T("110;10;")}, {"NextCompID", L(10)}});
    Competition(12, "Trostrunde", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"LooserCompIDList", T("10;")}});
    Competition(13, "Andere", 1, COMP_TYPE_SINGLES, PLAY_MODE_KO, {{"LooserCompIDList", T("110;")}});
    Person(1000, "Abel", "Anton", 0, 1);
    Person(1001, "Bauer", "Bernd", 0, 1);
    Row("CompPlayers", 1, 10, 1000);
    Row("CompPlayers", 2, 10, 1001);
    Row("CompPlayers", 3, 11, 1001);  // Bauer plays in another competition too
    // Drawn, although the stored count says 0.
    Sub(500, 10, "Gruppe 1");
    Game("Games", 600, 500, 1, 2);

    long hints = 0;
    bool realloc = false;
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) {
        CCompDeleter deleter(*doc, false);
        EXPECT_TRUE(deleter.Delete(10));
        // An unknown ID returns false and does not disturb what the deleter has gathered for
        // competition 10.
        EXPECT_FALSE(deleter.Delete(99));
        // Hints and the reallocation flag are read inside the body because the deleter exists only
        // there.
        hints = deleter.Hints();
        realloc = deleter.NeedsTableReallocation();
    });
    EXPECT_FALSE(Exists("Competitions", 10));
    EXPECT_FALSE(Exists("SubCompetitions", 500)) << "no orphans";
    EXPECT_FALSE(Exists("Games", 600));
    EXPECT_TRUE(realloc);
    // The two entries of competition 10 are gone; the entry in competition 11 is left alone.
    EXPECT_EQ(Ids("CompPlayers"), QList<long>{3});
    // Abel has no other singles entry, so his flag is cleared. Bauer's remains because of entry 3.
    EXPECT_FALSE(Get("Persons", 1000, "PlaysSingle").ToBool());
    EXPECT_TRUE(Get("Persons", 1001, "PlaysSingle").ToBool()) << "still entered elsewhere";
    // Every referring competition is mended; "110" is not "10".
    EXPECT_EQ(Text("Competitions", 11, "NextCompID"), u("<null>"));
    // Just the deleted ID is taken out: "110;10;" becomes "110;". A list that held nothing else,
    // as in competition 12, becomes null instead of an empty text.
    EXPECT_EQ(Text("Competitions", 11, "LooserCompIDList"), u("110;"));
    EXPECT_EQ(Text("Competitions", 12, "LooserCompIDList"), u("<null>"));
    EXPECT_EQ(Text("Competitions", 13, "LooserCompIDList"), u("110;"));
    // Singles of the class remain: the flag stays.
    EXPECT_TRUE(Get("Classes", 1, "SingleCompetition").ToBool());
    // Masked to these three bits, so further hints would not make the check fail.
    EXPECT_EQ(hints & (hint::Competitions | hint::Participants | hint::Games),
              hint::Competitions | hint::Participants | hint::Games);
    // No class flag changed, so views of the classes need no refresh.
    EXPECT_FALSE(hints & hint::Classes);
}

TEST_F(CompCoreTest, TheLastCompetitionOfAClassAndTypeClearsTheClassFlag)
{
    // These are the only doubles and the only mixed competition in the test. The mixed one belongs
    // to classes 1 and 2 at once, so deleting it concerns two class records.
    Competition(10, "Herren A Doppel", 1, COMP_TYPE_DOUBLES);
    Competition(11, "Mixed", 1, COMP_TYPE_MIXED, PLAY_MODE_KO, {{"ClassID2", L(2)}});
    long hints = 0;
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) {
        // One deleter handles both deletions, and its hints are read once at the end for the two
        // together.
        CCompDeleter deleter(*doc, false);
        deleter.Delete(10);
        deleter.Delete(11);
        hints = deleter.Hints();
    });
    EXPECT_FALSE(Get("Classes", 1, "DoubleCompetition").ToBool());
    EXPECT_FALSE(Get("Classes", 1, "MixedCompetition").ToBool());
    EXPECT_FALSE(Get("Classes", 2, "MixedCompetition").ToBool()) << "the second class too";
    // The deleted doubles belonged to class 1, so class 2 keeps its doubles flag: only the flag of
    // the matching class and type is cleared.
    EXPECT_TRUE(Get("Classes", 2, "DoubleCompetition").ToBool());
    EXPECT_TRUE(hints & hint::Classes);
}

TEST_F(CompCoreTest, TableReallocationIsMatchProgressUnlessReplaced)
{
    zortest::ExpectNotBuilt notBuilt;
    // No replacement is installed yet, so this call goes to the default service.
    ICompViewServices::Of(*doc).ReallocateAllTables(*doc);
    EXPECT_TRUE(notBuilt.Calls().isEmpty());
    // Named apart from the fixture's recorder, which collects view hints.
    ReallocationRecorder recorder2;
    doc->Services().compView = &recorder2;
    ICompViewServices::Of(*doc).ReallocateAllTables(*doc);
    // The document keeps a plain pointer to a local object, so it has to be taken out again before
    // the test ends.
    doc->Services().compView = nullptr;
    // Exactly one call: the one made before the replacement was installed did not reach it.
    EXPECT_EQ(recorder2.calls, 1);
}

}  // namespace

namespace {

TEST_F(CompCoreTest, TeamRowsStoreTheirPlaySystemAndTypeThree)
{
    // The kind is changed before the lookups are loaded again, since SetUp loaded them for an
    // individual tournament.
    SetKind(TOURNEY_KIND_TEAM);
    lookups.Load(*doc, true);
    const QString system = lookups.PlaySystemName(1);
    // The remaining steps depend on this name, so the test stops here if it is empty or does not
    // lead back to code 1.
    ASSERT_FALSE(system.isEmpty());
    ASSERT_EQ(lookups.PlaySystemCode(system), 1);
    CCompRowChecker checker(*doc, lookups, true);
    RowContext context;
    // In a team tournament the type column holds the name of the play system. "Kein System" is no
    // known system, while the other cells are valid.
    RowCells cells = Cells({{Name, "Herren Mannschaft"},
                            {compview::Class, "Herren A"},
                            {Type, "Kein System"},
                            {PlayMode, "KO"},
                            {WinSets, "3"}},
                           0x3FFF & ~Bit(Class2));
    ui.ExpectBox(
        Expect::Text(u("Ungültiges Spielsystem: 'Kein System'\n\nFür weitere Informationen klicken Sie bitte")));
    EXPECT_FALSE(checker.CheckCell(Type, cells, context));
    cells[Type] = system;
    // With the system's real name in place the whole row passes, not just the type cell.
    EXPECT_TRUE(checker.CheckRow(cells, context));
    const long id = WriteRow(0, cells, 0, true);
    // The text of the type cell ends up in TeamPlaySystem as its code, while CompType is set to
    // the team type whatever the system.
    EXPECT_EQ(GetLong("Competitions", id, "CompType"), COMP_TYPE_TEAM);
    EXPECT_EQ(GetLong("Competitions", id, "TeamPlaySystem"), 1);

    // Code 0 is stored as a value like the others; it does not clear the field to null.
    CCompListCommands(*doc, lookups, true).SetPlaySystem({id}, 0);
    EXPECT_EQ(GetLong("Competitions", id, "TeamPlaySystem"), 0);
}

}  // namespace
