/*
 * Changes the club, class or team of the selected persons and adds teams. The commands on persons
 * hand a step to tpForEachPerson, which opens one person at a time; the step checks, writes in its
 * own transaction and notes the ID in the PersonRun. A stopped run therefore keeps what earlier
 * steps committed, and its changed list names exactly those persons. The Clear commands use the
 * same code as the Set commands with 0 as the ID. AddTeam stands apart and only creates or finds a
 * team.
 */
#include "players/TeamPlayerCommands.h"
#include "players/EntryChecks.h"

#include "players/PersonChanges.h"
#include "players/PlayerChecks.h"
#include "players/TeamPlayerRules.h"

#include "competitions/EntryValues.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teamplayers.h"

#include <functional>
#include <vector>

using namespace players::team;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

bool openTeamPerson(CPersonsSet& p, long id)
{
    p.m_strFilter = QStringLiteral("ID = %1").arg(id);
    p.Open();
    return !p.IsEOF();
}

// A link without a real ID becomes 0, so the steps can compare links directly and treat 0 as none,
// just as writeLink does.
long realIdOf(const CPersonsSet& p, const long& member)
{
    const long id = IdOf(p, member);
    return IsRealID(id) ? id : 0;
}

// Writes a link field of the person's row; 0 stores null.
void writeLink(CPersonsSet& p, long& field, long id)
{
    p.Edit();
    if (id)
        p.SetValue(field, id);
    else
        p.SetNull(field);
    p.Update();
}

// Gives each person that still exists to step, in order; a person that is
// gone, or a step answering false, stops the run. Each step's transaction
// announces its change: the views hear of the run once (sender refreshes itself).
void tpForEachPerson(CZorDoc* doc, CViewBase* sender, const QList<long>& persons, PersonRun& run,
                     const std::function<bool(CPersonsSet& p)>& step)
{
    CUpdatesHeld held(doc, sender);
    for (long id : persons) {
        // Each person is read only when their turn comes, because an earlier step may have waited
        // for an answer while the data changed.
        CPersonsSet p(doc, doc->GetDatabase());
        if (!openTeamPerson(p, id) || !step(p)) {
            run.stopped = true;
            return;
        }
    }
}

// Writes the person's class with what follows from it in one transaction; a
// present person resets the status of the competitions of type in resetClasses.
void tpWriteClass(CZorDoc* doc, CPersonsSet& p, long classID, const std::vector<long>& resetClasses, int type,
                  PersonRun& run)
{
    // The link is written before FollowChange runs, and both lie in the same transaction, so the
    // class and what follows from it are stored together.
    const long id = p.m_ID;
    CDaoTransaction trans(doc->GetDatabase());
    writeLink(p, p.m_ClassID, classID);
    CPersonChanges changes(doc);
    changes.FollowChange(id, CPersonChanges::kClassChanged);
    // The call stands to the left of ||, so it still runs for the second class when the first has
    // already made classesReset true.
    if (p.m_Present)
        for (long cls : resetClasses)
            run.classesReset = changes.ResetClassCompetitionStatus(cls, type) || run.classesReset;
    doc->AnnounceChange(hint::Participants);
    trans.Commit();
    run.changed << id;
}

}  // namespace

// Tells the user why a team member is left unchanged. The answer serves as the step's result: OK
// goes on with the next person, Cancel stops the run.
bool CTeamPlayerCommands::reportMember(unsigned maleId, unsigned femaleId, long personID)
{
    const PersonFacts f = ReadPersonFacts(m_pDoc, personID);
    // The male words for Sex 1 only: any other Sex, a null one too, takes the female words.
    const QString text = zor::FormatString(f.sex == short(1) ? maleId : femaleId, f.name);
    return AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL;
}

PersonRun CTeamPlayerCommands::changeClub(const QList<long>& persons, long clubID, bool clearing)
{
    PersonRun run;
    tpForEachPerson(m_pDoc, m_sender, persons, run, [&](CPersonsSet& p) {
        const long id = p.m_ID;
        // Clearing skips this comparison, so a person already without a club is still written and
        // counted as changed. When setting, an equal club ends the step before the team is looked
        // at, so a member who already has that club causes no message.
        if (!clearing && realIdOf(p, p.m_ClubID) == clubID)
            return true;
        if (realIdOf(p, p.m_TeamID))
            return reportMember(IDS_TP_CLUB_OF_MEMBER_MALE, IDS_TP_CLUB_OF_MEMBER_FEMALE, id);
        CDaoTransaction trans(m_pDoc->GetDatabase());
        writeLink(p, p.m_ClubID, clubID);
        CPersonChanges(m_pDoc).FollowChange(id, CPersonChanges::kClubChanged);
        m_pDoc->AnnounceChange(hint::Participants);
        trans.Commit();
        run.changed << id;
        return true;
    });
    return run;
}

PersonRun CTeamPlayerCommands::SetClub(const QList<long>& persons, long clubID)
{
    return changeClub(persons, clubID, false);
}

PersonRun CTeamPlayerCommands::ClearClub(const QList<long>& persons)
{
    return changeClub(persons, 0, true);
}

