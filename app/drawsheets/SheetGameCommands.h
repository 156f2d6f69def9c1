#pragma once
// The game and retirement commands of the interactive draw sheet: calling a
// game, taking the call back, changing the table, entering and deleting a
// result, a participant's retirement and its undoing, and which of them the
// context menu offers. They open the game lists' dialogs through the UI port
// and do their bookkeeping through match progress; every change is published
// with the game's competition and sub-competition, the sender being the
// sheet (which refreshes itself when a command reports a change).
// Widget-free.
//
// A game recorded from its second side's point of view (the mirrored cell of
// a group table, the second entry's row of a Swiss table) carries its ID
// negated; its dialogs then show the sides exchanged.
//
// Given what the sheet showed of its games, a command compares the game with
// it inside its writing transaction (the dialogs it opens too): a game
// another computer called, moved, finished or changed since the sheet was
// drawn is told and kept, nothing is written. A game the sheet did not show
// compares with what the command read itself.

#include "games/ShownGame.h"

#include <QHash>
#include <QString>

class CViewBase;
class CZorDocument;

namespace zor::drawsheets {

class CSheetGameCommands
{
public:
    // The "Spiel" pop-up of the context menu.
    struct GameMenu
    {
        bool found = false;  // false: no menu
        bool call = false;
        bool takeBack = false;
        bool changeTable = false;
        bool enterResult = false;
        bool deleteResult = false;
        // The game's own part of "Ergebnis simulieren": no winner yet, not a round-0 game.
        bool simulate = false;
    };
    // The "Info" pop-up.
    struct ParticipantMenu
    {
        bool found = false;
        bool giveUp = false;
        bool undoGiveUp = false;
    };

    // shown: the sheet's games as it drew them (CMatchPlanData::m_ShownGames).
    CSheetGameCommands(CZorDocument* doc, CViewBase* sender, QHash<long, ShownGame> shown = {});

    // pairingsShown: the sheet shows a round's pairings instead of the sheet.
    GameMenu GameMenuOf(long gameID, bool pairingsShown) const;
    ParticipantMenu ParticipantMenuOf(long entry) const;

    // A left click on a game: a game without table and without complete
    // result is called, any other opens its result entry. True when data changed.
    bool ClickGame(long recordedID);
    bool Call(long recordedID);
    bool ChangeTable(long recordedID);
    // The call is taken back: the tables are freed and the game's result
    // fields emptied. A team match whose single games have results asks
    // with a warning that names how many will be lost.
    bool TakeBack(long gameID);
    // The result dialog (team: the match sheet). True when data changed.
    bool EnterResult(long recordedID);
    // Refused, with a message naming what depends on the result, when the
    // winner's or loser's next game is called or played, when a later Swiss
    // round is drawn, or when a follow-up stage is filled from this one.
    bool DeleteResult(long gameID);
    bool GiveUp(long entry);
    bool UndoGiveUp(long entry);

    // The game whose referee paper or match sheet the user ticked to be
    // printed by the last call, table change or result entry (0: none).
    long SheetToPrint() const { return m_sheetToPrint; }

private:
    struct Facts;
    // The game as it is now; a game of a competition not drawn (any more) is refused.
    bool load(long recordedID, Facts& facts) const;
    // The game as the sheet drew it; null when the sheet did not show it.
    const ShownGame* shownOf(long gameID) const;
    // Before any question: a call or table change from a game the file no
    // longer holds as the sheet showed it is told and refused.
    bool callChangedSinceDrawn(const Facts& facts) const;
    bool isTeam() const;
    bool deleteResultChecked(long gameID, bool ask);
    void publish(long hint, long comp, long subComp, bool toAll);

    CZorDocument* m_doc;
    CViewBase* m_sender;
    QHash<long, ShownGame> m_shown;
    long m_sheetToPrint = 0;
};

}  // namespace zor::drawsheets
