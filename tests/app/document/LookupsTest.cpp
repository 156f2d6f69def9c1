// The look-ups every view shares: competition status, team play systems,
// start times, fees, namesake flags, competition parameters and age groups.

#include "DocTestUtil.h"

#include "foundation/controls/ItemListBox.h"
#include "foundation/util/ItemList.h"
#include "strings/Collation.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/util/FeeText.h"

#include <QComboBox>
#include <QDir>

using namespace zordoctest;

namespace {

// Each test writes rows straight into the document's database through db and then asks doc, so the
// look-ups are checked against stored data and not against state set through the document's own
// methods.
class LookupsTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
    }

    void AddClass(long id, const char* name, short group = 0)
    {
        AddRow(db, "Classes",
               {{"ID", COleVariant(id)}, {"Name", COleVariant(name)}, {"GroupCode", COleVariant(group)}});
    }
    // Writes only ID, a fixed name and the class; every other column not named in more is left
    // unset. Tests rely on that, for example to get a competition whose Status is null.
    void AddCompetition(long id, long classID, Values more = {})
    {
        AddRow(db, "Competitions",
               {{"ID", COleVariant(id)}, {"Name", COleVariant("W")}, {"ClassID", COleVariant(classID)}});
        ChangeCompetition(id, more);
    }
    // The row must already exist, because Edit works on the current record of the filtered set.
    // This is also how a link such as NextCompID can be set after both competitions have been
    // added.
    void ChangeCompetition(long id, Values more)
    {
        if (more.size() == 0)
            return;
        CDaoRecordset rs(db);
        // The filter has to be set before Open, which builds its query from it; set later, the
        // first row of the table would be edited instead.
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, "[Competitions]");
        rs.Edit();
        for (const auto& v : more)
            rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
        rs.Update();
    }

    std::unique_ptr<CZorDoc> doc;
    // Borrowed from doc, so it is usable only while doc is alive.
    CDaoDatabase* db = nullptr;
};

// --- Competition status -----------------------------------------------------

TEST_F(LookupsTest, AFinishedCompetitionOfTheClassWinsOverAStartedOneAndFollowUpsDoNotCount)
{
    AddClass(1, "Herren");
    AddClass(2, "Damen");
    AddClass(3, "Jugend");
    AddCompetition(10, 1, {{"Status", COleVariant(short(2))}, {"CompType", COleVariant(short(0))}});
    AddCompetition(11, 1, {{"Status", COleVariant(short(1))}, {"CompType", COleVariant(short(1))}});
    AddCompetition(12, 1, {{"Status", COleVariant(short(2))}, {"CompType", COleVariant(short(0))}});
    // Class 2: its only finished competition follows another one.
    AddCompetition(20, 2);
    AddCompetition(21, 2, {{"Status", COleVariant(short(1))}});
    // The link makes 21 a follow-up of 20. Class 2 is then left with competition 20 alone, whose
    // Status is null, and so its class status below is 0 although 21 has status 1.
    ChangeCompetition(20, {{"NextCompID", COleVariant(21L)}});
    // Class 3 takes part only as the second class of a mixed competition; the
    // loser list "123;" names competition 123, not 12 or 23.
    AddCompetition(
        30, 0,
        {{"ClassID2", COleVariant(3L)}, {"Status", COleVariant(short(2))}, {"LooserCompIDList", COleVariant("123;")}});

    EXPECT_EQ(doc->GetCompetitionStatus(11), 1);
    EXPECT_EQ(doc->GetCompetitionStatus(20), 0);   // null
    EXPECT_EQ(doc->GetCompetitionStatus(999), 0);  // missing
    // Class 1 has the statuses 2, 1 and 2. The 1 must win although it is neither the first row,
    // the last row nor the highest number. Restricted to CompType 0, only 10 and 12 remain and the
    // answer is 2.
    EXPECT_EQ(doc->GetClassCompetitionStatus(1), 1);
    EXPECT_EQ(doc->GetClassCompetitionStatus(1, 0), 2);  // singles only
    EXPECT_EQ(doc->GetClassCompetitionStatus(2), 0);
    // Competition 30 has ClassID 0, so this 2 can only be found through ClassID2.
    EXPECT_EQ(doc->GetClassCompetitionStatus(3), 2);
    EXPECT_TRUE(doc->IsFollowUpCompetition(21));
    // Both numbers are parts of "123;": 12 is its beginning, and "23;" is its end with the
    // separator included. A plain substring search would therefore report them as follow-ups.
    EXPECT_FALSE(doc->IsFollowUpCompetition(12));
    EXPECT_FALSE(doc->IsFollowUpCompetition(23));
    EXPECT_EQ(doc->GetCompetitionsStatus(), 1);  // classes in name order: Damen 0, then Herren 1
    EXPECT_TRUE(doc->HasCompetitions());
    EXPECT_FALSE(doc->HasSwissCompetition());
    AddCompetition(40, 3, {{"PlayMode", COleVariant(short(3))}});
    EXPECT_TRUE(doc->HasSwissCompetition());
}

