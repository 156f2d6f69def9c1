/*
 * Runs the team list's commands over the chosen teams: setting and clearing flags, changing the
 * class, and computing or clearing TTR values. Each command hands tcForEachTeam a step, which gets
 * every team freshly read by ID and answers whether the run goes on; the TeamRun collects the
 * changed IDs, whether the run stopped and whether class statuses were reset. Flag and class
 * changes write each team in its own transaction, while the TTR commands put one around the whole
 * run. Presence and class questions are asked before the write, and what they rested on is tested
 * again inside it.
 */
#include "clubs/TeamCommands.h"

#include "clubs/TeamChecks.h"
#include "clubs/TeamChanges.h"
#include "clubs/TeamUnits.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "dao/DaoTransaction.h"
#include "kit/QuestionBasis.h"
#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ResourceIds.h"
#include "stringids/meanwhile.h"
#include "stringids/teams.h"

#include <functional>

using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// Returns a reference to the set's own field, since SetValue needs the member itself and not a
// copy. Any flag other than Announced and Present ends up at Paid.
int& tcFlagOf(CTeamsSet& s, zor::clubs::TeamFlag flag)
{
    return flag == zor::clubs::TeamFlag::Announced ? s.m_Announced
           : flag == zor::clubs::TeamFlag::Present ? s.m_Present
                                                   : s.m_Paid;
}

QString tcClassName(CZorDoc* doc, long classID)
{
    if (!IsRealID(classID))
        return QString();
    CClassesSet classes(doc, doc->GetDatabase());
    classes.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    classes.Open();
    return classes.IsEOF() ? QString() : classes.m_Name;
}

// Gives each team that still exists to step, in order; a team that is gone, or
// a step answering false, stops the run. Each step's transaction announces its
// change: the views hear of the run once (sender refreshes itself).
void tcForEachTeam(CZorDoc* doc, CViewBase* sender, const QList<long>& teams, zor::clubs::TeamRun& run,
                   const std::function<bool(CTeamsSet& team)>& step)
{
    CUpdatesHeld held(doc, sender);
    for (long id : teams) {
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        // Teams handled before the stop keep their changes and stay in run.changed; those after it
        // are not looked at.
        if (team.IsEOF() || !step(team)) {
            run.stopped = true;
            return;
        }
    }
}

}  // namespace

zor::clubs::TeamRun CTeamCommands::SetFlag(const QList<long>& teams, zor::clubs::TeamFlag flag)
{
    zor::clubs::TeamRun run;
    CTeamChecks checks(m_pDoc);
    checks.SetSeveralRows(teams.size() > 1);
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        // A team that already has the flag is passed over without a question and is not listed as
        // changed.
        if (tcFlagOf(team, flag))
            return true;
        if (flag == zor::clubs::TeamFlag::Present)
            return setPresent(team, checks, run);
        CDaoTransaction trans(m_pDoc->GetDatabase());
        team.Edit();
        team.SetValue(tcFlagOf(team, flag), 1);
        team.Update();
        m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
        trans.Commit();
        run.changed << team.m_ID;
        return true;
    });
    return run;
}

