// After the day: the certificate form opened from the menu of a played
// tournament, the form's texts shown with the winner's values chosen in the
// example view dialog, and the certificate printed into a PDF file.
//
// Pictures: ZOR_E2E_SHOTS=<folder>; the PDF and a PNG of it: ZOR_KEEP_PRINTS=<folder>.

#include "DayTest.h"

#include "forms/certs/DocFormExampleRequest.h"
#include "forms/ui/DocumentFormView.h"
#include "graphics/TextObject.h"
#include "support/TournamentBuilder.h"

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;

// A group of four men played to the end.
const char* const kPlayed = R"(
INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear)
  VALUES ('12.0.0.0', 4, 'Stadtmeisterschaft', 'Damen und Herren', 'Neustadt', '2026');
INSERT INTO Clubs (ID, Name, District, Region) VALUES (7, 'TTC Neustadt', 'Kreis Neustadt', 'Bezirk Oberland'),
  (8, 'TSV Bergheim', 'Kreis Bergheim', 'Bezirk Oberland');
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (2, 'Herren', 0, 1);
INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, TTRValue, Present, PlaysSingle, Sex) VALUES
  (7, 'Gross', 'Gerd', 7, 2, 1700, 1, 1, 1), (8, 'Huber', 'Hans', 8, 2, 1600, 1, 1, 1),
  (9, 'Iske', 'Ingo', 7, 2, 1300, 1, 1, 1), (10, 'Jahn', 'Jens', 8, 2, 1200, 1, 1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage, ParticipCnt, StartDate)
  VALUES (3, 'Herren Einzel', 'Herren Einzel', 2, 0, 1, 3, 1, 1, 1, 4, 46284.41666666666);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, FirstPlace) VALUES (31, 'Gruppe', 3, 1, 4, 1, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank, Position, Present) VALUES
  (301, 'Gross, Gerd', 3, 31, 7, 1, 1, 1), (302, 'Huber, Hans', 3, 31, 8, 2, 2, 1),
  (303, 'Iske, Ingo', 3, 31, 9, 3, 3, 1), (304, 'Jahn, Jens', 3, 31, 10, 4, 4, 1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 0), (3002, 31, 1, 2, 303, 304, 3, 1), (3003, 31, 2, 1, 301, 303, 3, 0),
  (3004, 31, 2, 2, 302, 304, 3, 2), (3005, 31, 3, 1, 301, 304, 3, 1), (3006, 31, 3, 2, 302, 303, 3, 1);
)";

// Builds a form of seven text objects in memory, saves it at path and returns that same path, so
// the call can stand where the file name is needed. A failed save is recorded by the EXPECT but
// does not stop the test here.
QString saveCertificateForm(const QString& path)
{
    graphics::CDocFormDef form;
    // The words starting with $ are variables the form replaces when values are known; the rest is
    // fixed text. The y values fall from -5000 for the tournament title to -26000 for place and
    // date, the order in which the lines are read.
    const struct
    {
        const char* text;
        int y;
        int height;
    } lines[] = {{"$Turniertitel $Jahr", -5000, -900},
                 {"Urkunde", -8500, -1400},
                 {"$Teilnehmer", -13000, -800},
                 {"$Verein", -15000, -600},
                 {"belegte im Wettbewerb $Wettbewerb", -18000, -600},
                 {"den $Rang", -20500, -900},
                 {"$Ort, den $Konkurrenzdatum", -26000, -500}};
    for (const auto& line : lines) {
        auto text = std::make_unique<graphics::CTextObject>();
        text->SetText(QString::fromUtf8(line.text));
        text->SetFontHeight(line.height);
        // Each rectangle is 20 units wide and 20 high around x = 10500 and the line's y. The first
        // line gives 10490, -4990, 10510, -5010: the upper edge has the larger number because y
        // falls towards the foot of the page.
        text->SetRect(graphics::WinRect{10490, line.y + 10, 10510, line.y - 10});
        // The form takes over the object, so text is empty after this line and must not be used
        // again.
        form.Add(std::move(text));
    }
    EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
    return path;
}

