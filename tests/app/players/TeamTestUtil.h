/*
 * Builds a small team tournament in the test's database and gives the tests short helpers to
 * extend it. SetUp writes clubs and classes first, then the teams that name them, then the
 * members, and last attaches a view that records the update hints of the document. Tests add
 * line-ups and team matches on top, the line-up before the match that names it. The fixed IDs and
 * the number of rows are relied on by the tests, so a change to the base data reaches their
 * expected values.
 */
#pragma once
// A team tournament for the team players' jobs: two classes, clubs of two
// districts, teams with members, line-ups and team matches.

#include "app/competitions/EntriesTestUtil.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"

namespace teamtest {

using namespace entriestest;

class HintSpy : public CViewBase
{
public:
    // Hints are collected in the order they arrive and are not reset here; a test that looks at
    // one command clears the list before it.
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

class TeamTourneyTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        SetKind(TOURNEY_KIND_TEAM);
        AddRow(db, "Clubs", {{"ID", L(1)}, {"Name", T("TTC Nord")}, {"District", T("Nord")}, {"Region", T("Oben")}});
        AddRow(db, "Clubs", {{"ID", L(2)}, {"Name", T("SV Nord")}, {"District", T("Nord")}, {"Region", T("Oben")}});
        AddRow(db, "Clubs", {{"ID", L(3)}, {"Name", T("TSV Süd")}, {"District", T("Süd")}, {"Region", T("Unten")}});
        // The placeholder of the district Nord, with the district's name in angle brackets. It is
        // left out when clubs are offered, and a typed new club may take over this record.
        AddRow(db, "Clubs", {{"ID", L(4)}, {"Name", T("<Nord>")}, {"District", T("Nord")}, {"Region", T("Oben")}});
        AddRow(db, "Classes", {{"ID", L(10)}, {"Name", T("Herren")}, {"GroupCode", S(0)}});
        AddRow(db, "Classes", {{"ID", L(11)}, {"Name", T("Damen")}, {"GroupCode", S(1)}});
        Team(50, "TTC Nord I", 10, 1);
        Team(51, "TTC Nord II", 10, 1);
        Team(52, "TTC Nord Damen", 11, 1);
        // Six men of team 50, one woman of team 52, two players without a team.
        for (long id = 101; id <= 106; ++id)
            Member(id, QStringLiteral("Spieler%1").arg(id).toUtf8().constData(), 1, 10, 50, 1);
        Member(111, "Albers", 1, 11, 52, 0);
        Member(120, "Frei", 1, 10, 0, 1);
        Member(121, "Offen", 3, 10, 0, 1);
        doc->AddView(&spy);
    }
    void TearDown() override
    {
        // The document knows the spy by its address, so it is detached while both still exist.
        doc->RemoveView(&spy);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    void SetTeamKind(int kind) { SetConfig(*doc, {{"TeamKind", COleVariant(long(kind))}}); }
    // ClubID is written as given. What it names depends on the kind of team set with SetTeamKind:
    // for a district team it is the record of the district, not a club.
    void Team(long id, const char* name, long cls, long club, long club2 = 0)
    {
        AddRow(db, "Teams",
               {{"ID", L(id)},
                {"Name", T(name)},
                {"ClassID", L(cls)},
                {"ClubID", L(club)},
                {"ClubID2", club2 ? L(club2) : N()}});
    }
    void Member(long id, const char* name, long club, long cls, long team, int sex)
    {
        // Team 0 becomes a Null TeamID. Sex is written as a number, so a test that needs an
        // unknown one sets it to Null afterwards.
        Person(id, name, "Vorname", club, cls, {{"TeamID", team ? L(team) : N()}, {"Sex", S(sex)}});
    }
    // A line-up of the team with persons at the given places ("Single4_ID" ...).
    void LineUp(long id, long team, std::initializer_list<std::pair<const char*, long>> places)
    {
        // The row starts with its team alone and the places are filled one by one, so places not
        // listed stay unset.
        AddRow(db, "TeamSelections", {{"ID", L(id)}, {"TeamID", L(team)}});
        for (const auto& [place, person] : places)
            Set("TeamSelections", id, {{place, L(person)}});
    }
    void TeamMatch(long id, long lineUp1, long lineUp2 = 0)
    {
        // The group and the entries of teams 50 and 51 the match names, made with the first match.
        if (!m_matchGroup) {
            // The records are made from the top down: competition, group, then the two entries
            // that point to it. The flag keeps a second match of the same test from adding the
            // same IDs again.
            AddRow(db, "Competitions", {{"ID", L(1)}, {"Name", T("Herren Mannschaft")}, {"ClassID", L(10)}});
            AddRow(db, "SubCompetitions", {{"ID", L(1)}, {"Name", T("Gruppe 1")}, {"CompID", L(1)}});
            AddRow(db, "CompTeams", {{"ID", L(50)}, {"Name", T("TTC Nord I")}, {"PartID1", L(50)}, {"CompID", L(1)}});
            AddRow(db, "CompTeams", {{"ID", L(51)}, {"Name", T("TTC Nord II")}, {"PartID1", L(51)}, {"CompID", L(1)}});
            m_matchGroup = true;
        }
        // The sides are always entries 50 and 51, even when the line-up belongs to another team,
        // as with team 52 in a removal test. A second line-up of 0 is stored as Null, a first one
        // of 0 as the number 0.
        Game("TeamMatches", id, 1, 50, 51,
             {{"TeamSelectionID1", L(lineUp1)}, {"TeamSelectionID2", lineUp2 ? L(lineUp2) : N()}});
    }
    long TeamOf(long person) { return GetLong("Persons", person, "TeamID"); }

    HintSpy spy;
    bool m_matchGroup = false;
};

}  // namespace teamtest
