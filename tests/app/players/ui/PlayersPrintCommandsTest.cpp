// The players view's print commands go through the print functions: the
// participant list's print dialog (scripted) decides the pages that reach
// the printer (a PDF file here), its preview opens with the list's pages,
// and the printer set-up offers the view's print functions.

#include "ResourceIds.h"
#include "PlayersFixture.h"

#include "players/ui/PlayersPrint.h"
#include "kit/PrintFunctions.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrintDialogs.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "printing/receipts/ShippedForms.h"
#include "support/PdfFiles.h"
#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include "ui/CommandIds.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace {

using namespace playerstest;
namespace zp = zor::printing;

// Runs the external pdfinfo tool on the file and reads the number from its "Pages:" line: "Pages:
// 3" gives 3. Without such a line, as when the tool is not installed or the file does not exist,
// the result is 0, so a test that expects 1 page also fails when nothing was printed.
int PdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class PlayersPrintCommandsTest : public PlayersViewFixture
{
protected:
    // The base fixture goes first, then the output path is fixed and any PDF left there is
    // removed, because tests take the mere existence of the file as proof that something was
    // printed. The printers come last, as their callback hands out that path.
    void SetUp() override
    {
        PlayersViewFixture::SetUp();
        file = zortest::TempRoot() + QStringLiteral("/players-command.pdf");
        QFile::remove(file);
        printers.emplace([this] { return file; });
    }
    QString file;
    // Optional so that it can be built in SetUp, once the path is known. It is declared after the
    // path its callback reads, so it is destroyed before it.
    std::optional<zortest::PdfPrinters> printers;
};

TEST_F(PlayersPrintCommandsTest, TheParticipantListPrintsThePagesChosenInItsPrintDialog)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    // Scripted before the command runs, since the dialog comes up inside Execute. The callback
    // checks what the command proposes and writes the user's choice back into the same request.
    port.AnswerDialog<zp::PrintSetupRequest>(IDOK, [](zp::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintParticipants"));
        EXPECT_EQ(r.pages, 1);
        r.fromPage = 1;
        r.toPage = 1;
    });
    frame->Router()->Execute(ID_PP_PARTICIPANTS);
    EXPECT_EQ(PdfPages(file), 1);
    // The print run must also have left an entry under its key in the application's printer table;
    // a negative index would mean that there is none.
    EXPECT_GE(zp::AppPrinterTable().FindKey(QStringLiteral("PrintParticipants")), 0);
}

TEST_F(PlayersPrintCommandsTest, ThePreviewShowsTheListAndTheSetUpOffersTheViewsFunctions)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    port.AnswerDialog<zp::PageSetupRequest>(IDOK, [](zp::PageSetupRequest& r) {
        EXPECT_EQ(r.paperSize, 9);
        r.skipDialog = 1;
    });
    // Has to be alive while the command runs: the test inspects the preview after Execute has
    // returned, and then closes it itself.
    const zp::ModelessPreviews modeless;
    frame->Router()->Execute(ID_PP_PARTICIPANTS_PREVIEW);
    zp::CZorPrintPreview* preview = zp::LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Widget()->pageCount(), 1);
    preview->RunCommand(zp::CZorPrintPreview::Close);

    port.AnswerDialog<zp::PrintFuncSelectRequest>(IDOK, [](zp::PrintFuncSelectRequest& r) {
        EXPECT_TRUE(r.functions.contains(QStringLiteral("Adressliste drucken")));
        // The function is picked by its text, not by a fixed position, so reordering the list does
        // no harm. This choice decides whose page set-up comes next, which is why the following
        // request must carry the key PrintEntryFees.
        r.selected = int(r.functions.indexOf(QStringLiteral("Quittungen drucken")));
    });
    port.AnswerDialog<zp::PageSetupRequest>(IDOK, [](zp::PageSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintEntryFees"));
        r.orientation = 2;
    });
    frame->Router()->Execute(ID_FILE_PRINT_SETUP);
    // The orientation 2 set in the scripted dialog must have reached the printer table, not just
    // the request.
    EXPECT_EQ(zp::AppPrinterTable().GetPrinterParam(QStringLiteral("PrintEntryFees"))->orientation, 2);
}

