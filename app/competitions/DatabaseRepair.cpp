/*
 * Repairs a tournament's database in one pass: Run starts a transaction, calls the repair steps in
 * a fixed order and commits at the end. The steps talk to each other through the tables, so each
 * one relies on what the earlier ones deleted, moved or cleared. Most steps first collect the IDs
 * of the rows they want and then reopen the set for one ID at a time, because deleting and
 * refiltering would disturb a running loop. Rows that games point at are left out of the deletions
 * of entry rows. Changes are counted per kind of repair in m_changed, which TotalChanged adds up.
 */
#include "competitions/DatabaseRepair.h"
#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"

#include "document/ZorDoc.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "stringids/competitions.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>

using zor::dao::CriteriaText;

using zor::entries::Has;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// The ID that stands for a database Null in memory; PutLong turns it back into a real Null when
// writing.
constexpr long kNull = CCompEntries::kNullID;

// Needed where a filter has two placeholders: QString::arg(a, b) with two strings fills both, but
// with two numbers it would take the second one as the field width.
QString Num(long v)
{
    return QString::number(v);
}

// Opens (or re-queries) a set with the filter and sort.
template <class Set> void OpenWhere(Set& set, const QString& filter, const QString& sort = QString())
{
    // Filter and sort are read by both Open and Requery, so they are set before either. Both are
    // replaced on each call: an empty filter brings back the whole table, and leaving out the sort
    // drops an earlier one.
    set.m_strFilter = filter;
    set.m_strSort = sort;
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
}

// Reads from the current row to the end and leaves the set at EOF. With the IDs in a list the
// caller can refilter the same set or delete from it without losing its place.
template <class Set> QList<long> IdsOf(Set& set)
{
    QList<long> ids;
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    return ids;
}

// A Long field set to a value or null, written only when it changes; true when written.
bool PutLong(CDaoRecordset& set, long& member, long value)
{
    // The set must already be in Edit here. kNull is written as a Null and not as a number, so
    // filters with Is Null go on finding the row.
    if (value == kNull) {
        if (set.IsFieldNull(&member))
            return false;
        set.SetNull(member);
        return true;
    }
    // The null flag is checked along with the value, since the member of a Null field says nothing
    // about what is stored.
    if (!set.IsFieldNull(&member) && member == value)
        return false;
    set.SetValue(member, value);
    return true;
}

// A result needs both halves; a game with just one of them filled counts as not played.
bool HasResult(const CMatchesSet& game)
{
    return !game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost);
}

// The rows games point at: [Games] sides are player rows, [TeamMatches] sides team rows.
QSet<long> ReferencedRows(CZorDoc* doc, bool teamRows)
{
    // Both kinds of games are read through the common base set, so one loop serves either table.
    // The result is a snapshot: a step that deletes or adds games afterwards would have to collect
    // it again.
    QSet<long> refs;
    std::unique_ptr<CMatchesSet> games;
    if (teamRows)
        games = std::make_unique<CTeamMatchesSet>(doc, doc->GetDatabase());
    else
        games = std::make_unique<CGamesSet>(doc, doc->GetDatabase());
    games->Open();
    for (; !games->IsEOF(); games->MoveNext()) {
        if (Has(*games, games->m_RefID1))
            refs.insert(games->m_RefID1);
        if (Has(*games, games->m_RefID2))
            refs.insert(games->m_RefID2);
    }
    return refs;
}

// Person fields that tell two records of one name and club apart: where both
// records have a value, the values must agree.
struct Identity
{
    // Missing values agree with anything, so agreement does not carry over: a record with only a
    // birth date agrees with two others whose license numbers differ from each other.
    COleDateTime birth;
    bool hasBirth = false;
    QString license, internal;
    short sex = 0;
    bool hasSex = false;

    // Copies the values out of the current row, so an Identity stays valid when the set moves on
    // to the next candidate.
    explicit Identity(CPersonsSet& p)
        : birth(p.m_BirthDate), hasBirth(!p.IsFieldNull(&p.m_BirthDate)), license(p.m_LicenseNum),
          internal(p.m_InternalNum), sex(p.m_Sex), hasSex(!p.IsFieldNull(&p.m_Sex))
    {}
    bool Agrees(const Identity& o) const
    {
        if (hasBirth && o.hasBirth && birth != o.birth)
            return false;
        if (!license.isEmpty() && !o.license.isEmpty() && license != o.license)
            return false;
        if (!internal.isEmpty() && !o.internal.isEmpty() && internal != o.internal)
            return false;
        if (hasSex && o.hasSex && sex != o.sex)
            return false;
        return true;
    }
};

// Criteria for the records of the same name, first name and club as the person.
QString SameNameCriteria(CPersonsSet& p)
{
    // The names stand between single quotes in the criteria and therefore go through CriteriaText.
    // The criteria match the person itself too; callers add "ID <> ..." to leave it out.
    QString c = QStringLiteral("Name = '%1'").arg(CriteriaText(p.m_Name));
    // In Jet SQL a comparison with Null is not true even for Null, so an empty first name or club
    // has to be asked for with Is Null.
    c += p.IsFieldNull(&p.m_PreName) ? QStringLiteral(" And PreName Is Null")
                                     : QStringLiteral(" And PreName = '%1'").arg(CriteriaText(p.m_PreName));
    c += p.IsFieldNull(&p.m_ClubID) ? QStringLiteral(" And ClubID Is Null")
                                    : QStringLiteral(" And ClubID = %1").arg(p.m_ClubID);
    return c;
}

// What the steps need to know of a competition, held in memory so that rows and persons can be
// checked against it without moving a recordset.
struct CompInfo
{
    long id = 0;
    long classID = kNull;
    // Compared only for mixed competitions, where a person may belong to either of the two
    // classes.
    long classID2 = kNull;
    int type = 0;
    bool started = false;
};

// Keyed by competition ID. A lookup that fails means the competition does not exist, and a row
// with a Null CompID, looked up as kNull, is meant to end the same way.
QHash<long, CompInfo> LoadCompetitions(CZorDoc* doc)
{
    QHash<long, CompInfo> comps;
    CCompetitionsSet set(doc, doc->GetDatabase());
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
        CompInfo c;
        c.id = set.m_ID;
        c.classID = IdOf(set, set.m_ClassID);
        c.classID2 = IdOf(set, set.m_ClassID2);
        // A competition without a type counts as singles, which fits the filters on CompType: a
        // Null fails "Not CompType = ..." and so stays out of the pair steps.
        c.type = set.IsFieldNull(&set.m_CompType) ? COMP_TYPE_SINGLES : set.m_CompType;
        c.started = !set.IsFieldNull(&set.m_Status);
        comps.insert(c.id, c);
    }
    return comps;
}

