// Printing from the draw-sheet view, driven as the user does it: the tool
// bar's print and preview buttons drop down the sheets' printouts; "print
// directly" prints the next sheet without the print dialog; the page head and
// foot shrink with the sheet at a print size of 50 %; group and Swiss pages are
// centred when the layout says so; several sheets preview a page at a time
// with the pages numbered through the job. The pages are read back from PDF
// files (word boxes from pdftotext -bbox). With ZOR_KEEP_PRINTS set the PDFs
// and a PNG of their first page are kept there; with ZOR_SCREENSHOT_DIR set
// the view with its tool bar and the preview are pictured.

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "drawsheets/ui/MatchPlanPrinting.h"
#include "app/drawsheets/ui/SheetViewFixture.h"

#include "drawsheets/ui/MatchPlanPrint.h"
#include "drawsheets/SheetPrintJob.h"
#include "canvas/RecordingCanvas.h"
#include "dao/DaoConnection.h"
#include "drawsheets/ui/SheetRender.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/controls/FixToolBar.h"
#include "games/CompChoiceRequest.h"
#include "matchadmin/MatchplanParam.h"
#include "printing/PrintRequests.h"
#include "printing/ui/ViewPrinting.h"
#include "printing/ui/ZorPrintPreview.h"
#include "support/PdfFiles.h"
#include "support/TestEnv.h"
#include "ui/CommandIds.h"

#include "ResourceIds.h"
#include "port/StringTable.h"
#include "stringids/matchplanview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <utility>

#include "support/PopupMenus.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace sheetprinttest {

using zortest::u;

// A bracket of eight half played, two groups of three, a Swiss stage of four
// and a drawn bracket of 64.
QString tournamentSql()
{
    QStringList sql;
    sql << u(
        "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear, "
        "TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Kreismeisterschaften', 'Damen und Herren', "
        "'Neustadt', '2026', 46151, 46152);");
    for (int t = 1; t <= 4; ++t)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Blocked, Disabled) VALUES (%1, 0, 0);").arg(t);
    sql << u(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, ParticipCnt, Status, RoundCnt, "
        "TourneyStage) VALUES "
        "(1, 'Herren Einzel', 'Herren Einzel', 0, 3, 1, 8, 2, NULL, 1),"
        "(2, 'Damen Einzel', 'Damen Einzel', 1, 3, 2, 6, 2, NULL, 1),"
        "(3, 'Jugend Einzel', 'Jugend Einzel', 3, 3, 1, 4, 2, 3, 1),"
        "(4, 'Senioren Einzel', 'Senioren Einzel', 0, 3, 1, 64, 2, NULL, 1);");
    sql << u(
        "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, RoundCnt, Status) VALUES "
        "(11, 1, '1', 1, 8, 1, NULL, 2), (21, 2, 'Gruppe 1', 1, 3, 1, NULL, 2), (22, 2, 'Gruppe 2', 2, 3, 1, NULL, 2),"
        "(31, 3, 'Gruppe 1', 1, 4, 1, 3, 2), (41, 4, '1', 1, 64, 1, NULL, 2);");
    int person = 1;
    const auto entry = [&](int comp, int sub, int id, const QString& name, const char* club, int position) {
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', 'Jo');"
                              "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position) "
                              "VALUES (%3, '%2, Jo (%4)', %1, %5, %6, %7);")
                   .arg(person++)
                   .arg(name)
                   .arg(id)
                   .arg(QLatin1String(club))
                   .arg(comp)
                   .arg(sub)
                   .arg(position);
    };
    const char* men[] = {"Bauer", "Huber", "Wagner", "Maier", "Schmid", "Fischer", "Weber", "Becker"};
    for (int i = 0; i < 8; ++i)
        entry(1, 11, 101 + i, u(men[i]), "TTC", i + 1);
    const char* women[] = {"Hofmann", "Koch", "Richter", "Lorenz", "Vogel", "Wolf"};
    for (int i = 0; i < 6; ++i)
        entry(2, i < 3 ? 21 : 22, 201 + i, u(women[i]), "SV", i % 3 + 1);
    const char* youth[] = {"Krüger", "Lange", "Werner", "Krause"};
    for (int i = 0; i < 4; ++i)
        entry(3, 31, 301 + i, u(youth[i]), "TSV", i + 1);
    for (int i = 0; i < 64; ++i)
        entry(4, 41, 401 + i, QStringLiteral("Senior%1").arg(i + 1), "SC", i + 1);
    sql << u("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, ResultWon, ResultLost) "
             "VALUES "
             "(1001, 11, 1, 1, 101, 102, 1005, 3, 1), (1002, 11, 1, 2, 103, 104, 1005, 1, 3),"
             "(1003, 11, 1, 3, 105, 106, 1006, NULL, NULL), (1004, 11, 1, 4, 107, 108, 1006, NULL, NULL),"
             "(1005, 11, 2, 1, 101, 104, 1007, NULL, NULL), (1006, 11, 2, 2, NULL, NULL, 1007, NULL, NULL),"
             "(1007, 11, 3, 1, NULL, NULL, NULL, NULL, NULL),"
             "(2001, 21, 1, 1, 201, 202, NULL, 3, 1), (2002, 21, 2, 1, 201, 203, NULL, NULL, NULL),"
             "(2003, 21, 3, 1, 202, 203, NULL, NULL, NULL), (2004, 22, 1, 1, 204, 205, NULL, NULL, NULL),"
             "(2005, 22, 2, 1, 204, 206, NULL, NULL, NULL), (2006, 22, 3, 1, 205, 206, NULL, NULL, NULL),"
             "(3001, 31, 1, 1, 301, 302, NULL, 3, 0), (3002, 31, 1, 2, 303, 304, NULL, NULL, NULL);");
    return sql.join(QLatin1Char('\n'));
}

