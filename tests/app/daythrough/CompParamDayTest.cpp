// A competition adjusted to the federation's interface file from the
// competitions view: the row chosen by a click, "click-TT-Parameter..." from
// the menu, the file chosen, the file's competition clicked in the mapping
// dialog and taken over with "Ja"; the class and the competition are renamed
// to the file's rating window.
//
// Pictures: ZOR_E2E_SHOTS=<folder>.

#include "DayTest.h"

#include "competitions/view/ui/ClickTTCompParamDlg.h"
#include "competitions/view/ui/CompetitionsView.h"
#include "exchange/CompParamRequest.h"
#include "support/TournamentBuilder.h"

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

// Men rated 1000 to 1200, two of them entered in the singles (Yes is -1).
const char* const kRated = R"(
INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear,
  TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Bezirksrangliste', 'Herren', 'Neustadt', '2026', 46143, 46144);
INSERT INTO Classes (ID, Name, GroupCode, Stage, Sex, SingleCompetition, TTRMin, TTRMax)
  VALUES (2, 'Herren [1000 - 1200]', 0, 1, 1, -1, 1000, 1200);
INSERT INTO Persons (ID, Name, PreName, ClassID, TTRValue, Present, PlaysSingle, Sex) VALUES
  (7, 'Gross', 'Gerd', 2, 1150, -1, -1, 1), (8, 'Huber', 'Hans', 2, 1100, -1, -1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, Status, TourneyStage, AgeGroup, TTRFrom, TTRTo,
  ParticipCnt) VALUES (3, 'Herren [1000 - 1200] Einzel', 'Herren [1000 - 1200] Einzel', 2, 0, 1, 3, 0, 1, 'Herren', '1000', '1200', 2);
INSERT INTO CompPlayers (ID, Name, CompID, PartID1) VALUES (301, 'Gross, Gerd', 3, 7), (302, 'Huber, Hans', 3, 8);
)";

// Returns one competition element with a single player in it. The text in more goes into the start
// tag as it is, so it has to begin with a space and bring its own quotes; nothing is escaped.
// Starting from a QByteArray makes each + join bytes instead of adding to a pointer.
QByteArray competition(const char* ageGroup, const char* start, const char* more)
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"Einzel\" start-date=\"" + start + "\"" +
           more +
           ">\r\n    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
           "        <person lastname=\"Muster\" firstname=\"Max\" licence-nr=\"1\" internal-nr=\"NU1\"/>\r\n"
           "      </player>\r\n    </players>\r\n    <matches>\r\n    </matches>\r\n  </competition>\r\n";
}

// The federation's file: the men's singles rated 1200 to 1400 and the women's singles.
QString writeFederationFile(const QString& path)
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                      "<tournament name=\"Bezirksrangliste\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
                      "table-count=\"12\" winning-sets=\"3\" tournament-id=\"T-4711\">\r\n"
                      "  <tournament-location city=\"Neustadt\" name=\"Sporthalle Nord\"/>\r\n";
    // Age group and type agree with the tournament's competition while the window differs, 1200 to
    // 1400 against 1000 to 1200. That makes it the candidate whose values are to be taken over.
    file += competition("Herren", "2026-05-01 10:00", " ttr-from=\"1200\" ttr-to=\"1400\" sex=\"männlich\"");
    // The women's singles is here to be left out: the mapping dialog must not offer it for a men's
    // competition.
    file += competition("Damen", "2026-05-01 11:00", " sex=\"weiblich\"");
    file += "</tournament>\r\n";
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // The file is flushed and closed when out goes out of scope, so it is complete by the time the
    // caller uses the path.
    out.write(file);
    return path;
}

