#pragma once
// "Spieler gibt auf" / "Mannschaft gibt auf" on a side of a game in the
// callable or current list. After the question, a player who stands at a
// table first gets the result of that game through the result dialog in
// give-up mode (his side on the left); cancelling it cancels the retirement.
// Then match progress records the retirement and settles his other games; a
// Swiss round that becomes complete so is drawn at once. A team at a table
// first gets its current match settled on the match sheet. The retirement's
// commit announces it to every view but the sender given (null: every list
// hears it); the drawn round's commit announces itself. Widget-free.

class CViewBase;
class CZorDocument;
struct ShownGame;

class CGameGiveUp
{
public:
    enum class Outcome {
        Done,      // the retirement is stored and published
        Declined,  // No, or the result dialog was cancelled: nothing changed
        Nothing,   // no participant on that side, or nothing to decide
    };

    explicit CGameGiveUp(CZorDocument* doc, CViewBase* sender = nullptr);

    // side: 1 or 2 as the row shows it (team matches with exchanged sides
    // are turned back here).
    // shown: the row as the list showed it. Inside the retirement's
    // transaction the game must still be as shown and the participant have no
    // other game at a table than the one settled first; else nothing is
    // written and the user is told (Declined).
    Outcome Run(long gameID, int side, const ShownGame* shown = nullptr);
    // A Swiss round was drawn after the retirement (the callable list refills).
    bool SwissRoundDrawn() const { return m_swissDrawn; }
    // The team match whose sheet was asked to be printed on the match sheet (0: none).
    long SheetToPrint() const { return m_sheetToPrint; }

private:
    // Under the write lock: the chosen game or the participant's games at tables changed since the question.
    bool changedMeanwhile(long gameID, long entry, long subComp, long settled, const ShownGame* shown) const;

    CZorDocument* m_doc;
    CViewBase* m_sender;
    bool m_swissDrawn = false;
    long m_sheetToPrint = 0;
};
