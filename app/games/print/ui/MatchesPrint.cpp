/*
 * Lays out and draws round pairings for paper, a scrolling window and a monitor from one cached
 * list of games. For paper, GetPageCount runs layOut on the target's device context, and Print
 * then draws single pages from the sizes, margins and page breaks stored there. For the window,
 * PrepareScreen has to come before DrawScreen, which in turn fills the table that HitTest
 * searches. For the monitor, CalcDisplayPages switches to paged mode and cuts the columns that the
 * two block methods step through. The filters are read when the games are loaded, so they must be
 * set before the first call that needs the games.
 */
#include "games/print/ui/MatchesPrint.h"
#include "games/print/ui/MatchesListPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "kit/PrintFunctions.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "printing/PageFrame.h"
#include "print/PainterCanvas.h"
#include "port/StringTable.h"
#include "stringids/files.h"
#include "stringids/playeropts.h"

#include <QPrinter>

namespace pp = players::print;
using namespace pairings;

namespace {

const QString& mpFace()
{
    static const QString face = QStringLiteral("Arial");
    return face;
}

QSize mpSwapped(QSize s)
{
    return QSize(s.height(), s.width());
}

}  // namespace

CMatchesPrint::CMatchesPrint(CZorDoc* doc) : CZorPrint(nullptr, doc), m_pGamesDoc(doc)
{}

CMatchesPrint::~CMatchesPrint() = default;

void CMatchesPrint::AddSubCompInfo(long subComp, const QString& filter)
{
    m_filter.subCompInfo << qMakePair(subComp, filter);
    // The filter is part of the query, so games loaded without it are dropped and read again on
    // the next use.
    m_games.reset();
}

void CMatchesPrint::Clear()
{
    CZorPrint::Clear();
    m_filter.subCompInfo.clear();
    m_games.reset();
}

// Copies the current settings into the filter and replaces the cached games. Whether entries take
// one line or two is judged by the first game alone and then holds for the whole list; an empty
// list counts as two-line.
void CMatchesPrint::loadMatches()
{
    m_filter.competitions = m_IDs;
    m_filter.round = m_nRound;
    m_filter.subCompetition = m_nSubComp;
    m_games = std::make_unique<QList<matchlists::ListedGame>>(
        matchlists::LoadGames(m_pGamesDoc, FilterText(m_filter), PairingsSort()));
    // Entries without a second line print on one line each.
    m_bSingleLine = !m_games->isEmpty() && m_games->front().rest1.isEmpty() && m_games->front().rest2.isEmpty();
}

const QList<matchlists::ListedGame>& CMatchesPrint::Games()
{
    if (!m_games)
        loadMatches();
    return *m_games;
}

bool CMatchesPrint::PreparePrinting(CPrintInfo*)
{
    return !Games().isEmpty();
}

int CMatchesPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    m_pages.clear();
    // Laid out on the target's page, where the names are measured.
    SetPrintSizesOnTarget(param, [this](CDC* dc) { layOut(*dc); });
    return int(m_pages.size());
}

