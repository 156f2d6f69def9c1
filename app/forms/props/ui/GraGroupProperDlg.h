#pragma once
#include "ui/UiOnly.h"
// "Gruppierungseigenschaften" (template 350): a group's centre, size and
// orientation, and its members listed from the one drawn last. Width and
// height are coupled by the group's ratio; in single selection an apply
// either moves (X, Y, orientation) or resizes (width, height), never both:
// once one is typed the other fields are read-only until its box takes the
// typing back. Resizing scales every member about the group's centre.

#include "forms/props/ui/GraProperDlg.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepListListener.h"

class CGraGroupProperDlg : public CGraProperDlg, public IRepListListener
{
    Q_OBJECT
public:
    CGraGroupProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    CRepColorListCtrl& MemberList() { return m_lstMembers; }
    // The type name of an object as the member list shows it.
    static QString GetTypeName(const graphics::CGraObject& object);

    int m_bApplyPos = 0;
    int m_bApplyWidth = 0;
    int m_bApplyHeight = 0;
    int m_bApplyAngle = 0;
    double m_dRatio = 1.0;

    // The member list's Delete key removes nothing here.
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    void FillMemberList();
    void OnMoveTyped();
    void OnSizeTyped(bool width);
    void UndoMove();
    void UndoResize();
    void OnMultiBox(int id);
    void SetReadOnly(std::initializer_list<int> ids, bool readOnly);
    void Resize(graphics::CGraObject& group, double factor, int width, int height);

    CRepColorListCtrl m_lstMembers;
    bool m_bReactToEdits = true;
    bool m_bResized = false;
    bool m_bMoved = false;
    bool m_columnsMade = false;
};
