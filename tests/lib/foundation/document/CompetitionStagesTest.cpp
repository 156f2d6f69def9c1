// Competition names, stages and stage texts of old files, and the tests of a
// competition's loser list.

#include "DocumentTestUtil.h"

#include "support/ScriptedUiPort.h"
#include "support/TournamentFile.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"

#include <gtest/gtest.h>

using namespace doctest;

TEST(StageText, OfCompetitionNames)
{
    struct Case
    {
        const char* name;
        int pos;
        const char* common;
        const char* part;
    };
    const Case cases[] = {
        {"Herren A (Endrunde)", 9, "Herren A", "Endrunde"},
        {"Herren A (1.-8. Platz)", 9, "Herren A", "1.-8. Platz"},
        {"Herren A (männlich)", -1, "Herren A (männlich)", ""},
        {"Mixed (Gemischt)", -1, "Mixed (Gemischt)", ""},
        {"Jugend 18 (weiblich) (Vorrunde)", 21, "Jugend 18 (weiblich)", "Vorrunde"},
        {"Damen", -1, "Damen", ""},
        {"Senioren (Zwischenrunde", 9, "Senioren", "Zwischenrunde"},
        {"Herren   (2. Zwischenrunde) Nachtrag", 9, "Herren", "2. Zwischenrunde"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(CClassNames::FindPosTourneyStageText(name), c.pos) << c.name;
        EXPECT_EQ(CClassNames::GetCommonCompName(name), QString::fromUtf8(c.common)) << c.name;
        EXPECT_EQ(CClassNames::GetPartCompName(name), QString::fromUtf8(c.part)) << c.name;
    }
}

namespace {

class CompetitionStagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = zortest::NewTournamentFile("Stufen.zorx");
        db.Open(path);
        // The competitions of an older program's file, which name stages made after them.
        WithoutWriteChecks(db);
    }

    void Add(long id, const char* name, short playMode, Row more = {})
    {
        more.insert("ID", COleVariant(id));
        more.insert("Name", COleVariant(QString::fromUtf8(name)));
        more.insert("PlayMode", COleVariant(playMode));
        AddRow(db, "Competitions", more);
    }

    Row Get(long id)
    {
        for (const Row& r : ReadRows(db, "Competitions"))
            if (r["ID"].ToLong() == id)
                return r;
        return {};
    }

    QString Describe(long id)
    {
        const Row r = Get(id);
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(r["Name"].ToString(), r["CommonName"].ToString(),
                 QString::number(r["TourneyStage"].IsNull() ? -1 : r["TourneyStage"].ToLong()),
                 r["TourneyStageText"].ToString(), r["PartCompetition"].ToString());
    }

    zortest::ScriptedUiPort ui;
    CTestDocument doc;
    QString path;
    CDaoDatabase db;
};

}  // namespace