TEST_F(PlayersPrintCommandsTest, ThePreviewsOfThePlayerListAndTheReceiptsOpenWithTheirPages)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    // Scripts the page set-up, runs one preview command, closes the preview and returns its page
    // count, or 0 if there is none. It uses EXPECT and a null check instead of ASSERT, because the
    // ASSERT macros return without a value and so cannot stand in a lambda that returns an int.
    auto previewOf = [&](unsigned command, const char* key) {
        SCOPED_TRACE(key);
        port.AnswerDialog<zp::PageSetupRequest>(IDOK, [key](zp::PageSetupRequest& r) {
            EXPECT_EQ(r.key, QLatin1String(key));
            r.skipDialog = 1;
        });
        const zp::ModelessPreviews modeless;
        const bool routed = frame->Router()->Execute(command);
        EXPECT_TRUE(routed);
        zp::CZorPrintPreview* preview = zp::LastPreview();
        const int pages = preview ? preview->Widget()->pageCount() : 0;
        if (preview)
            preview->RunCommand(zp::CZorPrintPreview::Close);
        return pages;
    };

    // The player list: the competition chooser first (every competition chosen).
    bool chosen = false;
    // The chooser is modal and blocks inside Execute, so the timer is queued beforehand and fires
    // in the dialog's own event loop. A failed ASSERT in here leaves only this lambda; the flag
    // lets the test body notice that the choice was never made.
    QTimer::singleShot(0, [&chosen] {
        auto* dlg = qobject_cast<CCompetitionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->SetSelection(QList<bool>(dlg->Selection().size(), true));
        chosen = true;
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_GE(previewOf(ID_PP_PLAYER_LIST_PREVIEW, "PrintPlayerList"), 1);
    EXPECT_TRUE(chosen);

    // The receipt of the selected paid person (Albers, Anna), on the tournament's receipt form.
    graphics::CDocFormDef form;
    auto text = std::make_unique<graphics::CTextObject>();
    text->SetText(QStringLiteral("Quittung für $Teilnehmer"));
    text->SetRect(graphics::WinRect{500, -1000, 9500, -1600});
    // The move hands the text object over to the form and leaves the pointer empty, so text and
    // rectangle have to be set before this line.
    form.Add(std::move(text));
    form.SetFormSize(QSize(10500, 9900));
    const QString formFile = QFileInfo(doc->GetPathName()).absolutePath() + QStringLiteral("/Quittung.qit");
    ASSERT_EQ(form.SaveAs(formFile), graphics::CDocFormDef::kOk);
    ASSERT_TRUE(doc->Files().SetFeeFormName(formFile, false));
    CRepListCtrl* list = view->GetList();
    // Index -1 addresses every row, as in a Windows list control. Clearing the whole selection
    // first leaves person 101 as the only one selected, hence the single receipt page expected
    // below.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    list->SetItemState(rowOf(view, 101), LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(previewOf(ID_PP_RECEIPTS_PREVIEW, "PrintEntryFees"), 1);
    EXPECT_FALSE(QFile::exists(file)) << "a preview prints nothing";
}

// "Dialog vor Druckvorschau nicht anzeigen" sticks: the second preview of the
// same list asks nothing (an unscripted dialog fails the test), also after the
// program's printer table was saved and read again.
TEST_F(PlayersPrintCommandsTest, ASkippedSetUpDialogStaysSkippedForTheNextPreviews)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openPlayers());
    // The program's own set-up dialog, its box ticked by a click.
    zor::QtUiPort dialogs;
    // This second port runs the real dialog. The fixture's scripted port still receives the
    // request, and its handler below counts it and passes it on here.
    RegisterPrintingDialogs(dialogs);
    int asked = 0;
    port.AnswerDialogBy(QString::fromLatin1(zp::PageSetupRequest::kDialog), [&](QVariantMap& data) {
        ++asked;
        // Queued before DoModal, which does not return until the dialog is closed; the clicks then
        // arrive while it is open.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // A point near the left edge hits the tick box itself. The default, the middle of the
            // control, may lie beyond the label, where a Qt check box ignores clicks.
            QTest::mouseClick(dlg->GetDlgItem(IDC_PS_SKIP), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
        });
        return dialogs.DoModal(QString::fromLatin1(zp::PageSetupRequest::kDialog), data);
    });
    // Round 0 shows the dialog and ticks the box, round 1 relies on the printer table in memory,
    // and round 2 on the table after it was written and read back. The counter therefore stays at
    // 1 throughout.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) {
            zp::AppPrinterTable().Save();
            zp::AppPrinterTable().Load(std::nullopt);
        }
        const zp::ModelessPreviews modeless;
        frame->Router()->Execute(ID_PP_PARTICIPANTS_PREVIEW);
        zp::CZorPrintPreview* preview = zp::LastPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Widget()->pageCount(), 1);
        preview->RunCommand(zp::CZorPrintPreview::Close);
        EXPECT_EQ(asked, 1) << "the set-up dialog came once only";
    }
}

