#pragma once
#include "ui/UiOnly.h"
// The draw view ("Auslosung"): three choice boxes on top (competition, stage
// or group, Swiss round), the entrants still to be placed on the left, the
// positions of the stage on the right and two arrow buttons between them.
// All of its work is done by the widget-free CDrawBoard; the view shows the
// board's two lists, passes clicks, keys and drags on and maps the commands.

#include "drawview/DrawBoard.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/View.h"
#include "foundation/document/ViewKinds.h"

#include <memory>

class CEvaluationStepsDlg;
class CZorDoc;
class QComboBox;
class QMenu;
class QToolButton;

class CEvaluationView : public CView, public IRepListListener
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Evaluation; }
    explicit CEvaluationView(QWidget* parent = nullptr);
    ~CEvaluationView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    long SenderBit() const override;
    int OptionsPage() const override;

    zor::drawview::CDrawBoard* Board() const { return m_board.get(); }
    CRepColorListCtrl* EntrantList() { return &m_entrantList; }
    CRepColorListCtrl* PositionList() { return &m_positionList; }
    QComboBox* CompetitionBox() const { return m_compBox; }
    // Chooses the competition entry with the text (tests and pictures).
    bool ChooseCompetition(const QString& text);
    // Shows the board's lists and states again.
    void ShowBoard();
    void OnActivateView(bool activate);
    // "S&chrittweise Auslosung...": the modeless step dialog, kept for the next run.
    void StepByStep();
    CEvaluationStepsDlg* StepsDialog() const { return m_stepsDlg.get(); }

    // Column widths: stored by kind for each list, fitted name columns, the
    // widths of one list copied to the other, the default widths.
    void SaveColumnWidths();
    void FitNameColumns();
    void EqualColumnWidths();
    void ResetColumnWidths();
    // The context menu of a cell (side zor::draw::kEntrantList or
    // kPositionsList, point in the list's viewport): the command hiding the
    // region or district column; null on other columns.
    QMenu* ColumnPopupAt(int side, const QPoint& point);
    // The divider between the lists, in percent of the width, and its strip.
    int DividerPercent() const { return m_dividerPercent; }
    QRect DividerRect() const;

    // IRepListListener: rows leave the lists only through the draw.
    void OnBeginDelete(CRepListCtrl* list) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CZorDoc* doc() const;
    void mapCommands();
    void fillCompetitionBox();
    void fillGroupBox();
    static bool readOptimizeUpdates();
    void fillRoundBox();
    void layoutChildren();
    void showList(CRepColorListCtrl& list, const zor::drawview::CDrawRowList& rows, int side);
    void selectionChanged(int side);
    void updateButtons();
    void run(const std::function<void()>& operation);
    void saveListWidths(CRepColorListCtrl& list, int side);
    void fitNameColumn(CRepColorListCtrl& list);
    void keepOlderCommands();
    // Mini championships: "Ortsnamen" for the clubs command, "Ort" for "Verein" in the marking command.
    void adaptMenuToDocKind();

    std::unique_ptr<zor::drawview::CDrawBoard> m_board;
    std::unique_ptr<CEvaluationStepsDlg> m_stepsDlg;
    QWidget* m_bar = nullptr;
    QComboBox* m_compBox = nullptr;
    QComboBox* m_groupBox = nullptr;
    QComboBox* m_roundBox = nullptr;
    CRepColorListCtrl m_entrantList;
    CRepColorListCtrl m_positionList;
    QToolButton* m_placeButton = nullptr;
    QToolButton* m_backButton = nullptr;
    QList<QList<long>> m_compIDs;
    int m_dividerPercent = 50;
    bool m_dividerDrag = false;
    // The column kinds each list shows (index: side), in column order.
    QList<int> m_kinds[2];
    QMenu* m_columnMenu = nullptr;
    bool m_showing = false;
    bool m_active = false;
    long m_pendingHint = 0;
    bool m_optimizeUpdates = true;  // "OptimizeWindowUpdates": an inactive hidden view waits for its activation
    // Dragging a row from one list.
    int m_dragSide = -1;
    int m_dragRow = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};
