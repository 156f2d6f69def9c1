/*
 * Reads the entries of chosen competitions as display names and prints them in blocks, one line
 * per row. ReadCompetitionLists applies the rules of the list kind, CompetitionListPages cuts the
 * blocks into index ranges, and DrawCompetitionPage draws one range of the same blocks. A heading
 * with its first row takes 140 and each further row 40 in both paging and drawing, so these
 * figures must stay equal.
 */
#include "players/print/CompetitionListPrint.h"

#include "competitions/CompEntries.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"

#include "port/StringTable.h"
#include "stringids/playeropts.h"

namespace players::print {

QList<CompBlock> ReadCompetitionLists(CZorDoc* doc, const QList<std::pair<long, QString>>& chosen, CompListKind kind)
{
    QList<CompBlock> blocks;
    if (!doc)
        return blocks;
    const bool team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    CCompEntries entries(doc);
    CCompPlayersSet rows(doc, doc->GetDatabase());
    rows.m_strSort = QStringLiteral("Name Asc");
    CCompetitionsSet comps(doc, doc->GetDatabase());
    for (const auto& [id, text] : chosen) {
        CompBlock block;
        block.id = id;
        block.heading = text.trimmed();
        // The player list is headed by the stored competition name; late entries, or a competition
        // that is not found, keep the chooser's text.
        if (kind == CompListKind::PlayerList) {
            comps.m_strFilter = QStringLiteral("ID = %1").arg(id);
            if (comps.IsOpen())
                comps.Requery();
            else
                comps.Open();
            if (!comps.IsEOF())
                block.heading = comps.m_Name;
        }
        rows.m_strFilter = kind == CompListKind::PlayerList
                               ? QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No").arg(id)
                               : QStringLiteral("CompID = %1").arg(id);
        if (rows.IsOpen())
            rows.Requery();
        else
            rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // The filter for late entries fetches all rows of the competition, so the registered
            // ones are dropped here.
            if (kind == CompListKind::LateEntries && rows.m_Registered)
                continue;
            // A null and a 0 both mean that there is no second player.
            const bool second = !rows.IsFieldNull(&rows.m_PartID2) && rows.m_PartID2 != 0;
            // In a team tournament, rows with two players are left out of both kinds of list.
            if (team && second)
                continue;
            block.rows << entries.GetPlayerName(rows.m_PartID1, second ? rows.m_PartID2 : 0,
                                                CCompEntries::NAME_FULL_FIRST | CCompEntries::NAME_WITH_START_NUM |
                                                    CCompEntries::NAME_WITH_CLUB);
        }
        blocks << block;
    }
    return blocks;
}

// With 300 usable and a block of five rows, used goes from 80 to 220, 260, 300 and 340. Exactly
// 300 still fits, so the fourth row ends the page, and the fifth opens the next one under a
// repeated heading.
QList<CompPage> CompetitionListPages(const QList<CompBlock>& blocks, int usable)
{
    QList<CompPage> pages;
    int used = 80;
    bool open = false;
    int lastBlock = 0, lastRow = 0;
    auto endPage = [&] {
        pages.last().endBlock = lastBlock;
        pages.last().endRow = lastRow;
        open = false;
        used = 80;
    };
    for (int b = 0; b < blocks.size(); ++b) {
        if (blocks[b].rows.isEmpty())
            continue;
        // Keeps a heading from standing alone at the foot of a page: with its first row it needs
        // 140.
        if (open && usable - used < 140)
            endPage();
        bool firstOfBlock = true;
        for (int r = 0; r < blocks[b].rows.size(); ++r) {
            if (!open) {
                pages << CompPage{b, r, b, r};
                open = true;
                firstOfBlock = true;
            }
            used += (firstOfBlock ? 100 : 0) + 40;
            firstOfBlock = false;
            lastBlock = b;
            lastRow = r;
            if (used > usable)
                endPage();
        }
    }
    if (open)
        endPage();
    if (pages.isEmpty())
        pages << CompPage{};
    return pages;
}

void DrawCompetitionPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QList<CompBlock>& blocks,
                         const CompPage& page, CompListKind kind)
{
    const int nameLine = DrawPageFrame(canvas, frame);
    canvas.SetFont(120, true);
    canvas.Text(0, nameLine - 100,
                zor::LoadString(kind == CompListKind::LateEntries ? IDS_PO_LATE_ENTRIES : IDS_PO_PLAYER_LIST));
    int y = -(frame.extraHeader + 120);
    for (int b = page.startBlock; b <= page.endBlock && b < blocks.size(); ++b) {
        const CompBlock& block = blocks[b];
        const int from = b == page.startBlock ? page.startRow : 0;
        // A block without rows (nobody there) is left out; a list of none says so below.
        const int to = qMin(b == page.endBlock ? page.endRow : int(block.rows.size()) - 1, int(block.rows.size()) - 1);
        // For a block without rows to is -1, which also keeps the default page (0 to 0) from
        // reading a row that does not exist.
        if (from > to)
            continue;
        y -= 80;
        canvas.SetFont(100, true);
        canvas.Text(0, y, FitToWidth(canvas, block.heading, frame.width));
        // The 80 before the heading, this 20 and the 40 of the first row make up the 140 counted
        // in paging.
        y -= 20;
        canvas.SetFont(90, false);
        for (int r = from; r <= to; ++r) {
            y -= 40;
            canvas.Text(0, y, FitToWidth(canvas, block.rows[r], frame.width));
        }
    }
}

}  // namespace players::print
