/*
 * Moves the game options between the registry profile, the tournament record, the table rows of
 * the database and the values an options page shows. ReadProfile, LoadProfile and LoadFile fill
 * those values; Save compares them with the initial ones and stores only differences, the database
 * first and the registry after its commit, and returns the hint bits for the views. Changes of the
 * table range go through RebuildTables, which checks the range again inside its transaction.
 * DoublesAsked has to be called when the doubles' question is put, or Save has no basis to
 * compare.
 */
#include "games/GameOptions.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/gameopts.h"

#include <QMap>

#include <algorithm>
#include <QStringList>

namespace gameopts {

namespace {

const QString kGoSection = QStringLiteral("ViewMatches");
const QString kGoSettings = QStringLiteral("Settings");
const QString kGoStartTime = QStringLiteral("StartTimeFormat");

// Example patterns of the start-time formats 0 to 3.
const char* const kGoStartPatterns[] = {"%d.%m.%Y %H:%M", "%d.%m %H:%M", "%a %H:%M", "%H:%M"};

// Fields of the tournament set may be read only after this test; it turns down a null or closed
// set and one that stands on no record.
bool goOnRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

int goInt(CRegistry& reg, const char* name, int def)
{
    return int(reg.GetProfileInt(kGoSection, QString::fromLatin1(name), def));
}

// The tables games stand at: table number -> game.
QMap<int, long> goStandingGames(CZorDoc* doc)
{
    return zor::matchadmin::CTableRoster(doc, doc->GetDatabase()).StandingGames();
}

struct GoTableRow
{
    int number = 0;
    long matchID = 0;  // 0: free
};

// Sorted by table number, which TableRange relies on when it takes the first and last row as the
// limits. A null match becomes 0, so a plain test of matchID tells occupied from free.
QList<GoTableRow> goTableRows(CZorDoc* doc)
{
    QList<GoTableRow> rows;
    CTablesSet set(doc, doc->GetDatabase());
    set.m_strSort = QStringLiteral("TableNum");
    set.Open();
    for (; !set.IsEOF(); set.MoveNext())
        rows.push_back({int(set.m_TableNum), set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID});
    return rows;
}

}  // namespace

PageKind PageKindOf(int tourneyKind)
{
    if (tourneyKind == TOURNEY_KIND_INDIVIDUAL)
        return PageKind::Individual;
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return PageKind::Team;
    return PageKind::Common;
}

// Overwrites only the common values and those of the given kind; the others keep what v held
// before.
void ApplyFlags2(long flags, PageKind kind, GameOptionValues& v)
{
    const auto has = [flags](long bit) { return (flags & bit) != 0; };
    v.autoTableMode = has(flags2::AutoTableMode);
    v.showFreeTables = has(flags2::ShowFreeTables);
    v.markNotCallable = has(flags2::MarkNotCallable);
    v.markSameClubs = has(flags2::MarkSameClubs);
    v.markNotValued = has(flags2::MarkNotValued);
    // If several format bits are set, the first one in this chain wins; with none set the format
    // is 0.
    v.startTimeFormat = has(flags2::StartTimeLong)    ? 1
                        : has(flags2::StartTimeShort) ? 2
                        : has(flags2::StartTimeOnly)  ? 3
                                                      : 0;
    v.syncCompetitions = has(flags2::SyncCompetitions);
    v.syncColumns = has(flags2::SyncColumns);
    if (kind == PageKind::Individual) {
        v.setInputMode = has(flags2::SetInputGroups) ? 1 : has(flags2::SetInputNever) ? 2 : 0;
        v.showOnlyRequiredSets = has(flags2::ShowOnlyRequiredSets);
        // Either of the two bits, the older or the newer, turns the extended form on.
        v.printRefereeExtended = has(flags2::RefereeExtendedOld) || has(flags2::RefereeExtended) ? 1 : 0;
        v.printWhenCalled = has(flags2::PrintWhenCalled);
    } else if (kind == PageKind::Team) {
        v.autoTeamSelection = has(flags2::AutoTeamSelection);
        v.noTeamDouble = has(flags2::NoTeamDouble);
        v.endOfMatchMode = has(flags2::EndAfterAllGames) ? 1 : 0;
    }
}

CGameOptions::CGameOptions(CZorDoc* doc, PageKind kind) : m_pDoc(doc), m_kind(kind)
{}

// On false, first and last are left as they were. The result gives only the outer limits; a gap in
// the numbers does not show.
bool CGameOptions::TableRange(int& first, int& last) const
{
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return false;
    const QList<GoTableRow> rows = goTableRows(m_pDoc);
    if (rows.isEmpty())
        return false;
    first = rows.front().number;
    last = rows.back().number;
    return true;
}

// Asks two sources, since a game can stand at a table whose row is missing or does not name it.
// Example: for the range 1 to 8, an occupied row 10 and a game standing at 12 give 10, 12. Numbers
// found in both are listed once.
TableRangeCheck CGameOptions::CheckTableRange(int first, int last) const
{
    TableRangeCheck check;
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return check;
    auto outside = [first, last](int n) { return n < first || n > last; };
    for (const GoTableRow& row : goTableRows(m_pDoc))
        if (row.matchID && outside(row.number) && !check.occupiedOutside.contains(row.number))
            check.occupiedOutside << row.number;
    const QMap<int, long> standing = goStandingGames(m_pDoc);
    for (auto it = standing.cbegin(); it != standing.cend(); ++it)
        if (outside(it.key()) && !check.occupiedOutside.contains(it.key()))
            check.occupiedOutside << it.key();
    std::sort(check.occupiedOutside.begin(), check.occupiedOutside.end());
    return check;
}

// Brings the table rows to exactly one per number from first to last. Example: the range 1 to 4
// with rows 1, 2, 2, 5 deletes the second 2 and the 5, then adds 3 and 4. Save and Reset call it
// inside a transaction of their own, so this one may be nested. False means a game stands outside
// the range or there is no database.
bool CGameOptions::RebuildTables(int first, int last) const
{
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // Checked inside the write lock: another instance may have called a game meanwhile.
    if (!CheckTableRange(first, last).ok())
        return false;
    const QMap<int, long> standing = goStandingGames(m_pDoc);
    QList<int> present;
    {
        CTablesSet set(m_pDoc, m_pDoc->GetDatabase());
        set.m_strSort = QStringLiteral("TableNum");
        set.Open();
        while (!set.IsEOF()) {
            const int number = int(set.m_TableNum);
            if (number < first || number > last || present.contains(number)) {
                set.Delete();  // free (checked above) or a second row of the same number
            } else {
                present << number;
                // A game standing at the table takes its row back.
                if (standing.contains(number) &&
                    (set.IsFieldNull(&set.m_MatchID) || set.m_MatchID != standing[number])) {
                    // Rows that already name the right game are not written again.
                    set.Edit();
                    set.SetValue(set.m_MatchID, standing[number]);
                    set.Update();
                }
            }
            set.MoveNext();
        }
    }
    CTablesSet add(m_pDoc, m_pDoc->GetDatabase());
    add.Open();
    // Fills the gaps, after the block above has closed its own set on the same rows.
    for (int n = first; n <= last; ++n) {
        if (present.contains(n))
            continue;
        zor::matchadmin::CTableRoster::AddTable(add, n, standing);
    }
    trans.Commit();
    return true;
}

// Existing table rows outrank the range in the registry. If there are none, this read also writes:
// it creates the rows from the profile's range, 1 to 12 by default, provided the range lies within
// the limits.
GameOptionValues CGameOptions::ReadProfile() const
{
    GameOptionValues v;
    CRegistry reg;
    v.firstTable = goInt(reg, "FirstTable", 1);
    v.lastTable = goInt(reg, "LastTable", 12);
    if (m_pDoc && m_pDoc->GetDatabase()) {
        int first = 0, last = 0;
        if (TableRange(first, last)) {
            v.firstTable = first;
            v.lastTable = last;
        } else if (v.firstTable >= kMinTable && v.lastTable <= kMaxTable && v.firstTable <= v.lastTable) {
            RebuildTables(v.firstTable, v.lastTable);
        }
    }
    v.autoTableMode = goInt(reg, "AutoTableMode", 0) != 0;
    v.showFreeTables = goInt(reg, "ShowFreeTables", 0) != 0;
    v.markNotCallable = goInt(reg, "MarkNotCallable", 1) != 0;
    // Colours pass through the registry as int and are cast back, which keeps their 32 bits
    // unchanged.
    v.colorNotCallable = std::uint32_t(goInt(reg, "ColorNotCallable", int(kColorNotCallable)));
    v.markSameClubs = goInt(reg, "MarkSameClubs", 1) != 0;
    v.colorSameClubs = std::uint32_t(goInt(reg, "ColorSameClubs", int(kColorSameClubs)));
    v.markNotValued = goInt(reg, "MarkNotValued", 1) != 0;
    v.colorNotValued = std::uint32_t(goInt(reg, "ColorNotValued", int(kColorNotValued)));
    const int format = int(reg.GetProfileInt(kGoSettings, kGoStartTime, 2));
    // Out-of-range entries are brought back to a usable format: -1 becomes 2, the default, and 7
    // becomes 3.
    v.startTimeFormat = format < 0 ? 2 : qMin(format, 3);
    v.syncCompetitions = goInt(reg, "SyncCompetitions", 1) != 0;
    v.syncColumns = goInt(reg, "SyncColumns", 1) != 0;
    if (m_kind == PageKind::Individual) {
        v.setInputMode = qBound(0, goInt(reg, "SetInputMode", 0), 2);
        v.showOnlyRequiredSets = goInt(reg, "ShowOnlyRequiredSets", 1) != 0;
        v.printRefereeExtended = goInt(reg, "PrintRefereeExtended", 0) ? 1 : 0;
        v.printWhenCalled = goInt(reg, "PrintWhenCalled", 0) != 0;
    } else if (m_kind == PageKind::Team) {
        v.autoTeamSelection = goInt(reg, "AutoTeamSelection", 0) != 0;
        v.noTeamDouble = goInt(reg, "NoTeamDouble", 0) != 0;
        v.endOfMatchMode = goInt(reg, "EndOfMatchMode", 0) ? 1 : 0;
        v.tablesPerMatch = m_pDoc ? m_pDoc->GetTablesPerMatch() : 1;
    }
    return v;
}

// With a document open, the table range and the tables per match belong to its database, so the
// values on the page are kept and only the remaining options come from the profile.
void CGameOptions::LoadProfile(GameOptionValues& shown) const
{
    GameOptionValues v = ReadProfile();
    if (m_pDoc) {
        v.firstTable = shown.firstTable;
        v.lastTable = shown.lastTable;
        v.tablesPerMatch = shown.tablesPerMatch;
    }
    shown = v;
}

bool CGameOptions::LoadFile(GameOptionValues& shown) const
{
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    if (!goOnRecord(set))
        return false;
    // A null flags field counts as 0, which switches every flag option of this kind off. If there
    // is no record, the method has returned before and shown is unchanged.
    ApplyFlags2(set->IsFieldNull(&set->m_Flags2) ? 0 : set->m_Flags2, m_kind, shown);
    // The field must come in by reference, because IsFieldNull recognises it by its address in the
    // set; a copy would not be found. A null colour leaves the shown one in place.
    const auto colour = [set](const long& field, std::uint32_t& value) {
        if (!set->IsFieldNull(&field))
            value = std::uint32_t(field);
    };
    colour(set->m_ColorNotCallable, shown.colorNotCallable);
    colour(set->m_ColorSameClubs, shown.colorSameClubs);
    colour(set->m_ColorNotValued, shown.colorNotValued);
    int first = 0, last = 0;
    if (TableRange(first, last)) {
        shown.firstTable = first;
        shown.lastTable = last;
    }
    return true;
}

// Returns the message to show, or an empty text when the range can be used. The plain limits are
// tested first, so the database is asked only about a well-formed range.
QString CGameOptions::CheckTables(int first, int last) const
{
    if (first < kMinTable || first > kMaxTable)
        return zor::FormatString(IDS_PARSE_INT_RANGE, kMinTable, kMaxTable);
    // The lower limit named here is first itself: with first 5 and last 3 the message asks for a
    // number from 5 upwards.
    if (last < first || last > kMaxTable)
        return zor::FormatString(IDS_PARSE_INT_RANGE, first, kMaxTable);
    const TableRangeCheck check = CheckTableRange(first, last);
    if (check.ok())
        return {};
    QStringList numbers;
    for (int n : check.occupiedOutside)
        numbers << QString::number(n);
    return zor::FormatString(IDS_GO_TABLES_OCCUPIED, numbers.join(QStringLiteral(", ")));
}

// Remembers what the question was based on, as "1" or "0" for whether the competitions' status is
// set. Asking again replaces the earlier basis.
void CGameOptions::DoublesAsked()
{
    m_doublesBasis.emplace([this] { return QString::number(m_pDoc ? m_pDoc->GetCompetitionsStatus() != 0 : 0); });
}

// Returns the hint bits of what changed. If the database part is refused, ok becomes false, the
// result is 0 and the registry is not touched.
long CGameOptions::Save(const GameOptionValues& shown, const GameOptionValues& initial, bool* ok,
                        zor::kit::CBasisRun* run)
{
    if (ok)
        *ok = true;
    zor::kit::CBasisRun ownRun;
    long hintWord = 0;
    const bool tablesChanged = shown.firstTable != initial.firstTable || shown.lastTable != initial.lastTable;
    // True only when the option goes from off to on, since this erases stored doubles. Switching
    // it off again brings none of them back.
    const bool doublesGo = m_kind == PageKind::Team && shown.noTeamDouble && !initial.noTeamDouble;
    // The file first, all or nothing.
    if (m_pDoc && m_pDoc->GetDatabase()) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // A competition begun (or taken back) by another computer while the
        // doubles' question stood would have been asked in other words.
        if (doublesGo && m_doublesBasis && !zor::kit::HoldsInTransaction(trans, *m_doublesBasis, run ? *run : ownRun)) {
            if (ok)
                *ok = false;
            return 0;
        }
        // Done before the other writes, so a range that has become occupied ends the save before
        // anything else is changed.
        if (tablesChanged && !RebuildTables(shown.firstTable, shown.lastTable)) {
            if (ok)
                *ok = false;
            return 0;
        }
        if (m_kind == PageKind::Team && shown.tablesPerMatch != initial.tablesPerMatch)
            m_pDoc->SetTablesPerMatch(shown.tablesPerMatch);
        if (doublesGo) {
            // Goes through all lineups without a filter. The rows stay; only their ten doubles'
            // player fields are set to null.
            CTeamSelectionsSet lineups(m_pDoc, m_pDoc->GetDatabase());
            lineups.Open();
            for (; !lineups.IsEOF(); lineups.MoveNext()) {
                lineups.Edit();
                for (long* field :
                     {&lineups.m_Double1_ID1, &lineups.m_Double1_ID2, &lineups.m_Double2_ID1, &lineups.m_Double2_ID2,
                      &lineups.m_Double3_ID1, &lineups.m_Double3_ID2, &lineups.m_Double4_ID1, &lineups.m_Double4_ID2,
                      &lineups.m_Double5_ID1, &lineups.m_Double5_ID2})
                    lineups.SetNull(*field);
                lineups.Update();
            }
        }
        trans.Commit();
    }

