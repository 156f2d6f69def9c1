#include "GroupStagesTournament.h"

#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace zorbench {

namespace {

QString sqlTime(const COleDateTime& t)
{
    return QString::number(double(t), 'g', 17);
}

}  // namespace

GroupStagesShape GroupStagesOf(int players)
{
    GroupStagesShape s;
    s.entrants = std::max(4, players / kGroupStages);
    s.groups = std::max(1, s.entrants * 31 / 125);
    s.tables = std::max(2, players * 32 / 1500);
    return s;
}

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournament(int size, bool followUps)
{
    return MakeGroupStagesTournamentOf(1500 * size, followUps);
}

std::unique_ptr<tourney::TournamentMaker> MakeGroupStagesTournamentOf(int players, bool followUps)
{
    const GroupStagesShape shape = GroupStagesOf(players);
    auto t = std::make_unique<tourney::TournamentMaker>(QStringLiteral("Turnier%1.zorx").arg(players),
                                                        TOURNEY_KIND_INDIVIDUAL, 20261215);
    if (!t->IsOpen())
        return nullptr;
    t->Clubs(60, 12, 4);
    const long cls = t->Class(QStringLiteral("Offene Klasse"));
    const int tables = shape.tables;
    QStringList sql;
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
        sql << QStringLiteral("UPDATE Competitions SET Status = %1, StartDate = %2 WHERE ID = %3;")
                   .arg(QString::number(COMP_STATUS_STARTED), sqlTime(COleDateTime(2026, 5, 9, 9, c * 10, 0)),
                        QString::number(comp));
    }
    sql << QStringLiteral("UPDATE SubCompetitions SET WinnerCnt = 2;");
    for (int n = 1; n <= tables; ++n)
        sql << QStringLiteral("INSERT INTO Tables (TableNum, Disabled) VALUES (%1, 0);").arg(n);
    sql << QStringLiteral(
        "CREATE TEMP TABLE PlanOrder AS SELECT ID, row_number() OVER (ORDER BY ID) - 1 AS N FROM Games;");
    sql << QStringLiteral(
               "UPDATE Games SET PlannedTable1 = (SELECT N FROM PlanOrder p WHERE p.ID = Games.ID) % %1 + 1, "
               "StartTime = %2 + ((SELECT N FROM PlanOrder p WHERE p.ID = Games.ID) / %1) * 25.0 / 1440;")
               .arg(QString::number(tables), sqlTime(COleDateTime(2026, 5, 9, 9, 0, 0)));
    zortest::ExecRaw(t->Path(), sql.join(QLatin1Char('\n')));
    return t;
}

}  // namespace zorbench