// The result steers the run, not the team: true means go on with the next team, even if this one
// was left absent; false stops the whole run.
bool CTeamCommands::setPresent(CTeamsSet& team, CTeamChecks& checks, zor::clubs::TeamRun& run)
{
    const long id = team.m_ID;
    // The questions are asked outside the write; the write checks again and,
    // when the file changed in between (players left, another team came),
    // the questions are asked again about what the file holds now.
    for (int attempt = 0; attempt < kPresenceAttempts; ++attempt) {
        // Read anew in each round: after a failed attempt the Requery below has refreshed the row,
        // so the next questions concern the class the team has now.
        const long classID = IdOf(team, team.m_ClassID);
        const int players = checks.CheckTeamHasPlayers(id, team.m_Name, MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (players == IDCANCEL) {
            run.stopped = true;
            return false;
        }
        // OK on the too-few-players box lands here: the team stays absent and the run continues.
        if (players != zor::clubs::kTeamGoOn)
            return true;
        // Remembers whether the user was already told about the limit. Say the maximum is 16 and
        // 15 teams were present: no warning. If another computer adds one, the test in the write
        // sees 16 + 1 > 16 and asks again. Had 16 been present at the start, overLimit would be
        // true and the accepted excess does not cause another round.
        const bool overLimit = checks.ExceedsTeamLimit(classID, 1);
        if (checks.CheckTeamLimit(classID, 1) == zor::clubs::kTeamCancel) {
            run.stopped = true;
            return false;
        }
        CDaoTransaction trans(m_pDoc->GetDatabase());
        team.Requery();
        if (team.IsEOF()) {
            run.stopped = true;
            return false;
        }
        // Someone else made the team present in the meantime; there is nothing to write, and it
        // does not count as changed by this run.
        if (team.m_Present)
            return true;
        if (IdOf(team, team.m_ClassID) != classID || !checks.HasEnoughPlayers(id) ||
            (!overLimit && checks.ExceedsTeamLimit(classID, 1))) {
            // Ends the transaction before the next round, so that no message box stands while it
            // is open.
            trans.Rollback();
            continue;
        }
        team.Edit();
        team.SetValue(team.m_Present, 1);
        team.Update();
        // The reset call must stay on the left of ||: on the right it would be skipped as soon as
        // an earlier team had set classesReset.
        run.classesReset = checks.ResetClassCompetitionStatus(classID) || run.classesReset;
        m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
        trans.Commit();
        run.changed << id;
        return true;
    }
    // The file kept changing through all attempts: the team is left as it is and the run goes on.
    return true;
}

zor::clubs::TeamRun CTeamCommands::ClearFlag(const QList<long>& teams, zor::clubs::TeamFlag flag)
{
    zor::clubs::TeamRun run;
    CTeamChecks checks(m_pDoc);
    checks.SetSeveralRows(teams.size() > 1);
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        const long id = team.m_ID;
        if (!tcFlagOf(team, flag))
            return true;
        if (flag == zor::clubs::TeamFlag::Present) {
            // The withdrawal comes before the flag is cleared, because its answer decides whether
            // it may be cleared at all. The null forAll is never used, as this message does not
            // delete entries.
            const zor::clubs::Withdrawal w =
                checks.WithdrawTeam(id, team.m_Name, IDS_TV_DRAWN_ABSENT, true, nullptr, run.basis);
            // A moved basis ends the run there (told once).
            if (w == zor::clubs::StopCommand || run.basis.Moved())
                return false;
            // A drawn team stays present even when its games were just given up; only this team is
            // skipped.
            if (w == zor::clubs::TeamMustStay)
                return true;
        }
        CDaoTransaction trans(m_pDoc->GetDatabase());
        team.Edit();
        team.SetValue(tcFlagOf(team, flag), 0);
        team.Update();
        // Only presence affects the class's competitions, so clearing Announced or Paid leaves
        // their status alone.
        if (flag == zor::clubs::TeamFlag::Present)
            run.classesReset = checks.ResetClassCompetitionStatus(IdOf(team, team.m_ClassID)) || run.classesReset;
        m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
        trans.Commit();
        run.changed << id;
        return true;
    });
    return run;
}

// Returns IDYES when no question was needed or all were confirmed. The first No or Cancel is
// returned at once, so the question about the new class is not asked after a refusal for the old
// one. No is the default button throughout.
int CTeamCommands::AskClassChange(long oldClass, long newClass, const QString& oldName, const QString& newName,
                                  const QString& teamName, bool several, bool checkNew)
{
    const unsigned buttons = (several ? MB_YESNOCANCEL : MB_YESNO) | MB_DEFBUTTON2;
    if (IsRealID(oldClass) && m_pDoc->GetClassCompetitionStatus(oldClass) != COMP_STATUS_NOT_STARTED) {
        const int answer = AfxMessageBox(zor::FormatString(IDS_TV_OLD_CLASS_STARTED, oldName), buttons | MB_ICONSTOP);
        if (answer != IDYES)
            return answer;
    }
    if (checkNew && IsRealID(newClass)) {
        const int status = m_pDoc->GetClassCompetitionStatus(newClass);
        // A new class that has neither started nor finished asks nothing and keeps this IDYES.
        int answer = IDYES;
        if (status == COMP_STATUS_FINISHED)
            answer =
                AfxMessageBox(zor::FormatString(IDS_TV_NEW_CLASS_FINISHED, newName, teamName), buttons | MB_ICONSTOP);
        else if (status == COMP_STATUS_STARTED)
            answer = AfxMessageBox(zor::FormatString(IDS_TV_NEW_CLASS_STARTED, newName, teamName, newName), buttons);
        if (answer != IDYES)
            return answer;
    }
    return IDYES;
}

