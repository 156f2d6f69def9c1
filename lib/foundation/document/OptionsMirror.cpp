/*
 * Carries a tournament's options between the user's profile and the fields stored in the file,
 * driven by one table. A row ties a profile value to flag bits or a value field, together with the
 * tournament kind and file version it applies to, and its rule picks the conversion. SaveOptions
 * walks the table from profile to fields and builds both flag words from zero; ReadOptions walks
 * it the other way and passes over rows newer than the file. Table order matters, because
 * HierarchyEquality is saved only when the earlier AutoHierarchy row has already set its bit.
 */
#include "foundation/document/OptionsMirror.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"

namespace {

// Both SaveOptions and ReadOptions switch over the rule without a default branch, so a new one
// needs a case in each. Some conversions narrow the profile's value: with Bit a 5 is stored as the
// bit and comes back as 1, with BitIfOne a 2 is stored as no bit and comes back as 0.
enum class Rule {
    Text,             // DefaultWO
    Bit,              // bit a when the value is not 0; reads 0 or 1
    BitIfOne,         // bit a when the value is 1; reads 0 or 1
    Pair,             // 1 -> a, 2 -> b; reads 1, 2 or 0 (a wins)
    StartTimeFormat,  // 1, 2, 3 -> 0x20, 0x40, 0x80; a negative value counts as 2
    Dependence,       // bits 1, 2, 4 -> 0x100, 0x200, 0x800
    LongField,        // a value field; read back only when not null
    ShortField,
    ShowBirthDate,      // "ShowBirthDateForMinis" in a mini championship
    RegardTTRValues,    // from GetRegardTTRValues
    SetModeFinalKO,     // 1 -> a, 2 -> b; 0 follows RegardTTRValues
    ShowGamesLimit,     // read back only with "ShowGamesBelow" set
    WinChanceDegree,    // a null field reads as 10
    HierarchyEquality,  // only together with "AutoHierarchy", in both directions
};

enum class Only { Any, Individual, Team };

// The first file version that carried an option. Left at 0.0.0, it lets the row apply to a file of
// any version.
struct Version
{
    int major = 0, minor = 0, build = 0;
};

// The rule decides which members count. StartTimeFormat and Dependence name their bits in the code
// and ignore a and b. A LongField row must set longField, and ShortField, ShowGamesLimit and
// WinChanceDegree rows must set shortField, because these member pointers are followed without a
// test.
struct Row
{
    const char* section;
    const char* value;
    // The fallback when SaveOptions reads the profile. Text and RegardTTRValues bring their own
    // fallback, and ReadOptions does not use it.
    int def;
    Rule rule;
    int word = 1;  // flag word 1 or 2
    quint32 a = 0;
    quint32 b = 0;
    // Tested by ReadOptions alone; SaveOptions stores the option without asking for a version.
    Version from{};
    Only only = Only::Any;
    std::optional<qint32> TourneyOptions::*longField = nullptr;
    std::optional<qint16> TourneyOptions::*shortField = nullptr;
};

// Belongs to flag word 1. ReadOptions tests it to decide whether ShowGamesLimit is taken over.
constexpr quint32 kShowGamesBelow = 0x100000;
// This bit and the next belong to flag word 2. In word 1 the same two values are SuppressTables
// and ShowStartTimes, so test them only against the word of their own row.
constexpr quint32 kAutoHierarchy = 0x200000;
constexpr quint32 kHierarchyEquality = 0x400000;

// One row per profile value, in the order both directions process them.
const Row kRows[] = {
    {"Settings", "DefaultWO", 0, Rule::Text},
    {"Settings", "FederationStructure", 0, Rule::Pair, 1, 0x10000000, 0x20000000, {11, 0, 0}},
    {"Settings", "StartTimeFormat", 2, Rule::StartTimeFormat, 2},
    {"ViewPlayers", "ShowBirthDate", 0, Rule::ShowBirthDate, 1, 0x1},
    {"ViewPlayers", "WithPreName", 1, Rule::Pair, 1, 0x2, 0x4},
    {"ViewPlayers", "AllowYouth", 1, Rule::Bit, 1, 0x8},
    {"ViewPlayers", "IgnoreLowerTTR", 1, Rule::Bit, 1, 0x10},
    {"ViewPlayers", "CheckBirthyear", 1, Rule::Bit, 1, 0x20, 0, {10, 3, 0}},
    {"ViewPlayers", "CheckTTRValues", 1, Rule::Bit, 1, 0x40, 0, {10, 3, 0}},
    // Individual tournaments only, in both directions: team files never carry it.
    {"ViewPlayers", "AutoCompTypeColumns", 1, Rule::Bit, 1, 0x80, 0, {11, 4, 0}, Only::Individual},
    {"ViewPlayers", "EntryFeeFromClickTT", 1, Rule::Bit, 2, 0x20000, 0, {11, 1, 0}},
    {"ViewPlayers", "PrintEntryFeeAfterPaid", 1, Rule::Bit, 2, 0x40000, 0, {10, 5, 0}},
    {"ViewPlayers", "PrintEntryFeeDirect", 1, Rule::Bit, 2, COptionsMirror::kPrintEntryFeeDirect, 0, {10, 5, 0}},
    {"ViewPlayers",
     "ColorWaitingListPlayer",
     0xFFFF,
     Rule::LongField,
     1,
     0,
     0,
     {},
     Only::Any,
     &TourneyOptions::colorWaitingListPlayer},
    {"ViewPlayers",
     "ColorWaitingListType",
     0x8080FF,
     Rule::LongField,
     1,
     0,
     0,
     {},
     Only::Any,
     &TourneyOptions::colorWaitingListType},
    {"ViewEvaluation", "Dependence", 0, Rule::Dependence, 1},
    {"ViewEvaluation", "RegardTTRValues", 1, Rule::RegardTTRValues, 1, 0x400},
    {"ViewEvaluation", "EvalEquivPositions", 0, Rule::Bit, 1, 0x1000},
    {"ViewEvaluation", "ClubMatchAtFirst", 1, Rule::Pair, 1, 0x2000, 0x2000000},
    {"ViewEvaluation", "SetModeGroups", 0, Rule::BitIfOne, 1, 0x4000},
    {"ViewEvaluation", "SetModeFinalKO", 0, Rule::SetModeFinalKO, 1, 0x8000, 0x10000},
    {"ViewEvaluation", "RegardJokers", 0, Rule::Bit, 1, 0x20000},
    {"ViewEvaluation", "SetModeRankList", 0, Rule::BitIfOne, 1, 0x40000},
    {"ViewEvaluation", "MatchSequence", 1, Rule::BitIfOne, 1, 0x80000, 0, {10, 4, 0}},
    {"ViewMatchPlan", "ShowGamesBelow", 0, Rule::Bit, 1, kShowGamesBelow},
    {"ViewMatchPlan",
     "ShowGamesLimit",
     10,
     Rule::ShowGamesLimit,
     1,
     0,
     0,
     {},
     Only::Any,
     nullptr,
     &TourneyOptions::showGamesLimit},
    {"ViewMatchPlan", "SuppressTables", 1, Rule::Bit, 1, 0x200000},
    {"ViewMatchPlan", "SkipEmptyPages", 1, Rule::Bit, 1, 0x1000000, 0, {10, 3, 0}},
    {"ViewMatchPlan", "ShowStartTimes", 1, Rule::Bit, 1, 0x400000},
    {"ViewMatchPlan", "SortForRanks", 0, Rule::Bit, 1, 0x800000, 0, {10, 1, 0}},
    {"ViewMatchPlan", "UseWinChance", 0, Rule::Bit, 1, 0x40000000, 0, {11, 7, 2}},
    {"ViewMatchPlan",
     "WinChanceDegree",
     10,
     Rule::WinChanceDegree,
     1,
     0,
     0,
     {11, 7, 2},
     Only::Any,
     nullptr,
     &TourneyOptions::winChanceDegree},
    {"ViewMatchPlan", "MethodSquareRoot", 0, Rule::Bit, 1, 0x80000000, 0, {11, 7, 2}},
    {"ViewMatches", "AutoTableMode", 0, Rule::Bit, 2, 0x1},
    {"ViewMatches", "ShowFreeTables", 0, Rule::Bit, 2, 0x2},
    {"ViewMatches", "MarkNotCallable", 1, Rule::Bit, 2, 0x4},
    {"ViewMatches",
     "ColorNotCallable",
     0x8080FF,
     Rule::LongField,
     2,
     0,
     0,
     {},
     Only::Any,
     &TourneyOptions::colorNotCallable},
    {"ViewMatches", "MarkSameClubs", 1, Rule::Bit, 2, 0x8},
    {"ViewMatches", "ColorSameClubs", 0xFFFF, Rule::LongField, 2, 0, 0, {}, Only::Any, &TourneyOptions::colorSameClubs},
    {"ViewMatches", "MarkNotValued", 1, Rule::Bit, 2, 0x10},
    {"ViewMatches",
     "ColorNotValued",
     0x8080FF,
     Rule::LongField,
     2,
     0,
     0,
     {},
     Only::Any,
     &TourneyOptions::colorNotValued},
    {"ViewMatches", "SetInputMode", 0, Rule::Pair, 2, 0x100, 0x200, {}, Only::Individual},
    {"ViewMatches", "ShowOnlyRequiredSets", 1, Rule::Bit, 2, 0x8000, 0, {11, 4, 0}, Only::Individual},
    {"ViewMatches", "PrintWhenCalled", 1, Rule::Bit, 2, 0x40000000, 0, {11, 9, 0}, Only::Individual},
    {"ViewMatches",
     "PrintRefereeExtended",
     1,
     Rule::Bit,
     2,
     COptionsMirror::kPrintRefereeExtended,
     0,
     {11, 9, 0},
     Only::Individual},
    {"ViewMatches", "AutoTeamSelection", 0, Rule::Bit, 2, 0x400, 0, {}, Only::Team},
    {"ViewMatches", "NoTeamDouble", 0, Rule::Bit, 2, 0x10000, 0, {}, Only::Team},
    {"ViewMatches", "EndOfMatchMode", 0, Rule::BitIfOne, 2, 0x800, 0, {}, Only::Team},
    {"ViewMatches", "SyncColumns", 0, Rule::Bit, 2, 0x1000},
    {"ViewMatches", "SyncCompetitions", 0, Rule::Bit, 2, 0x2000, 0, {10, 4, 0}},
    {"ViewMatches", "SwitzerRandomTable", 1, Rule::Bit, 2, 0x4000, 0, {11, 1, 0}},
    {"Click-TT", "ClassNamesFromTTR", 1, Rule::Bit, 2, 0x100000},
    {"Click-TT", "AgesFromTtrRemarks", 1, Rule::Bit, 2, 0x20000000, 0, {11, 1, 2}},
    {"Click-TT", "AutoHierarchy", 0, Rule::Bit, 2, kAutoHierarchy, 0, {}, Only::Individual},
    {"Click-TT", "HierarchyEquality", 1, Rule::HierarchyEquality, 2, kHierarchyEquality, 0, {}, Only::Individual},
    {"Click-TT", "CheckCompetitions", 1, Rule::Bit, 2, 0x4000000, 0, {10, 5, 0}},
    {"Click-TT", "BuildTeams", COptionsMirror::kBuildTeamsDefault, Rule::Bit, 2, 0x8000000, 0, {10, 5, 0}, Only::Team},
    {"Click-TT", "ReplaceClubNames", 1, Rule::Bit, 2, 0x10000000, 0, {11, 0, 0}},
    {"Backup", "BackupBeforeImport", 1, Rule::Bit, 2, 0x1000000, 0, {10, 3, 0}},
    {"Backup", "BackupTimeIntval", 1, Rule::Bit, 2, 0x2000000, 0, {10, 3, 0}},
    {"Backup",
     "TimeIntval",
     10,
     Rule::ShortField,
     2,
     0,
     0,
     {10, 3, 0},
     Only::Any,
     nullptr,
     &TourneyOptions::backupTimeIntval},
    {"Backup",
     "MaxBackupCnt",
     10,
     Rule::ShortField,
     2,
     0,
     0,
     {10, 3, 0},
     Only::Any,
     nullptr,
     &TourneyOptions::maxBackupCnt},
    {"ViewPlayers", "PrintDocForEachPlayer", 1, Rule::Bit, 1, 0x4000000, 0, {11, 9, 2}, Only::Team},
};

// A kind that is neither individual nor team still gets the rows marked Any.
bool kindHolds(Only only, int kind)
{
    return only == Only::Any || (only == Only::Individual && kind == TOURNEY_KIND_INDIVIDUAL) ||
           (only == Only::Team && kind == TOURNEY_KIND_TEAM);
}

// Compares major, then minor, then build, and the first difference decides. With from at 11.7.2, a
// file of 11.8.0 holds because 8 > 7, 11.7.1 fails on the build, and 10.9.9 fails on the major
// number.
bool versionHolds(const Version& from, int major, int minor, int build)
{
    if (major != from.major)
        return major > from.major;
    if (minor != from.minor)
        return minor > from.minor;
    return build >= from.build;
}

}  // namespace

