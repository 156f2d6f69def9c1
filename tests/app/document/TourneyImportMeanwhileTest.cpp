// Taking the clubs over from another tournament file while another computer
// writes: while the user answers the first overwrite question, the other
// computer makes a club of the name of a club the import would add, or
// deletes a club the import compared. The import writes with what the file
// holds at its write: afterwards the file holds no reference to nothing and no
// second name, and the user hears what the file holds now.

#include "BackupTestUtil.h"

#include "document/SourceDatabase.h"
#include "document/TourneyImport.h"
#include "app/exchange/ExchangeTestUtil.h"
#include "exchange/ExchangeHost.h"

#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using zortest::Expect;

namespace {

struct ClubsCase
{
    const char* name;
    const char* other;  // the other computer's SQL while the first question is open
    int questions;      // overwrite questions answered "Ja" after the first
    bool conflict;      // the question about a namesake of another ID comes (answered OK)
    const char* clubs;  // the file's clubs afterwards, "ID Name City" by ID
};

void PrintTo(const ClubsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TourneyImportMeanwhileTest : public ::testing::TestWithParam<ClubsCase>
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Ziel.zorx"));
        sourcePath = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
        const QString config = QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4 "
                                              "WHERE NOT EXISTS (SELECT 1 FROM Configuration);");
        zortest::ExecRaw(path,
                         config + QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES "
                                                 "(100001, 'TTC Nord', 'Ahaus'), (100002, 'TSV West', 'Borken');"));
        zortest::ExecRaw(sourcePath,
                         config + QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES "
                                                 "(100001, 'TTC Nord', 'Bocholt'), (100002, 'TSV West', 'Coesfeld'), "
                                                 "(100003, 'SV Neu', 'Dorsten');"));
        ASSERT_TRUE(doc.OnOpenDocument(path));
    }
    void TearDown() override
    {
        import.reset();
        source.Close();
        doc.CloseDatabase();
        zortest::ResetSettings();
    }

    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    CSourceDatabase source;
    std::unique_ptr<CTourneyImport> import;
    QString path, sourcePath;
};

TEST_P(TourneyImportMeanwhileTest, TheClubsAreTakenOverIntoWhatTheFileHoldsNow)
{
    const ClubsCase& c = GetParam();
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes, [&](ImportOverwriteRequest&) {
        zortest::ExecRaw(path, QString::fromUtf8(c.other));
    });
    for (int i = 0; i < c.questions; ++i)
        ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes);
    if (c.conflict)
        ui.Answer(IDOK, Expect::Text(QStringLiteral("Verein 'SV Neu' kann nicht importiert werden")));
    ASSERT_TRUE(source.Open(sourcePath, doc.GetDatabase()));
    import = std::make_unique<CTourneyImport>(&doc, source.GetDatabase());
    extest::TestHost host;
    EXPECT_EQ(import->ImportSelection(host, CTourneyImport::Clubs, {}, false), 1);
    ui.VerifyAllUsed();

    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT group_concat(ID || ' ' || Name || ' ' || City, ',') FROM "
                                          "(SELECT * FROM Clubs ORDER BY ID)"),
              QString::fromUtf8(c.clubs));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, TourneyImportMeanwhileTest,
    ::testing::Values(ClubsCase{"Nothing", "SELECT 1", 1, false,
                                "100001 TTC Nord Bocholt,100002 TSV West Coesfeld,100003 SV Neu Dorsten"},
                      ClubsCase{"NamesakeMade", "INSERT INTO Clubs (ID, Name, City) VALUES (5000, 'SV Neu', 'Marl')", 1,
                                true, "5000 SV Neu Marl,100001 TTC Nord Bocholt,100002 TSV West Coesfeld"},
                      ClubsCase{"ComparedClubGone", "DELETE FROM Clubs WHERE ID = 100002", 1, false,
                                "100001 TTC Nord Bocholt,100002 TSV West Coesfeld,100003 SV Neu Dorsten"}),
    [](const ::testing::TestParamInfo<ClubsCase>& info) { return std::string(info.param.name); });

}  // namespace
