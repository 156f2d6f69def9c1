/*
 * Gathers the changes a document announces and passes them to its views and, over the channel, to
 * other instances. AnnounceChange merges the details and hands the hint word to the running
 * transaction; the commit sink later calls deliverChanges or DropChanges. deliver is the last
 * step, and a hold stops it there until ReleaseUpdates or PublishHeldUpdates sends the words as
 * one. Announced state thus belongs to a transaction, held state to a command.
 */
#include "foundation/document/ViewUpdates.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/sets/DaoErrorDisplay.h"

void CViewUpdates::HoldUpdates(CViewBase* sender)
{
    // Only the outermost hold sets the sender; one named by a nested hold is ignored.
    if (m_nUpdateHolds++ == 0)
        m_heldSender = sender;
}

void CViewUpdates::ReleaseUpdates(bool publish)
{
    // A release without a hold does nothing, and an inner release only counts down, so its publish
    // flag has no effect.
    if (m_nUpdateHolds == 0 || --m_nUpdateHolds > 0)
        return;
    // Copied and reset before the delivery, so that updates held by a view while it refreshes
    // start afresh. m_heldOthersOnly goes back to true, the neutral start for the && in deliver.
    const bool held = m_bHeldUpdate;
    const long hint = m_nHeldHint;
    CViewBase* sender = m_heldSender;
    const bool othersOnly = m_heldOthersOnly;
    m_bHeldUpdate = false;
    m_nHeldHint = 0;
    m_heldSender = nullptr;
    m_heldOthersOnly = true;
    if (publish && held)
        deliver(sender, hint, nullptr, othersOnly);
}

void CViewUpdates::PublishHeldUpdates()
{
    if (m_nUpdateHolds == 0 || !m_bHeldUpdate)
        return;
    const long hint = m_nHeldHint;
    const bool othersOnly = m_heldOthersOnly;
    m_bHeldUpdate = false;
    m_nHeldHint = 0;
    m_heldOthersOnly = true;
    const int holds = m_nUpdateHolds;
    // deliver would only gather again while the count is above 0, so it is 0 during the call and
    // put back afterwards, also when a view throws.
    m_nUpdateHolds = 0;
    try {
        deliver(m_heldSender, hint, nullptr, othersOnly);
    } catch (...) {
        m_nUpdateHolds = holds;
        throw;
    }
    m_nUpdateHolds = holds;
}

void CViewUpdates::deliver(CViewBase* sender, long hint, CObject* hintObject, bool othersOnly)
{
    if (m_nUpdateHolds > 0) {
        // The flag is needed beside the word because a hint of 0 is also an update to send. Words
        // combine by bits: 4 and 16 give 20.
        m_bHeldUpdate = true;
        m_nHeldHint |= hint;
        m_heldOthersOnly = m_heldOthersOnly && othersOnly;
        return;
    }
    if (hint != 0 && !othersOnly)
        m_toViews(sender, hint, hintObject);
    // Also a hint word of 0 goes out: the other instances refresh every view.
    if (IChannelHost* channel = zor::ChannelHost(); channel && channel->CanReceive())
        channel->PublishUpdate(ConstructUpdateCommand(m_doc.ModifyHint(sender, hint), hintObject));
}

void CViewUpdates::AnnounceChange(long hint, const CHintObject* object, CViewBase* sender, bool othersOnly)
{
    if (!m_announcedBefore) {
        m_announcedBefore = true;
        m_announcedOthersOnly = othersOnly;
        m_announcedSender = sender;
        m_announcedWithObject = object != nullptr;
        m_announcedObject = object ? *object : CHintObject();
    } else {
        // Views that sent one part must hear the others: no sender unless all agree.
        if (m_announcedSender != sender)
            m_announcedSender = nullptr;
        m_announcedOthersOnly = m_announcedOthersOnly && othersOnly;
        if (object && !m_announcedWithObject)
            m_announcedObject = *object;
        else if (m_announcedWithObject)
            m_announcedObject.Join(object ? *object : CHintObject());
        m_announcedWithObject = m_announcedWithObject || object;
    }
    // Only when the database reports to this object's own sink can the word wait for the commit;
    // otherwise it goes out now.
    CDaoDatabase* db = m_doc.GetDatabase();
    if (db && db->GetChangeSink() == &m_commitSink)
        CDaoTransaction::Announce(db, hint);
    else
        deliverChanges(hint);
}

void CViewUpdates::deliverChanges(long hint)
{
    // Taken out before DropChanges, so that a change a view announces during the delivery is not
    // merged with this one.
    CHintObject object = m_announcedObject;
    const bool withObject = m_announcedWithObject;
    CViewBase* sender = m_announcedSender;
    const bool othersOnly = m_announcedOthersOnly;
    DropChanges();
    // The write is committed: a view that fails to re-read must not make it look undone (and retried).
    try {
        deliver(sender, hint, withObject ? &object : nullptr, othersOnly);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

void CViewUpdates::CommitSink::WriteRefused()
{
    m_updates.m_doc.RefreshAfterFailedCommand();
}

void CViewUpdates::DropChanges()
{
    m_announcedBefore = false;
    m_announcedOthersOnly = false;
    m_announcedWithObject = false;
    m_announcedSender = nullptr;
    m_announcedObject.Init();
}

QString CViewUpdates::ConstructUpdateCommand(long hint, CObject* hintObject) const
{
    // A null hint object, or one of another class, counts as no names, and zeros are passed for
    // both.
    const auto* names = dynamic_cast<const CHintObject*>(hintObject);
    return CUpdateCommand::Construct(m_doc.GetDatabasePath(), hint, names != nullptr, names ? names->name : 0,
                                     names ? names->subname : 0);
}
