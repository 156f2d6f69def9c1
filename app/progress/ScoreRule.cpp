#include "progress/ScoreRule.h"

#include "progress/MatchesAdminEx.h"

#include "foundation/util/ScoreText.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "stringids/progress.h"

#include <algorithm>

namespace {

// The largest game count a result can have (four winning sets).
constexpr int kScoreRuleMaxGames = 4;

zor::sim::TypedScore readScore(const QString& typed, const QString& normal)
{
    zor::sim::TypedScore score;
    score.normal = typed.trimmed();
    if (score.normal.isEmpty())
        return score;
    score.empty = false;
    QString text = normal;
    int a = -1, b = -1;
    if (CMatchesAdmin::DetermineResult(text, &a, &b) && a >= 0 && b >= 0) {
        score.readable = true;
        score.a = a;
        score.b = b;
        score.normal = QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
    }
    return score;
}

QString pairText(int a, int b)
{
    return QStringLiteral("%1:%2").arg(QString::number(a), QString::number(b));
}

}  // namespace

namespace zor::sim {

TypedScore ReadGameText(const QString& typed, int winSets)
{
    return readScore(typed, zor::NormalizeResultScore(typed.trimmed(), winSets));
}

TypedScore ReadSetText(const QString& typed)
{
    return readScore(typed, zor::NormalizeSetScore(typed.trimmed()));
}

QString GameScoreRefusal(int winSets, int won, int lost)
{
    if (won < 0 || lost < 0)
        return zor::LoadString(IDS_RESULT_MISSING);
    const int high = std::max(won, lost);
    if (won == lost || high > kScoreRuleMaxGames || (high < 2 && winSets >= 2))
        return zor::FormatString(IDS_INVALID_RESULT, pairText(won, lost));
    // The winner has exactly the winning sets, so the loser has fewer.
    if (high != winSets)
        return zor::FormatString(IDS_INVALID_RESULT_WINSETS, pairText(won, lost), winSets);
    return QString();
}

QString GameTextRefusal(const QString& typed, int winSets)
{
    const TypedScore score = ReadGameText(typed, winSets);
    if (score.empty)
        return QString();
    // Unreadable: the message quotes what was typed.
    if (!score.readable)
        return zor::FormatString(IDS_INVALID_RESULT, typed.trimmed());
    return GameScoreRefusal(winSets, score.a, score.b);
}

QString SetTextRefusal(const QString& typed, int setNumber)
{
    const TypedScore score = ReadSetText(typed);
    if (score.empty || (score.readable && CMatchesAdminEx::IsValidSet(score.a, score.b)))
        return QString();
    // A set read but against the rule is quoted as the result check quotes it.
    return zor::FormatString(IDS_INVALID_SET, setNumber, score.readable ? pairText(score.a, score.b) : typed.trimmed());
}

}  // namespace zor::sim
