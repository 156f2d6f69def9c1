// The one rule both lists of the draw (the board's take-over and the seeding
// list's OK) tell what changed meanwhile by: an entrant as the user saw it
// beside its row now gives at most one line. A table over each state change,
// the order in which one is told over another, and the values only the
// seeding list shows.

#include "drawview/EntrantChanges.h"

#include "stringids/seeding.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zor::drawview;

namespace {

ShownEntrant entrant(const char* name, bool entered = true, bool present = true, bool waiting = false,
                     QVariantList values = {})
{
    ShownEntrant e;
    e.name = QString::fromUtf8(name);
    e.entered = entered;
    e.present = present;
    e.waiting = waiting;
    e.values = std::move(values);
    return e;
}

struct ChangeCase
{
    const char* name;
    ShownEntrant seen;
    std::optional<ShownEntrant> now;  // empty: the file holds no row of it
    unsigned changedText;             // 0: the list shows no further values
    const char* line;                 // empty: nothing to tell
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntrantChangesTest : public ::testing::TestWithParam<ChangeCase>
{};

TEST_P(EntrantChangesTest, OneLinePerEntrant)
{
    const ChangeCase& c = GetParam();
    CEntrantChanges changes(IDS_SEEDLIST_ENTRANT_ADDED, c.changedText);
    changes.Compare(c.seen, c.now ? &*c.now : nullptr);
    const QStringList expected = *c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList();
    EXPECT_EQ(changes.Lines(), expected);
}

const unsigned kChanged = IDS_SEEDLIST_ENTRANT_CHANGED;

INSTANTIATE_TEST_SUITE_P(
    Cases, EntrantChangesTest,
    ::testing::Values(
        ChangeCase{"same", entrant("Anna"), entrant("Anna"), kChanged, ""},
        ChangeCase{"rowGone", entrant("Anna"), std::nullopt, kChanged, "Anna ist nicht mehr gemeldet."},
        // Taken out is told by the name the user saw, a new state by the name the file holds now.
        ChangeCase{"takenOut", entrant("Anna"), entrant("Anna B.", false), 0, "Anna ist nicht mehr gemeldet."},
        ChangeCase{"neverEntered", entrant("Anna", false), entrant("Anna", false), 0, ""},
        ChangeCase{"absentNow", entrant("Anna"), entrant("Anna B.", true, false), 0,
                   "Anna B. ist als abwesend markiert."},
        ChangeCase{"absentBefore", entrant("Anna", true, false), entrant("Anna", true, false), 0, ""},
        ChangeCase{"waitingNow", entrant("Anna"), entrant("Anna B.", true, true, true), 0,
                   "Anna B. steht auf der Warteliste."},
        ChangeCase{"waitingBefore", entrant("Anna", true, true, true), entrant("Anna", true, true, true), 0, ""},
        ChangeCase{"takenOutBeforeAbsent", entrant("Anna"), entrant("Anna", false, false, true), 0,
                   "Anna ist nicht mehr gemeldet."},
        ChangeCase{"absentBeforeWaiting", entrant("Anna"), entrant("Anna", true, false, true), 0,
                   "Anna ist als abwesend markiert."},
        // Back from absent or off the waiting list is no reason to stop: only another value.
        ChangeCase{"presentAgain", entrant("Anna", true, false), entrant("Anna"), kChanged,
                   "Die Angaben zu Anna wurden geändert."},
        ChangeCase{"presentAgainNoValues", entrant("Anna", true, false), entrant("Anna"), 0, ""},
        ChangeCase{"offWaitingList", entrant("Anna", true, true, true), entrant("Anna"), kChanged,
                   "Die Angaben zu Anna wurden geändert."},
        ChangeCase{"valueChanged", entrant("Anna", true, true, false, {1500}),
                   entrant("Anna B.", true, true, false, {1510}), kChanged, "Die Angaben zu Anna wurden geändert."},
        ChangeCase{"valueNowNull", entrant("Anna", true, true, false, {0}),
                   entrant("Anna", true, true, false, {QVariant()}), kChanged, "Die Angaben zu Anna wurden geändert."},
        ChangeCase{"valueChangedNotShown", entrant("Anna", true, true, false, {1500}),
                   entrant("Anna", true, true, false, {1510}), 0, ""},
        // The name alone is no value unless the list hands it in as one.
        ChangeCase{"renamedOnly", entrant("Anna"), entrant("Anna B."), kChanged, ""}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(EntrantChangesLines, AddedAndOwnLinesKeepTheirOrder)
{
    CEntrantChanges changes(IDS_SEEDLIST_ENTRANT_ADDED, 0);
    changes.Compare(entrant("Anna"), nullptr);
    changes.Added(entrant("Bert"));
    changes.Add(QStringLiteral("eigene Zeile"));
    EXPECT_EQ(changes.Lines(), (QStringList{QStringLiteral("Anna ist nicht mehr gemeldet."),
                                            QStringLiteral("Bert ist neu gemeldet."), QStringLiteral("eigene Zeile")}));
}

}  // namespace
