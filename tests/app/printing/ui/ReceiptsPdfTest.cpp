// The entry-fee receipts printed into PDF files: six forms on an A4 sheet,
// the seventh receipt on a second sheet, and one club receipt with the sum
// of the fees. ZOR_KEEP_PRINTS=<folder> keeps the files and a picture of
// their first page.

#include "app/competitions/EntriesTestUtil.h"

#include "players/ui/PlayersPrint.h"

#include "support/PdfFiles.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

class ReceiptsPdfTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        zordoctest::SetProfileInt("ViewPlayers", "EntryFeeFromClickTT", 0);
        SetConfig(*doc, {{"EntryFeeAdults", COleVariant("7,50")}, {"TourneyCity", COleVariant("Neustadt")}});
        Club(1, "TTC Neustadt");
        Class(10, "Herren");
        const char* names[] = {"Albers", "Brandt", "Conrad", "Dietrich", "Ebert", "Fischer", "Gerber"};
        for (long i = 0; i < 7; ++i) {
            Person(101 + i, names[i], "Max", 1, 10, {{"Paid", Yes()}, {"Announced", Yes()}});
            ids << 101 + i;
        }
    }
    int printInto(const QString& name, const players::print::ReceiptSelection& selection)
    {
        pdf = zortest::PrintFolder(QStringLiteral("receipts")) + QLatin1Char('/') + name;
        auto printer = zortest::PdfPrinter(pdf);
        const int pages = players::print::PrintReceipts(doc.get(), selection, *printer);
        zortest::KeepPicture(pdf);
        return pages;
    }
    static int count(const QString& text, const QString& word)
    {
        return int(text.split(QLatin1Char('\n')).count(word));
    }

    QList<long> ids;
    QString pdf;
};

TEST_F(ReceiptsPdfTest, SixReceiptsOnTheFirstA4SheetAndTheSeventhOnTheSecond)
{
    players::print::ReceiptSelection selection;
    selection.personIDs = ids;
    ASSERT_EQ(printInto(QStringLiteral("receipts-seven.pdf"), selection), 2);
    const zortest::PdfFacts facts = zortest::ReadPdf(pdf);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_FALSE(facts.landscape) << "portrait holds six, landscape four";
    const QString first = zortest::PdfText(pdf, 1);
    const QString second = zortest::PdfText(pdf, 2);
    EXPECT_EQ(count(first, QStringLiteral("Quittung")), 6);
    EXPECT_EQ(count(second, QStringLiteral("Quittung")), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Max Albers")));
    EXPECT_TRUE(second.contains(QStringLiteral("Max Gerber")));
    EXPECT_FALSE(second.contains(QStringLiteral("Max Albers")));
    EXPECT_TRUE(first.contains(QStringLiteral("Betrag: 7,50 €")));
}

TEST_F(ReceiptsPdfTest, AClubReceiptIsOneFormWithTheSumOfTheFees)
{
    players::print::ReceiptSelection selection;
    selection.personIDs = ids.mid(0, 3);
    selection.clubReceipt = true;
    ASSERT_EQ(printInto(QStringLiteral("receipt-club.pdf"), selection), 1);
    const QString text = zortest::PdfText(pdf);
    EXPECT_EQ(count(text, QStringLiteral("Vereinsquittung")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Betrag: 22,50 €")));
    EXPECT_TRUE(text.contains(QStringLiteral("Spieler: 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Verein: TTC Neustadt")));
}

}  // namespace
