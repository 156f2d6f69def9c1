/*
 * Turns the games of the chosen competitions into printed list pages. The games are loaded on
 * first need and kept until the competitions change, so the emptiness check, the page count and
 * the drawing work on the same set. GetPageCount settles the column width, the orientation and the
 * page breaks that Print reads, so it has to run first. The derived classes supply the list kind
 * and the print command, and the free functions at the end pick one of them and run the job.
 */
#include "games/print/ui/MatchesListPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "kit/PrintFunctions.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "printing/PageFrame.h"
#include "print/PainterCanvas.h"
#include "foundation/vocab/Kinds.h"

#include <QPrinter>

namespace pp = players::print;

CMatchesListParPrint::CMatchesListParPrint(CZorDoc* doc, matchlists::ListKind kind)
    : CListPrint(doc, listprint::ListKind::Classes), m_pGamesDoc(doc), m_layout(matchlists::LineLayout::For(kind))
{}

CMatchesListParPrint::~CMatchesListParPrint() = default;

void CMatchesListParPrint::SetCompetitions(const QList<QPair<QString, long>>& competitions)
{
    m_competitions = competitions;
    // Pages refer to games by position, so the loaded games and the pages have to be dropped
    // together.
    m_games.reset();
    m_pages.clear();
}

QList<matchlists::ListedGame> CMatchesListParPrint::CreateMatchesSet()
{
    QStringList names;
    // The names alone select the games; the IDs in the pairs are not used here.
    for (const auto& c : m_competitions)
        names << c.first;
    return matchlists::LoadListedGames(m_pGamesDoc, m_layout.kind, names);
}

const QList<matchlists::ListedGame>& CMatchesListParPrint::Games()
{
    // A null pointer means not loaded yet. An empty list is a valid result and is not loaded
    // again.
    if (!m_games)
        m_games = std::make_unique<QList<matchlists::ListedGame>>(CreateMatchesSet());
    return *m_games;
}

bool CMatchesListParPrint::PreparePrinting(CPrintInfo*)
{
    return !Games().isEmpty();
}

int CMatchesListParPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    m_pages.clear();
    const QList<matchlists::ListedGame>& games = Games();
    SetPrintSizesOnTarget(param, [&](CDC* dc) {
        m_nExtraHeaderHeight = MeasureHeader(dc);
        zor::canvas::CPainterCanvas canvas(*dc, QPoint());
        if (!games.isEmpty())
            m_layout.participantWidth = matchlists::WidestParticipant(canvas, m_layout.kind, games);
        // Needs the participant width measured just above, and the orientation in turn needs this
        // line width.
        m_nNeededWidth = m_layout.LineWidth();
        SettleOrientation(m_sizePrint.width() < m_nNeededWidth);
        // A side too wide for its column goes on more lines of its game: the pages count them.
        const int c = matchlists::ParticipantColumn(m_layout, m_sizePrint.width());
        // The fitted name size goes into a copy, so m_layout keeps its own size and Print can
        // start from the same values.
        matchlists::LineLayout layout = m_layout;
        layout.nameTenths = matchlists::FittedNameSize(canvas, layout.kind, games, c);
        m_extra = matchlists::ExtraHeights(canvas, layout, c, games);
    });
    m_pages = matchlists::BreakPages(games, m_layout.lineHeight,
                                     matchlists::PageLimit(m_sizePrint.height(), m_nExtraHeaderHeight), m_extra);
    return int(m_pages.size());
}

void CMatchesListParPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    // With 3 pages, 0 and 4 are turned away; after EndPrinting there are no pages and nothing is
    // drawn.
    if (page < 1 || page > m_pages.size())
        return;
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    pp::DrawPageFrame(canvas, Frame(page));
    const int c = matchlists::ParticipantColumn(m_layout, m_sizePrint.width());
    // A side wider than its column is set smaller, down to the floor, before it is cut.
    matchlists::LineLayout layout = m_layout;
    // Has to be the same fit as in GetPageCount, because the page breaks rest on the extra heights
    // measured at that size.
    layout.nameTenths = matchlists::FittedNameSize(canvas, layout.kind, Games(), c);
    matchlists::DrawPage(canvas, layout, c, Games(), m_pages[page - 1], matchlists::BodyTop(m_nExtraHeaderHeight));
}

void CMatchesListParPrint::EndPrinting(CDC*, CPrintInfo*)
{
    // The page arrays live from the page count to the end of the job.
    m_pages.clear();
}

unsigned CMatchesListPrint::PrintCommand() const
{
    return zor::printing::cmd::PrintMatchLists;
}

unsigned CMatchResultsPrint::PrintCommand() const
{
    return zor::printing::cmd::PrintMatchResults;
}

QList<matchlists::ListedGame> CGameResultsPrint::CreateMatchesSet()
{
    QList<matchlists::ListedGame> games = CMatchResultsPrint::CreateMatchesSet();
    // Loading also changes the layout. This takes effect because GetPageCount calls Games() before
    // it works out the line width.
    m_layout.setColumns = matchlists::SetColumnsFor(games);
    return games;
}

namespace matchlists {

std::unique_ptr<CMatchesListParPrint> MakeListPrintout(CZorDoc* doc, bool resultList)
{
    if (!resultList)
        return std::make_unique<CMatchesListPrint>(doc);
    // Without a document the choice falls through to the individual results.
    if (doc && doc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        return std::make_unique<CTeamResultsPrint>(doc);
    return std::make_unique<CGameResultsPrint>(doc);
}

bool PrintGameList(QWidget* view, CZorDoc* doc, bool resultList, const QList<QPair<QString, long>>& competitions,
                   bool preview, std::unique_ptr<CMatchesListParPrint>& printout)
{
    // The caller receives the object even when false is returned below.
    printout = MakeListPrintout(doc, resultList);
    printout->SetCompetitions(competitions);
    if (!printout->PreparePrinting(nullptr))
        return false;
    const unsigned command = printout->PrintCommand();
    zor::printing::CViewPrinting printing(view, {command});
    if (preview)
        return printing.Preview(*printout, command);
    return printing.Print(*printout, command) > 0;
}

}  // namespace matchlists
