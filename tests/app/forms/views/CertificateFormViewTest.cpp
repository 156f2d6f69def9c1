// The certificate form view in the program window: opened from the menu on
// the form the tournament names, sample values and a placed entry's values
// switched by the example view dialog (the real dialog driven by clicks and
// keys), the variable names shown instead, the competition type box loading
// the doubles form, and "Alle" naming the shown form for both types.
// ZOR_SCREENSHOT_DIR=<folder> keeps pictures of the view and the dialog.

#include "forms/certs/DocFormExampleRequest.h"
#include "forms/ui/DocFormExamViewDlg.h"
#include "forms/ui/DocumentFormView.h"

#include "ResourceIds.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "forms/ui/FormFiles.h"
#include "foundation/vocab/Kinds.h"
#include "graphics/TextObject.h"
#include "shell/ui/MainFrame.h"
#include "stringids/forms.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentBuilder.h"
#include "ui/CommandRouter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using zor::forms::CDocumentFormView;

using zortest::u;

// The data behind the expected texts. The doubles competition has a RankOffset of 4, so ranks 1
// and 2 read as places 5 and 6. Entry 201 pairs persons 1 and 3, who belong to clubs 7 and 8, so
// both names and both clubs must appear; entry 202 has no partner.
const char* const kPlacings = R"(
INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneyCity) VALUES ('12.0.0.0', 4, 'Stadtmeisterschaften', 'Bonn');
INSERT INTO Clubs (ID, Name, District, Region) VALUES (7, 'TTC Nord', 'Kreis Nord', 'Bezirk Mitte'), (8, 'TV Süd', 'Kreis Süd', 'Bezirk Süd');
INSERT INTO Persons (ID, Name, PreName, ClubID, Sex) VALUES (1, 'Adler', 'Anna', 7, 0), (2, 'Bauer', 'Berta', 7, 0), (3, 'Conrad', 'Clara', 8, 0);
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Damen', 1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, GroupCnt, Status, TourneyStage, RankOffset) VALUES
  (20, 'Damen Doppel', 'Damen Doppel', 1, 1, 0, 1, 1, 1, 4),
  (30, 'Damen Einzel', 'Damen Einzel', 1, 0, 0, 1, 1, 1, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, Rank) VALUES
  (201, 'Adler/Conrad', 20, 1, 3, 1), (202, 'Bauer', 20, 2, NULL, 2),
  (301, 'Adler, Anna', 30, 1, NULL, 1), (302, 'Conrad, Clara', 30, 3, NULL, 2);
)";

// Drives the view as a user would: forms are saved as real files, a tournament file names them,
// the view opens through its menu command, and further steps go through actions, keys and clicks.
// Answers to questions and file dialogs are scripted on the port before the action that raises
// them, and VerifyAllUsed() afterwards shows that they were asked for.
class CertificateFormView : public zortest::ProgramFixture
{
protected:
    CertificateFormView() : ProgramFixture(QSize(1280, 860)) {}

