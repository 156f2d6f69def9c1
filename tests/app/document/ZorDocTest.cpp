// The program's document: a new file and its first configuration record (also
// when two processes open it at once), document kinds, the conversion of
// old-format files, the sums of old files, sender bits, saving the form view,
// and what goes out on the network when a document opens and closes.

#include "DocTestUtil.h"
#include "TestViews.h"

#include "dao/DaoTableDef.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/sets/TourneySet.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QUdpSocket>

using namespace zordoctest;
using namespace doctestviews;

namespace {

// Opens tournament files through CZorDoc and checks what the opening itself does: it fills an
// empty file, works out the document kind, converts old formats and recomputes sums. Many tests
// therefore open a file, change its rows, close it and open it again, since the effect shows only
// at the second opening. The fixture supplies the file path, the scripted user interface and a
// recording set of services. ConvertOpenTest adds a folder with old-format files and the field
// mapping. The last tests follow hints, saving and network messages while documents are open.
class ZorDocTest : public DocTest
{};

TEST_F(ZorDocTest, ANewFileGetsItsFirstRecordWithThePlaceholdersAndToday)
{
    // Stored before opening, to show that the document does not take over a negative value.
    SetProfileInt("Settings", "StartTimeFormat", -4);
    auto doc = Open();
    ASSERT_TRUE(doc);
    EXPECT_EQ(CountRows(doc->GetDatabase(), "Configuration"), 1);
    CTourneySet* set = doc->GetTourneySet();
    ASSERT_TRUE(set && !set->IsEOF());
    EXPECT_EQ(set->m_TourneyTitle, "<Turnier-Titel>");
    EXPECT_EQ(set->m_TourneySubTitle, "<Turnier-Untertitel>");
    EXPECT_EQ(set->m_TourneyCity, "<Turnier-Ort>");
    EXPECT_EQ(set->m_TourneyYear, QString::number(QDate::currentDate().year()));
    // Built from a date alone, so the comparison as numbers also fails if the record holds a time
    // of day.
    const COleDateTime today(QDate::currentDate());
    EXPECT_EQ(double(set->m_TourneyStartDate), double(today));
    EXPECT_EQ(double(set->m_TourneyEndDate), double(today));
    // The kind must be written as 0 and not left NULL; reading a NULL field could look the same in
    // the member.
    EXPECT_FALSE(set->IsFieldNull(&set->m_TourneyKind));
    EXPECT_EQ(set->m_TourneyKind, 0);
    // Everything else as a new record of the table gets it.
    EXPECT_EQ(set->m_Version, "12.0.0.0");
    EXPECT_EQ(set->m_WinSets, 3);
    EXPECT_EQ(set->m_EntryFeeAdults, "0");
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_NONE);
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_ORDINARY);
    EXPECT_EQ(doc->GetStartTimeFormat(), 2);  // a negative setting counts as the default
    EXPECT_EQ(doc->GetBackupBeforeImport(), 1);
    EXPECT_EQ(CZorDoc::GetCurrent(), doc.get());

    // Opened again, the file keeps its one record.
    doc.reset();
    // The first document is gone by now, so this opening finds the record it left and must not add
    // a second.
    doc = Open();
    EXPECT_EQ(CountRows(doc->GetDatabase(), "Configuration"), 1);
}

struct KindCase
{
    int tourneyKind;
    const char* title;
    const char* subtitle;
    const char* type;
    // One Classes row is written for each entry, with the entry as its GroupCode.
    QList<int> classGroups;
    int expected;
};

