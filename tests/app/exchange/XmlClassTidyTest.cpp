// The classes after the first pass of an import: a ranged class merged into
// the class of its plain name (competitions, persons, range), an earlier merge
// split off again under its range, the automatic levels of the classes and
// their equalisation between male and female classes.

#include "ExchangeTestUtil.h"

#include "exchange/XmlClassTidy.h"

#include "dao/DaoConnection.h"
#include "dao/DaoRecordset.h"
#include "foundation/vocab/Kinds.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class XmlClassTidyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile("Klassen.zorx", TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
    }
    void TearDown() override { doc->CloseDatabase(); }
    void Sql(const char* sql) { doc->GetDatabase()->GetConnection().Exec(QString::fromUtf8(sql)); }
    QStringList Rows(const char* sql)
    {
        return extest::QueryRows(doc->GetDatabase(), QString::fromUtf8(sql), QString(), u';');
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
};

// "Herren [1200 - 1500]" next to an empty "Herren": the class of the plain
// name takes the competition, the persons and the range; the ranged one goes.
TEST_F(XmlClassTidyTest, ARangedClassIsMergedIntoTheClassOfItsPlainName)
{
    Sql("INSERT INTO Classes (ID, Name, GroupCode) VALUES (500, 'Herren', 0);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition, TTRMin, TTRMax) "
        "VALUES (501, 'Herren [1200 - 1500]', 0, 1, 1200, 1500);"
        "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType) "
        "VALUES (600, 'Herren [1200 - 1500] Einzel', 'Herren [1200 - 1500] Einzel', 501, 0);"
        "INSERT INTO Persons (ID, Name, PreName, ClassID, PlaysSingle) VALUES (700, 'Muster', 'Max', 501, 1);");
    CXmlClassTidy(doc.get()).TidyNames();
    EXPECT_EQ(Rows("SELECT ID, Name, SingleCompetition, TTRMin, TTRMax FROM Classes ORDER BY ID"),
              QStringList{"500;Herren;1;1200;1500"});
    EXPECT_EQ(Rows("SELECT ClassID, Name, CommonName FROM Competitions"),
              QStringList{"500;Herren Einzel;Herren Einzel"});
    EXPECT_EQ(Rows("SELECT ClassID FROM Persons"), QStringList{"500"});
}

// Two ranges of one age group keep their names, also beside the plain class;
// without the plain class a single ranged class takes the plain name.
TEST_F(XmlClassTidyTest, RangesThatTellClassesApartStay)
{
    Sql("INSERT INTO Classes (ID, Name, GroupCode) VALUES (500, 'Herren', 0);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (501, 'Herren [1000 - 1200]', 0, 1);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (502, 'Herren [1200 - 1500]', 0, 1);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (503, 'Damen [0 - 1300]', 1, 1);");
    CXmlClassTidy(doc.get()).TidyNames();
    EXPECT_EQ(Rows("SELECT Name FROM Classes ORDER BY ID"),
              (QStringList{"Herren", "Herren [1000 - 1200]", "Herren [1200 - 1500]", "Damen"}));
}

// Once a merge of singles happened, a later plain class (in the classes'
// order) that already holds singles competitions gives them a class of their
// own under its range, and the ranged class keeps its name.
TEST_F(XmlClassTidyTest, AnEarlierMergeOfTheSameTypeIsSplitOffUnderItsRange)
{
    Sql("INSERT INTO Classes (ID, Name, GroupCode) VALUES (500, 'Herren', 0);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (501, 'Herren [1000 - 1200]', 0, 1);"
        "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType) "
        "VALUES (600, 'Herren [1000 - 1200] Einzel', 'Herren [1000 - 1200] Einzel', 501, 0);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition, TTRMin) VALUES (510, 'Jungen 18', 2, 1, 1300);"
        "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType) "
        "VALUES (610, 'Jungen 18 Einzel', 'Jungen 18 Einzel', 510, 0);"
        "INSERT INTO Persons (ID, Name, PreName, ClassID, PlaysSingle) VALUES (710, 'Muster', 'Erika', 510, 1);"
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (511, 'Jungen 18 [0 - 1300]', 2, 1);");
    CXmlClassTidy(doc.get()).TidyNames();
    const QStringList classes = Rows("SELECT Name, SingleCompetition FROM Classes ORDER BY ID");
    ASSERT_EQ(classes.size(), 4) << classes.join(u'|').toStdString();
    EXPECT_EQ(classes.mid(0, 3), (QStringList{"Herren;1", "Jungen 18;1", "Jungen 18 [0 - 1300];1"}));
    EXPECT_EQ(classes[3], QStringLiteral("Jungen 18 [1300 - max];1"));
    EXPECT_EQ(Rows("SELECT C.Name FROM Competitions P INNER JOIN Classes C ON P.ClassID = C.ID WHERE P.ID = 610"),
              QStringList{"Jungen 18 [1300 - max]"});
    EXPECT_EQ(Rows("SELECT Name FROM Competitions WHERE ID = 610"), QStringList{"Jungen 18 [1300 - max] Einzel"});
    EXPECT_EQ(Rows("SELECT C.Name FROM Persons P INNER JOIN Classes C ON P.ClassID = C.ID"),
              QStringList{"Jungen 18 [1300 - max]"});
}

// Levels: the open class on top, falling rating ceilings below it; youth by
// birth dates from the oldest, a capped class sharing the level of the open
// class of its date. Equalised, the women's "A" class stands where the men's does.
TEST_F(XmlClassTidyTest, LevelsFollowCeilingsAndDatesAndAreEqualisedBetweenTheSexes)
{
    Sql("INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Herren', 0, 0);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, TTRMax) VALUES (2, 'Herren A', 0, 0, 2000);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, TTRMax) VALUES (3, 'Herren B', 0, 0, 1600);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, TTRMax) VALUES (4, 'Herren C', 0, 0, 1600);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, TTRMax) VALUES (5, 'Damen A', 1, 0, 1800);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, TTRMax) VALUES (6, 'Damen B', 1, 0, 1400);");
    Sql("INSERT INTO Classes (ID, Name, GroupCode, Stage, LowerDate) VALUES (7, 'Jungen 15', 2, 0, 40909);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, LowerDate) VALUES (8, 'Jungen 18', 2, 0, 39448);"
        "INSERT INTO Classes (ID, Name, GroupCode, Stage, LowerDate, TTRMax) "
        "VALUES (9, 'Jungen 18 [0 - 1200]', 2, 0, 39448, 1200);");
    CXmlClassTidy tidy(doc.get());
    tidy.ComputeHierarchy();
    EXPECT_EQ(Rows("SELECT Name, Stage FROM Classes ORDER BY ID"),
              (QStringList{"Herren;1", "Herren A;2", "Herren B;3", "Herren C;3", "Damen A;1", "Damen B;2",
                           "Jungen 15;2", "Jungen 18;1", "Jungen 18 [0 - 1200];1"}));
    tidy.EqualiseHierarchy();
    EXPECT_EQ(Rows("SELECT Name, Stage FROM Classes WHERE GroupCode < 2 ORDER BY ID"),
              (QStringList{"Herren;1", "Herren A;2", "Herren B;3", "Herren C;3", "Damen A;2", "Damen B;3"}));
}

}  // namespace
