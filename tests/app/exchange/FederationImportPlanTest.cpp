// The federation import asks its questions on a copy of the open file and
// writes with the answers given there: while a question is open, another
// computer can write the file; the write asks nothing (any question there
// would be unscripted and fail); a cancel in the plan writes nothing and
// restores nothing; the book of answers replays by question and occurrence.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportAnswerBook.h"
#include "exchange/ImportTourneyRequest.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/DialogRequest.h"
#include "stringids/common.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>

using zortest::Expect;

namespace {

QByteArray planPerson(const char* last, const char* first, const char* club)
{
    return QByteArray("        <person lastname=\"") + last + "\" firstname=\"" + first + "\" club-name=\"" + club +
           "\" birthyear=\"1990\" ttr=\"1200\" sex=\"1\" licence-nr=\"L-" + last + "\"/>\r\n";
}

QByteArray planSingles(const QByteArray& persons, const QByteArray& more = QByteArray())
{
    QByteArray players;
    int n = 0;
    for (const QByteArray& p : persons.split('\n')) {
        if (p.trimmed().isEmpty())
            continue;
        players +=
            "      <player type=\"single\" id=\"P" + QByteArray::number(++n) + "\">\r\n" + p + "\n      </player>\r\n";
    }
    return "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\"" + more +
           ">\r\n    <players>\r\n" + players + "    </players>\r\n  </competition>\r\n";
}

// Writes through a connection of its own, as another computer would, waiting
// for the file's write lock no longer than a moment.
bool WriteAsAnotherComputer(const QString& path, const char* sql)
{
    CDaoDatabase other;
    try {
        other.Open(path);
        other.SetTransactionWait(100);
        CDaoTransaction transaction(&other);
        other.GetConnection().Exec(QString::fromUtf8(sql));
        transaction.Commit();
    } catch (const CDaoException& e) {
        ADD_FAILURE() << "the other computer could not write: " << e.GetEngineError();
        return false;
    }
    other.Close();
    return true;
}

// What every connection did while one lives (those opened meanwhile and
// those given): the commits by the file's path, and the rows SQLite stepped
// through in scans of whole tables.
class ConnectionWatch
{
public:
    explicit ConnectionWatch(std::initializer_list<sqlite3*> open)
    {
        s_watch = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&hook));
        for (sqlite3* db : open)
            hook(db, nullptr, nullptr);
    }
    ~ConnectionWatch()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&hook));
        s_watch = nullptr;
    }
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Commits of the file at path, and of every other file.
    int Of(const QString& path) const { return commits.value(QFileInfo(path).absoluteFilePath()); }
    int Others(const QString& path) const
    {
        int n = 0;
        for (auto it = commits.constBegin(); it != commits.constEnd(); ++it)
            n += it.key() == QFileInfo(path).absoluteFilePath() ? 0 : it.value();
        return n;
    }
    QHash<QString, int> commits;
    qint64 fullScanSteps = 0;

private:
    static int hook(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_commit_hook(db, &committed, db);
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &finished, nullptr);
        return SQLITE_OK;
    }
    static int committed(void* db)
    {
        if (s_watch)
            ++s_watch->commits[QFileInfo(QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(db), "main")))
                                   .absoluteFilePath()];
        return 0;  // the commit goes ahead
    }
    static int finished(unsigned, void*, void* statement, void*)
    {
        const int steps =
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        if (s_watch)
            s_watch->fullScanSteps += steps;
        return 0;
    }
    static inline ConnectionWatch* s_watch = nullptr;
};

// The file's change counter (bytes 24-27 of its header): every write transaction raises it.
quint32 FileChangeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(28);
    if (head.size() < 28)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    return (quint32(b[24]) << 24) | (quint32(b[25]) << 16) | (quint32(b[26]) << 8) | quint32(b[27]);
}

class FederationImportPlanTest : public extest::ImportIntoFileTest
{
protected:
    FederationImportPlanTest() : ImportIntoFileTest("Planung.zorx", TOURNEY_KIND_INDIVIDUAL) {}
    void SetUp() override
    {
        ImportIntoFileTest::SetUp();
        doc->GetDatabase()->GetConnection().Exec(
            QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (700, 'TTC Bonn')"));
    }
    // The options dialog comes first: every competition of the file.
    void Options()
    {
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    }
    int Import(const QByteArray& body)
    {
        return CFederationImport(doc.get(), *host)
            .Run(xmltest::WriteFixture("planung.xml", xmltest::FederationFile(body)));
    }
    // Every question must come while the file is free.
    void Unlocked(const char* what)
    {
        EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << what << " asked under the import's write lock";
    }
    QStringList Rows(const QString& sql)
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, sql);
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                row << rs.GetFieldValue(i).ToString();
            rows << row.join(u';');
        }
        return rows;
    }
};

