// Competitions, participants and teams of another tournament file.

#include "TourneyImport.h"

#include "foundation/vocab/UpdateHints.h"
#include "Restore.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/JetSql.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/WriteRetry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

namespace {

// Builds a condition that serves both as an SQL WHERE clause and as FindFirst criteria, so
// where("ID", 12) gives "ID = 12". The value goes in unquoted, which fits number fields; text
// criteria elsewhere are quoted and passed through CriteriaText.
QString where(const char* field, long id)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(field), QString::number(id));
}

using Rule = CTourneyImport::Rule;
using Rules = CTourneyImport::Rules;

void setRule(Rules& rules, std::initializer_list<const char*> fields, Rule rule)
{
    for (const char* f : fields)
        rules.insert(QLatin1String(f), rule);
}

// A person's fields: the open file keeps its own state; withFill takes the
// source's partners and flags where the open file has none.
Rules personRules(bool withFill)
{
    Rules rules;
    setRule(rules, {"Active", "MultiStart"}, Rule::Skip);
    rules.insert(QStringLiteral("ClubID"), Rule::Club);
    rules.insert(QStringLiteral("LicenseNum"), Rule::License);
    // Without withFill the partner, class and presence fields get no entry in this rule set.
    // ImportIndivCompetition turns it off once m_bEntered is set.
    if (withFill) {
        setRule(rules, {"DoublePartnerID", "DoubleClassID", "MixedPartnerID", "MixedClassID"}, Rule::FillNull);
        setRule(rules, {"Present", "Paid", "Announced"}, Rule::FillZero);
    }
    return rules;
}

// A player of a team; fillInternalNum takes the source's internal number
// where the open file has none.
Rules teamPlayerRules(bool fillInternalNum)
{
    // Partners and flags are filled for team players whatever m_bEntered says, unlike the players
    // of an individual competition.
    Rules rules = personRules(true);
    rules.insert(QStringLiteral("TeamID"), Rule::NullGuarded);
    if (fillInternalNum)
        rules.insert(QStringLiteral("InternalNum"), Rule::FillZero);
    return rules;
}

// An entry's place in its competition: rank and what follows it, group and position.
Rules placeRules()
{
    Rules rules;
    // This rule covers the named field and those after it, so its effect depends on the order of
    // the table's fields.
    rules.insert(QStringLiteral("Rank"), Rule::FromHereOn);
    setRule(rules, {"SubCompID", "Position"}, Rule::NullGuarded);
    return rules;
}

// An entry of a player; zeroFields take the source's flags where the open file's are unset.
Rules entryRules(std::initializer_list<const char*> zeroFields)
{
    Rules rules = placeRules();
    rules.insert(QStringLiteral("PlayerID"), Rule::KeepSet);
    setRule(rules, zeroFields, Rule::FillZero);
    rules.insert(QStringLiteral("Registered"), Rule::Take);
    return rules;
}

// A game or team match: its table and print state stay; the result is null-guarded.
Rules gameRules(std::initializer_list<const char*> skipped)
{
    Rules rules;
    setRule(rules, skipped, Rule::Skip);
    rules.insert(QStringLiteral("ResultWon"), Rule::FromHereOn);
    return rules;
}

}  // namespace

// Decides whether a record that the open file lacks may be added, and gives callers just yes, no
// or cancel. A "to all" answer stays in m_nMissingAnswer and settles later calls without a dialog,
// for other tables as well, since the member is not kept per table.
int CTourneyImport::AskMissing(const Table& table, CDaoRecordset& src)
{
    if (m_nMissingAnswer == ANSWER_YES_ALL)
        return ANSWER_YES;
    if (m_nMissingAnswer == ANSWER_NO_ALL)
        return ANSWER_NO;
    ImportControlRequest request;
    request.caption = table.caption;
    request.table = table.name;
    request.id = src.GetFieldValue(CRestore::KeyOf(table.name)).ToInt64();
    AddRecordData(request.fields, request.values, src, table.name, m_pSource);
    // The raw code is stored before it is reduced, so that a "to all" answer survives this call.
    // The key is made of the question's letter, the table and the record's id; the dialog opens
    // only if Answer calls the lambda.
    m_nMissingAnswer =
        Answer({QStringLiteral("M"), table.name, QString::number(request.id)}, [&] { return zor::AskDialog(request); });
    switch (m_nMissingAnswer) {
    case ANSWER_YES:
    case ANSWER_YES_ALL: return ANSWER_YES;
    case ANSWER_NO:
    case ANSWER_NO_ALL: return ANSWER_NO;
    // Closing the dialog in any other way counts as cancel, which makes the callers return 0 and
    // end the import step.
    default: return ANSWER_CANCEL;
    }
}

