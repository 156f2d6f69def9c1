#include "drawfields/CompField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/drawfields.h"
#include "stringids/listview.h"

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace fieldbase {

QString numberOrEmpty(long value)
{
    return value > 0 ? QString::number(value) : QString();
}

// Column titles, alignment and widths by kind.
struct ColumnLook
{
    unsigned title;
    int align;
    int width;
};

ColumnLook lookOf(int kind)
{
    switch (kind) {
    case COL_REGION: return {IDS_DRAWCOL_REGION, IDrawList::AlignLeft, 100};
    case COL_DISTRICT: return {IDS_DRAWCOL_DISTRICT, IDrawList::AlignLeft, 100};
    case COL_TTR: return {IDS_DRAWCOL_TTR, IDrawList::AlignCenter, 60};
    case COL_GROUP: return {IDS_LISTSORT_GROUP, IDrawList::AlignCenter, 30};
    case COL_POSITION: return {IDS_DRAWCOL_POSITION, IDrawList::AlignCenter, 30};
    case COL_PREV_RANK: return {IDS_DRAWCOL_PREV_GROUP_RANK, IDrawList::AlignCenter, 30};
    case COL_PREV_GROUP: return {IDS_DRAWCOL_PREV_GROUP, IDrawList::AlignCenter, 30};
    case COL_PREV_POSITION: return {IDS_DRAWCOL_PREV_POSITION, IDrawList::AlignCenter, 30};
    case COL_TOP_PLAYER: return {IDS_DRAWCOL_TOP_PLAYER, IDrawList::AlignCenter, 30};
    case COL_WINS: return {IDS_DRAWCOL_WINS, IDrawList::AlignCenter, 30};
    default: return {IDS_DRAWCOL_SEED_POSITION, IDrawList::AlignCenter, 30};
    }
}

// Region and district texts of an entry from its players' clubs.
void regionDistrictTexts(CCompParticipantsSet& row, CParticipantsSet& persons, CClubsSet& clubs, QString& region,
                         QString& district)
{
    region.clear();
    district.clear();
    auto append = [](QString& text, const QString& value) {
        if (value.isEmpty() || value == text)
            return;
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += value;
    };
    for (long person : {ValueOf(row, row.m_PartID1), ValueOf(row, row.m_PartID2)}) {
        if (person <= 0 || !persons.FindFirst(IdCriteria(person)))
            continue;
        for (long club : {ValueOf(persons, persons.m_ClubID), ValueOf(persons, persons.m_ClubID2)}) {
            if (club <= 0 || !clubs.FindFirst(IdCriteria(club)))
                continue;
            append(region, clubs.m_Region);
            append(district, clubs.m_District);
        }
    }
}

}  // namespace fieldbase
using namespace fieldbase;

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
    p.club.clear();
    p.district.clear();
    p.region.clear();
    return true;
}

void CCompField::RenumberParticipants(const QHash<long, long>& ids)
{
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
    return n == 0 ? qMax(end - first, 0) : n;
}

int CCompField::FindEmpty(int index, int step) const
{
    if (index < 0 || index >= GetPosCount())
        return -1;
    for (int i = index; i >= 0 && i < GetPosCount(); i += step)
        if (m_positions[i].participant == kEmpty)
            return i;
    return -1;
}

int CCompField::FindEmptyInQuarter(int rank, int scan, int size) const
{
    int found = -1;
    switch (rank % 4) {
    case 0: found = FindEmpty(scan < 0 ? 0 : scan, 1); break;
    case 1:
        found = FindEmpty(scan < 0 ? size / 2 : scan, 1);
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
            m_positions[i].participant = kLocked;
            --free;
        }
}

void CCompField::ClearCodes()
{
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

bool CCompField::SetupListColumns(IDrawList* list, int side)
{
    if (!list)
        return false;
    for (int c = list->GetColumnCount() - 1; c > 0; --c) {
        list->SetEditType(c, 0);
        list->DeleteColumn(c);
    }
    const bool swissRank = m_fieldKind == PLAY_MODE_SWISS && SwissRoundDrawn(m_subCompID) != 1;
    const bool prevStage = m_prevCompID != 0;
    const bool miniRank = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && m_pDoc->GetMiniChampLevel() > 1;
    int next = 1;
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const bool visible = m_pColumns && m_pColumns->GetColumnIndex(kind, side) >= 0;
        bool insert = visible;
        if (kind == COL_PREV_RANK)
            insert = visible && (prevStage || miniRank);
        else if (kind == COL_PREV_GROUP || kind == COL_PREV_POSITION)
            insert = visible && prevStage;
        else if (kind == COL_TOP_PLAYER)
            insert = visible && !prevStage && m_competition.TopPlayersQualified();
        else if (kind == COL_POSITION && side == kPositionsList)
            insert = true;
        if (!insert)
            continue;
        ColumnLook look = lookOf(kind);
        if (kind == COL_PREV_RANK && !prevStage)
            look.title = IDS_DRAWCOL_PREV_PLACING;
        if (kind == COL_SEED && swissRank)
            look.title = IDS_DRAWCOL_RANK;
        list->InsertColumn(next, zor::LoadString(look.title), look.align, look.width);
        if (kind == COL_TOP_PLAYER)
            list->SetEditType(next, IDrawList::kEditCheckBox);
        ++next;
    }
    if (m_pColumns)
        m_pColumns->SetColumnOrder(*list, side);
    return true;
}

