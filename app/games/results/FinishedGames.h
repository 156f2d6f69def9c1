#pragma once
// The finished games: which games the finished list shows, and the
// operations on them that are not a result entry: deleting results (with
// the warnings of taken-over results, retirements and players who have
// played on) and taking a retirement back. Widget-free; questions go
// through the UI port. Each game is one transaction.

#include <QString>

class CViewBase;
class CZorDocument;
struct ShownGame;

namespace zor::kit {
class CQuestionBasis;
}

namespace finishedgames {

// Games with a result, both sides and a table no more, round 0 (results
// taken over from an earlier stage) left out.
QString BaseCriteria();
// The part that hides (played) or shows only (walk-overs) the games
// decided without play, which count only for the tournament or only for
// the federation's system.
QString ResultCriteria(bool walkOversOnly);
// What a question about a game's result rests on: which entries play it,
// whether they gave up and whether its result was taken over.
QString DeletionBasis(CZorDocument* doc, long gameID);

// The one deletion of a game's result, for the finished list and the draw
// sheet: in one transaction, when nothing depends on the result any more (a
// following game called or played meanwhile refuses it), the result is the
// one shown (shown, may be null) and basis, what the questions rested on,
// still holds. The players are taken out of the games they had reached and
// the change is announced from sender. Moved: the basis changed meanwhile,
// nothing deleted, the user told and this window's views read the file again.
struct ResultDeleted
{
    enum Kind { Deleted, Gone, Refused, Moved } kind = Gone;
    QString refusal;  // Refused: the text to show
};
ResultDeleted DeleteResult(CZorDocument* doc, CViewBase* sender, long gameID, const ShownGame* shown,
                           const zor::kit::CQuestionBasis& basis);

}  // namespace finishedgames

// The finished list's deletion of results: one object for one command over
// the selected rows; DeleteRow for each row, top to bottom.

class CResultDeletion
{
public:
    enum Row {
        Keep = 0,     // the row stays (not found, refused)
        Deleted = 1,  // the result is gone; the game is callable again
        Stop = 2,     // the user stopped the command; rows done so far stay deleted
    };

    CResultDeletion(CZorDocument* doc, CViewBase* sender, int selectedRows);
    // The first row asks whether to delete at all. A game whose result was
    // taken over is kept; a retired side's game asks; a game whose winner or
    // loser has played on (or is on a table), whose next Swiss round is drawn
    // or whose follow-up stage is filled is kept with a message naming it. A deletion takes the
    // players out of the games they had reached; its commit announces it.
    // shown: the row as the list showed it; a result another computer
    // stored, changed or deleted meanwhile is kept, and the user told.
    // A retirement or take-over another computer stored while the row's
    // questions stood keeps the row and stops the command (told once).
    int DeleteRow(long gameID, const ShownGame* shown = nullptr);

private:
    CZorDocument* m_doc;
    CViewBase* m_sender;
    int m_rows;
    bool m_asked = false;
};

// "Aufgabe zurücknehmen" on a side (1 or 2, as the row shows it; a team
// match with ExchangeTeamAB shows team B as side 1) of a finished game:
// after a Yes the retirement is taken back and published.
// True when something changed (the caller refills its list).
bool UndoRetirement(CZorDocument* doc, CViewBase* sender, long gameID, int side);
// The participant the row shows as side 1 or 2 has given up (the command's state).
bool SideHasGivenUp(CZorDocument* doc, long gameID, int side);