bool CTourneyImport::HasRows(const QString& table, const QString& condition)
{
    CDaoRecordset set(m_pDB);
    set.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(Bracket(table), condition));
    return !set.IsEOF();
}

// Runs the query on the given database and gathers the values of all named fields into one list
// without duplicates, in order of first appearance. Rows with (ClubID 3, ClubID2 8) and (8, null)
// give 3, 8.
QList<long> CTourneyImport::DistinctValues(CDaoDatabase* db, const QString& sql, const QStringList& fields)
{
    QList<long> values;
    CDaoRecordset set(db);
    set.Open(dbOpenSnapshot, sql);
    for (; !set.IsEOF(); set.MoveNext())
        for (const QString& field : fields) {
            const COleVariant v = set.GetFieldValue(field);
            if (!v.IsNullOrEmpty() && !values.contains(v.ToLong()))
                values << v.ToLong();
        }
    return values;
}

// Finds the open file's number for a club of the source. The match goes by name, because the same
// number can stand for different clubs in the two files. It returns 0 when the source has no such
// club, or when no name matches and create is false.
long CTourneyImport::MapClub(long sourceClubId, bool create)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Clubs WHERE ID = %1").arg(sourceClubId));
    if (src.IsEOF())
        return 0;
    const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))))
        return dst.GetFieldValue(QStringLiteral("ID")).ToLong();
    if (!create)
        return 0;
    // A created club gets the next free number of the open file instead of its source number,
    // which may already belong to another club there.
    CClubsSet ids(m_pDoc, m_pDB);
    ids.Open();
    const long id = ids.GetNextKeyID();
    ids.Close();
    QHash<QString, COleVariant> overrides;
    overrides.insert(QStringLiteral("ID"), COleVariant(id));
    AddRecord(src, dst, QStringLiteral("Clubs"), {}, &overrides);
    return id;
}

// Gives the club fields of a record about to be added in the open file's numbering. It does not
// create clubs, so ImportClubList has to run first, or clubs that are new to the open file would
// come out as null.
QHash<QString, COleVariant> CTourneyImport::MappedClubs(CDaoRecordset& src, const QStringList& fields)
{
    QHash<QString, COleVariant> values;
    for (const QString& field : fields) {
        const long id = src.GetFieldValue(field).ToLong();
        const long mapped = id ? MapClub(id, false) : 0;
        // An unmatched club is entered as an explicit null, because leaving the field out of the
        // overrides would let the source's number through. Source club 5 that is number 12 in the
        // open file gives 12; with no match it gives null.
        values.insert(field, mapped ? COleVariant(mapped) : COleVariant::Null());
    }
    return values;
}

// Brings the listed clubs into the open file ahead of the records that refer to them. It returns 0
// as soon as a merge is stopped and 1 otherwise; a number that the source does not hold is passed
// over.
int CTourneyImport::ImportClubList(const QList<long>& ids)
{
    const Table& clubs = TableOf(QStringLiteral("Clubs"));
    QStringList afterId = CommonFields(clubs.name);
    // A club found by name can have another number in the open file, so ID is kept out of the
    // fields handed to the merge.
    afterId.removeAll(QStringLiteral("ID"));
    for (const long id : ids) {
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Clubs WHERE ID = %1").arg(id));
        if (src.IsEOF())
            continue;
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
        // The name is tried first and the number second. A source club 5 whose name the open file
        // has under 12 is merged into 12, even if the open file also has a club 5.
        if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))) ||
            dst.FindFirst(where("ID", id))) {
            if (!MergeRecord(src, dst, clubs, {}, false, afterId))
                return 0;
        } else {
            AddRecord(src, dst, clubs.name);
        }
    }
    return 1;
}

