// The entry-fee receipts printed into PDF files on the tournament's receipt
// forms: six 105 x 99 mm receipts on an upright A4 sheet and the seventh on
// a second, the default 148.5 x 105 mm receipt on a turned sheet, one club
// receipt on the club form with the sum of the fees, and the question when
// no form is named. ZOR_KEEP_PRINTS=<folder> keeps the files and a picture
// of their first page.

#include "app/competitions/EntriesTestUtil.h"

#include "players/ui/PlayersPrint.h"

#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "stringids/receipts.h"
#include "support/PdfFiles.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using zortest::Expect;

class ReceiptsPdfTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        zordoctest::SetProfileInt("ViewPlayers", "EntryFeeFromClickTT", 0);
        SetConfig(*doc, {{"EntryFeeAdults", COleVariant("7,50")},
                         {"TourneyCity", COleVariant("Neustadt")},
                         {"TourneyTitle", COleVariant("Stadtmeisterschaften")}});
        Club(1, "TTC Neustadt");
        Class(10, "Herren");
        const char* names[] = {"Albers", "Brandt", "Conrad", "Dietrich", "Ebert", "Fischer", "Gerber"};
        for (long i = 0; i < 7; ++i) {
            Person(101 + i, names[i], "Max", 1, 10, {{"Paid", Yes()}, {"Announced", Yes()}});
            ids << 101 + i;
        }
    }
    // A receipt form of size (0.01 mm) beside the tournament file, named as the single or club receipt's.
    void nameForm(const QString& name, QSize size, const QStringList& lines, bool club)
    {
        graphics::CDocFormDef form;
        form.SetFormSize(size);
        int y = -800;
        for (const QString& line : lines) {
            auto text = std::make_unique<graphics::CTextObject>();
            text->SetText(line);
            text->SetFontHeight(-420);
            text->SetRect(graphics::WinRect{500, y, 9500, y - 600});  // centred across the receipt
            form.Add(std::move(text));
            y -= 900;
        }
        const QString path = QFileInfo(doc->GetPathName()).absolutePath() + QLatin1Char('/') + name;
        ASSERT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        ASSERT_TRUE(doc->Files().SetFeeFormName(path, club));
    }
    int printInto(const QString& name, const players::print::ReceiptSelection& selection)
    {
        pdf = zortest::PrintFolder(QStringLiteral("receipts")) + QLatin1Char('/') + name;
        auto printer = zortest::PdfPrinter(pdf);
        const int pages = players::print::PrintReceipts(doc.get(), selection, *printer);
        zortest::KeepPicture(pdf);
        return pages;
    }
    static int count(const QString& text, const QString& word) { return int(text.count(word)); }

    QList<long> ids;
    QString pdf;
};

TEST_F(ReceiptsPdfTest, SixReceiptsOnTheFirstA4SheetAndTheSeventhOnTheSecond)
{
    nameForm(QStringLiteral("Quittung.qit"), QSize(10500, 9900),
             {QStringLiteral("Quittung $Turniertitel"), QStringLiteral("von $Teilnehmer"),
              QStringLiteral("Betrag: $Startgeld")},
             false);
    players::print::ReceiptSelection selection;
    selection.personIDs = ids;
    ASSERT_EQ(printInto(QStringLiteral("receipts-seven.pdf"), selection), 2);
    const zortest::PdfFacts facts = zortest::ReadPdf(pdf);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_FALSE(facts.landscape) << "upright holds six, turned four";
    const QString first = zortest::PdfText(pdf, 1);
    const QString second = zortest::PdfText(pdf, 2);
    EXPECT_EQ(count(first, QStringLiteral("Quittung Stadtmeisterschaften")), 6);
    EXPECT_EQ(count(second, QStringLiteral("Quittung Stadtmeisterschaften")), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("von Max Albers")));
    EXPECT_TRUE(second.contains(QStringLiteral("von Max Gerber")));
    EXPECT_FALSE(second.contains(QStringLiteral("Max Albers")));
    EXPECT_TRUE(first.contains(QStringLiteral("Betrag: 7,50 €")));
}

TEST_F(ReceiptsPdfTest, TheDefaultReceiptTurnsTheSheetForFourAPage)
{
    nameForm(QStringLiteral("Halb.qit"), QSize(14850, 10500), {QStringLiteral("Quittung für $Teilnehmer")}, false);
    players::print::ReceiptSelection selection;
    selection.personIDs = ids.mid(0, 5);
    ASSERT_EQ(printInto(QStringLiteral("receipts-turned.pdf"), selection), 2);
    EXPECT_TRUE(zortest::ReadPdf(pdf).landscape) << "turned: 2 x 2 against 1 x 2";
    EXPECT_EQ(count(zortest::PdfText(pdf, 1), QStringLiteral("Quittung für")), 4);
}

TEST_F(ReceiptsPdfTest, AClubReceiptIsOneFormWithTheSumOfTheFees)
{
    nameForm(QStringLiteral("Einzel.qit"), QSize(10500, 9900), {QStringLiteral("Einzel $Teilnehmer")}, false);
    nameForm(QStringLiteral("Verein.qit"), QSize(14850, 10500),
             {QStringLiteral("Vereinsquittung $Verein"), QStringLiteral("Spieler: $Anzahl"),
              QStringLiteral("Betrag: $Startgeld")},
             true);
    players::print::ReceiptSelection selection;
    selection.personIDs = ids.mid(0, 3);
    selection.clubReceipt = true;
    ASSERT_EQ(printInto(QStringLiteral("receipt-club.pdf"), selection), 1);
    const QString text = zortest::PdfText(pdf);
    EXPECT_EQ(count(text, QStringLiteral("Vereinsquittung TTC Neustadt")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Einzel"))) << "the club receipt's own form";
    EXPECT_TRUE(text.contains(QStringLiteral("Betrag: 22,50 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("Spieler: 3")));
}

TEST_F(ReceiptsPdfTest, WithoutAFormTheUserIsAskedAndNoPrintsNothing)
{
    // A club receipt has no shipped form to fall back on (single receipts print on the shipped one).
    players::print::ReceiptSelection selection;
    selection.personIDs = ids.mid(0, 1);
    selection.clubReceipt = true;
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Es ist kein Quittungsformular spezifiziert. Wollen Sie ein "
                                                "Quittungsformular öffnen?")));
    EXPECT_EQ(printInto(QStringLiteral("receipt-none.pdf"), selection), 0);
    selection.clubReceipt = false;

    // A named form that is gone: asked to open another; "Nein" prints nothing either.
    ASSERT_TRUE(
        doc->Files().SetFeeFormName(QFileInfo(doc->GetPathName()).absolutePath() + QStringLiteral("/Weg.qit"), false));
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Quittungsformular 'Weg.qit' nicht gefunden.")));
    EXPECT_EQ(printInto(QStringLiteral("receipt-gone.pdf"), selection), 0);
}

}  // namespace