// Puts the facts behind the class questions into one text: old class, its status, the new class's
// status, and whether the team has players. Taking a team with players out of class 7 gives
// "7/s/-1/1", with s the status of class 7 and -1 for no class. Only having players counts, so
// going from four to five does not alter the text.
QString CTeamCommands::ClassChangeBasis(long teamID, long oldClass, long newClass) const
{
    const auto status = [this](long classID) {
        return IsRealID(classID) ? m_pDoc->GetClassCompetitionStatus(classID) : -1;
    };
    return QStringLiteral("%1/%2/%3/%4")
        .arg(oldClass)
        .arg(status(oldClass))
        .arg(status(newClass))
        .arg(CTeamUnits(m_pDoc).CountTeamPlayers(teamID, 0) > 0 ? 1 : 0);
}

// The function reads the team's class again each time it runs, so a class changed elsewhere alters
// the text. A deleted team gives "-", which can't equal a text with slashes. It holds this, so the
// basis must not outlive the command object.
zor::kit::CQuestionBasis CTeamCommands::classBasis(long teamID, long newClass) const
{
    return zor::kit::CQuestionBasis([this, teamID, newClass] {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
        team.Open();
        return team.IsEOF() ? QStringLiteral("-") : ClassChangeBasis(teamID, IdOf(team, team.m_ClassID), newClass);
    });
}

bool CTeamCommands::writeClass(long teamID, long classID, const zor::kit::CQuestionBasis& basis,
                               zor::clubs::TeamRun& run)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    // Must come before any write: a class, status or player change since the questions refuses the
    // whole step.
    if (!zor::kit::HoldsInTransaction(trans, basis, run.basis))
        return false;  // nothing written; the refusal refreshed this window's views
    CTeamsSet team(m_pDoc, db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(teamID);
    team.Open();
    if (team.IsEOF())
        return false;
    const long oldClass = IdOf(team, team.m_ClassID);
    // Taken before the Edit, since the old class is gone from the row afterwards. Without a second
    // club the first one stands in for it: ClubID 12 and a null ClubID2 give 12 and 12.
    zor::clubs::TeamMemory before{oldClass, IdOf(team, team.m_ClubID),
                                  team.IsFieldNull(&team.m_ClubID2) ? IdOf(team, team.m_ClubID) : team.m_ClubID2};
    team.Edit();
    if (IsRealID(classID))
        team.SetValue(team.m_ClassID, classID);
    else
        team.SetNull(team.m_ClassID);
    team.Update();
    CTeamChecks checks(m_pDoc);
    // An absent team resets neither class. For a present one both are reset, the one it leaves and
    // the one it joins; a class ID of 0 simply answers false.
    if (team.m_Present) {
        run.classesReset = checks.ResetClassCompetitionStatus(oldClass) || run.classesReset;
        run.classesReset = checks.ResetClassCompetitionStatus(classID) || run.classesReset;
    }
    CTeamUnits units(m_pDoc);
    CTeamChanges changes(m_pDoc, units);
    // Entries and players follow only after the Update, because they go by the stored row, and
    // within the same transaction, so that team, entries and players change together.
    changes.FollowEntries(teamID, CTeamChanges::kClassChanged);
    changes.FollowPlayers(teamID, before, true);
    m_pDoc->AnnounceChange(hint::Teams | hint::Participants, nullptr, m_sender);
    trans.Commit();
    run.changed << teamID;
    return true;
}

zor::clubs::TeamRun CTeamCommands::SetClass(const QList<long>& teams, const QString& preset)
{
    zor::clubs::TeamRun run;
    QStringList names;
    {
        CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
        classes.Open();
        for (; !classes.IsEOF(); classes.MoveNext())
            names << classes.m_Name;
    }
    names.sort(Qt::CaseInsensitive);
    SelectComboboxRequest ask;
    ask.templateId = IDD_PICK_CLASS;
    ask.items = names;
    ask.text = preset;
    if (zor::AskDialog(ask) != IDOK)
        return run;
    long newClass = 0;
    {
        // The classes are read again after the dialog, since they may have changed while it was
        // open. The text must match a name exactly and the first match wins; without one the
        // command ends with nothing changed.
        CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
        classes.Open();
        for (; !classes.IsEOF() && !newClass; classes.MoveNext())
            if (classes.m_Name == ask.text)
                newClass = classes.m_ID;
    }
    if (!newClass)
        return run;
    const bool several = teams.size() > 1;
    CTeamChecks checks(m_pDoc);
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        const long oldClass = IdOf(team, team.m_ClassID);
        if (oldClass == newClass)
            return true;
        const QString oldName = tcClassName(m_pDoc, oldClass);
        // Built before the questions, so that it describes the state they are asked about.
        const zor::kit::CQuestionBasis basis = classBasis(team.m_ID, newClass);
        int answer = AskClassChange(oldClass, newClass, oldName, ask.text, team.m_Name, several, true);
        // Neither button allows a duplicate name: OK becomes IDNO and skips this team, Cancel
        // stops the run.
        if (answer == IDYES && checks.HasDuplicateName(team.m_ID, team.m_Name, newClass))
            answer = AfxMessageBox(zor::FormatString(IDS_TV_DUPLICATE_NAME, team.m_Name, ask.text),
                                   MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL
                         ? IDCANCEL
                         : IDNO;
        return changeClass(team, oldName, newClass, answer, several, basis, run);
    });
    return run;
}

