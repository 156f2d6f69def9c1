// Our own federation file read back: the tournament the configuration
// assistant makes (men's and women's classes A to D, singles and doubles),
// with a player or pair in every competition, exported and imported into a
// fresh tournament gives the same competitions and entries; and imported
// entries are named as the program names the entries it makes, in each of
// the user's name forms.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ConfigGeneration.h"
#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "support/ScriptedUiPort.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

using xmltest::WriteFixture;

namespace {

// Both tests send entries through the import and compare what the database holds afterwards. The
// first builds a tournament file, exports it, and feeds the bytes to Import on an empty
// tournament; the second writes the XML by hand and repeats the import for three name settings. A
// document is closed before the next step opens its file or a new one, so results that are needed
// later are copied out of the inner blocks. Rows are compared by names and player identifiers, not
// by database IDs.
class XmlOwnFileRoundTripTest : public extest::RoundTripTest
{
protected:
    int Import(extest::OpenTournament& into, const QByteArray& bytes)
    {
        // The answer has to be queued before Run, because the import asks its question while it is
        // running. It chooses to take over everything.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        return CFederationImport(into.doc.get(), *into.host).Run(WriteFixture("eigen.xml", bytes));
    }
};

// The competitions with their entries, by names and player identifiers.
QStringList CompetitionsAndEntries(extest::OpenTournament& t)
{
    // The LEFT JOIN keeps a competition that has lost its entry in the result, so the loss shows
    // up as a different row. IDs are left out and the order is fixed by name and identifier, since
    // a new tournament may number its rows differently.
    return t.Rows("SELECT c.Name, c.CompType, k.Name, e.PlayerID FROM (Competitions c INNER JOIN Classes k ON "
                  "k.ID = c.ClassID) LEFT JOIN CompPlayers e ON e.CompID = c.ID ORDER BY c.Name, e.PlayerID");
}

}  // namespace