// A chosen competition whose refresh fails (nobody entered for it) is named in
// its warning and cancels the player list: nothing is printed or shown.
TEST_F(PlayersPrintCommandsTest, AFailedRefreshOfAChosenCompetitionCancelsThePlayerList)
{
    // Adds a class with one competition of its own and no entries for it, which gives the refresh
    // a competition that it must refuse.
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        AddRow(db, "Classes", {{"ID", L(13)}, {"Name", T("Senioren")}, {"SingleCompetition", Yes()}});
        AddRow(db, "Competitions",
               {{"ID", L(23)}, {"Name", T("Senioren-Einzel")}, {"CompType", S(0)}, {"ClassID", L(13)}});
    }));
    ASSERT_TRUE(openPlayers());
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<CCompetitionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Every competition is selected, so the empty one is among them, next to those that could
        // be listed.
        dlg->SetSelection(QList<bool>(dlg->Selection().size(), true));
        QTest::mouseClick(dlg->GetDlgItem(IDOK), Qt::LeftButton);
    });
    port.Answer(IDOK, zortest::Expect::Text(QStringLiteral("'Senioren-Einzel' sind keine Teilnehmer")));
    const zp::ModelessPreviews modeless;
    // Remembered for comparison, since an earlier preview may already have set this pointer;
    // checking for null would not tell a new preview from an old one.
    zp::CZorPrintPreview* before = zp::LastPreview();
    frame->Router()->Execute(ID_PP_PLAYER_LIST_PREVIEW);
    port.VerifyAllUsed();  // no page set-up was asked
    EXPECT_EQ(zp::LastPreview(), before) << "no preview";
}

// A tournament that names no receipt form asks for one: "Nein" prints nothing; "Ja" opens the open
// dialog, and the form chosen there prints and becomes the tournament's single receipt form.
TEST_F(PlayersPrintCommandsTest, ReceiptsAskForAFormWhileTheTournamentNamesNone)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    // The shipped receipt, beside the tournament file so that no copy is asked for.
    const QString shipped = QDir(zor::printing::StockFormsFolder(QCoreApplication::applicationDirPath()))
                                .filePath(QStringLiteral("TemplateQuittung.qit"));
    const QString beside = QFileInfo(doc->GetPathName()).absolutePath() + QStringLiteral("/Quittung.qit");
    // QFile::copy refuses to overwrite, so a leftover form has to go first.
    QFile::remove(beside);
    ASSERT_TRUE(QFile::copy(shipped, beside));
    const struct
    {
        const char* name;
        int answer;          // to "Es ist kein Quittungsformular spezifiziert..."
        const char* chosen;  // in the open dialog; null: no dialog, empty: cancelled
        bool printed;
    } cases[] = {
        {"No", IDNO, nullptr, false},
        {"Yes, dialog cancelled", IDYES, "", false},
        {"Yes, a form chosen", IDYES, "form", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a tournament without a form. The case that prints must stay last,
        // because it names one and the question would not come again.
        ASSERT_TRUE(doc->Files().GetFeeFormName(false).isEmpty());
        QFile::remove(file);
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(rowOf(view, 101), LVIS_SELECTED, LVIS_SELECTED);
        port.Answer(c.answer, zortest::Expect::Id(61520));
        // Null scripts no open dialog at all, "" answers it with an empty path as a cancel does,
        // and other text stands for choosing the copied form. The word "form" is only a marker;
        // the path comes from the copy made above.
        if (c.chosen)
            port.AnswerFile(QLatin1String(c.chosen).isEmpty() ? QString() : beside);
        if (c.printed)
            port.AnswerDialog<zp::PrintSetupRequest>(
                IDOK, [](zp::PrintSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintEntryFees")); });
        frame->Router()->Execute(ID_PP_RECEIPTS);
        port.VerifyAllUsed();
        EXPECT_EQ(QFile::exists(file), c.printed);
        if (!c.printed) {
            EXPECT_TRUE(doc->Files().GetFeeFormName(false).isEmpty()) << "nothing named";
            // Without a PDF there is no text to read, so the remaining checks apply to the printed
            // case alone.
            continue;
        }
        // Line breaks and runs of spaces in the extracted text become single spaces, so a phrase
        // is found even where the layout wraps it.
        const QString text = zortest::PdfText(file).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Das Startgeld erhalten von"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Anna Albers"))) << text.toStdString();
        EXPECT_EQ(QFileInfo(doc->Files().GetFeeFormName(false)).fileName(), QStringLiteral("Quittung.qit"));
    }
}

}  // namespace
