/*
 * Maps the rows of a line-up to the position fields of a [TeamSelections] record and builds
 * lookup, comparison and storage on that mapping. Reading and writing share one row-to-field
 * function, so what is written with a layout reads back as the same rows. Store is the full path:
 * it checks the rules, looks for an equal record and adds one only if there is none. Add and
 * Overwrite need a document with an open database, while the lookups answer with false or 0
 * without one.
 */
#include "games/lineups/LineupRecords.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"

#include <array>

using namespace zor::matchadmin;

namespace zor::lineups {

namespace {

// The record's position fields in row order: singles 1-6, then pairs 1-5 with two each.
std::array<long*, 16> LineupFields(CTeamSelectionsSet& s)
{
    return {&s.m_Single1_ID,  &s.m_Single2_ID,  &s.m_Single3_ID,  &s.m_Single4_ID,  &s.m_Single5_ID,  &s.m_Single6_ID,
            &s.m_Double1_ID1, &s.m_Double1_ID2, &s.m_Double2_ID1, &s.m_Double2_ID2, &s.m_Double3_ID1, &s.m_Double3_ID2,
            &s.m_Double4_ID1, &s.m_Double4_ID2, &s.m_Double5_ID1, &s.m_Double5_ID2};
}

// Field index of a row: singles n at n-1, pair k (mixed pairs after the doubles) at 6 + 2(k-1).
int LineupFieldOfRow(const CLineupLayout& layout, int row)
{
    // With 4 singles, rows 0-3 use indexes 0-3 and row 4, the first player of the first double,
    // jumps to index 6 (Double1_ID1). The field array ends at index 15, which limits a layout to 6
    // singles and 5 pairs.
    const int s = layout.Counts().singles;
    return row < s ? row : 6 + (row - s);
}

}  // namespace

std::vector<long> ReadLineupRows(CTeamSelectionsSet& set, const CLineupLayout& layout)
{
    const auto fields = LineupFields(set);
    std::vector<long> rows(size_t(layout.RowCount()), 0);
    for (int r = 0; r < layout.RowCount(); ++r) {
        long* field = fields[size_t(LineupFieldOfRow(layout, r))];
        // Null becomes 0 here, which is what lets FindSame compare whole vectors with ==.
        rows[size_t(r)] = set.IsFieldNull(field) ? 0 : *field;
    }
    return rows;
}

void WriteLineupRows(CTeamSelectionsSet& set, const CLineupLayout& layout, const std::vector<long>& rows)
{
    const auto fields = LineupFields(set);
    // A row beyond the end of a short vector is written as 0, so it empties that position instead
    // of leaving the old player.
    for (int r = 0; r < layout.RowCount(); ++r)
        set.SetValue(*fields[size_t(LineupFieldOfRow(layout, r))], r < int(rows.size()) ? rows[size_t(r)] : 0L);
}

bool CLineupRecords::Read(long id, const CLineupLayout& layout, std::vector<long>& rows) const
{
    // Sized before the first exit, so after a false return the caller still holds an empty line-up
    // of the right length.
    rows.assign(size_t(layout.RowCount()), 0);
    if (!m_doc || !m_doc->GetDatabase() || id <= 0)
        return false;
    CTeamSelectionsSet set(m_doc, m_doc->GetDatabase());
    OpenWhere(set, IdCriteria(id));
    if (set.IsEOF())
        return false;
    rows = ReadLineupRows(set, layout);
    return true;
}

long CLineupRecords::FindSame(const CLineupLayout& layout, const std::vector<long>& rows) const
{
    if (!m_doc || !m_doc->GetDatabase())
        return 0;
    // Compared here, not by criteria: a null position equals an empty one.
    CTeamSelectionsSet set(m_doc, m_doc->GetDatabase());
    // The first equal record in ID order wins, so repeated searches settle on the same record.
    OpenWhere(set, QString(), QStringLiteral("ID"));
    for (; !set.IsEOF(); set.MoveNext())
        if (ReadLineupRows(set, layout) == rows)
            return set.m_ID;
    return 0;
}

bool CLineupRecords::IsUsedByTeamMatch(long id) const
{
    if (!m_doc || !m_doc->GetDatabase() || id <= 0)
        return false;
    CMatchesSet matches(m_doc, m_doc->GetDatabase());
    // A match refers to line-ups in two fields, and one record may stand in either.
    OpenWhere(matches, QStringLiteral("TeamSelectionID1 = %1 Or TeamSelectionID2 = %1").arg(id));
    return !matches.IsEOF();
}

long CLineupRecords::Add(long teamID, const CLineupLayout& layout, const std::vector<long>& rows) const
{
    CTeamSelectionsSet set(m_doc, m_doc->GetDatabase());
    set.Open();
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.SetValue(set.m_ID, id);
    set.SetValue(set.m_TeamID, teamID);
    WriteLineupRows(set, layout, rows);
    set.Update();
    return id;
}

bool CLineupRecords::Overwrite(long id, const CLineupLayout& layout, const std::vector<long>& rows) const
{
    CTeamSelectionsSet set(m_doc, m_doc->GetDatabase());
    OpenWhere(set, IdCriteria(id));
    if (set.IsEOF() || !EditRow(set))
        return false;
    WriteLineupRows(set, layout, rows);
    set.Update();
    return true;
}

long CLineupRecords::Store(long teamID, const CLineupLayout& layout, const std::vector<long>& rows,
                           bool noDoubles) const
{
    // An incomplete line-up also ends here; WriteLineups turns the 0 into a null reference in the
    // match.
    if (layout.Check(rows, noDoubles) != LineupCheck::Valid)
        return 0;
    if (const long same = FindSame(layout, rows))
        return same;
    return Add(teamID, layout, rows);
}

long CLineupRecords::StandardOf(long teamID) const
{
    if (!m_doc || teamID <= 0)
        return 0;
    CMatchesAdmin admin(m_doc);
    return admin.TeamGames().GetStandardTeam(teamID);
}

}  // namespace zor::lineups
