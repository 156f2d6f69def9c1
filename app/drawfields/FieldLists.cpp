/*
 * Builds the columns of the draw view's two lists and fills them from the competition's
 * participant rows. SetupColumns has to run before a fill, because the fills find their cells
 * through the view's column choice and create no columns themselves. FillEntrants empties its list
 * and adds a row for each entrant not yet holding a position, while FillQualifiers writes into
 * rows that already stand, one per position, and also stores previous-stage values in the
 * positions. Both share ListFill for looking up columns, PutWinsAndSeed for wins and seeds, and
 * regionDistrictTexts for the areas.
 */
#include "drawfields/FieldLists.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "progress/MatchesAdminEx.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/drawfields.h"
#include "stringids/listview.h"

#include <QSet>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace fieldlists {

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
    // The seed column has no case of its own and takes this look; a kind added without a case
    // would get the seed title as well.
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
        // The value is compared with the whole text so far, so two players from the same region
        // give that region once, and regions A and B give "A / B".
        if (value.isEmpty() || value == text)
            return;
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += value;
    };
    // An unset second player or second club, and an ID that no row matches, is skipped, so up to
    // four clubs add to the texts.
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

}  // namespace fieldlists
using namespace fieldlists;

bool CFieldLists::SetupColumns(IDrawList* list, int side, const FieldListFacts& f) const
{
    if (!list)
        return false;
    // Runs from the last column down so that the remaining indexes stay valid, and stops before
    // column 0, which holds the names.
    for (int c = list->GetColumnCount() - 1; c > 0; --c) {
        list->SetEditType(c, 0);
        list->DeleteColumn(c);
    }
    // Must agree with PutWinsAndSeed, which takes the set position for a Swiss stage with exactly
    // one drawn round and the rank otherwise; here it picks the matching title.
    const bool swissRank = f.kind == PLAY_MODE_SWISS && f.swissDrawn != 1;
    const bool prevStage = f.prevComp != 0;
    const bool miniRank = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && m_pDoc->GetMiniChampLevel() > 1;
    int next = 1;
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        // Without a column choice nothing counts as visible, and just the position column of the
        // positions list is inserted.
        const bool visible = f.columns && f.columns->GetColumnIndex(kind, side) >= 0;
        bool insert = visible;
        // A visible kind can still be left out: previous group and position need a previous stage,
        // the top-player box needs its flag and no previous stage, and the previous rank also
        // appears for a mini championship above level 1.
        if (kind == COL_PREV_RANK)
            insert = visible && (prevStage || miniRank);
        else if (kind == COL_PREV_GROUP || kind == COL_PREV_POSITION)
            insert = visible && prevStage;
        else if (kind == COL_TOP_PLAYER)
            insert = visible && !prevStage && f.topPlayersQualified;
        else if (kind == COL_POSITION && side == kPositionsList)
            insert = true;
        if (!insert)
            continue;
        ColumnLook look = lookOf(kind);
        // Without a previous stage the value comes from the participant's own PrevGroupRank, so
        // the column gets another title.
        if (kind == COL_PREV_RANK && !prevStage)
            look.title = IDS_DRAWCOL_PREV_PLACING;
        if (kind == COL_SEED && swissRank)
            look.title = IDS_DRAWCOL_RANK;
        list->InsertColumn(next, zor::LoadString(look.title), look.align, look.width);
        if (kind == COL_TOP_PLAYER)
            list->SetEditType(next, IDrawList::kEditCheckBox);
        ++next;
    }
    if (f.columns)
        f.columns->SetColumnOrder(*list, side);
    return true;
}

