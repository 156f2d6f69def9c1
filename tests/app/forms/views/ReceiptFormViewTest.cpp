// The receipt form view in the program window: opened from the menu
// "Konfiguration/Quittungsformular...", the single receipt's form loaded with
// its own size, the club receipt's form chosen in the receipt type box, the
// example dialog showing a chosen person's values, the form size dialog, a
// form file opened (the tournament names it) and "Neu" (which forgets it),
// and the print preview of the receipt grid, which does not open for a
// receipt larger than the paper. With ZOR_SCREENSHOT_DIR set, pictures of the view
// and the example dialog are written there.

#include "foundation/vocab/UpdateHints.h"
#include "docview/ViewBase.h"
#include "forms/ui/EntryFeeExamViewDlg.h"
#include "forms/ui/EntryFeeFormPrint.h"
#include "forms/ui/EntryFeeFormView.h"
#include "forms/ui/FormCanvas.h"

#include "ResourceIds.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "forms/ui/FormFiles.h"
#include "foundation/document/HintObject.h"
#include "foundation/sets/TourneySet.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "forms/options/ui/FormSizeDlg.h"
#include "port/StringTable.h"
#include "printing/PrintRequests.h"
#include "printing/receipts/ReceiptFormFile.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "shell/ui/MainFrame.h"
#include "stringids/forms.h"
#include "stringids/playeropts.h"
#include "stringids/receipts.h"
#include "support/PdfFiles.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/ViewWindows.h"
#include "ui/CommandRouter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using zor::forms::CEntryFeeFormView;
using zortest::Expect;
namespace zp = zor::printing;

// Adler and Conrad are in "Herren", Bauer alone in "Damen", so a chosen class visibly narrows the
// list of persons. The clubs are picked for their order: by name or ID "TTC Nord" (7) precedes "TV
// Süd" (8), by city Beuel precedes Bonn, so a list sorted by place cannot be mistaken for one
// sorted by name. The IDs matter too: a test expects Conrad's 3 back as the chosen key.
const char* const kTournament = R"(
INSERT INTO Clubs (ID, Name, City) VALUES (7, 'TTC Nord', 'Bonn'), (8, 'TV Süd', 'Beuel');
INSERT INTO Classes (ID, Name, GroupCode) VALUES (1, 'Herren', 1), (2, 'Damen', 1);
INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, TTRValue, Sex, Announced) VALUES
  (1, 'Adler', 'Anton', 7, 1, 1500, 1, 1), (2, 'Bauer', 'Berta', 7, 2, 1400, 0, 1),
  (3, 'Conrad', 'Carl', 8, 1, 1300, 1, 1);
)";

// Reduces a menu text to the bare words that menu() compares: "&Öffnen...\tStrg+O" becomes
// "Öffnen". Both the top menu and each step of the item path go through it, so callers write
// neither "&" nor "...".
QString plainText(QString text)
{
    text.remove(QLatin1Char('&'));
    // The shortcut after the tab must go before the dots are looked for: with "\tStrg+O" still
    // attached the text would not end with "..." and the dots would stay.
    text = text.section(QLatin1Char('\t'), 0, 0);
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text;
}

