// Entry-fee receipts of a tournament day through the program window: a new
// file with its class and players, the receipt form laid out in the form
// designer ("Konfiguration/Quittungsformular...": a text typed onto the page,
// the form saved beside the tournament file), two players chosen in the
// players list, marked paid and their receipts printed on that form from the
// menu of the column "Bezahlt" into a PDF file, without a printer.
//
// Pictures of every step: ZOR_E2E_SHOTS=/tmp/shots-e2e/ build/bin/test_app_daythrough

#include "DayTest.h"

#include "forms/ui/EntryFeeFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormCanvas.h"

#include "support/PopupMenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;
using zor::forms::CEntryFeeFormView;

TEST_F(DayTest, ReceiptsOfTheDayPrintOnTheDesignedForm)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_INDIVIDUAL));
    ASSERT_NO_FATAL_FAILURE(newClass());
    ASSERT_NO_FATAL_FAILURE(typePlayers());

    // The receipt form: a text typed onto the empty page. The tournament's own
    // window offers the form designers in its menu "Konfiguration".
    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Turnier")));
    ASSERT_TRUE(day.Menu(QStringLiteral("Konfiguration"), QStringLiteral("Quittungsformular")));
    auto* form = day.ActiveView<CEntryFeeFormView>();
    ASSERT_NE(form, nullptr) << "the menu opens the receipt form view";
    EXPECT_EQ(form->ReceiptSize(), QSize(14850, 10500));
    day.Shot(QStringLiteral("quittungsformular-leer"));
    ASSERT_TRUE(day.Menu(QStringLiteral("Einfügen"), QStringLiteral("Text")));
    QTest::mouseClick(form->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 60));
    DayDriver::Settle();
    QLineEdit* editor = form->InPlaceText().Editor();
    ASSERT_NE(editor, nullptr) << "a click with the text command opens the text in place";
    DayDriver::TypeInto(editor, QStringLiteral("Startgeld von $Teilnehmer: $Startgeld"));
    QTest::keyClick(editor, Qt::Key_Return);
    DayDriver::Settle();
    ASSERT_EQ(form->Form().GetSize(), 1);
    day.Shot(QStringLiteral("quittungsformular"));

    const QString formFile = folder + QStringLiteral("/Quittung.qit");
    port.AnswerFile(formFile, zortest::Expect::Text(QStringLiteral("Quittungsformular abspeichern")));
    ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Formular/Speichern unter")));
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(formFile));
    EXPECT_EQ(raw(QStringLiteral("SELECT EntryFeeFormFile FROM Configuration")), QStringLiteral("Quittung.qit"))
        << "the tournament names its receipt form";

    // Two players of two clubs chosen in the players list and marked paid
    // through the context menu of the column "Bezahlt".
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    auto* players = day.ActiveView<CPlayersView>();
    ASSERT_NE(players, nullptr);
    CRepListCtrl* list = players->GetList();
    if (DayDriver::ColumnOf(list, QStringLiteral("Bezahlt")) < 0) {
        ASSERT_TRUE(day.Menu(QStringLiteral("Ansicht"), QStringLiteral("Spalten/Alle Spalten")));
    }
    const int name = DayDriver::ColumnOf(list, QStringLiteral("Nachname"));
    const int paid = DayDriver::ColumnOf(list, QStringLiteral("Bezahlt"));
    ASSERT_GE(paid, 0) << daythrough::headers(list).toStdString();
    const int albers = DayDriver::FindRow(list, name, QStringLiteral("Albers"));
    const int brandt = DayDriver::FindRow(list, name, QStringLiteral("Brandt"));
    ASSERT_TRUE(albers >= 0 && brandt >= 0);
    day.ClickCell(list, albers, name);
    day.ClickCell(list, brandt, name, Qt::ControlModifier);
    if (list->IsEditing())
        day.Key(Qt::Key_Escape);
    ASSERT_EQ(players->SelectedRecordIDs().size(), 2);
    // The column's menu, as a right click on a cell of "Bezahlt" opens it.
    auto paidMenu = [&](const QString& item) {
        const QModelIndex cell = list->model()->index(albers, paid);
        list->scrollTo(cell);
        const QPoint at = list->visualRect(cell).center();
        bool shown = false;
        const QStringList offered = zortest::AnswerPopupMenu(
            [list, at] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
                QApplication::sendEvent(list->viewport(), &event);
            },
            [item](const QStringList& texts) { return int(texts.indexOf(item)); }, &shown);
        EXPECT_TRUE(shown) << "the column's menu";
        EXPECT_TRUE(offered.contains(item)) << offered.join(QStringLiteral(", ")).toStdString();
        DayDriver::Settle();
    };
    paidMenu(QStringLiteral("&Setzen"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Persons WHERE Paid <> 0")), 2);
    day.Shot(QStringLiteral("quittungen-bezahlt"));

    // "Quittungen drucken..." from the same menu, into a PDF file.
    const QString pdf = folder + QStringLiteral("/Quittungen.pdf");
    day.ShowDialog<zor::printing::PrintSetupRequest>([this](QWidget* dlg) {
        day.Shot(QStringLiteral("quittungen-druckdialog"));
        day.Click(DayDriver::Control(dlg, IDOK));
    });
    port.AnswerFile(pdf);
    paidMenu(QStringLiteral("&Quittungen drucken..."));
    port.VerifyAllUsed();
    ASSERT_TRUE(QFile::exists(pdf)) << "the receipts printed into a PDF file";
    const QString text = zortest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Startgeld von Arne Albers:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Startgeld von Ben Brandt:"))) << text.toStdString();
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, 1) << "both receipts on one sheet";
    EXPECT_TRUE(zortest::ReadPdf(pdf).landscape) << "the default receipt turns the sheet";
    zortest::KeepPicture(pdf);
    day.Shot(QStringLiteral("quittungen-gedruckt"));
}

}  // namespace