TEST_F(LookupsTest, AnEmptyTournamentHasNoCompetitionsAndNoStatus)
{
    EXPECT_FALSE(doc->HasCompetitions());
    EXPECT_EQ(doc->GetCompetitionsStatus(), 0);
}

// --- Team play systems ------------------------------------------------------

TEST_F(LookupsTest, TheSystemsListHoldsBuiltInUserAndStoredSystemsByName)
{
    const QString folder = zortest::TempRoot() + "/local";
    // Clears what an earlier run may have left, since any extra template file here could change
    // the count checked below.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    SetProfileString("Settings", "ZorLocalPath", folder);
    // Only "%3d_<name>.tmpls" files of user codes count, the first of a code.
    for (const char* file : {"105_Liga_Neu.tmpls", "abc.tmpls", "106.tmpls", "107_Pokal.txt", " 42_Alt.tmpls",
                             "108_Cup.tmpls", "108_Zweiter.tmpls", "109_.tmpls"})
        QFile(folder + "/" + file).open(QIODevice::WriteOnly);
    // Code 105 exists both as a file and as a stored row, in different case, and must give one
    // entry. Code 200 has no file, so it can only come from the table, and its apostrophe must
    // survive the way into the list.
    AddRow(db, "TeamPlaySystems", {{"ID", COleVariant(105L)}, {"Name", COleVariant("LIGA_NEU")}});
    AddRow(db, "TeamPlaySystems", {{"ID", COleVariant(200L)}, {"Name", COleVariant("O'Neill-Cup")}});

    CItemList list;
    FillTeamPlaySystemList(&list, doc.get());
    // The exact count catches doubles as well as files that should have been skipped, such as the
    // second file of code 108 or the one ending in .txt.
    ASSERT_EQ(list.GetCount(), 16);
    QStringList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names << list.GetText(i);
    QStringList sorted = names;
    // A stable sort leaves names that compare as equal in the order the list had. With a plain
    // sort they could swap places, and a correctly ordered list would fail the comparison.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return zor::CollateNoCase(a, b) < 0; });
    EXPECT_EQ(names, sorted);
    // All of the title after the code; the stored "LIGA_NEU" is the same name.
    EXPECT_EQ(list.GetTextByData(105), "Liga_Neu");
    EXPECT_EQ(list.GetTextByData(108), "Cup");
    // " 42_Alt.tmpls" does fit the three-character, blank-padded number, but 42 is not a user
    // code, so its file is ignored and the look-up by code gives -1.
    EXPECT_EQ(list.GetIndex(42), -1);
    EXPECT_EQ(list.GetTextByData(200), "O'Neill-Cup");
    EXPECT_EQ(list.GetTextByData(11), "3/4er-Team (Braunschweiger System)");

    EXPECT_EQ(doc->GetTeamPlaySystemName(12), "4er-Team (Bayernpokal)");
    EXPECT_EQ(doc->GetTeamPlaySystemName(42), "");
    EXPECT_TRUE(doc->CheckTeamPlaySystem(105));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // The box has to be announced before the call that raises it. The check of the valid code 105
    // above must have shown none, so the single box counted afterwards belongs to 42.
    ui.ExpectBox(Expect::Text("Ungültiges Spielsystem: '42'"));
    EXPECT_FALSE(doc->CheckTeamPlaySystem(42));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, QString("Ungültiges Spielsystem: '42'\n\n") + zor::LoadString(IDS_PRESS_F1));

    // A dialog shows the list in a box and selects a team's system by its code.
    QComboBox box;
    ASSERT_TRUE(zor::FillFromItemList(&box, list));
    EXPECT_EQ(box.count(), 16);
    // The 4 is a system code, not a position. GetIndex turns it into the list position, which fits
    // the box only because the box is filled in the same order.
    box.setCurrentIndex(list.GetIndex(4));
    EXPECT_EQ(box.currentText(), "3er-Team (Europaliga-System)");
    EXPECT_EQ(list.GetIndex(42), -1);
}

