#pragma once
// The draw view's work without widgets: the loaded competition stage, its
// draw field, the two lists (entrants still to be placed, positions of the
// stage) and the draw commands "Starten", "Übernehmen", "Löschen",
// "Rundenanzahl..." and "Aktualisieren", placing by hand and the
// unsaved-draw state. The view shows what the board holds and passes the
// user's actions on; tests drive the board directly.
//
// A draw lives in the field's positions and the two lists until it is taken
// over; the take-over writes positions, sub-competitions and games in one
// transaction and publishes the change.
//
// The board's jobs, each a class working on it: loading a stage
// (CStageLoader), "Starten" (CDrawStart), the seeding list and top players
// (CDrawSeeding), placing by hand and drag and drop (CHandPlacing), the Swiss
// rounds' box and count (CDrawBoardRounds), the older single-step commands
// (COlderDrawCommands), the step-by-step draw (CDrawSteps), the group
// division (CGroupDivisionCommand); the board owns the marking of a club's
// (district's, region's) rows (CDrawMarks) and the area columns' commands
// (CAreaColumns).

#include "drawview/AreaColumns.h"
#include "kit/CommandFacts.h"
#include "drawview/DrawBasis.h"
#include "drawview/DrawColumns.h"
#include "drawview/DrawCommands.h"
#include "drawview/DrawMarks.h"
#include "drawview/DrawRows.h"
#include "drawview/DrawSteps.h"
#include "drawview/EntrantSort.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CCompField;
class CGroupField;
class CViewBase;
class CZorDoc;

namespace zor::drawview {

// One entry of the competition box: competitions of one common name and stage.
struct CompChoice
{
    QString text;
    QList<long> ids;
};

// One entry of the stage/group box, or of the round box (data: the round).
struct ComboEntry
{
    QString text;
    long data = 0;
};

enum class UnsavedDraw {
    None,
    Unsaved,
    Declined,
};

// Flags of LoadCompetition.
constexpr int kLoadAskRounds = 1;
constexpr int kLoadReenter = 2;
constexpr int kLoadReenterIfNotStarted = 4;
constexpr int kLoadWholeSwissGroup = 8;

// The most entrants a stage can hold.
constexpr int kMaxDrawEntrants = 128;

class CDrawBoard
{
public:
    // sender: the view that publishes the board's changes (may be null).
    CDrawBoard(CZorDoc* doc, CViewBase* sender = nullptr);
    ~CDrawBoard();
    CDrawBoard(const CDrawBoard&) = delete;
    CDrawBoard& operator=(const CDrawBoard&) = delete;

    // --- Choosing ----------------------------------------------------------------
    QList<CompChoice> Competitions() const;
    // Loads the first competition of the choice (asks first about an unsaved
    // draw); false leaves the view cleared.
    bool SelectCompetition(const QList<long>& ids);
    // The stage/group box: the stages of a grouped choice, or the groups of a
    // Swiss stage in groups; empty when the box stays disabled.
    QList<ComboEntry> GroupEntries() const;
    int GroupSelection() const;
    bool SelectGroup(int index);

    bool LoadCompetition(int flags);
    void ClearView();
    void RefillLists();

    // --- Commands ------------------------------------------------------------------
    CommandState Commands() const;
    void StartDraw();
    void TakeOver();
    void DeleteDraw();
    void Refresh();
    // Asked when the view is deactivated.
    void OnDeactivate();
    // While the step dialog is open every command is disabled.
    void SetCommandsEnabled(bool on) { m_commandsEnabled = on; }

    // --- Lists, sorting, marking -----------------------------------------------------
    CDrawRowList& Entrants() { return m_entrants; }
    CDrawRowList& Positions() { return m_positions; }
    const CDrawRowList& Entrants() const { return m_entrants; }
    const CDrawRowList& Positions() const { return m_positions; }
    CDrawColumnChoice& Columns() { return m_columns; }
    const CDrawColumnChoice& Columns() const { return m_columns; }
    void SortEntrantList();
    void SetSort(int key, int direction);
    int SortKeyValue() const { return m_sortKey; }
    int SortDirection() const { return m_sortDir; }
    // A click on the entrant list's column title.
    void ClickEntrantColumn(int column);
    // The rows sharing the club (district, region) of the selected row.
    CDrawMarks& Marks() { return m_marks; }
    // The region and district columns of both lists.
    CAreaColumns& AreaColumns() { return m_areaColumns; }

