/*
 * Keeps one team's line-up as person IDs by row and answers the dialogs' questions about it. Setup
 * has to come first: it sizes the row vector to the layout, and the row loops rely on the two
 * having the same length. Names are not stored but looked up from the IDs through the team's
 * players, and typed names are turned back into IDs the same way. The layout decides the rules;
 * the code here adds names, changes to the rows and messages.
 */
#include "games/lineups/LineupSide.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/lineups.h"

namespace zor::lineups {

void CLineupSide::Setup(const CLineupLayout& layout, CTeamPlayers players)
{
    m_layout = layout;
    m_players = std::move(players);
    m_rows.assign(size_t(m_layout.RowCount()), 0);
}

void CLineupSide::SetRows(const std::vector<long>& rows)
{
    for (int r = 0; r < m_layout.RowCount(); ++r)
        m_rows[size_t(r)] = r < int(rows.size()) ? rows[size_t(r)] : 0;
}

long CLineupSide::At(int row) const
{
    return m_layout.IsRow(row) ? m_rows[size_t(row)] : 0;
}

void CLineupSide::Set(int row, long person)
{
    if (m_layout.IsRow(row))
        m_rows[size_t(row)] = person;
}

void CLineupSide::Clear(int row)
{
    Set(row, 0);
}

bool CLineupSide::IsEmpty() const
{
    // Goes by the shown names, so a row with a person who has left the team counts as empty, while
    // Check still receives that ID.
    for (int r = 0; r < m_layout.RowCount(); ++r)
        if (!NameOf(r).isEmpty())
            return false;
    return true;
}

QString CLineupSide::NameOf(int row) const
{
    return m_players.TextOf(At(row));
}

QString CLineupSide::TtrOf(int row) const
{
    if (!m_layout.IsRow(row) || m_layout.SectionOf(row) != Section::Singles)
        return QString();
    const TeamPlayer* p = m_players.ById(At(row));
    return p ? p->ttr : QString();
}

void CLineupSide::ReadNames(const QStringList& names)
{
    for (int r = 0; r < m_layout.RowCount(); ++r) {
        // A list shorter than the layout yields empty strings, so the remaining rows become 0.
        const TeamPlayer* p = m_players.ByText(names.value(r).trimmed());
        m_rows[size_t(r)] = p ? p->id : 0;
    }
}

std::vector<TeamPlayer> CLineupSide::Candidates(int row) const
{
    std::vector<TeamPlayer> offered;
    if (!m_layout.IsRow(row))
        return offered;
    const CLineupLayout::CandidateRule rule = m_layout.Candidates(row);
    // Collected as texts, so a player with the same text as a taken one is left out as well. A
    // rule with last before first takes nothing.
    QStringList taken;
    for (int r = rule.first; r <= rule.last; ++r)
        taken << NameOf(r);
    for (const TeamPlayer& p : m_players.All()) {
        if ((rule.sex == SexRule::MenOnly && !p.male) || (rule.sex == SexRule::WomenOnly && p.male))
            continue;
        if (taken.contains(p.text))
            continue;
        offered.push_back(p);
    }
    return offered;
}

CLineupSide::NameCheck CLineupSide::CheckName(int row, const QString& text) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return NameCheck::Accepted;
    if (!m_players.ByText(name))
        return NameCheck::Invalid;
    // A row outside the layout has no section to search, so a known name is enough. Twice
    // therefore comes back only for a real row, and AcceptName can ask for its section.
    if (!m_layout.IsRow(row))
        return NameCheck::Accepted;
    const Section section = m_layout.SectionOf(row);
    for (int r = m_layout.FirstRow(section); r <= m_layout.LastRow(section); ++r)
        if (r != row && NameOf(r) == name)
            return NameCheck::Twice;
    return NameCheck::Accepted;
}

bool CLineupSide::AcceptName(int row, const QString& text) const
{
    switch (CheckName(row, text)) {
    case NameCheck::Invalid:
        AfxMessageBox(zor::FormatString(IDS_LINEUP_INVALID_NAME, text.trimmed()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    case NameCheck::Twice:
        AfxMessageBox(zor::LoadString(TwiceMessageOf(m_layout.SectionOf(row))), MB_OK | MB_ICONEXCLAMATION);
        return false;
    default: return true;
    }
}

LineupCheck CLineupSide::Check(bool noDoubles, bool showMessage) const
{
    const LineupCheck check = m_layout.Check(m_rows, noDoubles);
    // An incomplete line-up has no message, so the caller gets a failed check without the user
    // seeing anything.
    if (showMessage && MessageOf(check) != 0)
        AfxMessageBox(zor::LoadString(MessageOf(check)), MB_OK | MB_ICONEXCLAMATION);
    return check;
}

bool CLineupSide::Drop(int source, int target)
{
    switch (m_layout.Drop(m_rows, source, target)) {
    case DropAction::Exchange: std::swap(m_rows[size_t(source)], m_rows[size_t(target)]); return true;
    // The source keeps its player, because the same person may stand in two different sections.
    case DropAction::Copy: m_rows[size_t(target)] = m_rows[size_t(source)]; return true;
    default: return false;
    }
}

void CLineupSide::SwapAll(CLineupSide& other)
{
    // The layouts stay where they are, so both sides must have been set up with the same one for
    // the swapped rows to fit.
    std::swap(m_players, other.m_players);
    m_rows.swap(other.m_rows);
}

}  // namespace zor::lineups