    // A form with the texts one below the other, saved as name in the forms folder.
    static QString saveForm(const QString& name, const QStringList& texts)
    {
        graphics::CDocFormDef form;
        // Y falls by 2500 for each text: -4000, -6500, -9000 and so on.
        int y = -4000;
        for (const QString& text : texts) {
            auto object = std::make_unique<graphics::CTextObject>();
            object->SetText(text);
            object->SetFontHeight(-600);
            // A box of 20 by 20 around x 10500; the first text gets 10490 to 10510 across and
            // -3990 to -4010 down.
            object->SetRect(graphics::WinRect{10500 - 10, y + 10, 10500 + 10, y - 10});
            form.Add(std::move(object));
            y -= 2500;
        }
        const QString folder = zortest::TempRoot() + QStringLiteral("/urkunden");
        // mkpath() also succeeds when the folder exists already, so several forms can be saved one
        // after the other.
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_EQ(form.SaveAs(path), graphics::CDocFormDef::kOk);
        return path;
    }
    CZorDoc* openTournament()
    {
        singles = saveForm(QStringLiteral("Einzel.urk"), {u("Urkunde"), u("$Teilnehmer"), u("$Rang"), u("$Verein")});
        doubles = saveForm(QStringLiteral("Doppel.urk"), {u("Doppel-Urkunde"), u("$Teilnehmer1"), u("$Teilnehmer2")});
        // Local copies, so that the lambda captures the two paths by value and not the fixture's
        // this.
        const QString s = singles, d = doubles;
        return openFile(zortest::TournamentBuilder(QStringLiteral("Urkunden.zorx"))
                            .Sql(QString::fromUtf8(kPlacings))
                            .Write([s, d](CZorDoc& doc) {
                                // Type 1 is the singles form and type 2 the doubles form; the team
                                // tournament further down uses number 0 instead.
                                doc.Files().SetDocFormName(s, 1);
                                doc.Files().SetDocFormName(d, 2);
                            }));
    }
    void trigger(unsigned id)
    {
        // Brings the enabled states up to date first, since triggering a disabled action does
        // nothing and the test would go on as if the command had run. The assertions below leave
        // only this helper, not the calling test.
        frame->Router()->UpdateAll();
        QAction* action = frame->Router()->Action(id);
        ASSERT_TRUE(action) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }
    CDocumentFormView* openView()
    {
        trigger(ID_VIEW_CERTIFICATE);
        QMdiSubWindow* child = frame->MdiArea()->activeSubWindow();
        if (!child)
            return nullptr;
        // The view may be the child window's own widget or lie deeper inside it, so both are
        // tried; null tells the caller that no such view was opened.
        if (auto* view = dynamic_cast<CDocumentFormView*>(child->widget()))
            return view;
        return child->findChild<CDocumentFormView*>();
    }
    // A choice in the competition type box by keys, as the user makes it
    // ("Alle" with Home, the others step by step from where the box stands).
    static void chooseType(CDocumentFormView* view, int index)
    {
        QComboBox* box = view->TypeCombo();
        box->setFocus();
        // Home reaches "Alle" in one jump. Going up from 2 step by step would pass 1 and choose
        // that type on the way.
        if (index == 0) {
            QTest::keyClick(box, Qt::Key_Home);
            QCoreApplication::processEvents();
            return;
        }
        // Counted once before any key, as each key moves the box. From 0 to 2 this makes two Down
        // keys and goes through "Einzel"; from 1 to 2 it is a single step, which matters where
        // exactly one question is scripted.
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    // The program's own example dialog, shown modally and driven by drive.
    void showExampleDialog(std::function<void(CDocFormExamViewDlg&)> drive)
    {
        // Only registers the answer; the dialog appears when the view asks for it, so this has to
        // be called before ID_FORM_EXAMPLE is triggered.
        port.AnswerDialogBy(zor::DialogName<DocFormExampleRequest>(), [this, drive](QVariantMap& data) {
            // The request arrives as a plain map. It is unpacked here, the dialog is filled from
            // it, and the result is packed back into the same map before returning.
            DocFormExampleRequest r = zor::RequestFromWire<DocFormExampleRequest>(data);
            CDocFormExamViewDlg dlg(r.doc, r.selection, frame);
            dlg.m_choice = r.Choice();
            dlg.m_pTarget = r.target;
            // Queued before DoModal() blocks, so it fires inside the dialog's own event loop. The
            // drive function has to end by closing the dialog, as DoModal() returns only then.
            QTimer::singleShot(0, &dlg, [&dlg, drive] {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
                drive(dlg);
            });
            const int result = dlg.DoModal();
            // The choice goes back only with OK. After Cancel the request keeps the values it came
            // with, and what "Übernehmen" applied has reached the view through m_pTarget.
            if (result == IDOK) {
                r.showMode = dlg.m_choice.showMode;
                r.valueSource = dlg.m_choice.valueSource;
                r.firstKey = dlg.m_choice.firstKey;
                r.secondKey = dlg.m_choice.secondKey;
            }
            zor::AnswersToWire(r, data);
            return result;
        });
    }
    static QWidget* control(CDocFormExamViewDlg& dlg, int id)
    {
        QWidget* w = dlg.GetDlgItem(id);
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static QStringList items(QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    // Full paths of the two saved forms, empty until openTournament() has run.
    QString singles;
    QString doubles;
};

TEST_F(CertificateFormView, OpensFromTheMenuAndShowsSamplesOrAPlacedEntry)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr) << "Konfiguration/Urkundenformular opens the certificate form view";
    EXPECT_TRUE(view->windowTitle().startsWith(u("Urkundenformular"))) << view->windowTitle().toStdString();
    // No type has been chosen yet, so the box stands on "Alle", and of the two named forms the
    // singles one is loaded.
    EXPECT_EQ(view->Form().GetFileName(), singles) << "\"Alle\" shows the form named for singles";
    EXPECT_EQ(view->Form().GetSize(), 4);
    ASSERT_TRUE(view->TypeCombo()->isVisible());
    EXPECT_EQ(items(view->TypeCombo()), QStringList({u("Alle"), u("Einzel"), u("Doppel/Mixed")}));
    // Samples while designing: the second place of a pair.
    EXPECT_EQ(view->Values().Value(13), u("2. Platz"));
    EXPECT_TRUE(view->Values().Value(16).contains(u(" / ")));
    picture(frame, "urkundenformular-beispiel.png");

    // "Ansicht/Beispielansicht": values of the pair that won the doubles.
    QStringList offered;
    // The checks inside run later, during the trigger below. The list is captured by reference and
    // therefore declared outside, where it is still alive then and can be read afterwards.
    showExampleDialog([this, &offered](CDocFormExamViewDlg& dlg) {
        auto* comps = qobject_cast<QComboBox*>(control(dlg, IDC_EXV_FIRST));
        auto* entries = qobject_cast<QComboBox*>(control(dlg, IDC_EXV_SECOND));
        EXPECT_FALSE(comps->isVisible()) << "the lists show only for values from the tournament";
        click(control(dlg, IDC_EXV_DATABASE));
        EXPECT_TRUE(comps->isVisible());
        EXPECT_FALSE(control(dlg, IDOK)->isEnabled()) << "OK waits for an entry";
        offered = items(comps);
        comps->setFocus();
        // The box starts without a choice, so one Down key lands on the first competition.
        QTest::keyClick(comps, Qt::Key_Down);  // "Damen Doppel"
        // The stage's offset is added to the rank: 1 + 4 gives "5." and 2 + 4 gives "6.".
        EXPECT_EQ(items(entries), QStringList({u("5. Adler/Conrad"), u("6. Bauer")}));
        entries->setFocus();
        QTest::keyClick(entries, Qt::Key_Down);
        EXPECT_TRUE(control(dlg, IDOK)->isEnabled());
        picture(&dlg, "urkunde-beispielansicht.png");
        click(control(dlg, IDOK));
    });
    trigger(ID_FORM_EXAMPLE);
    // Without this check a dialog that never opened would go unnoticed, and none of the checks
    // inside the lambda would have run.
    port.VerifyAllUsed();
    EXPECT_EQ(offered, QStringList({u("Damen Doppel"), u("Damen Einzel")}));
    EXPECT_EQ(view->ExampleChoice().valueSource, 1);
    // The key is the entry's ID in CompPlayers, not its position in the list.
    EXPECT_EQ(view->ExampleChoice().secondKey, 201);
    // Put together from the two persons, first name first, in the order of PartID1 and PartID2;
    // the entry's own name holds only the surnames.
    EXPECT_EQ(view->Values().Value(16), u("Anna Adler / Clara Conrad"));
    EXPECT_EQ(view->Values().Value(13), u("5. Platz")) << "place 1 of the stage placing from 5 on";
    EXPECT_EQ(view->Values().Value(19), u("TTC Nord / TV Süd"));
    // Maximized before the zoom command, so that the height to fit is that of the large window.
    frame->MdiArea()->activeSubWindow()->showMaximized();
    trigger(ID_FORM_ZOOM_HEIGHT);
    QTest::qWait(50);  // the fit follows the window once its layout has settled
    picture(frame, "urkundenformular-teilnehmer.png");

    // "Übernehmen" applies at once; "Simulation" brings the samples back.
    showExampleDialog([this, view](CDocFormExamViewDlg& dlg) {
        // The second opening starts from the choice made in the first one, so the lists are there
        // without a click on the database button.
        EXPECT_TRUE(control(dlg, IDC_EXV_SECOND)->isVisible()) << "the shown entry's lists";
        EXPECT_EQ(qobject_cast<QComboBox*>(control(dlg, IDC_EXV_SECOND))->currentText(), u("5. Adler/Conrad"));
        click(control(dlg, IDC_EXV_SIMULATION));
        click(control(dlg, IDC_EXV_APPLY));
        // Has to be checked in here, before Cancel: afterwards it could not be told whether the
        // button or the closing of the dialog brought the samples back.
        EXPECT_EQ(view->Values().Value(13), u("2. Platz")) << "taken over with the dialog still open";
        click(control(dlg, IDCANCEL));
    });
    trigger(ID_FORM_EXAMPLE);
    port.VerifyAllUsed();

    // "Variablennamen": the texts show the names, the values stay.
    port.AnswerDialog<DocFormExampleRequest>(IDOK, [](DocFormExampleRequest& r) { r.showMode = 1; });
    trigger(ID_FORM_EXAMPLE);
    EXPECT_FALSE(view->Settings().translateParameters);
    EXPECT_EQ(view->Values().Value(13), u("2. Platz"));
}

TEST_F(CertificateFormView, AlleNamesTheShownFormForBothTypesWithoutAQuestion)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // Two steps from "Alle", so the singles form is chosen on the way before the doubles form
    // loads.
    chooseType(view, 2);
    EXPECT_EQ(view->Selection(), 2);
    EXPECT_EQ(view->Form().GetFileName(), doubles) << "\"Doppel/Mixed\" loads the doubles form";
    EXPECT_EQ(view->Values().Value(9), u("Doppel"));
    picture(frame, "urkundenformular-doppel.png");

