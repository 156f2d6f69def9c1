#pragma once
// The columns of the placings list, without any widget: 23 main slots and 13
// Swiss slots, which of them an event's selection shows (by its play modes,
// the placement kinds of its knock-out stages, the Swiss rules, the chosen
// column mode and how deep the comparisons of its ranks went), their headers
// and default widths. The view and the placing-list printout both read it.

#include <QList>
#include <QString>

namespace zor::placings {

// Slots 0..22 are the main slots, 23..35 the Swiss slots (Swiss bit = slot - 23).
enum Slot : int {
    SlotPart = 0,
    SlotGroup,
    SlotPlace,
    SlotName,
    SlotGames,
    SlotSets,
    SlotSetDiff,
    SlotBalls,
    SlotBallDiff,
    SlotTeamBalls,
    SlotTeamBallDiff,
    SlotDirGames,
    SlotDirSets,
    SlotDirBalls,
    SlotDirTeamBalls,
    SlotFinalRound,
    SlotMainRound,
    SlotHopeRound,
    SlotSecondConsolation,  // knock-out: 2nd consolation; double knock-out: places 5-8
    SlotConsolation3,
    SlotConsolation4,
    SlotConsolation5,
    SlotConsolation6,
    SlotBhz,
    SlotFineBhz,
    SlotSwissDirGames,
    SlotSwissDirSets,
    SlotSwissDirBalls,
    SlotSwissDirTeamBalls,
    SlotSwissSets,
    SlotSwissSetDiff,
    SlotSwissBalls,
    SlotSwissBallDiff,
    SlotSwissTeamBalls,
    SlotSwissTeamBallDiff,
    SlotSwissTtr,
    SlotCount
};
constexpr int kMainSlots = 23;
constexpr int kSwissSlots = 13;
constexpr unsigned kMainBits = 0x7FFFFF;
constexpr unsigned kSwissBits = 0x1FFF;

// Play mode bits (1 << PlayMode).
constexpr unsigned kKnockOut = 0x1;
constexpr unsigned kGroups = 0x2;
constexpr unsigned kDoubleKo = 0x4;
constexpr unsigned kSwiss = 0x8;

// What the chosen event's competitions are.
struct SelectionFacts
{
    bool team = false;
    unsigned playModes = 0;         // kKnockOut | kGroups | ...
    int maxGroupCount = 1;          // largest GroupCnt of group and Swiss stages, at least 1
    bool several = false;           // more than one competition
    bool laterStagePart = false;    // a later stage's part competition
    unsigned koPlacementKinds = 0;  // 1 << MatchesForRanks of the knock-out stages
    int consolationRounds = -1;     // largest consolation round count of the knock-out stages
    bool doubleKoPlaces58 = false;  // a double knock-out stage plays places 5-8
    int swissRules = 0;             // the document's Swiss rule bits
};

// How deep the ranks of the shown rows were compared.
struct CompareDepth
{
    int groupLevel = 0;  // largest CompareFlags of the group rows
    int allFlags = 0;    // CompareFlags of every row ORed
    int swissFlags = 0;  // CompareFlags of the Swiss rows ORed
};

enum class ColumnMode : int {
    All = 0,
    Standard = 1,
    Necessary = 2,
};

class CResultColumns
{
public:
    void Build(const SelectionFacts& facts, ColumnMode mode, const CompareDepth& depth);

    const SelectionFacts& Facts() const { return m_facts; }
    bool Has(unsigned playMode) const { return (m_facts.playModes & playMode) != 0; }

    unsigned MainHidden() const { return m_mainHidden; }
    unsigned SwissHidden() const { return m_swissHidden; }
    unsigned Standard() const { return m_standard; }
    unsigned All() const { return m_all; }
    unsigned SwissRelevant() const { return m_swissRelevant; }
    unsigned SwissAll() const { return m_swissAll; }
    int SwissCount() const { return m_swissCount; }

    // Whether the list has the slot as a column.
    bool IsShown(int slot) const;
    // The list's columns in slot order.
    QList<int> ShownSlots() const;
    // List position of a slot (shown slots before it); -1 when not shown.
    int VisiblePos(int slot) const;
    // The slot of a list position; -1 when out of range.
    int SlotAt(int position) const;

    QString Header(int slot) const;
    int DefaultWidth(int slot) const;
    // All but the name are centred.
    bool Centred(int slot) const { return slot != SlotName; }

private:
    bool hiddenBit(int slot) const;

    SelectionFacts m_facts;
    unsigned m_mainHidden = 0;
    unsigned m_swissHidden = 0;
    unsigned m_standard = 0xC;
    unsigned m_all = 0xC;
    unsigned m_swissRelevant = 0;
    unsigned m_swissAll = 0;
    int m_swissCount = 0;
};

}  // namespace zor::placings
