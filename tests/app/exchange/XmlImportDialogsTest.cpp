// The dialogs of the import of a federation file, each driven by input
// events through the port as the program registers them: the options
// dialog's rule set and choice, the competition chooser's quick buttons and
// list, the similar-competition dialog's rows and radio buttons, the check
// offer and the list of new players of running competitions.

#include "ResourceIds.h"
#include "clubs/ui/XmlImportDialogs.h"
#include "exchange/CallTeamBuildAssRequest.h"
#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/TeamKindConfRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/NewNotImpPlayersRequest.h"
#include "exchange/SimCompRequest.h"
#include "exchange/UnregPlayersRequest.h"
#include "exchange/XmlImportCompRequest.h"
#include "dao/DaoRecordset.h"
#include "document/ZorDoc.h"
#include "shell/ui/ShellRegistration.h"
#include "support/RawSql.h"
#include "support/TournamentFile.h"
#include "support/TestEnv.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Opens the dialog that belongs to the request type and lets drive operate it from inside the
// modal loop. The request's inputs travel to the dialog in a variant map, the answers come back in
// the same map, and the dialog's result is returned.
template <class R> int RunXmlDialog(R& request, const std::function<void(CDialog&)>& drive, const char* shot = "")
{
    zor::QtUiPort port;
    zor::exchange::RegisterXmlImportDialogs(port);
    // Queued before DoModal because that call blocks until the dialog ends; the timer fires once
    // the dialog's event loop runs. Capturing by reference holds because this function is still
    // waiting in DoModal then.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        // Pictures are saved when the variable names a directory. The file name is the dialog's
        // name plus shot, so two runs of the same dialog need different suffixes or the later
        // picture replaces the earlier one.
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg->grab().save(QDir(dir).filePath(QString::fromLatin1(R::kDialog) + QString::fromLatin1(shot) +
                                                QStringLiteral(".png")));
        drive(*dlg);
        // A failed ASSERT inside drive returns from drive alone and leaves the dialog open. Ending
        // it here keeps DoModal from waiting forever.
        if (dlg->isVisible())
            dlg->EndDialog(IDCANCEL);  // a drive that did not end it
    });
    QVariantMap data = zor::InputsToWire(request);
    const int result = port.DoModal(zor::DialogName<R>(), data);
    // The answers are read back whatever the result was, so a test can also check what a dialog
    // reports after No or Escape.
    zor::AnswersFromWire(request, data);
    return result;
}

// Clicks with a real mouse event, so the button has to be visible and enabled first; on a disabled
// one the click would do nothing and the test would fail later in a less clear place. An ASSERT
// here leaves this helper, not the calling test.
void ClickButton(CDialog& dlg, int id)
{
    auto* button = dlg.GetDlgItem<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
    // A check box or radio button can be wider than its indicator and text, and a click in the
    // empty part does not toggle it. The click therefore goes 6 pixels from the left edge, onto
    // the indicator, while push buttons are hit in the middle.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(6, button->height() / 2) : button->rect().center());
}

bool Enabled(CDialog& dlg, int id)
{
    return dlg.GetDlgItem(id)->isEnabled();
}

bool Checked(CDialog& dlg, int id)
{
    return dlg.IsDlgButtonChecked(id) != 0;
}

// A plain click selects the row alone; with ControlModifier the row is added to the present
// selection or taken out of it.
void ClickListRow(CDialog& dlg, int id, int row, Qt::KeyboardModifiers keys = {})
{
    auto* list = dlg.GetDlgItem<QListWidget>(id);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // Item rectangles are in viewport coordinates, so the event goes to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
}

