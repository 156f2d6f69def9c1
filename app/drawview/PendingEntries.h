#pragma once
// A loaded first stage's entries that changed since they were entered (a
// player assigned to the class, one who left it): pending until the draw is
// taken over, so that a draw not taken over leaves the file as it was.
// Whatever reads them runs with them entered in a look-ahead transaction
// rolled back afterwards; the take-over enters them in its own transaction;
// a command that stores something of the entries (the seeding list, top
// players, the group division) writes them first, in a transaction of
// their own.

#include <functional>

class CViewBase;
class CZorDoc;

namespace zor::drawview {

class CPendingEntries
{
public:
    CPendingEntries(CZorDoc* doc, CViewBase* sender) : m_pDoc(doc), m_sender(sender) {}

    // What a load found (the load's own look-ahead runs inside Hold).
    void Reset(long compID, bool pending)
    {
        m_compID = compID;
        m_pending = pending;
    }
    bool Pending() const { return m_pending; }
    // Runs run as one look-ahead opened by the caller: reads inside do not open another.
    void Hold(const std::function<void()>& run);
    // Runs read with the entries entered in a transaction rolled back
    // afterwards (at once when none are pending or a look-ahead runs already).
    void WithEntries(const std::function<void()>& read);
    // Runs read in a transaction rolled back afterwards, the entries entered
    // first: what read writes to see "as if stored" (a seeding list proposed)
    // never reaches the file. At once on a file that cannot be written.
    void LookAhead(const std::function<void()>& read);
    // Writes them in a transaction of their own (nothing inside a look-ahead).
    void Write();
    // Enters them in the running transaction (the take-over's); its commit makes them written.
    void EnterInto();
    void Written();
    // Told when the entries are written (the field no longer holds their count).
    std::function<void()> onWritten;

private:
    bool enter();

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    long m_compID = 0;
    bool m_pending = false;
    int m_lookAheads = 0;
};

}  // namespace zor::drawview
