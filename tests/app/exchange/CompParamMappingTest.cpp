// The adjustment of a competition to a competition of the federation's
// interface file: which file competitions are offered, and what taking one
// over does to the event's stages, its class, its players and entries; the
// command with its questions ("Nein" and "Abbrechen" change nothing).

#include "ExchangeTestUtil.h"
#include "XmlTestUtil.h"

#include "exchange/CompParamCommand.h"
#include "exchange/CompParamMapping.h"
#include "exchange/CompParamRequest.h"

#include "dao/DaoRecordset.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Checks the mapping at three levels: its static name helpers from tables, the mapping itself on a
// tournament file, and the command that asks the questions. The fixture creates the file and fills
// it through recordsets. A mapping is then built for one competition and a list of file
// competitions, and Load comes before CandidateRows and TakeOver. Results are read back with SQL,
// so the tests see what was stored. The command tests inherit all this and add an interface file
// and scripted dialog answers.
TEST(CompParamNames, ShownAgeGroupsTimesAndRatingWindows)
{
    // Only Senioren and Junioren turn "(Mixed)" into "/-innen", with or without a number or a
    // space before the bracket. "Erwachsene (Mixed)" and names without the suffix come back
    // unchanged.
    const struct
    {
        const char* ageGroup;
        const char* shown;
    } ages[] = {
        {"Senioren 40 (Mixed)", "Senioren/-innen 40"},
        {"Junioren 18 (Mixed)", "Junioren/-innen 18"},
        {"Senioren(Mixed)", "Senioren/-innen"},
        {"Erwachsene (Mixed)", "Erwachsene (Mixed)"},
        {"Herren", "Herren"},
        {"Senioren 40", "Senioren 40"},
    };
    for (const auto& c : ages)
        EXPECT_EQ(CCompParamMapping::DisplayedAgeGroup(QString::fromUtf8(c.ageGroup)), QString::fromUtf8(c.shown))
            << c.ageGroup;

    // The file's year-month-day order becomes day.month.year, and an empty time stays empty.
    EXPECT_EQ(CCompParamMapping::GermanStartTime("2026-05-01 09:30"), "01.05.2026 09:30");
    EXPECT_EQ(CCompParamMapping::GermanStartTime(""), "");

    // One open end is filled in, 0 below and "max" above. With both ends open there is no bracket
    // at all, not "[0 - max]", which is why a class without bounds keeps its plain name.
    const struct
    {
        const char* from;
        const char* to;
        const char* suffix;
    } windows[] = {
        {"1200", "1400", "[1200 - 1400]"}, {"1200", "", "[1200 - max]"}, {"", "1400", "[0 - 1400]"}, {"", "", ""}};
    for (const auto& w : windows)
        EXPECT_EQ(CCompParamMapping::TtrSuffix(w.from, w.to), QString::fromUtf8(w.suffix)) << w.from << " " << w.to;

    // The pair is men first, women second, whatever the order in the text: "Damen/Herren" names
    // the women first and still gives "Herren" as the first half. A group that has no separate
    // words, such as "Erwachsene", comes back the same in both halves.
    const struct
    {
        const char* ageGroup;
        const char* men;
        const char* women;
    } mixed[] = {
        {"Damen/Herren", "Herren", "Damen"},
        {"Jugend 18", "Jungen 18", "Mädchen 18"},
        {"Senioren 40 (Mixed)", "Senioren 40", "Seniorinnen 40"},
        {"Junioren 18 (Mixed)", "Junioren 18", "Juniorinnen 18"},
        {"Unter 22 Mixed", "Unter 22 männlich", "Unter 22 weiblich"},
        {"Erwachsene", "Erwachsene", "Erwachsene"},
    };
    for (const auto& m : mixed) {
        const auto [men, women] = CCompParamMapping::MixedAgeGroups(QString::fromUtf8(m.ageGroup));
        EXPECT_EQ(men, QString::fromUtf8(m.men)) << m.ageGroup;
        EXPECT_EQ(women, QString::fromUtf8(m.women)) << m.ageGroup;
    }
}