// Goes from the stored tournament through list, menu, file choice and mapping dialog, then checks
// the result twice: in the database by SQL and in the list still open on screen.
TEST_F(DayTest, ACompetitionTakesTheFederationFilesRatingWindow)
{
    const QString file =
        zortest::TournamentBuilder(QStringLiteral("Rangliste.zorx")).Sql(QString::fromUtf8(kRated)).Build();
    path = file;
    const QString federation = writeFederationFile(folder + QStringLiteral("/Wettbewerbe.xml"));
    ASSERT_NO_FATAL_FAILURE(openMaximized(file));

    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Wettbewerbe")));
    auto* view = day.ActiveView<CCompetitionsView>();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // The column is looked up by its title, so the test does not depend on the order of the
    // columns; the result is -1 if the title is missing.
    const int name = DayDriver::ColumnOf(list, QStringLiteral("Wettbewerb"));
    ASSERT_GE(name, 0) << daythrough::headers(list).toStdString();
    const int row = DayDriver::FindRow(list, name, QStringLiteral("Herren [1000 - 1200] Einzel"));
    ASSERT_GE(row, 0);
    EXPECT_FALSE(day.MenuEnabled(QStringLiteral("Bearbeiten"), QStringLiteral("click-TT-Parameter")))
        << "no competition chosen yet";
    day.ClickCell(list, row, name);
    // The click that chooses the row can also open the cell's editor. Escape leaves it without a
    // change, so that the menu command meets a chosen row and no unfinished input.
    if (list->IsEditing())
        day.Key(Qt::Key_Escape);
    day.Shot(QStringLiteral("wettbewerb-gewaehlt"));

    port.AnswerFile(federation, zortest::Expect::Text(QStringLiteral("click-TT")));
    // Shows after the menu command that the steps below really ran; without it their checks could
    // be skipped unnoticed. The steps hold it by reference, which works because the dialog is over
    // before this function ends.
    bool asked = false;
    day.ShowDialog<CompParamRequest>([this, &asked](QWidget* w) {
        // Set before the ASSERT lines, since a failing ASSERT leaves only these steps and not the
        // whole test.
        asked = true;
        auto* dlg = dynamic_cast<CClickTTCompParamDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Anpassung der click-TT-Parameter"));
        EXPECT_EQ(DayDriver::CellText(dlg->ProgramList(), 0, 0), QStringLiteral("Herren [1000 - 1200] Einzel"));
        ASSERT_EQ(dlg->FileList()->model()->rowCount(), 1) << "the women's singles is no candidate";
        // The lower limit from the file, not the 1000 the tournament still has at this point.
        EXPECT_EQ(DayDriver::CellText(dlg->FileList(), 0, 3), QStringLiteral("1200"));
        QWidget* yes = DayDriver::Control(dlg, IDYES);
        EXPECT_FALSE(yes->isEnabled()) << "nothing chosen yet";
        day.ClickCell(dlg->FileList(), 0, 0);
        EXPECT_TRUE(yes->isEnabled()) << "a click on the file's competition allows Ja";
        day.Shot(QStringLiteral("click-tt-parameter"));
        day.Click(yes);
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Bearbeiten"), QStringLiteral("click-TT-Parameter")));
    port.VerifyAllUsed();
    EXPECT_TRUE(asked);

    // The class was stored with SingleCompetition -1, so the test for "not 0" finds it where a
    // comparison with 1 would not.
    EXPECT_EQ(raw(QStringLiteral("SELECT Name FROM Classes WHERE SingleCompetition <> 0")),
              QStringLiteral("Herren [1200 - 1400]"));
    // Joining the columns with semicolons checks four values in one comparison. The INSERT above
    // gives the competition no Sex, so "männlich" must have come from the file.
    EXPECT_EQ(raw(QStringLiteral("SELECT Name || ';' || TTRFrom || ';' || TTRTo || ';' || Sex FROM Competitions")),
              QStringLiteral("Herren [1200 - 1400] Einzel;1200;1400;männlich"));
    // Follows each entry to its person and on to the person's class. Gross with 1150 and Huber
    // with 1100 lie outside the new window of 1200 to 1400, so the count of 2 shows that they
    // moved because they are entered, not because of their rating.
    EXPECT_EQ(raw(QStringLiteral("SELECT COUNT(*) FROM CompPlayers c JOIN Persons p ON p.ID = c.PartID1 "
                                 "JOIN Classes k ON k.ID = p.ClassID WHERE k.Name = 'Herren [1200 - 1400]'")),
              QStringLiteral("2"))
        << "the entered players moved with their competition";
    // The row is searched again because the old row number need not hold after the renaming.
    EXPECT_GE(DayDriver::FindRow(list, name, QStringLiteral("Herren [1200 - 1400] Einzel")), 0)
        << "the list shows the new name";
    day.Shot(QStringLiteral("wettbewerb-angepasst"));
}

}  // namespace