void CMatchesPrint::layOut(CDC& dc)
{
    QPrinter* printer = TargetPrinter();
    const QList<matchlists::ListedGame>& games = Games();
    if (games.isEmpty())
        return;
    const int tourneyKind = m_pGamesDoc ? m_pGamesDoc->GetTourneyKind() : 0;
    // The first game stands for the whole list here, as it does for the group count below; that is
    // why an empty list has to leave before this point.
    m_nSetColumns = SetColumnsOf(tourneyKind, &games.front());
    const int groupCnt = games.front().groupCnt;
    const QSize paper = m_sizePaper;
    const int shorter = std::min(paper.width(), paper.height());
    const int longer = std::max(paper.width(), paper.height());
    // Counts the pages for a trial page shape without touching the members. It builds a fresh
    // layout on each call because FitLineToWidth adapts the layout to one width. A sheet of 2100
    // by 2970 is tried once 2100 wide and once 2970 wide.
    const auto pagesFor = [&](int width, int height) {
        PairingsLayout l = LayoutOf(KindPrint, m_nPrintZoom, m_bSingleLine);
        const int w = width - l.leftMargin - l.rightMargin;
        FitLineToWidth(l, m_nSetColumns, w);
        return CountPages(l, int(games.size()), height - l.topMargin - l.bottomMargin, m_bGroupMode, groupCnt);
    };
    // The choice replaces the automatic value in the member, so the code below deals with a
    // definite direction.
    if (m_nOrientation == DMORIENT_AUTO)
        m_nOrientation =
            PortraitWins(pagesFor(shorter, longer), pagesFor(longer, shorter)) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    if (printer)
        printer->setPageOrientation(m_nOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    // The page shape follows the orientation.
    const bool landscapeShape = m_sizePaper.width() > m_sizePaper.height();
    // Turns the sizes only when shape and orientation disagree. For landscape, 2100 by 2970
    // becomes 2970 by 2100, while a sheet that is already 2970 wide stays as it is and is not
    // turned back.
    if (landscapeShape != (m_nOrientation == DMORIENT_LANDSCAPE)) {
        m_sizePaper = mpSwapped(m_sizePaper);
        m_sizePage = mpSwapped(m_sizePage);
    }
    m_layout = LayoutOf(KindPrint, m_nPrintZoom, m_bSingleLine);
    // The layout's margins (swapped pairwise for landscape).
    int left = m_layout.leftMargin, top = m_layout.topMargin, right = m_layout.rightMargin,
        bottom = m_layout.bottomMargin;
    if (m_nOrientation == DMORIENT_LANDSCAPE) {
        std::swap(left, top);
        std::swap(right, bottom);
    }
    m_nMarginX = left;
    m_nMarginY = top;
    // Taken from the paper after it was turned and with the swapped margins, so neither step may
    // move below this line.
    m_sizePrint = QSize(m_sizePaper.width() - left - right, m_sizePaper.height() - top - bottom);
    FitLineToWidth(m_layout, m_nSetColumns, m_sizePrint.width());
    // A side too wide for its room goes on more lines of its game: the pages count them.
    zor::canvas::CPainterCanvas canvas(dc, QPoint());
    PairingsLayout layout = m_layout;
    // Works on a copy, so m_layout stays as fitted to the line width and Print can repeat the same
    // fit from it.
    const int nameTenths = FitNamesToWidth(canvas, layout, m_nSetColumns, m_sizePrint.width(), games, m_nPrintZoom);
    // The games get the print height less the heading above them and one game line. With a height
    // of 2700, a heading of 150 and a line of 50, 2500 remain for breaking the pages.
    m_pages = BreakPages(games, m_layout, m_sizePrint.height() - m_layout.gameLine - m_layout.compHeading,
                         ExtraHeights(canvas, layout, printOptions(nameTenths), games));
}

// Used for measuring in layOut and for drawing in Print, so the heights the pages were broken by
// belong to the same line contents that are drawn.
pairings::LineOptions CMatchesPrint::printOptions(int nameTenths) const
{
    CRegistry reg;
    LineOptions o;
    o.team = m_pGamesDoc && m_pGamesDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    // The entry is stored the other way round: its default of 1 hides the tables, and a stored 0
    // shows them. The start times below are shown by default.
    o.showTables = reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("SuppressTables"), 1) == 0;
    o.showStartTimes = reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("ShowStartTimes"), 1) != 0;
    o.groupMode = m_bGroupMode;
    o.roundFilter = m_nRound;
    o.zoom = m_nPrintZoom;
    o.layoutKind = KindPrint;
    o.setColumns = m_nSetColumns;
    o.nameTenths = nameTenths;
    o.breakNames = true;
    return o;
}