TEST_F(CompetitionStagesTest, OldNamesAreSplitIntoEventStageAndPart)
{
    // An event in groups with a final round and a placement round for the losers.
    Add(1, "Herren A (Vorrunde)", 1,
        {{"GroupCnt", COleVariant(short(4))},
         {"NextCompID", COleVariant(2L)},
         {"LooserCompIDList", COleVariant("3;")},
         {"ParticipCnt", COleVariant(short(16))}});
    Add(2, "Herren A (Endrunde)", 0, {{"ParticipCnt", COleVariant(short(8))}});
    Add(3, "Herren A (9.-16. Platz)", 0,
        {{"ParticipCnt", COleVariant(short(8))}, {"RankOffset", COleVariant(short(8))}});
    // A single stage, and a sex mark that is no stage.
    Add(4, "Damen", 0);
    Add(5, "Jungen 18 (männlich)", 2);
    // Competition 12 is no follow-up although a loser list holds "123;".
    Add(12, "Mädchen", 0);
    Add(99, "Jugend (Vorrunde)", 1, {{"GroupCnt", COleVariant(short(2))}, {"LooserCompIDList", COleVariant("123;")}});
    Add(123, "Jugend (Trostrunde)", 0, {{"ParticipCnt", COleVariant(short(4))}, {"RankOffset", COleVariant(short(4))}});
    // Two competitions that name each other: the walk ends.
    Add(30, "Kreis", 0, {{"NextCompID", COleVariant(31L)}});
    Add(31, "Kreis (Endrunde)", 0, {{"NextCompID", COleVariant(30L)}});

    EXPECT_TRUE(CCompetitionStages(&doc).UpdateCompetitionsList(&db));

    EXPECT_EQ(Describe(1), "Herren A (Vorrunde)|Herren A|1|Vorrunde|");
    EXPECT_EQ(Describe(2), "Herren A (1.-8. Platz)|Herren A|2|Endrunde|1.-8. Platz");
    EXPECT_EQ(Describe(3), "Herren A (9.-16. Platz)|Herren A|2|Endrunde|9.-16. Platz");
    EXPECT_EQ(Describe(4), "Damen|Damen|1||");
    EXPECT_EQ(Describe(5), "Jungen 18 (männlich)|Jungen 18 (männlich)|1||");
    EXPECT_EQ(Describe(12), "Mädchen|Mädchen|1||");
    EXPECT_EQ(Describe(123), "Jugend (5.-8. Platz)|Jugend|2|Endrunde|5.-8. Platz");
    EXPECT_EQ(Get(30)["TourneyStage"].ToLong() + Get(31)["TourneyStage"].ToLong(), 4);  // each found the other
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // A second run finds nothing to change.
    EXPECT_FALSE(CCompetitionStages(&doc).UpdateCompetitionsList(&db));
}

TEST_F(CompetitionStagesTest, StagesBetweenFirstAndLastBecomeTheFinalOnesUnlessTheyAreGroups)
{
    struct Stage
    {
        long id;
        short stage;
        short playMode;
        short groups;
    };
    struct Case
    {
        QList<Stage> stages;
        QStringList expected;  // "stage text" per competition in order
    };
    const Case cases[] = {
        // An elimination stage between groups and the final joins the final.
        {{{1, 1, 1, 4}, {2, 2, 0, 0}, {3, 3, 0, 0}}, {"1 Vorrunde", "3 Endrunde", "3 Endrunde"}},
        // A group stage in between stays and is an intermediate round.
        {{{1, 1, 1, 4}, {2, 2, 1, 2}, {3, 3, 0, 0}}, {"1 Vorrunde", "2 Zwischenrunde", "3 Endrunde"}},
        // The last stage in groups: the final comes one later, so its stage is below it.
        {{{1, 1, 0, 0}, {2, 2, 1, 2}}, {"1 ", "2 Zwischenrunde"}},
        // Four stages: the third, in groups, is the second intermediate round.
        {{{1, 1, 1, 8}, {2, 2, 1, 4}, {3, 3, 1, 2}, {4, 4, 0, 0}},
         {"1 Vorrunde", "2 1. Zwischenrunde", "3 2. Zwischenrunde", "4 Endrunde"}},
    };
    for (const Case& c : cases) {
        db.Close();
        path = zortest::NewTournamentFile("Stufen.zorx");
        db.Open(path);
        for (const Stage& s : c.stages) {
            Row more{{"CommonName", COleVariant("Herren")}, {"TourneyStage", COleVariant(s.stage)}};
            if (s.groups)
                more.insert("GroupCnt", COleVariant(s.groups));
            Add(s.id, "Herren", s.playMode, more);
        }
        CCompetitionStages(&doc).CheckFinalTourneyStage(&db);
        QStringList got;
        for (const Stage& s : c.stages) {
            const Row r = Get(s.id);
            got << QStringLiteral("%1 %2").arg(QString::number(r["TourneyStage"].ToLong()),
                                               r["TourneyStageText"].ToString());
        }
        EXPECT_EQ(got, c.expected);
    }
}

