/*
 * Turns a list of draw sheets into numbered paper pages. Prepare goes through the sheets once:
 * load puts a fresh copy of each in place, countFor fits it to the paper and cuts it, and its
 * first page and orientation are noted. Drawing goes from page number to sheet, reloads and recuts
 * that sheet if another is in place, then records and paints one page part. Data, fonts, margins,
 * head band and group spans belong to the loaded sheet and change together, so Prepare has to run
 * before a page is drawn.
 */
#include "drawsheets/SheetPrintJob.h"

#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetOptions.h"
#include "drawsheets/SheetPages.h"
#include "drawsheets/SheetPainter.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "printing/PageFrame.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets-ko.h"
#include "stringids/files.h"
#include "stringids/playeropts.h"
#include "stringids/tournament.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawsheets {

namespace {

// Groups stand in rows of GrpColPerPage; a page takes rows while the head,
// the foot and the rows fit its height, its first row always.
QList<QPair<int, int>> spGroupPages(CMatchPlanData& d)
{
    // A span holds the first and last group index, both inclusive. With 5 groups, 2 per row, head
    // and foot 300 together, 1000 for each row and a page height of 2500, h runs 1300, 2300, 3300:
    // the third row breaks, giving {0, 3}, and the last span is {4, 4}.
    QList<QPair<int, int>> pages;
    const int count = int(d.facts.m_GroupSizes.size());
    if (count == 0)
        return pages;
    const CMatchplanParam& p = d.device.m_Param;
    const int perRow = std::max(p.m_GrpColPerPage, 1);
    const QList<int> rows = CSheetFit(d).GetGroupRowHeights(0, count - 1);
    int firstRow = 0;
    int h = p.m_yTitleHeight + p.m_yFootHeight;
    for (int r = 0; r < rows.size(); ++r) {
        h += p.m_yHeight + rows[r];
        // A row higher than the page still gets a page; without r > firstRow an empty span would
        // be appended before it.
        if (h > d.device.m_PageHeight && r > firstRow) {
            pages.append({firstRow * perRow, std::min(r * perRow, count) - 1});
            firstRow = r;
            // The row that did not fit opens the new page, so it is counted again with that page's
            // head and foot.
            h = p.m_yTitleHeight + p.m_yFootHeight + p.m_yHeight + rows[r];
        }
    }
    pages.append({firstRow * perRow, count - 1});
    return pages;
}

}  // namespace

// Needs the layout already in data. A sheet with nothing to cut still counts one page, which later
// carries the notice.
int PrepareSheetPages(CMatchPlanData& d, QSize usable, QList<QPair<int, int>>* groupPages)
{
    d.device.m_PageWidth = usable.width();
    d.device.m_PageHeight = usable.height();
    CSheetPages pages(d);
    // The same data is cut for several papers in turn, so the pages of the cut before are dropped
    // first.
    d.device.m_KoPages.clear();
    d.device.m_DoubleKoPages.clear();
    if (groupPages)
        groupPages->clear();
    const CMatchplanParam& p = d.device.m_Param;
    // The sheet fitted to the paper is the layout its pages are cut from and begin with: the print
    // job's own copy of the sheet takes it.
    const auto adopt = [&d](const CSheetFit& fit) { d.device.m_Param = fit.Layout(); };
    switch (d.facts.m_PlayMode) {
    case kKoPlan:
        if (d.facts.m_FieldSize <= 0)
            return 1;
        {
            // Here the pages are cut before the fit, so the count is that of the unfitted layout;
            // groups and Swiss rounds below are fitted first and cut from the fitted layout.
            const int n = pages.PrepareKoPages(d.facts.m_FieldSize, 0);
            if (p.m_PageFit) {
                CSheetFit fit(d);
                fit.FitKoPage();
                adopt(fit);
            }
            return std::max(n, 1);
        }
    case kDoubleKoPlan:
        if (d.facts.m_FieldSize <= 0)
            return 1;
        return std::max(pages.PrepareDoubleKoPages(d.facts.m_FieldSize, 0), 1);
    case kGroupPlan: {
        if (p.m_PageFit || p.m_GrpColMode != 3) {
            // Title and foot bands shrink with the groups.
            CSheetFit fit(d);
            fit.FitGroupsToPage(0, 0);
            adopt(fit);
        }
        // Has to follow the fit: the spans are measured with the title, foot and row heights now
        // in m_Param.
        const QList<QPair<int, int>> spans = spGroupPages(d);
        if (groupPages)
            *groupPages = spans;
        return std::max(int(spans.size()), 1);
    }
    case kSwissPlan: {
        CSheetFit fit(d);
        fit.FitSwissToPage(0);
        adopt(fit);
        return std::max(pages.BuildSwissPages(0, 0), 1);
    }
    default: return 1;
    }
}

