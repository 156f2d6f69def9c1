/*
 * Turns the field of a double-elimination stage into game rows and names its rounds from their
 * codes. CreateSubCompMatches lets DoubleKoPlan lay out the games as slots, gives the stored rows
 * to those slots, deletes what is left over and adds what is missing. The results take a detour:
 * m_games saves them before the rows are rewritten and restores them afterwards, group by group.
 * The group queries, the sort orders and the slot numbering of the plan must agree, as rows are
 * matched to slots by their reading order.
 */
#include "drawfields/DoubleKoField.h"

#include "drawfields/DoubleKoPlan.h"
#include "drawfields/FieldRows.h"
#include "drawfields/TeamMatchCarry.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/doubleko.h"
#include "stringids/tournament.h"

#include <array>
#include <iterator>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace doubleko {

// The four kinds of rows, each read in its own order: their results are kept
// and restored apart, since two entrants may meet in more than one of them.
enum Group { kMain, kLooser, kFinals, kPlacement, kGroupCount };

// Rows marked OnlyForClickTT fall outside these queries, so a rewrite neither reuses nor deletes
// them.
QString groupCriteria(long subComp, int group)
{
    // Indexed by Group, so the texts must stay in the order of the enum. The bounds 0, 100 and
    // -100 belong to no group.
    static const char* const rounds[kGroupCount] = {"Round > 0 And Round < 100", "Round < 0 And Round > -100",
                                                    "Round > 100", "Round < -100"};
    return QStringLiteral("SubCompID = %1 And OnlyForClickTT = No And %2")
        .arg(QString::number(subComp), QLatin1String(rounds[group]));
}

// Gives the order in which the plan numbers its slots: main rounds and finals count up, loser
// rounds run -1, -2, and so on, and -101 comes before -102.
QString groupSort(int group)
{
    return group == kMain || group == kFinals ? QStringLiteral("Round Asc, MatchNum Asc")
                                              : QStringLiteral("Round Desc, MatchNum Asc");
}

struct StoredRow
{
    long id = 0;
    // The round as stored, before the shift for a field that changed its size.
    int round = 0;
};

}  // namespace doubleko
using namespace doubleko;

CDoubleKoField::CDoubleKoField(CZorDoc* doc) : CKoField(doc)
{
    m_fieldKind = PLAY_MODE_DOUBLE_KO;
}

QString CDoubleKoField::GetSystemName()
{
    return zor::LoadString(IDS_DKO_SYSTEM_NAME);
}

int CDoubleKoField::GetLooserRoundCount(int entrants)
{
    // Eight entrants have 3 main rounds and so 2 * 3 - 2 = 4 loser rounds; two entrants have 1 and
    // so none. The lower bound covers a round count of 0, which would give -2.
    return qMax(0, 2 * CKoFieldSize::GetRoundCount(entrants) - 2);
}

// The range of the code picks the kind of round. The codes 0, 100 and -100 match no range and give
// an empty name.
QString CDoubleKoField::GetRoundName(int round, int entrants, int* decides)
{
    const int mainRounds = CKoFieldSize::GetRoundCount(entrants);
    const int looserRounds = GetLooserRoundCount(entrants);
    const auto single = [decides] {
        if (decides)
            *decides = 0;
    };
    if (round > 0 && round < ROUND_FINALS_ABOVE) {
        if (round == mainRounds)
            single();
        return QStringLiteral("%1 %2").arg(zor::LoadString(IDS_ROUND_MAIN), QString::number(round));
    }
    if (round < 0 && round > ROUND_PLACEMENT_BELOW) {
        // The last two loser rounds have one game each: with 8 entrants these are rounds -3 and -4
        // of four.
        if (-round >= looserRounds - 1)
            single();
        return QStringLiteral("%1 %2").arg(zor::LoadString(IDS_ROUND_CONSOLATION), QString::number(-round));
    }
    if (round < ROUND_PLACEMENT_BELOW) {
        single();
        // Code -101 is the game for place 7; any lower code is named as the game for place 5.
        return zor::FormatString(IDS_ROUND_PLACE_GAME, round == ROUND_PLACEMENT_BELOW - 1 ? 7 : 5);
    }
    if (round > ROUND_FINALS_ABOVE) {
        single();
        return QStringLiteral("%1. %2").arg(QString::number(round - ROUND_FINALS_ABOVE),
                                            zor::LoadString(IDS_ROUND_FINAL));
    }
    return QString();
}

