/*
 * Switches a series competition between one round-robin group and the Swiss system while keeping a
 * first round that is already under way. The offer functions choose the direction and word the
 * question; a conversion then reads the stored games and turns the round-1 pairings into entrant
 * positions. What it does depends on the active games, those with both sides known and a result or
 * a table: with none, only the competition row changes, and with one in round 2 or later the
 * conversion is refused and only entrants are adjusted. The small writing helpers open no
 * transaction of their own and rely on the one their caller holds.
 */
#include "drawview/SeriesRules.h"

#include "drawfields/DrawQueries.h"
#include "drawfields/FieldTypes.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/seeding.h"

#include <QHash>

#include <algorithm>
#include <QSet>

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;
using zor::matchadmin::ValueOr;

namespace zor::drawview {

SeriesOffer SeriesOfferFor(int docKind, int compType, bool statusNull, int participants, int playMode)
{
    if ((docKind != DOC_KIND_TT_RACE && docKind != DOC_KIND_JUNIOR_RACE) || compType != COMP_TYPE_SINGLES ||
        !statusNull)
        return SeriesOffer::None;
    // Both the count and the present mode must disagree with the rule: 8 entrants in Swiss are
    // offered groups, 9 in Swiss get no offer. After a conversion the same count therefore brings
    // no second offer.
    if (participants <= kSeriesGroupLimit && playMode == PLAY_MODE_SWISS)
        return SeriesOffer::ToGroups;
    if (participants > kSeriesGroupLimit && playMode == PLAY_MODE_GROUPS)
        return SeriesOffer::ToSwiss;
    return SeriesOffer::None;
}

QString SeriesOfferText(int docKind, SeriesOffer offer)
{
    if (offer == SeriesOffer::None)
        return QString();
    const QString series = zor::LoadString(docKind == DOC_KIND_TT_RACE ? IDS_SERIES_TT_RACE : IDS_SERIES_JUNIOR_RACE);
    const QString quote = QStringLiteral("\"");
    const QString groups = quote + zor::LoadString(IDS_SERIES_ROUND_ROBIN) + quote;
    const QString swiss = quote + zor::LoadString(IDS_SERIES_SWISS) + quote;
    QString text;
    // The mode to change to is named first and the present one after it, so the two branches swap
    // groups and swiss.
    if (offer == SeriesOffer::ToGroups)
        text =
            zor::FormatString(IDS_SERIES_FEWER_THAN_9, series) + groups + zor::LoadString(IDS_SERIES_INSTEAD) + swiss;
    else
        text = zor::FormatString(IDS_SERIES_MORE_THAN_8, series) + swiss + zor::LoadString(IDS_SERIES_INSTEAD_WIDE) +
               groups;
    return text + zor::LoadString(IDS_SERIES_SHOULD_END) + zor::LoadString(IDS_SERIES_CHANGE_QUESTION) +
           QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1);
}

void RoundRobinPositionsOfPairing(int k, int n, int& first, int& second)
{
    // For n = 8 the pairings get 1 and 8, 2 and 7, 3 and 6, 4 and 5. For n = 7 they get 2 and 7, 3
    // and 6, 4 and 5, and position 1 belongs to no pairing.
    first = k + 1 + (n % 2);
    second = n - k;
}

CSeriesRules::CSeriesRules(CZorDoc* doc, long compID) : m_pDoc(doc), m_compID(compID)
{}

// The highest round comes first. Both conversions rely on this order when they look at the first
// active game alone to learn how far play has gone.
QList<CSeriesRules::Game> CSeriesRules::gamesOf(long subComp) const
{
    QList<Game> out;
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1").arg(subComp), QStringLiteral("Round Desc, MatchNum Asc"));
    for (; !games.IsEOF(); games.MoveNext()) {
        Game g;
        g.id = games.m_ID;
        g.round = games.m_Round;
        g.matchNum = games.m_MatchNum;
        g.side1 = ValueOr(games, games.m_RefID1);
        g.side2 = ValueOr(games, games.m_RefID2);
        const bool result = !games.IsFieldNull(&games.m_ResultWon) && !games.IsFieldNull(&games.m_ResultLost);
        const bool table = !games.IsFieldNull(&games.m_Table1);
        // A result counts only when both its won and lost fields are filled. A game with a table
        // but no result is active as well, since its players have been called.
        g.active = g.side1 && g.side2 && (result || table);
        out << g;
    }
    return out;
}

