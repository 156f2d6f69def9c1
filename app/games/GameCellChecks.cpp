/*
 * Checks what is typed into the result, set and table cells, and finds out why a game's row may
 * not be edited. The cell checks return true for an empty cell and have already shown their
 * message when they return false; those for results and sets also rewrite accepted text in its
 * normal form. RefuseReasons stays silent and returns bits, which RefusedEditMessage turns into
 * one text for the caller to show.
 */
#include "games/GameCellChecks.h"

#include "games/GameColumns.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/ScoreText.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/ScoreRule.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"
#include "stringids/results.h"

using namespace zor::matchadmin;

namespace gamelist {

bool CheckResultText(QString& text, int winSets)
{
    // The cell takes the full form only: the winner's sets, ':', the loser's; a refusal
    // quotes the text as typed.
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        text.clear();
        return true;
    }
    const qsizetype colon = typed.indexOf(QLatin1Char(':'));
    auto number = [](const QString& part, int* value) {
        // Three digits at most keep toInt far from overflow. The limit to codes below 128 is
        // needed because isDigit also accepts the digits of other scripts.
        const QString digits = part.trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 3;
        for (const QChar c : digits)
            ok = ok && c.isDigit() && c.unicode() < 128;
        *value = ok ? digits.toInt() : -1;
        return ok;
    };
    int a = -1;
    int b = -1;
    // Either side may be the winner, but exactly one must have winSets and the other fewer. With
    // winSets 3, "3:1" becomes "3 : 1" and "1:3" is accepted too, while "3:3", "2:1" and "4:1" are
    // refused. A second colon fails as well, since it ends up in the right-hand number.
    if (colon >= 0 && number(typed.left(colon), &a) && number(typed.mid(colon + 1), &b) &&
        ((b < a && a == winSets) || (a < b && b == winSets))) {
        text = QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
        return true;
    }
    AfxMessageBox(zor::FormatString(IDS_INVALID_RESULT, typed), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CheckSetText(QString& text, int setNumber)
{
    const zor::sim::TypedScore score = zor::sim::ReadSetText(text);
    if (score.empty) {
        text.clear();
        return true;
    }
    // The text is replaced only after this test, so a refused cell keeps what the user typed.
    if (const QString refusal = zor::sim::SetTextRefusal(text, setNumber); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    text = score.normal;
    return true;
}

bool CheckTableText(CZorDocument* doc, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || !doc || !doc->GetDatabase())
        return true;
    bool number = false;
    const long table = typed.toLong(&number);
    CTablesSet set(doc, doc->GetDatabase());
    // Opened for a positive number only. The condition below tests the number first, so IsEOF is
    // never asked of a set that was not opened.
    if (number && table > 0)
        OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
    if (!number || table <= 0 || set.IsEOF()) {
        // Text that is no number is reported as table 0, whereas "-3" is quoted as -3.
        AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(number ? table : 0)), MB_OK);
        return false;
    }
    // A blocked table passes here; the call itself refuses it.
    return true;
}

bool SameTablesAccepted(const QString& table, const QString& otherTable)
{
    bool ok1 = false;
    bool ok2 = false;
    const long first = table.trimmed().toLong(&ok1);
    const long second = otherTable.trimmed().toLong(&ok2);
    // Compares numbers, not text, so "05" and "5" are the same table. Empty or unreadable cells
    // pass; judging them is up to CheckTableText.
    if (!ok1 || !ok2 || first <= 0 || first != second)
        return true;
    AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(first)), MB_OK);
    return false;
}

int WinSetsOfGame(CZorDocument* doc, long gameID)
{
    if (!doc || !doc->GetDatabase() || gameID <= 0)
        return 0;
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    // With 0, the answer for a game not found, CheckResultText refuses everything but an empty
    // cell.
    return game.IsEOF() ? 0 : game.GetWinSets();
}

}  // namespace gamelist

namespace gamelist {

unsigned RefuseReasons(CZorDocument* doc, long gameID, int listKind)
{
    if (!doc || !doc->GetDatabase() || gameID <= 0)
        return 0;
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return 0;
    unsigned reasons = 0;
    // A null status counts as not drawn.
    if (game.IsFieldNull(&game.m_Status) ||
        (game.m_Status != COMP_STATUS_STARTED && game.m_Status != COMP_STATUS_FINISHED))
        reasons |= refuse::NotDrawn;
    // Games in the callable list are not held back by a player who gave up, so that look-up is
    // skipped for them.
    if (listKind != Callable) {
        CMatchesAdmin admin(doc);
        for (long entry : {ValueOr(game, game.m_RefID1), ValueOr(game, game.m_RefID2)})
            if (entry > 0 && admin.Retirements().IsGivenUpFlag(entry))
                reasons |= refuse::GaveUp;
    }
    if (listKind == Finished && game.m_ResultTakenOver)
        reasons |= refuse::TakenOver;
    return reasons;
}

QString RefusedEditMessage(CZorDocument* doc, long gameID, unsigned reasons, int /*listKind*/)
{
    if (!doc || !doc->GetDatabase() || reasons == 0)
        return QString();
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return QString();
    // One message only, even when several bits are set: a missing draw comes before a player who
    // gave up, and that before a result taken over.
    if (reasons & refuse::NotDrawn)
        return zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, game.m_CompName);
    if (reasons & refuse::GaveUp) {
        CMatchesAdmin admin(doc);
        QString name;
        if (ValueOr(game, game.m_RefID1) > 0 && admin.Retirements().IsGivenUpFlag(ValueOr(game, game.m_RefID1)))
            name = game.m_Name1;
        else if (ValueOr(game, game.m_RefID2) > 0 && admin.Retirements().IsGivenUpFlag(ValueOr(game, game.m_RefID2)))
            name = game.m_Name2;
        // The flags are read afresh here; if neither player is marked as given up any longer,
        // there is nothing to tell.
        if (name.isNull())
            return QString();
        return zor::FormatString(IDS_RESULTS_PLAYER_GAVE_UP, name) + zor::LoadString(IDS_GC_GAVE_UP_LOCKED);
    }
    if (reasons & refuse::TakenOver)
        return zor::FormatString(IDS_RESULTS_TAKEN_OVER, game.m_Name1, game.m_Name2);
    return QString();
}

}  // namespace gamelist
