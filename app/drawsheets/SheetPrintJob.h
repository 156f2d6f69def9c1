#pragma once
// The printed pages of one or more draw sheets: each sheet is loaded with
// the printer layout at the print size, cut into pages for the usable area
// of the page (automatic orientation: the one needing fewer pages, landscape
// on a tie), and the pages of all sheets are numbered through the job. The
// body of a page is drawn here; the page head and foot are the printout's.
// The head and foot are set in the layout at the print size, as the group
// and Swiss fitting leave it.
// The sheet renderer tool prints its pages with the same steps.

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"

#include "canvas/Canvas.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class CZorDoc;

namespace zor::drawsheets {

// The usable area of a sheet's page (paper less the layout's margins, 0.1 mm)
// made the sheet's page; its pages are cut and counted (at least 1). Groups:
// the groups of each page in groupPages (first, last index) when given. The
// pages are cut from the sheet fitted to the paper: data (the print job's own
// copy of the sheet) takes that fitted layout, which every page part begins with.
int PrepareSheetPages(CMatchPlanData& data, QSize usable, QList<QPair<int, int>>* groupPages = nullptr);

// The page part index of a prepared sheet laid out for the canvas with the
// sheet's (0, 0) at origin (right and down from the page's top-left corner,
// below its head); with the layout's Center a group or Swiss page narrower
// than the page is centred on it. "Noch keine Auslosung durchgeführt" in blue
// at origin when the page has no content (content false then). The model is
// only read: the page part's fitting goes into its page (CSheetPage).
CSheetLayout LayoutSheetPagePart(zor::canvas::ICanvas& measure, const CMatchPlanData& data, CSheetFonts& fonts,
                                 const QString& title, int index, QPoint origin,
                                 const QList<QPair<int, int>>& groupPages, bool* content = nullptr);
// The page part laid out and painted; false when nothing of the sheet was drawn.
bool DrawSheetPagePart(zor::canvas::ICanvas& canvas, const CMatchPlanData& data, CSheetFonts& fonts,
                       const QString& title, int index, QPoint origin, const QList<QPair<int, int>>& groupPages);

class CSheetPrintJob
{
public:
    struct Sheet
    {
        long compID = 0;
        long subComp = 0;  // 0: every group of a group competition, else the first sub-competition
    };

    explicit CSheetPrintJob(CZorDoc* doc) : m_doc(doc) {}

    void SetSheets(QList<Sheet> sheets)
    {
        m_sheets = std::move(sheets);
        m_read.clear();
    }
    const QList<Sheet>& Sheets() const { return m_sheets; }
    void SetPrintSize(int percent)
    {
        m_printSize = percent;
        m_read.clear();
    }
    // The sheets of the chosen competitions in their order: a group
    // competition is one sheet with all its groups, any other competition
    // a sheet per sub-competition ("FirstPlace, GroupNum").
    static QList<Sheet> SheetsOf(CZorDoc* doc, const QList<long>& compIDs);

    // Lays the sheets out on a page of paper (0.1 mm, portrait: width <= height);
    // orientation 0 automatic, 1 portrait, 2 landscape. The job's page count.
    int Prepare(QSize portraitPaper, int orientation);
    int PageCount() const { return m_pageCount; }
    const QList<int>& FirstPages() const { return m_firstPages; }
    bool IsLandscape(int sheet) const { return m_landscape.value(sheet); }
    int SheetOfPage(int page) const;
    // The page's paper as its sheet is printed (turned for landscape).
    QSize PaperOf(int sheet) const;

    // Loads the sheet of the job's page (when another is loaded) and lays out
    // its body for the canvas; the layout margins and title band are kept free
    // for the head. DrawBody paints that layout.
    CSheetLayout LayoutBody(zor::canvas::ICanvas& measure, int page);
    void DrawBody(zor::canvas::ICanvas& canvas, int page);
    // The whole page on a canvas whose origin is the paper's corner: the head
    // (tournament name, on two smaller lines when too wide; the sheet's title;
    // date and time), the body and the foot (program, "Seite n", the maker's
    // line), all inside the layout's margins, which are the page's only ones.
    // The window's printout and the sheet renderer tool print through it.
    void DrawPage(zor::canvas::ICanvas& canvas, int page);
    // The loaded sheet's data and title (after DrawBody or LoadSheet).
    // The loaded sheet's area inside the layout's margins on its paper.
    QRect UsableRect(int sheet) const;
    CMatchPlanData& Data() { return m_data; }
    const QString& Title() const { return m_title; }
    CSheetFonts& Fonts() { return m_fonts; }
    // Title and Foot for the page head and foot, from the layout as fitted.
    CSheetFonts& HeadFonts() { return m_headFonts; }
    void LoadSheet(int sheet);

private:
    // A sheet as the file and the printer layout gave it, before its pages are cut.
    struct ReadSheet
    {
        CMatchPlanData data;
        QString title;
    };

    void drawHead(zor::canvas::ICanvas& canvas, int sheet, int page);
    // Makes the sheet the loaded one, read from the file the first time only:
    // trial papers and the pages take it from what was read. The layout as read.
    CMatchplanParam load(int sheet);
    ReadSheet read(int sheet) const;
    // Cuts the loaded sheet's pages for the paper; sets the band the head keeps free above the body.
    int countFor(QSize paper, const CMatchplanParam& layout);
    // The head's height (0.1 mm) on a page of the width, estimated on the high side.
    int headHeight(int width) const;

    CZorDoc* m_doc;
    QList<Sheet> m_sheets;
    int m_printSize = 100;
    QSize m_paper;
    QList<int> m_firstPages;
    QList<bool> m_landscape;
    int m_pageCount = 0;
    int m_loaded = -1;
    CMatchPlanData m_data;
    CSheetFonts m_fonts;
    CSheetFonts m_headFonts;
    CMatchplanParam m_layout;
    int m_band = 0;  // the loaded sheet's head band: the layout's title height, or more where the head needs it
    QList<QPair<int, int>> m_groupPages;
    QString m_title;
    QHash<int, ReadSheet> m_read;  // by sheet index, for the job's sheets and print size
};

}  // namespace zor::drawsheets
