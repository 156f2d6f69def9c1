/*
 * Keeps the positions of one draw stage in memory and offers the lookups, edits and database
 * clean-up that the kinds of field share. The participant value of a position holds either a
 * positive entry ID or a code such as empty, joker or locked, and much of the code turns on that
 * split. The separated draw and the deletion of games are handed to m_draw and m_games, and the
 * draw works on the same m_positions. Database work selects its rows by m_compID, so that must be
 * set first.
 */
#include "drawfields/CompField.h"
#include "drawfields/FieldRows.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

// The members with initializers in the class depend on their order there: m_competition is built
// from m_pDoc, so m_pDoc has to stay declared before it.
CCompField::CCompField(CZorDoc* doc) : m_pDoc(doc)
{
    m_regardTTR = doc && doc->GetRegardTTRValues() != 0;
}

CCompField::~CCompField() = default;

bool CCompField::DrawWithSeparation(int compType)
{
    return m_draw.DrawWhole(compType);
}

bool CCompField::DrawRange(int compType, QList<long> ids, long groupRow, int first, int end)
{
    return m_draw.DrawRange(compType, std::move(ids), groupRow, first, end);
}

bool CCompField::IsGroupField() const
{
    return m_fieldKind == PLAY_MODE_GROUPS;
}

bool CCompField::IsTeamTourney() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

int CCompField::SwissRoundDrawn(long)
{
    return 0;
}

int CCompField::SwissRoundPlayed(long)
{
    return 0;
}

// --- Competition -----------------------------------------------------------------

int CCompField::ReadCompetition()
{
    return m_competition.Read(m_compID);
}

// --- Positions ---------------------------------------------------------------------

bool CCompField::SetPosition(int index, long participant, long prevRank, long prevGroup)
{
    if (index < 0 || index >= m_positions.size())
        return false;
    FieldElem& p = m_positions[index];
    p.participant = participant;
    p.prevRank = prevRank;
    p.prevGroup = prevGroup;
    // The area texts belong to the former occupant. LoadPositionOrigins refills only positions
    // with a text missing, so texts left standing here would be taken for the new entrant's.
    p.club.clear();
    p.district.clear();
    p.region.clear();
    return true;
}

void CCompField::RenumberParticipants(const QHash<long, long>& ids)
{
    // Each position is looked up once by its old ID, so a map that swaps 5 and 7 works in one
    // pass. An ID missing from the map stays as it is, and codes are passed over.
    for (FieldElem& p : m_positions)
        if (p.participant > 0)
            p.participant = ids.value(p.participant, p.participant);
}

int CCompField::CountEmptyPositions(int first, int end) const
{
    end = RangeEnd(end, GetPosCount());
    int n = 0;
    for (int i = qMax(first, 0); i < end; ++i)
        if (m_positions[i].participant == kEmpty)
            ++n;
    return n;
}

int CCompField::CountTakenPositions(int first, int end) const
{
    end = RangeEnd(end, GetPosCount());
    first = qMax(first, 0);
    int n = 0;
    for (int i = first; i < end; ++i)
        if (m_positions[i].participant > 0 || m_positions[i].participant == kTimePlan)
            ++n;
    // A range of 8 with three entries and one time-plan reservation gives 4, while the same range
    // holding only empty or locked positions gives 8.
    return n == 0 ? qMax(end - first, 0) : n;
}

int CCompField::FindEmpty(int index, int step) const
{
    if (index < 0 || index >= GetPosCount())
        return -1;
    // The start index itself is tested first. A step of 0 would never leave a taken position.
    for (int i = index; i >= 0 && i < GetPosCount(); i += step)
        if (m_positions[i].participant == kEmpty)
            return i;
    return -1;
}