// The similar-club question of one person and the similar-club question of
// another: both asked on the copy; meanwhile another computer stores a
// result-like row in the file without waiting. That write changes the file,
// so the import plans once more (taking the answers given) and then writes
// the same result the single pass gave, asking nothing.
TEST_F(FederationImportPlanTest, AnotherComputerWritesWhileAQuestionIsOpen)
{
    // Taking the similar club gives it the file's name, so the second person finds it.
    const QByteArray body = planSingles(planPerson("Neu", "Nils", "TTV Bonn") + planPerson("Alt", "Arno", "TTV Bonn"));
    bool written = false;
    Options();
    ui.AnswerDialog<SimilarClub2Request>(IDOK, [&](SimilarClub2Request& r) {
        Unlocked("the similar club");
        EXPECT_EQ(r.name, QStringLiteral("TTV Bonn"));
        written = WriteAsAnotherComputer(path, "INSERT INTO Tables (TableNum, Blocked) VALUES (99, 0)");
        r.choice = SimilarNameQuestion::TakeSimilar;
        r.name = QStringLiteral("TTC Bonn");
        r.chosenId = 700;
    });
    ASSERT_EQ(Import(body), 1);
    EXPECT_TRUE(written) << "the file was locked while the question was open";
    EXPECT_EQ(host->steps, QStringList{"backup"});
    EXPECT_EQ(host->checks, (QStringList{"age groups", "ttr", "birth"}));
    EXPECT_EQ(Rows("SELECT TableNum FROM [Tables] WHERE TableNum = 99"), QStringList{"99"}) << "the other's row stays";
    EXPECT_EQ(Rows("SELECT Name, ClubID FROM [Persons] ORDER BY Name"), (QStringList{"Alt;700", "Neu;700"}));
    EXPECT_EQ(Rows("SELECT ID FROM [Clubs]"), QStringList{"700"}) << "no club was made";
    EXPECT_EQ(Rows("SELECT Name FROM [Competitions]"), QStringList{"Herren Einzel"});
}

// A question whose inputs changed because another computer wrote during the
// plan is asked again, still on the copy; what the plan asked before and
// still applies is not.
TEST_F(FederationImportPlanTest, OnlyQuestionsTheOtherComputerChangedAreAskedAgain)
{
    const QByteArray body = planSingles(planPerson("Neu", "Nils", "TTV Bonn"));
    Options();
    ui.AnswerDialog<SimilarClub2Request>(IDOK, [&](SimilarClub2Request& r) {
        Unlocked("the first similar club");
        EXPECT_EQ(r.names, QStringList{"TTC Bonn"});
        EXPECT_TRUE(WriteAsAnotherComputer(path, "INSERT INTO Clubs (ID, Name) VALUES (701, 'SC Bonn')"));
        r.choice = SimilarNameQuestion::TakeSimilar;
        r.name = QStringLiteral("TTC Bonn");
    });
    ui.AnswerDialog<SimilarClub2Request>(IDOK, [&](SimilarClub2Request& r) {
        Unlocked("the second similar club");
        EXPECT_TRUE(r.names.contains(QStringLiteral("SC Bonn"))) << r.names.join(u',').toStdString();
        r.choice = SimilarNameQuestion::TakeSimilar;
        r.name = QStringLiteral("SC Bonn");
    });
    ASSERT_EQ(Import(body), 1);
    EXPECT_EQ(Rows("SELECT ClubID FROM [Persons]"), QStringList{"701"});
}