TEST_F(LookupsTest, AUserSystemsFileNameIsOneHarmlessPathComponent)
{
    struct Case
    {
        int code;
        QString name;
        QString expected;
    };
    // Separators and the colon turn into underscores, so "a\b:c" becomes "a_b_c". A name of dots
    // alone leaves nothing to use and is replaced by "System". Codes 99 and 1000 lie just outside
    // the three-digit range from 100 to 999 and give an empty file name.
    const Case cases[] = {
        {105, "Liga", "105_Liga.tmpls"},
        {999, "../../etc/passwd", "999__._etc_passwd.tmpls"},
        {150, "a\\b:c", "150_a_b_c.tmpls"},
        {150, "..", "150_System.tmpls"},
        {99, "Liga", ""},
        {1000, "Liga", ""},
    };
    for (const Case& c : cases) {
        const QString file = TeamPlaySystemFileName(c.code, c.name);
        EXPECT_EQ(file, c.expected) << c.name.toStdString();
        EXPECT_FALSE(file.contains('/') || file.contains('\\') || file.contains(".."));
    }
}

// --- Start times ------------------------------------------------------------

class StartTimeTest : public LookupsTest
{
protected:
    // Start and end fall on the same day, which keeps format 3 at the bare time. The 08:30 of the
    // start is also what the parser fills in when a typed text has a date but no time.
    void SetUp() override
    {
        LookupsTest::SetUp();
        // Saturday, 30 April 2022, one day.
        SetConfig(*doc, {{"TourneyStartDate", COleVariant(COleDateTime(2022, 4, 30, 8, 30, 0))},
                         {"TourneyEndDate", COleVariant(COleDateTime(2022, 4, 30, 8, 30, 0))}});
    }
    // ParseStartTime rewrites the text it is given, so text is taken by value and returned after
    // the bar. One string then shows both results: the time that was read and the form written
    // back. If reading fails, the text after the bar shows that the input was left as typed.
    QString Parse(int format, QString text, const COleDateTime* reference = nullptr, bool* valid = nullptr)
    {
        doc->SetStartTimeFormat(format);
        const COleDateTime t = doc->ParseStartTime(text, reference);
        if (valid)
            *valid = t.GetStatus() == COleDateTime::valid;
        return t.GetStatus() == COleDateTime::valid ? t.Format(QStringLiteral("%d.%m.%Y %H:%M")) + " | " + text
                                                    : "invalid | " + text;
    }
};

TEST_F(StartTimeTest, TimesAreShownInTheDocumentsFormat)
{
    const COleDateTime t(2022, 5, 4, 9, 5, 0);
    const QString expected[] = {"04.05.2022 09:05", "04.05 09:05", "Mi 09:05", "09:05"};
    for (int format = 0; format < 4; ++format) {
        doc->SetStartTimeFormat(format);
        EXPECT_EQ(doc->FormatStartTime(t), expected[format]);
    }
    // A date value of zero stands for no start time and is shown as empty text, not as a day in
    // 1899.
    EXPECT_EQ(doc->FormatStartTime(COleDateTime(0.0)), "");
    // A format number outside 0 to 3 gives empty text.
    doc->SetStartTimeFormat(7);
    EXPECT_EQ(doc->FormatStartTime(t), "");

    // A tournament of two days shows the weekday from then on.
    doc->SetStartTimeFormat(3);
    EXPECT_EQ(doc->FormatStartTime(t), "09:05");
    // Only the end date changes here; format 3 is not set again. With a second day the bare time
    // would be ambiguous, so the document now answers with format 2, both in the text and in
    // GetStartTimeFormat.
    SetConfig(*doc, {{"TourneyEndDate", COleVariant(COleDateTime(2022, 5, 1, 0, 0, 0))}});
    EXPECT_EQ(doc->FormatStartTime(t), "Mi 09:05");
    EXPECT_EQ(doc->GetStartTimeFormat(), 2);
}

