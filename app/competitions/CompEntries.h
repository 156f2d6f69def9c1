#pragma once
// The competition entries of one operation: made on the stack with the
// document, used for one user operation, destroyed at its end. It keeps the
// participant rows of competitions ([CompPlayers], or [CompTeams] in team
// tournaments) in line with what players and teams carry themselves (class,
// double and mixed class, partners, presence, waiting lists), and answers the
// small questions about entries: display names of players, pairs and teams,
// the stage depth of a competition, the competition a person moves to.
//
// Record sets are opened on first use and kept until the destructor, so a
// caller that names many entries keeps one object for the whole loop.
// Every multi-row write runs in one CDaoTransaction; database errors reach
// the caller.

#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/ParticipantsSet.h"

#include "dao/DaoDefs.h"

#include <QList>
#include <QString>

#include <memory>

class CClubsSet;
class CViewBase;
class CCompetitionsSet;
class CCompPlayersSet;
class CPersonsSet;
class CZorDoc;
class CZorDocument;
class CZorSet;

class CCompEntries
{
public:
    // What a look-up returns for "none": the value a null long field holds.
    static constexpr long kNullID = AFX_RFX_LONG_PSEUDO_NULL;
    // Participants a competition can hold, players and teams alike.
    static constexpr int kMaxParticipants = 128;
    // Longest display name of an entry.
    static constexpr int kMaxEntryName = zor::kMaxEntryName;
    // Scans of the partner check before it gives up on corrections that
    // keep creating new inconsistencies.
    static constexpr int kMaxPartnerScans = 10;

    // Flags of GetPlayerName.
    enum NameFlags {
        NAME_SHORT_FIRST = zor::kEntryNameShortFirst,       // first names cut to the shortest unique prefix
        NAME_SHORT_IN_PAIRS = zor::kEntryNameShortInPairs,  // ... only when the entry is a pair
        NAME_FULL_FIRST = zor::kEntryNameFullFirst,         // full first names
        NAME_WITH_CLUB = zor::kEntryNameWithClub,           // the club or clubs in brackets
        NAME_WITH_START_NUM = zor::kEntryNameWithStartNum,  // the start number in square brackets behind each name
    };

    // Answers of CheckPartners.
    enum PartnerCheck {
        PARTNERS_FAILED = 0,  // cancelled, left uncorrected, unknown type, or too many scans
        PARTNERS_CONSISTENT = 1,
        PARTNERS_NONE = 2,  // nobody present of the class has an entry of the kind
    };

    explicit CCompEntries(CZorDoc* doc);
    ~CCompEntries();
    CCompEntries(const CCompEntries&) = delete;
    CCompEntries& operator=(const CCompEntries&) = delete;

    CZorDoc* GetDocument() const { return m_pDoc; }
    // The count check stays silent (its answer is kept): an entering that
    // only looks ahead, after the user heard of the count once.
    void SetQuietCount(bool quiet) { m_quietCount = quiet; }

    // --- Look-ups and names (CompEntries.cpp) -------------------------------

    // The competition's Name; empty when none has the ID.
    QString GetCompName(long compID);
    // Whether the class runs a competition of the type (teams always); false for a missing class.
    bool ClassHasCompType(long classID, int compType);
    // The other class of the class's mixed competition; kNullID when none.
    long GetMixedPartnerClass(long classID);
    // The same on any document of a tournament file (an import's plan copy too).
    static long MixedPartnerClass(CZorDocument* doc, long classID);
    // Rows of the competition marked qualified.
    int GetQualifiedCount(long compID);
    // Stages before the competition (0 for a first stage), following the
    // first feeding competition at each step; a chain that comes back to a
    // competition met before ends there.
    int GetStageDepth(long compID);
    // The sub-competition's CompID; kNullID when it does not exist.
    long GetCompIDOfSubComp(long subCompID);
    // The row's PartID1; 0 when the row does not exist.
    long GetEntryPartID(long rowID);
    // Display name of a player (secondID 0, negative or null) or a pair.
    QString GetPlayerName(long firstID, long secondID, int flags);
    // Display name of the team the set stands on, with its club, district or
    // region (by the tournament's team kind) unless the name holds it.
    QString GetTeamName(CParticipantsSet& team);
    // The stored name of a row up to its bracket; the bracket part goes to
    // rest. Single players of individual tournaments get "Name, first name"
    // from the person. Empty for a missing row.
    QString GetEntryName(long rowID, QString& rest);
    // The competition of the type in the person's current class at the stage
    // depth of the row's competition: 0 when the row's competition is of
    // another type, kNullID when there is none.
    long FindCompForPerson(int compType, CCompParticipantsSet& row, CParticipantsSet& person);
    // Appends, for each qualified row of the competition (best TTR first),
    // the ID of the same entrant's row in the next competition; false when
    // one of them has none there.
    bool FindQualifiedInNextComp(long compID, long nextCompID, QList<long>& ids);

