#pragma once
// Reads a competition for the stage panel and writes the panel back with
// everything that follows from it, in one transaction: the game for third
// place of an elimination stage, take-over results and group counts,
// qualification marks, loser rounds, and the follow-up and loser
// competitions of a finished stage (carried over, created when needed).
// Questions come first, through the UI port; a "No" writes nothing.

#include "competitions/view/StagePanelRules.h"

#include <QList>
#include <QString>

class CCompetitionsSet;
class CViewBase;
class CZorDoc;

namespace compview {

class CStagePanelStore
{
public:
    // sender: the view that shows the panel and refreshes itself after a store.
    CStagePanelStore(CZorDoc& doc, bool team, CViewBase* sender = nullptr);

    // The competition's stage fields and what the panel needs besides; false
    // when it is not there. A third place stored without its placement value
    // gets the value written first.
    bool Read(long compID, stage::Record& record, stage::Context& context);

    struct Outcome
    {
        bool written = false;
        bool reload = false;          // refused by a question: show the record again
        bool refresh = false;         // follow-up competitions changed: refill the list
        bool qualifiedReset = false;  // marks went: check the participant count after commit
        long hint = 0;                // announced with the write
    };
    // Writes the panel into the competition; trigger is the control whose
    // change is stored (0 when the panel is only stored, as before a refresh).
    Outcome Store(long compID, const stage::Panel& panel, int trigger);

    // The game for third place of every sub-competition after Match3rdRank
    // changed (inside the caller's transaction): created between the known
    // semi-final losers, or deleted. Only the game the semi-finals send their
    // losers to (or round -1, game 1) is touched. Returns the hint bits.
    long UpdateThirdPlaceMatch(long compID, bool on);
    // Whether the competition's game for third place is on a table or has a result.
    bool ThirdPlacePlayed(long compID);

private:
    enum class Carry { PlayMode, Placement, TakeOver, LooserRounds, GroupCount };
    void propagate(long compID, Carry kind, std::optional<int> value, Outcome& out);
    long takeOverChanged(long compID, const stage::Record& record, Outcome& out);
    long looserRoundsChanged(long compID, Outcome& out);
    long createFollowUps(long compID);
    void refreshStatus(long compID, const QList<long>& subs);

    CZorDoc& m_doc;
    bool m_team;
    CViewBase* m_sender;
};

// The panel's fields of a competition record set's current record.
stage::Record ReadStageRecord(const CCompetitionsSet& set);
// Writes them into the record, which is in edit mode.
void WriteStageRecord(CCompetitionsSet& set, const stage::Record& record);

}  // namespace compview
