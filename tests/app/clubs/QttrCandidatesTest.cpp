// The candidates offered for a participant the Q-TTR list does not know: the
// dialog shows his entry and the list's similar names only; a participant whose
// first and last names were typed into each other's field is not offered the
// list's entry with the names swapped, whichever his club, and keeps his names.

#include "players/QttrUpdate.h"

#include "players/PlayerDataRequests.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/lists/QTTRList.h"

#include <gtest/gtest.h>

namespace qttrcandidatestest {

using namespace entriestest;
using namespace players;

class QttrCandidatesTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;Q-TTR"));
        list.AddEntry(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("TTC Nord"),
                      QStringLiteral("1500"));
        list.AddEntry(QStringLiteral("Zander"), QStringLiteral("Jan"), QStringLiteral("SV Süd"),
                      QStringLiteral("1600"));
        list.Sort();
        Club(1, "TTC Nord");
        Club(2, "TTC Alt");
        Class(10, "Herren");
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    CQTTRList list;
};

TEST_F(QttrCandidatesTest, SwappedNamesAreNotOfferedWhateverTheClub)
{
    struct Case
    {
        const char* what;
        long club;
    } cases[] = {
        {"same club", 1},
        {"another club", 2},
    };
    long id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        Person(id, "Hans", "Meier", c.club, 10, {{"TTRValue", S(1000)}});
        ui.AnswerDialog<NameNotInListRequest>(IDOK, [&](NameNotInListRequest& r) {
            r.chosen = int(r.proposals.indexOf(QStringLiteral("Meier;Hans;TTC Nord;1500")));
        });
        CQttrUpdate update(doc.get());
        update.UseList(&list);
        update.Run({id});
        const auto asked = ui.Asked<NameNotInListRequest>();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].entry,
                  QStringLiteral("Hans;Meier;%1;").arg(QString::fromLatin1(c.club == 1 ? "TTC Nord" : "TTC Alt")));
        EXPECT_FALSE(asked[0].proposals.contains(QStringLiteral("Meier;Hans;TTC Nord;1500")))
            << asked[0].proposals.join('|').toStdString();
        EXPECT_EQ(Get("Persons", id, "Name").ToString(), "Hans");
        EXPECT_EQ(Get("Persons", id, "PreName").ToString(), "Meier");
        EXPECT_EQ(GetLong("Persons", id, "TTRValue"), 1000);
        ++id;
    }
}

}  // namespace qttrcandidatestest