// Whether the person's class field of the competition's type is its class.
bool PersonFits(const CompInfo& c, CPersonsSet& p)
{
    // Each type has its own class field in the person record. An empty field fits no competition,
    // even one whose class is empty too.
    switch (c.type) {
    case COMP_TYPE_DOUBLES: return IdOf(p, p.m_DoubleClassID) != kNull && p.m_DoubleClassID == c.classID;
    case COMP_TYPE_MIXED: {
        const long m = IdOf(p, p.m_MixedClassID);
        return m != kNull && (m == c.classID || m == c.classID2);
    }
    // Singles, team competitions and any other type go by the general class field.
    default: return IdOf(p, p.m_ClassID) != kNull && p.m_ClassID == c.classID;
    }
}

// Edits the current row, writes it and counts it; a row that cannot be
// edited (another instance holds it) stays as it is.
template <class Set, class Write> void ChangeRow(Set& set, int& changed, Write write)
{
    // Whether the row can be changed shows only after Edit, so IsEditing is asked before writing.
    // The counter goes up once per row, however many fields the callback sets; callers check
    // beforehand that something differs, so that unchanged rows are not counted.
    set.Edit();
    if (!set.IsEditing())
        return;
    write();
    set.Update();
    ++changed;
}

// Deletes the rows of these IDs that are still there, counting each.
template <class Set> void DeleteRows(Set& set, const QList<long>& ids, int& changed)
{
    // The set is reopened for each ID and afterwards still filtered to the last one. A caller that
    // wants to go on with the table must call OpenWhere again; with an empty list the set is not
    // touched.
    for (long id : ids) {
        OpenWhere(set, QStringLiteral("ID = %1").arg(id));
        if (!set.IsEOF()) {
            set.Delete();
            ++changed;
        }
    }
}

}  // namespace

bool CDatabaseRepair::IsTeam() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

int CDatabaseRepair::TotalChanged() const
{
    int total = 0;
    for (int n : m_changed)
        total += n;
    return total;
}

// The order matters. Competitions go first, so that rows left behind by a deleted one are found by
// the later steps. Wrong persons in pairs are replaced before partner data is copied from the
// pairs, and duplicates are looked for after persons have been merged, as merging can make two
// rows equal. Group games come after the row deletions, because they are judged by the rows left
// in the group.
void CDatabaseRepair::Run()
{
    // Starts each run at zero, so the counters tell what this run changed and not a sum over
    // several runs.
    m_changed.fill(0);
    CDaoTransaction trans(m_pDoc->GetDatabase());
    DeleteCompetitionsWithoutClass();
    MarkFinishedStages();
    if (IsTeam())
        RepairTeamFields();
    else
        ReplaceTwinsInPairs();
    // Player rows exist in both kinds of tournament and are cleaned in both. In a team tournament
    // RepairTeamFields has just set their stages, on which this decision rests.
    DeleteUnplacedRows(false);
    if (IsTeam())
        DeleteUnplacedRows(true);
    else
        TakePersonsFromPairs();
    DeleteUnfitRows();
    // Has to follow DeleteUnfitRows, as a row that is about to go must not vouch for a class
    // entry. It also comes before MergeSplitPersons, which fills only class fields that are empty.
    ClearClassEntriesWithoutRows();
    if (IsTeam())
        RepairTeamRows();
    else
        MergeSplitPersons();
    DeleteDuplicateRows();
    RepairGroupGames();
    RepairSetScores();
    // Runs after the last change to rows and persons and still inside the transaction.
    m_pDoc->UpdateMultiStartFlags(0);
    trans.Commit();
}

// Deletes competitions whose class is missing, together with their stages and games, unless a game
// has been played. Entry rows of the competition are not touched here; DeleteUnfitRows and
// RepairTeamRows find them later by their unknown competition.
void CDatabaseRepair::DeleteCompetitionsWithoutClass()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CClassesSet classes(m_pDoc, db);
    classes.Open();
    QSet<long> classIDs;
    for (; !classes.IsEOF(); classes.MoveNext())
        classIDs.insert(classes.m_ID);

    CCompetitionsSet comps(m_pDoc, db);
    comps.Open();
    // A competition without a class (null) has no class in [Classes] either.
    QList<long> orphans;
    // The IDs are collected first because comps is refiltered to single rows further down.
    for (; !comps.IsEOF(); comps.MoveNext())
        if (comps.IsFieldNull(&comps.m_ClassID) || !classIDs.contains(comps.m_ClassID))
            orphans << comps.m_ID;

    CMatchesAdmin admin(m_pDoc);
    for (long comp : orphans) {
        CSubCompetitionsSet subs(m_pDoc, db);
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
        const QList<long> subIDs = IdsOf(subs);
        // A competition with played games keeps them, and itself.
        bool played = false;
        CMatchesSet games(m_pDoc, db);
        for (long sub : subIDs) {
            OpenWhere(games,
                      QStringLiteral("SubCompID = %1 And ResultWon Is Not Null And ResultLost Is Not Null").arg(sub));
            // One played game in any stage is enough to keep the whole competition, so the check
            // runs over the stages before anything is deleted.
            played = played || !games.IsEOF();
        }
        if (played)
            continue;
        // Works from the bottom up, games, then stage, then competition, so that no game or stage
        // is left under a parent that is gone.
        for (long sub : subIDs) {
            OpenWhere(games, QStringLiteral("SubCompID = %1").arg(sub));
            while (!games.IsEOF()) {
                admin.Deletion().DeleteMatch(&games);
                // The set has to leave the deleted row before it is read again. Moving on in each
                // round also ends the loop if a game was not deleted.
                games.MoveNext();
            }
            OpenWhere(subs, QStringLiteral("ID = %1").arg(sub));
            if (!subs.IsEOF())
                subs.Delete();
        }
        OpenWhere(comps, QStringLiteral("ID = %1").arg(comp));
        if (!comps.IsEOF()) {
            comps.Delete();
            // Counts the competition alone, not the stages and games that went with it.
            ++m_changed[CompetitionsWithoutClass];
        }
    }
}