// Adds a title in brackets to the plain name where the round has one; decides is passed through to
// GetRoundName.
QString CDoubleKoField::GetRoundTitle(int round, int entrants, int* decides)
{
    const QString name = GetRoundName(round, entrants, decides);
    const int mainRounds = CKoFieldSize::GetRoundCount(entrants);
    unsigned title = 0;
    if (round > 0 && round < ROUND_FINALS_ABOVE) {
        static const unsigned titles[] = {IDS_DKO_ROUND_FINAL_GAME, IDS_ROUND_SEMI_FINAL, IDS_ROUND_QUARTER_FINAL,
                                          IDS_ROUND_EIGHTH_FINAL, IDS_ROUND_SIXTEENTH_FINAL};
        // Titles are counted back from the last main round. With 16 entrants there are 4 main
        // rounds, so round 2 gives 2 and is the quarter final. Rounds further back than the table
        // reaches keep the plain name.
        const int before = mainRounds - round;
        if (before >= 0 && before < int(std::size(titles)))
            title = titles[before];
    } else if (round < 0 && round > ROUND_PLACEMENT_BELOW && -round == GetLooserRoundCount(entrants)) {
        title = IDS_DKO_ROUND_FINAL_GAME;
    }
    return title ? QStringLiteral("%1 (%2)").arg(name, zor::LoadString(title)) : name;
}

