// Placings of single- and double-elimination stages, and what the creation of
// follow-up stages asks: loser competitions, qualifiers and the inherited
// federation player identifier.

#include "matchadmin/MatchPlacings.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/PlacingPass.h"
#include "matchadmin/Standings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

using namespace zor::matchadmin;
using namespace zor::standings;

namespace {

struct KoGame
{
    long id = 0;
    int round = 0;
    long ref1 = 0;
    long ref2 = 0;
    bool decided = false;
    long winner = 0;
    long looser = 0;
};

// Games of a sub-competition that are not decided or have no entrant at all,
// further narrowed by rounds (SQL of fixed numbers only): counted by the
// database, not walked row by row through a set of every field.
int CountOpenGames(CDaoDatabase* db, bool team, long subComp, const QString& rounds = QString())
{
    zor::dao::Statement s = db->GetConnection().Prepare(
        QStringLiteral("SELECT count(*) FROM [%1] WHERE SubCompID = ?%2 AND ((ResultWon IS NULL OR ResultLost IS NULL) "
                       "OR (RefID1 IS NULL AND RefID2 IS NULL))")
            .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games"), rounds));
    s.BindInt64(1, subComp);
    return s.Step() ? int(s.Int64(0)) : 0;
}

}  // namespace

// --- helpers -------------------------------------------------------------------

namespace {

std::vector<KoGame> ReadKoGames(CMatchesAdmin& admin, CZorDocument* doc, CDaoDatabase* db, const QString& filter,
                                const QString& sort)
{
    std::vector<KoGame> games;
    CMatchesSet set(doc, db);
    OpenWhere(set, filter, sort);
    for (; !set.IsEOF(); set.MoveNext()) {
        KoGame g;
        g.id = set.m_ID;
        g.round = int(ValueOr(set, set.m_Round));
        g.ref1 = ValueOr(set, set.m_RefID1);
        g.ref2 = ValueOr(set, set.m_RefID2);
        g.decided = !set.IsFieldNull(&set.m_ResultWon) && !set.IsFieldNull(&set.m_ResultLost);
        g.winner = admin.GetWinnerID(&set);
        g.looser = admin.GetLooserID(&set);
        games.push_back(g);
    }
    return games;
}

// A game to place: the places of its winner and its loser, 0 for none.
struct KoPlacingStep
{
    KoGame game;
    int winnerPlace;
    int looserPlace;
};

// Places the sides of the chosen games in order; an undecided game empties the
// standings of both. An undecided game without both entrants ends the pass with
// 0; what was placed before it stays (the guard is committed, not rolled back,
// which would make the data layer forget the schema and plans it holds). 1 when
// all is placed, 0 otherwise.
int PlaceKoSteps(const std::vector<KoPlacingStep>& steps, CDaoTransaction& trans,
                 const std::function<void(long entry)>& clearSums,
                 const std::function<bool(long entry, int place)>& placeEntry)
{
    for (const KoPlacingStep& step : steps) {
        const KoGame& g = step.game;
        if (!g.decided) {
            if (g.ref1 <= 0 || g.ref2 <= 0) {
                trans.Commit();
                return 0;
            }
            clearSums(g.ref1);
            clearSums(g.ref2);
            continue;
        }
        if ((step.winnerPlace != 0 && !placeEntry(g.winner, step.winnerPlace)) ||
            (step.looserPlace != 0 && !placeEntry(g.looser, step.looserPlace)))
            return 0;
    }
    trans.Commit();
    return 1;
}

// What PlaceKoSteps would give, found by reading alone, when it would change no row; empty when
// some step would write (or a placing fails after one would), which is left to PlaceKoSteps.
std::optional<int> KoStepsStandAsStored(const std::vector<KoPlacingStep>& steps,
                                        const std::function<bool(long entry)>& clearChanges,
                                        const std::function<int(long entry, int place)>& placeChanges)
{
    for (const KoPlacingStep& step : steps) {
        const KoGame& g = step.game;
        if (!g.decided) {
            if (g.ref1 <= 0 || g.ref2 <= 0)
                return 0;
            if (clearChanges(g.ref1) || clearChanges(g.ref2))
                return std::nullopt;
            continue;
        }
        for (const auto& [entry, place] : {std::pair{g.winner, step.winnerPlace}, {g.looser, step.looserPlace}}) {
            if (place == 0 || entry <= 0)
                continue;
            const int change = placeChanges(entry, place);
            // A placing that fails rolls the whole pass back: nothing is written then either.
            if (change < 0)
                return 0;
            if (change > 0)
                return std::nullopt;
        }
    }
    return 1;
}

// A field of the competition the stage belongs to; 0 when either is missing or it is null.
template <class T>
long StageCompetitionValue(CZorDocument* doc, CDaoDatabase* db, long subComp, T CCompetitionsSet::*member)
{
    CSubCompetitionsSet sub(doc, db);
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return 0;
    CCompetitionsSet comp(doc, db);
    OpenWhere(comp, IdCriteria(ValueOr(sub, sub.m_CompID)));
    return comp.IsEOF() ? 0 : ValueOr(comp, comp.*member);
}

// The round count of an elimination stage and the competition it belongs to.
struct KoStage
{
    int rounds = 0;
    long comp = 0;
};

std::optional<KoStage> ReadKoStage(CZorDocument* doc, CDaoDatabase* db, long subComp)
{
    if (!db)
        return std::nullopt;
    CSubCompetitionsSet sub(doc, db);
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return std::nullopt;
    return KoStage{CKoFieldSize::GetRoundCount(int(ValueOr(sub, sub.m_ParticipCnt))), long(ValueOr(sub, sub.m_CompID))};
}

// Walks the decided games in their order and gives each loser the place
// placeOf(round) answers; a place given otherwise (a placement bracket) stays.
// Without set the places are taken away instead and placeTop places the top of
// the stage again. 0 when a place cannot be stored.
int PlaceLosers(CZorDocument* doc, CDaoDatabase* db, CDaoTransaction& trans, const std::vector<KoGame>& games, bool set,
                const std::function<int(int round)>& placeOf,
                const std::function<bool(long entry, int place)>& placeEntry, const std::function<int()>& placeTop)
{
    for (const KoGame& g : games) {
        if (!g.decided || g.looser <= 0)
            continue;
        CCompParticipantsSet entry(doc, db);
        OpenWhere(entry, IdCriteria(g.looser));
        if (entry.IsEOF())
            continue;
        if (!set) {
            if (EditRow(entry)) {
                entry.SetNull(entry.m_Rank);
                entry.Update();
            }
            continue;
        }
        const int place = placeOf(g.round);
        if (entry.IsFieldNull(&entry.m_Rank) && !placeEntry(g.looser, place))
            return 0;
    }
    const int result = set ? 1 : placeTop();
    trans.Commit();
    return result;
}

// The games a pass over a single-elimination competition places, bracket by bracket.
std::vector<KoPlacingStep> KoPlacingSteps(CMatchesAdmin& admin, CZorDocument* doc, CDaoDatabase* db, bool team,
                                          long comp, bool third)
{
    std::vector<long> brackets;
    std::vector<int> firstPlaces;
    {
        CSubCompetitionsSet subs(doc, db);
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("FirstPlace, ID"));
        for (; !subs.IsEOF(); subs.MoveNext()) {
            brackets.push_back(subs.m_ID);
            firstPlaces.push_back(int(ValueOr(subs, subs.m_FirstPlace)));
        }
    }

