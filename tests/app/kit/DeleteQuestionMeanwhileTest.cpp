// A delete run asks each row's question before that row's transaction (what
// goes with the record: a class's persons, a competition's entries, a
// player's entries, a club's members). Another computer changing what a
// question rested on while the user reads it keeps that record, ends the run
// and says so once (the word every refused answer gets); a change beside it
// deletes as asked. From the menu command and by the Delete key, over every
// list view kind whose questions read the file.

#include "app/players/ui/PlayersFixture.h"

#include "kit/ui/ZorView.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/controls/RepListCtrl.h"
#include "port/StringTable.h"
#include "stringids/classes.h"
#include "stringids/clubs.h"
#include "stringids/compview.h"
#include "stringids/meanwhile.h"
#include "stringids/indivplayers.h"
#include "stringids/players.h"
#include "stringids/teams.h"

#include <QTest>

using zortest::Expect;
using namespace playerstest;

namespace deletequestion {

struct Case
{
    const char* name;
    unsigned command;
    const char* table;
    QList<long> selected;  // the rows of the run, in list order
    long target;           // the record the change concerns
    // The questions of the run in order, each answered "Ja" (a box that only
    // tells: OK); the last one is open while the other computer writes.
    QList<unsigned> questions;
    const char* other;  // the other computer's statement; none: no change
    bool refused;
    const char* setup = nullptr;  // a record of the case's own, before the file opens
    bool team = false;            // a team tournament
};

// Besides the championship: a class without competitions with one person (124),
// a club nobody plays for (6) and after it the club of that person (7).
const QStringList& Extra()
{
    static const QStringList statements = {
        QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (13, 'Senioren')"),
        QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (6, 'TTC Leer')"),
        QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Zell')"),
        QStringLiteral(
            "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID) VALUES (124, 'Xander', 'Xaver', 7, 13)"),
    };
    return statements;
}

// The team tournament's records: a team (52) entered undrawn in a competition, a team (50) to join.
constexpr const char* kTeamEntry = "INSERT INTO CompTeams (ID, CompID, PartID1) VALUES (910, 22, 52)";
constexpr const char* kCompetitionEntered = "UPDATE Competitions SET ParticipCnt = 2 WHERE ID = 22";
constexpr const char* kPlayerEntry = "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (901, 20, 108)";
const QStringList& TeamRecords()
{
    static const QStringList statements = {
        QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID) VALUES (50, 'TTC Neustadt I', 10, 1)"),
        QStringLiteral("INSERT INTO Teams (ID, Name, ClassID, ClubID) VALUES (52, 'Jugend Süd', 12, 1)"),
    };
    return statements;
}

