// A certificate-like form typed and drawn in the designer, then printed to a
// PDF: texts typed in place, lines, a frame, a bitmap. With
// ZOR_SCREENSHOT_DIR set the designer is saved there as form-designer.png;
// with ZOR_KEEP_PRINTS the printed page is kept as PDF and PNG.

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormPrint.h"

#include "ResourceIds.h"
#include "graphics/BitmapObject.h"
#include "graphics/TextObject.h"
#include "printing/ui/ViewPrinting.h"
#include "support/PdfFiles.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace graphics;
using zor::forms::CDocFormView;

class FormPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(760, 900);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetScaleMode(40);
    }
    QWidget* page() { return view.Canvas(); }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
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
        // Return must close the editor, which ends the typing before the next command is sent.
        EXPECT_EQ(view.InPlaceText().Editor(), nullptr);
    }
    QString bitmapFile()
    {
        QImage image(60, 40, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before the ellipse is drawn.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setBrush(QColor(0, 90, 180));
        p.drawEllipse(5, 5, 50, 30);
        // The painter has to finish before the image is saved.
        p.end();
        const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("logo.bmp"));
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    zortest::ScriptedUiPort port;
    CDocFormView view{QStringLiteral("ViewFormTest"), QSize(21000, 29700), 200};
};

TEST_F(FormPicture, ACertificateTypedDrawnAndPrinted)
{
    const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        view.grab().save(QDir(shots).filePath(QStringLiteral("form-empty.png")));
    }
    // The frame first: a shape is hit inside, so it lies below the texts.
    command(ID_FORM_INSERT_RECT);
    drag(QPoint(20, 20), QPoint(316, 450));
    type(QPoint(168, 120), QStringLiteral("Urkunde"));
    type(QPoint(168, 200), QStringLiteral("$Turniertitel"));
    type(QPoint(168, 260), QStringLiteral("Platz $Platz"));
    ASSERT_EQ(view.Form().GetSize(), 4);
    auto* first = dynamic_cast<CTextObject*>(view.Form().GetAt(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), QStringLiteral("Urkunde"));
    // A point is 1/72 inch and an inch is 2540 units, so 20 * 2540 / 72 = 705.6, rounded to 706.
    EXPECT_EQ(first->GetFontHeight(), -706);  // 20 pt in 0.01 mm

    command(ID_FORM_INSERT_LINE);
    drag(QPoint(60, 160), QPoint(276, 160));
    // The file answer is queued before the command, so it is ready when the file is asked for.
    port.AnswerFile(bitmapFile());
    command(ID_FORM_INSERT_BITMAP);
    ASSERT_EQ(view.Mouse().InsertMode(), kGraBitmap);
    drag(QPoint(138, 320), QPoint(198, 360));
    ASSERT_EQ(view.Form().GetSize(), 6);
    auto* bitmap = dynamic_cast<CBitmapObject*>(view.Form().GetAt(5));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetImageSize(), QSize(60, 40));

    // The point lies inside the frame as well as on the second text; focus 2 shows that the text
    // wins over frame 0.
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(168, 200));
    EXPECT_EQ(view.Form().GetFocus(), 2);
    if (!shots.isEmpty()) {
        view.grab().save(QDir(shots).filePath(QStringLiteral("form-designer.png")));
    }

    const QString pdf = QDir(zortest::PrintFolder(QStringLiteral("forms"))).filePath(QStringLiteral("formular.pdf"));
    {
        // The scope ends the printout and then the printer before the PDF is read back below.
        auto printer = zortest::PdfPrinter(pdf);
        zor::forms::CFormPrint printout(view);
        PrinterParam param;
        param.paperSize = 9;  // A4
        param.orientation = 1;
        EXPECT_EQ(zor::printing::PrintEveryPage(printout, *printer, param), 1);
    }
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, 1);
    const QString text = zortest::PdfText(pdf);
    // The names with a dollar sign are expected as typed: this printout puts no values in their
    // place.
    for (const char* expected : {"Urkunde", "$Turniertitel", "Platz $Platz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    zortest::KeepPicture(pdf);
    // Printing leaves the objects at the view's zoom.
    EXPECT_DOUBLE_EQ(view.Form().GetAt(0)->GetScaleFactor(), 0.4);
}

}  // namespace