// Works from the stages upwards: a stage is finished when it has games and none of them is open, a
// competition when this holds for all its stages. The repair goes one way only; a finished status
// is not taken back here.
void CDatabaseRepair::MarkFinishedStages()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CMatchesAdmin admin(m_pDoc);
    CCompetitionsSet comps(m_pDoc, db);
    // A Null status would fail the second condition, so it is asked for separately.
    OpenWhere(comps, QStringLiteral("Status Is Null Or Not Status = %1").arg(COMP_STATUS_FINISHED));
    const QList<long> compIDs = IdsOf(comps);
    CSubCompetitionsSet subs(m_pDoc, db);
    CMatchesSet games(m_pDoc, db);
    for (long comp : compIDs) {
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
        const QList<long> subIDs = IdsOf(subs);
        // Starts false for a competition without stages, which would otherwise pass as finished
        // with nothing played.
        bool allFinished = !subIDs.isEmpty();
        for (long sub : subIDs) {
            // A stage without games has not been played: it is not finished.
            OpenWhere(games, QStringLiteral("SubCompID = %1").arg(sub));
            const bool finished = !games.IsEOF() && admin.NumGamesNotFinished(sub) == 0;
            OpenWhere(subs, QStringLiteral("ID = %1").arg(sub));
            if (subs.IsEOF())
                continue;
            // Just the write depends on the old status. A stage already marked as finished still
            // counts towards the competition through allFinished below.
            if (finished && (subs.IsFieldNull(&subs.m_Status) || subs.m_Status != COMP_STATUS_FINISHED)) {
                ChangeRow(subs, m_changed[FinishedStages],
                          [&] { subs.SetValue(subs.m_Status, short(COMP_STATUS_FINISHED)); });
            }
            allFinished = allFinished && finished;
        }
        if (allFinished) {
            OpenWhere(comps, QStringLiteral("ID = %1").arg(comp));
            if (!comps.IsEOF()) {
                ChangeRow(comps, m_changed[FinishedStages],
                          [&] { comps.SetValue(comps.m_Status, short(COMP_STATUS_FINISHED)); });
            }
        }
    }
}

