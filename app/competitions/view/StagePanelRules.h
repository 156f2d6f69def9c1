#pragma once
// The stage panel below the competitions list: what it shows, enables and
// writes for one competition. Pure: a competition's stage fields (Record)
// and what the controls hold (Panel) go in, control ids and fields come out.
// The widgets only mirror it; CStagePanelStore writes it.

#include "ResourceIds.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace compview::stage {

// Every control of the panel (IDC_SP_... of IDD_STAGE_PANEL), in row order.
const std::vector<int>& AllControls();

// Placement values (MatchesForRanks, NextMatchesForRanks); null is "Keine".
constexpr int kPlaceThird = 0;
constexpr int kPlaceRange = 1;
constexpr int kPlaceAll = 2;
constexpr int kPlaceConsolation = 3;
constexpr int kPlaceThirdConsolation = 4;

// The winning sets of a second stage when the panel gives none.
constexpr int kDefaultNextSets = 3;

// The stage fields of a competition record (null = no value).
struct Record
{
    int playMode = 0;
    std::optional<int> nextPlayMode, groupCnt, nextGroupCnt;
    std::optional<int> winSets, nextWinSets, devFrom, devCnt;
    std::optional<int> matchesForRanks, nextMatchesForRanks;
    bool match3rd = false, nextMatch3rd = false;
    bool takeOver = false, looserRounds = false, topQualified = false;
    int status = 0;        // COMP_STATUS_...
    int tourneyStage = 1;  // 1 for a first stage

    bool operator==(const Record&) const = default;
};

// What the panel needs to know beyond the record.
struct Context
{
    bool individual = true;
    bool isFollowUpOfOther = false;  // another competition names it as next or loser competition
    bool followUpFree = true;        // no follow-up, or it has not started
    bool loserFree = true;           // no loser competition has started
};

// One entry of a drop-down list; a null value is "Nein", "Keine" or "Standard".
struct Entry
{
    QString text;
    std::optional<int> value;
};
// The follow-up list for the first stage's play mode.
std::vector<Entry> FollowUpEntries(int playMode);
// The placement list for a stage's play mode (empty for groups and Swiss).
std::vector<Entry> PlacementEntries(int playMode);
// "Standard", "Nur im Finale:", ... with the first deviating round's game count.
std::vector<Entry> DeviationEntries();

// A drop-down's state: nothing chosen, or an entry (whose value may be null).
struct Choice
{
    bool chosen = false;
    std::optional<int> value;

    static Choice None() { return {}; }
    static Choice Of(std::optional<int> v) { return {true, v}; }
    bool operator==(const Choice&) const = default;
};

struct Panel
{
    Choice followUp, placement, nextPlacement, devFrom;
    std::optional<int> nextSets;  // 2..4; empty list
    std::optional<int> devCnt;    // 2..4; no entry
    bool takeOver = false, looserRounds = false, topQualified = false;

    bool operator==(const Panel&) const = default;
};

// The follow-up play mode the panel holds (null: "Nein" or nothing).
std::optional<int> NextModeOf(const Panel& panel);

// A record whose third place is set without placement value gets the value
// of the third place; true when something changed (the record is written).
bool ConvertThirdPlace(Record& record);
// The record in the controls.
Panel Load(const Record& record);
// The controls into the record's fields.
Record Apply(const Panel& panel, Record record);
// Whether a placement choice plays the game for third place.
bool PlaysThirdPlace(int playMode, const Choice& placement);

// What the panel shows and enables now; Arrange may reset the deviation
// list to "Standard" when the second stage's sets differ from the record.
struct Layout
{
    QSet<int> shown;
    QSet<int> disabled;
};
Layout Arrange(const Record& record, Panel& panel, const Context& context);
// Nothing chosen, list emptied, boxes cleared (the append row).
Panel Cleared();

// The reactions of the controls, before the panel is written.
void FollowUpChanged(Panel& panel, const Record& record);
void NextSetsChanged(Panel& panel, const Record& record);
void DevFromChanged(Panel& panel, const Record& record);
// Whether a placement change in a started or finished competition needs the
// draw again (everything but switching between "Keine" and the third place).
bool PlacementNeedsRedraw(int status, const Choice& before, const Choice& after);

// What follows from writing a record.
struct Effects
{
    bool stageHint = false;  // follow-up, placement or loser rounds changed
    bool thirdPlace = false;
    bool takeOver = false;
    bool qualifiedOff = false;
    bool looserRounds = false;
    bool operator==(const Effects&) const = default;
};
Effects Compare(const Record& before, const Record& after);

// Whether take-over results keeps the group counts: the first stage's groups
// are a whole multiple of the second stage's (given, or the default).
bool TakeOverKeepsGroupCounts(std::optional<int> groupCnt, std::optional<int> nextGroupCnt);

}  // namespace compview::stage
