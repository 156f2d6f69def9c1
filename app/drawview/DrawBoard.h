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

#include "drawview/DrawColumns.h"
#include "drawview/DrawCommands.h"
#include "drawview/DrawRows.h"
#include "drawview/DrawSteps.h"
#include "drawview/EntrantSort.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class CCompField;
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

enum MarkMode : int {
    kMarkNone = 0,
    kMarkClub = 1,
    kMarkDistrict = 2,
    kMarkRegion = 3,
};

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
    // The round box of Swiss stages: "Aktuelle Runde" and the rounds.
    QList<ComboEntry> RoundEntries() const;
    bool SelectRound(int index);

    bool LoadCompetition(int flags);
    void ClearView();
    void RefillLists();

    // --- Commands ------------------------------------------------------------------
    CommandState Commands() const;
    void StartDraw();
    void TakeOver();
    void DeleteDraw();
    void RoundCount();
    void Refresh();
    // Asked when the view is deactivated.
    void OnDeactivate();
    // While the step dialog is open every command is disabled.
    void SetCommandsEnabled(bool on) { m_commandsEnabled = on; }

    // --- Seeding list and top players (DrawBoardSeeding.cpp) --------------------------
    struct SeedingCommands
    {
        bool create = false;      // "Setzliste erstellen..."
        bool apply = false;       // "Setzliste anwenden"
        bool topPlayers = false;  // "Top-Spieler direkt qualifizieren..."
    };
    SeedingCommands SeedingCommandState() const;
    // True with a valid list (its count becomes the seeded count).
    bool CheckSettingList();
    bool CreateSettingList();
    void ClearSettingList();
    int GetSeedCount() const;
    bool OpenSettingListDialog();
    void ApplySettingList();
    void TopPlayers();
    // A "Top-Spieler" cell of the entrant list was ticked or unticked.
    bool TickTopPlayer(int entrantRow, bool ticked);
    int SeededCount() const { return m_seededCount; }

    // --- Placing by hand --------------------------------------------------------------
    bool CanPlace() const;
    bool CanTakeBack() const;
    // The selected entrant on the selected position (asks before overwriting).
    bool PlaceSelected();
    // The selected position's participant back into the entrant list.
    bool TakeBackSelected();
    // Drops: an entrant row on a position row (an occupant goes back without
    // a question); a position row on another; a position row into the entrant list.
    bool CanDrag(int side, int row) const;
    bool DropEntrant(int entrantRow, int positionRow);
    bool ExchangePositions(int fromRow, int toRow);
    bool DropPositionOnEntrants(int positionRow);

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
    void SetMarkMode(int mode);
    int GetMarkMode() const { return m_markMode; }
    // Marks the rows sharing the club (district, region) of the selected row.
    void Remark();
    // Shows or hides the region or district column in both lists (never the
    // district column while the federation has no districts).
    void ShowAreaColumn(int kind, bool show);
    // Column commands (DrawBoardColumns.cpp): every area column the
    // federation has, or those the separation option ("Dependence") regards.
    bool HasDistricts() const;
    void ShowAllColumns();
    void ShowStandardColumns();
    bool AllColumnsShown() const;
    bool StandardColumnsShown() const;

    // --- State -------------------------------------------------------------------------
    CCompField* Field() const { return m_field.get(); }
    long CompetitionID() const { return m_compID; }
    bool IsLoaded() const { return m_compID != 0 && m_field != nullptr; }
    bool IsDrawEmpty() const { return m_drawEmpty; }
    bool HasPreviousStage() const { return m_hasPrev; }
    bool IsGroupField() const;
    FieldClass GetFieldClass() const { return m_fieldClass; }
    int PlayMode() const { return m_playMode; }
    int ShownRound() const { return m_shownRound; }
    int CurrentRound() const { return m_currentRound; }
    UnsavedDraw Unsaved() const { return m_unsaved; }
    int CountOpenEntrants() const;
    int CountPlacedSeeds() const;
    int PlacedSeeds() const { return m_placedSeeds; }
    bool IsTeamTourney() const;
    QString PositionsTitle() const;
    QString EntrantsTitle() const;

    // The three older single-step commands, kept in the menu only on request
    // (DrawBoardColumns.cpp): their menu text (a string id) and enabling.
    struct OlderCommand
    {
        bool enabled = false;
        unsigned text = 0;
    };
    OlderCommand DirectQualifiersCommand() const;
    OlderCommand GroupWinnersCommand() const;
    OlderCommand RunnersUpCommand() const;
    void PlaceDirectQualifiersNow();
    void PlaceGroupWinnersNow();
    void PlaceRunnersUpNow();

    // The step-by-step draw and the group division (DrawSteps.h, GroupDivisionCommand.h).
    StepPlan StepByStep();
    int DrawStep(int mode, int step);
    void GroupDivision();
    bool CanDivideGroups() const { return m_commandsEnabled && IsGroupField() && m_positions.GetItemCount() > 0; }

    // The view applies a hint word to itself (the document skips the sender).
    std::function<void(long hint)> applyOwnUpdate;

private:
    friend class CDrawSteps;
    friend class CGroupDivisionCommand;
    struct FieldDeleter
    {
        void operator()(CCompField* f) const;
    };
    struct CompRow;

    bool askUnsavedFirst();
    bool readCompetition(CompRow& row) const;
    bool checkFirstStageCount(CompRow& row, bool reenter, int limit);
    void findPreviousStage(const CompRow& row, bool reenter);
    void createField();
    void refillPositions();
    void setPositionsTitle();
    int countQualifiedTopPlayers(long other) const;
    int checkSeedingList();
    bool placeSeeds(int seeded);
    // DrawBoardSeeding.cpp
    bool fillPreviousRanksUntilSeeded();
    // SeriesRules.cpp hooks
    // True when the competition's play mode was changed.
    bool offerSeriesPlayMode(int compType, bool statusNull, int participants, int playMode);
    bool checkSeriesClubShare();
    int swissFieldRound() const;
    int swissCurrentRound(bool advance) const;
    bool hasResults() const;
    int lastRoundWithResults() const;
    void publish(long hint);
    void afterPlacement();
    long kindsOfRow(const CDrawRowList& list, int side, int row, int kind) const;
    QString textOfKind(const CDrawRowList& list, int side, int row, int kind) const;
    void moveSharedTexts(int fromSide, int fromRow, int toSide, int toRow, bool clear);
    void writePosition(int positionRow);
    bool isTopPlayerRow(int entrantRow) const;
    QSet<long> clubsOf(long entry) const;

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    std::unique_ptr<CCompField, FieldDeleter> m_field;
    CDrawRowList m_entrants;
    CDrawRowList m_positions;
    CDrawColumnChoice m_columns;

    QList<long> m_compIDs;
    long m_compID = 0;
    long m_subCompID = 0;
    int m_groupIndex = 0;
    int m_compType = 0;
    int m_playMode = 0;
    int m_teamPlaySystem = -1;
    long m_classID = 0;
    bool m_hasPrev = false;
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
    int m_markMode = kMarkNone;
    mutable int m_structure = -1;  // federation structure, read once (1: no districts)
    mutable QHash<long, QSet<long>> m_clubCache;
};

}  // namespace zor::drawview