// Brings the links between persons, teams, line-ups and team matches in order. The blocks build on
// each other: team IDs are moved to their proper field first, since line-ups and player rows then
// take the team from the person.
void CDatabaseRepair::RepairTeamFields()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    int& changed = m_changed[TeamFields];

    // Team IDs kept in the mixed partner field of older files.
    CPersonsSet persons(m_pDoc, db);
    OpenWhere(persons, QStringLiteral("MixedPartnerID Is Not Null"));
    for (; !persons.IsEOF(); persons.MoveNext()) {
        ChangeRow(persons, changed, [&] {
            // The old field is emptied in the same write. If it kept its value, the next run would
            // move it again and overwrite a team chosen since then.
            persons.SetValue(persons.m_TeamID, persons.m_MixedPartnerID);
            persons.SetNull(persons.m_MixedPartnerID);
        });
    }

    // Team-match IDs kept in the loser field of games; games without their team match. A loser field naming a
    // team match that is gone moves nothing (the file refuses a reference to nothing): the game is then one
    // without its team match and goes below like the others.
    CTeamMatchesSet matches(m_pDoc, db);
    matches.Open();
    CGamesSet games(m_pDoc, db);
    OpenWhere(games, QStringLiteral("LooserMatchID Is Not Null"));
    for (; !games.IsEOF(); games.MoveNext()) {
        // The lookup is done before Edit, and its outcome decides inside the callback whether the
        // ID is moved or dropped.
        const bool named = matches.FindFirst(QStringLiteral("ID = %1").arg(Num(games.m_LooserMatchID)));
        ChangeRow(games, changed, [&] {
            if (named)
                games.SetValue(games.m_TeamMatchID, games.m_LooserMatchID);
            else
                games.SetNull(games.m_TeamMatchID);
            games.SetNull(games.m_LooserMatchID);
        });
    }
    // Reads all games again, including those just changed, without the filter on the loser field.
    OpenWhere(games, QString());
    QList<long> lost;
    for (; !games.IsEOF(); games.MoveNext()) {
        // The team match must also lie in the game's own stage: a game with TeamMatchID 12 and
        // SubCompID 5 is found only if team match 12 belongs to stage 5.
        const bool found =
            Has(games, games.m_TeamMatchID) && Has(games, games.m_SubCompID) &&
            matches.FindFirst(
                QStringLiteral("ID = %1 And SubCompID = %2").arg(Num(games.m_TeamMatchID), Num(games.m_SubCompID)));
        // A game with a result is kept even without its team match, so no played result is lost.
        if (!found && !HasResult(games))
            lost << games.m_ID;
    }
    DeleteRows(games, lost, changed);

    // Line-ups without team take the team of their first player.
    CTeamSelectionsSet selections(m_pDoc, db);
    OpenWhere(selections, QStringLiteral("TeamID Is Null"));
    // persons was last filtered to rows with a mixed partner; the lookups from here on need the
    // full table.
    OpenWhere(persons, QString());
    for (; !selections.IsEOF(); selections.MoveNext()) {
        // If there is no first player, or that person is unknown or has no team, the line-up stays
        // without a team.
        if (!Has(selections, selections.m_Single1_ID) ||
            !persons.FindFirst(QStringLiteral("ID = %1").arg(selections.m_Single1_ID)) ||
            !Has(persons, persons.m_TeamID))
            continue;
        ChangeRow(selections, changed, [&] { selections.SetValue(selections.m_TeamID, persons.m_TeamID); });
    }

    // Players of teams in competitions: the team's place and the person's presence.
    CTeamsSet teams(m_pDoc, db);
    teams.Open();
    CCompTeamsSet teamRows(m_pDoc, db);
    teamRows.Open();
    CCompPlayersSet playerRows(m_pDoc, db);
    playerRows.Open();
    for (; !playerRows.IsEOF(); playerRows.MoveNext()) {
        if (!persons.FindFirst(QStringLiteral("ID = %1").arg(playerRows.m_PartID1)) ||
            !Has(persons, persons.m_TeamID) || !teams.FindFirst(QStringLiteral("ID = %1").arg(persons.m_TeamID)))
            continue;
        // Stays kNull when the team has no row in this competition; the player row then loses its
        // stage too. DeleteUnplacedRows, which runs later, removes such rows in started
        // competitions unless they are qualified or used by a game.
        long sub = kNull;
        if (Has(playerRows, playerRows.m_CompID) &&
            teamRows.FindFirst(
                QStringLiteral("CompID = %1 And PartID1 = %2").arg(Num(playerRows.m_CompID), Num(teams.m_ID))))
            sub = IdOf(teamRows, teamRows.m_SubCompID);
        // Yes/No fields are compared as bool, because any nonzero number means yes and two
        // different numbers can mean the same.
        const bool present = persons.m_Present != 0;
        if (IdOf(playerRows, playerRows.m_SubCompID) == sub && bool(playerRows.m_Present) == present)
            continue;
        ChangeRow(playerRows, changed, [&] {
            PutLong(playerRows, playerRows.m_SubCompID, sub);
            if (bool(playerRows.m_Present) != present)
                playerRows.SetValue(playerRows.m_Present, present ? 1 : 0);
        });
    }

    // Line-ups of team matches that name another team than the side's entry.
    OpenWhere(selections, QString());
    OpenWhere(matches, QString());
    for (; !matches.IsEOF(); matches.MoveNext()) {
        long wanted[2] = {kNull, kNull};
        bool differs = false;
        // Pointers to the bound fields, so one loop handles both sides. They show the values of
        // whatever row matches is on.
        long* sideRef[2] = {&matches.m_RefID1, &matches.m_RefID2};
        long* sideSel[2] = {&matches.m_TeamSelectionID1, &matches.m_TeamSelectionID2};
        for (int s = 0; s < 2; ++s) {
            // Starts from the stored line-up, so a side that cannot be checked keeps what it has
            // when the other side is written.
            wanted[s] = IdOf(matches, *sideSel[s]);
            if (!Has(matches, *sideRef[s]) || !Has(matches, *sideSel[s]) ||
                !teamRows.FindFirst(QStringLiteral("ID = %1").arg(*sideRef[s])))
                continue;
            // A line-up that no longer exists becomes Null. One of another team is replaced by the
            // line-up of the side's own team: if the side's row stands for team 7 but the line-up
            // belongs to team 8, the side gets team 7's TeamSelectionID, or Null if it has none.
            if (!selections.FindFirst(QStringLiteral("ID = %1").arg(*sideSel[s])))
                wanted[s] = kNull;
            else if (IdOf(selections, selections.m_TeamID) != teamRows.m_PartID1 &&
                     teams.FindFirst(QStringLiteral("ID = %1").arg(teamRows.m_PartID1)))
                wanted[s] = IdOf(teams, teams.m_TeamSelectionID);
            differs = differs || wanted[s] != IdOf(matches, *sideSel[s]);
        }
        if (!differs)
            continue;
        ChangeRow(matches, changed, [&] {
            PutLong(matches, matches.m_TeamSelectionID1, wanted[0]);
            PutLong(matches, matches.m_TeamSelectionID2, wanted[1]);
        });
    }

    // Line-ups hold no more players than their team play system has.
    CCompetitionsSet comps(m_pDoc, db);
    comps.Open();
    CMatchesAdmin admin(m_pDoc);
    OpenWhere(selections, QStringLiteral("TeamID Is Not Null"));
    for (; !selections.IsEOF(); selections.MoveNext()) {
        // The play system comes from the first competition found for the team's class. Without a
        // class or a competition there is no limit to apply, and the line-up is left alone.
        if (!teams.FindFirst(QStringLiteral("ID = %1").arg(selections.m_TeamID)) || !Has(teams, teams.m_ClassID) ||
            !comps.FindFirst(QStringLiteral("ClassID = %1").arg(teams.m_ClassID)))
            continue;
        int games_ = 0, singles = 0, doubles = 0, mixed = 0;
        if (!admin.TeamGames().GetNumOfGamesAndPlayers(
                comps.IsFieldNull(&comps.m_TeamPlaySystem) ? 0 : comps.m_TeamPlaySystem, games_, singles, doubles,
                mixed))
            continue;
        long* singleFields[6] = {&selections.m_Single1_ID, &selections.m_Single2_ID, &selections.m_Single3_ID,
                                 &selections.m_Single4_ID, &selections.m_Single5_ID, &selections.m_Single6_ID};
        long* doubleFields[3][2] = {{&selections.m_Double1_ID1, &selections.m_Double1_ID2},
                                    {&selections.m_Double2_ID1, &selections.m_Double2_ID2},
                                    {&selections.m_Double3_ID1, &selections.m_Double3_ID2}};
        QList<long*> surplus;
        // The number of singles is also the index of the first surplus field: with 4 singles,
        // indexes 4 and 5 are cleared, that is Single5 and Single6. max keeps a negative number
        // from becoming an index.
        for (int i = std::max(singles, 0); i < 6; ++i)
            if (Has(selections, *singleFields[i]))
                surplus << singleFields[i];
        // Doubles and mixed share the three pair fields. One double and one mixed use the first
        // two, so only the players in Double3 are surplus.
        for (int i = std::max(doubles + mixed, 0); i < 3; ++i)
            for (long* f : doubleFields[i])
                if (Has(selections, *f))
                    surplus << f;
        if (surplus.isEmpty())
            continue;
        ChangeRow(selections, changed, [&] {
            for (long* f : surplus)
                selections.SetNull(*f);
        });
    }
}