void CMatchesPrint::BeginPrinting(CDC*, CPrintInfo*)
{}

void CMatchesPrint::EndPrinting(CDC*, CPrintInfo*)
{
    // Without pages Print draws nothing, so a further job needs a new GetPageCount first.
    m_pages.clear();
}

void CMatchesPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    if (page < 1 || page > m_pages.size())
        return;
    const int width = m_sizePrint.width();
    zor::canvas::CPainterCanvas frame(*dc, QPoint(m_nMarginX, -m_nMarginY));
    // The names take the room the line leaves them, smaller down to the floor before they are cut.
    PairingsLayout layout = m_layout;
    // Repeats the fit made in layOut on this canvas, and leaves the fitted layout for the line
    // width and the drawing below.
    const int nameTenths = FitNamesToWidth(frame, layout, m_nSetColumns, width, Games(), m_nPrintZoom);
    const int lineWidth = LineWidth(layout, m_nSetColumns);
    // Centres a narrower line: with a width of 1900 and a line of 1700 the offset is 100. A line
    // as wide as the page or wider starts at 0, so the offset cannot become negative.
    const int xOffset = layout.centre && lineWidth < width ? (width - lineWidth) / 2 : 0;
    // An override of 0 keeps the role's own size. Weights from 600 up are set bold.
    const auto font = [&frame, this](FontRole role, int tenthsOverride = 0) {
        const PairingsFont f = FontOf(KindPrint, role, m_nPrintZoom);
        frame.SetFont(tenthsOverride ? tenthsOverride : f.tenths, f.weight >= 600, mpFace());
    };

    // The tournament title, centred; in two lines at three quarters of the height when too wide.
    font(FontTitle);
    const QString name = m_pGamesDoc ? m_pGamesDoc->ConstructTourneyName() : QString();
    int titleBottom = frame.TextHeight();
    if (frame.TextWidth(name) <= width) {
        frame.TextCentred(width / 2, 0, name);
    } else {
        // Multiplies before dividing, as these are whole numbers: 150 tenths give 450 / 4 = 112.
        font(FontTitle, FontOf(KindPrint, FontTitle, m_nPrintZoom).tenths * 3 / 4);
        QString first, second;
        if (m_pGamesDoc)
            m_pGamesDoc->SplitTourneyName(first, second);
        const int h = frame.TextHeight();
        frame.TextCentred(width / 2, 0, pp::FitToWidth(frame, first, width));
        frame.TextCentred(width / 2, -h, pp::FitToWidth(frame, second, width));
        // The list title below is placed from this value, so it has to cover both title lines.
        titleBottom = 2 * h;
    }

    // The list title of the page's first game, the date on its line.
    const matchlists::ListedGame& first = Games()[m_pages[page - 1].first];
    font(FontTitle);
    // Centres the list title between the tournament title and the games. With a title bottom of
    // 60, a heading height of 150 and a text height of 40, it starts at 85 and ends at 125,
    // leaving 25 above and below.
    const int titleY = (titleBottom + layout.compHeading - frame.TextHeight()) / 2;
    frame.Text(xOffset, -titleY, pp::FitToWidth(frame, ListTitle(first), width - xOffset));
    font(FontSmall);
    frame.TextRight(width, -titleY, COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y  %H:%M")));

    // Footer.
    const int footer = -m_sizePrint.height() + frame.TextHeight();
    frame.Text(0, footer, zor::LoadString(IDS_APP_VERSION));
    frame.TextCentred(width / 2, footer, zor::FormatString(IDS_PO_PAGE, page));
    frame.TextRight(width, footer, zor::LoadString(IDS_PO_NOTICE));

    // The games below the competition heading's height.
    zor::canvas::CPainterCanvas list(*dc, QPoint(m_nMarginX + xOffset, -(m_nMarginY + layout.compHeading)));
    // The list title names the first game's group.
    DrawGames(list, layout, printOptions(nameTenths), Games(), m_pages[page - 1], first.groupNum);
}

