// Imports whose list names a club or class while another computer deletes
// that record or makes one of that name: the other computer writes while the
// import reads the list and asks about it (the host's question whether the
// class has started), before the import takes the write lock. The import, run
// as the program runs it (one operation), reads the file again and writes
// what it holds now: the club or class made anew where it went, the namesake
// taken where one came. Afterwards the file holds no reference to nothing and
// no second name, every row of the list is there, naming a record of the
// list's name, and the user hears nothing the plain import would not say.

#include "ExchangeTestUtil.h"

#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "exchange/QualifierImport.h"

#include "foundation/util/Registry.h"
#include "strings/StringUtil.h"
#include "support/FileIntegrity.h"
#include "support/QtPrinters.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using zortest::Expect;

namespace {

enum class Road {
    Persons,
    Teams,
    Qualifiers,
    Federation,  // the federation's file of entries; the other computer writes right after the backup
};

enum class Meanwhile {
    ClubGone,   // the club the list names, held by the file, is deleted
    ClubMade,   // a club of the name the list gives (the file has none) is made
    ClassGone,  // the class the list names is deleted, with what names it
    // A club of the town's name in another region is made: for a mini-championship another town.
    OtherRegionsClubMade,
};

struct ImportCase
{
    const char* name;
    Road road;
    Meanwhile meanwhile;
    // The federation's file: the club the tournament holds without its number is offered as similar;
    // the answer takes it, or adds the file's club beside it under a free name.
    bool addBeside = false;
};

void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

// The list's club: a mini-championship's players are listed by their town.
QString ClubOf(Road road)
{
    return road == Road::Qualifiers ? QStringLiteral("Bonn") : QStringLiteral("TTC Bonn");
}

void StoreLayout(const QString& table, const QList<int>& columns)
{
    CExcelTableParam p;
    p.m_nColumns.fill(-1);
    for (int i = 0; i < columns.size(); ++i)
        p.m_nColumns[i] = columns[i];
    p.m_nFirstRow = 1;
    p.m_strSeparator = QStringLiteral(";");
    p.Save(table);
}

const char* const kQualifiers =
    "Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;Ort;Telefon;"
    "E-Mail;Verein;VereinsNr\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Herren;m;1;Max;Muster;03.04.2015;Hauptstr. 1;53111;Bonn;;;TTC Bonn;\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Herren;m;2;Paul;Post;04.05.2015;Hauptstr. 2;53111;Bonn;;;TTC Bonn;\r\n";

// Two players of the club in the class's singles.
const QByteArray kFederationFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
    "<tournament name=\"Kreismeisterschaften\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
    "table-count=\"12\" winning-sets=\"3\" tournament-id=\"T-4711\">\r\n"
    "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n"
    "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">\r\n"
    "    <players>\r\n"
    "      <player type=\"single\" id=\"P1\">\r\n"
    "        <person lastname=\"Muster\" firstname=\"Max\" club-name=\"TTC Bonn\" club-nr=\"101\" "
    "club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"1400\" sex=\"1\" licence-nr=\"L1\" "
    "internal-nr=\"NU1\"/>\r\n"
    "      </player>\r\n"
    "      <player type=\"single\" id=\"P2\">\r\n"
    "        <person lastname=\"Post\" firstname=\"Paul\" club-name=\"TTC Bonn\" club-nr=\"101\" "
    "club-federation-nickname=\"WTTV\" birthyear=\"1991\" ttr=\"1300\" sex=\"1\" licence-nr=\"L2\" "
    "internal-nr=\"NU2\"/>\r\n"
    "      </player>\r\n"
    "    </players>\r\n"
    "  </competition>\r\n"
    "</tournament>\r\n";

class ImportRoadsMeanwhileTest : public ::testing::TestWithParam<ImportCase>
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        zor::RegStore::Hive(HKEY_CURRENT_USER)
            .DeleteKey(CRegistry().AppKeyPath(QStringLiteral("ExcelImportExport")), true);
        const bool mini = GetParam().road == Road::Qualifiers;
        path = extest::MakeFile(QStringLiteral("Unterwegs.zorx"), 4);
        // The class the list names, with a competition, and a club of another name.
        zortest::ExecRaw(
            path, QStringLiteral("INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (100001, 'Herren', 1);"
                                 "INSERT INTO Competitions (ID, Name, ClassID, CompType, TourneyStage) "
                                 "VALUES (100001, 'Herren Einzel', 100001, 0, 1);"
                                 "INSERT INTO Clubs (ID, Name) VALUES (4000, 'SV Anders');"));
        if (GetParam().meanwhile == Meanwhile::ClubGone)
            zortest::ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES (5000, '%1', 'Bonn')")
                                       .arg(ClubOf(GetParam().road)));
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        if (mini)
            doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
        host = std::make_unique<extest::TestHost>(doc.get());
        const auto other = [this] {
            if (!otherWrote) {
                otherWrote = true;
                zortest::ExecRaw(path, OtherComputer());
            }
        };
        host->classStatus = [other](long, int) {
            other();
            return 0;
        };
        if (GetParam().road == Road::Federation)
            host->afterBackup = other;
    }
    void TearDown() override
    {
        if (doc)
            doc->CloseDatabase();
        zortest::ResetSettings();
    }
    QString OtherComputer() const
    {
        switch (GetParam().meanwhile) {
        case Meanwhile::ClubGone: return QStringLiteral("DELETE FROM Clubs WHERE ID = 5000");
        case Meanwhile::ClubMade:
            return QStringLiteral("INSERT INTO Clubs (ID, Name, City, Region) VALUES (6000, '%1', 'Bonn', "
                                  "'Mittelrhein')")
                .arg(ClubOf(GetParam().road));
        case Meanwhile::OtherRegionsClubMade:
            return QStringLiteral("INSERT INTO Clubs (ID, Name, City, Region) VALUES (6000, '%1', 'Bonn', 'Baden')")
                .arg(ClubOf(GetParam().road));
        case Meanwhile::ClassGone:
            return QStringLiteral("DELETE FROM Competitions WHERE ClassID = 100001; "
                                  "DELETE FROM Classes WHERE ID = 100001");
        }
        return QString();
    }
    QString WriteList(const QByteArray& bytes)
    {
        const QString file = extest::TempFile(QStringLiteral("liste.csv"));
        extest::WriteBytes(file, bytes);
        return file;
    }
    // Imports the list of the road as the program does; its result.
    int Import()
    {
        switch (GetParam().road) {
        case Road::Persons: {
            StoreLayout(QStringLiteral("Participants"), {0, -1, 1, -1, 2, 3});
            CDelimitedTable table(doc.get(), *host);
            return table.ImportTable(CDelimitedTable::Participants,
                                     WriteList("Muster;Max;TTC Bonn;Herren\r\nPost;Paul;TTC Bonn;Herren\r\n"));
        }
        case Road::Teams: {
            StoreLayout(QStringLiteral("Teams"), {0, 1, 2, 3});
            CDelimitedTable table(doc.get(), *host);
            return table.ImportTable(CDelimitedTable::Teams,
                                     WriteList("Bonn I;TTC Bonn;;Herren\r\nBonn II;TTC Bonn;;Herren\r\n"));
        }
        case Road::Federation: {
            ui.AnswerDialog<ImportTourneyRequest>(
                IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
            if (GetParam().road == Road::Federation && GetParam().meanwhile == Meanwhile::ClubMade) {
                ui.AnswerDialog<SimilarClub2Request>(IDOK, [](SimilarClub2Request& r) {
                    EXPECT_TRUE(r.ids.contains(6000)) << "the club made meanwhile is offered";
                    if (GetParam().addBeside)
                        return;
                    r.choice = SimilarNameQuestion::TakeSimilar;
                    r.chosenId = 6000;
                    r.name = QStringLiteral("TTC Bonn");
                });
            }
            return CFederationImport(doc.get(), *host).Run(WriteList(kFederationFile));
        }
        case Road::Qualifiers: {
            CQualifierImport import(doc.get(), *host);
            return import.Run(WriteList(zor::ToWindows1252(QString::fromUtf8(kQualifiers))), 4, nullptr, QString());
        }
        }
        return 0;
    }
    // The rows the list made, each as "club name|class name" of the records they name.
    QString Written() const
    {
        const QString table = GetParam().road == Road::Teams ? QStringLiteral("Teams") : QStringLiteral("Persons");
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(ifnull(c.Name, '-') || '|' || ifnull(k.Name, '-'), ',') "
                                 "FROM (SELECT * FROM %1 ORDER BY ID) r LEFT JOIN Clubs c ON c.ID = r.ClubID "
                                 "LEFT JOIN Classes k ON k.ID = r.ClassID")
                      .arg(table));
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<extest::TestHost> host;
    zortest::ScriptedUiPort ui;
    bool otherWrote = false;
};

