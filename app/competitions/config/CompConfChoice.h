#pragma once
// The competition configuration as the user chooses it (one play-system
// choice, winning sets, deviation, take-over, loser rounds, placement games)
// and its translation to and from the stage fields of a competition record.
// Pure: no record set and no widget; the dialogs and the assistant's pages
// show this state, the record writer stores it.

#include <QString>

#include <optional>
#include <vector>

namespace zor::compconf {

constexpr int kNone = -1;  // nothing chosen

// Play-system choices (item values of the play-system list).
enum Choice : int {
    kKo = 0,
    kKoContinued = 1,
    kDoubleKo = 2,
    kGroups = 3,
    kGroupsKo = 4,
    kGroupsKoContinued = 5,
    kGroupsDoubleKo = 6,
    kGroupsRanking = 7,  // groups, round-robin final with take-over and loser rounds (individual only)
    kSwiss = 8,
    kGroupsSwiss = 9,
    kSwissKo = 10,
    kSwissKoContinued = 11,
    kSwissDoubleKo = 12,
    kSwissSwiss = 13,
};
constexpr int kChoiceCount = 14;

// Deviation modes (item values of the deviation list).
enum Deviation : int {
    kDevStandard = 0,
    kDevFinalStage = 1,
    kDevFinal = 2,
    kDevSemi = 3,
    kDevQuarter = 4,
    kDevLast16 = 5
};

// Placement item values; kPlacementKeine stands for "Keine" (stored as null).
enum Placement : int { kPlace3rd = 0, kPlace3to8 = 1, kPlaceAll = 2, kPlaceConsolation = 3, kPlace3rdConsolation = 4 };
constexpr int kPlacementKeine = 9;

// Radio answers.
constexpr int kNo = 0;
constexpr int kYes = 1;

// Winning-set entries 0, 1, 2 stand for 2, 3, 4 sets (both winning-set lists).
constexpr int kFirstWinSets = 2;

struct ChoiceState
{
    int choice = kNone;
    int winSets = kNone;    // entry 0..2
    int devMode = kNone;    // Deviation
    int devNumber = kNone;  // entry 0..2
    int takeOver = kNone;   // kNo / kYes
    int looserRounds = kNone;
    int placement = kNone;  // Placement or kPlacementKeine

    bool operator==(const ChoiceState&) const = default;
};

// The stage fields of a competition record (null = no value).
struct StageFields
{
    std::optional<int> playMode, nextPlayMode;
    std::optional<int> winSets, nextWinSets, devWinSetsCnt, devWinSetsFromRnd;
    std::optional<int> matchesForRanks, nextMatchesForRanks;
    std::optional<int> roundCnt, groupCnt, tourneyStage;
    bool takeOverResults = false, looserRounds = false;
    bool match3rdRank = false, nextMatch3rdRank = false;
    QString name, commonName;
    std::optional<QString> tourneyStageText, prelimPlayMode, finalPlayMode;

    bool operator==(const StageFields&) const = default;
};

// Play modes of a choice's two stages (nextPlayMode null: one stage only).
struct StageModes
{
    int playMode;
    std::optional<int> nextPlayMode;
};
std::optional<StageModes> ModesOf(int choice);

// The record -> the choice state (individual: kind 4 tournament).
ChoiceState LoadChoice(const StageFields& record, bool individual);
// The choice state -> the record's stage fields; false (record untouched)
// when no valid play-system choice is made.
bool ApplyChoice(const ChoiceState& state, StageFields& record);

// What the play-system list offers, in list order, and each entry's text.
std::vector<int> ChoiceOrder(bool individual);
QString ChoiceText(int choice);

// The deviation modes offered for a choice (take-over "Ja" hides the
// final-stage deviation of the groups choices 3 and 9), and their texts.
std::vector<int> DeviationModes(int choice, bool takeOverYes);
QString DeviationText(int mode);

enum class PlacementList { Empty, SingleKo, DoubleKo };
struct PlacementEntry
{
    int value;
    QString text;
};
std::vector<PlacementEntry> PlacementEntries(PlacementList list);

// Which controls a choice enables (the stage refresh).
struct StageView
{
    bool deviationShown = false;
    bool takeOverEnabled = false;
    bool looserRoundsEnabled = false;
    bool placementEnabled = false;
    PlacementList placementList = PlacementList::Empty;
    int defaultPlacement = kNone;  // selected after a rebuild

    bool operator==(const StageView&) const = default;
};
StageView Refresh(int choice, bool takeOverYes);

// Reactions.
// A new play-system choice: default answers, "Standard", no deviating number,
// the default placement.
void ChoiceChanged(ChoiceState& state);
// The choice after a placement change ("Keine" turns 1 into 0 and 5 into 4,
// any other placement 0 into 1 and 4 into 5; the Swiss choices stay).
int ChoiceAfterPlacement(int choice, int placement);
// Individual dialog: take-over or loser rounds clicked.
int ChoiceAfterTakeOver(int choice, bool takeOverYes, bool looserRoundsYes);
int ChoiceAfterLooserRounds(int choice, bool looserRoundsYes, bool takeOverYes);

}  // namespace zor::compconf