// In started pair competitions, swaps a player who lacks the competition's class for a record of
// the same name, first name and club that has it. Only the entry rows change; the person records
// stay as they are and are dealt with by the steps that follow.
void CDatabaseRepair::ReplaceTwinsInPairs()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CCompetitionsSet comps(m_pDoc, db);
    OpenWhere(comps, QStringLiteral("Status Is Not Null And Not CompType = %1").arg(COMP_TYPE_SINGLES));
    CCompPlayersSet rows(m_pDoc, db);
    CPersonsSet person(m_pDoc, db);
    person.Open();
    CPersonsSet twin(m_pDoc, db);
    twin.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const bool mixed = comps.m_CompType == COMP_TYPE_MIXED;
        const long cls = IdOf(comps, comps.m_ClassID);
        const long cls2 = IdOf(comps, comps.m_ClassID2);
        OpenWhere(rows, QStringLiteral("CompID = %1 And SubCompID Is Not Null").arg(comps.m_ID));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // The loop below takes the entries by reference, so a twin's ID lands in the slot of
            // the player it replaces and the partner's slot keeps its value.
            long ids[2] = {rows.m_PartID1, IdOf(rows, rows.m_PartID2)};
            bool rowChanged = false;
            for (long& id : ids) {
                if (id == kNull || !person.FindFirst(QStringLiteral("ID = %1").arg(id)))
                    continue;
                QString criteria = SameNameCriteria(person) + QStringLiteral(" And ID <> %1").arg(id);
                if (!mixed) {
                    // This player already has the class and needs no twin.
                    if (IdOf(person, person.m_DoubleClassID) == cls)
                        continue;
                    criteria += QStringLiteral(" And DoubleClassID = %1").arg(cls);
                } else {
                    const long m = IdOf(person, person.m_MixedClassID);
                    if (m != kNull && (m == cls || m == cls2))
                        continue;
                    criteria +=
                        QStringLiteral(" And (MixedClassID = %1 Or MixedClassID = %2)").arg(Num(cls), Num(cls2));
                }
                // Taken from person before the search, to be compared with each candidate in turn.
                const Identity who(person);
                for (bool found = twin.FindFirst(criteria); found; found = twin.FindNext(criteria)) {
                    // Name and club alone could match a different person, so birth date, numbers
                    // and sex must not contradict each other. The first candidate that agrees is
                    // used.
                    if (who.Agrees(Identity(twin))) {
                        id = twin.m_ID;
                        rowChanged = true;
                        break;
                    }
                }
            }
            if (!rowChanged)
                continue;
            ChangeRow(rows, m_changed[TwinsInPairs], [&] {
                rows.SetValue(rows.m_PartID1, ids[0]);
                PutLong(rows, rows.m_PartID2, ids[1]);
            });
        }
    }
}

// Deletes entry rows of started competitions that have no stage or whose stage belongs to another
// competition. Qualified rows are left out by the filter, rows used by games by the check in the
// loop. The flag selects team rows or player rows, and with them the kind of games whose
// references count.
void CDatabaseRepair::DeleteUnplacedRows(bool teams)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const QSet<long> referenced = ReferencedRows(m_pDoc, teams);
    CCompetitionsSet comps(m_pDoc, db);
    OpenWhere(comps, QStringLiteral("Status Is Not Null"));
    const QList<long> compIDs = IdsOf(comps);
    std::unique_ptr<CCompParticipantsSet> rows;
    if (teams)
        rows = std::make_unique<CCompTeamsSet>(m_pDoc, db);
    else
        rows = std::make_unique<CCompPlayersSet>(m_pDoc, db);
    CSubCompetitionsSet subs(m_pDoc, db);
    subs.Open();
    for (long comp : compIDs) {
        OpenWhere(*rows, QStringLiteral("CompID = %1 And Qualified = No").arg(comp));
        QList<long> doomed;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            if (referenced.contains(rows->m_ID))
                continue;  // a game points at it
            bool wrong = false;
            // A row whose stage ID is not found in the table is not deleted here; the stage must
            // be empty or belong to a different competition.
            if (!Has(*rows, rows->m_SubCompID))
                wrong = true;
            else if (subs.FindFirst(QStringLiteral("ID = %1").arg(rows->m_SubCompID)))
                wrong = IdOf(subs, subs.m_CompID) != comp;
            if (wrong)
                doomed << rows->m_ID;
        }
        DeleteRows(*rows, doomed, m_changed[UnplacedRows]);
    }
}

// In started pair competitions the entry row is taken as the truth: registration, presence and
// partner are copied from it to both persons. It relies on ReplaceTwinsInPairs having run, or
// partners would be written to records without the right class.
void CDatabaseRepair::TakePersonsFromPairs()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CCompetitionsSet comps(m_pDoc, db);
    OpenWhere(comps, QStringLiteral("Status Is Not Null And Not CompType = %1").arg(COMP_TYPE_SINGLES));
    CCompPlayersSet rows(m_pDoc, db);
    CPersonsSet person(m_pDoc, db);
    person.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const bool mixed = comps.m_CompType == COMP_TYPE_MIXED;
        OpenWhere(rows, QStringLiteral("CompID = %1 And SubCompID Is Not Null").arg(comps.m_ID));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const long ids[2] = {rows.m_PartID1, IdOf(rows, rows.m_PartID2)};
            for (int i = 0; i < 2; ++i) {
                if (ids[i] == kNull || !person.FindFirst(QStringLiteral("ID = %1").arg(ids[i])))
                    continue;
                // The other player of the pair, kNull in a row with one player. In that case the
                // person's partner field is emptied as well.
                const long other = ids[1 - i];
                // A reference to the bound field, so it follows the row person stands on and can
                // be both compared and written.
                long& partnerField = mixed ? person.m_MixedPartnerID : person.m_DoublePartnerID;
                const bool announced = rows.m_Registered != 0;
                const bool present = rows.m_Present != 0;
                if (bool(person.m_Announced) == announced && bool(person.m_Present) == present &&
                    IdOf(person, partnerField) == other)
                    continue;
                ChangeRow(person, m_changed[PersonsFromPairs], [&] {
                    if (bool(person.m_Announced) != announced)
                        person.SetValue(person.m_Announced, announced ? 1 : 0);
                    if (bool(person.m_Present) != present)
                        person.SetValue(person.m_Present, present ? 1 : 0);
                    PutLong(person, partnerField, other);
                });
            }
        }
    }
}

// Deletes player rows whose competition is gone or whose players do not have its class, in all
// competitions, started or not. Rows that games point at stay, since the games need them.
void CDatabaseRepair::DeleteUnfitRows()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const QHash<long, CompInfo> comps = LoadCompetitions(m_pDoc);
    const QSet<long> referenced = ReferencedRows(m_pDoc, false);
    CCompPlayersSet rows(m_pDoc, db);
    rows.Open();
    CPersonsSet person(m_pDoc, db);
    person.Open();
    QList<long> doomed;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (referenced.contains(rows.m_ID))
            continue;  // a game points at it
        const auto comp = comps.constFind(IdOf(rows, rows.m_CompID));
        bool fits = comp != comps.constEnd();
        const long ids[2] = {rows.m_PartID1, IdOf(rows, rows.m_PartID2)};
        // The condition on fits comes before the body, so comp is read only when the competition
        // was found. The loop stops at the first player who does not fit.
        for (int i = 0; i < 2 && fits; ++i) {
            // A missing second player is no fault: singles rows have none, and a pair may still
            // wait for its partner.
            if (i == 1 && ids[1] == kNull)
                break;
            fits = person.FindFirst(QStringLiteral("ID = %1").arg(ids[i])) && PersonFits(*comp, person);
        }
        if (!fits)
            doomed << rows.m_ID;
    }
    DeleteRows(rows, doomed, m_changed[UnfitRows]);
}