// Merges or adds one line-up by its number. Number 0 means that there is no line-up, and a line-up
// missing from the source also counts as success, so a caller that needs the record must check for
// it afterwards, as ImportTeams does.
int CTourneyImport::ImportTeamSelection(long id)
{
    if (id == 0)
        return 1;
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM TeamSelections WHERE ID = %1").arg(id));
    if (src.IsEOF())
        return 1;
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[TeamSelections]"));
    return MergeOrAdd(src, dst, TableOf(QStringLiteral("TeamSelections")));
}

// Walks the source rows that meet the condition, merges those whose ID the open file has and adds
// the others, after a question if ask is set. It returns 0 when a merge, a cancelled question or
// the after callback stops it, and 1 when all rows are done. A row that is declined or left out
// does not reach after, so nothing that hangs on it is imported through the callback.
int CTourneyImport::MergeAll(const QString& table, const QString& condition, const Rules& rules, bool ask,
                             const std::function<int(CDaoRecordset&, CDaoRecordset&, bool)>& after,
                             const QStringList& clubFields)
{
    const Table& t = TableOf(table);
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(Bracket(table), condition));
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, Bracket(table));
    for (; !src.IsEOF(); src.MoveNext()) {
        const long id = src.GetFieldValue(QStringLiteral("ID")).ToLong();
        bool added = false;
        if (dst.FindFirst(where("ID", id))) {
            if (!MergeRecord(src, dst, t, rules))
                return 0;
        } else {
            if (ask) {
                const int answer = AskMissing(t, src);
                if (answer == ANSWER_CANCEL)
                    return 0;
                if (answer == ANSWER_NO)
                    continue;
            }
            // This test follows the question, so a row can be answered with yes and still be left
            // out because a record it refers to is not in the open file.
            if (NamesWhatIsNotTaken(src, table))
                continue;
            // Club numbers are translated just for tables that name club fields. Merged rows do
            // not pass here; their clubs are handled through the rules.
            if (clubFields.isEmpty()) {
                AddRecord(src, dst, table);
            } else {
                const auto clubs = MappedClubs(src, clubFields);
                AddRecord(src, dst, table, {}, &clubs);
            }
            added = true;
            // Puts dst on the new record, because after reads from it; the match callback of
            // ImportTeamCompetition takes the line-up numbers and the match ID from there.
            dst.FindFirst(where("ID", id));
        }
        if (after && !after(src, dst, added))
            return 0;
    }
    return 1;
}

// Tells whether an entry or game refers to a record that the open file does not hold, for example
// after the user declined to add it. Other tables are not tested. This is why the records referred
// to have to be imported before the entries, and the entries before the games.
bool CTourneyImport::NamesWhatIsNotTaken(CDaoRecordset& src, const QString& table)
{
    static const QStringList kEntriesAndGames = {QStringLiteral("CompPlayers"), QStringLiteral("CompTeams"),
                                                 QStringLiteral("Games"), QStringLiteral("TeamMatches")};
    if (!kEntriesAndGames.contains(table))
        return false;
    const CTournamentSchema& schema = CTournamentSchema::Embedded();
    const SchemaTable* t = schema.FindTable(table);
    if (!t)
        return false;
    for (const SchemaReference& r : t->references) {
        COleVariant value;
        try {
            value = src.GetFieldValue(r.field);
        } catch (const CDaoException&) {
            continue;  // a source of an older version without the field
        }
        const long id = value.IsNullOrEmpty() ? 0 : value.ToLong();
        // Null, zero and negative numbers refer to no record, so they do not hold a row back.
        if (id <= 0)
            continue;
        bool held = false;
        // A reference can have several target tables, and one of them holding the number is
        // enough. With two targets and number 40, a record 40 in the second table alone keeps the
        // row.
        for (const QString& target : r.targets) {
            CDaoRecordset found(m_pDB);
            found.Open(dbOpenSnapshot, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3")
                                           .arg(Bracket(target), schema.FindTable(target)->keyField)
                                           .arg(id));
            held = held || !found.IsEOF();
        }
        if (!held)
            return true;
    }
    return false;
}

