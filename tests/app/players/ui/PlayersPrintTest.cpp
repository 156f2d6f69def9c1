// The participant list printed through the print base into a PDF file:
// its page count follows the lines a page holds, it turns landscape when
// the shown columns are wider than the upright page, and a page looks as it
// should (ZOR_KEEP_PRINTS=<folder> keeps the PDF and a PNG of page 1).
// Also the player list dialogs and the player pop-up, with pictures.

#include "ResourceIds.h"
#include "PlayersFixture.h"

#include "players/print/ParticipantListPrint.h"
#include "players/ui/PlayersDlg.h"
#include "players/ui/PlayersPrint.h"
#include "players/ui/ShowPlayerDlg.h"

#include "support/PdfFiles.h"
#include "ui/ListCtrl.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace playerstest;
namespace pp = players::print;

// Another hundred persons of the championship's clubs and classes.
void AddMorePersons(CDaoDatabase* db)
{
    for (long i = 0; i < 100; ++i)
        AddRow(db, "Persons",
               {{"ID", L(500 + i)},
                {"Name", T("Zusatz")},
                {"PreName", COleVariant(QStringLiteral("Spieler %1").arg(i))},
                {"ClubID", L(1 + i % 5)},
                {"ClassID", L(10 + i % 3)},
                {"Announced", Yes()},
                {"Paid", Yes(i % 2 == 0)},
                {"PlaysSingle", Yes()}});
}

using PdfInfo = zortest::PdfFacts;

PdfInfo ReadPdfInfo(const QString& path)
{
    return zortest::ReadPdf(path);
}

QString PrintFolder()
{
    return zortest::PrintFolder(QStringLiteral("prints"));
}

class PlayersPrintTest : public PlayersViewFixture
{
protected:
    int printTo(CPlayersView* view, const QString& file, short orientation = 0)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setResolution(300);
        return pp::PrintParticipantList(*view, printer, pp::A4Param(orientation));
    }
    void keepPicture(const QString& pdf, const QString& name)
    {
        if (qEnvironmentVariable("ZOR_KEEP_PRINTS").isEmpty())
            return;
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                           QDir(PrintFolder()).filePath(name)});
    }
};

TEST_F(PlayersPrintTest, ParticipantListPagesAndOrientation)
{
    ASSERT_TRUE(open({}, AddMorePersons));
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    // Upright: the standard columns fit.
    pp::ParticipantListInput input = pp::CollectParticipantList(*view);
    const int rows = input.ListRows();  // the persons and the append row
    ASSERT_EQ(rows, 124);               // 23 persons of the championship and 100 more
    ASSERT_FALSE(pp::NeedsLandscape(1850, pp::OrientationSum(input.columns, false, input.fullBirthDates)));
    const QString upright = QDir(PrintFolder()).filePath(QStringLiteral("participants-portrait.pdf"));
    const int lines = pp::LinesPerPage(2770, 0);
    EXPECT_EQ(printTo(view, upright), (rows - 2) / lines + 1);
    PdfInfo info = ReadPdfInfo(upright);
    EXPECT_EQ(info.pages, (rows - 2) / lines + 1);
    EXPECT_FALSE(info.landscape);
    keepPicture(upright, QStringLiteral("participants-portrait"));

    // Every column: wider than the upright page, so it turns.
    view->ChangeHiddenColumns(0);
    QCoreApplication::processEvents();
    input = pp::CollectParticipantList(*view);
    ASSERT_TRUE(pp::NeedsLandscape(1850, pp::OrientationSum(input.columns, false, input.fullBirthDates)));
    const QString turned = QDir(PrintFolder()).filePath(QStringLiteral("participants-landscape.pdf"));
    const int landscapeLines = pp::LinesPerPage(1850, 0);
    EXPECT_EQ(printTo(view, turned), (rows - 2) / landscapeLines + 1);
    info = ReadPdfInfo(turned);
    EXPECT_EQ(info.pages, (rows - 2) / landscapeLines + 1);
    EXPECT_TRUE(info.landscape);
    keepPicture(turned, QStringLiteral("participants-landscape"));

    // A fixed orientation is kept.
    const QString fixed = QDir(PrintFolder()).filePath(QStringLiteral("participants-fixed.pdf"));
    // Every column upright: one line a person, texts cut to their columns.
    const int fixedPages = printTo(view, fixed, 1);
    EXPECT_EQ(fixedPages, (rows - 2) / lines + 1);
    info = ReadPdfInfo(fixed);
    EXPECT_EQ(info.pages, fixedPages);
    EXPECT_FALSE(info.landscape);
}