const Case kCases[] = {
    {"classes: a person entered in the class while asked",
     ID_VIEW_CLASSES,
     "Classes",
     {13},
     13,
     {IDS_CLS_DELETE_PERSONS},
     "UPDATE Persons SET ClassID = 13 WHERE ID = 101",
     true},
    {"classes: another class's person moved",
     ID_VIEW_CLASSES,
     "Classes",
     {13},
     13,
     {IDS_CLS_DELETE_PERSONS},
     "UPDATE Persons SET ClassID = 12 WHERE ID = 101",
     false},
    {"classes: nothing changed", ID_VIEW_CLASSES, "Classes", {13}, 13, {IDS_CLS_DELETE_PERSONS}, nullptr, false},
    // The record the question named, changed itself: renamed on the other computer.
    {"classes: the class renamed while asked",
     ID_VIEW_CLASSES,
     "Classes",
     {13},
     13,
     {IDS_CLS_DELETE_PERSONS},
     "UPDATE Classes SET Name = 'Senioren 60' WHERE ID = 13",
     true},
    {"competitions: the competition renamed while asked",
     ID_VIEW_COMPETITIONS,
     "Competitions",
     {22},
     22,
     {IDS_COMPVIEW_DELETE_WITH_ENTRIES},
     "UPDATE Competitions SET Name = 'Jugend-Einzel U18' WHERE ID = 22",
     true,
     kCompetitionEntered},
    {"players: the person renamed while asked",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "UPDATE Persons SET Name = 'Bräuer-Schäfer' WHERE ID = 108",
     true,
     kPlayerEntry},
    {"teams: the team renamed while asked",
     ID_VIEW_TEAMS,
     "Teams",
     {52},
     52,
     {IDS_TV_DELETE_QUESTION},
     "UPDATE Teams SET Name = 'Jugend Süd II' WHERE ID = 52",
     true,
     kTeamEntry,
     true},
    {"team players: the person renamed while asked",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "UPDATE Persons SET Name = 'Bräuer-Schäfer' WHERE ID = 108",
     true,
     kPlayerEntry,
     true},
    // Only a competition with entries is asked for.
    {"competitions: more entries made while asked",
     ID_VIEW_COMPETITIONS,
     "Competitions",
     {22},
     22,
     {IDS_COMPVIEW_DELETE_WITH_ENTRIES},
     "UPDATE Competitions SET ParticipCnt = 4 WHERE ID = 22",
     true,
     kCompetitionEntered},
    {"competitions: another competition's entries",
     ID_VIEW_COMPETITIONS,
     "Competitions",
     {22},
     22,
     {IDS_COMPVIEW_DELETE_WITH_ENTRIES},
     "UPDATE Competitions SET ParticipCnt = 4 WHERE ID = 21",
     false,
     kCompetitionEntered},
    // A person with an undrawn entry is asked about (one without entries goes without a question).
    {"players: an entry made while asked",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 108)",
     true,
     kPlayerEntry},
    {"players: the entry drawn while asked",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "UPDATE CompPlayers SET Position = 1 WHERE ID = 901",
     true,
     kPlayerEntry},
    {"players: another player's entry",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (900, 20, 109)",
     false,
     kPlayerEntry},
    // The unused club goes without a question, before the next row is asked:
    // a member who would join it while the next row's box stands finds it gone.
    {"clubs: deleted before the next row is told",
     ID_VIEW_CLUBS,
     "Clubs",
     {6, 7},
     6,
     {IDS_CV_CLUB_IN_USE},
     "INSERT INTO Persons (ID, Name, PreName, ClubID) SELECT 125, 'Yilmaz', 'Yusuf', 6 "
     "WHERE EXISTS (SELECT 1 FROM Clubs WHERE ID = 6)",
     false},
    {"clubs: nothing changed", ID_VIEW_CLUBS, "Clubs", {6, 7}, 6, {IDS_CV_CLUB_IN_USE}, nullptr, false},
    // The team's undrawn entry goes while it is asked about; drawn meanwhile, it stays and so does the team.
    {"teams: the entry drawn while asked",
     ID_VIEW_TEAMS,
     "Teams",
     {52},
     52,
     {IDS_TV_DELETE_QUESTION},
     "UPDATE CompTeams SET Position = 1 WHERE ID = 910",
     true,
     kTeamEntry,
     true},
    {"teams: nothing changed",
     ID_VIEW_TEAMS,
     "Teams",
     {52},
     52,
     {IDS_TV_DELETE_QUESTION},
     nullptr,
     false,
     kTeamEntry,
     true},
    {"team players: put into a team while asked",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     "UPDATE Persons SET TeamID = 50 WHERE ID = 108",
     true,
     kPlayerEntry,
     true},
    {"team players: nothing changed",
     ID_VIEW_PARTICIPANTS,
     "Persons",
     {108},
     108,
     {IDS_IP_DELETE_PLAYER},
     nullptr,
     false,
     kPlayerEntry,
     true},
};

