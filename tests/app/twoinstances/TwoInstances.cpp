/*
 * Drives two running instances of the program that talk over a UDP channel. The test process, A,
 * calls the step functions directly; a child process, B, receives them as commands. Each command
 * goes into a numbered step file, B carries it out and writes the answer file of the same number,
 * with a status line first and data after it. Both sides count from 0, so commands run one at a
 * time and in order. B reports its start after it has tried to join the channel, and it ends on
 * the quit step that the destructor of SecondInstance sends.
 */
#include "TwoInstances.h"

#include "games/teammatch/MatchSheetRequest.h"
#include "games/teammatch/ui/MatchSheetDlg.h"
#include "games/ui/MatchesView.h"
#include "players/ClassClubAssignment.h"
#include "players/PlayerDataRequests.h"
#include "players/ui/PlayersView.h"
#include "ResourceIds.h"

#include "foundation/controls/Checkbox.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/util/Registry.h"
#include "registry/RegStore.h"
#include "ui/Dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace twoinstances {

namespace {

using daythrough::DayDriver;

// A wait that never ends would hold the whole test run: past this the step fails.
constexpr int kGiveUpMs = 60000;

// Parts a command from its arguments in a step file. Nothing is escaped, so an argument must not
// contain a tab.
const QString kSep = QStringLiteral("\t");

// Reads what mapText writes: "12=3|15=4" gives 12 with "3" and 15 with "4". Only the first equals
// sign splits, so a value may contain more of them, but not a "|". An item without one is taken
// whole as the ID, with an empty value.
void mapInto(QMap<long, QString>& to, const QString& line)
{
    for (const QString& item : line.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        to.insert(item.left(eq).toLong(), eq < 0 ? QString() : item.mid(eq + 1));
    }
}

// QMap runs in key order, so equal lists give equal text whatever order the rows were seen in.
QString mapText(const QMap<long, QString>& from)
{
    QStringList items;
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        items << QStringLiteral("%1=%2").arg(QString::number(it.key()), it.value());
    return items.join(QLatin1Char('|'));
}

// Gives -1 for a missing view as well as for an ID that is not listed, so one check of the row
// covers both.
int rowOf(CMatchesView* view, long id)
{
    return view ? int(view->RowIDs().indexOf(id)) : -1;
}

}  // namespace

// One line per list, in a fixed order. An empty list still takes its line, which is how Parse
// tells the three apart.
QString ListsSeen::Text() const
{
    return QStringList{mapText(callable), mapText(current), mapText(finished)}.join(QLatin1Char('\n'));
}

// Text of fewer than three lines, such as the empty answer of a step that timed out, gives three
// empty lists.
ListsSeen ListsSeen::Parse(const QString& text)
{
    ListsSeen seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() >= 3) {
        mapInto(seen.callable, lines[0]);
        mapInto(seen.current, lines[1]);
        mapInto(seen.finished, lines[2]);
    }
    return seen;
}

// Stores the channel's settings first and starts listening last, so they are in place when the
// channel opens.
void JoinChannel(DayDriver& day, const ChannelSetup& channel)
{
    CRegistry reg;
    QStringList ports;
    // Each port brings its own semicolon, and the join below adds nothing: ports 4001 and 4002
    // become "4001;4002;".
    for (int p : channel.ports)
        ports << QString::number(p) + QLatin1Char(';');
    // The loopback address keeps the updates of the two instances on this machine.
    reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("BroadcastAddress"),
                           QStringLiteral("127.0.0.1"));
    reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"), ports.join(QString()));
    reg.WriteProfileInt(QStringLiteral("Communication"), QStringLiteral("DelayTime"), channel.delayMs);
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), channel.computer);
    ASSERT_TRUE(day.App()->StartUdpCommunication(&channel.ports)) << "the channel listens";
}

void OpenGameLists(DayDriver& day, zortest::ScriptedUiPort& port, const QString& path)
{
    // The answer is scripted before the menu entry is chosen, because the file dialog asks for it
    // while the menu command runs.
    port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Datei öffnen")));
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
    ASSERT_NE(day.Document(), nullptr) << "the file opens";
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
    // The view must be the active one: GameList and the steps built on it look for it there.
    ASSERT_NE(GameList(day, gamelist::Callable), nullptr) << "the game lists open";
    day.Maximize();
}

