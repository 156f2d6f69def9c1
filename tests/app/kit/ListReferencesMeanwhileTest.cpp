// Every list that stores a reference (a club, class, team, district or
// region a row names), over one file with another connection playing the
// other computer: it makes the record the user then types, it makes a record
// of the new name the user typed while this computer asks whether to make it,
// or it deletes the record the user took from the cell's list or typed, or
// it gives another record the name the user types.
// Afterwards the file holds both computers' records, no reference to nothing
// and no second name, or the store is refused once, naming the record.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/TeamsColumns.h"
#include "competitions/classes/ClassColumns.h"
#include "clubs/ui/TeamsView.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"
#include "players/PlayerDataRequests.h"
#include "players/SimilarTeams.h"
#include "players/ui/TeamPlayersSubView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/controls/RepListCtrl.h"
#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "stringids/compview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using zortest::Expect;
using namespace playerstest;

namespace listreferences {

enum class File { Individual, Team, DistrictTeams, RegionTeams };

// A value of the file afterwards: the query's first field, as text.
struct Stored
{
    const char* sql;
    QString value;
};

// What this computer asks while the row is stored; other() is the other computer's write.
struct Questions
{
    zortest::ScriptedUiPort& port;
    std::function<void()> other;
};

struct Case
{
    const char* name;
    File file;
    unsigned command;
    QStringList setup;  // SQL on the file before the program opens it
    long row;           // the record whose row this computer edits
    int column;         // the reference column typed into
    const char* typed;
    long picked;    // the typed text is this record's entry, taken from the cell's list (0: typed)
    QString other;  // the other computer's SQL
    // The questions of the store, answered; the other computer writes while one is open.
    // None: it writes before the store.
    void (*ask)(Questions&);
    QList<Stored> after;
    const char* refusal = nullptr;  // the store is refused once with this text
    long team = 0;                  // the rows are the players' list of this team, under the teams
    int alsoColumn = -1;            // a second cell typed into the same row (-1: none)
    const char* alsoTyped = "";
};

const QString kNewClub = QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (77, 'TSV Neubau');");
const QString kLateClub = QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (78, 'SV Spätstart');");
const QString kNewClass =
    QStringLiteral("INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) "
                   "VALUES (15, 'Senioren', 1, 0, 0);");
// Bergheim's players move to Neustadt, then the club goes.
const QString kClubGone =
    QStringLiteral("UPDATE Persons SET ClubID = 1 WHERE ClubID = 3; DELETE FROM Clubs WHERE ID = 3;");
// The class's players, teams and competitions move to "Herren", then the class goes.
QString classGone(long id)
{
    return QStringLiteral("UPDATE Persons SET ClassID = 10 WHERE ClassID = %1; "
                          "UPDATE Teams SET ClassID = 10 WHERE ClassID = %1; "
                          "UPDATE Competitions SET ClassID = 10 WHERE ClassID = %1; "
                          "DELETE FROM Classes WHERE ID = %1;")
        .arg(id);
}

// Three teams: 50 (Herren, club 1) with Günther (107) and Neumann (114),
// 51 (Damen, club 1) with Albers (101), 52 (Jugend, club 1), 53 (Herren, club 1).
const QStringList kTeams = {
    QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) VALUES "
                   "(50, 'TTC Neustadt I', 10, 1, 1, 1), (51, 'Damen Nord', 11, 1, 1, 1), "
                   "(52, 'Jugend Süd', 12, 1, 1, 1), (53, 'TTC Neustadt II', 10, 1, 1, 1);"),
    QStringLiteral("UPDATE Persons SET TeamID = 50 WHERE ID IN (107, 114);"),
    QStringLiteral("UPDATE Persons SET TeamID = 51 WHERE ID = 101;"),
};
// District and region teams: the teams' units are rows of these tables.
const QStringList kDistricts = {
    QStringLiteral("UPDATE Configuration SET TeamKind = %1;").arg(TEAM_KIND_DISTRICTS),
    QStringLiteral("INSERT INTO Districts (ID, District) VALUES (1, 'Nord'), (2, 'Süd'), (3, 'West');"),
};
const QStringList kRegions = {
    QStringLiteral("UPDATE Configuration SET TeamKind = %1;").arg(TEAM_KIND_REGIONS),
    QStringLiteral("INSERT INTO Regions (ID, Region) VALUES (1, 'Oberland'), (2, 'Unterland');"),
};

