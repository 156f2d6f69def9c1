// Splitting a competition into one competition per class, without windows:
// the rows of the dialog (names, limits from classes and rules, refusals,
// duplicate class names) and the operation (classes and competitions
// prepared, entries and games distributed, all or nothing, one hint).

#include "app/competitions/EntriesTestUtil.h"

#include "assistant/CompSplit.h"
#include "assistant/CompSplitModel.h"
#include "assistant/CompSplitRequest.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "stringids/compview.h"
#include "stringids/progress.h"
#include "stringids/split.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/TextLiteral.h"

using namespace entriestest;
using namespace assistant;
using zortest::Expect;

namespace {

using zortest::u;

// Keeps the hint of each update in order of arrival. A test can compare the whole list, so one
// combined update differs from several single ones, and an empty list means no view was told.
class CompSplitHintRecorder : public CViewBase
{
public:
    QList<long> hints;
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
};

// The shared data is built around a cut at 1500: Adler (1700) and Bauer (1600) lie above it,
// Clemens (1300) and Dorn (1200) below. Changing a rating here moves the counts the split tests
// expect.
class CompSplitTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren", true, false, false);
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Sex", S(1)}});
        Class(2, "Herren C", true, false, false);
        Set("Classes", 2, {{"GroupCode", S(0)}, {"Sex", S(1)}, {"TTRMin", S(1000)}, {"TTRMax", S(1299)}});
        Club(1, "TTC Nord");
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(1)}, {"WinSets", S(3)}, {"GroupCnt", S(1)}, {"Sex", T("männlich")}});
        Sub(11, 1, "Gruppe 1", {{"GroupNum", S(1)}, {"Status", S(1)}});
        const int ttr[] = {1700, 1600, 1300, 1200};
        const char* names[] = {"Adler", "Bauer", "Clemens", "Dorn"};
        for (int i = 0; i < 4; ++i) {
            Person(i + 1, names[i], "X", 1, 1, {{"TTRValue", S(ttr[i])}});
            // Entry 101 + i belongs to person i + 1, so entries 101 to 104 follow the falling
            // ratings. The games below refer to these entry IDs, not to the persons.
            Row("CompPlayers", 101 + i, 1, i + 1, 0,
                {{"SubCompID", L(11)}, {"Position", S(i + 1)}, {"OnWaitingList", Yes(false)}});
        }
        // Games 201 and 202 each join two entries from the same side of 1500. Game 203 joins 101
        // and 103, which a split at 1500 sends to different competitions.
        Game("Games", 201, 11, 101, 102, {{"ResultWon", S(3)}, {"ResultLost", S(1)}, {"OnlyForClickTT", Yes(false)}});
        Game("Games", 202, 11, 103, 104, {{"MatchNum", S(2)}, {"OnlyForClickTT", Yes(false)}});
        Game("Games", 203, 11, 101, 103, {{"Round", S(2)}, {"OnlyForClickTT", Yes(false)}});
        // The recorder is attached last, so nothing announced while the data is being built can
        // end up in the hints a test compares.
        doc->AddView(&recorder);
    }
    void TearDown() override
    {
        // The view goes before the base class tears down, while the document can still be used.
        // The hints are not emptied here, so a test that runs SetUp again keeps those of the
        // earlier round.
        doc->RemoveView(&recorder);
        EntriesTest::TearDown();
    }
    // NULL is returned as a visible word, which keeps an unset field distinct from an empty text
    // in a comparison.
    QString Text(const char* table, long id, const char* field)
    {
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }
    // Compares names exactly, including case, and returns the first match. No match gives 0, which
    // is why callers assert that the ID is greater than 0 before using it.
    long Named(const char* table, const QString& name)
    {
        for (long id : Ids(table))
            if (Text(table, id, "Name") == name)
                return id;
        return 0;
    }
    // Fills the request as a confirmed dialog would. The four lists run in parallel, one index per
    // new row, and an empty limit leaves that side open: row 0 is 1500 and above, row 1 is 1499
    // and below, with no gap between them.
    static void AtFifteenHundred(CompSplitRequest& r)
    {
        r.byTTR = true;
        r.oldName = u("Herren Einzel");
        r.oldClass = u("Herren");
        r.classes = {u("Herren A"), u("Herren B")};
        r.names = {u("Herren A Einzel"), u("Herren B Einzel")};
        r.lows = {u("1500"), QString()};
        r.highs = {QString(), u("1499")};
    }
    // Covers the tables compared before and after a refused split. A table not named here could
    // change without these tests noticing.
    QStringList AllTables()
    {
        return Snapshot({"Classes", "Competitions", "Persons", "CompPlayers", "SubCompetitions", "Games"});
    }

    CompSplitHintRecorder recorder;
};