    // --- State -------------------------------------------------------------------------
    CCompField* Field() const { return m_field.get(); }
    long CompetitionID() const { return m_compID; }
    bool IsLoaded() const { return m_compID != 0 && m_field != nullptr; }
    bool IsDrawEmpty() const { return m_drawEmpty; }
    bool HasPreviousStage() const { return m_hasPrev; }
    // What the board asks the file for its commands' states (the entrants of a previous
    // stage's rank), kept until the view hears of a change.
    zor::kit::CCommandFacts& FileFacts() { return m_fileFacts; }
    bool IsGroupField() const;
    FieldClass GetFieldClass() const { return m_fieldClass; }
    int PlayMode() const { return m_playMode; }
    int ShownRound() const { return m_shownRound; }
    int CurrentRound() const { return m_currentRound; }
    UnsavedDraw Unsaved() const { return m_unsaved; }
    int CountOpenEntrants() const;
    int CountPlacedSeeds() const;
    int PlacedSeeds() const { return m_placedSeeds; }
    // The seeded count (the seeding list's, CDrawSeeding).
    int SeededCount() const { return m_seededCount; }
    bool IsTeamTourney() const;
    QString PositionsTitle() const;
    QString EntrantsTitle() const;

    // The group division (GroupDivisionCommand.h) is open to a loaded group stage.
    bool CanDivideGroups() const { return m_commandsEnabled && IsGroupField() && m_positions.GetItemCount() > 0; }

    // The view applies a hint word to itself (the document skips the sender).
    std::function<void(long hint)> applyOwnUpdate;

private:
    friend class CAreaColumns;
    friend class CDrawBoardRounds;
    friend class CDrawSeeding;
    friend class CDrawStart;
    friend class CDrawSteps;
    friend class CGroupDivisionCommand;
    friend class CHandPlacing;
    friend class COlderDrawCommands;
    friend class CStageLoader;
    struct FieldDeleter
    {
        void operator()(CCompField* f) const;
    };

    bool askUnsavedFirst();
    // The take-over's writes inside its transaction; false when they stopped.
    bool writeTakeOver(CGroupField* group, int open);
    void refillPositions();
    void setPositionsTitle();
    bool isTopPlayerRow(int entrantRow) const;
    void publish(long hint);

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    std::unique_ptr<CCompField, FieldDeleter> m_field;
    CDrawRowList m_entrants;
    CDrawRowList m_positions;
    CDrawColumnChoice m_columns;
    CDrawMarks m_marks;
    CAreaColumns m_areaColumns;
    // What the loaded stage was read from; compared before a take-over writes.
    CDrawBasis m_basis;

    QList<long> m_compIDs;
    long m_compID = 0;
    long m_subCompID = 0;
    int m_groupIndex = 0;
    int m_compType = 0;
    int m_playMode = 0;
    int m_teamPlaySystem = -1;
    long m_classID = 0;
    bool m_hasPrev = false;
    zor::kit::CCommandFacts m_fileFacts;
    long m_prevCompID = 0;
    bool m_losersStage = false;
    bool m_hasNextPlayMode = false;
    int m_nextMatchesForRanks = 0;
    bool m_takesOverResults = false;
    bool m_topPlayersQualified = false;
    FieldClass m_fieldClass = FieldClass::Ko;
    bool m_drawEmpty = true;
    UnsavedDraw m_unsaved = UnsavedDraw::None;
    int m_placedSeeds = 0;
    int m_seededCount = 0;
    int m_shownRound = 0;
    int m_currentRound = 0;
    int m_lowestRoundCount = 0;
    bool m_groupsLevel = true;
    bool m_takenOverRound = false;
    bool m_commandsEnabled = true;
    int m_clubMatchFirst = -1;
    int m_seedingMode = 0;
    int m_sortKey = kSortName;
    int m_sortDir = 1;
};

}  // namespace zor::drawview
