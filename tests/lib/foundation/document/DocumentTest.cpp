// The document/view core, the document base's life (title rules, getters and
// setters), version texts, hints and their publication to other instances.

#include "DocumentTestUtil.h"
#include "dao/DaoTransaction.h"

#include "foundation/document/HintObject.h"
#include "foundation/util/Registry.h"
#include "foundation/lists/TableFieldList.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/appbase/ZorLibApp.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "foundation/document/FileUpgrade.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace doctest;
using zortest::Expect;

namespace {
// Only a document tells its views; this one does so when the test says.
class TellingDocument : public CDocument
{
public:
    using CDocument::UpdateAllViews;
};
}  // namespace

// Views stand in the order of their AddView calls, and the sender is handed to the receivers, so
// b's own update reaches a and c with b named as its source.
TEST(DocumentView, ViewsInOrderAndEveryOneButTheSenderIsUpdated)
{
    TellingDocument doc;
    // A document with this flag set deletes itself on closing, as the closing test further down
    // shows. This one lives on the stack, so the flag has to be off.
    doc.m_bAutoDelete = false;
    CClubsView a;
    CCallGamesView b;
    CClubsView c;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    doc.AddView(&b);  // already there: stays in its place
    ASSERT_EQ(doc.GetViews(), (QList<CViewBase*>{&a, &b, &c}));
    EXPECT_EQ(b.GetDocument(), &doc);

    CHintObject hint(7, 2);
    doc.UpdateAllViews(&b, 0x44, &hint);
    ASSERT_EQ(a.updates.size(), 1);
    EXPECT_TRUE(b.updates.isEmpty());
    EXPECT_EQ(a.updates[0].sender, &b);
    EXPECT_EQ(a.updates[0].hint, 0x44);
    EXPECT_EQ(a.updates[0].name, 7);
    EXPECT_EQ(c.updates[0].subname, 2);

    // A view that closes another while it is updated: the closed one is not reached.
    a.onUpdate = [&] { doc.RemoveView(&c); };
    // With no sender b is no longer skipped and gets its first update. c stays at the one from the
    // round before, because a comes earlier in the order and its callback removes c before its
    // turn. The walk therefore has to cope with a list that shrinks while it runs.
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(b.updates.size(), 1);
    EXPECT_EQ(c.updates.size(), 1);
    EXPECT_EQ(c.GetDocument(), nullptr);
}

TEST(DocumentView, ViewsWithoutWindowsAreServedAlike)
{
    // Derives from the widget-free base alone, so the document can only rely on what CViewBase
    // offers. It records hints and ignores the sender and the object.
    struct PlainView : CViewBase
    {
        QList<long> hints;
        void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    };
    TellingDocument doc;
    doc.m_bAutoDelete = false;
    PlainView plain;
    CClubsView window;
    doc.AddView(&plain);
    doc.AddView(&window);
    // The initial update arrives through OnUpdate with hint 0, which is the first entry of the
    // list checked below. The 5 is missing there because plain itself is the sender of that round.
    plain.OnInitialUpdate();
    doc.UpdateAllViews(&window, 3);
    doc.UpdateAllViews(&plain, 5);
    EXPECT_EQ(plain.hints, (QList<long>{0, 3}));
    ASSERT_EQ(window.updates.size(), 1);
    EXPECT_EQ(window.updates[0].sender, &plain);
    EXPECT_EQ(doc.GetView<PlainView>(), &plain);
    {
        // Declared after the document and in a narrower scope, so its destructor runs while the
        // document is alive and can take the view out of the list.
        PlainView gone;
        doc.AddView(&gone);
        EXPECT_EQ(doc.GetViewCount(), 3);
    }
    EXPECT_EQ(doc.GetViews(), (QList<CViewBase*>{&plain, &window}));  // a view leaves as it goes
}