// Reads the count stored with the competition instead of counting entrant rows; a missing
// competition gives 0.
int CSeriesRules::competitionParticipants() const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    return comp.IsEOF() ? 0 : int(ValueOr(comp, comp.m_ParticipCnt));
}

// Gives each listed entrant its position; every other positioned entrant of
// the competition loses its position, so that no two share one.
void CSeriesRules::writePositions(const QList<QPair<long, int>>& positions, long subComp)
{
    // With the hash, one pass over the competition's rows serves listed and unlisted entrants
    // alike. An ID listed twice would keep its last position.
    QHash<long, int> wanted;
    for (const auto& [id, pos] : positions)
        wanted.insert(id, pos);
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const auto it = wanted.constFind(rows.m_ID);
        if (it == wanted.constEnd()) {
            if (rows.IsFieldNull(&rows.m_Position))
                continue;
            rows.Edit();
            rows.SetNull(rows.m_Position);
            rows.Update();
            continue;
        }
        rows.Edit();
        rows.SetValue(rows.m_Position, short(*it));
        rows.SetValue(rows.m_SubCompID, subComp);
        rows.Update();
    }
}

void CSeriesRules::announce(CViewBase* sender)
{
    // Call this before the commit: the hint belongs to the running transaction and reaches the
    // other views when that commits.
    const CHintObject object(m_compID, 0);
    m_pDoc->AnnounceChange(hint::Competitions, &object, sender);
}

void CSeriesRules::setPresent(CCompParticipantsSet& row, bool present)
{
    // The entry, then the entrant's own rows (players, or the team).
    const QList<long> parts{ValueOr(row, row.m_PartID1), ValueOr(row, row.m_PartID2)};
    // The row must stand on the entrant and have no edit open, because this starts and finishes an
    // edit of its own. Callers therefore update their own changes first.
    row.Edit();
    row.SetValue(row.m_Present, present ? 1 : 0);
    row.Update();
    CParticipantsSet own(m_pDoc, m_pDoc->GetDatabase());
    for (long part : parts) {
        if (part <= 0)
            continue;
        OpenWhere(own, IdCriteria(part));
        // A player's row that already has the wanted state is left unwritten, and one that no
        // longer exists is passed over.
        if (own.IsEOF() || (own.m_Present != 0) == present)
            continue;
        own.Edit();
        own.SetValue(own.m_Present, present ? 1 : 0);
        own.Update();
    }
}

// Takes a signed change, positive for joined entrants and negative for those gone. It must run in
// the transaction that changes the entrants, so that the count and the rows stay in step.
void CSeriesRules::addToParticipantCount(int delta)
{
    if (delta == 0)
        return;
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    if (comp.IsEOF())
        return;
    comp.Edit();
    comp.SetValue(comp.m_ParticipCnt, short(ValueOr(comp, comp.m_ParticipCnt) + delta));
    comp.Update();
}

void CSeriesRules::joinAbsentPlayersAtTables(const QList<Game>& active, long subComp, CViewBase* sender)
{
    QList<Game> round1;
    for (const Game& g : active)
        if (g.round == 1)
            round1 << g;
    std::sort(round1.begin(), round1.end(), [](const Game& a, const Game& b) { return a.matchNum < b.matchNum; });
    CDaoTransaction trans(m_pDoc->GetDatabase());
    int joined = 0;
    CCompParticipantsSet row(m_pDoc, m_pDoc->GetDatabase());
    // Places follow the match number, two to a match: match 3 gives positions 5 and 6. Only active
    // games were passed in, so an absent player in a pairing without table or result is not
    // brought back.
    for (const Game& g : round1)
        for (const auto& [side, position] :
             {std::pair{g.side1, 2 * g.matchNum - 1}, std::pair{g.side2, 2 * g.matchNum}}) {
            // Finds nothing for a side that is already present and not waiting, so such entrants
            // keep their position and are not counted again.
            OpenWhere(row, QStringLiteral("ID = %1 And CompID = %2 And (Present = No Or OnWaitingList = Yes)")
                               .arg(QString::number(side), QString::number(m_compID)));
            if (row.IsEOF())
                continue;
            row.Edit();
            row.SetValue(row.m_Position, short(position));
            row.SetValue(row.m_SubCompID, subComp);
            row.Update();
            setPresent(row, true);
            ++joined;
        }
    addToParticipantCount(joined);
    if (joined)
        announce(sender);
    trans.Commit();
}

