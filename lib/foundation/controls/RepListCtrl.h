#pragma once
#include "ui/UiOnly.h"
// The list of every list view and most list dialogs: one row per record, one
// column per field, the record identifier kept with each row. A row is edited
// in place by a chain of cell editors laid over it (CCtrlElem); the view that
// owns the list is told of every edit, commit, cancel and deletion and may
// refuse a commit (IRepListListener), which keeps the editors open.
//
// Opening a row: a click on the row that was the one selected row before it,
// in a list that had the focus (not as the second half of a double click), a click in direct mode, Enter on the single
// selected row, or CreateEditCtrls. A click on a read-only cell opens nothing (its editor would only hand the
// focus, and the typing, to another column's). Closing: a commit the view accepts (Enter, Up, Down, a click in the
// list, the focus leaving the row), Escape, or DeleteEditCtrls. The Delete key asks the view row by row whether to
// delete.

#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepCellColours.h"
#include "foundation/controls/RepCellTips.h"
#include "foundation/controls/RepClickHistory.h"
#include "foundation/controls/RepEditorHolds.h"
#include "foundation/controls/RepListEditSetup.h"
#include "foundation/controls/RepOpenRow.h"
#include "ui/ListCtrl.h"

#include <functional>

class CRepHeaderCtrl;
class IRepListListener;

// The edit set-up (CRepListEditSetup) and the cell colours (CRepCellColours)
// are settings the list reads; CRepRowPainter paints its rows over the list's
// public face.
class CRepListCtrl : public CListCtrl, public CRepListEditSetup, public CRepCellColours
{
    Q_OBJECT
public:
    explicit CRepListCtrl(QWidget* parent = nullptr);
    ~CRepListCtrl() override;

    // The view told of edits and deletions; without one, the parent widget
    // when it implements IRepListListener.
    void SetListener(IRepListListener* listener) { m_listener = listener; }
    IRepListListener* Listener() const;

    // Record identifiers of the rows (0: a new row without a record).
    virtual bool SetItemID(int row, long id);
    virtual long GetItemID(int row) const;
    virtual int FindItemID(long id) const;
    virtual bool RemoveItem(int row);
    virtual bool RemoveAllItems();
    bool AreAllCoulumnsEmpty(int row) const;
    void SetItemChecked(int row, int column, bool checked);
    bool IsItemChecked(int row, int column) const;

    QString GetColumnText(int column) const;

    // The column opens its editor only when clicked (columns of the list only).
    void SetEditOnlyClckCol(int column, bool on);
    void SetNoLines(bool on);
    // Whether the rows are drawn with grid lines (the row painter asks).
    bool HasLines() const { return !m_noLines; }
    int GetEditItem() const { return m_openRow.Row(); }
    bool IsEditing() const { return m_openRow.IsOpen(); }
    // The tooltips of the cells and the column titles.
    CRepCellTips& ToolTips() { return m_tips; }
    CRepHeaderCtrl* GetRepHeader() const { return m_header; }

    void CreateEditCtrls(int row);
    // Commits the open editors; true when there was nothing to commit or the view accepted.
    bool UpdateItem(int row = -1);
    // Told by the view while it stores the committed row (OnSetDispInfo):
    // nothing was stored and the user's typing stays, so the editors open
    // again over the row with its texts and the commit counts as refused.
    void KeepEditing() { m_keepEditing = true; }
    void DeleteEditCtrls(bool notify);
    // The open editor of a column, or its text control; null when none.
    CCtrlElem* GetCtrlElem(int column) const { return m_openRow.Editor(column); }
    QLineEdit* GetEditCtrl(int column) const;
    // The row whose editors are open: its editors, their texts, their places.
    CRepOpenRow& OpenRow() { return m_openRow; }
    // Held while a cell check or a commit the view is deciding on runs a message box:
    // editors closed meanwhile are only hidden until the last release.
    CRepEditorHolds& EditorHolds() { return m_editorHolds; }

    // The editors' keys, handled after the current event: 15 commit,
    // 27 cancel, 38 commit and up, 40 commit and down; 16 commit as the
    // focus leaves the row for another place (refused, the focus stays there).
    void PostEditChar(int code);
    void OnEditChar(int code);

    // The time source for telling a second click from a double click (milliseconds).
    void SetClock(std::function<qint64()> clock) { m_clicks.SetClock(std::move(clock)); }

protected:
    // Paints one row as the list shows it (background, check image, cells, lines).
    virtual void DrawItem(QPainter* painter, int row, const QRect& rowRect) const;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // Opening editing as asked: refused editing tells the view instead.
    void startEditing(int row);
    // The row stays selected after a commit that left the list without the focus.
    void emitStayingSelected(int row);
    void onClick(QMouseEvent* event);
    void deleteSelectedRows();

private:
    IRepListListener* m_listener = nullptr;
    bool m_noLines = false;
    CRepOpenRow m_openRow;
    bool m_notifying = false;
    bool m_keepEditing = false;
    CRepCellTips m_tips;
    CRepHeaderCtrl* m_header = nullptr;
    bool m_openingByClick = false;
    bool m_pressOnCheck = false;
    CRepEditorHolds m_editorHolds;
    CRepClickHistory m_clicks;
};
