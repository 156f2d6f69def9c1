// The trip-wires of a tournament day, met in the program window as a user
// meets them: a file of a class already started imported by
// "Datei/Importieren..." (a question per row of the started class), a mini
// championship's qualifier list into a started class (a question per new
// child), the same
// bad result typed into a game list's cell and into the result dialog (one
// message, the same text), a class made meanwhile on another computer typed
// into a competition's class cell, a store given up under another
// connection's lock, and the keys after a refused cell over the lists a user
// types into. Questions are scripted answers of the UI port (one more than the
// user meets fails the test); where the focus matters the program's own boxes
// come up and are clicked.
//
// Pictures of the steps: ZOR_E2E_SHOTS=/tmp/shots-e2e/ build/bin/test_app_daythrough

#include "DayTest.h"

#include "drawfields/NumberRequest.h"
#include "kit/ui/ZorView.h"
#include "exchange/ExcelTableParam.h"
#include "stringids/import.h"
#include "stringids/listview.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "port/StringTable.h"
#include "runtime/Program.h"
#include "ui/QtUiPort.h"
#include "support/RealBoxes.h"
#include "support/TournamentBuilder.h"
#include "support/TextLiteral.h"
#include "app/games/GameListFixture.h"

#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;
using zortest::Expect;
using zortest::u;

// Herren (7) has a started singles, Damen (8) has not; Ährenfeld is stored in Herren.
const char* kStartedClassSql =
    "INSERT INTO Classes (ID, Name) VALUES (7, 'Herren'), (8, 'Damen');"
    "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, TourneyStage, PlayMode, WinSets, Status) "
    "VALUES (100, 'Herren Einzel', 'Herren Einzel', 7, 0, 1, 0, 3, 2),"
    "(101, 'Damen Einzel', 'Damen Einzel', 8, 0, 1, 0, 3, NULL);"
    "INSERT INTO Persons (ID, Name, PreName, ClassID, Announced, PlaysSingle) VALUES "
    "(1, 'Ährenfeld', 'Günther', 7, -1, -1);";

// A delimited file of many players into a started class: each row of the
// class is asked about at its place, the stored player too; "Abbrechen" at
// the third ends the import, the player of the class not started before it
// is imported.
TEST_F(DayTest, ADelimitedFileIntoAStartedClassAsksRowByRow)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(QString::fromUtf8(kStartedClassSql)));
    CExcelTableParam layout;
    layout.m_nColumns.fill(-1);
    layout.m_nColumns[0] = 0;  // last name
    layout.m_nColumns[2] = 1;  // first name
    layout.m_nColumns[5] = 2;  // class
    layout.m_nFirstRow = 1;
    layout.m_strSeparator = QStringLiteral(";");
    layout.Save(QStringLiteral("Participants"));
    QString rows = u("Ährenfeld;Günther;Herren\r\nKern;Lea;Damen\r\n");
    for (int i = 1; i <= 12; ++i)
        rows += QStringLiteral("Neu%1;Nils;Herren\r\n").arg(i, 2, 10, QLatin1Char('0'));
    const QString csv = writeFile(QStringLiteral("Meldungen.csv"), rows.toUtf8());

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    fileTypes.Choose(2);  // the table's file type
    port.AnswerFile(csv);
    port.AnswerDialog<ExcelTabConfigRequest>(IDOK, [](ExcelTabConfigRequest& r) { r.table = 0; });
    const auto asked = [](const QString& who) {
        return u("Der Teilnehmer '%1' kann nicht importiert werden, weil mindestens einer der Wettbewerbe der "
                 "Klasse 'Herren' schon begonnen hat.")
            .arg(who);
    };
    port.Answer(IDOK, Expect::Text(asked(u("Ährenfeld, Günther"))));
    port.Answer(IDOK, Expect::Text(asked(QStringLiteral("Neu01, Nils"))));
    port.Answer(IDCANCEL, Expect::Text(asked(QStringLiteral("Neu02, Nils"))));
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
    day.Shot(QStringLiteral("import-begonnen"));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Texts().size(), 3) << port.Texts().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Kern"), u("Ährenfeld")}));
}

