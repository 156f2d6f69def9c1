// A new row typed into any list that adds rows, whose store is refused (the
// file is a newer program's, or another computer deleted the record a cell
// names): the refusal is shown once, the row goes on in edit with every cell
// as typed, the file holds nothing of it; cancelling the edit then drops it.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/TeamsColumns.h"
#include "clubs/ui/TeamsView.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"
#include "players/ui/TeamPlayersSubView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/file-safety.h"
#include "stringids/listview.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"

#include <QFile>

using zortest::Expect;
using namespace playerstest;

namespace listnewrowrefused {

// One cell to fill. The column is the view's own column number, not its place on screen; the test
// turns it into a place with GetVisibleColumnPos, which depends on the columns shown at that
// moment.
struct Cell
{
    int column;
    const char* typed;
    long picked = 0;  // the text is this record's entry, taken from the cell's list (0: typed)
};

// One list and one cause of refusal. A case either has readOnlyFile set and other null, or the
// reverse: the version is raised before the file is opened, while the SQL in other runs only once
// the cells are typed.
struct Case
{
    const char* name;
    bool team;
    unsigned command;
    // Typed in this order. The first cell must be the name, because rowsNamed() and the check
    // after cancelling look for the new row by the first cell's text.
    QList<Cell> cells;
    const char* table;    // where the row would be stored, by its name
    bool readOnlyFile;    // a newer program's file; else the other computer's SQL runs before the store
    const char* other;    // the other computer's SQL
    const char* refusal;  // the refusal's text, in the box
    long shownTeam = 0;   // the rows are the players' list of this team, under the teams
};

// The class Damen goes: its players, teams and competitions move to Herren first.
const char* const kDamenGone = "UPDATE Persons SET ClassID = 10 WHERE ClassID = 11; "
                               "UPDATE Teams SET ClassID = 10 WHERE ClassID = 11; "
                               "UPDATE Competitions SET ClassID = 10 WHERE ClassID = 11; "
                               "DELETE FROM Classes WHERE ID = 11;";
const char* const kDamenRefusal = "Klasse 'Damen' ist inzwischen an einem anderen Computer gelöscht worden";

// Built on the first call and then shared by later ones, so the refusal text is loaded while the
// test runs and not during static initialisation.
const QList<Case>& Cases()
{
    static const QString readOnly = zor::LoadString(IDS_DAO_FILE_NEWER_READ_ONLY);
    // Must be static and stand before the cases: they keep only the pointer from constData(),
    // which would dangle if this array were a local or a temporary.
    static const QByteArray readOnlyText = readOnly.toUtf8();
    static const QList<Case> cases = {
        {"players",
         false,
         ID_VIEW_PARTICIPANTS,
         {{players::ColName, "Neumeier"}, {players::ColPreName, "Nina"}},
         "Persons",
         true,
         nullptr,
         readOnlyText.constData()},
        {"clubs",
         false,
         ID_VIEW_CLUBS,
         {{zor::clubs::ClubColName, "SV Neuland"}},
         "Clubs",
         true,
         nullptr,
         readOnlyText.constData()},
        {"classes",
         false,
         ID_VIEW_CLASSES,
         {{classview::Name, "Senioren"}, {classview::Group, "Herren"}},
         "Classes",
         true,
         nullptr,
         readOnlyText.constData()},
        {"competitions",
         false,
         ID_VIEW_COMPETITIONS,
         {{compview::Name, "Senioren-Einzel"},
          {compview::Class, "Herren", 10},
          {compview::Type, "Einzel"},
          {compview::PlayMode, "KO"},
          {compview::WinSets, "3"}},
         "Competitions",
         true,
         nullptr,
         readOnlyText.constData()},
        {"teams",
         true,
         ID_VIEW_TEAMS,
         {{zor::clubs::ColName, "TTC Neuland I"},
          {zor::clubs::ColUnit, "TTC Neustadt", 1},
          {zor::clubs::ColClass, "Herren", 10}},
         "Teams",
         true,
         nullptr,
         readOnlyText.constData()},
        {"team players",
         true,
         ID_VIEW_PARTICIPANTS,
         {{players::ColName, "Neumeier"}, {players::ColPreName, "Nina"}},
         "Persons",
         true,
         nullptr,
         readOnlyText.constData()},
        // The record the row names, taken from the cell's list or the team shown, deleted by another computer
        // meanwhile.
        {"a team's players: the team deleted meanwhile",
         true,
         ID_VIEW_TEAMS,
         {{players::ColName, "Neumeier"}, {players::ColPreName, "Nina"}},
         "Persons",
         false,
         "DELETE FROM Teams WHERE ID = 53;",
         "Mannschaft 'TTC Neustadt II' ist inzwischen an einem anderen Computer gelöscht worden",
         53},
        {"competitions: class deleted meanwhile",
         false,
         ID_VIEW_COMPETITIONS,
         {{compview::Name, "Senioren-Einzel"},
          {compview::Class, "Damen", 11},
          {compview::Type, "Einzel"},
          {compview::PlayMode, "KO"},
          {compview::WinSets, "3"}},
         "Competitions",
         false,
         kDamenGone,
         kDamenRefusal},
        {"teams: class deleted meanwhile",
         true,
         ID_VIEW_TEAMS,
         {{zor::clubs::ColName, "TTC Neuland I"},
          {zor::clubs::ColUnit, "TTC Neustadt", 1},
          {zor::clubs::ColClass, "Damen", 11}},
         "Teams",
         false,
         kDamenGone,
         kDamenRefusal},
    };
    return cases;
}

// Teams 50 and 51 have players, 53 has none, so the case that deletes team 53 leaves no player
// pointing at a team that is gone. Class 10 is Herren and 11 Damen, as in the picked cells.
const QStringList kTeams = {
    QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) VALUES "
                   "(50, 'TTC Neustadt I', 10, 1, 1, 1), (51, 'Damen Nord', 11, 1, 1, 1), "
                   "(53, 'TTC Neustadt II', 10, 1, 1, 1);"),
    QStringLiteral("UPDATE Persons SET TeamID = 50 WHERE ID IN (107, 114);"),
    QStringLiteral("UPDATE Persons SET TeamID = 51 WHERE ID = 101;"),
};