// The open document's kind picks the import: 4 is the individual one, 3 the team one. Any other
// kind returns 0, the same value as a stopped import, with no message from here.
int CTourneyImport::ImportCompetition(long compId)
{
    switch (m_pDoc->GetTourneyKind()) {
    case 4: return ImportIndivCompetition(compId);
    case 3: return ImportTeamCompetition(compId);
    default: return 0;
    }
}

// Imports what a competition stands on: its own record, its class and its subcompetitions. It
// refuses a competition that is missing from the source or of the wrong sort before anything is
// written. On success classId, compType and subComps are filled for the body that runs next.
int CTourneyImport::ImportCompetitionHead(long compId, bool team, long& classId, int& compType, QList<long>& subComps)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Competitions WHERE ID = %1").arg(compId));
    if (src.IsEOF()) {
        Tell(zor::FormatString(IDS_COMPETITION_NOT_IN_SOURCE, m_pSource->GetName()));
        return 0;
    }
    compType = src.GetFieldValue(QStringLiteral("CompType")).ToLong();
    // Types from COMP_TYPE_TEAM upwards are team competitions. The check fails when that does not
    // agree with what the caller wants, and the message names the sort that was found: doubles,
    // mixed or singles for a wanted team competition, team in the other case.
    if (team != (compType >= COMP_TYPE_TEAM)) {
        const unsigned word = team ? (compType == COMP_TYPE_DOUBLES ? IDS_DOUBLES
                                      : compType == COMP_TYPE_MIXED ? IDS_MIXED
                                                                    : IDS_SINGLES)
                                   : IDS_TEAM;
        Tell(zor::FormatString(IDS_BAD_COMP_TYPE, zor::LoadString(word)));
        return 0;
    }
    Rules rules;
    rules.insert(QStringLiteral("Name"), Rule::CompName);
    for (const char* f : {"Status", "NextCompID", "LooserCompIDList", "RankOffset", "PrevOffset", "GroupCnt"})
        rules.insert(QLatin1String(f), Rule::NullGuarded);
    rules.insert(QStringLiteral("ParticipCnt"), Rule::ParticipCnt);
    {
        // The block ends the life of this locked recordset before the class table is opened for
        // writing.
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        if (!MergeOrAdd(src, dst, TableOf(QStringLiteral("Competitions")), rules))
            return 0;
    }
    // The class number comes from the source record, since the queries for class, persons and
    // teams run against the source.
    classId = src.GetFieldValue(QStringLiteral("ClassID")).ToLong();
    {
        CDaoRecordset cls(m_pSource);
        cls.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Classes WHERE ID = %1").arg(classId));
        if (cls.IsEOF()) {
            Tell(zor::FormatString(IDS_CLASS_NOT_IN_SOURCE, m_pSource->GetName()));
            return 0;
        }
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        if (!MergeOrAdd(cls, dst, TableOf(QStringLiteral("Classes"))))
            return 0;
    }
    Rules status;
    status.insert(QStringLiteral("Status"), Rule::NullGuarded);
    // The list is read from the source, so it also names subcompetitions that the open file is
    // only about to receive. The bodies use it to fetch games and matches by SubCompID.
    subComps = DistinctValues(m_pSource, QStringLiteral("SELECT ID FROM SubCompetitions WHERE CompID = %1").arg(compId),
                              {QStringLiteral("ID")});
    return MergeAll(QStringLiteral("SubCompetitions"), where("CompID", compId), status, false);
}