// A mini championship needs kind 4 and fitting words in title and subtitle, in upper or lower
// case, and the cases accept class groups 10 and 11. With kind 4 a class of group 0 makes the file
// ordinary even though its type reads "offenes Turnier"; with kind 3 that type decides. The type
// is compared with its case, so "Offenes Turnier" is ordinary, and the race types may be followed
// by more text such as a year.
TEST_F(ZorDocTest, EachDocumentKindIsRecognisedWhenTheFileOpens)
{
    const KindCase cases[] = {
        {4, "Mini-Meisterschaften 2024", "Ortsentscheid", "", {}, DOC_KIND_MINI_CHAMPIONSHIP},
        {4, "MINI-Meisterschaften", "Kreisentscheid Nord", "", {10, 11, 10}, DOC_KIND_MINI_CHAMPIONSHIP},
        {4, "mini-turnier", "BEZIRKSENTSCHEID", "", {11}, DOC_KIND_MINI_CHAMPIONSHIP},
        {4, "Mini-Meisterschaften", "Ortsentscheid", "offenes Turnier", {10, 0}, DOC_KIND_ORDINARY},
        {3, "Mini-Meisterschaften", "Ortsentscheid", "", {}, DOC_KIND_ORDINARY},
        {3, "Mini-Meisterschaften", "Ortsentscheid", "offenes Turnier", {}, DOC_KIND_OPEN},
        {4, "Stadtmeisterschaften", "", "offenes Turnier", {}, DOC_KIND_OPEN},
        {4, "Bezirksmeisterschaften", "", "weiterführendes Turnier", {}, DOC_KIND_ADVANCING},
        {4, "Race", "", "BTTV Bavarian TT-Race 2024", {}, DOC_KIND_TT_RACE},
        {4, "Race", "", "bttv bavarian tt-race 2024", {}, DOC_KIND_ORDINARY},
        {4, "Race", "", "BTTV Junior-Race Nord", {}, DOC_KIND_JUNIOR_RACE},
        {4, "Turnier", "", "Offenes Turnier", {}, DOC_KIND_ORDINARY},
    };
    for (const KindCase& c : cases) {
        // A new file for each case, so that no classes or settings of the case before remain.
        path = zortest::NewTournamentFile();
        {
            // The inner block closes the document after the rows are written; the kind under test
            // is found by the second opening.
            auto doc = Open();
            ASSERT_TRUE(doc);
            // An empty subtitle or type is stored as NULL, not as an empty text.
            SetConfig(*doc, {{"TourneyKind", COleVariant(long(c.tourneyKind))},
                             {"TourneyTitle", COleVariant(c.title)},
                             {"TourneySubTitle", *c.subtitle ? COleVariant(c.subtitle) : COleVariant::Null()},
                             {"TourneyType", *c.type ? COleVariant(c.type) : COleVariant::Null()}});
            // Braced lists are evaluated from left to right, so ID takes the number before id++
            // raises it: the first class gets 100001 and the name K1.
            long id = 100001;
            for (int group : c.classGroups)
                AddRow(doc->GetDatabase(), "Classes",
                       {{"ID", COleVariant(id)},
                        {"Name", COleVariant(QStringLiteral("K%1").arg(id++ - 100000))},
                        {"GroupCode", COleVariant(short(group))}});
        }
        auto doc = Open();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->GetTourneyKind(), c.tourneyKind);
        EXPECT_EQ(doc->GetDocKind(), c.expected) << c.title << " / " << c.type;
    }
}

// Runs in a process of its own: args[0] is the tournament file, args[1] the file whose appearance
// is the start signal. The exit code is 0 if the document opened.
ZOR_TEST_CHILD(openTournament)
{
    // Waits for the start signal so that the instances open at the same moment.
    QElapsedTimer t;
    t.start();
    // The short sleep keeps the processes close together once the signal comes; after 20 seconds
    // the child stops waiting and opens anyway.
    while (!QFileInfo::exists(args[1]) && t.elapsed() < 20000)
        QThread::usleep(200);
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    return doc.OnOpenDocument(args[0]) ? 0 : 1;
}

// Three processes find the same file without a configuration record. If looking for the record and
// adding it were not guarded against each other, two of them could both add one, so the test
// repeats the race in three rounds with a fresh file and signal.
TEST_F(ZorDocTest, InstancesOpeningOneFreshFileTogetherAddOneConfigurationRecord)
{
    for (int round = 0; round < 3; ++round) {
        const QString file = zortest::NewTournamentFile(QStringLiteral("Gemeinsam%1.zorx").arg(round));
        const QString go = zortest::TempRoot() + QStringLiteral("/go%1").arg(round);
        QList<std::shared_ptr<zortest::ChildProcess>> children;
        for (int i = 0; i < 3; ++i)
            children << std::make_shared<zortest::ChildProcess>("openTournament", QStringList{file, go});
        // Gives the children time to start and reach their waiting loop before the signal is set.
        QThread::msleep(300);
        // Creating the file is the signal; its content does not matter.
        QFile(go).open(QIODevice::WriteOnly);
        // The records are counted only after all children have ended.
        for (auto& child : children)
            EXPECT_EQ(child->Wait(), 0) << child->Output().toStdString();
        CDaoDatabase db;
        db.Open(file);
        EXPECT_EQ(CountRows(&db, "Configuration"), 1) << "round " << round;
    }
}

