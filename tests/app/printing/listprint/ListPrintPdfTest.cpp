// The list printouts printed through their printing steps into PDF files:
// pages as the row height predicts, hidden columns left out, automatic
// orientation, rows in list order, a too small paper refused. Then the
// classes and competitions views' print commands on the application's
// printer. ZOR_KEEP_PRINTS=<folder> keeps the PDF files and a PNG of page 1.

#include "app/document/DocTestUtil.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "competitions/classes/ClassColumns.h"
#include "competitions/classes/ui/ClassesView.h"
#include "competitions/view/CompViewColumns.h"
#include "competitions/view/ui/CompetitionsView.h"
#include "competitions/view/ui/CompetitionsViewCommands.h"
#include "printing/PrintRequests.h"
#include "competitions/print/ui/ListPrint.h"
#include "printing/ui/PrinterParamList.h"
#include "kit/ShellCommandIds.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "stringids/shell-frame.h"
#include "foundation/appbase/ZorLibApp.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "support/PdfFiles.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using zortest::KeepPicture;
using zortest::PdfFacts;
using zortest::PdfPrinter;
using zortest::PdfText;
using zortest::ReadPdf;

using namespace listprint;
namespace zp = zor::printing;

QString PrintFolder()
{
    return zortest::PrintFolder(QStringLiteral("listprints"));
}

// Paper sizes are in tenths of a millimetre, so 2100 x 2970 stands for a sheet of 210 x 297 mm.
// With DMORIENT_AUTO the printout picks the orientation by the width its columns need; the two
// fixed values are kept even when the columns are too wide.
PrinterParam A4(short orientation)
{
    PrinterParam p;
    p.paperSize = DMPAPER_A4;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

// Classes named "Klasse 000" ... in reverse order, so that list order is not name order.
ListPrintData ClassRows(int count, unsigned hidden)
{
    ListPrintData d;
    d.kind = ListKind::Classes;
    d.hidden = hidden;
    // The kinds run from 0 in the order of the column constants, so a cell's index in its row is
    // also its column's kind. Hidden columns are listed and filled too; the mask alone takes them
    // out of the print.
    for (int k = 0; k < classview::ColumnCount; ++k)
        d.kinds << k;
    for (int r = 0; r < count; ++r) {
        QStringList cells(classview::ColumnCount);
        // With a count of 120, row 0 is "Klasse 119" and row 119 is "Klasse 000". The padding to
        // three digits keeps one name from being the beginning of another, so a text search for a
        // name cannot hit a different row.
        cells[classview::Name] = QStringLiteral("Klasse %1").arg(count - 1 - r, 3, 10, QLatin1Char('0'));
        cells[classview::Group] = QStringLiteral("Gruppe-%1").arg(r);
        cells[classview::Single] = QStringLiteral("1");
        cells[classview::Double] = r % 2 ? QStringLiteral("1") : QStringLiteral("0");
        cells[classview::Sex] = QStringLiteral("männlich");
        d.rows << cells;
    }
    return d;
}

// The classes view's standard set: without stage, age and the TTR pair (1590 wide, upright).
constexpr unsigned kStandardHidden = (1u << classview::Stage) | (1u << classview::Age) | classview::kTtrBits;

class ListPrintPdf : public ::testing::Test
{
protected:
    // Prints through the real printing steps into a file of the print folder and gives back the
    // number of pages. The path stays in the member file, where the tests read it afterwards; each
    // call replaces it, so a test must check one file before it prints the next.
    int print(CListPrint& printout, const QString& name, const PrinterParam& param = A4(DMORIENT_AUTO))
    {
        file = QDir(PrintFolder()).filePath(name);
        printer = PdfPrinter(file);
        const int pages = PrintListTo(printout, *printer, param);
        printer.reset();  // finishes the file
        // Comes after the reset, because the PDF is complete once its printer is gone.
        KeepPicture(file);
        return pages;
    }
    // Takes the message boxes of a print; a test that expects one has to announce it before it
    // calls print().
    zortest::ScriptedUiPort port;
    std::unique_ptr<QPrinter> printer;
    QString file;
};

// (2770 - 340) / 40 is 60.75, cut to 60 whole rows. So 120 rows fill two pages to the last row,
// and a single row more must open a third: the two lists test both sides of that limit.
TEST_F(ListPrintPdf, ClassListPagesFollowTheRowHeight)
{
    CClassesPrint printout(nullptr);
    printout.SetListData(ClassRows(120, kStandardHidden));
    // 120 rows and the append row; A4 upright prints (2770 - 340) / 40 = 60 rows a page.
    EXPECT_EQ(print(printout, QStringLiteral("classes-120.pdf")), 2);
    EXPECT_EQ(printout.GetRowsPerPage(), 60);
    const PdfFacts facts = ReadPdf(file);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_FALSE(facts.landscape);

    // The second list goes through the same printout object, so nothing of the first list's paging
    // may remain.
    printout.Clear();
    printout.SetListData(ClassRows(121, kStandardHidden));
    EXPECT_EQ(print(printout, QStringLiteral("classes-121.pdf")), 3);
    EXPECT_EQ(ReadPdf(file).pages, 3);
    EXPECT_EQ(printout.GetClassName(), QStringLiteral("CClassesPrint"));
}

TEST_F(ListPrintPdf, RowsAppearInListOrder)
{
    CClassesPrint printout(nullptr);
    printout.SetListData(ClassRows(120, kStandardHidden));
    ASSERT_EQ(print(printout, QStringLiteral("classes-order.pdf")), 2);
    const QString text = PdfText(file);
    // indexOf gives -1 for a missing name, which is not greater than last even at its starting
    // value. One comparison thus catches both a row that is missing and a row in the wrong place.
    int last = -1;
    for (int r = 0; r < 120; ++r) {
        // Rebuilds the names as ClassRows(120) gives them out: 119 for the first row, 0 for the
        // last.
        const QString name = QStringLiteral("Klasse %1").arg(119 - r, 3, 10, QLatin1Char('0'));
        const int at = text.indexOf(name);
        ASSERT_GT(at, last) << name.toStdString();
        last = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Turnierklassenliste")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gruppe-0")));
}

