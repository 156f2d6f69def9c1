// The page breaks of the teams view's printouts: rows per page and pages of the
// team list, and the pages of the team and player list, which end with the last
// team whose players all fit.

#include "clubs/print/TeamListPrint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace zor::clubs;

TEST(TeamListLayout, RowsPerPageAndPages)
{
    // 340 of the page's height go to header and footer, each row takes 40.
    EXPECT_EQ(TeamListLinesPerPage(1940, 0), 40);
    EXPECT_EQ(TeamListLinesPerPage(1939, 0), 39);
    EXPECT_EQ(TeamListLinesPerPage(2040, 100), 40) << "a two-line tournament name takes its height";
    const struct
    {
        int teams;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {40, 1}, {41, 2}, {80, 2}, {81, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TeamListPages(c.teams, 40), c.pages) << c.teams << " teams";
}

PrintedClass printedClass(const char* name, std::initializer_list<int> playersPerTeam)
{
    PrintedClass c;
    c.name = QString::fromLatin1(name);
    int n = 0;
    for (int players : playersPerTeam) {
        PrintedTeam t;
        t.name = QStringLiteral("Team %1").arg(++n);
        for (int p = 0; p < players; ++p)
            t.players << QStringLiteral("Spieler %1").arg(p);
        c.teams << t;
    }
    return c;
}

QList<std::pair<int, int>> starts(const QList<TeamPageStart>& pages)
{
    QList<std::pair<int, int>> out;
    for (const TeamPageStart& p : pages)
        out << std::pair<int, int>{p.classIndex, p.teamIndex};
    return out;
}

TEST(TeamListLayout, TheTeamAndPlayerListBreaksBeforeATeamThatDoesNotFit)
{
    // Page height 1000 without extra header: 900 usable. The first page starts at 120, a class takes 100, a team
    // 80 and each of its players 40; a later page starts at 220.
    const struct
    {
        const char* what;
        QList<PrintedClass> classes;
        QList<std::pair<int, int>> pages;
    } cases[] = {
        {"nothing to print: one page", {}, {{0, 0}}},
        // 120 + 100 + 3 x (80 + 4 x 40) = 940 > 900: the third team starts page 2.
        {"the third team passes the page", {printedClass("Herren", {4, 4, 4})}, {{0, 0}, {0, 2}}},
        // 120 + 100 + 240 + 240 + 200 = 900: the last player line ends exactly at the bottom.
        {"a team ending exactly at the bottom stays", {printedClass("Herren", {4, 4, 3})}, {{0, 0}}},
        // Page 2 starts at 220: 220 + 240 + 240 + 240 = 940 passes again with the third team there.
        {"later pages start lower", {printedClass("Herren", {4, 4, 4, 4, 4, 4})}, {{0, 0}, {0, 2}, {0, 4}}},
        // 120 + 100 + 240 + 240 = 700; the next class's heading (100) and its team (240) pass 900.
        {"a class heading counts before its first team",
         {printedClass("Herren", {4, 4}), printedClass("Damen", {4})},
         {{0, 0}, {1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(starts(TeamPlayerPages(c.classes, 1000, 0)), c.pages) << c.what;
    EXPECT_EQ(starts(TeamPlayerPages({printedClass("Herren", {4, 4, 3})}, 1100, 100)),
              (QList<std::pair<int, int>>{{0, 0}}))
        << "the extra header height is taken from the page";
}

}  // namespace
