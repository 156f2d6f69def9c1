// The simulator of team matches: default line-ups, the match's games from
// its play system, played game by game until a side has its win points.

#include "progress/Results.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SimulatedScore.h"
#include "stringids/simulator.h"

#include <QStringList>

#include <array>

using namespace zor::matchadmin;

// Plays team matches by playing their single games and adding them up. PrepareCompetition
// completes missing doubles in the line-ups; PlayGame then opens a transaction in which
// GenerateResult assigns line-ups, has the games created and writes their scores, and
// ProcessResult stores the match total. Game rows belong to their match by SubCompID and
// TeamMatchID, the filter used for both playing and deleting. DeleteResult goes the other way,
// clearing the games before the match. The option against doubles is read once here, so a changed
// profile value reaches only objects made later.
CTeamResults::CTeamResults(CZorDocument* doc, CViewBase* view) : CResults(doc, view)
{
    CRegistry reg;
    m_noTeamDouble = reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("NoTeamDouble"), 0) != 0;
}

// Answers true even when FillDefaultDoubles returned early or could form no pair, so an incomplete
// double does not hold up the play at this point.
bool CTeamResults::PrepareCompetition(long comp)
{
    if (!m_noTeamDouble)
        FillDefaultDoubles(comp);
    return true;
}

// Takes class and play system from the competition, but works on the line-ups of every team of
// that class, whether or not the team is entered in this competition. Doubles already formed are
// kept, so a second call only fills what is still empty.
void CTeamResults::FillDefaultDoubles(long comp)
{
    long classID = 0;
    int code = 0;
    {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(comp));
        if (row.IsEOF())
            return;
        classID = ValueOr(row, row.m_ClassID);
        code = int(ValueOr(row, row.m_TeamPlaySystem));
    }
    CMatchesAdminEx admin(m_pDoc);
    int games = 0, players = 0, doubles = 0, mixed = 0;
    if (!admin.TeamGames().GetNumOfGamesAndPlayers(code, games, players, doubles, mixed))
        return;
    // A line-up row has five pairs of double fields, and doubleIDs below is indexed up to pairs,
    // so the number must not exceed 5.
    const int pairs = std::min(doubles + mixed, 5);
    if (pairs <= 0 || players <= 0)
        return;
    QStringList teams;
    {
        CTeamsSet set(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(set, QStringLiteral("ClassID = %1").arg(classID));
        for (; !set.IsEOF(); set.MoveNext())
            teams << QString::number(set.m_ID);
    }
    // Without this return the filter below would read "TeamID In ()", which is not valid SQL.
    if (teams.isEmpty())
        return;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CTeamSelectionsSet lineUps(m_pDoc, m_pDoc->GetDatabase());
    // Every empty double the play system needs is formed, not only in line-ups
    // without any: teams of the class may play in competitions whose systems
    // need different numbers of doubles.
    QStringList emptyDouble;
    for (int j = 1; j <= pairs; ++j)
        emptyDouble << QStringLiteral("Double%1_ID1 Is Null Or Double%1_ID1 = 0").arg(j);
    // The brackets around the Or terms are needed because And binds tighter; without them,
    // line-ups of other classes would match from the second double on.
    OpenWhere(lineUps, QStringLiteral("TeamID In (%1) And (%2)")
                           .arg(teams.join(QLatin1Char(',')), emptyDouble.join(QStringLiteral(" Or "))));
    for (; !lineUps.IsEOF(); lineUps.MoveNext()) {
        const std::array<long*, 6> singles{&lineUps.m_Single1_ID, &lineUps.m_Single2_ID, &lineUps.m_Single3_ID,
                                           &lineUps.m_Single4_ID, &lineUps.m_Single5_ID, &lineUps.m_Single6_ID};
        const std::array<std::array<long*, 2>, 5> doubleIDs{{{&lineUps.m_Double1_ID1, &lineUps.m_Double1_ID2},
                                                             {&lineUps.m_Double2_ID1, &lineUps.m_Double2_ID2},
                                                             {&lineUps.m_Double3_ID1, &lineUps.m_Double3_ID2},
                                                             {&lineUps.m_Double4_ID1, &lineUps.m_Double4_ID2},
                                                             {&lineUps.m_Double5_ID1, &lineUps.m_Double5_ID2}}};
        // Example with players = 3: double 1 takes positions 1 and 2, double 2 takes 3 and 4,
        // where 4 becomes 1, so singles 3 and 1 play. Double 3 would take 5 and 6, both turned
        // into 1, and is left empty by the a == b test below.
        const auto single = [&](int position) {
            // A position beyond the singles players stands for position 1.
            if (position > players || position > int(singles.size()))
                position = 1;
            return ValueOr(lineUps, *singles[size_t(position - 1)]);
        };
        if (!EditRow(lineUps))
            continue;
        for (int j = 1; j <= pairs; ++j) {
            // The first player alone decides whether a double counts as formed, the same test as
            // in the filter. The row may have been selected for another double, so each one is
            // checked again.
            if (ValueOr(lineUps, *doubleIDs[size_t(j - 1)][0]) > 0)
                continue;
            const long a = single(2 * j - 1);
            const long b = single(2 * j);
            if (a <= 0 || b <= 0 || a == b)
                continue;
            lineUps.SetValue(*doubleIDs[size_t(j - 1)][0], a);
            lineUps.SetValue(*doubleIDs[size_t(j - 1)][1], b);
        }
        lineUps.Update();
    }
    trans.Commit();
}

