// The seeding list dialog: the proposal shown in its list, the number field
// that keeps only digits and resizes the list, "Initialisieren", and OK that
// refuses a number outside the range before handing anything back. With
// ZOR_SCREENSHOT_DIR set, a picture of the dialog is written there.

#include "app/competitions/EntriesTestUtil.h"
#include "ResourceIds.h"

#include "drawview/ui/SettingListDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

using namespace entriestest;
using zortest::Expect;

namespace {

// Drives CSettingListDlg as a user would and reads the outcome from its controls, its list and,
// after OK, Result(). SetUp stores one singles knockout competition with eight players, and
// Request describes that competition to the dialog. A test builds the dialog from such a request,
// calls Create before touching a control, and then sends notifications or calls the handlers
// itself. Ratings fall as the player ids rise, so the expected rows are simply players 1, 2, 3 and
// so on.
class SettingListDlgTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        const char* clubs[] = {"TTC Blau-Weiß Neustadt", "TSV Bergheim", "SV Eintracht Kirchdorf"};
        for (long c = 1; c <= 3; ++c)
            Club(c, clubs[c - 1]);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}});
        const char* names[] = {"Bauer, Jonas", "Schneider, Lukas", "Fischer, Max", "Weber, Paul",
                               "Meyer, Felix", "Wagner, Leon",     "Becker, Tim",  "Hoffmann, Ben"};
        for (long id = 1; id <= 8; ++id) {
            // 1 + id % 3 stays within the club ids 1 to 3: player 1 gives 2, player 2 gives 3,
            // player 3 gives 1.
            Person(id, names[id - 1], nullptr, 1 + id % 3, 1);
            // Ratings run from 1863 for player 1 down to 1604 for player 8 without a tie, so an
            // order by rating is unambiguous.
            Row("CompPlayers", id, 1, id, 0,
                {{"Name", T(names[id - 1])},
                 {"OnWaitingList", Yes(false)},
                 {"Qualified", Yes(false)},
                 {"TTRValue", S(1900 - 37 * int(id))}});
        }
    }
    // The range 1 to 8 matches the eight stored players; count is the number of rows the dialog
    // opens with. The document stays owned by the fixture.
    SettingListRequest Request(int count)
    {
        SettingListRequest r;
        r.doc = doc.get();
        r.compID = 1;
        r.playMode = PLAY_MODE_KO;
        r.minCount = 1;
        r.maxCount = 8;
        r.count = count;
        return r;
    }
    static void Ok(CSettingListDlg& dlg) { dlg.SendNotify(IDOK, BN_CLICKED); }
    // Leaving the field is a separate step: a test that wants the list resized calls
    // OnCountKillFocus afterwards.
    static void TypeCount(CSettingListDlg& dlg, const QString& text)
    {
        dlg.GetDlgItem<QLineEdit>(IDC_SL_COUNT)->setText(text);
        dlg.SendNotify(IDC_SL_COUNT, EN_CHANGE);
    }
    void Picture(QWidget* w, const char* name)
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        // Lets the pending show and layout events run before the widget is grabbed.
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
};

}  // namespace

TEST_F(SettingListDlgTest, ShowsTheProposalAndHandsBackTheRowsOnOk)
{
    CSettingListDlg dlg(Request(4));
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Setzliste"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SL_RANGE), QStringLiteral("(1 - 8)"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SL_COUNT), QStringLiteral("4"));
    CRepDragListCtrl& list = dlg.List();
    ASSERT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("Setzposition"));
    EXPECT_EQ(list.GetColumnHeading(2), QStringLiteral("TTR-Wert"));
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Bauer, Jonas"));
    EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("4"));
    // Row 3 holds player 4, so SetUp's formula gives 1752.
    EXPECT_EQ(list.GetItemText(3, 2), QString::number(1900 - 37 * 4));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_SL_FILL)->isEnabled());
    Picture(&dlg, "setting-list.png");

    // "12a" keeps "12"; leaving the field with 6 shows six rows, the last two empty.
    TypeCount(dlg, QStringLiteral("12a"));
    // 12 lies above the maximum of 8 and still stays in the field: a change only filters
    // characters, the range is checked later.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SL_COUNT), QStringLiteral("12"));
    TypeCount(dlg, QStringLiteral("6"));
    dlg.OnCountKillFocus();
    ASSERT_EQ(list.GetItemCount(), 6);
    EXPECT_TRUE(list.GetItemText(5, 1).isEmpty());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled()) << "empty rows";
    // Fill keeps the four listed players and continues with the next ones, so the sixth row gets
    // player 6.
    dlg.OnFill();
    EXPECT_EQ(list.GetItemText(5, 1), QStringLiteral("Wagner, Leon"));
    Ok(dlg);
    EXPECT_EQ(dlg.Result().count, 6);
    EXPECT_EQ(dlg.Result().ids, (QList<qlonglong>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("SetPosition Is Not Null")), 0)
        << "the dialog writes nothing";
}

TEST_F(SettingListDlgTest, ANumberOutsideTheRangeIsRefusedAndInitialiseEmptiesEveryRow)
{
    CSettingListDlg dlg(Request(3));
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.List().GetItemCount(), 3);
    // 0 with the range 1..8 leaves the list; OK refuses it and hands nothing back.
    TypeCount(dlg, QStringLiteral("0"));
    dlg.OnCountKillFocus();
    EXPECT_EQ(dlg.List().GetItemCount(), 3);
    // The expectation has to be queued before OK is sent, because the box comes up while the click
    // is handled.
    ui.ExpectBox(Expect::Text(QStringLiteral("1")));
    Ok(dlg);
    EXPECT_TRUE(dlg.Result().ids.isEmpty());

    // Puts a valid number back, otherwise the OK below would be refused again.
    TypeCount(dlg, QStringLiteral("3"));
    dlg.SendNotify(IDC_SL_INITIALIZE, BN_CLICKED);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(dlg.List().GetItemText(r, 1).isEmpty()) << r;
    // Four filled and two empty rows disabled OK in the test above; three empty rows out of three
    // leave it enabled.
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled()) << "an emptied list may be stored";
    Ok(dlg);
    // An empty row is handed back as id 0, so the list still has one id per row.
    EXPECT_EQ(dlg.Result().ids, (QList<qlonglong>{0, 0, 0}));
}
