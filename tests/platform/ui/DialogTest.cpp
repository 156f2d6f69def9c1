/*
 * Checks CDialog against two templates parsed from resource script text: placement and kinds of
 * controls, data exchange in both directions, refused values, and what a modal run returns. The
 * fixture has the script parsed before a test body runs, so that a dialog made from a number finds
 * its template. ProbeDlg ties its members to the controls of template 9100; the tests change the
 * controls as a user would, then read them with UpdateData or a button press and compare the
 * members. Where a value is refused, a ScriptedUiPort takes the message box, which has to be
 * expected before the step that opens it.
 */
#include "support/ScriptedUiPort.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogBuilder.h"
#include "ui/ListCtrl.h"
#include "ui/ListHelpers.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The message box template of the program (dialog 241) and a form with every kind of exchange.
const char* const kScript = R"rc(
9241 DIALOG 0, 0, 338, 82
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Zor2020"
FONT 8, "MS Sans Serif"
BEGIN
    ICON            "", 1318, 24, 13, 20, 20
    CTEXT           "Meldung", 1319, 55, 17, 227, 8
    AUTOCHECKBOX    "Antwort für alle Datensätze übernehmen", 1118, 98, 30, 142, 10
    PUSHBUTTON      "Ja", IDYES, 74, 55, 56, 14, NOT WS_VISIBLE
    PUSHBUTTON      "OK", IDOK, 107, 55, 56, 14, NOT WS_VISIBLE
    PUSHBUTTON      "Nein", IDNO, 141, 55, 56, 14, NOT WS_VISIBLE
    PUSHBUTTON      "Abbrechen", IDCANCEL, 208, 55, 56, 14, NOT WS_VISIBLE
END

9100 DIALOG 0, 0, 200, 130
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Probe"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Name:", IDC_STATIC, 7, 9, 30, 8
    EDITTEXT        1001, 40, 7, 100, 12, ES_AUTOHSCROLL
    EDITTEXT        1002, 40, 23, 40, 12
    AUTOCHECKBOX    "Aktiv", 1003, 7, 40, 60, 10
    AUTORADIOBUTTON "Einzel", 1004, 7, 55, 50, 10, WS_GROUP
    AUTORADIOBUTTON "Doppel", 1005, 60, 55, 50, 10
    AUTORADIOBUTTON "Mixed", 1006, 110, 55, 50, 10
    COMBOBOX        1007, 7, 70, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP
    COMBOBOX        1008, 100, 70, 80, 60, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP
    LISTBOX         1009, 7, 88, 80, 30, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    CONTROL         "", 1011, "SysListView32", LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 100, 88, 93, 35
    DEFPUSHBUTTON   "OK", IDOK, 143, 7, 50, 14
    PUSHBUTTON      "Abbrechen", IDCANCEL, 143, 24, 50, 14
    PUSHBUTTON      "Ende", 1010, 143, 41, 50, 14
END
)rc";

// The function-local static parses the script on the first call only. Later calls return that
// first result, so after a failed parse the SetUp of each later test in the process fails too.
bool loadScript()
{
    static const bool ok = zor::Resources().Parse(QString::fromUtf8(kScript), QStringLiteral("dialogtest.rc"));
    return ok;
}

// The starting values are picked so that each written control shows where its value came from:
// m_kind 1 checks the second radio button, m_sel 2 picks the third entry, and m_club holds only
// the beginning of an entry.
class ProbeDlg : public CDialog
{
public:
    ProbeDlg() : CDialog(9100)
    {
        // Ends the dialog directly, not through OnOK, so the controls are not read and the members
        // keep their values.
        MapCommand(1010, [this] { EndDialog(1010); });
        // Changes made by the program count as well as typed ones: the tests alter this edit only
        // through SetDlgItemText and the exchange.
        MapNotify(1001, EN_CHANGE, [this] { ++m_nameChanges; });
    }

