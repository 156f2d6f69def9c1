// The printer table: what it reads from and writes to the user's registry,
// the default printer's record for functions without settings, paper
// lengths from the paper-size list, the skip flag for all and the reset.

#include "printing/PrinterTable.h"

#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace zor::printing;

// The trailing backslash lets a function's key be appended directly: "PrintTeams" gives the
// section "PrinterParam\PrintTeams". The reset test opens the parent key itself and so spells it
// without the backslash.
const QString kSection = QStringLiteral("PrinterParam\\");

// The helpers go to the registry through a CRegistry of their own, not through the table, so a
// test can prepare what Load finds and check what Save left behind independently of the table's
// own view.
class PrinterTableTest : public ::testing::Test
{
protected:
    // Stored settings outlive a table. Without the reset, keys saved by one test would turn up in
    // the exact key lists the next one expects.
    void SetUp() override { zortest::ResetSettings(); }

    // Paper size 9 is A4. Size and source are both non-zero and differ from each other, so a value
    // taken from this printer can't be confused with an empty record's 0 or with the other field.
    static DefaultPrinter Standard()
    {
        DefaultPrinter d;
        d.name = QStringLiteral("Büro-Laser");
        d.paperSize = 9;
        d.paperSource = 7;
        return d;
    }
    // The default of -99 stands for "entry missing". No test stores that value, so getting it back
    // proves that nothing was written.
    static int ReadInt(const QString& section, const char* entry, int dflt = -99)
    {
        CRegistry reg;
        return int(reg.GetProfileInt(section, QString::fromLatin1(entry), dflt));
    }
    static void WriteInt(const QString& section, const char* entry, int value)
    {
        CRegistry reg;
        reg.WriteProfileInt(section, QString::fromLatin1(entry), value);
    }
    static void WriteText(const QString& section, const char* entry, const QString& value)
    {
        CRegistry reg;
        reg.WriteProfileString(section, QString::fromLatin1(entry), value);
    }
};

TEST_F(PrinterTableTest, SettingsSurviveSaveAndLoadWithKeysSortedAndLengthsLookedUp)
{
    CPrinterTable table;
    table.Load(Standard());
    PrinterSettings wide;
    wide.printer = QStringLiteral("Plotter");
    wide.paperSize = 8;  // A3
    wide.paperSource = 2;
    wide.orientation = 2;
    wide.skipDialog = 1;
    // Starts as a copy, so the two records differ only in paper size, orientation and skip flag.
    PrinterSettings narrow = wide;
    narrow.paperSize = 11;  // A5
    narrow.orientation = 1;
    narrow.skipDialog = 0;
    table.SetPrinterParam(QStringLiteral("PrintTeams"), wide);
    table.SetPrinterParam(QStringLiteral("printAddressList"), narrow);
    // Before saving, the keys keep the order in which they were set.
    EXPECT_EQ(table.Keys(), QStringList({QStringLiteral("PrintTeams"), QStringLiteral("printAddressList")}));
    table.Save();
    // Save empties the table, so the values checked below must come from the registry through a
    // second table.
    EXPECT_TRUE(table.Keys().isEmpty());

    CPrinterTable again;
    again.Load(Standard());
    // Loading sorts without regard to case: "printAddressList" comes before "PrintTeams" because a
    // precedes t. By character code the capital P would have come first.
    EXPECT_EQ(again.Keys(), QStringList({QStringLiteral("printAddressList"), QStringLiteral("PrintTeams")}));
    const PrinterSettings teams = *again.GetPrinterParam(QStringLiteral("PrintTeams"));
    EXPECT_EQ(teams.printer, QStringLiteral("Plotter"));
    EXPECT_EQ(teams.paperSize, 8);
    EXPECT_EQ(teams.paperSource, 2);
    EXPECT_EQ(teams.orientation, 2);
    EXPECT_EQ(teams.skipDialog, 1);
    // In 0.1 mm, found through paper size 8 alone, as the test set no lengths. They stay 2970 x
    // 4200 although the orientation is 2: the lookup doesn't swap the sides.
    EXPECT_EQ(teams.paperWidth, 2970);
    EXPECT_EQ(teams.paperLength, 4200);
    // Lengths are looked up, never stored.
    EXPECT_EQ(ReadInt(kSection + QStringLiteral("PrintTeams"), "PaperLength"), -99);
    // Finding this entry shows that the section name is right, so the -99 above means a missing
    // entry and not a missing section.
    EXPECT_EQ(ReadInt(kSection + QStringLiteral("PrintTeams"), "PrintOrientation"), 2);
}

