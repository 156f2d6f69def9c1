/*
 * Fills the sheet's slot and game tables for a single-elimination bracket from the stored games.
 * LoadKoPlan settles the field size, sizes the tables by it and then walks the games once in
 * bracket order, while running indexes decide which slot each side, winner's result and semi-final
 * loser falls into. This works only as long as the sort order of the games and the slot layout
 * agree. For a bracket that plays for a lower place, PlacementOrigins adds to the first-round
 * slots the game each entrant lost and its result. A bracket of one entrant takes a path of its
 * own.
 */
#include "drawsheets/KoSheetLoader.h"

#include "document/ZorDoc.h"
#include "drawfields/KoField.h"
#include "drawfields/KoFieldPreview.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawprev.h"
#include "stringids/drawsheets.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace zor::drawsheets {

namespace {

// Where the entrants of a placement bracket come from: the games of the
// feeding bracket whose losers move into a first-round game here.
class PlacementOrigins
{
public:
    PlacementOrigins(CZorDoc* doc, long feeder, CSheetTexts& texts, CMatchesAdmin& admin)
        : m_pDoc(doc), m_texts(texts), m_admin(admin), m_games(doc, doc->GetDatabase())
    {
        // A feeder that is not found leaves m_open false, and Label then returns without touching
        // the slots.
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), feeder);
        sub.Open();
        if (sub.IsEOF())
            return;
        // Round names depend on the bracket size, so the feeder's own size is kept; the size of
        // the bracket being loaded would name its rounds wrongly.
        m_feederSize = CKoFieldSize::GetKoFieldSize(sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : sub.m_ParticipCnt);
        m_feederLabel = CSubKoFieldPreview::LabelOfName(sub.m_Name);
        m_games.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), feeder);
        m_games.Open();
        m_open = true;
    }

    // Origin labels and lost results of the two first-round slots from
    // first on, fed into the game; slots without a feeding game stay empty.
    void Label(long gameID, int first, int fieldSize, SheetFacts& d)
    {
        if (!m_open)
            return;
        CMatchesSet feeding(m_pDoc, m_pDoc->GetDatabase());
        feeding.m_strFilter = zor::Sprintf(QStringLiteral("LooserMatchID = %ld"), gameID);
        feeding.m_strSort = QStringLiteral("MatchNum");
        feeding.Open();
        QList<long> ids;
        QList<int> numbers;
        for (; !feeding.IsEOF(); feeding.MoveNext()) {
            ids << feeding.m_ID;
            numbers << feeding.m_MatchNum;
        }
        // Zero marks a side without a feeding game. A single feeding game goes by its number, odd
        // to the upper slot and even to the lower: 3 gives (3 + 1) % 2 = 0, 4 gives 1.
        long bySide[2] = {0, 0};
        if (ids.size() >= 2) {
            // The first feeding game sends its loser to the upper slot, the last to the lower.
            bySide[0] = ids.first();
            bySide[1] = ids.last();
        } else if (ids.size() == 1) {
            // Beside a bye: the feeding games are dealt out in pairs by number;
            // a bracket of one has its only slot.
            bySide[fieldSize == 1 ? 0 : (numbers.first() + 1) % 2] = ids.first();
        }
        for (int side = 0; side < 2; ++side) {
            const int slot = first + side;
            if (slot >= fieldSize || slot >= d.m_Slots.size())
                continue;
            // Cleared before the lookup, so a side without a feeding game keeps no earlier note;
            // its PosText is left as it is.
            d.m_Slots[slot].Note1.clear();
            if (bySide[side] == 0 || !m_games.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), bySide[side])))
                continue;
            // FindFirst has left m_games on the feeding game; the reads below and the loser lookup
            // depend on that position.
            const int round = m_games.m_Round;
            const int number = m_games.m_MatchNum;
            QString roundText = CKoField::GetRoundName(round, m_feederSize);
            if (!m_feederLabel.isEmpty())
                roundText = m_feederLabel + QLatin1Char(' ') + roundText;
            static const QRegularExpression ends(QStringLiteral("^[<> ]+|[<> ]+$"));
            d.m_Slots[slot].Note1 = zor::FormatString(IDS_PREVIEW_LOSER_OF_GAME, roundText, number).remove(ends);
            const long loser = m_admin.GetLooserID(&m_games);
            if (loser > 0 && slot < d.m_Slots.size())
                d.m_Slots[slot].PosText = m_texts.GetRoundResultText(round, loser, m_games);
        }
    }

