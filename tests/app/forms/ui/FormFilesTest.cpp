// The designer's form files through the file dialogs: save as and open with
// the scripted file answers, the tournament's registration of the chosen
// file, the question before unsaved changes are dropped, and damaged files,
// which are told in German and leave the shown form as it was.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormFiles.h"

#include "document/DocServices.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "port/UiPort.h"
#include "ResourceIds.h"
#include "stringids/assistant.h"
#include "stringids/dib.h"
#include "stringids/forms.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "ui/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::forms::CDocFormView;
using zor::forms::CFormFiles;
using zortest::Expect;

struct Registration
{
    QString path;
    unsigned question = 0;
};

class FormFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        dir = QDir(zortest::TempRoot()).filePath(QStringLiteral("formfiles"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        CDocServices().SetDefaultFolder(dir);
        view.resize(600, 500);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.Files().SetRegister([this](QString& path, unsigned question) {
            registered.append({path, question});
            return accept;
        });
    }
    void TearDown() override { zortest::ResetSettings(); }

    // A line as an undoable step, as the designer adds one.
    void addLine(int x)
    {
        view.SaveUndoState();
        auto line = std::make_unique<CLineObject>();
        line->InitObject(WinRect{x, -1000, x + 500, -1000}, nullptr);
        view.Form().Add(std::move(line));
    }
    QString file(const char* name) const { return QDir(dir).filePath(QString::fromUtf8(name)); }

    zortest::ScriptedUiPort port;
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
    QString dir;
    QList<Registration> registered;
    bool accept = true;
};

TEST_F(FormFilesTest, ACertificateSavedAsAndOpenedAgainIsRegisteredWithTheTournament)
{
    addLine(1000);
    addLine(3000);
    const QString saved = file("urkunde.urk");
    port.AnswerFile(saved, Expect::Id(IDS_FORM_CERT_SAVE_TITLE));
    QString path;
    ASSERT_TRUE(view.Files().SaveFormAs(path, IDS_AS_FORM_FILTER, IDS_FORM_CERT_SAVE_TITLE));
    EXPECT_EQ(path, saved);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(view.IsModified());
    EXPECT_EQ(view.Form().GetFileName(), saved);
    EXPECT_EQ(view.windowTitle(), QStringLiteral(" - urkunde.urk"));
    ASSERT_EQ(port.FileRequests().size(), 1);
    const zor::FileDialogRequest& save = port.FileRequests()[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.defaultExt, QStringLiteral("urk"));
    EXPECT_EQ(save.filter, QStringLiteral("TT-Urkunde (*.urk)|*.urk||"));
    EXPECT_EQ(save.initialDir, dir);  // a new form starts in the program's folder
    EXPECT_TRUE(save.fileName.isEmpty());
    EXPECT_TRUE(save.confirmOverwrite);
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0].question, unsigned(IDS_FORM_CERT_COPY_TO_FOLDER));

    // Changed again: opening asks first; "Nein" drops the change and loads.
    addLine(5000);
    ASSERT_EQ(view.Form().GetSize(), 3);
    port.Answer(IDNO, Expect::Id(IDS_FORM_CERT_MODIFIED));
    port.AnswerFile(saved, Expect::Id(IDS_AS_OPEN_FORM));
    path = saved;
    ASSERT_TRUE(view.Files().OpenForm(path, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
    EXPECT_EQ(view.Form().GetSize(), 2);
    EXPECT_FALSE(view.IsModified());
    const zor::FileDialogRequest& open = port.FileRequests()[1];
    EXPECT_TRUE(open.open);
    EXPECT_TRUE(open.mustExist);
    EXPECT_EQ(open.fileName, QStringLiteral("urkunde.urk"));
    EXPECT_EQ(open.initialDir, dir);
    ASSERT_EQ(registered.size(), 2);
    EXPECT_EQ(registered[1].question, unsigned(IDS_FORM_CERT_COPY_TO_FOLDER));
    // Loading is an undoable step.
    ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_UNDO, 0, nullptr));
    EXPECT_EQ(view.Form().GetSize(), 3);
}