// "… nicht in Liste gefunden. Neuen Verein …?": yes while the other computer makes the club; its parameters.
void newClubMadeMeanwhile(Questions& q)
{
    q.port.AnswerAfter(IDYES, Expect::Text(QStringLiteral("Verein 'SV Spätstart' nicht in Liste gefunden")), q.other);
    q.port.AnswerDialog<ClubParamRequest>(IDOK);
}
// The club Bergheim is no longer in the file: the question to make it anew, answered no.
void bergheimNotMadeAgain(Questions& q)
{
    q.other();
    q.port.Answer(IDNO, Expect::Text(QStringLiteral("Verein 'TSV Bergheim' nicht in Liste gefunden")));
}

const char* const kBergheimGone = "Verein 'TSV Bergheim' ist inzwischen an einem anderen Computer gelöscht worden";

const QList<Case>& Cases()
{
    using namespace players;
    using zor::clubs::ColUnit;
    static const QList<Case> cases = {
        // Players: club and class.
        {"players: a club made meanwhile, typed",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         109,
         ColClub,
         "TSV Neubau",
         0,
         kNewClub,
         nullptr,
         {{"SELECT ClubID FROM Persons WHERE ID = 109", "77"}, {"SELECT COUNT(*) FROM Clubs", "6"}}},
        {"players: a club of the typed name made while asked",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         109,
         ColClub,
         "SV Spätstart",
         0,
         kLateClub,
         &newClubMadeMeanwhile,
         {{"SELECT ClubID FROM Persons WHERE ID = 109", "78"},
          {"SELECT COUNT(*) FROM Clubs WHERE Name = 'SV Spätstart'", "1"}}},
        {"players: a club deleted meanwhile, taken from the list",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         109,
         ColClub,
         "TSV Bergheim",
         3,
         kClubGone,
         nullptr,
         {{"SELECT ClubID FROM Persons WHERE ID = 109", "4"}},
         kBergheimGone},
        {"players: a club deleted meanwhile, typed",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         109,
         ColClub,
         "TSV Bergheim",
         0,
         kClubGone,
         &bergheimNotMadeAgain,
         {{"SELECT ClubID FROM Persons WHERE ID = 109", "4"}}},
        {"players: a club two clubs are called, taken from the list",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         // Namesakes a file of an older program kept (written before the file's own checks).
         {QStringLiteral("DROP TRIGGER IF EXISTS zor_check_Clubs_insert;"),
          QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (6, 'TTC Neustadt');")},
         109,
         ColClub,
         "TTC Neustadt",
         6,
         {},
         nullptr,
         {{"SELECT ClubID FROM Persons WHERE ID = 109", "6"}}},
        {"players: a class made meanwhile, typed",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         102,
         ColClass,
         "Senioren",
         0,
         kNewClass,
         nullptr,
         {{"SELECT ClassID FROM Persons WHERE ID = 102", "15"}}},
        {"players: a class deleted meanwhile, taken from the list",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         102,
         ColClass,
         "Jugend",
         12,
         classGone(12),
         nullptr,
         {{"SELECT ClassID FROM Persons WHERE ID = 102", "10"}},
         "Unerlaubte Klasse: 'Jugend'"},

        // Team players: club and team.
        {"team players: a club of the typed name made while asked",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         102,
         ColClub,
         "SV Spätstart",
         0,
         kLateClub,
         &newClubMadeMeanwhile,
         {{"SELECT ClubID FROM Persons WHERE ID = 102", "78"},
          {"SELECT COUNT(*) FROM Clubs WHERE Name = 'SV Spätstart'", "1"}}},
        {"team players: a club deleted meanwhile, taken from the list",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         102,
         ColClub,
         "TSV Bergheim",
         3,
         kClubGone,
         &bergheimNotMadeAgain,
         {{"SELECT ClubID FROM Persons WHERE ID = 102", "2"}}},
        {"team players: a team made meanwhile, typed",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         114,
         ColTeam,
         "TTC Neustadt III",
         0,
         QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) "
                        "VALUES (60, 'TTC Neustadt III', 10, 1, 1, 1);"),
         nullptr,
         {{"SELECT TeamID FROM Persons WHERE ID = 114", "60"}}},
        {"team players: a team of the typed name made while asked",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         114,
         ColTeam,
         "TTC Neustadt IV",
         0,
         QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) "
                        "VALUES (61, 'TTC Neustadt IV', 10, 1, 1, 1);"),
         [](Questions& q) {
             q.port.AnswerDialog<SimilarTeamRequest>(IDOK, [other = q.other](SimilarTeamRequest& r) {
                 other();
                 r.useChosen = false;
             });
         },
         {{"SELECT TeamID FROM Persons WHERE ID = 114", "61"},
          {"SELECT COUNT(*) FROM Teams WHERE Name = 'TTC Neustadt IV'", "1"}}},
        {"team players: a team deleted meanwhile, made again when asked",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         114,
         ColTeam,
         "TTC Neustadt II",
         0,
         QStringLiteral("DELETE FROM Teams WHERE ID = 53;"),
         [](Questions& q) {
             q.other();
             q.port.AnswerDialog<SimilarTeamRequest>(IDOK, [](SimilarTeamRequest& r) { r.useChosen = false; });
         },
         {{"SELECT Name FROM Teams WHERE ID = (SELECT TeamID FROM Persons WHERE ID = 114)", "TTC Neustadt II"}}},

        // Teams: unit (club, district, region) and class.
        {"teams: a club made meanwhile, typed",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         ColUnit,
         "TSV Neubau",
         0,
         kNewClub,
         nullptr,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "77"}, {"SELECT COUNT(*) FROM Clubs", "6"}}},
        {"teams: a club of the typed name made while asked",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         ColUnit,
         "SV Spätstart",
         0,
         kLateClub,
         &newClubMadeMeanwhile,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "78"},
          {"SELECT COUNT(*) FROM Clubs WHERE Name = 'SV Spätstart'", "1"}}},
        {"teams: a club deleted meanwhile, taken from the list",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         ColUnit,
         "TSV Bergheim",
         3,
         kClubGone,
         nullptr,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "1"}},
         kBergheimGone},
        {"teams: a club deleted meanwhile, typed",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         ColUnit,
         "TSV Bergheim",
         0,
         kClubGone,
         &bergheimNotMadeAgain,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "1"}}},
        {"teams: a class made meanwhile, typed",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         zor::clubs::ColClass,
         "Senioren",
         0,
         kNewClass,
         nullptr,
         {{"SELECT ClassID FROM Teams WHERE ID = 52", "15"}}},
        {"teams: a class deleted meanwhile, taken from the list",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         52,
         zor::clubs::ColClass,
         "Damen",
         11,
         classGone(11),
         nullptr,
         {{"SELECT ClassID FROM Teams WHERE ID = 52", "12"}},
         "Klasse 'Damen' ist inzwischen an einem anderen Computer gelöscht worden"},
        {"district teams: a district made meanwhile, typed",
         File::DistrictTeams,
         ID_VIEW_TEAMS,
         kTeams + kDistricts,
         52,
         ColUnit,
         "Ost",
         0,
         QStringLiteral("INSERT INTO Districts (ID, District) VALUES (4, 'Ost');"),
         nullptr,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "4"}}},
        {"district teams: a district deleted meanwhile, taken from the list",
         File::DistrictTeams,
         ID_VIEW_TEAMS,
         kTeams + kDistricts,
         52,
         ColUnit,
         "Süd",
         2,
         QStringLiteral("DELETE FROM Districts WHERE ID = 2;"),
         nullptr,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "1"}},
         "Kreis 'Süd' ist inzwischen an einem anderen Computer gelöscht worden"},
        {"region teams: a region deleted meanwhile, taken from the list",
         File::RegionTeams,
         ID_VIEW_TEAMS,
         kTeams + kRegions,
         52,
         ColUnit,
         "Unterland",
         2,
         QStringLiteral("DELETE FROM Regions WHERE ID = 2;"),
         nullptr,
         {{"SELECT ClubID FROM Teams WHERE ID = 52", "1"}},
         "Bezirk 'Unterland' ist inzwischen an einem anderen Computer gelöscht worden"},

        // A team's players: a player added to the team shown.
        {"a team's players: a new player of a team deleted meanwhile",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         0,
         ColName,
         "Neumeier",
         0,
         QStringLiteral("DELETE FROM Teams WHERE ID = 53;"),
         nullptr,
         {{"SELECT COUNT(*) FROM Persons WHERE Name = 'Neumeier'", "0"}},
         "Mannschaft 'TTC Neustadt II' ist inzwischen an einem anderen Computer gelöscht worden",
         53},

        // Competitions: class.
        {"competitions: a class made meanwhile, typed",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {},
         22,
         compview::Class,
         "Senioren",
         0,
         kNewClass,
         nullptr,
         {{"SELECT ClassID FROM Competitions WHERE ID = 22", "15"}}},
        {"competitions: a class deleted meanwhile, taken from the list",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {},
         22,
         compview::Class,
         "Damen",
         11,
         classGone(11),
         nullptr,
         {{"SELECT ClassID FROM Competitions WHERE ID = 22", "12"}},
         "Klasse 'Damen' ist inzwischen an einem anderen Computer gelöscht worden"},

        // Competitions: the second class of a mixed competition, which follows its first class. The row
        // moves from Herren / Damen to Senioren and its partner class Seniorinnen, and its limit below
        // its entries; while the limit is asked, the other computer deletes Seniorinnen.
        {"competitions: a mixed competition's second class deleted while asked",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {QStringLiteral(
              "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition, "
              "GroupCode, Stage) VALUES (15, 'Senioren', 1, 1, 1, 2, 1), (16, 'Seniorinnen', 1, 1, 1, 3, 1);"),
          // Men's and women's groups: Damen is the class Herren plays mixed with.
          QStringLiteral("UPDATE Classes SET GroupCode = 0, Stage = 1 WHERE ID = 10;"),
          QStringLiteral("UPDATE Classes SET GroupCode = 1, Stage = 1 WHERE ID = 11;"),
          QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ClassID2, PlayMode, WinSets, "
                         "ParticipCnt) VALUES (23, 'Mixed', 2, 10, 11, 0, 3, 6);")},
         23,
         compview::Class,
         "Senioren",
         15,
         classGone(16),
         [](Questions& q) { q.port.AnswerAfter(IDYES, Expect::Id(IDS_COMPVIEW_LIMIT_BELOW), q.other); },
         {{"SELECT ClassID || ',' || ClassID2 || ',' || ifnull(MaxParticipCnt, '-') FROM Competitions WHERE ID = 23",
           "10,11,-"}},
         "Klasse 'Seniorinnen' ist inzwischen an einem anderen Computer gelöscht worden",
         0,
         compview::Limit,
         "4"},

        // A name the other computer gave another record meanwhile: the list's store looks the name up
        // again inside its write and refuses the second with the list's own words for a name in use.
        {"classes: a namesake made meanwhile, renamed",
         File::Individual,
         ID_VIEW_CLASSES,
         {},
         12,
         classview::Name,
         "Senioren",
         0,
         kNewClass,
         nullptr,
         {{"SELECT Name FROM Classes WHERE ID = 12", "Jugend"}},
         "Die Klasse 'Senioren' ist bereits vorhanden."},
        {"clubs: a namesake made meanwhile, renamed",
         File::Individual,
         ID_VIEW_CLUBS,
         {},
         5,
         zor::clubs::ClubColName,
         "SV Neuland",
         0,
         QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (79, 'SV Neuland');"),
         nullptr,
         {{"SELECT Name FROM Clubs WHERE ID = 5", "TTF Seeblick"}},
         "Der Verein 'SV Neuland' ist bereits vorhanden."},
    };
    return cases;
}