    // "Alle" writes the doubles form into both fields, the singles form's name replaced.
    chooseType(view, 0);
    EXPECT_EQ(view->Selection(), 0);
    EXPECT_EQ(doc->Files().GetDocFormName(1), doubles);
    EXPECT_EQ(doc->Files().GetDocFormName(2), doubles);
    // "Einzel" afterwards shows that form.
    chooseType(view, 1);
    EXPECT_EQ(view->Form().GetFileName(), doubles);
}

TEST_F(CertificateFormView, FileCommandsNameTheFormAndAMissingFormIsTold)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);

    // "Speichern unter" under "Alle" names the saved form for both types.
    const QString saved = QFileInfo(singles).absolutePath() + QStringLiteral("/Neu.urk");
    // The expected text makes sure that the answer goes to the save dialog and not to some other
    // file request.
    port.AnswerFile(saved, zortest::Expect::Text(u("Urkundenformat abspeichern")));
    trigger(ID_DF_SAVE_AS);
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(doc->Files().GetDocFormName(1), saved);
    EXPECT_EQ(doc->Files().GetDocFormName(2), saved);
    EXPECT_TRUE(view->windowTitle().endsWith(u("Neu.urk"))) << view->windowTitle().toStdString();

    // A changed form: "Neu" asks first; Cancel keeps everything.
    trigger(ID_FORM_SELECT_ALL);
    trigger(ID_FORM_DELETE);
    EXPECT_EQ(view->Form().GetSize(), 0);
    port.Answer(IDCANCEL, zortest::Expect::Text(u("wurde modifiziert")));
    trigger(ID_DF_NEW);
    port.VerifyAllUsed();
    EXPECT_EQ(doc->Files().GetDocFormName(1), saved);
    // Not saved, and the empty form names no file for either type.
    port.Answer(IDNO, zortest::Expect::Text(u("wurde modifiziert")));
    trigger(ID_DF_NEW);
    port.VerifyAllUsed();
    EXPECT_EQ(doc->Files().GetDocFormName(1), QString());
    EXPECT_EQ(doc->Files().GetDocFormName(2), QString());
    // Loaded into a separate form straight from the disk, so the result does not depend on what
    // the view holds.
    EXPECT_EQ(graphics::CDocFormDef().Load(saved), graphics::CDocFormDef::kOk) << "the saved file stays as saved";

    // The doubles form is gone: the user is told, and "Nein" keeps the former choice.
    doc->Files().SetDocFormName(doubles, 2);
    ASSERT_TRUE(QFile::remove(doubles));
    chooseType(view, 1);
    // Scripted between the two choices, because only the step from 1 to 2 meets the missing file.
    // Type 1 names no form at this point and raises no question.
    port.Answer(IDNO, zortest::Expect::Text(u("nicht gefunden")));
    chooseType(view, 2);
    port.VerifyAllUsed();
    // The box has already moved when the question comes, so the selection and the box must both be
    // back at 1.
    EXPECT_EQ(view->Selection(), 1);
    EXPECT_EQ(view->TypeCombo()->currentIndex(), 1);

    // "Druckbereich markieren" is a check item that toggles.
    frame->Router()->UpdateAll();
    QAction* mark = frame->Router()->Action(ID_DF_MARK_PRINT_AREA);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isChecked());
    trigger(ID_DF_MARK_PRINT_AREA);
    // trigger() refreshes the actions only before it runs the command, so the check mark needs
    // another update to show the new state.
    frame->Router()->UpdateAll();
    EXPECT_FALSE(view->MarksPrintArea());
    EXPECT_FALSE(mark->isChecked());
}

