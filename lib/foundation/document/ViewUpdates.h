#pragma once
// How a document's changes reach its views and the other program instances:
// announcements of a running write that go out when its transaction commits
// (never after a rollback; at once outside a transaction), held while a
// command of several writes runs. The document owns one and hands its calls
// here. Nothing else reaches the views: the delivery itself is private, so a
// write cannot tell them of its change before it is committed, nor again
// after.

#include "foundation/document/HintObject.h"
#include "dao/ChangeSink.h"

#include <QString>

#include <functional>

class CObject;
class CViewBase;
class CZorDocument;

class CViewUpdates
{
public:
    // How the document's own views hear a change (the document's protected
    // UpdateAllViews, handed in by the document: no one else reaches it).
    using ToViews = std::function<void(CViewBase* sender, long hint, CObject* hintObject)>;
    CViewUpdates(CZorDocument& doc, ToViews toViews) : m_doc(doc), m_toViews(std::move(toViews)) {}
    CViewUpdates(const CViewUpdates&) = delete;
    CViewUpdates& operator=(const CViewUpdates&) = delete;

    // While held (nested holds count), the committed words
    // are gathered and go out once, combined, when the last hold ends with
    // publish; without publish they are dropped (nothing that was rolled back
    // is announced). Hint objects are not kept. The first hold may name the
    // view that runs the command: it refreshes itself and hears nothing. What
    // was held for the other instances only stays so when all of it was.
    void HoldUpdates(CViewBase* sender = nullptr);
    void ReleaseUpdates(bool publish);
    // While held: what is held so far goes out now, and the hold goes on
    // (before a dialog that shows what the views should show already).
    void PublishHeldUpdates();
    // See CZorDocument::AnnounceChange.
    void AnnounceChange(long hint, const CHintObject* object, CViewBase* sender, bool othersOnly = false);
    // Forgets what the running transaction announced.
    void DropChanges();
    // "Update -file ..." for the hint word and hint object.
    QString ConstructUpdateCommand(long hint, CObject* hintObject) const;

    // The sink the document's database reports its commits to.
    zor::dao::IChangeSink* Sink() { return &m_commitSink; }

private:
    // The document's views except sender get OnUpdate(sender, hint,
    // hintObject) (not when hint is 0, nor when othersOnly says the caller has
    // refreshed its own views); while the channel between instances listens,
    // the "Update" text goes out as well. While held, only the word is kept.
    void deliver(CViewBase* sender, long hint, CObject* hintObject, bool othersOnly);

    // The database's change sink: committed words go to the views here.
    class CommitSink : public zor::dao::IChangeSink
    {
    public:
        explicit CommitSink(CViewUpdates& updates) : m_updates(updates) {}
        void ChangesCommitted(long hint) override { m_updates.deliverChanges(hint); }
        void ChangesDropped() override { m_updates.DropChanges(); }
        // A refused write: this window's views show the file again, announced to no one.
        void WriteRefused() override;

    private:
        CViewUpdates& m_updates;
    };
    void deliverChanges(long hint);

    CZorDocument& m_doc;
    ToViews m_toViews;
    int m_nUpdateHolds = 0;
    bool m_bHeldUpdate = false;
    long m_nHeldHint = 0;
    CViewBase* m_heldSender = nullptr;
    bool m_heldOthersOnly = true;
    CommitSink m_commitSink{*this};
    // What the announcements of the running transaction said besides the words.
    CHintObject m_announcedObject;
    bool m_announcedWithObject = false;
    bool m_announcedBefore = false;
    bool m_announcedOthersOnly = false;
    CViewBase* m_announcedSender = nullptr;
};