// A word of a PDF page and its box (points, y downwards).
struct Word
{
    QString text;
    double left = 0, top = 0, height = 0;
};

QList<Word> pdfWords(const QString& pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << Word{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble() - m.captured(2).toDouble()};
    }
    return words;
}

// The first word starting with text; an empty word when the page has none.
Word findWord(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text.startsWith(text))
            return w;
    return {};
}

class SheetPrinting : public sheetviewtest::SheetViewFixture
{
protected:
    SheetPrinting() : SheetViewFixture(QSize(1400, 900)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        OpenSheetView(zortest::TournamentBuilder(u("Druck.zorx")).Sql(tournamentSql()));
    }

    QString pdfPath(const QString& file)
    {
        pdf = QDir(zortest::PrintFolder(u("sheetprint"))).filePath(file);
        QFile::remove(pdf);
        printers.emplace([this] { return pdf; });
        return pdf;
    }
    // The print dialog is answered with every page in automatic orientation.
    void answerPrintDialog()
    {
        port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [](zor::printing::PrintSetupRequest& r) {
            EXPECT_EQ(r.key, u("PrintMatchPlan"));
            r.orientation = 0;
            r.fromPage = 1;
            r.toPage = r.pages;
        });
    }
    // The current sheet printed through its menu item into file.
    void printCurrent(const QString& file)
    {
        pdfPath(file);
        answerPrintDialog();
        QAction* item = frame->Router()->Action(ID_MP_PRINT_PLAN);
        frame->Router()->UpdateAction(item);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
        zortest::KeepPicture(pdf);
    }

    QToolButton* button(unsigned id) const
    {
        return qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(frame->Router()->Action(id)));
    }
    // Clicks the tool button; once its menu is up, pick gets the item texts and
    // returns the one to click. The texts offered.
    QStringList dropDown(QToolButton* tool, const std::function<int(const QStringList&)>& pick)
    {
        bool shown = false;
        const QStringList texts =
            zortest::AnswerPopupMenu([tool] { QTest::mouseClick(tool, Qt::LeftButton); }, pick, &shown);
        EXPECT_TRUE(shown) << "no menu dropped down";
        return texts;
    }
    static int itemOf(const QStringList& items, const char* text) { return int(items.indexOf(u(text))); }

    QString pdf;
    std::optional<zortest::PdfPrinters> printers;  // the PDF printers of the print last made
};

