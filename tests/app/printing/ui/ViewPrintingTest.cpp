// The view's print commands end to end: a printout with numbered pages goes
// through the preparation and the scripted print dialog into PDF files
// (checked with pdfinfo), the preview window opens and pages through
// offscreen, a missing printer gives a German message, and the dialogs set
// their controls from the option flags. ZOR_KEEP_PRINTS=<folder> keeps the
// PDF files and pictures of the windows.

#include "ResourceIds.h"
#include "kit/PrintFunctions.h"
#include "drawsheets/MatchplanConfig.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrintDialogs.h"
#include "printing/ui/PrinterParamList.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/appbase/ZorPrint.h"
#include "print/PainterCanvas.h"
#include "port/UiPort.h"
#include "support/PdfFiles.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/shell-frame.h"

#include <QComboBox>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace zor::printing;

// Pages with their number in large print; on landscape paper two pages fewer.
class CNumberedPrintout : public CZorPrint
{
public:
    explicit CNumberedPrintout(int pages) : CZorPrint(nullptr), m_pages(pages) {}
    QString GetClassName() const override { return QStringLiteral("CNumberedPrintout"); }

    // Settles the orientation before counting, because the count depends on it. With 4 pages, wide
    // set and orientation 0, the copy turns to 2 and the result is 4 - 2 = 2; with orientation 1
    // the same printout keeps its 4 pages.
    int GetPageCount(CPrintDialog*, PrinterParam* param, int) override
    {
        // The decision is made on a copy, so the caller's param still says automatic afterwards.
        // BeginPrinting() reads the same copy, which is why a run has to ask for the page count
        // before it begins.
        m_param = *param;
        if (m_param.orientation == 0 && wide) {
            // Wide pages want landscape: decide and tell the printer.
            m_param.orientation = 2;
            // The copy does not reach the printer. Without this call the pages would be counted
            // for landscape while the paper kept its old orientation.
            GetZorLibApp()->SetPrintOrientation(2);
        }
        // A printout of 1 or 2 pages would come to -1 or 0 on landscape paper; the lower bound
        // leaves one page.
        return m_param.orientation == 2 ? std::max(m_pages - 2, 1) : m_pages;
    }
    // Uses the settings GetPageCount() kept, so the page is measured in the orientation the pages
    // were counted for.
    void BeginPrinting(CDC* dc, CPrintInfo*) override { SetPrintSizes(dc, &m_param); }
    void Print(CDC* dc, CPrintInfo* info) override
    {
        // Rendering for the preview lands here just as printing does, and nothing in this class
        // empties the list. A test that wants the pages of one run clears it or compares just its
        // front.
        printed << int(info->m_nCurPage);
        // The origin carries the top margin as a negative y, and the line under the heading lies
        // at -300: positions go down the page as negative numbers.
        zor::canvas::CPainterCanvas canvas(*dc, QPoint(m_nMarginX, -m_nMarginY));
        canvas.SetFont(480, true);
        canvas.Text(0, 0, QStringLiteral("Seite %1").arg(info->m_nCurPage));
        canvas.Line(0, -300, m_sizePrint.width(), -300);
    }

    // Has an effect just while the orientation is 0; a fixed 1 or 2 wins over it. Set it before
    // the print call.
    bool wide = false;
    QList<int> printed;

private:
    int m_pages;
    // The settings of the latest GetPageCount() call, including the orientation decided there.
    PrinterParam m_param;
};

using zortest::ReadPdf;
using PdfInfo = zortest::PdfFacts;

// The tests write here under different file names, so one test's PDF is not taken for another's.
QString Folder()
{
    return zortest::PrintFolder(QStringLiteral("printing"));
}

