// The player data dialogs answer their requests: the similar name or the
// typed one, driven by clicks through the port. With ZOR_SCREENSHOT_DIR set, pictures of the dialogs are written
// there.

#include "ResourceIds.h"
#include "players/ui/PlayerDataDlgs.h"
#include "players/ui/SimTeamDlg.h"

#include "competitions/view/ui/SelectComboboxDlg.h"

#include "ui/QtUiPort.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The tests hold a scripted port here, but the dialogs under test are driven without it: Ask makes
// its own Qt port, and the other tests create their dialogs directly.
class PlayerDataDlgsTest : public ::testing::Test
{
protected:
    // Google Test runs TearDown even when an ASSERT has ended the test body early, so the check on
    // the scripted port is not skipped.
    void TearDown() override { port.VerifyAllUsed(); }
    // Works on a dialog that Create has already built and shows it without a modal loop, so the
    // test goes straight on. The widget stays shown afterwards.
    void picture(QWidget* w, const char* name)
    {
        // An unset variable and one set to nothing both give an empty string, so either way the
        // widget is not even shown.
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w->show();
        // Showing only queues part of the layout and paint work; handling those events first keeps
        // a half-built dialog out of the picture.
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
    static void click(CDialog& dlg, int id)
    {
        if (auto* b = dlg.GetDlgItem<QAbstractButton>(id))
            b->setChecked(true);
        dlg.SendNotify(id, BN_CLICKED);
    }
    zortest::ScriptedUiPort port;
};

using zortest::u;

// Asks request through the port's dialog and drives the open dialog with
// drive; a picture of it before the input when picture is given.
template <class R> int Ask(R& request, const char* picture, const std::function<void(CDialog&)>& drive)
{
    // A fresh port for each request. DoModal gets only a dialog name and a data map, so both
    // registrations have to come before it.
    zor::QtUiPort ui;
    RegisterPlayerDataDialogs(ui);
    RegisterSimTeamDialog(ui);
    // Queued before DoModal because that call blocks until the dialog ends; the zero timer then
    // fires inside the dialog's own event loop. Capturing by reference relies on this, as drive
    // and picture are still alive while DoModal runs.
    QTimer::singleShot(0, [&] {
        // The cast also gives null when the active modal widget is no CDialog, so both cases are
        // reported as a missing dialog.
        auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        // Mouse input by coordinates and the grab need a window that is laid out and on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty() && picture)
            dlg->grab().save(QDir(dir).filePath(u(picture)));
        drive(*dlg);
        // Lets whatever the input has queued run first, so that a dialog just about to close is
        // not taken for one left open.
        QCoreApplication::processEvents();
        // -1 is neither IDOK nor IDCANCEL, so it matches no expected result in the case table.
        if (dlg->isVisible())
            dlg->EndDialog(-1);  // not ended by the input: fail on the result, not by hanging
    });
    // The dialog sees only this map, never the request itself. DoModal works on the same map, and
    // the request changes only when the answers are read back from it.
    QVariantMap data = zor::InputsToWire(request);
    const int result = ui.DoModal(zor::DialogName<R>(), data);
    // Read back whatever the result was, so a caller can also check the answers after "Nein".
    zor::AnswersFromWire(request, data);
    return result;
}

// Clicks as a user would, by position, so the dialog reacts to real mouse events and not to a
// selection set in code. The row must exist in the list.
void ClickRow(CDialog& dlg, int row, bool twice = false)
{
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_SN_LIST);
    // Qt lists lay out their items lazily; without this the rectangle asked for next could be
    // empty or out of date.
    list->doItemsLayout();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // visualItemRect gives viewport coordinates, and item views take their mouse input on the
    // viewport, so the click goes there and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The double click comes on top of the plain click at the same point, as it would from a real
    // mouse.
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The texts of the similar-name dialog: caption, 1126, 1123, 1124, 1046, OK, Cancel.
QStringList Texts(CDialog& dlg)
{
    // The expected lists are compared with this one entry by entry, so a control added here needs
    // its text at the same place in all three of them.
    QStringList texts{dlg.windowTitle()};
    for (int id : {IDC_SN_ENTRY, IDC_SN_ADD_NEW, IDC_SN_TAKE_SIMILAR, IDC_SN_LABEL, IDOK, IDCANCEL})
        texts << dlg.GetDlgItemText(id);
    return texts;
}

// Dialogs 199 (clubs, places) and 299 (teams): they open on adding the typed
// name with nothing selected and the similar choice disabled; a row click
// enables and checks it, adding again drops the row; "Nein" keeps the typed
// name; a double click takes the row.
TEST_F(PlayerDataDlgsTest, SimilarClubsPlacesAndTeams)
{
    const QStringList clubTexts{u("Vereinsname nicht gefunden"),
                                u("Verein 'Post-Verein Bergdorff' nicht in Liste gefunden."),
                                u("Nicht gefundenen Verein neu in Liste aufnehmen?"),
                                u("Stattdessen ähnlichen Vereinsnamen verwenden?"),
                                u("Ähnliche Vereinsnamen:"),
                                u("Ja"),
                                u("Nein")};
    // The typed place keeps its "Verein": only the dialog's own words change.
    const QStringList placeTexts{u("Ortsname nicht gefunden"),
                                 u("Ortsname 'Post-Verein Bergdorff' nicht in Liste gefunden."),
                                 u("Nicht gefundenen Ortsname neu in Liste aufnehmen?"),
                                 u("Stattdessen ähnlichen Ortsnamen verwenden?"),
                                 u("Ähnliche Ortsnamen:"),
                                 u("Ja"),
                                 u("Nein")};
    // More than the noun differs between the kinds: "Nicht gefundene Mannschaft" stands against
    // "Nicht gefundenen Verein", so a dialog that swapped only the noun would fail here.
    const QStringList teamTexts{u("Mannschaft nicht gefunden"),
                                u("Mannschaft 'Post-Verein Bergdorff' nicht in Liste gefunden."),
                                u("Nicht gefundene Mannschaft neu in Liste aufnehmen?"),
                                u("Stattdessen ähnlichen Mannschaftsnamen verwenden?"),
                                u("Ähnliche Mannschaftsnamen:"),
                                u("Ja"),
                                u("Nein")};
    // The values also index pictures and pictured: Club is 0, Place 1, Team 2. A new kind needs an
    // entry in both arrays.
    enum Kind { Club, Place, Team };
    // The inputs that start with a row click row 1, "TTC Bergheim"; DoubleClick uses row 0, "SV
    // Bergdorf". The expected chosen names in the table follow from this.
    enum Input { OkAtOnce, RowThenOk, RowThenAddNewThenOk, RowThenNein, DoubleClick };
    struct Case
    {
        const char* what;
        Kind kind;
        Input input;
        int result;
        // False for adding the typed name as well as for "Nein"; only the result, IDOK or
        // IDCANCEL, tells these two apart.
        bool useChosen;
        const char* chosen;
    } cases[] = {
        {"club: Ja at once adds the typed club", Club, OkAtOnce, IDOK, false, ""},
        {"club: a row click takes it", Club, RowThenOk, IDOK, true, "TTC Bergheim"},
        {"club: adding again drops the row", Club, RowThenAddNewThenOk, IDOK, false, ""},
        {"club: Nein keeps the typed club", Club, RowThenNein, IDCANCEL, false, ""},
        {"place: a double click takes it", Place, DoubleClick, IDOK, true, "SV Bergdorf"},
        {"team: Ja at once adds the typed team", Team, OkAtOnce, IDOK, false, ""},
        {"team: a row click takes it", Team, RowThenOk, IDOK, true, "TTC Bergheim"},
        {"team: Nein leaves the cell", Team, RowThenNein, IDCANCEL, false, ""},
    };
    const char* pictures[] = {"similar-club.png", "similar-place.png", "similar-team.png"};
    bool pictured[3] = {false, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString typed = u("Post-Verein Bergdorff");
        const QStringList names{u("SV Bergdorf"), u("TTC Bergheim")};
        // Only the first case of each kind is pictured, for example "club: Ja at once" but not the
        // three club cases after it, so no picture is written twice.
        const char* picture = pictured[c.kind] ? nullptr : pictures[c.kind];
        pictured[c.kind] = true;
        // Ask calls this from inside the open dialog's event loop. It has to end the dialog by its
        // last input, or Ask ends it with -1.
        auto drive = [&](CDialog& dlg) {
            EXPECT_EQ(Texts(dlg), c.kind == Club ? clubTexts : c.kind == Place ? placeTexts : teamTexts);
            EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_SN_ADD_NEW));
            EXPECT_FALSE(dlg.GetDlgItem(IDC_SN_TAKE_SIMILAR)->isEnabled());
            EXPECT_TRUE(dlg.GetDlgItem<QListWidget>(IDC_SN_LIST)->selectedItems().isEmpty());
            // The double click must close the dialog by itself with IDOK, so this path leaves
            // before the button click at the end.
            if (c.input == DoubleClick) {
                ClickRow(dlg, 0, true);
                return;
            }
            if (c.input != OkAtOnce) {
                ClickRow(dlg, 1);
                // These three states must follow from the row click alone; neither radio button
                // has been touched yet.
                EXPECT_TRUE(dlg.GetDlgItem(IDC_SN_TAKE_SIMILAR)->isEnabled());
                EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_SN_TAKE_SIMILAR));
                EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_SN_ADD_NEW));
            }
            if (c.input == RowThenAddNewThenOk) {
                QWidget* radio = dlg.GetDlgItem(IDC_SN_ADD_NEW);
                // A radio button reacts on its indicator and text, not over its whole width. The
                // point 6 pixels from the left edge at half height hits the indicator, where the
                // default centre could miss.
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                EXPECT_TRUE(dlg.GetDlgItem<QListWidget>(IDC_SN_LIST)->selectedItems().isEmpty());
            }
            QTest::mouseClick(dlg.GetDlgItem(c.input == RowThenNein ? IDCANCEL : IDOK), Qt::LeftButton);
        };
        // 0 and "unset" are expected by no case, so they cannot pass for an answer.
        int result = 0;
        bool useChosen = true;
        QString chosen = u("unset");
        // Teams have a request type of their own, and Ask takes the dialog's name from that type,
        // hence the two similar branches.
        if (c.kind == Team) {
            SimilarTeamRequest r;
            r.typed = typed;
            r.names = names;
            result = Ask(r, picture, drive);
            useChosen = r.useChosen;
            chosen = r.chosen;
        } else {
            SimilarClubRequest r;
            r.typed = typed;
            r.names = names;
            // The only input that separates a place from a club; both use the same request type.
            r.cities = c.kind == Place;
            result = Ask(r, picture, drive);
            useChosen = r.useChosen;
            chosen = r.chosen;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(useChosen, c.useChosen);
        EXPECT_EQ(chosen, u(c.chosen));
    }
}

