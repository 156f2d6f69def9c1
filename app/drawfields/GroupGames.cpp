/*
 * Turns the drawn groups into match rows and brings earlier results into them. CreateAll first
 * settles for each group whether its match order is kept, adapted or built anew, and only then
 * opens the transaction in which CreateGroupMatches runs group by group. That method saves the old
 * matches, works out an order of place pairs, writes it over the existing rows and restores the
 * saved data. Results of a previous stage follow once all groups have their matches, because they
 * are looked up by the entrants of the new rows. The status and the follow-up competitions come
 * last, as they depend on those results.
 */
#include "drawfields/GroupGames.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupMatchOrder.h"
#include "drawfields/GroupOrderRules.h"
#include "drawfields/GroupStageProgress.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/groupfield.h"

#include <utility>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace groupgames {

using ShortMember = short CMatchesSet::*;

// Null is copied as null, so a set that was not played does not turn into a score of 0. Source and
// target member may differ, which lets TakeOverGroupResults exchange the two sides.
template <class M>
void copyField(CMatchesSet& to, M CMatchesSet::*toMember, CMatchesSet& from, M CMatchesSet::*fromMember)
{
    if (from.IsFieldNull(&(from.*fromMember)))
        to.SetNull(to.*toMember);
    else
        to.SetValue(to.*toMember, from.*fromMember);
}

// Runs parallel to kSetLost: the same index means the same set in both. The take-over loop runs up
// to kMaxSets, so both tables need at least that many entries.
constexpr ShortMember kSetWon[] = {&CMatchesSet::m_Set1Won, &CMatchesSet::m_Set2Won, &CMatchesSet::m_Set3Won,
                                   &CMatchesSet::m_Set4Won, &CMatchesSet::m_Set5Won, &CMatchesSet::m_Set6Won,
                                   &CMatchesSet::m_Set7Won};
constexpr ShortMember kSetLost[] = {&CMatchesSet::m_Set1Lost, &CMatchesSet::m_Set2Lost, &CMatchesSet::m_Set3Lost,
                                    &CMatchesSet::m_Set4Lost, &CMatchesSet::m_Set5Lost, &CMatchesSet::m_Set6Lost,
                                    &CMatchesSet::m_Set7Lost};

// Club-internal games first, with the alternative orders of the files named in the profile.
void arrangeClubGames(const QList<FieldElem>& positions, CMatchSequArray& order)
{
    CGroupOrderRules::ArrangeClubGames(positions, order, [](const char* baseName, int n, CMatchSequArray& read) {
        const QString path = CGrpMatchSequence::GetPathFromRegistry(n, baseName);
        if (path.isEmpty())
            return false;
        int size = n;
        // A missing alternative is normal: no message.
        return CGrpMatchSequence::ReadSequence(size, read, path.toUtf8().constData(), true) && size == n;
    });
}

}  // namespace groupgames
using namespace groupgames;

bool CGroupGames::MatchSequenceInverted(int defaultMode)
{
    CRegistry reg;
    // Only the value 1 means inverted; defaultMode applies when the profile has no entry.
    return reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("MatchSequence"), defaultMode) == 1;
}

// --- All groups --------------------------------------------------------------------------