// Returns the profile's number as it stands, not reduced to 0 or 1, so callers compare it with 0.
// A value missing from the profile counts as 1; a mini championship does not consult the profile.
int COptionsMirror::GetRegardTTRValues(int docKind)
{
    if (docKind == DOC_KIND_MINI_CHAMPIONSHIP)
        return 0;
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardTTRValues"), 1));
}

// Replaces both flag words as a whole. A bit whose row does not fit the kind ends up 0: saving an
// individual tournament clears AutoTeamSelection's 0x400 in word 2, whatever options held before.
void COptionsMirror::SaveOptions(TourneyOptions& options, int kind, int docKind)
{
    const bool mini = docKind == DOC_KIND_MINI_CHAMPIONSHIP;
    // Indexed directly by the row's word, 1 or 2; element 0 only fills the gap.
    quint32 flags[3] = {0, 0, 0};
    CRegistry reg;
    for (const Row& row : kRows) {
        if (!kindHolds(row.only, kind))
            continue;
        const QString section = QString::fromLatin1(row.section);
        const QString value = QString::fromLatin1(row.value);
        quint32& word = flags[row.word];
        auto readInt = [&](int def) { return int(reg.GetProfileInt(section, value, def)); };
        switch (row.rule) {
        case Rule::Text: options.defaultWO = reg.GetProfileString(section, value, QString()); break;
        case Rule::Bit:
            if (readInt(row.def) != 0)
                word |= row.a;
            break;
        case Rule::BitIfOne:
            if (readInt(row.def) == 1)
                word |= row.a;
            break;
        case Rule::Pair: {
            // Any value other than 1 and 2 sets neither bit and therefore reads back as 0.
            const int v = readInt(row.def);
            if (v == 1)
                word |= row.a;
            else if (v == 2)
                word |= row.b;
            break;
        }
        case Rule::StartTimeFormat: {
            int v = readInt(row.def);
            // Must come before the bits are chosen: -1 becomes 2 and sets 0x40. A 0 or a value
            // above 3 sets no bit and reads back as 0.
            if (v < 0)
                v = 2;
            if (v == 1)
                word |= 0x20;
            else if (v == 2)
                word |= 0x40;
            else if (v == 3)
                word |= 0x80;
            break;
        }
        case Rule::Dependence: {
            // The three bits do not lie side by side, as 0x400 between them belongs to
            // RegardTTRValues. A value of 5 (1 + 4) sets 0x100 and 0x800, and ReadOptions adds
            // them up to 5 again. Higher bits of the value are dropped.
            const int v = readInt(row.def);
            if (v & 1)
                word |= 0x100;
            if (v & 2)
                word |= 0x200;
            if (v & 4)
                word |= 0x800;
            break;
        }
        case Rule::LongField: options.*row.longField = qint32(readInt(row.def)); break;
        case Rule::ShortField:
        case Rule::ShowGamesLimit:
        // The limit is stored even when ShowGamesBelow is off; that condition applies only on the
        // way back.
        case Rule::WinChanceDegree: options.*row.shortField = qint16(readInt(row.def)); break;
        case Rule::ShowBirthDate: {
            // Mini championships keep their own profile value, on by default where the normal one
            // is off, but both share the same bit in the file.
            const int v =
                mini ? int(reg.GetProfileInt(section, QStringLiteral("ShowBirthDateForMinis"), 1)) : readInt(row.def);
            if (v != 0)
                word |= row.a;
            break;
        }
        case Rule::RegardTTRValues:
            if (GetRegardTTRValues(docKind) != 0)
                word |= row.a;
            break;
        case Rule::SetModeFinalKO: {
            int v = readInt(row.def);
            // A 0 stays 0 only while ranking follows TTR values. Without them it is replaced by a
            // definite mode, so a mini championship with 0 stores 2 (bit b) and another tournament
            // stores 1 (bit a).
            if (v == 0 && GetRegardTTRValues(docKind) == 0)
                v = mini ? 2 : 1;
            if (v == 1)
                word |= row.a;
            else if (v == 2)
                word |= row.b;
            break;
        }
        case Rule::HierarchyEquality:
            // Looks at the word built so far, so the AutoHierarchy row must stay ahead of this one
            // in the table. In a team tournament both rows are left out by their kind.
            if ((word & kAutoHierarchy) && readInt(row.def) != 0)
                word |= row.a;
            break;
        }
    }
    // Written only after the loop, when all rows have added their bits. The cast keeps the bit
    // pattern, so a set 0x80000000 makes the field negative.
    options.flags1 = qint32(flags[1]);
    options.flags2 = qint32(flags[2]);
}

