#pragma once
#include "ui/UiOnly.h"
// The list menu of a game list (right button on a row) and the commands
// only it offers: a side giving up, the competition's draw sheet, result
// simulation. It keeps the column of the last click into the list, which
// these commands and "Spalte ausblenden" act on.

#include "kit/ui/CommandMap.h"

#include <QObject>

class IGameListHost;
class QPoint;

class CGameListRowMenu : public QObject
{
public:
    explicit CGameListRowMenu(IGameListHost& host);

    void MapCommands(const zor::kit::CommandMap& map);
    // Shows the list menu for the row under pos (viewport coordinates); false when none.
    bool ShowListMenu(const QPoint& pos, bool exec = true);
    // A command runs from the list menu (its print commands print the list's selected games).
    bool IsOpen() const { return m_bOpen; }
    // The logical column of the last click into the list (-1 none).
    int ClickedColumn() const { return m_nClickedColumn; }
    void SetClickedColumn(int column) { m_nClickedColumn = column; }

    void OnGiveUp();
    void OnShowDrawSheet();
    void OnSimulateResults();

private:
    IGameListHost& m_host;
    int m_nClickedColumn = -1;
    bool m_bOpen = false;
};
