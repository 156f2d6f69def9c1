#pragma once
#include "ui/UiOnly.h"
// "Trapezeigenschaften" (template 396): corners 0 to 3 with sides 0 and 2
// parallel. A parallel side typed changes both parallel sides by the same
// amount, a leg typed gives both legs its length; an inner angle typed
// becomes the angle at both ends of its parallel side, both legs as long as
// side 1. Values that leave no trapezium are refused and the old value shows
// again. Moving a corner moves the whole shape.

#include "forms/props/ui/EdgeFillProperDlg.h"

class CTrapeziumProperDlg : public CEdgeFillProperDlg
{
    Q_OBJECT
public:
    CTrapeziumProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;

    int m_bApplyTrapAngle = 0;
    double m_dTrapAngle = 0.0;
    int m_nEditedSide = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    void OnCornerEdited(int row, const QStringList& cells);
    void OnSideEdited(int row, const QStringList& cells);
};
