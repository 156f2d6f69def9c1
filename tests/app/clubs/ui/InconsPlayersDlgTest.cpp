// The lists of imported players whose birth year or TTR value does not fit
// their class: caption, text, column titles and rows per kind; "Ignorieren"
// lets the import go on, "Abbrechen", Return (its default) and the close box
// stop it; each list keeps its column widths under its own layout name.
// Driven by clicks and keys. With ZOR_SCREENSHOT_DIR set, pictures are
// written there.

#include "ResourceIds.h"
#include "clubs/ui/PlayersWithInconsAgeDlg.h"
#include "clubs/ui/PlayersWithInconsTTRDlg.h"

#include "ui/ListCtrl.h"
#include "support/TextLiteral.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace inconsplayersdlgtest {

using zortest::u;

// Fills the five texts in the order of the list's columns: player, value, competition, lower and
// upper bound. An empty string is a bound that does not apply.
players::PersonInfo Row(const char* player, const char* value, const char* cls, const char* low, const char* high)
{
    players::PersonInfo p;
    p.texts[0] = u(player);
    p.texts[1] = u(value);
    p.texts[2] = u(cls);
    p.texts[3] = u(low);
    p.texts[4] = u(high);
    return p;
}

// One row for each side of the age limit, with only the bound that is broken filled in: 1998 lies
// before 01.01.2008, and 2016 lies after 31.12.1986.
const QList<players::PersonInfo> kAgeRows{
    Row("Bauer, Jonas (TTC Neustadt)", "1998", "Jungen 18 Einzel", "01.01.2008", ""),
    Row("Klein, Mia (TSV Bergheim)", "2016", "Senioren 40 Doppel", "", "31.12.1986"),
};
// Here both bounds are given, and 1720 exceeds the upper one of 1500.
const QList<players::PersonInfo> kTTRRows{
    Row("Roth, Lea (SV Süd)", "1720", "Damen C Einzel", "0", "1500"),
};

// Returns either kind through their common base, so that the tests can treat both dialogs alike
// and only the flag tells them apart.
std::unique_ptr<CPlayersExDlg> Make(bool ttr, const QList<players::PersonInfo>& rows)
{
    std::unique_ptr<CPlayersExDlg> dlg;
    if (ttr)
        dlg = std::make_unique<CPlayersWithInconsTTRDlg>();
    else
        dlg = std::make_unique<CPlayersWithInconsAgeDlg>();
    // The dialog gets a pointer to the rows, not a copy. They must outlive it, which the constants
    // above do; a temporary list passed to Make() would leave the pointer dangling.
    dlg->m_pPersons = &rows;
    return dlg;
}

// Runs the dialog modally; act gets it once it shows.
int RunModal(CPlayersExDlg& dlg, const std::function<void(CPlayersExDlg&)>& act)
{
    // Set up before DoModal() blocks and run by its event loop. Waiting for the window to be
    // exposed comes first, so that act sends its clicks and keys to a window on screen. The events
    // are processed before the visibility check so that a close still in the queue counts as the
    // input's own result and is not replaced by -1.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        act(dlg);
        QCoreApplication::processEvents();
        if (dlg.isVisible())
            dlg.EndDialog(-1);  // not ended by the input: fail on the result, not by hanging
    });
    return dlg.DoModal();
}

// Reads a fixed five columns, one for each text of PersonInfo.
QStringList Texts(const CListCtrl* list, int row)
{
    QStringList t;
    for (int c = 0; c < 5; ++c)
        t << list->GetItemText(row, c);
    return t;
}