// Keeps the path of the file beside the open document, so a test can change the file as another
// computer would and count its rows with raw SQL, independent of what the view shows.
class ListNewRowRefusedTest : public PlayersViewFixture
{
protected:
    // Builds the case's file, raises its version if the case asks for it, then opens it. Returns
    // false when the file could not be built or no document came back; path is set in either case.
    bool openCase(const Case& c)
    {
        tourneytest::TourneyData data;
        if (c.team) {
            data.kind = TOURNEY_KIND_TEAM;
            data.title = QStringLiteral("Mannschaftsmeisterschaften");
        }
        const QStringList sql = QStringList{QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3;")} +
                                (c.team ? kTeams : QStringList());
        path = buildChampionship(QStringLiteral("Neuzeilen.zorx"), data, sql);
        if (path.isEmpty())
            return false;
        // The version has to be raised between building and opening, and the box announced before
        // OpenDocumentFile, which brings it up. VerifyAllUsed below then fails if the notice did
        // not appear.
        if (c.readOnlyFile) {
            zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '99.0.0.0'"));
            port.ExpectBox(Expect::Id(IDS_FILE_NEWER_VERSION));
        }
        doc = app->OpenDocumentFile(path);
        port.VerifyAllUsed();
        return doc != nullptr;
    }
    // Finds the row for new entries by its item data of 0, where a record's row carries the
    // record's ID. It searches from the bottom, as that row stands last, and returns -1 if there
    // is none.
    static int appendRow(CZorView* view)
    {
        CRepListCtrl* list = view->GetList();
        for (int row = list->GetItemCount() - 1; row >= 0; --row)
            if (list->GetItemData(row) == 0)
                return row;
        return -1;
    }
    // Counts in the file itself, so a row that is merely on screen does not count. For the clubs
    // case it asks SELECT COUNT(*) FROM Clubs WHERE Name = 'SV Neuland'. The text goes into the
    // SQL unescaped, so a case's first cell must not contain a single quote.
    long long rowsNamed(const Case& c) const
    {
        return zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = '%2'")
                                              .arg(QLatin1String(c.table), QString::fromUtf8(c.cells.first().typed)));
    }
    // Reads the leftmost column, so the check after cancelling relies on the name standing there.
    QStringList shownNames(CZorView* view) const
    {
        QStringList names;
        CRepListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0);
        return names;
    }

    QString path;
};