// A radio button takes clicks on its mark and text only.
void clickRadio(QWidget* button)
{
    // A failed ASSERT leaves just this helper; the calling code runs on, and its next check on the
    // dialog fails as well.
    ASSERT_NE(button, nullptr);
    // Six pixels from the left edge at half height hits the mark. The middle of a wide button may
    // lie right of its text, where a click has no effect.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Every test begins with open(), because nameForm(), menu() and the checks work on the document
// and main window it brings up. Forms that the view shall load at its start are named before
// openView(). Dialog and file answers are queued on port before the action that needs them, since
// the action does not return until it has been answered.
class ReceiptFormViewTest : public zortest::ProgramFixture
{
protected:
    ReceiptFormViewTest() : ProgramFixture(QSize(1200, 850)) {}

    // Returns a bool instead of asserting, because the ASSERT macros can be used only in functions
    // that return void. Callers therefore write ASSERT_TRUE(open()), which also stops the test
    // before a null doc is used.
    bool open()
    {
        doc =
            openFile(zortest::TournamentBuilder(QStringLiteral("Quittungen.zorx")).Sql(QString::fromUtf8(kTournament)));
        if (!doc)
            return false;
        // The fees as the tournament form writes them.
        CTourneySet* set = doc->GetTourneySet();
        // The values are set between Edit and Update. Later checks count on the fee of 8: the
        // single receipt's sample shows "8 €", the club receipt's sample of six players "48,00 €".
        set->Edit();
        set->SetValue(set->m_EntryFeeAdults, QStringLiteral("8"));
        set->SetValue(set->m_TourneyTitle, QStringLiteral("Stadtmeisterschaften"));
        set->SetValue(set->m_TourneyCity, QStringLiteral("Bonn"));
        set->Update();
        return true;
    }
    // A form of size with one text per line, saved beside the tournament file and named for the type.
    void nameForm(const QString& name, QSize size, const QStringList& lines, bool club)
    {
        // Sizes and positions are in hundredths of a millimetre: 22000 x 10000 is a receipt of 220
        // x 100 mm. The form is saved first and named afterwards, so the tournament gets the name
        // of a file that exists.
        graphics::CDocFormDef form;
        form.SetFormSize(size);
        // Heights run downwards as negative numbers. The first line takes -1000 to -1700, the
        // second -2000 to -2700, leaving 3 mm between them; four lines end at -4700, well inside a
        // receipt 10000 high.
        int y = -1000;
        for (const QString& line : lines) {
            auto text = std::make_unique<graphics::CTextObject>();
            text->SetText(line);
            text->SetFontHeight(-450);
            text->SetRect(graphics::WinRect{500, y, size.width() - 500, y - 700});  // centred across the receipt
            form.Add(std::move(text));
            y -= 1000;
        }
        // The tournament file's own folder is used, so the stored name stays short enough for the
        // tournament to take it.
        const QString path = QFileInfo(doc->GetPathName()).absolutePath() + QLatin1Char('/') + name;
        ASSERT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        // The club flag picks which of the two names is set, and the other is left alone. A test
        // can thus name both forms by two calls in either order.
        ASSERT_TRUE(doc->Files().SetFeeFormName(path, club));
    }
    // Opens the top menu of the main window's menu bar and triggers item ("Sub/Item", without "&" and "...").
    void menu(const QString& top, const QString& item)
    {
        // Brings the commands' states up to date first, as visibility and enabling are read from
        // the actions below and could otherwise reflect an earlier moment.
        frame->Router()->UpdateAll();
        QMenu* popup = nullptr;
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu() && a->isVisible() && plainText(a->text()) == top)
                popup = a->menu();
        ASSERT_NE(popup, nullptr) << top.toStdString();
        QAction* found = nullptr;
        // Walks the path one step at a time. For "Formular/Öffnen" the first step finds the action
        // "Formular" and takes its submenu as popup, the second looks for "Öffnen" in there. A
        // final command has no submenu, so popup is null after it; a path that goes on past a
        // command fails at the check at the top of the loop.
        for (const QString& step : item.split(QLatin1Char('/'))) {
            ASSERT_NE(popup, nullptr) << item.toStdString();
            // The menu is never really shown, so its signal is sent by hand. It has to come before
            // the actions are read, since whatever is connected to it may fill or change the menu.
            emit popup->aboutToShow();
            found = nullptr;
            for (QAction* a : popup->actions())
                if (!a->isSeparator() && plainText(a->text()) == step)
                    found = a;
            ASSERT_NE(found, nullptr) << step.toStdString();
            popup = found->menu();
        }
        // Triggering a disabled action does nothing in Qt, and the test would then fail much later
        // for no visible reason. This check names the greyed item at once.
        ASSERT_TRUE(found->isEnabled()) << item.toStdString() << " is greyed";
        // The command runs inside this call, including a modal dialog it opens. A caller that
        // expects a dialog must have queued its answer or started its timer before calling menu().
        found->trigger();
        QCoreApplication::processEvents();
    }
    // An ASSERT failing in menu() returns from menu() alone, so the view is looked up in any case
    // and callers check the result for null. If the view is already open, the same one is
    // returned.
    CEntryFeeFormView* openView()
    {
        menu(QStringLiteral("Konfiguration"), QStringLiteral("Quittungsformular"));
        return doc ? doc->GetView<CEntryFeeFormView>() : nullptr;
    }
    // Indexes the tests use: 9 the participant's name, 11 the class, 12 the club, 13 the fee, 21
    // the number of players on a club receipt. An index that holds nothing gives an empty string
    // instead of failing.
    QString value(CEntryFeeFormView& view, int index) const { return view.Values().value(index); }

    // Null until open() has loaded the tournament; nameForm() and the tests use it without a
    // further check.
    CZorDoc* doc = nullptr;
};

TEST_F(ReceiptFormViewTest, TheMenuOpensTheSingleReceiptsFormWithItsSize)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(22000, 10000),
             {QStringLiteral("Quittung $Turniertitel"), QStringLiteral("Erhalten von $Teilnehmer ($Verein)"),
              QStringLiteral("Startgeld: $Startgeld"), QStringLiteral("$Ort+Datum")},
             false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // Just the part before the first " - " is compared, so whatever the title carries after it
    // does not matter.
    EXPECT_EQ(view->windowTitle().section(QStringLiteral(" - "), 0, 0), QStringLiteral("Quittungsformular"));
    // One object for each of the four lines given to nameForm(), which shows that the named file
    // was loaded and not an empty form.
    EXPECT_EQ(view->Form().GetSize(), 4);
    EXPECT_EQ(view->ReceiptSize(), QSize(22000, 10000)) << "the file brings its receipt size";
    EXPECT_EQ(view->TypeCombo()->currentText(), QStringLiteral("Einzelquittung"));
    EXPECT_TRUE(view->TypeCombo()->isVisible());
    EXPECT_EQ(value(*view, 13), QStringLiteral("8 €")) << "the sample fee is the adult fee";
    // A change hint of 0x8 leaves the document with the receipt form's sender flag added, because
    // the view is passed as its origin.
    EXPECT_EQ(doc->ModifyHint(view, 0x8), 0x8 | hint::sender::EntryFeeForm)
        << "its changes reach other computers' forms";
    // Maximizing and the scale of 75 serve the picture; the checks above do not depend on them.
    if (QMdiSubWindow* sub = zortest::SubWindowOf(view))
        sub->showMaximized();
    view->SetScaleMode(75);
    picture("receipt-form-view.png");

    // The same command again activates the open view.
    menu(QStringLiteral("Konfiguration"), QStringLiteral("Quittungsformular"));
    // The pointer is compared with the first view's: a second window, or a view closed and made
    // anew, would not be the one held here.
    EXPECT_EQ(doc->GetView<CEntryFeeFormView>(), view);
}