int CCompField::FindEmptyInQuarter(int rank, int scan, int size) const
{
    int found = -1;
    // With size 16 and no scan yet, remainder 0 starts at 0 going up, 1 at 8 going up, 2 at 7
    // going down and 3 at 15 going down.
    switch (rank % 4) {
    case 0: found = FindEmpty(scan < 0 ? 0 : scan, 1); break;
    case 1:
        found = FindEmpty(scan < 0 ? size / 2 : scan, 1);
        // The first pass began in the middle or at scan and did not see the positions below, so a
        // second one covers the field from the top. Remainder 2 does the same from the end.
        if (found < 0)
            found = FindEmpty(0, 1);
        break;
    case 2:
        found = FindEmpty(scan < 0 ? size / 2 - 1 : scan, -1);
        if (found < 0)
            found = FindEmpty(size - 1, -1);
        break;
    default: found = FindEmpty(scan < 0 ? size - 1 : scan, -1); break;
    }
    return found;
}

void CCompField::LockEmptyPositions(int& free, int first, int end)
{
    end = RangeEnd(end, GetPosCount());
    for (int i = qMax(first, 0); i < end; ++i)
        if (m_positions[i].participant == kEmpty) {
            // A locked position no longer matches the search for empty ones, so the drop passes
            // over it until ClearCodes opens it again. The caller's free count falls by one for
            // each.
            m_positions[i].participant = kLocked;
            --free;
        }
}

void CCompField::ClearCodes()
{
    // Entry IDs are positive, so the sign alone tells a code from a placed entrant. No free count
    // is adjusted here; a caller that goes on using one has to count again.
    for (FieldElem& p : m_positions)
        if (p.participant < 0)
            p.participant = kEmpty;
}

bool CCompField::IsEmpty() const
{
    for (const FieldElem& p : m_positions)
        if (p.participant > 0)
            return false;
    return true;
}

QStringList CCompField::DumpPositions()
{
    QStringList out;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (const FieldElem& p : m_positions) {
        QString text;
        switch (p.participant) {
        case kEmpty: text = QStringLiteral("*---*"); break;
        case kJoker: text = QStringLiteral("*Joker*"); break;
        case kLocked: text = QStringLiteral("*Locked*"); break;
        case kReserved: text = QStringLiteral("*Reserved*"); break;
        case kClubArea: text = QStringLiteral("*Reserved Club: %1*").arg(p.club); break;
        case kDistrictArea: text = QStringLiteral("*Reserved District: %1*").arg(p.district); break;
        case kRegionArea: text = QStringLiteral("*Reserved Region: %1*").arg(p.region); break;
        case kTimePlan: text = QStringLiteral("*Reserved for Timeplan: %1*").arg(p.club); break;
        default:
            text = rows.FindFirst(IdCriteria(p.participant)) ? rows.m_Name : QStringLiteral("*???*");
            if (p.participant > 0 && (p.prevRank > 0 || p.prevGroup > 0))
                text += QStringLiteral(" (%1. der Gruppe %2)")
                            .arg(QString::number(p.prevRank), QString::number(p.prevGroup));
        }
        out << text;
    }
    return out;
}

void CCompField::ReleaseCode(long, int&)
{}

void CCompField::SetCodeAtGroupPosition(long, long, int&)
{}

void CCompField::OnAreaReleased(long, const CountElem&, QList<CountElem>&)
{}

bool CCompField::PrepareDrawArea(int, int, int&, int, int)
{
    // False would abort the draw, so a field with nothing to seed answers true and leaves free as
    // it was.
    return true;
}

// --- Rows of the participants --------------------------------------------------------

