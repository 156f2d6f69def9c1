/*
 * Gives the check dialog of a Swiss round its texts and its actions. Load reads rules, round,
 * names and one row per entry, and must run before anything else here has useful data. The union
 * of the rows' compare flags then decides which criteria columns appear, and titles and cells both
 * follow that one mask. Draw runs the search on the shared field object, and the pairings list is
 * read back from that field's positions, with names and ranks looked up in the loaded rows. The
 * drawn flag and the end code carry the outcome to the dialog.
 */
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwissRoundSearch.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/FieldRows.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawprev.h"
#include "stringids/swiss.h"

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;
using namespace zor::draw;

namespace {

// Field indexes of a standings row.
enum CheckField : int {
    // A criterion with two numbers takes two neighbouring indexes, won first and lost second, so
    // kFSets = 10 means won at 10 and lost at 11. The constants must stay in step with the fields
    // array in Load, which fills Row::values in this order.
    kFRankCode = 0,
    kFFineRankCode = 1,
    kFDirGames = 2,
    kFDirSets = 4,
    kFDirBalls = 6,
    kFDirTeamBalls = 8,
    kFSets = 10,
    kFBalls = 12,
    kFTeamBalls = 14,
    kFTTR = 16,
    kFCount = 17,
};

// Load and SetRelevantOnly share this registry section; if they used different ones, the stored
// choice would not be found at the next start.
const QString kCheckSection = QStringLiteral("DialogSwitzerEvaluate");

}  // namespace

using C = CSwissRoundCheck;

// The index of a column in its table is also its bit number (after the fixed columns) in
// HiddenMask and its order on screen, so moving an entry moves the column. Both tables are static,
// so the returned reference stays valid.
const QList<C::Column>& CSwissRoundCheck::Criteria(bool team)
{
    // The difference columns carry their own bit beside the "all" bit.
    static const QList<Column> individual = {
        {IDS_SWISSEVAL_COL_BHZ, 60, 0x1, 0x1, Single, kFRankCode},
        {IDS_SWISSEVAL_COL_FBHZ, 60, 0x2, 0x2, Single, kFFineRankCode},
        {IDS_SWISSEVAL_COL_DIR_GAMES, 65, 0x4, 0x4, Pair, kFDirGames},
        {IDS_SWISSEVAL_COL_DIR_SETS, 65, 0x8, 0x8, Pair, kFDirSets},
        {IDS_SWISSEVAL_COL_DIR_BALLS, 65, 0x10, 0x10, Pair, kFDirBalls},
        {IDS_SWISSEVAL_COL_ALL_SETS, 65, 0x20, 0x20, Pair, kFSets},
        {IDS_SWISSEVAL_COL_SET_DIFF, 80, 0x20 | 0x40, 0x20 | 0x40, Difference, kFSets},
        {IDS_SWISSEVAL_COL_ALL_BALLS, 80, 0x80, 0x80, Pair, kFBalls},
        {IDS_SWISSEVAL_COL_BALL_DIFF, 80, 0x80 | 0x100, 0x80 | 0x100, Difference, kFBalls},
        {IDS_SWISSEVAL_COL_TTR, 60, 0x200, 0x200, Single, kFTTR},
    };
    // For teams the same fields hold values one level higher: kFSets is shown as sets for
    // individuals but as games here. The flag bits differ too: 0x40 marks the set difference above
    // and the games of all matches here, so flags must be read with the table of the right
    // tournament kind.
    static const QList<Column> teams = {
        {IDS_SWISSEVAL_COL_BHZ, 60, 0x1, 0x1, Single, kFRankCode},
        {IDS_SWISSEVAL_COL_FBHZ, 60, 0x2, 0x2, Single, kFFineRankCode},
        {IDS_SWISSEVAL_COL_DIR_WINS, 65, 0x4, 0x4, Pair, kFDirGames},
        {IDS_SWISSEVAL_COL_DIR_GAMES, 65, 0x8, 0x8, Pair, kFDirSets},
        {IDS_SWISSEVAL_COL_DIR_SETS, 65, 0x10, 0x10, Pair, kFDirBalls},
        {IDS_SWISSEVAL_COL_DIR_BALLS, 65, 0x20, 0x20, Pair, kFDirTeamBalls},
        {IDS_SWISSEVAL_COL_ALL_GAMES, 65, 0x40, 0x40, Pair, kFSets},
        {IDS_SWISSEVAL_COL_GAME_DIFF, 80, 0x40 | 0x80, 0x40 | 0x80, Difference, kFSets},
        {IDS_SWISSEVAL_COL_ALL_SETS, 80, 0x100, 0x100, Pair, kFBalls},
        {IDS_SWISSEVAL_COL_SET_DIFF, 80, 0x100 | 0x200, 0x100 | 0x200, Difference, kFBalls},
        {IDS_SWISSEVAL_COL_ALL_BALLS, 80, 0x400, 0x400, Pair, kFTeamBalls},
        {IDS_SWISSEVAL_COL_BALL_DIFF, 80, 0x400 | 0x800, 0x800, Difference, kFTeamBalls},
        {IDS_SWISSEVAL_COL_TTR, 60, 0x1000, 0x1000, Single, kFTTR},
    };
    return team ? teams : individual;
}

