#pragma once
// Round numbers a sheet view asks for: the round being played (or the last
// one with results) and the largest round of a group stage.

#include "drawsheets/MatchPlanData.h"

class CZorDoc;

namespace zor::drawsheets {

class CSheetRounds
{
public:
    // data: the loaded sheet (its plan type, bracket size and second final).
    CSheetRounds(CZorDoc* doc, const CMatchPlanData& data) : m_pDoc(doc), m_d(data) {}

    // withResult: the latest round with a result; otherwise the first round
    // still open. Double elimination walks its rounds in playing order. 0 when none.
    short GetCurrentRound(long compID, long subCompID, bool withResult);
    // The largest round of the groups (subCompID 0: all groups of the
    // competition); a group without games counts the rounds it will play.
    int GetMaxGroupRoundCount(long compID, long subCompID);
    // The rounds of a double-elimination bracket of size F in playing order.
    static QList<int> DoubleKoRoundOrder(int fieldSize, bool secondFinal);

private:
    CZorDoc* m_pDoc;
    const CMatchPlanData& m_d;
};

}  // namespace zor::drawsheets