TEST_F(ReceiptFormViewTest, TheClubReceiptTypeLoadsItsOwnForm)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(22000, 10000), {QStringLiteral("$Teilnehmer")}, false);
    nameForm(QStringLiteral("Verein.qit"), QSize(14850, 10500),
             {QStringLiteral("$Verein"), QStringLiteral("$Spieler1"), QStringLiteral("$Anzahl Spieler")}, true);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    QComboBox* type = view->TypeCombo();
    // The type is changed by keyboard on the real box, so the whole way from the selection to the
    // loaded form is run. Without the focus the key might not reach the box as a user's would.
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->ReceiptType(), 1);
    EXPECT_EQ(view->Form().GetSize(), 3);
    EXPECT_EQ(view->ReceiptSize(), QSize(14850, 10500));
    EXPECT_EQ(value(*view, 21), QStringLiteral("6")) << "a club receipt's sample lists six";
    // 6 x 8 € = 48 €. The sum is written with two decimals, while the single receipt's fee stands
    // as the tournament has it, "8 €".
    EXPECT_EQ(value(*view, 13), QStringLiteral("48,00 €")) << "six adult fees";
    // Index 9 is a single participant's name, which a receipt for a whole club does not have.
    EXPECT_EQ(value(*view, 9), QString());

    // A club receipt without a named form starts empty, at the size the form shown had.
    QTest::keyClick(type, Qt::Key_Up);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->ReceiptType(), 0);
    // Needed for the last check: the size expected there is the one shown just before the switch.
    // With 14850 x 10500 still in place, that check would say nothing about the size being carried
    // over from the single receipt.
    ASSERT_EQ(view->ReceiptSize(), QSize(22000, 10000));
    // An empty name clears the club receipt's entry. It is done while the single type is shown, so
    // that the next switch to the club type finds no form to load.
    ASSERT_TRUE(doc->Files().SetFeeFormName(QString(), true));
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Form().GetSize(), 0);
    EXPECT_EQ(view->ReceiptSize(), QSize(22000, 10000));
}

TEST_F(ReceiptFormViewTest, AMissingFormIsToldByItsPathAndYesOpensAnother)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(22000, 10000), {QStringLiteral("$Teilnehmer")}, false);
    nameForm(QStringLiteral("Verein.qit"), QSize(14850, 10500), {QStringLiteral("$Verein")}, true);
    // Both names are fetched now, as the full paths are needed later for the message text and as
    // the answer to the file dialog.
    const QString single = doc->Files().GetFeeFormName(false);
    const QString club = doc->Files().GetFeeFormName(true);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // The file goes while the tournament still names it. That is a different case from having no
    // name at all, which gives an empty form without a question.
    ASSERT_TRUE(QFile::remove(club));
    QComboBox* type = view->TypeCombo();
    type->setFocus();

    // "Nein": the type stays as it was.
    port.Answer(IDNO, zortest::Expect::Text(QStringLiteral("Quittungsformular '%1' nicht gefunden").arg(club)));
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    EXPECT_EQ(view->ReceiptType(), 0);
    // The box had already moved to the club entry when the question came, so it has to be set back
    // along with the view's type. Checking the type alone would miss a box that shows the wrong
    // entry.
    EXPECT_EQ(type->currentIndex(), 0);

    // "Ja" runs the open command, and the type is the club receipt's whatever it opened.
    port.Answer(IDYES, zortest::Expect::Text(club));
    // The single receipt's file is chosen on purpose for the club type: it proves below that the
    // type follows the box and not the file that was opened.
    port.AnswerFile(single);
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    EXPECT_EQ(view->ReceiptType(), 1);
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(view->Form().GetFileName(), single);

    // A form hint naming the form shown changes nothing: unsaved changes stay.
    view->SaveUndoState();
    // An emptied form is easy to tell from a reloaded one: if the activation or the hint below
    // loaded the file again, the count would be back at 1.
    view->Form().DeleteAll();
    view->OnActivateView(true);
    // The hint is the view's own, so it names the form already shown. Loading on it would throw
    // away unsaved work.
    view->OnUpdate(nullptr, view->FormHint(), nullptr);
    EXPECT_EQ(view->Form().GetSize(), 0);
    EXPECT_TRUE(view->IsModified());
    view->MarkSaved();  // closing a changed form asks (ClosingAChangedFormAsksWhetherToSaveIt)
}

