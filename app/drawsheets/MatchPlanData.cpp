#include "drawsheets/MatchPlanData.h"

namespace zor::drawsheets {

namespace {

template <class T> void sheetFill(QList<T>& list, int n, const T& value)
{
    list = QList<T>(qMax(n, 0), value);
}

}  // namespace

void SheetFacts::ResizePositions(int n)
{
    sheetFill(m_Names, n, QString());
    sheetFill(m_PosTexts, n, QString());
    sheetFill(m_PartIDs, n, 0L);
}

void SheetFacts::ResizeGames(int n)
{
    sheetFill(m_StartTimes, n, QString());
    sheetFill(m_Tables, n, QString());
    sheetFill(m_GameIDs, n, 0L);
    m_ShownGames.clear();
}

void SheetFacts::ResizeRows(int n)
{
    ResizePositions(n);
    sheetFill(m_Positions, n, 0);
    sheetFill(m_SetsTexts, n, QString());
    sheetFill(m_PointsTexts, n, QString());
    sheetFill(m_RankTexts, n, QString());
    sheetFill(m_TieBreak1, n, QString());
    sheetFill(m_TieBreak2, n, QString());
    sheetFill(m_TieBreak3, n, QString());
    sheetFill(m_Notes1, n, QString());
    sheetFill(m_Notes2, n, QString());
    sheetFill(m_Notes3, n, QString());
    sheetFill(m_RankCodes, n, -1);
}

void SheetFacts::ResizeCells(int n)
{
    ResizeGames(n);
    sheetFill(m_CellTexts, n, QString());
    sheetFill(m_TakenOver, n, 0);
    sheetFill(m_Opponents, n, 0);
}

void SheetFacts::ClearTables()
{
    ResizeRows(0);
    ResizeCells(0);
}

}  // namespace zor::drawsheets
