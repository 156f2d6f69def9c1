// Commands that ask first and write afterwards read what their question rests on
// again inside the write's transaction (kit/QuestionBasis.h). Another computer
// changing it while the user reads the question makes the command write nothing
// and say so once; unchanged, the command writes as asked. One row per command.

#include "app/players/ui/PlayersFixture.h"

#include "competitions/classes/ClassCompetitions.h"
#include "competitions/view/CompListCommands.h"
#include "competitions/view/CompLookups.h"
#include "competitions/view/StagePanelStore.h"
#include "players/ClassClubAssignment.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/classes.h"
#include "stringids/meanwhile.h"
#include "stringids/partners.h"
#include "stringids/stagepanel.h"

#include <functional>

using zortest::Expect;
using namespace playerstest;

namespace questionbasis {

enum class Asks {
    Box,     // a message box
    MsgBox,  // the question with its "for all" box (CMsgBox)
};

struct Case
{
    const char* name;
    QStringList setup;  // before the file opens
    std::function<void(CZorDoc&)> run;
    Asks asks;
    unsigned question;  // the box's string id (Asks::Box)
    const char* other;  // the other computer's statement while the question stands
    // What tells whether the command wrote (its value before the command).
    const char* written;
    // Asked after the question when the command writes (the configuration of a new competition).
    const char* dialogAfter = nullptr;
};

classview::ClassValues Senioren()
{
    classview::ClassValues v;
    v.id = 13;
    v.name = QStringLiteral("Senioren");
    v.group = 0;
    v.sex = 1;
    return v;
}

// "Einzel löschen" on the class's row.
void RemoveSeniorenSingles(CZorDoc& doc)
{
    classview::CClassCompetitions comps(doc, nullptr);
    comps.BeginRun(1);
    classview::ClassValues v = Senioren();
    v.flags[COMP_TYPE_SINGLES] = true;
    comps.Remove(v, COMP_TYPE_SINGLES);
    comps.EndRun();
}

const QString kSenioren = QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (13, 'Senioren')");

const QList<Case>& Cases()
{
    static const QList<Case> cases = {
        {"classes: a competition without entries deleted, a player entered meanwhile",
         {kSenioren, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ParticipCnt) "
                                    "VALUES (30, 'Senioren-Einzel', 0, 13, 0)")},
         RemoveSeniorenSingles,
         Asks::MsgBox,
         IDS_CLS_DELETE_COMP,
         "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (950, 30, 101)",
         "SELECT count(*) FROM Competitions WHERE ID = 30"},
        {"classes: a competition without entries deleted, drawn meanwhile",
         {kSenioren, QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, ParticipCnt) "
                                    "VALUES (30, 'Senioren-Einzel', 0, 13, 0)")},
         RemoveSeniorenSingles,
         Asks::MsgBox,
         IDS_CLS_DELETE_COMP,
         "INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (951, 'Gruppe 1', 30)",
         "SELECT count(*) FROM Competitions WHERE ID = 30"},
        {"classes: the singles created, made by the other computer meanwhile",
         {kSenioren},
         [](CZorDoc& doc) {
             classview::CClassCompetitions comps(doc, nullptr);
             comps.BeginRun(1);
             comps.Create(Senioren(), COMP_TYPE_SINGLES);
             comps.EndRun();
         },
         Asks::MsgBox,
         IDS_CLS_CREATE_COMP,
         "INSERT INTO Competitions (ID, Name, CompType, ClassID) VALUES (31, 'Senioren Einzel', 0, 13)",
         "SELECT count(*) FROM Competitions WHERE ClassID = 13 And CompType = 0",
         "CClassCompConfDlg"},
        {"players: a class change asked about the partner, the old class drawn meanwhile",
         {QStringLiteral("UPDATE Persons SET DoublePartnerID = 103, DoubleClassID = 10 WHERE ID = 102"),
          QStringLiteral("UPDATE Persons SET DoublePartnerID = 102, DoubleClassID = 10 WHERE ID = 103")},
         [](CZorDoc& doc) { CClassClubAssignment(&doc).SetClass({102}, 12); },
         Asks::Box,
         IDS_PT_PARTNER_CLASS_CHANGE,
         "UPDATE Competitions SET Status = 2 WHERE ID = 20",
         "SELECT ClassID FROM Persons WHERE ID = 102"},
        {"stage panel: more placement games, the group counts changed meanwhile",
         {QStringLiteral("UPDATE Competitions SET PlayMode = 0, WinSets = 3, Status = 2 WHERE ID = 20"),
          QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt, Status) "
                         "VALUES (40, 'Herren-Einzel', 20, 8, 2)")},
         [](CZorDoc& doc) {
             compview::CStagePanelStore store(doc, false);
             compview::stage::Record r;
             compview::stage::Context c;
             ASSERT_TRUE(store.Read(20, r, c));
             compview::stage::Panel p = compview::stage::Load(r);
             p.placement = compview::stage::Choice::Of(compview::stage::kPlaceAll);
             store.Store(20, p, IDC_SP_PLACEMENT);
         },
         Asks::Box,
         IDS_STAGE_REDRAW_QUESTION,
         "UPDATE Competitions SET GroupCnt = 7 WHERE ID = 20",
         "SELECT ifnull(MatchesForRanks, '-') FROM Competitions WHERE ID = 20"},
        {"competitions: a limit below the entries, the competition drawn meanwhile",
         {QStringLiteral("UPDATE Competitions SET ParticipCnt = 5 WHERE ID = 20")},
         [](CZorDoc& doc) {
             compview::CCompLookups lookups;
             lookups.Load(doc, false);
             compview::CCompListCommands(doc, lookups, false).SetLimit({20}, 3);
         },
         Asks::MsgBox,
         0,
         "UPDATE Competitions SET Status = 2 WHERE ID = 20",
         "SELECT ifnull(MaxParticipCnt, '-') FROM Competitions WHERE ID = 20"},
    };
    return cases;
}

