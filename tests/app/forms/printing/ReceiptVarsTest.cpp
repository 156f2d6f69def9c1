// The 22 receipt variables: a single receipt of a person and of a team (with
// its two clubs), a club receipt for one class and for all classes with the
// summed fees, and the designer's samples.

#include "app/document/DocTestUtil.h"

#include "printing/receipts/ReceiptVars.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;
using zordoctest::DocTest;

using zortest::u;

// Configuration is emptied first so that the inserted row is its single record. The %1 stands for
// the tournament kind and is filled in by openWith. Fees are stored as text with a decimal comma,
// and the class decides which fee applies: persons of class 2 (group code 2) pay the youth fee
// 6,50, those of classes 1 and 3 the adult fee 10.
const char* const kConfig = R"(
DELETE FROM Configuration;
INSERT INTO Configuration (Version, TourneyKind, TeamKind, TourneyTitle, TourneySubTitle, TourneyYear, TourneyCity,
  EntryFeeAdults, EntryFeeYouth, AddEntryFeeAdults, AddEntryFeeYouth)
  VALUES ('12.0.0.0', %1, 0, 'Stadtmeisterschaften', 'Offene Klassen', '2026', 'Bonn', '10', '6,50', '2', '1');
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Nord'), (8, 'TV Süd');
INSERT INTO Classes (ID, Name, GroupCode) VALUES (1, 'Herren', 0), (2, 'Jungen 15', 2), (3, 'Damen', 1);
)";

// Persons of club 7 in two classes (one announced, one late), one of club 8, one without Sex.
const char* const kPersons = R"(
INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, TTRValue, Sex, Announced) VALUES
  (1, 'Adler', 'Anton', 7, 1, 1500, 0, 1), (2, 'Bauer', 'Bernd', 7, 1, 1700, 0, 0),
  (3, 'Conrad', 'Carl', 7, 2, 1200, 0, 1), (4, 'Dorn', 'Dieter', 8, 1, 1600, 0, 1),
  (5, 'Engel', 'Eva', 7, 3, 1400, NULL, 1);
)";

// The fixture gets the file path and Open from DocTest. Each test fills the database file through
// openWith and then reads the receipt values from the opened document.
class ReceiptVarsTest : public DocTest
{
protected:
    // Writes the SQL into the file before opening it, so the document sees the finished records.
    // The two dates are set afterwards through the record set, as COleDateTime values. The result
    // may be null, so callers assert on it before they use it.
    std::unique_ptr<CZorDoc> openWith(int kind, const char* sql)
    {
        // arg runs on kConfig alone, before the test's own SQL is appended, so a percent sign in
        // that SQL would be left as it is.
        zortest::ExecRaw(path, QString::fromUtf8(kConfig).arg(kind) + QString::fromUtf8(sql));
        // The fees come from the configuration record, not from competitions.
        zordoctest::SetProfileInt("ViewPlayers", "EntryFeeFromClickTT", 0);
        auto doc = Open();
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the document. The if below keeps a failed open from being dereferenced.
        EXPECT_NE(doc, nullptr);
        if (doc) {
            CTourneySet* set = doc->GetTourneySet();
            set->Edit();
            set->SetValue(set->m_TourneyStartDate, COleDateTime(2026, 12, 12, 0, 0, 0));
            set->SetValue(set->m_TourneyEndDate, COleDateTime(2026, 12, 13, 0, 0, 0));
            set->Update();
        }
        return doc;
    }
    // Replaces the adult fee in the open document. A null pointer writes a database NULL, which is
    // a different case from a text that is no amount; the samples test needs both.
    static void SetAdultFee(CZorDoc& doc, const QString* fee)
    {
        CTourneySet* set = doc.GetTourneySet();
        set->Edit();
        if (fee)
            set->SetValue(set->m_EntryFeeAdults, *fee);
        else
            set->SetFieldNull(&set->m_EntryFeeAdults);
        set->Update();
    }
};

