// The draw-sheet options of the options sheet: defaults, what a save writes
// and which hint it adds, the values a tournament file holds by its version,
// and the reset.

#include "SheetTestUtil.h"

#include "drawsheets/MatchPlanOptions.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// Reads one key of the ViewMatchPlan section straight from the registry, past CMatchPlanOptions,
// so the tests see what was really stored. A default of -1 comes back as -1 after the cast, which
// tells a key that was never written from a stored 0.
int moProfile(const char* name, int def)
{
    return int(CRegistry().GetProfileInt(QStringLiteral("ViewMatchPlan"), QString::fromLatin1(name), def));
}

class MatchPlanOptionsTest : public SheetTest
{};

}  // namespace

TEST_F(MatchPlanOptionsTest, SaveWritesWhatChangedWithItsHint)
{
    // With no settings stored the profile has to equal a default-constructed value set; the cases
    // below rely on this as their baseline.
    const MatchPlanOptionValues initial = CMatchPlanOptions::ReadProfile();
    EXPECT_EQ(initial, MatchPlanOptionValues{});
    constexpr long kSheets = hint::sender::MatchPlan | hint::Options;
    struct Case
    {
        const char* what;
        void (*change)(MatchPlanOptionValues&);
        const char* key;
        int stored;
        long hint;
    };
    // Each row changes one field away from its default. A hint of 0 means the value is stored but
    // no sheet needs a redraw; skipEmptyPages starts as true, so its row switches it off and
    // expects a stored 0.
    const Case cases[] = {
        {"games below", [](MatchPlanOptionValues& v) { v.showGamesBelow = true; }, "ShowGamesBelow", 1, kSheets},
        {"limit", [](MatchPlanOptionValues& v) { v.showGamesLimit = 12; }, "ShowGamesLimit", 12, kSheets},
        {"empty pages", [](MatchPlanOptionValues& v) { v.skipEmptyPages = false; }, "SkipEmptyPages", 0, kSheets},
        {"sorting", [](MatchPlanOptionValues& v) { v.sortForRanks = true; }, "SortForRanks", 1, 0},
        {"win chance", [](MatchPlanOptionValues& v) { v.useWinChance = true; }, "UseWinChance", 1, 0},
        {"method", [](MatchPlanOptionValues& v) { v.methodSquareRoot = 1; }, "MethodSquareRoot", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, keys written by the previous row would still be there and a row
        // could pass on them.
        zortest::ResetSettings();
        MatchPlanOptionValues shown = initial;
        c.change(shown);
        EXPECT_EQ(CMatchPlanOptions::Save(shown, initial, false), c.hint);
        EXPECT_EQ(moProfile(c.key, -1), c.stored);
        EXPECT_EQ(moProfile("ShowStartTimes", -1), -1);  // unchanged values are not written
    }
    // Sorting that differs from the open sheet view redraws it.
    MatchPlanOptionValues shown = initial;
    shown.sortForRanks = true;
    // The same sorting change returned 0 in the table, where the third argument was false.
    EXPECT_EQ(CMatchPlanOptions::Save(shown, initial, true), kSheets);
}

TEST_F(MatchPlanOptionsTest, AFileHoldsTheValuesOfItsVersion)
{
    // These four options share the one column Flags1. Suppressed tables and start times are left
    // out on purpose and have to read false under every version.
    const long flags = CMatchPlanOptions::kShowGamesBelow | CMatchPlanOptions::kSortForRanks |
                       CMatchPlanOptions::kUseWinChance | CMatchPlanOptions::kMethodSquareRoot;
    // The document is released before the raw UPDATE and opened again afterwards, so that the set
    // reads the changed row.
    doc.reset();
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET Flags1 = %1, ShowGamesLimit = 7, "
                                          "WinChanceDegree = NULL")
                               .arg(flags));
    doc = Open();
    ASSERT_TRUE(doc);
    CTourneySet* set = doc->GetTourneySet();
    ASSERT_TRUE(set && set->IsOpen() && !set->IsEOF());
    struct Case
    {
        const char* version;
        bool sort, chance, skipEmpty;
        int degree;
    };
    // The same row is read as if written by five versions. The degree shows the effect: the older
    // ones give 10 although the column is NULL, and only 11.7.2 takes the column and gets 5.
    const Case cases[] = {
        {"10.0", false, false, true, 10},    // up to the start marks
        {"10.2", true, false, true, 10},     // sorting from 10.1
        {"10.3", true, false, false, 10},    // empty pages above 10.2
        {"11.7.1", true, false, false, 10},  // simulation above 11.7.1
        {"11.7.2", true, true, false, 5},    // a null degree reads 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A fresh value set for each version, so a field that LoadFile leaves alone shows its
        // default and not the previous row's result.
        MatchPlanOptionValues v;
        CMatchPlanOptions::LoadFile(*set, VersionInfo::Parse(QString::fromLatin1(c.version)), v);
        EXPECT_TRUE(v.showGamesBelow);
        EXPECT_EQ(v.showGamesLimit, 7);
        EXPECT_FALSE(v.suppressTables);
        EXPECT_FALSE(v.showStartTimes);
        EXPECT_EQ(v.skipEmptyPages, c.skipEmpty);
        EXPECT_EQ(v.sortForRanks, c.sort);
        EXPECT_EQ(v.useWinChance, c.chance);
        // The method has the same version limit as the win chance, so one column of the table
        // serves both.
        EXPECT_EQ(v.methodSquareRoot, c.chance ? 1 : 0);
        EXPECT_EQ(v.winChanceDegree, c.degree);
    }
}

TEST_F(MatchPlanOptionsTest, ResetBringsTheDefaultsBack)
{
    MatchPlanOptionValues shown;
    shown.showGamesBelow = true;
    shown.winChanceDegree = 3;
    CMatchPlanOptions::Save(shown, MatchPlanOptionValues{}, false);
    // A foreign key in the same section: Reset may remove only the page's own values, not the
    // whole section.
    CRegistry().WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("SimulationMode"), 1);
    CMatchPlanOptions::Reset();
    EXPECT_EQ(CMatchPlanOptions::ReadProfile(), MatchPlanOptionValues{});
    EXPECT_EQ(moProfile("SimulationMode", 0), 1);  // not one of the page's values
}
