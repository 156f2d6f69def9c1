/*
 * Lets readers see the stage as if its pending entries were already stored, and stores them for
 * good on Write(). The look-ahead transactions are never committed; only Write() commits. While
 * m_lookAheads is above 0, nested reads enter nothing again and Write() does nothing.
 */
#include "drawview/PendingEntries.h"
#include "drawview/StageLoader.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"

#include <QScopeGuard>

namespace zor::drawview {

void CPendingEntries::Hold(const std::function<void()>& run)
{
    ++m_lookAheads;
    // The guard lowers the counter even when run() throws; otherwise Write() would stay blocked.
    const auto done = qScopeGuard([this] { --m_lookAheads; });
    run();
}

void CPendingEntries::WithEntries(const std::function<void()>& read)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    if (!m_pending || m_lookAheads > 0 || !db->CanUpdate()) {
        read();
        return;
    }
    CDaoTransaction lookAhead(db);
    Hold([&] {
        enter();
        read();
    });
}

void CPendingEntries::LookAhead(const std::function<void()>& read)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    if (!db->CanUpdate()) {
        read();
        return;
    }
    // Opened even when nested or with nothing pending, unlike in WithEntries().
    CDaoTransaction lookAhead(db);
    if (m_lookAheads > 0) {
        read();
        return;
    }
    Hold([&] {
        if (m_pending)
            enter();
        read();
    });
}

void CPendingEntries::Write()
{
    if (!m_pending || m_lookAheads > 0)
        return;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    enter();
    trans.Commit();
    Written();
}

void CPendingEntries::Written()
{
    // Cleared before the callback, so reads made from there no longer enter anything.
    m_pending = false;
    if (onWritten)
        onWritten();
}

void CPendingEntries::EnterInto()
{
    // Opens no transaction and leaves m_pending set; Written() is what clears it.
    if (m_pending)
        enter();
}

bool CPendingEntries::enter()
{
    StageRow row;
    if (!CStageLoader::ReadRow(m_pDoc, m_compID, row))
        return false;
    return CStageLoader::EnterFirstStage(m_pDoc, m_sender, m_compID, row, false);
}

}  // namespace zor::drawview