// Takes the same way as OpenGameLists but ends in the participants view, which TypeIntoPerson,
// ClickPersonBox and SeePersons expect to be active.
void OpenParticipants(DayDriver& day, zortest::ScriptedUiPort& port, const QString& path)
{
    port.AnswerFile(path, zortest::Expect::Text(QStringLiteral("Datei öffnen")));
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
    ASSERT_NE(day.Document(), nullptr) << "the file opens";
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    ASSERT_NE(day.ActiveView<CPlayersView>(), nullptr) << "the participants open";
    day.Maximize();
}

// Types into one cell and leaves the row open for editing. PressReturn is a step of its own, so a
// test can let the other instance act while the edit is pending.
void TypeIntoPerson(DayDriver& day, long id, const QString& heading, const QString& text)
{
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // Rows are found by the person's ID in the item data, since positions may shift with sorting
    // or with updates from the other instance.
    int row = -1;
    for (int r = 0; r < list->GetItemCount() && row < 0; ++r)
        if (long(list->GetItemData(r)) == id)
            row = r;
    ASSERT_GE(row, 0) << "person " << id << " is listed";
    const int column = DayDriver::ColumnOf(list, heading);
    ASSERT_GE(column, 0) << "a column " << heading.toStdString();
    day.EditCell(list, row, column);
    ASSERT_TRUE(list->IsEditing()) << "the row opens";
    day.TypeInCell(list, row, column, text);
}

// Turns a person's check box with a real mouse click and, like TypeIntoPerson, leaves the row
// open.
void ClickPersonBox(DayDriver& day, long id, const QString& heading)
{
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    int row = -1;
    for (int r = 0; r < list->GetItemCount() && row < 0; ++r)
        if (long(list->GetItemData(r)) == id)
            row = r;
    ASSERT_GE(row, 0) << "person " << id << " is listed";
    const int column = DayDriver::ColumnOf(list, heading);
    ASSERT_GE(column, 0) << "a column " << heading.toStdString();
    // Opened at its first cell: a click that opens the row on the box would turn it already.
    day.EditCell(list, row, 0);
    ASSERT_TRUE(list->IsEditing()) << "the row opens";
    const QModelIndex index = list->model()->index(row, column);
    // The lookup below goes by position inside the viewport, so a cell scrolled out of sight would
    // not be found.
    list->scrollTo(index);
    CCheckbox* box = nullptr;
    // childAt gives the innermost widget at the cell's centre, which may be a part of the check
    // box or something around it. So the search first climbs through the parents and, if that
    // finds nothing, looks among the children.
    for (QWidget* w = list->viewport()->childAt(list->visualRect(index).center()); w && !box; w = w->parentWidget())
        box = qobject_cast<CCheckbox*>(w);
    if (!box)
        if (QWidget* at = list->viewport()->childAt(list->visualRect(index).center()))
            box = at->findChild<CCheckbox*>();
    ASSERT_NE(box, nullptr) << "a check box over the cell";
    const bool before = box->IsChecked();
    // Aims at the box itself, since the centre of the whole widget may lie beside it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->BoxRect().center());
    DayDriver::Settle(1);
    ASSERT_NE(box->IsChecked(), before) << "the click turns the box";
}

// The IDs in the order of the rows. Rows with ID 0 are left out, and without an active
// participants view the list is empty.
QStringList SeePersons(DayDriver& day)
{
    QStringList ids;
    auto* view = day.ActiveView<CPlayersView>();
    if (!view)
        return ids;
    CRepListCtrl* list = view->GetList();
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (const long id = long(list->GetItemData(r)); id != 0)
            ids << QString::number(id);
    return ids;
}

// Ends an edit that TypeIntoPerson or ClickPersonBox left open, then lets the events it sets off
// run.
void PressReturn(DayDriver& day)
{
    day.Key(Qt::Key_Return);
    DayDriver::Settle();
}

// Null when no games view is active, which callers have to check.
CMatchesView* GameList(DayDriver& day, gamelist::ListKind kind)
{
    auto* any = day.ActiveView<CMatchesView>();
    return any ? any->ListOf(kind) : nullptr;
}