TEST_F(ListPrintPdf, HiddenColumnsAreNotPrintedAndTheWidthFollows)
{
    CClassesPrint printout(nullptr);
    // Both columns are visible in the first print and hidden in the second, so each text searched
    // for below is first shown to be there and then shown to be gone.
    const unsigned hidden = classview::Bit(classview::Group) | classview::Bit(classview::Sex);
    printout.SetListData(ClassRows(10, 0));
    ASSERT_EQ(print(printout, QStringLiteral("classes-all.pdf")), 1);
    // All columns together need 2130, more than the 1850 an upright A4 page offers, so the
    // automatic orientation turns the page.
    EXPECT_EQ(printout.GetNeededWidth(), 2130);
    EXPECT_EQ(printout.GetOrientation(), DMORIENT_LANDSCAPE);
    QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Gruppe-3")));
    EXPECT_TRUE(text.contains(QStringLiteral("männlich")));

    // Set on the same printout without a Clear: mask, needed width and orientation all have to be
    // worked out anew from the new data.
    printout.SetListData(ClassRows(10, hidden));
    ASSERT_EQ(print(printout, QStringLiteral("classes-hidden.pdf")), 1);
    EXPECT_EQ(printout.GetHiddenColumns(), hidden);
    // 2130 less 200 for the group and 180 for the sex column is 1750, which fits into 1850, so the
    // page goes back to upright.
    EXPECT_EQ(printout.GetNeededWidth(), 2130 - 200 - 180);
    EXPECT_EQ(printout.GetOrientation(), DMORIENT_PORTRAIT);
    text = PdfText(file);
    EXPECT_FALSE(text.contains(QStringLiteral("Gruppe")));
    EXPECT_FALSE(text.contains(QStringLiteral("männlich")));
    // No cell holds this word, so it checks that the column's heading is gone along with its
    // cells.
    EXPECT_FALSE(text.contains(QStringLiteral("Geschlecht")));
    // The first of the ten rows. Without it, an empty page would pass the three checks above.
    EXPECT_TRUE(text.contains(QStringLiteral("Klasse 009")));
}

