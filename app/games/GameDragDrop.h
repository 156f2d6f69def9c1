#pragma once
// What a drop between the game lists does, without widgets: games dragged
// from the callable list into the current list are called (into the free
// area: as by command; onto a row: onto that row's table), a current game
// dropped onto another current game swaps the two games' tables, onto a
// free-table row it moves there; current games dropped onto the callable
// list are taken back, finished games dropped there lose their results.
// Questions go through the UI port. A table swap or move looks both sides up
// first and runs in one transaction: a refusal leaves every table as it was.
// Every change is announced with its transaction.

#include <QList>

class CViewBase;
class CZorDocument;
struct ShownGame;

class CGameListDrop
{
public:
    enum class Outcome {
        Done,      // the change is stored and announced
        Declined,  // the user said No: nothing changed
        Refused,   // a message said why (or the game vanished): nothing changed
    };

    explicit CGameListDrop(CZorDocument* doc, CViewBase* sender = nullptr);

    // Callable games into the current list's free area, in the dragged
    // order: a planned game goes to its planned tables, a Swiss one to a
    // random free table while "SwitzerRandomTable" is on, any other to the
    // next free table above the last one given, else the lowest free one
    // (with two tables per game the second as onto a row). A vanished game,
    // no table left or a refused call ends the drop; the games called before
    // stay called. The IDs called.
    QList<long> CallIntoFreeArea(const QList<long>& dragged, int tablesPerGame = 1);
    // Callable games onto a current row: only one game may go there; it is
    // called onto the row's table (an occupied table asks first). With two
    // tables per game the second one is the next free table above it.
    Outcome CallOntoTable(const QList<long>& dragged, long table, int tablesPerGame = 1);
    // One current game onto another current game: after Yes both games change
    // their tables in one transaction.
    Outcome SwapTables(const QList<long>& dragged, long targetGame);
    // One current game onto a free-table row: after Yes it moves to that
    // table (with two tables per game, also to the next free one above).
    Outcome MoveToTable(const QList<long>& dragged, long table, int tablesPerGame = 1);
    // Current games onto the callable list: taken back after one question.
    // shown (same order, may be empty): the dragged rows as their list showed them.
    QList<long> TakeBack(const QList<long>& dragged, const QList<ShownGame>& shown = {});
    // Finished games onto the callable list: their results are deleted with
    // the checks and questions of "Ergebnisse löschen". The IDs deleted.
    QList<long> DeleteResults(const QList<long>& dragged, const QList<ShownGame>& shown = {});

private:
    void announce(long compID, long subCompID);
    // The second table of a game on two tables: the next free one above
    // table, else the lowest free one; 0 when that is table itself.
    long secondTable(long table);

    CZorDocument* m_doc;
    CViewBase* m_sender;
};