// The print button drops down the three printouts of "Spielpläne"; the current sheet
// prints with its head and the foot of program, page and maker's line.
TEST_F(SheetPrinting, ThePrintButtonDropsDownTheSheetPrintouts)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    EXPECT_EQ(frame->GetToolBarId(), unsigned(IDR_MATCHPLAN));
    QToolButton* print = button(ID_MP_PRINT_CHOICE);
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->toolTip(), u("Spielpläne drucken"));
    picture("spielplan-werkzeugleiste.png");
    pdfPath(u("werkzeug-spielplan.pdf"));
    answerPrintDialog();
    const QStringList texts =
        dropDown(print, [](const QStringList& items) { return itemOf(items, "&Aktuellen Spielplan drucken..."); });
    EXPECT_EQ(texts, QStringList({u("&Aktuellen Spielplan drucken..."), u("&Mehrere Spielpläne drucken..."),
                                  u("&Selektierte Spielrunde drucken...")}));
    GetZorLibApp()->SetPrinter(nullptr);
    zortest::KeepPicture(pdf);
    const QString text = zortest::PdfText(pdf, 1, true);
    for (const char* expected :
         {"Kreismeisterschaften", "Herren Einzel", "Bauer", "Zor2020 (Version 11.9.3)", "Seite 1", "Erstellt mit Zor"})
        EXPECT_TRUE(text.contains(u(expected))) << expected << "\n" << text.toStdString();
}

// The three boxes of the sheet's bar: the tool tip after the line break of their string, the text before it
// in the status bar.
TEST_F(SheetPrinting, TheChooserBoxesShowTheShortTipAndTheLongStatusText)
{
    const struct
    {
        QComboBox* box;
        unsigned tip;
    } boxes[] = {
        {view->CompetitionBox(), IDS_MPV_COMP_TIP},
        {view->CompetitionBox()->parentWidget()->findChild<QComboBox*>(QStringLiteral("MatchPlanSubCompetitions")),
         IDS_MPV_SUB_TIP},
        {view->RoundBox(), IDS_MPV_ROUND_TIP}};
    for (const auto& b : boxes) {
        ASSERT_NE(b.box, nullptr) << b.tip;
        const QString text = zor::LoadString(b.tip);
        ASSERT_TRUE(text.contains(QLatin1Char('\n'))) << b.tip;
        EXPECT_EQ(b.box->toolTip(), text.section(QLatin1Char('\n'), 1)) << b.tip;
        EXPECT_EQ(b.box->statusTip(), text.section(QLatin1Char('\n'), 0, 0)) << b.tip;
        EXPECT_FALSE(b.box->toolTip().isEmpty()) << b.tip;
    }
}

// The two drop-down buttons follow the competitions box: enabled while it has entries, whatever the
// items of their menus are (with no round chosen the sheet items stay enabled).
TEST_F(SheetPrinting, TheDropDownButtonsAreEnabledWhileTheCompetitionsBoxHasEntries)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    for (const bool entries : {true, false}) {
        if (!entries)
            view->CompetitionBox()->clear();
        for (const unsigned id : {unsigned(ID_MP_PRINT_CHOICE), unsigned(ID_MP_PREVIEW_CHOICE)}) {
            QAction* action = frame->Router()->Action(id);
            ASSERT_NE(action, nullptr);
            frame->Router()->UpdateAction(action);
            EXPECT_EQ(action->isEnabled(), entries) << id << (entries ? " with entries" : " without entries");
        }
    }
}