TEST_F(PrinterTableTest, MissingValuesTakeTheDefaultPrintersAndTheGlobalSkipFlag)
{
    // Only the printer's name is stored for this function; size 9 and source 7 below can come only
    // from the default printer.
    WriteText(kSection + QStringLiteral("PrintClassesList"), "Printer", QStringLiteral("Alt"));
    WriteInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog", 1);
    CPrinterTable table;
    table.Load(Standard());
    const PrinterSettings s = *table.GetPrinterParam(QStringLiteral("PrintClassesList"));
    EXPECT_EQ(s.printer, QStringLiteral("Alt"));
    EXPECT_EQ(s.paperSize, 9);
    EXPECT_EQ(s.paperSource, 7);
    EXPECT_EQ(s.orientation, 0);
    EXPECT_EQ(s.skipDialog, 1);
    EXPECT_EQ(s.paperWidth, 2100);
    EXPECT_EQ(s.paperLength, 2970);
}

TEST_F(PrinterTableTest, UnknownAndEmptyKeysGetTheDefaultPrintersRecordInOneWorkingCopy)
{
    CPrinterTable table;
    table.Load(Standard());
    PrinterSettings own;
    own.printer = QStringLiteral("Eigener");
    table.SetPrinterParam(QStringLiteral("PrintTeams"), own);
    const PrinterSettings* unknown = table.GetPrinterParam(QStringLiteral("PrintNothing"));
    EXPECT_EQ(unknown->printer, QStringLiteral("Büro-Laser"));
    EXPECT_EQ(unknown->paperSize, 9);
    EXPECT_EQ(unknown->orientation, 0);
    const PrinterSettings* empty = table.GetPrinterParam(QString());
    // Compares addresses, not contents: both fallback lookups return the same object. Code that
    // needs such a record beyond the next lookup should copy it, as other tests here do by
    // dereferencing at once.
    EXPECT_EQ(empty, unknown);
    EXPECT_EQ(*empty, table.Default());
    // Keys compare exactly.
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("printteams"))->printer, QStringLiteral("Büro-Laser"));
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("PrintTeams"))->printer, QStringLiteral("Eigener"));
    EXPECT_EQ(table.FindKey(QStringLiteral("printteams")), -1);
}

TEST_F(PrinterTableTest, UnlistedPaperHasNoLengthEvenAfterAListedOne)
{
    WriteInt(kSection + QStringLiteral("A"), "PaperSize", 9);
    // 4242 is not in the paper-size list. The key sorts after one with A4, so lengths carried over
    // from the previous lookup would show up as 2100 x 2970 instead of 0.
    WriteInt(kSection + QStringLiteral("B"), "PaperSize", 4242);
    CPrinterTable table;
    table.Load(Standard());
    const PrinterSettings b = *table.GetPrinterParam(QStringLiteral("B"));
    EXPECT_EQ(b.paperLength, 0);
    EXPECT_EQ(b.paperWidth, 0);
    EXPECT_FALSE(table.IsPaperSizeKnown(4242));
    EXPECT_TRUE(table.IsPaperSizeKnown(9));
}

TEST_F(PrinterTableTest, WithoutAPrinterTheDefaultStaysEmptyAndTheGlobalFlagUnread)
{
    // The stored 1 makes the check meaningful: a Load without a printer leaves the default's flag
    // at 0, which shows it didn't read this entry.
    WriteInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog", 1);
    CPrinterTable table;
    table.Load(std::nullopt);
    EXPECT_TRUE(table.Default().printer.isEmpty());
    EXPECT_EQ(table.Default().skipDialog, 0);
    EXPECT_TRUE(table.Keys().isEmpty());
}

