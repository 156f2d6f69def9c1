/*
 * Runs a modeless checklist of draw steps. SetSteps hands the plan to m_steps, fillRows shows it,
 * and OnOK passes the current step to the onStep callback, advancing only when that returns 0.
 * SetSteps may come before ShowSteps, which creates the window on first use and fills the rows
 * again.
 */
#include "drawview/ui/EvaluationStepsDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/drawsteps.h"

#include <QAbstractButton>
#include <QHeaderView>

using namespace zor::drawview;

namespace {
const QColor kStepText(1, 1, 1);
const QColor kStepBack(254, 254, 254);
const QColor kStepCurrent(192, 192, 255);
}  // namespace

CEvaluationStepsDlg::CEvaluationStepsDlg(QWidget* parent) : CDialog(IDD_EVALUATION_STEPS, parent), m_list(nullptr)
{
    setModal(false);
}

bool CEvaluationStepsDlg::OnInitDialog()
{
    // Attaches the list only once, should the initialisation run again.
    if (GetDlgItem(IDC_DS_STEPS) != &m_list)
        SubclassDlgItem(IDC_DS_STEPS, &m_list);
    CDialog::OnInitDialog();
    m_list.Style().SetExtended(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (m_list.GetColumnCount() == 0)
        m_list.InsertColumn(0, QString(), LVCFMT_LEFT, m_list.viewport()->width());
    if (auto* header = m_list.header())
        header->hide();
    fillRows();
    return true;
}

void CEvaluationStepsDlg::SetSteps(const StepPlan& plan)
{
    m_steps.SetSteps(plan);
    // Without its column the list is not set up yet; the plan then waits in m_steps.
    if (m_list.GetColumnCount() > 0)
        fillRows();
}

void CEvaluationStepsDlg::fillRows()
{
    m_list.DeleteAllItems();
    const int current = m_steps.CurrentRow();
    for (int r = 0; r < m_steps.Rows().size(); ++r) {
        const CStepList::Row& row = m_steps.Rows()[r];
        m_list.InsertItem(r, row.text);
        m_list.SetItemID(r, row.step);
        m_list.SetCheck(r, row.done);
        m_list.SetTxtColor(r, 0, kStepText, false);
        m_list.SetBkColor(r, 0, r == current ? kStepCurrent : kStepBack, false);
    }
    m_list.viewport()->update();
    const bool finished = m_steps.Finished();
    if (QWidget* next = GetDlgItem(IDOK))
        next->setEnabled(!finished);
    SetDlgItemText(IDCANCEL, finished ? zor::LoadString(IDS_STEPS_CLOSE) : QStringLiteral("Abbrechen"));
}

void CEvaluationStepsDlg::ShowSteps()
{
    if (!m_created) {
        if (!Create())
            return;
        m_created = true;
    }
    fillRows();
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->rect();
        const QPoint bottomLeft = owner->mapToGlobal(QPoint(area.left() + 20, area.bottom() - 20));
        // Window positions name the top edge, so the height is taken off: with the anchor at y 800
        // and a height of 300 the top lies at 500.
        move(bottomLeft.x(), bottomLeft.y() - frameGeometry().height());
    }
    show();
    raise();
    m_list.SetColumnWidth(0, m_list.viewport()->width());
}

void CEvaluationStepsDlg::OnOK()
{
    const int row = m_steps.CurrentRow();
    // A negative row means no step is current, so there is nothing to run.
    if (row < 0 || !onStep)
        return;
    if (onStep(m_steps.Mode(), m_steps.CurrentStep()) != 0)
        return;  // the view has told why; the step stays current
    m_steps.Advance();
    fillRows();
}

void CEvaluationStepsDlg::OnCancel()
{
    if (onStep)
        onStep(0, 0);
    hide();
}