// The preview button offers the previews; several sheets preview a page at a time (no two-page
// view: their pages may stand either way) and their pages are numbered through the job.
TEST_F(SheetPrinting, ThePreviewOfSeveralSheetsShowsThePagesOfTheJobOneAtATime)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    printers.emplace([] { return QString(); });
    port.AnswerDialog<CompetitionChoiceRequest>(IDOK, [](CompetitionChoiceRequest& r) {
        r.SetChosen({{u("Herren Einzel"), 1}, {u("Damen Einzel"), 2}, {u("Senioren Einzel"), 4}});
    });
    port.AnswerDialog<zor::printing::PageSetupRequest>(IDOK, [](zor::printing::PageSetupRequest& r) {
        EXPECT_EQ(r.key, u("PrintMatchPlan"));
        r.orientation = 0;
    });
    const zor::printing::ModelessPreviews modeless;
    const QStringList texts = dropDown(button(ID_MP_PREVIEW_CHOICE), [](const QStringList& items) {
        return itemOf(items, "Druckvorschau &mehrerer Spielpläne...");
    });
    EXPECT_EQ(texts,
              QStringList({u("Druckvorschau des &aktuellen Spielplans..."), u("Druckvorschau &mehrerer Spielpläne..."),
                           u("Druckvorschau der &selektierten Spielrunde...")}));
    zor::printing::CZorPrintPreview* preview = zor::printing::LastPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(view->Printing().SheetPrintout(), nullptr);
    const zor::drawsheets::CSheetPrintJob& job = view->Printing().SheetPrintout()->Job();
    ASSERT_EQ(job.FirstPages(), QList<int>({1, 2, 3}));
    EXPECT_EQ(preview->Widget()->pageCount(), job.PageCount());
    EXPECT_FALSE(preview->Button(zor::printing::CZorPrintPreview::TwoPages)->isEnabled());
    preview->RunCommand(zor::printing::CZorPrintPreview::Last);
    picture(preview, "spielplaene-vorschau-letzte-seite.png");
    preview->RunCommand(zor::printing::CZorPrintPreview::Close);

    // The preview's pages are the printed ones: the last page says so in its foot.
    pdfPath(u("vorschau-gedruckt.pdf"));
    answerPrintDialog();
    EXPECT_TRUE(frame->Router()->Execute(ID_FILE_PRINT));
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, job.PageCount());
    const QString last = zortest::PdfText(pdf, job.PageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("Seite %1").arg(job.PageCount()))) << last.toStdString();
    EXPECT_TRUE(last.contains(u("Senioren Einzel"))) << last.toStdString();
}

// "Print directly" prints the next sheet without the print dialog, once: the print after it asks again.
TEST_F(SheetPrinting, PrintDirectlySkipsThePrintDialogOfTheNextPrintOnly)
{
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    pdfPath(u("direkt.pdf"));
    EXPECT_TRUE(frame->Router()->Execute(ID_FILE_PRINT_DIRECT));
    // No print dialog is scripted: the port fails the test if one is asked.
    frame->Router()->Action(ID_MP_PRINT_PLAN)->trigger();
    GetZorLibApp()->SetPrinter(nullptr);
    EXPECT_FALSE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, 1);
    EXPECT_TRUE(zortest::PdfText(pdf).contains(u("Herren Einzel")));

    printCurrent(u("danach.pdf"));
    EXPECT_TRUE(port.DialogsAsked().contains(zor::DialogName<zor::printing::PrintSetupRequest>()));
    EXPECT_EQ(zortest::ReadPdf(pdf).pages, 1);
}

// At a print size of 50 % the sheet, its head and its foot shrink to half (the printer layout
// read at the print size) and need about half the pages; the sheet stays below the head.
TEST_F(SheetPrinting, ThePrintSizeHalvesTheSheetWithItsHeadAndFoot)
{
    ASSERT_NO_FATAL_FAILURE(choose("Senioren Einzel", 4));
    frame->Router()->Execute(ID_MP_PRINT_SIZE_LARGE);
    printCurrent(u("senioren-100.pdf"));
    const int fullPages = zortest::ReadPdf(pdf).pages;
    const QList<Word> full = pdfWords(pdf, 1);
    frame->Router()->Execute(ID_MP_PRINT_SIZE_SMALL);
    printCurrent(u("senioren-50.pdf"));
    const int halfPages = zortest::ReadPdf(pdf).pages;
    const QList<Word> half = pdfWords(pdf, 1);
    ASSERT_GT(fullPages, 2);
    EXPECT_LE(halfPages, (fullPages + 1) / 2);
    for (const char* headWord : {"Kreismeisterschaften", "Seite", "Erstellt"}) {
        const Word a = findWord(full, u(headWord)), b = findWord(half, u(headWord));
        ASSERT_GT(a.height, 0) << headWord;
        EXPECT_NEAR(b.height, a.height / 2, a.height / 5) << headWord;
    }
    // The sheet's first word (its first position number) follows the head's time of day.
    const auto firstOfSheet = [](const QList<Word>& words) {
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words[i].text.contains(QLatin1Char(':')))
                return std::pair(words[i], words[i + 1]);
        return std::pair(Word{}, Word{});
    };
    const auto [timeFull, a] = firstOfSheet(full);
    const auto [timeHalf, b] = firstOfSheet(half);
    ASSERT_EQ(a.text, u("1"));
    ASSERT_EQ(b.text, u("1"));
    EXPECT_NEAR(b.height, a.height / 2, a.height / 5);
    // The sheet starts below the head at both sizes.
    EXPECT_GE(a.top + a.height / 4, timeFull.top + timeFull.height);
    EXPECT_GE(b.top, timeHalf.top + timeHalf.height);
}

