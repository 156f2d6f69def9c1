#pragma once
// The field of a single-elimination stage: one position per place of the
// bracket (index 2i and 2i+1 form the i-th first-round pair). It opens
// itself for a competition or for the qualifiers of a group stage, reads and
// writes the stored positions (moving them when the bracket has grown or
// shrunk past a power of two since), answers the separated draw of the base
// (seed table, byes next to the seeds, areas spread over halves, quarters,
// eighths), places group qualifiers, writes the main and placement brackets
// with their games and links (KoFieldGames.cpp) and names the rounds.

#include "drawfields/CompField.h"

#include <QList>
#include <QString>

#include <functional>

class CKoField : public CCompField
{
public:
    explicit CKoField(CZorDoc* doc);

    // --- Size and seed table -----------------------------------------------------
    // Bracket size for n entrants (2, 4, ... 128); -1 above 128.
    static int GetFieldSize(int n);
    // 0-based position of seed k (0 = first seed) in a bracket of size
    // positions; -1 for k outside 0..63, in a bracket of 128 outside 0..127.
    static int GetSeedPosition(int k, int size);

    // --- Opening, positions --------------------------------------------------------
    bool Open(long comp, IDrawList* positionsList) override;
    // Uses the competition the field was given (SetCompetition) or last opened.
    bool OpenForQualifiers(const QList<GroupData>& groups) override;
    bool OpenForQualifiers(long comp, const QList<GroupData>& groups);
    void SetCompetition(long comp) { m_compID = comp; }
    void CreatePositions(int count) override;
    // False (positions untouched) when the bracket size is -1.
    bool MakePositions(int count);
    void LoadPositions() override;
    void SavePositions() override;
    // SavePositions with its result: false when the sub-competitions could
    // not be written or a placed entry is missing from the file (nothing is
    // changed then).
    bool SavePositionsChecked();

    // --- Seeds and byes ---------------------------------------------------------------
    // The entrants take the next seed positions, each group of equally strong
    // seeds at random among its positions. Entrants beyond the end of the
    // seed table (or of the bracket) stay unplaced for the random draw; the
    // number placed.
    int PlaceAtSeedPositions(const QList<long>& ids);
    // Byes next to the seeds in seed order; seeded: first next to the
    // entrants with a seeding position. Both counts drop per joker.
    void PlaceSeededPlayers(bool seeded, int& jokers, int& free, int first, int end);

    // --- Areas of the separated draw ---------------------------------------------------
    int GetAreaCount(int count, int& areas, int first, int end) const;
    void MarkSubArea(int& free, int position, int areas, int areaSize, int first);
    void CountCodeInAreas(long code, int& free, int areas, int areaSize, int first);
    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override;
    bool PrepareDrawArea(int seeding, int byes, int& free, int first, int end) override;

    // --- Group qualifiers -----------------------------------------------------------------
    // Places the qualifiers of rank r at the first seed positions so that each
    // one's group partner of rank r+1 can still go to the other half; false
    // (nothing placed) when the seed table runs out.
    bool SetGroupQualifiers(const QList<FieldElem>& rankR, const QList<FieldElem>& rankNext);
    // Draws the qualifiers of one previous group rank into the empty
    // positions, away from the quarters of their group mates; false with a
    // message when the entrants lack clubs (districts, regions).
    bool DrawGroupQualifiers(int compType, QList<FieldElem> list);
    // Previous rank, group and position of the listed entries from the
    // previous stage.
    void FillPreviousStageData(QList<FieldElem>& list);
    // Index of a position with the same previous rank and another previous
    // group, searched outwards from the record's position inside its zone; -1.
    int FindSwapPartner(const FieldElem& record, bool wholeField) const;

    // --- Sub-competitions, games, names (KoFieldGames.cpp) --------------------------
    bool WriteSubCompetitions() override;
    bool CreateMatches() override;
    // Writes the games of one sub-competition; the double-elimination field
    // replaces it.
    virtual bool CreateSubCompMatches(long subComp);
    bool CreatePlacementMatches(int first);
    // False with a message when two jokers meet or, in a continued bracket,
    // the jokers are not spread evenly; the message names the competition.
    bool CheckJokerDistribution(int size);
    void refuseJokers(unsigned message) const;
    static int GetPlacementFieldSize(int first, int size);
    // "first.-last. Platz".
    static QString FormatPlaceRange(int first, int last);
    QList<long> GetPlacementJokers(int first) const;
    static int CollapseJokerPairs(QList<long>& list);
    bool FillFromPreviousStage() override;
    bool FillFromPreviousStage(long prevComp, bool winners, int rank);
    void FillEmptyWithJokers() override;
    bool ReserveForTimePlan(const QList<FieldElem>& other);
    static QString GetRoundName(int round, int entrants, int* decides = nullptr);
    static QString GetRoundShortName(int round, int entrants, int first, int offset);
    static QString GetRoundTitle(int round, int entrants, int first, int offset, int* decides = nullptr);
    static QString GetSystemName();
    static int GetWinnerCount() { return 4; }
    // The system name and qualifier count of this kind of field, written
    // into its sub-competitions.
    virtual QString SystemName() const { return GetSystemName(); }
    virtual int WinnerCount() const { return GetWinnerCount(); }

    // --- State --------------------------------------------------------------------------
    int GetPositionShift() const { return m_posShift; }
    bool HasThirdPlace() const { return m_thirdPlace; }
    int GetPlacementMode() const { return m_placementMode; }
    int GetRoundCnt() const { return m_roundCnt; }
    long GetMainSubCompetition() const { return m_mainSubComp; }
    long GetRankOffset() const { return m_rankOffset; }

protected:
    // Reads third place, placement mode, rank offset and round count; false
    // when the competition row is missing.
    bool ReadKoSettings();
    // The competition that feeds this one: its qualifiers (NextCompID) or its
    // losers (a whole item of LooserCompIDList); 0 when none. loserIndex
    // receives the index in that loser list (-1 for qualifiers).
    long FindFeedingCompetition(int* loserIndex = nullptr);
    // The shift from the stored main bracket; resets a stage drawn as groups.
    void ReadPositionShift(bool koKindsOnly, int size);
    // Writes the games of one bracket with first-round sides entries in
    // place of its stored games (IDs kept slot by slot, links set, results
    // of pairings that still meet restored); gameIds receives the game IDs.
    // sides, when given, writes the real first-round sides before the
    // results are restored; its false ends the writing with false.
    bool WriteBracket(long subComp, const QList<long>& entries, bool thirdPlace, QList<long>& gameIds,
                      const std::function<bool()>& sides = {});

    int m_posShift = 0;
    bool m_thirdPlace = false;
    int m_placementMode = -1;
    int m_roundCnt = 0;
    int m_prevLoserIndex = -1;  // this stage's place in the feeding stage's loser list
    long m_rankOffset = 0;
    long m_mainSubComp = 0;
};