// The qualifier list of a mini championship into a started age class: a
// question for each new child, the child of the class not started imported,
// the child already stored updated without a word.
TEST_F(DayTest, AQualifierListIntoAStartedClassAsksPerChild)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(
        u("INSERT INTO Classes (ID, Name) VALUES (7, 'Jungen 10'), (8, 'Mädchen 10');"
          "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, TourneyStage, PlayMode, WinSets, Status) "
          "VALUES (100, 'Jungen 10 Einzel', 'Jungen 10 Einzel', 7, 0, 1, 0, 3, 2),"
          "(101, 'Mädchen 10 Einzel', 'Mädchen 10 Einzel', 8, 0, 1, 0, 3, NULL);"
          "INSERT INTO Persons (ID, Name, PreName, ClassID, Announced) VALUES (1, 'Alt', 'Bekannt', 7, 0);"),
        QStringLiteral("mini-Meisterschaften"), QStringLiteral("Kreisentscheid Neustadt")));
    QString list = u("Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;"
                     "Ort;Telefon;E-Mail;Verein;VereinsNr\r\n"
                     "Ortsentscheid;Mittelrhein;TTC Bonn;;Mädchen 10;w;1;Lena;Lauf;;;;Bonn;;;;\r\n"
                     "Ortsentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;2;Bekannt;Alt;;;;Bonn;;;;\r\n");
    for (int i = 1; i <= 3; ++i)
        list += QStringLiteral("Ortsentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;1;Kind%1;Neu;;;;Bonn;;;;\r\n").arg(i);
    const QString csv = writeFile(QStringLiteral("Qualifikanten.csv"), list.toUtf8());

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    fileTypes.Choose(4);  // the qualifier list's file type
    port.AnswerFile(csv);
    port.AnswerDialog<NumberRequest>(IDOK);
    QStringList asked;
    for (int i = 1; i <= 3; ++i) {
        asked << u("Der Teilnehmer 'Neu, Kind%1' kann nicht importiert werden, weil mindestens einer der Wettbewerbe "
                   "der Klasse 'Jungen 10' schon begonnen hat.")
                     .arg(i);
        port.Answer(IDOK, Expect::Text(asked.last()));
    }
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Texts(), asked);
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Alt"), QStringLiteral("Lauf")}));
    EXPECT_EQ(raw(QStringLiteral("SELECT Announced <> 0 FROM Persons WHERE ID = 1")), QStringLiteral("1"))
        << "the stored child is updated";
}

// A qualifier list naming an age class the tournament lacks for three
// children: a question at each of them.
TEST_F(DayTest, AnUnknownAgeClassOfAQualifierListIsAskedAboutPerChild)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(
        u("INSERT INTO Classes (ID, Name) VALUES (8, 'Mädchen 10');"
          "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, TourneyStage, PlayMode, WinSets) "
          "VALUES (101, 'Mädchen 10 Einzel', 'Mädchen 10 Einzel', 8, 0, 1, 0, 3);"),
        QStringLiteral("mini-Meisterschaften"), QStringLiteral("Kreisentscheid Neustadt")));
    QString list = u("Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;"
                     "Ort;Telefon;E-Mail;Verein;VereinsNr\r\n");
    for (int i = 1; i <= 3; ++i)
        list += QStringLiteral("Ortsentscheid;Mittelrhein;TTC Bonn;;Jungen 99;m;%1;Kind%1;Alt;;;;Bonn;;;;\r\n").arg(i);
    list += u("Ortsentscheid;Mittelrhein;TTC Bonn;;Mädchen 10;w;1;Lena;Lauf;;;;Bonn;;;;\r\n");
    const QString csv = writeFile(QStringLiteral("Qualifikanten-Klassen.csv"), list.toUtf8());

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    fileTypes.Choose(4);  // the qualifier list's file type
    port.AnswerFile(csv);
    port.AnswerDialog<NumberRequest>(IDOK);
    QStringList asked;
    for (int i = 1; i <= 3; ++i) {
        asked << u("Die für den Teilnehmer 'Alt, Kind%1' angegebene Altersklasse 'Jungen 99' existiert nicht.").arg(i);
        port.Answer(IDOK, Expect::Text(asked.last()));
    }
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Texts(), asked);
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Lauf")}));
}