// The names come from the object's real class, not from the type of the reference it is seen
// through. The base name is that of the direct base class.
TEST(DocumentView, RunTimeClassNamesAreTheClassNames)
{
    CCallGamesView games;
    EXPECT_STREQ(games.GetRuntimeClassName(), "CCallGamesView");
    EXPECT_STREQ(games.GetBaseClassName(), "CCallMatchesView");
    // The document sees the view through its widget-free base: the same names.
    const CViewBase& seen = games;
    EXPECT_STREQ(seen.GetRuntimeClassName(), "CCallGamesView");
    EXPECT_STREQ(seen.GetBaseClassName(), "CCallMatchesView");
}

TEST(DocumentView, ViewsLeaveTheirDocumentAndTheDocumentItsViews)
{
    CDocument doc;
    doc.m_bAutoDelete = false;
    auto view = std::make_unique<CClubsView>();
    CClubsView other;
    doc.AddView(view.get());
    doc.AddView(&other);
    // Destroying a view takes it out of its document's list; otherwise the list would keep a
    // dangling pointer for the next update.
    view.reset();
    EXPECT_EQ(doc.GetViews(), QList<CViewBase*>{&other});
    {
        CDocument second;
        // A view belongs to one document at a time: adding it here removes it from the first,
        // whose count drops from 1 to 0.
        second.AddView(&other);  // moves over
        EXPECT_EQ(doc.GetViewCount(), 0);
    }
    // The second document is gone by now while the view lives on, so the document's end must have
    // cleared the view's back pointer.
    EXPECT_EQ(other.GetDocument(), nullptr);
}

TEST(DocumentView, ClosingClosesEveryViewAndDeletesTheDocument)
{
    // QPointer turns null when its object is deleted, which lets the test ask afterwards who
    // survived without touching freed memory.
    QPointer<CDocument> doc = new CDocument;
    QPointer<CClubsView> a = new CClubsView;
    QPointer<CClubsView> b = new CClubsView;
    doc->AddView(a);
    doc->AddView(b);
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->IsModified());
    // Saving needs no file name here; it succeeds and clears the modified flag.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());

    // The shell's closer keeps the first window open (say, a frame that refused).
    struct KeepingFirst : IViewCloser
    {
        CViewBase* keep = nullptr;
        QList<CViewBase*> closed;
        void CloseView(CViewBase* v) override
        {
            // Noted before the delete, so the list also counts views that are gone. After the
            // close only its size may be used, as the pointer to b dangles.
            closed << v;
            if (v != keep)
                delete v;
        }
    } closer;
    closer.keep = a;
    {
        // Puts the test's closer in charge for this block only. The closer is declared outside, so
        // it outlives its registration and its list can still be read afterwards.
        zor::ProgramPart<IViewCloser> inFront(&closer);
        doc->OnCloseDocument();
    }
    const QList<CViewBase*>& closed = closer.closed;
    EXPECT_TRUE(doc.isNull());
    // Both views are asked to close even though the first one stays, so a refusal neither stops
    // the round nor makes the document ask twice.
    EXPECT_EQ(closed.size(), 2);
    ASSERT_FALSE(a.isNull());
    // The kept view outlives its document and must not point to it any more. Nobody else owns it
    // now, hence the delete at the end.
    EXPECT_EQ(a->GetDocument(), nullptr);
    EXPECT_TRUE(b.isNull());
    delete a;
}