    QString m_name = QStringLiteral("Meier");
    int m_count = 3;
    int m_active = 1;
    int m_kind = 1;
    int m_sel = 2;
    QString m_club = QStringLiteral("TTC");
    int m_list = 0;
    int m_nameChanges = 0;
    int m_okCalls = 0;

protected:
    // The boxes are filled before the base class initialises, because entry 2 of 1007 and an entry
    // starting with TTC in 1008 have to exist when the members are written to the controls.
    bool OnInitDialog() override
    {
        auto* sel = GetDlgItem<QComboBox>(1007);
        for (const char* t : {"Einzel", "Doppel", "Mixed"})
            zor::AddString(sel, QString::fromUtf8(t));
        // This box has CBS_SORT, so its entries do not stay in the order given here. Box 1007
        // lacks the style, which is why index 2 there is still Mixed.
        auto* club = GetDlgItem<QComboBox>(1008);
        for (const char* t : {"TTC Zell", "Äpfelbach", "SV Bonn"})
            zor::AddString(club, QString::fromUtf8(t));
        auto* list = GetDlgItem<QListWidget>(1009);
        for (const char* t : {"eins", "zwei"})
            zor::AddString(list, QString::fromUtf8(t));
        return CDialog::OnInitDialog();
    }
    // One list of calls serves both directions; pDX says whether members go to controls or
    // controls to members. A DDV check gets no control id, so it has to follow the DDX call of its
    // own field directly: with another exchange in between, a refusal would point at the wrong
    // control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1001, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, 1002, m_count);
        DDV_MinMaxInt(pDX, m_count, 0, 99);
        DDX_Check(pDX, 1003, m_active);
        // The id is that of the first button of the group, the one with WS_GROUP; the group ends
        // before 1007, which has WS_GROUP again. The member is an index from 0, so 1 stands for
        // 1005, and -1 for no button checked.
        DDX_Radio(pDX, 1004, m_kind);
        DDX_CBIndex(pDX, 1007, m_sel);
        DDX_CBString(pDX, 1008, m_club);
        DDX_LBIndex(pDX, 1009, m_list);
    }
    // Counts before the base class reads and checks the values, so that an OK refused for a bad
    // value is counted too.
    void OnOK() override
    {
        ++m_okCalls;
        CDialog::OnOK();
    }
};

class DialogTest : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running without its templates, and the
    // parser's errors are printed as the reason.
    void SetUp() override { ASSERT_TRUE(loadScript()) << zor::Resources().Errors().join('\n').toStdString(); }
};

}  // namespace

// Reads a text through the data exchange from a control id.
void DataExchangeProbe(CDialog& dlg, int id)
{
    // True makes this a reading exchange, as UpdateData(true) does.
    CDataExchange dx(&dlg, true);
    QString text;
    DDX_Text(&dx, id, text);
}

