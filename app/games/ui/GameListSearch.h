#pragma once
#include "ui/UiOnly.h"
// The search of a game list ("Suchen...", F3): the modeless search dialog of
// the list and the next row whose sides, competition, group or round hold
// the texts (gamelist::FindNextRow decides). It keeps the row the search
// starts after: the one the user selected last.

#include "games/GameSort.h"
#include "kit/ui/CommandMap.h"
#include "games/ui/SearchMatchDlg.h"

#include <QObject>
#include <QPointer>

class IGameListHost;

class CGameListSearch : public QObject
{
public:
    explicit CGameListSearch(IGameListHost& host);
    ~CGameListSearch() override;

    void MapCommands(const zor::kit::CommandMap& map);
    void OnSearch();
    void OnFindNext();
    void SetSearchTexts(const gamelist::SearchTexts& texts) { m_searchTexts = texts; }
    CSearchMatchDlg* SearchDialog() const { return m_searchDlg; }
    int CurrentRow() const { return m_nCurrentRow; }
    // Another list became the active pane.
    void HideDialog();
    // This list became the active pane: its search window comes back unless the user closed it.
    void ShowDialog();

private:
    IGameListHost& m_host;
    gamelist::SearchTexts m_searchTexts;
    QPointer<CSearchMatchDlg> m_searchDlg;
    int m_nCurrentRow = -1;
};
