/*
 * Counts and paints the pages of two printouts, a plan of the games of chosen competitions and a
 * matrix of the view's grid. The mode and its data have to be set first. GetPageCount then
 * measures on the target device, settles the orientation and splits the content into pages, which
 * it keeps in members. Print only draws from these results, so it needs a GetPageCount in the same
 * mode before it. Both printouts share the page frame, the title and the extra header height.
 */
#include "timeplan/ui/TimePlanPrint.h"

#include "document/ZorDoc.h"
#include "kit/PrintFunctions.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "printing/PageFrame.h"
#include "stringids/timeplan.h"
#include "timeplan/GameLabel.h"
#include "timeplan/ParticipantTexts.h"

namespace pp = players::print;

namespace {
// The body starts this far below the printable area's top: name and title.
constexpr int kBodyTop = 160;

// Carries over the fields of a listed game, so its placeholder texts need no second read of the
// game's record.
zor::timeplan::GameLabelInput LabelInput(const tpprint::ListedGame& g)
{
    zor::timeplan::GameLabelInput in;
    in.compId = g.compID;
    in.compName = g.compName;
    in.subName = g.subName;
    in.playMode = g.playMode;
    in.round = g.round;
    in.matchNum = g.matchNum;
    in.groupNum = g.groupNum;
    in.groupCnt = g.groupCnt;
    in.participCnt = g.participCnt;
    in.firstPlace = g.firstPlace;
    in.prevOffset = g.prevOffset;
    return in;
}
}  // namespace

CTimePlanPrint::CTimePlanPrint(CZorDoc* doc) : CListPrint(doc, listprint::ListKind::Classes), m_doc(doc)
{}

// Defined here because the header only declares CParticipantTexts, and the unique_ptr needs the
// complete type to delete it.
CTimePlanPrint::~CTimePlanPrint() = default;

unsigned CTimePlanPrint::PrintCommand() const
{
    return m_mode == Plan ? zor::printing::cmd::PrintTimePlan : zor::printing::cmd::PrintTimeMatrix;
}

void CTimePlanPrint::SetCompetitions(const QList<long>& ids)
{
    m_compIds = ids;
}

void CTimePlanPrint::SetGrid(tpprint::MatrixGrid grid, QList<tpprint::LegendEntry> legend)
{
    m_grid = std::move(grid);
    m_legend = std::move(legend);
}

int CTimePlanPrint::GetPageCount(CPrintDialog*, PrinterParam* param, int)
{
    // The measures need the target's device context, so they are taken in the callback; the page
    // count afterwards builds on the members filled there.
    SetPrintSizesOnTarget(param, [&](CDC* dc) {
        m_nExtraHeaderHeight = MeasureHeader(dc);
        zor::canvas::CPainterCanvas canvas(*dc, QPoint());
        if (m_mode == Matrix) {
            m_measures = tpprint::MeasureMatrix(canvas, m_grid);
        } else {
            loadGames();
        }
    });
    return m_mode == Plan ? countPlan() : countMatrix();
}

bool CTimePlanPrint::HasContent()
{
    if (m_mode == Matrix)
        return true;
    loadGames();
    return !m_games.isEmpty();
}

// No chosen competition gives an empty plan, not the games of all competitions.
void CTimePlanPrint::loadGames()
{
    m_games = m_compIds.isEmpty()
                  ? QList<tpprint::ListedGame>()
                  : tpprint::OrderedGames(matchlists::LoadGames(m_doc, tpprint::PlanFilter(), tpprint::PlanSort()),
                                          m_compIds);
}

int CTimePlanPrint::countPlan()
{
    // The orientation is settled first, as the capacity depends on the printable height read after
    // it.
    SettleOrientation(false);
    m_planPages = tpprint::PaginatePlan(m_games, tpprint::PlanCapacity(m_sizePrint.height(), m_nExtraHeaderHeight));
    return int(m_planPages.size());
}

int CTimePlanPrint::countMatrix()
{
    const int rows = int(m_grid.times.size());
    // One column more than there are tables: 8 tables count as 9 columns.
    const int columns = int(m_grid.tables.size()) + 1;
    const int competitions = int(m_legend.size());
    // The choice uses the sizes as they are now; the pagination reads them again afterwards,
    // because the orientation may have changed.
    SettleOrientation(tpprint::MatrixPrefersLandscape(m_sizePrint.width(), m_sizePrint.height(), m_nExtraHeaderHeight,
                                                      rows, columns, m_measures, competitions));
    m_matrixPages = tpprint::PaginateMatrix(m_sizePrint.width(), m_sizePrint.height(), m_nExtraHeaderHeight, rows,
                                            columns, m_measures, competitions);
    return m_matrixPages.count;
}

// Draws the frame and title before checking the page number, so a page out of range gets these but
// no body. Without print info, page 1 is drawn.
void CTimePlanPrint::Print(CDC* dc, CPrintInfo* info)
{
    const int page = info ? int(info->m_nCurPage) : 1;
    zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
    pp::PageFrame frame = Frame(page);
    frame.centredName = m_mode == Matrix;
    // The matrix puts the date 80 below the extra header, so a header of 100 gives 180; the plan
    // keeps it at 0.
    frame.dateY = m_mode == Matrix ? m_nExtraHeaderHeight + 80 : 0;
    const int lastLine = pp::DrawPageFrame(canvas, frame);
    canvas.SetFont(120, true);
    const QString title = zor::LoadString(IDS_TP_TITLE);
    if (m_mode == Matrix)
        canvas.TextCentred(m_sizePrint.width() / 2, lastLine - 80, title);
    else
        canvas.Text(0, lastLine - 80, title);
    if (m_mode == Plan) {
        if (page < 1 || page > m_planPages.size())
            return;
        tpprint::PlanTexts texts;
        texts.twoTablesPerMatch = m_twoTables;
        texts.width = m_sizePrint.width();
        texts.placeholder = [this](const tpprint::ListedGame& g, int side) {
            // Made when a placeholder is first needed and kept for the later pages.
            if (!m_placeholders)
                m_placeholders = std::make_unique<zor::timeplan::CParticipantTexts>(m_doc);
            const QPair<QString, QString> both = m_placeholders->Texts(LabelInput(g));
            return side == 1 ? both.first : both.second;
        };
        // Pages count from 1 but the list from 0. The plan's body start already includes the extra
        // header, so a header of 40 gives 200, while DrawMatrixPage gets the two values
        // separately.
        tpprint::DrawPlanPage(canvas, m_games, m_planPages.at(page - 1), texts, kBodyTop + m_nExtraHeaderHeight);
        return;
    }
    if (page < 1 || page > m_matrixPages.count)
        return;
    tpprint::DrawMatrixPage(canvas, m_grid, m_measures, m_matrixPages, page, m_sizePrint.width(), m_sizePrint.height(),
                            m_nExtraHeaderHeight, m_legend, kBodyTop);
}
