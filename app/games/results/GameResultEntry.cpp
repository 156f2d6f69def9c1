/*
 * Turns typed score texts into the stored result of one game. Load reads the game and fixes the
 * display order, CompareWith may replace the result to compare with, and Confirm and Correct both
 * go through Parse, StoreTyped and Store; Delete has its own path. Parsed and m_shown hold scores
 * in display order, while m_seen and whatever is written use the row's order, side 1 first, so
 * m_secondSideFirst decides each swap. Writes are checked against m_seen inside their transaction,
 * and a difference moves m_seen to the file's state, so a second try is compared with that.
 */
#include "games/results/GameResultEntry.h"

#include "dao/DaoTransaction.h"
#include "docview/ViewBase.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/TouchedGames.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TypedWrite.h"
#include "foundation/util/Registry.h"
#include "foundation/util/ScoreText.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/ScoreRule.h"
#include "stringids/meanwhile.h"
#include "stringids/progress.h"
#include "stringids/results.h"
#include "stringids/waiting.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>

using namespace zor::matchadmin;

namespace {

// The largest winning-set count whose 2W - 1 sets fit the stored set fields.
constexpr int kMaxWinSets = (CGameResultEntry::kSetFields + 1) / 2;

QString ResultPairText(long a, long b)
{
    return QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
}

// The index counts from 0, so 0 is set 1 and 6 is set 7. The pointer leads into the given set's
// own field: it can be handed to IsFieldNull, and it is valid only as long as that set lives.
short* SetField(CMatchesSet& set, int index, bool won)
{
    short* const wonFields[] = {&set.m_Set1Won, &set.m_Set2Won, &set.m_Set3Won, &set.m_Set4Won,
                                &set.m_Set5Won, &set.m_Set6Won, &set.m_Set7Won};
    short* const lostFields[] = {&set.m_Set1Lost, &set.m_Set2Lost, &set.m_Set3Lost, &set.m_Set4Lost,
                                 &set.m_Set5Lost, &set.m_Set6Lost, &set.m_Set7Lost};
    return won ? wonFields[index] : lostFields[index];
}

// Gives 1, 0 or -1, so the product of two signs is negative exactly when two differences favour
// opposite sides.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

CGameResultEntry::CGameResultEntry(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

bool CGameResultEntry::Load(long gameID, bool secondSideFirst)
{
    m_gameID = 0;
    m_shown = Shown();
    m_seen = CMatchesAdminEx::SeenResult();
    m_secondSideFirst = secondSideFirst;
    CRegistry reg;
    m_setInputMode = int(reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SetInputMode"), 0));
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return false;
    m_gameID = gameID;
    m_compID = game.m_CompID;
    m_subCompID = ValueOr(game, game.m_SubCompID);
    m_playMode = ValueOr(game, game.m_PlayMode);
    m_compName = game.m_CompName;
    m_subName = game.m_SubName;
    // m_sides stays in the row's order whatever the display order is, because the retirement
    // question in Store gets its scores in that order too.
    m_sides.winSets = game.GetWinSets();
    m_sides.ref1 = ValueOr(game, game.m_RefID1);
    m_sides.ref2 = ValueOr(game, game.m_RefID2);
    m_sides.name1 = game.m_Name1;
    m_sides.name2 = game.m_Name2;

    Shown& s = m_shown;
    s.name1 = secondSideFirst ? game.m_Name2 : game.m_Name1;
    s.name2 = secondSideFirst ? game.m_Name1 : game.m_Name2;
    // Both fields must be filled to count as a result. A row with won 1 and lost 3, shown with
    // side 2 first, gives the text "3 : 1" and prevDiff 2, while m_seen keeps 1 and 3 as stored.
    const bool hasResult = !game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost);
    if (hasResult) {
        const int won = game.m_ResultWon;
        const int lost = game.m_ResultLost;
        const int left = secondSideFirst ? lost : won;
        const int right = secondSideFirst ? won : lost;
        s.result = ResultPairText(left, right);
        s.prevDiff = left - right;
        m_seen = {true, won, lost};
    } else if (!game.IsFieldNull(&game.m_Table1)) {
        s.table = QString::number(game.m_Table1);
    } else if (!game.IsFieldNull(&game.m_PlannedTable1)) {
        s.table = QString::number(game.m_PlannedTable1);
    }
    // A set with either field null stays an empty text at its own index, so a gap does not shift
    // the sets after it.
    for (int i = 0; i < kSetFields; ++i) {
        short* won = SetField(game, i, true);
        short* lost = SetField(game, i, false);
        if (game.IsFieldNull(won) || game.IsFieldNull(lost))
            continue;
        s.sets[i] = secondSideFirst ? ResultPairText(*lost, *won) : ResultPairText(*won, *lost);
    }
    // Depends on Table1 alone, with or without a result; Delete picks its question by it.
    s.called = !game.IsFieldNull(&game.m_Table1);
    s.winSets = game.GetWinSets();

    CMatchesAdminEx admin(m_doc);
    const long ref1 = ValueOr(game, game.m_RefID1);
    const long ref2 = ValueOr(game, game.m_RefID2);
    // An empty side has no positive ID and is not looked up. Store returns without writing while
    // this is set, and CanDelete says no.
    s.locked = game.m_ResultTakenOver || game.m_Round == 0 || (ref1 > 0 && admin.Retirements().IsGivenUpFlag(ref1)) ||
               (ref2 > 0 && admin.Retirements().IsGivenUpFlag(ref2));
    // Stays true for a game that leads nowhere. Otherwise the winner's and the loser's next game
    // must both be open, and the second is looked up only if the first one is.
    s.nextGamesOpen = true;
    if (const long next = ValueOr(game, game.m_WinnerMatchID); next > 0)
        s.nextGamesOpen = admin.CheckNextMatch(next) != 0;
    if (const long next = ValueOr(game, game.m_LooserMatchID); s.nextGamesOpen && next > 0)
        s.nextGamesOpen = admin.CheckNextMatch(next) != 0;
    // To win W sets takes at most 2W - 1: winSets 3 gives 5 fields. The clamp turns winSets 0,
    // which would give -1, into 0 and winSets 5, which would give 9, into 7.
    s.setFields = SetsCount() ? std::clamp(2 * s.winSets - 1, 0, int(kSetFields)) : 0;
    return true;
}

// Comes after Load, which sets m_gameID and resets m_seen. Only the result to compare with is
// replaced; the shown texts and prevDiff stay as Load read them.
void CGameResultEntry::CompareWith(const ShownGame& shown)
{
    if (shown.Known() && shown.id == m_gameID)
        m_seen = shown.Result();
}

// Runs inside the caller's transaction, so it shows no message but leaves the text in
// m_changedText. On a difference the file's result becomes m_seen, and prevDiff follows it in
// display order: a file result of 1 and 3 with side 2 first is quoted as "3 : 1" and sets prevDiff
// to 2.
template <class Set> bool CGameResultEntry::StillAsSeen(Set& game, unsigned storedText, unsigned deletedText)
{
    const ShownGame now = ShownGame::Of(game);
    ShownGame seen;
    seen.hadResult = m_seen.had;
    seen.won = m_seen.won;
    seen.lost = m_seen.lost;
    if (!seen.ResultDiffers(now))
        return true;
    m_seen = now.Result();
    if (now.hadResult) {
        const int left = m_secondSideFirst ? now.lost : now.won;
        const int right = m_secondSideFirst ? now.won : now.lost;
        m_shown.prevDiff = left - right;
        m_changedText = zor::FormatString(storedText, ResultPairText(left, right));
    } else {
        m_shown.prevDiff = 0;
        m_changedText = zor::LoadString(deletedText);
    }
    return false;
}

void CGameResultEntry::TellChanged()
{
    // Told only after the transaction has ended, so no other computer waits.
    if (!m_changedText.isEmpty())
        AfxMessageBox(m_changedText, MB_OK | MB_ICONEXCLAMATION);
    m_changedText.clear();
}

// When this is false, typed sets are still parsed, but Store neither checks them nor passes them
// on.
bool CGameResultEntry::SetsCount() const
{
    return m_setInputMode == SetsAlways || (m_setInputMode == SetsInGroups && m_playMode == PLAY_MODE_GROUPS);
}

bool CGameResultEntry::CanDelete(bool giveUpMode) const
{
    return IsLoaded() && !m_shown.locked && !giveUpMode && m_shown.nextGamesOpen;
}

QString CGameResultEntry::NormalizeResult(const QString& text) const
{
    return zor::NormalizeResultScore(text, m_shown.winSets);
}

QString CGameResultEntry::NormalizeSet(const QString& text)
{
    return zor::NormalizeSetScore(text);
}

// Fills out in display order. False means that a message has been shown. True with out.empty means
// that neither the game nor a set was typed; gameRequired rules that out by refusing an empty game
// text first.
bool CGameResultEntry::Parse(const QString& result, const QStringList& sets, Parsed& out, bool gameRequired) const
{
    // The one parser of typed scores (the lists' cells and the match sheet read with it too).
    const zor::sim::TypedScore game = zor::sim::ReadGameText(result, m_shown.winSets);
    out.game = game.empty ? QString() : game.normal;
    if (gameRequired && out.game.isEmpty()) {
        AfxMessageBox(zor::FormatString(IDS_INVALID_RESULT, result.trimmed()), MB_OK);
        return false;
    }
    out.empty = out.game.isEmpty();
    zor::sim::TypedScore setScores[kSetFields];
    for (int i = 0; i < kSetFields; ++i) {
        // value() yields an empty text past the end of the list, so a shorter list needs no check
        // of its own.
        setScores[i] = zor::sim::ReadSetText(sets.value(i));
        if (!setScores[i].empty)
            out.empty = false;
    }
    if (out.empty)
        return true;
    // Sets alone are no result: the dialog refuses the empty game text; a row typed in place leaves it
    // to the result check ("Ergebnis fehlt").
    if (out.game.isEmpty()) {
        if (!m_typedInRow) {
            AfxMessageBox(zor::FormatString(IDS_INVALID_RESULT, result.trimmed()), MB_OK);
            return false;
        }
    } else if (!game.readable) {
        // The message quotes what was typed, not its normal form.
        AfxMessageBox(zor::FormatString(IDS_INVALID_RESULT, result.trimmed()), MB_OK);
        return false;
    } else {
        out.left = game.a;
        out.right = game.b;
    }
    // Runs only after the game text has passed, so a wrong game text is reported before a wrong
    // set. The message counts sets from 1.
    for (int i = 0; i < kSetFields; ++i) {
        if (!setScores[i].empty && !setScores[i].readable) {
            AfxMessageBox(zor::FormatString(IDS_INVALID_SET, i + 1, sets.value(i).trimmed()), MB_OK);
            return false;
        }
        out.setLeft[i] = setScores[i].a;
        out.setRight[i] = setScores[i].b;
    }
    return true;
}

// Texts that are all empty end as Cancel and leave a stored result alone; only Delete removes one.
// Parse comes first, so unreadable text keeps the dialog open.
int CGameResultEntry::Confirm(const QString& result, const QStringList& sets)
{
    Parsed parsed;
    if (!Parse(result, sets, parsed))
        return StayOpen;
    if (parsed.empty || !IsLoaded())
        return Cancel;
    return StoreTyped(parsed);
}

int CGameResultEntry::Correct(const QString& result, const QStringList& sets)
{
    // A correction needs the game's result itself, not only sets.
    Parsed parsed;
    if (!Parse(result, sets, parsed, true))
        return StayOpen;
    if (!IsLoaded())
        return Cancel;
    return StoreTyped(parsed);
}

int CGameResultEntry::StoreTyped(const Parsed& parsed)
{
    // Another computer holding the file keeps the typed result waiting, never loses it.
    int end = StayOpen;
    m_keptOthers = false;
    // Announce reaches this local object through m_touching. The guard is declared after it and so
    // is destroyed first, clearing the pointer on every way out while the object still exists.
    CTouchedGames touched(m_doc->GetDatabase());
    m_touching = &touched;
    const auto untouch = qScopeGuard([this] { m_touching = nullptr; });
    const bool done = CTypedWrite::Run(
        m_doc->GetDatabase(), [&] { end = Store(parsed); }, zor::FormatString(IDS_WAIT_RESULT_KEPT, parsed.game));
    // If Run did not finish the write, end says nothing about the file, so the dialog stays open
    // with the typed text.
    return done ? end : StayOpen;
}

// Called by Store, StoreRetirement and Delete inside their open transaction, right before Commit.
// It also looks at what was announced there already, so it has to follow the writes.
void CGameResultEntry::Announce()
{
    CHintObject object(m_compID, m_subCompID);
    if (m_touching)
        m_touching->NameIn(object);
    // New competitions: the sending view must hear of them as well.
    const bool newCompetitions = (CDaoTransaction::Announced(m_doc->GetDatabase()) & hint::Competitions) != 0;
    m_doc->AnnounceChange(hint::Games | hint::Results, &object, newCompetitions ? nullptr : m_sender);
}

// The checks and the retirement question come before Store opens its transaction. They compare
// typed scores with m_shown in display order; only input is turned to the row's order.
int CGameResultEntry::Store(const Parsed& parsed)
{
    const Shown& s = m_shown;
    // Taken over, retired or round 0: the dialog opens read-only, and no other way may store either.
    if (s.locked)
        return Cancel;
    // 2W - 1 sets must fit the seven set fields of a game.
    if (s.winSets < 1 || s.winSets > kMaxWinSets) {
        AfxMessageBox(zor::FormatString(IDS_RESULTS_WINSETS_UNSUPPORTED, s.winSets), MB_OK);
        return StayOpen;
    }
    const bool withSets = SetsCount();
    // Null set pointers leave the game score alone to be checked when sets do not count.
    if (!CMatchesAdminEx::CheckResult(s.winSets, parsed.left, parsed.right, withSets ? parsed.setLeft : nullptr,
                                      withSets ? parsed.setRight : nullptr))
        return StayOpen;
    // Once a following game is fixed, the score may change but not the winner. With 3 : 1 stored,
    // prevDiff is 2: typing 3 : 2 passes, 1 : 3 is refused. Without an earlier result prevDiff is
    // 0, the product is 0 and nothing is refused here.
    if (!s.nextGamesOpen && Sign(parsed.left - parsed.right) * Sign(s.prevDiff) < 0) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_WINNER_FIXED), MB_OK);
        return StayOpen;
    }

    // The row's order: side 1 first.
    CMatchesAdmin::ResultInput input;
    // With side 2 shown first, a typed "3 : 1" is stored as won 1 and lost 3; the sets below are
    // swapped the same way.
    input.won = m_secondSideFirst ? parsed.right : parsed.left;
    input.lost = m_secondSideFirst ? parsed.left : parsed.right;
    if (withSets) {
        for (int i = 0; i < kSetFields; ++i) {
            input.setWon[i] = m_secondSideFirst ? parsed.setRight[i] : parsed.setLeft[i];
            input.setLost[i] = m_secondSideFirst ? parsed.setLeft[i] : parsed.setRight[i];
        }
    }

    CMatchesAdminEx admin(m_doc);
    // The sides as loaded: a game gone since is found by the store under the write lock.
    const long retired =
        withSets ? CMatchesAdminEx::AskGivenUpBeforeCall(input.won, input.lost, input.setWon, input.setLost, m_sides)
                 : 0;

    zor::WaitCursor wait;
    // On this path the typed score is not stored: the game's result is deleted and the retirement
    // recorded instead. parsed goes along only for the question about replacing another result.
    if (retired > 0)
        return StoreRetirementAsked(retired, parsed);

    int swissDue = 0;
    CMatchesAdminEx::SeenResult now;
    CMatchesAdmin::EnterOutcome outcome = CMatchesAdmin::EnterOutcome::NotFound;
    // Goes round again only after a Yes to replacing what another computer stored or deleted;
    // every other outcome leaves the loop or the method.
    for (;;) {
        {
            // The store and its announcement commit together; the messages below come after the lock.
            CDaoTransaction trans(m_doc->GetDatabase());
            // Compares the file with m_seen and reports a differing state in now. Without Stored
            // there is no Commit, and the block ends the transaction before a message can wait for
            // the user.
            outcome = admin.StoreResult(m_gameID, input, &swissDue, &m_seen, &now);
            if (outcome == CMatchesAdmin::EnterOutcome::Stored) {
                Announce();
                trans.Commit();
            }
        }
        if (outcome != CMatchesAdmin::EnterOutcome::ChangedMeanwhile)
            break;
        // Set on every way out of a conflict, so a Yes below or a second OK is compared with the
        // state just reported and passes unless the file changes yet again. prevDiff follows for
        // the winner check, with 0 for a deleted result.
        m_seen = now;
        const int left = m_secondSideFirst ? now.lost : now.won;
        const int right = m_secondSideFirst ? now.won : now.lost;
        m_shown.prevDiff = now.had ? left - right : 0;
        // A list row: Yes stores over what the file holds now (compared again under the lock).
        if (m_askBeforeReplacing && ReplaceAsked(parsed))
            continue;
        m_keptOthers = true;
        // The user has just answered No to a question that named the file's state, so no further
        // message follows.
        if (m_askBeforeReplacing)
            return StayOpen;
        // Told with what the file holds now; OK once more replaces it (a correction).
        if (now.had)
            AfxMessageBox(zor::FormatString(IDS_RESULT_STORED_MEANWHILE, ResultPairText(left, right)),
                          MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox(zor::LoadString(IDS_RESULT_DELETED_MEANWHILE), MB_OK | MB_ICONEXCLAMATION);
        return StayOpen;
    }
    switch (outcome) {
    case CMatchesAdmin::EnterOutcome::Stored: return swissDue ? SwissRoundDue : Ok;
    case CMatchesAdmin::EnterOutcome::ChangedMeanwhile: return StayOpen;
    case CMatchesAdmin::EnterOutcome::WinnerFixed:
        AfxMessageBox(zor::LoadString(IDS_RESULTS_WINNER_FIXED), MB_OK);
        return StayOpen;
    case CMatchesAdmin::EnterOutcome::Invalid:
        AfxMessageBox(zor::FormatString(IDS_INVALID_RESULT, ResultPairText(parsed.left, parsed.right)), MB_OK);
        return StayOpen;
    case CMatchesAdmin::EnterOutcome::NotFound: break;
    }
    AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
    return Cancel;
}