// Each reference of the file and the table of the records it names.
struct Link
{
    const char* table;
    const char* field;
    const char* to;
};

QString unitsTable(File file)
{
    return file == File::DistrictTeams ? QStringLiteral("Districts")
           : file == File::RegionTeams ? QStringLiteral("Regions")
                                       : QStringLiteral("Clubs");
}

class ListReferencesMeanwhileTest : public PlayersViewFixture
{
protected:
    bool openCase(const Case& c)
    {
        tourneytest::TourneyData data;
        if (c.file != File::Individual) {
            data.kind = TOURNEY_KIND_TEAM;
            data.title = QStringLiteral("Mannschaftsmeisterschaften");
        }
        // Competitions the view accepts as they are: a play mode and the sets to win.
        const QStringList sql =
            QStringList{QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3;")} + c.setup;
        return open(data, [&sql](CDaoDatabase* db) {
            for (const QString& statement : sql)
                db->GetConnection().Prepare(statement).Step();
        });
    }
    QString query(const QString& sql) { return zortest::QueryRawText(doc->GetDatabasePath(), sql); }
    // The references of the file that name no record, as "table id field".
    QStringList referencesToNothing(File file)
    {
        const QList<Link> links = {{"Persons", "ClubID", "Clubs"},         {"Persons", "ClassID", "Classes"},
                                   {"Persons", "TeamID", "Teams"},         {"Teams", "ClassID", "Classes"},
                                   {"Teams", "ClubID", nullptr},           {"Teams", "ClubID2", nullptr},
                                   {"Competitions", "ClassID", "Classes"}, {"Competitions", "ClassID2", "Classes"}};
        QStringList dangling;
        for (const Link& l : links) {
            const QString to = l.to ? QString::fromLatin1(l.to) : unitsTable(file);
            const QString found = query(QStringLiteral("SELECT group_concat(ID) FROM %1 WHERE %2 > 0 AND %2 NOT IN "
                                                       "(SELECT ID FROM %3)")
                                            .arg(QLatin1String(l.table), QLatin1String(l.field), to));
            if (!found.isEmpty())
                dangling << QStringLiteral("%1 %2 %3").arg(QLatin1String(l.table), found, QLatin1String(l.field));
        }
        return dangling;
    }
    static void show(CZorView* view, int column)
    {
        if (!view->Columns().IsShown(column))
            view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << column));
        ASSERT_TRUE(view->Columns().IsShown(column)) << "column " << column;
    }
    // Opens the row's editors, types (or takes from the list), lets the other computer write, commits.
    void editRow(CZorView* view, const Case& c)
    {
        const int row = rowOfId(view, c.row);
        ASSERT_GE(row, 0) << "no row of " << c.row;
        const int pos = view->GetVisibleColumnPos(c.column);
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(row);
        CCtrlElem* editor = list->GetCtrlElem(pos);
        ASSERT_NE(editor, nullptr);
        editor->SetText(QString::fromUtf8(c.typed));
        if (c.picked)
            editor->SetChoice(QVariant(qlonglong(c.picked)), QString::fromUtf8(c.typed));
        view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        if (c.alsoColumn >= 0) {
            const int alsoPos = view->GetVisibleColumnPos(c.alsoColumn);
            CCtrlElem* also = list->GetCtrlElem(alsoPos);
            ASSERT_NE(also, nullptr);
            also->SetText(QString::fromUtf8(c.alsoTyped));
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(alsoPos));
        }
        const QString path = doc->GetDatabasePath();
        Questions questions{port, [path, sql = c.other] {
                                if (!sql.isEmpty())
                                    zortest::ExecRaw(path, sql);
                            }};
        if (c.ask)
            c.ask(questions);
        else
            questions.other();
        if (c.refusal)
            port.ExpectBox(Expect::Text(QString::fromUtf8(c.refusal)));
        list->UpdateItem();
        QCoreApplication::processEvents();
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
    }
};

