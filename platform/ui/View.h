#pragma once
#include "ui/UiOnly.h"
// A window that shows a document. Its document calls OnUpdate after a change;
// the view decides what to redraw from the hint word and the hint object.
// Every view class carries Q_OBJECT so that its run-time class name is its own.

#include "docview/CmdTarget.h"
#include "docview/ViewBase.h"

#include <QWidget>

class CView : public QWidget, public CCmdTarget, public CViewBase
{
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);

    // From the meta-object: the class's own name and its direct base's.
    const char* GetRuntimeClassName() const override;
    const char* GetBaseClassName() const override;

    // A change of the document; the base repaints the whole view.
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;

    // The menu and tool bar resource the main window shows while this view is
    // the active one of the active window; 0: its window's (the template's).
    virtual unsigned OwnMenuResource() const { return 0; }
};