// Checks only that the two dialogs can be created; what they look like is left to the pictures.
TEST_F(PlayerDataDlgsTest, Pictures)
{
    ClubParamRequest param;
    param.name = QStringLiteral("TTC Neustadt 1920");
    param.federations = QStringList{"BaTTV", "DeZED", "WTTV"};
    param.federation = QStringLiteral("DeZED");
    param.region = QStringLiteral("Nord");
    param.district = QStringLiteral("Mitte");
    CClubParamDlg paramDlg(param);
    ASSERT_TRUE(paramDlg.Create());
    picture(&paramDlg, "club-parameters.png");
    CSelectComboboxDlg sex(365, QStringList{"weiblich", "männlich"});
    // Set before Create, so that the picture shows the dialog with an entry chosen.
    sex.m_strText = QStringLiteral("männlich");
    ASSERT_TRUE(sex.Create());
    picture(&sex, "select-sex.png");
}

// The pick-one dialog preselects the entry of its text in any letter case;
// without one nothing is chosen and OK waits for a choice.
TEST_F(PlayerDataDlgsTest, ThePickOneDialogPreselectsInAnyCaseAndWaitsForAChoice)
{
    // selected is an index into {"weiblich", "männlich"}: "WEIBLICH" gives 0 in spite of its case,
    // while "divers" matches neither and gives -1, Qt's value for no current entry.
    const struct
    {
        const char* text;
        int selected;
        bool okEnabled;
    } cases[] = {
        {"männlich", 1, true},
        {"WEIBLICH", 0, true},
        {"divers", -1, false},
        {"", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CSelectComboboxDlg dlg(365, QStringList{"weiblich", "männlich"});
        dlg.m_strText = QString::fromUtf8(c.text);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        auto* box = dlg.GetDlgItem<QComboBox>(IDC_PD_COMBO);
        // An ASSERT, as box is used right below; it ends the whole test, not just this case.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentIndex(), c.selected);
        EXPECT_EQ(dlg.GetDlgItem(IDOK)->isEnabled(), c.okEnabled);
        if (c.selected < 0) {
            // A choice by the keys enables OK.
            box->setFocus();
            // The key goes to the closed box and moves the choice on from "none", without opening
            // the list.
            QTest::keyClick(box, Qt::Key_Down);
            EXPECT_GE(box->currentIndex(), 0);
            EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
        }
    }
}

// Each pick-one template sorts its entries or keeps the caller's order, and
// shows its label or none; the dialog stands where it was asked for.
TEST_F(PlayerDataDlgsTest, ThePickOneTemplatesSortAndLabelAsEachIsMade)
{
    const struct
    {
        unsigned templateId;
        bool sorted;
        const char* label;  // nullptr: none
    } cases[] = {
        {IDD_PICK_NAME, false, nullptr},          {IDD_PICK_CLASS, true, nullptr},
        {IDD_PICK_REGION, false, nullptr},        {IDD_PICK_DISTRICT, false, nullptr},
        {IDD_PICK_FEDERATION, false, nullptr},    {365, false, "Geschlecht:"},
        {IDD_SELECT_PLAY_SYSTEM, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        // The entries are passed in reverse alphabetical order, so sorting shows: a sorted
        // template has "Erster" first, one that keeps the order "Zweiter".
        CSelectComboboxDlg dlg(c.templateId, QStringList{"Zweiter", "Erster"});
        // Asked for near the screen's corner, it stands there with its own size, partly past the edge.
        const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5);
        // On a screen of 1920 by 1080 the bottom right is (1919, 1079) and the dialog is asked for
        // at (1914, 1074). Set before Create, as the position is compared right after it.
        dlg.m_ptCursor = corner;
        ASSERT_TRUE(dlg.Create());
        // An exact match, so a dialog pushed back to fit the screen would fail.
        EXPECT_EQ(dlg.pos(), corner);
        auto* box = dlg.GetDlgItem<QComboBox>(IDC_PD_COMBO);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(0), c.sorted ? QStringLiteral("Erster") : QStringLiteral("Zweiter"));
        QStringList labels;
        // Labels without text are passed over: a template counts as unlabelled when no text shows,
        // even if it has a label control.
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (!l->text().isEmpty())
                labels << l->text();
        EXPECT_EQ(labels, c.label ? QStringList{QString::fromUtf8(c.label)} : QStringList{});
    }
}

}  // namespace
