// "Anpassung der click-TT-Parameter" driven by mouse clicks and keys through
// the program's port: "Ja" opens only with a candidate selected and answers
// its position; "Nein", Escape; a dragged column follows in the other list;
// the columns keep their proportions when the dialog grows.

#include "ResourceIds.h"
#include "exchange/CompParamRequest.h"
#include "competitions/view/ui/ClickTTCompParamDlg.h"
#include "support/TestEnv.h"
#include "ui/ListCtrl.h"
#include "ui/QtUiPort.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Two candidate rows share one flat list, seven strings to a row, so the second row starts at
// index 7. The test that reads row 1, column 2 therefore gets index 9, "TTR-Klasse C", and row 1,
// column 6 gets index 13. Leaving out an empty string would shift every later cell by one column.
CompParamRequest Request()
{
    CompParamRequest r;
    r.program = {"Herren [1000 - 1200] Einzel", "Herren", "", "1000", "1200", "", "01.05.2026 10:00"};
    r.candidates = {"Herren Einzel",    "Herren",          "",       "1200",         "1400", "männlich",
                    "01.05.2026 10:00", "Herren Einzel",   "Herren", "TTR-Klasse C", "",     "1000",
                    "männlich",         "02.05.2026 09:30"};
    return r;
}

// DoModal does not return while the dialog is open, so the drive has to be queued beforehand; it
// then runs inside the dialog's own event loop. The request makes a round trip through a
// QVariantMap, and its answers are readable only after this function has returned.
int RunDialog(CompParamRequest& request, const std::function<void(CClickTTCompParamDlg&)>& drive,
              const char* shot = nullptr)
{
    zor::QtUiPort port;
    RegisterCompParamDialog(port);
    // Capturing by reference works because the locals outlive the modal loop in which the timer
    // fires.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CClickTTCompParamDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        // The picture is taken before the drive touches anything, so it shows the dialog as it
        // opens.
        if (shot) {
            QDir().mkpath(QStringLiteral("/tmp/shots-h88"));
            dlg->grab().save(QStringLiteral("/tmp/shots-h88/%1.png").arg(QString::fromLatin1(shot)));
        }
        drive(*dlg);
        // A failed ASSERT in a drive leaves only the drive, with the dialog still open. Ending it
        // here lets DoModal return instead of hanging the test run, and 99 matches none of the
        // expected results.
        if (dlg->isVisible())
            dlg->EndDialog(99);  // a drive that did not end it
    });
    QVariantMap data = zor::InputsToWire(request);
    const int result = port.DoModal(zor::DialogName<CompParamRequest>(), data);
    zor::AnswersFromWire(request, data);
    return result;
}

// The point is meant for the list's viewport, which is where the tests send their mouse events.
QPoint RowCentre(CListCtrl* list, int row)
{
    QRect rect;
    list->Geometry().GetItemRect(row, &rect, LVIR_BOUNDS);
    return rect.center();
}