// Runs the head and then the given body inside one transaction, so that both individual and team
// imports share the same frame. A 0 from the head skips the body and becomes the result.
int CTourneyImport::ImportCompetitionWith(long compId, bool team, long hints, const CompetitionBody& body)
{
    const int result = RunInTransaction(
        [&] {
            // The reset has to come before the head import, because the bodies read the flag after
            // it to choose between filling fields silently and asking about missing records. The
            // outputs below are local to the lambda, so each run starts from fresh values.
            m_bEntered = false;
            long classId = 0;
            int compType = 0;
            QList<long> subComps;
            if (!ImportCompetitionHead(compId, team, classId, compType, subComps))
                return 0;
            return body(classId, compType, subComps);
        },
        hints);
    return result;
}

// Imports in the order clubs, persons, entries, games. Each step relies on the one before: persons
// need their clubs for the number mapping, and NamesWhatIsNotTaken drops entries and games whose
// references are not there yet.
int CTourneyImport::ImportIndivCompetition(long compId)
{
    const auto body = [&](long classId, int compType, const QList<long>& subComps) {
        // The competition type decides through which class field a person belongs to it. For class
        // 7, doubles select the persons with "DoubleClassID = 7", mixed those with "MixedClassID =
        // 7" and all others those with "ClassID = 7".
        const char* classField = compType == COMP_TYPE_DOUBLES ? "DoubleClassID"
                                 : compType == COMP_TYPE_MIXED ? "MixedClassID"
                                                               : "ClassID";
        const QString players = where(classField, classId);
        if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + players,
                                           {QStringLiteral("ClubID")})))
            return 0;

        // The flag works in two opposite ways here: while it is false, empty partners and flags
        // are filled and missing persons are added without a question; once it is true, nothing is
        // filled and each missing person goes through AskMissing.
        if (!MergeAll(QStringLiteral("Persons"), players, personRules(!m_bEntered), m_bEntered, {},
                      {QStringLiteral("ClubID")}))
            return 0;
        // HasRows is evaluated before MergeAll adds its first row, so the answer holds for the
        // whole call. An open file without entries for this competition receives all of them
        // unasked; with a single entry present, the missing ones are asked about.
        if (!MergeAll(QStringLiteral("CompPlayers"), where("CompID", compId),
                      entryRules({"Present", "Qualified", "HasGivenUp"}),
                      HasRows(QStringLiteral("CompPlayers"), where("CompID", compId))))
            return 0;

        const Rules games = gameRules({"Table1", "Priority", "Printed"});
        // The question about games is settled for each subcompetition on its own, so an untouched
        // group is filled silently while one that already has games asks.
        for (const long sub : std::as_const(subComps))
            if (!MergeAll(QStringLiteral("Games"), where("SubCompID", sub), games,
                          HasRows(QStringLiteral("Games"), where("SubCompID", sub))))
                return 0;
        return 1;
    };
    return ImportCompetitionWith(compId, false, hint::EntrantData, body);
}