void CCompField::ResetParticipants(bool marks)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    const bool team = IsTeamTourney();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!zor::matchadmin::EditRow(rows))
            continue;
        // The entry loses its place in the draw as well, not only its results.
        rows.SetNull(rows.m_SubCompID);
        rows.SetNull(rows.m_Position);
        rows.SetNull(rows.m_Rank);
        for (short* f :
             {&rows.m_GamesOrPointsWon, &rows.m_GamesOrPointsLost, &rows.m_SetsOrGamesWon, &rows.m_SetsOrGamesLost,
              &rows.m_BallsOrSetsWon, &rows.m_BallsOrSetsLost, &rows.m_DirGamesOrPointsCpWon,
              &rows.m_DirGamesOrPointsCpLost, &rows.m_DirSetsOrGamesCpWon, &rows.m_DirSetsOrGamesCpLost,
              &rows.m_DirBallsOrSetsCpWon, &rows.m_DirBallsOrSetsCpLost, &rows.m_RankCode, &rows.m_FineRankCode})
            rows.SetNull(*f);
        if (team)
            for (short* f :
                 {&rows.m_TeamBallsWon, &rows.m_TeamBallsLost, &rows.m_DirTeamBallsCpWon, &rows.m_DirTeamBallsCpLost})
                rows.SetNull(*f);
        if (marks) {
            rows.SetValue(rows.m_HasGivenUp, 0);
            rows.SetValue(rows.m_CompareFlags, short(0));
            rows.SetNull(rows.m_RandomCode);
        }
        rows.Update();
    }
    trans.Commit();
}

// --- The draw view's lists ---------------------------------------------------------------

namespace {

// What the field's lists are filled from; the Swiss rounds only where they are shown.
FieldListFacts listFacts(CCompField& field, IDrawColumns* columns, long subComp, bool played)
{
    FieldListFacts f;
    f.comp = field.GetCompetition();
    f.prevComp = field.GetPrevCompetition();
    f.kind = field.GetFieldKind();
    f.topPlayersQualified = field.Competition().TopPlayersQualified();
    f.columns = columns;
    const bool swiss = f.kind == PLAY_MODE_SWISS;
    f.swissDrawn = swiss ? field.SwissRoundDrawn(subComp) : 0;
    f.swissPlayed = swiss && played ? field.SwissRoundPlayed(subComp) : 0;
    return f;
}

}  // namespace

bool CCompField::SetupListColumns(IDrawList* list, int side)
{
    if (!list)
        return false;
    // The caller names no sub-competition, so the one in m_subCompID is used, which each list fill
    // sets.
    return CFieldLists(m_pDoc).SetupColumns(list, side, listFacts(*this, m_pColumns, m_subCompID, false));
}

bool CCompField::FillEntrantList(IDrawList* list, long subComp)
{
    if (!list)
        return false;
    m_subCompID = subComp;
    return CFieldLists(m_pDoc).FillEntrants(list, subComp, listFacts(*this, m_pColumns, subComp, true), m_positions);
}

bool CCompField::FillQualifierList(IDrawList* list, long subComp)
{
    if (!list)
        return false;
    m_subCompID = subComp;
    return CFieldLists(m_pDoc).FillQualifiers(list, subComp, listFacts(*this, m_pColumns, subComp, true), m_positions);
}

void CCompField::DeleteDraw(bool keepScheduled, const QString& filter)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // kFilterGames is not passed, so the filter picks sub-competitions. The result decides below
    // whether their rows can go or must stay for the games that remain.
    const bool allDeleted = m_games.DeleteMatches(keepScheduled ? kKeepScheduled : 0, filter, 0);
    QString criteria = QStringLiteral("CompID = %1").arg(m_compID);
    // The brackets keep an Or inside the filter within this competition: CompID = 7 And (A Or B).
    // Without them B would reach rows of other competitions.
    if (!filter.isEmpty())
        criteria += QStringLiteral(" And (%1)").arg(filter);
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, criteria);
    for (; !subs.IsEOF(); subs.MoveNext()) {
        if (allDeleted) {
            subs.Delete();
        } else if (EditRow(subs)) {
            // Not all games were deleted, so the row stays and only its status and previous group
            // size are emptied.
            subs.SetNull(subs.m_Status);
            subs.SetNull(subs.m_PrevGrpSize);
            subs.Update();
        }
    }
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    if (!comp.IsEOF() && EditRow(comp)) {
        // As long as sub-competitions stay, the group count that goes with them stays too.
        if (allDeleted)
            comp.SetNull(comp.m_GroupCnt);
        comp.SetNull(comp.m_Status);
        comp.Update();
    }
    trans.Commit();
    // The row read earlier is held in memory, so its status is brought in line with the null just
    // written.
    m_competition.SetStatus(0);
}
