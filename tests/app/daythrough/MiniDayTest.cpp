// A mini championship through the program window: a new individual
// tournament, the federation's mini-championship file imported by
// "Datei/Importieren..." with the import's options dialog, the children in
// the participants' list, ranks, and the results exported by
// "Datei/Exportieren..." through the competition chooser.
//
// Pictures of every step: ZOR_E2E_SHOTS=/tmp/shots-e2e/ build/bin/test_app_daythrough

#include "DayTest.h"

#include "exchange/CheckCompRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/XmlExportCompRequest.h"
#include "stringids/exchange-mini.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

// One group with two children, shaped so the export can be told from the import: playersTotal is
// "0" here although two players follow, and Paul stands before Ben. Only Paul has a street and
// zip; his street carries a non-ASCII letter for the check at the end.
const QByteArray kMiniDayFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<tournament tournamentId=\"MINI-2026\" name=\"mini-Meisterschaft\" startDate=\"2026-09-19 10:00\" level=\"Ort\" "
    "organizerClubName=\"TTC Neustadt\" organizerClubNr=\"17\" organizerClubFederation=\"WTTV\" city=\"Neustadt\">\r\n"
    "    <competitions>\r\n"
    "        <competition ageGroup=\"Jungen 9-10\" ageFrom=\"9\" ageTo=\"10\" playersTotal=\"0\">\r\n"
    "            <players>\r\n"
    "                <player firstname=\"Paul\" lastname=\"Klein\" birthdate=\"2017-03-12\" sex=\"1\" "
    "city=\"Neustadt\" "
    "street=\"Hauptstraße 5\" zip=\"12345\" clubName=\"spielfrei\" clubNr=\"0\" clubFederation=\"nu\"/>\r\n"
    "                <player firstname=\"Ben\" lastname=\"Groß\" birthdate=\"2016-05-01\" sex=\"1\" city=\"Altdorf\" "
    "clubName=\"spielfrei\" clubNr=\"0\" clubFederation=\"nu\"/>\r\n"
    "            </players>\r\n"
    "        </competition>\r\n"
    "    </competitions>\r\n"
    "</tournament>\r\n";

