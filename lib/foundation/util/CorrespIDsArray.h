#pragma once
// Map from the record identifiers of a source file to those of a destination
// file, kept sorted so that every translation is a halving search.

#include <QList>

struct CorrespIDs
{
    long srcID = 0;
    long dstID = 0;
};

class CCorrespIDsArray
{
public:
    CCorrespIDsArray() = default;

    void Add(CorrespIDs ids);
    void Add(long srcID, long dstID) { Add(CorrespIDs{srcID, dstID}); }
    void Sort(bool bySource);
    long GetDstID(long srcID);  // 0 when there is no such pair
    long GetSrcID(long dstID);  // 0 when there is no such pair

    int GetSize() const { return int(m_ids.size()); }
    const CorrespIDs& operator[](int i) const { return m_ids[i]; }
    void RemoveAll() { m_ids.clear(); }
    bool IsSortedBySource() const { return m_bySource; }

private:
    long key(const CorrespIDs& c) const { return m_bySource ? c.srcID : c.dstID; }
    int lowerBound(long k) const;

    QList<CorrespIDs> m_ids;
    bool m_bySource = true;
};
