#pragma once
// The game options of the options sheet's "Spiele" tab without a window: the
// values of the three pages (any tournament, individual, team), where each
// lives (profile section "ViewMatches", "Settings"/"StartTimeFormat", the
// file's Flags2 word and colour fields, [Tables], the tables per match), how
// a page loads them from the profile or the file, what a save of changed
// values writes and publishes, and the reset.
//
// The [Tables] rows follow the table range without losing what they hold:
// rows inside the range keep Blocked and MatchID, a table a game stands at
// gets its row back, and a range that would drop an occupied table is
// refused before anything is written.

#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "matchadmin/TableRoster.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class CZorDoc;

namespace gameopts {

enum class PageKind { Common, Individual, Team };
PageKind PageKindOf(int tourneyKind);

// Bits of the file's Flags2 word that mirror the game options.
namespace flags2 {
constexpr long AutoTableMode = 0x1;
constexpr long ShowFreeTables = 0x2;
constexpr long MarkNotCallable = 0x4;
constexpr long MarkSameClubs = 0x8;
constexpr long MarkNotValued = 0x10;
constexpr long StartTimeLong = 0x20;    // format 1
constexpr long StartTimeShort = 0x40;   // format 2
constexpr long StartTimeOnly = 0x80;    // format 3
constexpr long SetInputGroups = 0x100;  // set input mode 1
constexpr long SetInputNever = 0x200;   // set input mode 2
constexpr long AutoTeamSelection = 0x400;
constexpr long EndAfterAllGames = 0x800;
constexpr long SyncColumns = 0x1000;
constexpr long SyncCompetitions = 0x2000;
constexpr long ShowOnlyRequiredSets = 0x8000;
constexpr long NoTeamDouble = 0x10000;
constexpr long RefereeExtendedOld = 0x80000;  // older files: shared with the direct fee receipt
constexpr long PrintWhenCalled = 0x40000000;
constexpr long RefereeExtended = long(0x80000000u);
}  // namespace flags2

// The hint words of a change.
constexpr long kTableRangeHint = hint::sender::TimePlan | hint::Tables;
constexpr long kCallableHint = hint::CallableList;
constexpr long kFreeTablesHint = hint::CurrentList;
constexpr long kListsHint = hint::GameLists;
constexpr long kNotValuedHint = hint::FinishedList;
constexpr long kStartTimeHint = hint::sender::TimePlan | hint::sender::Competitions | hint::GameLists | hint::Options;
constexpr long kSetInputHint = hint::CurrentList | hint::FinishedList;
constexpr long kRequiredSetsHint = hint::CurrentList | hint::FinishedList | hint::Options;
constexpr long kPrintHint = hint::CallableList | hint::CurrentList | hint::Options;
constexpr long kTablesPerMatchHint = hint::GameLists | hint::Tables;
constexpr long kResetHint = kStartTimeHint | hint::Tables;

// Limits of the table numbers.
constexpr int kMinTable = zor::matchadmin::CTableRoster::kMinTable;
constexpr int kMaxTable = zor::matchadmin::CTableRoster::kMaxTable;

// Colours as 32-bit RGB values with red in the lowest byte.
constexpr std::uint32_t kColorNotCallable = 0x8080FF;
constexpr std::uint32_t kColorSameClubs = 0xFFFF;
constexpr std::uint32_t kColorNotValued = 0x8080FF;

struct GameOptionValues
{
    int firstTable = 1;
    int lastTable = 12;
    bool autoTableMode = false;
    bool showFreeTables = false;
    bool markNotCallable = true;
    std::uint32_t colorNotCallable = kColorNotCallable;
    bool markSameClubs = true;
    std::uint32_t colorSameClubs = kColorSameClubs;
    bool markNotValued = true;
    std::uint32_t colorNotValued = kColorNotValued;
    int startTimeFormat = 2;  // 0 to 3
    bool syncCompetitions = true;
    bool syncColumns = true;
    // Individual tournaments.
    int setInputMode = 0;  // 0 always, 1 group games only, 2 never
    bool showOnlyRequiredSets = true;
    int printRefereeExtended = 0;
    bool printWhenCalled = false;
    // Team tournaments.
    int tablesPerMatch = 1;
    bool autoTeamSelection = false;
    bool noTeamDouble = false;
    int endOfMatchMode = 0;  // 0 win point, 1 all games

    bool operator==(const GameOptionValues&) const = default;
};

// What a table range change would do to [Tables].
struct TableRangeCheck
{
    QList<int> occupiedOutside;  // tables a game stands at that the range drops
    bool ok() const { return occupiedOutside.isEmpty(); }
};

class CGameOptions
{
public:
    CGameOptions(CZorDoc* doc, PageKind kind);

    PageKind Kind() const { return m_kind; }

    // The profile's values with their defaults; with a document the table
    // range of [Tables] (created from the profile's range when it has no
    // rows) and, on the team page, the document's tables per match.
    GameOptionValues ReadProfile() const;
    // "Aus Registry laden": like ReadProfile, but with a document the tables
    // and the tables per match stay as shown.
    void LoadProfile(GameOptionValues& shown) const;
    // "Aus Turnierdatei laden": the values the file's configuration record
    // carries; the tables from [Tables] when it has rows. False without a
    // document or record (shown unchanged).
    bool LoadFile(GameOptionValues& shown) const;

    // The German message of a table range the page must refuse, empty when
    // it may be saved: numbers outside 1 to 64, a last table below the first,
    // or an occupied table the range would drop.
    QString CheckTables(int first, int last) const;

    // Writes every value that differs from initial: the file's rows in one
    // transaction (tables, tables per match, line-up doubles), then the
    // profile. Returns the hint bits to publish; false in ok when the table
    // range was refused (nothing written then).
    // A line-up's doubles are deleted only while the competitions' state the
    // question about them saw (DoublesAsked) holds; else nothing is written and
    // the user is told once in run (run->Moved(); without run, its own).
    long Save(const GameOptionValues& shown, const GameOptionValues& initial, bool* ok = nullptr,
              zor::kit::CBasisRun* run = nullptr);
    // "Keine Doppel- und Mixedspiele" is about to be asked: whether a competition has begun, as it asks.
    void DoublesAsked();
    // Deletes the profile values, rebuilds [Tables] from 1 to the file's
    // TableCount (when above 0, written as "LastTable") or the default last
    // table, sets one table per match on the team page; values receives the
    // defaults as the page then shows them. Returns the hint bits.
    long Reset(GameOptionValues& values) const;

    // The start-time format combo's example texts: with a one-day tournament
    // (or without document) four, else three.
    QStringList StartTimeExamples() const;

    // The table numbers of [Tables] (first and last), false when it has no rows.
    bool TableRange(int& first, int& last) const;
    // What setting the range first..last would refuse.
    TableRangeCheck CheckTableRange(int first, int last) const;
    // Makes [Tables] hold exactly the rows first..last (see the file comment),
    // in one transaction. False (nothing written) when occupied tables would go.
    bool RebuildTables(int first, int last) const;

private:
    CZorDoc* m_pDoc;
    PageKind m_kind;
    std::optional<zor::kit::CQuestionBasis> m_doublesBasis;
};

// Decodes the game option bits of a Flags2 word into values (the tables and
// the colours are not in it).
void ApplyFlags2(long flags, PageKind kind, GameOptionValues& v);

}  // namespace gameopts
