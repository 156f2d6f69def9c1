#pragma once
// The marking of the draw view's two lists: the rows sharing the club
// (district, region) of the selected row are shown in the mark colour, so
// that club separation can be checked by eye. The clubs of an entry are read
// once per loaded field, with the board's entries not yet written entered.

#include <QHash>
#include <QSet>

class CZorDoc;

namespace zor::drawview {

class CDrawColumnChoice;
class CDrawRowList;

enum MarkMode : int {
    kMarkNone = 0,
    kMarkClub = 1,
    kMarkDistrict = 2,
    kMarkRegion = 3,
};

class CDrawMarks
{
public:
    CDrawMarks(CZorDoc* doc, CDrawRowList& entrants, CDrawRowList& positions, CDrawColumnChoice& columns)
        : m_pDoc(doc), m_entrants(entrants), m_positions(positions), m_columns(columns)
    {}

    // The same mode again switches marking off.
    void SetMarkMode(int mode);
    int GetMarkMode() const { return m_markMode; }
    // Marks the rows sharing the club (district, region) of the selected row
    // (of the entrant list, else of the positions).
    void Remark();
    // A new field: the clubs are read again.
    void ForgetClubs() { m_clubCache.clear(); }

private:
    QSet<long> clubsOf(long entry) const;

    CZorDoc* m_pDoc;
    CDrawRowList& m_entrants;
    CDrawRowList& m_positions;
    CDrawColumnChoice& m_columns;
    int m_markMode = kMarkNone;
    mutable QHash<long, QSet<long>> m_clubCache;
};

}  // namespace zor::drawview