TEST_F(StartTimeTest, TypedTimesAreReadAndWrittenBackInCanonicalForm)
{
    const COleDateTime reference(2024, 5, 12, 16, 45, 0);
    struct Case
    {
        int format;
        const char* typed;
        // Supplies the parts that were not typed: the day for a bare time, the time for a bare
        // date. When it is null, the tournament's start supplies them.
        const COleDateTime* reference;
        const char* expected;
    };
    // "Mi" is counted forward from Saturday, 30 April: four days on is 4 May. " 7:5" means five
    // minutes past seven, not 7:50. "12.05.2024" alone takes 08:30 from the start, but 16:45 when
    // the reference is given.
    const Case cases[] = {
        {2, "Mi 9:30", nullptr, "04.05.2022 09:30 | Mi 09:30"},   // Wednesday after the Saturday start
        {2, "  so 18:", nullptr, "01.05.2022 18:00 | So 18:00"},  // case, blanks, empty minutes
        {2, "9:30", nullptr, "30.04.2022 09:30 | Sa 09:30"},      // the start day itself
        {2, "Xy 9:30", nullptr, "30.04.2022 09:30 | Sa 09:30"},   // unknown day: the start day
        {2, "Mo 9h", nullptr, "invalid | Mo 9h"},
        {3, "14", &reference, "12.05.2024 14:00 | 14:00"},
        {3, " 7:5", nullptr, "30.04.2022 07:05 | 07:05"},
        {0, "10:15", nullptr, "30.04.2022 10:15 | 30.04.2022 10:15"},
        {0, "12.05.2024", nullptr, "12.05.2024 08:30 | 12.05.2024 08:30"},
        {1, "12.05.2024", &reference, "12.05.2024 16:45 | 12.05 16:45"},
        {0, "1.6.2022 11:00", nullptr, "01.06.2022 11:00 | 01.06.2022 11:00"},
        {0, "morgen", nullptr, "invalid | morgen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.format, c.typed, c.reference), c.expected) << c.format << " " << c.typed;
}

TEST_F(StartTimeTest, TheShortFormWithoutAYearIsReadBack)
{
    // A date typed without a year gets the current year, not the tournament's 2022, so the
    // expected year has to be worked out when the test runs.
    const QString year = QString::number(QDate::currentDate().year());
    const QPair<int, QString> cases[] = {
        {1, "30.04 10:15"},
        {0, "30.04 10:15"},
        {1, "30.04. 10:15"},
        {1, "30.04"},  // the time of the tournament's start
    };
    for (const auto& [format, typed] : cases) {
        bool valid = false;
        const QString got = Parse(format, typed, nullptr, &valid);
        EXPECT_TRUE(valid) << typed.toStdString();
        const QString time = typed.contains(':') ? "10:15" : "08:30";
        // Format 1 writes the date back without the year, while format 0 adds the year that was
        // assumed.
        const QString shown = format == 1 ? "30.04 " + time : "30.04." + year + " " + time;
        EXPECT_EQ(got, "30.04." + year + " " + time + " | " + shown) << typed.toStdString();
    }
}

TEST_F(StartTimeTest, AWeekdayPastTheEndOfTheMonthMovesIntoTheNext)
{
    // Saturday, 31 December 2022: Monday is 2 January 2023.
    SetConfig(*doc, {{"TourneyStartDate", COleVariant(COleDateTime(2022, 12, 31, 0, 0, 0))},
                     {"TourneyEndDate", COleVariant(COleDateTime(2023, 1, 2, 0, 0, 0))}});
    // Two days after 31 December, so the month and the year both have to carry over.
    EXPECT_EQ(Parse(2, "Mo 10:00"), "02.01.2023 10:00 | Mo 10:00");
}

// --- Fees -------------------------------------------------------------------

TEST(FeeFormat, DecimalsAreCutOrFilledToTwoAfterPointOrComma)
{
    // Surplus digits are cut, not rounded: "12.345" gives "12,34". A separator alone is enough to
    // ask for cents, so "12." becomes "12,00" while "12" stays as it is.
    const QPair<QString, QString> cases[] = {
        {"12.5", "12,50"}, {"12.345", "12,34"}, {"12", "12"}, {"12.", "12,00"},
        {"12,5", "12,50"}, {"8,50", "8,50"},    {"", ""},     {"0.00", "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zor::FormatFee(c.first), c.second) << c.first.toStdString();
}

TEST_F(LookupsTest, TheEntryFeeOfYouthOrAdultsIsOneFeeOrVariable)
{
    AddClass(1, "Jungen 15", 2);
    AddClass(2, "Herren", 0);
    struct Case
    {
        QStringList youthFees;
        QString expected;
    };
    // Fees are compared by amount, not by text: "8.00" and "8.0" are one fee. A fee of 0 does not
    // make the others variable, and if nothing but null or zero is found the text is "0".
    const Case cases[] = {
        {{"8.00", "8.0"}, "8,00"}, {{"8.00", "10.00"}, "variabel"}, {{"8,50", "8.5", "0"}, "8,50"}, {{}, "0"},
        {{"", "0.00"}, "0"},
    };
    for (const Case& c : cases) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        // Empties the table so that each case sees its own fees only and the IDs can start at 10
        // again. A deleted record stays current until the next move, hence MoveNext after Delete.
        while (!rs.IsEOF()) {
            rs.Delete();
            rs.MoveNext();
        }
        long id = 10;
        for (const QString& fee : c.youthFees)
            AddCompetition(id++, 1, {{"EntryFee", fee.isEmpty() ? COleVariant::Null() : COleVariant(fee)}});
        // The adults' fee is the same in every case, so a youth fee counted on the wrong side
        // would show up as something other than "12,00".
        AddCompetition(id++, 2, {{"EntryFee", COleVariant("12.00")}});
        EXPECT_EQ(doc->GetEntryFeeText(true), c.expected) << c.youthFees.join(' ').toStdString();
        EXPECT_EQ(doc->GetEntryFeeText(false), "12,00");
    }
}

TEST_F(LookupsTest, TheFeeOfAClassKeepsItsCentsWithPointOrComma)
{
    AddClass(1, "Jungen 15", 2);
    struct Case
    {
        const char* fee;
        const char* late;
        const char* withLate;
        const char* only;
    };
    // The late fee is added as a number, whichever separator is used: 8 + 1.5 gives "9,50 €".
    // Whole sums are shown without cents, as in 8 + 1 = "9 €".
    const Case cases[] = {
        {"8,50", "1", "9,50 €", "8,50 €"}, {"8.50", "1", "9,50 €", "8,50 €"}, {"8", "1", "9 €", "8 €"},
        {"8", "1.5", "9,50 €", "8 €"},     {"8", "", "8 €", "8 €"},
    };
    for (const Case& c : cases) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        while (!rs.IsEOF()) {
            rs.Delete();
            rs.MoveNext();
        }
        // This fee of 0 comes first and must be passed over, so that the fee of competition 11 is
        // the one found.
        AddCompetition(10, 1, {{"EntryFee", COleVariant("0")}, {"CompType", COleVariant(short(0))}});
        AddCompetition(11, 1, {{"EntryFee", COleVariant(c.fee)}, {"CompType", COleVariant(short(1))}});
        SetConfig(*doc, {{"AddEntryFeeYouth", *c.late ? COleVariant(c.late) : COleVariant::Null()}});
        EXPECT_EQ(doc->GetClassEntryFee(1, 2, false), c.withLate) << c.fee << " + " << c.late;
        EXPECT_EQ(doc->GetClassEntryFee(1, 2, true), c.only);
    }

    // Fees of the configuration record, and a currency of one's own.
    SetProfileInt("ViewPlayers", "EntryFeeFromClickTT", 0);
    SetProfileString("ViewPlayers", "Currency", "EUR");
    SetConfig(*doc, {{"EntryFeeYouth", COleVariant("6,5")},
                     {"EntryFeeAdults", COleVariant("10")},
                     {"AddEntryFeeYouth", COleVariant("2")},
                     {"AddEntryFeeAdults", COleVariant("3")}});
    // The group passed in decides, not the class's stored GroupCode: group 11 takes the youth
    // fees, 6,5 + 2 = 8,50, and group 0 the adults' fees, 10 + 3 = 13.
    EXPECT_EQ(doc->GetClassEntryFee(1, 11, false), "8,50 EUR");
    EXPECT_EQ(doc->GetClassEntryFee(1, 0, false), "13 EUR");
}

// A receipt's fee with the fees from click-TT: only the class's competitions name it; without one the
// fee is empty, announced as the currency alone and, with the late fee, as that fee's whole amount.
TEST_F(LookupsTest, TheFeeOfAClassComesOnlyFromItsCompetitions)
{
    // Added without AddClass, which would write a GroupCode of 0 where this case needs the column
    // to stay null.
    AddRow(db, "Classes", {{"ID", COleVariant(long(1))}, {"Name", COleVariant("Herren")}});  // no group code
    AddClass(2, "Damen", 1);
    struct Case
    {
        const char* what;
        long classId;
        short group;
        const char* competitionFee;  // of the class's competition; null: it has none
        const char* tournamentFee;   // EntryFeeAdults; null: none
        const char* lateFee;         // AddEntryFeeAdults; null: none
        const char* announced;
        const char* late;
    };
    // In the first case 7,50 + 1 gives 8,50; had the tournament's 9 been used, it would be 10.
    // Without a competition fee the announced text is an empty amount, a blank and the currency,
    // and the late variant counts the missing fee as 0.
    const Case cases[] = {
        {"a class without group code finds its competition's fee", 1, 0, "7,50", "9", "1", "7,50 €", "8,50 €"},
        {"no competition names one: no fee, not the tournament's", 2, 1, nullptr, "9", "1", " €", "1 €"},
        {"the competition's fee 0 counts as none", 2, 1, "0", "6,50", "1", " €", "1 €"},
        {"neither", 2, 1, nullptr, nullptr, "1", " €", "1 €"},
        {"no fee and no late fee", 2, 1, nullptr, "9", nullptr, " €", "0 €"},
    };
    for (const Case& c : cases) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        while (!rs.IsEOF()) {
            rs.Delete();
            rs.MoveNext();
        }
        rs.Close();
        if (c.competitionFee)
            AddCompetition(10, c.classId, {{"EntryFee", COleVariant(c.competitionFee)}});
        else
            AddCompetition(10, c.classId);
        SetConfig(*doc, {{"EntryFeeAdults", c.tournamentFee ? COleVariant(c.tournamentFee) : COleVariant::Null()},
                         {"AddEntryFeeAdults", c.lateFee ? COleVariant(c.lateFee) : COleVariant::Null()}});
        // True leaves the late fee out, false adds it.
        EXPECT_EQ(doc->GetClassEntryFee(c.classId, c.group, true), QString::fromUtf8(c.announced)) << c.what;
        EXPECT_EQ(doc->GetClassEntryFee(c.classId, c.group, false), QString::fromUtf8(c.late)) << c.what;
    }
}

// --- Records ----------------------------------------------------------------

TEST_F(LookupsTest, NamesakesOfOneClubAreFlaggedAndOthersCleared)
{
    auto person = [this](long id, const char* name, const char* first, long club, long cls, bool multi) {
        AddRow(db, "Persons",
               {{"ID", COleVariant(id)},
                {"Name", COleVariant(name)},
                {"PreName", COleVariant(first)},
                {"ClubID", COleVariant(club)},
                {"ClassID", COleVariant(cls)},
                {"MultiStart", COleVariant(short(multi ? -1 : 0), VT_BOOL)}});
    };
    AddClass(1, "Herren");
    AddClass(2, "Senioren");
    AddRow(db, "Clubs", {{"ID", COleVariant(7L)}, {"Name", COleVariant("TTC Nord")}});
    AddRow(db, "Clubs", {{"ID", COleVariant(8L)}, {"Name", COleVariant("SV Sued")}});
    // The starting flags are mostly the reverse of what is expected: 1 and 2 start cleared and
    // must be set, 3 and 4 start set and must be cleared. An update that only sets flags would
    // fail.
    person(1, "O'Neill", "Sean", 7, 1, false);
    person(2, "o'neill", "Sean", 7, 2, false);  // the same player entered twice
    person(3, "O'Neill", "Sean", 8, 1, true);   // another club
    person(4, "Meier", "Anna", 7, 1, true);
    person(5, "Meier", "Anne", 7, 2, false);
    // A placeholder in a name is data, not a place for the club or the ID.
    person(6, "Weber %3", "Tom", 7, 1, false);
    person(7, "Weber %3", "Tom", 7, 2, false);
    // Reads the row anew each time, and compares with zero because a true Boolean is stored as -1.
    auto flag = [this](long id) {
        return FieldOf(db, "Persons", QStringLiteral("ID = %1").arg(id), "MultiStart").ToLong() != 0;
    };

    // Class 0 means all classes.
    doc->UpdateMultiStartFlags(0);
    EXPECT_TRUE(flag(1));
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(flag(3));
    EXPECT_FALSE(flag(4));
    EXPECT_FALSE(flag(5));
    EXPECT_TRUE(flag(6));
    EXPECT_TRUE(flag(7));

    // One class: its namesake in another class is flagged as well.
    CDaoRecordset rs(db);
    // Clears all flags, so that the ones found after the next call can only come from the update
    // of class 1.
    rs.Open(dbOpenDynaset, "[Persons]");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs.Edit();
        rs.SetFieldValue("MultiStart", COleVariant(short(0), VT_BOOL));
        rs.Update();
    }
    doc->UpdateMultiStartFlags(1);
    EXPECT_TRUE(flag(1));
    // Person 2 is in class 2 and is reached only as the namesake of person 1.
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(flag(3));
}

