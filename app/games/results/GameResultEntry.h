#pragma once
// The result of one game of an individual tournament as the result dialog
// and the finished list enter it: the short notation, parsing, the one score
// check, the lock on a changed winner, the retirement question, storing and
// deleting. Widget-free; made on the stack with the document. Every change
// is one transaction through match progress, announced when it commits. Scores are handled in display order: with
// secondSideFirst the left value is side 2 (RefID2, ResultLost, SetNLost); what is stored is in the row's order.

#include "games/ShownGame.h"
#include "matchadmin/MatchesAdmin.h"
#include "progress/MatchesAdminEx.h"

#include <QString>
#include <QStringList>

#include <optional>

class CTouchedGames;
class CViewBase;
class CZorDocument;

class CGameResultEntry
{
public:
    static constexpr int kSetFields = CMatchesAdmin::kMaxSets;
    // The end codes of an operation: the dialog stays open (after a
    // message), or ends with IDOK, IDCANCEL or SwissRoundDue.
    enum End {
        StayOpen = 0,
        Ok = 1,             // IDOK
        Cancel = 2,         // IDCANCEL
        SwissRoundDue = 6,  // stored; the game completed a Swiss round whose next round is empty
    };
    // Whether sets are entered ("ViewMatches"/"SetInputMode").
    enum SetInput {
        SetsAlways = 0,
        SetsInGroups = 1,
        SetsNever = 2,
    };

    // What the dialog shows of the loaded game.
    struct Shown
    {
        QString name1, name2;  // upper and lower line
        QString table;         // the game's table, or its planned table, while it has no result
        QString result;        // "%d : %d" or empty
        QString sets[kSetFields];
        int winSets = 0;
        int setFields = 0;    // set fields to show: 2W - 1, 0 without sets
        bool locked = false;  // taken over, retired side or round 0: read-only
        bool nextGamesOpen = true;
        bool called = false;  // on a table
        int prevDiff = 0;     // left minus right of the stored result; 0 without one
    };

    explicit CGameResultEntry(CZorDocument* doc, CViewBase* sender = nullptr);

    // Reads the game (and the set input mode); false when it is not found.
    bool Load(long gameID, bool secondSideFirst = false);
    bool IsLoaded() const { return m_gameID != 0; }
    // After Load: the row the user acted from is what a store, correction or
    // deletion compares with under the write lock, not what Load read (the
    // row may be older). An unknown snapshot keeps Load's.
    void CompareWith(const ShownGame& shown);
    // The result the next store compares with (row order); after a refusal
    // for another computer's change, what the file held then.
    const CMatchesAdminEx::SeenResult& Seen() const { return m_seen; }
    // A list row's edit: a result another computer stored, changed or deleted
    // since the row was shown is replaced only after a question whose default
    // is No (the dialog instead tells and keeps what was typed for one more OK).
    void AskBeforeReplacing() { m_askBeforeReplacing = true; }
    // The last Confirm or Correct stored nothing because another computer's
    // change stays (told, or No to the question); Seen() holds it.
    bool KeptOtherComputers() const { return m_keptOthers; }
    const Shown& View() const { return m_shown; }
    // The loaded game's group and the names its competition and group had
    // then (a finished stage may rename its competition).
    long SubCompID() const { return m_subCompID; }
    const QString& CompName() const { return m_compName; }
    const QString& SubName() const { return m_subName; }
    // "Löschen" may be used: not locked, not for a retirement, following games open.
    bool CanDelete(bool giveUpMode) const;
    // Overrides the stored set input mode (SetInput or any other value: never).
    void SetSetInputMode(int mode) { m_setInputMode = mode; }
    bool SetsCount() const;

    // The canonical form of a typed score ("3 : 1"); other texts stay.
    QString NormalizeResult(const QString& text) const;
    static QString NormalizeSet(const QString& text);

    // OK of the dialog: normalises, parses and checks the texts (display
    // order; sets may hold fewer than seven), refuses a changed winner once
    // a following game is called or played, asks about a retirement before
    // the call, and stores in one transaction. StayOpen after a message;
    // Cancel for a locked game (nothing stored).
    int Confirm(const QString& result, const QStringList& sets);
    // The texts come from a list's row, not the dialog: a result left empty
    // beside typed sets is the result check's "Ergebnis fehlt".
    void TypedInRow() { m_typedInRow = true; }
    // The finished list's correction in place: as Confirm, but an empty
    // result is refused (a result is not removed by emptying its cell).
    int Correct(const QString& result, const QStringList& sets);
    // "Löschen": a called game is taken back, a finished game loses its
    // result and its players are taken out of the games they reached; after
    // a Yes, in one transaction. Ok when done, StayOpen after No.
    int Delete();
    // A store or deletion announces itself on its commit, to every view but
    // the sender (to all when it made new competitions), naming the games it
    // wrote (CTouchedGames) where it can.

private:
    struct Parsed
    {
        int left = -1, right = -1;
        int setLeft[kSetFields] = {-1, -1, -1, -1, -1, -1, -1};
        int setRight[kSetFields] = {-1, -1, -1, -1, -1, -1, -1};
        bool empty = true;  // game and every set empty
        QString game;       // the typed result in its normal form, trimmed
    };
    // The typed result normalised once and read with its sets; false after
    // the message (gameRequired: an empty result is refused too).
    bool Parse(const QString& result, const QStringList& sets, Parsed& out, bool gameRequired = false) const;
    int Store(const Parsed& parsed);
    // Store, asking again while another computer holds the file (CTypedWrite);
    // StayOpen when the user cancelled the wait.
    int StoreTyped(const Parsed& parsed);
    // Inside the writing transaction: the game's change, with the games written so far.
    void Announce();
    // A result with a retirement: the retired side's games settled, one transaction.
    int StoreRetirement(long retired);
    // Under the write lock: the game's result is still the one seen; else the
    // message (stored: storedText with the result in display order, else
    // deletedText) is kept for after the transaction and false returned.
    template <class Set> bool StillAsSeen(Set& game, unsigned storedText, unsigned deletedText);
    void TellChanged();
    // After a change found under the write lock (m_seen holds the file's):
    // true when the user wants the typed result stored over it.
    bool ReplaceAsked(const Parsed& parsed);
    // StoreRetirement, asking as ReplaceAsked while the file changes under it.
    int StoreRetirementAsked(long retired, const Parsed& parsed);

    CZorDocument* m_doc;
    CViewBase* m_sender;
    bool m_typedInRow = false;
    long m_gameID = 0;
    long m_compID = 0;
    long m_subCompID = 0;
    int m_playMode = 0;
    QString m_compName, m_subName;
    // The sides as Load read them: the retirement question needs no second read.
    CMatchesAdminEx::GameSides m_sides;
    bool m_secondSideFirst = false;
    int m_setInputMode = SetsAlways;
    Shown m_shown;
    // The result as the user saw it (row order): another computer's result since is not overwritten unasked.
    CMatchesAdminEx::SeenResult m_seen;
    const CTouchedGames* m_touching = nullptr;  // while a store or deletion runs
    QString m_changedText;                      // told after the transaction that found the change
    bool m_askBeforeReplacing = false;
    bool m_keptOthers = false;
    bool m_sidesChanged = false;  // the retired side no longer plays the game (told, never asked to replace)
};
