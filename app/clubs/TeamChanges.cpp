/*
 * Brings dependent data into line after a team has changed: its players, its letter and its
 * competition entries. Each of the three Follow methods reads the team by its ID, so the changed
 * team must be stored before they are called. They write in a transaction of their own and return
 * false when the team is gone or there was nothing to do. TeamLetterOf does the text work for
 * FollowName without touching the database.
 */
#include "clubs/TeamChanges.h"

#include "clubs/TeamUnits.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"

using zor::entries::IdOf;
using zor::entries::IsRealID;
using zor::entries::kNullID;

namespace zor::clubs {

// The letter is a single last character after a blank: "Alpha B" has 7 characters and its blank at
// 5, which gives "B", while "Alpha II" has it at 5 of 8 and gives none. A name that contains the
// units but has no letter still applies, with an empty letter.
LetterResult TeamLetterOf(const QString& name, const QString& unit1, const QString& unit2)
{
    LetterResult r;
    if (unit1.isEmpty() || !name.contains(unit1) || (!unit2.isEmpty() && !name.contains(unit2)))
        return r;
    r.applies = true;
    const int blank = int(name.lastIndexOf(QLatin1Char(' ')));
    // The test for 0 matters for a name of one character: without a blank both sides would be -1,
    // and the name itself would pass as a letter.
    if (blank >= 0 && blank == name.size() - 2)
        r.letter = name.right(1);
    return r;
}

}  // namespace zor::clubs

bool CTeamChanges::FollowPlayers(long teamID, const zor::clubs::TeamMemory& before, bool classChanged)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return false;
    const long classID = IdOf(team, team.m_ClassID);
    const long unit1 = IdOf(team, team.m_ClubID);
    // An empty second unit counts as the first, so before.clubID2 has to be filled in the same way
    // or the comparison below sees a change.
    const long unit2 = team.IsFieldNull(&team.m_ClubID2) ? unit1 : team.m_ClubID2;
    const long oldClass = IsRealID(before.classID) ? before.classID : kNullID;
    if (classID == oldClass && unit1 == before.clubID && unit2 == before.clubID2)
        return false;
    CDaoTransaction trans(db);
    CPersonsSet persons(m_pDoc, db);
    persons.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    persons.Open();
    bool changed = false;
    CCompEntries entries(m_pDoc);
    for (; !persons.IsEOF(); persons.MoveNext()) {
        persons.Edit();
        // Players take over the team's class even when they then leave the team because their club
        // is in neither unit.
        if (IsRealID(classID))
            persons.SetValue(persons.m_ClassID, classID);
        else
            persons.SetNull(persons.m_ClassID);
        // Compared by the unit the team kind names: for district and region
        // teams the team's IDs are districts or regions, not clubs.
        if (!m_units.ClubInUnits(IdOf(persons, persons.m_ClubID), unit1, unit2))
            persons.SetNull(persons.m_TeamID);
        persons.Update();
        // Comes after Update, so the entries are brought into line with the class already stored
        // for the player.
        if (classChanged)
            entries.UpdateEntriesOfPerson(COMP_TYPE_TEAM, persons);
        changed = true;
    }
    trans.Commit();
    return changed;
}

bool CTeamChanges::FollowName(long teamID)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return false;
    const long unit1 = IdOf(team, team.m_ClubID);
    const long unit2 = team.IsFieldNull(&team.m_ClubID2) ? unit1 : team.m_ClubID2;
    const QString name1 = m_units.NameOf(unit1);
    // An empty name2 tells TeamLetterOf that there is no second unit. A different second unit
    // without a name must therefore end the method here, or it would pass as a team of one unit.
    const QString name2 = unit2 != unit1 ? m_units.NameOf(unit2) : QString();
    if (name1.isEmpty() || (unit2 != unit1 && name2.isEmpty()))
        return false;
    const zor::clubs::LetterResult letter = zor::clubs::TeamLetterOf(team.m_Name, name1, name2);
    if (!letter.applies)
        return false;
    CDaoTransaction trans(db);
    team.Edit();
    if (letter.letter.isEmpty())
        team.SetNull(team.m_TeamLetter);
    else
        team.SetValue(team.m_TeamLetter, letter.letter);
    team.Update();
    trans.Commit();
    return true;
}

bool CTeamChanges::FollowEntries(long teamID, unsigned changed)
{
    if (!(changed & (kNameChanged | kClassChanged)))
        return false;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return false;
    CDaoTransaction trans(db);
    CCompEntries entries(m_pDoc);
    CCompTeamsSet rows(m_pDoc, db);
    rows.m_strFilter = QStringLiteral("PartID1 = %1").arg(teamID);
    rows.Open();
    bool any = false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // An entry with a position or a sub-competition counts as drawn: a class change neither
        // moves nor deletes it, but a new name still reaches it.
        const bool drawn = !rows.IsFieldNull(&rows.m_Position) || !rows.IsFieldNull(&rows.m_SubCompID);
        if ((changed & kClassChanged) && !drawn) {
            const long target = entries.FindCompForPerson(COMP_TYPE_TEAM, rows, team);
            // kNullID and 0 mean different things here: kNullID deletes the entry, while 0 leaves
            // it in its competition, as does a target equal to the present one. Both of those go
            // on to the name step below.
            if (target == kNullID) {
                rows.Delete();
                any = true;
                continue;
            }
            if (target != 0 && target != IdOf(rows, rows.m_CompID)) {
                rows.Edit();
                rows.SetValue(rows.m_CompID, target);
                // The name is written in the same edit as the move, because continue skips the
                // name step.
                if (changed & kNameChanged)
                    rows.SetValue(rows.m_Name, team.m_Name);
                rows.Update();
                any = true;
                continue;
            }
        }
        if (changed & kNameChanged) {
            rows.Edit();
            rows.SetValue(rows.m_Name, team.m_Name);
            rows.Update();
            any = true;
        }
    }
    trans.Commit();
    return any;
}
