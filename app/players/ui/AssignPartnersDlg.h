#pragma once
#include "ui/UiOnly.h"
// The dialogs of AssignPartnersRequest: doubles pairs of one class (242) or
// mixed pairs across two classes (245). Free players stand on the left (for
// mixed one list per class), pairs on the right in two columns; "Paar
// bilden" joins the two chosen free players, "Paar lösen" parts the chosen
// pairs. A player dragged from a free list onto a pair with an empty side
// fills it (in mixed only his class's side), onto a full pair or below the
// pairs starts a new pair; a partner dragged from the pair list back to his
// free list leaves the pair (a pair left empty goes); the Delete key parts
// the chosen pairs after a question. "Zulosen" pairs the
// free players by lot (once, until "Rückgängig" returns to the pairs the
// dialog was opened with). "Speichern" answers the pairs (a half pair is a
// player without partner); the caller stores them.

#include "players/AssignPartnersRequest.h"
#include "ui/Dialog.h"

#include <QHash>

namespace zor {
class QtUiPort;
}

class QAbstractItemView;
class QLabel;
class QTreeWidget;

class CAssignPartnersDlg : public CDialog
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