// Words its question from m_seen, so the caller must have moved that to the file's state first:
// Store does it from now, StillAsSeen does it for a retirement.
bool CGameResultEntry::ReplaceAsked(const Parsed& parsed)
{
    // The typed result and the file's, both in display order.
    const QString typed = ResultPairText(parsed.left, parsed.right);
    QString text;
    if (m_seen.had) {
        const int left = m_secondSideFirst ? m_seen.lost : m_seen.won;
        const int right = m_secondSideFirst ? m_seen.won : m_seen.lost;
        text = zor::FormatString(IDS_MW_REPLACE_STORED_RESULT, ResultPairText(left, right), typed);
    } else {
        text = zor::FormatString(IDS_MW_STORE_AFTER_DELETION, typed);
    }
    // No is the default: a Return pressed out of habit keeps the other computer's result.
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Repeats StoreRetirement until it ends without a conflict or the user declines. An empty
// m_changedText means that its end code is final. A changed side is only told, never offered for
// replacing, since the question answered was about an entrant who no longer plays this game.
int CGameResultEntry::StoreRetirementAsked(long retired, const Parsed& parsed)
{
    for (;;) {
        // Both marks are cleared for each pass; a text left from the last one would be taken for a
        // new conflict.
        m_changedText.clear();
        m_sidesChanged = false;
        const int end = StoreRetirement(retired);
        if (m_changedText.isEmpty())
            return end;
        if (m_askBeforeReplacing && !m_sidesChanged) {
            // ReplaceAsked tells the same news in its question. With the text gone, TellChanged
            // below shows nothing after a No.
            m_changedText.clear();
            if (ReplaceAsked(parsed))
                continue;
        }
        m_keptOthers = true;
        TellChanged();
        return StayOpen;
    }
}

// One transaction frees the tables, deletes the result and records the retirement, after checking
// that result and side are still those the user was asked about. A return before Commit leaves the
// file as it was.
int CGameResultEntry::StoreRetirement(long retired)
{
    CMatchesAdminEx admin(m_doc);
    CDaoTransaction trans(m_doc->GetDatabase());
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(m_gameID));
    if (game.IsEOF()) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
        return Cancel;
    }
    // The result the user saw must still be the file's: another computer's stays.
    if (!StillAsSeen(game, IDS_RESULT_STORED_MEANWHILE, IDS_RESULT_DELETED_MEANWHILE))
        return StayOpen;
    // The side asked about (as Load read the game) must still play it: a correction
    // elsewhere may have put another entrant in.
    if (retired != ValueOr(game, game.m_RefID1) && retired != ValueOr(game, game.m_RefID2)) {
        // Keeps StoreRetirementAsked from offering to replace. The name comes from m_sides as
        // loaded, because the file's row no longer has this entrant.
        m_sidesChanged = true;
        m_changedText =
            zor::FormatString(IDS_MW_GIVE_UP_CHANGED, retired == m_sides.ref1 ? m_sides.name1 : m_sides.name2);
        return StayOpen;
    }
    const long table1 = ValueOr(game, game.m_Table1);
    const long table2 = ValueOr(game, game.m_Table2);
    // Through this set: it stays on the row as written.
    if (table1 > 0 || table2 > 0)
        admin.Tables().DeallocateTables(table1, table2, m_gameID, game);
    // Tables and result are cleared before GiveUp runs; if that returns false, the missing Commit
    // restores both.
    admin.Deletion().DeleteResult(&game, true);
    if (!admin.GiveUp(retired, m_compID, m_subCompID, true))
        return StayOpen;  // nothing to decide: the guard takes everything back
    Announce();
    trans.Commit();
    return Ok;
}