namespace fieldbase {

// The visible columns of one list and the values shared by both fills.
struct ListFill
{
    IDrawList* list;
    IDrawColumns* columns;
    int side;
    int column(int kind) const { return columns ? columns->GetColumnIndex(kind, side) : -1; }
    void put(int row, int kind, const QString& text) const
    {
        const int c = column(kind);
        if (c >= 0)
            list->SetItemText(row, c, text);
    }
};

// Both lists: wins once a Swiss stage has a second round, and the seed column (the
// set position, or the rank once every drawn round is played).
void PutWinsAndSeed(const ListFill& fill, int row, CCompParticipantsSet& rows, CMatchesAdmin& admin, bool swiss,
                    int drawn, int played, const QString& roundFilter)
{
    if (swiss && drawn >= 2)
        fill.put(row, COL_WINS,
                 QString::number(admin.CalcWonGames(rows.m_ID, ValueOf(rows, rows.m_SubCompID), roundFilter)));
    if (!swiss || drawn == 1)
        fill.put(row, COL_SEED,
                 rows.IsFieldNull(&rows.m_SetPosition) ? QString() : QString::number(rows.m_SetPosition));
    else if (drawn == played)
        fill.put(row, COL_SEED, rows.IsFieldNull(&rows.m_Rank) ? QString() : QString::number(rows.m_Rank));
}

}  // namespace fieldbase
using namespace fieldbase;

bool CCompField::FillEntrantList(IDrawList* list, long subComp)
{
    if (!list)
        return false;
    m_subCompID = subComp;
    const ListFill fill{list, m_pColumns, kEntrantList};
    const QString presence = QStringLiteral(" And Present = Yes And OnWaitingList = No");
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strSort = QStringLiteral("Name");
    OpenWhere(rows, subComp ? QStringLiteral("SubCompID = %1").arg(subComp) + presence
                            : QStringLiteral("CompID = %1").arg(m_compID) + presence);
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    if (m_prevCompID) {
        OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(m_prevCompID));
        OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(m_prevCompID));
    }
    CSubCompetitionsSet ownSubs(m_pDoc, m_pDoc->GetDatabase());
    if (fill.column(COL_GROUP) >= 0)
        OpenWhere(ownSubs, QStringLiteral("CompID = %1").arg(m_compID));
    CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    const bool areas = fill.column(COL_REGION) >= 0 || fill.column(COL_DISTRICT) >= 0;
    if (areas) {
        persons.Open();
        clubs.Open();
    }

    list->RemoveAllItems();
    const bool swiss = m_fieldKind == PLAY_MODE_SWISS;
    const int drawn = swiss ? SwissRoundDrawn(subComp) : 0;
    const int played = swiss ? SwissRoundPlayed(subComp) : 0;
    const QString roundFilter = QStringLiteral("Round < %1").arg(drawn);
    const bool miniPrev =
        !m_prevCompID && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && m_pDoc->GetMiniChampLevel() >= 2;
    QSet<long> placed;
    for (const FieldElem& p : m_positions)
        if (p.participant > 0)
            placed.insert(p.participant);

    CMatchesAdmin admin(m_pDoc);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (placed.contains(rows.m_ID))
            continue;
        const int row = list->InsertItem(0, rows.m_Name);
        if (areas) {
            QString region, district;
            regionDistrictTexts(rows, persons, clubs, region, district);
            fill.put(row, COL_REGION, region);
            fill.put(row, COL_DISTRICT, district);
        }
        fill.put(row, COL_TTR, rows.IsFieldNull(&rows.m_TTRValue) ? QString() : QString::number(rows.m_TTRValue));
        if (fill.column(COL_GROUP) >= 0) {
            QString group;
            if (ValueOf(rows, rows.m_SubCompID) && ownSubs.FindFirst(IdCriteria(rows.m_SubCompID)) &&
                !ownSubs.IsFieldNull(&ownSubs.m_GroupNum))
                group = QString::number(ownSubs.m_GroupNum);
            fill.put(row, COL_GROUP, group);
        }
        PutWinsAndSeed(fill, row, rows, admin, swiss, drawn, played, roundFilter);
        if (m_prevCompID) {
            bool found = false;
            fill.put(row, COL_PREV_RANK, numberOrEmpty(PrevStageRank(rows, prevRows, &found)));
            fill.put(row, COL_PREV_GROUP, numberOrEmpty(found ? PrevStageGroup(prevRows, prevSubs) : 0));
            fill.put(row, COL_PREV_POSITION, numberOrEmpty(found ? ValueOf(prevRows, prevRows.m_Position) : 0));
        } else if (miniPrev && !rows.IsFieldNull(&rows.m_PrevGroupRank)) {
            fill.put(row, COL_PREV_RANK, QString::number(rows.m_PrevGroupRank));
        }
        if (m_competition.TopPlayersQualified() && fill.column(COL_TOP_PLAYER) >= 0)
            list->SetItemChecked(row, fill.column(COL_TOP_PLAYER),
                                 !rows.IsFieldNull(&rows.m_Qualified) && rows.m_Qualified != 0);
        list->SetItemID(row, rows.m_ID);
    }
    return true;
}