TEST_F(DialogTest, ControlsSitAtTheirConvertedPositions)
{
    CDialog dlg(9241);
    ASSERT_TRUE(dlg.Create());
    const zor::DialogBaseUnits bu = dlg.BaseUnits();
    // A dialog unit is a quarter of the base width and an eighth of the base height, so the size
    // below comes from 338 * 6 / 4 = 507 and 82 * 12 / 8 = 123.
    EXPECT_EQ(bu.x, 6);
    EXPECT_EQ(bu.y, 12);
    EXPECT_EQ(dlg.size(), QSize(507, 123));  // 338 x 82 dialog units
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zor2020"));
    struct Case
    {
        int id;
        QRect units;
    };
    const Case cases[] = {
        {1319, {55, 17, 227, 8}}, {1118, {98, 30, 142, 10}}, {IDYES, {74, 55, 56, 14}}, {IDCANCEL, {208, 55, 56, 14}}};
    for (const Case& c : cases) {
        QWidget* w = dlg.GetDlgItem(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        // Some positions fall on half a pixel, such as 55 * 6 / 4 = 82.5. Comparing with
        // MapDialogRect holds the controls to the dialog's own rounding, whichever way it goes.
        EXPECT_EQ(w->geometry(), dlg.MapDialogRect(c.units)) << c.id;
        EXPECT_EQ(zor::GetDlgCtrlID(w), c.id);
    }
    // isHidden tells the state of the control itself, while isVisible would also depend on whether
    // the dialog is on the screen.
    EXPECT_TRUE(dlg.GetDlgItem(IDYES)->isHidden());
    EXPECT_FALSE(dlg.GetDlgItem(1118)->isHidden());
    EXPECT_NE(dlg.GetDlgItem<QCheckBox>(1118), nullptr);
    EXPECT_EQ(dlg.GetDlgItem<QLabel>(1319)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(dlg.GetDlgItemText(1118), QStringLiteral("Antwort für alle Datensätze übernehmen"));
    // A control the template lacks: reported (a wrong id), HasDlgItem asks quietly.
    EXPECT_FALSE(dlg.HasDlgItem(4711));
    QStringList reported;
    {
        // Declared before inFront, which is given its address, so the handler outlives its use.
        // The block limits the recording to the two lookups inside it.
        zor::MissingControlHandler recording = [&reported](const QString& dialog, int id) {
            reported << dialog + QLatin1Char(':') + QString::number(id);
        };
        zor::ProgramPart<zor::MissingControlHandler> inFront(&recording);
        EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
        DataExchangeProbe(dlg, 4712);
    }
    EXPECT_EQ(reported, QStringList({dlg.GetTemplateName() + QStringLiteral(":4711"),
                                     dlg.GetTemplateName() + QStringLiteral(":4712")}));
}

TEST_F(DialogTest, KindsOfControlsAndTheirTabOrder)
{
    ProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_NE(dlg.GetDlgItem<QLineEdit>(1001), nullptr);
    // CBS_DROPDOWNLIST gives a box that only offers its entries, CBS_DROPDOWN one that also takes
    // typed text.
    EXPECT_FALSE(dlg.GetDlgItem<QComboBox>(1007)->isEditable());
    EXPECT_TRUE(dlg.GetDlgItem<QComboBox>(1008)->isEditable());
    EXPECT_NE(dlg.GetDlgItem<CListCtrl>(1011), nullptr);
    EXPECT_TRUE(dlg.GetDlgItem<QPushButton>(IDOK)->isDefault());
    // The label's key goes to the edit after it.
    auto* label = qobject_cast<QLabel*>(dlg.Controls().first());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), dlg.GetDlgItem(1001));
    // Tab follows the template.
    EXPECT_EQ(dlg.GetDlgItem(1001)->nextInFocusChain(), dlg.GetDlgItem(1002));
    // A sorted combo box keeps German order.
    auto* club = dlg.GetDlgItem<QComboBox>(1008);
    // By code point Ä comes after Z, which would put this entry last instead of first.
    EXPECT_EQ(club->itemText(0), QStringLiteral("Äpfelbach"));
    EXPECT_EQ(club->itemText(2), QStringLiteral("TTC Zell"));
}

