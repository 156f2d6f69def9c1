#pragma once
// What the current and finished game lists change besides calling: a result
// typed into a current game's cells (stored through the result entry, the
// same checks as the result dialog), a correction in the finished list, the
// messages of finished groups and competitions, the next Swiss round,
// taking calls back, moving a game to another table and locking tables.
// Widget-free; every question goes through the UI port. Each user operation
// is one transaction of match progress and is published after it committed.

#include <QList>
#include <QString>
#include <QStringList>

class CViewBase;
class CZorDocument;
struct ShownGame;

class CCurrentListEdits
{
public:
    enum class Edit {
        Stored,   // stored (and published); the row leaves its list
        Nothing,  // every cell empty: nothing to store
        Refused,  // a message said why; nothing stored, the editors stay open
        // Another computer stored, changed or deleted the result since the row
        // was shown, and the user kept it (No to the question): nothing stored;
        // the row is to show the file, not what was typed.
        KeptOthers,
    };

    explicit CCurrentListEdits(CZorDocument* doc, CViewBase* sender = nullptr);

    // A result (and up to seven sets, in display order) typed into a current
    // game's row. Empty cells store nothing. After the store: the finished
    // group and competition are reported, and a Swiss round the game
    // completed is drawn in its own transaction.
    // shown: the row as the list showed it; under the write lock the game's
    // result must still be the row's, else the user is asked, No the default,
    // whether to replace what the other computer stored (KeptOthers after No;
    // shown is then set to what the file holds).
    Edit EnterResult(long gameID, const QString& result, const QStringList& sets, ShownGame* shown = nullptr);
    // The finished list's correction in place: an empty result is refused,
    // and so is a changed winner once a following game is called or played.
    Edit CorrectResult(long gameID, const QString& result, const QStringList& sets, ShownGame* shown = nullptr);

    // "Spiele zurücknehmen": one question for all rows, then each game loses
    // its tables (and any result it carries) in its own transaction. The IDs
    // taken back; empty after No. shown (same order, may be empty): the rows
    // as the list showed them; a game another computer gave a result (or a
    // team match more single results than the question named) meanwhile is
    // kept, and the user told.
    QList<long> TakeBack(const QList<long>& games, const QList<ShownGame>& shown = {});

    // "Tischwechsel...": the calling dialog for one game whose draw is
    // finished (else the draw message). True after OK; printRefereePaper
    // tells whether its box was ticked. shown: the row as the list showed
    // it; the dialog's OK compares table and result with it.
    bool ChangeTable(long gameID, bool* printRefereePaper = nullptr, const ShownGame* shown = nullptr);

    // "Tische sperren": the tables of the games (their second tables only
    // with secondTables, where the list shows them) and the free tables named
    // are blocked, in one transaction. The number of tables blocked.
    int LockTables(const QList<long>& games, bool secondTables, const QList<long>& freeTables = {});

    // The messages after the result of a game of the sub-competition: its
    // group finished ("%s des Wettbewerbs %s ist abgeschlossen." when the
    // competition has several groups), then the whole competition. Empty
    // when games are still open or a second final is still due. Reads only.
    // The names as the game showed them before its result (a finished stage
    // may rename its competition); empty: as they are now.
    QStringList FinishedMessages(long subCompID, const QString& compName = QString(),
                                 const QString& subName = QString());

    // The hint word the last operation announced (for a store: at least these words).
    long Hint() const { return m_hint; }

private:
    Edit Store(long gameID, const QString& result, const QStringList& sets, bool correction, ShownGame* shown);

    CZorDocument* m_doc;
    CViewBase* m_sender;
    long m_hint = 0;
};