// Builds one file competition as the reader would deliver it, all fields as text. Empty from and
// to mean no rating bounds. The start uses the file's year-first form, so tests that expect
// "01.05.2026 10:00" also cover its conversion.
CompetitionParam MappingParam(const char* age, const char* type, const char* from, const char* to, const char* sex,
                              const char* remarks = "", const char* start = "2026-05-01 10:00")
{
    CompetitionParam p;
    p.AgeGroup = QString::fromUtf8(age);
    p.Type = QString::fromUtf8(type);
    p.TTRFrom = QString::fromUtf8(from);
    p.TTRTo = QString::fromUtf8(to);
    p.Sex = QString::fromUtf8(sex);
    p.TTRRemarks = QString::fromUtf8(remarks);
    p.StartDate = QString::fromUtf8(start);
    return p;
}

// Each test works on a file of its own. The host holds a plain pointer to the document, so doc is
// declared before host and is destroyed after it.
class CompParamMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile("Mapping.zorx", TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        host = std::make_unique<extest::TestHost>(doc.get());
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
    }

    // Returns the new class's id, which is fetched before AddNew so that it can be stored and
    // handed back. In these tests sexCode is 1 for men's and 0 for women's classes. Pass singles
    // as 0 for a class that has no singles event, such as a team or mixed class.
    long AddClass(const QString& name, short group, short sexCode, int singles = 1)
    {
        CClassesSet k(doc.get(), doc->GetDatabase());
        k.Open();
        const long id = k.GetNextKeyID();
        k.AddNew();
        k.m_ID = id;
        k.SetValue(k.m_Name, name);
        k.SetValue(k.m_GroupCode, group);
        k.SetValue(k.m_Stage, short(0));
        k.SetValue(k.m_Sex, sexCode);
        k.SetValue(k.m_SingleCompetition, singles);
        k.SetValue(k.m_DoubleCompetition, 0);
        k.SetValue(k.m_MixedCompetition, 0);
        k.Update();
        return id;
    }
    // Stages of one event share CommonName and differ in Name: "Herren Einzel" with stage text
    // "Vorrunde" is stored as "Herren Einzel (Vorrunde)". Optional texts left empty are not
    // written at all, so those fields stay unset. The type and the second class come from the
    // members compType and classId2, which must be set before the call and hold for later calls
    // too.
    long AddCompetition(const QString& name, long classId, short stage = 1, const QString& stageText = QString(),
                        const QString& ageGroup = QString(), const QString& from = QString(),
                        const QString& to = QString())
    {
        CCompetitionsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        const long id = c.GetNextKeyID();
        c.AddNew();
        c.m_ID = id;
        c.SetValue(c.m_Name, stageText.isEmpty() ? name : name + " (" + stageText + ")");
        c.SetValue(c.m_CommonName, name);
        c.SetValue(c.m_ClassID, classId);
        c.SetValue(c.m_CompType, compType);
        if (classId2)
            c.SetValue(c.m_ClassID2, classId2);
        c.SetValue(c.m_TourneyStage, stage);
        if (!stageText.isEmpty())
            c.SetValue(c.m_TourneyStageText, stageText);
        if (!ageGroup.isEmpty())
            c.SetValue(c.m_AgeGroup, ageGroup);
        if (!from.isEmpty())
            c.SetValue(c.m_TTRFrom, from);
        if (!to.isEmpty())
            c.SetValue(c.m_TTRTo, to);
        c.Update();
        return id;
    }
    // Every person gets the rating 1150, inside 1000 - 1200 and outside 1200 - 1400. The move to
    // the higher window below keeps that value, so a take-over neither changes ratings nor drops
    // players who no longer fit.
    long AddPerson(const QString& name, const QString& preName, long classId, bool single, short sex = 1)
    {
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        const long id = p.GetNextKeyID();
        p.AddNew();
        p.m_ID = id;
        p.SetValue(p.m_Name, name);
        p.SetValue(p.m_PreName, preName);
        p.SetValue(p.m_ClassID, classId);
        p.SetValue(p.m_Sex, sex);
        p.SetValue(p.m_TTRValue, short(1150));
        p.SetValue(p.m_Announced, 1);
        p.SetValue(p.m_PlaysSingle, single ? 1 : 0);
        p.SetValue(p.m_PlaysDouble, 0);
        p.SetValue(p.m_PlaysMixed, 0);
        p.Update();
        return id;
    }
    // Only the first partner is set, which makes this a singles entry.
    void AddEntry(long compId, long personId)
    {
        CCompPlayersSet e(doc.get(), doc->GetDatabase());
        e.Open();
        const long id = e.GetNextKeyID();
        e.AddNew();
        e.m_ID = id;
        e.SetValue(e.m_CompID, compId);
        e.SetValue(e.m_PartID1, personId);
        e.Update();
    }
    // Gives one string per row with the fields joined by ";" and a null written as "null", for
    // example "Schüler A;0;null;null". The expected texts in the tests rely on this form.
    QStringList Rows(const QString& sql)
    {
        return extest::QueryRows(doc->GetDatabase(), sql, QStringLiteral("null"), u';');
    }
    // An unset start time and an id that does not exist both give an empty string, so an empty
    // result alone does not prove that the competition is there.
    QString Start(long compId)
    {
        CCompetitionsSet c(doc.get(), doc->GetDatabase());
        c.m_strFilter = QStringLiteral("ID = %1").arg(compId);
        c.Open();
        return c.IsEOF() || c.IsFieldNull(&c.m_StartDate) ? QString()
                                                          : c.m_StartDate.Format(QStringLiteral("%d.%m.%Y %H:%M"));
    }
    // A snapshot for comparing before and after. Ordering by ID keeps two snapshots comparable
    // line by line. Start may be asked for ids that are not there; they only add an empty string.
    QStringList Everything()
    {
        return Rows("SELECT ID, Name, SingleCompetition, TTRMin, TTRMax FROM Classes ORDER BY ID") +
               Rows("SELECT ID, Name, CommonName, ClassID, AgeGroup, TTRFrom, TTRTo, Sex, StartDate FROM Competitions "
                    "ORDER BY ID") +
               QStringList{Start(1), Start(2), Start(3)} +
               Rows("SELECT ID, Name, PreName, ClassID, PlaysSingle FROM Persons ORDER BY ID") +
               Rows("SELECT ID, CompID, PartID1 FROM CompPlayers ORDER BY ID");
    }

    // "Herren [1000 - 1200]" with a singles event of two stages, two players
    // entered; beside it an empty class and a person who plays nothing, which
    // this adjustment must leave alone.
    void MakeRangedEvent()
    {
        herren = AddClass("Herren [1000 - 1200]", 0, 1);
        // Both stages use the same common name and class, which is how the mapping can find the
        // second one when only the first is given to it.
        vorrunde = AddCompetition("Herren [1000 - 1200] Einzel", herren, 1, "Vorrunde", "Herren", "1000", "1200");
        endrunde = AddCompetition("Herren [1000 - 1200] Einzel", herren, 2, "Endrunde", "Herren", "1000", "1200");
        max = AddPerson("Muster", "Max", herren, true);
        bernd = AddPerson("Beispiel", "Bernd", herren, true);
        AddEntry(vorrunde, max);
        AddEntry(vorrunde, bernd);
        // Only Max reaches the second stage, so a move has to carry over entries in two
        // competitions for him and in one for Bernd.
        AddEntry(endrunde, max);
        spare = AddClass("Schüler A", 10, 1, 0);
        idle = AddPerson("Ruhig", "Rudi", herren, false);
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<extest::TestHost> host;
    zortest::ScriptedUiPort ui;
    short compType = COMP_TYPE_SINGLES;  // of the competitions added next
    // Second class of the competitions added next, needed for mixed events; 0 leaves the field
    // unset.
    long classId2 = 0;
    // Ids set by MakeRangedEvent; they stay 0 in tests that do not call it.
    long herren = 0, vorrunde = 0, endrunde = 0, max = 0, bernd = 0, spare = 0, idle = 0;
};