void CSeriesRules::makeUnplacedAbsent(CViewBase* sender)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // The IDs are collected first because setPresent changes the very field this query filters on,
    // and the same recordset is then reopened for each ID.
    QList<long> unplaced;
    CCompParticipantsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(
        row, QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No And Position Is Null").arg(m_compID));
    for (; !row.IsEOF(); row.MoveNext())
        unplaced << row.m_ID;
    int gone = 0;
    for (long id : std::as_const(unplaced)) {
        OpenWhere(row, IdCriteria(id));
        if (row.IsEOF())
            continue;
        setPresent(row, false);
        ++gone;
    }
    // Lowers the stored count by the entrants actually changed; with none gone this writes
    // nothing.
    addToParticipantCount(-gone);
    if (gone)
        announce(sender);
    trans.Commit();
}

bool CSeriesRules::ConvertSwissToGroups(CViewBase* sender)
{
    // Plan: the first sub-competition's active games decide.
    long subComp = 0;
    {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum, ID"));
        if (!subs.IsEOF())
            subComp = subs.m_ID;
    }
    // Without a sub-competition there are no games, so the conversion goes on to change the
    // competition row alone.
    const QList<Game> games = subComp ? gamesOf(subComp) : QList<Game>();
    QList<Game> active;
    for (const Game& g : games)
        if (g.active)
            active << g;
    const int n = competitionParticipants();
    QList<QPair<long, int>> positions;
    if (!active.isEmpty()) {
        // The first active game has the highest round, so this one test covers all of them.
        if (active.first().round >= 2) {
            joinAbsentPlayersAtTables(active, subComp, sender);
            return false;
        }
        QSet<long> absent;
        CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(rows, QStringLiteral("CompID = %1 And (Present = No Or OnWaitingList = Yes)").arg(m_compID));
        for (; !rows.IsEOF(); rows.MoveNext())
            absent.insert(rows.m_ID);
        // Even in round 1, an active game with an absent or waiting player stops the conversion:
        // that player is brought in and the Swiss mode stays.
        for (const Game& g : active)
            if (absent.contains(g.side1) || absent.contains(g.side2)) {
                joinAbsentPlayersAtTables(active, subComp, sender);
                return false;
            }
        QList<Game> round1;
        // Taken from all games, not just the active ones, so that pairings still waiting for a
        // table keep their opponents too. Games lacking a side are left out before k is counted,
        // which keeps the positions free of gaps between pairings.
        for (const Game& g : games)
            if (g.round == 1 && g.side1 && g.side2)
                round1 << g;
        std::sort(round1.begin(), round1.end(), [](const Game& a, const Game& b) { return a.matchNum < b.matchNum; });
        for (int k = 0; k < round1.size(); ++k) {
            int first = 0;
            int second = 0;
            RoundRobinPositionsOfPairing(k, n, first, second);
            positions.append({round1[k].side1, first});
            positions.append({round1[k].side2, second});
        }
    }
    // Opened only now, when nothing can refuse any more; the refusals above run in transactions of
    // their own.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // Without active games there is no play to preserve, and the stored draw is left untouched.
    if (!active.isEmpty()) {
        writePositions(positions, subComp);
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, IdCriteria(subComp));
        subs.Edit();
        // The Swiss stage becomes group 1: it gains a group number and a group name and loses its
        // round count.
        subs.SetValue(subs.m_GroupNum, short(1));
        subs.SetNull(subs.m_RoundCnt);
        subs.SetValue(subs.m_ParticipCnt, short(n));
        subs.SetValue(subs.m_Name, zor::FormatString(IDS_SERIES_GROUP_NAME, 1));
        subs.Update();
    }
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    comp.Edit();
    comp.SetValue(comp.m_PlayMode, short(PLAY_MODE_GROUPS));
    // Mirrors the sub-competition's change at competition level, and is written even when no draw
    // was carried over.
    comp.SetValue(comp.m_GroupCnt, short(1));
    comp.SetNull(comp.m_RoundCnt);
    comp.SetNull(comp.m_NextPlayMode);
    comp.Update();
    announce(sender);
    trans.Commit();
    return true;
}

