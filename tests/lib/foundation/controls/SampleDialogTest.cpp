// A sample dialog as later dialogs are built: a template with the usual
// controls and a report list of the system's own in place of the template's
// list. With ZOR_SCREENSHOT_DIR set, pictures of it are written there (run
// under a real display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb).

#include "RepListTestSupport.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "support/ScriptedUiPort.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/ListHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace {

// The identifiers are defined only inside this text, so the C++ code below repeats them as plain
// numbers; change one and the other must follow. Positions are in dialog units, not pixels.
// WS_GROUP on the first radio button opens the group and WS_GROUP on the list ends it.
const char* const kSample = R"rc(
#define IDD_SAMPLE      9500
#define IDC_SA_NAME     1501
#define IDC_SA_CLUB     1502
#define IDC_SA_RATING   1503
#define IDC_SA_ACTIVE   1504
#define IDC_SA_SINGLE   1505
#define IDC_SA_DOUBLE   1506
#define IDC_SA_LIST     1507

IDD_SAMPLE DIALOG 0, 0, 300, 196
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Spieler bearbeiten"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Name:", IDC_STATIC, 7, 9, 40, 8
    EDITTEXT        IDC_SA_NAME, 50, 7, 120, 12, ES_AUTOHSCROLL
    LTEXT           "&Verein:", IDC_STATIC, 7, 25, 40, 8
    COMBOBOX        IDC_SA_CLUB, 50, 23, 120, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP
    LTEXT           "&TTR-Wert:", IDC_STATIC, 7, 41, 40, 8
    EDITTEXT        IDC_SA_RATING, 50, 39, 40, 12, ES_NUMBER
    AUTOCHECKBOX    "&Aktiv", IDC_SA_ACTIVE, 100, 40, 60, 10
    GROUPBOX        "Meldung", IDC_STATIC, 180, 4, 113, 48
    AUTORADIOBUTTON "&Einzel", IDC_SA_SINGLE, 188, 18, 90, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "&Doppel", IDC_SA_DOUBLE, 188, 33, 90, 10
    CONTROL         "", IDC_SA_LIST, "SysListView32",
                    LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 58, 286, 110
    DEFPUSHBUTTON   "OK", IDOK, 183, 175, 50, 14
    PUSHBUTTON      "Abbrechen", IDCANCEL, 243, 175, 50, 14
END
)rc";