// --- Old file formats -------------------------------------------------------

class ConvertOpenTest : public ZorDocTest
{
protected:
    // Starts from an empty folder, because a .zorx file left by an earlier test would bring up the
    // question about an existing target. The two mapping lines belong together by position: Titel
    // becomes TourneyTitle, and TourneyKind has just a star on the old side.
    void SetUp() override
    {
        ZorDocTest::SetUp();
        dir = zortest::TempRoot() + "/old";
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        ASSERT_TRUE(zor::WriteTextFileLines(
            dir + "/mapping.txt", {"Konfiguration;Version;Titel;*", "Configuration;Version;TourneyTitle;TourneyKind"}));
        SetMachineString(QString(), "MapDatabaseFields", dir + "/mapping.txt");
    }

    // Makes an old-format file with one Konfiguration row. It has no column for the kind, so the
    // kind the tests expect after the conversion goes with the extension: individual for .zor,
    // team for .zorm.
    QString MakeOldFile(const QString& name, const QString& title)
    {
        const QString file = dir + "/" + name;
        CDaoDatabase db;
        db.Create(file);
        CDaoTableDef def(&db);
        def.Create("Konfiguration");
        // The fields are added before Append, since DAO does not take a table without fields.
        def.CreateField("Version", dbText, 20, 0);
        def.CreateField("Titel", dbText, 80, 0);
        def.Append();
        def.Close();
        AddRow(&db, "Konfiguration", {{"Version", COleVariant("12.0.0.0")}, {"Titel", COleVariant(title)}});
        // Closed here so that the document can open the file for conversion.
        db.Close();
        return file;
    }

    static QString TitleOf(const QString& file)
    {
        CDaoDatabase db;
        // Opened shared and read-only, as the document may still have the file open.
        db.Open(file, false, true);
        return FieldOf(&db, "Configuration", QString(), "TourneyTitle").ToString();
    }

    QString dir;
};

TEST_F(ConvertOpenTest, AnOldFileIsConvertedBesideItAndTheNewFileOpened)
{
    const QString old = MakeOldFile("Kreis.zor", "Kreismeisterschaften");
    auto doc = Open(old);
    ASSERT_TRUE(doc);
    // Database path and document path both name the new file, so later work goes there and not
    // into the old one.
    EXPECT_EQ(doc->GetDatabasePath(), dir + "/Kreis.zorx");
    EXPECT_EQ(doc->GetPathName(), dir + "/Kreis.zorx");
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyTitle, "Kreismeisterschaften");
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_INDIVIDUAL);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ConvertOpenTest, AnExistingNewFileIsAskedAboutAndNeverFilledWithTheOldRows)
{
    const QString old = MakeOldFile("Team.zorm", "Mannschaftsturnier");
    // The copied file is fresh and has no configuration record; the count of 0 after the answer No
    // thus shows that no old row got in.
    QFile::copy(path, dir + "/Team.zorx");

    // No: nothing opens and the existing file stays as it was.
    ui.Answer(IDNO, Expect::Id(16936));
    EXPECT_FALSE(Open(old));
    // Stops the test if there is no box, as the next line reads the first one.
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, zor::FormatString(IDS_CONVERT_TARGET_EXISTS, QString("Team.zorm")));
    {
        // The block closes the file again before it is chosen as a target further down.
        CDaoDatabase db;
        db.Open(dir + "/Team.zorx");
        EXPECT_EQ(CountRows(&db, "Configuration"), 0);
    }

    // Yes and a new name: converted into that file.
    ui.Clear();
    ui.Answer(IDYES, Expect::Id(16936));
    ui.AnswerFile(dir + "/Team2024.zorx");
    // Set before opening, to see it come back as the folder the dialog starts in.
    services.folder = dir + "/Turniere";
    auto doc = Open(old);
    ASSERT_TRUE(doc);
    ASSERT_EQ(ui.FileRequests().size(), 1);
    // The dialog asks for a name to save under, not for a file to open.
    EXPECT_FALSE(ui.FileRequests()[0].open);
    EXPECT_EQ(ui.FileRequests()[0].title, "Alte Turnierdatei in neues Format konvertieren");
    EXPECT_EQ(ui.FileRequests()[0].filter, "Turnierdatei (*.zorx)|*.zorx||");
    EXPECT_EQ(ui.FileRequests()[0].defaultExt, "zorx");
    EXPECT_EQ(ui.FileRequests()[0].initialDir, dir + "/Turniere");
    EXPECT_EQ(services.folder, dir + "/Turniere") << "the dialog only starts in the default folder";
    EXPECT_EQ(doc->GetDatabasePath(), dir + "/Team2024.zorx");
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_TEAM);
    EXPECT_EQ(TitleOf(dir + "/Team2024.zorx"), "Mannschaftsturnier");
    // Releases Team2024.zorx before the next conversion of the same old file.
    doc.reset();

    // Yes and an existing file chosen to be overwritten: it holds the old rows only.
    ui.Clear();
    ui.Answer(IDYES, Expect::Id(16936));
    ui.AnswerFile(dir + "/Team.zorx");
    doc = Open(old);
    ASSERT_TRUE(doc);
    // One record means the chosen file was replaced: the old row stands alone in it.
    EXPECT_EQ(CountRows(doc->GetDatabase(), "Configuration"), 1);
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyTitle, "Mannschaftsturnier");
    doc.reset();
    // No intermediate file with .new in its name may stay behind after the conversion.
    EXPECT_EQ(QDir(dir).entryList({"*.new*"}, QDir::Files), QStringList());

    // Cancelled: nothing opens, nothing is said.
    ui.Clear();
    ui.Answer(IDYES, Expect::Id(16936));
    ui.AnswerFile(QString());
    EXPECT_FALSE(Open(old));
    // The one box is the question itself; cancelling the file dialog adds no message.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// The extension in capitals does not count as the old format, so there is neither a converted file
