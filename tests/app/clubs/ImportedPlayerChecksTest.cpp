// The checks after a federation file import: which players' TTR values and
// birth dates conflict with the classes they were entered in, the rows the
// list shows for them, and what the user's answer means for the import.

#include "clubs/ImportedPlayerChecks.h"
#include "clubs/InconsPlayersRequest.h"

#include "app/competitions/EntriesTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

COleVariant D(int y, int m, int d)
{
    return COleVariant(COleDateTime(y, m, d, 0, 0, 0));
}

QStringList Cells(const QList<players::PersonInfo>& rows)
{
    QStringList c;
    for (const players::PersonInfo& r : rows)
        for (const QString& t : r.texts)
            c << t;
    return c;
}

// Damen C (10): TTR up to 1500; Damen B (11): 1300 to 1700, its doubles;
// Jugend (12): born 2008 or later; Senioren (13, seniors): born before 1987.
// Herren (14, added where used): born before 2000.
class ImportedPlayerChecksTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "SV Süd");
        Class(10, "Damen C");
        Set("Classes", 10, {{"TTRMax", S(1500)}});
        Class(11, "Damen B");
        Set("Classes", 11, {{"TTRMin", S(1300)}, {"TTRMax", S(1700)}});
        Class(12, "Jugend");
        Set("Classes", 12, {{"LowerDate", D(2008, 1, 1)}});
        Class(13, "Senioren");
        Set("Classes", 13, {{"UpperDate", D(1986, 12, 31)}, {"GroupCode", S(4)}});
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
};

TEST_F(ImportedPlayerChecksTest, TTRValuesAboveAClassMaximumAreListed)
{
    Person(101, "Roth", "Lea", 1, 10, {{"TTRValue", S(1720)}});
    Person(102, "Klein", "Mia", 1, 10, {{"TTRValue", S(1500)}});                           // on the maximum
    Person(103, "Weiß", "Ida", 1, 11, {{"TTRValue", S(1200)}, {"DoubleClassID", L(10)}});  // below a minimum
    Person(104, "Lang", "Eva", 0, 10);                                                     // no value
    Set("Persons", 103, {{"TTRValue", S(1600)}});
    QList<players::PersonInfo> rows;
    EXPECT_TRUE(zor::clubs::CollectTTRConflicts(doc.get(), rows));
    EXPECT_EQ(Cells(rows),
              (QStringList{QString::fromUtf8("Roth, Lea (SV Süd)"), "1720", "Damen C Einzel", "0", "1500",
                           QString::fromUtf8("Weiß, Ida (SV Süd)"), "1600", "Damen C Doppel", "0", "1500"}));
}

// An entry whose class is gone is cleared in the person, with its partner; the other entries stay.
TEST_F(ImportedPlayerChecksTest, AnEntryOfAGoneClassIsClearedInThePerson)
{
    for (long id : {97L, 98L, 99L})
        Class(id, "Geht");
    Person(101, "Roth", "Lea", 1, 99, {{"TTRValue", S(1400)}, {"DoubleClassID", L(11)}});
    Person(102, "Klein", "Mia", 1, 10, {{"TTRValue", S(1400)}, {"DoubleClassID", L(98)}});
    Set("Persons", 101, {{"DoublePartnerID", L(102)}});
    Set("Persons", 102, {{"DoublePartnerID", L(101)}});
    Person(103, "Weiß", "Ida", 1, 97, {});  // without a TTR value: not looked at
    // The classes go after the persons were given them (deletions leave what named them).
    db->GetConnection().Exec(QStringLiteral("DELETE FROM Classes WHERE ID IN (97, 98, 99)"));
    QList<players::PersonInfo> rows;
    EXPECT_TRUE(zor::clubs::CollectTTRConflicts(doc.get(), rows));
    EXPECT_TRUE(rows.isEmpty());
    const struct
    {
        long person;
        const char* field;
        bool null;
    } fields[] = {
        {101, "ClassID", true},  {101, "DoubleClassID", false}, {101, "DoublePartnerID", false},
        {102, "ClassID", false}, {102, "DoubleClassID", true},  {102, "DoublePartnerID", true},
        {103, "ClassID", false},
    };
    for (const auto& f : fields)
        EXPECT_EQ(Get("Persons", f.person, f.field).IsNull(), f.null) << f.person << " " << f.field;
}