// Clears class fields that lead nowhere: no row of the person and no competition of that type for
// the class. It looks only at persons with at least one row; somebody who is entered nowhere keeps
// the class fields.
void CDatabaseRepair::ClearClassEntriesWithoutRows()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const QHash<long, CompInfo> comps = LoadCompetitions(m_pDoc);
    // Types of competition each class runs: an entry in a class whose
    // competition exists but has no row of the person yet is waiting to be
    // entered, not wrong.
    auto classRuns = [&](long cls, std::initializer_list<int> types) {
        for (const CompInfo& c : comps)
            if (std::find(types.begin(), types.end(), c.type) != types.end() &&
                (c.classID == cls || (c.type == COMP_TYPE_MIXED && c.classID2 == cls)))
                return true;
        return false;
    };
    CCompPlayersSet rows(m_pDoc, db);
    rows.Open();
    // Both players of a row are credited with its competition, so a person entered only as the
    // second of a pair is covered as well.
    std::map<long, QList<long>> compsOfPerson;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        compsOfPerson[rows.m_PartID1] << IdOf(rows, rows.m_CompID);
        if (Has(rows, rows.m_PartID2))
            compsOfPerson[rows.m_PartID2] << IdOf(rows, rows.m_CompID);
    }
    CPersonsSet person(m_pDoc, db);
    person.Open();
    for (const auto& [id, compIDs] : compsOfPerson) {
        if (!person.FindFirst(QStringLiteral("ID = %1").arg(id)))
            continue;
        bool single = false, dbl = false, mix = false;
        const long cls = IdOf(person, person.m_ClassID);
        const long dcls = IdOf(person, person.m_DoubleClassID);
        const long mcls = IdOf(person, person.m_MixedClassID);
        for (long comp : compIDs) {
            const auto c = comps.constFind(comp);
            if (c == comps.constEnd())
                continue;
            // Each flag becomes true when some row of the person backs that class field. An empty
            // class field may match an empty class here, but that has no effect, as the clear
            // flags below require a real class.
            single = single || ((c->type == COMP_TYPE_SINGLES || c->type == COMP_TYPE_TEAM) && c->classID == cls);
            dbl = dbl || (c->type == COMP_TYPE_DOUBLES && c->classID == dcls);
            mix = mix || (c->type == COMP_TYPE_MIXED && (c->classID == mcls || c->classID2 == mcls));
        }
        // Example: a person with ClassID 3 and no singles or team row for it keeps the 3 while
        // such a competition exists for class 3, and loses it when there is none.
        const bool clearSingle = cls != kNull && !single && !classRuns(cls, {COMP_TYPE_SINGLES, COMP_TYPE_TEAM});
        const bool clearDouble = dcls != kNull && !dbl && !classRuns(dcls, {COMP_TYPE_DOUBLES});
        const bool clearMixed = mcls != kNull && !mix && !classRuns(mcls, {COMP_TYPE_MIXED});
        if (!clearSingle && !clearDouble && !clearMixed)
            continue;
        ChangeRow(person, m_changed[ClassEntries], [&] {
            if (clearSingle)
                person.SetNull(person.m_ClassID);
            if (clearDouble) {
                person.SetNull(person.m_DoubleClassID);
                // A partner means nothing without the class, so both fields go together.
                PutLong(person, person.m_DoublePartnerID, kNull);
            }
            if (clearMixed) {
                person.SetNull(person.m_MixedClassID);
                PutLong(person, person.m_MixedPartnerID, kNull);
            }
        });
    }
}