TEST_F(LookupsTest, FirstStagesWithAnAgeGroupBecomeCompetitionParameters)
{
    AddClass(1, "Herren");
    AddCompetition(1, 1,
                   {{"AgeGroup", COleVariant("Herren")},
                    {"CompType", COleVariant(short(1))},
                    {"TTRFrom", COleVariant("1200")},
                    {"TTRTo", COleVariant("1500")},
                    {"PowerClass", COleVariant("B-Klasse")},
                    {"StartDate", COleVariant(COleDateTime(2024, 5, 11, 9, 30, 0))},
                    {"EntryFee", COleVariant("8,50")},
                    {"Sex", COleVariant("männlich")},
                    {"PrelimPlayMode", COleVariant("Gruppen")}});
    // Has an age group, but its stage 2 keeps it out of the result. Competition 3 has a null stage
    // and counts as a first stage.
    AddCompetition(2, 1,
                   {{"AgeGroup", COleVariant("Herren")},
                    {"CompType", COleVariant(short(3))},
                    {"TourneyStage", COleVariant(short(2))}});
    AddCompetition(3, 1,
                   {{"AgeGroup", COleVariant("Jugend 18")},
                    {"CompType", COleVariant(short(7))},
                    {"TourneyStage", COleVariant::Null()}});
    AddCompetition(4, 1, {{"CompType", COleVariant(short(0))}});  // no age group

    QList<CompetitionParam> params;
    // An entry already in the list must survive, which shows that the call appends and does not
    // replace.
    params << CompetitionParam();
    doc->GetCompetitionParams(params);
    ASSERT_EQ(params.size(), 3);  // appended
    EXPECT_TRUE(params[0].AgeGroup.isEmpty());
    // The order of the appended entries is not part of the check, so they are told apart by age
    // group.
    const CompetitionParam& herren = params[1].AgeGroup == "Herren" ? params[1] : params[2];
    const CompetitionParam& jugend = params[1].AgeGroup == "Herren" ? params[2] : params[1];
    EXPECT_EQ(herren.AgeGroup, "Herren");
    EXPECT_EQ(herren.Type, "Doppel");
    EXPECT_EQ(herren.TTRFrom, "1200");
    EXPECT_EQ(herren.TTRTo, "1500");
    EXPECT_EQ(herren.TTRRemarks, "B-Klasse");
    EXPECT_EQ(herren.StartDate, "2024-05-11 09:30");
    EXPECT_EQ(herren.EntryFee, "8,50");
    EXPECT_EQ(herren.Sex, "männlich");
    EXPECT_EQ(herren.PreliminaryPlayMode, "Gruppen");
    EXPECT_EQ(herren.MaxPersons, 0);
    EXPECT_EQ(jugend.AgeGroup, "Jugend 18");
    // A CompType without a name, here 7, gives an empty type and does not drop the competition.
    EXPECT_EQ(jugend.Type, "");
    EXPECT_EQ(jugend.StartDate, "");
}

