/*
 * Builds drawn tournaments of a chosen size for the benchmarks, their group games already planned.
 * Both makers create the file through TournamentMaker, add clubs, classes and competitions, then
 * enter and draw each stage, collecting ids and start times in two lists of matching index. Only
 * then does startStages write to the database by SQL, as its updates reach just the rows that
 * exist by then. A maker returns nullptr when the file does not open or a draw fails.
 */
#include "GroupStagesTournament.h"

#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace zorbench {

namespace {

QString sqlTime(const COleDateTime& t)
{
    // 17 significant digits bring a double back unchanged, and the decimal point does not depend
    // on the locale.
    return QString::number(double(t), 'g', 17);
}

}  // namespace

GroupStagesShape GroupStagesOf(int players)
{
    GroupStagesShape s;
    s.entrants = std::max(4, players / kGroupStages);
    // Slightly over four entrants a group: 125 give 31 groups. Multiplying before the integer
    // division keeps the precision; 4 entrants would give 0, hence the lower bound.
    s.groups = std::max(1, s.entrants * 31 / 125);
    s.tables = std::max(2, players * 32 / 1500);
    return s;
}

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournament(int size, bool followUps)
{
    // Size counts in steps of 1500 players, so 2 means 3000 players and 64 tables.
    return MakeGroupStagesTournamentOf(1500 * size, followUps);
}

namespace {

// The stages started at 9:00 one after the other, every group playing for two qualifiers, the tables, and
// every group game planned table after table, a new time every 25 minutes.
void startStages(tourney::TournamentMaker& t, const QList<long>& comps, const QList<COleDateTime>& starts, int tables)
{
    QStringList sql;
    for (int c = 0; c < comps.size(); ++c)
        sql << QStringLiteral("UPDATE Competitions SET Status = %1, StartDate = %2 WHERE ID = %3;")
                   .arg(QString::number(COMP_STATUS_STARTED), sqlTime(starts[c]), QString::number(comps[c]));
    sql << QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 2;");
    for (int n = 1; n <= tables; ++n)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, 0);").arg(n);
    sql << QStringLiteral(
        "CREATE TEMP TABLE PlanOrder AS SELECT ID, row_number() OVER (ORDER BY ID) - 1 AS N FROM Games;");
    // N counts the games from 0 in ID order, so gaps in the IDs leave no table empty. With 32
    // tables, game 33 gets table 33 % 32 + 1 = 2 and slot 33 / 32 = 1, which is 9:25; 1440 turns
    // minutes into days. The lone % is SQL's modulo, not a placeholder.
    sql << QStringLiteral(
               "UPDATE Games SET PlannedTable1 = (SELECT N FROM PlanOrder p WHERE p.ID = Games.ID) % %1 + 1, "
               "StartTime = %2 + ((SELECT N FROM PlanOrder p WHERE p.ID = Games.ID) / %1) * 25.0 / 1440;")
               .arg(QString::number(tables), sqlTime(COleDateTime(2026, 5, 9, 9, 0, 0)));
    // One script for all, because the temporary table lasts only as long as its connection.
    zortest::ExecRaw(t.Path(), sql.join(QLatin1Char('\n')));
}

}  // namespace

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournamentOf(int players, bool followUps)
{
    const GroupStagesShape shape = GroupStagesOf(players);
    auto t = std::make_unique<tourney::TournamentMaker>(QStringLiteral("Turnier%1.zorx").arg(players),
                                                        TOURNEY_KIND_INDIVIDUAL, 20261215);
    if (!t->IsOpen())
        return nullptr;
    t->Clubs(60, 12, 4);
    const long cls = t->Class(QStringLiteral("Offene Klasse"));
    QList<long> comps;
    QList<COleDateTime> starts;
    for (int c = 0; c < kGroupStages; ++c) {
        tourney::StageSetup s;
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = shape.groups;
        if (followUps)
            s.nextPlayMode = PLAY_MODE_KO;
        const long comp = t->Competition(QStringLiteral("Konkurrenz %1").arg(c + 1), cls, s);
        t->Entrants(comp, shape.entrants);
        const QString why = t->Draw(comp);
        if (!why.isEmpty()) {
            std::fprintf(stderr, "the draw failed: %s\n", qPrintable(why));
            return nullptr;
        }
        comps << comp;
        starts << COleDateTime(2026, 5, 9, 9, c * 10, 0);
    }
    startStages(*t, comps, starts, shape.tables);
    return t;
}