TEST_F(PrinterTableTest, SkipForAllReachesEveryKeyAndTheDefault)
{
    CPrinterTable table;
    table.Load(Standard());
    table.SetPrinterParam(QStringLiteral("PrintTeams"), PrinterSettings{});
    table.SetPrinterParam(QStringLiteral("PrintCompList"), PrinterSettings{});
    table.SetSkipDialogAll(1);
    // "PrintNew" was never set, so this reads the default's record and shows that the flag reached
    // it too.
    EXPECT_EQ(table.GetPrinterParam(QStringLiteral("PrintNew"))->skipDialog, 1);
    table.Save();
    EXPECT_EQ(ReadInt(kSection + QStringLiteral("PrintTeams"), "PreviewSkipPrintDialog"), 1);
    EXPECT_EQ(ReadInt(kSection + QStringLiteral("PrintCompList"), "PreviewSkipPrintDialog"), 1);
    EXPECT_EQ(ReadInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog"), 1);
}

TEST_F(PrinterTableTest, ResetForgetsEveryFunctionHereAndInTheRegistry)
{
    WriteText(kSection + QStringLiteral("PrintTeams"), "Printer", QStringLiteral("Alt"));
    WriteInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog", 1);
    CPrinterTable table;
    table.Load(Standard());
    // Makes sure there is something to forget; with no key loaded, the checks after the reset
    // would pass without proving anything.
    ASSERT_EQ(table.Keys().size(), 1);
    table.ResetAll();
    EXPECT_TRUE(table.Keys().isEmpty());
    EXPECT_EQ(table.Default().skipDialog, 0);
    CRegistry reg;
    // A non-zero result means the key could not be opened. This has to come before the next Save,
    // which creates the section again.
    EXPECT_NE(reg.OpenAppKey(false, QStringLiteral("PrinterParam"), HKEY_CURRENT_USER), 0);
    // The table stays usable after a reset without another Load, and the old "PrintTeams" doesn't
    // return with the new key.
    table.SetPrinterParam(QStringLiteral("PrintCompList"), PrinterSettings{});
    table.Save();
    CPrinterTable again;
    again.Load(Standard());
    EXPECT_EQ(again.Keys(), QStringList{QStringLiteral("PrintCompList")});
    EXPECT_EQ(ReadInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog"), 0);
}

}  // namespace

// The program's start hands the table a probe of the system's default printer
// instead of asking the print system at once.
TEST_F(PrinterTableTest, ALoadWhenFirstUsedAsksForTheDefaultPrinterOnlyWhenTheTableIsRead)
{
    WriteText(kSection + QStringLiteral("PrintClassesList"), "Printer", QStringLiteral("Alt"));
    WriteInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog", 1);
    struct Case
    {
        const char* name;
        // Has to read the table, because the loop expects exactly one probe right after it.
        std::function<void(CPrinterTable&)> firstUse;
    };
    const Case cases[] = {
        {"keys", [](CPrinterTable& t) { EXPECT_EQ(t.Keys(), QStringList{QStringLiteral("PrintClassesList")}); }},
        {"default", [](CPrinterTable& t) { EXPECT_EQ(t.Default().printer, QStringLiteral("Büro-Laser")); }},
        {"a function's settings",
         [](CPrinterTable& t) { EXPECT_EQ(t.GetPrinterParam(QStringLiteral("PrintClassesList"))->paperSize, 9); }},
        {"paper sizes", [](CPrinterTable& t) { EXPECT_TRUE(t.IsPaperSizeKnown(9)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the table because the probe holds a reference to it; the counter thus
        // outlives the table.
        int probes = 0;
        CPrinterTable table;
        table.LoadWhenFirstUsed([&probes] {
            ++probes;
            return std::optional<DefaultPrinter>(Standard());
        });
        // Handing over the probe must not run it.
        EXPECT_EQ(probes, 0);
        c.firstUse(table);
        EXPECT_EQ(probes, 1);
        // A second read after the first use. It combines the stored printer name with the probe's
        // paper source, and the count below stays at 1 because the load is not repeated.
        const PrinterSettings s = *table.GetPrinterParam(QStringLiteral("PrintClassesList"));
        EXPECT_EQ(s.printer, QStringLiteral("Alt"));
        EXPECT_EQ(s.paperSource, 7);
        EXPECT_EQ(s.skipDialog, 1);
        EXPECT_EQ(s.paperLength, 2970);
        EXPECT_EQ(probes, 1);
    }
}

TEST_F(PrinterTableTest, ATableNeverUsedWritesNothingWhenSaved)
{
    WriteInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog", 1);
    CPrinterTable table;
    bool asked = false;
    table.LoadWhenFirstUsed([&asked] {
        asked = true;
        return std::optional<DefaultPrinter>();
    });
    // Nothing has read the table, so there is nothing loaded to save. Writing the unread default's
    // 0 here would overwrite the user's stored 1.
    table.Save();
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadInt(QStringLiteral("Settings"), "PreviewSkipPrintDialog"), 1);
}