// Takes back a call or deletes a result, after a Yes. The write only leaves gone or m_changedText
// behind, and the messages follow once Run has returned and the transaction is over.
int CGameResultEntry::Delete()
{
    if (!IsLoaded())
        return Cancel;
    const unsigned question = m_shown.called ? IDS_RESULTS_TAKE_BACK_CALL : IDS_RESULTS_DELETE_ONE;
    if (AfxMessageBox(zor::LoadString(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return StayOpen;

    CMatchesAdminEx admin(m_doc);
    bool gone = false;
    m_changedText.clear();
    CTouchedGames touched(m_doc->GetDatabase());
    m_touching = &touched;
    const auto untouch = qScopeGuard([this] { m_touching = nullptr; });
    const bool done = CTypedWrite::Run(m_doc->GetDatabase(), [&] {
        CDaoTransaction trans(m_doc->GetDatabase());
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(m_gameID));
        if (game.IsEOF()) {
            gone = true;
            return;
        }
        // What the user saw is deleted, never a result another computer stored meanwhile.
        if (!StillAsSeen(game, IDS_MW_RESULT_NOT_DELETED, IDS_MW_RESULT_GONE))
            return;
        // Read from the file inside the transaction, not from m_shown.called, so the branch
        // follows the table the game holds now.
        const long table1 = ValueOr(game, game.m_Table1);
        if (table1 > 0) {
            // This call is not given game, so the row is read again before DeleteResult works on
            // it.
            admin.Tables().DeallocateTables(table1, 0, m_gameID);
            game.Requery();
            admin.Deletion().DeleteResult(&game, true);
        } else {
            const bool hasResult = !game.IsFieldNull(&game.m_ResultWon) && !game.IsFieldNull(&game.m_ResultLost);
            // Winner and loser follow from the result, so they are taken before it is deleted and
            // handed to AfterDeleteResult with the row read again. Without a complete result both
            // are 0.
            const long winner = hasResult ? admin.GetWinnerID(&game) : 0;
            const long looser = hasResult ? admin.GetLooserID(&game) : 0;
            admin.Deletion().DeleteResult(&game, true);
            game.Requery();
            admin.Deletion().AfterDeleteResult(&game, winner, looser);
        }
        Announce();
        trans.Commit();
    });
    if (!done)
        return StayOpen;
    if (gone) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
        return Cancel;
    }
    // StillAsSeen has already moved m_seen to the file's state, so pressing delete again after
    // this message applies to the result just told.
    if (!m_changedText.isEmpty()) {
        TellChanged();
        return StayOpen;
    }
    return Ok;
}