// With the layout's "Center" a group or a Swiss page narrower than the page stands in the
// middle of it; without, at the left margin. A sheet wider than the page stays at the left
// margin: centring would push its left part off the paper.
TEST_F(SheetPrinting, GroupAndSwissPagesAreCentredWhenTheLayoutSaysSo)
{
    struct Case
    {
        const char* competition;
        long compID;
        int kind;
        const char* name;
        int nameWidth;  // 0: the layout's own
        bool centred;
    };
    const Case cases[] = {
        {"Damen Einzel", 2, CMatchplanParam::kGroups, "Hofmann", 0, true},
        {"Jugend Einzel", 3, CMatchplanParam::kSwiss, "Krüger", 0, true},
        {"Damen Einzel", 2, CMatchplanParam::kGroups, "Hofmann", 3000, false},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(choose(c.competition, c.compID));
        double left[2] = {0, 0};
        for (int centre : {0, 1}) {
            CMatchplanParam layout;
            layout.ReadParam(c.kind, CMatchplanParam::kSingle, CMatchplanParam::kPrinter, 100, 100);
            layout.m_Center = centre;
            // A sheet fitted to the page's width would fill it: kept at its own width here.
            layout.m_PageFit = 0;
            layout.m_GrpColMode = 3;
            if (c.nameWidth > 0)
                layout.m_xNameWidth = c.nameWidth;
            ASSERT_TRUE(layout.WriteParam());
            printCurrent(QStringLiteral("mitte-%1-%2-%3.pdf").arg(c.compID).arg(c.nameWidth).arg(centre));
            const QList<Word> words = pdfWords(pdf, 1);
            const Word name = findWord(words, u(c.name));
            ASSERT_GT(name.height, 0) << c.competition << "\n" << zortest::PdfText(pdf).toStdString();
            left[centre] = name.left;
        }
        // A4 landscape is 842 points wide: the narrow sheets are well below half of it.
        if (c.centred) {
            EXPECT_GT(left[1], left[0] + 100) << c.competition;
        } else {
            EXPECT_DOUBLE_EQ(left[1], left[0]) << c.competition;
        }
    }
}