// Gives each test a fresh program, two printers that write to a file and a scripted user
// interface. The printer source keeps a pointer to the fixture, so it must not be used after the
// test; holding its scope as a member ties the two together.
class ViewPrintingTest : public ::testing::Test
{
protected:
    // The order matters: old settings go first, then the printers are put in place, and Load()
    // comes last because the table's default printer depends on the source in force at that
    // moment.
    void SetUp() override
    {
        zortest::ResetSettings();
        usePrinters({QStringLiteral("PDF-Drucker"), QStringLiteral("Zweiter PDF")}, QStringLiteral("PDF-Drucker"));
        CPrinterParamList().Load();
    }
    // Printers that write PDF files into file.
    void usePrinters(QStringList names, QString dflt)
    {
        PrinterSource s;
        // The lambdas hold their own copies of the names, since they are called long after
        // usePrinters() has returned.
        s.names = [names] { return names; };
        s.defaultName = [dflt] { return dflt; };
        // Captures the fixture instead of the path: file is read when a printer is made, so a test
        // can set it after SetUp() has installed the source.
        s.make = [this, names](const PrinterParam& param) -> std::unique_ptr<QPrinter> {
            // A name outside the list gives no printer. This is how a printer that was removed
            // from the system is played.
            if (!names.contains(param.printerName))
                return nullptr;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(300);
            // A test that prints must have set file by now, because Qt takes an empty output name
            // as not printing to a file.
            printer->setOutputFileName(file);
            // Comes after the output is set up, so paper and orientation from the settings are
            // applied to a printer that already writes PDF.
            param.ApplyTo(*printer);
            return printer;
        };
        // emplace() destroys the scope held so far before it builds the new one, so a second
        // usePrinters() in a test replaces the source and does not stack on it.
        printers.emplace(s);
    }
    // Starts from the default settings and changes just the printer, so the function gets a
    // complete entry. The name is not checked here, which lets a test store a printer that does
    // not exist.
    void storePrinter(const QString& key, const QString& printer)
    {
        PrinterSettings s = AppPrinterTable().Default();
        s.printer = printer;
        AppPrinterTable().SetPrinterParam(key, s);
    }

    // The test's own: its printer table and last preview end with it.
    zor::CProgram program;
    // Optional so that a test can end the scope with reset() and fall back to the program's own
    // printers, or put another source in its place.
    std::optional<PrinterSourceScope> printers;
    CZorLibApp app;
    zortest::ScriptedUiPort port;
    // Where the next printer made by the source writes; set it before printing.
    QString file;
    CViewPrinting printing{nullptr, {ID_PP_PARTICIPANTS, ID_PP_RECEIPTS}};
};

// Follows a page range from the dialog to the file: 5 pages offered, 2 to 4 chosen, so 4 - 2 + 1 =
// 3 pages are printed and reported.
TEST_F(ViewPrintingTest, TheChosenPageRangePrintsJustThosePages)
{
    file = Folder() + QStringLiteral("/range.pdf");
    // A file left by an earlier run could otherwise satisfy the page count below without anything
    // having been printed.
    QFile::remove(file);
    CNumberedPrintout printout(5);
    // The lambda plays the user. It sees the request as the print command prepared it, with the
    // page count already asked from the printout, and what it writes back counts as the user's
    // choice.
    port.AnswerDialog<PrintSetupRequest>(IDOK, [](PrintSetupRequest& r) {
        EXPECT_EQ(r.pages, 5);
        EXPECT_EQ(r.paperSize, 9);
        r.orientation = 1;
        r.fromPage = 2;
        r.toPage = 4;
    });
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 3);
    // The printout gets the numbers of the whole document, so the first sheet is page 2 and is not
    // renumbered to 1.
    EXPECT_EQ(printout.printed, QList<int>({2, 3, 4}));
    const PdfInfo pdf = ReadPdf(file);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_FALSE(pdf.landscape);
}

// The printout has 4 pages and wants landscape, so GetPageCount() turns automatic into 2 and gives
// 4 - 2 = 2 pages. The dialog has to show that reduced count, and the PDF has to come out
// landscape.
TEST_F(ViewPrintingTest, AutomaticOrientationLetsThePrintoutTurnThePage)
{
    file = Folder() + QStringLiteral("/automatic.pdf");
    QFile::remove(file);
    CNumberedPrintout printout(4);
    printout.wide = true;
    port.AnswerDialog<PrintSetupRequest>(IDOK, [](PrintSetupRequest& r) {
        // Still automatic although the pages were counted for landscape, because the printout
        // changed its own copy of the settings.
        EXPECT_EQ(r.orientation, 0);
        EXPECT_EQ(r.pages, 2);
        r.fromPage = 1;
        r.toPage = 2;
    });
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 2);
    const PdfInfo pdf = ReadPdf(file);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_TRUE(pdf.landscape);
}

