/*
 * Repeats a typed write until it succeeds, fails for a reason other than a lock, or the user gives
 * up.
 */
#include "foundation/sets/TypedWrite.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/waiting.h"

bool CTypedWrite::Run(CDaoDatabase* db, const std::function<void()>& write, const QString& what)
{
    for (;;) {
        try {
            // Runs again from the start after each Retry, so write must not rely on state left by
            // a failed attempt.
            write();
            return true;
        } catch (const CDaoException& e) {
            // Nested, the outer operation holds the lock and decides.
            if (e.GetEngineError() != zor::dao::errLocked || !db || (db->IsOpen() && db->InTransaction()))
                throw;
        }
        // Asked after the catch block has ended, so the exception is already released while the
        // dialog waits.
        if (!AskRetry(what.isEmpty() ? zor::LoadString(IDS_WAIT_OTHER_COMPUTER)
                                     : zor::FormatString(IDS_WAIT_OTHER_COMPUTER_KEPT, what)))
            return false;
    }
}

bool CTypedWrite::AskRetry(const QString& text)
{
    OtherComputerWritingRequest request{.text = text};
    // An answer other than IDRETRY counts as cancel.
    return zor::AskDialog(request) == IDRETRY;
}