TEST_F(ListPrintPdf, WideColumnSetsTurnLandscapeWhenAutomatic)
{
    using namespace compview;
    // 600 + 200 + 300 + 150 + 180 + 180 + 120 + 120 = 1850: exactly the upright width.
    const QList<int> fits = {Name, PlayMode, Part, Stage, Start, End, Participants, WinSets};
    // The first two cases lie on either side of the limit: 1850 still fits, and one more column
    // turns the page. The last two show that a fixed orientation wins over the width in both
    // directions.
    const struct
    {
        const char* what;
        QList<int> kinds;
        short orientation;
        bool landscape;
    } cases[] = {
        {"exactly the printable width", fits, DMORIENT_AUTO, false},
        {"one column more", fits + QList<int>{Limit}, DMORIENT_AUTO, true},
        {"one column more, upright fixed", fits + QList<int>{Limit}, DMORIENT_PORTRAIT, false},
        {"narrow, landscape fixed", {Name, PlayMode}, DMORIENT_LANDSCAPE, true},
    };
    for (const auto& c : cases) {
        CCompetitionsPrint printout(nullptr);
        ListPrintData data;
        data.kinds = c.kinds;
        // Each row gets a cell for every column constant, whichever kinds the case prints, so any
        // kind finds its cell.
        for (int r = 0; r < 5; ++r)
            data.rows << QStringList(ColumnCount, QStringLiteral("Zelle"));
        printout.SetListData(data);
        // The case's index in the table goes into the file name, so the four cases write four
        // different files.
        ASSERT_EQ(print(printout, QStringLiteral("competitions-%1.pdf").arg(int(&c - cases)), A4(c.orientation)), 1)
            << c.what;
        EXPECT_EQ(ReadPdf(file).landscape, c.landscape) << c.what;
        EXPECT_EQ(printout.GetOrientation(), c.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT) << c.what;
        // Turning swaps the printable sides of the sheet: 1850 x 2770 becomes 2770 x 1850. The
        // rows follow from the new height: (1850 - 340) / 40 = 37.75, so 37 rows instead of 60.
        EXPECT_EQ(printout.GetPrintSize().width(), c.landscape ? 2770 : 1850) << c.what;
        EXPECT_EQ(printout.GetRowsPerPage(), c.landscape ? 37 : 60) << c.what;
    }
}

TEST_F(ListPrintPdf, TooSmallPaperIsRefusedInGerman)
{
    CClubsPrint printout(nullptr);
    ListPrintData data;
    data.kinds = {ClubName};
    data.rows << QStringList{QStringLiteral("TTC Neustadt")};
    printout.SetListData(data);
    // Starts from the A4 values and replaces the size; paper kind 0 leaves it to the width and
    // length, as in the Windows printer settings.
    PrinterParam label = A4(DMORIENT_PORTRAIT);
    label.paperSize = 0;  // a label of 60 x 40 mm
    label.paperWidth = 600;
    label.paperLength = 400;
    // Announced before the print, because the box comes up while print() is still running. The
    // printout's own title is part of the message.
    port.ExpectBox(
        zortest::Expect::Text(QStringLiteral("Das Papierformat ist für das Drucken von Vereinsliste zu klein.")));
    // The refusal has to come before the first page is begun: no page is counted and no file is
    // written.
    EXPECT_EQ(print(printout, QStringLiteral("clubs-label.pdf"), label), 0);
    EXPECT_FALSE(QFile::exists(file));
    port.VerifyAllUsed();
}