// The index counts from 0 within the sheet. content starts from m_HasStatus and each plan type
// adds its own conditions; when one fails, the notice takes the place of the sheet.
CSheetLayout LayoutSheetPagePart(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts,
                                 const QString& title, int index, QPoint origin,
                                 const QList<QPair<int, int>>& groupPages, bool* drawn)
{
    const CMatchPlanData& d = data;
    CSheetPage page;
    bool content = d.facts.m_HasStatus;
    switch (d.facts.m_PlayMode) {
    case kKoPlan:
        // A part past the cut pages gets a KoPrint with no value above 0, so the PosCount test
        // below fails.
        page.ko = index < d.device.m_KoPages.size() ? d.device.m_KoPages[index] : KoPrint{0, -1, 0, 0};
        content = content && page.ko.PosCount > 0;
        break;
    case kDoubleKoPlan:
        page.doubleKo = index < d.device.m_DoubleKoPages.size() ? d.device.m_DoubleKoPages[index] : DoubleKoPrint{};
        content = content && d.facts.m_FieldSize > 0 && index < d.device.m_DoubleKoPages.size();
        break;
    case kGroupPlan: {
        // Without spans part 0 takes all groups, 0 to m_GroupCnt - 1; the index test below accepts
        // that one part and refuses later ones.
        const QPair<int, int> span = groupPages.value(index, {0, d.facts.m_GroupCnt - 1});
        page.firstGroup = span.first;
        page.lastGroup = span.second;
        content = content && d.facts.m_GroupCnt > 0 && index < std::max<qsizetype>(groupPages.size(), 1);
        break;
    }
    case kSwissPlan:
        // Swiss pages are kept in m_KoPages too, so the index is checked against that list.
        content = content && d.facts.m_RoundCnt > 0 && index < d.device.m_KoPages.size();
        if (content)
            page.ko = d.device.m_KoPages[index];
        break;
    default: content = false; break;
    }
    if (drawn)
        *drawn = content;
    if (content && d.device.m_Param.m_Center &&
        (d.facts.m_PlayMode == kGroupPlan || d.facts.m_PlayMode == kSwissPlan)) {
        // A sheet wider than the page stays at the left margin rather than losing its left part.
        const CMatchplanParam& p = page.Layout(d);
        // A Swiss page has the rank and name columns once and the round and set columns twice.
        // With rank 100, name 500, round width 150, set width 100 and rounds 1 to 4 it is 100 + 2
        // * (150 * 3 + 100) + 500 = 1700, so on a page 1900 wide the origin moves right by 100.
        const int width = d.facts.m_PlayMode == kGroupPlan
                              ? CSheetFit(d, page).GetGroupSheetWidth()
                              : p.m_xRankWidth +
                                    2 * (p.m_xWidth * (page.ko.LastRound - page.ko.FirstRound) + p.m_xSetWidth) +
                                    p.m_xNameWidth;
        if (width > 0 && width < d.device.m_PageWidth)
            origin.rx() += (d.device.m_PageWidth - width) / 2;
    }
    if (content)
        return LayoutSheet(measure, d, fonts, title, origin, page);
    // The notice is recorded into a layout as well, so callers paint both outcomes alike.
    // LayoutSheet is not reached on this path, so the fonts are prepared here.
    CSheetLayout layout;
    fonts.Prepare(true, d.device.m_Param);
    CSheetLayoutRecorder canvas(measure, layout);
    canvas.SetTextColour(zor::canvas::Rgb(0, 0, 255));
    canvas.SetFont(fonts.Title);
    // The origin counts downwards while y on a printing canvas points up, hence the minus sign.
    canvas.Text(QPoint(origin.x() + d.device.m_PageWidth / 2, -origin.y()), zor::LoadString(IDS_STATUS_NOT_DRAWN),
                {zor::canvas::HAlign::Centre, zor::canvas::VAlign::Top});
    canvas.SetTextColour(zor::canvas::kBlack);
    return layout;
}