// Runs three attempts on one printout: the substitute declined, the substitute accepted, and no
// printer to offer. Each ends before a page is rendered, which the last check confirms for the
// three together.
TEST_F(ViewPrintingTest, AMissingPrinterAsksForTheDefaultOrSaysThereIsNone)
{
    file = Folder() + QStringLiteral("/missing.pdf");
    CNumberedPrintout printout(2);
    storePrinter(QStringLiteral("PrintParticipants"), QStringLiteral("Abgebaut"));
    port.Answer(IDNO, zortest::Expect::Text(
                          QStringLiteral("Der Drucker Abgebaut wurde nicht gefunden. Wollen Sie stattdessen den "
                                         "Standarddrucker PDF-Drucker verwenden?")));
    // No print dialog is scripted for this attempt: the declined question alone has to end it, and
    // the stored name stays as it was.
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 0);
    EXPECT_EQ(AppPrinterTable().GetPrinterParam(QStringLiteral("PrintParticipants"))->printer,
              QStringLiteral("Abgebaut"));

    // The question is answered before the dialog appears. Cancelling the dialog then shows that
    // the replacement printer is stored by the Yes itself and does not wait for a finished print.
    port.Answer(IDYES);
    port.AnswerDialog<PrintSetupRequest>(IDCANCEL);
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 0);
    EXPECT_EQ(AppPrinterTable().GetPrinterParam(QStringLiteral("PrintParticipants"))->printer,
              QStringLiteral("PDF-Drucker"));

    usePrinters({}, QString());
    // Loaded again so that the table no longer rests on the default printer of the source just
    // replaced. With no default to propose, a plain message takes the place of the question.
    CPrinterParamList().Load();
    port.ExpectBox(zortest::Expect::Id(IDS_NO_PRINTER));
    EXPECT_FALSE(printing.Preview(printout, ID_PP_PARTICIPANTS));
    EXPECT_TRUE(printout.printed.isEmpty());
}

// The system's printers (none on a build machine) always come with "PDF-Datei",
// the default when there is no other: preview and print work without a printer.
TEST_F(ViewPrintingTest, WithoutAPrinterThePdfFilePrinterPreviewsAndPrints)
{
    // Ends the fixture's source, so the following calls meet the printers the program itself
    // offers on this machine.
    printers.reset();
    CPrinterParamList().Load();
    EXPECT_TRUE(Printers().names().contains(QStringLiteral("PDF-Datei")));
    CNumberedPrintout printout(3);
    // Keeps the set-up dialogs from coming up before the preview; none is scripted for it.
    AppPrinterTable().SetSkipDialogAll(1);
    {
        // While this object lives, Preview() returns with the window open and does not wait for it
        // to close. The block ends right after the call because just the opening needs it.
        const ModelessPreviews modeless;
        ASSERT_TRUE(printing.Preview(printout, ID_PP_PARTICIPANTS));
    }
    ASSERT_NE(LastPreview(), nullptr);
    EXPECT_EQ(LastPreview()->Widget()->pageCount(), 3);
    LastPreview()->close();

    const QString target = Folder() + QStringLiteral("/pdf-file-printer.pdf");
    QFile::remove(target);
    printout.printed.clear();
    port.AnswerDialog<PrintSetupRequest>(IDOK, [](PrintSetupRequest& r) {
        // Chosen by name because a machine with real printers may have another default, and the
        // pages must not go there.
        r.printer = QStringLiteral("PDF-Datei");
        r.paperSize = 9;
    });
    // Unlike the fixture's printers, this one has no path set beforehand and asks for the target
    // file, so the answer has to be scripted before Print().
    port.AnswerFile(target);
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 3);
    EXPECT_EQ(ReadPdf(target).pages, 3);

    // Cancelling the file question prints nothing.
    port.AnswerDialog<PrintSetupRequest>(IDOK, [](PrintSetupRequest& r) { r.printer = QStringLiteral("PDF-Datei"); });
    port.AnswerFile(QString());
    EXPECT_EQ(printing.Print(printout, ID_PP_PARTICIPANTS), 0);
}

