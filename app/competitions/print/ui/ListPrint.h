#pragma once
#include "ui/UiOnly.h"
// The tabular list printouts on the print base: CListPrint measures the
// header, counts the pages for the printer settings (turning the page when
// the visible columns need more than the upright width) and prints one page
// at a time on the canvas; the list's layout and drawing are the
// widget-free listprint functions. The classes, clubs and competitions
// views own one printout each and hand it what their list shows.

#include "foundation/appbase/ZorPrint.h"
#include "competitions/print/ListPrintColumns.h"

#include <memory>

class CView;
class QPrinter;

class CListPrint : public CZorPrint
{
public:
    CListPrint(CZorDocument* document, listprint::ListKind kind);
    ~CListPrint() override;

    // What the view shows: hidden-column mask, column kinds in display order, the rows.
    void SetListData(listprint::ListPrintData data);
    const listprint::ListPrintData& ListData() const { return m_data; }
    void PrepareDC(CDC* dc, CPrintInfo* info) override;
    // Pages for the settings (orientation 0: chosen here by the needed width);
    // 0 after telling the user that the paper is too small.
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    // The extra header height: the name's line height when it does not fit beside the date.
    int MeasureHeader(CDC* dc);

    unsigned GetHiddenColumns() const { return m_data.hidden; }
    int GetNeededWidth() const { return m_nNeededWidth; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetExtraHeaderHeight() const { return m_nExtraHeaderHeight; }

protected:
    players::print::PageFrame Frame(int page);

    listprint::ListPrintData m_data;
    int m_nNeededWidth = 0;
    int m_nRowsPerPage = 0;
    int m_nExtraHeaderHeight = 0;
    CZorDocument* m_pListDoc;
};

class CClassesPrint : public CListPrint
{
public:
    explicit CClassesPrint(CZorDocument* document) : CListPrint(document, listprint::ListKind::Classes) {}
    QString GetClassName() const override { return QStringLiteral("CClassesPrint"); }
};

class CClubsPrint : public CListPrint
{
public:
    explicit CClubsPrint(CZorDocument* document) : CListPrint(document, listprint::ListKind::Clubs) {}
    QString GetClassName() const override { return QStringLiteral("CClubsPrint"); }
};

class CCompetitionsPrint : public CListPrint
{
public:
    explicit CCompetitionsPrint(CZorDocument* document) : CListPrint(document, listprint::ListKind::Competitions) {}
    QString GetClassName() const override { return QStringLiteral("CCompetitionsPrint"); }
};

namespace listprint {

// Prints every page of printout onto printer through the printout's steps
// (page count, then per page PrepareDC and Print); pages printed, 0 for none.
int PrintListTo(CListPrint& printout, QPrinter& printer, PrinterParam param);

// What a list view shows for its printout: the hidden mask, the shown
// columns in display order and every row but the append row, cells by column.
ListPrintData CollectListPrintData(CView& view, ListKind kind);

// A view's print command: the list through its print function's print
// dialog on the function's printer (A4; automatic orientation follows the
// columns).
void PrintListCommand(CView& view, std::unique_ptr<CListPrint>& printout, ListKind kind);
// The views' preview command: the same printout in the shared preview window.
void PreviewListCommand(CView& view, std::unique_ptr<CListPrint>& printout, ListKind kind);

}  // namespace listprint
