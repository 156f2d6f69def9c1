// A one-day singles tournament through the program window, by menu, mouse
// and keys only: a new file, the tournament form, a class with its singles
// competition, eight players, presence and entries, a group draw with a KO
// stage after it, calling games by table number, results in the list and in
// the result dialog, the KO stage filled from the groups, a semi-final called
// and its result entered from the draw sheet, previews and PDF
// printouts without a printer, and the file closed and opened again.
//
// Pictures of every step: ZOR_E2E_SHOTS=/tmp/shots-e2e/ build/bin/test_app_daythrough

#include "DayTest.h"

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;
using daythrough::kKnownFaultWorkarounds;

TEST_F(DayTest, AOneDaySinglesTournament)
{
    ASSERT_NO_FATAL_FAILURE(newTournament(TOURNEY_KIND_INDIVIDUAL));

    ASSERT_NO_FATAL_FAILURE(newClass());
    ASSERT_NO_FATAL_FAILURE(typePlayers());
    ASSERT_NO_FATAL_FAILURE(importPlayers());
    ASSERT_NO_FATAL_FAILURE(drawGroups());

    ASSERT_NO_FATAL_FAILURE(setUpTables(8));

    // The first round of both groups on four tables.
    day.Shot(QStringLiteral("spiele"));
    for (int table = 1; table <= 4; ++table)
        ASSERT_NO_FATAL_FAILURE(callFirstGame(table));
    day.Shot(QStringLiteral("spiele-aufgerufen"));
    ASSERT_NO_FATAL_FAILURE(printRefereePaper(2));
    resultInCells(1, 3, 1);
    // Deuce sets typed in full; "5" stands for 11:5.
    resultInCells(2, QStringLiteral("3:1"),
                  {QStringLiteral("5"), QStringLiteral("12:10"), QStringLiteral("-9"), QStringLiteral("14:12")},
                  QStringLiteral("3 : 1"), QStringLiteral("11 : 5"));
    // The dialog's game field first, then one field per set.
    resultInDialog(3, {QStringLiteral("3:0"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")});
    resultInCells(4, 0, 3);
    day.Shot(QStringLiteral("erste-runde"));

    // The rest of the groups, one table after the other; the program tells
    // when a group and when all groups are finished.
    port.ExpectBox(
        zortest::Expect::Text(QStringLiteral("des Wettbewerbs Herren Einzel (Vorrunde) ist abgeschlossen.")));
    port.ExpectBox(
        zortest::Expect::Text(QStringLiteral("des Wettbewerbs Herren Einzel (Vorrunde) ist abgeschlossen.")));
    port.ExpectBox(zortest::Expect::Text(
        QStringLiteral("Alle Gruppen des Wettbewerbs Herren Einzel (Vorrunde) sind abgeschlossen.")));
    for (int n = 0; n < 8 && gameList(gamelist::Callable)->GetList()->GetItemCount() > 0; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(callFirstGame(1));
        ASSERT_NO_FATAL_FAILURE(n % 2 ? resultInCells(1, 3, 2) : resultInCells(1, 1, 3));
    }
    port.VerifyAllUsed();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE ResultWon IS NULL")), 0);
    day.Shot(QStringLiteral("gruppen-gespielt"));

    ASSERT_NO_FATAL_FAILURE(drawKoStage());
    ASSERT_NO_FATAL_FAILURE(semiFinalFromSheet(2));
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Spiele verwalten")));
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("Der Wettbewerb Herren Einzel (Endrunde) ist abgeschlossen.")));
    for (int n = 0; n < 3 && gameList(gamelist::Callable)->GetList()->GetItemCount() > 0; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(callFirstGame(1));
        ASSERT_NO_FATAL_FAILURE(resultInCells(1, 3, 0));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games WHERE ResultWon IS NULL")), 0);
    port.VerifyAllUsed();
    {
        CRepListCtrl* done = gameList(gamelist::Finished)->GetList();
        EXPECT_GE(DayDriver::FindRow(done, DayDriver::ColumnOf(done, QStringLiteral("Runde")), QStringLiteral("F")), 0)
            << "the final reads F";
    }
    day.Shot(QStringLiteral("ko-gespielt"));

    ASSERT_NO_FATAL_FAILURE(printGameList());
    ASSERT_NO_FATAL_FAILURE(closeAndReopen());
}

}  // namespace