TEST(CompetitionParamTest, TheIdentityComparesAgeGroupTypeRatingsRemarksAndStart)
{
    CompetitionParam a;
    a.AgeGroup = "Herren";
    a.Type = "Einzel";
    a.TTRFrom = "1200";
    // Sixty equal characters put the only difference in the 61st, which the comparison no longer
    // looks at. Sex and MaxPersons differ in b as well and do not count either.
    a.TTRRemarks = QString(60, 'x') + "1";
    a.StartDate = "2024-05-11 09:30";
    a.Sex = "männlich";
    CompetitionParam b = a;
    b.TTRRemarks = QString(60, 'x') + "2";  // differs only after the 60th character
    b.Sex = "weiblich";
    b.MaxPersons = 32;
    EXPECT_TRUE(a.IsSameCompetition(b));
    b.AgeGroup = "herren";
    EXPECT_FALSE(a.IsSameCompetition(b));
    b = a;
    // The start is compared as text: with the seconds added it is the same moment but another
    // competition.
    b.StartDate = "2024-05-11 09:30:00";
    EXPECT_FALSE(a.IsSameCompetition(b));
    b.Clear();
    EXPECT_TRUE(b.AgeGroup.isEmpty());
    EXPECT_EQ(b.MaxPersons, 0);
}