TEST_F(XmlOwnFileRoundTripTest, TheAssistantsFourteenCompetitionsComeBackWhole)
{
    // The INSERT adds a configuration row just where none exists, and the UPDATE then sets the
    // values in either case. Both have to come before the assistant's step, which works on the
    // configured tournament. The club must be there for the persons added later with ClubID 900.
    const QString generated =
        zortest::TournamentBuilder(QStringLiteral("Vierzehn.zorx"))
            .Sql(QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4 "
                                "WHERE NOT EXISTS (SELECT 1 FROM Configuration)"))
            .Sql(QStringLiteral("UPDATE Configuration SET TourneyKind = 4, TourneyID = 'T-14', "
                                "TourneyName = 'Kreismeisterschaften'"))
            .Sql(QStringLiteral("INSERT INTO Clubs (ID, Name, ClubNum, Federation) VALUES (900, 'TTC Bonn', '101', "
                                "'WTTV')"))
            .Write([](CZorDoc& doc) {
                assistant::CConfigAssState state;
                // Singles and doubles together give two competitions for a class. With the seven
                // classes checked at the end of this test that makes the fourteen competitions.
                state.singles = state.doubles = true;
                auto& adults = state.groups[size_t(assistant::kAdults)];
                adults.chosen = true;
                state.ResetRows(assistant::kAdults);
                state.PropagateSexes(assistant::kAdults);
                // The generation writes its rows inside one transaction. The fixed date keeps the
                // result independent of the day on which the test runs.
                CDaoTransaction::RunWithRetries(doc.GetDatabase(), [&](CDaoTransaction&) {
                    assistant::CConfigGeneration(doc, state, QDate(2026, 12, 14)).Run();
                });
            })
            .Build();
    // A player in every singles, a pair in every doubles competition, as registered entries.
    const QString source =
        zortest::TournamentBuilder::FromFile(generated)
            .Sql(QStringLiteral(
                "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, DoubleClassID) SELECT ID + 5000, "
                "'Spieler' || ID, 'Erster', 900, ClassID, ClassID FROM Competitions"))
            .Sql(QStringLiteral(
                "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, DoubleClassID) SELECT ID + 7000, "
                "'Partner' || ID, 'Zweiter', 900, ClassID, ClassID FROM Competitions WHERE CompType = 1"))
            .Sql(QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, PartID2, Name, Registered, PlayerID) "
                                "SELECT ID + 6000, ID, ID + 5000, CASE WHEN CompType = 1 THEN ID + 7000 END, "
                                "'Spieler' || ID, 1, 'P' || ID FROM Competitions"))
            .Build();
    // The rows added above are tied together by offsets: competition n has player n + 5000 and
    // entry n + 6000, and with CompType 1 also partner n + 7000. The CASE has no ELSE, so PartID2
    // stays NULL in singles. An empty path here means that there is no file to go on with.
    ASSERT_FALSE(source.isEmpty());

    // These two outlive the block below, which closes the source document before the new
    // tournament is opened.
    QByteArray exported;
    QStringList before;
    {
        CExchangeDocument doc;
        ASSERT_TRUE(doc.OpenDatabase(source));
        const QStringList ids =
            extest::QueryRows(doc.GetDatabase(), "SELECT ID FROM Competitions ORDER BY ID", QStringLiteral("-"), u' ');
        // Checked before the export, so that a wrong number of generated competitions is not
        // mistaken for an error of the export or import.
        ASSERT_EQ(ids.size(), 14);
        QList<long> comps;
        for (const QString& id : ids)
            comps << id.toLong();
        const QString target = extest::TempFile("vierzehn.xml");
        {
            // The file object works on doc through a pointer, so its block ends before doc is
            // closed. The export has also finished by the time the bytes are read back.
            CIndivXmlFile file(&doc);
            EXPECT_TRUE(CIndivXmlExport(file).ExportFile(target, comps, 0));
        }
        exported = extest::ReadBytes(target);
        // This is the query of CompetitionsAndEntries again, since doc is no OpenTournament.
        // Columns, order, placeholder and separator must stay the same in both places, or the
        // comparison of the two lists fails without any difference in the data.
        before = extest::QueryRows(doc.GetDatabase(),
                                   "SELECT c.Name, c.CompType, k.Name, e.PlayerID FROM (Competitions c INNER JOIN "
                                   "Classes k ON k.ID = c.ClassID) LEFT JOIN CompPlayers e ON e.CompID = c.ID "
                                   "ORDER BY c.Name, e.PlayerID",
                                   QStringLiteral("-"), u' ');
        doc.CloseDatabase();
    }
    // The blank after the name keeps an enclosing "<competitions>" element from being counted.
    EXPECT_EQ(exported.count("<competition "), 14);

    extest::OpenTournament fresh(QStringLiteral("Frisch.zorx"), TOURNEY_KIND_INDIVIDUAL);
    ASSERT_EQ(Import(fresh, exported), 1);
    EXPECT_EQ(CompetitionsAndEntries(fresh), before);
    // The class names must come back as well, although the file was read into an empty tournament.
    // There are three women's and four men's classes; the women end at C.
    EXPECT_EQ(fresh.Rows("SELECT Name FROM Classes ORDER BY Name"),
              (QStringList{"Damen A", "Damen B", "Damen C", "Herren A", "Herren B", "Herren C", "Herren D"}));
}

