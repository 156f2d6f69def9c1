/*
 * Fills the slot and cell tables of a double-elimination sheet in one running order, so that a
 * position or game can be found by arithmetic alone. sizeTables derives the bracket sizes and
 * sizes the tables; then the main bracket, the losers' bracket and the finals are read in that
 * order, each continuing the counters p and k in Walk where the one before stopped. The placement
 * games set both counters anew. A bracket of 8 has slots 0 to 14 for the main bracket, 15 to 28
 * for the losers, 29 to 31 for the finals and 32 to 37 for placement.
 */
#include "drawsheets/DoubleKoSheetLoader.h"

#include "document/ZorDoc.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"

#include <cmath>
#include <functional>

namespace zor::drawsheets {

namespace {

// A game with only one of the two results entered still counts as not played.
bool dkoPlayed(const CMatchesSet& g)
{
    return !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost);
}

// ref has to be the member of g itself, passed by reference: IsFieldNull identifies the field by
// its address, so a copy would not work. A null reference becomes 0, which entrySlot rejects.
long dkoRef(const CMatchesSet& g, const long& ref)
{
    return g.IsFieldNull(&ref) ? 0 : ref;
}

}  // namespace

// Fields whose condition fails are left alone, so a cell keeps what ResizeGames put there. A
// planned start time is shown only until the game has both results, and GameID is set only once
// both sides are known.
void CDoubleKoSheetLoader::gameSlot(int k, const CMatchesSet& g, CSheetTexts& texts)
{
    if (k < 0 || k >= m_d.m_Cells.size())
        return;
    m_d.m_ShownGames.insert(g.m_ID, ShownGame::Of(g));
    if (!g.IsFieldNull(&g.m_Table1))
        m_d.m_Cells[k].Table = CSheetTexts::GetTablesText(g);
    if (!g.IsFieldNull(&g.m_PlannedTable1) && !dkoPlayed(g))
        m_d.m_Cells[k].StartTime = texts.GetStartTimeText(g);
    if (dkoRef(g, g.m_RefID1) && dkoRef(g, g.m_RefID2))
        m_d.m_Cells[k].GameID = g.m_ID;
}

// On success the entries set stands on the entry found, and loadMainBracket relies on that when it
// reads the club. PosText is not touched, so a text written earlier or later for the same slot
// survives.
bool CDoubleKoSheetLoader::entrySlot(int p, long id, CCompParticipantsSet& entries, CSheetTexts& texts)
{
    if (p < 0 || p >= m_d.m_Slots.size() || id <= 0)
        return false;
    if (!entries.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), id)))
        return false;
    m_d.m_Slots[p].PartID = id;
    m_d.m_Slots[p].Name = texts.GetEntryName(entries);
    return true;
}

// What the steps of one load share: the sizes of the bracket, the look-ups and the running slots.
struct CDoubleKoSheetLoader::Walk
{
    CZorDoc* doc = nullptr;
    long subCompID = 0;
    int entrants = 0;
    int F = 0;  // the bracket size
    int R = 0;  // rounds of the main bracket
    int L = 0;  // rounds of the losers' bracket
    int N = 0;  // positions of the sheet
    CSheetTexts* texts = nullptr;
    CMatchesAdmin* admin = nullptr;
    CCompParticipantsSet* entries = nullptr;
    std::function<QString(int, long)> resultOf;
    int p = -1;  // the last position filled
    int k = 0;   // the next game slot
};

bool CDoubleKoSheetLoader::LoadDoubleKoPlan(long compID)
{
    // walk points to objects local to this method, and resultOf captures two of them by reference,
    // so it must not outlive the call.
    Walk walk;
    walk.doc = m_loader.Doc();
    if (!sizeTables(compID, walk))
        return false;
    m_loader.SumsBeforeReading(compID, walk.subCompID, kDoubleKoPlan);
    // False here does not mean that the load failed: the sums are done and no bracket was asked
    // for.
    if (m_loader.StandingsOnly())
        return false;
    CZorDoc* doc = walk.doc;
    CSheetTexts texts(doc, kDoubleKoPlan);
    CMatchesAdmin admin(doc);
    CCompParticipantsSet entries(doc, doc->GetDatabase());
    entries.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), walk.subCompID);
    entries.m_strSort = QStringLiteral("Position");
    entries.Open();
    CMatchesSet all(doc, doc->GetDatabase());
    all.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), walk.subCompID);
    all.Open();
    walk.texts = &texts;
    walk.admin = &admin;
    walk.entries = &entries;
    walk.resultOf = [&](int round, long id) { return id > 0 ? texts.GetRoundResultText(round, id, all) : QString(); };
    // The first three loaders share the running p and k, so changing their order would put every
    // later name into a wrong slot.
    loadMainBracket(walk);
    loadLosersBracket(walk);
    loadFinals(walk);
    loadPlacementGames(walk);
    return true;
}

