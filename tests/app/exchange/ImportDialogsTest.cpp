// The dialogs of the import command, each driven once by input events: the
// layout dialog's table, slots, letters, separator and first row become the
// stored layout and the chosen table; every button of the two record
// questions is its answer; the source chooser's types, list and check box
// become the request's answers. The program's registration knows every
// dialog the import command can ask.

#include "document/ExcelTabConfigRequest.h"
#include "ResourceIds.h"
#include "document/ImportSourceRequest.h"
#include "document/TourneyImportRequests.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "document/ui/ExcelTabConfigDlg.h"
#include "document/ui/ImportDialogs.h"
#include "shell/ui/ShellRegistration.h"
#include "ui/UiRegistry.h"
#include "document/ui/ImportSourceDlg.h"
#include "exchange/XmlExportCompRequest.h"
#include "port/StringTable.h"
#include "support/TestEnv.h"
#include "ui/ListCtrl.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the request's dialog through a port with the import dialogs
// registered; drive works on the open dialog.
template <class R> int RunDialog(R& request, const std::function<void(CDialog&)>& drive)
{
    // Each run gets its own port, so nothing registered or held there carries over to the next run
    // of the same dialog.
    zor::QtUiPort port;
    exchange::RegisterImportDialogs(port);
    // The modal call below blocks until the dialog ends, so the work on it is queued first. The
    // zero timer fires inside the dialog's own event loop, when the dialog is already the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        drive(*dlg);
        // The picture is taken after drive, while the modal call has not yet returned and the
        // dialog object still exists, even if drive has already closed it. It is named after the
        // request's dialog, so a later run of the same dialog replaces it.
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg->grab().save(QDir(dir).filePath(QString::fromLatin1(R::kDialog) + QStringLiteral(".png")));
        if (dlg->isVisible())
            dlg->EndDialog(IDCANCEL);  // a drive that did not end it
    });
    // The map travels both ways: it carries the inputs in, the dialog's answers come back in it,
    // and the last step writes them into the request. A request that is run again therefore still
    // holds the answers of the run before.
    QVariantMap data = zor::InputsToWire(request);
    const int result = port.DoModal(zor::DialogName<R>(), data);
    zor::AnswersFromWire(request, data);
    return result;
}

// Sends a real mouse click instead of calling the button's slot, so a hidden or disabled button is
// a failure. A failed ASSERT leaves only this helper; the calling drive goes on with its next
// step.
void Click(CDialog& dlg, int id)
{
    auto* button = dlg.GetDlgItem<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
    // A check box or radio button reacts on its indicator and text, not on the rest of its width.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // For a check box 20 pixels high the click lands at (6, 10), on the indicator at the left
    // edge; a push button is hit in its middle.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(6, button->height() / 2) : button->rect().center());
}

