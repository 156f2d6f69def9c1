/*
 * Divides a child frame into rows and keeps the division as shares of the height instead of
 * pixels. OnCreateClient builds the splitter, lets the derived class fill the rows through
 * CreatePaneViews and then loads the stored shares. From there OnSize turns shares into row
 * heights, a moved bar turns row heights back into shares, and the destructor saves them.
 */
#include "shell/ui/SplitChildFrame.h"

#include "shell/PaneShares.h"

#include "docview/Document.h"
#include "ui/View.h"

CSplitWindow::CSplitWindow(CSplitChildFrame* frame) : CSplitterWnd(frame), m_pFrame(frame)
{}

void CSplitWindow::OnBarMoved()
{
    m_pFrame->RememberPaneSizes();
}

CSplitChildFrame::CSplitChildFrame(int paneCount, const QString& layoutSection, QWidget* parent)
    : CChildFrame(parent), m_nPaneCount(paneCount), m_shares(CPaneShares::Initial(paneCount)),
      m_strLayoutSection(layoutSection)
{}

CSplitChildFrame::~CSplitChildFrame()
{
    // A frame whose splitter was never built has only the initial shares; saving those would
    // overwrite the user's stored division.
    if (m_bCreated)
        CPaneShares::Save(m_strLayoutSection, m_shares);
}

bool CSplitChildFrame::OnCreateClient(CCreateContext* context)
{
    // Also keeps the division by the pane count below from dividing by zero.
    if (m_nPaneCount < 1)
        return false;
    const int h = kDefaultHeight / m_nPaneCount;
    m_pSplitter = new CSplitWindow(this);
    m_pSplitter->CreateStatic(m_nPaneCount);
    m_pSplitter->SetRowInfo(0, h - 15);
    setWidget(m_pSplitter);
    m_bCreated = true;
    // The splitter must exist by now, because CreatePaneView puts its views into it.
    CreatePaneViews(kDefaultWidth, h - 15, context);
    CPaneShares::Load(m_strLayoutSection, m_shares);
    return true;
}

void CSplitChildFrame::CreatePaneViews(int, int, CCreateContext*)
{}

CView* CSplitChildFrame::CreatePaneView(int row, CCreateContext* context, const std::function<CView*()>& factory)
{
    // Calling an empty std::function would throw, so a missing factory leaves the row without a
    // view.
    if (!factory)
        return nullptr;
    CView* view = factory();
    if (!view)
        return nullptr;
    m_pSplitter->SetPane(row, view);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    // The top row's view starts as the active one.
    if (row == 0)
        SetActiveView(view);
    return view;
}

void CSplitChildFrame::OnSize(int cx, int cy)
{
    CChildFrame::OnSize(cx, cy);
    // A resize can arrive before OnCreateClient has made the splitter.
    if (!m_pSplitter)
        return;
    const QList<int> heights = CPaneShares::RowHeights(cy, m_shares);
    for (int i = 0; i < heights.size(); ++i)
        m_pSplitter->SetRowInfo(i, heights.at(i));
    m_pSplitter->RecalcLayout();
}

void CSplitChildFrame::RememberPaneSizes()
{
    if (!m_pSplitter)
        return;
    CPaneShares::Remember(m_pSplitter->GetRowHeights(), m_pSplitter->height(), m_shares);
}