TEST(VersionInfo, ParsesUpToFourNumbers)
{
    struct Case
    {
        const char* text;
        int major, minor, build, revision;
    };
    // Empty parts are skipped without taking a place, so "12..3" gives 12 and 3. A part that does
    // not start with a digit counts as 0 but keeps its place, so "11.x.4" gives 11, 0, 4. From
    // "5b" the leading digits count, and a fifth number is ignored.
    const Case cases[] = {
        {"11.7", 11, 7, 0, 0},        {"11.7.2.0", 11, 7, 2, 0}, {"", 0, 0, 0, 0},
        {"12..3", 12, 3, 0, 0},       {".11.9", 11, 9, 0, 0},    {"11.x.4", 11, 0, 4, 0},
        {"10.5b.1 alt", 10, 5, 1, 0}, {"1.2.3.4.5", 1, 2, 3, 4}, {"Version", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The second argument is not part of the text; it is passed through as the tourney kind,
        // even when the text is empty.
        const VersionInfo v = VersionInfo::Parse(QString::fromUtf8(c.text), 3);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.build, c.build) << c.text;
        EXPECT_EQ(v.revision, c.revision) << c.text;
        EXPECT_EQ(v.tourneyKind, 3);
    }
    // The major number decides first: 12.0 is not below 11.7 although 0 is less than 7, and 10.9
    // is below 11.3 although 9 is greater than 3.
    EXPECT_TRUE(VersionInfo::Parse("11.6").IsBelow(11, 7));
    EXPECT_FALSE(VersionInfo::Parse("12.0").IsBelow(11, 7));
    EXPECT_TRUE(VersionInfo::Parse("10.9").IsBelow(11, 3));
    // The queries count as up to date from 11.7 on, that version included.
    EXPECT_FALSE(CFileUpgrade::QueriesAreUpdateToDate(VersionInfo::Parse("10.9")));
    EXPECT_FALSE(CFileUpgrade::QueriesAreUpdateToDate(VersionInfo::Parse("11.6")));
    EXPECT_TRUE(CFileUpgrade::QueriesAreUpdateToDate(VersionInfo::Parse("11.7")));
    EXPECT_TRUE(CFileUpgrade::QueriesAreUpdateToDate(VersionInfo::Parse("12.0")));
}

TEST(TableFieldList, PairsAreFoundWithoutRegardToCase)
{
    CTableFieldList list;
    list.Insert("Klassen", "Name");
    list.Insert("Spieler", "Straße");
    EXPECT_EQ(list.GetHeadline(), "Table;Field");
    EXPECT_EQ(list.GetEntry(1), "Spieler;Straße");
    // The result is the zero-based position in insertion order, or -1 when no pair matches. Table
    // and field must both match over their whole length, so "Name2" does not find "Name".
    EXPECT_EQ(list.FindEntry("KLASSEN", "name"), 0);
    EXPECT_EQ(list.FindEntry("spieler", "STRASSE"), -1);  // "ß" is not "ss"
    EXPECT_EQ(list.FindEntry("Spieler", "STRAßE"), 1);
    EXPECT_EQ(list.FindEntry("Klassen", "Name2"), -1);
}

namespace {

// Gives each test a fresh tournament file with one configuration record, and a scripted user
// interface that keeps the window title, the wait cursor depth and the message boxes for checking.
class OpenDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = zortest::NewTournamentFile(QStringLiteral("Test.zorx"));
        CDaoDatabase db;
        db.Open(path);
        // Only version and kind are filled. The other fields stay null, which the getter test
        // relies on when it expects a team kind of 0.
        AddRow(db, "Configuration", {{"Version", COleVariant("12.0.0.0")}, {"TourneyKind", COleVariant(4L)}});
        db.Close();
    }

    zortest::ScriptedUiPort ui;
    QString path;
};

}  // namespace

TEST_F(OpenDocumentTest, TitleOfTheMainWindowFollowsTheOpenFile)
{
    struct Case
    {
        const char* before;
        const char* open;
        const char* closed;
    };
    // The title is cut at the first hyphen and the blanks before it are trimmed, then " - " and
    // the file name are added. "Zor  -Turnier - x" thus becomes "Zor - Test.zorx", and closing
    // leaves "Zor". Text left by an earlier file never piles up.
    const Case cases[] = {
        {"Name - Other.zorx", "Name - Test.zorx", "Name"},
        {"Name", "Name - Test.zorx", "Name"},
        {"Zor  -Turnier - x", "Zor - Test.zorx", "Zor"},
    };
    for (const Case& c : cases) {
        ui.SetMainWindowTitle(QString::fromUtf8(c.before));
        auto* doc = new CTestDocument;
        // The document is on the heap and must delete itself in OnCloseDocument; the QPointer
        // below proves that it did.
        doc->m_bAutoDelete = true;
        QPointer<CZorDocument> alive = doc;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        EXPECT_EQ(ui.MainWindowTitle(), QString::fromUtf8(c.open));
        // Every wait cursor begun during the opening has been ended again.
        EXPECT_EQ(ui.WaitCursorDepth(), 0);
        EXPECT_EQ(doc->GetFileName(), "Test.zorx");
        EXPECT_EQ(doc->GetDatabasePath(), path);
        EXPECT_EQ(doc->GetUpdatePath(), path);
        EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_INDIVIDUAL);
        EXPECT_FALSE(doc->IsClosing());
        doc->OnCloseDocument();
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(ui.MainWindowTitle(), QString::fromUtf8(c.closed));
    }
}

