#pragma once
// The checks of a single cell of a game row when the cursor leaves it (the
// whole row is checked again when it is stored): a table number in the
// callable list, a result and a set score in the current and finished lists.
// Scores accept the short notation first ("9" -> "11 : 9"); sets follow the
// one set rule of match progress (CMatchesAdminEx::IsValidSet). A refusal
// says why through the UI port and returns false: the editor stays open.
// Empty cells are always accepted.

#include <QString>

class CZorDocument;

namespace gamelist {

// "a : b" with a the winning sets and b fewer, or the other way round.
// text receives the normalised form.
bool CheckResultText(QString& text, int winSets);
// A set score under the set rule; setNumber counts from 1 for the message.
bool CheckSetText(QString& text, int setNumber);
// A table number typed into a callable row: a number of [Tables]. A
// blocked or occupied table is dealt with when the row is stored.
bool CheckTableText(CZorDocument* doc, const QString& text);
// The two tables of a match on two tables: not the same number
// ("Indentische Tisch-Nummern"). Empty or unreadable texts are left to
// CheckTableText.
bool SameTablesAccepted(const QString& table, const QString& otherTable);
// The winning sets of the game (0 when it is not found).
int WinSetsOfGame(CZorDocument* doc, long gameID);

// Why a game's row may not be edited in place (bits).
namespace refuse {
constexpr unsigned NotDrawn = 0x1;   // the competition's draw is not finished
constexpr unsigned GaveUp = 0x2;     // a side has retired (current and finished lists)
constexpr unsigned TakenOver = 0x4;  // the result was taken over from the previous stage (finished list)
}  // namespace refuse
// The reasons for the game in the list of the kind (0: editable). listKind is a gamelist::ListKind.
unsigned RefuseReasons(CZorDocument* doc, long gameID, int listKind);
// The message for the first reason in the list of the kind; empty when there is nothing to say.
QString RefusedEditMessage(CZorDocument* doc, long gameID, unsigned reasons, int listKind);

}  // namespace gamelist
