// Every list that stores an edited row, over one file with another
// connection playing the other computer: it makes a club, class or team and
// assigns it meanwhile (this window's names do not know it yet), the file
// holds two clubs (classes) of one name (one taken from a cell's list is
// that one; a typed name of both is refused), it changes a field that another
// column of the row shows or follows, or it commits while this store waits
// for the write lock. Afterwards the file holds both computers' changes, or
// the store is refused naming what the other computer stored.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/TeamsColumns.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"
#include "timeplan/ui/TimePlanView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/controls/RepListCtrl.h"
#include "support/RawSql.h"
#include "support/TwoDayTournament.h"

using zortest::Expect;
using namespace playerstest;

namespace liststores {

enum class File { Individual, Team, TwoDays };

// A field of the file afterwards, as text; "<null>": NULL.
struct Stored
{
    const char* table;
    long id;
    const char* field;
    QString value;
};

struct Case
{
    const char* name;
    File file;
    unsigned command;
    QStringList setup;  // SQL on the file before the program opens it
    QList<long> rows;   // the records whose rows this computer edits
    int column;         // the column typed into
    const char* typed;
    QString other;  // the other computer's SQL, after the row was opened
    bool waits;     // it holds the write lock when this store begins and commits meanwhile
    QList<Stored> after;
    const char* refusal = nullptr;  // the store is refused with this text instead
    long picked = 0;                // the typed text is this record's entry, taken from the cell's list
};

const QString kNewClub = QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (77, 'TSV Neubau');");
const QString kNewClass =
    QStringLiteral("INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) "
                   "VALUES (15, 'Senioren', 1, 0, 0);");
const QString kNewTeam = QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) "
                                        "VALUES (60, 'TTC Neustadt III', 10, 1, 1, 1);");
// Namesakes a file of an older program kept (written before the file's own checks).
const QString kNamesakeClub = QStringLiteral("DROP TRIGGER IF EXISTS zor_check_Clubs_insert; "
                                             "INSERT INTO Clubs (ID, Name) VALUES (6, 'TTC Neustadt');");
const QString kNamesakeClass =
    QStringLiteral("DROP TRIGGER IF EXISTS zor_check_Classes_insert; "
                   "INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition) "
                   "VALUES (16, 'Herren', 1, 0, 0);");
const char* const kNamesakesTyped = "'TTC Neustadt' gibt es mehrmals";

// Two teams besides the championship's persons: 50 (Herren, club 1) with
// Günther (107) and Neumann (114), 51 (Damen, club 1) with Albers (101), 52 (Jugend).
const QStringList kTeams = {
    QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) VALUES "
                   "(50, 'TTC Neustadt I', 10, 1, 1, 1), (51, 'Damen Nord', 11, 1, 1, 1), "
                   "(52, 'Jugend Süd', 12, 1, 1, 1);"),
    QStringLiteral("UPDATE Persons SET TeamID = 50 WHERE ID IN (107, 114);"),
    QStringLiteral("UPDATE Persons SET TeamID = 51 WHERE ID = 101;"),
};

QString seconds(int day, int hour, int minute, int second)
{
    return QString::number(double(COleDateTime(2025, 5, 9 + day, hour, minute, second)), 'g', 17);
}