// "2:1" in a best of five, typed into the current list's result cell and
// into the result dialog of the same game: the same one message both times,
// nothing stored, and the dialog stays open for a correction.
TEST_F(DayTest, ABadResultGetsTheSameMessageInTheCellAndInTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(gamelisttest::GamesSql() +
                                      QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES "
                                                     "(1, 1005, 0, 0), (3, 1004, 0, 0), (5, 1006, 0, 0);")));
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
    ASSERT_NE(gameList(gamelist::Current), nullptr);
    CRepListCtrl* list = gameList(gamelist::Current)->GetList();
    const int result = DayDriver::ColumnOf(list, QStringLiteral("Ergebnis"));
    ASSERT_GE(result, 0) << daythrough::headers(list).toStdString();
    int row = list->FindItemID(gamelisttest::ids::AtTable);
    ASSERT_GE(row, 0);

    day.EditCell(list, row, result);
    ASSERT_TRUE(list->IsEditing()) << "the result cell opens";
    day.TypeInCell(list, row, result, QStringLiteral("2:1"));
    port.ExpectBox({});
    day.Key(Qt::Key_Return);
    day.Shot(QStringLiteral("ergebnis-zelle-abgelehnt"));
    port.VerifyAllUsed();
    ASSERT_EQ(port.Texts().size(), 1) << port.Texts().join(QStringLiteral("\n")).toStdString();
    const QString inCell = port.Texts().first();
    EXPECT_EQ(inCell, u("Ungültiges Ergebnis: '2:1'. Es sind 3 Gewinnsätze erforderlich."));
    if (list->IsEditing())
        day.Key(Qt::Key_Escape);
    EXPECT_EQ(raw(QStringLiteral("SELECT ResultWon FROM Games WHERE ID = 1004")), QString()) << "nothing stored";
    port.Clear();

    row = list->FindItemID(gamelisttest::ids::AtTable);
    ASSERT_GE(row, 0);
    bool stayedOpen = false;
    day.ShowDialog<ResultDialogRequest>([&](QWidget* dlg) {
        day.Type(QStringLiteral("2:1"));
        port.ExpectBox({});
        day.Click(DayDriver::Control(dlg, IDOK));
        stayedOpen = dlg->isVisible();
        day.Shot(QStringLiteral("ergebnis-dialog-abgelehnt"));
        day.Click(DayDriver::Control(dlg, IDCANCEL));
    });
    day.DoubleClickCell(list, row, DayDriver::ColumnOf(list, QStringLiteral("Spieler 1")));
    port.VerifyAllUsed();
    EXPECT_TRUE(stayedOpen) << "the dialog stays open for a correction";
    ASSERT_EQ(port.Texts().size(), 1) << port.Texts().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(port.Texts().first(), inCell) << "one rule, one message";
    EXPECT_EQ(raw(QStringLiteral("SELECT ResultWon FROM Games WHERE ID = 1004")), QString()) << "nothing stored";
}

// A class another computer made after the competitions list was opened is
// taken when its name is typed into a competition's class cell: the list
// reads the names again before it refuses one.
TEST_F(DayTest, AClassMadeMeanwhileIsTakenInTheCompetitionsClassCell)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(QString::fromUtf8(kStartedClassSql)));
    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Wettbewerbe")));
    auto* view = day.ActiveView<CZorView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int column = DayDriver::ColumnOf(list, QStringLiteral("Klasse"));
    ASSERT_GE(column, 0) << daythrough::headers(list).toStdString();
    const int row = list->FindItemID(101);
    ASSERT_GE(row, 0);
    // The other computer.
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (9, 'Senioren')"));
    day.EditCell(list, row, column);
    ASSERT_TRUE(list->IsEditing());
    day.TypeInCell(list, row, column, QStringLiteral("Senioren"));
    day.Key(Qt::Key_Return);
    day.Shot(QStringLiteral("klasse-inzwischen"));
    port.VerifyAllUsed();
    EXPECT_EQ(port.Texts(), QStringList());
    EXPECT_EQ(raw(QStringLiteral("SELECT ClassID FROM Competitions WHERE ID = 101")), QStringLiteral("9"));
}