TEST_F(ListReferencesMeanwhileTest, TheFileKeepsBothComputersRecordsOrTheStoreNamesTheMissingRecord)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openCase(c));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        if (c.team) {
            auto* teams = dynamic_cast<CTeamsView*>(view);
            ASSERT_NE(teams, nullptr);
            teams->ShowTeamOfRow(rowOfId(view, c.team));
            QCoreApplication::processEvents();
            view = doc->GetView<CTeamPlayersSubView>();
            ASSERT_NE(view, nullptr);
        }
        show(view, c.column);
        if (c.alsoColumn >= 0)
            show(view, c.alsoColumn);
        const QStringList namesakesBefore = zortest::SecondNames(doc->GetDatabasePath());
        editRow(view, c);
        // Every question answered once, the refusal shown once.
        port.VerifyAllUsed();
        for (const Stored& s : c.after)
            EXPECT_EQ(query(QString::fromUtf8(s.sql)), s.value) << s.sql;
        EXPECT_EQ(referencesToNothing(c.file), QStringList());
        EXPECT_EQ(zortest::ReferencesToNothing(doc->GetDatabasePath()), QStringList());
        EXPECT_EQ(zortest::SecondNames(doc->GetDatabasePath()), namesakesBefore);
        TearDown();
        SetUp();
    }
}