// The order of steps matters: the form file is written first because the tournament stores its
// path, and each dialog or file answer is prepared before the menu command that asks for it.
TEST_F(DayTest, TheWinnersCertificateFromTheForm)
{
    const QString formPath = saveCertificateForm(folder + QStringLiteral("/Urkunde Einzel.urk"));
    const QString played = zortest::TournamentBuilder(QStringLiteral("Gespielt.zorx"))
                               .Sql(QString::fromUtf8(kPlayed))
                               .Write([formPath](CZorDoc& doc) { doc.Files().SetDocFormName(formPath, 1); })
                               .Build();
    // A fatal failure inside a helper leaves only the helper; this macro ends the test too, before
    // a window that never opened is used.
    ASSERT_NO_FATAL_FAILURE(openMaximized(played));

    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Urkundenformular")));
    auto* view = day.ActiveView<zor::forms::CDocumentFormView>();
    ASSERT_NE(view, nullptr) << "the menu opens the certificate form view";
    // Seven is the number of lines added in saveCertificateForm, so the view has loaded that form
    // and not an empty one.
    EXPECT_EQ(view->Form().GetSize(), 7) << "the form the tournament names";
    day.Shot(QStringLiteral("urkundenformular"));

    // The winner chosen in the example view: the texts show his values.
    day.ShowDialog<DocFormExampleRequest>([this](QWidget* dlg) {
        // These steps are only stored here. They run when the menu command below has brought the
        // dialog up.
        day.Click(DayDriver::Control(dlg, IDC_EXV_DATABASE));
        day.Pick(DayDriver::Control<QComboBox>(dlg, IDC_EXV_FIRST), QStringLiteral("Herren Einzel"));
        // Gross won games 3001, 3003 and 3005 against the other three men, which puts him first in
        // the group.
        day.Pick(DayDriver::Control<QComboBox>(dlg, IDC_EXV_SECOND), QStringLiteral("1. Gross, Gerd"));
        day.Shot(QStringLiteral("urkunde-beispielansicht"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    ASSERT_TRUE(day.Menu(QStringLiteral("Ansicht"), QStringLiteral("Beispielansicht")));
    port.VerifyAllUsed();
    EXPECT_EQ(view->Values().Value(16), QStringLiteral("Gerd Gross"));
    // The competition's StartDate is 46284.41666..., counted in days from 30 December 1899: day
    // 46284 is 19 September 2026 and the fraction is 10:00. The form shows the day alone.
    EXPECT_EQ(view->Values().Value(36), QStringLiteral("19.09.2026"));
    day.Shot(QStringLiteral("urkunde-sieger"));

    // Printed into a PDF file: the winner's certificate, without a printer installed.
    const QString pdf = zortest::PrintFolder(QStringLiteral("urkunde")) + QStringLiteral("/Urkunde Gross.pdf");
    // A PDF kept from an earlier run would satisfy the check for existence below even if nothing
    // had been printed.
    QFile::remove(pdf);
    day.ShowDialog<zor::printing::PrintSetupRequest>(
        [this](QWidget* dlg) { day.Click(DayDriver::Control(dlg, IDOK)); });
    // Printing asks twice, for the print setup and for the file name, so both answers have to be
    // ready before the menu command runs.
    port.AnswerFile(pdf);
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Drucken des Formulars")));
    port.VerifyAllUsed();
    ASSERT_TRUE(QFile::exists(pdf)) << "the certificate printed into a PDF file";
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, 1);
    const QString text = zortest::PdfText(pdf);
    // The texts check variables together with the fixed words around them: "den $Rang" has to
    // become "den 1. Platz", and "$Ort, den $Konkurrenzdatum" has to become "Neustadt, den
    // 19.09.2026".
    for (const char* expected : {"Stadtmeisterschaft 2026", "Gerd Gross", "TTC Neustadt", "Herren Einzel",
                                 "den 1. Platz", "Neustadt, den 19.09.2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('$'))) << "a printed certificate shows values, never variable names";
    zortest::KeepPicture(pdf);
}

}  // namespace