bool CGroupGames::CreateAll()
{
    if (m.ReadCompetition() < 0)
        return false;
    int compType = 0;
    {
        CCompetitionsSet comp(m_doc, m_doc->GetDatabase());
        OpenWhere(comp, IdCriteria(m.GetCompetition()));
        if (comp.IsEOF())
            return false;
        compType = int(ValueOf(comp, comp.m_CompType));
    }
    m.Draw().LoadPositionOrigins(compType);

    // Every question first: nothing is written while the user decides.
    struct Plan
    {
        // One group's decision, kept so that the later loop needs no more questions.
        long subComp;
        int group;
        // Goes in as the group size at the last creation and comes back from CreateGroupMatches as
        // the present size.
        int prev;
        CGroupField::OrderChoice choice;
    };
    QList<Plan> plans;
    {
        const bool hasGames = m.Competition().HasMatches(m.GetCompetition());
        CSubCompetitionsSet subs(m_doc, m_doc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m.GetCompetition()), QStringLiteral("GroupNum"));
        for (; !subs.IsEOF(); subs.MoveNext()) {
            Plan plan{subs.m_ID, int(ValueOf(subs, subs.m_GroupNum)), int(ValueOf(subs, subs.m_PrevGrpSize)),
                      CGroupField::OrderChoice::New};
            // A row whose group number does not fit the draw ends the run before anything is
            // written.
            if (plan.group < 1 || plan.group > m.GetGroupCount())
                return false;
            const int n = m.Groups().at(plan.group - 1).size;
            const bool oneMore = n == plan.prev + 1;
            const bool oneLess = plan.prev == n + 1;
            // Keeping the order takes precedence and asks nothing. Otherwise the question comes
            // only when matches exist and the size differs by exactly one: 4 entrants before and 5
            // now, or the reverse. A refusal or any other difference leaves the choice at a new
            // order.
            if (m.KeepGameOrder()) {
                plan.choice = CGroupField::OrderChoice::Keep;
            } else if (!m.PositionsFromTimeplan() && (oneMore || oneLess) && hasGames) {
                const QString text =
                    zor::FormatString(oneMore ? IDS_GROUP_ENTRANT_ADDED : IDS_GROUP_ENTRANT_REMOVED, plan.group) +
                    zor::LoadString(IDS_GROUP_KEEP_DRAW);
                if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES)
                    plan.choice = CGroupField::OrderChoice::Adapt;
            }
            plans.append(plan);
        }
    }

    CDaoTransaction trans(m_doc->GetDatabase());
    for (Plan& plan : plans) {
        // A failure in one group returns without reaching the commit below.
        if (!CreateGroupMatches(plan.subComp, plan.group, plan.prev, plan.choice))
            return false;
        CSubCompetitionsSet sub(m_doc, m_doc->GetDatabase());
        OpenWhere(sub, IdCriteria(plan.subComp));
        if (!sub.IsEOF() && EditRow(sub)) {
            // The size just used is stored, so that the next run can tell whether an entrant was
            // added or removed.
            sub.SetValue(sub.m_PrevGrpSize, short(plan.prev));
            sub.Update();
        }
    }
    // Has to follow the loop, since it fills match rows the loop has written, and to precede the
    // status, since taken-over results can finish a group.
    if (m.GetPrevCompetition() && m.TakeOverMode())
        TakeOverGroupResults(m.GetPrevCompetition(), m.GetCompetition());

    CMatchesAdmin admin(m_doc);
    const bool allFinished = admin.AreAllSubWtbFinished(m.GetCompetition()) != 0;
    // Finished needs all groups finished; otherwise one active group is enough for started.
    const short status = allFinished                                          ? short(COMP_STATUS_FINISHED)
                         : admin.AreSomeSubWtbActive(m.GetCompetition()) != 0 ? short(COMP_STATUS_STARTED)
                                                                              : short(COMP_STATUS_NOT_STARTED);
    int groupCnt = 0;
    long hint = ::hint::Games;
    admin.SetWtbStatus(m.GetCompetition(), status, &hint, &groupCnt);
    CDaoTransaction::Announce(m_doc->GetDatabase(), hint);
    m_statusWritten = status;
    // A single group never makes the follow-up from here.
    if (groupCnt > 1 && allFinished)
        CreateFollowUpCompetitions();
    trans.Commit();
    return true;
}

void CGroupGames::CreateFollowUpCompetitions()
{
    std::unique_ptr<IGroupStageProgress> progress = IGroupStageProgress::Make(m_doc);
    if (!progress) {
        zor::ServiceNotBuilt(QStringLiteral("Folgewettbewerbe erstellen"));
        return;
    }
    if (!progress->CreateNextCompetitions(m.GetCompetition()))
        return;
    // The row is read after CreateNextCompetitions, so that the ids of the following competitions
    // are current. It is closed again before those competitions are filled.
    CCompetitionsSet comp(m_doc, m_doc->GetDatabase());
    OpenWhere(comp, IdCriteria(m.GetCompetition()));
    if (!comp.IsEOF()) {
        const long next = ValueOf(comp, comp.m_NextCompID);
        QList<long> losers;
        comp.GetLooserCompIDs(losers);
        comp.Close();
        if (next)
            progress->FillNextCompetition(next);
        if (!losers.isEmpty())
            progress->FillLooserCompetitions(m.GetCompetition());
    }
    CDaoTransaction::Announce(m_doc->GetDatabase(), ::hint::Competitions);
}