// After a refused cell and its box answered "OK" by a click, the user clicks
// into another row's cell: the refused row is committed again, refused again
// and stays open with the focus pulled back into it. Escape gives it up; the
// other row's cell is then opened, typed and stored, over the lists a user
// types into.
struct FocusCase
{
    const char* name;
    const char* menu;
    const char* item;
    const char* column;
    long refusedRow, otherRow;  // the rows' record ids
    const char* refused;        // typed into the refused row's cell
    const char* accepted;       // typed into the other row's cell
    const char* stored;         // sql reading both rows' values: "refused|other"
    const char* expected;       // what it reads afterwards
};

TEST_F(DayTest, AfterARefusalTheKeysGoWhereTheUserClicksNext)
{
    const FocusCase cases[] = {
        {"players", "Turnierleitung", "Teilnehmer", "Geburtsjahr", 1, 2, "1800", "1990",
         "SELECT group_concat(BirthDate IS NOT NULL, '|') FROM (SELECT BirthDate FROM Persons ORDER BY ID)", "0|1"},
        // A refusal that stands (a started competition's refused cell takes its value back and is not refused
        // again: CompViewTest ACheckedCellIsSettledForTheRowsCommit).
        {"competitions", "Konfiguration", "Wettbewerbe", "Sätze", 100, 101, "5", "4",
         "SELECT group_concat(WinSets, '|') FROM (SELECT WinSets FROM Competitions ORDER BY ID)", "3|4"},
        {"time plan", "Turnierleitung", "Zeitplan", "Startzeit", 1001, 1002, "99:99", "10:30",
         "SELECT group_concat(StartTime IS NOT NULL, '|') FROM (SELECT StartTime FROM Games WHERE ID IN (1001, 1002) "
         "ORDER BY ID)",
         "0|1"},
    };
    int n = 0;
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (n++ > 0) {
            ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Schließen")));
        }
        ASSERT_NO_FATAL_FAILURE(openBuilt(
            QString::fromUtf8(kStartedClassSql) +
            QStringLiteral(
                "INSERT INTO Classes (ID, Name) VALUES (9, 'Senioren');"
                "INSERT INTO Persons (ID, Name, PreName, ClassID) VALUES (2, 'Bauer', 'Bernd', 7);"
                "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, Status, FirstPlace) "
                "VALUES (200, 101, 'Gruppe 1', 1, 4, 1, 1);"
                "INSERT INTO CompPlayers (ID, Name) VALUES (301, 'Meier, Jan'), (302, 'Schulz, Tom'), "
                "(303, 'Wolf, Ben'), (304, 'Koch, Max');"
                "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, "
                "OnlyForTourney, OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES "
                "(1001, 200, 1, 1, 301, 302, 0, 0, 0, 0, 0, 0), (1002, 200, 1, 2, 303, 304, 0, 0, 0, 0, 0, 0);"
                "INSERT INTO Tables (TableNum, Blocked, Disabled) VALUES (1, 0, 0), (2, 0, 0);")));
        ASSERT_TRUE(day.Menu(QString::fromUtf8(c.menu), QString::fromUtf8(c.item)));
        auto* view = day.ActiveView<CZorView>();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        const int column = DayDriver::ColumnOf(list, QString::fromUtf8(c.column));
        ASSERT_GE(column, 0) << daythrough::headers(list).toStdString();
        const QString before = raw(QString::fromUtf8(c.stored));

        zor::QtUiPort realBoxes;
        zor::ProgramPart<zor::IUiPort> inFront(&realBoxes);
        zortest::BoxClicker ok(QStringLiteral("OK"));
        int row = list->FindItemID(c.refusedRow);
        ASSERT_GE(row, 0);
        day.EditCell(list, row, column);
        ASSERT_TRUE(list->IsEditing());
        day.TypeInCell(list, row, column, QString::fromUtf8(c.refused));
        day.Key(Qt::Key_Return);
        ASSERT_EQ(ok.texts.size(), 1) << "the refusal";
        day.Shot(QStringLiteral("abgelehnt-") + QString::fromUtf8(c.name));

        const int refusedRow = row;
        row = list->FindItemID(c.otherRow);
        ASSERT_GE(row, 0);
        day.ClickCell(list, row, column);
        EXPECT_EQ(ok.texts.size(), 2) << "refused again: " << ok.texts.join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(list->IsEditing());
        EXPECT_EQ(list->GetEditItem(), refusedRow) << "the refused row stays open";
        EXPECT_TRUE(list->OpenRow().EditorOf(day.Focus())) << "the focus is pulled back into it";
        day.Key(Qt::Key_Escape);
        ASSERT_FALSE(list->IsEditing());

        day.EditCell(list, row, column);
        ASSERT_TRUE(list->IsEditing());
        EXPECT_EQ(list->GetEditItem(), row) << "the clicked row is open";
        QWidget* editor = day.TypeInCell(list, row, column, QString::fromUtf8(c.accepted));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor == day.Focus() || editor->isAncestorOf(day.Focus())) << "the keys go where the user clicked";
        day.Key(Qt::Key_Return);
        EXPECT_EQ(ok.texts.size(), 2) << "no box more: " << ok.texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_NE(raw(QString::fromUtf8(c.stored)), before);
        EXPECT_EQ(raw(QString::fromUtf8(c.stored)), QString::fromUtf8(c.expected)) << "stored where typed";
        if (list->IsEditing())
            day.Key(Qt::Key_Escape);
    }
}