// A source without printers still offers "PDF-Datei" in the dialogs, as its default.
TEST_F(ViewPrintingTest, ThePdfFilePrinterIsOfferedAndTheDefaultWhenThereIsNoOther)
{
    // A source that lists nothing, names no default and makes no printer, so whatever the dialogs
    // offer must come from the wrapper around it.
    PrinterSource none;
    none.names = [] { return QStringList(); };
    none.defaultName = [] { return QString(); };
    none.make = [](const PrinterParam&) { return std::unique_ptr<QPrinter>(); };
    printers.emplace(WithPdfFilePrinter(none));
    CPrinterParamList().Load();
    EXPECT_EQ(AppPrinterTable().Default().printer, QStringLiteral("PDF-Datei"));
    CZorPageSetupDialog dlg(QStringLiteral("PrintParticipants"), flag::A4Portrait, ID_PP_PARTICIPANTS);
    // The settings go in before Create(), which fills the controls from them.
    dlg.m_settings = *AppPrinterTable().GetPrinterParam(QStringLiteral("PrintParticipants"));
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_PS_PRINTER)->currentText(), QStringLiteral("PDF-Datei"));

    usePrinters({QStringLiteral("PDF-Drucker")}, QStringLiteral("PDF-Drucker"));
    // Reads the source set just above and wraps it. This local scope ends before the fixture's
    // own, so the two are undone in reverse order.
    const PrinterSourceScope withPdfFile(WithPdfFilePrinter(Printers()));
    // The PDF file printer is added after the source's own printers and leaves their default
    // alone, in contrast to the empty source above.
    EXPECT_EQ(Printers().names(), QStringList({QStringLiteral("PDF-Drucker"), QStringLiteral("PDF-Datei")}));
    EXPECT_EQ(Printers().defaultName(), QStringLiteral("PDF-Drucker"));

    // The print dialog lists it beside the system's printers.
    CZorPrintSetupDialog print(QStringLiteral("PrintParticipants"), flag::A4Portrait, ID_PP_PARTICIPANTS, nullptr);
    print.m_settings = dlg.m_settings;
    ASSERT_TRUE(print.Create());
    // This local name hides the fixture's printers member for the rest of the test.
    auto* printers = print.GetDlgItem<QComboBox>(IDC_PP_PRINTER);
    // findText() gives -1 for a missing entry, so 0 or more means the printer is listed.
    EXPECT_GE(printers->findText(QStringLiteral("PDF-Datei")), 0);
    EXPECT_GE(printers->findText(QStringLiteral("PDF-Drucker")), 0);
}

// Drives the window through RunCommand() without clicks. The page goes from 1 to 2 to 5, then to
// the pair starting at 4, and back to 1.
TEST_F(ViewPrintingTest, ThePreviewOpensAndPagesThrough)
{
    file = Folder() + QStringLiteral("/preview.pdf");
    CNumberedPrintout printout(5);
    AppPrinterTable().SetSkipDialogAll(1);
    {
        const ModelessPreviews modeless;
        ASSERT_TRUE(printing.Preview(printout, ID_PP_PARTICIPANTS));
    }
    CZorPrintPreview* preview = LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Widget()->pageCount(), 5);
    EXPECT_FALSE(preview->Button(CZorPrintPreview::Previous)->isEnabled());
    if (!qEnvironmentVariableIsEmpty("ZOR_KEEP_PRINTS"))
        preview->grab().save(Folder() + QStringLiteral("/preview.png"));
    preview->RunCommand(CZorPrintPreview::Next);
    EXPECT_EQ(preview->Widget()->currentPage(), 2);
    preview->RunCommand(CZorPrintPreview::Last);
    EXPECT_EQ(preview->Widget()->currentPage(), 5);
    EXPECT_FALSE(preview->Button(CZorPrintPreview::Next)->isEnabled());
    preview->RunCommand(CZorPrintPreview::TwoPages);
    // Page 5 is the last, so a pair cannot start there; the start moves back to 5 - 2 + 1 = 4 and
    // shows pages 4 and 5.
    EXPECT_EQ(preview->Navigator().CurrentPage(), 4);
    EXPECT_EQ(preview->Widget()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    // The button works as a switch: once two pages are shown, its tip offers the way back to one.
    EXPECT_EQ(preview->Button(CZorPrintPreview::TwoPages)->toolTip(), QStringLiteral("Eine Seite anzeigen"));
    preview->RunCommand(CZorPrintPreview::First);
    EXPECT_EQ(preview->Widget()->currentPage(), 1);
    preview->RunCommand(CZorPrintPreview::Close);
    // The window is read after its own Close, so closing must hide it without destroying it on the
    // spot.
    EXPECT_FALSE(preview->isVisible());
    // Compares just the first five entries, since pages rendered again later in the test would be
    // appended to the same list.
    EXPECT_EQ(printout.printed.mid(0, 5), QList<int>({1, 2, 3, 4, 5}));
}