bool CSeriesRules::ConvertGroupsToSwiss(CViewBase* sender)
{
    long subComp = 0;
    {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum Desc"));
        // Sorted downwards, the first row holds the highest group number, so 1 here means there is
        // no second group. With more groups subComp stays 0, no games are read and only the
        // competition row is converted.
        if (!subs.IsEOF() && ValueOr(subs, subs.m_GroupNum) == 1)
            subComp = subs.m_ID;
    }
    const QList<Game> games = subComp ? gamesOf(subComp) : QList<Game>();
    QList<Game> active;
    for (const Game& g : games)
        if (g.active)
            active << g;
    // This direction is refused only for play beyond round 1; absent players at a table do not
    // matter here.
    if (!active.isEmpty() && active.first().round >= 2) {
        makeUnplacedAbsent(sender);
        return false;
    }
    const int n = competitionParticipants();
    QList<QPair<long, int>> positions;
    QList<Game> round1;
    // Keeps incomplete games as well, unlike the other conversion, because the number of round-1
    // games is needed further down.
    for (const Game& g : games)
        if (g.round == 1)
            round1 << g;
    std::sort(round1.begin(), round1.end(), [](const Game& a, const Game& b) { return a.matchNum < b.matchNum; });
    int pos = 0;
    // Opponents get neighbouring positions: the first full pairing 1 and 2, the next 3 and 4. A
    // game lacking a side uses up no numbers.
    for (const Game& g : round1) {
        if (!g.side1 || !g.side2)
            continue;
        positions.append({g.side1, ++pos});
        positions.append({g.side2, ++pos});
    }

    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!active.isEmpty()) {
        writePositions(positions, subComp);
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, IdCriteria(subComp));
        subs.Edit();
        subs.SetNull(subs.m_GroupNum);
        subs.SetNull(subs.m_PrevGrpSize);
        subs.SetValue(subs.m_RoundCnt, short(kSeriesSwissRounds));
        subs.SetValue(subs.m_ParticipCnt, short(n));
        subs.SetValue(subs.m_Name, zor::LoadString(IDS_SERIES_SWISS_STAGE));
        subs.Update();
        CMatchesSet later(m_pDoc, m_pDoc->GetDatabase());
        // No active game is lost here, since the check above has ruled out any beyond round 1.
        OpenWhere(later, QStringLiteral("SubCompID = %1 And Round > 1").arg(subComp));
        for (; !later.IsEOF(); later.MoveNext())
            later.Delete();
        // New games are numbered on from the highest match number held, so none is used twice even
        // if the stored numbers have gaps.
        int matchNum = 0;
        for (const Game& g : round1)
            matchNum = qMax(matchNum, g.matchNum);
        CMatchesSet add(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(add, QStringLiteral("SubCompID = %1").arg(subComp));
        long nextId = 0;
        // Swiss needs a game for every two entrants, rounded up: with n = 9 and 4 games held, one
        // is added. The added games have no sides yet.
        for (int held = int(round1.size()); held < (n + 1) / 2; ++held) {
            // The key is asked for once, only when a game is really added, and then counted up
            // locally.
            if (nextId == 0)
                nextId = add.GetNextKeyID();
            add.AddNew();
            add.SetValue(add.m_ID, nextId++);
            add.SetValue(add.m_SubCompID, subComp);
            add.SetValue(add.m_Round, short(1));
            add.SetValue(add.m_MatchNum, short(++matchNum));
            add.Update();
        }
    }
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    comp.Edit();
    comp.SetValue(comp.m_PlayMode, short(PLAY_MODE_SWISS));
    comp.SetNull(comp.m_GroupCnt);
    // The same constant goes into the sub-competition above, so both rows agree on the number of
    // rounds.
    comp.SetValue(comp.m_RoundCnt, short(kSeriesSwissRounds));
    comp.SetNull(comp.m_NextPlayMode);
    comp.Update();
    announce(sender);
    trans.Commit();
    return true;
}

bool CSeriesRules::CheckClubShare(int n)
{
    CDrawQueries queries(m_pDoc->GetDatabase(), COMP_TYPE_SINGLES);
    QList<CountElem> clubs;
    queries.ReadCounts(CDrawQueries::ClubCount, m_compID, clubs);
    if (clubs.isEmpty())
        return true;
    // Looks at the first entry alone, so the query has to list the club with the most players
    // first.
    const int most = int(clubs.first().count);
    // The half is rounded up: with n = 9, 4 players from one club pass and 5 raise the question;
    // with n = 8, 4 already do.
    if (most < (n + 1) / 2)
        return true;
    QString name;
    CClubsSet club(m_pDoc, m_pDoc->GetDatabase());
    // The part of the name before the first slash is read as the club's ID. If no such club is
    // found the question is still asked, with an empty name.
    OpenWhere(club, IdCriteria(clubs.first().name.section(QLatin1Char('/'), 0, 0).toLong()));
    if (!club.IsEOF())
        name = club.GetName();
    return AfxMessageBox(zor::FormatString(IDS_SERIES_CLUB_SHARE, most, n, name),
                         MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION) == IDIGNORE;
}

}  // namespace zor::drawview