const QList<Case>& Cases()
{
    using namespace players;
    static const QList<Case> cases = {
        // A club and a class made and assigned meanwhile.
        {"players: new club and class",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         {108},
         ColPreName,
         "Hans",
         kNewClub + kNewClass + QStringLiteral("UPDATE Persons SET ClubID = 77, ClassID = 15 WHERE ID = 108;"),
         false,
         {{"Persons", 108, "PreName", "Hans"}, {"Persons", 108, "ClubID", "77"}, {"Persons", 108, "ClassID", "15"}}},
        {"players: new club, the same cell changed",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         {109},
         ColClub,
         "TSV Bergheim",
         kNewClub + QStringLiteral("UPDATE Persons SET ClubID = 77 WHERE ID = 109;"),
         false,
         {{"Persons", 109, "ClubID", "77"}},
         "Verein 'TSV Neubau'"},
        {"team players: new team",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         {107},
         ColPreName,
         "Gert",
         kNewTeam + QStringLiteral("UPDATE Persons SET TeamID = 60 WHERE ID = 107;"),
         false,
         {{"Persons", 107, "PreName", "Gert"}, {"Persons", 107, "TeamID", "60"}}},
        {"teams: new club",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         {50},
         zor::clubs::ColTTR,
         "1600",
         kNewClub + QStringLiteral("UPDATE Teams SET ClubID = 77, ClubID2 = 77 WHERE ID = 50;"),
         false,
         {{"Teams", 50, "TTRValue", "1600"}, {"Teams", 50, "ClubID", "77"}, {"Teams", 50, "ClubID2", "77"}}},
        {"competitions: new class",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {},
         {20},
         compview::WinSets,
         "4",
         kNewClass + QStringLiteral("UPDATE Competitions SET ClassID = 15 WHERE ID = 20;"),
         false,
         {{"Competitions", 20, "WinSets", "4"}, {"Competitions", 20, "ClassID", "15"}}},

        // Namesakes: each row keeps its own club (class).
        {"players: namesake clubs",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {kNamesakeClub, QStringLiteral("UPDATE Persons SET ClubID = 6 WHERE ID = 104;")},
         {101, 104},
         ColPreName,
         "Kim",
         {},
         false,
         {{"Persons", 101, "ClubID", "1"}, {"Persons", 104, "ClubID", "6"}}},
        {"team players: namesake clubs",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams + QStringList{kNamesakeClub, QStringLiteral("UPDATE Persons SET ClubID = 6 WHERE ID = 114;")},
         {107, 114},
         ColPreName,
         "Kim",
         {},
         false,
         {{"Persons", 107, "ClubID", "1"}, {"Persons", 114, "ClubID", "6"}}},
        {"teams: namesake clubs",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams + QStringList{kNamesakeClub, QStringLiteral("UPDATE Teams SET ClubID = 6, ClubID2 = 6 WHERE ID = 51;")},
         {50, 51},
         zor::clubs::ColTTR,
         "1500",
         {},
         false,
         {{"Teams", 50, "ClubID", "1"}, {"Teams", 51, "ClubID", "6"}}},
        {"teams: a namesake club taken from the list",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams + QStringList{kNamesakeClub, QStringLiteral("UPDATE Teams SET ClubID = 2, ClubID2 = 2 WHERE ID = 52;")},
         {52},
         zor::clubs::ColUnit,
         "TTC Neustadt",
         {},
         false,
         {{"Teams", 52, "ClubID", "6"}},
         nullptr,
         6},
        {"teams: a namesake club typed",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams + QStringList{kNamesakeClub, QStringLiteral("UPDATE Teams SET ClubID = 2, ClubID2 = 2 WHERE ID = 52;")},
         {52},
         zor::clubs::ColUnit,
         "TTC Neustadt",
         {},
         false,
         {{"Teams", 52, "ClubID", "2"}},
         kNamesakesTyped},
        {"competitions: a namesake class taken from the list",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {kNamesakeClass},
         {21},
         compview::Class,
         "Herren",
         {},
         false,
         {{"Competitions", 21, "ClassID", "16"}},
         nullptr,
         16},
        {"competitions: a namesake class typed",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {kNamesakeClass},
         {21},
         compview::Class,
         "Herren",
         {},
         false,
         {{"Competitions", 21, "ClassID", "11"}},
         "'Herren' gibt es mehrmals"},
        {"competitions: namesake classes",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {kNamesakeClass, QStringLiteral("UPDATE Competitions SET ClassID = 16 WHERE ID = 22;")},
         {20, 22},
         compview::WinSets,
         "4",
         {},
         false,
         {{"Competitions", 20, "ClassID", "10"}, {"Competitions", 22, "ClassID", "16"}}},

        // A field another column shows or follows, changed by the other computer.
        {"classes: the other limit",
         File::Individual,
         ID_VIEW_CLASSES,
         {},
         {10},
         classview::TtrMin,
         "1200",
         QStringLiteral("UPDATE Classes SET TTRMax = 1800 WHERE ID = 10;"),
         false,
         {{"Classes", 10, "TTRMin", "1200"}, {"Classes", 10, "TTRMax", "1800"}}},
        {"clubs: the place of the name",
         File::Individual,
         ID_VIEW_CLUBS,
         {},
         {2},
         zor::clubs::ClubColRegion,
         "Mitte",
         QStringLiteral("UPDATE Clubs SET City = 'Altdorf (Ost)' WHERE ID = 2;"),
         false,
         {{"Clubs", 2, "Region", "Mitte"}, {"Clubs", 2, "City", "Altdorf (Ost)"}}},

        // The other computer commits while this store waits for the write lock.
        {"players: while waiting",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         {110},
         ColTTR,
         "1650",
         kNewClub + QStringLiteral("UPDATE Persons SET ClubID = 77 WHERE ID = 110;"),
         true,
         {{"Persons", 110, "TTRValue", "1650"}, {"Persons", 110, "ClubID", "77"}}},
        {"team players: while waiting",
         File::Team,
         ID_VIEW_PARTICIPANTS,
         kTeams,
         {101},
         ColPreName,
         "Anke",
         kNewTeam + QStringLiteral("UPDATE Persons SET TeamID = 60 WHERE ID = 101;"),
         true,
         {{"Persons", 101, "PreName", "Anke"}, {"Persons", 101, "TeamID", "60"}}},
        {"teams: while waiting",
         File::Team,
         ID_VIEW_TEAMS,
         kTeams,
         {52},
         zor::clubs::ColTTR,
         "1400",
         kNewClub + QStringLiteral("UPDATE Teams SET ClubID = 77, ClubID2 = 77 WHERE ID = 52;"),
         true,
         {{"Teams", 52, "TTRValue", "1400"}, {"Teams", 52, "ClubID", "77"}}},
        {"competitions: while waiting",
         File::Individual,
         ID_VIEW_COMPETITIONS,
         {},
         {21},
         compview::WinSets,
         "4",
         kNewClass + QStringLiteral("UPDATE Competitions SET ClassID = 15 WHERE ID = 21;"),
         true,
         {{"Competitions", 21, "WinSets", "4"}, {"Competitions", 21, "ClassID", "15"}}},
        {"classes: while waiting",
         File::Individual,
         ID_VIEW_CLASSES,
         {},
         {11},
         classview::TtrMin,
         "1100",
         QStringLiteral("UPDATE Classes SET TTRMax = 1500 WHERE ID = 11;"),
         true,
         {{"Classes", 11, "TTRMin", "1100"}, {"Classes", 11, "TTRMax", "1500"}}},
        {"clubs: while waiting",
         File::Individual,
         ID_VIEW_CLUBS,
         {},
         {3},
         zor::clubs::ClubColRegion,
         "Mitte",
         QStringLiteral("UPDATE Clubs SET City = 'Bergheim-Süd' WHERE ID = 3;"),
         true,
         {{"Clubs", 3, "Region", "Mitte"}, {"Clubs", 3, "City", "Bergheim-Süd"}}},
        // The other computer changes the same cell while this store waits: refused, naming what it stored.
        {"players: the same cell while waiting",
         File::Individual,
         ID_VIEW_PARTICIPANTS,
         {},
         {111},
         ColTTR,
         "1650",
         QStringLiteral("UPDATE Persons SET TTRValue = 1720 WHERE ID = 111;"),
         true,
         {{"Persons", 111, "TTRValue", "1720"}},
         "'1720' gespeichert"},
        {"clubs: the same cell while waiting",
         File::Individual,
         ID_VIEW_CLUBS,
         {},
         {4},
         zor::clubs::ClubColRegion,
         "Mitte",
         QStringLiteral("UPDATE Clubs SET Region = 'Küste' WHERE ID = 4;"),
         true,
         {{"Clubs", 4, "Region", "Küste"}},
         "'Küste' gespeichert"},
        // The other computer's planner moved the game by half a minute; the row shows minutes.
        {"time plan: while waiting",
         File::TwoDays,
         ID_VIEW_TIMEPLAN,
         {},
         {1201},
         CTimePlanView::ColTable1,
         "9",
         QStringLiteral("UPDATE Games SET StartTime = %1 WHERE ID = 1201;").arg(seconds(2, 9, 0, 30)),
         true,
         {{"Games", 1201, "PlannedTable1", "9"}, {"Games", 1201, "StartTime", seconds(2, 9, 0, 30)}}},
    };
    return cases;
}