TEST_F(CompSplitTest, RowsTakeTheirNamesAndLimitsAndRefuseBadOnes)
{
    CCompSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    EXPECT_TRUE(m.ByTTR()) << "a men's competition opens by performance";
    // The cells of a row are name, class, lower limit and upper limit. The last two are empty
    // because class 1 was set up without TTR limits.
    EXPECT_EQ(m.OldRow(), (QStringList{u("Herren Einzel"), u("Herren"), QString(), QString()}));
    EXPECT_EQ(m.GroupClasses(), (QStringList{u("Herren"), u("Herren C")}));

    // An existing class brings its limits; the row is named after class and type.
    QStringList cells{QString(), u("Herren C"), QString(), QString()};
    // CheckRow completes the cells in place and returns a refusal that tests true, so a false
    // result means the row was accepted.
    ASSERT_FALSE(m.CheckRow(cells));
    EXPECT_EQ(cells, (QStringList{u("Herren C Einzel"), u("Herren C"), u("1000"), u("1299")}));

    struct Case
    {
        bool byTTR;
        const char* low;
        const char* high;
        unsigned message;
    };
    // A message of 0 means accepted. The word "max" counts as an open upper limit, while other
    // words are refused. For birth dates the order alone is not enough: 31.12.2010 after
    // 01.01.2010 is refused, 01.01.2011 passes.
    const Case cases[] = {
        {true, "1500", "1400", IDS_TTR_MIN_NOT_BELOW},
        {true, "15x", "", IDS_TTR_BAD_MIN},
        {true, "", "viel", IDS_TTR_BAD_MAX},
        {true, "1500", "max", 0},
        {false, "01.01.2010", "31.12.2010", IDS_CLS_LOWER_NOT_YEAR_BEFORE},
        {false, "01.01.2010", "01.01.2011", 0},
        {false, "32.01.2010", "", IDS_CLS_BAD_LOWER_DATE},
    };
    for (const Case& c : cases) {
        // The mode has to be set before the check, because it decides whether the limits are read
        // as TTR values or as dates.
        m.SetByTTR(c.byTTR);
        // No class is called "Herren Neu", so no stored limits can replace the typed ones and the
        // refusal comes from the case's own values.
        QStringList row{QString(), u("Herren Neu"), u(c.low), u(c.high)};
        EXPECT_EQ(m.CheckRow(row).message, c.message) << c.low << " " << c.high;
    }
}