    // The games to place, bracket by bracket in order.
    std::vector<KoPlacingStep> steps;
    int place = 1;
    for (size_t b = 0; b < brackets.size(); ++b) {
        if (firstPlaces[b] > 0)
            place = firstPlaces[b];
        const QString inBracket = QStringLiteral("SubCompID = %1").arg(brackets[b]);
        if (CountOpenGames(db, team, brackets[b]) > 3)
            continue;
        const std::vector<KoGame> games =
            ReadKoGames(admin, doc, db, inBracket, QStringLiteral("Round Desc, MatchNum"));
        if (games.empty())
            continue;
        steps.push_back({games.front(), place, place + 1});
        place += 2;
        if (third) {
            const KoGame& last = games.back();
            if (last.round == -1 && games.size() > 1) {
                steps.push_back({last, place, place + 1});
                place += 2;
            }
            continue;
        }
        // Both semi-final losers share the third place. A bracket whose games
        // run out here (a bracket of two) has no semi-finals; the later
        // brackets are still placed.
        for (size_t i = 1; i < 3 && i < games.size(); ++i)
            steps.push_back({games[i], 0, place});
        place += 2;
    }
    return steps;
}

// What a placing pass of the steps readSteps reads would give, when it would change no row and
// nothing was committed while it read; empty otherwise, and inside a transaction.
std::optional<int> StepsStandAsStored(CMatchesAdmin& admin, CDaoDatabase* db,
                                      const std::function<std::vector<KoPlacingStep>()>& readSteps, int mode)
{
    // Inside a transaction the lock is held already; otherwise a pass that would change nothing
    // takes no write lock and commits nothing.
    if (db->InTransaction())
        return std::nullopt;
    const zor::dao::FileStamp before = zor::dao::FileStamp::Of(db);
    if (!before.Known())
        return std::nullopt;
    PlacingPass pass;
    const std::optional<int> result = KoStepsStandAsStored(
        readSteps(), [&](long entry) { return admin.ClearingWouldChange(entry); },
        [&](long entry, int place) { return admin.PlacingWouldChange(entry, mode, place, pass); });
    // Everything read from one state of the file.
    if (!(zor::dao::FileStamp::Of(db) == before))
        return std::nullopt;
    return result;
}

// The games a pass over a double-elimination field places.
std::vector<KoPlacingStep> DoubleKoPlacingSteps(CMatchesAdmin& admin, CZorDocument* doc, CDaoDatabase* db, bool team,
                                                long subComp)
{
    // The games to place, in order.
    std::vector<KoPlacingStep> steps;
    const QString inField = QStringLiteral("SubCompID = %1 And Round > %2")
                                .arg(QString::number(subComp), QString::number(ROUND_PLACEMENT_BELOW));
    if (CountOpenGames(db, team, subComp,
                       QStringLiteral(" AND Round > %1 AND Round <> -1").arg(ROUND_PLACEMENT_BELOW)) <= 3) {
        const std::vector<KoGame> games = ReadKoGames(admin, doc, db, inField, QStringLiteral("Round Desc, MatchNum"));
        if (!games.empty()) {
            steps.push_back({games.front(), 1, 2});
            const size_t n = games.size();
            // The last loser round gives place 3, the one before it place 4.
            if (n > 1 && games[n - 1].round < 0) {
                steps.push_back({games[n - 1], 0, 3});
                if (n > 2 && games[n - 2].round < 0)
                    steps.push_back({games[n - 2], 0, 4});
            }
        }
    }
    const std::vector<KoGame> placement =
        ReadKoGames(admin, doc, db,
                    QStringLiteral("SubCompID = %1 And Round < %2")
                        .arg(QString::number(subComp), QString::number(ROUND_PLACEMENT_BELOW)),
                    QStringLiteral("Round, MatchNum"));
    for (size_t i = 0; i < placement.size() && i < 2; ++i)
        steps.push_back({placement[i], 5 + 2 * int(i), 6 + 2 * int(i)});
    return steps;
}

}  // namespace

