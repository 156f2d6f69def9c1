/*
 * Checks how the club list finds, orders, inserts and formats its records. Searches by club or
 * city need the records in place order and searches by number need number order, so a search may
 * re-sort the list and change what an index refers to. Most tests start from the eight clubs in
 * kClubs, loaded by the fixture, while others build a small list with special columns. Name rules
 * are set before a list is read or filled, since they supply the place when a record has none.
 */
#include "ListTestFiles.h"

#include "foundation/lists/QTTRList.h"
#include "foundation/lists/TTClubList.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <stdexcept>

using listtest::ListDir;

namespace {

// In place order (German collation: "Ärzen" with the A's), then by club name.
// The test rules take a club's second word as its place.
const char* const kClubs = "Verein;Ortsname;Bezirk;Kreis;VereinsNr\n"
                           "TTC Aachen;Aachen;Köln;Aachen;301\n"
                           "TuS Ärzen;Ärzen;Hannover;Hameln;900\n"
                           "SV Bergheim;Bergheim;Köln;Erft;120\n"
                           "TV Bergheim;Bergheim;Köln;Erft;121\n"
                           "DJK Köln;Köln;Köln;Köln;5\n"
                           "TTC Köln;Köln;Köln;Köln;7\n"
                           "TTC Köln Nord;Köln;Köln;Köln;8\n"
                           "SC Zell;Zell;Süd;Zell;77\n";

// The members are destroyed in reverse order, so rules, declared before clubs, outlives the list
// that was given it.
class TTClubListTest : public ::testing::Test
{
protected:
    TTClubListTest() { clubs.SetNameRules(rules); }
    // Reading happens here and not in the constructor because ASSERT_TRUE returns from the
    // function on failure, which Google Test does not support in constructors. By now the
    // constructor has set the name rules.
    void SetUp() override { ASSERT_TRUE(clubs.Read(dir.PutText("clubs.zev", QString::fromUtf8(kClubs)))); }

    // Gives the names in the order the list has at the moment of the call, which a search may have
    // changed.
    QStringList allClubNames()
    {
        QStringList names;
        for (int i = 0; i < clubs.GetCount(); ++i)
            names << clubs.GetClubName(i);
        return names;
    }

    ListDir dir;
    zortest::ScriptedUiPort ui;
    listtest::SimpleNameRules rules;
    CTTClubList clubs;
};

}  // namespace

TEST_F(TTClubListTest, EveryClubOfTheFileIsFound)
{
    // The names are unique and kClubs is already in search order, so each search must return
    // exactly the index it started from.
    for (int i = 0; i < clubs.GetCount(); ++i)
        EXPECT_EQ(clubs.FindClub(clubs.GetClubName(i)), i) << clubs.GetClubName(i).toStdString();
    // Index 5 is "TTC Köln". Its neighbour "TTC Köln Nord" at 6 begins with the same words and
    // must not be returned instead.
    EXPECT_EQ(clubs.FindClub(QStringLiteral("TTC  Köln")), 5);  // a doubled blank
    EXPECT_EQ(clubs.FindClub(QStringLiteral("ttc köln")), 5);
    EXPECT_EQ(clubs.FindClub(QStringLiteral("TTC Köln Nord Ost")), -1);  // one word more is another club
    EXPECT_EQ(clubs.FindClub(QStringLiteral("TTC Bonn")), -1);
}

// A file made in another order (here code points: "Ä" after "Z") is put into
// the order the search uses before the first search, so umlauts are found.
TEST_F(TTClubListTest, AListInAnotherOrderIsSortedBeforeSearching)
{
    CTTClubList other;
    other.SetNameRules(rules);
    ASSERT_TRUE(other.Read(dir.PutText("codepoint.zev", "Verein;Ortsname;Bezirk;Kreis\nTTC Aachen;Aachen;K;A\n"
                                                        "SC Zell;Zell;S;Z\nTuS Ärzen;Ärzen;H;H\n")));
    // The file order is Aachen, Zell, Ärzen. After sorting, Ärzen is at 1 and Zell has moved from
    // 1 to 2, so the index belongs to the sorted list and not to the file.
    EXPECT_EQ(other.FindClub(QStringLiteral("TuS Ärzen")), 1);
    EXPECT_EQ(other.GetClubName(2), QStringLiteral("SC Zell"));
    EXPECT_EQ(other.FindCity(QStringLiteral("ärzen")), 1);
}

