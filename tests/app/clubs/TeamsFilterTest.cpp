// The teams list's filter: the conditions the filter dialog's answer makes, in
// their order, the "not" box winning over its partner, the TTR bounds that
// add nothing at their ends, a club the dialog did not find, and "Ungefiltert"
// keeping the class of the bar.

#include "clubs/TeamsFilter.h"

#include "players/PlayersFilter.h"
#include "players/PlayersFilterRequest.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace players::filter;
using zor::clubs::CTeamsFilter;

struct FilterCase
{
    const char* what;
    unsigned word;
    int ttrFrom;
    int ttrTo;
    long clubID;
    long classID;
    const char* criteria;
};

}  // namespace

TEST(TeamsFilter, TheDialogsAnswerMakesTheConditionsInTheirOrder)
{
    const FilterCase cases[] = {
        {"nothing", 0, 0, 99999, -1, 0, ""},
        {"class only", 0, 0, 99999, -1, 7, "(ClassID = 7)"},
        {"absent", NotPresent, 0, 99999, -1, 0, "(Present = No)"},
        {"present", Present, 0, 99999, -1, 0, "(Present = Yes)"},
        {"both presence boxes: absent wins", NotPresent | Present, 0, 99999, -1, 0, "(Present = No)"},
        {"both paid boxes: unpaid wins", NotPaid | Paid, 0, 99999, -1, 0, "(Paid = No)"},
        {"both announced boxes: not announced wins", NotAnnounced | Announced, 0, 99999, -1, 0, "(Announced = No)"},
        {"order: presence, payment, announcement", Announced | Paid | Present, 0, 99999, -1, 3,
         "(ClassID = 3) And (Present = Yes) And (Paid = Yes) And (Announced = Yes)"},
        {"TTR range", TTRRange, 1200, 1800, -1, 0, "(TTRValue >= 1200) And (TTRValue <= 1800)"},
        {"TTR from the lowest bound", TTRRange, 0, 1800, -1, 0, "(TTRValue <= 1800)"},
        {"TTR from one above the lowest bound", TTRRange, 1, 1800, -1, 0, "(TTRValue >= 1) And (TTRValue <= 1800)"},
        {"TTR up to the highest bound", TTRRange, 1200, 99999, -1, 0, "(TTRValue >= 1200)"},
        {"TTR up to one below the highest bound", TTRRange, 1200, 99998, -1, 0,
         "(TTRValue >= 1200) And (TTRValue <= 99998)"},
        {"TTR bounds without their box", 0, 1200, 1800, -1, 0, ""},
        {"club", Club, 0, 99999, 12, 0, "(ClubID = 12 Or ClubID2 = 12)"},
        // A club the dialog did not find still filters, so the list is empty.
        {"club not found", Club, 0, 99999, -1, 0, "(ClubID = -1 Or ClubID2 = -1)"},
        {"club after the TTR range", Club | TTRRange | NotPaid, 1000, 99999, 4, 2,
         "(ClassID = 2) And (Paid = No) And (TTRValue >= 1000) And (ClubID = 4 Or ClubID2 = 4)"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTeamsFilter filter;
        filter.SetClass(c.classID);
        PlayersFilterRequest answer;
        answer.word = c.word;
        answer.ttrFrom = c.ttrFrom;
        answer.ttrTo = c.ttrTo;
        answer.clubID = c.clubID;
        answer.club = c.clubID == -1 && (c.word & Club) ? QStringLiteral("TTC Unbekannt") : QString();
        filter.Apply(answer);
        EXPECT_EQ(filter.Criteria(), QString::fromUtf8(c.criteria));
        EXPECT_EQ(filter.Flags(), c.word);

        // "Ungefiltert": the class stays, the conditions and the word go, and the
        // dialog opens again with the club text and TTR range it was given.
        filter.Reset();
        EXPECT_EQ(filter.Criteria(), c.classID ? QStringLiteral("(ClassID = %1)").arg(c.classID) : QString());
        EXPECT_EQ(filter.Flags(), 0u);
        const PlayersFilterRequest again = filter.Request(nullptr);
        EXPECT_EQ(again.club, answer.club);
        if (c.word & TTRRange) {
            EXPECT_EQ(again.ttrFrom, c.ttrFrom);
            EXPECT_EQ(again.ttrTo, c.ttrTo);
        }
    }
}