// The views' print commands in the program window.
class ListPrintViews : public zortest::ProgramFixture
{
protected:
    ListPrintViews() : ProgramFixture(QSize(1280, 760)) {}
    void SetUp() override
    {
        // The base class sets up the program first; the PDF printers are put in place after that.
        ProgramFixture::SetUp();
        // The print functions print on a PDF file: the one usePdfPrinter names.
        printers.emplace([this] { return pdfFile; });
    }
    // A tournament of 120 classes and two competitions.
    CZorDoc* openTournament(int kind = TOURNEY_KIND_INDIVIDUAL)
    {
        // The builder fills a new file through the callback, and openFile then opens it in the
        // program, so the view reads its rows from a real tournament file.
        return openFile(zortest::TournamentBuilder(QStringLiteral("Bezirksrangliste.zorx")).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            data.kind = kind;
            data.title = QStringLiteral("Bezirksrangliste");
            data.subtitle = QStringLiteral("Jugend und Erwachsene");
            tourneytest::WriteTourney(prep, data);
            CDaoDatabase* db = prep.GetDatabase();
            for (long id = 1; id <= 120; ++id)
                zordoctest::AddRow(db, "Classes",
                                   {{"ID", COleVariant(id)},
                                    {"Name", COleVariant(QStringLiteral("Klasse %1").arg(id, 3, 10, QLatin1Char('0')))},
                                    {"GroupCode", COleVariant(short(0))},
                                    {"Sex", COleVariant(short(1))},
                                    {"SingleCompetition", COleVariant::Bool(id % 2 == 1)}});
            // The competitions get the IDs 101 and 102 and belong to classes 1 and 2 from the loop
            // above.
            for (long id = 1; id <= 2; ++id)
                zordoctest::AddRow(db, "Competitions",
                                   {{"ID", COleVariant(100 + id)},
                                    {"Name", COleVariant(QStringLiteral("Wettbewerb %1").arg(id))},
                                    {"CommonName", COleVariant(QStringLiteral("Wettbewerb %1").arg(id))},
                                    {"ClassID", COleVariant(id)},
                                    {"CompType", COleVariant(short(0))},
                                    {"PlayMode", COleVariant(short(0))},
                                    {"WinSets", COleVariant(short(3))}});
        }));
    }
    // The next print goes to this file, after its print dialog's OK.
    QString usePdfPrinter(const QString& name)
    {
        // Set before the print command runs, since the lambda given to the printers in SetUp reads
        // this member when it is called.
        pdfFile = QDir(PrintFolder()).filePath(name);
        // Lets go of a printer the application may still hold, so that the next print does not go
        // on writing to the previous file.
        GetZorLibApp()->SetPrinter(nullptr);
        // The answer must be waiting before the print command is called, as the dialog opens in
        // the middle of it.
        ui.AnswerDialog<zp::PrintSetupRequest>(IDOK);
        return pdfFile;
    }
    // Ends the PDF file the application's printer wrote.
    void finishPrinter() { GetZorLibApp()->SetPrinter(nullptr); }

    zortest::ScriptedUiPort& ui = port;  // this file's name for the scripted port
    QString pdfFile;
    // Filled in SetUp, once the program stands. Declared after pdfFile and therefore destroyed
    // before it, so the lambda does not outlive the string it reads.
    std::optional<zortest::PdfPrinters> printers;
};