// A false result does not mean a blank page: the notice has been painted then.
bool DrawSheetPagePart(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       const QString& title, int index, QPoint origin, const QList<QPair<int, int>>& groupPages)
{
    bool content = false;
    LayoutSheetPagePart(canvas, data, fonts, title, index, origin, groupPages, &content).Paint(canvas);
    return content;
}

QList<CSheetPrintJob::Sheet> CSheetPrintJob::SheetsOf(CZorDoc* doc, const QList<long>& compIDs)
{
    QList<Sheet> sheets;
    if (!doc || !doc->GetDatabase())
        return sheets;
    for (const long compID : compIDs) {
        int mode = -1;
        {
            CCompetitionsSet comp(doc, doc->GetDatabase());
            OpenWhere(comp, IdCriteria(compID));
            // An ID without a competition row gets no sheet.
            if (comp.IsEOF())
                continue;
            mode = comp.IsFieldNull(&comp.m_PlayMode) ? -1 : int(comp.m_PlayMode);
        }
        if (mode == PLAY_MODE_GROUPS) {
            sheets.append({compID, 0});
            continue;
        }
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        OpenWhere(sub, zor::Sprintf(QStringLiteral("CompID = %ld"), compID), QStringLiteral("FirstPlace, GroupNum"));
        bool any = false;
        for (; !sub.IsEOF(); sub.MoveNext()) {
            sheets.append({compID, sub.m_ID});
            any = true;
        }
        // A competition without sub-competitions still gets one sheet rather than dropping out of
        // the job.
        if (!any)
            sheets.append({compID, 0});
    }
    return sheets;
}

// The layout is read after the plan because ReadParam takes the plan and competition type that
// LoadPlan fills in.
CSheetPrintJob::ReadSheet CSheetPrintJob::read(int sheet) const
{
    const Sheet s = m_sheets.value(sheet);
    ReadSheet r;
    CMatchPlanData& d = r.data;
    d.device.m_Device = kPrinter;
    ReadSheetOptions(d.choices);
    ReadSortForRanks(d.choices);
    long sub = s.subComp;
    CMatchPlanLoader loader(m_doc, d);
    loader.LoadPlan(s.compID, sub);
    r.title = loader.GetCompTitle();
    // An unset play mode borrows the knock-out layout; m_PlayMode itself stays as it is.
    const int plan = d.facts.m_PlayMode < 0 ? kKoPlan : d.facts.m_PlayMode;
    d.device.m_Param.ReadParam(plan, d.facts.m_CompType, kPrinter, m_printSize, 100);
    GuardLayout(d.device.m_Param);
    return r;
}

CMatchplanParam CSheetPrintJob::load(int sheet)
{
    // Fitting and cutting change m_data, so it gets a copy and the entry in m_read stays as read.
    // The entries depend on the sheet list and the print size, which is why both setters clear
    // them.
    auto it = m_read.constFind(sheet);
    if (it == m_read.constEnd())
        it = m_read.insert(sheet, read(sheet));
    m_data = it->data;
    m_title = it->title;
    // headHeight estimates with the head fonts while a double-elimination sheet is cut, so they
    // have to be ready before countFor.
    m_fonts.Prepare(true, m_data.device.m_Param);
    m_headFonts.Prepare(true, m_data.device.m_Param);
    return m_data.device.m_Param;
}

namespace {
// The layout's margins on the paper, left/top and right/bottom exchanged on a landscape page:
// the printed page has no other margins.
QMargins spMargins(const CMatchplanParam& p, QSize paper)
{
    // Margins of left 200, top 100, right 150 and bottom 50 become left 100, top 200, right 50 and
    // bottom 150 on a landscape page.
    if (paper.width() > paper.height())
        return QMargins(p.m_yTopOfs, p.m_xLeftOfs, p.m_yBottomOfs, p.m_xRightOfs);
    return QMargins(p.m_xLeftOfs, p.m_yTopOfs, p.m_xRightOfs, p.m_yBottomOfs);
}
}  // namespace

namespace {
// A printed line of a font of so many tenths of a point, in 0.1 mm, on the high side
// (Arial's lines are 1.15 of its size).
int spLine(int tenthsOfPoint)
{
    // Tenths of a point times 0.3528 are tenths of a millimetre. 12 points are 120: 120 * 0.3528 *
    // 1.2 = 50.8, rounded up to 51.
    return int(std::ceil(tenthsOfPoint * 0.3528 * 1.2));
}
}  // namespace