// nor the question about an existing target.
TEST_F(ConvertOpenTest, OnlyTheExactOldExtensionsAreConverted)
{
    const QString old = MakeOldFile("GROSS.ZOR", "Alt");
    ui.ExpectBox(Expect::Text("(3265)"));  // not converted: opened as it is, and it is no tournament file
    Open(old);
    EXPECT_FALSE(QFileInfo::exists(dir + "/GROSS.zorx"));
    for (const auto& box : ui.Boxes())
        EXPECT_NE(box.text, zor::FormatString(IDS_CONVERT_TARGET_EXISTS, QString("GROSS.ZOR")));
}

TEST_F(ZorDocTest, MergeModeHandsThePathToTheMerge)
{
    services.mergeMode = true;
    // Built by hand, since a document in merge mode has no database afterwards, although opening
    // reports success.
    auto doc = std::make_unique<CZorDoc>(&context);
    doc->m_bAutoDelete = false;
    EXPECT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(services.merged, QStringList{path});
    EXPECT_EQ(doc->GetDatabase(), nullptr);
}

TEST_F(ZorDocTest, AFileThatCannotBeOpenedAddsTheHintOnOutsideCauses)
{
    const QString broken = zortest::TempRoot() + "/kaputt.zorx";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Datenbank");
    // Closed first, so that the text is on disk when the document tries to open it.
    f.close();
    // Two boxes are expected in this order: the database error, then the hint made of the two
    // texts compared below.
    ui.ExpectBox(Expect::Text("(3051)"));
    ui.ExpectBox(Expect::Text("Virenschutzprogramms"));
    EXPECT_FALSE(Open(broken));
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[1].text, zor::LoadString(IDS_ACCESS_REFUSED) + "\n\n" + zor::LoadString(IDS_PRESS_F1));
}

// --- Sums of files older than 11.6 -----------------------------------------

