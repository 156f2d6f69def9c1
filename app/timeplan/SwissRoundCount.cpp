/*
 * Works out how many rounds a Swiss competition may have and changes that number in the database.
 * Apply takes the present count from Range, asks GamesInUseAfter whether a reduction would hit
 * games in use, then writes the new count to the competition and its groups and adds or deletes
 * game rows to match. All of this runs inside one transaction, so the count and the rows change
 * together.
 */
#include "timeplan/SwissRoundCount.h"

#include "stringids/timeplan.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/GrpMatchSequence.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <algorithm>

namespace zor::timeplan {

SwissRoundRange CSwissRoundCount::Range(long comp) const
{
    SwissRoundRange range;
    CCompetitionsSet c(m_doc, m_doc->GetDatabase());
    c.m_strFilter = QStringLiteral("ID = %1").arg(comp);
    c.Open();
    if (c.IsEOF())
        return range;
    // The limits follow from the size of one group: 32 participants in 4 groups give 8. Without a
    // group count the whole field counts as one group.
    int m = c.m_ParticipCnt;
    if (!c.IsFieldNull(&c.m_GroupCnt) && c.m_GroupCnt > 0)
        m /= c.m_GroupCnt;
    range.found = true;
    range.minimum = CKoFieldSize::GetRoundCount(m);
    range.maximum = CGrpMatchSequence::GetRoundCount(m);
    range.current = !c.IsFieldNull(&c.m_RoundCnt) && c.m_RoundCnt > 0 ? c.m_RoundCnt : range.minimum + 2;
    // The default can exceed a small group's limit: with minimum 3 and maximum 4, a missing count
    // would give 5 and is cut to 4.
    range.current = std::min(range.current, range.maximum);
    return range;
}

int CSwissRoundCount::GamesInUseAfter(long comp, int n) const
{
    CMatches2Set games(m_doc, m_doc->GetDatabase());
    games.m_strFilter = QStringLiteral("CompID = %1 And Round > %2 And (ResultWon Is Not Null Or Table1 Is Not Null "
                                       "Or PlannedTable1 Is Not Null)")
                            .arg(comp)
                            .arg(n);
    games.Open();
    int count = 0;
    for (; !games.IsEOF(); games.MoveNext())
        ++count;
    return count;
}

bool CSwissRoundCount::Apply(long comp, int n, bool* changed)
{
    // Cleared before the first return, so a refused change reports false.
    if (changed)
        *changed = false;
    // The rounds in use are read under the write's lock: a result typed while the count was
    // chosen is never dropped with its round.
    CDaoTransaction trans(m_doc->GetDatabase());
    const SwissRoundRange range = Range(comp);
    if (!range.found || n < 1)
        return false;
    // Only a reduction can drop games, so a raise or an unchanged count needs no such test.
    if (n < range.current) {
        if (const int used = GamesInUseAfter(comp, n)) {
            // Told after the rollback: no lock is held while the user reads.
            trans.Rollback();
            AfxMessageBox(zor::FormatString(IDS_TP_SWISS_ROUNDS_PLAYED, n + 1, used), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    {
        // The braces end this recordset's life before the groups are walked.
        CCompetitionsSet c(m_doc, m_doc->GetDatabase());
        c.m_strFilter = QStringLiteral("ID = %1").arg(comp);
        c.Open();
        c.Edit();
        c.SetValue(c.m_RoundCnt, short(n));
        c.Update();
    }
    CSubCompetitionsSet subs(m_doc, m_doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(comp);
    subs.Open();
    // 0 means no key fetched yet. One key is read for the first new game and counted up from there
    // across all groups, so the counter must outlive the group loop.
    long nextId = 0;
    for (; !subs.IsEOF(); subs.MoveNext()) {
        const long sub = subs.m_ID;
        const int games = subs.m_ParticipCnt / 2;
        subs.Edit();
        subs.SetValue(subs.m_RoundCnt, short(n));
        subs.Update();
        // range still holds the count from before the write. Going from 5 to 3 deletes the group's
        // rounds 4 and 5.
        if (n < range.current) {
            CMatchesSet dropped(m_doc, m_doc->GetDatabase());
            dropped.m_strFilter =
                QStringLiteral("SubCompID = %1 And Round > %2").arg(QString::number(sub), QString::number(n));
            dropped.Open();
            // Delete leaves the removed record current, so MoveNext is needed before the next one
            // can be deleted.
            for (; !dropped.IsEOF(); dropped.MoveNext()) {
                dropped.Delete();
                if (changed)
                    *changed = true;
            }
            continue;
        }
        // Going from 5 to 7 with 8 participants in the group adds rounds 6 and 7 with 4 games
        // each. An unchanged count makes this loop empty.
        for (int round = range.current + 1; round <= n; ++round) {
            for (int num = 1; num <= games; ++num) {
                CMatchesSet set(m_doc, m_doc->GetDatabase());
                set.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3")
                                      .arg(QString::number(sub), QString::number(round), QString::number(num));
                set.Open();
                // A game already stored under this round and number is kept, so no duplicate
                // arises and changed is not set for it.
                if (!set.IsEOF())
                    continue;
                if (nextId == 0)
                    nextId = set.GetNextKeyID();
                set.AddNew();
                set.SetValue(set.m_ID, nextId++);
                set.SetValue(set.m_SubCompID, sub);
                set.SetValue(set.m_Round, short(round));
                set.SetValue(set.m_MatchNum, short(num));
                set.Update();
                if (changed)
                    *changed = true;
            }
        }
    }
    // The round count of the competition, and the time plan's games.
    m_doc->AnnounceChange(hint::Competitions | hint::sender::TimePlan);
    trans.Commit();
    return true;
}

}  // namespace zor::timeplan