// The field is used at once to get the document, so it must not be null, and it has to outlive
// this object because only the pointer is kept.
CSwissRoundCheck::CSwissRoundCheck(CSwitzerField* field, int compType)
    : m_field(field), m_doc(field->Document()), m_compType(compType)
{}

// Can be called again: rows, flag union and group name are reset before they are filled.
void CSwissRoundCheck::Load()
{
    CRegistry reg;
    m_relevantOnly = reg.GetProfileInt(kCheckSection, QStringLiteral("RelevParams"), 0) != 0;
    m_rules = m_doc->SwitzerRulesAsStored();
    m_round = m_field->GetCurrentRound();
    m_team = m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    const long comp = m_field->GetCompetition();
    const long subComp = m_field->GetSubCompetition();

    CCompetitionsSet comps(m_doc, m_doc->GetDatabase());
    OpenWhere(comps, IdCriteria(comp));
    if (!comps.IsEOF()) {
        m_compName = comps.m_Name;
        // The stored competition type replaces the one given to the constructor, which remains
        // only when the competition is not found.
        m_compType = comps.m_CompType;
    }
    m_groupName.clear();
    if (subComp) {
        CSubCompetitionsSet sub(m_doc, m_doc->GetDatabase());
        OpenWhere(sub, IdCriteria(subComp));
        if (!sub.IsEOF() && !sub.IsFieldNull(&sub.m_GroupNum))
            m_groupName = sub.m_Name;
    }

    CCompParticipantsSet rows(m_doc, m_doc->GetDatabase());
    // Before round 2 there is no earlier round to rank by, so the present entries of the
    // competition that are not on the waiting list are listed. Later rounds take the ranked
    // entries of the sub-competition in rank order.
    if (m_round <= 1)
        OpenWhere(rows, QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No").arg(comp),
                  QStringLiteral("SetPosition Is Null, SetPosition, TTRValue Desc"));
    else
        OpenWhere(rows, QStringLiteral("SubCompID = %1 And Not Rank Is NULL").arg(subComp), QStringLiteral("Rank"));
    m_rows.clear();
    m_flagsUnion = 0;
    // Takes the record member by reference because the null test works on the member's address; a
    // copy would not be recognised as a field.
    auto number = [&](short& member) -> std::pair<QString, bool> {
        if (rows.IsFieldNull(&member))
            return {QString(), true};
        return {QString::number(member), false};
    };
    for (; !rows.IsEOF(); rows.MoveNext()) {
        Row r;
        r.id = rows.m_ID;
        r.name = rows.m_Name;
        // Null flags count as 0: such a row makes no column visible, and its criteria cells are
        // blank under "relevant only".
        r.flags = rows.IsFieldNull(&rows.m_CompareFlags) ? 0 : rows.m_CompareFlags;
        m_flagsUnion |= r.flags;
        r.rank = number(rows.m_Rank).first;
        if (!rows.IsFieldNull(&rows.m_GamesOrPointsWon) && !rows.IsFieldNull(&rows.m_GamesOrPointsLost))
            r.score =
                zor::FormatString(IDS_SWISSEVAL_PAIR, int(rows.m_GamesOrPointsWon), int(rows.m_GamesOrPointsLost));
        // The order here defines the meaning of the CheckField indexes. A field added or moved
        // here needs the same change there, or columns show another criterion's numbers.
        short* fields[kFCount] = {&rows.m_RankCode,
                                  &rows.m_FineRankCode,
                                  &rows.m_DirGamesOrPointsCpWon,
                                  &rows.m_DirGamesOrPointsCpLost,
                                  &rows.m_DirSetsOrGamesCpWon,
                                  &rows.m_DirSetsOrGamesCpLost,
                                  &rows.m_DirBallsOrSetsCpWon,
                                  &rows.m_DirBallsOrSetsCpLost,
                                  &rows.m_DirTeamBallsCpWon,
                                  &rows.m_DirTeamBallsCpLost,
                                  &rows.m_SetsOrGamesWon,
                                  &rows.m_SetsOrGamesLost,
                                  &rows.m_BallsOrSetsWon,
                                  &rows.m_BallsOrSetsLost,
                                  &rows.m_TeamBallsWon,
                                  &rows.m_TeamBallsLost,
                                  &rows.m_TTRValue};
        for (short* f : fields) {
            const auto [text, null] = number(*f);
            // values and nulls grow together, so one index serves both. The separate null mark
            // lets CellOf tell a missing number from a real 0.
            r.values.append(text);
            r.nulls.append(null);
        }
        m_rows.append(r);
    }
}