// The title line's filter text begins with the bar's class text as the combo shows it ("Alle Klassen" too);
// the number of conditions is the filter description's ("Ungefiltert" counts one), the class not among them.
TEST_F(PlayersPrintTest, TheFilterTextNamesTheBarsClassAndCountsTheDescribedConditions)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    struct Case
    {
        long barClass;
        unsigned word;
        const char* classText;
        const char* filterText;
        int conditions;
    };
    const Case cases[] = {
        {0, 0, "Alle Klassen", "Ungefiltert", 1},
        {10, 0, "Herren", "Ungefiltert", 1},
        {10, players::filter::Present, "Herren", "Anwesend", 1},
        {0, players::filter::Present | players::filter::Paid, "Alle Klassen", "Anwesend, Bezahlt", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filterText);
        view->SelectClass(c.barClass);
        players::FilterValues values;
        values.word = c.word;
        view->ApplyFilterValues(values);
        QCoreApplication::processEvents();
        const pp::ParticipantListInput input = pp::CollectParticipantList(*view);
        EXPECT_EQ(input.classText, QString::fromUtf8(c.classText));
        EXPECT_EQ(input.filterText, QString::fromUtf8(c.filterText));
        EXPECT_EQ(input.filterConditions, c.conditions);
    }
}

// The longest name and two namesakes who part only after their 25th letter, of the championship's clubs.
void AddLongNames(CDaoDatabase* db)
{
    const char* names[][2] = {{"Löwenstein-Wertheim-Freudenberg", "Maximilian-Alexander"},
                              {"Schmidt-Hoffmann-Leutheusser", "Maximilian"},
                              {"Schmidt-Hoffmann-Leutheusser", "Magdalena"}};
    for (long i = 0; i < 3; ++i)
        AddRow(db, "Persons",
               {{"ID", L(700 + i)},
                {"Name", COleVariant(QString::fromUtf8(names[i][0]))},
                {"PreName", COleVariant(QString::fromUtf8(names[i][1]))},
                {"ClubID", L(1 + i)},
                {"ClassID", L(10)},
                {"Announced", Yes()},
                {"PlaysSingle", Yes()}});
}