TEST_F(OpenDocumentTest, AFailedOpenLeavesNoDatabase)
{
    auto doc = std::make_unique<CTestDocument>();
    // The expected box is announced before the call that raises it. The folder in the path does
    // not exist, so the engine refuses with 3051.
    ui.ExpectBox(Expect::Text("(3051)"));
    EXPECT_FALSE(doc->OnOpenDocument(zortest::TempRoot() + "/fehlt/Nichts.zorx"));
    EXPECT_EQ(doc->GetDatabase(), nullptr);
    EXPECT_EQ(doc->GetTourneySet(), nullptr);
    EXPECT_TRUE(doc->GetDatabasePath().isEmpty());
    ASSERT_EQ(ui.Boxes().size(), 1);  // the engine's message
    EXPECT_TRUE(ui.Texts()[0].contains("(3051)")) << ui.Texts()[0].toStdString();
    doc.reset();  // nothing to close
}

// The opening returns why the engine refused a file, for the caller to add its note; a file that
// opens returns no error.
TEST_F(OpenDocumentTest, OpeningReturnsTheEnginesRefusal)
{
    CTestDocument doc;
    ui.ExpectBox(Expect::Text("(3051)"));
    const auto refused = doc.OpenFile(zortest::TempRoot() + "/fehlt/Nichts.zorx");
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.engineError, 3051);
    // The same document object can open another file after a refusal, and the earlier error does
    // not stick to the new result.
    const auto opened = doc.OpenFile(zortest::NewTournamentFile());
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(opened.engineError, 0);
    doc.CloseDatabase();
}

TEST_F(OpenDocumentTest, ConfigurationGettersAndSetters)
{
    CTestDocument doc;
    // Without a configuration set: defaults, and only the kind member changes.
    EXPECT_EQ(doc.GetTablesPerMatch(), 1);
    EXPECT_EQ(doc.GetTeamKind(), 0);
    doc.SetTeamKind(2);
    // The kind is kept in the document itself, so it can be set before a file is open. The team
    // kind of 2 set just before is lost: after the opening the getter reads 0 from the record.
    doc.SetTourneyKind(TOURNEY_KIND_TEAM);
    EXPECT_EQ(doc.GetTourneyKind(), TOURNEY_KIND_TEAM);

    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetTeamKind(), 0);  // null
    struct Case
    {
        int stored;
        int expected;
    };
    // Values below 1 read back as 1, so a match has at least one table. The loop ends with 1 on
    // purpose of order: that is the value looked for in the file at the end.
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{2, 2}, Case{1, 1}}) {
        doc.SetTablesPerMatch(c.stored);
        EXPECT_EQ(doc.GetTablesPerMatch(), c.expected) << c.stored;
    }
    doc.SetTeamKind(1);
    doc.SetSwitzerRules(0x15);
    doc.SetTourneyKind(TOURNEY_KIND_TEAM);
    EXPECT_EQ(doc.GetTeamKind(), 1);
    EXPECT_EQ(doc.GetTourneyKind(), TOURNEY_KIND_TEAM);

    // The version numbers come from the file, and the kind is the 3 that SetTourneyKind has just
    // stored in place of the 4 written by the fixture.
    const VersionInfo v = doc.GetTourneyFileVersion();
    EXPECT_EQ(v.major, 12);
    EXPECT_EQ(v.tourneyKind, 3);
    doc.CloseDatabase();

    // A second connection reads the record after the document has closed its own, so the values
    // checked are those in the file and not ones cached in the document.
    CDaoDatabase db;
    db.Open(path);
    const Row row = ReadRows(db, "Configuration", "Version").value(0);
    EXPECT_EQ(row["TablesPerMatch"].ToLong(), 1);
    EXPECT_EQ(row["TeamKind"].ToLong(), 1);
    EXPECT_EQ(row["SwitzerRules"].ToLong(), 0x15);
    EXPECT_EQ(row["TourneyKind"].ToLong(), 3);
    // The version of a file without configuration record is all zero.
    CDaoDatabase empty;
    const QString blank = zortest::NewTournamentFile("Leer.zorx");
    empty.Open(blank);
    const VersionInfo none = CFileUpgrade::ReadVersion(&empty);
    EXPECT_EQ(none.major + none.minor + none.build + none.revision + none.tourneyKind, 0);
}