int CSheetPrintJob::headHeight(int width) const
{
    const int title = m_headFonts.Title.tenthsOfPoint;
    // The name on one line when it holds, judged wide (a letter 0.6 of the size), else on two smaller ones.
    const QString name = m_doc ? m_doc->ConstructTourneyName() : QString();
    // At 160, 30 letters come to about 1016 and fit a width of 1800; 60 letters come to about 2032
    // and do not.
    const bool oneLine = name.size() * title * 0.6 * 0.3528 <= width;
    return (oneLine ? spLine(title) : 2 * spLine(title * 3 / 4)) + spLine(title) +
           spLine(m_headFonts.Foot.tenthsOfPoint);
}

int CSheetPrintJob::countFor(QSize paper, const CMatchplanParam& layout)
{
    // Starts from the layout as read, which undoes the fit of an earlier trial paper. The sheet
    // must already be in m_data.
    m_data.device.m_Param = layout;
    // The page's shape picks the layout's positions and rounds per page: upright the portrait ones.
    m_data.device.m_Orientation = paper.width() > paper.height() ? 2 : 1;
    const QMargins m = spMargins(layout, paper);
    const QSize usable(paper.width() - m.left() - m.right(), paper.height() - m.top() - m.bottom());
    // A double-elimination page has names at its top right (the losers' bracket, the first round repeated
    // beside it, the placement games), under the head's date: the band holds the head and the names above
    // the first line.
    if (m_data.facts.m_PlayMode == kDoubleKoPlan)
        m_data.device.m_Param.m_yTitleHeight = std::max(
            layout.m_yTitleHeight, headHeight(usable.width()) + spLine(m_fonts.Name.tenthsOfPoint) + layout.m_yNameOfs);
    const int pages = PrepareSheetPages(m_data, usable, &m_groupPages);
    // The head and foot in the layout's fonts as the fitting left them.
    m_headFonts.Prepare(true, m_data.device.m_Param);
    // Taken after the cut, since a fit may have changed the title height; LayoutBody moves the
    // sheet down by it.
    m_band = m_data.device.m_Param.m_yTitleHeight;
    return pages;
}

QSize CSheetPrintJob::PaperOf(int sheet) const
{
    return IsLandscape(sheet) ? m_paper.transposed() : m_paper;
}

int CSheetPrintJob::Prepare(QSize portraitPaper, int orientation)
{
    // m_paper is kept upright whichever way it comes in, because PaperOf turns it for landscape
    // sheets.
    m_paper = portraitPaper.width() > portraitPaper.height() ? portraitPaper.transposed() : portraitPaper;
    m_firstPages.clear();
    m_landscape.clear();
    m_pageCount = 0;
    m_loaded = -1;
    for (int i = 0; i < m_sheets.size(); ++i) {
        const CMatchplanParam layout = load(i);
        bool landscape = orientation == 2;
        if (orientation == 0) {
            const int upright = countFor(m_paper, layout);
            const int turned = countFor(m_paper.transposed(), layout);
            // Portrait only for strictly fewer pages.
            landscape = !(upright < turned);
        }
        // Counted again for the chosen paper: the trials leave the data cut for the turned page,
        // and data, band and spans have to match the paper printed on.
        const int pages = countFor(landscape ? m_paper.transposed() : m_paper, layout);
        // Sheets of 3 and 2 pages start at pages 1 and 4 and make a job of 5.
        m_firstPages.append(m_pageCount + 1);
        m_landscape.append(landscape);
        m_pageCount += pages;
        m_layout = layout;
        m_loaded = i;
    }
    return m_pageCount;
}

int CSheetPrintJob::SheetOfPage(int page) const
{
    int sheet = 0;
    // The first pages ascend, so the last one not above the page gives the sheet: with 1 and 4,
    // page 3 is on sheet 0 and page 4 on sheet 1. A page past the end falls to the last sheet.
    for (int i = 0; i < m_firstPages.size(); ++i)
        if (m_firstPages[i] <= page)
            sheet = i;
    return sheet;
}

void CSheetPrintJob::LoadSheet(int sheet)
{
    if (sheet == m_loaded || sheet < 0 || sheet >= m_sheets.size())
        return;
    m_layout = load(sheet);
    // Called for what it sets, not for the count. PaperOf relies on the orientation Prepare noted
    // for the sheet.
    countFor(PaperOf(sheet), m_layout);
    m_loaded = sheet;
}