TEST_F(DialogTest, DataGoesIntoTheControlsAndBack)
{
    ProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Written at initialisation.
    EXPECT_EQ(dlg.GetDlgItemText(1001), QStringLiteral("Meier"));
    // The int member is shown as plain decimal text.
    EXPECT_EQ(dlg.GetDlgItemText(1002), QStringLiteral("3"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(1003), 1);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1006), 1005);
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(1007)->currentIndex(), 2);
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(1008)->currentText(), QStringLiteral("TTC Zell"));  // by prefix
    EXPECT_EQ(zor::GetCurSel(dlg.GetDlgItem<QListWidget>(1009)), 0);

    // The user changes everything; reading takes it back.
    dlg.SetDlgItemText(1001, QStringLiteral("Müller"));
    // The blanks round the number have to be accepted: " 42 " is read as 42.
    dlg.SetDlgItemText(1002, QStringLiteral(" 42 "));
    dlg.CheckDlgButton(1003, 0);
    // A click goes the way of the user, so unchecking 1005 is left to the buttons themselves.
    dlg.GetDlgItem<QRadioButton>(1006)->click();
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1006), 1006);  // the group stays exclusive
    dlg.GetDlgItem<QComboBox>(1007)->setCurrentIndex(0);
    // This text is not among the entries, so the read has to take the edit's text and not that of
    // a chosen entry.
    dlg.GetDlgItem<QComboBox>(1008)->setEditText(QStringLiteral("Neu"));
    zor::SetCurSel(dlg.GetDlgItem<QListWidget>(1009), 1);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_name, QStringLiteral("Müller"));
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_active, 0);
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_sel, 0);
    EXPECT_EQ(dlg.m_club, QStringLiteral("Neu"));
    EXPECT_EQ(dlg.m_list, 1);

    // The length limit goes to the edit.
    EXPECT_EQ(dlg.GetDlgItem<QLineEdit>(1001)->maxLength(), 20);

    // No radio button checked reads as -1 and writes as none.
    dlg.m_kind = -1;
    dlg.UpdateData(false);
    // 0 is no button's id and stands for none checked.
    EXPECT_EQ(dlg.GetCheckedRadioButton(1004, 1006), 0);
    // A value that no button stands for, so that the -1 found afterwards can only come from the
    // read.
    dlg.m_kind = 5;
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_kind, -1);
    EXPECT_GT(dlg.m_nameChanges, 0);
}

