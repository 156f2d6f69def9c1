// An error of the database engine in three more operations, each run where
// the program dispatches commands: the next round of a running Swiss stage,
// building the teams of a class, and naming the certificate form before
// certificates are printed. The file refuses a write the operation needs
// (a trigger, as a full disk, an I/O error or a damaged page would), after
// the operation has written part of what it writes where it can. The German
// message is shown, the file is as it was, no transaction stays open, this
// window hears of nothing, and once the file takes writes again the same
// operation succeeds.

#include "app/competitions/EntriesTestUtil.h"

#include "document/TeamBuilder.h"
#include "docview/ViewBase.h"
#include "drawfields/FieldServices.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "placings/ui/CertificateFormChoice.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SwissRounds.h"
#include "stringids/placings.h"
#include "support/CommitCounter.h"
#include "support/RawSql.h"
#include "support/SwissRoundOne.h"
#include "support/TextLiteral.h"
#include "ui/CommandGuard.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using zortest::Expect;

class EngineErrorOperations;

struct FaultedOperation
{
    const char* name;
    std::function<void(EngineErrorOperations&)> prepare;
    const char* faults;  // triggers that refuse a write the operation needs
    const char* mended;
    const char* rows;  // what the file holds of the operation's tables
    std::function<void(EngineErrorOperations&)> run;
    // What it asks before it writes, scripted ahead of the error's message.
    std::function<void(EngineErrorOperations&)> questions = {};
    // Before the pairing (which must not hold the write lock) the standings of the rounds
    // played are brought up to date in a commit of their own: they follow from the results.
    bool standingsCommitted = false;
};

void PrintTo(const FaultedOperation& operation, std::ostream* os)
{
    *os << operation.name;
}

class HeardHints : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

class EngineErrorOperations : public EntriesTest, public ::testing::WithParamInterface<FaultedOperation>
{
public:
    EngineErrorOperations() { context.swissRounds = MakeSwitzerFieldRounds; }
    void SetUp() override
    {
        EntriesTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        doc->AddView(&here);
    }
    void TearDown() override
    {
        doc->RemoveView(&here);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }

    QString rows(const char* sql) const { return zortest::QueryRawText(path, QString::fromUtf8(sql)); }
    // The file's change counter (bytes 24-27 of its header).
    quint32 changeCounter() const { return zortest::FileChangeCounter(path); }

    // A form beside the tournament, the one the user opens when the placings ask for one.
    QString certificateForm()
    {
        graphics::CDocFormDef form;
        auto object = std::make_unique<graphics::CTextObject>();
        object->SetText(QStringLiteral("$Rang $Teilnehmer"));
        object->SetRect(graphics::WinRect{2000, -5000, 19000, -6000});
        form.Add(std::move(object));
        const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/Urkunde.urk");
        if (!QFile::exists(file)) {
            EXPECT_EQ(form.SaveAs(file), graphics::CDocFormDef::kOk);
        }
        return file;
    }

    using DocTest::path;
    using DocTest::ui;
    using EntriesTest::Class;
    using EntriesTest::Club;
    using EntriesTest::Comp;
    using EntriesTest::db;
    using EntriesTest::doc;
    using EntriesTest::Person;
    using EntriesTest::SetKind;
    HeardHints here;
};