TEST_F(CompParamMappingTest, OffersTheFileCompetitionsOfTheAgeGroupTypeAndSexNotCarriedElsewhere)
{
    MakeRangedEvent();
    // Another first-stage competition already carries the file's 1000-1200 singles.
    const long other = AddClass("Herren B", 0, 1);
    AddCompetition("Herren B Einzel", other, 1, QString(), "Herren", "1000", "1200");
    // Just the second row may be offered. The first is already carried by "Herren B", the third
    // has another type, the fourth another age group and sex, and the fifth is for mixed sexes.
    const QList<CompetitionParam> params = {
        MappingParam("Herren", "Einzel", "1000", "1200", "männlich"),
        MappingParam("Herren", "Einzel", "1200", "1400", "männlich", "", "2026-05-02 09:30"),
        MappingParam("Herren", "Doppel", "1200", "1400", "männlich"),
        MappingParam("Damen", "Einzel", "", "", "weiblich"),
        MappingParam("Herren", "Einzel", "", "", "gemischt"),
    };
    CCompParamMapping mapping(doc.get(), vorrunde, params);
    ASSERT_TRUE(mapping.Load());
    // Sex and start time were never stored for this competition, so the program's own row shows
    // them empty.
    EXPECT_EQ(mapping.ProgramRow(), (QStringList{"Herren [1000 - 1200] Einzel", "Herren", "", "1000", "1200", "", ""}));
    // The competition names no sex: its players are all male, so "männlich".
    ASSERT_EQ(mapping.CandidateRows().size(), 1);
    // The offered name is put together from age group and type, without the bounds, which have
    // columns of their own.
    EXPECT_EQ(mapping.CandidateRows()[0],
              (QStringList{"Herren Einzel", "Herren", "", "1200", "1400", "männlich", "02.05.2026 09:30"}));
}