// Works in two rounds, import then export. In each, the file type, file name, message answers and
// dialog handlers are set up first, because the menu command runs through all of them before it
// returns; the checks on database, list or written file follow.
TEST_F(DayTest, AMiniChampionshipExchangesItsFederationFile)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_INDIVIDUAL));

    const QString xml = folder + QStringLiteral("/mini-Meisterschaft.xml");
    {
        // The inner block ends the life of the QFile, which flushes and closes it, so the import
        // reads the complete text.
        QFile file(xml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kMiniDayFile);
    }
    // The participants' view opened here is still the active one after the import, where its list
    // is searched for the children.
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    fileTypes.Choose(3);  // the federation file type
    port.AnswerFile(xml);
    day.ShowDialog<ImportTourneyRequest>([this](QWidget* dlg) {
        day.Shot(QStringLiteral("mini-import-optionen"));
        auto* federations = DayDriver::Control<QComboBox>(dlg, IDC_XI_RULESET);
        ASSERT_NE(federations, nullptr);
        // A federation that is already selected stays; the first entry is picked only when the box
        // has none (index below 0) and is not empty.
        if (federations->currentIndex() < 0 && federations->count() > 0)
            day.Pick(federations, federations->itemText(0));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    // The two registered players counted below depend on this Yes.
    port.Answer(IDYES, zortest::Expect::Id(IDS_MINI_IMPORT_PLAYERS_TOO));
    day.ShowDialog<CheckCompRequest>([this](QWidget* dlg) {
        day.Shot(QStringLiteral("mini-wettbewerbe-pruefen"));
        // No closes this dialog without ending the import: the tables dialog still follows and six
        // competitions are expected.
        day.Click(DayDriver::Control(dlg, IDNO));
    });
    // The new tournament has no tables yet: the tables dialog comes with tables 1 to 12.
    day.ShowDialog<ImportTablesRequest>([this](QWidget* dlg) {
        day.Shot(QStringLiteral("mini-tische"));
        auto* first = DayDriver::Control<QLineEdit>(dlg, IDC_TC_FIRST);
        auto* last = DayDriver::Control<QLineEdit>(dlg, IDC_TC_LAST);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(first->text(), QStringLiteral("1"));
        EXPECT_EQ(last->text(), QStringLiteral("12"));
        // The proposed range is accepted unchanged, which gives the 12 rows counted in Tables.
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Importieren")));
    port.VerifyAllUsed();

    // The expected subtitle is not the file's name attribute; its words match level="Ort" and
    // city="Neustadt".
    EXPECT_EQ(raw(QStringLiteral("SELECT TourneySubTitle FROM Configuration")),
              QStringLiteral("Ortsentscheid Neustadt"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Competitions")), 6)
        << "the file's group and the five other standard ones";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE Registered <> 0")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tables")), 12);
    auto* view = day.ActiveView<CPlayersView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    for (const char* name : {"Klein", "Groß"})
        EXPECT_GE(
            DayDriver::FindRow(list, DayDriver::ColumnOf(list, QStringLiteral("Nachname")), QString::fromUtf8(name)), 0)
            << name << " is listed";
    day.Shot(QStringLiteral("mini-kinder"));

    // The group is played elsewhere in this test: the ranks are set in the file.
    zortest::ExecRaw(
        path, QStringLiteral(
                  "UPDATE CompPlayers SET Rank = 1 WHERE PartID1 = (SELECT ID FROM Persons WHERE PreName = 'Ben')"));
    // Ben gets rank 1 and Paul rank 2, the reverse of their order in the imported file, so an
    // export that merely kept that order would fail the check for the winner.
    zortest::ExecRaw(
        path, QStringLiteral(
                  "UPDATE CompPlayers SET Rank = 2 WHERE PartID1 = (SELECT ID FROM Persons WHERE PreName = 'Paul')"));

    const QString out = folder + QStringLiteral("/mini-Ergebnisse.xml");
    fileTypes.Choose(3);  // the federation file type
    port.AnswerFile(out);
    day.ShowDialog<XmlExportCompRequest>([this](QWidget* dlg) {
        auto* comps = DayDriver::Control<QListWidget>(dlg, IDC_XML_EXPORT_COMPS);
        ASSERT_NE(comps, nullptr);
        const QList<QListWidgetItem*> boys = comps->findItems(QStringLiteral("Jungen"), Qt::MatchStartsWith);
        ASSERT_FALSE(boys.isEmpty());
        for (QListWidgetItem* item : boys) {
            // The prefix "Jungen" can match several age groups; only the one with the imported
            // children is clicked.
            if (!item->text().contains(QStringLiteral("9-10")))
                continue;
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the list widget itself.
            const QRect r = comps->visualItemRect(item);
            QTest::mouseClick(comps->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        }
        // The delete option is only checked for being enabled; it is not clicked.
        EXPECT_TRUE(DayDriver::Control(dlg, IDC_XML_EXPORT_DELETE)->isEnabled())
            << "a mini championship may delete results";
        day.Shot(QStringLiteral("mini-export-auswahl"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Exportieren")));
    port.VerifyAllUsed();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("level=\"Ort\"")) << bytes.toStdString();
    // The imported file said "0", so this number cannot be copied from there.
    EXPECT_TRUE(bytes.contains("playersTotal=\"2\"")) << bytes.toStdString();
    const qsizetype ben = bytes.indexOf("firstname=\"Ben\"");
    const qsizetype paul = bytes.indexOf("firstname=\"Paul\"");
    // indexOf gives -1 for a missing name. If Ben is missing, ben > 0 fails; if only Paul is
    // missing, -1 > ben fails, so both must be present and in rank order.
    EXPECT_TRUE(ben > 0 && paul > ben) << "the winner first";
    EXPECT_TRUE(bytes.contains("street=\"Hauptstraße 5\"")) << bytes.toStdString();
}

}  // namespace
