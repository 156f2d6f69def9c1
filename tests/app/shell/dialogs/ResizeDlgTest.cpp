// The resizable dialog base: stored places, the minimum size and the column widths.

#include "ResourceIds.h"
#include "kit/ui/ResizeDlg.h"

#include "foundation/util/Registry.h"
#include "support/TestEnv.h"
#include "ui/ListCtrl.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using zor::shell::WinRect;

// Used by all but the tests' section-less dialogs, so every test starts with ResetSettings to keep
// values stored by one out of the next.
const QString kSection = QStringLiteral("DialogPlacementTest");

class TestDlg : public CResizeDlg
{
public:
    // The section has to be set before Create, because the stored place is looked up under it
    // while the window is being created.
    explicit TestDlg(const QString& section) : CResizeDlg(IDD_RESTORE_BACKUP) { m_strSection = section; }
    void Ok() { OnOK(); }
    int resized = 0;

protected:
    // Counts the calls, so a test can tell whether the dialog's size was changed from the
    // template's.
    void ResizeControls(int, int) override { ++resized; }
};

// Stores edges, not a width and height. Right and bottom are exclusive: PosLeft 20 and PosRight
// 620 make a window 600 wide.
void StorePlace(const WinRect& r)
{
    CRegistry reg;
    reg.WriteProfileInt(kSection, QStringLiteral("PosLeft"), r.left);
    reg.WriteProfileInt(kSection, QStringLiteral("PosRight"), r.right);
    reg.WriteProfileInt(kSection, QStringLiteral("PosTop"), r.top);
    reg.WriteProfileInt(kSection, QStringLiteral("PosBottom"), r.bottom);
    reg.WriteProfileInt(kSection, QStringLiteral("ShowCmd"), 1);
}

TEST(ResizeDlg, AStoredPlaceOffEveryScreenIsCentredOnTheMainWindowsMonitor)
{
    zortest::ResetSettings();
    const WinRect monitor = CResizeDlg::MainMonitorRect();
    // Starts beyond the monitor's bottom right corner and is 500 by 400, so the size can be kept
    // while the position has to be replaced.
    StorePlace({monitor.right + 4000, monitor.bottom + 3000, monitor.right + 4500, monitor.bottom + 3400});
    TestDlg dlg(kSection);
    ASSERT_TRUE(dlg.Create());
    const QRect g = dlg.geometry();
    EXPECT_EQ(g.width(), 500);
    EXPECT_EQ(g.height(), 400);
    // The monitor's centre less half the dialog: on a monitor from 0 to 1920 and 0 to 1080 this
    // gives x = 960 - 250 = 710 and y = 540 - 200 = 340.
    EXPECT_EQ(g.x(), (monitor.left + monitor.right) / 2 - 250);
    EXPECT_EQ(g.y(), (monitor.top + monitor.bottom) / 2 - 200);
    EXPECT_GT(dlg.resized, 0);
}

TEST(ResizeDlg, AStoredPlaceOnTheMonitorIsUsedAndOkStoresTheCurrentOne)
{
    zortest::ResetSettings();
    const WinRect monitor = CResizeDlg::MainMonitorRect();
    const WinRect stored{monitor.left + 20, monitor.top + 30, monitor.left + 620, monitor.top + 530};
    StorePlace(stored);
    TestDlg dlg(kSection);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(WinRect::FromQRect(dlg.geometry()), stored);
    // Takes a width and height where the registry holds edges: 40 + 640 gives the 680 and 50 + 520
    // the 570 expected below. They differ from the stored place, so an unchanged registry would be
    // noticed.
    dlg.setGeometry(monitor.left + 40, monitor.top + 50, 640, 520);
    dlg.Ok();
    CRegistry reg;
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("PosLeft"), 0)), monitor.left + 40);
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("PosRight"), 0)), monitor.left + 680);
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("PosBottom"), 0)), monitor.top + 570);
}

