#pragma once
#include "ui/UiOnly.h"
// "Gruppierungseigenschaften" (template 350): a group's centre, size and
// orientation, and its members listed from the one drawn last. Width and
// height are coupled by the group's ratio; in single selection an apply
// either moves (X, Y, orientation) or resizes (width, height), never both:
// once one is typed the other fields are read-only until its box takes the
// typing back. Resizing scales every member about the group's centre.
// A double click on a member row opens the member's own dialog beside this
// one (while it shows, selecting another row re-targets it); its apply
// refreshes this dialog, which passes it on to the group dialog above it or
// to the view. Rows are dragged into a new drawing order, written on apply.

#include "forms/props/ui/GraProperDlg.h"

#include "forms/props/ui/TextVarChoice.h"

#include "foundation/controls/RepDragColorListCtrl.h"
#include "foundation/controls/RepListListener.h"

#include <memory>

namespace graphics {
class CTextVarTable;
}
struct NMLISTVIEW;

class CGraGroupProperDlg : public CGraProperDlg, public IRepListListener
{
    Q_OBJECT
public:
    CGraGroupProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);
    ~CGraGroupProperDlg() override;

    // The view's text variables, handed on to the dialogs of text and group members.
    void SetVariables(const QList<zor::forms::TextVarChoice>& variables, const graphics::CTextVarTable* table);
    CRepDragColorListCtrl& MemberList() { return m_lstMembers; }
    // The member dialog, null until a row was opened.
    CGraProperDlg* MemberDialog() const { return m_pMemberDlg.get(); }
    // Opens (or re-targets) the member dialog for the list row.
    void OpenMemberDialog(int row);
    void RefreshFromMember() override;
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
    void OnCancel() override;
    bool OnApply(int id) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    // Without update the rows are made anew from the group; with it only the
    // position and property columns of the rows are written again.
    void FillMemberList(bool update);
    void WriteMemberRow(int row, const graphics::CGraObject& member);
    // The member a row shows (its id indexes the members as the list was filled; the id moves with a dragged row).
    graphics::CGraObject* MemberAt(int row) const;
    int PropertiesWidth() const;
    void OnMemberRowChanged(const NMLISTVIEW& info);
    void HideMemberDialog();
    void OnMoveTyped();
    void OnSizeTyped(bool width);
    void UndoMove();
    void UndoResize();
    void OnMultiBox(int id);
    void SetReadOnly(std::initializer_list<int> ids, bool readOnly);
    void Resize(graphics::CGraObject& group, double factor, int width, int height);

    CRepDragColorListCtrl m_lstMembers;
    std::unique_ptr<CGraProperDlg> m_pMemberDlg;
    QList<graphics::CGraObject*> m_rowObjects;
    QList<zor::forms::TextVarChoice> m_variables;
    const graphics::CTextVarTable* m_pVarTable = nullptr;
    bool m_bReactToEdits = true;
    bool m_bResized = false;
    bool m_bMoved = false;
    bool m_columnsMade = false;
};