// The counterpart of ClickListRow for the report lists, which give a row's rectangle through their
// geometry object. The click lands in the middle of the whole row, across its columns.
void ClickReportRow(CDialog& dlg, int id, int row)
{
    auto* list = dlg.GetDlgItem<CListCtrl>(id);
    ASSERT_NE(list, nullptr);
    QRect rect;
    ASSERT_TRUE(list->Geometry().GetItemRect(row, &rect, LVIR_BOUNDS)) << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Walks the rows from top to bottom, so the result is in ascending order however the rows were
// clicked and can be compared with a fixed list.
QList<int> SelectedLines(CDialog& dlg)
{
    QList<int> lines;
    auto* list = dlg.GetDlgItem<QListWidget>(IDC_XI_COMPS);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            lines << i;
    return lines;
}

bool RowSelected(CDialog& dlg, int id, int row)
{
    return dlg.GetDlgItem<CListCtrl>(id)->GetItemState(row, LVIS_SELECTED) != 0;
}

// Settings are reset before and after each test, so a value stored by one dialog changes neither
// the next test here nor one in another suite.
class XmlImportDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_F(XmlImportDialogsTest, TheProgramsRegistrationKnowsThem)
{
    zor::QtUiPort port;
    CUiRegistry registry(&port);
    // Uses the registration of the whole program, while RunXmlDialog registers the import dialogs
    // directly. A dialog left out of the program's registration would pass the other tests and be
    // noticed here.
    zor::shell::RegisterProgramUi(registry);
    for (const QString& name : {zor::DialogName<ImportTourneyRequest>(), zor::DialogName<XmlImportCompRequest>(),
                                zor::DialogName<SimCompRequest>(), zor::DialogName<CheckCompRequest>(),
                                zor::DialogName<NewNotImpPlayersRequest>(), zor::DialogName<UnregPlayersRequest>(),
                                zor::DialogName<ImportCompConfRequest>(), zor::DialogName<TeamKindConfRequest>(),
                                zor::DialogName<ImportTablesRequest>(), zor::DialogName<CallTeamBuildAssRequest>()})
        EXPECT_TRUE(port.HasDialog(name)) << name.toStdString();
}

TEST_F(XmlImportDialogsTest, TheOptionsGiveTheChosenRuleSetAndHowTheCompetitionsComeIn)
{
    const QStringList federations{QStringLiteral("Bayerischer Verband"), QStringLiteral("Hessischer Verband"),
                                  QStringLiteral("Westdeutscher Verband")};
    // A tournament without competitions: two choices, the first preset; a rule set typed and chosen.
    ImportTourneyRequest fresh{federations, QString(), ImportTourneyRequest::All};
    EXPECT_EQ(RunXmlDialog(
                  fresh,
                  [](CDialog& dlg) {
                      // The update choice makes sense only for a tournament that already has
                      // competitions, so it is hidden for this request, whose preset is All.
                      EXPECT_FALSE(dlg.GetDlgItem(IDC_XI_UPDATE)->isVisible());
                      EXPECT_TRUE(Checked(dlg, IDC_XI_ALL));
                      auto* combo = dlg.GetDlgItem<QComboBox>(IDC_XI_RULESET);
                      EXPECT_EQ(combo->currentIndex(), -1);
                      EXPECT_TRUE(Enabled(dlg, IDOK)) << "OK without a rule set keeps the stored one";
                      combo->setFocus();
                      // The combo box starts without a selection at index -1: the first Down goes
                      // to 0, the second to 1, which is why federations[1] is expected below.
                      QTest::keyClick(combo, Qt::Key_Down);
                      QTest::keyClick(combo, Qt::Key_Down);
                      ClickButton(dlg, IDC_XI_CHOOSE);
                      ClickButton(dlg, IDOK);
                  },
                  "-fresh"),
              IDOK);
    EXPECT_EQ(fresh.choice, ImportTourneyRequest::Choose);
    EXPECT_EQ(fresh.federation, federations[1]);

    // With competitions: three choices, "aktualisieren" preset; OK without a rule set answers none.
    ImportTourneyRequest existing{federations, QString(), ImportTourneyRequest::Update};
    // The combo box is left alone here, so the empty federation expected afterwards shows that OK
    // does not silently take the first rule set of the list.
    EXPECT_EQ(RunXmlDialog(existing,
                           [](CDialog& dlg) {
                               EXPECT_TRUE(dlg.GetDlgItem(IDC_XI_UPDATE)->isVisible());
                               EXPECT_TRUE(Checked(dlg, IDC_XI_UPDATE));
                               EXPECT_FALSE(Checked(dlg, IDC_XI_ALL));
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    EXPECT_EQ(existing.choice, ImportTourneyRequest::Update);
    EXPECT_TRUE(existing.federation.isEmpty());

    // A preset rule set is shown; Abbrechen answers nothing.
    ImportTourneyRequest preset{federations, federations[2], ImportTourneyRequest::All};
    EXPECT_EQ(RunXmlDialog(preset,
                           [&](CDialog& dlg) {
                               // The preset travels as text, and the combo box has to find its
                               // entry, here the third of three.
                               EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_XI_RULESET)->currentText(), federations[2]);
                               ClickButton(dlg, IDCANCEL);
                           }),
              IDCANCEL);
}

TEST_F(XmlImportDialogsTest, TheChooserQuickButtonsAndClicksGiveTheChosenLines)
{
    XmlImportCompRequest request;
    request.texts = QStringList{QStringLiteral("Herren Einzel"), QStringLiteral("Herren Doppel"),
                                QStringLiteral("Damen Einzel"), QStringLiteral("Erwachsene Mixed")};
    // The numbers are positions in texts, not database IDs: 2 stands for "Damen Einzel".
    request.existing = {2};
    request.hasCompetitions = true;
    EXPECT_EQ(RunXmlDialog(request,
                           [](CDialog& dlg) {
                               EXPECT_EQ(SelectedLines(dlg), QList<int>{2}) << "the tournament's own preselected";
                               ClickButton(dlg, IDC_XI_COMPS_ALL);
                               EXPECT_EQ(SelectedLines(dlg), (QList<int>{0, 1, 2, 3}));
                               ClickButton(dlg, IDC_XI_COMPS_SINGLES);
                               // All four lines were selected just before, so {0, 2} shows that a
                               // quick button replaces the selection and does not add to it.
                               EXPECT_EQ(SelectedLines(dlg), (QList<int>{0, 2}));
                               ClickButton(dlg, IDC_XI_COMPS_MIXED);
                               EXPECT_EQ(SelectedLines(dlg), QList<int>{3});
                               ClickButton(dlg, IDC_XI_COMPS_EXISTING);
                               EXPECT_EQ(SelectedLines(dlg), QList<int>{2});
                               ClickListRow(dlg, IDC_XI_COMPS, 1, Qt::ControlModifier);
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    EXPECT_EQ(request.chosen, (QList<int>{1, 2}));

    // A team tournament and a tournament without competitions: the quick buttons that cannot apply are off.
    XmlImportCompRequest team;
    // This request sets neither existing lines nor hasCompetitions, so the button for existing
    // competitions has to be off together with the three type buttons.
    team.texts = QStringList{QStringLiteral("Herren Mannschaft")};
    team.typeButtons = false;
    EXPECT_EQ(
        RunXmlDialog(
            team,
            [](CDialog& dlg) {
                for (int id : {IDC_XI_COMPS_SINGLES, IDC_XI_COMPS_DOUBLES, IDC_XI_COMPS_MIXED, IDC_XI_COMPS_EXISTING})
                    EXPECT_FALSE(Enabled(dlg, id)) << id;
                EXPECT_TRUE(SelectedLines(dlg).isEmpty());
                ClickListRow(dlg, IDC_XI_COMPS, 0);
                ClickButton(dlg, IDOK);
            },
            "-team"),
        IDOK);
    EXPECT_EQ(team.chosen, QList<int>{0});
}

TEST_F(XmlImportDialogsTest, SimilarCompetitionRowsAndRadioButtonsFollowEachOther)
{
    SimCompRequest request;
    // The lists are flat, four cells to a row, with the TTR range in the last cell. Here 4 cells
    // make one missing row, and the 8 cells of similar make two rows.
    request.missing = QStringList{QStringLiteral("Herren A Einzel"), QStringLiteral("Herren"), QString(),
                                  QStringLiteral("1200 - 1500")};
    request.similar =
        QStringList{QStringLiteral("Herren B Einzel"), QStringLiteral("Herren"), QString(), QStringLiteral("0 - 1200"),
                    QStringLiteral("Herren C Einzel"), QStringLiteral("Herren"), QString(), QString()};
    // One ID for each row of similar, in the same order: row 0 is 7 and row 1 is 9. The dialog
    // answers with the ID, not with the row.
    request.similarIds = {7, 9};
    EXPECT_EQ(RunXmlDialog(request,
                           [](CDialog& dlg) {
                               EXPECT_TRUE(Checked(dlg, IDC_XI_ADD_NEW)) << "adding is the start";
                               EXPECT_FALSE(RowSelected(dlg, IDC_XI_SIMILAR_LIST, 0));
                               // Replacing with two similar ones and none chosen: nothing to confirm yet.
                               ClickButton(dlg, IDC_XI_REPLACE);
                               EXPECT_FALSE(Enabled(dlg, IDOK));
                               // Choosing row 1 supplies the missing target, so OK becomes
                               // available while the radio button stays on replacing.
                               ClickReportRow(dlg, IDC_XI_SIMILAR_LIST, 1);
                               EXPECT_TRUE(Enabled(dlg, IDOK));
                               EXPECT_TRUE(Checked(dlg, IDC_XI_REPLACE));
                               // The missing row chosen: back to adding, the similar row let go.
                               ClickReportRow(dlg, IDC_XI_MISSING_LIST, 0);
                               // Selection and radio button must agree in both directions,
                               // otherwise OK could replace a competition although the new one is
                               // highlighted.
                               EXPECT_TRUE(Checked(dlg, IDC_XI_ADD_NEW));
                               EXPECT_FALSE(RowSelected(dlg, IDC_XI_SIMILAR_LIST, 1));
                               // A similar row chosen switches to replacing by itself.
                               ClickReportRow(dlg, IDC_XI_SIMILAR_LIST, 0);
                               EXPECT_TRUE(Checked(dlg, IDC_XI_REPLACE));
                               EXPECT_FALSE(RowSelected(dlg, IDC_XI_MISSING_LIST, 0));
                               // Row 1, column 3 is cell 1 * 4 + 3 = 7 of similar, the last one,
                               // which is empty.
                               EXPECT_EQ(dlg.GetDlgItem<CListCtrl>(IDC_XI_SIMILAR_LIST)->GetItemText(1, 3), QString())
                                   << "no TTR bounds: an empty range";
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    EXPECT_EQ(request.chosen, 7);

    // "Neu hinzufügen" clicked after a choice: OK adds.
    request.chosen = -1;
    EXPECT_EQ(RunXmlDialog(request,
                           [](CDialog& dlg) {
                               // Row 1 is chosen first so that the radio button has something to
                               // undo: the click must clear the similar row, select the missing
                               // one and let OK answer 0.
                               ClickReportRow(dlg, IDC_XI_SIMILAR_LIST, 1);
                               ClickButton(dlg, IDC_XI_ADD_NEW);
                               EXPECT_TRUE(RowSelected(dlg, IDC_XI_MISSING_LIST, 0));
                               EXPECT_FALSE(RowSelected(dlg, IDC_XI_SIMILAR_LIST, 1));
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    EXPECT_EQ(request.chosen, 0);

    // One similar competition: "ersetzen" chooses it.
    SimCompRequest single = request;
    // The first four cells are the first row. The ID list is shortened with it, because rows and
    // IDs belong together by position.
    single.similar = single.similar.mid(0, 4);
    single.similarIds = {7};
    EXPECT_EQ(RunXmlDialog(single,
                           [](CDialog& dlg) {
                               // With one similar competition the target is clear, so the radio
                               // button selects row 0 itself and OK needs no further click.
                               ClickButton(dlg, IDC_XI_REPLACE);
                               EXPECT_TRUE(RowSelected(dlg, IDC_XI_SIMILAR_LIST, 0));
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    EXPECT_EQ(single.chosen, 7);
}

TEST_F(XmlImportDialogsTest, TheCheckOfferAnswersYesOrNoWithItsCheckBox)
{
    struct Case
    {
        bool tick;
        int button;
    };
    // The tick is paired with No on purpose: the check box has to be reported even when the offer
    // is declined. Each case starts with a fresh request, so an earlier tick cannot carry over.
    for (const Case& c : {Case{false, IDYES}, Case{true, IDNO}}) {
        CheckCompRequest request;
        EXPECT_EQ(RunXmlDialog(request,
                               [&](CDialog& dlg) {
                                   if (c.tick) {
                                       ClickButton(dlg, IDC_XI_CHECK_NEVER);
                                   }
                                   ClickButton(dlg, c.button);
                               }),
                  c.button);
        EXPECT_EQ(request.never, c.tick);
    }
}

TEST_F(XmlImportDialogsTest, TheTeamBuildingOfferAnswersYesOrNoAndClosingIsNo)
{
    struct Case
    {
        bool tick;
        int button;  // 0: the Escape key
        int result;
    };
    // The third case ticks the box and presses Escape. It expects IDNO, not IDCANCEL, and the tick
    // must still come back, so closing the dialog behaves just like clicking No.
    for (const Case& c : {Case{true, IDYES, IDYES}, Case{false, IDNO, IDNO}, Case{true, 0, IDNO}}) {
        CallTeamBuildAssRequest request;
        EXPECT_EQ(RunXmlDialog(request,
                               [&](CDialog& dlg) {
                                   if (c.tick) {
                                       ClickButton(dlg, IDC_XI_TEAM_BUILD_NEVER);
                                   }
                                   if (c.button)
                                       ClickButton(dlg, c.button);
                                   else
                                       QTest::keyClick(&dlg, Qt::Key_Escape);
                               }),
                  c.result);
        EXPECT_EQ(request.never, c.tick);
    }
}

// A tournament without tables gets the import's range preset; OK writes it.
TEST_F(XmlImportDialogsTest, TheTablesDialogShowsThePresetRangeAndWritesIt)
{
    const QString path = zortest::NewTournamentFile(QStringLiteral("Tische.zorx"));
    // Written to the file before the document opens it, so the document meets the tournament kind
    // from the start.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Configuration SET TourneyKind = 4;"));
    CZorDoc doc;
    // The document lives on the stack of the test, so it must not delete itself when it is closed.
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ImportTablesRequest request;
    request.doc = &doc;
    EXPECT_EQ(RunXmlDialog(request,
                           [](CDialog& dlg) {
                               // Nothing is typed in this test: the first and last number must be
                               // in the fields already, and OK stores exactly this range.
                               EXPECT_EQ(dlg.GetDlgItem<QLineEdit>(IDC_TC_FIRST)->text(), QStringLiteral("1"));
                               EXPECT_EQ(dlg.GetDlgItem<QLineEdit>(IDC_TC_LAST)->text(), QStringLiteral("12"));
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    // The range is read back from the tables instead of the dialog. Twelve rows with a smallest
    // number of 1 and a largest of 12 match the preset 1 to 12.
    CDaoRecordset rs(doc.GetDatabase());
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT Count(*), Min(TableNum), Max(TableNum) FROM [Tables]"));
    EXPECT_EQ(rs.GetFieldValue(0).ToString(), QStringLiteral("12"));
    EXPECT_EQ(rs.GetFieldValue(1).ToString(), QStringLiteral("1"));
    EXPECT_EQ(rs.GetFieldValue(2).ToString(), QStringLiteral("12"));
}

TEST_F(XmlImportDialogsTest, NewPlayersOfRunningCompetitionsAreListedAndIgnoredOrRefused)
{
    // Two lists side by side, one entry per row: competition, then player. An empty competition
    // means that the player belongs to the one named above, so "Lang, Max" is in "Herren Einzel".
    NewNotImpPlayersRequest request{{QStringLiteral("Herren Einzel"), QString(), QStringLiteral("Damen Einzel")},
                                    {QStringLiteral("Bauer, Jonas (TTC Nord)"), QStringLiteral("Lang, Max (TSV Süd)"),
                                     QStringLiteral("Neu, Nina (TTC Nord)")}};
    // The same request is shown twice, once for each button, since the result is the whole answer
    // that is checked here.
    for (int button : {IDOK, IDCANCEL}) {
        EXPECT_EQ(RunXmlDialog(request,
                               [&](CDialog& dlg) {
                                   auto* list = dlg.GetDlgItem<CListCtrl>(IDC_PO_PLAYERS_LIST);
                                   // If the count is wrong the lambda returns at once, before the
                                   // cells are read, and RunXmlDialog closes the dialog.
                                   ASSERT_EQ(list->GetItemCount(), 3);
                                   EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("Damen Einzel"));
                                   EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("Lang, Max (TSV Süd)"));
                                   // Made larger, the two buttons stay centred together.
                                   dlg.resize(dlg.width() + 200, dlg.height() + 60);
                                   // Lets the pending resize and layout events run; without this
                                   // the positions read below could still be those of the smaller
                                   // dialog.
                                   QApplication::processEvents();
                                   QWidget* ok = dlg.GetDlgItem(IDOK);
                                   QWidget* cancel = dlg.GetDlgItem(IDCANCEL);
                                   // The middle between the left edge of OK and the right edge of
                                   // Cancel. With OK at 100 and Cancel at 200, 80 wide, it is (100
                                   // + 200 + 80) / 2 = 190, the middle of a dialog 380 wide. Two
                                   // pixels are allowed for halves lost in whole numbers.
                                   EXPECT_NEAR((ok->x() + cancel->x() + cancel->width()) / 2, dlg.width() / 2, 2);
                                   EXPECT_EQ(ok->y(), cancel->y());
                                   EXPECT_GT(list->GetColumnWidth(1), list->GetColumnWidth(0))
                                       << "the players take the room";
                                   ClickButton(dlg, button);
                               }),
                  button);
    }
}

TEST_F(XmlImportDialogsTest, UnregisteredPlayersAfterAnExportAreListedWithOneCentredOk)
{
    // The same two-list form as for the new players, with the empty second entry again standing
    // for the competition above it.
    UnregPlayersRequest request{
        {QStringLiteral("Herren Einzel"), QString(), QStringLiteral("Jungen 13 Einzel")},
        {QStringLiteral("Bauer, Jonas"), QStringLiteral("Lang, Max"), QStringLiteral("Sommer, Tim")}};
    EXPECT_EQ(RunXmlDialog(request,
                           [&](CDialog& dlg) {
                               // The list has the same control ID as in the dialog for new
                               // players, so the title is what tells the two dialogs apart here.
                               EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nicht in click-TT registrierte Spieler"));
                               auto* list = dlg.GetDlgItem<CListCtrl>(IDC_PO_PLAYERS_LIST);
                               ASSERT_EQ(list->GetItemCount(), 3);
                               EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Herren Einzel"));
                               EXPECT_EQ(list->GetItemText(1, 0), QString())
                                   << "the competition stands above its first player only";
                               EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("Sommer, Tim"));
                               dlg.resize(dlg.width() + 200, dlg.height() + 60);
                               QApplication::processEvents();
                               // A weaker demand than in the dialog for new players: the name
                               // column may be the narrower one, but must be more than half as
                               // wide as the competition column.
                               EXPECT_GT(list->GetColumnWidth(1), list->GetColumnWidth(0) / 2)
                                   << "the names are readable";
                               // RunXmlDialog takes its picture before drive starts, so this
                               // second one, under its own name, shows the enlarged dialog.
                               if (const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR"); !dir.isEmpty())
                                   dlg.grab().save(QDir(dir).filePath(QStringLiteral("CUnregPlayersDlg-shown.png")));
                               QWidget* ok = dlg.GetDlgItem(IDOK);
                               EXPECT_NEAR(ok->x() + ok->width() / 2, dlg.width() / 2, 2);
                               // The Return key goes to the dialog itself and must trigger OK as
                               // the default button.
                               QTest::keyClick(&dlg, Qt::Key_Return);
                           }),
              IDOK);
}

// The review after an import opens a created competition in the competitions'
// own configuration dialog: OK stores the play mode shown; a finished
// competition is only shown.
TEST_F(XmlImportDialogsTest, ACreatedCompetitionIsOpenedInItsConfigurationDialog)
{
    const QString path = zortest::NewTournamentFile(QStringLiteral("Pruefung.zorx"));
    // The class comes first because both competitions refer to its ID 10. Competition 20 is
    // inserted without a play mode, while 21 has play mode 0 and a status of its own, for the
    // finished case below.
    zortest::ExecRaw(
        path,
        QStringLiteral("UPDATE Configuration SET TourneyKind = 4;"
                       "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (10, 'Herren', 0, 1);"
                       "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, WinSets) "
                       "VALUES (20, 'Herren Einzel', 'Herren Einzel', 10, 0, 3);"
                       "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, WinSets, PlayMode, Status) "
                       "VALUES (21, 'Herren Doppel', 'Herren Doppel', 10, 1, 3, 0, 1);"));
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // Opens a new record set on each call, so it reads what the file holds at that moment and not
    // a value from before the dialog.
    auto playMode = [&doc](long id) {
        CDaoRecordset rs(doc.GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT PlayMode FROM [Competitions] WHERE ID = %1").arg(id));
        return rs.GetFieldValue(0).ToString();
    };
    ImportCompConfRequest request;
    request.doc = &doc;
    // The request names the competition by its database ID, and the document it points to has to
    // stay open while the dialog runs.
    request.compId = 20;
    EXPECT_EQ(RunXmlDialog(request,
                           [](CDialog& dlg) {
                               EXPECT_FALSE(Enabled(dlg, IDOK)) << "no play mode chosen yet";
                               auto* system = dlg.GetDlgItem<QComboBox>(IDC_CC_SYSTEM);
                               ASSERT_NE(system, nullptr);
                               system->setFocus();
                               // One Down moves to an entry of the combo box, and this choice is
                               // what enables OK; ClickButton would fail on a button that is still
                               // disabled.
                               QTest::keyClick(system, Qt::Key_Down);
                               ClickButton(dlg, IDOK);
                           }),
              IDOK);
    // Checks that some play mode was stored, not which one, so the test does not depend on the
    // order of the entries.
    EXPECT_FALSE(playMode(20).isEmpty()) << "OK stores a play mode";

    // The request is used again with the other competition. This time OK is clicked without a
    // choice, so it has to be enabled from the start.
    request.compId = 21;
    request.finished = true;
    EXPECT_EQ(RunXmlDialog(
                  request, [](CDialog& dlg) { ClickButton(dlg, IDOK); }, "-finished"),
              IDOK);
    // The value inserted at the beginning must still be there: OK on a finished competition ends
    // the dialog without changing its play mode.
    EXPECT_EQ(playMode(21), QStringLiteral("0"));
}

}  // namespace