// The placings ask whether the mend would write by reading alone: the answer is what the mend then does, and
// after it nothing is left to mend.
TEST_F(CompetitionStagesTest, StagesToMendAreWhatTheMendWrites)
{
    struct Stage
    {
        long id;
        const char* common;  // null: no common name
        short stage;         // 0: no stage
        short playMode;
        short groups;
        const char* text;
    };
    const QList<QList<Stage>> files = {
        // Written as the mend leaves them: nothing to mend.
        {{1, "Herren", 1, 1, 4, "Vorrunde"}, {2, "Herren", 2, 0, 0, "Endrunde"}, {3, "Damen", 1, 0, 0, ""}},
        // An elimination stage between groups and the final.
        {{1, "Herren", 1, 1, 4, "Vorrunde"}, {2, "Herren", 2, 0, 0, "Endrunde"}, {3, "Herren", 3, 0, 0, "Endrunde"}},
        // Only a stage text is wrong.
        {{1, "Herren", 1, 1, 4, "Vorrunde"}, {2, "Herren", 2, 1, 2, "Endrunde"}, {3, "Herren", 3, 0, 0, "Endrunde"}},
        // The last stage in groups: the final is one later, so an elimination stage of the same number joins it.
        {{1, "Herren", 1, 1, 4, "Vorrunde"},
         {2, "Herren", 3, 0, 0, "Endrunde"},
         {3, "Herren", 3, 1, 2, "2. Zwischenrunde"}},
        // Names that differ in case only are one event.
        {{1, "herren", 2, 0, 0, "Endrunde"}, {2, "Herren", 3, 0, 0, "Endrunde"}, {3, "HERREN", 1, 1, 4, "Vorrunde"}},
        // Competitions without common name are not looked up as groups of the same name.
        {{1, nullptr, 3, 0, 0, "Endrunde"},
         {2, nullptr, 3, 1, 2, "2. Zwischenrunde"},
         {3, nullptr, 1, 1, 4, "Vorrunde"}},
        // One event whose names differ in case only, its group stage found under either.
        {{1, "herren", 1, 1, 4, "Vorrunde"},
         {2, "Herren", 2, 1, 2, "Zwischenrunde"},
         {3, "HERREN", 3, 0, 0, "Endrunde"}},
        // A competition without stage counts as the first; one without common name is an event of its own.
        {{1, "Herren", 0, 0, 0, ""}, {2, nullptr, 2, 0, 0, "Endrunde"}, {3, nullptr, 0, 1, 2, "Vorrunde"}},
        {{1, nullptr, 1, 1, 4, "Vorrunde"}, {2, nullptr, 3, 0, 0, "Endrunde"}, {3, "Herren", 2, 0, 0, "Zwischenrunde"}},
    };
    int number = 0;
    for (const QList<Stage>& file : files) {
        SCOPED_TRACE(++number);
        db.Close();
        path = zortest::NewTournamentFile("Stufen.zorx");
        db.Open(path);
        for (const Stage& s : file) {
            Row more{{"TourneyStageText", COleVariant(QString::fromUtf8(s.text))}};
            if (s.common)
                more.insert("CommonName", COleVariant(QString::fromUtf8(s.common)));
            if (s.stage)
                more.insert("TourneyStage", COleVariant(s.stage));
            if (s.groups)
                more.insert("GroupCnt", COleVariant(s.groups));
            Add(s.id, "Herren", s.playMode, more);
        }
        const bool toMend = CCompetitionStages(&doc).FinalStagesToMend(&db);
        EXPECT_EQ(toMend, CCompetitionStages(&doc).CheckFinalTourneyStage(&db));
        EXPECT_FALSE(CCompetitionStages(&doc).FinalStagesToMend(&db));
    }
}

TEST_F(CompetitionStagesTest, LoserListsAreSearchedItemByItem)
{
    Add(1, "A", 0, {{"LooserCompIDList", COleVariant("123;45;")}});
    Add(2, "B", 0, {{"LooserCompIDList", COleVariant("7;12")}});
    Add(3, "C", 0, {{"NextCompID", COleVariant(45L)}});
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "[Competitions]");
    auto found = [&](long id) {
        QStringList names;
        for (bool ok = rs.FindFirst(CCompetitionStages::FeederCriteria(id)); ok;
             ok = rs.FindNext(CCompetitionStages::FeederCriteria(id)))
            names << rs.GetFieldValue("Name").ToString();
        return names.join(',');
    };
    EXPECT_EQ(found(12), "B");
    EXPECT_EQ(found(123), "A");
    EXPECT_EQ(found(45), "A,C");
    EXPECT_EQ(found(7), "B");
    EXPECT_EQ(found(23), "");
    EXPECT_EQ(found(4), "");
}