const FaultedOperation kFaultedOperations[] = {
    {"SwissNextRound",
     [](EngineErrorOperations& t) { zortest::ExecRaw(t.path, QString::fromLatin1(zortest::kSwissRoundOnePlayed)); },
     // The round's first game takes its pair, the second is refused.
     "CREATE TRIGGER fault_round BEFORE UPDATE ON Games WHEN OLD.ID = 3004 AND NEW.RefID1 IS NOT NULL "
     "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;",
     "DROP TRIGGER fault_round;",
     "SELECT group_concat(ID || ':' || ifnull(RefID1, '-') || '-' || ifnull(RefID2, '-'), ' ') FROM Games "
     "WHERE Round >= 2",
     [](EngineErrorOperations& t) { CMatchesAdminEx(t.doc.get()).DrawNextSwissRound(3002); },
     {},
     true},
    {"TeamBuilding",
     [](EngineErrorOperations& t) {
         t.SetKind(TOURNEY_KIND_TEAM);
         t.Class(1, "Herren");
         t.Club(1, "TTC Adorf");
         t.Club(2, "TSV Bdorf");
         t.Comp(100, "Herren Mannschaft", COMP_TYPE_TEAM, 1, {{"TeamPlaySystem", S(0)}});
         for (long id = 1; id <= 16; ++id)
             t.Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id)), "A", id <= 8 ? 1 : 2, 1,
                      {{"TTRValue", S(int(1800 - 10 * id))}, {"Sex", S(1)}, {"Announced", Yes()}});
     },
     // The first team is written, the second is refused.
     "CREATE TRIGGER fault_team BEFORE INSERT ON Teams WHEN (SELECT count(*) FROM Teams) >= 1 "
     "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;",
     "DROP TRIGGER fault_team;", "SELECT count(*) || ' ' || ifnull(group_concat(Name, ','), '') FROM Teams",
     [](EngineErrorOperations& t) {
         CCompetitionsSet comp(t.doc.get(), t.db);
         comp.m_strFilter = QStringLiteral("ID = 100");
         comp.Open();
         CTeamBuilder(t.doc.get()).BuildTeams(comp);
     }},
    {"CertificateForm", [](EngineErrorOperations&) {},
     "CREATE TRIGGER fault_config BEFORE UPDATE ON Configuration BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;",
     "DROP TRIGGER fault_config;",
     "SELECT ifnull(TourneyDocument, '-') || ' ' || ifnull(TourneyDocument2, '-') FROM Configuration",
     [](EngineErrorOperations& t) { zor::placings::CCertificateFormChoice(*t.doc, nullptr).Ensure(1); },
     [](EngineErrorOperations& t) {
         t.ui.Answer(IDYES, Expect::Id(IDS_PL_NO_FORM));
         t.ui.AnswerFile(t.certificateForm());
     }},
};

}  // namespace

TEST_P(EngineErrorOperations, TheOperationIsUndoneAndToldAndTheProgramGoesOn)
{
    const FaultedOperation& op = GetParam();
    op.prepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    doc->GetTourneySet()->Requery();
    zortest::ExecRaw(path, QString::fromLatin1(op.faults));
    const QString before = rows(op.rows);
    const quint32 counter = changeCounter();

    if (op.questions)
        op.questions(*this);
    ui.ExpectBox(Expect::Text(zortest::u("Unerwarteter Fehler im Datenbankmodul: Testfehler")));
    const bool ran = zor::RunCommand([&] { op.run(*this); });
    ui.VerifyAllUsed();
    EXPECT_FALSE(ran) << "the error ends the command where it is dispatched";
    EXPECT_FALSE(db->InTransaction());
    if (!op.standingsCommitted) {
        EXPECT_EQ(changeCounter(), counter) << "nothing was committed";
    }
    EXPECT_EQ(rows(op.rows), before);
    EXPECT_TRUE(here.hints.isEmpty()) << "this window heard of a change that was rolled back";
    // What the dispatcher does for each document with a window (this one has none): the views read the file again.
    doc->RefreshAfterFailedCommand();

    // The file takes writes again: the same operation goes through.
    zortest::ExecRaw(path, QString::fromLatin1(op.mended));
    here.hints.clear();
    if (op.questions)
        op.questions(*this);
    EXPECT_TRUE(zor::RunCommand([&] { op.run(*this); }));
    EXPECT_NE(rows(op.rows), before);
    EXPECT_FALSE(here.hints.isEmpty()) << "the change is heard once it is committed";
}

INSTANTIATE_TEST_SUITE_P(Operations, EngineErrorOperations, ::testing::ValuesIn(kFaultedOperations),
                         [](const ::testing::TestParamInfo<FaultedOperation>& info) {
                             return std::string(info.param.name);
                         });
