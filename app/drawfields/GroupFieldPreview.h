#pragma once
// Which qualifier of an earlier group stage lands in which group of the
// following group stage, before it is drawn: positions labelled "1. Gruppe 3"
// (rank, earlier group). With results taken over an earlier group's
// qualifiers stay together in consecutive places; otherwise they are spread
// rank level by rank level over the new groups.

#include "drawfields/GroupField.h"

class CGroupFieldPreview : public CGroupField, public CCompFieldPreview
{
public:
    explicit CGroupFieldPreview(CZorDoc* doc);

    // Sized from the qualifiers of the earlier groups (loser index -1: the
    // winners, 0..2 a loser list); false without a list or when a label finds
    // no place.
    bool SetGroupList(const QList<GroupData>* earlier, int loserIndex);
    void SetGroups(QList<GroupData>& groups, int stage) override { SetGroupList(&groups, stage); }
    bool FillList(IDrawList* list) override;
    bool Draw() override { return Draw(m_loserIndex); }
    bool Draw(int loserIndex);
    // Positions of n entrants divided into the preview's group count.
    void CreatePositions(int n) override;
    QStringList DumpPositions() override;

    // The number of new groups (0: half the earlier groups, at least one).
    void SetNewGroupCount(int k) { m_newGroupCount = k; }
    void SetTakeOver(bool takeOver) { m_takeOverPreview = takeOver; }
    void SetRankOffset(long offset) { m_previewRankOffset = offset; }
    // "1. Gruppe 3", or "---" for a position without label.
    QString LabelAt(int index) const;

    // Where the scan of rank level i starts among n positions.
    static int SpreadOffset(int i, int n);

private:
    const QList<GroupData>* m_earlier = nullptr;
    QList<int> m_qualifiers;  // per earlier group
    int m_loserIndex = -1;
    int m_newGroupCount = 0;
    bool m_takeOverPreview = false;
    long m_previewRankOffset = 0;
};