// --- One group ----------------------------------------------------------------------------

bool CGroupGames::CreateGroupMatches(long subComp, int k, int& prev, CGroupField::OrderChoice choice)
{
    if (k < 1 || k > m.GetGroupCount())
        return false;
    const int n = m.Groups().at(k - 1).size;
    CDaoTransaction trans(m_doc->GetDatabase());
    QList<MatchParam> saved;
    {
        CMatchesSet games(m_doc, m_doc->GetDatabase());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp),
                  QStringLiteral("Round Asc, MatchNum Asc"));
        // Has to happen before writeGroupGames, which clears and reuses these very rows.
        m.Games().SaveMatches(games, saved);
    }
    QList<FieldElem> positions;
    m.GetGroupPositions(k, positions);
    CMatchSequArray order;
    if (choice == CGroupField::OrderChoice::Keep) {
        ReadExistingOrder(subComp, positions, order, 0);
    } else if (choice == CGroupField::OrderChoice::Adapt) {
        CMatchSequArray stored;
        ReadExistingOrder(subComp, positions, stored, 0);
        const bool inverted = MatchSequenceInverted();
        // Anything other than one more is taken as one less, so Adapt may be chosen only when the
        // sizes differ by exactly one, as CreateAll ensures.
        if (n == prev + 1)
            CGroupMatchOrder::AdaptOrderToLargerGroup(n, stored, inverted, order);
        else
            CGroupMatchOrder::AdaptOrderToSmallerGroup(n, stored, inverted, order);
        // The adapted order may have moved the seeded game away from the end. The result is not
        // used here: unlike in buildNewOrder, no entrants are exchanged to make it possible.
        if (inverted)
            moveSeedGameToEnd(subComp, positions, order);
    } else {
        // May exchange entrants in the local positions. The order refers to places, so
        // writeGroupGames must be given this same list.
        buildNewOrder(subComp, n, positions, order);
    }
    writeGroupGames(subComp, positions, order);

    CMatchesSet written(m_doc, m_doc->GetDatabase());
    // Opened only after writing, so that the restore works on the new rows.
    OpenWhere(written, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp),
              QStringLiteral("Round, MatchNum"));
    m.Games().RestoreSavedMatches(written, saved, false);
    written.Close();
    // A group without any match, such as one with a single entrant, has nothing to wait for and is
    // marked finished at once.
    if (!order.isEmpty())
        m.Games().RefreshStatusAfterMatches(subComp, m.GetFieldKind(), 0);
    else
        m.Games().MarkSubCompetitionFinished(subComp, m.GetFieldKind());
    prev = n;
    trans.Commit();
    return true;
}

// Translates stored matches back into pairs of places counted from 1 and returns how many were
// found. A match with an entrant no longer in positions is left out, so the order can be shorter
// than the stored one. Passing 0 as round means no filter, not round 0.
int CGroupGames::ReadExistingOrder(long subComp, const QList<FieldElem>& positions, CMatchSequArray& order, int round)
{
    order.clear();
    QString criteria = QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp);
    if (round != 0)
        criteria += QStringLiteral(" And Round = %1").arg(round);
    CMatchesSet games(m_doc, m_doc->GetDatabase());
    OpenWhere(games, criteria, QStringLiteral("Round Asc, MatchNum Asc"));
    const auto placeOf = [&positions](long id) {
        // The test for a positive id keeps a match without an entrant from matching a place that
        // holds no entrant either.
        for (int i = 0; i < positions.size(); ++i)
            if (id > 0 && positions.at(i).participant == id)
                return i + 1;
        return 0;
    };
    for (; !games.IsEOF(); games.MoveNext()) {
        const int a = placeOf(ValueOf(games, games.m_RefID1));
        const int b = placeOf(ValueOf(games, games.m_RefID2));
        if (a > 0 && b > 0)
            order.append({int(ValueOf(games, games.m_Round)), int(ValueOf(games, games.m_MatchNum)), a, b});
    }
    return int(order.size());
}