// Fills its controls from the members and reads them back through the data exchange. The template
// must have been parsed before Create, since the constructor passes on nothing but its number.
class SampleDlg : public CDialog
{
public:
    SampleDlg() : CDialog(9500) {}
    CRepColorListCtrl m_list;
    QString m_name = QStringLiteral("Müller, Anna");
    QString m_club = QStringLiteral("TTC Zell");
    int m_rating = 1520;
    int m_active = 1;
    int m_kind = 0;

protected:
    bool OnInitDialog() override
    {
        // The base class goes first, because the code after it works on controls that must already
        // exist.
        const bool result = CDialog::OnInitDialog();
        auto* club = GetDlgItem<QComboBox>(1502);
        for (const char* c : {"TTC Zell", "SV Bonn", "TSV Ähren"})
            zor::AddString(club, QString::fromUtf8(c));
        // Runs after the entries have been added, so that the club can be found among them.
        DDX_CBStringHelper();
        m_list.InsertColumn(0, QStringLiteral("Nr."), LVCFMT_RIGHT, 40);
        m_list.InsertColumn(1, QStringLiteral("Name"), LVCFMT_LEFT, 150);
        m_list.InsertColumn(2, QStringLiteral("Verein"), LVCFMT_LEFT, 130);
        m_list.InsertColumn(3, QStringLiteral("TTR"), LVCFMT_RIGHT, 60);
        m_list.InsertColumn(4, QStringLiteral("Bezahlt"), LVCFMT_CENTER, 60);
        // The four texts of a row go to columns 1 to 4, since column 0 holds the running number:
        // row 0 shows "1". The last text, "1" or "0", is the state for the check box column.
        const char* rows[][4] = {{"Müller, Anna", "TTC Zell", "1520", "1"}, {"Schmidt, Jonas", "SV Bonn", "1488", "0"},
                                 {"Weber, Lea", "TSV Ähren", "1702", "1"},  {"Fischer, Paul", "TTC Zell", "1311", "0"},
                                 {"Becker, Marie", "SV Bonn", "1650", "1"}, {"Hoffmann, Tim", "TTC Zell", "1433", "1"}};
        for (int r = 0; r < 6; ++r) {
            m_list.InsertItem(r, QString::number(r + 1));
            for (int c = 0; c < 4; ++c)
                m_list.SetItemText(r, c + 1, QString::fromUtf8(rows[r][c]));
            m_list.SetItemID(r, 100 + r);
        }
        // Switches editing on for the list; the types below then decide per column what kind of
        // control a cell gets, column 0 being read-only.
        m_list.SetEditStyle(true);
        m_list.SetEditType(0, EDIT_READONLY_TEXT);
        m_list.SetEditType(1, EDIT_TEXT);
        m_list.SetEditType(2, EDIT_DROPDOWN);
        m_list.SetEditType(3, EDIT_TEXT);
        m_list.SetEditType(4, EDIT_CHECKBOX);
        // Colours one cell each, grey text for the club in row 3 and a yellow background for the
        // rating in row 2, so the pictures show both kinds.
        m_list.SetTxtColor(3, 2, QColor(128, 128, 128));
        m_list.SetBkColor(2, 3, QColor(255, 255, 0));
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Ties the member list to the place of the template's list.
        DDX_Control(pDX, 1507, m_list);
        DDX_Text(pDX, 1501, m_name);
        DDX_Text(pDX, 1503, m_rating);
        // Stands directly after the exchange of the rating, so that a value outside 0 to 3000 is
        // reported against that field.
        DDV_MinMaxInt(pDX, m_rating, 0, 3000);
        DDX_Check(pDX, 1504, m_active);
        // Names the first button of the group; the member holds the index within it, so 0 is 1505
        // and 1 is 1506.
        DDX_Radio(pDX, 1505, m_kind);
    }

private:
    void DDX_CBStringHelper()
    {
        // False selects the direction from member to control, so this one line of exchange can run
        // by itself.
        CDataExchange dx(this, false);
        DDX_CBString(&dx, 1502, m_club);
    }
};

void save(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    // The picture is taken and checked on every run, so painting is exercised even without a
    // directory; only the writing depends on the variable.
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

}  // namespace

TEST(SampleDialog, BuiltFromItsTemplateWithAReportList)
{
    // Has to come before Create, which looks up template 9500 among the parsed resources.
    ASSERT_TRUE(zor::Resources().Parse(QString::fromUtf8(kSample), QStringLiteral("sample.rc")));
    SampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.GetDlgItem(1507), &dlg.m_list);
    // The numbers repeat the list's line in the template. Mapping them through the dialog keeps
    // the check independent of the font's size in pixels.
    EXPECT_EQ(dlg.m_list.geometry(), dlg.MapDialogRect(QRect(7, 58, 286, 110)));
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(1502)->currentText(), QStringLiteral("TTC Zell"));
    // The second argument is the new state and the third the mask of bits to change, so both flags
    // are set and others stay as they are.
    dlg.m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    save(dlg, "sample-dialog.png");
    // A row opened for editing.
    dlg.m_list.setFocus();
    dlg.m_list.CreateEditCtrls(1);
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.m_list.IsEditing());
    save(dlg, "sample-dialog-editing.png");
    dlg.m_list.DeleteEditCtrls(false);
    // The values come back through the exchange.
    dlg.SetDlgItemText(1503, QStringLiteral("1600"));
    // 1600 lies within the permitted range, so the exchange succeeds and replaces the 1520 the
    // dialog started with. The name was not edited and must come back unchanged, umlaut included.
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_rating, 1600);
    EXPECT_EQ(dlg.m_name, QStringLiteral("Müller, Anna"));
}
