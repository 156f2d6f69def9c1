#pragma once
// Which column kinds (zor::draw::ColumnKind) the draw view's two lists show:
// one word per list with bit k set while kind k is hidden. A kind's column
// index is the number of shown kinds below it; the name (kind 0) is always
// column 0. The rules of which kinds a loaded stage shows live here too, so
// the view and its tests share them.

#include "drawfields/DrawList.h"
#include "drawfields/FieldTypes.h"

#include <QList>

namespace zor::drawview {

// What the column rules need to know of the loaded stage.
struct StageShape
{
    bool followUp = false;  // another competition feeds this one
    int playMode = 0;       // PLAY_MODE_*
    bool hasNextPlayMode = false;
    int shownRound = 0;   // Swiss: the round shown; else 0
    int seedingMode = 0;  // seeding mode of a final stage (0 TTR, 1 group position, 2 group number)
    bool regardTTR = true;
    bool topPlayersQualified = false;
    bool takesOverResults = false;
    bool miniAboveFirstLevel = false;  // a mini championship above its first level
};

class CDrawColumnChoice : public IDrawColumns
{
public:
    // Kinds 3 to 11 hidden in both lists; region and district as given.
    explicit CDrawColumnChoice(unsigned regionDistrictHidden = kRegionBit | kDistrictBit);

    static constexpr unsigned Bit(int kind) { return 1u << unsigned(kind); }
    static constexpr unsigned kRegionBit = 1u << zor::draw::COL_REGION;
    static constexpr unsigned kDistrictBit = 1u << zor::draw::COL_DISTRICT;
    // Kinds 3..11: inserted by the field at each load.
    static constexpr unsigned kFieldKinds = 0xFF8u;

    int GetColumnIndex(int kind, int side) override;
    // The lists keep their insertion order; the view applies DisplayOrder.
    void SetColumnOrder(IDrawList& list, int side) override;

    bool IsShown(int kind, int side) const;
    void Show(int kind, int side, bool show);
    void ShowBoth(int kind, bool show);
    unsigned Hidden(int side) const { return m_hidden[side == zor::draw::kEntrantList ? 1 : 0]; }
    void SetHidden(int side, unsigned hidden) { m_hidden[side == zor::draw::kEntrantList ? 1 : 0] = hidden; }
    // Number of shown kinds (the list's column count).
    int ShownCount(int side) const;
    // The kind of a column index; -1 when there is none.
    int KindAt(int column, int side) const;
    // Column indexes in the order the header shows them: 4, 5, 0, 1, 2, 6 .. 11, 3.
    QList<int> DisplayOrder(int side) const;

    // The rules of a load (region and district are left as the user set them).
    void ApplyStage(const StageShape& stage);
    // An empty view: kinds 3 to 11 hidden in both lists.
    void HideFieldKinds();

private:
    unsigned m_hidden[2];
};

}  // namespace zor::drawview