bool CCompField::FillQualifierList(IDrawList* list, long subComp)
{
    if (!list)
        return false;
    m_subCompID = subComp;
    const ListFill fill{list, m_pColumns, kPositionsList};
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows,
              subComp ? QStringLiteral("SubCompID = %1").arg(subComp) : QStringLiteral("CompID = %1").arg(m_compID));
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    if (m_prevCompID) {
        OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(m_prevCompID));
        OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(m_prevCompID));
    }
    CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    const bool areas = fill.column(COL_REGION) >= 0 || fill.column(COL_DISTRICT) >= 0;
    if (areas) {
        persons.Open();
        clubs.Open();
    }
    const bool swiss = m_fieldKind == PLAY_MODE_SWISS;
    const int drawn = swiss ? SwissRoundDrawn(subComp) : 0;
    const int played = swiss ? SwissRoundPlayed(subComp) : 0;
    const QString roundFilter = QStringLiteral("Round < %1").arg(drawn);
    const bool miniPrev = !m_prevCompID && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    CMatchesAdmin admin(m_pDoc);

    QHash<long, int> indexOf;
    for (int i = GetPosCount() - 1; i >= 0; --i)
        if (m_positions[i].participant > 0)
            indexOf.insert(m_positions[i].participant, i);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const auto it = indexOf.constFind(rows.m_ID);
        if (it == indexOf.constEnd())
            continue;
        const int row = *it;
        FieldElem& pos = m_positions[row];
        list->SetItemText(row, 0, rows.m_Name);
        if (areas) {
            QString region, district;
            regionDistrictTexts(rows, persons, clubs, region, district);
            fill.put(row, COL_REGION, region);
            fill.put(row, COL_DISTRICT, district);
        }
        fill.put(row, COL_TTR, rows.IsFieldNull(&rows.m_TTRValue) ? QString() : QString::number(rows.m_TTRValue));
        PutWinsAndSeed(fill, row, rows, admin, swiss, drawn, played, roundFilter);
        if (m_prevCompID) {
            bool found = false;
            const long rank = PrevStageRank(rows, prevRows, &found);
            const long group = found ? PrevStageGroup(prevRows, prevSubs) : 0;
            const long position = found ? ValueOf(prevRows, prevRows.m_Position) : 0;
            fill.put(row, COL_PREV_RANK, numberOrEmpty(rank));
            fill.put(row, COL_PREV_GROUP, numberOrEmpty(group));
            fill.put(row, COL_PREV_POSITION, numberOrEmpty(position));
            if (fill.column(COL_PREV_RANK) >= 0)
                pos.prevRank = rank;
            if (fill.column(COL_PREV_GROUP) >= 0)
                pos.prevGroup = group;
            if (fill.column(COL_PREV_POSITION) >= 0)
                pos.prevPosition = position;
        } else if (miniPrev && fill.column(COL_PREV_RANK) >= 0 && !rows.IsFieldNull(&rows.m_PrevGroupRank)) {
            fill.put(row, COL_PREV_RANK, QString::number(rows.m_PrevGroupRank));
            pos.prevRank = rows.m_PrevGroupRank;
        }
        list->SetItemID(row, rows.m_ID);
    }
    return true;
}

void CCompField::DeleteDraw(bool keepScheduled, const QString& filter)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    const bool allDeleted = m_games.DeleteMatches(keepScheduled ? kKeepScheduled : 0, filter, 0);
    QString criteria = QStringLiteral("CompID = %1").arg(m_compID);
    if (!filter.isEmpty())
        criteria += QStringLiteral(" And (%1)").arg(filter);
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, criteria);
    for (; !subs.IsEOF(); subs.MoveNext()) {
        if (allDeleted) {
            subs.Delete();
        } else if (EditRow(subs)) {
            subs.SetNull(subs.m_Status);
            subs.SetNull(subs.m_PrevGrpSize);
            subs.Update();
        }
    }
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    if (!comp.IsEOF() && EditRow(comp)) {
        if (allDeleted)
            comp.SetNull(comp.m_GroupCnt);
        comp.SetNull(comp.m_Status);
        comp.Update();
    }
    trans.Commit();
    m_competition.SetStatus(0);
}
