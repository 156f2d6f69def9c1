// Result checks: the one rule for game and set scores, and the question
// whether a side without a single point retired before the call.

#include "progress/MatchesAdminEx.h"
#include "progress/ScoreRule.h"

#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/progress.h"

#include <algorithm>
#include <cstdlib>

using namespace zor::matchadmin;

namespace {

// Points a set is won with when the loser stays below deuce.
constexpr int kSetPoints = 11;
// A set score of 100 or more is a typing error.
constexpr int kSetPointsLimit = 100;

QString ScoreText(int a, int b)
{
    return QStringLiteral("%1:%2").arg(QString::number(a), QString::number(b));
}

int Refuse(const QString& text)
{
    AfxMessageBox(text, MB_OK);
    return 0;
}

}  // namespace

// A set is decided either 11 against at most 9, or from 10:10 on by exactly two (below 100).
bool CMatchesAdminEx::IsValidSet(int a, int b)
{
    if (a < 0 || b < 0)
        return false;
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    if (high >= kSetPointsLimit)
        return false;
    return (high == kSetPoints && low <= kSetPoints - 2) || (low >= kSetPoints - 1 && high == low + 2);
}

int CMatchesAdminEx::CheckResult(int winSets, int won, int lost, const int* sets1, const int* sets2)
{
    // The game score by the one rule the lists' cells and the match sheet follow too.
    if (const QString refusal = zor::sim::GameScoreRefusal(winSets, won, lost); !refusal.isEmpty())
        return Refuse(refusal);
    if (!sets1 || !sets2)
        return 1;

    const int played = std::min(won + lost, int(kMaxSets));
    int sets1Won = 0;
    int sets2Won = 0;
    for (int i = 0; i < played; ++i) {
        const int a = sets1[i];
        const int b = sets2[i];
        if (a < 0 || b < 0)
            return Refuse(zor::FormatString(IDS_SET_MISSING, i + 1));
        if (!IsValidSet(a, b))
            return Refuse(zor::FormatString(IDS_INVALID_SET, i + 1, ScoreText(a, b)));
        (a > b ? sets1Won : sets2Won)++;
    }
    for (int i = played; i < kMaxSets; ++i)
        if (sets1[i] >= 0 || sets2[i] >= 0)
            return Refuse(zor::LoadString(IDS_TOO_MANY_SETS));
    if (played == 0)
        return 1;
    if (sets1Won != won || sets2Won != lost)
        return Refuse(zor::LoadString(IDS_RESULT_SETS_MISMATCH));
    const bool lastToSide1 = sets1[played - 1] > sets2[played - 1];
    if (lastToSide1 != (won > lost))
        return Refuse(zor::LoadString(IDS_RESULT_LAST_SET_MISMATCH));
    return 1;
}

long CMatchesAdminEx::AskGivenUpBeforeCall(int won, int lost, const int* sets1, const int* sets2, CMatchesExSet* game)
{
    if (!game)
        return 0;
    GameSides sides;
    sides.winSets = game->GetWinSets();
    sides.ref1 = ValueOr(*game, game->m_RefID1);
    sides.ref2 = ValueOr(*game, game->m_RefID2);
    sides.name1 = game->m_Name1;
    sides.name2 = game->m_Name2;
    return AskGivenUpBeforeCall(won, lost, sets1, sets2, sides);
}

long CMatchesAdminEx::AskGivenUpBeforeCall(int won, int lost, const int* sets1, const int* sets2, const GameSides& game)
{
    if (!sets1 || !sets2)
        return 0;
    const int winSets = std::min(game.winSets, int(kMaxSets));
    long candidate = 0;
    QString name;
    if (lost == 0) {
        for (int i = 0; i < winSets; ++i)
            if (sets2[i] > 0)
                return 0;
        candidate = game.ref2;
        name = game.name2;
    } else {
        if (won != 0)
            return 0;
        for (int i = 0; i < winSets; ++i)
            if (sets1[i] > 0)
                return 0;
        candidate = game.ref1;
        name = game.name1;
    }
    if (candidate <= 0)
        return 0;
    return AfxMessageBox(zor::FormatString(IDS_GAVE_UP_BEFORE_CALL, name), MB_YESNO | MB_ICONQUESTION) == IDYES
               ? candidate
               : 0;
}