// A first name typed while another computer holds the file's write lock:
// the store waits, then fails as any database error does, told once without a
// question of its own; the row shows the file's first name again.
class WaitClock : public zor::dao::Connection::WaitClock
{
public:
    qint64 Now() override { return m_now; }
    void Pause(int ms) override { m_now += ms; }

private:
    qint64 m_now = 1000000;
};

TEST_F(DayTest, AStoreUnderAnotherComputersLockFailsOnceAndShowsTheFile)
{
    ASSERT_NO_FATAL_FAILURE(openBuilt(QString::fromUtf8(kStartedClassSql)));
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int column = DayDriver::ColumnOf(list, QStringLiteral("Vorname"));
    ASSERT_GE(column, 0);
    WaitClock clock;
    CDaoDatabase* db = day.Document()->GetDatabase();
    db->GetConnection().SetWaitClock(&clock);
    const auto restore = qScopeGuard([db] { db->GetConnection().SetWaitClock(nullptr); });

    int row = list->FindItemID(1);
    ASSERT_GE(row, 0);
    day.EditCell(list, row, column);
    ASSERT_TRUE(list->IsEditing());
    day.TypeInCell(list, row, column, QStringLiteral("Hans"));
    // The other computer takes the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto closeOther = qScopeGuard([other] { sqlite3_close(other); });
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    port.Answer(IDOK, Expect::Id(IDS_LISTVIEW_WRITE_FAILED));
    day.Key(Qt::Key_Return);
    port.VerifyAllUsed();
    EXPECT_TRUE(port.DialogsAsked().isEmpty()) << "no question of its own";
    EXPECT_EQ(port.Texts().size(), 1) << "told once";
    if (list->IsEditing())
        day.Key(Qt::Key_Escape);
    row = list->FindItemID(1);
    ASSERT_GE(row, 0);
    EXPECT_EQ(DayDriver::CellText(list, row, column), u("Günther")) << "the row shows the file, not the typing";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(raw(QStringLiteral("SELECT PreName FROM Persons WHERE ID = 1")), u("Günther"));
}

}  // namespace
