#pragma once
// The players of a class who may play in one team, with the ones that belong
// to it ticked, and what storing such a choice writes: the players' team, the
// team's units and name (after its clubs, districts or regions, or after its
// two best players when it was named so), its line-up and its TTR sum. A new
// team is formed from players without a team and named after the first two
// units of its ticked players. All of a store is one transaction.

#include <QList>
#include <QString>

class CZorDoc;

namespace zor::clubs {

// One candidate row of the assignment.
struct AssignRow
{
    long id = 0;
    QString name, preName, club;
    int birthYear = 0;  // 0: unknown
    int sex = -1;       // SEX_FEMALE, SEX_MALE, -1 unknown
    int ttr = -1;       // -1: none
    long unitID = 0;    // the player's club, district or region by the team kind
    QString unitText;   // its name
    bool checked = false;
};

// The columns of the assignment list, for sorting by a header click.
enum class AssignColumn { Name, PreName, Club, Unit, BirthYear, Sex, TTR };

// Singles players, players to propose and women required by a play system.
struct AssignSize
{
    int singles = 999;
    int proposed = 999;
    int women = 0;
};

}  // namespace zor::clubs

class CPlayerAssignment
{
public:
    explicit CPlayerAssignment(CZorDoc* doc) : m_pDoc(doc) {}

    zor::clubs::AssignSize SizeOf(int playSystem);
    // The candidates of team teamID (its players and the free players of its
    // units; with otherUnits every free player of its class) or, for teamID 0,
    // the free players of classID. Sorted by sex (men first) when women are
    // required, else by TTR value, best first.
    QList<zor::clubs::AssignRow> Load(long teamID, long classID, bool otherUnits, int women);
    static void SortRows(QList<zor::clubs::AssignRow>& rows, bool bySex);
    // Sorts by a column as its header click does: text columns by a caseless
    // locale collation with their own tie-breakers, the birth year as a
    // number, the TTR value best first, the sex men first (ties best TTR
    // first); descending reverses the whole order.
    static void SortByColumn(QList<zor::clubs::AssignRow>& rows, zor::clubs::AssignColumn column, bool ascending);

    // How many the proposal ticks: the system's players (system 11: a team of
    // three when the candidates do not fill teams of four), less the women,
    // at most the candidates.
    static int ProposalCount(int playSystem, const zor::clubs::AssignSize& size, int candidates);
    // Ticks the first rows in their order (the men first when women are
    // required), then the best women up to their number; clears the rest.
    static void Propose(QList<zor::clubs::AssignRow>& rows, int playSystem, const zor::clubs::AssignSize& size);
    // The name of a new team: the first unit of the ticked rows and the first
    // different one, joined by " / ".
    static QString NewTeamName(const QList<zor::clubs::AssignRow>& rows);

    // Whether the class still has enough players without a team for one more team.
    bool EnoughFreePlayers(long classID, int playSystem);
    // Stores the ticks of rows for team teamID (0: a new team of classID);
    // the team's ID, 0 when nothing was stored.
    long Store(long teamID, long classID, int playSystem, const QList<zor::clubs::AssignRow>& rows);
    // Deletes a team without players; false when it has some or is gone.
    bool DeleteEmptyTeam(long teamID);

private:
    CZorDoc* m_pDoc;
};