namespace fieldlists {

// The visible columns of one list and the values shared by both fills.
struct ListFill
{
    IDrawList* list;
    IDrawColumns* columns;
    int side;
    int column(int kind) const { return columns ? columns->GetColumnIndex(kind, side) : -1; }
    void put(int row, int kind, const QString& text) const
    {
        // A hidden kind yields -1 and its text is dropped, so callers need not check visibility
        // before put.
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
    // The callers' filter takes the rounds below the last drawn one: with 3 drawn it is "Round <
    // 3", so wins of rounds 1 and 2 are counted.
    if (swiss && drawn >= 2)
        fill.put(row, COL_WINS,
                 QString::number(admin.CalcWonGames(rows.m_ID, ValueOf(rows, rows.m_SubCompID), roundFilter)));
    // With 3 rounds drawn and 2 played neither branch applies and the seed cell is left as it is;
    // with 3 and 3 the rank is shown.
    if (!swiss || drawn == 1)
        fill.put(row, COL_SEED,
                 rows.IsFieldNull(&rows.m_SetPosition) ? QString() : QString::number(rows.m_SetPosition));
    else if (drawn == played)
        fill.put(row, COL_SEED, rows.IsFieldNull(&rows.m_Rank) ? QString() : QString::number(rows.m_Rank));
}

}  // namespace fieldlists
using namespace fieldlists;

bool CFieldLists::FillEntrants(IDrawList* list, long subComp, const FieldListFacts& f,
                               const QList<FieldElem>& positions) const
{
    if (!list)
        return false;
    const ListFill fill{list, f.columns, kEntrantList};
    const QString presence = QStringLiteral(" And Present = Yes And OnWaitingList = No");
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strSort = QStringLiteral("Name");
    OpenWhere(rows, subComp ? QStringLiteral("SubCompID = %1").arg(subComp) + presence
                            : QStringLiteral("CompID = %1").arg(f.comp) + presence);
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    if (f.prevComp) {
        OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(f.prevComp));
        OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(f.prevComp));
    }
    CSubCompetitionsSet ownSubs(m_pDoc, m_pDoc->GetDatabase());
    if (fill.column(COL_GROUP) >= 0)
        OpenWhere(ownSubs, QStringLiteral("CompID = %1").arg(f.comp));
    CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    // FindFirst in regionDistrictTexts needs both tables open, so they are opened whole once
    // instead of per entrant, and not at all when both area columns are hidden.
    const bool areas = fill.column(COL_REGION) >= 0 || fill.column(COL_DISTRICT) >= 0;
    if (areas) {
        persons.Open();
        clubs.Open();
    }

    list->RemoveAllItems();
    const bool swiss = f.kind == PLAY_MODE_SWISS;
    const int drawn = f.swissDrawn;
    const int played = f.swissPlayed;
    const QString roundFilter = QStringLiteral("Round < %1").arg(drawn);
    const bool miniPrev =
        !f.prevComp && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && m_pDoc->GetMiniChampLevel() >= 2;
    // Participants already on a position are left out of this list; positions with a participant
    // of 0 or less hold nobody and are ignored.
    QSet<long> placed;
    for (const FieldElem& p : positions)
        if (p.participant > 0)
            placed.insert(p.participant);

    CMatchesAdmin admin(m_pDoc);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (placed.contains(rows.m_ID))
            continue;
        // Each new row goes in before row 0 and pushes the earlier ones down, so the index is good
        // for this pass only, and the row's texts, check and ID must be set before the next
        // insertion.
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
        if (f.prevComp) {
            bool found = false;
            // PrevStageRank has to come first: it sets found, and the group and position are then
            // read from the row prevRows stands on.
            fill.put(row, COL_PREV_RANK, numberOrEmpty(PrevStageRank(rows, prevRows, &found)));
            fill.put(row, COL_PREV_GROUP, numberOrEmpty(found ? PrevStageGroup(prevRows, prevSubs) : 0));
            fill.put(row, COL_PREV_POSITION, numberOrEmpty(found ? ValueOf(prevRows, prevRows.m_Position) : 0));
        } else if (miniPrev && !rows.IsFieldNull(&rows.m_PrevGroupRank)) {
            fill.put(row, COL_PREV_RANK, QString::number(rows.m_PrevGroupRank));
        }
        // SetItemChecked bypasses put, so a hidden column has to be ruled out here; a null
        // Qualified shows as unchecked.
        if (f.topPlayersQualified && fill.column(COL_TOP_PLAYER) >= 0)
            list->SetItemChecked(row, fill.column(COL_TOP_PLAYER),
                                 !rows.IsFieldNull(&rows.m_Qualified) && rows.m_Qualified != 0);
        list->SetItemID(row, rows.m_ID);
    }
    return true;
}

bool CFieldLists::FillQualifiers(IDrawList* list, long subComp, const FieldListFacts& f,
                                 QList<FieldElem>& positions) const
{
    if (!list)
        return false;
    const ListFill fill{list, f.columns, kPositionsList};
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    // No presence filter as in FillEntrants: whoever holds a position is written even when absent
    // or on the waiting list.
    OpenWhere(rows,
              subComp ? QStringLiteral("SubCompID = %1").arg(subComp) : QStringLiteral("CompID = %1").arg(f.comp));
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    if (f.prevComp) {
        OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(f.prevComp));
        OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(f.prevComp));
    }
    CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    const bool areas = fill.column(COL_REGION) >= 0 || fill.column(COL_DISTRICT) >= 0;
    if (areas) {
        persons.Open();
        clubs.Open();
    }
    const bool swiss = f.kind == PLAY_MODE_SWISS;
    const int drawn = f.swissDrawn;
    const int played = f.swissPlayed;
    const QString roundFilter = QStringLiteral("Round < %1").arg(drawn);
    // The level is not asked here as it is in FillEntrants; a null PrevGroupRank leaves the cell
    // and pos.prevRank unchanged.
    const bool miniPrev = !f.prevComp && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    CMatchesAdmin admin(m_pDoc);

    QHash<long, int> indexOf;
    // Going backwards lets the lowest index win when a participant stands twice: at 2 and 5, the
    // later insert of 2 replaces 5.
    for (int i = int(positions.size()) - 1; i >= 0; --i)
        if (positions[i].participant > 0)
            indexOf.insert(positions[i].participant, i);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const auto it = indexOf.constFind(rows.m_ID);
        if (it == indexOf.constEnd())
            continue;
        // The index in positions is also the list row, so the list must already hold a row for
        // each position in the same order; nothing is inserted or cleared here.
        const int row = *it;
        FieldElem& pos = positions[row];
        list->SetItemText(row, 0, rows.m_Name);
        if (areas) {
            QString region, district;
            regionDistrictTexts(rows, persons, clubs, region, district);
            fill.put(row, COL_REGION, region);
            fill.put(row, COL_DISTRICT, district);
        }
        fill.put(row, COL_TTR, rows.IsFieldNull(&rows.m_TTRValue) ? QString() : QString::number(rows.m_TTRValue));
        PutWinsAndSeed(fill, row, rows, admin, swiss, drawn, played, roundFilter);
        if (f.prevComp) {
            bool found = false;
            const long rank = PrevStageRank(rows, prevRows, &found);
            const long group = found ? PrevStageGroup(prevRows, prevSubs) : 0;
            const long position = found ? ValueOf(prevRows, prevRows.m_Position) : 0;
            fill.put(row, COL_PREV_RANK, numberOrEmpty(rank));
            fill.put(row, COL_PREV_GROUP, numberOrEmpty(group));
            fill.put(row, COL_PREV_POSITION, numberOrEmpty(position));
            // The positions take these values only while their column is shown; with it hidden
            // they keep what they held before.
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