TEST_F(CompSplitTest, ADuplicateClassNameKeepsOkDisabled)
{
    CCompSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    EXPECT_FALSE(m.CanConfirm()) << "only the input row";
    QStringList a{QString(), u("Herren A"), u("1500"), QString()};
    ASSERT_FALSE(m.CheckRow(a));
    // Row 0 is still the input row here. Committing it turns it into a real row and puts a fresh
    // input row behind it, hence the size of 2.
    m.Commit(0, a);
    ASSERT_EQ(m.NewRows().size(), 2);
    EXPECT_TRUE(m.CanConfirm());
    // The old row still carries the class "Herren", so this new row collides with it and not with
    // another new row.
    QStringList b{QString(), u("Herren"), QString(), u("1499")};
    ASSERT_FALSE(m.CheckRow(b));
    m.Commit(1, b);
    EXPECT_EQ(m.DuplicateMessage(), unsigned(IDS_SPLIT_DUPLICATE_CLASSES));
    EXPECT_FALSE(m.CanConfirm());
    // Renaming the old row frees "Herren" for the new one. The old competition's name follows its
    // class, and the block on OK is lifted without touching the new rows.
    m.SetOldClass(u("Herren Alt"));
    EXPECT_EQ(m.OldRow()[CCompSplitModel::ColName], u("Herren Alt Einzel"));
    EXPECT_TRUE(m.CanConfirm());
    // Names differing only in case would land in one class.
    QStringList c{QString(), u("herren a"), QString(), u("1499")};
    ASSERT_FALSE(m.CheckRow(c));
    m.Commit(2, c);
    EXPECT_EQ(m.DuplicateMessage(), unsigned(IDS_SPLIT_DUPLICATE_CLASSES));
    EXPECT_FALSE(m.CanConfirm());
    ASSERT_TRUE(m.DeleteRow(2));
    EXPECT_TRUE(m.CanConfirm());
    CompSplitRequest answer;
    m.FillAnswer(answer);
    // The input row at the end is not part of the answer: only the two committed rows appear,
    // although the list shows a third.
    EXPECT_EQ(answer.classes, (QStringList{u("Herren A"), u("Herren")}));
    EXPECT_EQ(answer.oldClass, u("Herren Alt"));
}

TEST_F(CompSplitTest, SwitchingTheModeEmptiesTheNewRowsLimits)
{
    // TTR numbers must not stand under the birth-date columns (nor dates
    // under the TTR ones); the old row takes its class's limits of the mode.
    CCompSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    QStringList a{QString(), u("Herren A"), u("1500"), QString()};
    ASSERT_FALSE(m.CheckRow(a));
    m.Commit(0, a);
    QStringList b{QString(), u("Herren B"), QString(), u("1499")};
    ASSERT_FALSE(m.CheckRow(b));
    m.Commit(1, b);
    // The model opens by TTR, so the first pass switches to dates and the second switches back.
    // The second pass shows that the old numbers do not return with their mode.
    for (const bool byTTR : {false, true}) {
        m.SetByTTR(byTTR);
        for (const QStringList& row : m.NewRows()) {
            EXPECT_EQ(row[CCompSplitModel::ColLow], QString()) << byTTR;
            EXPECT_EQ(row[CCompSplitModel::ColHigh], QString()) << byTTR;
        }
        EXPECT_EQ(m.NewRows()[0][CCompSplitModel::ColClass], u("Herren A")) << "the class stays";
    }
}

