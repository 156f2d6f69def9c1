#pragma once
#include "ui/UiOnly.h"
// The column setup of a game list: the columns shown (the frame's column
// commands, the set columns, hiding the clicked column), their widths
// ("Gleiche Spaltenbreiten", a heading's divider dragged by the user) and the
// sort order the sort dialog chooses over them. With
// "SyncColumns" the sibling lists follow. The decisions are gamelist's
// (SetColumnsAfter, EqualColumnWidths, ColumnWidthDragged).

#include "games/GameColumnWidths.h"
#include "kit/ui/CommandMap.h"

#include <QObject>

class IGameListHost;

class CGameListColumnSetup : public QObject
{
public:
    explicit CGameListColumnSetup(IGameListHost& host);
    ~CGameListColumnSetup() override;

    void MapCommands(const zor::kit::CommandMap& map);
    // "SyncColumns" read from the profile.
    void LoadSync();
    // What the columns were defined with: "ShowOnlyRequiredSets", the most winning sets, the tables per match.
    void ColumnsDefined(bool requiredSets, int maxWinSets, int tablesPerMatch);
    // An update hint: options changed on the options page are followed (column synchronisation and the
    // competition filter switched on, the tables per match, the set columns needed). Returns the hint
    // less what was handled here.
    long FollowOptions(long hint);

    // Columns shown.
    void ToggleColumn(int column, bool byCommand);
    void ShowColumns(unsigned hidden, bool refill);
    void SyncColumnsOfSiblings();
    // This list takes over the other list's column display: columns shown and their order.
    void TakeOver(IGameListHost& other);
    // A column set of the view menu or the column dialog's choice shown; with "SyncColumns" the siblings follow.
    void ShowColumnSet(unsigned hidden);
    bool SyncColumns() const { return m_bSyncColumns; }
    // After the column dialog's "Als Standard"/"Als Wichtigste" (the sets written) or a reset: with
    // "SyncColumns" the sibling lists take the sets, each keeping its own columns, or reset theirs.
    void SyncColumnSets(CColumnModel::SetChoice choice, unsigned written);
    void OnSetColumns(int sets);
    void OnHideSets();
    // The list menu's "Spalte ausblenden" for the column last clicked.
    void OnHideColumn();

    // Widths: "Gleiche Spaltenbreiten" and the widths by logical column.
    void OnEqualWidths();
    gamelist::ColumnWidths ShownWidths() const;
    void SetShownWidths(const gamelist::ColumnWidths& widths);
    // The user dragged the divider of a column's heading: with "SyncColumns" the lists follow.
    void OnColumnDragged(int column, int width);

    // The sort dialog over the list's columns; the list sorted by its choice.
    void OnSort();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hides these columns in each sibling that has set columns (not the callable list).
    void hideInSiblings(unsigned columns);

    IGameListHost& m_host;
    // The required set columns of the current and finished lists.
    void followRequiredSets(long hint, bool reRead, long& rest);

    bool m_bSyncColumns = true;
    bool m_bRequiredSets = true;
    int m_nMaxWinSets = 0;
    int m_nTablesPerMatch = 1;
    // The mouse button is down on the heading (a width change is the user's); widths being applied.
    bool m_bHeaderPressed = false;
    bool m_bApplyingWidths = false;
};
