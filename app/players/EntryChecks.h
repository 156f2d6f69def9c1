#pragma once
// The checks behind a change of a person's entries in an individual
// tournament: whether the class runs a competition type, whether a
// competition of the class has started, whether a competition's participant
// limit is reached, and the withdrawal of a person from competitions already
// drawn. Questions go through the UI port; a run over several rows answers
// "Yes/No/Cancel" (one row: "Yes/No") and remembers an answer given for all
// rows. Results of the three-way checks: GoOn, SkipRow or StopRun.

#include "kit/ForAllQuestion.h"
#include "kit/QuestionBasis.h"

#include <QString>

#include <functional>

class CZorDoc;

namespace players {

enum CheckResult : int { SkipRow = 0, GoOn = 1, StopRun = 2 };

// The limit check's answers besides GoOn and StopRun (the box's IDYES / IDNO).
constexpr int kLimitToWaitingList = 6;
constexpr int kLimitOffWaitingList = 7;

// The competition type's display name ("Einzel", "Doppel", "Mixed").
QString CompTypeName(int compType);

}  // namespace players

class CEntryChecks
{
public:
    explicit CEntryChecks(CZorDoc* doc) : m_pDoc(doc) {}

    // A command over the selected rows starts: forgets an answer given for all.
    void Begin(int selectedRows);
    bool SeveralRows() const { return m_rows > 1; }
    // The name shown in the questions ("Name, Vorname").
    void SetParticipantName(const QString& name) { m_participant = name; }

    bool IsCompTypeOfClass(long classID, int compType);
    // GoOn when the class runs the type, else a message: OK skips, Cancel stops.
    int CheckCompTypeOfClass(long classID, int compType);
    // Before a person is made present: a started or finished competition of the class asks.
    int CheckClassStarted(long classID);
    // Before a type is entered (removing false) or left (true) in a started competition.
    int CheckCompStarted(long classID, int compType, bool removing);

    // The first-stage competition of the class and type: its id, or 0 when none.
    long FirstStageCompetition(long classID, int compType, QString* name = nullptr, int* limit = nullptr);
    // Entries of the competition counted against its limit: present singles
    // players not waiting; pairs of doubles (by the pair's class) and of mixed
    // (by the competition's classes), each pair once.
    int CountEntries(long classID, int compType);
    // GoOn when there is no limit (no competition, no or zero limit) or
    // added entries fit; otherwise asks (messageId: IDS_IP_LIMIT_TO_WAITING or
    // IDS_IP_LIMIT_STAY_WAITING) and answers kLimitToWaitingList,
    // kLimitOffWaitingList or StopRun.
    int CheckParticipantLimit(long classID, int compType, int added, unsigned messageId);

    // Before a person is made absent (IDS_IP_DRAWN_ABSENT, apply: the undrawn
    // entries are marked absent) or deleted (IDS_IP_DRAWN_DELETE). A drawn entry
    // asks once per call; Yes retires the person in each drawn competition.
    // Deleting with apply walks the entries (as PartID1, then as PartID2): before
    // the drawn question each undrawn entry asks IDS_IP_DELETE_PLAYER through
    // deleteQuestion (the run's, with its answer for all; none: this run's own),
    // after it the drawn answer stands for them; No or Cancel keeps the person.
    // When every entry may go (GoOn) nothing is written here: the undrawn entries
    // go with the person, in the caller's transaction. GoOn: the person may be
    // changed; SkipRow when he stays; StopRun on Cancel of the drawn question, or
    // when another computer changed the person's entries while a question stood
    // (nothing written, the user told once: run.Moved()).
    int RemoveFromCompetitions(long personID, unsigned messageId, bool apply, const QString& rowText,
                               zor::kit::CBasisRun& run, CForAllQuestion* deleteQuestion = nullptr);
    // What RemoveFromCompetitions changed since Begin: entries edited, retirements.
    bool EntriesChanged() const { return m_entriesChanged; }
    bool Retired() const { return m_retired; }

    // The waiting-list flag of the type in the partner's record; false when the partner is missing.
    bool SetPartnerWaitingList(bool value, long partnerID, int compType);

private:
    int askYesNo(const QString& text, unsigned icon);
    int askOkCancel(const QString& text);
    // RemoveFromCompetitions' writes on one side (PartID1 or PartID2), inside the caller's transaction.
    void retireDrawn(long personID, int side);
    bool retireEntry(long entryID, long compID, long subCompID);
    // RemoveFromCompetitions for a deletion.
    // The entries' writes on what the questions saw; a rerun after a lock starts from the flags as they were.
    bool writeEntries(const zor::kit::CQuestionBasis& basis, zor::kit::CBasisRun& run,
                      const std::function<void()>& write);
    int removeForDeletion(long personID, bool apply, const QString& rowText, zor::kit::CBasisRun& run,
                          CForAllQuestion& deleteQuestion);
    void changeUndrawn(long personID, int side, bool deleting);

    CZorDoc* m_pDoc;
    CForAllQuestion m_forAll;
    QString m_participant;
    int m_rows = 1;
    bool m_entriesChanged = false;
    bool m_retired = false;
};
