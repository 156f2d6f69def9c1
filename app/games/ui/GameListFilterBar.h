#pragma once
#include "ui/UiOnly.h"
// The competition filter bar above a game list: the competition box, the
// part-competition box and "Alle", the competition chooser, and the list
// filters "Nur aufrufbare Spiele", "Nur aktuelle Runde" and the walk-overs.
// A choice is passed on to the sibling lists ("SyncCompetitions") and every
// list refills. The criteria are gamelist::FilterState's.

#include "games/CompFilter.h"
#include "games/GameListRules.h"
#include "kit/ui/CommandMap.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class CCommonCompList;
class IGameListHost;
class QComboBox;
namespace zor::kit {
class CViewToolBar;
}
class QPushButton;
namespace gamelist {
struct GameRow;
}

class CGameListFilterBar
{
public:
    CGameListFilterBar(IGameListHost& host, gamelist::ListKind kind);
    ~CGameListFilterBar();

    const gamelist::FilterState& State() const { return m_filter; }
    QComboBox* CompetitionBox() const { return m_compBox; }
    QComboBox* PartBox() const { return m_partBox; }
    // The list's own tool bar follows the list's activation (docked right of the program's tool bar).
    void ShowBar(bool active);
    const zor::kit::CViewToolBar& Bar() const { return *m_bar; }
    void MapCommands(const zor::kit::CommandMap& map);

    // The boxes filled from the file ("all competitions" chosen).
    void Fill();
    // "SyncCompetitions" read again; true when it has just been switched on.
    bool ReloadSync();
    void OnAllGames();
    void OnSelectCompetition(int index);
    void OnSelectPartCompetition(int index);
    void OnCompetitionFilter();
    bool OnCompetitionFilterChosen();
    void ApplyCompetitionFilter(const CGameListFilterBar& source, bool copyChosen);
    void SyncCompetitionFilter(bool copyChosen);
    void RefillCompetitionBoxes();
    void OnOnlyCallable();
    void OnCurrentRound();
    void OnWalkOvers();

    // "Nur aktuelle Runde": a game of a group round above the lowest one still open is left out.
    bool LeavesOut(const gamelist::GameRow& game);
    // The lowest open rounds are read again at the next row.
    void ForgetCurrentRounds() { m_currentRounds.reset(); }

private:
    void applyCriteria();
    void fillCompetitionBox();
    void fillPartBox();
    void afterFilterCommand(bool copyChosen);

    IGameListHost& m_host;
    gamelist::FilterState m_filter;
    std::unique_ptr<CCommonCompList> m_events;
    QList<gamelist::CompBoxEntry> m_compEntries;
    QList<gamelist::PartBoxEntry> m_partEntries;
    std::unique_ptr<zor::kit::CViewToolBar> m_bar;
    QComboBox* m_compBox = nullptr;
    QComboBox* m_partBox = nullptr;
    QPushButton* m_allButton = nullptr;
    bool m_bSyncCompetitions = true;
    bool m_bFillingBoxes = false;
    // "Nur aktuelle Runde": the lowest open round per group, read once per fill.
    std::optional<QHash<long, int>> m_currentRounds;
};