// The cell's own check, as the user leaves the cell with Tab after typing the
// name of a record another computer made meanwhile: every list reads its
// names again before a reference cell may refuse, so the name is accepted
// there (no "Unerlaubte Klasse"), and Return stores the row with it.
TEST_F(ListReferencesMeanwhileTest, ACellNamingARecordMadeMeanwhileIsAcceptedWhenLeft)
{
    int checked = 0;
    for (const Case& c : Cases()) {
        if (!QString::fromUtf8(c.name).endsWith(QStringLiteral("made meanwhile, typed")) || c.team)
            continue;
        SCOPED_TRACE(c.name);
        ++checked;
        ASSERT_TRUE(openCase(c));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        show(view, c.column);
        const int row = rowOfId(view, c.row);
        ASSERT_GE(row, 0);
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(row);
        // The other computer makes the record while the row is open.
        zortest::ExecRaw(doc->GetDatabasePath(), c.other);
        QLineEdit* cell = list->GetEditCtrl(view->GetVisibleColumnPos(c.column));
        ASSERT_NE(cell, nullptr);
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, QString::fromUtf8(c.typed));
        QTest::keyClick(cell, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list->IsEditing()) << "the cell was accepted and the row stays open";
        EXPECT_EQ(cell->text(), QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->IsEditing());
        port.VerifyAllUsed();
        for (const Stored& s : c.after)
            EXPECT_EQ(query(QString::fromUtf8(s.sql)), s.value) << s.sql;
        TearDown();
        SetUp();
    }
    EXPECT_GE(checked, 5) << "players' club and class, teams' club and class, competitions' class";
}

}  // namespace listreferences
