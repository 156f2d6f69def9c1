// The tables dialog driven with input events on a file whose tables 1 to 12
// hold games at 1, 3 and 5 and a block at 7: a smaller range keeps them and
// deletes only the rows outside it, the automatic numbering reaches the
// file's configuration record, and nothing changed writes nothing.

#include "games/ui/TablesDlg.h"
#include "games/TablesConfig.h"

#include "app/games/GameListFixture.h"

#include "ResourceIds.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/gameopts.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The fixture gives each test a fresh file, replaces its table rows by raw SQL and only then opens
// it as a document. Most tests go through run(), which shows the modal dialog and feeds it key and
// mouse events; the last one calls the configuration object directly. Results are mostly read back
// from the file by SQL, so they show what was really written. A test that needs another tournament
// kind calls open() again, which replaces the document SetUp made.
class TablesDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        open(TOURNEY_KIND_INDIVIDUAL);
    }
    void open(int kind)
    {
        // On a second call the previous document still holds a file of the same name, so it is
        // closed before that file is made anew.
        if (doc)
            doc->CloseDatabase();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Tische.zorx"), kind);
        QString rows;
        for (int n = 1; n <= 12; ++n) {
            // Table 1 becomes (1, 1005, 0, 0), table 2 becomes (2, NULL, 0, 0) and table 7 becomes
            // (7, NULL, -1, 0); a comma goes before each row but the first.
            const char* match = n == 1 ? "1005" : n == 3 ? "1004" : n == 5 ? "1006" : "NULL";
            rows += QStringLiteral("%1(%2, %3, %4, 0)")
                        .arg(rows.isEmpty() ? QString() : QStringLiteral(","), QString::number(n),
                             QString::fromLatin1(match), n == 7 ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        zortest::ExecRaw(path,
                         QStringLiteral("DELETE FROM Tables; INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) "
                                        "VALUES ") +
                             rows + QStringLiteral(";"));
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document, so the document must not delete itself when it closes.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    // One entry per table as number:match:blocked, joined by spaces. The inner query's order fixes
    // the sequence, and a NULL match becomes empty text, so a free table 2 reads "2::0" and the
    // blocked table 7 reads "7::-1".
    QString tables() const
    {
        return zortest::QueryRawText(
            path,
            QStringLiteral("SELECT group_concat(t, ' ') FROM (SELECT TableNum || ':' || IfNull(MatchID, '') || ':' || "
                           "IfNull(Blocked, 0) AS t FROM Tables ORDER BY TableNum)"));
    }
    static void type(CTablesDlg& dlg, int id, const QString& text)
    {
        auto* edit = dlg.GetDlgItem<QLineEdit>(id);
        edit->setFocus();
        // Selecting the old text makes the typed keys replace it; otherwise "10" would be added to
        // the "12" already there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Runs the dialog; drive fills it in and ends it.
    int run(const std::function<void(CTablesDlg&)>& drive)
    {
        CTablesDlg dlg(doc.get());
        // DoModal blocks, so the driver is queued first and runs once the dialog's event loop
        // turns. Capturing by reference is sound because run() does not return before DoModal
        // does.
        QTimer::singleShot(0, &dlg, [&] { drive(dlg); });
        return dlg.DoModal();
    }

    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

TEST_F(TablesDialog, ASmallerRangeKeepsCalledTablesAndBlocks)
{
    const int code = run([&](CTablesDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TC_FIRST), QStringLiteral("1"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TC_LAST), QStringLiteral("12"));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_TC_PER_MATCH)->isVisible());
        type(dlg, IDC_TC_LAST, QStringLiteral("10"));
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(code, IDOK);
    // Only the free tables 11 and 12 are gone; the games and the block keep their places.
    EXPECT_EQ(tables(), QStringLiteral("1:1005:0 2::0 3:1004:0 4::0 5:1006:0 6::0 7::-1 8::0 9::0 10::0"));
}

TEST_F(TablesDialog, ALargerRangeAddsOnlyTheMissingNumbers)
{
    run([&](CTablesDlg& dlg) {
        type(dlg, IDC_TC_LAST, QStringLiteral("14"));
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(tables(), QStringLiteral("1:1005:0 2::0 3:1004:0 4::0 5:1006:0 6::0 7::-1 8::0 9::0 10::0 11::0 12::0 "
                                       "13::0 14::0"));
}

TEST_F(TablesDialog, ARangeDroppingACalledTableIsRefusedAndWritesNothing)
{
    const QString before = tables();
    // The answer is scripted before the dialog runs, because the message box comes up inside the
    // click on OK. The range 1 to 4 would drop table 5 with game 1006, so the text must name 5.
    ui.Answer(IDOK, zortest::Expect::Text(QStringLiteral("5")));
    const int code = run([&](CTablesDlg& dlg) {
        type(dlg, IDC_TC_LAST, QStringLiteral("4"));
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
        // A refused OK leaves the dialog open, so the driver has to cancel it for DoModal to
        // return.
        EXPECT_TRUE(dlg.isVisible());
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(tables(), before);
}

TEST_F(TablesDialog, AutomaticNumberingReachesTheConfigurationRecord)
{
    run([&](CTablesDlg& dlg) {
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDC_TC_AUTO), Qt::LeftButton);
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(CRegistry().GetProfileInt("ViewMatches", "AutoTableMode", 0), 1u);
    // The numbering is kept twice: as a program setting and as the lowest bit of Flags2 in the
    // file.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IfNull(Flags2, 0) & 1 FROM Configuration")),
              QStringLiteral("1"));
    // Twelve entries are joined by eleven spaces, so no table was added or removed.
    EXPECT_EQ(tables().count(QLatin1Char(' ')), 11);
}

TEST_F(TablesDialog, TeamTournamentsSetTheTablesPerMatch)
{
    open(TOURNEY_KIND_TEAM);
    run([&](CTablesDlg& dlg) {
        auto* perMatch = dlg.GetDlgItem<QComboBox>(IDC_TC_PER_MATCH);
        EXPECT_TRUE(perMatch->isVisible());
        perMatch->setFocus();
        QTest::keyClick(perMatch, Qt::Key_Down);
        EXPECT_EQ(perMatch->currentIndex(), 1);
        QTest::mouseClick(dlg.GetDlgItem<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    // The list index counts from zero, so index 1 means two tables per match.
    EXPECT_EQ(doc->GetTablesPerMatch(), 2);
}

// What OK writes, and the hint word each change announces: nothing changed,
// nothing announced; the numbering alone leaves the tables as they are; the
// tables per match count only in a team tournament.
TEST_F(TablesDialog, EachChangeAnnouncesItsOwnHint)
{
    struct Case
    {
        const char* name;
        int kind;
        int last;  // 0: unchanged
        bool toggleAuto;
        bool togglePerMatch;
        // The exact value Save must return; changes made together combine their bits, so range and
        // numbering give 0x04001800.
        long hint;
    };
    const Case cases[] = {
        {"nothing changed", TOURNEY_KIND_INDIVIDUAL, 0, false, false, 0},
        {"the numbering alone", TOURNEY_KIND_INDIVIDUAL, 0, true, false, 0x1000},
        {"the range", TOURNEY_KIND_INDIVIDUAL, 14, false, false, 0x04000800},
        {"tables per match of an individual tournament", TOURNEY_KIND_INDIVIDUAL, 0, false, true, 0},
        {"tables per match of a team tournament", TOURNEY_KIND_TEAM, 0, false, true, 0x7800},
        {"range and numbering", TOURNEY_KIND_TEAM, 14, true, false, 0x04000800 | 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings outlive a case, so both they and the file are reset; a numbering mode left on
        // would turn the next toggle around.
        zortest::ResetSettings();
        open(c.kind);
        const QString before = tables();
        const int perMatchBefore = doc->GetTablesPerMatch();
        gameopts::CTablesConfig config(doc.get());
        const gameopts::TablesValues initial = config.Read();
        gameopts::TablesValues shown = initial;
        if (c.last)
            shown.last = c.last;
        if (c.toggleAuto)
            shown.autoNumbering = !shown.autoNumbering;
        // Swaps 1 and 2, whichever the file started with.
        if (c.togglePerMatch)
            shown.tablesPerMatch = 3 - initial.tablesPerMatch;
        bool ok = false;
        EXPECT_EQ(config.Save(shown, initial, &ok), c.hint);
        // A hint of 0 is also the result of a successful save without changes, so success is
        // checked separately.
        EXPECT_TRUE(ok);
        EXPECT_EQ(tables() == before, c.last == 0);
        // The value may differ only where it was toggled in a team tournament; the individual case
        // toggles it too and must find it unchanged.
        EXPECT_EQ(doc->GetTablesPerMatch() == perMatchBefore, !(c.togglePerMatch && c.kind == TOURNEY_KIND_TEAM));
    }
}

}  // namespace