// Replaces the field's text key by key, so whatever the dialog does on each keystroke happens as
// it does for a user.
void Type(CDialog& dlg, int id, const QString& keys)
{
    auto* edit = dlg.GetDlgItem<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    // Without the selection the keys would be added to the old text: "3" typed into a field
    // holding "1" would not give 3.
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// Clicks the middle of a row, counted from 0. The list is not scrolled first, so the row has to be
// in view already.
void ClickRow(CDialog& dlg, int id, int row)
{
    auto* list = dlg.GetDlgItem<QListWidget>(id);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Stored layouts and dialog sizes outlast a dialog, so the settings are reset on both sides of
// each test. The tests rely on this when they expect default letters, the default separator or a
// first size.
class ImportDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

// Opens nothing and only asks for the names. The other tests register just the import dialogs, so
// this one is the check that the program's full registration covers these five requests.
TEST_F(ImportDialogsTest, TheProgramsRegistrationKnowsEveryDialogTheImportAsks)
{
    zor::QtUiPort port;
    // As the program's start registers them.
    CUiRegistry registry(&port);
    // The registry passes what it is given on to the port, which is why the port can be asked
    // afterwards.
    zor::shell::RegisterProgramUi(registry);
    for (const QString& name : {zor::DialogName<ExcelTabConfigRequest>(), zor::DialogName<ImportSourceRequest>(),
                                zor::DialogName<ImportControlRequest>(), zor::DialogName<ImportOverwriteRequest>(),
                                zor::DialogName<NumberRequest>()})
        EXPECT_TRUE(port.HasDialog(name)) << name.toStdString();
}

TEST_F(ImportDialogsTest, TheLayoutDialogStoresWhatTheUserSetForTheChosenTable)
{
    ExcelTabConfigRequest request{.caption = QStringLiteral("zum Importieren aus 'spieler.csv' "), .teams = true};
    QStringList clubLabels, clubLetters;
    QString title, movedLetter, slot7;
    bool teamsShown = false, clubLetterEnabled = true;
    // The drive only collects what the dialog shows; the comparisons follow once it has closed.
    const int result = RunDialog(request, [&](CDialog& dlg) {
        title = dlg.windowTitle();
        teamsShown = dlg.GetDlgItem(IDC_EXCEL_TEAMS)->isVisible();
        // The clubs' slots and default letters, then back to the participants.
        Click(dlg, IDC_EXCEL_CLUBS);
        // The ids of the slots and of their letters run on from USE0 and COL0, so slot n is the
        // base id plus n. Both tables share these controls: "Verein:" is slot 0 for the clubs but
        // slot 4 for the participants.
        for (int slot = 0; slot < 5; ++slot) {
            clubLabels << dlg.GetDlgItemText(IDC_EXCEL_USE0 + slot);
            clubLetters << dlg.GetDlgItemText(IDC_EXCEL_COL0 + slot);
        }
        // The edits below are meant for the participants' slots, and the table selected at OK
        // becomes the request's answer, so the switch back has to come first.
        Click(dlg, IDC_EXCEL_PARTICIPANTS);
        // "Klasse:" takes C: "Verein:", which held C, gets D.
        Type(dlg, IDC_EXCEL_COL0 + 5, QStringLiteral("c"));
        movedLetter = dlg.GetDlgItemText(IDC_EXCEL_COL0 + 4);
        // The TTR value into column H: "h2" leaves H.
        Click(dlg, IDC_EXCEL_USE0 + 7);
        // The slot is off at first and is ticked before its letter is typed, since a slot that is
        // off has its letter field disabled, as the club slot shows below.
        Type(dlg, IDC_EXCEL_COL0 + 7, QStringLiteral("h2"));
        slot7 = dlg.GetDlgItemText(IDC_EXCEL_COL0 + 7);
        // No club column.
        Click(dlg, IDC_EXCEL_USE0 + 4);
        clubLetterEnabled = dlg.GetDlgItem(IDC_EXCEL_COL0 + 4)->isEnabled();
        // One Down key moves to the entry after the default separator, which is stored as a comma.
        // The step depends on starting from reset settings.
        auto* separator = dlg.GetDlgItem<QComboBox>(IDC_EXCEL_SEPARATOR);
        separator->setFocus();
        QTest::keyClick(separator, Qt::Key_Down);
        Type(dlg, IDC_EXCEL_FIRST_ROW, QStringLiteral("3"));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, QStringLiteral("Excel-Format zum Importieren aus 'spieler.csv' "));
    EXPECT_TRUE(teamsShown);
    EXPECT_EQ(clubLabels, (QStringList{"Verein:", "Ortsname:", "Bezirk:", "Kreis:", "Verband:"}));
    EXPECT_EQ(clubLetters, (QStringList{"B", "A", "C", "D", "E"}));
    EXPECT_EQ(movedLetter, QStringLiteral("D"));
    EXPECT_EQ(slot7, QStringLiteral("H"));
    EXPECT_FALSE(clubLetterEnabled);
    EXPECT_EQ(request.table, int(CDelimitedTable::Participants));

    // A fresh object loads the layout, which proves that OK stored it. Columns count from 0: A is
    // 0, B is 1, C is 2 and H is 7, while -1 means the slot has no column.
    CExcelTableParam stored;
    stored.Load(QStringLiteral("Participants"));
    EXPECT_EQ(stored.m_nColumns[0], 0);
    EXPECT_EQ(stored.m_nColumns[2], 1);
    EXPECT_EQ(stored.m_nColumns[4], -1) << "the cleared club slot";
    EXPECT_EQ(stored.m_nColumns[5], 2);
    EXPECT_EQ(stored.m_nColumns[7], 7);
    EXPECT_EQ(stored.m_strSeparator, QStringLiteral(","));
    EXPECT_EQ(stored.m_nFirstRow, 3);
}

TEST_F(ImportDialogsTest, TheLayoutDialogOfAnIndividualMiniChampionship)
{
    // With towns set and teams left off, the club wording turns into town wording, the teams'
    // table is hidden and the clubs' own name slot is disabled.
    ExcelTabConfigRequest request{};
    request.towns = true;
    // Both flags start as the opposite of what is expected, so a drive that never ran cannot pass.
    bool teamsShown = true, clubNameEnabled = true;
    QString clubsText, clubSlotText;
    const int result = RunDialog(request, [&](CDialog& dlg) {
        teamsShown = dlg.GetDlgItem(IDC_EXCEL_TEAMS)->isVisible();
        clubsText = dlg.GetDlgItemText(IDC_EXCEL_CLUBS);
        // Slot 4 is read while the participants are still shown, because the next click gives the
        // slots to the clubs' table.
        clubSlotText = dlg.GetDlgItemText(IDC_EXCEL_USE0 + 4);
        Click(dlg, IDC_EXCEL_CLUBS);
        clubNameEnabled = dlg.GetDlgItem(IDC_EXCEL_USE0)->isEnabled();
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(teamsShown);
    EXPECT_EQ(clubsText, QStringLiteral("Ortsnamen"));
    EXPECT_EQ(clubSlotText, QStringLiteral("Ortsname:"));
    EXPECT_FALSE(clubNameEnabled);
    // Cancel leaves the table at -1 although the clubs' table was selected when the dialog closed.
    EXPECT_EQ(request.table, -1);
}

TEST_F(ImportDialogsTest, EachButtonOfTheRecordQuestionsIsItsAnswer)
{
    ImportOverwriteRequest overwrite;
    overwrite.caption = IDS_TABLE_CLUBS;
    overwrite.fields = QStringList{"ID", "Name", "City"};
    overwrite.values = QStringList{"100001", "TTC Nord", "Ahaus"};
    overwrite.question = QStringLiteral("Eintrag 'Ahaus' in Feld 'City'\nmit Wert 'Borken' überschreiben?");
    using R = ImportOverwriteRequest;
    // The casts give the standard button ids and the request's own answers one type, which a
    // braced list in a range loop needs.
    for (int button : {int(IDYES), int(IDNO), int(IDCANCEL), int(R::YesToAll), int(R::NoToAll), int(R::YesToField),
                       int(R::NoToField), int(R::NewEntry)}) {
        // The button for a new entry is visible only when the request offers it, so it is offered
        // just in the round that clicks it. The other seven rounds check that it stays hidden.
        overwrite.offerNew = button == R::NewEntry;
        // Declared inside the loop so that a text read in one round cannot satisfy the next.
        QString title, question, cell;
        bool newShown = false;
        const int result = RunDialog(overwrite, [&](CDialog& dlg) {
            title = dlg.GetDlgItemText(IDC_IMPORT_TITLE);
            question = dlg.GetDlgItemText(IDC_IMPORT_QUESTION);
            newShown = dlg.GetDlgItem(R::NewEntry)->isVisible();
            // The record is one row with a column for each field, so column 2 is "City" with
            // "Ahaus". If the list is not found, the cell stays empty and the comparison below
            // fails instead of the test crashing.
            if (auto* list = dlg.GetDlgItem<CListCtrl>(IDC_IMPORT_RECORD))
                cell = list->GetItemText(0, 2);
            Click(dlg, button);
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(title, QStringLiteral("Verein"));
        EXPECT_EQ(question, overwrite.question);
        EXPECT_EQ(cell, QStringLiteral("Ahaus"));
        EXPECT_EQ(newShown, overwrite.offerNew);
    }

    ImportControlRequest missing;
    missing.caption = IDS_TABLE_PARTICIPANTS;
    missing.fields = QStringList{"ID", "Name"};
    missing.values = QStringList{"100002", "Schulz"};
    // This question is answered with the same ids as the overwrite question, without the answers
    // for a single field or a new entry.
    for (int button : {int(IDYES), int(IDNO), int(IDCANCEL), int(R::YesToAll), int(R::NoToAll)}) {
        QString cell;
        const int result = RunDialog(missing, [&](CDialog& dlg) {
            if (auto* list = dlg.GetDlgItem<CListCtrl>(IDC_IMPORT_RECORD))
                cell = list->GetItemText(0, 1);
            Click(dlg, button);
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(cell, QStringLiteral("Schulz"));
    }
}

// The record questions show the program's icon beside their title, can be
// made larger (the list takes the room, the buttons keep to the bottom and
// their side) and open again at the size the user left them.
TEST_F(ImportDialogsTest, TheRecordQuestionsGrowKeepTheirSizeAndShowTheProgramsIcon)
{
    ImportOverwriteRequest overwrite;
    overwrite.caption = IDS_TABLE_CLUBS;
    overwrite.fields = QStringList{"ID", "Name", "City"};
    overwrite.values = QStringList{"100001", "TTC Nord", "Ahaus"};
    overwrite.question = QStringLiteral("Eintrag 'Ahaus' in Feld 'City'\nmit Wert 'Borken' überschreiben?");
    ImportControlRequest missing;
    missing.caption = IDS_TABLE_PARTICIPANTS;
    missing.fields = QStringList{"ID", "Name"};
    missing.values = QStringList{"100002", "Schulz"};
    const QSize grow(200, 120);
    // Measures the dialog, enlarges it and compares each control with its old place. It leaves the
    // dialog at the larger size, which the reopening step below depends on.
    const auto check = [&](CDialog& dlg, QSize minimum) {
        EXPECT_GE(dlg.minimumWidth(), minimum.width());
        EXPECT_GE(dlg.minimumHeight(), minimum.height());
        EXPECT_GT(dlg.maximumWidth(), dlg.minimumWidth()) << "the dialog can be made larger";
        for (int icon : {IDC_IMPORT_ICON, IDC_IMPORT_ICON2}) {
            auto* label = dlg.GetDlgItem<QLabel>(icon);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->pixmap().isNull()) << icon;
            EXPECT_LE(label->pixmap().width(), label->width()) << "scaled into its place";
        }
        const auto place = [&dlg](int id) { return dlg.GetDlgItem(id)->geometry(); };
        // These are copies taken before the resize; read afterwards they would already show the
        // new places.
        const QRect list = place(IDC_IMPORT_RECORD), yes = place(IDYES), cancel = place(IDCANCEL),
                    title = place(IDC_IMPORT_TITLE), rightIcon = place(IDC_IMPORT_ICON2);
        dlg.resize(dlg.size() + grow);
        // Lets pending resize and layout events run before the new places are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(place(IDC_IMPORT_RECORD).size(), list.size() + grow);
        // With 200 by 120 added, Yes keeps its left edge and moves down 120, while Cancel moves
        // 200 right and 120 down.
        EXPECT_EQ(place(IDYES).topLeft(), yes.topLeft() + QPoint(0, grow.height()));
        EXPECT_EQ(place(IDCANCEL).topLeft(), cancel.topLeft() + QPoint(grow.width(), grow.height()));
        EXPECT_EQ(place(IDC_IMPORT_TITLE).width(), title.width() + grow.width()) << "the title stays centred";
        EXPECT_EQ(place(IDC_IMPORT_ICON2).topLeft(), rightIcon.topLeft() + QPoint(grow.width(), 0));
    };
    QSize left;
    EXPECT_EQ(RunDialog(overwrite,
                        [&](CDialog& dlg) {
                            check(dlg, QSize(680, 430));
                            // Read after the enlargement: a dialog of at least 680 by 430 is now
                            // at least 880 by 550, so reopening at the first size would be
                            // noticed.
                            left = dlg.size();
                            Click(dlg, IDYES);
                        }),
              IDYES);
    QSize reopened;
    // Nothing is resized in this run. Port and dialog are new, so the size has to come from
    // something that outlives both.
    RunDialog(overwrite, [&](CDialog& dlg) {
        reopened = dlg.size();
        Click(dlg, IDNO);
    });
    EXPECT_EQ(reopened, left) << "the size the user left it at";
    EXPECT_EQ(RunDialog(missing,
                        [&](CDialog& dlg) {
                            check(dlg, QSize(680, 400));
                            Click(dlg, IDCANCEL);
                        }),
              IDCANCEL);
}

TEST_F(ImportDialogsTest, TheSourceChoiceGrowsWithItsListNeverBelowItsFirstSize)
{
    ImportSourceRequest request;
    request.compTexts = QStringList{"Herren A", "Damen A"};
    request.compIds = QList<int>{1001, 1002};
    RunDialog(request, [&](CDialog& dlg) {
        const QSize first = dlg.size();
        // The size at opening is also the minimum, so the dialog can grow but not shrink below it.
        EXPECT_EQ(dlg.minimumSize(), first);
        EXPECT_GT(dlg.maximumWidth(), first.width());
        const QRect list = dlg.GetDlgItem(IDC_IMPORT_LIST)->geometry();
        const QRect ok = dlg.GetDlgItem(IDOK)->geometry();
        const QRect frame = dlg.GetDlgItem(IDC_IMPORT_TYPE_FRAME)->geometry();
        // The list takes the whole 100 by 80, the OK button moves by the same amount, and the
        // frame around the types becomes 80 taller.
        dlg.resize(first + QSize(100, 80));
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.GetDlgItem(IDC_IMPORT_LIST)->geometry().size(), list.size() + QSize(100, 80));
        EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry().topLeft(), ok.topLeft() + QPoint(100, 80));
        EXPECT_EQ(dlg.GetDlgItem(IDC_IMPORT_TYPE_FRAME)->geometry().height(), frame.height() + 80);
        Click(dlg, IDCANCEL);
    });
}

TEST_F(ImportDialogsTest, TheSourceChooserAnswersTypeEntriesAndPlayers)
{
    ImportSourceRequest request;
    request.fileName = QStringLiteral("Quelle.zorx");
    request.offerTeams = true;
    request.compTexts = QStringList{"Jungen (Vorrunde)", "\tJungen A", "\tJungen B", "Damen Einzel"};
    // Id 0 marks a group line, and the lines with a leading tab are its parts. Choosing row 0
    // therefore answers 11001 and 11002; "Damen Einzel" has no tab and stays out.
    request.compIds = QList<int>{0, 11001, 11002, 11003};
    request.classTexts = QStringList{"Jungen", "Damen"};
    request.classIds = QList<int>{12001, 12002};

    // A group line chooses its parts.
    bool okAtFirst = true;
    QString title;
    // No type is clicked here, so this run also shows that the dialog opens on the competitions.
    int result = RunDialog(request, [&](CDialog& dlg) {
        title = dlg.windowTitle();
        okAtFirst = dlg.GetDlgItem(IDOK)->isEnabled();
        ClickRow(dlg, IDC_IMPORT_LIST, 0);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(okAtFirst) << "nothing chosen yet";
    EXPECT_EQ(title, QStringLiteral("Daten importieren aus einer anderen Turnierdatei 'Quelle.zorx'"));
    EXPECT_EQ(request.dataType, int(ImportSourceRequest::Competitions));
    EXPECT_EQ(request.ids, (QList<int>{11001, 11002}));

    // Teams of a class, without their players.
    QString label;
    result = RunDialog(request, [&](CDialog& dlg) {
        // The type is clicked before the row because it changes what the list holds: row 1 is now
        // "Damen" with id 12002, no longer "\tJungen A".
        Click(dlg, IDC_IMPORT_TEAMS);
        label = dlg.GetDlgItemText(IDC_IMPORT_LIST_LABEL);
        ClickRow(dlg, IDC_IMPORT_LIST, 1);
        // The box is ticked at opening, so this one click clears it.
        Click(dlg, IDC_IMPORT_WITH_PLAYERS);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(label, QStringLiteral("Klassen:"));
    EXPECT_EQ(request.dataType, int(ImportSourceRequest::Teams));
    EXPECT_EQ(request.ids, QList<int>{12002});
    EXPECT_FALSE(request.withPlayers);

    // The configuration needs no list.
    bool listShown = true;
    result = RunDialog(request, [&](CDialog& dlg) {
        Click(dlg, IDC_IMPORT_CONFIGURATION);
        listShown = dlg.GetDlgItem(IDC_IMPORT_LIST)->isVisible();
        // Click insists on an enabled button, so this also checks that OK needs no chosen line
        // here. The request still held 12002 from the run before, and the answer has to empty it.
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(request.dataType, int(ImportSourceRequest::Configuration));
    EXPECT_TRUE(request.ids.isEmpty());
}

// The export's chooser opens with every competition chosen; the quick
// choice and a click on a line change the choice, and the purpose "delete"
// is offered only where the request says so.
TEST_F(ImportDialogsTest, TheExportChooserAnswersCompetitionsAndPurpose)
{
    XmlExportCompRequest request;
    request.compTexts = QStringList{"Herren Einzel (Vorrunde)", "Damen Doppel", "Erwachsene Mixed", "Damen Einzel"};
    // The ids differ from the row numbers, so an answer that gave rows instead of ids would be
    // caught.
    request.compIds = QList<int>{1, 3, 5, 7};
    bool deleteOffered = true;
    int result = RunDialog(request, [&](CDialog& dlg) {
        deleteOffered = dlg.GetDlgItem(IDC_XML_EXPORT_DELETE)->isEnabled();
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(deleteOffered);
    EXPECT_EQ(request.ids, (QList<int>{1, 3, 5, 7})) << "every competition at first";
    EXPECT_EQ(request.purpose, int(XmlExportCompRequest::ImportResults));

    result = RunDialog(request, [&](CDialog& dlg) {
        // Picks the lines for singles, rows 0 and 3, giving ids 1 and 7. The "(Vorrunde)" after
        // the first name does not keep it out.
        Click(dlg, IDC_XML_EXPORT_SINGLES);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(request.ids, (QList<int>{1, 7}));

    // A click on a line chooses it alone; the purpose where it is offered.
    request.offerDelete = true;
    result = RunDialog(request, [&](CDialog& dlg) {
        // All four lines are chosen at opening; a plain click on row 1 drops the others and leaves
        // id 3.
        ClickRow(dlg, IDC_XML_EXPORT_COMPS, 1);
        Click(dlg, IDC_XML_EXPORT_DELETE);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.ids, QList<int>{3});
    EXPECT_EQ(request.purpose, int(XmlExportCompRequest::DeleteResults));

    // OK without a choice closes too: the file then holds no competition.
    request.offerDelete = false;
    result = RunDialog(request, [&](CDialog& dlg) {
        auto* list = dlg.GetDlgItem<QListWidget>(IDC_XML_EXPORT_COMPS);
        Click(dlg, IDC_XML_EXPORT_DOUBLES);
        // The doubles button leaves only row 1 chosen, and a click with Ctrl held takes that row
        // out again, so nothing is left. ClickRow sends no modifier and would have kept the row
        // chosen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(request.ids.isEmpty());
}

// A mini championship (the file that offers deleting) has the singles,
// doubles and mixed buttons off; every other file has them on.
TEST_F(ImportDialogsTest, TheExportChoosersTypeButtonsAreOffInAMiniChampionship)
{
    for (const bool mini : {true, false}) {
        SCOPED_TRACE(mini ? "mini championship" : "individual or team tournament");
        XmlExportCompRequest request;
        request.compTexts = QStringList{"Jungen 10", "Mädchen 10"};
        request.compIds = QList<int>{1, 2};
        // The offer to delete is the only input that differs between the two rounds, so the state
        // of the type buttons has to follow from it.
        request.offerDelete = mini;
        QList<bool> enabled;
        // This drive presses no closing button; RunDialog then ends the dialog with IDCANCEL.
        RunDialog(request, [&](CDialog& dlg) {
            for (int id : {IDC_XML_EXPORT_SINGLES, IDC_XML_EXPORT_DOUBLES, IDC_XML_EXPORT_MIXED})
                enabled << dlg.GetDlgItem(id)->isEnabled();
            enabled << dlg.GetDlgItem(IDC_XML_EXPORT_ALL)->isEnabled();
        });
        // A mini championship gives off, off, off, on, and another file gives four times on, as
        // the button for all stays usable in both. An empty list from a drive that did not run
        // fails too.
        EXPECT_EQ(enabled, (QList<bool>{!mini, !mini, !mini, true}));
    }
}

}  // namespace