TEST_F(ReceiptFormViewTest, TheExampleDialogShowsAChosenPersonsValues)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500),
             {QStringLiteral("$Teilnehmer, $Klasse"), QStringLiteral("$Startgeld")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // Set once the timer's code has found the dialog. Its ASSERT leaves the lambda alone, so the
    // test itself has to look at this flag to notice that no example dialog came up.
    bool driven = false;
    // The timer is started before menu() because that call blocks while the dialog is open. It
    // fires from the dialog's own event loop and plays the user's part; the click on OK at its end
    // lets menu() return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<zor::forms::CEntryFeeExamViewDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        driven = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Beispielansicht für Quittungsformular"));
        EXPECT_FALSE(dlg->FirstList()->isVisible()) << "the lists show only for the chosen data";
        clickRadio(dlg->GetDlgItem(IDC_EXV_FROM_DATA));
        EXPECT_TRUE(dlg->FirstList()->isVisible());
        EXPECT_FALSE(dlg->GetDlgItem(IDOK)->isEnabled()) << "nothing chosen yet";
        QComboBox* classes = dlg->FirstList();
        // A single receipt is offered just the two classes of the data, without the "Alle Klassen"
        // that the club receipt has. "Damen" comes first although its ID is 2.
        ASSERT_EQ(classes->count(), 2);
        EXPECT_EQ(classes->itemText(0), QStringLiteral("Damen"));
        classes->setFocus();
        // The list starts without a choice, so the first Down selects entry 0 and the second entry
        // 1.
        QTest::keyClick(classes, Qt::Key_Down);
        QTest::keyClick(classes, Qt::Key_Down);  // "Herren"
        QComboBox* persons = dlg->SecondList();
        // The persons follow the chosen class: Adler and Conrad are in "Herren", and Bauer from
        // "Damen" is missing.
        ASSERT_EQ(persons->count(), 2);
        EXPECT_EQ(persons->itemText(0), QStringLiteral("Anton Adler (TTC Nord)"));
        EXPECT_EQ(persons->itemText(1), QStringLiteral("Carl Conrad (TV Süd)"));
        persons->setFocus();
        QTest::keyClick(persons, Qt::Key_Down);
        QTest::keyClick(persons, Qt::Key_Down);  // Conrad
        // A class alone is not enough; OK becomes available with the person chosen too.
        EXPECT_TRUE(dlg->GetDlgItem(IDOK)->isEnabled());
        picture(dlg, "receipt-example-dialog.png");
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    menu(QStringLiteral("Ansicht"), QStringLiteral("Beispielansicht"));
    ASSERT_TRUE(driven);
    // Source 1 is the choice from the tournament's data, and the second key is the ID of the
    // person chosen there, 3 for Conrad.
    EXPECT_EQ(view->ValueSource(), 1);
    EXPECT_EQ(view->SecondKey(), 3);
    EXPECT_EQ(value(*view, 9), QStringLiteral("Carl Conrad"));
    EXPECT_EQ(value(*view, 12), QStringLiteral("TV Süd"));
    EXPECT_EQ(value(*view, 11), QStringLiteral("Herren"));

    // "Variablennamen": the values stay, the texts show the names.
    QTimer::singleShot(0, [&] {
        // The dialog is a new one, yet it starts from the view's last choice.
        auto* dlg = qobject_cast<zor::forms::CEntryFeeExamViewDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->SecondList()->currentText(), QStringLiteral("Carl Conrad (TV Süd)")) << "the last choice";
        clickRadio(dlg->GetDlgItem(IDC_EXV_SHOW_NAMES));
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    menu(QStringLiteral("Ansicht"), QStringLiteral("Beispielansicht"));
    // The switch to names affects how the texts are drawn. The values behind them are still
    // Conrad's, so switching back needs no new choice.
    EXPECT_FALSE(view->Settings().translateParameters);
    EXPECT_EQ(value(*view, 9), QStringLiteral("Carl Conrad"));
}

// A club receipt's example dialog chooses clubs: "Alle Klassen" first, then every club by its place.
TEST_F(ReceiptFormViewTest, TheClubReceiptsExampleDialogOffersAllClassesAndTheirClubs)
{
    // No form is named here: the dialog depends on the receipt type, not on what the form
    // contains.
    ASSERT_TRUE(open());
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    QComboBox* type = view->TypeCombo();
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->ReceiptType(), 1);
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<zor::forms::CEntryFeeExamViewDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        driven = true;
        EXPECT_EQ(dlg->GetDlgItemText(IDC_EXV_SECOND_LABEL), QStringLiteral("Verein:"));
        EXPECT_EQ(dlg->GetDlgItemText(IDC_EXV_FROM_DATA), QStringLiteral("Aus Vereinen auswählen"));
        clickRadio(dlg->GetDlgItem(IDC_EXV_FROM_DATA));
        QComboBox* classes = dlg->FirstList();
        // "Alle Klassen" and the two classes of the data make three.
        EXPECT_EQ(classes->count(), 3);
        EXPECT_EQ(classes->itemText(0), QStringLiteral("Alle Klassen"));
        classes->setFocus();
        QTest::keyClick(classes, Qt::Key_Down);  // "Alle Klassen"
        QComboBox* clubs = dlg->SecondList();
        // With all classes chosen both clubs are listed. By name or by ID "TTC Nord" would come
        // first, so the order checked below can come just from the city.
        EXPECT_EQ(clubs->count(), 2);
        EXPECT_EQ(clubs->itemText(0), QStringLiteral("TV Süd")) << "Beuel before Bonn";
        EXPECT_EQ(clubs->itemText(1), QStringLiteral("TTC Nord"));
        // Closed whatever was found, so that a failure does not leave the dialog waiting.
        QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
    });
    menu(QStringLiteral("Ansicht"), QStringLiteral("Beispielansicht"));
    ASSERT_TRUE(driven);
}

TEST_F(ReceiptFormViewTest, OpenNamesTheFormInTheTournamentAndNewForgetsIt)
{
    ASSERT_TRUE(open());
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    graphics::CDocFormDef other;
    other.SetFormSize(QSize(22000, 10000));
    // Both texts lie on the same spot, which does not matter here: the form is merely counted and
    // measured, never looked at.
    for (const char* line : {"$Teilnehmer", "$Startgeld"}) {
        auto text = std::make_unique<graphics::CTextObject>();
        text->SetText(QString::fromLatin1(line));
        text->SetRect(graphics::WinRect{500, -1000, 21500, -1700});
        other.Add(std::move(text));
    }
    // A folder away from the tournament file, so that the opened form is not one lying beside it
    // already.
    const QString folder = zortest::TempRoot() + QStringLiteral("/andere-formulare");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Fremd.qit");
    ASSERT_EQ(other.SaveAs(path), graphics::CDocFormDef::kOk);

    port.AnswerFile(path, Expect::Text(QStringLiteral("Quittungsformular öffnen")));
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Öffnen"));
    EXPECT_EQ(view->Form().GetSize(), 2);
    EXPECT_EQ(view->ReceiptSize(), QSize(22000, 10000));
    // Canonical paths are compared because the same file can be written in more than one way, for
    // example relative to a folder or through a link.
    EXPECT_EQ(QFileInfo(doc->Files().GetFeeFormName(false)).canonicalFilePath(), QFileInfo(path).canonicalFilePath())
        << "the tournament names the opened form";
    EXPECT_TRUE(doc->Files().GetFeeFormName(true).isEmpty()) << "the club receipt's form stays as it was";

    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Neu"));
    EXPECT_EQ(view->Form().GetSize(), 0);
    EXPECT_EQ(view->ReceiptSize(), QSize(22000, 10000)) << "the emptied form keeps its receipt size";
    EXPECT_TRUE(doc->Files().GetFeeFormName(false).isEmpty());
}