TEST_F(ListPrintViews, ClassesViewPrintsItsListInDisplayOrder)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    // The view is opened by its menu command, as a user would do it; the events are then processed
    // so that pending work is done before the list is read.
    frame->Router()->Execute(ID_VIEW_CLASSES);
    QCoreApplication::processEvents();
    auto* view = doc->GetView<CClassesView>();
    ASSERT_TRUE(view);
    CRepListCtrl* list = view->GetList();
    ASSERT_EQ(list->GetItemCount(), 121);  // and the append row

    const QString file = usePdfPrinter(QStringLiteral("classes-view.pdf"));
    view->OnPrint(false);
    finishPrinter();
    ASSERT_TRUE(view->ListPrintout());
    // The list has 121 items, the printout 120 rows: the append row is for input and is not
    // printed.
    EXPECT_EQ(view->ListPrintout()->ListData().rows.size(), 120);
    EXPECT_EQ(ReadPdf(file).pages, 2);
    KeepPicture(file);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Bezirksrangliste")));
    int last = -1;
    // Stops one short of the item count to leave out the append row.
    for (int row = 0; row + 1 < list->GetItemCount(); ++row) {
        // The list is read by visible position, which shifts when columns are hidden, so the
        // column constant has to be translated first.
        const QString name = list->GetItemText(row, view->Columns().VisiblePos(classview::Name));
        // Searches on from behind the previous name, so the names need to follow one another in
        // the text as they do in the list.
        const int at = text.indexOf(name, last + 1);
        ASSERT_GT(at, last) << name.toStdString();
        last = at;
    }

    // Hiding the group column takes it out of the next printout, which is the same object.
    CListPrint* first = view->ListPrintout();
    // Adds the group's bit to the present mask and leaves the columns hidden so far hidden.
    view->ChangeHiddenColumns(view->Columns().Hidden() | classview::Bit(classview::Group));
    QCoreApplication::processEvents();
    const QString again = usePdfPrinter(QStringLiteral("classes-view-hidden.pdf"));
    view->OnPrint(false);
    finishPrinter();
    EXPECT_EQ(view->ListPrintout(), first);
    EXPECT_FALSE(PdfText(again).contains(QStringLiteral("Gruppe")));
}

TEST_F(ListPrintViews, CompetitionsViewWithEveryColumnPrintsLandscape)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    frame->Router()->Execute(ID_VIEW_COMPETITIONS);
    QCoreApplication::processEvents();
    auto* view = doc->GetView<CCompetitionsView>();
    ASSERT_TRUE(view);
    // An empty mask shows every column, which makes the list too wide for an upright page.
    view->ChangeHiddenColumns(0);
    QCoreApplication::processEvents();

    const QString file = usePdfPrinter(QStringLiteral("competitions-view.pdf"));
    view->Commands().OnPrint(false);
    finishPrinter();
    const PdfFacts facts = ReadPdf(file);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.landscape);
    KeepPicture(file);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Wettbewerbsliste")));
    EXPECT_LT(text.indexOf(QStringLiteral("Wettbewerb 1")), text.indexOf(QStringLiteral("Wettbewerb 2")));
}

TEST_F(ListPrintViews, WithoutAPrinterPrintAndPreviewSaySo)
{
    CZorDoc* doc = openTournament();
    ASSERT_TRUE(doc);
    frame->Router()->Execute(ID_VIEW_CLASSES);
    QCoreApplication::processEvents();
    auto* view = doc->GetView<CClassesView>();
    ASSERT_TRUE(view);
    // No printer at all: print and preview say so and print nothing.
    zp::PrinterSource none;
    // A source that knows no printer names, has no default and hands out a null printer.
    none.names = [] { return QStringList(); };
    none.defaultName = [] { return QString(); };
    none.make = [](const PrinterParam&) { return std::unique_ptr<QPrinter>(); };
    // In force for the rest of the test. The printer list is loaded and the application's printer
    // dropped only after this, so neither can still hold a printer from before.
    const zp::PrinterSourceScope noPrinters(none);
    CPrinterParamList().Load();
    GetZorLibApp()->SetPrinter(nullptr);
    // One box is announced for each of the two commands: OnPrint(false) prints, OnPrint(true)
    // opens the preview.
    ui.ExpectBox(zortest::Expect::Id(IDS_NO_PRINTER));
    view->OnPrint(false);
    ui.ExpectBox(zortest::Expect::Id(IDS_NO_PRINTER));
    view->OnPrint(true);
    EXPECT_EQ(GetZorLibApp()->GetPrinter(), nullptr);
}

}  // namespace