// Names are checked in two ways: S1 and D1 against literal texts, then all five entries against
// the name the program builds from the stored persons. The second check catches an import with
// naming rules of its own.
TEST_F(XmlOwnFileRoundTripTest, ImportedEntriesAreNamedAsTheProgramNamesItsEntries)
{
    // The three helpers nest: persons go into a player, players into a competition. Starting from
    // a QByteArray makes the + signs join bytes; two plain literals could not be added.
    auto person = [](const char* last, const char* first, const char* club) {
        return QByteArray("        <person lastname=\"") + last + "\" firstname=\"" + first + "\" club-name=\"" + club +
               "\" sex=\"1\"/>\r\n";
    };
    auto player = [](const char* id, const QByteArray& persons, const char* type) {
        return QByteArray("      <player type=\"") + type + "\" id=\"" + id + "\">\r\n" + persons +
               "      </player>\r\n";
    };
    auto competition = [](const char* type, const QByteArray& players) {
        return QByteArray("  <competition age-group=\"Herren\" type=\"") + type +
               "\" start-date=\"2026-05-01 10:00\">\r\n    <players>\r\n" + players +
               "    </players>\r\n  </competition>\r\n";
    };
    // Max and Moritz share surname and club, so one letter would not tell them apart: the short
    // form is "Ma." for Max, while "N." is enough for Nils.
    const QByteArray max = person("Muster", "Max", "TTC Bonn");
    const QByteArray moritz = person("Muster", "Moritz", "TTC Bonn");
    const QByteArray nils = person("Neu", "Nils", "SV Beuel");
    // Three singles and two pairs make five entries. D1 joins players of two clubs, so its name
    // has to show both; the partners of D2 belong to the same club.
    const QByteArray bytes = xmltest::FederationFile(
        competition("Einzel",
                    player("S1", max, "single") + player("S2", moritz, "single") + player("S3", nils, "single")) +
        competition("Doppel", player("D1", max + nils, "double") +
                                  player("D2", moritz + person("Alt", "Anton", "TTC Bonn"), "double")));
    struct Form
    {
        // 0 shortens the first name everywhere, 1 writes it out in singles but shortens it in
        // pairs, and 2 writes it out in both.
        int withPreName;
        const char* single;  // S1's name in this form
        const char* pair;    // D1's
    };
    const Form forms[] = {
        {0, "Muster, Ma. (TTC Bonn)", "Muster, Ma. / Neu, N. (TTC Bonn / SV Beuel)"},
        {1, "Muster, Max (TTC Bonn)", "Muster, Ma. / Neu, N. (TTC Bonn / SV Beuel)"},
        {2, "Muster, Max (TTC Bonn)", "Muster, Max / Neu, Nils (TTC Bonn / SV Beuel)"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.withPreName);
        // Set before the import, because the import stores finished names in CompPlayers. A later
        // change of the setting would affect the comparison name but not the stored one.
        CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), form.withPreName);
        QString path;
        {
            extest::OpenTournament target(QStringLiteral("Namen.zorx"), TOURNEY_KIND_INDIVIDUAL);
            ASSERT_EQ(Import(target, bytes), 1);
            // The path is kept for the second check, which opens the same file after target has
            // gone out of scope.
            path = target.path;
            EXPECT_EQ(target.Rows("SELECT Name FROM CompPlayers WHERE PlayerID = 'S1'"), QStringList{form.single});
            EXPECT_EQ(target.Rows("SELECT Name FROM CompPlayers WHERE PlayerID = 'D1'"), QStringList{form.pair});
        }
        // Counts the rows really compared. Without it an empty table would pass, as the loop would
        // not run at all.
        int compared = 0;
        zortest::TournamentBuilder::FromFile(path)
            .Write([&compared](CZorDoc& doc) {
                CCompEntries entries(&doc);
                CCompPlayersSet rows(&doc, doc.GetDatabase());
                rows.Open();
                for (; !rows.IsEOF(); rows.MoveNext(), ++compared) {
                    // In singles the second partner is NULL in the table, and GetPlayerName is
                    // given 0 for it.
                    const long second = rows.IsFieldNull(&rows.m_PartID2) ? 0 : rows.m_PartID2;
                    // The stored name is compared with one made afresh under the same setting. The
                    // player identifier in the message tells which entry differs.
                    EXPECT_EQ(rows.m_Name, entries.GetPlayerName(rows.m_PartID1, second, CCompEntries::NAME_WITH_CLUB))
                        << rows.m_PlayerID.toStdString();
                }
            })
            .Build();
        EXPECT_EQ(compared, 5);
    }
}
