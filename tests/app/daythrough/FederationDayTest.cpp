// An individual tournament and the federation's interface file: the entries
// imported by "Datei/Importieren..." (the options dialog answered by clicks,
// the offer to check the new competitions declined with "Nein"), then the
// competition exported by "Datei/Exportieren..." through the chooser.
//
// Pictures: ZOR_E2E_SHOTS=<folder>.

#include "DayTest.h"

#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/XmlExportCompRequest.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

// Gives one person element, indented and ended with CRLF. The arguments land between the quotes as
// they are, without escaping, so they must hold no quotes, ampersands or angle brackets. The
// internal number is built from the licence: "L1" gives internal-nr "NUL1". Starting from a
// QByteArray makes each + a byte append; two bare char pointers could not be added.
QByteArray federationPerson(const char* last, const char* first, const char* club, const char* clubNr, const char* ttr,
                            const char* licence)
{
    return QByteArray("        <person lastname=\"") + last + "\" firstname=\"" + first + "\" club-name=\"" + club +
           "\" club-nr=\"" + clubNr + "\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" + ttr +
           "\" sex=\"1\" licence-nr=\"" + licence + "\" internal-nr=\"NU" + licence + "\"/>\r\n";
}

// Wraps the person in its player element. The person must bring its own line end, as
// federationPerson gives it, or the closing tag would land on the person's line.
QByteArray federationPlayer(const char* id, const QByteArray& person)
{
    return QByteArray("      <player type=\"single\" id=\"") + id + "\">\r\n" + person + "      </player>\r\n";
}

// The men's singles with three entries, as the federation's system writes it.
const QByteArray kEntries =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
    "<tournament name=\"Stadtmeisterschaft\" start-date=\"2026-09-19\" end-date=\"2026-09-19\" table-count=\"8\" "
    "winning-sets=\"3\" tournament-id=\"T-2026\">\r\n"
    "  <tournament-location city=\"Neustadt\" name=\"Sporthalle Nord\" street=\"Hauptstraße 1\"/>\r\n"
    "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-09-19 10:00\">\r\n"
    "    <players>\r\n" +
    federationPlayer("PLAYER1", federationPerson("Albers", "Arne", "TTC Neustadt", "101", "1450", "L1")) +
    federationPlayer("PLAYER2", federationPerson("Brandt", "Ben", "SV Altdorf", "102", "1380", "L2")) +
    federationPlayer("PLAYER3", federationPerson("Jäger", "Jonas", "SV Altdorf", "102", "1290", "L3")) +
    "    </players>\r\n  </competition>\r\n</tournament>\r\n";

