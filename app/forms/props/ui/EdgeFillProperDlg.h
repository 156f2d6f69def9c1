#pragma once
#include "ui/UiOnly.h"
// Property dialogs of the polygon family: beside the filled-shape fields a
// corner list (number, X, Y, inner angle) and a side list (corners, length)
// whose cells are edited in place. The dialog works on a copy of the corners
// (CEdgePoints); only an apply writes them into the object. A cell that is not
// a plain non-negative number is refused with "Ungültiger Wert: %s" and its
// editor stays open. While the dialog is shown by its owner the designer
// numbers the object's corners (the tracker's numbered bit), so that the
// rows of the lists can be found on the form.

#include "forms/props/EdgePoints.h"
#include "forms/props/ui/FilledFormProperDlg.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepListListener.h"

class CEdgeFillProperDlg : public CFilledFormProperDlg, public IRepListListener
{
    Q_OBJECT
public:
    CEdgeFillProperDlg(unsigned templateId, const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    const zor::forms::CEdgePoints& WorkingCorners() const { return m_aPoints; }
    CRepColorListCtrl& CornerList() { return m_lstCorners; }
    CRepColorListCtrl& SideList() { return m_lstSides; }

    int m_bApplyEdges = 0;
    int m_bEqualSides = 0;
    int m_bApplyEqual = 0;

    void ShowDialog(bool show) override;
    void SetObject(graphics::CGraObject* object, const QList<graphics::CGraObject*>& selection) override;
    bool ShowsCornerNumbers() const { return m_bNumbers; }

    // IRepListListener
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnApply(int id) override;
    void showEvent(QShowEvent* event) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

    virtual void SetEqualSides(double sideMm);
    void FillEdgeLists();
    void ReloadPoints();
    void OnEqualSidesChanged();
    double ShortestListedSide() const;
    void ShowCentroid();

    CRepColorListCtrl m_lstCorners;
    CRepColorListCtrl m_lstSides;
    zor::forms::CEdgePoints m_aPoints;
    bool m_bPosChanged = false;
    bool m_bAngleChanged = false;

private:
    void CreateColumns();
    void OnPositionLeft();
    void OnAngleLeft();
    // Sets or clears the numbered bit of the object's tracker and has the view repaint.
    void SetCornerNumbers(bool on);
    bool m_bNumbers = false;
    bool m_columnsMade = false;
};