bool CDoubleKoSheetLoader::sizeTables(long compID, Walk& walk)
{
    CZorDoc* doc = walk.doc;
    long subCompID = 0;
    int entrants = 0;
    {
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        sub.Open();
        if (!sub.IsEOF()) {
            subCompID = sub.m_ID;
            entrants = sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : sub.m_ParticipCnt;
        }
    }
    const int F = entrants > 0 ? CKoFieldSize::GetKoFieldSize(entrants) : 0;
    if (subCompID == 0 || F <= 0) {
        // A field above the largest bracket has no bracket size: nothing to size the tables by.
        if (F < 0)
            m_loader.Outcome().m_LoadMessage = zor::FormatString(IDS_PLAN_FIELD_TOO_LARGE, entrants);
        m_d.m_FieldSize = m_d.m_RoundCnt = m_d.m_LoserRoundCnt = 0;
        m_d.ClearTables();
        return false;
    }
    // The 0.01 keeps a quotient such as 2.9999999 from being cut down to 2: F = 8 has to give R =
    // 3.
    const int R = int(std::log10(double(F)) / std::log10(2.0) + 0.01);
    // F = 8 gives 4 losers' rounds; F = 2 gives none.
    const int L = std::max(2 * R - 2, 0);
    m_d.m_FieldSize = F;
    m_d.m_RoundCnt = R;
    m_d.m_LoserRoundCnt = L;
    m_d.m_MaxGroupSize = entrants;
    m_d.m_SubCompID = subCompID;
    if (entrants <= 4)
        m_d.m_bPlacementGames = false;
    // Each placement game takes three positions, its two sides and its winner. F = 8 with both
    // games gives N = 38 and 19 game cells, the last two being the placement games.
    const int N = 4 * F + (m_d.m_bPlacementGames ? 6 : 0);
    m_d.ResizePositions(N);
    m_d.ResizeGames(N / 2);
    walk.subCompID = subCompID;
    walk.entrants = entrants;
    walk.F = F;
    walk.R = R;
    walk.L = L;
    walk.N = N;
    return true;
}

void CDoubleKoSheetLoader::loadMainBracket(Walk& walk)
{
    int w = walk.F;
    CMatchesSet g(walk.doc, walk.doc->GetDatabase());
    g.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld And Round > 0 And Round < 100"), walk.subCompID);
    g.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    g.Open();
    for (; !g.IsEOF(); g.MoveNext(), ++walk.k) {
        gameSlot(walk.k, g, *walk.texts);
        const int round = g.m_Round;
        const long winner = walk.admin->GetWinnerID(&g);
        const long loser = walk.admin->GetLooserID(&g);
        struct Side
        {
            long id;
            bool loser;
        };
        QList<Side> sides = {{dkoRef(g, g.m_RefID1), false}, {dkoRef(g, g.m_RefID2), false}};
        // The last main round also fills the slot of the bracket's winner: for F = 8, seven games
        // of two sides and this one make 15 slots.
        if (round == walk.R)
            sides << Side{winner, false};
        // With F = 2 there are no losers' rounds, so the loser of the only game goes straight into
        // slots 3 and 4, which the losers' bracket would otherwise fill with its winner.
        if (walk.F == 2)
            sides << Side{loser, true} << Side{loser, true};
        for (const Side& side : sides) {
            ++walk.p;
            if (!entrySlot(walk.p, side.id, *walk.entries, *walk.texts))
                continue;
            if (round == 1)
                m_d.m_Slots[walk.p].PosText =
                    side.loser ? walk.resultOf(1, side.id) : CSheetTexts::GetEntryClub(*walk.entries);
        }
        // w runs beside the games: the winner of game k stands in slot F + k, so game 0 of 8
        // writes its result into slot 8. With F = 2 this comes after the sides on purpose, as it
        // replaces the club just written into slot 2.
        if (w < walk.N)
            m_d.m_Slots[w].PosText = walk.resultOf(round, winner);
        ++w;
    }
}

