#pragma once
// The region and district columns of the draw view's two lists: shown or
// hidden one by one, all the federation has, or those the separation option
// ("Dependence") regards. The district column is never shown while the
// federation has no districts.

namespace zor::drawview {

class CDrawBoard;

class CAreaColumns
{
public:
    explicit CAreaColumns(CDrawBoard& board) : m(board) {}

    // Shows or hides the region or district column in both lists.
    void ShowAreaColumn(int kind, bool show);
    bool HasDistricts() const;
    void ShowAllColumns();
    void ShowStandardColumns();
    bool AllColumnsShown() const;
    bool StandardColumnsShown() const;

private:
    CDrawBoard& m;
    mutable int m_structure = -1;  // federation structure, read once (1: no districts)
};

}  // namespace zor::drawview