// Takes down what the three lists show at this moment. A list whose view is missing stays empty
// and looks the same as one without games.
ListsSeen SeeLists(DayDriver& day)
{
    ListsSeen seen;
    // A callable game counts by its presence alone, so its value stays empty; a running game tells
    // its table and a finished one its result.
    const struct
    {
        gamelist::ListKind kind;
        QMap<long, QString>* into;
        int column;  // what the row tells besides its id
    } lists[] = {{gamelist::Callable, &seen.callable, -1},
                 {gamelist::Current, &seen.current, gamelist::ColTable1},
                 {gamelist::Finished, &seen.finished, gamelist::ColResult}};
    for (const auto& list : lists) {
        CMatchesView* view = GameList(day, list.kind);
        if (!view)
            continue;
        const QList<long> ids = view->RowIDs();
        for (int row = 0; row < ids.size(); ++row)
            if (ids[row] > 0)
                list.into->insert(ids[row], list.column < 0 ? QString() : view->CellOf(row, list.column));
    }
    return seen;
}

// Calls a game as a user would, by typing a table number into its row of the callable list and
// pressing Return.
void CallGame(DayDriver& day, long id, int table)
{
    CMatchesView* callable = GameList(day, gamelist::Callable);
    ASSERT_NE(callable, nullptr);
    const int row = rowOf(callable, id);
    ASSERT_GE(row, 0) << "game " << id << " is callable";
    CRepListCtrl* list = callable->GetList();
    // Cells are addressed by their position on screen, which changes when columns are hidden, so
    // the column's number is translated first. A negative position means that it is not shown.
    const int column = callable->GetVisibleColumnPos(gamelist::ColTable1);
    ASSERT_GE(column, 0) << "a table cell";
    day.EditCell(list, row, column);
    ASSERT_TRUE(list->IsEditing()) << "the table cell opens";
    day.TypeInCell(list, row, column, QString::number(table));
    day.Key(Qt::Key_Return);
    DayDriver::Settle();
}

// Types the result, then one set after each Tab, and closes the row with Return. With the sets
// "5", "7" and "9" the keys after the result are Tab 5, Tab 7, Tab 9, Return; without sets Return
// follows at once.
void TypeResult(DayDriver& day, long id, const QString& result, const QStringList& sets)
{
    CMatchesView* current = GameList(day, gamelist::Current);
    ASSERT_NE(current, nullptr);
    const int row = rowOf(current, id);
    ASSERT_GE(row, 0) << "game " << id << " runs";
    CRepListCtrl* list = current->GetList();
    const int column = current->GetVisibleColumnPos(gamelist::ColResult);
    ASSERT_GE(column, 0) << "a result cell";
    day.EditCell(list, row, column);
    ASSERT_TRUE(list->IsEditing()) << "the result cell opens";
    day.TypeInCell(list, row, column, result);
    for (const QString& set : sets) {
        day.Key(Qt::Key_Tab);
        day.Type(set);
    }
    day.Key(Qt::Key_Return);
    DayDriver::Settle();
}

// Decides a team match through its match sheet. What happens in the dialog is handed over first,
// because the sheet opens during the double click further down.
void FinishTeamMatch(DayDriver& day, long id)
{
    CMatchesView* current = GameList(day, gamelist::Current);
    ASSERT_NE(current, nullptr);
    const int row = rowOf(current, id);
    ASSERT_GE(row, 0) << "team match " << id << " runs";
    // Set inside the handler. Without it, a double click that opens nothing would pass, since the
    // checks in the handler would not run at all.
    bool shown = false;
    day.ShowDialog<MatchSheetRequest>([&day, &shown](QWidget* dlg) {
        shown = true;
        auto* sheet = dynamic_cast<CMatchSheetDlg*>(dlg);
        ASSERT_NE(sheet, nullptr);
        CRepListCtrl* games = &sheet->Games();
        QWidget* ok = DayDriver::Control(dlg, IDOK);
        ASSERT_NE(ok, nullptr);
        // The home side wins every game 3:0, typed as a quick typist does ("5" for 11:5).
        const int firstSet = sheet->SetColumn(1);
        // Stops as soon as OK is enabled, which means that the match is decided; the games after
        // that stay empty.
        for (int game = 0; game < games->GetItemCount() && !ok->isEnabled(); ++game) {
            day.EditCell(games, game, firstSet);
            ASSERT_TRUE(games->IsEditing()) << "the set cells of game " << game + 1 << " open";
            day.TypeInCell(games, game, firstSet, QStringLiteral("5"));
            // The first set went in with the opening of the cell, so two more make the three won
            // sets of a game.
            for (int set = 1; set < 3; ++set) {
                day.Key(Qt::Key_Tab);
                day.Type(QStringLiteral("5"));
            }
            day.Key(Qt::Key_Return);
        }
        Shot(day, QStringLiteral("spielbogen"));
        ASSERT_TRUE(ok->isEnabled()) << "the match is decided";
        day.Click(ok);
    });
    day.DoubleClickCell(current->GetList(), row, current->GetVisibleColumnPos(gamelist::ColResult));
    DayDriver::Settle();
    EXPECT_TRUE(shown) << "a double click opens the match sheet";
}