TEST(ResizeDlg, AStoredPlaceSmallerThanTheTemplateIsAppliedAsStoredUntilTheUserSizesIt)
{
    zortest::ResetSettings();
    QSize templ;
    {
        // Without a section no place is loaded, so the probe shows the template's own size on this
        // system's font and style.
        TestDlg probe{QString()};
        ASSERT_TRUE(probe.Create());
        templ = probe.size();
    }
    // Keeps the stored size below positive: at least 121 - 100 = 21 wide and 91 - 60 = 31 high.
    ASSERT_GT(templ.width(), 120);
    ASSERT_GT(templ.height(), 90);
    const WinRect monitor = CResizeDlg::MainMonitorRect();
    const WinRect stored{monitor.left + 20, monitor.top + 30, monitor.left + 20 + templ.width() - 100,
                         monitor.top + 30 + templ.height() - 60};
    StorePlace(stored);
    TestDlg dlg(kSection);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(WinRect::FromQRect(dlg.geometry()), stored);
    // MinimumSize() is the dialog's own figure, minimumSize() further down is the limit Qt
    // enforces. Qt's limit cannot be in force yet, or it would have enlarged the smaller stored
    // place.
    EXPECT_EQ(dlg.MinimumSize(), templ);

    // The user's first sizing brings the template's minimum back.
    dlg.resize(dlg.width() + 10, dlg.height());
    // The requested width is still 90 short of the template and the height 60 short, so the checks
    // below hold only if the limit enlarges the window.
    EXPECT_EQ(dlg.minimumSize(), templ);
    EXPECT_GE(dlg.width(), templ.width());
    EXPECT_GE(dlg.height(), templ.height());
}

TEST(ResizeDlg, NeverSmallerThanItsTemplateAndNothingStoredWithoutSection)
{
    zortest::ResetSettings();
    TestDlg dlg{QString()};
    ASSERT_TRUE(dlg.Create());
    const QSize templ = dlg.size();
    EXPECT_EQ(dlg.MinimumSize(), templ);
    EXPECT_EQ(dlg.minimumSize(), templ);
    EXPECT_EQ(dlg.resized, 0);  // nothing stored: the template's place and size
    dlg.Ok();
    QStringList sections;
    CRegistry reg;
    // If the application's key cannot be opened the list stays empty, which counts as nothing
    // stored too.
    if (reg.OpenAppKey(false, QString(), HKEY_CURRENT_USER) == 0)
        reg.RegGetSubKeys(sections);
    EXPECT_TRUE(sections.isEmpty()) << sections.join(QLatin1Char(',')).toStdString();
}

TEST(ResizeDlg, ColumnWidthsSkipHiddenColumnsAndIgnoreZero)
{
    zortest::ResetSettings();
    TestDlg dlg(kSection);
    ASSERT_TRUE(dlg.Create());
    CListCtrl list(&dlg);
    for (int i = 0; i < 3; ++i)
        list.InsertColumn(i, QStringLiteral("Spalte %1").arg(i), LVCFMT_LEFT, 60);
    list.SetColumnWidth(0, 111);
    list.SetColumnWidth(1, 122);  // shows column 2 of the full set (column 1 is hidden)
    list.SetColumnWidth(2, 133);
    // Of the full set of 4 columns, bit 1 in the mask 0x2 hides column 1. The list's columns 0, 1
    // and 2 therefore go to the entries 0, 2 and 3.
    dlg.SaveColumnWidths(&list, QString(), 0x2, 4);
    CRegistry reg;
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("ColWidth[0]"), -1)), 111);
    // The default of -1 comes back because no entry is written for the hidden column; a written 0
    // would look different.
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("ColWidth[1]"), -1)), -1);
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("ColWidth[2]"), -1)), 122);
    EXPECT_EQ(int(reg.GetProfileInt(kSection, QStringLiteral("ColWidth[3]"), -1)), 133);

    reg.WriteProfileInt(kSection, QStringLiteral("ColWidth[3]"), 0);
    CListCtrl other(&dlg);
    for (int i = 0; i < 3; ++i)
        other.InsertColumn(i, QStringLiteral("Spalte %1").arg(i), LVCFMT_LEFT, 60);
    // Needs the same mask and column count as the save, or the widths would land in other columns.
    dlg.LoadColumnWidths(&other, QString(), 0x2, 4);
    EXPECT_EQ(other.GetColumnWidth(0), 111);
    EXPECT_EQ(other.GetColumnWidth(1), 122);
    EXPECT_EQ(other.GetColumnWidth(2), 60);  // a stored 0 leaves the dialog's width
}

}  // namespace