TEST_F(FormFilesTest, AReceiptFormRefusedByTheTournamentIsNotLoaded)
{
    {
        CDocFormDef other;
        auto rect = std::make_unique<CRectangleObject>();
        rect->InitObject(WinRect{0, 0, 2000, -2000}, nullptr);
        other.Add(std::move(rect));
        ASSERT_EQ(other.SaveAs(file("quittung.qit")), 0u);
    }
    addLine(1000);
    port.Answer(IDYES, Expect::Id(IDS_FORM_RECEIPT_MODIFIED));
    // Saving a form without a file asks for one first.
    port.AnswerFile(file("alt.qit"), Expect::Id(IDS_FORM_RECEIPT_SAVE_TITLE));
    accept = false;  // the new file stays outside: saving as reports failure
    QString path;
    EXPECT_FALSE(view.Files().OpenForm(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_OPEN_TITLE));
    EXPECT_EQ(port.FileRequests().size(), 1);
    EXPECT_EQ(port.FileRequests()[0].defaultExt, QStringLiteral("qit"));
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0].question, unsigned(IDS_FORM_RECEIPT_COPY_TO_FOLDER));

    // Saved, so no question now; the tournament refuses the chosen file.
    ASSERT_FALSE(view.IsModified());
    port.AnswerFile(file("quittung.qit"), Expect::Id(IDS_FORM_RECEIPT_OPEN_TITLE));
    EXPECT_FALSE(view.Files().OpenForm(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_OPEN_TITLE));
    ASSERT_EQ(view.Form().GetSize(), 1);
    EXPECT_EQ(view.Form().GetAt(0)->GetType(), kGraLine);

    // Cancelled dialogs change nothing and say nothing.
    port.AnswerFile(QString());
    EXPECT_FALSE(view.Files().OpenForm(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_OPEN_TITLE));
    port.AnswerFile(QString());
    EXPECT_FALSE(view.Files().SaveFormAs(path, IDS_FORM_RECEIPT_FILTER, IDS_FORM_RECEIPT_SAVE_TITLE));
    EXPECT_EQ(view.Form().GetSize(), 1);
    EXPECT_EQ(registered.size(), 2);
}

TEST_F(FormFilesTest, CancellingTheSaveQuestionKeepsTheChangedForm)
{
    addLine(1000);
    port.Answer(IDCANCEL, Expect::Id(IDS_FORM_CERT_MODIFIED));
    QString path;
    EXPECT_FALSE(view.Files().OpenForm(path, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
    EXPECT_TRUE(port.FileRequests().isEmpty());
    EXPECT_TRUE(view.IsModified());

    // With a file of its own "Ja" saves into it without a dialog.
    port.AnswerFile(file("eigen.urk"));
    ASSERT_TRUE(view.Files().SaveFormAs(path, IDS_AS_FORM_FILTER, IDS_FORM_CERT_SAVE_TITLE));
    addLine(2000);
    port.Answer(IDYES, Expect::Id(IDS_FORM_CERT_MODIFIED));
    EXPECT_TRUE(view.Files().QuerySaveForm(IDS_AS_FORM_FILTER, MB_YESNO));
    EXPECT_FALSE(view.IsModified());
    CDocFormDef reread;
    ASSERT_EQ(reread.Load(file("eigen.urk")), 0u);
    EXPECT_EQ(reread.GetSize(), 2);
}

// A file that is not a whole form: a message naming it, and the form and its
// title stay as they were; the snapshot the open took before the load marks
// the form modified.
TEST_F(FormFilesTest, ADamagedFormFileIsToldAndKeepsTheShownForm)
{
    QByteArray whole;
    {
        CDocFormDef full;
        for (int i = 0; i < 4; ++i) {
            auto line = std::make_unique<CLineObject>();
            line->InitObject(WinRect{i * 1000, -500, i * 1000 + 800, -500}, nullptr);
            full.Add(std::move(line));
        }
        ASSERT_EQ(full.SaveAs(file("ganz.urk")), 0u);
        QFile f(file("ganz.urk"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    const struct
    {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"abgeschnitten.urk", whole.left(whole.size() * 2 / 3)},
        {"unsinn.urk", QByteArray("Dies ist kein Formular, sondern nur Text.\n")},
        {"leer.urk", QByteArray()},
    };
    addLine(1000);
    QString path;
    port.AnswerFile(file("eigen.urk"));
    ASSERT_TRUE(view.Files().SaveFormAs(path, IDS_AS_FORM_FILTER, IDS_FORM_CERT_SAVE_TITLE));
    const QString title = view.windowTitle();
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        QFile f(file(d.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.bytes);
        f.close();
        view.MarkSaved();
        port.AnswerFile(file(d.name));
        port.ExpectBox(Expect::Id(IDS_FORM_DAMAGED));
        EXPECT_FALSE(view.Files().OpenForm(path, IDS_AS_FORM_FILTER, IDS_AS_OPEN_FORM));
        ASSERT_FALSE(port.Boxes().isEmpty());
        EXPECT_TRUE(port.Boxes().last().text.contains(QString::fromUtf8(d.name)))
            << port.Boxes().last().text.toStdString();
        ASSERT_EQ(view.Form().GetSize(), 1);
        EXPECT_EQ(view.Form().GetAt(0)->GetType(), kGraLine);
        EXPECT_EQ(view.Form().GetFileName(), file("eigen.urk"));
        EXPECT_EQ(view.windowTitle(), title);
        EXPECT_TRUE(view.IsModified());
    }
    // Each failed load left a snapshot of the same form: undo shows it unchanged.
    ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_UNDO, 0, nullptr));
    ASSERT_EQ(view.Form().GetSize(), 1);
    EXPECT_EQ(view.Form().GetAt(0)->GetType(), kGraLine);
}

}  // namespace