bool CMatchPlacings::PlaceEntry(long entry, int mode, int place, PlacingPass* pass)
{
    if (entry <= 0)
        return true;
    if (!(pass ? m_admin.CalcPlacedSums(entry, mode, *pass) : m_admin.CalcSumResultsOfPlayer(entry, mode, 0) != 0))
        return false;
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, IdCriteria(entry));
    if (set.IsEOF() || !EditRow(set))
        return false;
    set.SetValue(set.m_Rank, short(place));
    set.Update();
    return true;
}

// --- single elimination --------------------------------------------------------

int CMatchPlacings::IsKo3rdRank(long subComp)
{
    return StageCompetitionValue(m_pDoc, Database(), subComp, &CCompetitionsSet::m_Match3rdRank) != 0 ? 1 : 0;
}

int CMatchPlacings::IsMatchesForRanks(long subComp)
{
    return StageCompetitionValue(m_pDoc, Database(), subComp, &CCompetitionsSet::m_MatchesForRanks) != 0 ? 1 : 0;
}

int CMatchPlacings::CalcPositionsKoSystem(long subComp)
{
    if (!Database())
        return 0;
    CSubCompetitionsSet own(m_pDoc, Database());
    OpenWhere(own, IdCriteria(subComp));
    if (own.IsEOF())
        return 0;
    const long comp = ValueOr(own, own.m_CompID);
    const bool third = IsKo3rdRank(subComp) != 0;

    if (const std::optional<int> unchanged = StepsStandAsStored(
            m_admin, Database(),
            [&] { return KoPlacingSteps(m_admin, m_pDoc, Database(), IsTeamTourney(), comp, third); }, PLAY_MODE_KO))
        return *unchanged;

    CDaoTransaction trans(Database());
    const std::vector<KoPlacingStep> steps = KoPlacingSteps(m_admin, m_pDoc, Database(), IsTeamTourney(), comp, third);
    PlacingPass pass;
    return PlaceKoSteps(
        steps, trans, [&](long entry) { m_admin.ClearSumResultsOfPlayer(entry); },
        [&](long entry, int p) { return PlaceEntry(entry, PLAY_MODE_KO, p, &pass); });
}

