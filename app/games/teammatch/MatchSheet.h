#pragma once
// The match sheet of a team match ("Mannschaftsspielbogen") without widgets:
// the line-ups of the calling (CTeamMatchCall, read for the sheet), one row
// per single game with its players and set scores, the running team score,
// the end of the match, the coupling of line-up positions to the games they
// play, the three-or-four system's variants and walk-overs of selected games.
//
// Team A is the side shown first (the RefID1 team unless the match is
// exchanged); every text is in that order while the stored values keep the
// RefID1 side first. OK and "Merken" write line-ups, games and (OK) the
// team result with what follows it in one transaction, then publish. While
// another computer holds the file the user is asked to try again or cancel
// (CTypedWrite), and the sheet keeps what was typed until it is stored; a
// team result another computer stored, changed or removed since the sheet
// was opened is told, not written over.

#include "ResourceIds.h"
#include "games/ShownGame.h"
#include "games/lineups/TeamMatchCall.h"
#include "progress/MatchesAdminEx.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CGamesSet;
class CViewBase;
class CZorDocument;

namespace zor::teammatch {

constexpr int kSheetSets = 7;

// One game's score; "won" is the RefID1 side.
struct GameEntry
{
    int won = 0;
    int lost = 0;
    int setsWon = 0;
    int setsLost = 0;
    std::array<int, kSheetSets> ptsWon{};
    std::array<int, kSheetSets> ptsLost{};
};

struct SheetRow
{
    long gameID = 0;
    int matchNum = 0;
    QString label;      // "E1-2", "D1-1"
    QString player[2];  // team A, team B
    GameEntry entry;
};

class CMatchSheet
{
public:
    enum class Loaded {
        Ok,
        NotFound,       // after its message
        BadPlaySystem,  // after its message
    };
    enum End {
        StayOpen = 0,
        Ok = 1,
        Keep = IDC_SHEET_KEEP,      // "Merken": line-ups and games stored, no team result
        Delete = IDC_SHEET_DELETE,  // "Löschen": nothing stored
    };
    static constexpr int kSideA = lineups::CTeamMatchCall::kSideA;
    static constexpr int kSideB = lineups::CTeamMatchCall::kSideB;

    explicit CMatchSheet(CZorDocument* doc, CViewBase* sender = nullptr);

    // Reads the match, creates or updates its games and reads them.
    Loaded Load(long teamMatchID);
    // After Load: OK and "Merken" compare the team result with the list row
    // the sheet was opened from (it may be older than what Load read).
    void CompareWith(const ShownGame& shown)
    {
        if (shown.Known() && shown.id == m_matchID)
            m_seen = shown.Result();
    }
    long TeamMatchID() const { return m_matchID; }
    lineups::CTeamMatchCall& Call() { return m_call; }
    const lineups::CTeamMatchCall& Call() const { return m_call; }

    // Heads the games list's label column.
    const QString& PlaySystemName() const { return m_playSystemName; }
    int WinSets() const { return m_winSets; }
    int WinPoints() const { return m_winPoints; }
    int SetColumns() const { return 2 * m_winSets - 1; }
    // Round not 0, nobody retired, not taken over from an earlier stage.
    bool Editable() const { return m_editable; }
    // The match and the games its winner and loser go to can still change.
    bool FollowUpOpen() const { return m_followUpOpen; }
    bool HasTeamResult() const { return m_hasResult; }

    const std::vector<SheetRow>& Rows() const { return m_rows; }
    // Cell texts, team A first: a set (1-based), the game's sets, the game.
    QString SetText(int row, int set) const;
    QString SetsText(int row) const;
    QString GameText(int row) const;

    // A set typed into a row (set 1-based, team A's points first; short
    // notation allowed). Empty clears the set. false after "Ungültiger %d.
    // Satz: '%s'" with nothing changed.
    bool EnterSet(int row, int set, const QString& text);
    void ClearGame(int row);

    struct Totals
    {
        int gamesWon = 0;  // team A
        int gamesLost = 0;
        int setsWon = 0;
        int setsLost = 0;
        int ballsWon = 0;
        int ballsLost = 0;
        bool finished = false;
        bool ballsShown = false;
    };
    Totals Compute() const;
    // "Endergebnis:" and "Bälle:" fields; empty while nothing counts.
    static QString PairText(int a, int b);