TEST_F(CompParamMappingTest, ASplitYouthClassFallsBackFromItsOwnWordToBoysThenGirls)
{
    const long jugend = AddClass("Jugend 18", 2, 2);
    const long comp = AddCompetition("Jugend 18 Einzel", jugend);
    // No row bears the class's own word "Jugend 18", so the boys' name is tried next and finds the
    // second row. The third has the right name but the wrong sex. Since the boys' name gave a row,
    // the girls' row at the top is not offered.
    const QList<CompetitionParam> params = {
        MappingParam("Mädchen 18", "Einzel", "", "", "weiblich"),
        MappingParam("Jungen 18", "Einzel", "", "", "männlich"),
        MappingParam("Jungen 18", "Einzel", "", "", "weiblich"),
    };
    CCompParamMapping mapping(doc.get(), comp, params);
    ASSERT_TRUE(mapping.Load());
    ASSERT_EQ(mapping.CandidateRows().size(), 1) << "only the boys' position is tried once it has a row";
    EXPECT_EQ(mapping.CandidateRows()[0].value(1), "Jungen 18");
    EXPECT_EQ(mapping.CandidateRows()[0].value(5), "männlich");
}

TEST_F(CompParamMappingTest, NewRatingBoundsMoveTheEventToAClassOfTheNewWindow)
{
    MakeRangedEvent();
    CCompParamMapping mapping(doc.get(), vorrunde, {MappingParam("Herren", "Einzel", "1200", "1400", "männlich")});
    ASSERT_TRUE(mapping.Load());
    ASSERT_EQ(mapping.CandidateRows().size(), 1);
    // The result tells three cases apart: 0 for nothing done, kClassesKept when the class stays as
    // it is, and kClassesChanged when a class was created or renamed.
    ASSERT_EQ(mapping.TakeOver(0, *host), CCompParamMapping::kClassesChanged);
    EXPECT_EQ(host->steps, QStringList{"backup"});

    // The class "Herren [1000 - 1200]" is gone and a new one stands last, because it got a higher
    // id than "Schüler A".
    const QStringList classes = Rows("SELECT Name, SingleCompetition, TTRMin, TTRMax FROM Classes ORDER BY ID");
    ASSERT_EQ(classes.size(), 2) << classes.join('\n').toStdString();
    EXPECT_EQ(classes[0], "Schüler A;0;null;null") << "a class this move did not empty stays";
    EXPECT_TRUE(classes[1].endsWith("[1200 - 1400];1;1200;1400")) << classes[1].toStdString();
    // The full name is read from the table instead of being spelled out, since the check above
    // fixes only its ending. The competition names expected below are built from it.
    const QString newClass = classes[1].section(u';', 0, 0);
    const long moved = Rows(QStringLiteral("SELECT ID FROM Classes WHERE Name = '%1'").arg(newClass)).value(0).toLong();

    // Both stages take the new class, bounds and sex although the mapping was created for the
    // first one alone. Each keeps its own stage text in the brackets at the end of its name.
    EXPECT_EQ(Rows("SELECT ID, Name, CommonName, ClassID, TTRFrom, TTRTo, Sex FROM Competitions ORDER BY ID"),
              (QStringList{QStringLiteral("%1;%2 Einzel (Vorrunde);%2 Einzel;%3;1200;1400;männlich")
                               .arg(vorrunde)
                               .arg(newClass)
                               .arg(moved),
                           QStringLiteral("%1;%2 Einzel (Endrunde);%2 Einzel;%3;1200;1400;männlich")
                               .arg(endrunde)
                               .arg(newClass)
                               .arg(moved)}));
    EXPECT_EQ(Start(vorrunde), "01.05.2026 10:00");
    EXPECT_EQ(Start(endrunde), "") << "only the first stage takes the start time";
    EXPECT_EQ(mapping.ChangedIds(), (QList<long>{vorrunde, endrunde}));

    // The players moved; the one who plays nothing was not part of the move and stays.
    const QStringList persons =
        Rows("SELECT Name, PreName, ClassID, PlaysSingle, TTRValue FROM Persons ORDER BY PreName");
    EXPECT_EQ(persons, (QStringList{QStringLiteral("Beispiel;Bernd;%1;1;1150").arg(moved),
                                    QStringLiteral("Muster;Max;%1;1;1150").arg(moved),
                                    QStringLiteral("Ruhig;Rudi;%1;0;1150").arg(herren)}));
    // Moved players are stored under new ids, so an id noted before a take-over must not be used
    // afterwards. That is why they are looked up again by first name.
    const long newMax = Rows("SELECT ID FROM Persons WHERE PreName = 'Max'").value(0).toLong();
    const long newBernd = Rows("SELECT ID FROM Persons WHERE PreName = 'Bernd'").value(0).toLong();
    EXPECT_NE(newMax, max);
    EXPECT_NE(newBernd, bernd);
    // The three entries keep their order and their competitions, and each one now points to the
    // player's new id.
    EXPECT_EQ(Rows("SELECT CompID, PartID1 FROM CompPlayers ORDER BY ID"),
              (QStringList{QStringLiteral("%1;%2").arg(vorrunde).arg(newMax),
                           QStringLiteral("%1;%2").arg(vorrunde).arg(newBernd),
                           QStringLiteral("%1;%2").arg(endrunde).arg(newMax)}));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT ID FROM Classes WHERE ID = %1").arg(herren)).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Classes WHERE ID = %1").arg(spare)), QStringList{"Schüler A"});
}