// Goes straight to the document instead of through a view, so it works whichever view is active.
void SetClass(DayDriver& day, long person, long classID)
{
    ASSERT_NE(day.Document(), nullptr);
    CClassClubAssignment(day.Document()).SetClass({person}, classID);
    DayDriver::Settle();
}

// Does nothing unless the environment variable names a folder, so the steps can call it freely.
void Shot(DayDriver& day, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    DayDriver::Settle(2);
    // An open modal dialog is taken in place of the main window; that is how FinishTeamMatch gets
    // a picture of the match sheet.
    QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : day.Frame();
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Looks at A's own lists until the condition holds or the time is up. The waits keep the event
// loop running, without which the updates from B would not arrive. The last lists seen are handed
// out after a timeout too, so the caller can show what was there instead.
bool WaitForLists(DayDriver& day, const std::function<bool(const ListsSeen&)>& seen, ListsSeen* last)
{
    QElapsedTimer clock;
    clock.start();
    ListsSeen now = SeeLists(day);
    while (!seen(now) && clock.elapsed() < kGiveUpMs) {
        QTest::qWait(20);
        now = SeeLists(day);
    }
    if (last)
        *last = now;
    return seen(now);
}

// --- B's side ---------------------------------------------------------------------------

namespace {

QString commandFile(const QString& dir, int n)
{
    return QDir(dir).filePath(QStringLiteral("step-%1.txt").arg(n));
}
QString answerFile(const QString& dir, int n)
{
    return QDir(dir).filePath(QStringLiteral("answer-%1.txt").arg(n));
}

// QSaveFile writes under a temporary name and renames on commit. The other process waits for the
// file to exist, so it must not appear before its text is complete.
void writeWhole(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// A file that cannot be opened reads as empty text, which the callers take as anything but "ok".
QString readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One step of B, its failures caught; the answer's first line is "ok" or the failures.
QString runStep(DayDriver& day, zortest::ScriptedUiPort& port, const QStringList& step)
{
    ::testing::TestPartResultArray failures;
    // Filled by the steps that ask for something, "lists" and "persons"; for the others the data
    // part stays empty.
    QString answer;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        // value() gives an empty string for an argument that was left out, so a short command
        // cannot reach past the end of the list. While the catcher lives, failed checks are
        // collected instead of being reported in this process, where the test would not see them.
        const QString what = step.value(0);
        if (what == QLatin1String("open"))
            OpenGameLists(day, port, step.value(1));
        else if (what == QLatin1String("participants"))
            OpenParticipants(day, port, step.value(1));
        else if (what == QLatin1String("type"))
            TypeIntoPerson(day, step.value(1).toLong(), step.value(2), step.value(3));
        else if (what == QLatin1String("tick"))
            ClickPersonBox(day, step.value(1).toLong(), step.value(2));
        else if (what == QLatin1String("return"))
            PressReturn(day);
        else if (what == QLatin1String("call"))
            CallGame(day, step.value(1).toLong(), step.value(2).toInt());
        else if (what == QLatin1String("result"))
            TypeResult(day, step.value(1).toLong(), step.value(2),
                       step.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts));
        else if (what == QLatin1String("finishteam"))
            FinishTeamMatch(day, step.value(1).toLong());
        else if (what == QLatin1String("expectbox"))
            port.ExpectBox(zortest::Expect::Text(step.value(1)));
        else if (what == QLatin1String("answeryes"))
            port.Answer(IDYES, zortest::Expect::Text(step.value(1)));
        else if (what == QLatin1String("clubparams"))
            port.AnswerDialog<ClubParamRequest>(IDOK);
        else if (what == QLatin1String("setclass"))
            SetClass(day, step.value(1).toLong(), step.value(2).toLong());
        else if (what == QLatin1String("verify"))
            port.VerifyAllUsed();
        else if (what == QLatin1String("shot"))
            Shot(day, step.value(1));
        else if (what == QLatin1String("lists"))
            answer = SeeLists(day).Text();
        else if (what == QLatin1String("persons"))
            answer = SeePersons(day).join(QLatin1Char(' '));
        else if (what != QLatin1String("quit"))
            ADD_FAILURE() << "no such step: " << what.toStdString();
    }
    // Each failure keeps its file and line, so the test in A can point to the check that failed in
    // B.
    QStringList failed;
    for (int i = 0; i < failures.size(); ++i)
        failed << QStringLiteral("%1:%2: %3")
                      .arg(QString::fromUtf8(failures.GetTestPartResult(i).file_name()),
                           QString::number(failures.GetTestPartResult(i).line_number()),
                           QString::fromUtf8(failures.GetTestPartResult(i).message()));
    // A good "persons" step gives "ok", a line break and then "101 102"; Step cuts the two apart
    // at the first break.
    return (failed.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed ") + failed.join(QStringLiteral(" // "))) +
           QLatin1Char('\n') + answer;
}

}  // namespace

// The process of instance B. Its arguments are the exchange folder, the ports parted by commas and
// the delay, in the order in which the constructor of SecondInstance passes them.
ZOR_TEST_CHILD(second_instance)
{
    // A computer of its own: settings of its own (its number among them).
    const QString dir = args.value(0);
    const QString home = QDir(dir).filePath(QStringLiteral("settings"));
    QDir().mkpath(home);
    // Both variables must be set before the settings are first touched; otherwise the reset below
    // would hit the settings that A is using.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("ZOR_MACHINE_CONFIG", QFile::encodeName(home + QStringLiteral("/machine/machine.reg")));
    zortest::ResetSettings();
    ChannelSetup channel;
    for (const QString& p : args.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        channel.ports << p.toInt();
    channel.delayMs = args.value(2).toInt();
    // Must differ from the number A joins with, so that the two count as separate computers.
    channel.computer = 2;

    // Declared outside the block, so the port outlives the driver that works with it.
    zortest::ScriptedUiPort port;
    int code = 0;
    {
        daythrough::DayDriver day(port);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            day.Start();
            JoinChannel(day, channel);
        }
        // Written after the attempt to join, so A sends no step before B listens. Of several
        // failures the first is passed on.
        writeWhole(QDir(dir).filePath(QStringLiteral("started.txt")),
                   failures.size() ? QString::fromUtf8(failures.GetTestPartResult(0).message()) : QStringLiteral("ok"));
        QElapsedTimer idle;
        idle.start();
        for (int n = 0;; ++n) {
            const QString step = commandFile(dir, n);
            // Five times the limit, so 300 seconds: B has to outlast the longer pauses between two
            // steps of a test, yet must not stay behind when the test has died.
            while (!QFile::exists(step) && idle.elapsed() < 5 * kGiveUpMs)
                QTest::qWait(10);
            if (!QFile::exists(step)) {
                code = 2;  // the test is gone
                break;
            }
            const QStringList command = readWhole(step).split(kSep);
            // The answer is written before the loop looks for "quit", because A waits for an
            // answer to that step as well.
            writeWhole(answerFile(dir, n), runStep(day, port, command));
            // The limit is meant for the silence between two steps, not for the whole run.
            idle.restart();
            if (command.value(0) == QLatin1String("quit"))
                break;
        }
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        day.Quit();
    }
    return code;
}

// Starts B and returns when it has reported or the time is up. A start that fails is recorded as a
// test failure, but the object exists all the same.
SecondInstance::SecondInstance(const ChannelSetup& channel)
{
    static int instances = 0;
    // The counter gives each instance of this test process a folder of its own, so their step
    // numbers cannot collide.
    m_dir = QDir(zortest::TempRoot()).filePath(QStringLiteral("instance-b-%1").arg(++instances));
    // Files left by an earlier run must go before the child starts: an old "started.txt" or
    // "answer-0.txt" would be taken for a fresh one.
    QDir(m_dir).removeRecursively();
    QDir().mkpath(m_dir);
    QStringList ports;
    for (int p : channel.ports)
        ports << QString::number(p);
    m_child = std::make_unique<zortest::ChildProcess>(
        QStringLiteral("second_instance"),
        QStringList{m_dir, ports.join(QLatin1Char(',')), QString::number(channel.delayMs)});
    const QString started = QDir(m_dir).filePath(QStringLiteral("started.txt"));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(started) && clock.elapsed() < kGiveUpMs)
        QTest::qWait(10);
    // After a timeout the file is missing and reads as empty, so this fails too and shows what the
    // child printed.
    EXPECT_EQ(readWhole(started), QStringLiteral("ok")) << "instance B starts: " << m_child->Output().toStdString();
}