TEST_F(OpenDocumentTest, HintsReachTheOtherViewsAndGetView)
{
    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView first;
    CCallGamesView games;
    CClubsView second;
    doc.AddView(&first);
    doc.AddView(&games);
    doc.AddView(&second);
    // By type, in view order; a view of a derived class is one of its base.
    EXPECT_EQ(doc.GetView<CClubsView>(), &first);
    EXPECT_EQ(doc.GetView<CCallGamesView>(), &games);
    EXPECT_EQ(doc.GetView<CCallMatchesView>(), &games);
    EXPECT_EQ(doc.GetView<CView>(), &first);
    CTestDocument none;
    EXPECT_EQ(none.GetView<CClubsView>(), nullptr);

    CHintObject competition(12, 0);
    // No transaction is open, so the views are told at once. The third argument is the sender,
    // which is left out.
    doc.AnnounceChange(0x4, &competition, &first);
    EXPECT_TRUE(first.updates.isEmpty());
    ASSERT_EQ(games.updates.size(), 1);
    EXPECT_EQ(games.updates[0].name, 12);
    // Hint 0, or a caller that refreshed its own views: nobody here is updated.
    doc.AnnounceChange(0);
    doc.AnnounceChange(0x4, nullptr, nullptr, true);
    // Still the single update from the first announcement: neither of the two calls above added
    // one.
    EXPECT_EQ(second.updates.size(), 1);
    // The channel does not listen: nothing was published.
    EXPECT_TRUE(doc.hintsPublished.isEmpty());

    // The hint is written as eight hexadecimal digits, the name in decimal. A subname of 0 is left
    // out, and without an object both are missing. A name of 0 is still written when a subname
    // follows, as in the next command.
    EXPECT_EQ(doc.Updates().ConstructUpdateCommand(0x10004, &competition),
              QStringLiteral("Update -file \"%1\" -hint 00010004 -name 12").arg(path));
    CHintObject sub(0, 5);
    EXPECT_EQ(doc.Updates().ConstructUpdateCommand(0x4, &sub),
              QStringLiteral("Update -file \"%1\" -hint 00000004 -name 0 -subname 5").arg(path));
    EXPECT_EQ(doc.Updates().ConstructUpdateCommand(0, nullptr),
              QStringLiteral("Update -file \"%1\" -hint 00000000").arg(path));

    // An object with name 0 yields no pointer, even though its subname is 5; one with name 12
    // yields itself.
    EXPECT_EQ(competition.GetObjectPtr(), &competition);
    EXPECT_EQ(sub.GetObjectPtr(), nullptr);
    sub = competition;
    EXPECT_EQ(sub.subname, 0);
    sub.Init();
    EXPECT_EQ(sub.name, 0);
}

