#pragma once
#include "ui/UiOnly.h"
// "Gruppeneinteilung": the group count, the size classes with the players
// advancing per group to the winner round and the loser rounds, the group
// list (sizes editable, rows draggable) and a preview of the field the
// winners will form. The arithmetic is CGroupsEditor's; the field changes
// only on OK (CGroupDivisionCommand::StoreDivision).

#include "drawview/GroupsEditor.h"
#include "drawview/GroupsRequest.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepDragListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ui/ResizeDlg.h"

#include <QSet>

#include <memory>

class CCompField;
class CCompFieldPreview;
class CGroupField;
class QLineEdit;

class CGroupsDlg : public CResizeDlg, public IRepListListener
{
    Q_OBJECT
public:
    explicit CGroupsDlg(QWidget* parent = nullptr);
    ~CGroupsDlg() override;

    void SetField(CGroupField* field) { m_field = field; }
    // The following stage: play mode (-1 none), ranking games, placement games, directly qualified.
    void SetFinalRound(int nextPlayMode, bool takeOver, int nextMatchesForRanks, int topPlayers);

    const zor::drawview::CGroupsEditor& Editor() const { return m_editor; }
    // Types a value into an edit field and leaves it (tests and pictures).
    void TypeValue(int controlId, int value);
    void ClickButton(int controlId);
    CRepDragListCtrl* GroupList() { return &m_groupList; }
    CRepColorListCtrl* PreviewList() { return &m_previewList; }
    bool RegardJokers() const { return m_regardJokers; }

    // IRepListListener
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr data, QString& text) override;
    void OnItemsMoved(CRepListCtrl* list, int row, quintptr data) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showEditor();
    void fillGroupList();
    void updatePreview(bool withChecks);
    void applyRegardJokers();
    void actOnEdit(int controlId);
    void storeWidths();
    void fitPreviewColumns();
    bool regardJokersShown() const;
    QLineEdit* edit(int id) const;

    zor::drawview::CGroupsEditor m_editor;
    CGroupField* m_field = nullptr;
    std::unique_ptr<CCompField> m_previewField;
    CCompFieldPreview* m_preview = nullptr;
    int m_nextPlayMode = -1;
    bool m_takeOver = false;
    int m_nextMatchesForRanks = -1;
    int m_topPlayers = 0;
    int m_placementMode = 0;
    bool m_regardJokers = false;
    bool m_showing = false;
    QSet<int> m_changed;  // edit fields typed into since they took the focus
    CRepDragListCtrl m_groupList;
    CRepColorListCtrl m_previewList;
};

int RunGroupsDialog(GroupsRequest& request, QWidget* parent);

namespace zor {
class QtUiPort;
}
// The group division dialog for the program's UI port, and the draw options page of the options sheet.
void RegisterDrawStepsDialogs(zor::QtUiPort& port);