// Ends B in order and waits for its process. Exit code 0 means that it left on the quit step, 2
// that it had given up waiting for one.
SecondInstance::~SecondInstance()
{
    Step({QStringLiteral("quit")});
    EXPECT_EQ(m_child->Wait(kGiveUpMs), 0) << m_child->Output().toStdString();
}

// Sends one command and waits for its answer. A failure in B becomes a failure of the running
// test, with the command in its message; the data comes back without the status line.
QString SecondInstance::Step(const QStringList& command)
{
    // Counted on even if no answer comes, so a late answer cannot be mistaken for that of the next
    // command.
    const int n = m_next++;
    writeWhole(commandFile(m_dir, n), command.join(kSep));
    const QString answer = answerFile(m_dir, n);
    QElapsedTimer clock;
    clock.start();
    // A's events run meanwhile: its channel hears B's updates.
    while (!QFile::exists(answer) && clock.elapsed() < kGiveUpMs)
        QTest::qWait(5);
    if (!QFile::exists(answer)) {
        ADD_FAILURE() << "instance B gave no answer to " << command.join(QLatin1Char(' ')).toStdString() << ": "
                      << m_child->Output().toStdString();
        return QString();
    }
    const QString text = readWhole(answer);
    const QString status = text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(status, QStringLiteral("ok")) << "instance B, step " << command.join(QLatin1Char(' ')).toStdString();
    // Everything from the second line on, line breaks included, as the text of the three lists
    // needs them.
    return text.section(QLatin1Char('\n'), 1);
}