// Values takes the receipt type, a class ID and the ID of the person, here with class 0. Bernd
// Bauer (ID 2) is not announced, so his fee is 10 + 2 = 12; Carl Conrad (ID 3) is announced and in
// the youth class, so his is 6,50 with nothing added.
TEST_F(ReceiptVarsTest, SingleReceiptOfAPersonNamesClassClubFeeAndSex)
{
    auto doc = openWith(TOURNEY_KIND_INDIVIDUAL, kPersons);
    ASSERT_NE(doc, nullptr);
    CReceiptVars vars(*doc);
    const QStringList names = CReceiptVars::Names();
    ASSERT_EQ(names.size(), kReceiptVarCount);
    EXPECT_EQ(names[receiptvar::Fee], u("$Startgeld"));
    EXPECT_EQ(names[receiptvar::Count], u("$Anzahl"));

    const QString today = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    QStringList v = vars.Values(kSingleReceipt, 0, 2);
    ASSERT_EQ(v.size(), kReceiptVarCount);
    EXPECT_EQ(v[receiptvar::Title], u("Stadtmeisterschaften"));
    EXPECT_EQ(v[receiptvar::SubTitle], u("Offene Klassen"));
    EXPECT_EQ(v[receiptvar::Year], u("2026"));
    EXPECT_EQ(v[receiptvar::CityDate], u("Bonn, den ") + today);
    EXPECT_EQ(v[receiptvar::Date], today);
    EXPECT_EQ(v[receiptvar::StartDate], u("12.12.2026"));
    EXPECT_EQ(v[receiptvar::EndDate], u("13.12.2026"));
    EXPECT_EQ(v[receiptvar::Participant], u("Bernd Bauer"));
    EXPECT_EQ(v[receiptvar::Team], QString());
    EXPECT_EQ(v[receiptvar::Class], u("Herren"));
    EXPECT_EQ(v[receiptvar::Club], u("TTC Nord"));
    EXPECT_EQ(v[receiptvar::Fee], u("12 €")) << "not announced: fee and late fee";
    EXPECT_EQ(v[receiptvar::Alternative], u("0"));
    EXPECT_EQ(v[receiptvar::Player1], QString()) << "a single receipt of a person lists nobody";
    EXPECT_EQ(v[receiptvar::Count], QString());

    v = vars.Values(kSingleReceipt, 0, 3);
    EXPECT_EQ(v[receiptvar::Fee], u("6,50 €")) << "youth fee, announced";
    // Without Sex the class's group code decides: odd 0, even 1.
    EXPECT_EQ(vars.Values(kSingleReceipt, 0, 5)[receiptvar::Alternative], u("0"));
    // An unknown person leaves the person's values empty.
    v = vars.Values(kSingleReceipt, 0, 99);
    EXPECT_EQ(v[receiptvar::Participant], QString());
    EXPECT_EQ(v[receiptvar::Fee], QString());
    EXPECT_EQ(v[receiptvar::Title], u("Stadtmeisterschaften"));
}

// For a club receipt the second argument is the class and the third the club. The sum is written
// with two decimals, 22,00, while a single fee above keeps its short form, 12.
TEST_F(ReceiptVarsTest, ClubReceiptListsByTTRAndSumsTheFees)
{
    auto doc = openWith(TOURNEY_KIND_INDIVIDUAL, kPersons);
    ASSERT_NE(doc, nullptr);
    CReceiptVars vars(*doc);
    // One class: the two men of club 7, best TTR first; 12 (late) + 10.
    QStringList v = vars.Values(kClubReceipt, 1, 7);
    EXPECT_EQ(v[receiptvar::Participant], QString());
    EXPECT_EQ(v[receiptvar::Class], u("Herren"));
    EXPECT_EQ(v[receiptvar::Club], u("TTC Nord"));
    EXPECT_EQ(v[receiptvar::Player1], u("Bernd Bauer"));
    EXPECT_EQ(v[receiptvar::Player2], u("Anton Adler"));
    EXPECT_EQ(v[receiptvar::Player3], QString());
    EXPECT_EQ(v[receiptvar::Count], u("2"));
    EXPECT_EQ(v[receiptvar::Fee], u("22,00 €"));
    EXPECT_EQ(v[receiptvar::Alternative], QString());
    // All classes: class 1 is a real class, not "all".
    v = vars.Values(kClubReceipt, kAllClasses, 7);
    // With all classes asked for there is no one class to name, so the variable stays empty.
    EXPECT_EQ(v[receiptvar::Class], QString());
    EXPECT_EQ(v[receiptvar::Count], u("4"));
    // Class does not affect the order: the ratings are 1700, 1500, 1400 and 1200, so Conrad of the
    // youth class comes fourth, after Engel.
    EXPECT_EQ(v[receiptvar::Player4], u("Carl Conrad"));
    EXPECT_EQ(v[receiptvar::Fee], u("38,50 €")) << "12 + 10 + 10 + 6,50";
    // A club without persons.
    v = vars.Values(kClubReceipt, kAllClasses, 8 + 100);
    // No person belongs to club 108. The count is then empty and not "0", while the fee is still
    // written as a sum, 0,00.
    EXPECT_EQ(v[receiptvar::Count], QString());
    EXPECT_EQ(v[receiptvar::Fee], u("0,00 €"));
}

