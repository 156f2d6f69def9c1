// A row stored or deleted in a list while another process holds the
// tournament file's write lock (a long operation of another computer): the
// write waits as long as a whole operation's transaction waits, then fails as
// any database error does: told once in German, nothing written, no question
// of its own. The row then shows the file; once the other computer is done the
// same write succeeds. The waits run on a clock of the test, so the seconds
// pass at once.

#include "app/players/ui/PlayersFixture.h"

#include "clubs/ClubsColumns.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/controls/RepListCtrl.h"
#include "port/StringTable.h"
#include "stringids/listview.h"
#include "support/GroupOfThree.h"
#include "support/TournamentBuilder.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>

// The other computer: opens the file (in WAL mode when the third argument
// says so), says so with the open file; takes the file's write lock once the
// lock file appears, says so with the ready file and keeps it until the go
// file appears. Arguments: file, signal files' stem, "wal" or "delete".
ZOR_TEST_CHILD(hold_list_lock)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 10;
    sqlite3_busy_timeout(db, 5000);
    const QString stem = args.value(1);
    if (args.value(2) == QStringLiteral("wal") &&
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 13;
    // A read keeps the file open in its mode.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 14;
    QFile(stem + QStringLiteral(".open")).open(QIODevice::WriteOnly);
    if (!zortest::WaitForFile(stem + QStringLiteral(".lock")))
        return 15;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 11;
    QFile(stem + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    const bool go = zortest::WaitForFile(stem + QStringLiteral(".go"));
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return go && rc == SQLITE_OK ? 0 : 12;
}

using namespace playerstest;

namespace liststorewait {

// Time that passes only when the waits pause.
class TestClock : public zor::dao::Connection::WaitClock
{
public:
    qint64 Now() override { return m_now; }
    void Pause(int ms) override { m_now += ms; }

private:
    qint64 m_now = 1000000;
};

enum class Journal { Delete, Wal };

struct Case
{
    const char* name;
    Journal journal;
    unsigned command;
    long id;
    int column;
    const char* typed;
    const char* table;
    const char* field;
};

const QList<Case>& Cases()
{
    static const QList<Case> cases = {
        {"players", Journal::Delete, ID_VIEW_PARTICIPANTS, 108, players::ColPreName, "Hans", "Persons", "PreName"},
        {"clubs", Journal::Delete, ID_VIEW_CLUBS, 2, zor::clubs::ClubColRegion, "Mitte", "Clubs", "Region"},
        {"classes", Journal::Delete, ID_VIEW_CLASSES, 10, classview::TtrMin, "1200", "Classes", "TTRMin"},
        {"competitions", Journal::Delete, ID_VIEW_COMPETITIONS, 20, compview::WinSets, "4", "Competitions", "WinSets"},
        // The other computer keeps the file in WAL mode.
        {"players (WAL)", Journal::Wal, ID_VIEW_PARTICIPANTS, 108, players::ColPreName, "Hans", "Persons", "PreName"},
        {"clubs (WAL)", Journal::Wal, ID_VIEW_CLUBS, 2, zor::clubs::ClubColRegion, "Mitte", "Clubs", "Region"},
        {"classes (WAL)", Journal::Wal, ID_VIEW_CLASSES, 10, classview::TtrMin, "1200", "Classes", "TTRMin"},
        {"competitions (WAL)", Journal::Wal, ID_VIEW_COMPETITIONS, 20, compview::WinSets, "4", "Competitions",
         "WinSets"},
    };
    return cases;
}

class ListStoreWaitTest : public PlayersViewFixture
{
protected:
    // The championship's file, opened by the other computer first (in its
    // journal mode: a file another connection uses in WAL mode stays so), then here.
    bool openWithOther(Journal journal, int number)
    {
        // A file of its own per case: a WAL file left beside a file of the same name would join it.
        const QString path = zortest::TournamentBuilder(QStringLiteral("Warten%1.zorx").arg(number))
                                 .Write([](CZorDoc& prep) {
                                     tourneytest::WriteTourney(prep, {});
                                     WriteChampionship(prep.GetDatabase());
                                     prep.GetDatabase()
                                         ->GetConnection()
                                         .Prepare(QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3"))
                                         .Step();
                                     // A club without members and a class without competitions: they may go.
                                     for (const char* sql : {"INSERT INTO Clubs (ID, Name) VALUES (6, 'TTC Leer')",
                                                             "INSERT INTO Classes (ID, Name) VALUES (13, 'Senioren')"})
                                         prep.GetDatabase()->GetConnection().Prepare(QString::fromLatin1(sql)).Step();
                                 })
                                 .Build();
        if (path.isEmpty())
            return false;
        stem = zortest::TempRoot() + QStringLiteral("/list-lock");
        for (const char* end : {".open", ".lock", ".ready", ".go"})
            QFile::remove(stem + QString::fromLatin1(end));
        other = std::make_unique<zortest::ChildProcess>(
            QStringLiteral("hold_list_lock"),
            QStringList{path, stem, journal == Journal::Wal ? QStringLiteral("wal") : QStringLiteral("delete")});
        otherEnd.reset();
        if (!zortest::WaitForFile(stem + QStringLiteral(".open"))) {
            ADD_FAILURE() << other->Output().toStdString();
            return false;
        }
        doc = app->OpenDocumentFile(path);
        return doc != nullptr;
    }
    QString stored(const Case& c) const
    {
        return FieldOf(db(), c.table, QStringLiteral("ID = %1").arg(c.id), c.field).ToString();
    }
    QString journalMode() const
    {
        zor::dao::Statement s = db()->GetConnection().Prepare(QStringLiteral("PRAGMA journal_mode"));
        return s.Step() ? s.Text(0) : QString();
    }
    void holdLock()
    {
        QFile(stem + QStringLiteral(".lock")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(zortest::WaitForFile(stem + QStringLiteral(".ready"))) << other->Output().toStdString();
    }
    // Lets the other computer commit; its exit code.
    int release()
    {
        if (!otherEnd) {
            for (const char* end : {".lock", ".go"})
                QFile(stem + QString::fromLatin1(end)).open(QIODevice::WriteOnly);
            otherEnd = other->Wait();
        }
        return *otherEnd;
    }
    // The failure's one box (text id), answered OK; waited: what the clock showed the write had waited.
    void expectFailure(unsigned text, qint64& waited)
    {
        port.AnswerAfter(IDOK, zortest::Expect::Id(text), [=, this, &waited] { waited = clock.Now() - started; });
    }

    TestClock clock;
    qint64 started = 0;
    QString stem;
    std::unique_ptr<zortest::ChildProcess> other;
    std::optional<int> otherEnd;
};

TEST_F(ListStoreWaitTest, AStoreUnderAnotherProcesssLockFailsAfterOneTransactionWaitAndAsksNothing)
{
    constexpr qint64 kOperationWait = zor::dao::Connection::kBeginWaitMs;
    int number = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openWithOther(c.journal, ++number));
        EXPECT_EQ(journalMode(), c.journal == Journal::Wal ? QStringLiteral("wal") : QStringLiteral("delete"));
        CZorView* view = openView(c.command);
        ASSERT_NE(view, nullptr);
        if (!view->Columns().IsShown(c.column))
            view->ChangeHiddenColumns(view->Columns().Hidden() & ~(1u << c.column));
        ASSERT_TRUE(view->Columns().IsShown(c.column));
        db()->GetConnection().SetWaitClock(&clock);
        const QString before = stored(c);
        ASSERT_NE(before, QString::fromUtf8(c.typed));

        CRepListCtrl* list = view->GetList();
        int row = rowOfId(view, c.id);
        ASSERT_GE(row, 0);
        const int pos = view->GetVisibleColumnPos(c.column);
        const QString shown = list->GetItemText(row, pos);
        const auto typeAndStore = [&] {
            list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list->CreateEditCtrls(row);
            ASSERT_NE(list->GetCtrlElem(pos), nullptr);
            list->GetCtrlElem(pos)->SetText(QString::fromUtf8(c.typed));
            view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
            started = clock.Now();
            list->UpdateItem();
            QCoreApplication::processEvents();
        };
        holdLock();

        // Failed after one transaction's wait: told once, nothing stored, the row shows the file.
        qint64 waited = -1;
        expectFailure(IDS_LISTVIEW_WRITE_FAILED, waited);
        typeAndStore();
        port.VerifyAllUsed();
        EXPECT_GE(waited, kOperationWait);
        EXPECT_LT(waited, 2 * kOperationWait) << "the store waited longer than a whole operation";
        EXPECT_EQ(stored(c), before);
        EXPECT_TRUE(port.DialogsAsked().isEmpty()) << port.DialogsAsked().join(',').toStdString();
        EXPECT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();
        EXPECT_FALSE(list->IsEditing());
        row = rowOfId(view, c.id);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->GetItemText(row, pos), shown) << "the row shows the file, not what was typed";

        // The other computer is done: the same edit is stored, without a box.
        EXPECT_EQ(release(), 0) << other->Output().toStdString();
        port.Clear();
        typeAndStore();
        port.VerifyAllUsed();
        EXPECT_EQ(stored(c), QString::fromUtf8(c.typed));
        EXPECT_FALSE(list->IsEditing());
        EXPECT_TRUE(port.Boxes().isEmpty()) << port.Texts().join('\n').toStdString();

        db()->GetConnection().SetWaitClock(nullptr);
        TearDown();
        SetUp();
    }
}

// A deletion while another process holds the write lock waits as long as a
// store waits (one transaction's wait), then fails as a store does: told once,
// nothing deleted, the row stays. Deleted once the other computer is done.
// From the menu command and by the Delete key, over every list view kind.
struct DeleteCase
{
    const char* name;
    unsigned command;
    long id;
    const char* table;
    int questions;  // the view's own questions before the deletion (each answered "Ja")
};

TEST_F(ListStoreWaitTest, ADeletionUnderAnotherProcesssLockFailsAfterTheStoresWaitAndAsksNothing)
{
    constexpr qint64 kOperationWait = zor::dao::Connection::kBeginWaitMs;
    const DeleteCase cases[] = {
        // A person without entries goes without a question.
        {"players", ID_VIEW_PARTICIPANTS, 108, "Persons", 0},
        {"clubs", ID_VIEW_CLUBS, 6, "Clubs", 0},
        {"classes", ID_VIEW_CLASSES, 13, "Classes", 0},
        // A competition without entries goes without a question too.
        {"competitions", ID_VIEW_COMPETITIONS, 22, "Competitions", 0},
    };
    int number = 100;
    for (const DeleteCase& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? " (key)" : " (command)"));
            ASSERT_TRUE(openWithOther(Journal::Delete, ++number));
            CZorView* view = openView(c.command);
            ASSERT_NE(view, nullptr);
            db()->GetConnection().SetWaitClock(&clock);
            const QString where = QStringLiteral("ID = %1").arg(c.id);
            ASSERT_EQ(zordoctest::CountRows(db(), c.table, where), 1);
            CRepListCtrl* list = view->GetList();
            // The view's questions, each answered "Ja".
            const auto deleteRow = [&] {
                const int row = rowOfId(view, c.id);
                ASSERT_GE(row, 0);
                for (int r = 0; r < list->GetItemCount(); ++r)
                    list->SetItemState(r, r == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
                for (int q = 0; q < c.questions; ++q)
                    port.AnswerDialogBy(QStringLiteral("CMsgBox"), [](QVariantMap&) { return IDYES; });
                started = clock.Now();
                if (byKey) {
                    list->setFocus();
                    QTest::keyClick(list, Qt::Key_Delete);
                } else {
                    view->OnRecordDelete();
                }
                QCoreApplication::processEvents();
            };
            holdLock();

            qint64 waited = -1;
            port.Clear();
            expectFailure(IDS_LISTVIEW_DELETE_FAILED, waited);
            deleteRow();
            port.VerifyAllUsed();
            EXPECT_GE(waited, kOperationWait);
            EXPECT_LT(waited, 2 * kOperationWait) << "the deletion waited longer than a store";
            EXPECT_EQ(zordoctest::CountRows(db(), c.table, where), 1) << "nothing deleted";
            EXPECT_GE(rowOfId(view, c.id), 0) << "the row stays";
            EXPECT_EQ(port.Boxes().size(), 1) << port.Texts().join('\n').toStdString();
            EXPECT_EQ(port.DialogsAsked().size(), c.questions) << port.DialogsAsked().join(',').toStdString();

            EXPECT_EQ(release(), 0) << other->Output().toStdString();
            port.Clear();
            deleteRow();
            port.VerifyAllUsed();
            EXPECT_EQ(zordoctest::CountRows(db(), c.table, where), 0) << "deleted once the other computer was done";
            EXPECT_LT(rowOfId(view, c.id), 0);
            EXPECT_TRUE(port.Boxes().isEmpty()) << port.Texts().join('\n').toStdString();

            db()->GetConnection().SetWaitClock(nullptr);
            TearDown();
            SetUp();
        }
    }
}

}  // namespace liststorewait