    // --- Entry checks (CompEntriesChecks.cpp) -------------------------------

    // Counts present, unqualified, not waiting rows; above the limit a
    // message and false (nothing stored); else stores ParticipCnt and checks
    // the competition's own maximum (message and false when exceeded).
    bool CheckParticipantCount(long compID);
    // Asks, for each present team of the class with fewer players than the
    // play system needs, whether to go on; false when the user cancels.
    bool CheckTeamsComplete(long compID, int teamPlaySystem, long classID);
    // Checks that the double or mixed partners of the class name each other
    // and sit in the right classes, asking the inconsistency dialog for each
    // case and making the correction chosen (PartnerCheck).
    int CheckPartners(int compType, long classID, long classID2);

    // --- Writing the rows (CompEntriesEnter.cpp) ----------------------------

    // Brings the rows of the competition in line with its class's entries and
    // stores its participant count, in one transaction that announces the
    // competition's change to every view but sender when it wrote anything;
    // the result of CheckParticipantCount, false when nothing was written.
    bool EnterParticipants(long compID, int compType, long classID, long classID2, bool withMessages,
                           CViewBase* sender = nullptr);
    // The competition has present rows that play (not qualified nor waiting).
    bool HasPresentEntries(long compID) { return presentCount(compID) > 0; }
    // Moves the person's rows of that type to the competitions of the new
    // class (same stage depth), or deletes them when the class has none.
    // Rows of competitions already drawn stay; their competitions are
    // returned and named in one message.
    QList<long> UpdateEntriesOfPerson(int compType, CParticipantsSet& person);
    // Team tournaments: the rating sum of each team row (0: all competitions).
    void UpdateTeamTTRValues(long compID);
    // Rewrites the stored names of rows (and of teams named after players).
    bool UpdateEntryNames();

    // --- Repair (DatabaseRepair.cpp) ----------------------------------------

    // Mends the whole file in one transaction.
    void RepairDatabase();

    // A competition is drawn once it has a status or a sub-competition.
    bool IsCompetitionDrawn(long compID);

private:
    // The steps of EnterParticipants (CompEntriesEnter.cpp).
    struct EnterRun;
    // The partners of the class are consistent; else told (with messages),
    // the participants counted and false.
    bool partnersConsistent(long compID, int compType, long classID, long classID2, bool withMessages);
    // The present entrants not waiting, and those of the class in order.
    void readEntrants(EnterRun& r);
    // A row per entrant or pair of the class, found or added; the rows written.
    int enterSingles(EnterRun& r);
    int enterPairs(EnterRun& r);
    // Every row of the competition against all entrants: dropped or its marks brought in line.
    void reviseEntries(EnterRun& r);
    // Present, unqualified, not waiting rows of the competition.
    int presentCount(long compID);
    // Stores the count as the competition's ParticipCnt when it differs; false without the competition.
    bool storeParticipantCount(CCompetitionsSet& comp, long compID, int count);

    CParticipantsSet& participants();
    CZorSet& organisations();
    CClubsSet& clubs();
    CCompetitionsSet& competitions();
    CCompParticipantsSet& compParticipants();
    CPersonsSet& persons();
    CCompPlayersSet& compPlayers();

    CZorDoc* m_pDoc;
    bool m_quietCount = false;
    std::unique_ptr<CParticipantsSet> m_pParticipantsSet;
    std::unique_ptr<CZorSet> m_pOrgSet;
    std::unique_ptr<CClubsSet> m_pClubsSet;
    std::unique_ptr<CCompetitionsSet> m_pCompetitionsSet;
    std::unique_ptr<CCompParticipantsSet> m_pCompParticipantsSet;
    std::unique_ptr<CPersonsSet> m_pPersonsSet;
    std::unique_ptr<CCompPlayersSet> m_pCompPlayersSet;
};