// The menu's open and save as offer the chosen file for a copy beside the
// tournament (17212) and make its folder the default one; a save as that
// fails leaves the form with the new name.
TEST_F(CertificateFormView, OpenAndSaveAsFromTheMenuTakeTheFormsRoad)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);
    // With a single type chosen, the commands below concern the name of type 1 only.
    chooseType(view, 1);
    QList<unsigned> questions;
    // Stands in for the real registration: it records which question would be put and reports
    // success.
    view->Files().SetRegister([&questions](QString&, unsigned question) {
        questions << question;
        return true;
    });
    const QString other = zortest::TempRoot() + QStringLiteral("/andere-urkunden");
    // This folder has to exist for the save to work; the last step relies on the opposite, a
    // subfolder that nobody creates.
    ASSERT_TRUE(QDir().mkpath(other));
    port.AnswerFile(other + QStringLiteral("/Kopie.urk"), zortest::Expect::Text(u("Urkundenformat abspeichern")));
    trigger(ID_DF_SAVE_AS);
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/Kopie.urk")));
    EXPECT_EQ(questions, QList<unsigned>{IDS_FORM_CERT_COPY_TO_FOLDER});
    EXPECT_EQ(doc->Services().Shell().GetDefaultFolder(), other);

    port.AnswerFile(doubles, zortest::Expect::Text(u("Urkundenformat öffnen")));
    trigger(ID_DF_OPEN);
    port.VerifyAllUsed();
    // last() must not be called on an empty list, so the check comes first and is fatal.
    ASSERT_FALSE(port.FileRequests().isEmpty());
    EXPECT_EQ(port.FileRequests().last().initialDir, other) << "the form's own folder";
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(questions, (QList<unsigned>{IDS_FORM_CERT_COPY_TO_FOLDER, IDS_FORM_CERT_COPY_TO_FOLDER}));
    EXPECT_EQ(doc->Services().Shell().GetDefaultFolder(), QFileInfo(doubles).absolutePath());
    EXPECT_EQ(view->Form().GetFileName(), doubles);
    EXPECT_FALSE(view->IsModified());
    EXPECT_TRUE(view->CanUndo()) << "the open can be undone";

    // The folder "fehlt" does not exist, so the file cannot be written. One message box is
    // expected, with no demand on its text, and the form carries the new name all the same.
    const QString nowhere = other + QStringLiteral("/fehlt/Neu.urk");
    port.AnswerFile(nowhere);
    port.ExpectBox(zortest::Expect());
    trigger(ID_DF_SAVE_AS);
    port.VerifyAllUsed();
    EXPECT_EQ(view->Form().GetFileName(), nowhere);
}