// Returns true also when there is nothing to move, that is with fewer than two seeds or a seed
// outside the group. Only false makes buildNewOrder start exchanging entrants.
bool CGroupGames::moveSeedGameToEnd(long subComp, const QList<FieldElem>& positions, CMatchSequArray& order)
{
    QList<long> seeds;
    {
        CCompParticipantsSet rows(m_doc, m_doc->GetDatabase());
        OpenWhere(rows, QStringLiteral("SubCompID = %1 And SetPosition Is Not Null").arg(subComp),
                  QStringLiteral("SetPosition"));
        // The rows come sorted by SetPosition, so these are the two best-placed seeds.
        for (; !rows.IsEOF() && seeds.size() < 2; rows.MoveNext())
            seeds.append(rows.m_ID);
    }
    if (seeds.size() < 2)
        return true;
    int seedA = 0, seedB = 0;
    for (int i = 0; i < positions.size(); ++i) {
        if (positions.at(i).participant == seeds.at(0))
            seedA = i + 1;
        else if (positions.at(i).participant == seeds.at(1))
            seedB = i + 1;
    }
    if (!seedA || !seedB)
        return true;
    const auto sameClub = [&positions](int a, int b) { return CGroupOrderRules::SameClub(positions, a, b); };
    // Applies only in club match mode 1 and when both seeds belong to the same club.
    const bool keepClubSeeds = m.ClubMatchMode() == 1 && sameClub(seedA, seedB);
    return CGroupMatchOrder::MoveSeedGameToEnd(seedA, seedB, order, sameClub, keepClubSeeds);
}

void CGroupGames::buildNewOrder(long subComp, int n, QList<FieldElem>& positions, CMatchSequArray& order)
{
    const bool inverted = MatchSequenceInverted();
    // Builds the whole order from the start on each call, since the club rules look at the
    // entrants and these change between the attempts. The seeded game is moved last: reversing the
    // rounds afterwards would carry it from the end to the beginning.
    const auto build = [&]() {
        CGroupMatchOrder::GetMatchSequence(n, order, inverted);
        if (m.TakeOverMode()) {
            CGroupOrderRules::ArrangeTakenOverGames(positions, order);
            if (m.ClubMatchMode() > 0)
                CGroupOrderRules::ArrangeClubGamesTakenOver(positions, order);
        } else if (m.ClubMatchMode() > 0) {
            arrangeClubGames(positions, order);
        }
        if (m.ClubMatchMode() == 2)
            CGroupMatchOrder::ReverseRounds(order);
        return !inverted || moveSeedGameToEnd(subComp, positions, order);
    };
    if (build())
        return;
    // The round of the seeded game holds a club-internal game: two places
    // change entrants until the seeded game can go last.
    const auto exchange = [&positions](int i, int j) {
        // Swapping the position numbers back leaves each place with its own number, while the
        // entrant and its other data change places.
        std::swap(positions[i], positions[j]);
        std::swap(positions[i].position, positions[j].position);
    };
    // Tries the pairs of places one by one, (1,2), (1,3) and so on; for 4 entrants that is at most
    // 6 attempts. The first that succeeds stays in positions, and a failed one is undone by the
    // same exchange, so at most two entrants ever differ from the draw.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            exchange(i, j);
            if (build())
                return;
            exchange(i, j);
        }
    }
}