bool CMatchPlacings::KoPlacesNobody(long comp)
{
    if (!Database())
        return true;
    CSubCompetitionsSet subs(m_pDoc, Database());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    for (; !subs.IsEOF(); subs.MoveNext())
        if (CountOpenGames(Database(), IsTeamTourney(), subs.m_ID) <= 3)
            return false;
    return true;
}

int CMatchPlacings::CalcMorePositionsKoSystem(long subComp, bool set)
{
    const std::optional<KoStage> stage = ReadKoStage(m_pDoc, Database(), subComp);
    if (!stage)
        return 0;
    const int rounds = stage->rounds;
    int matchesForRanks = 0;
    {
        CCompetitionsSet comp(m_pDoc, Database());
        OpenWhere(comp, IdCriteria(stage->comp));
        if (!comp.IsEOF())
            matchesForRanks = int(ValueOr(comp, comp.m_MatchesForRanks));
    }
    CDaoTransaction trans(Database());
    // Main rounds only: the game for third place (round -1) is placed with the top places.
    const std::vector<KoGame> games = ReadKoGames(m_admin, m_pDoc, Database(),
                                                  QStringLiteral("SubCompID = %1 And Round > 0 And Round <= %2")
                                                      .arg(QString::number(subComp), QString::number(rounds - 2)),
                                                  QStringLiteral("Round Desc, MatchNum"));
    int place = 5;
    int group = 4;
    int current = games.empty() ? 0 : games.front().round;
    const auto placeOf = [&](int round) {
        if (round < current) {
            place += group;
            if (round == 1 && (matchesForRanks == 3 || matchesForRanks == 4))
                place += 4;
            current = round;
            group *= 2;
        }
        return place;
    };
    PlacingPass pass;
    return PlaceLosers(
        m_pDoc, Database(), trans, games, set, placeOf,
        [&](long entry, int p) { return PlaceEntry(entry, PLAY_MODE_KO, p, &pass); },
        [&] { return CalcPositionsKoSystem(subComp); });
}

// --- double elimination --------------------------------------------------------

int CMatchPlacings::CalcPositionsDoubleKoSystem(long subComp)
{
    if (!Database())
        return 0;
    if (const std::optional<int> unchanged = StepsStandAsStored(
            m_admin, Database(),
            [&] { return DoubleKoPlacingSteps(m_admin, m_pDoc, Database(), IsTeamTourney(), subComp); },
            PLAY_MODE_DOUBLE_KO))
        return *unchanged;
    CDaoTransaction trans(Database());
    const std::vector<KoPlacingStep> steps =
        DoubleKoPlacingSteps(m_admin, m_pDoc, Database(), IsTeamTourney(), subComp);
    PlacingPass pass;
    return PlaceKoSteps(
        steps, trans, [&](long entry) { m_admin.ClearSumResultsOfPlayer(entry); },
        [&](long entry, int p) { return PlaceEntry(entry, PLAY_MODE_DOUBLE_KO, p, &pass); });
}

int CMatchPlacings::CalcMorePositionsDoubleKoSystem(long subComp, bool set)
{
    const std::optional<KoStage> stage = ReadKoStage(m_pDoc, Database(), subComp);
    if (!stage)
        return 0;
    const int rounds = stage->rounds;
    if (2 * rounds - 2 <= 0)
        return 1;
    CDaoTransaction trans(Database());
    const std::vector<KoGame> games = ReadKoGames(m_admin, m_pDoc, Database(),
                                                  QStringLiteral("SubCompID = %1 And Round < 0 And Round >= -%2")
                                                      .arg(QString::number(subComp), QString::number(2 * rounds - 4)),
                                                  QStringLiteral("Round, MatchNum"));
    int place = 5;
    int step = 2;
    int current = games.empty() ? 0 : games.front().round;
    const auto placeOf = [&](int round) {
        if (current < round) {
            place += step;
            if (round % 2 == 0)
                step *= 2;
            current = round;
        }
        return place;
    };
    PlacingPass pass;
    return PlaceLosers(
        m_pDoc, Database(), trans, games, set, placeOf,
        [&](long entry, int p) { return PlaceEntry(entry, PLAY_MODE_DOUBLE_KO, p, &pass); },
        [&] { return CalcPositionsDoubleKoSystem(subComp); });
}

// --- follow-up stages ----------------------------------------------------------

int CMatchPlacings::GetTotalWinnerCnt(long comp)
{
    if (!Database())
        return 0;
    CSubCompetitionsSet subs(m_pDoc, Database());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    int total = 0;
    for (; !subs.IsEOF(); subs.MoveNext())
        total += int(ValueOr(subs, subs.m_WinnerCnt));
    return total;
}