TEST_F(ZorDocTest, FilesBelowElevenSixRecomputeTheSumsOfFinishedEliminationCompetitions)
{
    // Both versions get the same rows, so the difference in the result comes from the version
    // number alone.
    for (const char* version : {"11.5.0.0", "11.6.0.0"}) {
        path = zortest::NewTournamentFile();
        {
            auto doc = Open();
            // The opening has just written the current version; it is set back here so that the
            // next opening sees an older file.
            SetConfig(*doc, {{"Version", COleVariant(version)}, {"TourneyKind", COleVariant(4L)}});
            CDaoDatabase* db = doc->GetDatabase();
            auto comp = [db](long id, short status, short mode) {
                AddRow(db, "Competitions",
                       {{"ID", COleVariant(id)},
                        {"Name", COleVariant("W")},
                        {"Status", COleVariant(status)},
                        {"PlayMode", COleVariant(mode)}});
            };
            auto sub = [db](long id, long comp, short first) {
                AddRow(db, "SubCompetitions",
                       {{"ID", COleVariant(id)}, {"CompID", COleVariant(comp)}, {"FirstPlace", COleVariant(first)}});
            };
            // Two sub-competitions qualify below 11.6: 12 and 21, which have first place 1 and
            // belong to competitions with status 1 and play mode 0 or 2. Left out are 11, which
            // starts at place 9, 31 for its play mode 1, and 41 for its status 2; competition 5
            // has nothing to sum.
            comp(1, 1, 0);
            sub(11, 1, 9);
            sub(12, 1, 1);
            comp(2, 1, 2);
            sub(21, 2, 1);
            comp(3, 1, 1);  // groups
            sub(31, 3, 1);
            comp(4, 2, 0);  // started only
            sub(41, 4, 1);
            comp(5, 1, 0);  // no sub-competition
        }
        // Drops what the first opening may have recorded, so the list shows the second one alone.
        services.sums.clear();
        auto doc = Open();
        if (QString(version).startsWith("11.5")) {
            EXPECT_EQ(services.sums, (QList<std::tuple<long, int, int>>{{12, 0, 0}, {21, 2, 0}}));
        } else {
            EXPECT_TRUE(services.sums.isEmpty());
        }
    }
}

// --- Hints and saving --------------------------------------------------------

TEST_F(ZorDocTest, TheSenderAddsTheBitOfItsViewClass)
{
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    CClassesView classes;
    CTeamPlayersSubView players;
    CCallGamesView games;
    CCallMatchesView callMatches;
    CMatchesView matches;
    CResultsView results;
    CSomeOtherView other;
    CTourneyView tourney;
    EXPECT_EQ(doc.ModifyHint(nullptr, 0x8), 0x8);
    // The sender bit is added to the hint given: 0x8 with 0x10000 makes 0x10008. Without a sender,
    // or with a view that declares no bit, the hint stays as it is.
    EXPECT_EQ(doc.ModifyHint(&classes, 0x8), 0x10008);
    EXPECT_EQ(doc.ModifyHint(&players, 0), 0x80000);
    // CCallGamesView declares no bit of its own and inherits 0x200000 from CCallMatchesView; with
    // the hint 0x1 that makes 0x200001.
    EXPECT_EQ(doc.ModifyHint(&games, 0x1), 0x200001);  // its base is a game list
    EXPECT_EQ(doc.ModifyHint(&callMatches, 0), 0x200000);
    EXPECT_EQ(doc.ModifyHint(&matches, 0), 0);  // the base class of game lists is no game list
    EXPECT_EQ(doc.ModifyHint(&results, 0), 0x10000000);
    EXPECT_EQ(doc.ModifyHint(&tourney, 0), 0x1000000);
    EXPECT_EQ(doc.ModifyHint(&other, 0x40), 0x40);
}

TEST_F(ZorDocTest, SavingStoresTheTournamentFormIntoTheConfigurationRecord)
{
    auto doc = Open();
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->DoFileSave());
    // The flag stays set because there was no form to take the values from, although the call
    // returns true.
    EXPECT_TRUE(doc->IsModified());  // no form view: nothing touched

    CTourneyView view;
    // The form works on a record set of its own, and saving has to bring its title and the
    // document's kind into the same record.
    view.set = std::make_unique<CTourneySet>(doc.get(), doc->GetDatabase());
    view.set->Open();
    view.titleControl = "Vereinsmeisterschaften";
    doc->AddView(&view);
    // Changes the kind before saving; the database is checked for it afterwards.
    doc->SetTourneyKind(TOURNEY_KIND_TEAM);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FieldOf(doc->GetDatabase(), "Configuration", QString(), "TourneyTitle").ToString(),
              "Vereinsmeisterschaften");
    EXPECT_EQ(FieldOf(doc->GetDatabase(), "Configuration", QString(), "TourneyKind").ToLong(), 3);
    // The view is declared after the document and is destroyed before it, so it must be taken out
    // of the document's list first.
    doc->RemoveView(&view);
}

// --- Network ----------------------------------------------------------------