TEST_F(OpenDocumentTest, ReceivedUpdatesReReadTheConfigurationAndUpdateEveryView)
{
    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView view;
    doc.AddView(&view);
    // Another instance changes the configuration record.
    {
        CDaoDatabase db;
        db.Open(path);
        CTourneySet set(nullptr, &db);
        set.Open();
        set.Edit();
        set.m_TeamKind = 2;
        set.Update();
    }
    // The document still shows the record as it read it on opening; a change made through another
    // connection is not seen until an update arrives.
    EXPECT_EQ(doc.GetTeamKind(), 0);
    doc.ReplayUpdate(QStringLiteral("Update -file \"x\" -hint 00000200 -send PC/1"));
    EXPECT_EQ(doc.GetTeamKind(), 2);
    doc.ReplayUpdate(QStringLiteral("Update -file \"x\" -hint 00000004 -name 0 -subname 5"));
    // The hint is read as hexadecimal. 80000000 lies just above the signed 32-bit range and is
    // capped to 7FFFFFFF instead of turning negative.
    doc.ReplayUpdate(QStringLiteral("Update -hint 80000000"));
    ASSERT_EQ(view.updates.size(), 3);
    EXPECT_EQ(view.updates[0].sender, nullptr);
    EXPECT_EQ(view.updates[0].hint, 0x200);
    EXPECT_FALSE(view.updates[0].withObject);
    // The second line has name 0 but does carry a name and a subname, so the views get an object;
    // the first line carries neither and they get none.
    EXPECT_TRUE(view.updates[1].withObject);
    EXPECT_EQ(view.updates[1].subname, 5);
    EXPECT_EQ(view.updates[2].hint, 0x7FFFFFFF);
}

namespace {
// Lets a test choose which document counts as the active one, and change that between queueing a
// received line and replaying it.
class ActiveApp : public CZorLibApp
{
public:
    CUpdateTarget* GetActiveUpdateTarget() const override { return active; }
    CUpdateTarget* active = nullptr;
};
}  // namespace

TEST_F(OpenDocumentTest, ChangesArePublishedAndReplayedOnTheMatchingDocument)
{
    nettest::UseLoopback();
    CRegistry().WriteProfileInt("Communication", "DelayTime", 60000);
    const QList<int> ports = nettest::FreePorts(2);
    ActiveApp app;
    ASSERT_TRUE(app.StartUdpCommunication(&ports));
    // A listener of the second port stands for the other instance.
    nettest::TestChannel other(QStringLiteral("OTHER/2"));
    const QList<int> otherPort{ports[1]};
    ASSERT_TRUE(other.Create(&otherPort));
    ASSERT_TRUE(other.Listen());

    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView sender;
    doc.AddView(&sender);
    // A name above 65535 has to get through the command text undamaged.
    CHintObject competition(300012, 4);
    doc.AnnounceChange(0, &competition, &sender);
    EXPECT_EQ(doc.hintsPublished, QList<long>{0});  // a hint of 0 goes out too
    QString line;
    // Start messages may reach the listener first and are skipped until the update line comes.
    do {
        line = nettest::Next(other);
    } while (line.startsWith("Started"));
    // The command carries 10000 (hexadecimal) on top of the announced hint, here 0, while
    // hintsPublished holds the plain hint. Only the beginning is compared, since more may follow
    // the subname.
    ASSERT_TRUE(line.startsWith(QStringLiteral("Update -file \"%1\" -hint 00010000 -name 300012 -subname 4").arg(path)))
        << line.toStdString();

    // Received with another folder: the file name decides; the line is replayed
    // on this document even when another window is active by then.
    const QString received =
        QStringLiteral("Update -file \"Z:\\\\Turniere\\\\Test.zorx\" -hint 00000008 -name 7 -send B/9");
    const QString other1 = zortest::NewTournamentFile("Anderes.zorx");
    CTestDocument second;
    ASSERT_TRUE(second.OnOpenDocument(other1));
    CClubsView secondView;
    second.AddView(&secondView);
    app.active = &second;
    // The active document has Anderes.zorx open, so the file name does not match and the line is
    // refused rather than queued.
    EXPECT_FALSE(app.QueueReceivedUpdate(received, "Z:\\Turniere\\Test.zorx"));
    app.active = &doc;
    EXPECT_TRUE(app.QueueReceivedUpdate(received, "Z:\\Turniere\\Test.zorx"));
    app.active = &second;
    // The target was fixed when the line was queued, while doc was active. Making the second
    // document active since then must not redirect the replay.
    app.GetUpdateReplayQueue()->FireAll();
    // This one update is the replayed line. The view's own announcement never came back to it, as
    // it was the sender.
    ASSERT_EQ(sender.updates.size(), 1);
    EXPECT_EQ(sender.updates[0].hint, 8);
    EXPECT_EQ(sender.updates[0].name, 7);
    EXPECT_TRUE(secondView.updates.isEmpty());
    app.ExitInstance();
}