// The checks run in a fixed order: same class, team membership, duplicate in the class, then the
// optional TTR and birth checks. Nothing is written until all of them have passed, so a refusal at
// any point leaves the person as before.
PersonRun CTeamPlayerCommands::changeClass(const QList<long>& persons, long classID, bool clearing)
{
    PersonRun run;
    tpForEachPerson(m_pDoc, m_sender, persons, run, [&](CPersonsSet& p) {
        const long id = p.m_ID;
        const long oldClass = realIdOf(p, p.m_ClassID);
        if (!clearing && oldClass == classID)
            return true;
        if (realIdOf(p, p.m_TeamID))
            return reportMember(IDS_TP_CLASS_OF_MEMBER_MALE, IDS_TP_CLASS_OF_MEMBER_FEMALE, id);
        if (!clearing) {
            const int answer =
                players::CheckDuplicateInClass(m_pDoc, id, p.m_Name, p.m_PreName, realIdOf(p, p.m_ClubID), classID, 0);
            // Any answer but Yes skips this person only; the run goes on.
            if (answer != IDYES)
                return true;
            // Counts the whole selection, not the persons still to come, so it stays true for the
            // last of several.
            const bool several = persons.size() > 1;
            // GoOn is the starting value, so a check that is not set counts as passed. The birth
            // check is asked only when the TTR check let the person through.
            int check = players::GoOn;
            if (m_ttr)
                check = m_ttr(id, classID, several);
            if (check == players::GoOn && m_birth)
                check = m_birth(id, classID, several);
            if (check == players::StopRun)
                return false;
            if (check == players::SkipRow)
                return true;
        }
        // Setting a class passes both the old and the new one: a present person moved from class 3
        // to 7 has the team competitions of 3 and 7 reset. Clearing has only the old class to
        // pass, with -1 in place of a competition type.
        if (clearing)
            tpWriteClass(m_pDoc, p, classID, {oldClass}, -1, run);
        else
            tpWriteClass(m_pDoc, p, classID, {oldClass, classID}, COMP_TYPE_TEAM, run);
        return true;
    });
    return run;
}

PersonRun CTeamPlayerCommands::SetClass(const QList<long>& persons, long classID)
{
    return changeClass(persons, classID, false);
}

PersonRun CTeamPlayerCommands::ClearClass(const QList<long>& persons)
{
    return changeClass(persons, 0, true);
}

PersonRun CTeamPlayerCommands::UpdateClassFromTeam(const QList<long>& persons)
{
    PersonRun run;
    zor::WaitCursor wait;
    tpForEachPerson(m_pDoc, m_sender, persons, run, [&](CPersonsSet& p) {
        const long teamID = realIdOf(p, p.m_TeamID);
        // Persons without a team, or whose team record is gone, keep their class and do not stop
        // the run.
        if (!teamID)
            return true;
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
        team.Open();
        if (team.IsEOF())
            return true;
        // A team without a class gives 0, which differs from a class the person has and so clears
        // it.
        const long teamClass = IsRealID(IdOf(team, team.m_ClassID)) ? team.m_ClassID : 0;
        if (teamClass != realIdOf(p, p.m_ClassID))
            tpWriteClass(m_pDoc, p, teamClass, {teamClass}, COMP_TYPE_TEAM, run);
        return true;
    });
    return run;
}

PersonRun CTeamPlayerCommands::SetTeam(const QList<long>& persons, long teamID)
{
    PersonRun run;
    // -1 means that no person has been seen yet; 0 cannot serve for this because it stands for a
    // person without a class.
    long firstClass = -1;
    tpForEachPerson(m_pDoc, m_sender, persons, run, [&](CPersonsSet& p) {
        const long cls = realIdOf(p, p.m_ClassID);
        if (firstClass < 0)
            firstClass = cls;
        // The first person sets the class for the whole run, even if skipped here as already in
        // the team. With classes 3, 3 and 5 the third person is passed over without a message.
        // Taking persons out, with teamID 0, ignores the class.
        if ((teamID && cls != firstClass) || realIdOf(p, p.m_TeamID) == teamID)
            return true;
        CDaoTransaction trans(m_pDoc->GetDatabase());
        writeLink(p, p.m_TeamID, teamID);
        m_pDoc->AnnounceChange(hint::Participants);
        trans.Commit();
        run.changed << p.m_ID;
        return true;
    });
    return run;
}

PersonRun CTeamPlayerCommands::ClearTeam(const QList<long>& persons)
{
    return SetTeam(persons, 0);
}

long CTeamPlayerCommands::AddTeam(const QString& name, long classID, long clubID)
{
    // The transaction begins before the search, so looking for the team and adding it belong
    // together.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // A team of that name and class another computer made while the user answered is taken, not made twice.
    {
        CTeamsSet known(m_pDoc, m_pDoc->GetDatabase());
        known.m_strFilter =
            classID > 0 ? QStringLiteral("ClassID = %1").arg(classID) : QStringLiteral("ClassID Is Null");
        known.Open();
        // The name is compared here and not in the filter, so case counts. A team found this way
        // is returned as it is: clubID is not applied to it, and there is nothing to commit.
        for (; !known.IsEOF(); known.MoveNext())
            if (known.m_Name == name)
                return known.m_ID;
    }
    CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
    teams.Open();
    const long id = teams.GetNextKeyID();
    teams.AddNew();
    teams.SetValue(teams.m_ID, id);
    teams.SetValue(teams.m_Name, name);
    // IDs of 0 or below are not stored, so the new team's field stays unset; the search above
    // finds a team without a class by its null ClassID.
    if (classID > 0)
        teams.SetValue(teams.m_ClassID, classID);
    if (clubID > 0)
        teams.SetValue(teams.m_ClubID, clubID);
    teams.Update();
    m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
    trans.Commit();
    return id;
}