// Records the hint objects of what the other views hear with the receipt form's word.
class ReceiptFormHints : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject* object) override
    {
        // Hints are combined from bits, so the receipt form's bit is tested and other traffic
        // between the views is passed over.
        if (!(hint & zp::kReceiptFormHint))
            return;
        // A hint without a name object is recorded as (-1, -1) rather than dropped, so that a
        // malformed notice shows up in the list. The cast gives null for a null object too.
        const auto* named = dynamic_cast<const CHintObject*>(object);
        heard << (named ? QPoint(int(named->name), int(named->subname)) : QPoint(-1, -1));
    }
    QList<QPoint> heard;  // (name, subname) of each hint object
};

// An opened form is told to the other views after its name was given to the
// tournament, also when the name is too long for the tournament file (told,
// and the file keeps its former name).
TEST_F(ReceiptFormViewTest, OpenTellsTheOtherViewsAlsoWhenTheNameIsTooLong)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500), {QStringLiteral("$Teilnehmer")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* what;
        QString folder;
        QSize size;
        bool tooLong;
    };
    // Three folder names of 100 characters already exceed the limit of 255 before the file name is
    // added. They are split into three because a single folder name that long would be refused by
    // common file systems.
    const QString root = zortest::TempRoot() + QStringLiteral("/quittungen-geoeffnet");
    const Case cases[] = {
        {"a name that fits", root + QStringLiteral("/kurz"), QSize(12000, 8000), false},
        {"a name too long for the tournament file",
         root + QLatin1Char('/') + QString(100, u'a') + QLatin1Char('/') + QString(100, u'b') + QLatin1Char('/') +
             QString(100, u'c'),
         QSize(13000, 9000), true},
    };
    // The two sizes differ from each other and from the first form's, so the size check proves
    // that this round's file was loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(c.folder));
        graphics::CDocFormDef form;
        form.SetFormSize(c.size);
        form.Add(std::make_unique<graphics::CTextObject>());
        const QString path = c.folder + QStringLiteral("/Quittung.qit");
        ASSERT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        // In the second round this is the name the first round stored, the short one, and it has
        // to survive the refused long name.
        const QString before = doc->Files().GetFeeFormName(false);

        // The listener lives on the stack and must be taken off the document before the round
        // ends. A failure inside menu() does not skip that, as it returns from menu() alone.
        ReceiptFormHints others;
        doc->AddView(&others);
        port.AnswerFile(path, Expect::Id(IDS_FORM_RECEIPT_OPEN_TITLE));
        if (c.tooLong)
            port.ExpectBox(Expect::Text(zor::FormatString(IDS_RV_FORM_PATH_TOO_LONG, 255)));
        menu(QStringLiteral("Datei"), QStringLiteral("Formular/Öffnen"));
        doc->RemoveView(&others);
        port.VerifyAllUsed();
        port.Clear();

        EXPECT_EQ(view->ReceiptSize(), c.size) << "the form is shown";
        // (2, 0) is the name and subname the notice of a new form carries. It is awaited in both
        // rounds: views must show the opened form even if the tournament could not store its name.
        EXPECT_EQ(others.heard.count(QPoint(2, 0)), 1) << "the other views hear of the form once";
        if (c.tooLong)
            EXPECT_EQ(doc->Files().GetFeeFormName(false), before) << "the former name kept";
        else
            EXPECT_EQ(QFileInfo(doc->Files().GetFeeFormName(false)).canonicalFilePath(),
                      QFileInfo(path).canonicalFilePath());
    }
}