TEST_P(ImportRoadsMeanwhileTest, TheImportWritesWhatTheFileHoldsNowAndNoReferenceToNothing)
{
    // The mini-championship list: its class must be a class of the file; when it went, the import asks.
    const bool classAsked = GetParam().road == Road::Qualifiers && GetParam().meanwhile == Meanwhile::ClassGone;
    if (classAsked) {
        // Asked at each of the list's two lines (the first is read again once the class went).
        for (int line = 0; line < 2; ++line)
            ui.Answer(IDOK, Expect::Text(QStringLiteral("angegebene Altersklasse 'Herren' existiert nicht")));
    }
    const int result = Import();
    ui.VerifyAllUsed();
    ASSERT_TRUE(otherWrote) << "the other computer wrote while the list was read";
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
    if (classAsked) {
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), QStringLiteral("0"))
            << "no row of a class the file does not hold";
        return;
    }
    EXPECT_EQ(result, 1);
    // A club made beside another of the name (another region's, or one the user would not take) keeps the
    // name the list gives it: the file holds both.
    const bool beside = GetParam().meanwhile == Meanwhile::OtherRegionsClubMade || GetParam().addBeside;
    const QString club = ClubOf(GetParam().road);
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT COUNT(*) FROM Clubs WHERE Name = '%1'").arg(club)),
              beside ? QStringLiteral("2") : QStringLiteral("1"));
    EXPECT_EQ(Written(), QStringLiteral("%1|Herren,%1|Herren").arg(club));
    if (GetParam().meanwhile == Meanwhile::OtherRegionsClubMade) {
        // The list imported again finds the town it made: no third one.
        EXPECT_EQ(Import(), 1);
        ui.VerifyAllUsed();
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM "
                                                             "Clubs WHERE City = 'Bonn' ORDER BY ID)")),
                  QStringLiteral("Bonn,Bonn"));
        EXPECT_EQ(zortest::SecondNames(path), QStringList());
        return;
    }
    if (GetParam().meanwhile == Meanwhile::ClubMade && !GetParam().addBeside) {
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(DISTINCT ClubID) FROM %1")
                                                  .arg(GetParam().road == Road::Teams ? "Teams" : "Persons")),
                  QStringLiteral("6000"))
            << "the club made meanwhile is taken";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Imports, ImportRoadsMeanwhileTest,
    ::testing::Values(ImportCase{"PersonsClubGone", Road::Persons, Meanwhile::ClubGone},
                      ImportCase{"PersonsClubMade", Road::Persons, Meanwhile::ClubMade},
                      ImportCase{"PersonsClassGone", Road::Persons, Meanwhile::ClassGone},
                      ImportCase{"TeamsClubGone", Road::Teams, Meanwhile::ClubGone},
                      ImportCase{"TeamsClubMade", Road::Teams, Meanwhile::ClubMade},
                      ImportCase{"TeamsClassGone", Road::Teams, Meanwhile::ClassGone},
                      ImportCase{"QualifiersClubGone", Road::Qualifiers, Meanwhile::ClubGone},
                      ImportCase{"QualifiersClubMade", Road::Qualifiers, Meanwhile::ClubMade},
                      ImportCase{"QualifiersClassGone", Road::Qualifiers, Meanwhile::ClassGone},
                      ImportCase{"QualifiersOtherRegionsClubMade", Road::Qualifiers, Meanwhile::OtherRegionsClubMade},
                      ImportCase{"FederationClubGone", Road::Federation, Meanwhile::ClubGone},
                      ImportCase{"FederationClubMade", Road::Federation, Meanwhile::ClubMade},
                      ImportCase{"FederationClubMadeAddedBeside", Road::Federation, Meanwhile::ClubMade, true},
                      ImportCase{"FederationClassGone", Road::Federation, Meanwhile::ClassGone}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

}  // namespace