class ListStoresKeepOthersWorkTest : public PlayersViewFixture
{
protected:
    bool openCase(const Case& c)
    {
        if (c.file == File::TwoDays) {
            doc = openFile(zortest::TournamentBuilder(QStringLiteral("Zeitplan.zorx"))
                               .Sql(zortest::TwoDaysSql() + c.setup.join(QLatin1Char('\n'))));
            return doc != nullptr;
        }
        tourneytest::TourneyData data;
        if (c.file == File::Team) {
            data.kind = TOURNEY_KIND_TEAM;
            data.title = QStringLiteral("Mannschaftsmeisterschaften");
        }
        // Competitions the view accepts as they are: a play mode and the sets to win.
        const QStringList sql =
            QStringList{QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3;")} + c.setup;
        return nullptr != open(data, [&sql](CDaoDatabase* db) {
                   for (const QString& statement : sql)
                       db->GetConnection().Exec(statement);
               });
    }
    QString stored(const char* table, long id, const char* name)
    {
        const COleVariant v = FieldOf(db(), table, QStringLiteral("ID = %1").arg(id), name);
        if (v.IsNull())
            return QStringLiteral("<null>");
        // A time to the second: the German form shows minutes.
        return v.vt == VT_DATE ? QString::number(v.ToDouble(), 'g', 17) : v.ToString();
    }
    // Opens the row's editors and types into the column; the other computer
    // writes (or takes the write lock and commits while the store waits); commits.
    static void show(CZorView* view, int column)
    {
        if (!view->Columns().IsShown(column))
            view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << column));
        ASSERT_TRUE(view->Columns().IsShown(column)) << "column " << column;
    }
    // The typed column and the reference columns the row shows (their cells are what the other computer changes).
    static void showColumns(CZorView* view, const Case& c)
    {
        show(view, c.column);
        if (c.command == ID_VIEW_PARTICIPANTS) {
            show(view, players::ColClub);
            show(view, players::ColClass);
            if (c.file == File::Team)
                show(view, players::ColTeam);
        } else if (c.command == ID_VIEW_COMPETITIONS) {
            show(view, compview::Class);
        }
    }
    void editRow(CZorView* view, const Case& c, long id, bool otherWrites)
    {
        const int row = rowOfId(view, id);
        ASSERT_GE(row, 0) << "no row of " << id;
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
        std::unique_ptr<zortest::HeldWrite> held;
        if (otherWrites && c.waits)
            held = std::make_unique<zortest::HeldWrite>(doc->GetDatabasePath(), c.other, 400);
        else if (otherWrites)
            zortest::ExecRaw(doc->GetDatabasePath(), c.other);
        list->UpdateItem();
        QCoreApplication::processEvents();
        if (held) {
            EXPECT_TRUE(held->Committed()) << "the other computer's write";
        }
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
    }
};

TEST_F(ListStoresKeepOthersWorkTest, TheFileHoldsBothComputersChangesOrTheStoreSaysWhatIsStored)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openCase(c));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        showColumns(view, c);
        if (c.refusal)
            port.ExpectBox(Expect::Text(QString::fromUtf8(c.refusal)));
        for (qsizetype i = 0; i < c.rows.size(); ++i)
            editRow(view, c, c.rows.at(i), i == 0 && !c.other.isEmpty());
        port.VerifyAllUsed();
        for (const Stored& s : c.after)
            EXPECT_EQ(stored(s.table, s.id, s.field), s.value) << s.table << " " << s.id << " " << s.field;
        if (!c.refusal) {
            for (long id : c.rows)
                EXPECT_EQ(view->GetList()->GetItemText(rowOfId(view, id), view->GetVisibleColumnPos(c.column)),
                          QString::fromUtf8(c.typed));
        }
        TearDown();
        SetUp();
    }
}

}  // namespace liststores
