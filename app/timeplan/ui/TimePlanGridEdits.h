#pragma once
#include "ui/UiOnly.h"
// The time plan's changes through the grid: drops from the list, moves
// between cells, the time of a row, deleting and releasing rows, inserting
// and duplicating start times, and blocking tables. Each change passes the
// start-time checks and the cell rules of the view's grid model, is stored in
// one transaction, and the view's list and grid follow it. The grid model is
// shared by nature: the view fills it from the file, the edits change it in
// place as the user edits and then have the view show it again.

#include "kit/QuestionBasis.h"

#include <QList>
#include <QPointer>
#include <QString>

class CGameTimePlanDlg;
class ITimePlanHost;

namespace zor::timeplan {
class CTimeGrid;
}

class CTimePlanGridEdits
{
public:
    CTimePlanGridEdits(ITimePlanHost& view, zor::timeplan::CTimeGrid& model);
    ~CTimePlanGridEdits();

    // The games dropped on a grid cell (column 0: the row's first free cell).
    bool DropGames(const QList<long>& games, int row, int column);
    // A game moved from one grid cell to another.
    bool MoveGame(int fromRow, int fromColumn, int row, int column);
    // The game window of a grid cell (a left click): one modeless window, made
    // at the first click; its OK with the box ticked takes the game out of the plan.
    void ShowGameWindow(int row, int column);
    CGameTimePlanDlg* GameWindow() const;
    // The game dialog's removal: the game's time and tables become null
    // (basis: what the dialog showed; changed meanwhile, the view is read again).
    void RemoveGameFromTimePlan(long game, const zor::kit::CQuestionBasis* basis = nullptr);
    // A grid row's time typed anew: its games move when each passes its checks.
    bool EditRowTime(int row, const QString& text);
    // The grid commands on the selected rows (release: keep the rows).
    void DeleteTimeRows(bool releaseOnly);
    void RemoveListTimes();
    void InsertStartTimes(int row);
    void DuplicateStartTime(int row);
    // Blocks or frees a table (no row selected) or one cell (one row selected).
    void BlockTable(bool block, int column);

private:
    // The games of the grid rows as the grid shows them.
    QList<long> gamesOfRows(const QList<int>& rows) const;

    ITimePlanHost& m_view;
    zor::timeplan::CTimeGrid& m_model;
    QPointer<CGameTimePlanDlg> m_gameWindow;  // owned by the view's window
    long m_windowGame = 0;
    zor::kit::CQuestionBasis m_windowBasis;  // what the window shows of its game
};
