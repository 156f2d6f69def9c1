#pragma once
// A window that shows a document. Its document calls OnUpdate after a change;
// the view decides what to redraw from the hint word and the hint object.
// Every view class carries Q_OBJECT so that its run-time class name is its own.

#include "ui/CmdTarget.h"

#include <QWidget>

class CDocument;
class CObject;

class CView : public QWidget, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    // Leaves its document's list of views.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // The class name of the most derived class and of its direct base ("CCallMatchesView").
    const char* GetRuntimeClassName() const;
    const char* GetBaseClassName() const;
    bool IsKindOf(const char* className) const;

    // Once, after the view is attached to its document and before it is first
    // shown; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // A change of the document; the base repaints the whole view.
    virtual void OnUpdate(CView* sender, long hint, CObject* hintObject);
    // What the view declares of itself: its bit in hints it sends (0: none; see
    // UpdateHints.h) and the options page to open while it is active (-1: none).
    virtual long SenderBit() const { return 0; }
    virtual int OptionsPage() const { return -1; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