CSheetLayout CSheetPrintJob::LayoutBody(zor::canvas::ICanvas& measure, int page)
{
    if (m_sheets.isEmpty())
        return {};
    const int sheet = SheetOfPage(page);
    LoadSheet(sheet);
    // The margins are those of the layout as read, the same that countFor took off the paper.
    const QMargins m = spMargins(m_layout, PaperOf(sheet));
    const QPoint origin(m.left(), m.top() + m_band);
    // The job's page becomes a part index: page 5 of a sheet starting at page 4 is part 1.
    return LayoutSheetPagePart(measure, m_data, m_fonts, m_title, page - m_firstPages.value(sheet, 1), origin,
                               m_groupPages);
}

void CSheetPrintJob::DrawBody(zor::canvas::ICanvas& canvas, int page)
{
    LayoutBody(canvas, page).Paint(canvas);
}

void CSheetPrintJob::drawHead(zor::canvas::ICanvas& c, int sheet, int page)
{
    namespace mpc = zor::canvas;
    const QRect area = UsableRect(sheet);
    const int middle = area.left() + area.width() / 2;
    const auto at = [](int x, int y) { return QPoint(x, -y); };
    const mpc::TextAlign centreTop{mpc::HAlign::Centre, mpc::VAlign::Top};
    c.SetTextColour(mpc::kBlack);
    c.SetFont(m_headFonts.Title);
    int y = area.top();
    // Measured in the title font, this height spaces both the name and the sheet's title.
    const int line = c.TextExtent(QStringLiteral("Xg")).height();
    const QString name = m_doc ? m_doc->ConstructTourneyName() : QString();
    if (c.TextExtent(name).width() <= area.width()) {
        c.Text(at(middle, y), name, centreTop);
        y += line;
    } else {
        // Too wide: two lines in three quarters of the title's height.
        QString first, second;
        m_doc->SplitTourneyName(first, second);
        mpc::Font small = m_headFonts.Title;
        small.tenthsOfPoint = small.tenthsOfPoint * 3 / 4;
        c.SetFont(small);
        const int smallLine = c.TextExtent(QStringLiteral("Xg")).height();
        c.Text(at(middle, y), players::print::FitToWidth(c, first, area.width()), centreTop);
        c.Text(at(middle, y + smallLine), players::print::FitToWidth(c, second, area.width()), centreTop);
        y += 2 * smallLine;
        // The sheet's title below is set in the full size again.
        c.SetFont(m_headFonts.Title);
    }
    c.Text(at(middle, y), m_title, centreTop);
    y += line;
    c.SetFont(m_headFonts.Foot);
    c.Text(at(area.right(), y), QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm")),
           {mpc::HAlign::Right, mpc::VAlign::Top});
    // Computed by hand because QRect::bottom() is one less than top plus height.
    const int bottom = area.top() + area.height();
    c.Text(at(area.left(), bottom), zor::LoadString(IDS_APP_VERSION), {mpc::HAlign::Left, mpc::VAlign::Bottom});
    c.Text(at(middle, bottom), zor::FormatString(IDS_PLAN_PAGE, page), {mpc::HAlign::Centre, mpc::VAlign::Bottom});
    c.Text(at(area.right(), bottom), zor::LoadString(IDS_PO_NOTICE), {mpc::HAlign::Right, mpc::VAlign::Bottom});
}

void CSheetPrintJob::DrawPage(zor::canvas::ICanvas& canvas, int page)
{
    if (m_sheets.isEmpty() || page < 1 || page > m_pageCount)
        return;
    const int sheet = SheetOfPage(page);
    // Before the head, which uses the title, head fonts and margins of the loaded sheet.
    LoadSheet(sheet);
    drawHead(canvas, sheet, page);
    DrawBody(canvas, page);
}

QRect CSheetPrintJob::UsableRect(int sheet) const
{
    const QSize paper = PaperOf(sheet);
    // m_layout belongs to the loaded sheet, so the area holds for another sheet only after
    // LoadSheet.
    const QMargins m = spMargins(m_layout, paper);
    return QRect(m.left(), m.top(), paper.width() - m.left() - m.right(), paper.height() - m.top() - m.bottom());
}

}  // namespace zor::drawsheets
