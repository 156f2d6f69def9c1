// The overview's status texts from sub-competitions and games, and the round
// names they use.

#include "TourneyFixture.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "tournament/CompetitionStatus.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Walks the competitions as rows, builds the state from each row's fields and compares the text
// with the one BuildCompetitions expects for that ID.
TEST(CompetitionStatus, EveryStateOfAFixture)
{
    zortest::ResetSettings();
    zortest::ScriptedUiPort port;
    CZorDoc doc;
    // In MFC a document with this flag set deletes itself when its last view goes. This one lives
    // on the stack, so the flag must be off.
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(zortest::NewTournamentFile()));
    tourneytest::WriteTourney(doc, {});
    const QList<tourneytest::Expected> expected = tourneytest::BuildCompetitions(doc);

    CCompetitionsSet comps(&doc);
    comps.Open();
    int seen = 0;
    CCompetitionStatus status(doc);
    sqlite3* db = doc.GetDatabase()->GetConnection().Handle();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        tourney::CompetitionState state;
        state.id = comps.m_ID;
        // A NULL status becomes -1, as for competition 1, which is written without one and still
        // expects the text for a missing draw.
        state.status = comps.IsFieldNull(&comps.m_Status) ? -1 : comps.m_Status;
        state.playMode = comps.m_PlayMode;
        state.groupCount = comps.m_GroupCnt;
        state.entrants = comps.m_ParticipCnt;
        for (const auto& e : expected)
            if (e.id == comps.m_ID) {
                // A started competition's text is read on the document's connection: sets of their own opened
                // the file again for each row of the overview (most of a refill of many competitions).
                int statements = 0;
                // The trace sees statements of this connection alone, so work done on another
                // connection would not be counted. The lambda captures nothing, as a C callback
                // requires, and reaches the counter through the context pointer.
                sqlite3_trace_v2(
                    db, SQLITE_TRACE_STMT, [](unsigned, void* n, void*, void*) { return ++*static_cast<int*>(n), 0; },
                    &statements);
                EXPECT_EQ(status.Text(state), QString::fromUtf8(e.status)) << comps.m_Name.toStdString();
                // The trace must end here: the counter goes out of scope with this block, and a
                // later statement would write through a dangling pointer.
                sqlite3_trace_v2(db, 0, nullptr, nullptr);
                if (state.status == COMP_STATUS_STARTED) {
                    EXPECT_GT(statements, 0) << comps.m_Name.toStdString();
                }
                ++seen;
            }
    }
    // Without this count an empty set, or rows whose IDs match nothing, would pass unnoticed.
    EXPECT_EQ(seen, expected.size());
}

TEST(CompetitionStatus, AnUnstartedStatusHasNoTextAndAStartedOneWithoutGamesIsNotDrawn)
{
    zortest::ScriptedUiPort port;
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(zortest::NewTournamentFile()));
    CCompetitionStatus status(doc);
    tourney::CompetitionState state;
    // Nothing here writes a competition 99, so the started state finds no games.
    state.id = 99;
    state.status = COMP_STATUS_NOT_STARTED;
    EXPECT_EQ(status.Text(state), QString());
    state.status = COMP_STATUS_STARTED;
    EXPECT_EQ(status.Text(state), QStringLiteral("Noch keine Auslosung durchgeführt"))
        << "started without games that have both sides";
}

// The overview names rounds with the fields' own functions.
TEST(CompetitionStatus, RoundNames)
{
    struct Case
    {
        int round;
        int entrants;
        const char* ko;
        const char* doubleKo;
    };
    // Elimination names count back from the final: 16 entrants need four rounds, so round 4 is
    // 'Finale' and round 1 'Achtelfinale', and 12 entrants are named like 16. With 64 entrants
    // round 1 lies beyond the named rounds and becomes 'Runde 1'. In double elimination the sign
    // and the hundreds choose the name: 3 is a main round, -3 a consolation round, -101 a
    // placement game, 101 a final.
    const Case cases[] = {
        {4, 16, "Finale", "Hauptrunde 4"},
        {3, 16, "Halbfinale", "Hauptrunde 3"},
        {2, 16, "Viertelfinale", "Hauptrunde 2"},
        {1, 16, "Achtelfinale", "Hauptrunde 1"},
        {1, 32, "Sechzehntelfinale", "Hauptrunde 1"},
        {1, 64, "Runde 1", "Hauptrunde 1"},
        {2, 64, "Sechzehntelfinale", "Hauptrunde 2"},
        {1, 12, "Achtelfinale", "Hauptrunde 1"},
        {-1, 16, "Spiel um Platz 3", "Trostrunde 1"},
        {-3, 16, "Spiel um Platz 3", "Trostrunde 3"},
        {-101, 16, "Spiel um Platz 3", "Spiel um Platz 7"},
        {-102, 16, "Spiel um Platz 3", "Spiel um Platz 5"},
        {101, 16, "Runde 101", "1. Finale"},
        {102, 16, "Runde 102", "2. Finale"},
        {0, 16, "Sechzehntelfinale", ""},  // the overview never names round 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKoField::GetRoundName(c.round, c.entrants), QString::fromUtf8(c.ko)) << c.round << "/" << c.entrants;
        EXPECT_EQ(CDoubleKoField::GetRoundName(c.round, c.entrants), QString::fromUtf8(c.doubleKo))
            << c.round << "/" << c.entrants;
    }
}

}  // namespace