TEST_F(CompParamMappingTest, ARowWithoutBoundsGivesTheClassNameWithoutBracket)
{
    MakeRangedEvent();
    CCompParamMapping mapping(doc.get(), vorrunde, {MappingParam("Herren", "Einzel", "", "", "männlich")});
    ASSERT_TRUE(mapping.Load());
    ASSERT_EQ(mapping.TakeOver(0, *host), CCompParamMapping::kClassesChanged);
    // The ids put "Schüler A" first and the newly created "Herren" second. Dropping the bounds
    // changes the class name, so this counts as a change of classes just like a new window.
    EXPECT_EQ(Rows("SELECT Name FROM Classes ORDER BY ID"), (QStringList{"Schüler A", "Herren"}));
    EXPECT_EQ(Rows("SELECT Name FROM Competitions ORDER BY ID"),
              (QStringList{"Herren Einzel (Vorrunde)", "Herren Einzel (Endrunde)"}));
}

TEST_F(CompParamMappingTest, TheSameClassNameKeepsTheClassAndAFailedBackupChangesNothing)
{
    // The class is already called "Herren", and a file row without bounds leads to the same name,
    // so there is nothing to create or rename.
    const long cls = AddClass("Herren", 0, 1);
    const long comp = AddCompetition("Herren Einzel", cls, 1, QString(), "Herren");
    AddEntry(comp, AddPerson("Muster", "Max", cls, true));
    const QList<CompetitionParam> params = {
        MappingParam("Herren", "Einzel", "", "", "männlich", "", "2026-05-03 08:00")};

    CCompParamMapping refused(doc.get(), comp, params);
    ASSERT_TRUE(refused.Load());
    // Taken after Load, so the comparison covers what TakeOver alone does. With the backup refused
    // it returns 0 before anything is written.
    const QStringList before = Everything();
    host->backupSucceeds = false;
    EXPECT_EQ(refused.TakeOver(0, *host), 0);
    EXPECT_EQ(Everything(), before);

    host->backupSucceeds = true;
    CCompParamMapping mapping(doc.get(), comp, params);
    ASSERT_TRUE(mapping.Load());
    // Keeping the class does not mean doing nothing: sex and start time are still taken from the
    // file row, as the next checks show.
    ASSERT_EQ(mapping.TakeOver(0, *host), CCompParamMapping::kClassesKept);
    EXPECT_EQ(Rows("SELECT ID, Name FROM Classes"), QStringList{QStringLiteral("%1;Herren").arg(cls)});
    EXPECT_EQ(Rows("SELECT Sex FROM Competitions"), QStringList{"männlich"});
    EXPECT_EQ(Start(comp), "03.05.2026 08:00");
}

