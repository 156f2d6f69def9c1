// A namesake in the same class, and the class that a class's mixed pairs
// are joined with.

#include "players/PlayerChecks.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "stringids/indivplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using zortest::Expect;

// Person 101 is the one stored person against whom every duplicate check runs.
class PlayerChecksTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Club(2, "SV Süd");
        Class(10, "Herren");
        Class(11, "Damen");
        Class(12, "Senioren");
        Person(101, "O'Neill", "Liam", 1, 10);
    }
    void TearDown() override
    {
        // Checked before the base is torn down, so that a message which was expected but never
        // shown fails the test.
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
};

TEST_F(PlayerChecksTest, ANamesakeInTheSameClass)
{
    struct Case
    {
        const char* what;
        long person;
        const char* name;
        const char* first;
        long club, cls;
        bool asks;
    };
    // Person 0 stands for someone not stored yet. With id 101 the only match is the person
    // himself, who must not count. Unlike the search for multiple starters, a missing first name
    // or club is no match here.
    const Case cases[] = {
        {"same names, club and class", 0, "O'Neill", "Liam", 1, 10, true},
        {"the person himself", 101, "O'Neill", "Liam", 1, 10, false},
        {"another class", 0, "O'Neill", "Liam", 1, 11, false},
        {"another club", 0, "O'Neill", "Liam", 2, 10, false},
        {"another first name", 0, "O'Neill", "Sean", 1, 10, false},
        {"no first name", 0, "O'Neill", "", 1, 10, false},
        {"no club", 0, "O'Neill", "Liam", 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer is queued only for the row that asks. IDCANCEL differs from the IDYES given
        // without a question, so the result shows where it came from.
        if (c.asks)
            ui.Answer(IDCANCEL, Expect::Text(QStringLiteral(
                                    "Der Spieler bzw. die Spielerin 'O'Neill, Liam (TTC Nord)' kommt in der "
                                    "Klasse 'Herren' doppelt vor.")));
        const int r =
            players::CheckDuplicateInClass(doc.get(), c.person, QString::fromUtf8(c.name), QString::fromUtf8(c.first),
                                           c.club, c.cls, MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(r, c.asks ? IDCANCEL : IDYES);
    }
    // Without a style the message only informs: the answer is No.
    ui.Answer(IDOK, Expect::Id(IDS_IP_DUPLICATE_IN_CLASS));
    // The tab is removed before the call, so the first name equals the stored "Liam". The message
    // is closed with IDOK, yet the caller gets IDNO.
    EXPECT_EQ(players::CheckDuplicateInClass(doc.get(), 0, QStringLiteral("O'Neill"),
                                             QStringLiteral("Li\tam").remove(QLatin1Char('\t')), 1, 10, 0),
              IDNO);
}

TEST_F(PlayerChecksTest, TheClassOfTheMixedPairs)
{
    Comp(20, "Mixed", COMP_TYPE_MIXED, 10, {{"ClassID2", L(11)}});
    Comp(21, "Senioren-Mixed", COMP_TYPE_MIXED, 12);
    // A doubles competition that joins classes 11 and 12 as a decoy: class 11 must still give 10,
    // and class 12 must give 0.
    Comp(22, "Damen-Doppel", COMP_TYPE_DOUBLES, 11, {{"ClassID2", L(12)}});
    struct Case
    {
        long cls;
        long pair;
    };
    // The pair is found from either side, 10 to 11 and 11 to 10. Class 12 has a mixed competition
    // without a second class and gives 0, as do the unknown class 99 and no class at all.
    for (const Case c : {Case{10, 11}, Case{11, 10}, Case{12, 0}, Case{99, 0}, Case{0, 0}})
        EXPECT_EQ(players::GetMixedPairClass(doc.get(), c.cls), c.pair) << c.cls;
}

}  // namespace