TEST_F(ListNewRowRefusedTest, TheRowStaysInEditWithWhatWasTypedAndTheFileHoldsNothingOfIt)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openCase(c));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        // The players' list exists as a view of its own under the teams; from here on view means
        // that list, and the columns, the new row and the editors are all taken from it.
        if (c.shownTeam) {
            auto* teams = dynamic_cast<CTeamsView*>(view);
            ASSERT_NE(teams, nullptr);
            teams->ShowTeamOfRow(rowOfId(view, c.shownTeam));
            QCoreApplication::processEvents();
            view = doc->GetView<CTeamPlayersSubView>();
            ASSERT_NE(view, nullptr);
        }
        // Each bit of the mask hides one column: with 10 (columns 1 and 3) hidden, showing column
        // 3 clears 8 and leaves 2. This comes before the editors are made, since showing a column
        // can shift the places of the others.
        for (const Cell& cell : c.cells)
            if (!view->Columns().IsShown(cell.column))
                view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << cell.column));
        // Forgets the boxes from opening, such as the newer-version notice, so that the counts of
        // 1 below cover the refusal alone.
        port.Clear();

        CRepListCtrl* list = view->GetList();
        const int row = appendRow(view);
        ASSERT_GE(row, 0);
        // Row -1 stands for all rows: the old selection is cleared first, leaving the new row as
        // the only one selected.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(row);
        for (const Cell& cell : c.cells) {
            ASSERT_TRUE(view->Columns().IsShown(cell.column)) << cell.column;
            const int pos = view->GetVisibleColumnPos(cell.column);
            CCtrlElem* editor = list->GetCtrlElem(pos);
            ASSERT_NE(editor, nullptr) << cell.column;
            editor->SetText(QString::fromUtf8(cell.typed));
            // Ties the text to a record, as picking from the cell's list does: "Damen" goes in
            // with ID 11, so the store has a certain record to miss once it is deleted.
            if (cell.picked)
                editor->SetChoice(QVariant(qlonglong(cell.picked)), QString::fromUtf8(cell.typed));
            // The view learns of the change by control number, the base plus the place on screen:
            // the editor at place 2 reports as base + 2.
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        }
        // Runs after the cells are filled and before the store, so the record still existed when
        // it was picked and is gone when the row is written.
        if (c.other)
            zortest::ExecRaw(path, QString::fromUtf8(c.other));
        port.ExpectBox(Expect::Text(QString::fromUtf8(c.refusal)));
        EXPECT_FALSE(list->UpdateItem());
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        // VerifyAllUsed shows that the expected refusal came; this count shows that no second box
        // came with it.
        EXPECT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();

        // Still in edit on the new row, every cell as typed; nothing of it in the file.
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(list->GetEditItem(), row);
        for (const Cell& cell : c.cells) {
            // If editing has ended there is no editor to ask, so the pointer stays null and the
            // comparison fails on an empty text instead of crashing the test.
            const CCtrlElem* editor =
                list->IsEditing() ? list->GetCtrlElem(view->GetVisibleColumnPos(cell.column)) : nullptr;
            EXPECT_EQ(editor ? editor->GetText() : QString(), QString::fromUtf8(cell.typed)) << cell.column;
        }
        EXPECT_EQ(rowsNamed(c), 0);

        // Cancelled: the row is gone, the list shows the file's rows; still nothing stored.
        list->DeleteEditCtrls(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->IsEditing());
        EXPECT_FALSE(shownNames(view).contains(QString::fromUtf8(c.cells.first().typed)));
        EXPECT_EQ(rowsNamed(c), 0);
        // Still the one refusal: cancelling must neither ask anything nor try the store again.
        EXPECT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();

        // Gives the owner write access again, so a file left write-protected cannot hinder the
        // clean-up or the next case, which builds a file of the same name.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // GoogleTest runs these once per test, not per case, so the loop calls them itself to give
        // the next case a fresh program and file. After the last case, the framework's own
        // TearDown closes what this SetUp opened.
        TearDown();
        SetUp();
    }
}

}  // namespace listnewrowrefused