    // Reached only after the commit, so a refused save cannot leave the profile ahead of the
    // database.
    CRegistry reg;
    // Skips unchanged values, so they add no hint bits and cause no needless refresh. Passing 0 as
    // bits stores a value without telling the views.
    auto write = [&](const char* name, int now, int before, long bits) {
        if (now == before)
            return false;
        reg.WriteProfileInt(kGoSection, QString::fromLatin1(name), now);
        hintWord |= bits;
        return true;
    };
    // Both ends are written even if only one changed, so the profile holds a matching pair.
    if (tablesChanged) {
        reg.WriteProfileInt(kGoSection, QStringLiteral("FirstTable"), shown.firstTable);
        reg.WriteProfileInt(kGoSection, QStringLiteral("LastTable"), shown.lastTable);
        hintWord |= kTableRangeHint;
    }
    write("AutoTableMode", shown.autoTableMode, initial.autoTableMode, kCallableHint);
    write("ShowFreeTables", shown.showFreeTables, initial.showFreeTables, kFreeTablesHint);
    write("MarkNotCallable", shown.markNotCallable, initial.markNotCallable, kCallableHint);
    write("ColorNotCallable", int(shown.colorNotCallable), int(initial.colorNotCallable), kCallableHint);
    write("MarkSameClubs", shown.markSameClubs, initial.markSameClubs, kListsHint);
    write("ColorSameClubs", int(shown.colorSameClubs), int(initial.colorSameClubs), kListsHint);
    write("MarkNotValued", shown.markNotValued, initial.markNotValued, kNotValuedHint);
    write("ColorNotValued", int(shown.colorNotValued), int(initial.colorNotValued), kNotValuedHint);
    // Handled apart from write because this value lives in another registry section and the
    // document has to be told as well.
    if (shown.startTimeFormat != initial.startTimeFormat) {
        reg.WriteProfileInt(kGoSettings, kGoStartTime, shown.startTimeFormat);
        if (m_pDoc)
            m_pDoc->SetStartTimeFormat(shown.startTimeFormat);
        hintWord |= kStartTimeHint;
    }
    write("SyncColumns", shown.syncColumns, initial.syncColumns, kListsHint);
    write("SyncCompetitions", shown.syncCompetitions, initial.syncCompetitions, kListsHint);
    if (m_kind == PageKind::Individual) {
        write("SetInputMode", shown.setInputMode, initial.setInputMode, kSetInputHint);
        write("ShowOnlyRequiredSets", shown.showOnlyRequiredSets, initial.showOnlyRequiredSets, kRequiredSetsHint);
        write("PrintRefereeExtended", shown.printRefereeExtended, initial.printRefereeExtended, kPrintHint);
        write("PrintWhenCalled", shown.printWhenCalled, initial.printWhenCalled, kPrintHint);
    } else if (m_kind == PageKind::Team) {
        write("AutoTeamSelection", shown.autoTeamSelection, initial.autoTeamSelection, kListsHint);
        write("NoTeamDouble", shown.noTeamDouble, initial.noTeamDouble, 0);
        write("EndOfMatchMode", shown.endOfMatchMode, initial.endOfMatchMode, 0);
        // Only the hint is added here; the number itself went to the document inside the
        // transaction above.
        if (shown.tablesPerMatch != initial.tablesPerMatch)
            hintWord |= kTablesPerMatchHint;
    }
    return hintWord;
}