// A sheet printed from the window starts at the sheet layout's margins (15 mm at the
// left, 10 mm at the top, upright; turned on a landscape page), as every other list
// does, not at the printout's margins and the layout's added. The sheet renderer
// prints the same pages: same page count, every word where the window puts it.
TEST_F(SheetPrinting, SheetsStartAtTheLayoutMarginsAndTheRendererPrintsTheSamePages)
{
    constexpr double pointsPerMm = 72 / 25.4;
    static const QRegularExpression clock(QStringLiteral("^\\d\\d[.:]\\d\\d"));
    const auto placed = [](const QList<Word>& words) {
        QList<Word> kept;
        for (const Word& w : words)
            if (!clock.match(w.text).hasMatch())
                kept << w;
        return kept;
    };
    const struct
    {
        const char* competition;
        long compID;
    } cases[] = {{"Herren Einzel", 1}, {"Damen Einzel", 2}, {"Senioren Einzel", 4}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(choose(c.competition, c.compID));
        printCurrent(QStringLiteral("rand-%1.pdf").arg(c.compID));
        const QString window = pdf;
        const QList<Word> words = pdfWords(window, 1);
        ASSERT_FALSE(words.isEmpty()) << c.competition;
        double left = 1e9, top = 1e9;
        for (const Word& w : words) {
            left = std::min(left, w.left);
            top = std::min(top, w.top);
        }
        // Nothing closer to the paper's edge than the layout's margins, nothing
        // further in than the widest of them (15 mm; before, 20 to 30 mm).
        EXPECT_GE(left, 10 * pointsPerMm - 1) << c.competition;
        EXPECT_LT(left, 16 * pointsPerMm) << c.competition;
        EXPECT_GE(top, 10 * pointsPerMm - 1) << c.competition;
        EXPECT_LT(top, 16 * pointsPerMm) << c.competition;

        const QString tool =
            QDir(zortest::PrintFolder(u("sheetprint"))).filePath(QStringLiteral("werkzeug-%1.pdf").arg(c.compID));
        QString errors;
        QTextStream err(&errors);
        ASSERT_EQ(zor::drawsheets::RunSheetRender({path, u(c.competition), tool}, err), 0) << errors.toStdString();
        zortest::KeepPicture(tool);
        const int pages = zortest::ReadPdf(window).pages;
        ASSERT_EQ(zortest::ReadPdf(tool).pages, pages) << c.competition;
        for (int page = 1; page <= pages; ++page) {
            const QList<Word> a = placed(pdfWords(window, page)), b = placed(pdfWords(tool, page));
            ASSERT_EQ(a.size(), b.size()) << c.competition << " page " << page;
            for (qsizetype i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].text, b[i].text) << c.competition << " page " << page;
                EXPECT_NEAR(a[i].left, b[i].left, 0.5) << c.competition << " " << a[i].text.toStdString();
                EXPECT_NEAR(a[i].top, b[i].top, 0.5) << c.competition << " " << a[i].text.toStdString();
            }
        }
    }
}

// A job reads each of its sheets from the file once: counting the pages again
// for another paper and printing every page take what was read.
TEST_F(SheetPrinting, AJobReadsEachSheetOnceWhateverItCountsAndPrints)
{
    zor::drawsheets::CSheetPrintJob job(doc);
    job.SetSheets(zor::drawsheets::CSheetPrintJob::SheetsOf(doc, {1, 2, 4}));
    const QSize a4(2100, 2970);
    const int pages = job.Prepare(a4, 0);
    ASSERT_GE(pages, 3);
    const quint64 before = zor::dao::EngineWorkDone().vmSteps;
    EXPECT_EQ(job.Prepare(a4, 1), job.Prepare(a4, 1));
    EXPECT_EQ(job.Prepare(a4, 0), pages);
    for (int page = 1; page <= pages; ++page) {
        zor::canvas::CRecordingCanvas canvas;
        job.DrawPage(canvas, page);
        EXPECT_FALSE(canvas.All().isEmpty()) << "page " << page;
    }
    EXPECT_EQ(zor::dao::EngineWorkDone().vmSteps - before, 0u) << "the file was read again";
}

// Without automatic fitting a page holds the layout's positions and rounds
// for its orientation: "Hochformat" on an upright page, "Querformat" on a
// turned one. Swapping the two rows swaps the page counts of the two orientations.
TEST_F(SheetPrinting, APageHoldsThePositionsAndRoundsOfItsOrientation)
{
    const auto pagesFor = [&](int landscapePositions, int portraitPositions, int orientation) {
        CMatchplanParam p;
        p.ReadParam(CMatchplanParam::kKo, CMatchplanParam::kSingle, CMatchplanParam::kPrinter, 100, 100);
        p.m_PageFit = p.m_PosPerPageFit = p.m_RndPerPageFit = 0;
        p.m_PosPerPage1 = landscapePositions;
        p.m_PosPerPage2 = portraitPositions;
        p.m_RndPerPage1 = p.m_RndPerPage2 = 3;
        EXPECT_TRUE(p.WriteParam());
        zor::drawsheets::CSheetPrintJob job(doc);
        job.SetSheets(zor::drawsheets::CSheetPrintJob::SheetsOf(doc, {4}));
        return job.Prepare(QSize(2100, 2970), orientation);
    };
    const int upright = pagesFor(32, 8, 1), turned = pagesFor(32, 8, 2);
    EXPECT_GT(upright, turned);
    EXPECT_EQ(pagesFor(8, 32, 2), upright);
    EXPECT_EQ(pagesFor(8, 32, 1), turned);
}

}  // namespace sheetprinttest
