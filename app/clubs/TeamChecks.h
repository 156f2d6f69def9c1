#pragma once
// The checks behind a change of a team: enough players to be present, the
// team limit of the class's first-stage competition, the withdrawal of a team
// from competitions (drawn entries give up their games, undrawn entries are
// deleted when the team is), a name twice in one class. Questions go through
// the UI port.

#include "kit/QuestionBasis.h"

#include <QString>

class CForAllQuestion;
class CZorDoc;

namespace zor::clubs {

// The answers of the checks: the team may go on, must stay as it is, or the
// whole command stops (the values the message boxes' callers test).
constexpr int kTeamGoOn = 11;
constexpr int kTeamCancel = 2;

// WithdrawTeam's answers.
enum Withdrawal : int { TeamMustStay = 0, TeamMayGo = 1, StopCommand = 2 };

}  // namespace zor::clubs

class CTeamChecks
{
public:
    explicit CTeamChecks(CZorDoc* doc) : m_pDoc(doc) {}

    // A command over several rows asks Yes/No/Cancel instead of Yes/No.
    void SetSeveralRows(bool several) { m_bSeveral = several; }

    // kTeamGoOn when the team has two players or more; team 0 gives
    // kTeamCancel; otherwise the answer of message 17020 in the given style.
    int CheckTeamHasPlayers(long teamID, const QString& teamName, unsigned style);
    // kTeamGoOn unless adding teams present exceeds the MaxParticipCnt of the
    // class's first-stage competition: then 17525 (OK, or OK/Cancel with
    // several rows) and its Cancel gives kTeamCancel. A team without class
    // and a class without a first-stage competition have no limit.
    int CheckTeamLimit(long classID, int addTeams);
    // The same two checks without a question: whether the team has two
    // players, whether adding teams would pass the limit (the write re-checks
    // with these inside its transaction).
    bool HasEnoughPlayers(long teamID);
    bool ExceedsTeamLimit(long classID, int addTeams, QString* compName = nullptr, int* limit = nullptr);
    // Before a team is made absent (17043) or deleted (16848 with entries:
    // its undrawn entries are deleted after 16849, asked through forAll).
    // A team drawn into a competition stays (TeamMustStay); on Yes its open
    // games are given up, so its entries and games remain consistent.
    // StopCommand on Cancel. A draw another computer changed while 17043 or
    // 16848 stood gives up nothing (told once in run: run.Moved()).
    zor::clubs::Withdrawal WithdrawTeam(long teamID, const QString& teamName, unsigned messageId, bool entries,
                                        CForAllQuestion* forAll, zor::kit::CBasisRun& run);
    // Whether another team of the class has that name (an empty name or no class: false).
    bool HasDuplicateName(long teamID, const QString& name, long classID);
    // Clears the status of the class's competitions; the caller publishes the reset.
    bool ResetClassCompetitionStatus(long classID);

private:
    CZorDoc* m_pDoc;
    bool m_bSeveral = false;
};
