#pragma once
// The seed placement steps of the draw view and the step-by-step draw: which
// steps a loaded stage has (the step mode and the texts the step dialog
// lists), the placing of seeds in layers, and running one step at a time.
// StepPlanFor and CStepList are plain rules; CDrawSteps works on a board.

#include "drawview/DrawCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zor::drawview {

class CDrawBoard;

// Step modes of the step-by-step draw.
enum StepMode : int {
    kStepsNone = 0,
    kStepsKoFirst = 1,      // single or double elimination, first stage
    kStepsKoWinners = 2,    // elimination, winners' follow-up stage
    kStepsKoLosers = 3,     // elimination, losers' follow-up stage
    kStepsGroupsFirst = 4,  // round-robin groups, first stage
    kStepsFillWinners = 5,  // filled from the previous stage by rank (winners)
    kStepsFillLosers = 6,   // the same for losers
    kStepsSwiss = 7,        // other Swiss stages without groups
    kStepsSwissGroups = 8,  // Swiss first stage in groups
};

// The step number that stands for "all the rest".
constexpr int kStepRest = 99;

// What the plan of the steps reads from the loaded stage.
struct StepInputs
{
    FieldClass field = FieldClass::Ko;
    bool followUp = false;
    bool losers = false;            // a losers' follow-up stage
    bool takesOverResults = false;  // Swiss follow-up taking results over
    int shownRound = 0;             // Swiss: the round shown (of the chosen group)
    bool team = false;
    int seeded = 0;  // the seeded count
    int placedSeeds = 0;
    int participants = 0;  // p
    int positions = 0;     // s
    int freePositions = 0;
    int groupCount = 0;  // g of a group field
    bool hasDirectQualifiers = false;
    int maxPrevRank = 0;
    std::function<bool(int rank)> hasEntrantsOfRank;
};

struct StepPlan
{
    int mode = kStepsNone;
    int current = 1;
    int first = 1;
    int last = 1;  // the last numbered step; later rows are "the rest" (99)
    QStringList texts;
};

int StepModeFor(const StepInputs& in);
StepPlan StepPlanFor(const StepInputs& in);

// The rows of the step dialog: each with its step number, ticked when done;
// the current one is highlighted. Advance() after a step that was done.
class CStepList
{
public:
    struct Row
    {
        QString text;
        int step = 0;
        bool done = false;
    };
    void SetSteps(const StepPlan& plan);
    int Mode() const { return m_mode; }
    int CurrentStep() const { return m_current; }
    // The row of the current step; -1 when every step is done.
    int CurrentRow() const;
    const QList<Row>& Rows() const { return m_rows; }
    void Advance();
    bool Finished() const { return CurrentRow() < 0; }

private:
    QList<Row> m_rows;
    int m_mode = 0;
    int m_current = 0;
};

// The placement steps on a loaded board. Each refills both lists and counts
// the placed seeds unless said otherwise; false makes the draw fail.
class CDrawSteps
{
public:
    explicit CDrawSteps(CDrawBoard& board) : m(board) {}

    // "Schrittweise auslosen...": the seeding list checked (asked for where
    // one is missing) and the plan; with steps, every other command is
    // disabled until the dialog closes. Mode 0: no steps.
    StepPlan Begin();
    // The plan for the loaded stage (mode 0: no steps).
    StepPlan Plan() const;
    // Runs step k of mode (99: the rest); 0 when done, -1 otherwise (the
    // message was shown). Any other mode tells that the dialog closes.
    int RunStep(int mode, int k);

    // Entrant rows [from, to) onto their own seed positions (seeding position - 1).
    bool PlaceAtSeedPositionsByList(int from, int to);
    // Entrant rows [from, to) drawn among the next seed positions (groups: one per group).
    bool DrawSeedRange(int from, int to);
    // Layer 1 as DrawSeedRange, later layers by the field's range draw.
    bool DrawSeedLayer(int layer, int from, int to);
    // The first stage's seeds: one per group (then layers), Swiss pairs, bracket seeds.
    bool PlaceSeeds(int n);
    // The same drawn at random layer by layer.
    bool PlaceSeedsByLayers(int n);
    // Elimination: seeds 1 and 2 set, then [2, 4), [4, 8) ... drawn.
    bool PlaceKoSeeds(int n);
    // The seeds of a first stage as the field's kind wants them: the one
    // placement of "Starten", "Setzliste anwenden" and the older commands.
    // Rows ticked as directly qualified top players are never seeded here.
    bool PlaceSeedsOfStage(int n);

    // --- Follow-up stages by previous-group rank (DrawStepsRanks.cpp) --------------------
    // Rank 0 stands for the directly qualified (no previous-group rank).
    bool HasQualifiersOfRank(int rank) const;
    // Index of the position whose entrant had the rank (with its offset) in the
    // previous group; -1 when none.
    int FindPositionOfPrevRank(int rank, int group) const;
    // The qualifiers of the rank at places [from, to) of their order (rank 0 by
    // TTR value, else by seeding position) at seed positions or drawn with separation.
    bool DrawQualifierRange(int from, int to, int rank, bool atSeedPositions);
    bool PlaceDirectQualifiers();
    bool PlaceRankByRanges(int rank);
    bool PlaceRankAsTopSeeds(int rank);
    // Each qualifier into the half away from its group's better-ranked entrant.
    bool PlaceRunnersUp(int rank);
    bool PlaceLowerRank(int rank);
    // Ranks r and r + 1 placed together, group partners in opposite halves.
    bool PlaceRankPair(int rank);
    // The rank's qualifiers written one by one on the seed places; no refill
    // (the caller's refill brings the lists and the draw state after the field).
    bool PlaceQualifiersBySeedOrder(int rank);
    // Fills the field from the previous stage for one rank (0: every rank).
    bool FillFromPrevious(bool winners, int rank) { return fillFromPrevious(winners, rank); }
    // "Starten" of an elimination follow-up stage: the ranks in turn (the
    // field draws the rest afterwards). False when a step failed.
    bool PlaceFollowUpRanks();

    // Follow-up stages: the highest previous-group rank, and how many of a
    // rank are still to be placed (rank 0: the directly qualified).
    int MaxPrevGroupRank() const;
    int CountEntrantsOfRank(int rank) const;
    // Seeds of the list no longer among the entrants.
    int PlacedSeeds() const;

private:
    struct Qualifier
    {
        long id = 0;
        long rank = 0;   // previous-group rank plus its offset
        long group = 0;  // previous group
    };
    // The rank's qualifiers in their order (rank 0: by TTR value, else by
    // seeding position); open: only those still in the entrant list.
    QList<Qualifier> qualifiersOfRank(int rank, bool open) const;
    bool placeByRangesFrom(int start, int rank, bool wasEmpty, int free);
    int drawSwissRound();
    // Entrant rows [from, to) counted without the ticked top players.
    QList<long> entrantIds(int from, int to) const;
    bool fillFromPrevious(bool winners, int rank);
    void afterStep();

    CDrawBoard& m;
};

}  // namespace zor::drawview
