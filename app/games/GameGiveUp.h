#pragma once
// "Spieler gibt auf" / "Mannschaft gibt auf" on a side of a game in the
// callable or current list. After the question, a player who stands at a
// table first gets the result of that game through the result dialog in
// give-up mode (his side on the left); cancelling it cancels the retirement.
// Then match progress records the retirement and settles his other games; a
// Swiss round that becomes complete so is drawn at once. A team at a table
// first gets its current match settled on the match sheet. Published with the
// sender given (null: every list hears it). Widget-free.

class CViewBase;
class CZorDocument;

class CGameGiveUp
{
public:
    enum class Outcome
    {
        Done,      // the retirement is stored and published
        Declined,  // No, or the result dialog was cancelled: nothing changed
        Nothing,   // no participant on that side, or nothing to decide
    };

    explicit CGameGiveUp(CZorDocument* doc, CViewBase* sender = nullptr);

    // side: 1 or 2 as the row shows it (team matches with exchanged sides
    // are turned back here).
    Outcome Run(long gameID, int side);
    // A Swiss round was drawn after the retirement (the callable list refills).
    bool SwissRoundDrawn() const { return m_swissDrawn; }
    // The team match whose sheet was asked to be printed on the match sheet (0: none).
    long SheetToPrint() const { return m_sheetToPrint; }

private:
    CZorDocument* m_doc;
    CViewBase* m_sender;
    bool m_swissDrawn = false;
    long m_sheetToPrint = 0;
};
