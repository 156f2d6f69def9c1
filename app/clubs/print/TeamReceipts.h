#pragma once
// Entry-fee receipts of teams: one receipt per selected team that has paid,
// naming the team, its units and class and the class's fee, laid out by the
// participants' receipt printout.

#include "players/print/Receipts.h"

#include <QList>

class CZorDoc;

namespace zor::clubs {

// The selected teams that have paid, in the order given; empty (after 17126)
// when none has.
QList<long> PaidTeams(CZorDoc* doc, const QList<long>& selected);
// The receipts of the teams.
QList<::players::print::ReceiptText> ReadTeamReceipts(CZorDoc* doc, const QList<long>& teams);

}  // namespace zor::clubs