// In a team tournament the third argument is a team ID. Team 20 has players rated 1700, 1500 and
// 1200: the first two make up the participant text, all three are listed and counted, and the fee
// of 10 is charged once for the team, not per player.
TEST_F(ReceiptVarsTest, SingleReceiptOfATeamNamesItsPlayersAndBothClubs)
{
    auto doc = openWith(TOURNEY_KIND_TEAM, R"(
INSERT INTO Teams (ID, Name, ClubID, ClubID2, ClassID, Announced) VALUES
  (20, 'Nord/Süd A', 7, 8, 1, 1), (21, 'Nord B', 7, 7, 1, 1);
INSERT INTO Persons (ID, Name, PreName, ClubID, TeamID, TTRValue) VALUES
  (1, 'Adler', 'Anton', 7, 20, 1500), (2, 'Bauer', 'Bernd', 8, 20, 1700), (3, 'Conrad', 'Carl', 7, 20, 1200),
  (4, 'Dorn', 'Dieter', 7, 21, 1600), (5, 'Engel', 'Emil', 7, 21, 1400);
)");
    ASSERT_NE(doc, nullptr);
    QStringList v = CReceiptVars(*doc).Values(kSingleReceipt, 0, 20);
    EXPECT_EQ(v[receiptvar::Participant], u("Bernd Bauer / Anton Adler"));
    EXPECT_EQ(v[receiptvar::Team], u("Nord/Süd A"));
    EXPECT_EQ(v[receiptvar::Class], u("Herren"));
    EXPECT_EQ(v[receiptvar::Club], u("TTC Nord / TV Süd"));
    EXPECT_EQ(v[receiptvar::Player3], u("Carl Conrad"));
    EXPECT_EQ(v[receiptvar::Count], u("3"));
    EXPECT_EQ(v[receiptvar::Fee], u("10 €"));
    EXPECT_EQ(v[receiptvar::Alternative], u("2"));

    // A second club equal to the first is named once.
    EXPECT_EQ(CReceiptVars(*doc).Values(kSingleReceipt, 0, 21)[receiptvar::Club], u("TTC Nord"));

    // Teams of districts or regions: the clubs of the first two players.
    CTourneySet* set = doc->GetTourneySet();
    // The team kind is changed in the open document, and new CReceiptVars objects are built after
    // it, so the expectations below do not depend on what an older object may have read.
    set->Edit();
    set->SetValue(set->m_TeamKind, long(TEAM_KIND_DISTRICTS));
    set->Update();
    v = CReceiptVars(*doc).Values(kSingleReceipt, 0, 20);
    // Bauer (1700) belongs to club 8 and Adler (1500) to club 7, so the order is the reverse of
    // the one taken from the team's own two club fields.
    EXPECT_EQ(v[receiptvar::Club], u("TV Süd / TTC Nord")) << "Bauer (best rating) first";
    // Both players of team 21 are from club 7, and here too an equal second club is left out.
    EXPECT_EQ(CReceiptVars(*doc).Values(kSingleReceipt, 0, 21)[receiptvar::Club], u("TTC Nord"));
}

// The samples need no persons, so only the configuration is filled. The single receipt shows the
// adult fee as stored, 10; the club receipt shows six players and 6 x 10 = 60,00.
TEST_F(ReceiptVarsTest, SamplesFollowTheReceiptTypeAndTheAdultFee)
{
    auto doc = openWith(TOURNEY_KIND_INDIVIDUAL, "");
    ASSERT_NE(doc, nullptr);
    CReceiptVars vars(*doc);
    QStringList v = vars.Examples(kSingleReceipt);
    // Sample names are checked for being there, not for their wording, so they can be changed
    // without touching the test.
    EXPECT_FALSE(v[receiptvar::Participant].isEmpty());
    EXPECT_EQ(v[receiptvar::Class], u("Herren A-Klasse"));
    EXPECT_EQ(v[receiptvar::Fee], u("10 €"));
    EXPECT_EQ(v[receiptvar::Alternative], u("1"));
    EXPECT_EQ(v[receiptvar::Player1], QString());
    v = vars.Examples(kClubReceipt);
    EXPECT_EQ(v[receiptvar::Participant], QString());
    EXPECT_EQ(v[receiptvar::Fee], u("60,00 €")) << "six times the adult fee";
    EXPECT_EQ(v[receiptvar::Count], u("6"));
    EXPECT_FALSE(v[receiptvar::Player6].isEmpty());

    const QString variable = u("variabel");
    // A text that is no amount cannot be multiplied. The sample then works with 5: 5,00 for one
    // person and 6 x 5 = 30,00 for a club. A NULL fee leads to the same club amount.
    SetAdultFee(*doc, &variable);
    EXPECT_EQ(vars.ExampleFee(kSingleReceipt), u("5,00 €"));
    EXPECT_EQ(vars.ExampleFee(kClubReceipt), u("30,00 €"));
    SetAdultFee(*doc, nullptr);
    EXPECT_EQ(vars.ExampleFee(kClubReceipt), u("30,00 €"));
}

}  // namespace
