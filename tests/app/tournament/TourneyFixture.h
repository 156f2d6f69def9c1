/*
 * Writes test data into an open tournament document through its record sets, so that tests meet
 * the contents of a real file. WriteTourney overwrites the existing configuration record and gives
 * the document the same kind; the Add functions each append one record through a set of their own.
 * BuildCompetitions uses them to write entries first, then each competition followed by its
 * sub-competitions and games, and returns the status text expected for each competition. Records
 * refer to each other by plain IDs, which the caller chooses and must keep unique and matching.
 */
#pragma once
// A tournament file as the overview and the form meet it, written through
// the record sets: the tournament's data and competitions in every state a
// status text tells apart.

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TourneySet.h"

#include <optional>

namespace tourneytest {

// The defaults make a complete record that passes the form's checks, so a test writes {} for the
// plain case and changes just the member it is about.
struct TourneyData
{
    int kind = TOURNEY_KIND_INDIVIDUAL;
    QString title = QStringLiteral("Vereinsmeisterschaften");
    QString subtitle = QStringLiteral("Herren und Damen");
    QString city = QStringLiteral("Neustadt");
    QString year = QStringLiteral("2024/25");
    COleDateTime start = COleDateTime(2024, 11, 16, 0, 0, 0);
    QString tourneyID;  // set: the tournament came from a federation file
    long flags2 = 0;
};

// The configuration record and the document's kind.
inline void WriteTourney(CZorDoc& doc, const TourneyData& d)
{
    CTourneySet* s = doc.GetTourneySet();
    // The record is edited, not added: the file already has its configuration record, and a second
    // call replaces what the first one wrote.
    s->Edit();
    s->SetValue(s->m_TourneyKind, long(d.kind));
    s->SetValue(s->m_TourneyTitle, d.title);
    s->SetValue(s->m_TourneySubTitle, d.subtitle);
    s->SetValue(s->m_TourneyCity, d.city);
    s->SetValue(s->m_TourneyYear, d.year);
    s->SetValue(s->m_TourneyStartDate, d.start);
    // The tournament lasts one day: the start date serves as the end date too.
    s->SetValue(s->m_TourneyEndDate, d.start);
    // An empty ID is stored as NULL, which also removes the ID an earlier call may have written.
    if (d.tourneyID.isEmpty())
        s->SetNull(s->m_TourneyID);
    else
        s->SetValue(s->m_TourneyID, d.tourneyID);
    s->SetValue(s->m_Flags2, d.flags2);
    s->Update();
    // The document holds the kind apart from the record, since a chosen kind shows there before it
    // is stored. Both are set so that a form opened next finds them equal.
    doc.SetTourneyKind(d.kind);
}

// Filled by position, as in {2, "Damen", COMP_STATUS_STARTED, PLAY_MODE_KO, 8}, so a new member
// belongs at the end.
struct Comp
{
    long id;
    const char* name;
    // Without a value the field is stored as NULL, which is not the same as a stored
    // COMP_STATUS_NOT_STARTED.
    std::optional<int> status;
    int playMode = PLAY_MODE_KO;
    int entrants = 16;
    int groups = 0;
    const char* part = nullptr;
    const char* stage = nullptr;
};

inline void AddCompetition(CZorDoc& doc, const Comp& c)
{
    CCompetitionsSet s(&doc);
    s.Open();
    s.AddNew();
    s.SetValue(s.m_ID, c.id);
    s.SetValue(s.m_Name, QString::fromUtf8(c.name));
    s.SetValue(s.m_CommonName, QString::fromUtf8(c.name));
    s.SetValue(s.m_CompType, short(COMP_TYPE_SINGLES));
    s.SetValue(s.m_PlayMode, short(c.playMode));
    s.SetValue(s.m_ParticipCnt, short(c.entrants));
    s.SetValue(s.m_GroupCnt, short(c.groups));
    if (c.status)
        s.SetValue(s.m_Status, short(*c.status));
    else
        s.SetNull(s.m_Status);
    // A null part or stage text leaves its field untouched in the new record instead of storing an
    // empty text.
    if (c.part)
        s.SetValue(s.m_PartCompetition, QString::fromUtf8(c.part));
    if (c.stage)
        s.SetValue(s.m_TourneyStageText, QString::fromUtf8(c.stage));
    s.Update();
}

// The sub-competition hangs on its competition by compID alone; games in turn name the
// sub-competition's ID, not the competition's.
inline void AddSubCompetition(CZorDoc& doc, long id, long compID, int groupNum, int status)
{
    CSubCompetitionsSet s(&doc);
    s.Open();
    s.AddNew();
    s.SetValue(s.m_ID, id);
    s.SetValue(s.m_CompID, compID);
    s.SetValue(s.m_GroupNum, short(groupNum));
    s.SetValue(s.m_Status, short(status));
    s.Update();
}

// An entry the games name as a side, of no competition.
inline void AddEntry(CZorDoc& doc, long id)
{
    CCompPlayersSet s(&doc);
    s.Open();
    s.AddNew();
    s.SetValue(s.m_ID, id);
    s.SetValue(s.m_Name, QStringLiteral("Spieler %1").arg(id));
    s.Update();
}

// A game; table 0 means none, won/lost -1 no result, side 0 empty.
struct Game
{
    long id;
    long sub;
    int round;
    // With sides 1 and 2 as defaults, {200, 20, 1} is already a full pairing, without table or
    // result.
    long side1 = 1;
    long side2 = 2;
    long table = 0;
    int won = -1;
    int lost = -1;
};

// Fields whose member says none are not set at all, so the record looks like a game that is still
// waiting for its side, table or result.
inline void AddGame(CZorDoc& doc, const Game& g)
{
    CGamesSet s(&doc);
    s.Open();
    s.AddNew();
    s.SetValue(s.m_ID, g.id);
    s.SetValue(s.m_SubCompID, g.sub);
    s.SetValue(s.m_Round, short(g.round));
    if (g.side1)
        s.SetValue(s.m_RefID1, g.side1);
    if (g.side2)
        s.SetValue(s.m_RefID2, g.side2);
    if (g.table)
        s.SetValue(s.m_Table1, g.table);
    // The won count decides for both fields, so a result needs both numbers: {500, 50, 1, 1, 2, 0,
    // 3, 1} is a 3:1 without a table.
    if (g.won >= 0) {
        s.SetValue(s.m_ResultWon, short(g.won));
        s.SetValue(s.m_ResultLost, short(g.lost));
    }
    s.Update();
}

// The expected status text of each competition BuildCompetitions writes.
struct Expected
{
    long id;
    const char* status;
};

// Competitions in every state: not drawn, drawn without an active game, the
// first round at the tables, groups partly finished, the final with the
// match for third place active, double elimination without consolation
// games, a group round finished, all finished, and no game with both sides;
// parts of an elimination stage finished, a group and a Swiss round running,
// an elimination round finished, and double elimination whose placement game
// is no consolation round or whose consolation round runs.
inline QList<Expected> BuildCompetitions(CZorDoc& doc)
{
    {
        // Games name entries and not competitions, so these four serve as sides in all the
        // competitions below and must exist before the games.
        for (long side = 1; side <= 4; ++side)
            AddEntry(doc, side);
        AddCompetition(doc, {1, "Herren A", std::nullopt});
        // Both games have their sides but neither table nor result, so the competition is drawn
        // and no round is running.
        AddCompetition(doc, {2, "Damen", COMP_STATUS_STARTED, PLAY_MODE_KO, 8});
        AddSubCompetition(doc, 20, 2, 1, COMP_STATUS_STARTED);
        AddGame(doc, {200, 20, 1});
        AddGame(doc, {201, 20, 1, 3, 4});

        // Round 1 of 16 entrants is the 'Achtelfinale', and its games are at tables 1 and 2. Game
        // 302 has no sides yet and must not count as a running second round.
        AddCompetition(doc, {3, "Jugend", COMP_STATUS_STARTED, PLAY_MODE_KO, 16});
        AddSubCompetition(doc, 30, 3, 1, COMP_STATUS_STARTED);
        AddGame(doc, {300, 30, 1, 1, 2, 1});
        AddGame(doc, {301, 30, 1, 3, 4, 2});
        AddGame(doc, {302, 30, 2, 0, 0});

        // The sub-competitions get the IDs 41 to 44. Groups 1 and 2 are finished, which gives '2
        // von 4'.
        AddCompetition(doc, {4, "Senioren", COMP_STATUS_STARTED, PLAY_MODE_GROUPS, 16, 4});
        for (int g = 1; g <= 4; ++g)
            AddSubCompetition(doc, 40 + g, 4, g, g <= 2 ? COMP_STATUS_FINISHED : COMP_STATUS_STARTED);

        // Four entrants make round 2 the final. It runs at table 5 beside the match for third
        // place, round -1, at table 6, so the text has two parts.
        AddCompetition(doc, {5, "Mädchen", COMP_STATUS_STARTED, PLAY_MODE_KO, 4, 0, "Endrunde"});
        AddSubCompetition(doc, 50, 5, 1, COMP_STATUS_STARTED);
        AddGame(doc, {500, 50, 1, 1, 2, 0, 3, 1});
        AddGame(doc, {501, 50, 1, 3, 4, 0, 3, 2});
        AddGame(doc, {502, 50, 2, 1, 3, 5});
        AddGame(doc, {503, 50, -1, 2, 4, 6});

        AddCompetition(doc, {6, "Schüler", COMP_STATUS_FINISHED});

        // Round 2 is at a table, but consolation game 702 has one side only, so the consolation
        // round counts as not begun.
        AddCompetition(doc, {7, "Jungen", COMP_STATUS_STARTED, PLAY_MODE_DOUBLE_KO, 8});
        AddSubCompetition(doc, 70, 7, 1, COMP_STATUS_STARTED);
        AddGame(doc, {700, 70, 1, 1, 2, 0, 3, 0});
        AddGame(doc, {701, 70, 2, 1, 3, 4});
        AddGame(doc, {702, 70, -1, 2, 0});

        // Both games of round 1 have results and the game of round 2 has no table, so the last
        // finished round is named.
        AddCompetition(doc, {8, "Mixed", COMP_STATUS_STARTED, PLAY_MODE_GROUPS, 8, 2});
        AddSubCompetition(doc, 80, 8, 1, COMP_STATUS_STARTED);
        AddGame(doc, {800, 80, 1, 1, 2, 0, 3, 1});
        AddGame(doc, {801, 80, 1, 3, 4, 0, 3, 2});
        AddGame(doc, {802, 80, 2, 1, 3});

        // The status says started, yet the only game lacks its second side, so the text is that of
        // a missing draw.
        AddCompetition(doc, {9, "Senioren B", COMP_STATUS_STARTED, PLAY_MODE_KO, 8});
        AddSubCompetition(doc, 90, 9, 1, COMP_STATUS_STARTED);
        AddGame(doc, {900, 90, 1, 1, 0});

        AddCompetition(doc, {10, "Knaben", COMP_STATUS_STARTED, PLAY_MODE_KO, 8});
        AddSubCompetition(doc, 100, 10, 1, COMP_STATUS_STARTED);
        AddSubCompetition(doc, 101, 10, 2, COMP_STATUS_FINISHED);
        AddSubCompetition(doc, 102, 10, 3, COMP_STATUS_STARTED);

        AddCompetition(doc, {11, "Seniorinnen", COMP_STATUS_STARTED, PLAY_MODE_GROUPS, 8, 2});
        AddSubCompetition(doc, 110, 11, 1, COMP_STATUS_STARTED);
        AddGame(doc, {1100, 110, 1, 1, 2, 7});

        // With 8 entrants round 1 is the 'Viertelfinale'. It is complete, and the next round is
        // not at a table.
        AddCompetition(doc, {12, "Herren B", COMP_STATUS_STARTED, PLAY_MODE_KO, 8});
        AddSubCompetition(doc, 120, 12, 1, COMP_STATUS_STARTED);
        AddGame(doc, {1200, 120, 1, 1, 2, 0, 3, 1});
        AddGame(doc, {1201, 120, 1, 3, 4, 0, 3, 0});
        AddGame(doc, {1202, 120, 2, 1, 3});

        AddCompetition(doc, {13, "Damen B", COMP_STATUS_STARTED, PLAY_MODE_SWISS, 8});
        AddSubCompetition(doc, 130, 13, 1, COMP_STATUS_STARTED);
        AddGame(doc, {1300, 130, 1, 1, 2, 0, 3, 2});
        AddGame(doc, {1301, 130, 2, 1, 3, 8});

        // Game 1401 is at a table, but round -101 is a placement game, so the consolation round
        // still counts as not begun. Competition 15 differs in having round -1 there.
        AddCompetition(doc, {14, "Jungen B", COMP_STATUS_STARTED, PLAY_MODE_DOUBLE_KO, 8});
        AddSubCompetition(doc, 140, 14, 1, COMP_STATUS_STARTED);
        AddGame(doc, {1400, 140, 1, 1, 2, 0, 3, 0});
        AddGame(doc, {1401, 140, -101, 2, 4, 9});

        AddCompetition(doc, {15, "Mädchen B", COMP_STATUS_STARTED, PLAY_MODE_DOUBLE_KO, 8});
        AddSubCompetition(doc, 150, 15, 1, COMP_STATUS_STARTED);
        AddGame(doc, {1500, 150, 1, 1, 2, 0, 3, 1});
        AddGame(doc, {1501, 150, -1, 2, 4, 10});
    }
    // The texts must match letter for letter. Their order is free, because the test finds its row
    // by ID.
    return {
        {1, "Noch keine Auslosung durchgeführt"},
        {2, "Auslosung durchgeführt"},
        {3, "Wettbewerb in Achtelfinale"},
        {4, "2 von 4 Gruppen abgeschlossen"},
        {5, "Wettbewerb in Finale, Wettbewerb in Spiel um Platz 3"},
        {6, "Alle Spiele abgeschlossen"},
        {7, "Wettbewerb in Hauptrunde 2, Trostrunde noch nicht begonnen"},
        {8, "Runde 1 abgeschlossen"},
        {9, "Noch keine Auslosung durchgeführt"},
        {10, "1 von 3 Teilwettbewerben abgeschlossen"},
        {11, "Wettbewerb in Runde 1"},
        {12, "Viertelfinale abgeschlossen"},
        {13, "Wettbewerb in Runde 2"},
        {14, "Hauptrunde 1 abgeschlossen, Trostrunde noch nicht begonnen"},
        {15, "Hauptrunde 1 abgeschlossen, Wettbewerb in Trostrunde 1"},
    };
}

}  // namespace tourneytest
