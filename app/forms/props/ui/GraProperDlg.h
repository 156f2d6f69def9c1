#pragma once
#include "ui/UiOnly.h"
// The base of the form objects' property dialogs: the object and the
// selection it edits, the X/Y position in mm (Y counted down from the top of
// the paper), the apply sequence of OK and "Übernehmen", and the rules of
// multiple selection: with several objects of one kind selected the apply
// boxes show, the position is disabled and only ticked groups are written,
// into every selected object of that kind. The dialogs are modeless: OK and
// Cancel hide them, SetObject re-targets them.

#include "forms/props/ui/PropTarget.h"

#include "ui/Dialog.h"

#include <initializer_list>

namespace graphics {
class CGraObject;
}

class CGraProperDlg : public CDialog
{
    Q_OBJECT
public:
    CGraProperDlg(unsigned templateId, const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    // Re-targets the dialog; typed values not applied are dropped.
    virtual void SetObject(graphics::CGraObject* object, const QList<graphics::CGraObject*>& selection);
    graphics::CGraObject* GetObject() const { return m_target.object; }
    // Shows or hides the dialog as its owner does (a polygon's corner numbers follow).
    virtual void ShowDialog(bool show);
    // A dialog opened from a group's member list: after an apply the group
    // dialog refreshes itself instead of the view repainting.
    void SetParentDlg(CGraProperDlg* parent) { m_pParentDlg = parent; }
    CGraProperDlg* ParentDlg() const { return m_pParentDlg; }
    // Called by a member dialog after it applied (group dialog only).
    virtual void RefreshFromMember() {}
    bool IsSingle() const { return m_bSingle != 0; }

    // Grows or shrinks the object's rectangle about its centre to the width
    // (height) in model units; an odd difference leaves it one unit short.
    static int SetObjectWidth(graphics::CGraObject& object, int width);
    static int SetObjectHeight(graphics::CGraObject& object, int height);

    double m_dXPos = 0;
    double m_dYPos = 0;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dAngle = 0;
    int m_bSingle = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    // False when a field was refused: nothing was written.
    virtual bool OnApply(int id);
    // After an apply: the group dialog that opened this one refreshes, else the view repaints.
    void NotifyApplied();
    virtual void GetObjectValues();
    virtual void SetObjectValues();
    virtual void SetSelectionValues() {}
    virtual void UpdateControls(bool keepList);

    // The selected objects of the dialog object's kind (the object alone without a selection).
    QList<graphics::CGraObject*> SelectedOfType() const;
    // An apply box of the template: a CButtonEx with its check-mark colour, exchanged with member.
    void DDX_ApplyBox(CDataExchange* pDX, int id, int& member);
    void SetDlgItemDouble(int id, double value);
    double GetDlgItemDouble(int id) const;
    void EnableItems(const QList<int>& ids, bool enable);
    void ShowItems(const QList<int>& ids, bool show);
    bool IsTicked(int id) const;

    zor::forms::PropTarget m_target;
    double m_dMaxX = 210.0;
    double m_dMaxY = 297.0;
    CGraProperDlg* m_pParentDlg = nullptr;

private:
    void CountSelection();
};