ListsSeen SecondInstance::Lists()
{
    return ListsSeen::Parse(Step({QStringLiteral("lists")}));
}

// Asks B again and again until the condition holds. The clock is checked between two questions,
// and a question may itself take up to the limit, so with a silent B this can last about two
// minutes.
bool SecondInstance::WaitForPersons(const std::function<bool(const QStringList&)>& seen, QStringList* last)
{
    const auto persons = [this] {
        // Empty parts are skipped, so an empty answer gives an empty list and not a list with one
        // empty ID.
        return Step({QStringLiteral("persons")}).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QElapsedTimer clock;
    clock.start();
    QStringList now = persons();
    while (!seen(now) && clock.elapsed() < kGiveUpMs) {
        QTest::qWait(30);
        now = persons();
    }
    if (last)
        *last = now;
    return seen(now);
}

// The counterpart for B of the free function WaitForLists: each look is a full step through the
// files, hence the longer pause between two of them. A's events run during these waits as well.
bool SecondInstance::WaitForLists(const std::function<bool(const ListsSeen&)>& seen, ListsSeen* last)
{
    QElapsedTimer clock;
    clock.start();
    ListsSeen now = Lists();
    while (!seen(now) && clock.elapsed() < kGiveUpMs) {
        QTest::qWait(30);
        now = Lists();
    }
    if (last)
        *last = now;
    return seen(now);
}

}  // namespace twoinstances