// A write announces inside its transaction: the views hear it once, when the
// outermost guard commits, nothing after a rollback; the other instance
// (here a second document on the same file) hears it through the channel.
TEST_F(OpenDocumentTest, AnnouncedChangesGoOutOnceWhenTheTransactionCommits)
{
    nettest::UseLoopback();
    CRegistry().WriteProfileInt("Communication", "DelayTime", 60000);
    const QList<int> ports = nettest::FreePorts(2);
    ActiveApp app;
    ASSERT_TRUE(app.StartUdpCommunication(&ports));
    nettest::TestChannel other(QStringLiteral("OTHER/2"));
    const QList<int> otherPort{ports[1]};
    ASSERT_TRUE(other.Create(&otherPort));
    ASSERT_TRUE(other.Listen());

    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView sender;
    CClubsView view;
    doc.AddView(&sender);
    doc.AddView(&view);
    CTestDocument second;
    ASSERT_TRUE(second.OnOpenDocument(path));
    CClubsView secondView;
    second.AddView(&secondView);

    {
        // The guard leaves its block without Commit, which rolls back and discards the
        // announcement along with the write.
        CDaoTransaction trans(doc.GetDatabase());
        doc.AnnounceChange(hint::Clubs, nullptr, &sender);
    }
    EXPECT_TRUE(view.updates.isEmpty()) << "rolled back: nothing to tell";
    EXPECT_TRUE(doc.hintsPublished.isEmpty());

    {
        CDaoTransaction trans(doc.GetDatabase());
        doc.AnnounceChange(hint::Clubs, nullptr, &sender);
        CHintObject competition(12, 3);
        {
            // Committing an inner guard only passes its announcements on to the outer one; nothing
            // goes out yet.
            CDaoTransaction inner(doc.GetDatabase());
            doc.AnnounceChange(hint::Participants, &competition, &sender);
            inner.Commit();
        }
        {
            // This guard is dropped without Commit, so its Games hint vanishes while the
            // announcements around it survive.
            CDaoTransaction dropped(doc.GetDatabase());
            doc.AnnounceChange(hint::Games, &competition, &sender);
        }
        EXPECT_TRUE(view.updates.isEmpty()) << "not before the commit";
        trans.Commit();
    }
    ASSERT_EQ(view.updates.size(), 1);
    // The hints of the surviving announcements are joined bit by bit into one update.
    EXPECT_EQ(view.updates[0].hint, hint::Clubs | hint::Participants);
    EXPECT_EQ(view.updates[0].sender, &sender);
    // The Clubs announcement had no object, so the competition named by the inner guard stands for
    // the whole commit.
    EXPECT_EQ(view.updates[0].name, 12);
    EXPECT_TRUE(sender.updates.isEmpty()) << "the sending view refreshed itself";
    EXPECT_EQ(doc.hintsPublished, QList<long>{hint::Clubs | hint::Participants}) << "published once";

    QString line;
    do {
        line = nettest::Next(other);
    } while (line.startsWith("Started"));
    ASSERT_TRUE(line.startsWith(QStringLiteral("Update -file \"%1\" -hint 0001000c -name 12 -subname 3").arg(path)))
        << line.toStdString();
    app.active = &second;
    EXPECT_TRUE(app.QueueReceivedUpdate(line, path));
    app.GetUpdateReplayQueue()->FireAll();
    ASSERT_EQ(secondView.updates.size(), 1);
    // The replayed hint may still hold the bit added for sending, so only the lower 16 bits are
    // compared.
    EXPECT_EQ(secondView.updates[0].hint & 0xFFFF, hint::Clubs | hint::Participants);
    EXPECT_EQ(secondView.updates[0].name, 12);

    // Outside a transaction the write is done: told at once.
    doc.AnnounceChange(hint::Tourney);
    ASSERT_EQ(view.updates.size(), 2);
    EXPECT_EQ(view.updates[1].hint, hint::Tourney);
    // This announcement named no sender, so the view that was skipped before is now told as well.
    EXPECT_EQ(sender.updates.size(), 1);
    app.ExitInstance();
}

