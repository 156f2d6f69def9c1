#pragma once
#include "ui/UiOnly.h"
// A child frame with a splitter of rows, one view per row. It remembers how
// the user divided the height (shares of the usable height, stored in its
// layout section), restores them when it is created and keeps them on every
// resize.

#include "shell/ui/ChildFrame.h"

#include "ui/SplitterWnd.h"

#include <QList>
#include <QString>

class CSplitChildFrame;

// The splitter of a split frame: tells its frame when the user moved a bar.
class CSplitWindow : public CSplitterWnd
{
    Q_OBJECT
public:
    explicit CSplitWindow(CSplitChildFrame* frame);

protected:
    void OnBarMoved() override;

private:
    CSplitChildFrame* m_pFrame;
};

class CSplitChildFrame : public CChildFrame
{
    Q_OBJECT
public:
    CSplitChildFrame(int paneCount, const QString& layoutSection, QWidget* parent = nullptr);
    // Stores the shares in the layout section.
    ~CSplitChildFrame() override;

    bool OnCreateClient(CCreateContext* context) override;
    // The views of the rows (the base has none).
    virtual void CreatePaneViews(int cx, int cy, CCreateContext* context);
    // New shares from the rows' heights; the old ones stay while the usable height is 0 or less.
    void RememberPaneSizes();

    const QList<double>& GetPaneShares() const { return m_shares; }
    CSplitWindow* GetSplitter() const { return m_pSplitter; }
    int GetPaneCount() const { return m_nPaneCount; }

protected:
    void OnSize(int cx, int cy) override;
    // Puts a view into a row and attaches it to the document.
    CView* CreatePaneView(int row, CCreateContext* context, const std::function<CView*()>& factory);

    CSplitWindow* m_pSplitter = nullptr;
    bool m_bCreated = false;
    int m_nPaneCount;
    QList<double> m_shares;
    QString m_strLayoutSection;
};