// The view's columns put the first name before the last: the list prints "First Last" (cut to its column
// on the turned page), as it does "Last, First" the other way round.
TEST_F(PlayersPrintTest, ParticipantListWithTheFirstNameLeadingPrintsTheFirstNameFirst)
{
    ASSERT_TRUE(open({}, AddLongNames));
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    view->ChangeHiddenColumns(0);
    QCoreApplication::processEvents();
    CRepListCtrl* list = view->GetList();
    QList<int> order = list->GetColumnOrderArray();
    const qsizetype last = order.indexOf(view->GetVisibleColumnPos(players::ColName));
    const qsizetype first = order.indexOf(view->GetVisibleColumnPos(players::ColPreName));
    ASSERT_TRUE(last >= 0 && first >= 0);
    order.swapItemsAt(last, first);
    ASSERT_TRUE(list->SetColumnOrderArray(order));
    const pp::ParticipantListInput input = pp::CollectParticipantList(*view);
    ASSERT_LT(input.columns.indexOf(players::ColPreName), input.columns.indexOf(players::ColName));
    const QString turned = QDir(PrintFolder()).filePath(QStringLiteral("participants-first-name-first.pdf"));
    ASSERT_GT(printTo(view, turned), 0);
    EXPECT_TRUE(ReadPdfInfo(turned).landscape);
    const QString text = zortest::PdfText(turned).simplified();
    for (const char* name : {"Maximilian Schm", "Magdalena Schm"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << "\n" << text.toStdString();
    keepPicture(turned, QStringLiteral("participants-first-name-first"));
}

TEST_F(PlayersPrintTest, PaperTooSmallPrintsNothing)
{
    ASSERT_TRUE(open());
    CPlayersView* view = openPlayers();
    ASSERT_TRUE(view);
    PrinterParam tiny = pp::A4Param(1);
    tiny.paperSize = 0;  // custom: a label of 60 x 40 mm
    tiny.paperWidth = 600;
    tiny.paperLength = 400;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = QDir(PrintFolder()).filePath(QStringLiteral("participants-tiny.pdf"));
    QFile::remove(file);
    printer.setOutputFileName(file);
    EXPECT_EQ(pp::PrintParticipantList(*view, printer, tiny), 0);
    EXPECT_TRUE(port.Boxes().isEmpty()) << "the command ends without a word";
    EXPECT_FALSE(QFile::exists(file));
}

// The list of entries: competitions once above their players, brackets cut.
TEST_F(PlayersPrintTest, PlayersDialogListsEntriesByCompetition)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        AddRow(db, "Competitions",
               {{"ID", L(30)}, {"Name", T("Herren-Doppel (Vorrunde)")}, {"CompType", S(1)}, {"ClassID", L(10)}});
        const struct
        {
            long id, comp;
            const char* name;
        } rows[] = {
            {901, 30, "Weber / Brandt"}, {902, 20, "Neumann, Nils"}, {903, 30, "albers / Conrad"},
            {904, 20, "Brandt, Ben"},    {905, 21, "Krause, Klara"},
        };
        for (const auto& r : rows)
            AddRow(db, "CompPlayers",
                   {{"ID", L(r.id)}, {"CompID", L(r.comp)}, {"Name", T(r.name)}, {"PartID1", L(101)}});
    }));
    const QList<long> ids = {901, 902, 903, 904, 905, 999};
    CPlayersDlg dlg(IDD_PO_UNREGISTERED, doc, frame);
    dlg.m_pIDs = &ids;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.minimumSize(), QSize(520, 250)) << "its own minimum, not the template's size";
    CListCtrl* list = dlg.List();
    ASSERT_TRUE(list);
    const QStringList expected[] = {
        {"Damen-Einzel", "Krause, Klara"},
        {"Herren-Doppel", "albers / Conrad"},
        {"", "Weber / Brandt"},
        {"Herren-Einzel", "Brandt, Ben"},
        {"", "Neumann, Nils"},
    };
    ASSERT_EQ(list->GetItemCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(list->GetItemText(row, 0), expected[row][0]) << row;
        EXPECT_EQ(list->GetItemText(row, 1), expected[row][1]) << row;
    }
    // Resizing keeps the list between caption and button and gives the player column the rest.
    dlg.resize(dlg.width() + 120, dlg.height() + 80);
    dlg.ResizeControls(dlg.width(), dlg.height());
    QWidget* ok = dlg.GetDlgItem(IDOK);
    EXPECT_LT(list->geometry().bottom(), ok->y());
    EXPECT_GE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->viewport()->width() - 2);
    picture(&dlg, "players-dialog.png");

    QList<players::PersonInfo> persons(2);
    persons[0].texts[0] = QStringLiteral("Albers, Anna");
    persons[0].texts[1] = QStringLiteral("1996");
    persons[1].texts[0] = QStringLiteral("Ebert, Emil");
    persons[1].texts[1] = QStringLiteral("2009");
    CPlayersExDlg ex(333, doc, frame);
    ex.m_titles = {QStringLiteral("Spieler"), QStringLiteral("Geburtsjahr"), QStringLiteral("Klasse"),
                   QStringLiteral("Von"), QStringLiteral("Bis")};
    ex.m_pPersons = &persons;
    ASSERT_TRUE(ex.Create());
    EXPECT_EQ(ex.List()->GetItemCount(), 2);
    EXPECT_EQ(ex.List()->GetItemText(1, 1), QStringLiteral("2009"));
    EXPECT_TRUE(ex.GetDlgItem(IDCANCEL));
    picture(&ex, "players-ex-dialog.png");
}

TEST_F(PlayersPrintTest, PlayerPopupMovesAndHides)
{
    CShowPlayerDlg popup(frame);
    popup.m_strName = QStringLiteral("Albers, Anna");
    popup.m_strClub = QStringLiteral("TTC Neustadt");
    ASSERT_TRUE(popup.Create(frame));
    popup.ShowAt(QPoint(200, 150));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.pos(), QPoint(200, 150));
    EXPECT_EQ(popup.GetDlgItemText(IDC_PO_SHOW_NAME), QStringLiteral("Albers, Anna"));
    picture(&popup, "player-popup.png");
    const QSize size = popup.size();
    popup.m_strName = QStringLiteral("Brandt, Ben");
    popup.m_strClub = QStringLiteral("SV Blau-Weiß Altdorf");
    popup.ShowAt(QPoint(420, 300));
    EXPECT_EQ(popup.pos(), QPoint(420, 300));
    EXPECT_EQ(popup.size(), size);
    EXPECT_EQ(popup.GetDlgItemText(IDC_PO_SHOW_CLUB), QStringLiteral("SV Blau-Weiß Altdorf"));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(popup.isVisible());
    popup.ShowAt(QPoint(10, 10));
    popup.SendNotify(IDCANCEL, BN_CLICKED);
    EXPECT_FALSE(popup.isVisible());
}

}  // namespace