long CGameOptions::Reset(GameOptionValues& values) const
{
    CRegistry reg;
    // The registry call returns 0 on success. Deleting the values is enough, because ReadProfile
    // puts its own default in place of a missing one.
    if (reg.OpenAppKey(true, kGoSection, HKEY_CURRENT_USER) == 0)
        for (const char* name : {"FirstTable", "LastTable", "AutoTableMode", "ShowFreeTables", "MarkNotCallable",
                                 "MarkSameClubs", "MarkNotValued", "ColorNotCallable", "ColorSameClubs",
                                 "ColorNotValued", "SyncColumns", "SyncCompetitions", "SetInputMode",
                                 "AutoTeamSelection", "EndOfMatchMode", "NoTeamDouble", "ShowOnlyRequiredSets"})
            reg.RegDeleteValue(QString::fromLatin1(name));
    CRegistry settings;
    if (settings.OpenAppKey(true, kGoSettings, HKEY_CURRENT_USER) == 0)
        settings.RegDeleteValue(kGoStartTime);

    GameOptionValues defaults;
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    // A tournament record with a positive table count sets the last table: 16 gives 16, and a
    // count above kMaxTable is cut to it.
    const bool fromTableCount = goOnRecord(set) && !set->IsFieldNull(&set->m_TableCount) && set->m_TableCount > 0;
    if (fromTableCount)
        defaults.lastTable = qMin(int(set->m_TableCount), kMaxTable);
    bool rebuilt = true;
    if (m_pDoc && m_pDoc->GetDatabase()) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (m_kind == PageKind::Team)
            m_pDoc->SetTablesPerMatch(1);
        // The reset never takes a game off its table: then the tables stay as they are.
        rebuilt = RebuildTables(defaults.firstTable, defaults.lastTable);
        trans.Commit();
        m_pDoc->SetStartTimeFormat(defaults.startTimeFormat);
    }
    if (!rebuilt) {
        // CheckTables is called again just for its text, which names the occupied tables that
        // prevented the rebuild.
        AfxMessageBox(CheckTables(defaults.firstTable, defaults.lastTable), MB_OK | MB_ICONINFORMATION);
    } else if (fromTableCount) {
        // The value was deleted above; without this line the profile would fall back to 12 instead
        // of the tournament's own count.
        CRegistry last;
        last.WriteProfileInt(kGoSection, QStringLiteral("LastTable"), defaults.lastTable);
    }
    // Read last, so the caller gets the table range as it really stands, even after a refused
    // rebuild.
    values = ReadProfile();
    return kResetHint;
}

QStringList CGameOptions::StartTimeExamples() const
{
    COleDateTime day = COleDateTime::GetCurrentTime();
    bool oneDay = true;
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    if (goOnRecord(set) && !set->IsFieldNull(&set->m_TourneyStartDate)) {
        day = set->m_TourneyStartDate;
        // A missing end date counts as a tournament of one day.
        oneDay = set->IsFieldNull(&set->m_TourneyEndDate) || set->m_TourneyEndDate == set->m_TourneyStartDate;
    }
    COleDateTime example;
    example.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 13, 30, 0);
    QStringList texts;
    // The last pattern shows only the time, which could not tell the days of a longer tournament
    // apart. One day therefore gives four examples, several days three.
    for (int i = 0; i < (oneDay ? 4 : 3); ++i)
        texts << example.Format(QString::fromLatin1(kGoStartPatterns[i]));
    return texts;
}

}  // namespace gameopts