class DeleteQuestionMeanwhileTest : public PlayersViewFixture
{
protected:
    void otherComputer(const char* sql)
    {
        CDaoDatabase other;
        other.Open(doc->GetDatabasePath());
        other.GetConnection().Prepare(QString::fromUtf8(sql)).Step();
    }
    // What the run may change: every row of the tables it touches.
    QString snapshot()
    {
        QStringList rows;
        for (const char* sql : {"SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(ClubID, '-')) "
                                "FROM (SELECT * FROM Persons ORDER BY ID)",
                                "SELECT group_concat(ID) FROM (SELECT ID FROM Classes ORDER BY ID)",
                                "SELECT group_concat(ID) FROM (SELECT ID FROM Clubs ORDER BY ID)",
                                "SELECT group_concat(ID) FROM (SELECT ID FROM Competitions ORDER BY ID)",
                                "SELECT group_concat(ID) FROM (SELECT ID FROM CompPlayers ORDER BY ID)",
                                "SELECT group_concat(ID) FROM (SELECT ID FROM Teams ORDER BY ID)",
                                "SELECT group_concat(ID || ':' || ifnull(Position, '-')) "
                                "FROM (SELECT * FROM CompTeams ORDER BY ID)"}) {
            zor::dao::Statement s = db()->GetConnection().Prepare(QString::fromLatin1(sql));
            rows << (s.Step() ? s.Text(0) : QString());
        }
        return rows.join(QLatin1Char('|'));
    }
    void select(CZorView* view, const QList<long>& ids)
    {
        CRepListCtrl* list = view->GetList();
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const bool on = ids.contains(long(list->GetItemData(r)));
            list->SetItemState(r, on ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
};

TEST_F(DeleteQuestionMeanwhileTest, AnAnswerOnFactsChangedMeanwhileDeletesNothingAndSaysSo)
{
    const QString told = zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS);
    for (const Case& c : kCases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? " (key)" : " (command)"));
            port.Clear();
            tourneytest::TourneyData data;
            if (c.team) {
                data.kind = TOURNEY_KIND_TEAM;
                data.title = QStringLiteral("Mannschaftsmeisterschaften");
            }
            ASSERT_NE(open(data,
                           [&c](CDaoDatabase* prep) {
                               QStringList statements = Extra();
                               if (c.team)
                                   statements << TeamRecords();
                               if (c.setup)
                                   statements << QString::fromUtf8(c.setup);
                               for (const QString& sql : statements)
                                   prep->GetConnection().Prepare(sql).Step();
                           }),
                      nullptr);
            CZorView* view = openView(c.command);
            ASSERT_NE(view, nullptr);
            for (long id : c.selected)
                ASSERT_GE(rowOfId(view, id), 0) << id;
            // The selected rows in list order: the change must come after the target's question.
            if (c.selected.size() > 1) {
                ASSERT_LT(rowOfId(view, c.selected.first()), rowOfId(view, c.selected.last()));
            }
            select(view, c.selected);
            QString afterOther;
            for (int q = 0; q < c.questions.size(); ++q) {
                const bool last = q + 1 == c.questions.size();
                const auto meanwhile = [&, last] {
                    if (last && c.other)
                        otherComputer(c.other);
                    if (last)
                        afterOther = snapshot();
                };
                const unsigned id = c.questions.at(q);
                if (id == IDS_COMPVIEW_DELETE_WITH_ENTRIES || id == IDS_TV_DELETE_QUESTION ||
                    id == IDS_IP_DELETE_PLAYER) {
                    // The question with "Ja, alle" of a run over several rows.
                    port.AnswerDialogBy(QStringLiteral("CMsgBox"), [meanwhile](QVariantMap&) {
                        meanwhile();
                        return IDYES;
                    });
                } else {
                    // The club in use is only told (OK goes on with the run).
                    port.AnswerAfter(id == IDS_CV_CLUB_IN_USE ? IDOK : IDYES, Expect::Id(id), meanwhile);
                }
            }
            if (c.refused)
                port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
            if (byKey) {
                view->GetList()->setFocus();
                QTest::keyClick(view->GetList(), Qt::Key_Delete);
            } else {
                view->OnRecordDelete();
            }
            QCoreApplication::processEvents();
            port.VerifyAllUsed();
            SCOPED_TRACE(port.Texts().join('\n').toStdString());
            const long left = zordoctest::CountRows(db(), c.table, QStringLiteral("ID = %1").arg(c.target));
            if (c.refused) {
                EXPECT_EQ(snapshot(), afterOther) << "the run wrote nothing";
                EXPECT_EQ(left, 1);
                EXPECT_GE(rowOfId(view, c.target), 0) << "the row is shown again";
                EXPECT_EQ(port.Texts().count(told), 1) << port.Texts().join('\n').toStdString();
            } else {
                EXPECT_EQ(left, 0) << "deleted as asked";
                EXPECT_LT(rowOfId(view, c.target), 0);
                EXPECT_FALSE(port.Texts().contains(told));
            }
            TearDown();
            SetUp();
        }
    }
}

}  // namespace deletequestion