// Cancelling a question of the plan ends the import before the reading wrote
// anything: 16550, and the backup made after the options is restored.
TEST_F(FederationImportPlanTest, ACancelInThePlanWritesAndRestoresNothing)
{
    const QStringList before = Rows("SELECT ID, Name FROM [Clubs]") + Rows("SELECT TourneyName FROM [Configuration]");
    Options();
    ui.AnswerDialog<SimilarClub2Request>(IDCANCEL, [&](SimilarClub2Request&) { Unlocked("the similar club"); });
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(planSingles(planPerson("Neu", "Nils", "TTV Bonn"))), 0);
    EXPECT_EQ(host->steps, (QStringList{"backup", "restore"}));
    EXPECT_EQ(host->checks, QStringList{"age groups"}) << "no player checked";
    EXPECT_EQ(Rows("SELECT ID, Name FROM [Clubs]") + Rows("SELECT TourneyName FROM [Configuration]"), before);
    EXPECT_TRUE(Rows("SELECT ID FROM [Competitions]").isEmpty());
}

// While the plan asks, its copy lies in a folder named for this process, which
// the next start removes once the process has ended (a program killed before
// the write leaves it there); it goes with the plan.
TEST_F(FederationImportPlanTest, ThePlansCopyLiesInAFolderOfThisProcess)
{
    zortest::TempFolderOverride temp;
    const QString prefix = QStringLiteral("zor-copy-%1-").arg(QCoreApplication::applicationPid());
    auto copies = [&] { return temp.Folders().filter(QRegularExpression(QStringLiteral("^zor-copy-"))); };
    Options();
    ui.AnswerDialog<SimilarClub2Request>(IDCANCEL, [&](SimilarClub2Request&) {
        const QStringList folders = copies();
        ASSERT_EQ(folders.size(), 1) << temp.Folders().join(u',').toStdString();
        EXPECT_TRUE(folders[0].startsWith(prefix)) << folders[0].toStdString();
        EXPECT_TRUE(QFile::exists(temp.Path() + QLatin1Char('/') + folders[0] + QStringLiteral("/Planung.zorx")));
    });
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(planSingles(planPerson("Neu", "Nils", "TTV Bonn"))), 0);
    EXPECT_TRUE(copies().isEmpty());
}

// However many players a file brings, its import is one write transaction on
// the tournament file, and the plan's reading into the copy commits nothing
// per row either (its rows stay in one transaction that is never committed):
// the commits of both do not grow with the file.
TEST_F(FederationImportPlanTest, AnImportCommitsOnceHoweverManyPlayers)
{
    QList<int> others;
    for (int players : {3, 30}) {
        SCOPED_TRACE(players);
        extest::OpenTournament fresh(QStringLiteral("Einmal%1.zorx").arg(players), TOURNEY_KIND_INDIVIDUAL);
        QByteArray persons;
        for (int i = 1; i <= players; ++i) {
            const QByteArray n = QByteArray::number(i);
            persons += "        <person lastname=\"Spieler" + n + "\" firstname=\"Vorname\" club-name=\"TTC Ort" + n +
                       "\" birthyear=\"1990\" ttr=\"" + QByteArray::number(1000 + i) + "\" sex=\"1\" licence-nr=\"L" +
                       n + "\"/>\r\n";
        }
        Options();
        const quint32 before = FileChangeCounter(fresh.path);
        ConnectionWatch commits{fresh.doc->GetDatabase()->GetConnection().Handle()};
        const int result = CFederationImport(fresh.doc.get(), *fresh.host)
                               .Run(xmltest::WriteFixture(QStringLiteral("einmal%1.xml").arg(players),
                                                          xmltest::FederationFile(planSingles(persons))));
        ASSERT_EQ(result, 1);
        EXPECT_EQ(fresh.Rows(QStringLiteral("SELECT Count(*) FROM CompPlayers")),
                  QStringList{QString::number(players)});
        EXPECT_EQ(commits.Of(fresh.path), 1) << "the tournament's commits";
        EXPECT_EQ(FileChangeCounter(fresh.path), before + 1) << "the tournament file's write transactions";
        others << commits.Others(fresh.path);
    }
    EXPECT_EQ(others.value(0), others.value(1)) << "the copy's commits grow with the players";
}

