#pragma once
// The common base of every draw field (single and double elimination, round-
// robin groups, Swiss system). A field holds the positions of one stage of
// one competition in memory, reads the competition's settings, fills the
// draw view's two lists through IDrawList (CFieldLists, FieldLists.h), runs the separated random draw
// (CSeparatedDraw, SeparatedDraw.h) and deletes a draw's games and sub-competitions or
// carries old games over to new ones (CDrawGames, DrawGames.h).
//
// The subclasses supply the pure operations (opening, positions, rows of
// sub-competitions and games) and the area hooks of the separated draw:
// ReserveArea places an area's positions, PrepareDrawArea seeds and takes
// out byes, OnAreaReleased / ReleaseCode / SetCodeAtGroupPosition keep the
// group fields' bookkeeping. The draw view creates one field per stage,
// hands it its column choice (SetColumns) and deletes it through Delete.

#include "drawfields/DrawGames.h"
#include "drawfields/DrawList.h"
#include "drawfields/DrawQueries.h"
#include "drawfields/FieldCompetition.h"
#include "drawfields/FieldLists.h"
#include "drawfields/FieldTypes.h"
#include "drawfields/SeparatedDraw.h"

#include <QHash>
#include <QList>
#include <QString>

class CClubsSet;
class CCompParticipantsSet;
class CMatchesSet;
class CParticipantsSet;
class CSubCompetitionsSet;
class CZorDoc;

// One job, a stage's positions as the draw sees them (read, placed, listed, written); the draw
// and its games are classes of their own.
class CCompField
{
public:
    explicit CCompField(CZorDoc* doc);
    virtual ~CCompField();
    CCompField(const CCompField&) = delete;
    CCompField& operator=(const CCompField&) = delete;

    // --- The operations of the field family ---------------------------------