QList<int> ClassStageGroups(int players)
{
    // Groups of four; the sizes a district's classes have, the largest first met at the fifth class.
    static const int kGroups[] = {30, 24, 36, 20, 40, 28, 32, 22, 38, 26};
    QList<int> groups;
    // At least 80 players, which make a single class of 20 groups.
    int left = std::max(players, 80);
    for (int c = 0; left > 0; ++c) {
        int g = kGroups[c % std::size(kGroups)];
        // The last class shrinks to what is left, but not below five groups, so the total can pass
        // players: 101 left give 25 groups, then 5 for the one player remaining. For 1500 players
        // the list has 13 entries, the last of 25.
        if (4 * g > left)
            g = std::max(5, left / 4);
        groups << g;
        left -= 4 * g;
    }
    return groups;
}

std::unique_ptr<tourney::TournamentMaker> MakeClassesTournamentOf(int players)
{
    // The assistant's classes, each with a singles of a group stage before its elimination stage; a larger
    // tournament plays a class's singles in several draws (A, B, ...).
    static const char* const kClasses[] = {"Herren",      "Damen",       "Jungen 18",      "Mädchen 18",
                                           "Senioren 40", "Jungen 15",   "Mädchen 15",     "Senioren 50",
                                           "Jungen 13",   "Mädchen 13",  "Seniorinnen 40", "Senioren 60",
                                           "Jungen 11",   "Senioren 70", "Seniorinnen 50"};
    constexpr int kClassCount = int(std::size(kClasses));
    auto t = std::make_unique<tourney::TournamentMaker>(QStringLiteral("Turnier%1.zorx").arg(players),
                                                        TOURNEY_KIND_INDIVIDUAL, 20261215);
    if (!t->IsOpen())
        return nullptr;
    t->Clubs(std::max(60, players / 25), std::max(12, players / 125), 4);
    QList<long> classes;
    for (const char* name : kClasses)
        classes << t->Class(QString::fromUtf8(name));
    const QList<int> groups = ClassStageGroups(players);
    QList<long> comps;
    QList<COleDateTime> starts;
    for (int c = 0; c < groups.size(); ++c) {
        tourney::StageSetup s;
        s.playMode = PLAY_MODE_GROUPS;
        s.groupCnt = groups[c];
        // An elimination stage takes 128 entrants at most.
        if (2 * groups[c] <= 128)
            s.nextPlayMode = PLAY_MODE_KO;
        QString name = QString::fromUtf8(kClasses[c % kClassCount]) + QStringLiteral(" Einzel");
        // Once the classes repeat, every name gets a letter: entry 0 is "Herren Einzel A", entry
        // 15 "Herren Einzel B" in the same class.
        if (groups.size() > kClassCount)
            name += QLatin1Char(' ') + QChar(u'A' + c / kClassCount);
        const long comp = t->Competition(name, classes[c % kClassCount], s);
        t->Entrants(comp, 4 * groups[c]);
        const QString why = t->Draw(comp);
        if (!why.isEmpty()) {
            std::fprintf(stderr, "the draw failed: %s\n", qPrintable(why));
            return nullptr;
        }
        comps << comp;
        // Six starts an hour, ten minutes apart: entry 7 starts at 10:10.
        starts << COleDateTime(2026, 5, 9, 9 + c / 6, c % 6 * 10, 0);
    }
    zortest::ExecRaw(t->Path(), QStringLiteral("UPDATE Competitions SET TourneyStageText = 'Vorrunde' WHERE "
                                               "TourneyStage = 1 AND NextPlayMode IS NOT NULL;"));
    startStages(*t, comps, starts, std::max(2, players * 32 / 1500));
    return t;
}

}  // namespace zorbench
