// The designer's print commands on a certificate-like form (texts, lines, a
// picture): printing through the print dialog into a PDF file and the
// preview with its one page, without any printer installed. With
// ZOR_SCREENSHOT_DIR set the designer with the text's property dialog is
// saved there as form-designer-properties.png; with ZOR_KEEP_PRINTS the
// printed form is kept as PDF and PNG.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormProperties.h"

#include "ResourceIds.h"
#include "forms/props/ui/TextProperDlg.h"
#include "foundation/appbase/ZorLibApp.h"
#include "graphics/TextObject.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintRequests.h"
#include "printing/PrinterTable.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "support/PdfFiles.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "ui/CommandIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace graphics;
namespace zp = zor::printing;

// Runs the designer's print, preview and printer set-up commands on a small certificate and checks
// what they ask and what they produce. The view names its print function, and the requests raised
// by the commands carry that function's key. SetUp draws the certificate afresh for each test. A
// test queues its dialog answers in the scripted port before sending a command; lambdas given with
// the answers check or change the request. Printed output goes to a PDF named after the test,
// which is read back once the printer has been released.
class CertificateFormView : public zor::forms::CDocFormView
{
public:
    CertificateFormView() : CDocFormView(QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200) {}
    unsigned PrintFunction() const override { return zp::cmd::PrintDocumentForm; }
};

class FormPrintCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings outlive a command, as the stored skip flag in the preview test shows, so they
        // are reset before and after each test; a leftover flag would suppress a dialog another
        // test expects.
        zortest::ResetSettings();
        // A file per test: every printer made removes its file first.
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        pdf = QDir(zortest::PrintFolder(QStringLiteral("forms"))).filePath(QStringLiteral("urkunde-%1.pdf").arg(name));
        // Built here and not with the other members, because the path needs the running test's
        // name. The lambda reads the member pdf each time it is called.
        printers.emplace([this] { return pdf; });
        view.resize(760, 900);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetScaleMode(40);
        // Comes last, because the drags and clicks need an exposed window and use points that fit
        // the 40 per cent zoom.
        drawCertificate();
    }
    void TearDown() override { zortest::ResetSettings(); }
    QWidget* page() { return view.Canvas(); }
    void command(unsigned id) { ASSERT_TRUE(view.OnCmdMsg(id, 0, nullptr)) << id; }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(page(), Qt::LeftButton, {}, from);
        QTest::mouseMove(page(), to);
        QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    }
    void type(QPoint at, const QString& text)
    {
        command(ID_FORM_INSERT_TEXT);
        QTest::mouseClick(page(), Qt::LeftButton, {}, at);
        ASSERT_NE(view.InPlaceText().Editor(), nullptr);
        QTest::keyClicks(view.InPlaceText().Editor(), text);
        QTest::keyClick(view.InPlaceText().Editor(), Qt::Key_Return);
    }
    // Called from SetUp, so a fatal failure in here or in the helpers it uses keeps the test body
    // from running, though the rest of this function may still run.
    void drawCertificate()
    {
        command(ID_FORM_INSERT_RECT);
        drag(QPoint(20, 20), QPoint(316, 450));
        type(QPoint(168, 110), QStringLiteral("Urkunde"));
        type(QPoint(168, 190), QStringLiteral("Kreismeisterschaften 2026"));
        type(QPoint(168, 250), QStringLiteral("1. Platz im Herren-Einzel"));
        command(ID_FORM_INSERT_LINE);
        drag(QPoint(60, 150), QPoint(276, 150));
        command(ID_FORM_INSERT_LINE);
        drag(QPoint(60, 400), QPoint(160, 400));
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setBrush(QColor(0, 90, 180));
        p.drawEllipse(5, 5, 50, 30);
        p.end();
        const QString logo = QDir(zortest::TempRoot()).filePath(QStringLiteral("wappen.bmp"));
        ASSERT_TRUE(image.save(logo, "BMP"));
        port.AnswerFile(logo);
        command(ID_FORM_INSERT_BITMAP);
        drag(QPoint(138, 300), QPoint(198, 340));
        ASSERT_EQ(view.Form().GetSize(), 7);
    }

    // The test's own: its printer table and last preview end with it.
    zor::CProgram program;
    std::optional<zortest::PdfPrinters> printers;
    CZorLibApp app;
    zortest::ScriptedUiPort port;
    // Declared after the program, printers, app and port, so the view is built after them and
    // destroyed before them.
    CertificateFormView view;
    QString pdf;
};