// Handles each team completely before the next: the team, its players with their entries, then its
// line-up. Team entries follow when all teams are done, and matches with their line-ups and games
// come last, because they refer to the earlier records. A declined team is skipped together with
// its players and line-up.
int CTourneyImport::ImportTeamCompetition(long compId)
{
    const auto body = [&](long classId, int, const QList<long>& subComps) {
        const QString teamsOfClass = where("ClassID", classId);
        if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Teams WHERE ") + teamsOfClass,
                                           {QStringLiteral("ClubID"), QStringLiteral("ClubID2")})))
            return 0;

        Rules teams;
        setRule(teams, {"Active", "MultiStart"}, Rule::Skip);
        teams.insert(QStringLiteral("TeamSelectionID"), Rule::NullGuarded);
        setRule(teams, {"ClubID", "ClubID2"}, Rule::Club);
        if (!m_bEntered)
            setRule(teams, {"Present", "Paid", "Announced"}, Rule::FillZero);
        const Rules players = teamPlayerRules(false);
        const Rules entries = entryRules({"Present", "HasGivenUp"});

        const Table& teamTable = TableOf(QStringLiteral("Teams"));
        CDaoRecordset src(m_pSource);
        src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Teams WHERE ") + teamsOfClass);
        CLockedRecordset dst(m_pDB);
        dst.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
        for (; !src.IsEOF(); src.MoveNext()) {
            const long teamId = src.GetFieldValue(QStringLiteral("ID")).ToLong();
            if (dst.FindFirst(where("ID", teamId))) {
                if (!MergeRecord(src, dst, teamTable, teams))
                    return 0;
                // Finds the team again after the merge, so that the line-up number below is read
                // from this team's record as it now stands.
                dst.FindFirst(where("ID", teamId));
            } else {
                if (m_bEntered) {
                    const int answer = AskMissing(teamTable, src);
                    if (answer == ANSWER_CANCEL)
                        return 0;
                    if (answer == ANSWER_NO)
                        continue;
                }
                // Added teams bypass the rules above, so both club fields are translated here and
                // passed as overrides.
                const auto clubs = MappedClubs(src, {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
                AddRecord(src, dst, teamTable.name, {}, &clubs);
                dst.FindFirst(where("ID", teamId));
            }
            // Read from the open file's record, not from the source: where the merge kept the open
            // file's line-up, it is that number which is looked up in the source.
            const long selection = dst.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong();
            // The team's players, and their entries of this competition only.
            const auto playerEntries = [&](CDaoRecordset& player, CDaoRecordset&, bool) {
                // Runs for merged as well as added players. Without the CompID part, the player's
                // entries in other competitions would come along too.
                const long personId = player.GetFieldValue(QStringLiteral("ID")).ToLong();
                return MergeAll(QStringLiteral("CompPlayers"),
                                where("PartID1", personId) + QStringLiteral(" And ") + where("CompID", compId), entries,
                                false);
            };
            if (!MergeAll(QStringLiteral("Persons"), where("TeamID", teamId), players, false, playerEntries,
                          {QStringLiteral("ClubID")}))
                return 0;
            // The line-up once its players are there (the file refuses a line-up of players it does not hold).
            if (!ImportTeamSelection(selection))
                return 0;
        }

        if (!MergeAll(QStringLiteral("CompTeams"), where("CompID", compId), placeRules(),
                      HasRows(QStringLiteral("CompTeams"), where("CompID", compId))))
            return 0;

        // [TeamMatches] has no "GamesWon": its result fields begin with ResultWon.
        Rules matches = gameRules({"Table1", "Table2", "Priority", "Printed"});
        // These two are set after gameRules, since the individual games share that function but
        // have no line-up rule.
        setRule(matches, {"TeamSelectionID1", "TeamSelectionID2"}, Rule::NullGuarded);
        const Rules games = gameRules({"Table1", "Priority", "Printed"});
        const auto afterMatch = [&](CDaoRecordset&, CDaoRecordset& match, bool) {
            // Uses the match as it stands in the open file after merging, and brings its line-ups
            // before its games. Line-up number 0 passes through as success.
            for (const char* f : {"TeamSelectionID1", "TeamSelectionID2"})
                if (!ImportTeamSelection(match.GetFieldValue(QLatin1String(f)).ToLong()))
                    return 0;
            return MergeAll(QStringLiteral("Games"),
                            where("TeamMatchID", match.GetFieldValue(QStringLiteral("ID")).ToLong()), games, false);
        };
        for (const long sub : std::as_const(subComps))
            if (!MergeAll(QStringLiteral("TeamMatches"), where("SubCompID", sub), matches,
                          HasRows(QStringLiteral("TeamMatches"), where("SubCompID", sub)), afterMatch))
                return 0;
        return 1;
    };
    return ImportCompetitionWith(compId, true, hint::EntrantData | hint::Teams, body);
}