// The dialog answers are laid out before the menu command that needs them, since the command runs
// its dialogs before the test gets control back. The export half builds on what the import half
// stored.
TEST_F(DayTest, AnIndividualTournamentExchangesItsFederationFile)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_INDIVIDUAL));
    const QString xml = folder + QStringLiteral("/Meldungen.xml");
    {
        // The inner block destroys the QFile, which flushes and closes it, so the import finds the
        // whole text on disk.
        QFile file(xml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kEntries);
    }

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    fileTypes.Choose(3);  // the federation file type
    port.AnswerFile(xml);
    day.ShowDialog<ImportTourneyRequest>([this](QWidget* dlg) {
        auto* federations = DayDriver::Control<QComboBox>(dlg, IDC_XI_RULESET);
        ASSERT_NE(federations, nullptr);
        // With an empty list there is no first item to pick, and the dialog goes on without a
        // choice.
        if (federations->count() > 0)
            day.Pick(federations, federations->itemText(0));
        auto* all = DayDriver::Control<QRadioButton>(dlg, IDC_XI_ALL);
        ASSERT_NE(all, nullptr);
        day.Click(all);
        EXPECT_TRUE(all->isChecked());
        day.Shot(QStringLiteral("import-optionen"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    // Captured by reference and set inside the callback: a failed ASSERT there leaves only the
    // lambda, so the test itself needs the flag to know the offer came.
    bool offered = false;
    day.ShowDialog<CheckCompRequest>([this, &offered](QWidget* dlg) {
        offered = true;
        day.Shot(QStringLiteral("wettbewerbe-pruefen"));
        day.Click(DayDriver::Control(dlg, IDNO));
    });
    // The file names no play mode: the program says so and opens the competition's configuration.
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("Austragungssystem")));
    day.ShowDialog<ImportCompConfRequest>([this](QWidget* dlg) {
        day.Shot(QStringLiteral("import-wettbewerb-einstellen"));
        day.Pick(DayDriver::Control<QComboBox>(dlg, 1404), QStringLiteral("Gruppensystem + Einfaches KO-System"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
    port.VerifyAllUsed();
    EXPECT_TRUE(offered) << "the import offers to check the competitions it made";

    // The one competition element must give one row, and its three player elements three entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Competitions WHERE CompType = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers")), 3);
    EXPECT_EQ(raw(QStringLiteral("SELECT TTRValue FROM Persons WHERE Name = 'Jäger'")), QStringLiteral("1290"));
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // Columns are found by their headings and rows by the name, so neither column order nor
    // sorting matters here.
    const int last = DayDriver::ColumnOf(list, QStringLiteral("Nachname"));
    const int club = DayDriver::ColumnOf(list, QStringLiteral("Verein"));
    for (const auto& [name, clubName] :
         {std::pair{"Albers", "TTC Neustadt"}, std::pair{"Brandt", "SV Altdorf"}, std::pair{"Jäger", "SV Altdorf"}}) {
        const int row = DayDriver::FindRow(list, last, QString::fromUtf8(name));
        // Stops before a cell is read from a row that was not found.
        ASSERT_GE(row, 0) << name << " is listed";
        EXPECT_EQ(DayDriver::CellText(list, row, club), QString::fromUtf8(clubName));
    }
    day.Shot(QStringLiteral("importiert"));

    // Exported: the men's singles chosen by a click in the chooser.
    const QString out = folder + QStringLiteral("/Stadtmeisterschaft-Export.xml");
    fileTypes.Choose(3);  // the federation file type
    port.AnswerFile(out);
    day.ShowDialog<XmlExportCompRequest>([this](QWidget* dlg) {
        auto* comps = DayDriver::Control<QListWidget>(dlg, IDC_XML_EXPORT_COMPS);
        ASSERT_NE(comps, nullptr);
        const QList<QListWidgetItem*> men = comps->findItems(QStringLiteral("Herren"), Qt::MatchStartsWith);
        // Exactly one match makes the click's target certain and keeps first() valid.
        ASSERT_EQ(men.size(), 1);
        // visualItemRect counts in the viewport's coordinates, so the click goes to the viewport
        // and not to the list widget around it.
        QTest::mouseClick(comps->viewport(), Qt::LeftButton, Qt::NoModifier,
                          comps->visualItemRect(men.first()).center());
        DayDriver::Settle(2);
        EXPECT_TRUE(men.first()->isSelected());
        day.Shot(QStringLiteral("export-auswahl"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Exportieren")));
    port.VerifyAllUsed();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the export wrote its file";
    const QByteArray bytes = written.readAll();
    // The test gives this id only in the imported file, so finding it here shows that it was
    // carried through the tournament into the export.
    EXPECT_TRUE(bytes.contains("tournament-id=\"T-2026\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("age-group=\"Herren\"")) << bytes.toStdString();
    // The search takes in the attribute name and both quotes: L1 is not satisfied by internal-nr
    // "NUL1" nor by a licence such as L10.
    for (const char* licence : {"L1", "L2", "L3"})
        EXPECT_TRUE(bytes.contains(QByteArray("licence-nr=\"") + licence + '"')) << licence;
    // Compared as UTF-8 bytes, the ä being C3 A4: a Latin-1 file (E4) or a character reference
    // such as &#228; would fail.
    EXPECT_TRUE(bytes.contains("lastname=\"Jäger\"")) << "names keep their letters";
}

}  // namespace