QSize CMatchesPrint::PrepareScreen(int displayWidth)
{
    const int kind = m_pGamesDoc ? m_pGamesDoc->GetTourneyKind() : 0;
    // Keeps the list's measurements, including the origin that HitTest needs, for the drawing that
    // follows.
    m_screen = ScreenListOf(Games(), kind, m_nDisplayZoom, displayWidth, m_bGroupMode);
    return m_screen.extent;
}

void CMatchesPrint::DrawScreen(zor::canvas::ICanvas& canvas)
{
    LineOptions o;
    o.team = m_pGamesDoc && m_pGamesDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    o.showStartTimes = m_bShowStartTimes;
    o.zoom = m_nDisplayZoom;
    // The paged branch leaves m_hits untouched, which does no harm because HitTest finds nothing
    // in paged mode.
    if (m_bPaged) {
        if (m_columns.columns.isEmpty())
            DrawMonitorNoGames(canvas, m_columns, m_strCompTitle, m_nDisplayZoom);
        else
            DrawMonitorColumns(canvas, m_columns, Games(), o, m_nFirstColumn);
        return;
    }
    ScreenTitle title;
    title.compTitle = m_strCompTitle;
    title.swiss = m_bSwiss;
    title.groupMode = m_bGroupMode;
    title.roundFilter = m_nRound;
    DrawScreenList(canvas, m_screen, title, Games(), o, &m_hits);
}

bool CMatchesPrint::HitTest(QPoint point, long& participant, long& game) const
{
    PairingHit hit;
    const bool found = !m_bPaged && pairings::HitTest(m_hits, m_screen.origin, point, hit);
    // Both outputs are written even when nothing was found, so callers have to go by the return
    // value.
    participant = hit.participant;
    game = hit.game;
    return found;
}

int CMatchesPrint::CalcDisplayPages(QSize display)
{
    // Nothing in this class resets the flag: once cut into columns, the object stays in monitor
    // mode.
    m_bPaged = true;
    // Forces a new load, so each recalculation shows the games as they are stored now.
    m_games.reset();
    const int kind = m_pGamesDoc ? m_pGamesDoc->GetTourneyKind() : 0;
    // The qualification is needed because the member function of the same name hides the one in
    // the namespace.
    m_columns = pairings::CalcDisplayPages(Games(), kind, m_nDisplayZoom, display);
    return int(m_columns.columns.size());
}

bool CMatchesPrint::NextColumnBlock(int& first)
{
    // With 3 columns per screen and 7 in total, the first column goes 0, 3, 6 and then 9, where
    // the result is false. The member keeps the 9, so it has to be set anew or stepped back before
    // drawing.
    m_nFirstColumn += m_columns.perScreen;
    first = m_nFirstColumn;
    return first < m_columns.columns.size();
}

bool CMatchesPrint::PrevColumnBlock(int& first)
{
    // Stepping back from 0 with 3 per screen leaves -3 in the member and returns false; as above,
    // the value is not corrected here.
    m_nFirstColumn -= m_columns.perScreen;
    first = m_nFirstColumn;
    return first >= 0;
}

namespace pairings {

int PrintPairingsTo(CMatchesPrint& printout, QPrinter& printer, PrinterParam param)
{
    return zor::printing::PrintEveryPage(printout, printer, param);
}

bool PrintPairings(QWidget* view, CMatchesPrint& printout, bool preview, bool direct)
{
    // Checked before the print dialog or preview is opened, so a round without games ends here.
    if (!printout.PreparePrinting(nullptr))
        return false;
    const unsigned command = zor::printing::cmd::PrintMatchRound;
    zor::printing::CViewPrinting printing(view, {command});
    if (preview)
        return printing.Preview(printout, command);
    return printing.Print(printout, command, direct) > 0;
}

}  // namespace pairings