TEST_F(LookupsTest, CompetitionsWithoutAgeGroupGetTheirClasssAgeGroupAndRatings)
{
    AddRow(db, "Classes",
           {{"ID", COleVariant(1L)},
            {"Name", COleVariant("Jungen 15")},
            {"GroupCode", COleVariant(short(2))},
            {"Age", COleVariant(short(15))},
            {"Sex", COleVariant(short(1))},
            {"TTRMin", COleVariant(short(1000))},
            {"TTRMax", COleVariant(short(1400))}});
    AddCompetition(1, 1, {{"CompType", COleVariant(short(0))}});
    AddCompetition(2, 1, {{"CompType", COleVariant(short(0))}});  // follows 1
    ChangeCompetition(1, {{"NextCompID", COleVariant(2L)}});
    AddCompetition(3, 1, {{"CompType", COleVariant(short(1))}});
    // An age group already entered must not be overwritten.
    AddCompetition(4, 1, {{"AgeGroup", COleVariant("fest")}});
    doc->FillCompetitionAgeGroups();
    // The expected text comes from the same function the document's classes use, fed with the
    // values of the row above and the competition type last. The test thus checks which values are
    // passed on, not the wording. The next line makes sure an empty result cannot match by
    // accident.
    const QString singles = CClassGroups::GetAgeGroup("Jungen 15", 2, 15, 1, 0);
    ASSERT_FALSE(singles.isEmpty());
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 1", "AgeGroup").ToString(), singles);
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 1", "TTRFrom").ToString(), "1000");
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 1", "TTRTo").ToString(), "1400");
    // A follow-up competition is left out, and its field must stay null, not become an empty text.
    EXPECT_TRUE(FieldOf(db, "Competitions", "ID = 2", "AgeGroup").IsNull());
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 3", "AgeGroup").ToString(),
              CClassGroups::GetAgeGroup("Jungen 15", 2, 15, 1, 1));
    EXPECT_EQ(FieldOf(db, "Competitions", "ID = 4", "AgeGroup").ToString(), "fest");
}

}  // namespace