TEST_F(DialogTest, RefusedValuesAreReportedAndKeepTheFocus)
{
    struct Case
    {
        int id;
        const char* text;
        const char* message;
    };
    // The first text is no number and fails in DDX_Text itself. The second converts well, but 100
    // is one above the limit of 99 and fails in DDV_MinMaxInt.
    const Case cases[] = {
        {1002, "zwölf", "Bitte geben Sie eine ganze Zahl ein."},
        {1002, "100", "Bitte geben Sie eine ganze Zahl zwischen 0 und 99 ein."},
    };
    for (const Case& c : cases) {
        // A new port for each case, so that the count of boxes below starts from zero.
        zortest::ScriptedUiPort port;
        ProbeDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        dlg.activateWindow();
        // Qt reports a focus widget only while one of the program's windows is active, so the
        // focus check has to wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // The focus is moved away first; otherwise finding it on the refused edit would prove
        // nothing.
        dlg.GetDlgItem(IDOK)->setFocus();
        dlg.SetDlgItemText(c.id, QString::fromUtf8(c.text));
        port.ExpectBox(zortest::Expect::Text(QString::fromUtf8(c.message)));
        EXPECT_FALSE(dlg.UpdateData(true)) << c.text;
        ASSERT_EQ(port.Boxes().size(), 1) << c.text;
        EXPECT_EQ(port.Boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(port.Boxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(c.id)) << c.text;
    }
}

TEST_F(DialogTest, ButtonsEndTheDialogWithTheirIdentifier)
{
    struct Case
    {
        const char* what;
        std::function<void(ProbeDlg&)> act;
        int result;
        // Whether this way out reads the controls into the members before the dialog ends.
        bool read;
    };
    const Case cases[] = {
        {"OK button", [](ProbeDlg& d) { d.GetDlgItem<QPushButton>(IDOK)->click(); }, IDOK, true},
        {"Enter", [](ProbeDlg& d) { QTest::keyClick(d.GetDlgItem(1002), Qt::Key_Return); }, IDOK, true},
        {"Escape", [](ProbeDlg& d) { QTest::keyClick(d.GetDlgItem(1002), Qt::Key_Escape); }, IDCANCEL, false},
        {"Cancel button", [](ProbeDlg& d) { d.GetDlgItem<QPushButton>(IDCANCEL)->click(); }, IDCANCEL, false},
        {"own button", [](ProbeDlg& d) { d.GetDlgItem<QPushButton>(1010)->click(); }, 1010, false},
        {"close box", [](ProbeDlg& d) { d.close(); }, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        ProbeDlg dlg;
        // DoModal returns only when the dialog has ended, so the steps are queued beforehand and
        // run from its event loop, when the controls exist.
        QTimer::singleShot(0, &dlg, [&] {
            dlg.SetDlgItemText(1002, QStringLiteral("7"));
            c.act(dlg);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        // The edit holds 7 in each case. Only the ways through OK bring it into the member; the
        // others leave the 3 it began with.
        EXPECT_EQ(dlg.m_count, c.read ? 7 : 3) << c.what;
    }
}

TEST_F(DialogTest, OkWithARefusedValueKeepsTheDialogOpen)
{
    zortest::ScriptedUiPort port;
    port.ExpectBox(zortest::Expect::Id(60300));
    ProbeDlg dlg;
    // Stays 0 if the timer never ran, becomes 1 if the dialog was still open after the refused OK,
    // and -1 if it had closed.
    int step = 0;
    QTimer::singleShot(0, &dlg, [&] {
        dlg.SetDlgItemText(1002, QStringLiteral("x"));
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
        step = dlg.isVisible() ? 1 : -1;
        dlg.SetDlgItemText(1002, QStringLiteral("8"));
        // This second OK also ends the modal loop; without it DoModal would not return.
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(step, 1);
    // The refused OK and the accepted one both pass through OnOK.
    EXPECT_EQ(dlg.m_okCalls, 2);
    EXPECT_EQ(dlg.m_count, 8);
    EXPECT_EQ(port.Boxes().size(), 1);
}

TEST_F(DialogTest, AControlOfTheDialogsOwnTakesThePlaceOfTheTemplates)
{
    class OwnEdit : public QLineEdit
    {};
    class OwnDlg : public CDialog
    {
    public:
        OwnDlg() : CDialog(9100) {}
        // A member, not a heap object. It is destroyed before the CDialog base, and a QWidget
        // takes itself from its parent when destroyed, so the parent does not delete it again.
        OwnEdit m_edit;
        QString m_name = QStringLiteral("Schulz");
        int m_changes = 0;

    protected:
        void DoDataExchange(CDataExchange* pDX) override
        {
            // Comes before the DDX_Text of the same id, so that the text is written to m_edit and
            // not to the control it replaces.
            DDX_Control(pDX, 1001, m_edit);
            DDX_Text(pDX, 1001, m_name);
        }
        bool OnInitDialog() override
        {
            // The mapping goes by id and is made before the base class initialises; it has to
            // reach m_edit, whichever control held the id at this point.
            MapNotify(1001, EN_CHANGE, [this] { ++m_changes; });
            return CDialog::OnInitDialog();
        }
    };
    OwnDlg dlg;
    // A plain dialog of the same template shows where the template's own edit sits. It is gone
    // again before dlg is created.
    const QRect expected = [&] {
        CDialog plain(9100);
        plain.Create();
        return plain.GetDlgItem(1001)->geometry();
    }();
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem(1001), &dlg.m_edit);
    EXPECT_EQ(dlg.m_edit.geometry(), expected);
    EXPECT_EQ(dlg.m_edit.text(), QStringLiteral("Schulz"));
    // Writing the name at initialisation may already have counted, so the next check looks at the
    // increase only.
    const int changes = dlg.m_changes;
    dlg.m_edit.setText(QStringLiteral("Klein"));
    EXPECT_EQ(dlg.m_changes, changes + 1);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_name, QStringLiteral("Klein"));
    // Tab order keeps the template's place.
    EXPECT_EQ(dlg.m_edit.nextInFocusChain(), dlg.GetDlgItem(1002));
}

TEST_F(DialogTest, AMissingTemplateEndsAtOnce)
{
    // The script has no template 9999. Nothing here would end a modal loop, so DoModal has to
    // return without entering one.
    CDialog dlg(9999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create());
}