bool CDoubleKoField::CreateSubCompMatches(long subComp)
{
    const int n = GetPosCount();
    if (n < 2 || !CheckJokerDistribution(n))
        return false;
    // The order of the positions matters: entries 0 and 1 meet in game 1 of main round 1, entries
    // 2 and 3 in game 2.
    QList<long> entries;
    for (const FieldElem& p : std::as_const(m_positions))
        entries.append(p.participant);
    const DoubleKoPlan plan = DoubleKoPlan::Make(entries, CountTakenPositions(0, 0), m_placementMode == 1);
    const QList<DoubleKoGame>& games = plan.Games();

    CDaoTransaction trans(m_pDoc->GetDatabase());
    CTeamMatchCarry teamMatches(m_pDoc, subComp);

    // The stored rows of each group; their results are kept.
    std::array<QList<StoredRow>, kGroupCount> stored;
    std::array<QList<MatchParam>, kGroupCount> saved;
    bool hadStartTimes = false;
    for (int group = 0; group < kGroupCount; ++group) {
        CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(rows, groupCriteria(subComp, group), groupSort(group));
        for (; !rows.IsEOF(); rows.MoveNext())
            stored[group].append({rows.m_ID, int(ValueOf(rows, rows.m_Round))});
        // SaveMatches leaves the flag alone when a group has no rows, so without this reset the
        // answer of the group before would count again.
        m_games.SetHadStartTimes(false);
        m_games.SaveMatches(rows, saved[group]);
        hadStartTimes = hadStartTimes || m_games.HadStartTimes();
    }
    // Restoring reads this flag for each group, so it must now speak for the whole stage and not
    // for the last group read.
    m_games.SetHadStartTimes(hadStartTimes);

    // A field that doubled or halved keeps its games aligned to the final.
    int highest = 0;
    for (const StoredRow& row : std::as_const(stored[kMain]))
        highest = qMax(highest, row.round);
    // Going from 8 to 16 positions, the highest stored round is 3 and the plan has 4, so the shift
    // is 1 and the old last main round becomes round 4. With no stored main rows it stays 0.
    const int shift = highest > 0 && highest < plan.MainRounds() ? 1 : highest > plan.MainRounds() ? -1 : 0;

    // An id of 0 marks a slot that no stored row has taken yet.
    QList<long> ids(games.size(), 0);
    QList<long> surplus;
    QList<int> usedInRound(2 * (plan.MainRounds() + plan.LooserRounds()) + 2, 0);
    const auto takeSlot = [&](const StoredRow& row, int round) {
        // Main rounds use the indexes 1 to R and loser rounds the ones after them: with R = 3,
        // loser round -2 is counted at index 5.
        const int used = round > 0 ? usedInRound[round] : usedInRound[plan.MainRounds() - round];
        // Rows take the next free number in their round, so gaps in the stored numbers close up. A
        // full round gives -1 and the row becomes surplus.
        const int slot = plan.SlotOf(round, used + 1);
        if (slot < 0) {
            surplus.append(row.id);
            return;
        }
        ++(round > 0 ? usedInRound[round] : usedInRound[plan.MainRounds() - round]);
        ids[slot] = row.id;
    };
    for (const StoredRow& row : std::as_const(stored[kMain])) {
        const int round = row.round + shift;
        if (round >= 1 && round <= plan.MainRounds())
            takeSlot(row, round);
        else
            surplus.append(row.id);
    }
    for (const StoredRow& row : std::as_const(stored[kLooser])) {
        // One main round more means two loser rounds more, so loser rounds move by twice the
        // shift: from 8 to 16 positions, round -4 becomes -6, again the last.
        const int q = -row.round + 2 * shift;
        if (q >= 1 && q <= plan.LooserRounds())
            takeSlot(row, -q);
        else
            surplus.append(row.id);
    }
    for (int i = 0; i < stored[kFinals].size(); ++i) {
        if (i < 2)
            ids[plan.FirstFinalSlot() + i] = stored[kFinals].at(i).id;
        else
            surplus.append(stored[kFinals].at(i).id);
    }
    // Placement rows are taken by position, not by code. If the stage drops from two games to one,
    // the stored -101 row is rewritten as -102 and the second row is surplus.
    for (int i = 0; i < stored[kPlacement].size(); ++i) {
        if (i < plan.PlacementGames())
            ids[plan.FirstPlacementSlot() + i] = stored[kPlacement].at(i).id;
        else
            surplus.append(stored[kPlacement].at(i).id);
    }

    CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp));
    // Rows of no group (no round, round 0, 100 or -100) have no slot either.
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const int round = int(ValueOf(rows, rows.m_Round));
        if (rows.IsFieldNull(&rows.m_Round) || round == 0 || round == ROUND_FINALS_ABOVE ||
            round == ROUND_PLACEMENT_BELOW)
            surplus.append(rows.m_ID);
    }
    for (long id : std::as_const(surplus))
        if (rows.FindFirst(IdCriteria(id)))
            rows.Delete();

    QList<bool> isNew(games.size(), false);
    long nextId = 0;
    for (int slot = 0; slot < games.size(); ++slot)
        if (ids[slot] == 0) {
            // The key is asked for once and then counted up here. All ids must be known before the
            // first row is written, because a game links to games in later slots.
            if (nextId == 0)
                nextId = rows.GetNextKeyID();
            ids[slot] = nextId++;
            isNew[slot] = true;
        }

    // Main, loser and placement games, then the finals.
    QList<int> order;
    for (int slot = 0; slot < plan.FirstFinalSlot(); ++slot)
        order.append(slot);
    for (int slot = plan.FirstPlacementSlot(); slot < games.size(); ++slot)
        order.append(slot);
    order << plan.FirstFinalSlot() << plan.FirstFinalSlot() + 1;
    for (int slot : std::as_const(order)) {
        const DoubleKoGame& g = games.at(slot);
        if (isNew[slot]) {
            rows.AddNew();
            rows.SetValue(rows.m_ID, ids[slot]);
            rows.SetValue(rows.m_OnlyForClickTT, 0);
        } else if (!rows.FindFirst(IdCriteria(ids[slot])) || !EditRow(rows)) {
            continue;
        }
        rows.SetValue(rows.m_SubCompID, subComp);
        rows.SetValue(rows.m_Round, short(g.round));
        rows.SetValue(rows.m_MatchNum, short(g.matchNum));
        // An empty side is stored as null, not 0: RestoreSavedMatches tells an open side from a
        // joker by that.
        g.side1 ? rows.SetValue(rows.m_RefID1, g.side1) : rows.SetNull(rows.m_RefID1);
        g.side2 ? rows.SetValue(rows.m_RefID2, g.side2) : rows.SetNull(rows.m_RefID2);
        // The old result can go here because SaveMatches has already copied it. The row must be in
        // an edit or add at this point.
        m_games.ClearMatchRecord(rows);
        teamMatches.ClearLineUps(rows);
        g.winnerSlot >= 0 ? rows.SetValue(rows.m_WinnerMatchID, ids[g.winnerSlot]) : rows.SetNull(rows.m_WinnerMatchID);
        g.looserSlot >= 0 ? rows.SetValue(rows.m_LooserMatchID, ids[g.looserSlot]) : rows.SetNull(rows.m_LooserMatchID);
        rows.Update();
    }
    rows.Close();

    // The main group comes first, since restoring it sends winners and losers on, and a later game
    // is found by its pair once both sides are filled.
    for (int group = 0; group < kGroupCount; ++group) {
        CMatchesSet written(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(written, groupCriteria(subComp, group), groupSort(group));
        // The same two entrants can meet in both finals, so there the round must match too. The
        // other groups search by pair alone, which lets a result survive the shift of its round.
        m_games.RestoreSavedMatches(written, saved[group], group == kFinals);
    }
    teamMatches.Settle();

    CMatchesAdmin admin(m_pDoc);
    admin.Check2ndFinal(subComp);
    if (plan.MainGamesIn(1) > 0)
        m_games.RefreshStatusAfterMatches(subComp, PLAY_MODE_DOUBLE_KO, 0);
    else
        m_games.MarkSubCompetitionFinished(subComp, PLAY_MODE_DOUBLE_KO);
    trans.Commit();
    return true;
}