TEST_F(FormPrintCommandsTest, TheFormPrintsOnOnePageThroughThePrintDialog)
{
    // The lambda sees the request as the command filled it, so the checks cover what the dialog
    // would be given: the function's key, one page and A4.
    port.AnswerDialog<zp::PrintSetupRequest>(IDOK, [](zp::PrintSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintDocumentForm"));
        EXPECT_EQ(r.pages, 1);
        EXPECT_EQ(r.paperSize, 9);
    });
    command(ID_FILE_PRINT);
    GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
    const zortest::PdfFacts facts = zortest::ReadPdf(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_FALSE(facts.landscape);
    const QString text = zortest::PdfText(pdf);
    for (const char* expected : {"Urkunde", "Kreismeisterschaften 2026", "1. Platz im Herren-Einzel"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    zortest::KeepPicture(pdf);
}

// "Drucker einrichten": the page set-up follows only a confirmed choice of the
// form's function; a reset or "Dialog vor Druckvorschau" leaves nothing chosen.
TEST_F(FormPrintCommandsTest, ThePrinterSetupRunsOnlyForAChosenFunction)
{
    struct Case
    {
        const char* what;
        // The result of the function dialog; IDCANCEL must stop the command even though a function
        // is selected.
        int answer;
        bool reset;
        bool skipAll;
        // Whether a page set-up request has to follow the function dialog.
        bool pageSetup;
    };
    const Case cases[] = {
        {"the function chosen", IDOK, false, false, true},
        {"all reset", IDOK, true, false, false},
        {"the dialog before the preview switched", IDOK, false, true, false},
        {"cancelled", IDCANCEL, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.AnswerDialog<zp::PrintFuncSelectRequest>(c.answer, [&c](zp::PrintFuncSelectRequest& r) {
            EXPECT_EQ(r.functions.size(), 1);
            // Function 0 is selected in all four cases, so the reset and skip cases show that
            // these flags win over a selected function.
            r.selected = 0;
            r.reset = c.reset;
            r.skipAll = c.skipAll;
        });
        // The second answer is queued only where the page set-up is expected. Cancelling it is
        // enough, as the test only needs to know that it was asked for.
        if (c.pageSetup)
            port.AnswerDialog<zp::PageSetupRequest>(
                IDCANCEL, [](zp::PageSetupRequest& r) { EXPECT_EQ(r.key, QStringLiteral("PrintDocumentForm")); });
        command(ID_FILE_PRINT_SETUP);
        // Checked within each turn, so an answer left over is reported for its own case and cannot
        // serve the next one.
        port.VerifyAllUsed();
    }
}

// Printing draws the form at actual size on the printer: the screen's objects keep their zoom, boxes and
// trackers (in the screen's pixels), whatever the printer measured.
TEST_F(FormPrintCommandsTest, PrintingLeavesTheScreensObjectsAsTheyWere)
{
    // Pending events and a paint are dealt with before the first snapshot, so they cannot be the
    // cause of a difference found after printing.
    QCoreApplication::processEvents();
    page()->repaint();
    struct Shown
    {
        double scale;
        WinRect rect;
        WinRect bound;
        WinRect tracker;
        bool operator==(const Shown&) const = default;
    };
    // Copies the values out of the objects, so the first list stays as it was whatever printing
    // does to them.
    const auto shown = [this] {
        QList<Shown> all;
        for (int i = 0; i < view.Form().GetSize(); ++i) {
            const CGraObject* o = view.Form().GetAt(i);
            all << Shown{o->GetScaleFactor(), o->GetRect(), o->GetBoundRect(), o->Tracker().m_rect};
        }
        return all;
    };
    const QList<Shown> before = shown();
    port.AnswerDialog<zp::PrintSetupRequest>(IDOK);
    command(ID_FILE_PRINT);
    GetZorLibApp()->SetPrinter(nullptr);
    const QList<Shown> after = shown();
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Compared exactly, without a tolerance: the zoom has to be the very same value as before,
        // not one recalculated with a rounding error.
        EXPECT_EQ(after[i].scale, before[i].scale) << "object " << i;
        EXPECT_EQ(after[i].rect, before[i].rect) << "object " << i;
        EXPECT_EQ(after[i].bound, before[i].bound) << "object " << i;
        EXPECT_EQ(after[i].tracker, before[i].tracker) << "object " << i;
    }
}

TEST_F(FormPrintCommandsTest, ThePreviewShowsTheFormsOnePage)
{
    port.AnswerDialog<zp::PageSetupRequest>(IDOK, [](zp::PageSetupRequest& r) {
        EXPECT_EQ(r.key, QStringLiteral("PrintDocumentForm"));
        // Confirmed with OK, this flag is stored with the settings; no second answer is queued for
        // the next preview.
        r.skipDialog = 1;
    });
    // Lives to the end of the test and so covers both previews. The command has to return while
    // the preview is still open, or the checks after it could not reach it.
    const zp::ModelessPreviews modeless;
    command(ID_FILE_PRINT_PREVIEW);
    zp::CZorPrintPreview* preview = zp::LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Widget()->pageCount(), 1);
    preview->RunCommand(zp::CZorPrintPreview::Close);
    // The stored skip flag: the next preview opens without the set-up dialog.
    command(ID_FILE_PRINT_PREVIEW);
    // Fetched again, since the pointer from above belongs to the preview that was closed.
    ASSERT_NE(zp::LastPreview(), nullptr);
    EXPECT_EQ(zp::LastPreview()->Widget()->pageCount(), 1);
    zp::LastPreview()->RunCommand(zp::CZorPrintPreview::Close);
}

TEST_F(FormPrintCommandsTest, TheDesignerWithTheTextsPropertyDialog)
{
    QWindow* w = view.window()->windowHandle();
    ASSERT_NE(w, nullptr);
    // Sent to the window and not to the canvas, so Qt finds the widget under the point itself; the
    // point is therefore mapped from the canvas through global to window coordinates. It is where
    // the second text was typed.
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->mapFromGlobal(page()->mapToGlobal(QPoint(168, 190))));
    auto* dlg = dynamic_cast<CTextProperDlg*>(view.Properties().Dialog());
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_strText, QStringLiteral("Kreismeisterschaften 2026"));
    const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    // The checks are done by now; what follows only makes the picture.
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    // The dialog is a window of its own: put it beside the designer.
    const QPixmap designer = view.grab();
    const QPixmap props = dlg->grab();
    // Wide enough for both pictures with a gap of 10 pixels, and as high as the taller one; the
    // grey fill shows in the gap and under the shorter one.
    QImage both(designer.width() + props.width() + 10, std::max(designer.height(), props.height()),
                QImage::Format_RGB32);
    both.fill(QColor(90, 90, 90));
    QPainter p(&both);
    p.drawPixmap(0, 0, designer);
    p.drawPixmap(designer.width() + 10, 0, props);
    p.end();
    both.save(QDir(shots).filePath(QStringLiteral("form-designer-properties.png")));
}

}  // namespace