TEST_F(CompSplitTest, TheSplitPreparesTheTargetsAndDistributesTheEntries)
{
    // The script stands in for the dialog: it fills the request, and IDOK is what the command sees
    // as the user's answer.
    ui.AnswerDialog<CompSplitRequest>(IDOK, [](CompSplitRequest& r) {
        EXPECT_EQ(r.compID, 1);
        AtFifteenHundred(r);
    });
    ui.ExpectBox(Expect::Id(IDS_SPLIT_COMP_DONE));
    ASSERT_TRUE(SplitCompetitionCommand(*doc, 1, u("Herren Einzel"), nullptr));
    const long a = Named("Classes", u("Herren A")), b = Named("Classes", u("Herren B"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(GetLong("Classes", a, "TTRMin"), 1500);
    // An open side is stored as NULL and not as 0.
    EXPECT_EQ(Text("Classes", a, "TTRMax"), u("<null>"));
    EXPECT_EQ(GetLong("Classes", b, "TTRMax"), 1499);
    EXPECT_EQ(GetLong("Classes", b, "GroupCode"), 0);
    const long compA = Named("Competitions", u("Herren A Einzel")), compB = Named("Competitions", u("Herren B Einzel"));
    ASSERT_GT(compA, 0);
    ASSERT_GT(compB, 0);
    EXPECT_EQ(GetLong("Competitions", compA, "ClassID"), a);
    EXPECT_EQ(GetLong("Competitions", compA, "WinSets"), 3);
    EXPECT_EQ(Text("Competitions", compA, "Sex"), u("männlich"));
    // 1700 and 1600 reach the first target, 1300 and 1200 the second, so each has two entries.
    EXPECT_EQ(Ids("CompPlayers", QStringLiteral("CompID = %1").arg(compA)).size(), 2);
    EXPECT_EQ(Ids("CompPlayers", QStringLiteral("CompID = %1").arg(compB)).size(), 2);
    EXPECT_EQ(Ids("CompPlayers", QStringLiteral("CompID = 1")).size(), 4) << "the source stays";
    // Comparing the whole list demands exactly one update with all four bits. Four separate
    // updates would fail here.
    EXPECT_EQ(recorder.hints,
              QList<long>{hint::Classes | hint::Competitions | hint::Participants | hint::CompParticipants});
}

TEST_F(CompSplitTest, NobodyFittingRollsThePreparedClassesBack)
{
    const QStringList before = AllTables();
    ui.AnswerDialog<CompSplitRequest>(IDOK, [](CompSplitRequest& r) {
        r.byTTR = true;
        r.oldName = u("Herren Einzel");
        r.oldClass = u("Herren");
        r.classes = {u("Herren S")};
        r.names = {u("Herren S Einzel")};
        // The best player has 1700, so a minimum of 3000 fits nobody. The class and competition
        // prepared for the row must disappear again, which the snapshot comparison shows.
        r.lows = {u("3000")};
        r.highs = {QString()};
    });
    ui.ExpectBox(Expect::Id(IDS_SPLIT_NOBODY_FITTED));
    EXPECT_FALSE(SplitCompetitionCommand(*doc, 1, u("Herren Einzel"), nullptr));
    EXPECT_EQ(AllTables(), before);
    EXPECT_TRUE(recorder.hints.isEmpty());
}

TEST_F(CompSplitTest, CancelAndRefusalsChangeNothing)
{
    const QStringList before = AllTables();
    // The request is filled in completely, so only the IDCANCEL answer can keep the split from
    // running.
    ui.AnswerDialog<CompSplitRequest>(IDCANCEL, [](CompSplitRequest& r) { AtFifteenHundred(r); });
    EXPECT_FALSE(SplitCompetitionCommand(*doc, 1, u("Herren Einzel"), nullptr));

    // A competition that is gone meanwhile: refused as a whole.
    ui.AnswerDialog<CompSplitRequest>(IDOK, [](CompSplitRequest& r) { AtFifteenHundred(r); });
    ui.ExpectBox(Expect::Id(IDS_SPLIT_COMP_FAILED));
    // No competition has the ID 77. The scripted dialog still answers OK, so the refusal comes
    // from the operation after the dialog.
    EXPECT_FALSE(SplitCompetitionCommand(*doc, 77, u("Weg"), nullptr));

    SetKind(TOURNEY_KIND_TEAM);
    // No dialog is scripted for this call: a team tournament is refused before one would open.
    ui.ExpectBox(Expect::Id(IDS_SPLIT_COMP_TEAM));
    EXPECT_FALSE(SplitCompetitionCommand(*doc, 1, u("Herren Einzel"), nullptr));
    EXPECT_EQ(AllTables(), before);
    EXPECT_TRUE(recorder.hints.isEmpty());
}

// A new row takes over the competition of its name (its class, type and play settings are the split's then);
// one that began or that belongs to another class is not taken over: its games and entries would lose
// their play mode or class.
TEST_F(CompSplitTest, ANewCompetitionTakesOverOneOfItsNameUnlessItBeganOrIsAnothersClass)
{
    struct Case
    {
        const char* what;
        long compClass;  // of the competition "Herren C Einzel" there before
        bool started;
        bool takenOver;
    } cases[] = {
        {"not begun, of the row's class", 2, false, true},
        {"begun", 2, true, false},
        {"of another class", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh file. The framework has already run SetUp once, so the round
        // begins with TearDown, and its own final TearDown matches the last SetUp made here.
        TearDown();
        SetUp();
        // Play mode 0 and 4 winning sets differ from the source's 1 and 3, so the checks at the
        // end can tell whose settings the competition holds.
        Comp(2, "Herren C Einzel", COMP_TYPE_SINGLES, c.compClass, {{"PlayMode", S(0)}, {"WinSets", S(4)}});
        if (c.started)
            Set("Competitions", 2, {{"Status", S(1)}});
        CCompSplitModel m(*doc, 1);
        ASSERT_TRUE(m.Open());
        QStringList a{QString(), u("Herren A"), u("1300"), QString()};
        ASSERT_FALSE(m.CheckRow(a));
        m.Commit(0, a);
        // The lower-case spelling must still find class "Herren C" and its competition. The name
        // reported in the conflict keeps the typed spelling.
        QStringList row{QString(), u("herren c"), QString(), QString()};
        ASSERT_FALSE(m.CheckRow(row));
        m.Commit(1, row);
        EXPECT_EQ(m.CanConfirm(), c.takenOver);
        if (!c.takenOver) {
            EXPECT_EQ(m.NameConflict().message, unsigned(IDS_COMPVIEW_NAME_EXISTS));
            EXPECT_EQ(m.NameConflict().arg, u("herren c Einzel"));
        }
        // Asked all the same, the split takes it over or refuses and leaves the file as it was.
        const QStringList before = AllTables();
        ui.AnswerDialog<CompSplitRequest>(IDOK, [](CompSplitRequest& r) {
            AtFifteenHundred(r);
            // Only the second row is redirected to the existing class and competition. Its upper
            // limit of 1499 stays, so Clemens and Dorn still fit.
            r.classes[1] = u("Herren C");
            r.names[1] = u("HERREN C EINZEL");
        });
        ui.ExpectBox(Expect::Id(c.takenOver ? IDS_SPLIT_COMP_DONE : IDS_SPLIT_COMP_FAILED));
        EXPECT_EQ(SplitCompetitionCommand(*doc, 1, u("Herren Einzel"), nullptr), c.takenOver);
        // Checked in each round, so an unused dialog or box cannot satisfy the next case.
        ui.VerifyAllUsed();
        if (!c.takenOver) {
            EXPECT_EQ(AllTables(), before);
            continue;
        }
        // Exactly one ID, the old one, shows that the competition was reused and no second one was
        // added beside it.
        EXPECT_EQ(Ids("Competitions", QStringLiteral("Name = 'Herren C Einzel'")), QList<long>{2});
        EXPECT_EQ(GetLong("Competitions", 2, "ClassID"), 2);
        EXPECT_EQ(GetLong("Competitions", 2, "PlayMode"), 1) << "the split competition's play mode";
        EXPECT_EQ(GetLong("Competitions", 2, "WinSets"), 3);
    }
}

// The old row renamed: to another class's name it is refused; to a name that gives the old competition the
// name of another one it is renamed all the same.
TEST_F(CompSplitTest, TheOldRowsClassMayNotTakeAnotherClassesName)
{
    // Class 3 is called "Herren D" but its competition "Herren E Einzel", which separates the two
    // kinds of collision: D is taken as a class name, E only through a competition name.
    Class(3, "Herren D", true, false, false);
    Comp(3, "Herren E Einzel", COMP_TYPE_SINGLES, 3);
    CCompSplitModel m(*doc, 1);
    ASSERT_TRUE(m.Open());
    QStringList a{QString(), u("Herren A"), u("1300"), QString()};
    ASSERT_FALSE(m.CheckRow(a));
    m.Commit(0, a);
    struct Rename
    {
        const char* oldClass;
        unsigned message;
    } renames[] = {{"HERREN D", IDS_CLS_NAME_EXISTS}, {"herren e", 0}, {"Herren F", 0}};
    for (const Rename& r : renames) {
        // The same model takes all three names in turn, so the conflict from "HERREN D" must be
        // gone once the next name is set.
        m.SetOldClass(u(r.oldClass));
        EXPECT_EQ(m.NameConflict().message, r.message) << r.oldClass;
        EXPECT_EQ(m.CanConfirm(), r.message == 0) << r.oldClass;
    }
}

}  // namespace
