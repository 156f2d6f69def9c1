#pragma once
// The games of a group stage (CGroupField::CreateMatches): every group's
// round robin written in one transaction after all questions are answered
// (reused rows keep their IDs, results of pairings that still meet come
// back), the stored order kept or adapted to one entrant more or fewer, the
// seeded game moved last, results of the previous stage taken over, the
// statuses and the follow-up competitions. It works over the field's public
// API and hands back the competition status it wrote (StatusWritten), which
// the field keeps.

#include "drawfields/GroupField.h"

#include <optional>

class CGroupGames
{
public:
    explicit CGroupGames(CGroupField& field) : m(field), m_doc(field.Document()) {}

    // Every group's games, announced on their commit. False when a group
    // fails or the competition is missing.
    bool CreateAll();
    // The competition status CreateAll wrote; none when it ended before.
    std::optional<short> StatusWritten() const { return m_statusWritten; }
    // The games of group k (sub-competition subComp); prev is the size the
    // group had when its games were last written and becomes its size now.
    bool CreateGroupMatches(long subComp, int k, int& prev, CGroupField::OrderChoice choice);
    // The stored games of the group between entrants still in positions, by
    // round and number (only round when not 0); the number of games.
    int ReadExistingOrder(long subComp, const QList<FieldElem>& positions, CMatchSequArray& order, int round);
    // Games of this stage between entrants who met in the previous stage take
    // that game's result, flagged as taken over.
    void TakeOverGroupResults(long prevComp, long comp);
    // The follow-up (and loser) competitions of the finished stage, filled
    // from its ranks through match progress; inside the caller's transaction.
    void CreateFollowUpCompetitions();
    // "ViewEvaluation"/"MatchSequence" is 1: the seeded game ends the order.
    static bool MatchSequenceInverted(int defaultMode = 1);

private:
    // The order of a group for its size with the tournament's rules applied;
    // places of the group may be exchanged so that the seeded game ends it.
    void buildNewOrder(long subComp, int n, QList<FieldElem>& positions, CMatchSequArray& order);
    bool moveSeedGameToEnd(long subComp, const QList<FieldElem>& positions, CMatchSequArray& order);
    void writeGroupGames(long subComp, const QList<FieldElem>& positions, const CMatchSequArray& order);

    CGroupField& m;
    CZorDoc* m_doc;
    std::optional<short> m_statusWritten;
};
