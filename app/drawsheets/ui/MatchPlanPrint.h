#pragma once
#include "ui/UiOnly.h"
// The printout of draw sheets ("PrintMatchPlan"): the current sheet or the
// sheets of several chosen competitions in one job, pages numbered through
// the job. Each sheet takes the orientation that needs fewer pages (landscape
// on a tie) unless the printer settings fix one; a later sheet may turn the
// page. Page head: tournament name (two smaller lines when too wide), the
// sheet's title, date and time; foot: program, "Seite n", the maker's line;
// both at the full print size. The pages, head and foot included, are
// CSheetPrintJob's, drawn from the paper's corner inside the sheet layout's
// margins (the printout's own margins are not added to them).

#include "drawsheets/SheetPrintJob.h"
#include "foundation/appbase/ZorPrint.h"

class CZorDoc;

class CMatchPlanPrint : public CZorPrint
{
public:
    explicit CMatchPlanPrint(CZorDoc* doc);
    QString GetClassName() const override { return QStringLiteral("CMatchPlanPrint"); }

    void SetSheets(QList<zor::drawsheets::CSheetPrintJob::Sheet> sheets);
    void SetPrintSize(int percent) { m_job.SetPrintSize(percent); }
    bool HasSheets() const { return !m_job.Sheets().isEmpty(); }
    const zor::drawsheets::CSheetPrintJob& Job() const { return m_job; }
    zor::drawsheets::CSheetPrintJob& Job() { return m_job; }

    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

private:
    CZorDoc* m_doc;
    zor::drawsheets::CSheetPrintJob m_job;
    bool m_firstLandscape = false;
};
