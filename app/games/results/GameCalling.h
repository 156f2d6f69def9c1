#pragma once
// Putting one game of an individual tournament on a table, or moving it to
// another one: what the calling dialog shows and does. Widget-free; made on
// the stack with the document. The table is checked and any question asked
// before anything is written; the old table is then freed and the new one
// taken in one transaction, so a refused number leaves the game where it was.

#include "games/ShownGame.h"

#include <QString>

class CViewBase;
class CZorDocument;

class CGameCalling
{
public:
    enum End {
        StayOpen = 0,
        Ok = 1,      // IDOK: the game stands on the table, the change is published
        Cancel = 2,  // IDCANCEL: nothing changed
    };

    explicit CGameCalling(CZorDocument* doc, CViewBase* sender = nullptr);

    // Reads the game; false when it is not found.
    bool Load(long gameID, bool secondSideFirst = false);
    bool IsLoaded() const { return m_gameID != 0; }
    // After Load: the game as the view the call started from showed it. OK
    // compares its table and result with the file inside its transaction; a
    // game called, moved or finished elsewhere since is told and kept. An
    // unknown snapshot compares only the result, as Call always does.
    void CompareWith(const ShownGame& shown)
    {
        if (shown.Known() && shown.id == m_gameID)
            m_seen = shown;
    }
    const QString& Name1() const { return m_name1; }
    const QString& Name2() const { return m_name2; }
    // The game's table, or its planned table, while it has no result.
    const QString& Table() const { return m_table; }

    // The table a new call proposes with "ViewMatches"/"AutoTableMode" on:
    // the lowest free table that is not blocked, else 0 after the message
    // that no table is free. Without the mode, the empty text.
    // ok is false when the dialog must close (no free table).
    QString ProposedTable(bool& ok);

    // OK: an empty text changes nothing (Cancel); otherwise the number must
    // name a table that exists and is not blocked, and a table another game
    // holds is taken only after a Yes. StayOpen after a refusal. The call's
    // commit announces it to every view but the sender.
    int Call(const QString& tableText);

private:
    CZorDocument* m_doc;
    CViewBase* m_sender;
    long m_gameID = 0;
    long m_compID = 0;
    long m_subCompID = 0;
    QString m_name1, m_name2, m_table;
    ShownGame m_seen;  // unknown unless CompareWith was given the view's row
};