private:
    CZorDoc* m_pDoc;
    CSheetTexts& m_texts;
    CMatchesAdmin& m_admin;
    // The feeding bracket's games, opened once in the constructor and searched by ID for each
    // slot.
    CMatchesSet m_games;
    QString m_feederLabel;
    int m_feederSize = 0;
    bool m_open = false;
};

}  // namespace

bool CKoSheetLoader::LoadKoPlan(long compID, long subCompID)
{
    CZorDoc* doc = m_loader.Doc();
    int entrants = 0;
    long feeder = 0;
    {
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), subCompID);
        sub.Open();
        if (sub.IsEOF()) {
            m_d.m_FieldSize = m_d.m_RoundCnt = 0;
            m_d.ClearTables();
            return false;
        }
        // The offset shifts the place in both cases: with no stored first place and an offset of 8
        // the bracket plays for place 9 and is treated as a placement bracket below.
        m_d.m_FirstPlace =
            sub.IsFieldNull(&sub.m_FirstPlace) ? m_d.m_RankOffset + 1 : sub.m_FirstPlace + m_d.m_RankOffset;
        entrants = sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : sub.m_ParticipCnt;
        feeder = sub.IsFieldNull(&sub.m_RefSubCompID) ? 0 : sub.m_RefSubCompID;
    }
    // Two entrants have no semi-final losers to play for third place. The flag is cleared in the
    // shared facts, so the painter sees it too.
    if (entrants <= 2)
        m_d.m_bThirdPlace = false;
    // A bracket of one entrant plays no game: one slot, no round.
    const bool alone = entrants == 1;
    const int F = alone ? 1 : entrants > 0 ? CKoFieldSize::GetKoFieldSize(entrants) : 0;
    if (F <= 0) {
        // Above the largest bracket there is no bracket size to size the tables by.
        if (F < 0)
            m_loader.Outcome().m_LoadMessage = zor::FormatString(IDS_PLAN_FIELD_TOO_LARGE, entrants);
        m_d.m_FieldSize = m_d.m_RoundCnt = 0;
        m_d.ClearTables();
        return false;
    }
    // The 0.01 keeps the truncation from losing a round when the quotient comes out just below a
    // whole number: 8 gives about 3.01, hence 3.
    const int R = int(std::log10(double(F)) / std::log10(2.0) + 0.01);
    m_d.m_FieldSize = F;
    m_d.m_RoundCnt = R;
    const bool third = m_d.m_bThirdPlace && F > 2;
    // A field of 8 has 8 + 4 + 2 + 1 = 15 slots and 15 / 2 = 7 games. The third-place game adds
    // three slots and one game: N = 18, G = 18 / 2 - 1 = 8.
    const int N = 2 * F - 1 + (third ? 3 : 0);
    const int G = N / 2 - (third ? 1 : 0);
    m_d.ResizePositions(N);
    m_d.ResizeGames(G);
    m_loader.SumsBeforeReading(compID, subCompID, kKoPlan);
    // Returns false with the sizes already set and the tables resized, so false alone does not
    // mean that there is no bracket.
    if (m_loader.StandingsOnly())
        return false;

    CSheetTexts texts(doc, kKoPlan);
    CMatchesAdmin admin(doc);
    CCompParticipantsSet entries(doc, doc->GetDatabase());
    entries.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
    entries.Open();
    // A second set over the same games serves the result texts, so the loop below keeps its own
    // position in g.
    CMatchesSet all(doc, doc->GetDatabase());
    all.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), subCompID);
    all.Open();
    CMatchesSet g(doc, doc->GetDatabase());
    g.m_strFilter = all.m_strFilter;
    // Positive rounds come first in ascending order, negative ones last. The third-place game has
    // a negative round and so lands in the last cell, where the painter looks for it.
    g.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
    g.Open();

    const bool mainBracket = m_d.m_FirstPlace == 1;
    std::unique_ptr<PlacementOrigins> origins;
    if (m_d.m_FirstPlace > 1)
        origins = std::make_unique<PlacementOrigins>(doc, feeder, texts, admin);
    // p is the last side slot used, k the game cell, w the slot for the next winner's result and t
    // the next third-place slot. With F = 8 and a third-place game, w starts at 8 and t at 15.
    int p = -1, k = 0, w = F, t = N - 3;
    for (; !g.IsEOF(); g.MoveNext(), ++k) {
        const bool played = !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost);
        const long ref1 = g.IsFieldNull(&g.m_RefID1) ? 0 : g.m_RefID1;
        const long ref2 = g.IsFieldNull(&g.m_RefID2) ? 0 : g.m_RefID2;
        m_d.m_ShownGames.insert(g.m_ID, ShownGame::Of(g));
        if (k < G) {
            // A game with only one side known, such as a bye, gets no GameID in its cell.
            if (ref1 && ref2)
                m_d.m_Cells[k].GameID = g.m_ID;
            if (!g.IsFieldNull(&g.m_Table1))
                m_d.m_Cells[k].Table = CSheetTexts::GetTablesText(g);
            if (!g.IsFieldNull(&g.m_PlannedTable1) && !played)
                m_d.m_Cells[k].StartTime = texts.GetStartTimeText(g);
        }
        const int round = g.m_Round;
        const long winner = admin.GetWinnerID(&g);
        QList<long> sides = {ref1, ref2};
        // A game that sends neither winner nor loser on ends its line, so its winner is added as a
        // third side and takes the slot after the two players: 14 after 12 and 13 in a field of 8.
        const bool last = (g.IsFieldNull(&g.m_WinnerMatchID) || g.m_WinnerMatchID == 0) &&
                          (g.IsFieldNull(&g.m_LooserMatchID) || g.m_LooserMatchID == 0);
        if (last)
            sides << winner;
        // Must run before the sides advance p, since p + 1 is still the upper slot of this game.
        if (origins && round == 1)
            origins->Label(g.m_ID, p + 1, F, m_d);
        if (alone) {
            // Its entrant stands on the place; the bye that brought him there is no game.
            const long id = ref1 > 0 ? ref1 : ref2;
            if (id > 0 && m_d.Slot(0).PartID == 0 && entries.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), id))) {
                m_d.m_Slots[0].PartID = id;
                m_d.m_Slots[0].Name = texts.GetEntryName(entries);
            }
            continue;
        }
        for (long id : sides) {
            // Advances for an empty side as well; otherwise one missing entrant would shift all
            // later names by a slot.
            ++p;
            if (p >= N || id <= 0 || !entries.FindFirst(zor::Sprintf(QStringLiteral("ID = %ld"), id)))
                continue;
            m_d.m_Slots[p].PartID = id;
            m_d.m_Slots[p].Name = texts.GetEntryName(entries);
            // In a placement bracket PosText already holds the lost result that Label wrote, so
            // the club must not replace it.
            if (round == 1 && mainBracket)
                m_d.m_Slots[p].PosText = CSheetTexts::GetEntryClub(entries);
        }
        // The result goes to the slot the winner moves into: the first game of a field of 8 writes
        // to slot 8, the final to 14.
        int& slot = round < 0 ? t : w;
        if (slot < N) {
            if (winner > 0)
                m_d.m_Slots[slot].PosText = texts.GetRoundResultText(round, winner, all);
            ++slot;
        }
        // Semi-final losers take the first two third-place slots in game order, 15 and 16 for a
        // field of 8, which leaves t at 17 for that game's winner.
        if (third && round == R - 1 && t < N) {
            const long loser = admin.GetLooserID(&g);
            if (loser > 0)
                m_d.m_Slots[t].PosText = texts.GetRoundResultText(round, loser, all);
            ++t;
        }
    }
    if (alone && m_d.Slot(0).PartID == 0) {
        // No game names the entrant (a draw of one needs none): the sub-competition's entrant
        // holds the place, so the sheet shows who it is rather than an empty line.
        for (entries.MoveFirst(); !entries.IsEOF(); entries.MoveNext()) {
            // The set covers the whole competition, so entrants of other sub-competitions are
            // passed over.
            if (entries.m_SubCompID != subCompID)
                continue;
            m_d.m_Slots[0].PartID = entries.m_ID;
            m_d.m_Slots[0].Name = texts.GetEntryName(entries);
            if (mainBracket)
                m_d.m_Slots[0].PosText = CSheetTexts::GetEntryClub(entries);
            break;
        }
    }
    return true;
}

}  // namespace zor::drawsheets