// Writes the order over the existing rows in round and match order, so matches keep their ids
// where possible. Missing rows are added and surplus ones deleted.
void CGroupGames::writeGroupGames(long subComp, const QList<FieldElem>& positions, const CMatchSequArray& order)
{
    const bool team = m.IsTeamTourney();
    const bool takeOver = m.TakeOverMode();
    CMatchesSet games(m_doc, m_doc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp),
              QStringLiteral("Round Asc, MatchNum Asc"));
    QList<long> ids;
    for (; !games.IsEOF(); games.MoveNext())
        ids.append(games.m_ID);
    CMatchesAdmin admin(m_doc);
    // With 10 rows and an order of 6, the last four rows go. They are deleted through the
    // administration object rather than directly from the set.
    for (int i = int(order.size()); i < ids.size(); ++i)
        if (games.FindFirst(IdCriteria(ids.at(i))))
            admin.Deletion().DeleteMatch(&games);
    const auto entrantAt = [&positions](int p) -> long {
        if (p < 1 || p > positions.size())
            return 0;
        const long id = positions.at(p - 1).participant;
        // A code or an empty place counts as no entrant, and the match side becomes null below.
        return id > 0 ? id : 0;
    };
    long nextId = 0;
    QList<long> sidesChanged;
    for (int i = 0; i < order.size(); ++i) {
        const MatchSequ& seq = order.at(i);
        const long ref1 = entrantAt(seq.posA);
        const long ref2 = entrantAt(seq.posB);
        long id = i < ids.size() ? ids.at(i) : 0;
        // A row that can no longer be found or edited is replaced by a new one in the else branch.
        if (id && games.FindFirst(IdCriteria(id)) && EditRow(games)) {
            // A reused team match between other teams keeps no line-up and no single game.
            if (team && (ValueOf(games, games.m_RefID1) != ref1 || ValueOf(games, games.m_RefID2) != ref2)) {
                games.SetNull(games.m_TeamSelectionID1);
                games.SetNull(games.m_TeamSelectionID2);
                sidesChanged.append(id);
            }
        } else {
            if (nextId == 0)
                nextId = games.GetNextKeyID();
            id = nextId++;
            games.AddNew();
            games.SetValue(games.m_ID, id);
            games.SetValue(games.m_OnlyForClickTT, 0);
        }
        if (ref1)
            games.SetValue(games.m_RefID1, ref1);
        else
            games.SetNull(games.m_RefID1);
        if (ref2)
            games.SetValue(games.m_RefID2, ref2);
        else
            games.SetNull(games.m_RefID2);
        games.SetValue(games.m_SubCompID, subComp);
        games.SetValue(games.m_Round, short(seq.round));
        games.SetValue(games.m_MatchNum, short(seq.matchNum));
        // Clears what the row held from its former match. CreateGroupMatches saved that data
        // beforehand and restores it after this method.
        m.Games().ClearMatchRecord(games);
        // Round 0 holds the matches already played in the previous stage; in other rounds the flag
        // is reset to 0.
        games.SetValue(games.m_ResultTakenOver, (seq.round == 0 && takeOver) ? 1 : 0);
        games.Update();
    }
    for (long id : std::as_const(sidesChanged)) {
        CGamesSet singles(m_doc, m_doc->GetDatabase());
        OpenWhere(singles, QStringLiteral("TeamMatchID = %1").arg(id));
        // The ids are collected first, so deleting does not disturb the walk through the set.
        QList<long> singleIds;
        for (; !singles.IsEOF(); singles.MoveNext())
            singleIds.append(singles.m_ID);
        for (long single : std::as_const(singleIds))
            if (singles.FindFirst(IdCriteria(single)))
                singles.Delete();
    }
}

// --- Results of the previous stage ----------------------------------------------------------

