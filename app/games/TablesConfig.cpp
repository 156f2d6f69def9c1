/*
 * Reads and saves the table settings of a tournament: number range, tables per team match and
 * automatic numbering. Save compares the edited values with the initial ones, writes the
 * differences and returns them as hint bits. Check and Save leave the range rules to CGameOptions.
 * The document changes run inside one transaction, and the user's profile value follows after the
 * commit.
 */
#include "games/TablesConfig.h"

#include "games/GameOptions.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

namespace gameopts {

namespace {

bool tcOnRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

}  // namespace

bool CTablesConfig::IsTeam() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

TablesValues CTablesConfig::Read() const
{
    TablesValues v;
    if (m_pDoc && m_pDoc->GetDatabase()) {
        CTablesSet set(m_pDoc, m_pDoc->GetDatabase());
        // The sort makes the first record the lowest number and the last one the highest; gaps do
        // not show, so tables 1, 2 and 5 read as 1 to 5.
        set.m_strSort = QStringLiteral("TableNum");
        set.Open();
        if (!set.IsEOF()) {
            v.first = int(set.m_TableNum);
            while (!set.IsEOF()) {
                v.last = int(set.m_TableNum);
                set.MoveNext();
            }
        }
        if (IsTeam())
            v.tablesPerMatch = m_pDoc->GetTablesPerMatch();
    }
    v.autoNumbering = CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 0) != 0;
    return v;
}

QString CTablesConfig::Check(const TablesValues& shown) const
{
    return CGameOptions(m_pDoc, PageKind::Common).CheckTables(shown.first, shown.last);
}

long CTablesConfig::Save(const TablesValues& shown, const TablesValues& initial, bool* ok)
{
    if (ok)
        *ok = true;
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return 0;
    long hintWord = 0;
    const bool rangeChanged = shown.first != initial.first || shown.last != initial.last;
    const bool perMatchChanged = IsTeam() && shown.tablesPerMatch != initial.tablesPerMatch;
    const bool autoChanged = shown.autoNumbering != initial.autoNumbering;
    {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // The range goes first because it can be refused: the return then comes before the other
        // settings, the announcement, the commit and the profile write.
        if (rangeChanged) {
            if (!CGameOptions(m_pDoc, PageKind::Common).RebuildTables(shown.first, shown.last)) {
                if (ok)
                    *ok = false;
                return 0;
            }
            hintWord |= kTableRangeHint;
        }
        if (perMatchChanged) {
            m_pDoc->SetTablesPerMatch(shown.tablesPerMatch);
            hintWord |= kTablesPerMatchHint;
        }
        CTourneySet* set = m_pDoc->GetTourneySet();
        if (autoChanged && tcOnRecord(set)) {
            const long flags = set->IsFieldNull(&set->m_Flags2) ? 0 : set->m_Flags2;
            // Just the one bit changes and the others are kept: 6 becomes 7 when switched on, 7
            // becomes 6 when switched off.
            const long now = shown.autoNumbering ? (flags | flags2::AutoTableMode) : (flags & ~flags2::AutoTableMode);
            set->Edit();
            set->SetValue(set->m_Flags2, now);
            set->Update();
        }
        if (autoChanged)
            hintWord |= kCallableHint;
        if (hintWord)
            m_pDoc->AnnounceChange(hintWord);
        trans.Commit();
    }
    if (autoChanged)
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"),
                                    shown.autoNumbering ? 1 : 0);
    return hintWord;
}

}  // namespace gameopts