    // Opens the field of a following stage sized by the qualifiers of the
    // previous stage's groups; writes ParticipCnt (WriteParticipantCount).
    virtual bool OpenForQualifiers(const QList<GroupData>& groups) = 0;
    // Stores the list and the competition, reads the competition (false when
    // it is missing), sizes and loads the positions.
    virtual bool Open(long comp, IDrawList* positionsList) = 0;
    // Sizes the positions for count entrants and numbers them (and the rows
    // of the positions list).
    virtual void CreatePositions(int count) = 0;
    // Reads Position and the group of the participants into the positions.
    virtual void LoadPositions() = 0;
    // Writes the positions back to the participants and sub-competitions.
    virtual void SavePositions() = 0;
    // The draw view's way to delete a field.
    virtual void Delete() { delete this; }
    // The separated draw of the whole field / of entrants into a range.
    // Only the positions in memory change; a failure leaves them as they
    // were before the call.
    virtual bool DrawWithSeparation(int compType);
    virtual bool DrawRange(int compType, QList<long> ids, long groupRow, int first, int end);
    virtual bool WriteSubCompetitions() = 0;
    virtual bool CreateMatches() = 0;
    virtual bool FillFromPreviousStage() = 0;
    // Elimination fields: every empty position becomes a joker.
    virtual void FillEmptyWithJokers() {}
    // The entrants not yet placed, and the rows of the positions list.
    virtual bool FillEntrantList(IDrawList* list, long subComp);
    virtual bool FillQualifierList(IDrawList* list, long subComp);
    virtual bool IsEmpty() const;
    // Empties the standings of every entry of the competition; with marks
    // also the give-up flag, the compare flags and the random code. One
    // transaction.
    virtual void ResetParticipants(bool marks);
    // Deletes the draw's games and sub-competitions in one transaction; with
    // keepScheduled games with a start time stay as empty shells and their
    // sub-competitions stay. filter (program text, never user input)
    // narrows the sub-competitions.
    virtual void DeleteDraw(bool keepScheduled, const QString& filter);
    // Area hooks of the separated draw: afterwards the range holds exactly
    // as many positions with the code and name as the area has entrants not
    // yet placed in the range, and free has dropped by the positions taken;
    // false when there are not enough free positions.
    virtual bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) = 0;
    // Places what must be placed before the drop (seeding 1: the whole field)
    // and takes byes out of the range's free positions; false when it cannot.
    virtual bool PrepareDrawArea(int seeding, int byes, int& free, int first, int end);
    // Group fields may reorder the finer areas before they are reserved.
    virtual void OnAreaReleased(long code, const CountElem& area, QList<CountElem>& finer);
    // A text per position ("*---*", "*Joker*", an entry's name ...) with the
    // note of its previous rank; for diagnostics.
    virtual QStringList DumpPositions();
    // Group fields: positions holding the code become empty (free rises by
    // one each) / the code goes into that row of every group where it is empty.
    virtual void ReleaseCode(long code, int& free);
    virtual void SetCodeAtGroupPosition(long groupRow, long code, int& free);

    // Swiss fields: the round being drawn and the round now being played
    // of the sub-competition (0 in other fields).
    virtual int SwissRoundDrawn(long subComp);
    virtual int SwissRoundPlayed(long subComp);

    // --- Settings and positions ------------------------------------------------

    short GetFieldKind() const { return m_fieldKind; }
    CZorDoc* Document() const { return m_pDoc; }
    // Reads the competition row (Competition()); its ParticipCnt, or -1
    // (nothing changed) when the row is missing. A held count answers in
    // place of ParticipCnt.
    int ReadCompetition();
    // The competition's row as last read, and the count the draw board holds.
    const CFieldCompetition& Competition() const { return m_competition; }
    CFieldCompetition& Competition() { return m_competition; }
    int GetPosCount() const { return int(m_positions.size()); }
    const FieldElem& Position(int index) const { return m_positions.at(index); }
    const QList<FieldElem>& Positions() const { return m_positions; }
    // Rebuilds the columns of a draw list (side zor::draw::kEntrantList or
    // kPositionsList); false without a list.
    bool SetupListColumns(IDrawList* list, int side);
    // Places an entry by hand; false for an index outside the positions.
    bool SetPosition(int index, long participant, long prevRank, long prevGroup);
    // The same entrants under the IDs their entry rows carry now (old ID -> new ID).
    void RenumberParticipants(const QHash<long, long>& ids);
    int CountEmptyPositions(int first, int end) const;
    // Positions holding an entry or a time-plan reservation; the range's
    // length when there is none.
    int CountTakenPositions(int first, int end) const;
    // The first empty position from index on, going by step (1 forward, -1 backward); -1 when none.
    int FindEmpty(int index, int step) const;
    // The empty place for the (rank % 4)-th quarter of a field of `size`: forward from the top or the middle,
    // backward from the middle or the end, continuing from `scan` (-1 at the start); -1 when none.
    int FindEmptyInQuarter(int rank, int scan, int size) const;
    void LockEmptyPositions(int& free, int first, int end);
    void ClearCodes();

    // --- The separated draw (SeparatedDraw.cpp) ---------------------------------

    // The field's separated draw: its entrants' texts (LoadPositionOrigins,
    // PlayerOf), the queries the last draw ran (QueriesRun) and its separation
    // bits (Dependence, ReadDependence).
    CSeparatedDraw& Draw() { return m_draw; }

    // --- Games of a redraw (DrawGames.cpp) ---------------------------------------

    // Flags of CDrawGames::DeleteMatches. Flag 1: the filter selects games
    // instead of sub-competitions; flag 2: games with a start time are
    // emptied instead of deleted.
    static constexpr int kFilterGames = 1;
    static constexpr int kKeepScheduled = 2;
    CDrawGames& Games() { return m_games; }

    // --- Members the draw view sets --------------------------------------------------

    void SetColumns(IDrawColumns* columns) { m_pColumns = columns; }
    void SetTopPlayerCount(long count) { m_topPlayerCount = count; }
    long GetCompetition() const { return m_compID; }
    long GetPrevCompetition() const { return m_prevCompID; }
    bool IsGroupField() const;
    bool IsTeamTourney() const;

protected:
    CZorDoc* m_pDoc;
    QList<FieldElem> m_positions;
    IDrawList* m_pPosList = nullptr;
    IDrawColumns* m_pColumns = nullptr;
    long m_compID = 0;
    long m_subCompID = 0;
    long m_prevCompID = 0;
    short m_fieldKind = 0;
    long m_topPlayerCount = 0;
    bool m_regardTTR = true;
    bool m_prevTakesOverResults = false;
    // The competition's row and the count the board holds.
    CFieldCompetition m_competition{m_pDoc};
    // The separated draw of this field; it changes m_positions together with
    // the area hooks.
    CSeparatedDraw m_draw{*this, m_positions};
    // Deleting games and carrying old games over to new ones.
    CDrawGames m_games{*this};
};

// The abstract side of the small field previews.
class CCompFieldPreview
{
public:
    virtual ~CCompFieldPreview() = default;
    virtual void SetGroups(QList<GroupData>& groups, int stage) = 0;
    virtual bool FillList(IDrawList* list) = 0;
    virtual bool Draw() = 0;
};
