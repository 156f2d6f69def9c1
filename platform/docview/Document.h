#pragma once
// The data side of document/view: a document keeps the views that show it, in
// the order they were added, and tells them about changes (UpdateAllViews, its own).
// Frames and document templates belong to the application shell; the shell
// plugs in how a view's window is closed when its document closes.
//
// The document knows its views through the widget-free view base; callers
// find a view by its type (GetView<T>) and test classes with dynamic_cast or
// qobject_cast.

#include "docview/CmdTarget.h"
#include "docview/ViewBase.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CObject;

// How the shell closes a view's window when its document closes: the main
// window hands one to the program (zor::ProgramPart<IViewCloser>); without one
// the view is deleted.
class IViewCloser
{
public:
    virtual ~IViewCloser() = default;
    virtual void CloseView(CViewBase* view) = 0;
};

class CDocument : public QObject, public CCmdTarget
{
    Q_OBJECT
public:
    CDocument();
    // Views still attached are detached (not deleted).
    ~CDocument() override;

    // Views in the order they were added; a view belongs to one document at a time.
    void AddView(CViewBase* view);
    void RemoveView(CViewBase* view);
    const QList<CViewBase*>& GetViews() const { return m_views; }
    int GetViewCount() const { return int(m_views.size()); }
    // The first view, in view order, that is a T (or derives from it); null when none.
    template <class T> T* GetView() const
    {
        for (CViewBase* view : m_views)
            if (T* found = dynamic_cast<T*>(view))
                return found;
        return nullptr;
    }

    virtual bool IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const QString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title) { m_strTitle = title; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    // Closes the windows of every view, then deletes the document when it
    // deletes itself (the default). Callers must not touch the document afterwards.
    virtual void OnCloseDocument();
    // Saves the document's changes; the base clears the modified flag.
    virtual bool DoFileSave();
    virtual void DeleteContents() {}
    // A user command ended without its write (an error of the database layer
    // rolled it back, or the command refused to write over another computer's
    // change): the views show again what the file holds. Nothing changed, so
    // nobody else is told.
    virtual void RefreshAfterFailedCommand() {}

    // When true (the default) OnCloseDocument deletes the document.
    bool m_bAutoDelete = true;

protected:
    // Every view except sender receives OnUpdate(sender, hint, hintObject), in view order.
    // Views added or removed by an OnUpdate are taken into account. Only the
    // document itself tells its views: the tournament document does so when a
    // write it announced has been committed.
    void UpdateAllViews(CViewBase* sender, long hint = 0, CObject* hintObject = nullptr);

    // Called after a view was added or removed.
    virtual void OnChangedViewList() {}

private:
    QList<CViewBase*> m_views;
    bool m_bModified = false;
    QString m_strPathName;
    QString m_strTitle;
};