void COptionsMirror::ReadOptions(const TourneyOptions& options, int major, int minor, int build, int kind, int docKind)
{
    const bool mini = docKind == DOC_KIND_MINI_CHAMPIONSHIP;
    // Back to unsigned, so that bit 0x80000000 is tested like the others.
    const quint32 flags[3] = {0, quint32(options.flags1), quint32(options.flags2)};
    CRegistry reg;
    for (const Row& row : kRows) {
        // A row left out keeps the user's profile value. Without the version test, a 10.2.0 file
        // would switch CheckBirthyear off, since its missing bit would be read as 0.
        if (!kindHolds(row.only, kind) || !versionHolds(row.from, major, minor, build))
            continue;
        const QString section = QString::fromLatin1(row.section);
        const QString value = QString::fromLatin1(row.value);
        const quint32 word = flags[row.word];
        auto write = [&](int v) { reg.WriteProfileInt(section, value, v); };
        switch (row.rule) {
        case Rule::Text: reg.WriteProfileString(section, value, options.defaultWO); break;
        case Rule::Bit:
        case Rule::BitIfOne: write((word & row.a) ? 1 : 0); break;
        case Rule::Pair:
        case Rule::SetModeFinalKO: {
            // Bit a is asked first, so a word with both bits set gives 1.
            int v = (word & row.a) ? 1 : (word & row.b) ? 2 : 0;
            // Bit 0x400 of word 1 is RegardTTRValues as the file has it, not as the profile has
            // it. With neither mode bit set, a normal tournament keeps 0 if 0x400 is set and gets
            // 1 if not; a mini championship gets 2 in either case.
            if (row.rule == Rule::SetModeFinalKO && v == 0 && !((flags[1] & 0x400) && !mini))
                v = mini ? 2 : 1;
            write(v);
            break;
        }
        case Rule::StartTimeFormat: write((word & 0x20) ? 1 : (word & 0x40) ? 2 : (word & 0x80) ? 3 : 0); break;
        case Rule::Dependence:
            write(((word & 0x100) ? 1 : 0) + ((word & 0x200) ? 2 : 0) + ((word & 0x800) ? 4 : 0));
            break;
        case Rule::LongField:
            // A null field writes nothing, so the user's colour stays.
            if (const auto& v = options.*row.longField)
                write(*v);
            break;
        case Rule::ShortField:
            if (const auto& v = options.*row.shortField)
                write(*v);
            break;
        case Rule::ShowGamesLimit:
            if (const auto& v = options.*row.shortField; v && (flags[1] & kShowGamesBelow))
                write(*v);
            break;
        // Unlike the other value fields, null is not passed over here: 10 replaces what the
        // profile held.
        case Rule::WinChanceDegree: write((options.*row.shortField).value_or(10)); break;
        case Rule::ShowBirthDate:
            // Only the value for this kind of document is written; the other one keeps the user's
            // setting.
            reg.WriteProfileInt(section, mini ? QStringLiteral("ShowBirthDateForMinis") : value,
                                (word & row.a) ? 1 : 0);
            break;
        case Rule::RegardTTRValues: write((word & row.a) && !mini ? 1 : 0); break;
        case Rule::HierarchyEquality:
            // Stored only together with "AutoHierarchy": without it the file
            // says nothing about this option and the user's setting stays.
            if (word & kAutoHierarchy)
                write((word & kHierarchyEquality) ? 1 : 0);
            break;
        }
    }
}