// One commit that announces several changes: a view that shows one competition
// (a draw sheet: refreshed when the object names none or its own) hears every
// change that may concern it.
TEST_F(OpenDocumentTest, ACommitOfSeveralCompetitionsRefreshesTheViewsOfEach)
{
    struct Announced
    {
        long hint;
        long name;  // -1: no hint object
        long subname;
    };
    struct Case
    {
        const char* what;
        QList<Announced> announced;
        long name;
        long subname;
    };
    // One update has room for one object, so differing ones are widened: 12/3 and 12/4 become
    // 12/0, all groups of 12, and 12 with 15 becomes 0, any competition. Once widened it stays so,
    // even if 12 comes again. A change without object widens a competition announced before it,
    // but one that comes first leaves the later name standing.
    const Case cases[] = {
        {"one competition", {{hint::Games, 12, 3}}, 12, 3},
        {"the same competition twice", {{hint::Games, 12, 3}, {hint::Results, 12, 3}}, 12, 3},
        {"two groups of one competition", {{hint::Games, 12, 3}, {hint::Games, 12, 4}}, 12, 0},
        {"two competitions", {{hint::Games, 12, 3}, {hint::Games, 15, 0}}, 0, 0},
        {"three, the last like the first", {{hint::Games, 12, 0}, {hint::Games, 15, 0}, {hint::Games, 12, 0}}, 0, 0},
        {"a competition, then a change of any", {{hint::Games, 12, 0}, {hint::Games, -1, 0}}, 0, 0},
        {"a change without object, then a competition", {{hint::Clubs, -1, 0}, {hint::Games, 12, 0}}, 12, 0},
    };
    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView view;
    doc.AddView(&view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view serves all cases, so its record is emptied to count the updates of one commit.
        view.updates.clear();
        {
            CDaoTransaction trans(doc.GetDatabase());
            for (const Announced& a : c.announced) {
                // The object dies at the end of each round, before the commit, so the announcement
                // has to keep the name and subname, not the pointer.
                CHintObject object(a.name, a.subname);
                doc.AnnounceChange(a.hint, a.name < 0 ? nullptr : &object);
            }
            trans.Commit();
        }
        ASSERT_EQ(view.updates.size(), 1);
        EXPECT_EQ(view.updates[0].name, c.name);
        EXPECT_EQ(view.updates[0].subname, c.subname);
        for (const Announced& a : c.announced) {
            // The rule of a draw sheet: 0 concerns every sheet, another name only its own.
            // Announcements without an object name no sheet and pass unchecked.
            const bool refreshes = view.updates[0].name == 0 || view.updates[0].name == a.name;
            EXPECT_TRUE(a.name < 0 || refreshes) << "the sheet of competition " << a.name;
        }
    }
}

// A command of several commits holds the updates: the views hear them once
// when its scope ends; what is held can be let out early (before a dialog
// that shows it) and the hold goes on.
TEST_F(OpenDocumentTest, HeldUpdatesGoOutOnceAndCanBeLetOutEarly)
{
    CTestDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CClubsView view;
    doc.AddView(&view);
    {
        CUpdatesHeld held(&doc);
        // Two separate commits, each of which would send its own update if nothing held them.
        for (const long word : {hint::Games, hint::Results}) {
            CDaoTransaction trans(doc.GetDatabase());
            doc.AnnounceChange(word);
            trans.Commit();
        }
        EXPECT_TRUE(view.updates.isEmpty()) << "held";
        // Sends what has gathered so far as one joined update and empties the store, so the end of
        // the scope does not repeat Games and Results.
        doc.Updates().PublishHeldUpdates();
        ASSERT_EQ(view.updates.size(), 1);
        EXPECT_EQ(view.updates[0].hint, hint::Games | hint::Results);
        // No transaction is open, so this would normally be told at once; the hold applies to such
        // announcements too.
        doc.AnnounceChange(hint::Competitions);
        EXPECT_EQ(view.updates.size(), 1) << "still held";
    }
    // The end of the hold's scope sent the remaining hint without any further call.
    ASSERT_EQ(view.updates.size(), 2);
    EXPECT_EQ(view.updates[1].hint, hint::Competitions);
}