// Finds the open file's class for a class of the source and returns its number in destClassId. It
// leaves m_nMappedClass set for the merges that follow, so callers have to clear it when their
// transaction is over.
int CTourneyImport::MatchClass(long classId, long& destClassId)
{
    CDaoRecordset src(m_pSource);
    src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Classes WHERE ID = %1").arg(classId));
    if (src.IsEOF()) {
        Tell(zor::FormatString(IDS_CLASS_NOT_IN_SOURCE, m_pSource->GetName()));
        return 0;
    }
    CLockedRecordset dst(m_pDB);
    dst.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    const QString name = src.GetFieldValue(QStringLiteral("Name")).ToString();
    const long group = src.GetFieldValue(QStringLiteral("GroupCode")).ToLong();
    const long stage = src.GetFieldValue(QStringLiteral("Stage")).ToLong();
    // The name decides first; group and stage together are the fallback for a class that was
    // renamed in one of the files.
    if (dst.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))) ||
        dst.FindFirst(
            QStringLiteral("GroupCode = %1 And Stage = %2").arg(QString::number(group), QString::number(stage)))) {
        destClassId = dst.GetFieldValue(QStringLiteral("ID")).ToLong();
        // 0 means that the number stays the same. Source class 5 matched to class 8 gives
        // destClassId 8 and m_nMappedClass 8; matched to class 5 it gives 5 and 0.
        m_nMappedClass = destClassId != classId ? destClassId : 0;
        return 1;
    }
    // With no match the class keeps its source number, and its record is imported here so that
    // persons and teams can refer to it.
    destClassId = classId;
    m_nMappedClass = 0;
    return MergeOrAdd(src, dst, TableOf(QStringLiteral("Classes")));
}

// Imports the persons of one class without any competition data. Missing persons are added without
// a question; existing ones are merged under the rules below.
int CTourneyImport::ImportParticipants(long classId)
{
    const int result = RunInTransaction(
        [&] {
            long destClass = 0;
            if (!MatchClass(classId, destClass))
                return 0;
            const QString ofClass = where("ClassID", classId);
            if (!ImportClubList(DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass,
                                               {QStringLiteral("ClubID")})))
                return 0;
            // The list serves twice: as Skip rules when a person is merged and as the fields left
            // out when one is added, so both paths leave the same fields alone.
            static const QStringList skipped{QStringLiteral("DoublePartnerID"),
                                             QStringLiteral("DoubleClassID"),
                                             QStringLiteral("MixedPartnerID"),
                                             QStringLiteral("MixedClassID"),
                                             QStringLiteral("Announced"),
                                             QStringLiteral("Present"),
                                             QStringLiteral("Paid"),
                                             QStringLiteral("Active"),
                                             QStringLiteral("InternalNum"),
                                             QStringLiteral("StartNum"),
                                             QStringLiteral("TeamID"),
                                             QStringLiteral("MultiStart")};
            Rules rules;
            for (const QString& f : skipped)
                rules.insert(f, Rule::Skip);
            rules.insert(QStringLiteral("ClassID"), Rule::MappedClass);
            rules.insert(QStringLiteral("ClubID"), Rule::Club);
            rules.insert(QStringLiteral("LicenseNum"), Rule::License);
            const Table& t = TableOf(QStringLiteral("Persons"));
            CDaoRecordset src(m_pSource);
            src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass);
            CLockedRecordset dst(m_pDB);
            dst.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            for (; !src.IsEOF(); src.MoveNext()) {
                if (dst.FindFirst(where("ID", src.GetFieldValue(QStringLiteral("ID")).ToLong()))) {
                    if (!MergeRecord(src, dst, t, rules))
                        return 0;
                    continue;
                }
                auto values = MappedClubs(src, {QStringLiteral("ClubID")});
                // The rules apply to merges alone, so an added person needs the matched class
                // number as an override. The raw source number could point to a different class in
                // the open file.
                values.insert(QStringLiteral("ClassID"), COleVariant(destClass));
                AddRecord(src, dst, t.name, skipped, &values);
            }
            return 1;
        },
        hint::EntrantData);
    // Cleared whether the import succeeded or was stopped, so that the mapping does not carry over
    // into the next operation.
    m_nMappedClass = 0;
    return result;
}

