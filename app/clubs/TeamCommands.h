#pragma once
// The commands of the teams view over the selected teams: the flags
// "Gemeldet", "Anwesend" and "Bezahlt", the class, the TTR sum. Each team is
// checked first (questions through the UI port), then written in one
// transaction with what follows from it (players, entries, the status of the
// class's competitions). A run stops at Cancel or at a team that no longer
// exists; the teams changed so far stay changed. Each transaction announces
// its change, and the views and other computers hear of a run once.

#include "kit/QuestionBasis.h"

#include <QList>
#include <QString>

class CTeamChecks;
class CTeamsSet;
class CZorDoc;
class CViewBase;

namespace zor::clubs {

enum class TeamFlag { Announced, Present, Paid };

struct TeamRun
{
    QList<long> changed;
    bool stopped = false;
    bool classesReset = false;
    zor::kit::CBasisRun basis;  // refused on what another computer changed meanwhile: the view and its pane read again
};

}  // namespace zor::clubs

class CTeamCommands
{
public:
    // sender: the view that runs the commands and refreshes itself.
    explicit CTeamCommands(CZorDoc* doc, CViewBase* sender = nullptr) : m_pDoc(doc), m_sender(sender) {}

    zor::clubs::TeamRun SetFlag(const QList<long>& teams, zor::clubs::TeamFlag flag);
    zor::clubs::TeamRun ClearFlag(const QList<long>& teams, zor::clubs::TeamFlag flag);
    // The class by name (asks the pick dialog with preset when className is empty).
    zor::clubs::TeamRun SetClass(const QList<long>& teams, const QString& preset);
    zor::clubs::TeamRun ClearClass(const QList<long>& teams);
    // The sum of the best TTR values of each team's players for its class's play system.
    zor::clubs::TeamRun UpdateTTRValues(const QList<long>& teams);
    zor::clubs::TeamRun ClearTTRValues(const QList<long>& teams);

    // The number of singles players whose TTR values make a team's sum in the class.
    int RatedPlayers(long classID, int* women = nullptr);
    // The questions of a class change (the old class started or finished, the
    // new one started or finished when checkNew); IDYES, IDNO or IDCANCEL.
    int AskClassChange(long oldClass, long newClass, const QString& oldName, const QString& newName,
                       const QString& team, bool several, bool checkNew);
    // What the class change's questions rest on: the team's class, the state of both classes, its players.
    QString ClassChangeBasis(long teamID, long oldClass, long newClass) const;

private:
    // How often "Anwesend setzen" asks again when the file changed under its questions.
    static constexpr int kPresenceAttempts = 3;
    // Asks and sets one team present (re-checked inside the write); false when the run stops.
    bool setPresent(CTeamsSet& team, CTeamChecks& checks, zor::clubs::TeamRun& run);
    // Writes the class of one team and its players; false when the team is gone.
    // Writes the class while basis (the class change's, classBasis) holds inside the transaction; else nothing
    // and the user is told.
    bool writeClass(long teamID, long classID, const zor::kit::CQuestionBasis& basis, zor::clubs::TeamRun& run);
    // What the class change of the team to newClass rests on, its class read from the file (read now and at the write).
    zor::kit::CQuestionBasis classBasis(long teamID, long newClass) const;
    // Asks about the team's players (when answer is IDYES) and writes the new
    // class on IDYES; false when the run stops.
    bool changeClass(CTeamsSet& team, const QString& oldName, long newClass, int answer, bool several,
                     const zor::kit::CQuestionBasis& basis, zor::clubs::TeamRun& run);

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
};