TEST_F(CompParamMappingTest, AMixedEventWhoseFirstClassBearsTheWomensNameKeepsBothClasses)
{
    // The women's class is the competition's first class here, while the split of "Senioren 40
    // (Mixed)" gives the men's name first. The mapping must match the names to the classes in
    // either order, or it would rename both the wrong way round.
    const long women = AddClass("Seniorinnen 40", 5, 0, 0);
    const long men = AddClass("Senioren 40", 4, 1, 0);
    compType = COMP_TYPE_MIXED;
    classId2 = men;
    const long comp = AddCompetition("Senioren/-innen 40 Mixed", women);
    CPersonsSet p(doc.get(), doc->GetDatabase());
    // AddPerson stores PlaysMixed as 0, so each person is opened again and edited. The filter is
    // set before Open, and the recordset is closed every round so that the next id takes effect.
    for (const auto& [name, cls, sex] : {std::tuple{"Alt", women, short(0)}, std::tuple{"Älter", men, short(1)}}) {
        const long id = AddPerson(QString::fromUtf8(name), "A", cls, false, sex);
        p.m_strFilter = QStringLiteral("ID = %1").arg(id);
        p.Open();
        p.Edit();
        p.SetValue(p.m_PlaysMixed, 1);
        p.Update();
        p.Close();
    }
    CCompParamMapping mapping(doc.get(), comp, {MappingParam("Senioren 40 (Mixed)", "Mixed", "", "", "gemischt")});
    ASSERT_TRUE(mapping.Load());
    ASSERT_EQ(mapping.CandidateRows().size(), 1);
    EXPECT_EQ(mapping.CandidateRows()[0].value(0), "Senioren/-innen 40 Mixed");
    EXPECT_EQ(mapping.TakeOver(0, *host), CCompParamMapping::kClassesKept);
    EXPECT_EQ(Rows("SELECT ID, Name FROM Classes ORDER BY ID"),
              (QStringList{QStringLiteral("%1;Seniorinnen 40").arg(women), QStringLiteral("%1;Senioren 40").arg(men)}));
    // The two class ids stay in their places, women first. AgeGroup keeps the file's own wording
    // "Senioren 40 (Mixed)", while the offered row showed it as "Senioren/-innen 40".
    EXPECT_EQ(Rows("SELECT ClassID, ClassID2, AgeGroup, Sex FROM Competitions"),
              QStringList{QStringLiteral("%1;%2;Senioren 40 (Mixed);gemischt").arg(women).arg(men)});
}

TEST_F(CompParamMappingTest, ATeamClassIsRenamedInPlace)
{
    // Singles is 0 because the class belongs to a team event. Such a class keeps its row and id
    // and only gets a new name and bounds, unlike the singles class above, which is replaced by a
    // new one.
    const long cls = AddClass("Herren [1000 - 1200]", 0, 1, 0);
    compType = COMP_TYPE_TEAM;
    const long comp = AddCompetition("Herren [1000 - 1200] Mannschaft", cls, 1, QString(), "Herren", "1000", "1200");
    // The competition itself names no sex, so this one member is what makes the file's "männlich"
    // row fit.
    AddPerson("Muster", "Max", cls, false);  // a team member: male
    CCompParamMapping mapping(doc.get(), comp, {MappingParam("Herren", "Mannschaft", "1200", "1400", "männlich")});
    ASSERT_TRUE(mapping.Load());
    ASSERT_EQ(mapping.CandidateRows().size(), 1);
    // A rename in place also reports kClassesChanged, although the id stays the same.
    EXPECT_EQ(mapping.TakeOver(0, *host), CCompParamMapping::kClassesChanged);
    const QStringList classes = Rows("SELECT ID, Name, TTRMin, TTRMax FROM Classes");
    ASSERT_EQ(classes.size(), 1);
    EXPECT_TRUE(classes[0].startsWith(QStringLiteral("%1;").arg(cls))) << "the same class";
    EXPECT_TRUE(classes[0].endsWith("[1200 - 1400];1200;1400")) << classes[0].toStdString();
}

