/*
 * Builds the snapshot of a game from a list row, formats its result and words the refusal when the
 * result has changed since.
 */
#include "games/ShownGame.h"

#include "games/GameRowText.h"
#include "port/StringTable.h"
#include "stringids/meanwhile.h"

QString ShownGame::ResultText() const
{
    return hadResult ? QStringLiteral("%1 : %2").arg(QString::number(won), QString::number(lost)) : QString();
}

ShownGame ShownGame::FromRow(const gamelist::GameRow& row)
{
    ShownGame s;
    s.id = row.id;
    s.table1 = row.table1.value_or(0);
    s.hadResult = row.resultWon.has_value() && row.resultLost.has_value();
    s.won = s.hadResult ? *row.resultWon : 0;
    s.lost = s.hadResult ? *row.resultLost : 0;
    return s;
}

// Called on the older snapshot with the current one as now: shown 3 : 0 and stored 3 : 1 refuses
// with "3 : 1", while a result deleted meanwhile gives the other message.
QString ShownGame::DeletionRefusal(const ShownGame& now) const
{
    if (!ResultDiffers(now))
        return QString();
    return now.hadResult ? zor::FormatString(IDS_MW_RESULT_NOT_DELETED, now.ResultText())
                         : zor::LoadString(IDS_MW_RESULT_GONE);
}