// Example for individuals with a union of 0x44: 0x4 shows column 2 and 0x40 shows column 6, whose
// bits are 0x60. Column 5 needs 0x20 and stays hidden, so bits 5 and 9 are clear while the other
// bits from 3 to 12 are set.
unsigned CSwissRoundCheck::HiddenMask() const
{
    unsigned mask = 0;
    const QList<Column>& columns = Criteria(m_team);
    for (int i = 0; i < columns.size(); ++i)
        if (!(columns.at(i).columnBits & m_flagsUnion))
            mask |= 1u << (kFixedColumns + i);
    return mask;
}

QStringList CSwissRoundCheck::VisibleTitles() const
{
    QStringList titles{zor::LoadString(IDS_SWISSEVAL_COL_RANK),
                       zor::LoadString(m_team ? IDS_SWISSEVAL_COL_TEAM : IDS_SWISSEVAL_COL_PLAYER),
                       zor::LoadString(m_team ? IDS_SWISSEVAL_COL_WINS : IDS_SWISSEVAL_COL_GAMES)};
    const unsigned hidden = HiddenMask();
    const QList<Column>& columns = Criteria(m_team);
    // Skips the same columns as FillStandings; the two must agree, or titles would stand over the
    // wrong cells.
    for (int i = 0; i < columns.size(); ++i)
        if (!(hidden & (1u << (kFixedColumns + i))))
            titles << zor::LoadString(columns.at(i).title);
    return titles;
}

void CSwissRoundCheck::SetRelevantOnly(bool only)
{
    m_relevantOnly = only;
    CRegistry reg;
    reg.WriteProfileInt(kCheckSection, QStringLiteral("RelevParams"), only ? 1 : 0);
}

// With "relevant only", any shared bit is enough: flags 0x20 show the individual set difference,
// whose row bits are 0x60. A difference is won minus lost, so 9 and 7 give 2, and 7 and 9 give -2.
QString CSwissRoundCheck::CellOf(const Row& row, const Column& c) const
{
    if (m_relevantOnly && !(row.flags & c.rowBits))
        return QString();
    const int f = c.field;
    if (c.kind == Single)
        return row.values.at(f);
    // One missing half blanks the whole cell, since toInt on the empty text would give 0 and look
    // like a real result.
    if (row.nulls.at(f) || row.nulls.at(f + 1))
        return QString();
    const int won = row.values.at(f).toInt(), lost = row.values.at(f + 1).toInt();
    if (c.kind == Pair)
        return zor::FormatString(IDS_SWISSEVAL_PAIR, won, lost);
    return QString::number(won - lost);
}

void CSwissRoundCheck::FillStandings(IDrawList& list) const
{
    list.RemoveAllItems();
    const unsigned hidden = HiddenMask();
    const QList<Column>& columns = Criteria(m_team);
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows.at(r);
        const int item = list.InsertItem(r, row.rank);
        list.SetItemID(item, row.id);
        list.SetItemText(item, 1, row.name);
        list.SetItemText(item, 2, row.score);
        int column = kFixedColumns;
        for (int i = 0; i < columns.size(); ++i) {
            if (hidden & (1u << (kFixedColumns + i)))
                continue;
            // column advances only for visible criteria, so the cells close up without gaps where
            // a column is hidden.
            list.SetItemText(item, column++, CellOf(row, columns.at(i)));
        }
    }
}