    // The game rows (0-based) a line-up row of a side plays.
    std::vector<int> GamesOfPosition(int side, int lineupRow) const;
    // The text a line-up row puts into the games' player column.
    QString PlayerText(int side, int lineupRow) const;
    // A line-up row changed (edit, delete, drop): its games take the new
    // player and lose their results.
    void LineupRowChanged(int side, int lineupRow);
    // Every position of both sides again (exchange, standard, opening).
    void LineupsReplaced();
    // After an edit of a side's list: each position whose player differs
    // from its games' takes them over as LineupRowChanged does.
    void SyncSide(int side);
    // The three-or-four system: the variant from the fourth singles players;
    // true when it changed (labels and players rewritten).
    bool UpdateVariant();
    int Variant() const { return m_variant; }

    // The system of three singles players whose fourth and fifth games may
    // be played by a player of the team chosen by hand, one such game per
    // side. Rows are 0-based game rows; -1 when the side chose nobody.
    bool HasFreeChoice() const;
    int ChosenRow(int side) const { return m_chosenRow[side == kSideB ? 1 : 0]; }
    // Whether the side's player of the row can be chosen now.
    bool CanChoosePlayer(int side, int row) const;
    // The names the side's drop-down offers in the row: while the side chose
    // nobody, the team's players outside its line-up; in its chosen row the
    // line-up player back; nothing elsewhere.
    QStringList PlayerChoices(int side, int row) const;
    // A name typed or picked for the side in the row (case ignored, the
    // start of a name is enough). The line-up player frees the side's
    // choice. false after "Ungültiger Name '%s'." with nothing changed.
    bool CheckChosenPlayer(int side, int row, const QString& text) const;
    bool ChoosePlayer(int side, int row, const QString& text);

    // "Ausgewählte Spiele kampflos ...": the selected rows with a player of
    // the side are won by that side without play, in row order until the
    // match is decided.
    void GiveWalkOver(int side, const std::vector<int>& selectedRows);

    // OK: StayOpen unless finished and stored; a winner change after a
    // following game was called or played is refused with its message. The
    // result goes the road of every result (tables freed, running number,
    // winner and loser moved on); a Swiss round due after it is drawn here,
    // in a transaction of its own. A team result changed on another
    // computer since the sheet was read is told (StayOpen, nothing stored);
    // OK once more replaces it.
    int Confirm();
    // "Merken": line-ups and games; a finished match is reopened. A team
    // result changed elsewhere meanwhile is told as for OK.
    int KeepGames();

private:
    void ReadGames();
    void RecountGame(GameEntry& entry) const;
    bool StoreGames();
    // Announces a change of the match's competition in the running transaction.
    void Announce(long hint);
    void Relabel();
    // Writes the position's player into its games and clears their results.
    void RewritePosition(int side, int lineupRow, const QString& text);
    // The person a name picks for the side in the row: 0 for the line-up
    // player, -1 when the name is refused.
    long ChoiceOf(int side, int row, const QString& text) const;
    // Games 4 and 5 of the free-choice system: the entries of the persons
    // shown (inside the storing transaction).
    void StoreChosenPlayers(CGamesSet& games, int row);
    // The team result the file holds now, told; the sheet takes it as seen.
    void TellChangedMeanwhile(const CMatchesAdminEx::SeenResult& now);

    CZorDocument* m_doc;
    lineups::CTeamMatchCall m_call;
    long m_matchID = 0;
    long m_compID = 0;
    long m_subCompID = 0;
    int m_round = 0;
    int m_playMode = 0;
    int m_playSystem = 0;
    QString m_playSystemName;
    int m_winSets = 3;
    int m_winPoints = 0;
    int m_variant = 0;
    int m_endOfMatchMode = 0;
    bool m_showBallsAlways = false;
    bool m_editable = true;
    bool m_followUpOpen = true;
    bool m_hasResult = false;
    // The team result as read (RefID1 side first), checked again under the write lock.
    CMatchesAdminEx::SeenResult m_seen;
    short m_ageCode = 0;
    std::vector<SheetRow> m_rows;
    int m_chosenRow[2] = {-1, -1};
    long m_chosenPerson[2] = {0, 0};
};

}  // namespace zor::teammatch
