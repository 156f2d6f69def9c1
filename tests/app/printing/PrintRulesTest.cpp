// The rules of the printing dialogs and the preview as plain logic: option
// flags to controls, orientation buttons, page ranges, the check boxes of
// the function choice and paging in the preview.

#include "ResourceIds.h"
#include "printing/PageRange.h"
#include "printing/PreviewNavigator.h"
#include "printing/PrintFlagRules.h"
#include "printing/PrintFuncSelection.h"
#include "kit/PrintFunctions.h"
#include "port/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

// Checks the printing rules by calling them directly, without host, printer table or scripted
// dialogs. Stateless rules run through tables of cases that compare a whole result with the
// expected one. The function choice and the preview navigator keep state, so their tests are
// sequences in which a step starts from what the previous one left, and reordering the steps
// changes their meaning. The function table and its names are checked against the loaded strings.
TEST(PrintFlagRules, FlagsFixWhatTheFunctionDoesNotLetChoose)
{
    struct Case
    {
        const char* name;
        unsigned flags;
        OrientButton checked;
        // As the cases show, the values stand for: paper can be chosen, source can be chosen,
        // portrait and landscape can be chosen, automatic can be chosen, A4 gets selected, and the
        // button that ends up checked.
        ControlState expected;
    };
    // A flag that fixes the orientation overrides the checked button: A4Portrait turns Landscape
    // into Portrait. NoAutoOrientation replaces only Automatic, by Portrait.
    const Case cases[] = {
        {"free choice keeps all",
         flag::FreeChoice,
         OrientButton::Automatic,
         {true, true, true, true, false, OrientButton::Automatic}},
        {"A4 fixed disables the paper and selects A4",
         flag::A4Fixed,
         OrientButton::Landscape,
         {false, true, true, true, true, OrientButton::Landscape}},
        {"A4 portrait checks portrait whatever was stored",
         flag::A4Portrait,
         OrientButton::Landscape,
         {false, true, false, false, true, OrientButton::Portrait}},
        {"A4 landscape",
         flag::A4Landscape,
         OrientButton::Portrait,
         {false, true, false, false, true, OrientButton::Landscape}},
        {"A4 automatic",
         flag::A4Automatic,
         OrientButton::Portrait,
         {false, true, false, false, true, OrientButton::Automatic}},
        {"no automatic orientation",
         flag::NoAutoOrientation,
         OrientButton::Automatic,
         {true, true, true, false, false, OrientButton::Portrait}},
        {"source fixed",
         flag::SourceFixed,
         OrientButton::Portrait,
         {true, false, true, true, false, OrientButton::Portrait}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyFlagRules(c.flags, c.checked), c.expected) << c.name;
}

TEST(PrintFlagRules, TheInitialButtonFollowsPresetsThenTheStoredOrientation)
{
    struct Case
    {
        unsigned flags;
        short stored;
        OrientButton expected;
    };
    // A preset beats the stored orientation, so PresetPortrait with a stored Landscape starts on
    // Portrait. Without a preset the stored one decides, except that Automatic becomes Portrait
    // where it is not allowed.
    const Case cases[] = {
        {flag::PresetPortrait, orient::Landscape, OrientButton::Portrait},
        {flag::PresetLandscape, orient::Portrait, OrientButton::Landscape},
        {flag::PresetAuto, orient::Portrait, OrientButton::Automatic},
        {0, orient::Portrait, OrientButton::Portrait},
        {0, orient::Landscape, OrientButton::Landscape},
        {0, orient::Automatic, OrientButton::Automatic},
        {flag::NoAutoOrientation, orient::Automatic, OrientButton::Portrait},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialButton(c.flags, c.stored), c.expected) << c.flags << " " << c.stored;
    EXPECT_EQ(StoredOrientation(OrientButton::Portrait), orient::Portrait);
    EXPECT_EQ(StoredOrientation(OrientButton::Landscape), orient::Landscape);
    EXPECT_EQ(StoredOrientation(OrientButton::Automatic), orient::Automatic);
}

TEST(PrintPageRange, RangesAndThePagesTheyPrint)
{
    // The four numbers are from, to and the lowest and highest page allowed. No pages is written
    // as 1 to 0, an end before the start, and the NoPages flag forces that even for a count of 5.
    EXPECT_EQ(RangeForCount(5), (PageRange{1, 5, 1, 5}));
    EXPECT_EQ(RangeForCount(5, flag::NoPages), (PageRange{1, 0, 1, 0}));
    EXPECT_EQ(RangeForCount(0), (PageRange{1, 0, 1, 0}));
    EXPECT_TRUE(IsValidRange({2, 4, 1, 5}));
    EXPECT_FALSE(IsValidRange({4, 2, 1, 5}));
    EXPECT_FALSE(IsValidRange({2, 6, 1, 5}));
    EXPECT_FALSE(IsValidRange({0, 2, 1, 5}));

    struct Case
    {
        int from, to, pages;
        QList<int> expected;
    };
    // Here a range is cut to the printout and not rejected: 4 to 9 of 5 pages prints 4 and 5,
    // while IsValidRange refuses an end beyond the last page. A start past the end or a reversed
    // range prints nothing.
    const Case cases[] = {
        {1, 5, 5, {1, 2, 3, 4, 5}}, {2, 3, 5, {2, 3}}, {4, 9, 5, {4, 5}}, {6, 7, 5, {}}, {3, 2, 5, {}}, {1, 1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesToPrint(c.from, c.to, c.pages), c.expected) << c.from << ".." << c.to << " of " << c.pages;

    EXPECT_FALSE(ControlsForCount(0).okEnabled);
    // A single page leaves no range to choose, but it can still be printed, so OK stays enabled.
    EXPECT_FALSE(ControlsForCount(1).pagesEnabled);
    EXPECT_TRUE(ControlsForCount(1).okEnabled);
    EXPECT_TRUE(ControlsForCount(2).pagesEnabled);
}

TEST(PrintFunctionChoice, ResetAndSkipForAllExcludeEachOtherAndRestoreTheRadio)
{
    CPrintFuncSelectState s;
    EXPECT_EQ(s.CheckedRadio(), 0);
    EXPECT_FALSE(s.HideEnabled());
    s.ClickRadio(2);
    s.SetReset(true);
    // The clicked radio is hidden, not forgotten: -1 is shown while reset is on, and 2 comes back
    // when it is switched off.
    EXPECT_EQ(s.CheckedRadio(), -1);
    EXPECT_FALSE(s.RadiosEnabled());
    s.SetReset(false);
    EXPECT_EQ(s.CheckedRadio(), 2);
    EXPECT_TRUE(s.RadiosEnabled());

    s.SetSkipAll(true);
    EXPECT_TRUE(s.HideEnabled());
    s.SetHide(true);
    EXPECT_TRUE(s.Hide());
    // Switching reset on clears skip for all, and hide goes with it because hide is available only
    // together with skip for all.
    s.SetReset(true);
    EXPECT_FALSE(s.SkipAll());
    EXPECT_FALSE(s.Hide());
    EXPECT_FALSE(s.HideEnabled());
    s.SetSkipAll(true);
    EXPECT_FALSE(s.Reset());
    EXPECT_EQ(s.CheckedRadio(), -1);
    s.SetSkipAll(false);
    // The radio clicked at the start has survived reset and skip for all in turn; it returns once
    // neither is on.
    EXPECT_EQ(s.CheckedRadio(), 2);
    EXPECT_FALSE(s.Hide());
}

TEST(PrintFunctionChoice, AtMostSixFunctionsAreOfferedByTheirNames)
{
    const QList<unsigned> seven = {ID_PP_PARTICIPANTS, ID_PP_LATE_ENTRIES, ID_PP_PLAYER_LIST, ID_PP_RECEIPTS,
                                   ID_PP_ADDRESS_LIST, cmd::PrintTeams,    cmd::PrintTimePlan};
    const QStringList names = OfferedFunctionNames(seven);
    // Seven commands go in and six names come out, the first ones in their order. The size is
    // asserted because the names are indexed next.
    ASSERT_EQ(names.size(), kMaxOfferedFunctions);
    EXPECT_EQ(names[0], QStringLiteral("Teilnehmerliste drucken"));
    EXPECT_EQ(names[4], QStringLiteral("Adressliste drucken"));
    // The prompt before the line break is not offered: the result list's prompt differs from its name.
    EXPECT_EQ(OfferedFunctionNames({cmd::PrintMatchResults}), QStringList{QStringLiteral("Ergebnisliste drucken")});
    EXPECT_EQ(zor::LoadString(cmd::PrintMatchResults),
              QStringLiteral("Liste von Spielergebnissen drucken\nErgebnisliste drucken"));
}

TEST(PrintFunctionTable, EveryCommandHasItsKeyFlagsAndName)
{
    struct Case
    {
        unsigned command;
        const char* key;
        unsigned flags;
    };
    // The key cannot be derived from the command's name: the places list uses PrintClubsList and
    // the teams' entry fees use PrintEntryFees.
    const Case cases[] = {
        {ID_CL_PRINT, "PrintClassesList", 0x101},           {cmd::PrintPlacesList, "PrintClubsList", 0x101},
        {ID_PP_LATE_ENTRIES, "PrintPostRegister", 0x115},   {ID_PP_ADDRESS_LIST, "PrintAddressList", 0x125},
        {cmd::PrintResultRanks, "PrintResultRanks", 0x145}, {cmd::PrintEntryFeesTeams, "PrintEntryFees", 0},
        {cmd::PrintMatchRound, "PrintMatchRound", 0x101},
    };
    for (const Case& c : cases) {
        const PrintFunction* f = FindPrintFunction(c.command);
        ASSERT_NE(f, nullptr) << c.command;
        EXPECT_EQ(f->Key(), QLatin1String(c.key));
        EXPECT_EQ(f->flags, c.flags) << c.key;
    }
    // Goes through the whole table, so a function added without a name in the strings fails here.
    for (const PrintFunction& f : AllPrintFunctions())
        EXPECT_FALSE(FunctionName(f.command).isEmpty()) << f.key;
    // An unknown command gives null and no default entry, so callers have to check or pass known
    // commands.
    EXPECT_EQ(FindPrintFunction(1), nullptr);
}

TEST(PrintPreviewPaging, TheToolBarsRulesAtTheEndOfTheprintout)
{
    CPreviewNavigator five(5);
    five.Last();
    EXPECT_EQ(five.CurrentPage(), 5);
    five.ToggleTwoPages();  // from the last page: pages 4 and 5
    EXPECT_EQ(five.CurrentPage(), 4);
    EXPECT_EQ(five.PagesShown(), 2);
    EXPECT_FALSE(five.CanNext());
    five.First();
    five.Last();
    // With two pages shown, Last stops at 4 so that 4 and 5 fill the view; with one page shown it
    // went to 5.
    EXPECT_EQ(five.CurrentPage(), 4);
    five.First();
    EXPECT_EQ(five.CurrentPage(), 1);
    EXPECT_FALSE(five.CanPrevious());
    five.Next();
    // Next moves on by one page even while two are shown, from 1 and 2 to 2 and 3.
    EXPECT_EQ(five.CurrentPage(), 2);

    CPreviewNavigator one(1);
    EXPECT_FALSE(one.TwoPagesEnabled());
    EXPECT_TRUE(one.PrintsDirectly());
    EXPECT_FALSE(one.CanNext());

    // One page at a time: the switch disabled, showing the one-page face.
    CPreviewNavigator single(5, true);
    EXPECT_FALSE(single.TwoPagesEnabled());
    EXPECT_FALSE(single.OffersTwoPages());
    // The toggle has no effect in this mode, so a call that gets past the disabled switch still
    // leaves one page shown.
    single.ToggleTwoPages();
    EXPECT_EQ(single.PagesShown(), 1);

    // There are two zoom steps above the starting size. Two pages are available only at that size,
    // so the first step in disables them and the second step out enables them again.
    CPreviewNavigator zoom(3);
    zoom.ZoomIn();
    EXPECT_FALSE(zoom.TwoPagesEnabled());
    zoom.ZoomIn();
    EXPECT_FALSE(zoom.CanZoomIn());
    zoom.ZoomOut();
    zoom.ZoomOut();
    EXPECT_FALSE(zoom.CanZoomOut());
    EXPECT_TRUE(zoom.TwoPagesEnabled());
}

}  // namespace