// The ASSERT needs a void function and returns from this helper alone; the calling drive goes on
// after a missing button.
void Click(CDialog& dlg, int id)
{
    auto* button = dlg.GetDlgItem<QAbstractButton>(id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

class ClickTTCompParamDlgTest : public ::testing::Test
{
protected:
    // Settings are reset before and after each test, so that nothing stored by one run can
    // influence another.
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_F(ClickTTCompParamDlgTest, YesOpensWithACandidateAndAnswersItsPosition)
{
    CompParamRequest request = Request();
    const int result = RunDialog(
        request,
        [](CClickTTCompParamDlg& dlg) {
            CListCtrl* upper = dlg.ProgramList();
            CListCtrl* lower = dlg.FileList();
            ASSERT_EQ(upper->GetItemCount(), 1);
            ASSERT_EQ(lower->GetItemCount(), 2);
            EXPECT_EQ(upper->GetItemText(0, 3), "1000");
            EXPECT_EQ(lower->GetItemText(1, 2), "TTR-Klasse C");
            EXPECT_EQ(lower->GetItemText(1, 6), "02.05.2026 09:30");
            EXPECT_FALSE(dlg.GetDlgItem(IDYES)->isEnabled());
            Click(dlg, IDYES);  // disabled: nothing happens
            EXPECT_TRUE(dlg.isVisible());

            QTest::mouseClick(upper->viewport(), Qt::LeftButton, {}, RowCentre(upper, 0));
            EXPECT_EQ(upper->GetSelectedCount(), 1u);
            EXPECT_FALSE(dlg.GetDlgItem(IDYES)->isEnabled()) << "the upper row is no candidate";

            // Row 1 rather than row 0 is chosen, so that the answer checked below cannot be
            // mistaken for a default of 0.
            QTest::mouseClick(lower->viewport(), Qt::LeftButton, {}, RowCentre(lower, 1));
            EXPECT_TRUE(dlg.GetDlgItem(IDYES)->isEnabled());
            EXPECT_EQ(upper->GetSelectedCount(), 0u) << "choosing a candidate clears the upper row";
            Click(dlg, IDYES);
        },
        "ClickTTCompParam");
    EXPECT_EQ(result, CompParamRequest::Yes);
    EXPECT_EQ(request.selected, 1);
}

TEST_F(ClickTTCompParamDlgTest, DoubleClickNoAndEscape)
{
    const struct
    {
        const char* name;
        std::function<void(CClickTTCompParamDlg&)> drive;
        int result;
        int selected;
    } cases[] = {
        {"double click",
         [](CClickTTCompParamDlg& dlg) {
             CListCtrl* lower = dlg.FileList();
             QTest::mouseClick(lower->viewport(), Qt::LeftButton, {}, RowCentre(lower, 0));
             QTest::mouseDClick(lower->viewport(), Qt::LeftButton, {}, RowCentre(lower, 0));
         },
         CompParamRequest::Yes, 0},
        {"Nein",
         [](CClickTTCompParamDlg& dlg) {
             CListCtrl* lower = dlg.FileList();
             // A candidate is selected before "Nein", yet -1 is expected: the selection is handed
             // back with "Ja" and not with a refusal.
             QTest::mouseClick(lower->viewport(), Qt::LeftButton, {}, RowCentre(lower, 0));
             Click(dlg, IDNO);
         },
         CompParamRequest::No, -1},
        {"Escape", [](CClickTTCompParamDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }, CompParamRequest::Cancel,
         -1},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh request; otherwise the 0 answered by the double click would still
        // be there when the next case expects -1.
        CompParamRequest request = Request();
        EXPECT_EQ(RunDialog(request, c.drive), c.result) << c.name;
        EXPECT_EQ(request.selected, c.selected) << c.name;
    }
}

TEST_F(ClickTTCompParamDlgTest, ColumnsFollowEachOtherAndTheDialogsWidth)
{
    CompParamRequest request = Request();
    RunDialog(request, [](CClickTTCompParamDlg& dlg) {
        CListCtrl* upper = dlg.ProgramList();
        CListCtrl* lower = dlg.FileList();
        // Resizing a header section from code stands in for the drag. It is tried once from each
        // list, since the widths have to follow in both directions.
        upper->GetHeaderCtrl()->resizeSection(2, 140);
        EXPECT_EQ(lower->GetColumnWidth(2), 140);
        lower->GetHeaderCtrl()->resizeSection(0, 90);
        EXPECT_EQ(upper->GetColumnWidth(0), 90);

        dlg.resize(dlg.width() + 300, dlg.height() + 100);
        dlg.ResizeControls(dlg.width(), dlg.height());
        QApplication::processEvents();
        int total = 0;
        for (int c = 0; c < CompParamRequest::kColumns; ++c) {
            EXPECT_EQ(lower->GetColumnWidth(c), upper->GetColumnWidth(c)) << c;
            total += upper->GetColumnWidth(c);
        }
        // The tolerance allows one pixel of rounding for each column.
        EXPECT_NEAR(total, upper->contentsRect().width() - 18, CompParamRequest::kColumns);
        EXPECT_LT(upper->GetColumnWidth(0), upper->GetColumnWidth(1)) << "the dragged proportions stay";
        // This run passes no picture name to RunDialog, so the directory may not exist yet.
        QDir().mkpath(QStringLiteral("/tmp/shots-h88"));
        dlg.grab().save(QStringLiteral("/tmp/shots-h88/ClickTTCompParam-wide.png"));
        Click(dlg, IDNO);
    });
}

}  // namespace
