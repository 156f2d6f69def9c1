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
// transaction and publishes the change. A first stage whose entries differ
// from its class's entrants (a player assigned to the class since) is read
// with them entered in a transaction rolled back afterwards; the take-over
// enters them in its own.
//
// Who owns what: the board keeps the choice (competition, group), the
// loaded stage as one value (DrawStage, made by CStageLoader and replaced
// whole by the next load), the opened field, the two lists, and the draw
// under way (CDrawState, changed through its named steps). The board's jobs
// are classes of their own over its public API: "Starten" (CDrawStart), the
// seeding list and top players (CDrawSeeding), placing by hand and drag and
// drop (CHandPlacing), the Swiss rounds' box and count (CDrawBoardRounds),
// the older single-step commands (COlderDrawCommands), the step-by-step draw
// (CDrawSteps), the group division (CGroupDivisionCommand); the board owns
// the marking of a club's (district's, region's) rows (CDrawMarks) and the
// area columns' commands (CAreaColumns).

#include "drawview/AreaColumns.h"
#include "kit/CommandFacts.h"
#include "kit/QuestionBasis.h"
#include "drawview/DrawBasis.h"
#include "drawview/DrawColumns.h"
#include "drawview/DrawCommands.h"
#include "drawview/DrawMarks.h"
#include "drawview/DrawRows.h"
#include "drawview/DrawStage.h"
#include "drawview/DrawState.h"
#include "drawview/DrawSteps.h"
#include "drawview/EntrantSort.h"
#include "drawview/StageLoader.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CCompField;
class CGroupField;
struct FieldElem;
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

// The draw options as the board read them.
struct BoardOptions
{
    // "SetModeFinalKO" (else by the tournament kind): how follow-up and final stages are seeded.
    int seedingMode = 0;
    // "ClubMatchAtFirst"; -1 until read (at the latest at the first take-over of a group stage).
    int clubMatchFirst = -1;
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

    bool LoadCompetition(int flags);
    // The entrants changed (in this window or on another computer): the stage
    // is loaded again, unless a draw not taken over is on the board. That
    // draw stays, and its take-over writes nothing and names what changed.
    void EntriesChanged();
    // Drawn, placed or deleted on the board since the load or the last take-over.
    bool HoldsDrawNotTakenOver() const;
    void ClearView();
    void RefillLists();

    // --- Commands ------------------------------------------------------------------
    CommandState Commands() const;
    void StartDraw();
    void TakeOver();
    void DeleteDraw();
    // F5: the stage loaded again with its entries entered anew; a draw not taken over goes.
    void Refresh();
    // The entries changed at another computer since the load: named as the take-over names them
    // (65128, or the competition gone), and the stage loaded again; false when they stand.
    bool TellEntriesChanged();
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
    CZorDoc* Doc() const { return m_pDoc; }
    CCompField* Field() const { return m_field.get(); }
    long CompetitionID() const { return m_compID; }
    // Swiss in groups: the chosen group's sub-competition (0: all groups) and its index in the box.
    long SubCompetitionID() const { return m_subCompID; }
    int GroupIndex() const { return m_groupIndex; }
    bool IsLoaded() const { return m_compID != 0 && m_field != nullptr; }
    // The loaded stage: unchanged until the next load.
    const DrawStage& Stage() const { return m_stage; }
    // The draw under way.
    CDrawState& State() { return m_state; }
    const CDrawState& State() const { return m_state; }
    bool CommandsEnabled() const { return m_commandsEnabled; }
    // The draw options the board works with (DrawBoardOptions.h reads them again).
    BoardOptions& Options() { return m_options; }
    // What the board asks the file for its commands' states (the entrants of a previous
    // stage's rank), kept until the view hears of a change.
    zor::kit::CCommandFacts& FileFacts() { return m_fileFacts; }
    bool IsGroupField() const;
    int CountOpenEntrants() const;
    int CountPlacedSeeds() const;
    // A row of the entrant list ticked as a directly qualified top player.
    bool IsTopPlayerRow(int entrantRow) const;
    bool IsTeamTourney() const;
    QString PositionsTitle() const;
    // The lists' first column titles after the stage or the shown round changed.
    void SetListTitles();

    // The group division (GroupDivisionCommand.h) is open to a loaded group stage.
    bool CanDivideGroups() const { return m_commandsEnabled && IsGroupField() && m_positions.GetItemCount() > 0; }

    // Before another competition, group or round is shown: a complete draw not taken over is asked about.
    void AskUnsavedFirst();
    // Announces a change of the board's competition in the running write: the
    // other views and computers hear of it on the commit (the board's own view,
    // the sender, changed itself).
    void AnnounceChange(long hint);

private:
    bool loadStage(int flags);
    // The take-over's writes inside its transaction; false when they stopped.
    bool writeTakeOver(CGroupField* group, int open);
    // One try of the take-over's transaction. Without lossAccepted, a draw that would delete
    // results writes nothing and answers ResultsWouldGo with what they are in lost, and
    // results becomes the stage's games with their results as the question will name them.
    // With it, results changed meanwhile writes nothing, is told once and answers ResultsMoved.
    // What a draw that deletes games loses: results, and games called to a table (their tables).
    struct LostGames
    {
        int results = 0;
        int called = 0;
        QStringList tables;
    };
    enum class TakeOverTry { Written, Refused, Changed, ResultsWouldGo, ResultsMoved };
    TakeOverTry tryTakeOver(CGroupField* group, int open, bool lossAccepted, zor::kit::CQuestionBasis& results,
                            QStringList& changed, QString& gone, LostGames& lost);
    // The field's positions as the file's entries know them (a Swiss round's late entrants left out).
    QList<FieldElem> positionsOfEntries() const;
    void refillPositions();

    CZorDoc* m_pDoc;
    CViewBase* m_sender;

    // The choice: the competitions of the box entry, the one loaded, the Swiss group
    QList<long> m_compIDs;
    long m_compID = 0;
    long m_subCompID = 0;
    int m_groupIndex = 0;

    // What the load made
    DrawStage m_stage;
    FieldPtr m_field;
    // What the loaded stage was read from; compared before a take-over writes.
    CDrawBasis m_basis;
    zor::kit::CCommandFacts m_fileFacts;

    // What the view shows
    CDrawRowList m_entrants;
    CDrawRowList m_positions;
    CDrawColumnChoice m_columns;
    CDrawMarks m_marks;
    CAreaColumns m_areaColumns;
    int m_sortKey = kSortName;
    int m_sortDir = 1;
    bool m_commandsEnabled = true;

    CDrawState m_state;
    bool m_takingOver = false;  // a take-over and its boxes under way

    // Settings read once
    BoardOptions m_options;
};

}  // namespace zor::drawview