// A changed form without a file, saved inside the question before another
// competition type loads: the file is written and named for neither type.
TEST_F(CertificateFormView, ASaveAsInsideTheTypeQuestionNamesNoType)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);
    chooseType(view, 1);
    // Leaves the view with a form that has no file and empties the name of type 1, the starting
    // point for the question.
    trigger(ID_DF_NEW);
    ASSERT_EQ(doc->Files().GetDocFormName(1), QString());
    // Recording an undo state is enough to count as a change, so the question comes although no
    // object was touched.
    view->SaveUndoState();
    const QString saved = QFileInfo(singles).absolutePath() + QStringLiteral("/Entwurf.urk");
    port.Answer(IDYES, zortest::Expect::Text(u("wurde modifiziert")));
    // A form without a file cannot simply be saved, so "Ja" leads on to the file dialog. Both
    // answers must be scripted before the type is switched, as they are used up within that one
    // step.
    port.AnswerFile(saved, zortest::Expect::Text(u("Urkundenformat abspeichern")));
    chooseType(view, 2);
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(doc->Files().GetDocFormName(1), QString()) << "the type it was designed under";
    EXPECT_EQ(doc->Files().GetDocFormName(2), doubles) << "the type switched to";
    EXPECT_EQ(view->Selection(), 2);
    EXPECT_EQ(view->Form().GetFileName(), doubles);
}