TEST_F(TTClubListTest, WithoutAPlaceColumnThePlaceComesFromTheName)
{
    CTTClubList noPlace;
    noPlace.SetNameRules(rules);
    ASSERT_TRUE(noPlace.Read(dir.PutText("noplace.zev", "Verein;Bezirk\nTTC Zell;S\nTTC Aachen;K\nSV Köln;K\n")));
    // The places taken from the second words sort as Aachen, Köln, Zell, which puts "TTC Zell" at
    // 2 although it is the first line of the file.
    EXPECT_EQ(noPlace.FindClub(QStringLiteral("TTC Zell")), 2);
    EXPECT_EQ(noPlace.FindCity(QStringLiteral("Köln")), 1);
    // The derived place serves sorting and searching only. GetCityName reads the column, and this
    // headline has none.
    EXPECT_EQ(noPlace.GetCityName(1), QString());
}

TEST_F(TTClubListTest, ClubNumbersSwitchTheOrderAndBack)
{
    // The long argument selects the overload for club numbers. It sorts the records by value, 5,
    // 7, 8, 77, 120, 121, 301, 900; as text, 120 would come before 5.
    const int byNumber = clubs.FindClub(121L);
    ASSERT_GE(byNumber, 0);
    EXPECT_EQ(clubs.GetClubName(byNumber), QStringLiteral("TV Bergheim"));
    EXPECT_EQ(clubs.GetClubName(0), QStringLiteral("DJK Köln"));  // number 5 comes first now
    EXPECT_EQ(clubs.FindClub(121L, QStringLiteral("Köln")), byNumber);
    EXPECT_EQ(clubs.FindClub(121L, QStringLiteral("köln")), -1);  // the region must match exactly
    EXPECT_EQ(clubs.FindClub(122L), -1);
    EXPECT_EQ(clubs.FindClub(900L), clubs.GetCount() - 1);

    // A city search restores place order. Indexes from before the switch are then stale: 121 was
    // at 5 in number order, but index 5 is "TTC Köln" again in place order.
    const int city = clubs.FindCity(QStringLiteral("Zell"));
    EXPECT_EQ(city, clubs.GetCount() - 1);  // back in place order
    EXPECT_EQ(clubs.GetClubName(0), QStringLiteral("TTC Aachen"));
}