void CGroupGames::TakeOverGroupResults(long prevComp, long comp)
{
    CDaoTransaction trans(m_doc->GetDatabase());
    const bool team = m.IsTeamTourney();
    CMatchesAdmin admin(m_doc);
    // The entry of the same persons in the previous competition; 0 when none.
    const auto entryBefore = [&](long ref) -> long {
        CCompParticipantsSet own(m_doc, m_doc->GetDatabase());
        OpenWhere(own, IdCriteria(ref));
        if (own.IsEOF() || own.IsFieldNull(&own.m_PartID1))
            return 0;
        QString criteria = QStringLiteral("CompID = %1 And PartID1 = %2")
                               .arg(QString::number(prevComp), QString::number(own.m_PartID1));
        // The second person is compared only when the entry has one, as in doubles.
        if (!own.IsFieldNull(&own.m_PartID2) && own.m_PartID2 != 0)
            criteria += QStringLiteral(" And PartID2 = %1").arg(own.m_PartID2);
        CCompParticipantsSet before(m_doc, m_doc->GetDatabase());
        OpenWhere(before, criteria);
        return before.IsEOF() ? 0 : before.m_ID;
    };
    QList<long> subComps;
    {
        CSubCompetitionsSet subs(m_doc, m_doc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
        for (; !subs.IsEOF(); subs.MoveNext())
            subComps.append(subs.m_ID);
    }
    for (long subComp : std::as_const(subComps)) {
        CMatchesSet games(m_doc, m_doc->GetDatabase());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp));
        QList<long> ids;
        for (; !games.IsEOF(); games.MoveNext())
            ids.append(games.m_ID);
        for (long id : std::as_const(ids)) {
            if (!games.FindFirst(IdCriteria(id)))
                continue;
            const long before1 = entryBefore(ValueOf(games, games.m_RefID1));
            const long before2 = entryBefore(ValueOf(games, games.m_RefID2));
            if (!before1 || !before2)
                continue;
            CMatchesSet old(m_doc, m_doc->GetDatabase());
            bool exchanged = false;
            // No competition has to be named, because the entry ids found above already belong to
            // prevComp. If nothing is found, the same pair is looked up with the sides reversed.
            OpenWhere(old, QStringLiteral("RefID1 = %1 And RefID2 = %2 And OnlyForClickTT = No")
                               .arg(QString::number(before1), QString::number(before2)));
            if (old.IsEOF()) {
                old.Close();
                OpenWhere(old, QStringLiteral("RefID1 = %1 And RefID2 = %2 And OnlyForClickTT = No")
                                   .arg(QString::number(before2), QString::number(before1)));
                exchanged = true;
            }
            // The flag may be set although the second search found nothing either; this check then
            // skips the match.
            if (old.IsEOF() || !games.FindFirst(IdCriteria(id)) || !EditRow(games))
                continue;
            // With the sides reversed, an earlier 3:1 becomes 1:3, as won is read from lost and
            // the other way round.
            const auto pair = [&](auto won, auto lost) {
                copyField(games, won, old, exchanged ? lost : won);
                copyField(games, lost, old, exchanged ? won : lost);
            };
            pair(&CMatchesSet::m_ResultWon, &CMatchesSet::m_ResultLost);
            // For teams the totals of sets and points and the line-ups are copied, while other
            // matches carry the score of each set.
            if (team) {
                pair(&CMatchesSet::m_SetsWon, &CMatchesSet::m_SetsLost);
                pair(&CMatchesSet::m_SetPtsWon, &CMatchesSet::m_SetPtsLost);
                pair(&CMatchesSet::m_TeamSelectionID1, &CMatchesSet::m_TeamSelectionID2);
            } else {
                for (int s = 0; s < CMatchesAdmin::kMaxSets; ++s)
                    pair(kSetWon[s], kSetLost[s]);
            }
            copyField(games, &CMatchesSet::m_StartTime, old, &CMatchesSet::m_StartTime);
            games.SetValue(games.m_ResultTakenOver, 1);
            const long oldId = old.m_ID;
            games.Update();
            // The match has to be updated first. Its single games are then set up and after that
            // filled from the old match, which needs the same exchange of sides.
            if (team) {
                CMatchesExSet match(m_doc, m_doc->GetDatabase());
                OpenWhere(match, IdCriteria(id));
                if (!match.IsEOF())
                    admin.TeamGames().CreateOrUpdateGames(&match);
                admin.Deletion().TakeOverGames(id, oldId, exchanged);
            }
        }
    }
    {
        // Entries that have given up are handled after the copying. Their ids are collected before
        // the first GiveUp call, so the walk through the set is over by then.
        CCompParticipantsSet retired(m_doc, m_doc->GetDatabase());
        OpenWhere(retired, QStringLiteral("CompID = %1 And HasGivenUp <> 0").arg(comp));
        QList<long> entries;
        for (; !retired.IsEOF(); retired.MoveNext())
            entries.append(retired.m_ID);
        if (!entries.isEmpty()) {
            std::unique_ptr<IGroupStageProgress> progress = IGroupStageProgress::Make(m_doc);
            if (!progress)
                zor::ServiceNotBuilt(QStringLiteral("Aufgabe eines Teilnehmers"));
            for (long entry : std::as_const(entries))
                if (progress)
                    progress->GiveUp(entry);
        }
    }
    for (long subComp : std::as_const(subComps)) {
        // The taken-over results count in the standings at once.
        admin.CalcSumOfResults(subComp, m.GetFieldKind(), 0);
        // Counted only after the copied results and the retirements are in place. CreateAll asks
        // for the group states right afterwards, so a group whose matches were all taken over
        // already counts as finished there.
        if (admin.NumGamesNotFinished(subComp) == 0)
            admin.SetSubWtbStatus(subComp, short(COMP_STATUS_FINISHED));
    }
    trans.Commit();
}
