// A list printout in the shared preview window: the classes list shows its
// pages there as it prints them. ZOR_SCREENSHOT_DIR=<folder> keeps a picture
// of the window with page 1.

#include "ResourceIds.h"
#include "competitions/classes/ClassColumns.h"
#include "kit/PrintFunctions.h"
#include "printing/PrinterTable.h"
#include "competitions/print/ui/ListPrint.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"

#include "foundation/appbase/ZorLibApp.h"
#include "support/PdfFiles.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

// Makes up a class list for the printout under test. Each row starts with one empty cell per
// column and only five are filled, so the other columns stay blank; a count of 0 gives a list
// without rows.
listprint::ListPrintData ClassRows(int count)
{
    listprint::ListPrintData d;
    d.kind = listprint::ListKind::Classes;
    // A bit mask with one bit per column index; kTtrBits is a mask already and so is not shifted.
    d.hidden = (1u << classview::Stage) | (1u << classview::Age) | classview::kTtrBits;
    // Kinds run in index order, so a cell's position in a row is also its column kind.
    for (int k = 0; k < classview::ColumnCount; ++k)
        d.kinds << k;
    for (int r = 0; r < count; ++r) {
        QStringList cells(classview::ColumnCount);
        // Padded to three digits from 000. Row 3 reads "Klasse 003", "Gruppe-3", double "1" and
        // "weiblich", as 3 % 3 is 0.
        cells[classview::Name] = QStringLiteral("Klasse %1").arg(r, 3, 10, QLatin1Char('0'));
        cells[classview::Group] = QStringLiteral("Gruppe-%1").arg(r % 4);
        cells[classview::Single] = QStringLiteral("1");
        cells[classview::Double] = r % 2 ? QStringLiteral("1") : QStringLiteral("0");
        cells[classview::Sex] = r % 3 ? QStringLiteral("männlich") : QStringLiteral("weiblich");
        d.rows << cells;
    }
    return d;
}

class ListPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        file = zortest::PrintFolder(QStringLiteral("printing")) + QStringLiteral("/list-preview.pdf");
        PrinterSource s;
        s.names = [] { return QStringList{QStringLiteral("PDF-Drucker")}; };
        s.defaultName = [] { return QStringLiteral("PDF-Drucker"); };
        // Runs only when a printer is asked for, and reads the file name from the fixture at that
        // moment. ApplyTo comes last, so whatever it sets wins over the values before it.
        s.make = [this](const PrinterParam& param) -> std::unique_ptr<QPrinter> {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(300);
            printer->setOutputFileName(file);
            param.ApplyTo(*printer);
            return printer;
        };
        // The PDF source has to be in place before the printer list is loaded.
        printers.emplace(s);
        CPrinterParamList().Load();
    }

    // The test's own: its printer table and last preview end with it.
    zor::CProgram program;
    // Optional because the source is only put together in SetUp; declared after program, it is
    // destroyed before it.
    std::optional<PrinterSourceScope> printers;
    CZorLibApp app;
    zortest::ScriptedUiPort port;
    QString file;
};

TEST_F(ListPreviewTest, TheClassListShowsItsPagesInThePreview)
{
    CClassesPrint printout(nullptr);
    printout.SetListData(ClassRows(70));
    // The port has no dialog answer scripted in this test.
    AppPrinterTable().SetSkipDialogAll(1);
    CViewPrinting printing(nullptr, {ID_CL_PRINT});
    // Kept to the end of the test: the checks below need the window after Preview has returned.
    const ModelessPreviews modeless;
    ASSERT_TRUE(printing.Preview(printout, ID_CL_PRINT));
    CZorPrintPreview* preview = LastPreview();
    ASSERT_NE(preview, nullptr);
    // 70 classes and the append row at 60 rows a page.
    EXPECT_EQ(preview->Widget()->pageCount(), 2);
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Lets pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        preview->grab().save(QDir(dir).filePath(QStringLiteral("preview-classes.png")));
    }
    preview->RunCommand(CZorPrintPreview::Close);
}

}  // namespace
