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
    // The clubs' options changed: the federation structure is read again, and a
    // federation without districts hides the district column.
    void FederationChanged();

private:
    CDrawBoard& m;
    mutable int m_structure = -1;  // federation structure, read when first asked (1: no districts)
};

}  // namespace zor::drawview