TEST_F(ImportedPlayerChecksTest, BirthDatesOutsideAClassAreListed)
{
    Person(101, "Roth", "Lea", 1, 12, {{"BirthDate", D(1998, 5, 2)}});   // too old for Jugend
    Person(102, "Klein", "Mia", 1, 12, {{"BirthDate", D(2010, 3, 1)}});  // fits
    Person(103, "Weiß", "Ida", 1, 13, {{"BirthDate", D(2016, 7, 9)}});   // seniors take no youth
    Person(104, "Lang", "Eva", 1, 13, {{"BirthDate", D(1960, 1, 1)}});   // fits
    Class(14, "Herren");
    Set("Classes", 14, {{"UpperDate", D(1999, 12, 31)}});
    Person(105, "Zorn", "Tim", 1, 14, {{"BirthDate", D(2009, 4, 4)}});  // youth, only where allowed
    struct Case
    {
        bool allowYouth;
        QStringList cells;
    } cases[] = {
        {true,
         {QString::fromUtf8("Roth, Lea (SV Süd)"), "1998", "Jugend Einzel", "01.01.2008", "",
          QString::fromUtf8("Weiß, Ida (SV Süd)"), "2016", "Senioren Einzel", "", "31.12.1986"}},
        {false,
         {QString::fromUtf8("Roth, Lea (SV Süd)"), "1998", "Jugend Einzel", "01.01.2008", "",
          QString::fromUtf8("Weiß, Ida (SV Süd)"), "2016", "Senioren Einzel", "", "31.12.1986",
          QString::fromUtf8("Zorn, Tim (SV Süd)"), "2009", "Herren Einzel", "", "31.12.1999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowYouth);
        QList<players::PersonInfo> rows;
        EXPECT_TRUE(zor::clubs::CollectBirthConflicts(doc.get(), c.allowYouth, rows));
        EXPECT_EQ(Cells(rows), c.cells);
    }
}

TEST_F(ImportedPlayerChecksTest, TheAnswerDecidesWhetherTheImportGoesOn)
{
    Person(101, "Roth", "Lea", 1, 10, {{"TTRValue", S(1720)}, {"BirthDate", D(1998, 5, 2)}});
    Set("Persons", 101, {{"DoubleClassID", L(12)}});
    struct Case
    {
        int answer;
        bool goesOn;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.AnswerDialog<zor::clubs::InconsPlayersRequest>(c.answer, [](zor::clubs::InconsPlayersRequest& r) {
            EXPECT_EQ(r.kind, zor::clubs::InconsPlayersRequest::TTR);
            EXPECT_EQ(r.Rows().size(), 1);
        });
        EXPECT_EQ(zor::clubs::CheckImportedTTRValues(doc.get()), c.goesOn);
        ui.AnswerDialog<zor::clubs::InconsPlayersRequest>(c.answer, [](zor::clubs::InconsPlayersRequest& r) {
            EXPECT_EQ(r.kind, zor::clubs::InconsPlayersRequest::Age);
            EXPECT_EQ(r.Rows().value(0).texts[2], QStringLiteral("Jugend Doppel"));
        });
        EXPECT_EQ(zor::clubs::CheckImportedBirthDates(doc.get()), c.goesOn);
        ui.VerifyAllUsed();
    }
}

TEST_F(ImportedPlayerChecksTest, NoConflictAsksNothingAndAGoneClassStopsTheBirthCheck)
{
    Person(101, "Klein", "Mia", 1, 12, {{"TTRValue", S(1400)}, {"BirthDate", D(2010, 3, 1)}});
    EXPECT_TRUE(zor::clubs::CheckImportedTTRValues(doc.get()));
    EXPECT_TRUE(zor::clubs::CheckImportedBirthDates(doc.get()));
    // Her doubles class goes after she was given it (deletions leave what named it).
    Class(99, "Damen Doppel");
    Set("Persons", 101, {{"DoubleClassID", L(99)}});
    db->GetConnection().Exec(QStringLiteral("DELETE FROM Classes WHERE ID = 99"));
    EXPECT_FALSE(zor::clubs::CheckImportedBirthDates(doc.get()));
    // The TTR check clears the entry of the gone class; the birth check then goes on.
    EXPECT_TRUE(zor::clubs::CheckImportedTTRValues(doc.get()));
    EXPECT_TRUE(Get("Persons", 101, "DoubleClassID").IsNull());
    EXPECT_TRUE(zor::clubs::CheckImportedBirthDates(doc.get()));
}

}  // namespace