// The modal preview as the program opens it, closed by a click on
// "Schließen" while the event loop runs on: it used to be freed inside its own
// loop and read afterwards.
TEST_F(ViewPrintingTest, TheModalPreviewClosesByItsButton)
{
    file = Folder() + QStringLiteral("/modal-preview.pdf");
    CNumberedPrintout printout(2);
    AppPrinterTable().SetSkipDialogAll(1);
    // An ASSERT inside the timer's lambda leaves just that lambda, so this flag tells the test
    // body whether the click was reached.
    bool clicked = false;
    // Queued before the call because a modal Preview() does not return until the window closes.
    // The timer fires inside the preview's event loop, where LastPreview() already gives the
    // window.
    QTimer::singleShot(0, [&clicked] {
        CZorPrintPreview* preview = LastPreview();
        ASSERT_NE(preview, nullptr);
        QToolButton* close = preview->Button(CZorPrintPreview::Close);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        clicked = true;
        // Delivers pending deletions while Preview() is still on the stack; Qt would otherwise
        // hold them until control returns to the loop. A window handed to deleteLater() by the
        // click would be gone here, before Preview() had finished with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(printing.Preview(printout, ID_PP_PARTICIPANTS));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(LastPreview(), nullptr) << "the closed preview is gone";
}

// Checks two dialogs: one whose flags fix A4 portrait, and one that merely rules out automatic
// orientation.
TEST_F(ViewPrintingTest, TheSetUpDialogFollowsTheFlags)
{
    CZorPageSetupDialog dlg(QStringLiteral("PrintPlayerList"), flag::A4Portrait, ID_PP_PLAYER_LIST);
    dlg.m_settings = *AppPrinterTable().GetPrinterParam(QString());
    // Landscape is stored on purpose against the portrait flag. The flag has to win, and the
    // change stays in the dialog's copy of the settings.
    dlg.m_settings.orientation = 2;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Druckereinrichtung (Spielerliste drucken)"));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_PAPER)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_PS_PAPER)->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PS_PORTRAIT)->isEnabled());
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PS_PORTRAIT), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PS_LANDSCAPE), 0);
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(IDC_PS_PRINTER)->currentText(), QStringLiteral("PDF-Drucker"));
    if (!qEnvironmentVariableIsEmpty("ZOR_KEEP_PRINTS"))
        dlg.grab().save(Folder() + QStringLiteral("/pagesetup.png"));

    // With 0 as the command there is no function to name, so the title goes without the part in
    // brackets. Automatic being barred, portrait is checked in its place.
    CZorPageSetupDialog plain(QStringLiteral("PrintEntryFees"), flag::NoAutoOrientation, 0);
    plain.m_settings = *AppPrinterTable().GetPrinterParam(QString());
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Druckereinrichtung"));
    EXPECT_EQ(plain.IsDlgButtonChecked(IDC_PS_PORTRAIT), 1);
    EXPECT_FALSE(plain.GetDlgItem(IDC_PS_AUTOMATIC)->isEnabled());
    EXPECT_TRUE(plain.GetDlgItem(IDC_PS_PAPER)->isEnabled());
}

