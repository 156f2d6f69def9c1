#pragma once
// The participants' options without a window: the values of the three pages
// of the options sheet's first tab, where each lives (profile section
// "ViewPlayers", the configuration record, the tournament's team kind), how
// a page loads them from the profile or from a file of a given version,
// saves what changed and goes back to the defaults, and the typing rules of
// the four fee edits.

#include "foundation/vocab/UpdateHints.h"

#include <QString>

#include <cstdint>

class CZorDoc;

namespace players::opts {

// Which page: the common base (kind neither individual nor team), the
// individual players' page, the team tournaments' page.
enum class PageKind { Participants, Players, Teams };

PageKind PageKindOf(int tourneyKind);

// The hint words of a change.
constexpr long kNameRuleHint = hint::Options | hint::EntryNames;
constexpr long kPlayersHint = hint::Options | hint::Participants;
constexpr long kTeamHint = hint::Teams | hint::Options;
constexpr long kIndivFeeHint = hint::sender::EntryFeeForm | hint::Options | hint::Participants;
constexpr long kTeamFeeHint = hint::sender::EntryFeeForm | hint::Teams | hint::Options;

// Configuration bits.
namespace flags1 {
constexpr long ShowBirthDate = 0x1;
constexpr long PreNameInSingles = 0x2;
constexpr long PreNameAlways = 0x4;
constexpr long AllowYouth = 0x8;
constexpr long IgnoreLowerTTR = 0x10;
constexpr long CheckBirthyear = 0x20;
constexpr long CheckTTRValues = 0x40;
constexpr long AutoCompTypeColumns = 0x80;
constexpr long DocForEachPlayer = 0x4000000;
}  // namespace flags1
namespace flags2 {
constexpr long EntryFeeFromClickTT = 0x20000;
constexpr long PrintEntryFeeAfterPaid = 0x40000;
constexpr long PrintEntryFeeDirect = 0x80000;
}  // namespace flags2

struct OptionValues
{
    int withPreName = 1;    // 0 always short, 1 full in singles, 2 always full
    int showBirthDate = 0;  // 0 year, 1 full date
    bool allowYouth = true;
    bool ignoreLowerTTR = true;
    bool checkBirthyear = true;
    bool checkTTRValues = true;
    bool entryFeeFromClickTT = true;
    QString feeAdults;
    QString feeYouth;
    QString lateFeeAdults;
    QString lateFeeYouth;
    QString currency = QStringLiteral("€");
    bool printAfterPaid = false;
    int printDirect = 0;  // 0 preview, 1 direct
    // Individual tournaments.
    bool autoCompTypeColumns = true;
    std::uint32_t colorWaitingPlayer = 0xFFFF;
    std::uint32_t colorWaitingType = 0x8080FF;
    // Team tournaments.
    int teamKind = 0;  // TEAM_KIND_*
    int docForEachPlayer = 0;

    bool operator==(const OptionValues&) const = default;
};

class CParticipantsOptions
{
public:
    CParticipantsOptions(CZorDoc* doc, PageKind kind);

    PageKind Kind() const { return m_kind; }
    bool MiniChampionship() const;
    // "ShowBirthdateForMinis" in a mini championship, else "ShowBirthdate".
    QString BirthKey() const;
    long FeeHint() const;

    // The profile's values with their defaults; the fees by "EntryFeeFromClickTT"
    // from the competitions or the file; the team kind from the tournament.
    OptionValues ReadProfile() const;
    // The values of the file's configuration record as far as its version
    // knows them; others stay as shown. Nothing without a document or record.
    void ReadFile(OptionValues& shown) const;
    // The adult or youth fee: the competitions' common fee ("variabel" when
    // they differ) or the file's.
    QString FeeText(bool youth, bool fromCompetitions) const;

    // Writes every value that differs from initial (profile, file, team kind
    // with its reassignment, all in one transaction); the hint bits to publish.
    long Save(const OptionValues& shown, const OptionValues& initial) const;
    // Deletes the profile section, sets club teams on the team page
    // (reassigning from initial's kind), renames the competition entries when
    // the first-name rule changed; values receives the defaults. The hint bits.
    long Reset(const OptionValues& initial, OptionValues& values) const;

private:
    CZorDoc* m_pDoc;
    PageKind m_kind;
};

// Whether a file of major.minor.build is at least the given version.
bool VersionAtLeast(int major, int minor, int build, int wantMajor, int wantMinor, int wantBuild = 0);

// Typing into a fee edit: the text after a change with the caret (selection
// start) at caret. True when the edit must show result with the selection
// [selStart, selEnd).
struct FeeEditResult
{
    QString text;
    int selStart = 0;
    int selEnd = 0;
};
bool FormatFeeInput(const QString& text, int caret, FeeEditResult& result);
// Backspace or Delete with the selection [selStart, selEnd): the selection
// start to use (one to the left when it starts behind the separator, so the
// separator goes with the decimals).
int FeeDeleteStart(const QString& text, int selStart, int selEnd);

}  // namespace players::opts
