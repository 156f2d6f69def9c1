#pragma once
// The draw field of a round-robin group stage. It holds the division into
// groups (rules in CGroupDivision), one position per place of every group
// (layout in CGroupPositions) and builds the games of each group in the
// order of CGroupMatchOrder.
//
// Built so far: the division, the positions in memory and their addressing,
// the re-division after the group dialog. Reading and writing the rows
// (Open, LoadPositions, SavePositions, WriteSubCompetitions, CreateMatches,
// the previous stage) is not built yet and fails loudly.

#include "drawfields/CompField.h"
#include "foundation/document/Kinds.h"
#include "drawfields/GroupDivision.h"
#include "drawfields/GroupPositions.h"
#include "matchadmin/GrpMatchSequence.h"

class CGroupField : public CCompField
{
public:
    explicit CGroupField(CZorDoc* doc);

    bool OpenForQualifiers(const QList<GroupData>& groups) override;
    bool Open(long comp, IDrawList* positionsList) override;
    // One position record per group place (count is ignored: the division decides).
    void CreatePositions(int count) override;
    void LoadPositions() override;
    void SavePositions() override;
    bool WriteSubCompetitions() override;
    bool CreateMatches() override;
    bool FillFromPreviousStage() override;
    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override;

    // The list that shows the positions (Open sets it too).
    void SetPositionsList(IDrawList* list) { m_pPosList = list; }

    // --- The division ----------------------------------------------------------
    int GetGroupCount() const { return int(m_groups.size()); }
    const QList<GroupData>& Groups() const { return m_groups; }
    void SetGroups(const QList<GroupData>& groups) { m_groups = groups; }
    GroupDivisionSettings& DivisionSettings() { return m_division.settings; }
    virtual int ProposeGroupDivision(int n) { return m_division.ProposeGroupDivision(n, m_groups); }
    virtual void DivideIntoGroups(int n, int k) { m_division.DivideIntoGroups(n, k, m_groups); }
    static int GetDefaultNextGroupCount(int n) { return n / 2; }

    // --- Positions by group ----------------------------------------------------
    void GetGroupRange(int k, int& first, int& end) const;
    void GetGroupPositions(int k, QList<FieldElem>& positions) const;
    void SetGroupPositions(int k, const QList<FieldElem>& positions);
    // False when neighbours in array order share a previous group but not a group.
    bool CheckPrevGroupsKeptTogether() const;
    // Time plan: previous rank and group into every position without one.
    bool CopyPrevGroupInfo(bool takeOverMode, const QList<FieldElem>& positions);
    // After the group dialog changed the division: the placed entrants move
    // into the new positions; prevGrpSizes by group (0: no games yet).
    // Entrants without a place are returned, none is dropped.
    QList<CGroupPositions::Unplaced> ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                        const QList<FieldElem>& oldPositions,
                                                        const QList<int>& prevGrpSizes);

protected:
    bool IsSwiss() const { return m_fieldKind == PLAY_MODE_SWISS; }

    QList<GroupData> m_groups;
    CGroupDivision m_division;
    bool m_takeOverResults = false;
    int m_clubMatchMode = 0;
    int m_roundCnt = 0;
    CMatchSequArray m_order;
    int m_nextGroupCnt = 0;
    int m_nextRoundCnt = 0;
    bool m_looserRounds = false;
    bool m_createdByTimeplan = false;
    bool m_keepGameOrder = false;
    bool m_positionsFromTimeplan = false;
};
