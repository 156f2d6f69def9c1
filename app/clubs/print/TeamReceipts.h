#pragma once
// Entry-fee receipts of teams: one receipt per selected team that has paid,
// printed on the tournament's receipt form with the team's values.

#include <QList>
#include <QStringList>

class CZorDoc;

namespace zor::clubs {

// The selected teams that have paid, in the order given; empty (after 17126)
// when none has.
QList<long> PaidTeams(CZorDoc* doc, const QList<long>& selected);
// The variable values of each team's receipt (zor::printing::CReceiptVars).
QList<QStringList> ReadTeamReceipts(CZorDoc* doc, const QList<long>& teams);

}  // namespace zor::clubs