// Each form command that changes what the tournament's form is tells the
// other views once, with the receipt form's word.
TEST_F(ReceiptFormViewTest, EachFormCommandIsHeardOnceByTheOtherViews)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500), {QStringLiteral("$Teilnehmer")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // Takes the place of the question whether to copy the form beside the tournament. It agrees
    // and leaves the path as it is, so no dialog interrupts the commands.
    view->Files().SetRegister([](QString&, unsigned) { return true; });
    const QString folder = QFileInfo(doc->GetPathName()).absolutePath();
    const QString other = folder + QStringLiteral("/Anders.qit");
    {
        graphics::CDocFormDef form;
        form.Add(std::make_unique<graphics::CTextObject>());
        ASSERT_EQ(form.SaveAs(other), graphics::CDocFormDef::kOk);
    }
    struct Case
    {
        const char* item;
        QString file;  // answered in the file dialog; empty: none asked
        bool changed;  // the form is changed first
    };
    // The order counts. "Neu" leaves a form without a file, and "Öffnen" gives it one again;
    // "Speichern" straight after "Neu" would have to ask for a file name, for which no answer is
    // queued.
    const Case cases[] = {
        {"Formular/Neu", QString(), false},
        {"Formular/Öffnen", other, false},
        {"Formular/Speichern", QString(), true},
        {"Formular/Speichern unter", folder + QStringLiteral("/Kopie.qit"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Taking an undo state stands for a change here, without touching any object of the form.
        if (c.changed)
            view->SaveUndoState();
        if (!c.file.isEmpty())
            port.AnswerFile(c.file);
        ReceiptFormHints others;
        doc->AddView(&others);
        menu(QStringLiteral("Datei"), QString::fromUtf8(c.item));
        doc->RemoveView(&others);
        port.VerifyAllUsed();
        port.Clear();
        // The whole list is compared, so a second notice or one with other numbers fails as well
        // as a missing one.
        EXPECT_EQ(others.heard, QList<QPoint>{QPoint(2, 0)});
        EXPECT_FALSE(view->IsModified());
    }
}

// The menu's open and save as: the dialog starts at the form's own folder and
// name, the chosen file is offered for a copy beside the tournament (17213)
// and its folder becomes the default one; a save as that fails leaves the
// form with the new name; a changed form, even an emptied one, is asked about.
TEST_F(ReceiptFormViewTest, OpenAndSaveAsFromTheMenuTakeTheFormsRoad)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500), {QStringLiteral("$Teilnehmer")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // Read before another form is opened, because the dialog's starting folder and name are
    // checked against the form that was shown until then.
    const QString own = view->Form().GetFileName();
    ASSERT_FALSE(own.isEmpty());
    QList<unsigned> questions;
    // Keeps the number of each question and agrees without changing the path, so the chosen file
    // itself is opened or saved and the list tells how often was asked.
    view->Files().SetRegister([&questions](QString&, unsigned question) {
        questions << question;
        return true;
    });
    const QString other = zortest::TempRoot() + QStringLiteral("/fremde-quittungen");
    ASSERT_TRUE(QDir().mkpath(other));
    graphics::CDocFormDef foreign;
    foreign.SetFormSize(QSize(10000, 7000));
    foreign.Add(std::make_unique<graphics::CTextObject>());
    ASSERT_EQ(foreign.SaveAs(other + QStringLiteral("/Fremd.qit")), graphics::CDocFormDef::kOk);

    port.AnswerFile(other + QStringLiteral("/Fremd.qit"), Expect::Text(QStringLiteral("Quittungsformular öffnen")));
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Öffnen"));
    port.VerifyAllUsed();
    ASSERT_FALSE(port.FileRequests().isEmpty());
    EXPECT_EQ(port.FileRequests().last().initialDir, QFileInfo(own).absolutePath());
    EXPECT_EQ(port.FileRequests().last().fileName, QFileInfo(own).fileName());
    EXPECT_EQ(questions, QList<unsigned>{IDS_FORM_RECEIPT_COPY_TO_FOLDER});
    // The folder of the chosen file, not the tournament's, is the default from now on; the save
    // below moves it on to the third folder.
    EXPECT_EQ(doc->Services().Shell().GetDefaultFolder(), other);
    EXPECT_EQ(view->ReceiptSize(), QSize(10000, 7000));

    const QString third = zortest::TempRoot() + QStringLiteral("/dritte-quittungen");
    ASSERT_TRUE(QDir().mkpath(third));
    port.AnswerFile(third + QStringLiteral("/Kopie.qit"),
                    Expect::Text(QStringLiteral("Quittungsformular abspeichern")));
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Speichern unter"));
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(third + QStringLiteral("/Kopie.qit")));
    // Saving under a new name asks the same question as opening did, so the list holds the number
    // twice.
    EXPECT_EQ(questions, (QList<unsigned>{IDS_FORM_RECEIPT_COPY_TO_FOLDER, IDS_FORM_RECEIPT_COPY_TO_FOLDER}));
    EXPECT_EQ(doc->Services().Shell().GetDefaultFolder(), third);

    // A save as that cannot write: told, and the form keeps the new name.
    const QString nowhere = third + QStringLiteral("/fehlt/Neu.qit");
    // The folder "fehlt" is never created, which makes writing fail on any system without playing
    // with access rights.
    port.AnswerFile(nowhere);
    port.ExpectBox(Expect());
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Speichern unter"));
    port.VerifyAllUsed();
    EXPECT_EQ(view->Form().GetFileName(), nowhere);

    // An emptied form is a changed form: open asks first, Abbrechen keeps it.
    view->SaveUndoState();
    view->Form().DeleteAll();
    // No file answer is queued with it: after "Abbrechen" the open command has to end without
    // showing its file dialog.
    port.Answer(IDCANCEL, Expect::Id(IDS_FORM_RECEIPT_MODIFIED));
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Öffnen"));
    port.VerifyAllUsed();
    EXPECT_EQ(view->Form().GetSize(), 0);
    view->MarkSaved();  // closing a changed form asks (ClosingAChangedFormAsksWhetherToSaveIt)
}

TEST_F(ReceiptFormViewTest, TheFormSizeDialogChangesTheReceiptAndUndoBringsItBack)
{
    ASSERT_TRUE(open());
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ReceiptSize(), QSize(14850, 10500)) << "no form named: the default receipt";
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<CFormSizeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // The fields take whole millimetres: 220 and 100 become 22000 and 10000 in the form's
        // units. The old text is selected first so that typing replaces it instead of adding to
        // it.
        for (auto [id, text] : {std::pair{IDC_FS_WIDTH, "220"}, std::pair{IDC_FS_HEIGHT, "100"}}) {
            auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id));
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    menu(QStringLiteral("Bearbeiten"), QStringLiteral("Formulargröße"));
    EXPECT_EQ(view->ReceiptSize(), QSize(22000, 10000));
    // The size is held by the view and by the form it saves; both have to follow the dialog.
    EXPECT_EQ(view->Form().GetFormSize(), QSize(22000, 10000));
    menu(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    // Undo restores the receipt's size along with the form's contents, here back to the default.
    EXPECT_EQ(view->ReceiptSize(), QSize(14850, 10500));
    view->MarkSaved();  // closing a changed form, even an empty one, asks (ClosingAChangedFormAsksWhetherToSaveIt)
}