// Joins two records of one person whose class entries complement each other. If one has ClassID 3
// and the other only DoubleClassID 5, the first takes over the 5 and the partner, the entry rows
// are pointed at it, and the second is deleted. The record that is reached first in the ID list
// survives.
void CDatabaseRepair::MergeSplitPersons()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CPersonsSet all(m_pDoc, db);
    all.Open();
    // Taken once at the start because records are deleted on the way; x is reopened for each ID to
    // see whether it still exists.
    const QList<long> ids = IdsOf(all);
    CPersonsSet x(m_pDoc, db);
    CPersonsSet y(m_pDoc, db);
    y.Open();
    CCompPlayersSet rows(m_pDoc, db);
    CCompEntries entries(m_pDoc);
    for (long xID : ids) {
        OpenWhere(x, QStringLiteral("ID = %1").arg(xID));
        if (x.IsEOF())
            continue;  // merged into another record already
        const bool noClass = !Has(x, x.m_ClassID);
        const bool noDouble = !Has(x, x.m_DoubleClassID);
        const bool noMixed = !Has(x, x.m_MixedClassID);
        // A twin holds class entries only where this record has none, and at
        // least one of them.
        QString criteria = SameNameCriteria(x) + QStringLiteral(" And ID <> %1").arg(xID);
        if (!noClass)
            criteria += QStringLiteral(" And ClassID Is Null");
        if (!noDouble)
            criteria += QStringLiteral(" And DoubleClassID Is Null");
        if (!noMixed)
            criteria += QStringLiteral(" And MixedClassID Is Null");
        criteria +=
            QStringLiteral(" And (ClassID Is Not Null Or DoubleClassID Is Not Null Or MixedClassID Is Not Null)");
        const Identity who(x);
        bool found = false;
        // Earlier rounds have deleted and changed persons, and the search must run on the current
        // state.
        y.Requery();
        for (bool f = y.FindFirst(criteria); f; f = y.FindNext(criteria))
            if (who.Agrees(Identity(y))) {
                found = true;
                break;
            }
        if (!found)
            continue;
        // Kept because the rows below are still to be found by this ID and because y is deleted
        // afterwards.
        const long yID = y.m_ID;
        x.Edit();
        // Asked before anything else is changed: if the record is locked, the whole merge is
        // skipped and the twin stays intact.
        if (!x.IsEditing())
            continue;
        const bool takeClass = noClass && Has(y, y.m_ClassID);
        const bool takeDouble = noDouble && Has(y, y.m_DoubleClassID);
        const bool takeMixed = noMixed && Has(y, y.m_MixedClassID);
        if (takeClass)
            x.SetValue(x.m_ClassID, y.m_ClassID);
        if (takeDouble) {
            x.SetValue(x.m_DoubleClassID, y.m_DoubleClassID);
            PutLong(x, x.m_DoublePartnerID, IdOf(y, y.m_DoublePartnerID));
        }
        if (takeMixed) {
            x.SetValue(x.m_MixedClassID, y.m_MixedClassID);
            PutLong(x, x.m_MixedPartnerID, IdOf(y, y.m_MixedPartnerID));
        }
        x.Update();
        // An entry row can name the twin as first or second player. Both fields are moved to the
        // surviving record before the twin is deleted, so that these rows do not lose their
        // player.
        for (int i = 1; i <= 2; ++i) {
            OpenWhere(rows, QStringLiteral("PartID%1 = %2").arg(Num(i), Num(yID)));
            for (; !rows.IsEOF(); rows.MoveNext()) {
                rows.Edit();
                if (!rows.IsEditing())
                    continue;
                rows.SetValue(i == 1 ? rows.m_PartID1 : rows.m_PartID2, xID);
                rows.Update();
            }
        }
        y.Delete();
        ++m_changed[SplitPersons];
        // Reads the record back as written, since partners and classes for the back references are
        // taken from it.
        OpenWhere(x, QStringLiteral("ID = %1").arg(xID));
        // Only a partner taken over from the twin needs correcting, because that person's record
        // may still name the deleted one. A partner the record had before is left alone.
        const long dPartner = takeDouble ? IdOf(x, x.m_DoublePartnerID) : kNull;
        const long dClass = IdOf(x, x.m_DoubleClassID);
        const long mPartner = takeMixed ? IdOf(x, x.m_MixedPartnerID) : kNull;
        const long mClass = IdOf(x, x.m_MixedClassID);
        auto pointBack = [&](long partner, bool mixed) {
            if (partner == kNull)
                return;
            CPersonsSet p(m_pDoc, db);
            OpenWhere(p, QStringLiteral("ID = %1").arg(partner));
            if (p.IsEOF())
                return;
            p.Edit();
            if (!p.IsEditing())
                return;
            if (mixed) {
                PutLong(p, p.m_MixedPartnerID, xID);
                // The two players of a mixed pair can be in different classes, so the partner's
                // class is looked up from this person's. In a double below both have the same one.
                PutLong(p, p.m_MixedClassID, mClass == kNull ? kNull : entries.GetMixedPartnerClass(mClass));
            } else {
                PutLong(p, p.m_DoublePartnerID, xID);
                PutLong(p, p.m_DoubleClassID, dClass);
            }
            p.Update();
        };
        pointBack(dPartner, false);
        pointBack(mPartner, true);
    }
}

// Works in two passes that depend on each other: first rows are deleted whose competition is gone
// or whose class is not the team's, then teams lose a class that their remaining row does not
// support.
void CDatabaseRepair::RepairTeamRows()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const QHash<long, CompInfo> comps = LoadCompetitions(m_pDoc);
    const QSet<long> referenced = ReferencedRows(m_pDoc, true);
    CCompTeamsSet rows(m_pDoc, db);
    rows.Open();
    CTeamsSet teams(m_pDoc, db);
    teams.Open();
    QList<long> doomed;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Team matches refer to these rows by ID, so a row in use stays even if its class is
        // wrong.
        if (referenced.contains(rows.m_ID))
            continue;
        const auto comp = comps.constFind(IdOf(rows, rows.m_CompID));
        if (comp == comps.constEnd())
            doomed << rows.m_ID;
        else if (teams.FindFirst(QStringLiteral("ID = %1").arg(rows.m_PartID1)) &&
                 IdOf(teams, teams.m_ClassID) != comp->classID)
            doomed << rows.m_ID;
    }
    DeleteRows(rows, doomed, m_changed[TeamRows]);
    // DeleteRows may have left the set filtered to a single deleted ID; the lookups below need all
    // remaining rows.
    OpenWhere(rows, QString());
    OpenWhere(teams, QStringLiteral("ClassID Is Not Null"));
    for (; !teams.IsEOF(); teams.MoveNext()) {
        // A team without any row keeps its class, as it may simply not have been entered yet.
        if (!rows.FindFirst(QStringLiteral("PartID1 = %1").arg(teams.m_ID)))
            continue;
        const auto comp = comps.constFind(IdOf(rows, rows.m_CompID));
        if (comp != comps.constEnd() && comp->type == COMP_TYPE_TEAM && comp->classID == teams.m_ClassID)
            continue;
        ChangeRow(teams, m_changed[TeamRows], [&] { teams.SetNull(teams.m_ClassID); });
    }
}

// Keeps one row per entrant and competition, or several if games point at more than one of them.
void CDatabaseRepair::DeleteDuplicateRows()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const QSet<long> referenced = ReferencedRows(m_pDoc, IsTeam());
    CCompParticipantsSet rows(m_pDoc, db);
    // Sorted by ID, so the first row in each group below is the one with the lowest ID.
    OpenWhere(rows, QString(), QStringLiteral("ID"));
    // Rows of one entrant in one competition: the pair in either order.
    std::map<std::tuple<long, long, long>, QList<long>> groups;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Puts the smaller ID first, so that the pairs 8/5 and 5/8 get the same key. A row without
        // a partner keeps its player in first place.
        long a = rows.m_PartID1, b = IdOf(rows, rows.m_PartID2);
        if (b != kNull && b < a)
            std::swap(a, b);
        groups[{IdOf(rows, rows.m_CompID), a, b}] << rows.m_ID;
    }
    QList<long> doomed;
    for (const auto& [key, ids] : groups) {
        if (ids.size() < 2)
            continue;
        // The rows games point at stay; else the first one.
        QList<long> keep;
        for (long id : ids)
            if (referenced.contains(id))
                keep << id;
        if (keep.isEmpty())
            keep << ids.first();
        for (long id : ids)
            if (!keep.contains(id))
                doomed << id;
    }
    DeleteRows(rows, doomed, m_changed[DuplicateRows]);
}