// Two functions are offered, so two radio buttons show in the order of the list and the third
// stays hidden. Afterwards the reset and skip boxes are ticked in turn to see that each undoes the
// other's state.
TEST_F(ViewPrintingTest, TheFunctionChoiceShowsOneRadioPerFunction)
{
    CPrintFuncSelectDlg dlg;
    dlg.m_functions = OfferedFunctionNames({ID_PP_PARTICIPANTS, ID_PP_PLAYER_LIST});
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem<QRadioButton>(IDC_PF_RADIO2)->text(), QStringLiteral("Spielerliste drucken"));
    // The dialog is never shown, so isVisible() would be false for every control; isVisibleTo()
    // tells whether the control would show together with the dialog.
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PF_RADIO2)->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PF_RADIO3)->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PF_RADIO1), 1);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PF_HIDE)->isEnabled());
    if (!qEnvironmentVariableIsEmpty("ZOR_KEEP_PRINTS"))
        dlg.grab().save(Folder() + QStringLiteral("/funcselect.png"));
    dlg.CheckDlgButton(IDC_PF_RESET, 1);
    // Ticking the box just sets its state. The click is notified separately so that the dialog's
    // handler runs and adjusts the other controls.
    dlg.SendNotify(IDC_PF_RESET, BN_CLICKED);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PF_RADIO1)->isEnabled());
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PF_RADIO1), 0);
    dlg.CheckDlgButton(IDC_PF_SKIP_ALL, 1);
    dlg.SendNotify(IDC_PF_SKIP_ALL, BN_CLICKED);
    // Skipping the dialogs and resetting exclude each other, so this tick clears the reset box. It
    // also opens the hide box, which was disabled at the start.
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PF_RESET), 0);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PF_HIDE)->isEnabled());
}

// The option flags decide what the set-up dialog lets the user change; a click
// on a disabled orientation button changes nothing.
TEST_F(ViewPrintingTest, TheSetUpDialogsControlsFollowTheFlagTable)
{
    // Rows can be read against each other: 0x100 selects A4, adding 0x1 locks the paper box,
    // adding 0x14 or 0x24 to that fixes portrait or landscape, and 0x8 takes automatic away.
    const struct
    {
        const char* what;
        unsigned flags;
        // In the two fixed rows this is the opposite of the expected orientation, so a dialog that
        // simply showed the stored value would fail.
        short stored;
        bool paperEnabled;
        bool a4;
        bool orientationEnabled;
        bool automaticEnabled;
        int checked;  // control id
    } cases[] = {
        {"0x115: A4 portrait fixed", 0x115, 2, false, true, false, false, IDC_PS_PORTRAIT},
        {"0x125: A4 landscape fixed", 0x125, 1, false, true, false, false, IDC_PS_LANDSCAPE},
        {"0x101: A4 fixed, orientation free", 0x101, 0, false, true, true, true, IDC_PS_AUTOMATIC},
        {"0x100: A4 chosen, paper free", 0x100, 0, true, true, true, true, IDC_PS_AUTOMATIC},
        {"0x8 with a stored automatic", 0x8, 0, true, false, true, false, IDC_PS_PORTRAIT},
        {"0: free choice keeps the stored landscape", 0, 2, true, false, true, true, IDC_PS_LANDSCAPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZorPageSetupDialog dlg(QStringLiteral("PrintPlayerList"), c.flags, 0);
        dlg.m_settings = *AppPrinterTable().GetPrinterParam(QString());
        dlg.m_settings.paperSize = 1;  // Letter stored
        dlg.m_settings.orientation = c.stored;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        auto* paper = dlg.GetDlgItem<QComboBox>(IDC_PS_PAPER);
        EXPECT_EQ(paper->isEnabled(), c.paperEnabled);
        // Compares two truth values, so the rows where the stored paper must stay also fail if A4
        // appears.
        EXPECT_EQ(paper->currentText() == QLatin1String("A4"), c.a4) << paper->currentText().toStdString();
        EXPECT_EQ(dlg.GetDlgItem(IDC_PS_PORTRAIT)->isEnabled(), c.orientationEnabled);
        EXPECT_EQ(dlg.GetDlgItem(IDC_PS_LANDSCAPE)->isEnabled(), c.orientationEnabled);
        EXPECT_EQ(dlg.GetDlgItem(IDC_PS_AUTOMATIC)->isEnabled(), c.automaticEnabled);
        for (int id : {IDC_PS_PORTRAIT, IDC_PS_LANDSCAPE, IDC_PS_AUTOMATIC})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), id == c.checked ? 1 : 0) << id;
        // Clicks an orientation that is not checked: portrait when landscape is, otherwise
        // landscape, which also serves the automatic rows. An enabled group moves its check away
        // and a disabled one keeps it.
        QTest::mouseClick(dlg.GetDlgItem(c.checked == IDC_PS_LANDSCAPE ? IDC_PS_PORTRAIT : IDC_PS_LANDSCAPE),
                          Qt::LeftButton);
        EXPECT_EQ(dlg.IsDlgButtonChecked(c.checked), c.orientationEnabled ? 0 : 1) << "after a click on the other";
        if (!qEnvironmentVariableIsEmpty("ZOR_KEEP_PRINTS"))
            dlg.grab().save(Folder() + QStringLiteral("/pagesetup-%1.png").arg(c.flags, 0, 16));
    }
}