class QuestionBasisMeanwhileTest : public PlayersViewFixture
{
protected:
    void otherComputer(const char* sql)
    {
        CDaoDatabase other;
        other.Open(doc->GetDatabasePath());
        other.GetConnection().Prepare(QString::fromUtf8(sql)).Step();
    }
    QString value(const char* sql)
    {
        zor::dao::Statement s = db()->GetConnection().Prepare(QString::fromUtf8(sql));
        return s.Step() ? s.Text(0) : QString();
    }
    // What a command may write: the rows of the tables the commands touch.
    QString snapshot()
    {
        QStringList rows;
        for (const char* sql :
             {"SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(DoublePartnerID, '-') || ':' || "
              "ifnull(DoubleClassID, '-')) FROM (SELECT * FROM Persons ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(ClassID, '-') || ':' || ifnull(CompType, '-') || ':' || "
              "ifnull(GroupCnt, '-') || ':' || ifnull(MatchesForRanks, '-') || ':' || ifnull(Status, '-')) "
              "FROM (SELECT * FROM Competitions ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(Status, '-')) FROM (SELECT * FROM SubCompetitions ORDER BY ID)",
              "SELECT group_concat(ID) FROM (SELECT ID FROM CompPlayers ORDER BY ID)",
              "SELECT group_concat(ID || ':' || ifnull(SingleCompetition, '-')) FROM (SELECT * FROM Classes ORDER BY "
              "ID)"}) {
            zor::dao::Statement s = db()->GetConnection().Prepare(QString::fromLatin1(sql));
            rows << (s.Step() ? s.Text(0) : QString());
        }
        return rows.join(QLatin1Char('|'));
    }
};

TEST_F(QuestionBasisMeanwhileTest, AnAnswerOnFactsChangedMeanwhileWritesNothingAndSaysSoOnce)
{
    const QString told = zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS);
    for (const Case& c : Cases()) {
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (changed ? " (changed)" : " (unchanged)"));
            port.Clear();
            ASSERT_NE(open({},
                           [&c](CDaoDatabase* prep) {
                               for (const QString& sql : c.setup)
                                   prep->GetConnection().Prepare(sql).Step();
                           }),
                      nullptr);
            const QString before = value(c.written);
            QString afterOther;
            const auto meanwhile = [&] {
                if (changed)
                    otherComputer(c.other);
                afterOther = snapshot();
            };
            if (c.asks == Asks::MsgBox) {
                port.AnswerDialogBy(QStringLiteral("CMsgBox"), [meanwhile](QVariantMap&) {
                    meanwhile();
                    return IDYES;
                });
            } else {
                port.AnswerAfter(IDYES, Expect::Id(c.question), meanwhile);
            }
            if (changed)
                port.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
            else if (c.dialogAfter)
                port.AnswerDialogBy(QString::fromLatin1(c.dialogAfter), [](QVariantMap&) { return IDOK; });
            c.run(*doc);
            QCoreApplication::processEvents();
            port.VerifyAllUsed();
            if (changed) {
                EXPECT_EQ(snapshot(), afterOther) << "nothing written after the other computer's change";
                EXPECT_EQ(port.Texts().count(told), 1) << port.Texts().join('\n').toStdString();
            } else {
                EXPECT_NE(value(c.written), before) << "written as asked";
                EXPECT_FALSE(port.Texts().contains(told));
            }
            TearDown();
            SetUp();
        }
    }
}

}  // namespace questionbasis
