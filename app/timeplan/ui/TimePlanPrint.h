#pragma once
#include "ui/UiOnly.h"
// The printouts of the time plan view on the list printout base: the plan
// ("PrintTimePlan", portrait) of the chosen competitions and the matrix
// ("PrintTimeMatrix", orientation by the fewer pages) of the view's grid.
// The layout is timeplan/TimePlanPrintLayout.h.

#include "competitions/print/ui/ListPrint.h"
#include "timeplan/TimePlanPrintLayout.h"

#include <QList>

#include <memory>

class CZorDoc;
namespace zor::timeplan {
class CParticipantTexts;
}

class CTimePlanPrint : public CListPrint
{
public:
    enum Mode { Plan = 0, Matrix = 1 };

    explicit CTimePlanPrint(CZorDoc* doc);
    ~CTimePlanPrint() override;
    QString GetClassName() const override { return QStringLiteral("CTimePlanPrint"); }

    void SetMode(Mode mode) { m_mode = mode; }
    Mode GetMode() const { return m_mode; }
    unsigned PrintCommand() const;
    // The plan's competitions in the chooser's order.
    void SetCompetitions(const QList<long>& ids);
    const QList<long>& Competitions() const { return m_compIds; }
    // The matrix: the grid as the view shows it and the legend's competitions.
    void SetGrid(tpprint::MatrixGrid grid, QList<tpprint::LegendEntry> legend);
    void SetTwoTablesPerMatch(bool two) { m_twoTables = two; }

    // Whether the plan has a game of the chosen competitions (the matrix always prints).
    bool HasContent();
    // Pages for the settings; 0 when there is nothing to print.
    int GetPageCount(CPrintDialog* dialog, PrinterParam* param, int flag) override;
    void Print(CDC* dc, CPrintInfo* info) override;

    const QList<tpprint::ListedGame>& Games() const { return m_games; }
    const QList<tpprint::PageSpan>& PlanPages() const { return m_planPages; }
    const tpprint::MatrixPages& MatrixLayout() const { return m_matrixPages; }

private:
    void loadGames();
    int countPlan();
    int countMatrix();

    CZorDoc* m_doc;
    Mode m_mode = Plan;
    QList<long> m_compIds;
    bool m_twoTables = false;
    QList<tpprint::ListedGame> m_games;
    QList<tpprint::PageSpan> m_planPages;
    tpprint::MatrixGrid m_grid;
    QList<tpprint::LegendEntry> m_legend;
    tpprint::MatrixMeasures m_measures;
    tpprint::MatrixPages m_matrixPages;
    std::unique_ptr<zor::timeplan::CParticipantTexts> m_placeholders;
};