// The tool bar driven by clicks: "Letzte Seite" with two pages shown ends on
// pages 4 and 5 of five; a one-page printout's print button prints at once
// without the print dialog (none is scripted).
TEST_F(ViewPrintingTest, ThePreviewsButtonsPageThroughAndPrintOnePageDirectly)
{
    file = Folder() + QStringLiteral("/preview-clicks.pdf");
    AppPrinterTable().SetSkipDialogAll(1);
    CNumberedPrintout five(5);
    {
        const ModelessPreviews modeless;
        ASSERT_TRUE(printing.Preview(five, ID_PP_PARTICIPANTS));
    }
    CZorPrintPreview* preview = LastPreview();
    ASSERT_NE(preview, nullptr);
    QTest::mouseClick(preview->Button(CZorPrintPreview::TwoPages), Qt::LeftButton);
    QTest::mouseClick(preview->Button(CZorPrintPreview::Last), Qt::LeftButton);
    EXPECT_EQ(preview->Navigator().CurrentPage(), 4);
    EXPECT_EQ(preview->Navigator().PagesShown(), 2);
    EXPECT_FALSE(preview->Button(CZorPrintPreview::Next)->isEnabled());
    if (!qEnvironmentVariableIsEmpty("ZOR_KEEP_PRINTS"))
        preview->grab().save(Folder() + QStringLiteral("/preview-last-two.png"));
    QTest::mouseClick(preview->Button(CZorPrintPreview::Close), Qt::LeftButton);

    CNumberedPrintout one(1);
    bool clicked = false;
    // The second window is modal, so its clicks are queued beforehand and run inside its event
    // loop.
    QTimer::singleShot(0, [&clicked] {
        CZorPrintPreview* p = LastPreview();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->Button(CZorPrintPreview::TwoPages)->isEnabled());
        QTest::mouseClick(p->Button(CZorPrintPreview::Print), Qt::LeftButton);
        clicked = true;
    });
    // Removed so that the page count read at the end can come just from the print button.
    QFile::remove(file);
    // Close is never clicked for this window, so printing from the button has to end the modal
    // preview as well, or the call would not return.
    EXPECT_TRUE(printing.Preview(one, ID_PP_PARTICIPANTS));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(port.Asked<PrintSetupRequest>().isEmpty());
    EXPECT_EQ(ReadPdf(file).pages, 1) << "printed into the printer's file";
}