// Imports the teams of one class and, with withPlayers, their players and line-ups. Without it the
// loop stops after the team record, and a new team's line-up is not brought along.
int CTourneyImport::ImportTeams(long classId, bool withPlayers)
{
    const int result = RunInTransaction(
        [&] {
            long destClass = 0;
            if (!MatchClass(classId, destClass))
                return 0;
            const QString ofClass = where("ClassID", classId);
            QList<long> clubs = DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Teams WHERE ") + ofClass,
                                               {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
            // Players can belong to clubs that no team names, so their clubs join the list. Teams
            // with clubs 3 and 8 and players with 8 and 12 give 3, 8, 12.
            if (withPlayers)
                for (long id : DistinctValues(m_pSource, QStringLiteral("SELECT * FROM Persons WHERE ") + ofClass,
                                              {QStringLiteral("ClubID")}))
                    if (!clubs.contains(id))
                        clubs << id;
            if (!ImportClubList(clubs))
                return 0;

            // Only the fields before Announced take part.
            QStringList teamFields;
            for (const QString& f : CommonFields(QStringLiteral("Teams"))) {
                if (f == QLatin1String("Announced"))
                    break;
                teamFields << f;
            }
            // Holds the common fields from Announced onwards. With ID, Name, Announced, Present
            // the merge gets ID and Name, while adding leaves out Announced and Present. If
            // Announced is not a common field, all fields take part and this list is empty.
            QStringList later = CommonFields(QStringLiteral("Teams"));
            for (const QString& f : std::as_const(teamFields))
                later.removeAll(f);
            Rules rules;
            rules.insert(QStringLiteral("ClassID"), Rule::MappedClass);
            rules.insert(QStringLiteral("ClubID"), Rule::Club);
            rules.insert(QStringLiteral("ClubID2"), Rule::Club);
            const Rules players = teamPlayerRules(true);

            const Table& t = TableOf(QStringLiteral("Teams"));
            CDaoRecordset src(m_pSource);
            src.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM Teams WHERE ") + ofClass);
            CLockedRecordset dst(m_pDB);
            dst.Open(dbOpenDynaset, QStringLiteral("[Teams]"));
            for (; !src.IsEOF(); src.MoveNext()) {
                const long teamId = src.GetFieldValue(QStringLiteral("ID")).ToLong();
                long selection = 0;
                bool added = false;
                if (dst.FindFirst(where("ID", teamId))) {
                    // Taken before the merge, so an existing team goes on with the line-up number
                    // that the open file had; a new team uses the source's number.
                    selection = dst.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong();
                    // The class rule also holds for a class matched to itself.
                    if (!MergeRecord(src, dst, t, rules, false, teamFields))
                        return 0;
                } else {
                    auto values = MappedClubs(src, {QStringLiteral("ClubID"), QStringLiteral("ClubID2")});
                    values.insert(QStringLiteral("ClassID"), COleVariant(destClass));
                    AddRecord(src, dst, t.name, later, &values);
                    selection = src.GetFieldValue(QStringLiteral("TeamSelectionID")).ToLong();
                    added = true;
                }
                if (!withPlayers)
                    continue;
                if (!MergeAll(QStringLiteral("Persons"), where("TeamID", teamId), players, false, {},
                              {QStringLiteral("ClubID")}))
                    return 0;
                // The line-up once its players are there (the file refuses a line-up of players it does not hold).
                if (!ImportTeamSelection(selection))
                    return 0;
                // A new team's line-up came with its players: the team points to it.
                if (added && selection && HasRows(QStringLiteral("TeamSelections"), where("ID", selection)) &&
                    dst.FindFirst(where("ID", teamId))) {
                    // The presence check above is needed because ImportTeamSelection also reports
                    // success for a line-up the source does not hold. The team is searched again
                    // so that the edit lands on its record.
                    dst.Edit();
                    dst.SetFieldValue(QStringLiteral("TeamSelectionID"), COleVariant(selection));
                    dst.Update();
                }
            }
            return 1;
        },
        hint::EntrantData | hint::Teams);
    m_nMappedClass = 0;
    return result;
}