namespace deletequestion {

// Three persons with an undrawn entry each (every person has one), deleted
// from the players list with "Ja" row by row; the second one is renamed on
// the other computer while its question stands. The first goes, the second
// stays with the other computer's name, and the run ends there: no further
// row is asked and every other entry stays (a further question would take one).
TEST_F(DeleteQuestionMeanwhileTest, ARunAnsweredRowByRowEndsAtTheRefusedRow)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "command");
        port.Clear();
        ASSERT_NE(open(tourneytest::TourneyData(),
                       [](CDaoDatabase* prep) {
                           prep->GetConnection()
                               .Prepare(QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1) SELECT "
                                                       "800 + ID, 20, ID FROM Persons"))
                               .Step();
                       }),
                  nullptr);
        CZorView* view = openView(ID_VIEW_PARTICIPANTS);
        ASSERT_NE(view, nullptr);
        QList<long> inOrder = {107, 108, 109};
        std::sort(inOrder.begin(), inOrder.end(), [&](long a, long b) { return rowOfId(view, a) < rowOfId(view, b); });
        ASSERT_GE(rowOfId(view, inOrder.first()), 0);
        select(view, inOrder);
        const long second = inOrder.at(1);
        int asked = 0;
        for (int q = 0; q < 2; ++q)
            port.AnswerDialogBy(QStringLiteral("CMsgBox"), [&, q](QVariantMap&) {
                ++asked;
                if (q == 1)
                    otherComputer(QStringLiteral("UPDATE Persons SET Name = 'Anders' WHERE ID = %1")
                                      .arg(second)
                                      .toUtf8()
                                      .constData());
                return IDYES;  // this row only
            });
        port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
        if (byKey) {
            view->GetList()->setFocus();
            QTest::keyClick(view->GetList(), Qt::Key_Delete);
        } else {
            view->OnRecordDelete();
        }
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        EXPECT_EQ(asked, 2) << "the third row is not asked";
        const auto persons = [&] {
            QStringList left;
            for (long id : inOrder)
                left << QString::number(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = %1").arg(id))) +
                            u'/' +
                            QString::number(
                                zordoctest::CountRows(db(), "CompPlayers", QStringLiteral("PartID1 = %1").arg(id)));
            return left.join(u' ');
        };
        EXPECT_EQ(persons(), QStringLiteral("0/0 1/1 1/1")) << "persons/entries in list order";
        EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = %1 And Name = 'Anders'").arg(second)), 1);
        EXPECT_GE(rowOfId(view, second), 0);
        EXPECT_GE(rowOfId(view, inOrder.last()), 0);
        EXPECT_EQ(zordoctest::CountRows(db(), "CompPlayers"), zordoctest::CountRows(db(), "Persons"))
            << "each person left keeps his entry";
        TearDown();
        SetUp();
    }
}

}  // namespace deletequestion