// Round -1 first.
void CDoubleKoSheetLoader::loadLosersBracket(Walk& walk)
{
    int q = 4 * walk.F;
    CMatchesSet g(walk.doc, walk.doc->GetDatabase());
    g.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld And Round < 0 And Round > -100"), walk.subCompID);
    g.m_strSort = QStringLiteral("Round Desc, MatchNum Asc");
    g.Open();
    for (; !g.IsEOF(); g.MoveNext(), ++walk.k) {
        gameSlot(walk.k, g, *walk.texts);
        const int t = -g.m_Round;
        const long winner = walk.admin->GetWinnerID(&g);
        const long loser = walk.admin->GetLooserID(&g);
        struct Side
        {
            long id;
            int rho;
        };
        // The rounds in which the two sides earned their place here, whose results stand under the
        // names. In round -1 both lost in main round 1; in an odd round after that both won in the
        // losers' round before. In round -4 the first side comes from round -3 and the second lost
        // in main round 3.
        int rho1 = 1, rho2 = 1;
        if (t > 1 && t % 2 == 1)
            rho1 = rho2 = -(t - 1);
        else if (t > 1) {
            rho1 = -(t - 1);
            rho2 = t / 2 + 1;  // comes down from the main round
        }
        QList<Side> sides = {{dkoRef(g, g.m_RefID1), rho1}, {dkoRef(g, g.m_RefID2), rho2}};
        // The bracket's winner takes two slots, one as the end of this bracket and one as a side
        // of the first final.
        if (t == walk.L)
            sides << Side{winner, -t} << Side{winner, -t};
        for (const Side& side : sides) {
            ++walk.p;
            if (entrySlot(walk.p, side.id, *walk.entries, *walk.texts))
                m_d.m_Slots[walk.p].PosText = walk.resultOf(side.rho, side.id);
        }
        // The losers of these two rounds meet in the placement games. Only their result is written
        // here; the names follow in loadPlacementGames. For F = 8, q runs 32, 33, 35, 36, leaving
        // out 34, the slot for the winner of the first game.
        if (m_d.m_bPlacementGames && t >= walk.L - 3 && t <= walk.L - 2 && q < walk.N) {
            m_d.m_Slots[q].PosText = walk.resultOf(-t, loser);
            q = q == 4 * walk.F + 1 ? 4 * walk.F + 3 : q + 1;
        }
    }
}

void CDoubleKoSheetLoader::loadFinals(Walk& walk)
{
    m_d.m_bSecondFinal = false;
    CMatchesSet g(walk.doc, walk.doc->GetDatabase());
    g.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld And Round > 100"), walk.subCompID);
    g.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    g.Open();
    for (; !g.IsEOF(); g.MoveNext(), ++walk.k) {
        gameSlot(walk.k, g, *walk.texts);
        const int round = g.m_Round;
        // The first final fills two slots, since both its players may meet again; round 102 adds
        // only its winner.
        QList<long> sides = {walk.admin->GetWinnerID(&g)};
        if (round == 102)
            m_d.m_bSecondFinal = true;
        else
            sides << walk.admin->GetLooserID(&g);
        for (long id : sides) {
            ++walk.p;
            if (entrySlot(walk.p, id, *walk.entries, *walk.texts))
                m_d.m_Slots[walk.p].PosText = walk.resultOf(round, id);
        }
    }
}

// Place 7 before place 5.
void CDoubleKoSheetLoader::loadPlacementGames(Walk& walk)
{
    if (!m_d.m_bPlacementGames || walk.entrants <= 4)
        return;
    // Fewer than 7 entrants play for place 5 only, so the first game's three slots and its cell
    // are skipped. p and k are set from the table sizes because a missing second final would leave
    // them short.
    const bool one = walk.entrants < 7;
    walk.p = (one ? 4 * walk.F + 3 : 4 * walk.F) - 1;
    walk.k = walk.N / 2 - (one ? 1 : 2);
    CMatchesSet g(walk.doc, walk.doc->GetDatabase());
    g.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld And Round < -100"), walk.subCompID);
    g.m_strSort = QStringLiteral("Round Desc, MatchNum Asc");
    g.Open();
    for (; !g.IsEOF(); g.MoveNext(), ++walk.k) {
        gameSlot(walk.k, g, *walk.texts);
        const long winner = walk.admin->GetWinnerID(&g);
        const long sides[3] = {dkoRef(g, g.m_RefID1), dkoRef(g, g.m_RefID2), winner};
        for (int i = 0; i < 3; ++i) {
            ++walk.p;
            // The two sides keep the result text that loadLosersBracket wrote; only the winner
            // gets the result of this game.
            if (entrySlot(walk.p, sides[i], *walk.entries, *walk.texts) && i == 2)
                m_d.m_Slots[walk.p].PosText = walk.resultOf(g.m_Round, winner);
        }
    }
}

}  // namespace zor::drawsheets