int CMatchPlacings::GetLooserCompCnt(long comp)
{
    if (!Database())
        return 0;
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(comp));
    if (competition.IsEOF())
        return 0;
    const int nextMode = int(ValueOr(competition, competition.m_NextPlayMode));
    const int nextForRanks = int(ValueOr(competition, competition.m_NextMatchesForRanks));

    struct Bracket
    {
        long id;
        int size;
        int qualifiers;
    };
    std::vector<Bracket> brackets;
    int longest = 0;
    {
        CSubCompetitionsSet subs(m_pDoc, Database());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("GroupNum, ID"));
        for (; !subs.IsEOF(); subs.MoveNext()) {
            QList<int> counts;
            subs.GetLooserCnts(counts);
            longest = std::max(longest, int(counts.size()));
            brackets.push_back(
                {subs.m_ID, int(ValueOr(subs, subs.m_ParticipCnt)), int(ValueOr(subs, subs.m_WinnerCnt))});
        }
    }
    if (longest > 0)
        return longest;

    int losers = 0;
    int qualifiers = 0;
    for (const Bracket& b : brackets) {
        losers += std::max(0, b.size - b.qualifiers);
        qualifiers += b.qualifiers;
    }
    // Losers are shared out per qualifier: without qualifiers there are no
    // loser competitions.
    int count = 0;
    switch (nextMode) {
    case PLAY_MODE_KO:
        count = 1;
        if (nextForRanks == 2)
            count = qualifiers > 0 ? (losers + qualifiers - 1) / qualifiers : 0;
        break;
    case PLAY_MODE_GROUPS:
    case PLAY_MODE_SWISS: count = qualifiers > 0 ? std::min(3, (losers + qualifiers / 2) / qualifiers) : 0; break;
    case PLAY_MODE_DOUBLE_KO: count = 1; break;
    default: count = 0; break;
    }
    if (count <= 0)
        return 0;

    CDaoTransaction trans(Database());
    CSubCompetitionsSet subs(m_pDoc, Database());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("GroupNum, ID"));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        const auto it =
            std::find_if(brackets.begin(), brackets.end(), [&](const Bracket& b) { return b.id == subs.m_ID; });
        if (it == brackets.end())
            continue;
        QList<int> shares;
        int given = 0;
        for (int i = 1; i <= count; ++i) {
            const int remaining = std::max(0, it->size - it->qualifiers - given);
            int share;
            if (nextMode == PLAY_MODE_GROUPS)
                share = remaining / (count - i + 1);
            else
                share = (remaining < it->qualifiers || i == count) ? remaining : it->qualifiers;
            if (share == 0)
                break;
            shares.append(share);
            given += share;
        }
        if (!EditRow(subs))
            continue;
        subs.SetLooserCnts(shares);
        subs.Update();
    }
    trans.Commit();
    return count;
}

QString CMatchPlacings::GetClickTTPlayerID(long comp, long entry, long partID1, long partID2)
{
    const QString fallback = QStringLiteral("Zor%1").arg(entry);
    if (!Database())
        return fallback;
    std::set<long> seen{comp};
    long current = comp;
    for (;;) {
        // The competition that feeds this one, as qualifiers or as losers. The
        // loser list is read as numbers: a text search would take 15 for 5.
        long feeder = 0;
        CCompetitionsSet comps(m_pDoc, Database());
        OpenWhere(comps, QString(), QStringLiteral("ID"));
        for (; !comps.IsEOF() && !feeder; comps.MoveNext()) {
            QList<long> losers;
            comps.GetLooserCompIDs(losers);
            if (ValueOr(comps, comps.m_NextCompID) == current || losers.contains(current))
                feeder = comps.m_ID;
        }
        if (!feeder || !seen.insert(feeder).second)
            return fallback;
        CCompParticipantsSet entries(m_pDoc, Database());
        const QString who = partID2 != 0
                                ? QStringLiteral("((PartID1 = %1 And PartID2 = %2) Or (PartID2 = %1 And PartID1 = %2))")
                                      .arg(QString::number(partID1), QString::number(partID2))
                                : QStringLiteral("PartID1 = %1 And PartID2 Is Null").arg(partID1);
        OpenWhere(entries, QStringLiteral("CompID = %1 And ").arg(feeder) + who);
        if (!entries.IsEOF() && !entries.m_PlayerID.isEmpty())
            return entries.m_PlayerID;
        current = feeder;
    }
}
