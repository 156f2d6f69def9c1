/*
 * Fills and looks up match records through a CMatchesSet that the caller owns and positions.
 * AddMatchBetween builds on AddNewMatch, and both leave the set in adding state without calling
 * Update, so the new record exists only once the caller has stored it. SetMatchRound likewise
 * expects a record already being edited or added. The field lists at the end hand out pointers
 * into the set's members, so they must not outlive the set.
 */
#include "exchange/MatchRecordFields.h"

#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdmin.h"

namespace zor {

long AddNewMatch(CMatchesSet& set, long sub, int round)
{
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.m_ID = id;
    set.m_SubCompID = sub;
    set.SetValue(set.m_Round, short(round));
    return id;
}

long AddMatchBetween(CMatchesSet& set, long sub, int round, int nr, long a, long b)
{
    const long id = AddNewMatch(set, sub, round);
    if (nr > 0)
        set.SetValue(set.m_MatchNum, short(nr));
    // Both sides go through the same rule, so an absent entry on either side becomes Null instead
    // of an ID of 0.
    for (auto [member, value] : {std::pair<long*, long>{&set.m_RefID1, a}, {&set.m_RefID2, b}}) {
        if (value)
            set.SetValue(*member, value);
        else
            set.SetFieldNull(member);
    }
    return id;
}

QString MatchBetweenCriteria(long sub, long a, long b, bool onlyForTourney, bool takenOver, bool byRound, int round)
{
    QString criteria = QStringLiteral("SubCompID = %1 And RefID1 = %2 And RefID2 = %3 And OnlyForTourney = %4 And "
                                      "ResultTakenOver = %5")
                           .arg(QString::number(sub), QString::number(a), QString::number(b),
                                onlyForTourney ? QStringLiteral("Yes") : QStringLiteral("No"),
                                takenOver ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (byRound)
        criteria += QStringLiteral(" And Round = %1").arg(round);
    return criteria;
}

void MarkLoserGivenUp(CZorDocument* doc, CMatchesSet& match, bool onlyForTourney, int round)
{
    if (!onlyForTourney || round == 0)
        return;
    CMatchesAdmin admin(doc);
    // No loser is reported as 0, and then no entry is flagged.
    const long loser = admin.GetLooserID(&match);
    if (loser)
        admin.Retirements().SetGivenUpFlag(loser, 1);
}

void SetMatchRound(CMatchesSet& set, int round, int nr, int won, int lost)
{
    set.SetValue(set.m_Round, short(round));
    // The record may carry a number from an earlier import, so a missing one is cleared;
    // AddMatchBetween can simply leave it out of a new record.
    if (nr > 0)
        set.SetValue(set.m_MatchNum, short(nr));
    else
        set.SetFieldNull(&set.m_MatchNum);
    set.SetValue(set.m_ResultWon, short(won));
    set.SetValue(set.m_ResultLost, short(lost));
}

std::array<std::pair<short*, short*>, 7> MatchSetFields(CMatchesSet& set)
{
    return {{{&set.m_Set1Won, &set.m_Set1Lost},
             {&set.m_Set2Won, &set.m_Set2Lost},
             {&set.m_Set3Won, &set.m_Set3Lost},
             {&set.m_Set4Won, &set.m_Set4Lost},
             {&set.m_Set5Won, &set.m_Set5Lost},
             {&set.m_Set6Won, &set.m_Set6Lost},
             {&set.m_Set7Won, &set.m_Set7Lost}}};
}

std::array<short*, 18> MatchResultFields(CMatchesSet& set)
{
    std::array<short*, 18> fields{};
    fields[0] = &set.m_ResultWon;
    fields[1] = &set.m_ResultLost;
    const auto sets = MatchSetFields(set);
    // Set i lands at 2 + 2i and 3 + 2i: the first set at 2 and 3, the seventh at 14 and 15, just
    // before the totals at 16 and 17.
    for (size_t i = 0; i < sets.size(); ++i) {
        fields[2 + 2 * i] = sets[i].first;
        fields[3 + 2 * i] = sets[i].second;
    }
    fields[16] = &set.m_SetsWon;
    fields[17] = &set.m_SetsLost;
    return fields;
}

}  // namespace zor