TEST_F(ReceiptFormViewTest, ThePreviewShowsTheGridAndATooLargeReceiptNone)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500), {QStringLiteral("Quittung für $Teilnehmer")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    const QString pdf = zortest::PrintFolder(QStringLiteral("receiptform")) + QStringLiteral("/receipt-form.pdf");
    const zortest::PdfPrinters printers([pdf] { return pdf; });
    // Opens the preview by its menu command and returns its page count, or 0 if none came up. The
    // page setup is answered in the first call alone: that answer sets skipDialog, and the second
    // call queues none.
    auto preview = [&](bool askSetup) -> int {
        if (askSetup)
            port.AnswerDialog<zp::PageSetupRequest>(IDOK, [](zp::PageSetupRequest& r) {
                EXPECT_EQ(r.key, QStringLiteral("PrintEntryFeeForm"));
                r.skipDialog = 1;
            });
        // While this object lives the preview does not block, so menu() returns with it open and
        // its pages can be counted.
        const zp::ModelessPreviews modeless;
        menu(QStringLiteral("Datei"), QStringLiteral("Druckvorschau des Formulars"));
        zp::CZorPrintPreview* shown = zp::LastPreview();
        const int pages = shown ? shown->Widget()->pageCount() : 0;
        // The count is taken before closing, as the preview must not be used afterwards.
        if (shown)
            shown->RunCommand(zp::CZorPrintPreview::Close);
        // Qt does not delete objects marked for later deletion in a plain processEvents() call, so
        // this is done explicitly. The closed preview is then gone before the next call asks for
        // the last one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pages;
    };
    EXPECT_EQ(preview(true), 1);
    ASSERT_NE(view, nullptr);

    // 30 x 30 cm fits A4 neither way: the message, and no preview.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<CFormSizeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // 300 mm is more than A4's longer side of 297 mm, so turning the sheet does not help
        // either.
        for (int id : {IDC_FS_WIDTH, IDC_FS_HEIGHT}) {
            auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id));
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("300"));
        }
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    menu(QStringLiteral("Bearbeiten"), QStringLiteral("Formulargröße"));
    ASSERT_EQ(view->ReceiptSize(), QSize(30000, 30000));
    port.ExpectBox(Expect::Id(IDS_PO_PAPER_TOO_SMALL));
    EXPECT_EQ(preview(false), 0);
    // The changed size is not kept: closing the window asks first.
    port.Answer(IDNO, Expect::Id(IDS_FORM_RECEIPT_MODIFIED));
    // Closing inside the test makes the question come while its answer is queued; left to the
    // fixture's end it would come after the check that all answers were used.
    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
}

// The receipt form's messages under their numbers, the paper's message shared with the match
// sheets and referee papers.
TEST(ReceiptFormMessages, EachTextIsUnderItsNumber)
{
    // The texts are compared as stored, placeholders included. These are of several kinds ("%s",
    // "%1", "%d"), and the code that fills them in relies on each staying as it is.
    const struct
    {
        unsigned id;
        unsigned number;
        const char* text;
    } rows[] = {
        {IDS_PO_PAPER_TOO_SMALL, 17105, "Das Papierformat ist für das Drucken von %s zu klein."},
        {IDS_PO_RECEIPTS, 17137, "Quittungen"},
        {IDS_RV_FORM_NOT_FOUND, 17131,
         "Quittungsformular '%1' nicht gefunden. Wollen Sie ein anderes Quittungsformular öffnen?"},
        {IDS_RV_FORM_PATH_TOO_LONG, 17132,
         "Der relative Dateiname des Quittungsformulars ist zu lang. Weil er mehr als %d Zeichen hat, kann er nicht "
         "in die Turnierdatei eingetragen werden."},
        {IDS_FORM_RECEIPT_MODIFIED, 17286,
         "Das aktuelle Quittungsformular wurde modifiziert. Wollen Sie es speichern?"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.id, r.number) << r.text;
        // Loads by the plain number, not the constant, so a text moved to another number is
        // noticed even if the constant moved with it.
        EXPECT_EQ(zor::LoadString(r.number), QString::fromUtf8(r.text)) << r.number;
    }
    EXPECT_EQ(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(IDS_PO_RECEIPTS)),
              QStringLiteral("Das Papierformat ist für das Drucken von Quittungen zu klein."));
}

TEST_F(ReceiptFormViewTest, TheFormPrintsItsGridOnATurnedSheet)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500),
             {QStringLiteral("Quittung für $Teilnehmer"), QStringLiteral("Betrag: $Startgeld")}, false);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    const QString pdf = zortest::PrintFolder(QStringLiteral("receiptform")) + QStringLiteral("/receipt-form-page.pdf");
    auto printer = zortest::PdfPrinter(pdf);
    zor::forms::CEntryFeeFormPrint printout(*view);
    PrinterParam a4;
    // Paper size 9 is A4 in the Windows numbering. The lengths are in tenths of a millimetre, ten
    // times coarser than the form's units: 2100 here is 21000 there.
    a4.paperSize = 9;
    a4.paperWidth = 2100;
    a4.paperLength = 2970;
    ASSERT_EQ(zp::PrintEveryPage(printout, *printer, a4, 1), 1);
    zortest::KeepPicture(pdf);
    // Turned, the sheet is 29700 x 21000: 29700 / 14850 = 2 across and 21000 / 10500 = 2 down,
    // four receipts. Upright, 21000 / 14850 gives 1 across and 29700 / 10500 gives 2 down, just
    // two, so the turned sheet is taken.
    EXPECT_EQ(printout.Grid(), (zp::FormGrid{2, 2}));
    EXPECT_TRUE(zortest::ReadPdf(pdf).landscape);
    const QString text = zortest::PdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Quittung für")), 1) << "the form once, in the first cell";
    EXPECT_TRUE(text.contains(QStringLiteral("Betrag: 8 €"))) << text.toStdString();
}