// Shows both kinds without running them modally. The three titles compared are the ones that
// differ in meaning between birth year and TTR value; the rows are compared in full.
TEST(InconsPlayersDlgTest, EachKindShowsItsTextsTitlesAndRows)
{
    struct Case
    {
        bool ttr;
        const QList<players::PersonInfo>* rows;
        const char* caption;
        const char* firstLine;
        // The positions count from 1, while GetColumnHeading() below counts from 0 and so gets 1,
        // 3 and 4.
        QStringList titles;  // columns 2, 4, 5
        const char* picture;
    } cases[] = {
        {false,
         &kAgeRows,
         "Spieler mit inkonsistentem Geburtsjahr",
         "Die folgenden Spieler dürfen aufgrund ihres Geburtsjahres",
         {u("Geburtsjahr"), u("Jünger als"), u("Älter als")},
         "incons-age.png"},
        {true,
         &kTTRRows,
         "Spieler mit inkonsistentem TTR-Wert",
         "Die folgenden Spieler dürfen aufgrund eines zu hohen TTR-Wertes",
         {u("TTR-Wert"), u("Min. TTR"), u("Max. TTR")},
         "incons-ttr.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto dlg = Make(c.ttr, *c.rows);
        ASSERT_TRUE(dlg->Create());
        dlg->show();
        EXPECT_EQ(dlg->windowTitle(), u(c.caption));
        const QStringList lines = dlg->GetDlgItemText(IDC_PO_PLAYERS_CAPTION).split('\n');
        // Stops the test here if the text has fewer lines, as lines[2] is read below. The middle
        // line is not compared; the last one is the same for both kinds.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], u(c.firstLine));
        EXPECT_EQ(lines[2], u("Korrigieren Sie ihre Registrierung in click-TT und wiederholen Sie das Importieren."));
        EXPECT_EQ(dlg->GetDlgItemText(IDOK), u("Ignorieren"));
        EXPECT_EQ(dlg->GetDlgItemText(IDCANCEL), u("Abbrechen"));
        const CListCtrl* list = dlg->List();
        ASSERT_EQ(list->GetColumnCount(), 5);
        EXPECT_EQ((QStringList{list->GetColumnHeading(1), list->GetColumnHeading(3), list->GetColumnHeading(4)}),
                  c.titles);
        ASSERT_EQ(list->GetItemCount(), c.rows->size());
        for (int i = 0; i < c.rows->size(); ++i) {
            const players::PersonInfo& p = c.rows->at(i);
            EXPECT_EQ(Texts(list, i), (QStringList{p.texts[0], p.texts[1], p.texts[2], p.texts[3], p.texts[4]}));
        }
        // The player and competition columns take up the list's free width.
        QCoreApplication::processEvents();
        // Adds up all five widths and compares them with the visible width of the list. Two pixels
        // of difference are allowed.
        int used = 0;
        for (int col = 0; col < 5; ++col)
            used += list->GetColumnWidth(col);
        EXPECT_NEAR(used, list->viewport()->width(), 2);
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg->grab().save(QDir(dir).filePath(c.picture));
        dlg->close();
    }
}

// Five ways to end the dialog, each tried on both kinds. Return is sent to the dialog itself and
// not to a button, so its result shows which button is the default: a careless Return has to stop
// the import, not let it go on.
TEST(InconsPlayersDlgTest, OnlyIgnorierenLetsTheImportGoOn)
{
    struct Case
    {
        const char* what;
        std::function<void(CPlayersExDlg&)> act;
        int expected;
    } cases[] = {
        {"Ignorieren clicked", [](CPlayersExDlg& d) { QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton); }, IDOK},
        {"Abbrechen clicked", [](CPlayersExDlg& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::LeftButton); },
         IDCANCEL},
        {"Return takes the default button", [](CPlayersExDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, IDCANCEL},
        {"Escape", [](CPlayersExDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
        {"the close box", [](CPlayersExDlg& d) { d.close(); }, IDCANCEL},
    };
    for (bool ttr : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ttr ? " (TTR)" : " (age)"));
            auto dlg = Make(ttr, ttr ? kTTRRows : kAgeRows);
            EXPECT_EQ(RunModal(*dlg, c.act), c.expected);
        }
    }
}

// Each round runs three dialogs: the age list is widened and ended, the TTR list must not show
// that width, and a new age list must show it again. Both buttons get a round, since the width has
// to be kept whichever way the dialog ends.
TEST(InconsPlayersDlgTest, EachListKeepsItsOwnColumnWidths)
{
    struct Case
    {
        const char* what;
        std::function<void(CPlayersExDlg&)> end;
    } cases[] = {
        {"Ignorieren", [](CPlayersExDlg& d) { QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton); }},
        {"Abbrechen", [](CPlayersExDlg& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::LeftButton); }},
    };
    // Raised before use, so the rounds set 132 and 133. With the same width in both, the second
    // round could pass on what the first had left behind.
    int width = 131;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++width;
        auto age = Make(false, kAgeRows);
        RunModal(*age, [&](CPlayersExDlg& d) {
            // Column 3 holds the lower bound. It is not one of the two columns that take up the
            // free width, so the value set here is not changed by stretching.
            d.List()->SetColumnWidth(3, width);
            c.end(d);
        });
        int ttrWidth = 0;
        auto ttr = Make(true, kTTRRows);
        RunModal(*ttr, [&](CPlayersExDlg& d) {
            ttrWidth = d.List()->GetColumnWidth(3);
            c.end(d);
        });
        EXPECT_NE(ttrWidth, width);
        int again = 0;
        // A new dialog object, so the width read here can only come from what the first one stored
        // when it ended.
        auto age2 = Make(false, kAgeRows);
        RunModal(*age2, [&](CPlayersExDlg& d) {
            again = d.List()->GetColumnWidth(3);
            c.end(d);
        });
        EXPECT_EQ(again, width);
    }
}

}  // namespace inconsplayersdlgtest