TEST_F(ZorDocTest, OpeningAnnouncesTheMonitorsAndClosingEndsItsOwnMonitorsOnly)
{
    nettest::UseLoopback();
    // One port for the program under test and one for the socket that plays the other instance.
    const QList<int> ports = nettest::FreePorts(2);
    CZorLibApp app;
    ASSERT_TRUE(app.StartUdpCommunication(&ports));
    // The other instance's port, read raw: messages for other receivers are seen too.
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress::LocalHost, quint16(ports[1])));
    // Gives the next message and skips those that begin with "Started". After two seconds without
    // one it returns an empty string, so a missing message fails the check instead of hanging the
    // test.
    auto next = [&other] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2000) {
            if (other.hasPendingDatagrams()) {
                QByteArray bytes(int(other.pendingDatagramSize()), 0);
                other.readDatagram(bytes.data(), bytes.size());
                const QString line = zor::FromWindows1252(bytes);
                if (!line.startsWith("Started"))
                    return line;
            }
            // Runs the event loop while waiting, so that queued network work in this process can
            // go on.
            QTest::qWait(1);
        }
        return QString();
    };

    services.monitor.monitorCount = 2;
    services.monitor.monitor = 1;
    services.monitor.interval = 15;
    services.monitor.idList = "7;9;";
    // Created with new because OnCloseDocument deletes the document; the pointer must not be used
    // after that call.
    auto* doc = new CZorDoc(&context);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_TRUE(next().startsWith(QStringLiteral("SetMonInfo -file \"%1\" -moncnt 2 -monitor 1 -active 0 -intval 15 "
                                                 "-view 0 -show 0 -idlist \"7;9;\" -select 0 -afterend 0")
                                      .arg(path)));
    // Two process numbers, so that the order in which they are ended can be seen.
    doc->MonitorProcesses() = {4711, 4712};
    // Another tournament open here with a monitor process of its own.
    const QString otherPath = zortest::NewTournamentFile(QStringLiteral("Andere.zorx"));
    auto* kept = new CZorDoc(&context);
    ASSERT_TRUE(kept->OnOpenDocument(otherPath));
    EXPECT_TRUE(next().startsWith(QStringLiteral("SetMonInfo -file \"%1\"").arg(otherPath)));
    kept->MonitorProcesses() = {4713};

    // Closing is expected to send DelMonInfo for the file first and then one ExitProcess for each
    // of its two monitors; 4713 belongs to the other document and must not appear.
    doc->OnCloseDocument();  // deletes the document
    EXPECT_EQ(CZorDoc::GetCurrent(), kept);
    EXPECT_TRUE(next().startsWith(QStringLiteral("DelMonInfo -file \"%1\"").arg(path)));
    // The receiver is named as the channel names this computer in "-send".
    const QString computer = app.GetUdpCommunication()->GetIdentity().section(QLatin1Char('/'), 0, 0);
    // Read one after the other: the monitor added last, 4712, is ended first.
    const QString first = next(), second = next();
    EXPECT_TRUE(first.startsWith(QStringLiteral("ExitProcess -rec %1/4712").arg(computer))) << first.toStdString();
    EXPECT_TRUE(second.startsWith(QStringLiteral("ExitProcess -rec %1/4711").arg(computer))) << second.toStdString();
    EXPECT_EQ(services.pauses, QList<int>{1000});
    EXPECT_EQ(services.toolBars, QList<unsigned>{128});
    EXPECT_EQ(services.startupShown, 1);
    EXPECT_EQ(kept->MonitorProcesses(), QList<qint64>{4713}) << "the other tournament's monitor goes on";

    // The process left out before is ended now, which shows that it was kept with its own
    // document.
    kept->OnCloseDocument();  // only now its own monitor ends
    EXPECT_TRUE(next().startsWith(QStringLiteral("DelMonInfo -file \"%1\"").arg(otherPath)));
    const QString third = next();
    EXPECT_TRUE(third.startsWith(QStringLiteral("ExitProcess -rec %1/4713").arg(computer))) << third.toStdString();
    // With the last document closed there is no current one.
    EXPECT_EQ(CZorDoc::GetCurrent(), nullptr);
    app.ExitInstance();
}

// The inner block ends the second document, and the first must become current again rather than
// leave a pointer to one that is gone.
TEST_F(ZorDocTest, TheCurrentDocumentIsTheLatestThatIsStillOpen)
{
    CZorDoc first;
    first.m_bAutoDelete = false;
    {
        CZorDoc second;
        EXPECT_EQ(CZorDoc::GetCurrent(), &second);
    }
    EXPECT_EQ(CZorDoc::GetCurrent(), &first);
}

}  // namespace