zor::clubs::TeamRun CTeamCommands::ClearClass(const QList<long>& teams)
{
    zor::clubs::TeamRun run;
    const bool several = teams.size() > 1;
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        const long oldClass = IdOf(team, team.m_ClassID);
        if (!IsRealID(oldClass))
            return true;
        const QString oldName = tcClassName(m_pDoc, oldClass);
        const zor::kit::CQuestionBasis basis = classBasis(team.m_ID, 0);
        // With no new class there is nothing to check on that side, so only the old class can
        // raise a question here.
        const int answer = AskClassChange(oldClass, 0, oldName, QString(), team.m_Name, several, false);
        return changeClass(team, oldName, 0, answer, several, basis, run);
    });
    return run;
}

// Last stage shared by SetClass and ClearClass: takes the answer so far and, for a team with
// players, asks once more before writing. Cancel stops the run, No skips the team, and a Yes whose
// write is refused stops the run too.
bool CTeamCommands::changeClass(CTeamsSet& team, const QString& oldName, long newClass, int answer, bool several,
                                const zor::kit::CQuestionBasis& basis, zor::clubs::TeamRun& run)
{
    const long id = team.m_ID;
    if (answer == IDYES && CTeamUnits(m_pDoc).CountTeamPlayers(id, 0) > 0)
        answer = AfxMessageBox(zor::FormatString(IDS_TV_CLASS_WITH_PLAYERS, oldName, team.m_Name),
                               (several ? MB_YESNOCANCEL : MB_YESNO) | MB_DEFBUTTON2);
    if (answer == IDCANCEL)
        return false;
    return answer != IDYES || writeClass(id, newClass, basis, run);
}

int CTeamCommands::RatedPlayers(long classID, int* women)
{
    // Stays 0 for a team without class, a class without competition or an empty play system;
    // otherwise the first competition found for the class decides.
    int system = 0;
    if (IsRealID(classID)) {
        CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
        comps.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
        comps.Open();
        if (!comps.IsEOF() && !comps.IsFieldNull(&comps.m_TeamPlaySystem))
            system = comps.m_TeamPlaySystem;
    }
    int games = 0, players = 0, doubles = 0, mixed = 0, w = 0;
    CMatchesAdmin admin(m_pDoc);
    admin.TeamGames().GetNumOfGamesAndPlayers(system, games, players, doubles, mixed, &w);
    // For this system a count of 4 becomes 3; the number of women is passed on unchanged.
    if (system == PLAY_SYSTEM_THREE_OR_FOUR)
        --players;  // rated by three players
    if (women)
        *women = w;
    return players;
}

zor::clubs::TeamRun CTeamCommands::UpdateTTRValues(const QList<long>& teams)
{
    zor::clubs::TeamRun run;
    zor::WaitCursor wait;
    // Opened around the whole run, so all values are written together. If the run stops at a
    // missing team, the values set before it are still committed.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        int women = 0;
        const int players = RatedPlayers(IdOf(team, team.m_ClassID), &women);
        const int sum = m_pDoc->CalcTeamTTRValue(team.m_ID, players, women);
        team.Edit();
        // A sum of zero or less is stored as null, so the team shows no value instead of a 0.
        if (sum > 0)
            team.SetValue(team.m_TTRValue, short(sum));
        else
            team.SetNull(team.m_TTRValue);
        team.Update();
        run.changed << team.m_ID;
        return true;
    });
    // One announcement serves the whole run, and none is made when no team was written.
    if (!run.changed.isEmpty())
        m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
    trans.Commit();
    return run;
}

zor::clubs::TeamRun CTeamCommands::ClearTTRValues(const QList<long>& teams)
{
    zor::clubs::TeamRun run;
    // As in UpdateTTRValues, one transaction and one announcement cover all teams.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    tcForEachTeam(m_pDoc, m_sender, teams, run, [&](CTeamsSet& team) {
        team.Edit();
        team.SetNull(team.m_TTRValue);
        team.Update();
        run.changed << team.m_ID;
        return true;
    });
    if (!run.changed.isEmpty())
        m_pDoc->AnnounceChange(hint::Teams, nullptr, m_sender);
    trans.Commit();
    return run;
}
