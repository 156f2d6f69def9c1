#pragma once
#include "ui/UiOnly.h"
// The dialogs of AssignPartnersRequest: doubles pairs of one class (242) or
// mixed pairs across two classes (245). Free players stand above (for mixed
// one list per class), pairs below in two columns; the bar between them is
// dragged to share the height ("SplitRatio" of "DialogAssignPartner"). "Paar
// bilden" joins the two chosen free players, "Paar lösen" parts the chosen
// pairs. "Nur neue ...partner" hides the pairs still as stored (they stay in
// the answer unchanged); a click on a column header sorts that list. A player dragged from a free list onto a pair with
// an empty side fills it (in mixed only his class's side), onto a full pair or below the pairs starts a new pair; a
// partner dragged from the pair list back to his free list leaves the pair (a pair left empty goes); the Delete key
// parts the chosen pairs after a question. "Zulosen" pairs the free players by lot (once, until "Rückgängig" returns to
// the pairs the dialog was opened with). "Speichern" answers the pairs (a half pair is a player without partner); the
// caller stores them.

#include "players/AssignPartnersRequest.h"
#include "kit/ui/ResizeDlg.h"

#include <QHash>

namespace zor {
class QtUiPort;
}

class QAbstractItemView;
class QLabel;
class QTreeWidget;

class CAssignPartnersDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CAssignPartnersDlg(const AssignPartnersRequest& request, QWidget* parent = nullptr);

    // The pairs as the user left them.
    const AssignPartnersRequest& Result() const { return m_request; }
    void OnPair();
    void OnUnpair();
    void OnDraw();
    void OnUndo();
    // The Delete key on the pair list: asks 16626 once, Yes parts the chosen pairs.
    void OnDeletePairs();
    QTreeWidget* PairList() const;
    // 1313 / 1314: hide the pairs still as stored, or show them again.
    void OnOnlyNewPairs();
    void OnAllPairs();
    // A click on a column header of a list: the same column again reverses.
    void OnColumnClick(int listId, int column);
    // The percentage of the lists' height given to the free lists.
    int SplitRatio() const { return m_splitRatio; }
    // y: where the splitter bar's middle goes, in the dialog's coordinates.
    virtual void MoveSplitter(int y);

    void SavePlacement() override;
    void LoadPlacement(zor::shell::WinRect* rect) override;
    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mixed() const { return m_request.compType == 2; }
    void fillLists();
    void changed();
    // The free lists and the pair list; the list whose viewport is watched,
    // and which list lies under a global point.
    QList<QAbstractItemView*> lists() const;
    QWidget* listOfViewport(QObject* viewport) const;
    QWidget* listAt(const QPoint& global) const;
    void drop(QWidget* target, const QPoint& global);
    bool dropOnPairs(int person, bool fromSecondList, int row);
    bool dropOnFree(QWidget* target, int row, int column);
    void endDrag();
    void addPair(int first, int second);
    void removePair(int index);
    // The free list's ids and the pair rows in the list's sort order.
    QList<int> sortedFree(int listId, QList<int> ids) const;
    QList<int> sortedPairs(QList<int> rows) const;
    void scrollWhileDragging(const QPoint& global);
    bool splitterEvent(QEvent* event);
    void noteLayout();

    // Per pair: made or changed in this dialog (stored pairs start unchanged).
    QList<bool> m_changed;
    bool m_onlyNew = false;
    // Each list's sort (column, descending) and the last header clicked.
    struct Sort
    {
        int column = 0;
        bool descending = false;
    };
    QHash<int, Sort> m_sort;
    int m_lastSortList = -1;
    int m_lastSortColumn = -1;

    // The splitter and the template's layout the resizing keeps.
    int m_splitRatio = 50;
    bool m_splitting = false;
    struct Layout
    {
        bool noted = false;
        int margin = 0;
        int labelTop = 0, labelHeight = 0;
        int listTop = 0;
        int band = 0;  // between the free lists' bottom and the pair list's top
        int allY = 0, onlyNewY = 0, splitterY = 0;
        int buttonsBottom = 0;        // distance of the buttons' top from the bottom
        QHash<int, int> buttonRight;  // buttons kept at their distance from the right edge
    } m_layout;

    // The drag: the list it started in, its row and (pair list) column.
    QWidget* m_dragSource = nullptr;
    int m_dragRow = -1;
    int m_dragColumn = 0;
    QPoint m_dragStart;
    bool m_dragging = false;
    QLabel* m_dragImage = nullptr;

    AssignPartnersRequest m_request;
    const AssignPartnersRequest m_opened;
    QHash<int, QString> m_names;
};

void RegisterAssignPartnersDialog(zor::QtUiPort& port);