// Removes surplus games from group stages: unplayed games with players from outside the group,
// unplayed repeats of a pairing, and empty games whose place another game has taken. A game with a
// result is not deleted by any of these rules.
void CDatabaseRepair::RepairGroupGames()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CSubCompetitionsSet groups(m_pDoc, db);
    // In DAO the star is the wildcard for any text, so this finds all stages whose name begins
    // with Gruppe.
    OpenWhere(groups, QStringLiteral("Name LIKE 'Gruppe*'"));
    const QList<long> groupIDs = IdsOf(groups);
    CCompParticipantsSet rows(m_pDoc, db);
    CMatchesSet games(m_pDoc, db);
    CMatchesAdmin admin(m_pDoc);
    for (long group : groupIDs) {
        OpenWhere(rows, QStringLiteral("SubCompID = %1").arg(group));
        // Games refer to entry rows and not to persons, so the row IDs in the group are what both
        // sides are checked against.
        QSet<long> members;
        for (; !rows.IsEOF(); rows.MoveNext())
            members.insert(rows.m_ID);

        struct GameRow
        {
            long id;
            long ref1, ref2;
            short round, matchNum;
            bool result;
        };
        // The order decides which game counts as the first between two entrants: lowest round,
        // then match number, then ID.
        OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(group),
                  QStringLiteral("Round,MatchNum,ID"));
        // Copied to memory because each game has to be compared with the others, and because the
        // set is refiltered for deleting.
        QList<GameRow> list;
        for (; !games.IsEOF(); games.MoveNext())
            list << GameRow{games.m_ID,
                            IdOf(games, games.m_RefID1),
                            IdOf(games, games.m_RefID2),
                            games.m_Round,
                            games.m_MatchNum,
                            HasResult(games)};

        QList<long> doomed;
        QSet<QPair<long, long>> met;
        for (const GameRow& g : list) {
            // Games with one or both sides open say nothing about a pairing; the empty ones are
            // looked at in the second loop.
            if (g.ref1 == kNull || g.ref2 == kNull)
                continue;
            // A played game with an outsider is kept but not entered in met, so it does not count
            // as a meeting of two members.
            if (!members.contains(g.ref1) || !members.contains(g.ref2)) {
                if (!g.result)
                    doomed << g.id;
                continue;
            }
            // Smaller ID first, so that home and away order make no difference.
            const QPair<long, long> pair{std::min(g.ref1, g.ref2), std::max(g.ref1, g.ref2)};
            if (met.contains(pair) && !g.result)
                doomed << g.id;  // the first game between the two stays
            met.insert(pair);
        }
        // Needs the finished first loop: a game already marked for deletion does not occupy its
        // place, and an empty game with the same round and match number may then stay.
        for (const GameRow& g : list) {
            if (g.ref1 != kNull || g.ref2 != kNull || g.result)
                continue;
            const bool taken = std::any_of(list.begin(), list.end(), [&](const GameRow& o) {
                return (o.ref1 != kNull || o.ref2 != kNull) && o.round == g.round && o.matchNum == g.matchNum &&
                       !doomed.contains(o.id);
            });
            if (taken)
                doomed << g.id;
        }
        for (long id : doomed) {
            OpenWhere(games, QStringLiteral("ID = %1").arg(id));
            // Counted only if DeleteMatch reports success, so the total shows games really
            // removed.
            if (!games.IsEOF() && admin.Deletion().DeleteMatch(&games))
                ++m_changed[GroupGames];
        }
    }
}

// Compares the set scores of each game with its result and clears those that contradict it or go
// beyond it. The result itself is not changed.
void CDatabaseRepair::RepairSetScores()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CGamesSet games(m_pDoc, db);
    games.Open();
    constexpr int kSets = CMatchesAdmin::kMaxSets;
    for (; !games.IsEOF(); games.MoveNext()) {
        // Pointers to the bound fields make the numbered members usable by index. They stay the
        // same from row to row while the values behind them change.
        short* won[kSets] = {&games.m_Set1Won, &games.m_Set2Won, &games.m_Set3Won, &games.m_Set4Won,
                             &games.m_Set5Won, &games.m_Set6Won, &games.m_Set7Won};
        short* lost[kSets] = {&games.m_Set1Lost, &games.m_Set2Lost, &games.m_Set3Lost, &games.m_Set4Lost,
                              &games.m_Set5Lost, &games.m_Set6Lost, &games.m_Set7Lost};
        auto present = [&](int i) { return !games.IsFieldNull(won[i]) && !games.IsFieldNull(lost[i]); };
        // At kSets the loops below have nothing to do, so this start value means leave the game as
        // it is.
        int clearFrom = kSets;  // sets from this index on become null
        const bool complete = HasResult(games) && Has(games, games.m_RefID1) && Has(games, games.m_RefID2);
        // Without a result or without both sides there can be no valid set scores, so all go if
        // the first set is filled.
        if (!complete) {
            if (present(0))
                clearFrom = 0;
        } else {
            const int w = games.m_ResultWon, l = games.m_ResultLost;
            int count = 0, setsWon = 0;
            // Counts filled sets from the start up to the first gap, and among the first w + l of
            // them those won by side one. Sets past that number cannot belong to the result and
            // are not counted as won.
            while (count < kSets && present(count)) {
                if (count<w + l&& * won[count]> * lost[count])
                    ++setsWon;
                ++count;
            }
            // With fewer sets entered than the result needs, nothing can be concluded and nothing
            // is cleared. For 3:1 with four sets, three of them won, all stay; a filled fifth set
            // gives count 5, so clearing starts at index 4. If only two of the four were won,
            // every set is cleared.
            if (count >= w + l) {
                if (setsWon != w)
                    clearFrom = 0;
                else if (count > w + l)
                    clearFrom = w + l;
            }
        }
        // Looks at single halves too, not just complete sets, and keeps games with nothing to
        // clear from being written and counted.
        bool any = false;
        for (int i = clearFrom; i < kSets && !any; ++i)
            any = !games.IsFieldNull(won[i]) || !games.IsFieldNull(lost[i]);
        if (!any)
            continue;
        ChangeRow(games, m_changed[SetScores], [&] {
            for (int i = clearFrom; i < kSets; ++i) {
                if (!games.IsFieldNull(won[i]))
                    games.SetNull(*won[i]);
                if (!games.IsFieldNull(lost[i]))
                    games.SetNull(*lost[i]);
            }
        });
    }
}