// The list views set up their list after every OK of the function choice,
// the other views only for a chosen function.
TEST_F(ViewPrintingTest, TheListViewsSetUpTheirListAfterEveryChoice)
{
    const struct
    {
        const char* what;
        QList<unsigned> functions;
        const char* key;  // set up, or null
    } cases[] = {
        {"classes view", {ID_CL_PRINT}, "PrintClassesList"},
        {"clubs view", {ID_PRINT_CLUBS}, "PrintClubsList"},
        {"competitions view", {ID_CV_PRINT}, "PrintCompList"},
        {"players view", {ID_PP_PARTICIPANTS, ID_PP_RECEIPTS}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPrinterParamList().Load();  // no function set up yet
        port.AnswerDialog<PrintFuncSelectRequest>(IDOK, [](PrintFuncSelectRequest& r) {
            // No function is chosen although the dialog ends with OK. This is the case that
            // separates the list views from the players view.
            r.selected = -1;
            r.skipAll = true;
            r.hide = true;
        });
        // A page set-up is scripted just where one is expected.
        if (c.key) {
            port.AnswerDialog<PageSetupRequest>(IDOK,
                                                [&c](PageSetupRequest& r) { EXPECT_EQ(r.key, QLatin1String(c.key)); });
        }
        EXPECT_EQ(CViewPrinting(nullptr, c.functions).PrinterSetup(), c.key != nullptr);
        if (c.key) {
            EXPECT_GE(AppPrinterTable().FindKey(QLatin1String(c.key)), 0);
        }
        // Fails if a scripted dialog never opened, and does so within the row, so that a leftover
        // answer cannot serve the next one.
        port.VerifyAllUsed();
    }
}

// What one program leaves behind in printing and in the sheet layouts is its
// own: the program made next starts as the program starts, with nothing
// cleaned up between them.
TEST(ProgramPrintState, TheNextProgramStartsWithoutWhatTheLastOneLeft)
{
    zortest::ResetSettings();
    CZorLibApp app;
    zortest::ScriptedUiPort port;
    // Lives outside the programs, because the preview left open by one of the cases still refers
    // to it.
    CNumberedPrintout printout(2);
    // Turns null by itself if the end of the program deletes the window, so the delete after the
    // loop does not free it twice.
    QPointer<CZorPrintPreview> leftOpen;
    struct Case
    {
        const char* what;
        std::function<void()> leave;
        // True while the state looks as it does at program start; it is asked once before the
        // first program ends and once in the next.
        std::function<bool()> asStarted;
    };
    const Case cases[] = {
        {"the printer chosen for a function",
         [] {
             PrinterSettings s = AppPrinterTable().Default();
             s.printer = QStringLiteral("Zweiter PDF");
             AppPrinterTable().SetPrinterParam(QStringLiteral("PrintParticipants"), s);
         },
         [] { return AppPrinterTable().FindKey(QStringLiteral("PrintParticipants")) < 0; }},
        {"the preview opened last",
         [&] {
             // The printers end with this lambda, while the window opened through them stays
             // behind as the leftover to be checked.
             const zortest::PdfPrinters printers([] { return Folder() + QStringLiteral("/left-open.pdf"); });
             AppPrinterTable().SetSkipDialogAll(1);
             const ModelessPreviews modeless;
             EXPECT_TRUE(CViewPrinting(nullptr, {ID_PP_PARTICIPANTS}).Preview(printout, ID_PP_PARTICIPANTS));
             leftOpen = LastPreview();
         },
         [] { return LastPreview() == nullptr; }},
        {"the count of applied sheet layouts",
         [] {
             using P = CMatchplanParam;
             zor::drawsheets::CMatchplanConfig config(false);
             config.Open(P::kKo, 0, P::kPrinter);
             // The value is written straight into the page's parameters, so Edited() has to report
             // the change before Apply(). An empty text from Apply() means there was no error.
             config.CurrentPage().param.m_yHeight = 77;
             config.Edited();
             EXPECT_EQ(config.Apply(), QString());
         },
         [] { return zor::drawsheets::CMatchplanConfig::AppliedCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the first program before the next is made, so the two never exist
            // together.
            zor::CProgram first;
            c.leave();
            // Without this check a case whose leave() had no effect would pass for nothing.
            ASSERT_FALSE(c.asStarted()) << "the case left nothing behind";
        }
        zor::CProgram next;
        EXPECT_TRUE(c.asStarted());
    }
    delete leftOpen;
    // The plain TEST has no fixture to tidy up, and the settings must not carry over into tests
    // that run later.
    zortest::ResetSettings();
}

}  // namespace
