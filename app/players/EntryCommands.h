#pragma once
// The entry commands of the individual players list over the selected
// persons: set or clear "Gemeldet", "Anwesend", "Bezahlt" and the
// competition types, and toggle the three waiting lists. Each person is
// checked first (questions through the UI port, see CEntryChecks) and then
// written in one transaction of its own with what follows from it (the
// partner's waiting-list flag or partner link, the status of the class's
// competitions), so that no question waits while the file is locked. Each
// transaction announces its change; the views and the other computers hear
// of a run once. A cancelled or stopped run keeps the persons written before
// and still announces them.

#include "players/EntryChecks.h"

#include <QList>

class CViewBase;
class CZorDoc;

namespace players {

enum class EntryField { Announced, Present, Paid, Singles, Doubles, Mixed };

// What a run did.
struct EntryRun
{
    QList<long> changed;          // persons whose record was written (also partners)
    bool stopped = false;         // Cancel, or a person not found
    bool classesReset = false;    // a class's competitions lost their status
    bool entriesChanged = false;  // competition entries were changed or retired
    zor::kit::CBasisRun basis;    // a write refused on what another computer changed meanwhile: the view reads again
};

}  // namespace players

class CEntryCommands
{
public:
    // sender: the view that runs the commands and refreshes itself.
    CEntryCommands(CZorDoc* doc, CEntryChecks& checks, CViewBase* sender = nullptr)
        : m_pDoc(doc), m_checks(checks), m_sender(sender)
    {}

    players::EntryRun SetEntry(players::EntryField field, const QList<long>& persons);
    players::EntryRun ClearEntry(players::EntryField field, const QList<long>& persons);
    players::EntryRun ToggleWaitingList(int compType, const QList<long>& persons);

private:
    CZorDoc* m_pDoc;
    CEntryChecks& m_checks;
    CViewBase* m_sender;
};
