#pragma once
// The repair of a tournament file: mends what the tables say about each
// other (competitions without class, finished stages, team fields, rows and
// games that point at missing or wrong records, duplicates, persons split
// into two records, line-ups, set scores) in one transaction, and counts
// what it changed. Rows that games point at and games with results are never
// deleted: they are the played tournament.

#include <QString>

#include <array>

class CZorDoc;

class CDatabaseRepair
{
public:
    // What a step changed; the summary names each step that changed something.
    enum Step {
        CompetitionsWithoutClass,
        FinishedStages,
        TeamFields,
        TwinsInPairs,
        UnplacedRows,
        PersonsFromPairs,
        UnfitRows,
        ClassEntries,
        SplitPersons,
        TeamRows,
        DuplicateRows,
        GroupGames,
        SetScores,
        StepCount
    };

    explicit CDatabaseRepair(CZorDoc* doc) : m_pDoc(doc) {}

    // Runs every step in one transaction; a database error rolls all back and passes on.
    void Run();

    int Changed(Step step) const { return m_changed[step]; }
    int TotalChanged() const;

private:
    void DeleteCompetitionsWithoutClass();
    void MarkFinishedStages();
    void RepairTeamFields();
    void ReplaceTwinsInPairs();
    void DeleteUnplacedRows(bool teams);
    void TakePersonsFromPairs();
    void DeleteUnfitRows();
    void ClearClassEntriesWithoutRows();
    void MergeSplitPersons();
    void RepairTeamRows();
    void DeleteDuplicateRows();
    void RepairGroupGames();
    void RepairSetScores();

    bool IsTeam() const;

    CZorDoc* m_pDoc;
    std::array<int, StepCount> m_changed{};
};