int CSwissRoundCheck::Draw()
{
    // Both are reset first, so after a failed repeat FillPairings leaves the list empty instead of
    // showing the previous draw.
    m_endCode = kSwissDialogClosed;
    m_drawn = false;
    CSwissRoundSearch search(*m_field);
    int result = (m_rules & kSwissRuleByRanking) ? search.DrawByRanking() : search.DrawByScoreGroups(m_compType);
    CRegistry reg;
    const int retries =
        int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SwitzerRepeatCount"), 2));
    // Only "no new round" is tried again; a failure ends at once. Retries go by score groups even
    // when the first attempt was by ranking. With the default of 2, up to three searches run
    // before the stage is declared over.
    for (int i = 0; i < retries && result == kSwissNoNewRound; ++i)
        result = search.DrawByScoreGroups(m_compType);
    if (result == kSwissDrawn) {
        // The end code stays at "closed" after a successful draw; it becomes 1 only through
        // Accept.
        m_drawn = true;
    } else if (result == kSwissNoNewRound) {
        AfxMessageBox(zor::FormatString(IDS_SWISS_STOP_AFTER, m_round - 1), MB_OK | MB_ICONINFORMATION);
        m_endCode = kSwissStageEnded;
    } else {
        AfxMessageBox(IDS_SWISSEVAL_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    return result;
}

// Returns the rank as text, empty for an ID that is not among the loaded rows.
QString CSwissRoundCheck::RankOf(long id) const
{
    for (const Row& r : m_rows)
        if (r.id == id)
            return r.rank;
    return QString();
}

QString CSwissRoundCheck::NameOf(long id) const
{
    for (const Row& r : m_rows)
        if (r.id == id)
            return r.name;
    // Entries outside the loaded standings get their name from the competition's entries instead.
    CCompEntries entries(m_doc);
    QString rest;
    return entries.GetEntryName(id, rest);
}

void CSwissRoundCheck::FillPairings(IDrawList& list) const
{
    list.RemoveAllItems();
    if (!m_drawn)
        return;
    const QList<FieldElem>& positions = m_field->Positions();
    for (int k = 0; 2 * k < positions.size(); ++k) {
        const long a = positions.at(2 * k).participant;
        // With an odd number of positions the last game has no second one: 5 positions give k = 2
        // and index 5, which is out of range, so b becomes 0 and the game is shown as a bye.
        const long b = 2 * k + 1 < positions.size() ? positions.at(2 * k + 1).participant : 0;
        const int row = list.InsertItem(k, QString::number(k + 1));
        list.SetItemText(row, 1, a > 0 ? NameOf(a) : QString());
        if (b > 0) {
            list.SetItemText(row, 2, NameOf(b));
            list.SetItemText(row, 3, RankOf(a) + QStringLiteral(" - ") + RankOf(b));
        } else {
            // Replaces the game number written when the row was inserted. The bye has no ID above
            // 0, so only the first side's rank is shown.
            list.SetItemText(row, 0, zor::LoadString(IDS_SWISS_BYE));
            list.SetItemText(row, 3, RankOf(a));
        }
    }
}

void CSwissRoundCheck::SetWithoutCheckInFuture(bool without)
{
    auto withBit = [without](int rules) {
        return without ? rules & ~kSwissRuleWithCheck : rules | kSwissRuleWithCheck;
    };
    // The open dialog holds no lock: only the check bit changes, in the rules
    // as the file holds them now (another computer may have changed others).
    CDaoTransaction trans(m_doc->GetDatabase());
    // Requery comes before the rules are read, so that the bit is changed in the current record
    // and not in values loaded earlier.
    if (CTourneySet* set = m_doc->GetTourneySet(); set && set->IsOpen())
        set->Requery();
    m_doc->SetSwitzerRules(withBit(m_doc->SwitzerRulesAsStored()));
    trans.Commit();
    // The loaded rules get the same bit change but keep their other bits, so a repeated Draw in
    // this dialog still follows the ranking rule read by Load.
    m_rules = withBit(m_rules);
}

QString CSwissRoundCheck::Caption() const
{
    return zor::FormatString(IDS_SWISSEVAL_CAPTION, m_round);
}

// The standings are those after the previous round: when round 5 is being drawn, the title names
// round 4.
QString CSwissRoundCheck::StandingsTitle() const
{
    return zor::FormatString(IDS_SWISSEVAL_STANDINGS, m_round - 1);
}

QString CSwissRoundCheck::PairingsTitle() const
{
    return zor::FormatString(IDS_SWISSEVAL_PAIRINGS, m_round);
}