TEST_F(CertificateFormView, APathTooLongForTheRecordIsToldAndTheFormerNameKept)
{
    CZorDoc* doc = openTournament();
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);
    chooseType(view, 1);
    QString folder = QFileInfo(singles).absolutePath();
    // Each round adds a slash and 100 letters, 303 characters in all, so even the path relative to
    // the forms folder is too long, while each single folder name stays within usual limits.
    for (char c : {'a', 'b', 'c'})
        folder += QLatin1Char('/') + QString(100, QLatin1Char(c));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString deep = folder + QStringLiteral("/Urkunde.urk");
    port.AnswerFile(deep);
    // Writing the file and entering its name are separate steps: the first succeeds, the second is
    // refused with this box.
    port.ExpectBox(zortest::Expect::Text(u("Der relative Dateiname des Urkundenformulars ist zu lang")));
    trigger(ID_DF_SAVE_AS);
    port.VerifyAllUsed();
    EXPECT_TRUE(QFile::exists(deep)) << "the form is saved";
    EXPECT_EQ(view->Form().GetFileName(), deep) << "and stays loaded";
    EXPECT_EQ(doc->Files().GetDocFormName(1), singles) << "the record keeps the former name";
}

TEST_F(CertificateFormView, ATeamTournamentHasOneFormAndTeamSamples)
{
    const QString form = saveForm(QStringLiteral("Mannschaft.urk"), {u("$Mannschaft"), u("$Spieler1")});
    CZorDoc* doc = openFile(
        zortest::TournamentBuilder(QStringLiteral("Mannschaften.zorx"))
            .Sql(u("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle) VALUES ('12.0.0.0', 3, 'Liga');"))
            .Write([form](CZorDoc& d) { d.Files().SetDocFormName(form, 0); }));
    ASSERT_NE(doc, nullptr);
    CDocumentFormView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->TypeCombo()->isVisible()) << "no competition types to choose";
    EXPECT_EQ(view->Form().GetFileName(), form);
    // The same value reads "Doppel" when the doubles type is chosen, so the samples follow the
    // kind of competition.
    EXPECT_EQ(view->Values().Value(9), u("Mannschaft"));
    EXPECT_EQ(view->Values().Value(34), u("2"));
    EXPECT_FALSE(view->Values().Value(22).isEmpty());

    // Closing the window with a changed form asks; "Ja" saves it.
    trigger(ID_FORM_SELECT_ALL);
    trigger(ID_FORM_DELETE);
    // The form already has a file, so "Ja" needs no file dialog and none is scripted.
    port.Answer(IDYES, zortest::Expect::Text(u("wurde modifiziert")));
    frame->MdiArea()->activeSubWindow()->close();
    // Lets events posted by the closing run before the port is checked and the file is read.
    QCoreApplication::processEvents();
    port.VerifyAllUsed();
    graphics::CDocFormDef reread;
    ASSERT_EQ(reread.Load(form), graphics::CDocFormDef::kOk);
    // The file began with two texts; 0 objects prove that the emptied form was written on closing.
    EXPECT_EQ(reread.GetSize(), 0);
}

}  // namespace