// The import's reading looks up persons, clubs and entries without reading a
// table whole per player (the persons' columns of the entries, the clubs'
// numbers and the licence numbers have no index): ten times the players
// makes the rows SQLite steps through in whole-table scans about ten times,
// not a hundred times, as many.
TEST_F(FederationImportPlanTest, AnImportReadsNoTableWholePerPlayer)
{
    QList<qint64> scanned;
    for (int players : {12, 120}) {
        SCOPED_TRACE(players);
        extest::OpenTournament fresh(QStringLiteral("Wachstum%1.zorx").arg(players), TOURNEY_KIND_INDIVIDUAL);
        QByteArray persons;
        for (int i = 1; i <= players; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray club = QByteArray::number(i % 5 + 1);
            persons += "        <person lastname=\"Spieler" + n + "\" firstname=\"Vorname\" club-name=\"TTC Ort" +
                       club + "\" club-nr=\"" + club +
                       "\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" + QByteArray::number(1000 + i) +
                       "\" sex=\"1\" licence-nr=\"L" + n + "\"/>\r\n";
        }
        Options();
        ConnectionWatch watch{fresh.doc->GetDatabase()->GetConnection().Handle()};
        ASSERT_EQ(CFederationImport(fresh.doc.get(), *fresh.host)
                      .Run(xmltest::WriteFixture(QStringLiteral("wachstum%1.xml").arg(players),
                                                 xmltest::FederationFile(planSingles(persons)))),
                  1);
        EXPECT_EQ(fresh.Rows(QStringLiteral("SELECT Count(*) FROM CompPlayers")),
                  QStringList{QString::number(players)});
        EXPECT_EQ(fresh.Rows(QStringLiteral("SELECT Count(*) FROM Clubs")), QStringList{QStringLiteral("5")});
        scanned << watch.fullScanSteps;
    }
    EXPECT_LT(scanned.value(1), 20 * scanned.value(0))
        << scanned.value(0) << " rows scanned for 12 players, " << scanned.value(1) << " for 120";
}

// The book by itself: a question comes back by its text and how often it was
// asked; a new question in the write is thrown, a plain notice is shown.
TEST(ImportAnswerBook, AnswersAreReplayedByQuestionAndOccurrence)
{
    zortest::ScriptedUiPort port;
    CImportAnswerBook book;
    port.Answer(IDYES, Expect::Text("Frage A"));
    port.Answer(IDNO, Expect::Text("Frage A"));
    port.ExpectBox(Expect::Text("Hinweis"));
    port.AnswerDialog<SimilarClub2Request>(IDOK, [](SimilarClub2Request& r) {
        r.name = QStringLiteral("TTC Bonn");
        r.choice = SimilarNameQuestion::TakeSimilar;
    });
    SimilarClub2Request club;
    club.name = QStringLiteral("TTV Bonn");
    club.names = QStringList{"TTC Bonn"};
    club.ids = QList<int>{700};
    {
        CImportAnswerBook::Scope asking(book, CImportAnswerBook::Mode::Record);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Frage A"), MB_YESNO), IDYES);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Frage A"), MB_YESNO), IDNO);
        AfxMessageBox(QStringLiteral("Hinweis"), MB_OK);
        SimilarClub2Request asked = club;
        EXPECT_EQ(zor::AskDialog(asked), IDOK);
        EXPECT_EQ(asked.name, QStringLiteral("TTC Bonn"));
    }
    port.VerifyAllUsed();
    EXPECT_EQ(book.Count(), 4);
    {
        // The same questions again: nothing reaches the port.
        CImportAnswerBook::Scope replay(book, CImportAnswerBook::Mode::Replay);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Frage A"), MB_YESNO), IDYES);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Frage A"), MB_YESNO), IDNO);
        AfxMessageBox(QStringLiteral("Hinweis"), MB_OK);
        SimilarClub2Request asked = club;
        EXPECT_EQ(zor::AskDialog(asked), IDOK);
        EXPECT_EQ(asked.name, QStringLiteral("TTC Bonn"));
        EXPECT_EQ(asked.choice, SimilarNameQuestion::TakeSimilar);
        // A third time, other inputs, a new notice.
        EXPECT_THROW(AfxMessageBox(QStringLiteral("Frage A"), MB_YESNO), CUnplannedQuestion);
        SimilarClub2Request other = club;
        other.names << QStringLiteral("SC Bonn");
        EXPECT_THROW(zor::AskDialog(other), CUnplannedQuestion);
        port.ExpectBox(Expect::Text("Datenbankfehler"));
        AfxMessageBox(QStringLiteral("Datenbankfehler"), MB_OK);
    }
    port.VerifyAllUsed();
    EXPECT_EQ(&zor::UiPort(), &port) << "the scope put the port back";
}

}  // namespace