// Writes line-ups and game scores as it goes and can still fail halfway, so it relies on the
// transaction PlayGame holds open and commits only after success. The match's own result is not
// written here but handed back in out.
bool CTeamResults::GenerateResult(long matchID, CMatchesAdmin::ResultInput& out)
{
    CMatchesAdminEx admin(m_pDoc);
    CMatchesExSet match(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return false;
    const int winSets = match.GetWinSets();
    const int code = int(ValueOr(match, match.m_TeamPlaySystem));

    // 1. Sides without a line-up play with their team's standard line-up.
    bool lineUpSet = false;
    for (int side = 0; side < 2; ++side) {
        long* member = side == 0 ? &match.m_TeamSelectionID1 : &match.m_TeamSelectionID2;
        if (ValueOr(match, *member) > 0)
            continue;
        long team = 0;
        {
            CCompTeamsSet entry(m_pDoc, m_pDoc->GetDatabase());
            // RefID1 and RefID2 name competition entries, not teams; the entry's PartID1 leads to
            // the team whose standard line-up is looked up.
            OpenWhere(entry, IdCriteria(side == 0 ? match.m_RefID1 : match.m_RefID2));
            if (!entry.IsEOF())
                team = ValueOr(entry, entry.m_PartID1);
        }
        const long lineUp = team > 0 ? admin.TeamGames().GetStandardTeam(team) : 0;
        if (lineUp <= 0)
            return false;
        if (!EditRow(match))
            return false;
        match.SetValue(*member, lineUp);
        match.Update();
        lineUpSet = true;
    }
    if (lineUpSet) {
        // Reads the row again so that CreateOrUpdateGames below is given the match with the
        // line-ups just stored.
        match.Requery();
        if (match.IsEOF())
            return false;
    }

    // 2. The games of the play system.
    int games = 0, players = 0, doubles = 0, mixed = 0;
    admin.TeamGames().GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
    const QString ofMatch = QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                                .arg(QString::number(ValueOr(match, match.m_SubCompID)), QString::number(matchID));
    {
        CGamesSet existing(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(existing, ofMatch);
        int count = 0;
        for (; !existing.IsEOF(); existing.MoveNext())
            ++count;
        // Games are created or updated only when their number differs from that of the play
        // system; otherwise the existing rows, with any results in them, are used as they are.
        if (count != games) {
            existing.Close();
            admin.TeamGames().CreateOrUpdateGames(&match);
        }
    }

    // 3. Game by game until one side has the win points.
    const int winPoints = admin.TeamGames().GetWinPoints(code);
    out = CMatchesAdmin::ResultInput();
    CGamesSet game(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(game, ofMatch, QStringLiteral("MatchNum Asc"));
    int played = 0;
    // Games after the deciding one stay unplayed: with winPoints 3 and games going 1:0, 1:1, 2:1,
    // 3:1, a fifth game keeps its empty result. The order by MatchNum decides which games those
    // are.
    for (; !game.IsEOF() && out.won < winPoints && out.lost < winPoints; game.MoveNext()) {
        const long ref1 = ValueOr(game, game.m_RefID1);
        const long ref2 = ValueOr(game, game.m_RefID2);
        if (ref1 <= 0 || ref2 <= 0)
            return false;
        std::array<short*, 7> won{&game.m_Set1Won, &game.m_Set2Won, &game.m_Set3Won, &game.m_Set4Won,
                                  &game.m_Set5Won, &game.m_Set6Won, &game.m_Set7Won};
        std::array<short*, 7> lost{&game.m_Set1Lost, &game.m_Set2Lost, &game.m_Set3Lost, &game.m_Set4Lost,
                                   &game.m_Set5Lost, &game.m_Set6Lost, &game.m_Set7Lost};
        // A game that already has both result values is not played again, but its stored score
        // still counts towards the match below.
        if (game.IsFieldNull(&game.m_ResultWon) || game.IsFieldNull(&game.m_ResultLost)) {
            int chance = 50;
            if (m_useWinChance)
                chance = zor::sim::WinChance(EntryRating(ref1), EntryRating(ref2), m_winChanceDegree);
            const zor::sim::GameScore score = zor::sim::RandomGame(winSets, chance, m_squareRoot);
            if (score.sets.isEmpty() || !EditRow(game))
                return false;
            game.SetValue(game.m_ResultWon, short(score.won));
            game.SetValue(game.m_ResultLost, short(score.lost));
            // Sets beyond the generated score are set to null, because the sum below adds every
            // set whose two values are present and would count leftovers.
            for (int i = 0; i < 7; ++i) {
                if (i < score.sets.size()) {
                    game.SetValue(*won[size_t(i)], short(score.sets[i].first));
                    game.SetValue(*lost[size_t(i)], short(score.sets[i].second));
                } else {
                    game.SetNull(*won[size_t(i)]);
                    game.SetNull(*lost[size_t(i)]);
                }
            }
            game.Update();
        }
        // Sums of the game as stored.
        int points1 = 0, points2 = 0;
        // Example: sets of 11:7, 9:11, 11:5 and 11:8 give points1 = 42 and points2 = 31, while
        // sets1:sets2 is 3:1 and the first side gets one match point in out.won.
        for (int i = 0; i < 7; ++i) {
            if (game.IsFieldNull(won[size_t(i)]) || game.IsFieldNull(lost[size_t(i)]))
                continue;
            points1 += *won[size_t(i)];
            points2 += *lost[size_t(i)];
        }
        const int sets1 = game.m_ResultWon;
        const int sets2 = game.m_ResultLost;
        out.setsWon += sets1;
        out.setsLost += sets2;
        out.setPtsWon += points1;
        out.setPtsLost += points2;
        // A game with equal sets gives neither side a point, though its sets and points are
        // already in the totals.
        if (sets1 > sets2)
            ++out.won;
        else if (sets2 > sets1)
            ++out.lost;
        ++played;
    }
    // Running out of games is also a valid end: with ten games and winPoints 6, a 5:5 is accepted
    // as the result. A match without a single game is not.
    return played > 0 && (out.won == winPoints || out.lost == winPoints || game.IsEOF());
}

// The checks run before the transaction opens, so a match that already has a result or still lacks
// a side returns 0 without touching line-ups or games.
int CTeamResults::PlayGame(long matchID)
{
    {
        CMatchesExSet match(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(match, IdCriteria(matchID));
        if (match.IsEOF())
            return -1;
        if (!match.IsFieldNull(&match.m_ResultWon) && !match.IsFieldNull(&match.m_ResultLost))
            return 0;
        if (ValueOr(match, match.m_RefID1) <= 0 || ValueOr(match, match.m_RefID2) <= 0)
            return 0;
    }
    // Line-ups, games and the match's result: one operation.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CMatchesAdmin::ResultInput input;
    if (!GenerateResult(matchID, input))
        return -1;
    int due = 0;
    if (!ProcessResult(matchID, input, due))
        return -1;
    // Must come before Commit, while the transaction that carries the announcement is still open.
    CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::CompParticipants);
    trans.Commit();
    return due;
}

int CTeamResults::DeleteResult(CMatchesSet* match, CMatchesAdminEx& admin)
{
    {
        CGamesSet games(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(games,
                  QStringLiteral("SubCompID = %1 And TeamMatchID = %2")
                      .arg(QString::number(ValueOr(*match, match->m_SubCompID)), QString::number(match->m_ID)),
                  QStringLiteral("MatchNum Asc"));
        // One stored value is enough for a game to be cleared, so half-entered results go too;
        // games without any are passed over.
        for (; !games.IsEOF(); games.MoveNext())
            if (!games.IsFieldNull(&games.m_ResultWon) || !games.IsFieldNull(&games.m_ResultLost))
                admin.Deletion().DeleteResult(&games);
    }
    return admin.Deletion().DeleteResult(match, true);
}
