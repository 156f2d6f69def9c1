// The checks of a finished tournament and the replay comparison.

#include "TournamentMaker.h"

#include "foundation/vocab/Kinds.h"

#include <QMap>

namespace tourney {

namespace {

// The table of the games whose sides are the competitions' entries.
QString MatchTable(bool team)
{
    return team ? QStringLiteral("TeamMatches") : QStringLiteral("Games");
}

// An empty text gives an empty list, not a list with one empty line, so the checks can return the
// result as it is and an empty list stands for no faults.
QStringList Lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

// Each query builds one line of text per fault in SQL and joins the lines with char(10), which
// Lines splits again. The second query counts, for each target game, the games with both sides
// that name it in WinnerMatchID or LooserMatchID. It compares this n with the sides held, as Is
// Not Null yields 0 or 1 in SQLite. Two such feeders and only RefID1 set give 1 + 0 < 2, a fault;
// one feeder beside a bye gives n = 1, and one side is enough. A feeder counts even while it has
// no result itself.
QStringList TournamentMaker::OpenGames() const
{
    // Both queries read the same table through %1. Their inner joins drop a game whose SubCompID
    // matches no group; if that value is not NULL or 0, DanglingReferences lists the game.
    const QString m = MatchTable(IsTeam());
    // Games with both sides and no result.
    QStringList faults = Lines(Text(
        QStringLiteral(
            "SELECT group_concat(x, char(10)) FROM (SELECT 'game ' || g.ID || ' of ' || c.Name || ' round ' || g.Round "
            "|| ' ' || g.RefID1 || ':' || g.RefID2 || ' has no result' AS x FROM %1 g "
            "JOIN SubCompetitions s ON s.ID = g.SubCompID JOIN Competitions c ON c.ID = s.CompID "
            "WHERE IfNull(g.OnlyForClickTT, 0) = 0 And g.RefID1 Is Not Null And g.RefID2 Is Not Null "
            "And (g.ResultWon Is Null Or g.ResultLost Is Null) ORDER BY g.ID)")
            .arg(m)));
    // Games that hold fewer sides than played games sent winners or losers
    // into them: an entrant was lost on the way (a bye is a game whose
    // missing side nobody was sent to).
    faults << Lines(Text(
        QStringLiteral(
            "SELECT group_concat(x, char(10)) FROM (SELECT 'game ' || g.ID || ' of ' || c.Name || ' round ' || g.Round "
            "|| ' expects ' || a.n || ' entrants and holds ' || IfNull(g.RefID1, '-') || ':' || IfNull(g.RefID2, '-') "
            "AS x "
            "FROM %1 g JOIN (SELECT t, Count(*) AS n FROM (SELECT WinnerMatchID AS t FROM %1 WHERE RefID1 Is Not Null "
            "And RefID2 Is Not Null And IfNull(OnlyForClickTT, 0) = 0 And WinnerMatchID Is Not Null UNION ALL "
            "SELECT LooserMatchID FROM %1 WHERE RefID1 Is Not Null And RefID2 Is Not Null And IfNull(OnlyForClickTT, "
            "0) = 0 "
            "And LooserMatchID Is Not Null) GROUP BY t) a ON a.t = g.ID "
            "JOIN SubCompetitions s ON s.ID = g.SubCompID JOIN Competitions c ON c.ID = s.CompID "
            "WHERE (g.RefID1 Is Not Null) + (g.RefID2 Is Not Null) < a.n ORDER BY g.ID)")
            .arg(m)));
    return faults;
}

// Puts both sides of the games into one column and counts per group, round and entry, so the side
// an entry stands on does not matter: entry 7 as RefID1 of one game and RefID2 of another in round
// 2 counts 2. UNION ALL must stay, because a plain UNION would merge equal rows and no count could
// exceed 1. Round 0 is left out, and so is a NULL round, since NULL <> 0 is not true in SQL.
QStringList TournamentMaker::EntrantsTwiceInARound() const
{
    const QString m = MatchTable(IsTeam());
    return Lines(
        Text(QStringLiteral(
                 "SELECT group_concat(x, char(10)) FROM (SELECT 'entry ' || e || ' plays ' || Count(*) || ' games in "
                 "round ' "
                 "|| Round || ' of group ' || SubCompID AS x FROM (SELECT SubCompID, Round, RefID1 AS e FROM %1 "
                 "WHERE RefID1 Is Not Null And IfNull(OnlyForClickTT, 0) = 0 And Round <> 0 UNION ALL "
                 "SELECT SubCompID, Round, RefID2 FROM %1 WHERE RefID2 Is Not Null And IfNull(OnlyForClickTT, 0) = 0 "
                 "And Round <> 0) GROUP BY SubCompID, Round, e HAVING Count(*) > 1)")
                 .arg(m)));
}

QStringList TournamentMaker::PlacesNotGivenOnce() const
{
    QStringList faults;
    // The ranks are read from the table that RefID1 and RefID2 of the MatchTable games point to.
    const QString entries = IsTeam() ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    // Groups and Swiss stages: every group ranks its entrants 1..n, each place once.
    const QStringList groups = Lines(
        Text(QStringLiteral(
                 "SELECT group_concat(x, char(10)) FROM (SELECT s.ID || ' ' || c.Name || ' ' || s.Name || ': ' || "
                 "(SELECT group_concat(IfNull(Rank, 0), ',') FROM (SELECT Rank FROM %1 e WHERE e.SubCompID = s.ID "
                 "ORDER BY IfNull(Rank, 0))) AS x FROM SubCompetitions s JOIN Competitions c ON c.ID = s.CompID "
                 "WHERE c.PlayMode In (%2, %3) ORDER BY s.ID)")
                 .arg(entries, QString::number(PLAY_MODE_GROUPS), QString::number(PLAY_MODE_SWISS))));
    for (const QString& line : groups) {
        // The ranks follow the first ': ' of the line; the part before it identifies the group in
        // the fault text.
        const QStringList ranks = line.section(QStringLiteral(": "), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The ranks come sorted, so place i + 1 must stand at index i. 1,2,2 fails at index 2, and
        // an entrant without a rank counts as 0 and fails at index 0. A group without entrants has
        // a NULL rank list, which turns its whole line into NULL, and group_concat leaves it out.
        for (int i = 0; i < ranks.size(); ++i)
            if (ranks[i].toInt() != i + 1) {
                faults << QStringLiteral("group %1").arg(line);
                // One fault per group is enough, as its text shows the full rank list.
                break;
            }
    }
    // Elimination stages: the places given form a ranking from 1 (ties
    // only as the bracket leaves them: equal places skip the places they share).
    const QStringList kos = Lines(Text(
        QStringLiteral("SELECT group_concat(x, char(10)) FROM (SELECT c.ID || ' ' || c.Name || ': ' || "
                       "(SELECT group_concat(Rank, ',') FROM (SELECT Rank FROM %1 e WHERE e.CompID = c.ID And Rank > 0 "
                       "ORDER BY Rank)) AS x FROM Competitions c WHERE c.PlayMode In (%2, %3) ORDER BY c.ID)")
            .arg(entries, QString::number(PLAY_MODE_KO), QString::number(PLAY_MODE_DOUBLE_KO))));
    for (const QString& line : kos) {
        const QStringList ranks = line.section(QStringLiteral(": "), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // QMap iterates in ascending key order, which the walk through the places below relies on.
        QMap<int, int> count;
        for (const QString& r : ranks)
            ++count[r.toInt()];
        // The next place that may be given; it grows by the number of entrants sharing the current
        // one. 1,2,3,3,5,5,5,5 passes with 1, 2, 3, 5. In 1,2,3,3,4 the two thirds move it to 5,
        // so place 4 fails.
        int expected = 1;
        // Places 1 and 2 must be held by exactly one entrant each; ties are accepted from place 3
        // on.
        bool sound = !count.isEmpty() && count.value(1) == 1 && count.value(2) == 1;
        for (auto it = count.cbegin(); sound && it != count.cend(); ++it) {
            sound = it.key() == expected;
            expected += it.value();
        }
        if (!sound)
            faults << QStringLiteral("elimination %1").arg(line);
    }
    return faults;
}

// Runs one query per reference and reports the IDs of the rows whose value has no match in the
// target table. NULL and 0 both count as no reference.
QStringList TournamentMaker::DanglingReferences() const
{
    const QString entries = IsTeam() ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    const QString m = MatchTable(IsTeam());
    // One row means that each set value of table.field must be an ID of target.
    struct Ref
    {
        QString table;
        QString field;
        QString target;
    };
    // In a team tournament m is TeamMatches, so the Games rows at the end of the list are what
    // covers the single games there.
    QList<Ref> refs{
        {m, QStringLiteral("SubCompID"), QStringLiteral("SubCompetitions")},
        {m, QStringLiteral("RefID1"), entries},
        {m, QStringLiteral("RefID2"), entries},
        {m, QStringLiteral("WinnerMatchID"), m},
        {m, QStringLiteral("LooserMatchID"), m},
        {QStringLiteral("SubCompetitions"), QStringLiteral("CompID"), QStringLiteral("Competitions")},
        {QStringLiteral("SubCompetitions"), QStringLiteral("RefSubCompID"), QStringLiteral("SubCompetitions")},
        {QStringLiteral("Competitions"), QStringLiteral("NextCompID"), QStringLiteral("Competitions")},
        {QStringLiteral("Competitions"), QStringLiteral("ClassID"), QStringLiteral("Classes")},
        {entries, QStringLiteral("CompID"), QStringLiteral("Competitions")},
        {entries, QStringLiteral("SubCompID"), QStringLiteral("SubCompetitions")},
        {QStringLiteral("Persons"), QStringLiteral("ClubID"), QStringLiteral("Clubs")},
        {QStringLiteral("CompPlayers"), QStringLiteral("PartID1"), QStringLiteral("Persons")},
        {QStringLiteral("CompPlayers"), QStringLiteral("PartID2"), QStringLiteral("Persons")},
        {QStringLiteral("Games"), QStringLiteral("SubCompID"), QStringLiteral("SubCompetitions")},
        {QStringLiteral("Games"), QStringLiteral("RefID1"), QStringLiteral("CompPlayers")},
        {QStringLiteral("Games"), QStringLiteral("RefID2"), QStringLiteral("CompPlayers")},
    };
    // Teams and TeamSelections point at each other, so both directions are listed.
    if (IsTeam())
        refs << Ref{QStringLiteral("CompTeams"), QStringLiteral("PartID1"), QStringLiteral("Teams")}
             << Ref{QStringLiteral("Games"), QStringLiteral("TeamMatchID"), QStringLiteral("TeamMatches")}
             << Ref{QStringLiteral("TeamMatches"), QStringLiteral("TeamSelectionID1"), QStringLiteral("TeamSelections")}
             << Ref{QStringLiteral("TeamMatches"), QStringLiteral("TeamSelectionID2"), QStringLiteral("TeamSelections")}
             << Ref{QStringLiteral("Teams"), QStringLiteral("TeamSelectionID"), QStringLiteral("TeamSelections")}
             << Ref{QStringLiteral("TeamSelections"), QStringLiteral("TeamID"), QStringLiteral("Teams")};
    QStringList faults;
    for (const Ref& r : refs) {
        // LIMIT 10 caps the IDs per reference, so a list of ten may be only a part of the broken
        // rows.
        const QString found = Text(
            QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM %1 WHERE %2 Is Not Null And %2 <> 0 And "
                           "%2 Not In (SELECT ID FROM %3) LIMIT 10)")
                .arg(r.table, r.field, r.target));
        if (!found.isEmpty())
            faults << QStringLiteral("%1.%2 -> %3: %4").arg(r.table, r.field, r.target, found);
    }
    return faults;
}

// Turns the database into one text, so that two runs can be compared as strings. Tables are sorted
// by name and rows by their own text, which keeps the order of insertion out of the result. IDs
// are part of the text, so a replay has to give out the same ones.
QString TournamentMaker::Contents() const
{
    // Time stamps are the only values a replay may change.
    static const QStringList stamps{QStringLiteral("StartTime"), QStringLiteral("EndTime"),
                                    QStringLiteral("StartDate")};
    QString out;
    // The name filter leaves out SQLite's internal tables, such as sqlite_sequence.
    const QStringList tables =
        Text(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                            "And name Not Like 'sqlite%' ORDER BY name)"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& table : tables) {
        QStringList columns =
            Text(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('%1')").arg(table))
                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        // quote() writes NULL as a word. A bare NULL would turn the whole row into NULL through ||
        // and the row would drop out of group_concat. It also keeps the text '1' apart from the
        // number 1.
        QStringList shown;
        for (const QString& c : std::as_const(columns))
            if (!stamps.contains(c))
                shown << QStringLiteral("quote(\"%1\")").arg(c);
        // Without a column left, the SELECT below would have no expression and would not be valid
        // SQL.
        if (shown.isEmpty())
            continue;
        out += QStringLiteral("[%1]\n").arg(table);
        out += Text(QStringLiteral("SELECT group_concat(x, char(10)) FROM (SELECT %1 AS x FROM \"%2\" ORDER BY 1)")
                        .arg(shown.join(QStringLiteral(" || '|' || ")), table));
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace tourney
