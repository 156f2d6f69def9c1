// A row edited in any list of a file the program keeps unchanged (a newer
// version of the program wrote it): the store is refused with one German message naming that cause,
// nothing that follows a store runs after it (no second box), and the file
// stays as it was.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "clubs/TeamsColumns.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"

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

namespace liststorereadonly {

// One edit for the loop in ARefusedEditSaysWhyOnce: command opens the list, id finds the row,
// column picks the cell and typed goes into its editor. A further list is covered by one more
// entry in Cases(), with no new test code.
struct Case
{
    const char* name;
    // Chooses the kind of championship openReadOnly builds; true also adds the rows of kTeams.
    bool team;
    unsigned command;
    // Database ID of the record, which rowOfId turns into a row; not a row index.
    long id;
    // The view's column number, not its place on screen. It is also used as a bit number in the
    // mask of hidden columns, so it has to stay below 32.
    int column;
    const char* typed;
};

const QList<Case>& Cases()
{
    static const QList<Case> cases = {
        {"players", false, ID_VIEW_PARTICIPANTS, 108, players::ColPreName, "Hans"},
        {"players: class", false, ID_VIEW_PARTICIPANTS, 108, players::ColClass, "Damen"},
        {"clubs", false, ID_VIEW_CLUBS, 2, zor::clubs::ClubColRegion, "Mitte"},
        {"classes", false, ID_VIEW_CLASSES, 10, classview::TtrMin, "1200"},
        {"competitions", false, ID_VIEW_COMPETITIONS, 20, compview::WinSets, "4"},
        {"team players", true, ID_VIEW_PARTICIPANTS, 107, players::ColPreName, "Gert"},
        {"teams", true, ID_VIEW_TEAMS, 50, zor::clubs::ColTTR, "1600"},
    };
    return cases;
}

// Run only for team cases. The teams are inserted before the updates that refer to them; team 50
// and its player 107 are the rows the two team cases edit.
const QStringList kTeams = {
    QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID, ClubID2, Announced) VALUES "
                   "(50, 'TTC Neustadt I', 10, 1, 1, 1), (51, 'Damen Nord', 11, 1, 1, 1);"),
    QStringLiteral("UPDATE Persons SET TeamID = 50 WHERE ID IN (107, 114);"),
    QStringLiteral("UPDATE Persons SET TeamID = 51 WHERE ID = 101;"),
};

class ListStoreReadOnlyTest : public PlayersViewFixture
{
protected:
    // The championship's file stamped by a newer program, then opened (after
    // its notice). A write-protected file is not opened at all.
    bool openReadOnly(bool team)
    {
        tourneytest::TourneyData data;
        if (team) {
            data.kind = TOURNEY_KIND_TEAM;
            data.title = QStringLiteral("Mannschaftsmeisterschaften");
        }
        // WinSets starts at 3 so that the 4 typed in the competitions case is a real change.
        const QStringList sql = QStringList{QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3;")} +
                                (team ? kTeams : QStringList());
        path = buildChampionship(QStringLiteral("Vereinsmeisterschaften.zorx"), data, sql);
        if (path.isEmpty())
            return false;
        // Stamped on the finished file before the document is opened, since the notice expected
        // below comes up during opening.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Version = '99.0.0.0'"));
        port.ExpectBox(Expect::Id(IDS_FILE_NEWER_VERSION));
        doc = app->OpenDocumentFile(path);
        port.VerifyAllUsed();
        // A document that opened writable counts as a failure too, because the tests would then
        // prove nothing about refusal.
        return doc != nullptr && doc->IsReadOnly();
    }
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Set by openReadOnly and read by bytes(), so bytes() means something only after a file has
    // been built.
    QString path;
};

TEST_F(ListStoreReadOnlyTest, ARefusedEditSaysWhyOnce)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openReadOnly(c.team));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        // A hidden column has no cell to edit. Only its own bit is cleared: for column 3 the mask
        // is ~8, and the other hidden columns stay hidden.
        if (!view->Columns().IsShown(c.column))
            view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << c.column));
        ASSERT_TRUE(view->Columns().IsShown(c.column));
        // Taken after the opening and the column change, so the comparison at the end covers the
        // edit alone.
        const QByteArray before = bytes();
        port.Clear();

        CRepListCtrl* list = view->GetList();
        const int row = rowOfId(view, c.id);
        ASSERT_GE(row, 0);
        // Asked for only now, because showing a column can shift the visible positions.
        const int pos = view->GetVisibleColumnPos(c.column);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(row);
        ASSERT_NE(list->GetCtrlElem(pos), nullptr);
        list->GetCtrlElem(pos)->SetText(QString::fromUtf8(c.typed));
        // Reports the change as the editor's control would: the id is the base plus the visible
        // position, so position 2 gives kCellEditorBaseId + 2.
        view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        // Any other box fails the test where it shows.
        port.ExpectBox(Expect::Id(IDS_LISTVIEW_WRITE_FAILED));
        list->UpdateItem();
        // Lets queued work run, so that a second box raised late is counted as well.
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        ASSERT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();
        const QString& shown = port.Boxes().front().text;
        EXPECT_TRUE(shown.contains(zor::LoadString(IDS_DAO_FILE_NEWER_READ_ONLY))) << shown.toStdString();
        // The general read-only text would hide the real cause, the newer program version.
        EXPECT_FALSE(shown.contains(zor::LoadString(IDS_DAO_FILE_READ_ONLY))) << shown.toStdString();
        if (list->IsEditing())
            list->DeleteEditCtrls(false);
        QCoreApplication::processEvents();
        // Counted again because closing the editor must not start another store with a box of its
        // own.
        EXPECT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();
        EXPECT_EQ(bytes(), before);
        // Each case needs a fresh program and file. SetUp follows even after the last case, since
        // the test framework calls TearDown once more itself.
        TearDown();
        SetUp();
    }
}

}  // namespace liststorereadonly

namespace liststorereadonly {

// A command that writes (the clubs' "clear the region" of the selected club):
// refused with one message naming the cause, the file as it was.
TEST_F(ListStoreReadOnlyTest, ARefusedCommandSaysWhyOnce)
{
    ASSERT_TRUE(openReadOnly(false));
    CZorView* view = openView(ID_VIEW_CLUBS);
    ASSERT_NE(view, nullptr);
    const QByteArray before = bytes();
    port.Clear();
    CRepListCtrl* list = view->GetList();
    const int row = rowOfId(view, 2);
    ASSERT_GE(row, 0);
    // Row -1 addresses all rows, as in the Windows list control; the command must find club 2 as
    // the only selection.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    // Here the cause is expected as the box's text, while a refused edit carries it inside
    // IDS_LISTVIEW_WRITE_FAILED.
    port.ExpectBox(Expect::Text(zor::LoadString(IDS_DAO_FILE_NEWER_READ_ONLY)));
    frame->Router()->Execute(ID_CV_REGION_CLEAR);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    ASSERT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();
    EXPECT_FALSE(port.Boxes().front().text.contains(zor::LoadString(IDS_DAO_FILE_READ_ONLY)));
    EXPECT_EQ(bytes(), before);
}

}  // namespace liststorereadonly
