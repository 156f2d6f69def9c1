#pragma once
// What a document knows of a view that shows it, without any window: the
// document it belongs to and the updates it receives. The window view (CView
// of the UI library) derives from it, so the document lives in core code.

class CDocument;
class CObject;
// The program's kinds of view (foundation/document/ViewKinds.h); 0 is none.
enum class ViewKind : int;

class CViewBase
{
public:
    CViewBase() = default;
    CViewBase(const CViewBase&) = delete;
    CViewBase& operator=(const CViewBase&) = delete;
    // Leaves its document's list of views.
    virtual ~CViewBase();

    CDocument* GetDocument() const { return m_pDocument; }

    // The class name of the most derived class and of its direct base
    // ("CCallMatchesView"); empty for a view without run-time class names.
    virtual const char* GetRuntimeClassName() const { return ""; }
    virtual const char* GetBaseClassName() const { return ""; }

    // Once, after the view is attached to its document and before it is first
    // shown; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // A change of the document; the view decides from the hint word and the
    // hint object what to show anew.
    virtual void OnUpdate(CViewBase* sender, long hint, CObject* hintObject);
    // What the view declares of itself: its bit in hints it sends (0: none; see
    // UpdateHints.h) and the options page to open while it is active (-1: none).
    virtual long SenderBit() const { return 0; }
    virtual int OptionsPage() const { return -1; }
    // The kind of view this is, stated once by each view class; none by default.
    virtual ViewKind GetViewKind() const { return ViewKind(0); }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