TEST_F(TTClubListTest, InsertKeepsOneRecordPerClubAndDistrict)
{
    // The arguments are club, region, district and number. A club already present in the same
    // district is refused with -1.
    EXPECT_EQ(
        clubs.Insert(QStringLiteral("TTC Köln"), QStringLiteral("Köln"), QStringLiteral("Köln"), QStringLiteral("7")),
        -1);
    // Case and doubled blanks do not make a different club, and neither does a missing number.
    EXPECT_EQ(clubs.Insert(QStringLiteral("TTC  köln"), QStringLiteral("köln"), QStringLiteral("KÖLN"), QString()), -1);
    const int count = clubs.GetCount();
    // The same name in another district is a new record. Insert returns the index where it was
    // placed.
    const int added = clubs.Insert(QStringLiteral("TTC Köln"), QStringLiteral("Köln"), QStringLiteral("Leverkusen"),
                                   QStringLiteral("9"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(clubs.GetCount(), count + 1);
    // Both records named "TTC Köln" must be neighbours, but the test leaves open which comes
    // first.
    EXPECT_TRUE(clubs.GetClubName(added - 1) == QStringLiteral("TTC Köln") ||
                clubs.GetClubName(added + 1) == QStringLiteral("TTC Köln"));
    EXPECT_EQ(clubs.Insert(QStringLiteral("TTC Köln"), QStringLiteral("Köln"), QStringLiteral("Leverkusen"), QString()),
              -1);

    // No place is passed, so it is taken from the name. "Öhringen" sorts like an O, after Köln and
    // directly before Zell.
    const int umlaut = clubs.Insert(QStringLiteral("SV Öhringen"), QStringLiteral("Süd"), QString(), QString());
    EXPECT_EQ(clubs.GetClubName(umlaut + 1), QStringLiteral("SC Zell"));
    EXPECT_EQ(clubs.GetCityName(umlaut), QStringLiteral("Öhringen"));
    EXPECT_EQ(clubs.GetEntry(umlaut), QStringLiteral("SV Öhringen;Öhringen;Süd;;"));
    // Only a hit is required here, not index i: two records now share the name "TTC Köln", and a
    // search by name can return just one of them.
    for (int i = 0; i < clubs.GetCount(); ++i)
        EXPECT_GE(clubs.FindClub(clubs.GetClubName(i)), 0) << i;
}

TEST_F(TTClubListTest, RecordsAreBuiltByTheHeadline)
{
    CTTClubList built;
    built.SetNameRules(rules);
    built.SetHeadline(QStringLiteral("Ortsname;Verein;Bezirk;Kreis"));
    built.AddEntry(QString());
    // The headline decides which values are kept and where they go. The number "7" has no column
    // and is dropped, and the empty club name leaves both name and place empty.
    built.SetEntry(0, QString(), QStringLiteral("Süd"), QStringLiteral("Zell"), QStringLiteral("7"));
    EXPECT_EQ(built.GetEntry(0), QStringLiteral(";;Süd;Zell;"));  // every separator stays
    EXPECT_EQ(built.GetRegion(0), QStringLiteral("Süd"));
    EXPECT_EQ(built.GetClubNumStr(0), QString());  // no club-number column
    EXPECT_EQ(built.GetModEntry(0), QStringLiteral(";;Süd;Zell"));
    // The list has a single record, so index 1 is already outside. SetEntry and the field getters
    // throw for such an index, while GetModEntry returns an empty string.
    EXPECT_THROW(built.SetEntry(1, "a", "b", "c", "d"), std::invalid_argument);
    EXPECT_THROW(clubs.GetClubName(-1), std::invalid_argument);
    EXPECT_THROW(clubs.GetDistrict(clubs.GetCount()), std::invalid_argument);
    EXPECT_EQ(clubs.GetModEntry(clubs.GetCount()), QString());
}

TEST_F(TTClubListTest, ClubNumbersFromTheLeadingDigits)
{
    CTTClubList numbers;
    numbers.SetNameRules(rules);
    ASSERT_TRUE(numbers.Read(dir.PutText("nr.zev", "Verein;VereinsNr\nA;12a\nB;x1\nC;\n")));
    // Digits count up to the first other character: "12a" gives 12. "x1" starts with a letter and
    // gives 0, the same as an empty field.
    EXPECT_EQ(numbers.GetClubNum(0), 12);
    EXPECT_EQ(numbers.GetClubNum(1), 0);
    EXPECT_EQ(numbers.GetClubNum(2), 0);
}

TEST_F(TTClubListTest, SimilarCitiesAndClubs)
{
    QStringList cities;
    int index = -1;
    // The index is passed by reference and carries the position from call to call. Start with -1
    // and repeat until the result is empty.
    for (QString c = clubs.FindSimilarCity(index, QStringLiteral("ber")); !c.isEmpty();
         c = clubs.FindSimilarCity(index, QStringLiteral("ber")))
        cities << c;
    EXPECT_EQ(cities, (QStringList{"Bergheim", "Bergheim"}));  // once per club

    index = -1;
    // When nothing matches from the start, the index keeps its -1.
    EXPECT_EQ(clubs.FindSimilarCity(index, QStringLiteral("Xan")), QString());
    EXPECT_EQ(index, -1);

    // Parts of "Köln/Zel" occur in the club name or are like its place.
    QStringList similar;
    index = -1;
    for (QString c = clubs.FindSimilarClub(index, QStringLiteral("Köln/Zel")); !c.isEmpty();
         c = clubs.FindSimilarClub(index, QStringLiteral("Köln/Zel")))
        similar << c;
    // The clubs of Aachen and Bergheim have "Köln" as their region and are still left out, so the
    // region is not compared. Each hit is name, place, region and district, without the club
    // number.
    EXPECT_EQ(similar, (QStringList{"DJK Köln;Köln;Köln;Köln", "TTC Köln;Köln;Köln;Köln",
                                    "TTC Köln Nord;Köln;Köln;Köln", "SC Zell;Zell;Süd;Zell"}));
    EXPECT_EQ(index, clubs.GetCount());
}

TEST_F(TTClubListTest, CreatedFromTheClubsOfARatingList)
{
    CQTTRList ratings;
    ratings.SetNameRules(rules);
    ratings.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    ratings.AddEntry(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("TTC Zell"), QStringLiteral("1"));
    ratings.AddEntry(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("SV Ärzen"), QStringLiteral("2"));
    ratings.AddEntry(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("TTC Zell"), QStringLiteral("3"));
    ratings.AddEntry(QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("DJK Bonn"), QStringLiteral("4"));
    // Create reads the encrypted form of a rating list, so the test writes one first.
    ASSERT_TRUE(ratings.WriteEncrypted(dir.Path("r.qttr")));

    ASSERT_TRUE(clubs.Create(dir.Path("r.qttr")));
    EXPECT_EQ(clubs.GetHeadline(), QStringLiteral("Ortsname;Verein;Bezirk;Kreis"));
    // Create replaces the eight clubs of the fixture. "TTC Zell" occurs twice in the ratings but
    // once here, and the order is by place: Ärzen, Bonn, Zell.
    EXPECT_EQ(allClubNames(), (QStringList{"SV Ärzen", "DJK Bonn", "TTC Zell"}));
    EXPECT_EQ(clubs.GetEntry(0), QStringLiteral("Ärzen;SV Ärzen;;;"));

    // The expected box is set up before the call that shows it. A failed Create must leave the
    // three clubs from the previous call in place.
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Das System kann die angegebene Datei nicht finden.")));
    EXPECT_FALSE(clubs.Create(dir.Path("none.qttr")));
    EXPECT_EQ(clubs.GetCount(), 3);
}