// Closing the window of a changed form asks "Ja"/"Nein" (no "Abbrechen": the
// window goes either way); "Ja" saves the form, "Nein" leaves the file alone.
// A changed form without a file, saved when the type is switched: the file is
// written and named for neither type (the question only saves).
TEST_F(ReceiptFormViewTest, AFormSavedOnATypeSwitchIsNamedForNoType)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Verein.qit"), QSize(14850, 10500), {QStringLiteral("$Verein")}, true);
    const QString club = doc->Files().GetFeeFormName(true);
    CEntryFeeFormView* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ReceiptType(), 0);
    view->Files().SetRegister([](QString&, unsigned) { return true; });
    // Besides emptying the form this clears the single receipt's name in the tournament, which is
    // why the check at the end expects it to be still empty.
    menu(QStringLiteral("Datei"), QStringLiteral("Formular/Neu"));
    ASSERT_TRUE(view->Form().GetFileName().isEmpty()) << "a new form has no file";
    view->SaveUndoState();
    auto text = std::make_unique<graphics::CTextObject>();
    text->SetText(QStringLiteral("$Teilnehmer"));
    text->SetRect(graphics::WinRect{500, -1000, 5000, -1700});
    view->Form().Add(std::move(text));
    ASSERT_TRUE(view->IsModified());

    const QString saved = QFileInfo(doc->GetPathName()).absolutePath() + QStringLiteral("/Einzel-neu.qit");
    port.Answer(IDYES, Expect::Id(IDS_FORM_RECEIPT_MODIFIED));
    // With no file of its own the form cannot be saved directly, so "Ja" leads on to the file
    // dialog. Both answers are queued before the key is pressed, because both are asked during the
    // switch.
    port.AnswerFile(saved, Expect::Text(QStringLiteral("Quittungsformular abspeichern")));
    QComboBox* type = view->TypeCombo();
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    EXPECT_EQ(view->ReceiptType(), 1);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(doc->Files().GetFeeFormName(false).isEmpty()) << "the single receipts still have none";
    EXPECT_EQ(doc->Files().GetFeeFormName(true), club) << "the club receipts keep theirs";
    EXPECT_EQ(view->Form().GetSize(), 1) << "the club receipts' form shown";
}

TEST_F(ReceiptFormViewTest, ClosingAChangedFormAsksWhetherToSaveIt)
{
    ASSERT_TRUE(open());
    nameForm(QStringLiteral("Einzel.qit"), QSize(14850, 10500),
             {QStringLiteral("Quittung"), QStringLiteral("$Teilnehmer")}, false);
    const QString path = doc->Files().GetFeeFormName(false);
    // Reads the file anew at each call and ignores the view, so it tells what was really written
    // to disk.
    auto firstRect = [&path] {
        graphics::CDocFormDef form;
        EXPECT_EQ(form.Load(path), graphics::CDocFormDef::kOk);
        return form.GetSize() > 0 ? form.GetAt(0)->GetRect() : graphics::WinRect{};
    };
    struct Case
    {
        int answer;
        bool saved;
    };
    // "Nein" comes first and leaves the file untouched. Each round opens the view again, as the
    // round before has closed it.
    for (const Case& c : {Case{IDNO, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Ja" : "Nein");
        CEntryFeeFormView* view = openView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Form().GetSize(), 2);
        const graphics::WinRect before = firstRect();
        menu(QStringLiteral("Bearbeiten"), QStringLiteral("Alles selektieren"));
        view->Canvas()->setFocus();
        // The arrow key moves the selected texts, hence the selection and the canvas focus before
        // it. It is a change made the way a user makes it, through the canvas.
        QTest::keyClick(view->Canvas(), Qt::Key_Right);
        ASSERT_NE(view->Form().GetAt(0)->GetRect(), before) << "the arrow key moved the texts";

        port.Answer(c.answer, Expect::Id(IDS_FORM_RECEIPT_MODIFIED));
        ASSERT_NE(zortest::SubWindowOf(view), nullptr);
        // Listening begins after the change and ends after the window has closed, so the list
        // covers the closing alone.
        ReceiptFormHints others;
        doc->AddView(&others);
        zortest::CloseViewWindow(view);
        doc->RemoveView(&others);
        port.VerifyAllUsed();
        EXPECT_TRUE(others.heard.isEmpty()) << "the question saves and tells no other view";
        ASSERT_FALSE(port.Boxes().isEmpty());
        // The mask strips icon and default button from the box type, leaving the set of buttons to
        // compare.
        EXPECT_EQ(port.Boxes().last().type & MB_TYPEMASK, unsigned(MB_YESNO));
        EXPECT_EQ(doc->GetView<CEntryFeeFormView>(), nullptr) << "the window is gone";
        // Holds both ways: after "Nein" the file has to be as before, after "Ja" it must contain
        // the moved text.
        EXPECT_EQ(firstRect() != before, c.saved);
        // Empties the recorded boxes, so that the last box in the next round is that round's own.
        port.Clear();
    }
}

}  // namespace