// The command: the file through the file dialog, one question per chosen competition.
class CompParamCommandTest : public CompParamMappingTest
{
protected:
    // The file holds a single competition, men's singles from 1200 to 1400. It therefore fits the
    // event of MakeRangedEvent and gives a women's competition nothing to choose from. The extra
    // attributes are passed as raw text and need their leading space.
    QString File()
    {
        return xmltest::WriteFixture("wettbewerbe.xml", xmltest::FederationFile(xmltest::Competition(
                                                            "Herren", "Einzel", "2026-05-01 10:00",
                                                            " ttr-from=\"1200\" ttr-to=\"1400\" sex=\"männlich\"")));
    }
};

TEST_F(CompParamCommandTest, NoChangesNothingAndCancelStopsTheRun)
{
    MakeRangedEvent();
    const long damen = AddClass("Damen", 1, 0);
    const long damenComp = AddCompetition("Damen Einzel", damen);
    const QStringList before = Everything();

    // Answers are queued in the order of the questions: the file first, then one dialog per
    // competition. The first dialog selects a row and still says No, which shows that a selection
    // counts only together with Yes.
    ui.AnswerFile(File());
    ui.AnswerDialog<CompParamRequest>(CompParamRequest::No, [](CompParamRequest& r) { r.selected = 0; });
    ui.AnswerDialog<CompParamRequest>(CompParamRequest::No);
    CCompParamCommand command(doc.get(), *host);
    // Run returns false when no competition was taken over, also if every question was answered.
    EXPECT_FALSE(command.Run({vorrunde, damenComp}));
    EXPECT_EQ(Everything(), before);
    const QList<CompParamRequest> asked = ui.Asked<CompParamRequest>();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].program.value(0), "Herren [1000 - 1200] Einzel");
    EXPECT_EQ(asked[0].candidates,
              (QStringList{"Herren Einzel", "Herren", "", "1200", "1400", "männlich", "01.05.2026 10:00"}));
    EXPECT_TRUE(asked[1].candidates.isEmpty()) << "the file has no women's singles";

    ui.AnswerFile(File());
    // One dialog answer is queued for two competitions, because Cancel on the first must end the
    // run before the second is asked.
    ui.AnswerDialog<CompParamRequest>(CompParamRequest::Cancel);
    EXPECT_FALSE(CCompParamCommand(doc.get(), *host).Run({vorrunde, damenComp}));
    EXPECT_EQ(Everything(), before);
    // No backup was made in either run: it belongs to the take-over, not to the questions.
    EXPECT_TRUE(host->steps.isEmpty());
}

TEST_F(CompParamCommandTest, YesTakesTheChosenCompetitionOverAndGoesOn)
{
    MakeRangedEvent();
    ui.AnswerFile(File());
    ui.AnswerDialog<CompParamRequest>(CompParamRequest::Yes, [](CompParamRequest& r) { r.selected = 0; });
    CCompParamCommand command(doc.get(), *host);
    EXPECT_TRUE(command.Run({vorrunde}));
    EXPECT_TRUE(command.ClassesChanged());
    // Only the first stage was passed to Run, yet both are reported as changed, because the
    // take-over covers the whole event. A caller should go by this list and not by the ids it
    // passed in.
    EXPECT_EQ(command.ChangedIds(), (QList<long>{vorrunde, endrunde}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT TTRFrom, TTRTo FROM Competitions WHERE ID = %1").arg(vorrunde)),
              QStringList{"1200;1400"});
}

}  // namespace
