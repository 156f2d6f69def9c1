#include "drawsheets/KoSheetLoader.h"

#include "document/ZorDoc.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "StringIds.h"

#include <cmath>

namespace zor::drawsheets {

bool CKoSheetLoader::LoadKoPlan(long compID, long subCompID, long hint)
{
    CZorDoc* doc = m_loader.Doc();
    int entrants = 0;
    {
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), subCompID);
        sub.Open();
        if (sub.IsEOF()) {
            m_d.m_FieldSize = m_d.m_RoundCnt = 0;
            m_d.ClearTables();
            return false;
        }
        m_d.m_FirstPlace = sub.IsFieldNull(&sub.m_FirstPlace) ? m_d.m_RankOffset + 1 : sub.m_FirstPlace + m_d.m_RankOffset;
        entrants = sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : sub.m_ParticipCnt;
    }
    if (entrants <= 2)
        m_d.m_bThirdPlace = false;
    const int F = entrants > 0 ? CKoFieldSize::GetKoFieldSize(entrants) : 0;
    if (F <= 0) {
        // Above the largest bracket there is no bracket size to size the tables by.
        if (F < 0)
            m_d.m_LoadMessage = zor::FormatString(IDS_PLAN_FIELD_TOO_LARGE, entrants);
        m_d.m_FieldSize = m_d.m_RoundCnt = 0;
        m_d.ClearTables();
        return false;
    }
    const int R = int(std::log10(double(F)) / std::log10(2.0) + 0.01);
    m_d.m_FieldSize = F;
    m_d.m_RoundCnt = R;
    const bool third = m_d.m_bThirdPlace && F > 2;
    const int N = 2 * F - 1 + (third ? 3 : 0);
    const int G = N / 2 - (third ? 1 : 0);
    m_d.ResizePositions(N);
    m_d.ResizeGames(G);
    m_d.m_Notes1 = QStringList(QList<QString>(F));
    m_loader.RecomputeSums(compID, subCompID, kKoPlan, hint);

    CSheetTexts texts(doc, kKoPlan);
    CMatchesAdmin admin(doc);
    CCompParticipantsSet entries(doc, doc->GetDatabase());
    entries.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
    entries.Open();
    CMatchesSet all(doc, doc->GetDatabase());
    all.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), subCompID);
    all.Open();
    CMatchesSet g(doc, doc->GetDatabase());
    g.m_strFilter = all.m_strFilter;
    g.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
    g.Open();

    const bool mainBracket = m_d.m_FirstPlace == 1;
    int p = -1, k = 0, w = F, t = N - 3;
    for (; !g.IsEOF(); g.MoveNext(), ++k) {
        const bool played = !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost);
        const long ref1 = g.IsFieldNull(&g.m_RefID1) ? 0 : g.m_RefID1;
        const long ref2 = g.IsFieldNull(&g.m_RefID2) ? 0 : g.m_RefID2;
        if (k < G) {
            if (ref1 && ref2)
                m_d.m_GameIDs[k] = g.m_ID;
            if (!g.IsFieldNull(&g.m_Table1))
                m_d.m_Tables[k] = CSheetTexts::GetTablesText(g);
            if (!g.IsFieldNull(&g.m_PlannedTable1) && !played)
                m_d.m_StartTimes[k] = texts.GetStartTimeText(g);
        }
        const int round = g.m_Round;
        const long winner = admin.GetWinnerID(&g);
        QList<long> sides = {ref1, ref2};
        const bool last = (g.IsFieldNull(&g.m_WinnerMatchID) || g.m_WinnerMatchID == 0) &&
                          (g.IsFieldNull(&g.m_LooserMatchID) || g.m_LooserMatchID == 0);
        if (last)
            sides << winner;
        for (long id : sides) {
            ++p;
            if (p >= N || id <= 0 || !entries.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), id)))
                continue;
            m_d.m_PartIDs[p] = id;
            m_d.m_Names[p] = texts.GetEntryName(entries);
            if (round == 1 && mainBracket)
                m_d.m_PosTexts[p] = CSheetTexts::GetEntryClub(entries);
        }
        int& slot = round < 0 ? t : w;
        if (slot < N) {
            if (winner > 0)
                m_d.m_PosTexts[slot] = texts.GetRoundResultText(round, winner, all);
            ++slot;
        }
        if (third && round == R - 1 && t < N) {
            const long loser = admin.GetLooserID(&g);
            if (loser > 0)
                m_d.m_PosTexts[t] = texts.GetRoundResultText(round, loser, all);
            ++t;
        }
    }
    return true;
}

}  // namespace zor::drawsheets