namespace {

// The form's printer set-up opens its set-up dialog only for a chosen
// function; the general operations on all functions end the command.
TEST_F(FormPrintCommandsTest, TheSetUpCommandOpensTheSetUpOnlyForTheChosenFunction)
{
    const struct
    {
        const char* what;
        // Changes the request as a user's choice in the dialog would.
        std::function<void(zp::PrintFuncSelectRequest&)> fill;
        bool setUpAsked;
    } cases[] = {
        {"radio 0", [](zp::PrintFuncSelectRequest& r) { r.selected = 0; }, true},
        {"reset all",
         [](zp::PrintFuncSelectRequest& r) {
             // Here no function is selected beside the flag, unlike in the earlier table, where
             // function 0 stays selected.
             r.selected = -1;
             r.reset = true;
         },
         false},
        {"skip for all",
         [](zp::PrintFuncSelectRequest& r) {
             r.selected = -1;
             r.skipAll = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is confirmed with OK, so only the contents of the request decide whether the
        // set-up opens.
        port.AnswerDialog<zp::PrintFuncSelectRequest>(IDOK, c.fill);
        if (c.setUpAsked)
            port.AnswerDialog<zp::PageSetupRequest>(IDOK, [](zp::PageSetupRequest& r) {
                EXPECT_EQ(r.key, QStringLiteral("PrintDocumentForm"));
                // The set-up request also carries the function's number, so it is tied to the
                // form's function by more than the key.
                EXPECT_EQ(r.titleCommand, int(zp::cmd::PrintDocumentForm));
            });
        command(ID_FILE_PRINT_SETUP);
        port.VerifyAllUsed();
    }
}

}  // namespace
