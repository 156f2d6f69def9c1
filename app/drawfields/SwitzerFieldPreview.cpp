/*
 * Describes a Swiss stage that has not been drawn yet, using the qualifier counts of the previous
 * stage's groups. SetGroupList sizes the positions and draws at once, so the take-over flag, the
 * loser flag and the rules have to be set before it. Draw seats the qualifiers for round 1, or
 * hands over to DrawTakenOver, which also lays out the games of the first rounds. GetMatchTexts
 * then names the two sides of a game from the positions, the taken-over games or the win texts,
 * which ComputeWinTexts carries forward from round to round.
 */
#include "drawfields/SwitzerFieldPreview.h"
#include "drawfields/SwissRoundCounts.h"
#include "drawfields/KoFieldPreview.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/GrpMatchSequence.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawprev.h"
#include "stringids/swiss.h"

#include <QSet>

using namespace zor::draw;

namespace {

// A negative index picks the winners, 0 to 2 a loser list; a higher index counts nobody, so the
// stage gets no positions.
int swissPreviewQualifiers(const GroupData& g, int loserIndex)
{
    if (loserIndex < 0)
        return g.winners;
    return loserIndex < 3 ? g.losers[loserIndex] : 0;
}

// Leaves *value alone when the text is not a whole number, so the caller's preset stands.
bool swissPreviewIsNumber(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

}  // namespace

CSwitzerFieldPreview::CSwitzerFieldPreview(CZorDoc* doc) : CSwitzerField(doc)
{}

// A rule word given by SetRules wins even when it is 0, which is why a separate flag records that
// it was set.
int CSwitzerFieldPreview::Rules() const
{
    return m_rulesSet ? m_rules : m_pDoc->SwitzerRulesAsStored();
}

QString CSwitzerFieldPreview::DrawnWord() const
{
    return zor::LoadString(IsTeamTourney() ? IDS_PREVIEW_DRAWN_TEAM : IDS_PREVIEW_DRAWN_PLAYER);
}

void CSwitzerFieldPreview::CreatePositions(int n)
{
    m_positions.clear();
    // Integer division rounds up to even: 5 gives 6 / 2 * 2 = 6, and 6 gives 7 / 2 * 2 = 6.
    const int count = (n + 1) / 2 * 2;
    for (int i = 0; i < count; ++i) {
        FieldElem e;
        e.position = i + 1;
        m_positions.append(e);
    }
}

bool CSwitzerFieldPreview::SetGroupList(const QList<GroupData>* groups, int loserIndex)
{
    if (!groups)
        return false;
    // The pointer is kept, not a copy: the caller's list has to live as long as Draw may be called
    // again.
    m_groupList = groups;
    m_loserIndex = loserIndex;
    m_qualifiers = 0;
    for (const GroupData& g : *groups)
        m_qualifiers += swissPreviewQualifiers(g, loserIndex);
    CreatePositions(m_qualifiers);
    if (m_qualifiers > 0 && GetPosCount() == 0)
        return false;
    const bool drawn = Draw();
    InitWinTexts();
    return drawn;
}

// Changes the count and the win texts only; the positions keep their number, so Draw has to check
// its indexes against them.
void CSwitzerFieldPreview::SetParticipantCount(int n)
{
    m_qualifiers = n;
    InitWinTexts();
}

bool CSwitzerFieldPreview::Draw()
{
    m_games.clear();
    m_takenOverRounds = 0;
    if (!m_groupList)
        return false;
    if (m_takeOverPreview)
        return DrawTakenOver();
    const int n = m_qualifiers;
    // The stronger half, rounded up: 5 qualifiers give h = 3.
    const int h = (n + 1) / 2;
    const bool byRanking = (Rules() & kSwissRuleByRanking) != 0;
    const QList<GroupData>& groups = *m_groupList;
    // The largest group sets the number of rank levels. The walk takes rank 1 of the groups in
    // turn, then rank 2 and so on, and k counts the qualifiers in that order.
    int most = 0;
    for (const GroupData& g : groups)
        most = qMax(most, swissPreviewQualifiers(g, m_loserIndex));
    int k = 0;
    for (int level = 1; level <= most; ++level) {
        QString word = zor::preview::RankWord(level, m_loserStage);
        // Drops everything up to the first space of the rank text.
        if (level >= 2)
            word = word.section(QLatin1Char(' '), 1);
        for (int g = 0; g < groups.size(); ++g) {
            if (swissPreviewQualifiers(groups.at(g), m_loserIndex) < level)
                continue;
            int index;
            QString label = zor::FormatString(IDS_PREVIEW_RANK_ONE, g + 1, word);
            // The first h qualifiers become the first sides of the games, at indexes 0, 2, 4 and
            // so on.
            if (k < h) {
                index = 2 * k;
            } else if (byRanking) {
                // Top half against bottom half in the same order: with n = 8 and h = 4, k = 4 gets
                // index 1 and meets k = 0, and k = 7 gets index 7.
                index = 2 * (k - h) + 1;
            } else {
                // The bottom half runs backwards: with n = 8, k = 4 gets index 7 and k = 7 gets
                // index 1, so the first meets the last. The label names no rank here.
                index = 2 * (n - k - 1) + 1;
                label = zor::LoadString(IsTeamTourney() ? IDS_PREVIEW_QUALIFIED_TEAM : IDS_PREVIEW_QUALIFIED_PLAYER);
            }
            ++k;
            if (index < 0 || index >= GetPosCount())
                return false;
            FieldElem& p = m_positions[index];
            // No real entrant is known yet; a number above 0 marks the place as taken, which
            // LabelAt tests.
            p.participant = p.position;
            p.club = label;
            p.prevRank = level;
            p.prevGroup = g + 1;
        }
    }
    return true;
}

// Seats the groups one after another, then builds the taken-over rounds one at a time: the games
// inside the groups first, open games up to the full round, and last the pairings of those left
// over. Relies on Draw having emptied m_games and m_takenOverRounds.
bool CSwitzerFieldPreview::DrawTakenOver()
{
    const QList<GroupData>& groups = *m_groupList;
    const QString word = zor::LoadString(IDS_PREVIEW_GROUP_WORD);
    QList<int> base, count;
    int at = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const int c = swissPreviewQualifiers(groups.at(g), m_loserIndex);
        // Holds how many positions lie before the group, so base plus the 1-based place in the
        // group is the 1-based position. Groups of 3 and 2 give bases 0 and 3, and the second of
        // group 2 is position 5.
        base.append(at);
        count.append(c);
        for (int r = 1; r <= c && at < GetPosCount(); ++r, ++at) {
            FieldElem& p = m_positions[at];
            p.participant = p.position;
            p.prevRank = r;
            p.prevGroup = g + 1;
            p.club = zor::FormatString(IDS_PREVIEW_RANK_IN_GROUP, r, word, g + 1);
        }
        // The group with the most rounds decides how many are taken over; a single qualifier
        // brings no game.
        if (c > 1)
            m_takenOverRounds = qMax(m_takenOverRounds, zor::swiss::RoundRobinRounds(c));
    }
    const int slotCount = GetPosCount() / 2;
    QSet<int> satOut;
    // Compares both orders of the sides. Open games hold 0 and positions start at 1, so an open
    // game does not match.
    auto played = [&](int a, int b) {
        for (const PreviewGame& m : std::as_const(m_games))
            if ((m.posA == a && m.posB == b) || (m.posA == b && m.posB == a))
                return true;
        return false;
    };
    for (int r = 1; r <= m_takenOverRounds; ++r) {
        const int firstOfRound = int(m_games.size());
        int num = 0;
        QSet<int> busy;
        for (int g = 0; g < groups.size(); ++g) {
            CMatchSequArray order;
            if (count.at(g) >= 2)
                CGrpMatchSequence::MatchSequence(count.at(g), order);
            bool any = false;
            for (const MatchSequ& s : std::as_const(order)) {
                // A place beyond the group's count has to be skipped, since adding the base would
                // make it a position of the next group.
                if (s.round != r || s.posA > count.at(g) || s.posB > count.at(g))
                    continue;
                any = true;
                const int a = base.at(g) + s.posA, b = base.at(g) + s.posB;
                m_games.append({r, ++num, a, b});
                busy << a << b;
            }
            // A group that has no game in this round still holds count / 2 match numbers, so the
            // games of the groups after it start behind them.
            if (!any)
                for (int i = 0; i < count.at(g) / 2; ++i)
                    m_games.append({r, ++num, 0, 0});
        }
        // Odd groups leave slots over: two groups of 3 give one game each, and the third slot is
        // opened here for the two who sit out.
        while (num < slotCount)
            m_games.append({r, ++num, 0, 0});
        // Positions without a game in this round, by group.
        QList<int> left;
        QHash<int, int> leftOfGroup;
        for (int p = 1; p <= m_qualifiers; ++p)
            if (!busy.contains(p)) {
                left.append(p);
                ++leftOfGroup[int(m_positions.at(p - 1).prevGroup)];
            }
        // With an odd number left, one has to sit out; the candidates come from the groups with
        // the most positions left.
        if (left.size() % 2) {
            int most = 0;
            for (int c : std::as_const(leftOfGroup))
                most = qMax(most, c);
            QList<int> candidates;
            for (int p : std::as_const(left))
                if (leftOfGroup.value(int(m_positions.at(p - 1).prevGroup)) == most)
                    candidates.append(p);
            const int c = int(candidates.size());
            const int phase = r % 3;  // 1: middle upwards, 2: last downwards, 0: first upwards
            // With 5 candidates the search starts at index 2 in round 1, at 4 in round 2 and at 0
            // in round 3.
            int i = phase == 1 ? c / 2 : phase == 2 ? c - 1 : 0;
            int chosen = -1;
            for (int step = 0; step < c; ++step) {
                const int cand = candidates.at(i);
                // Set before the test, so when all candidates have sat out before, the last one
                // visited is taken.
                chosen = cand;
                if (!satOut.contains(cand))
                    break;
                if (phase == 2)
                    i = (i - 1 + c) % c;
                else
                    i = (i + 1) % c;
            }
            satOut.insert(chosen);
            left.removeOne(chosen);
        }
        // Groups with more positions left come first, then the better rank; the stable sort keeps
        // position order among equals.
        std::stable_sort(left.begin(), left.end(), [&](int a, int b) {
            const int ca = leftOfGroup.value(int(m_positions.at(a - 1).prevGroup));
            const int cb = leftOfGroup.value(int(m_positions.at(b - 1).prevGroup));
            if (ca != cb)
                return ca > cb;
            return m_positions.at(a - 1).prevRank < m_positions.at(b - 1).prevRank;
        });
        for (int m = firstOfRound; m < m_games.size() && left.size() >= 2; ++m) {
            PreviewGame& game = m_games[m];
            if (game.posA != 0)
                continue;
            const int a = left.first();
            for (int j = 1; j < left.size(); ++j) {
                // Takes the first opponent not met so far. When there is none, the slot stays open
                // with position 0.
                if (!played(a, left.at(j))) {
                    game.posA = a;
                    game.posB = left.at(j);
                    // The later index goes first; removing the front would shift j.
                    left.removeAt(j);
                    left.removeFirst();
                    break;
                }
            }
        }
    }
    // The pairing above knows just the games laid out so far, and a group's own game can follow in
    // a later round. So the complete games are compared once more, and a repeat fails the draw.
    for (int i = 0; i < m_games.size(); ++i) {
        const PreviewGame& x = m_games.at(i);
        if (!x.posA || !x.posB)
            continue;
        for (int j = 0; j < i; ++j) {
            const PreviewGame& y = m_games.at(j);
            if ((y.posA == x.posA && y.posB == x.posB) || (y.posA == x.posB && y.posB == x.posA)) {
                AfxMessageBox(zor::FormatString(IDS_SWISS_REPEATED, LabelAt(x.posA - 1), LabelAt(x.posB - 1), y.round),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
    }
    return true;
}

QString CSwitzerFieldPreview::LabelAt(int index) const
{
    if (index < 0 || index >= GetPosCount() || m_positions.at(index).participant <= 0)
        return zor::LoadString(IDS_PREVIEW_EMPTY);
    return m_positions.at(index).club;
}

bool CSwitzerFieldPreview::FillList(IDrawList* list)
{
    if (!list)
        return false;
    list->RemoveAllItems();
    for (int i = 0; i < GetPosCount(); ++i) {
        const int row = list->InsertItem(i, QString::number(m_positions.at(i).position));
        list->SetItemText(row, 1, LabelAt(i));
    }
    return true;
}

void CSwitzerFieldPreview::InitWinTexts()
{
    const int n = (m_qualifiers + 1) / 2 * 2;
    // Before round 1 each side has 0 wins. The bound of 99 is lowered by ComputeWinTexts as soon
    // as a block turns uncertain.
    m_winTexts.clear();
    for (int i = 0; i < n; ++i)
        m_winTexts << QStringLiteral("0");
    m_textRound = 1;
    m_lastTextRound = 99;
}

bool CSwitzerFieldPreview::ComputeWinTexts(int round)
{
    if (round > m_lastTextRound)
        return false;
    // The texts of past rounds are not kept, so an earlier round is computed again from the start.
    if (round < m_textRound)
        InitWinTexts();
    const int n = int(m_winTexts.size());
    // Each step splits the blocks of equal texts. Eight sides go from eight 0s to 1 1 1 1 0 0 0 0
    // and then to 2 2 1 1 1 1 0 0.
    for (int r = m_textRound; r < round && r < m_lastTextRound; ++r) {
        QStringList next = m_winTexts;
        bool uncertain = false;
        for (int start = 0; start < n;) {
            int end = start;
            while (end < n && m_winTexts.at(end) == m_winTexts.at(start))
                ++end;
            const int size = end - start;
            int old = 0;
            swissPreviewIsNumber(m_winTexts.at(start), &old);
            const int half = size == n ? (size + 1) / 2 : size / 2;
            for (int i = start; i < start + half; ++i)
                next[i] = QString::number(old + 1);
            const QString either = zor::FormatString(IDS_PREVIEW_WINS_OR, m_winTexts.at(start), old + 1);
            // The middle side of an odd block may win or lose: 1 1 1 becomes 2, "1 oder 2", 1.
            if (size % 2 && size != n) {
                next[start + half] = either;
                uncertain = true;
            } else if (uncertain && size >= 2) {
                // Once a block above was odd, the two middle sides of an even block are uncertain
                // too; the flag holds for the rest of the round.
                next[start + half] = either;
                next[start + half - 1] = either;
            }
            start = end;
        }
        m_winTexts = next;
        // An uncertain text cannot be split further, so the round that follows is the last one
        // described.
        if (uncertain)
            m_lastTextRound = r + 1;
    }
    m_textRound = round;
    return true;
}

bool CSwitzerFieldPreview::GetMatchTexts(int round, int game, QString& textA, QString& textB)
{
    const QString word = DrawnWord();
    const QString generic = zor::FormatString(IDS_PREVIEW_SIDE, word);
    if (m_takeOverPreview && round <= m_takenOverRounds) {
        textA = textB = generic;
        for (const PreviewGame& g : std::as_const(m_games)) {
            if (g.round != round || g.matchNum != game)
                continue;
            // An open game keeps the general wording and still counts as one to be played.
            if (g.posA <= 0 || g.posB <= 0 || g.posA > GetPosCount() || g.posB > GetPosCount())
                return true;
            textA = LabelAt(g.posA - 1);
            textB = LabelAt(g.posB - 1);
            // Two sides from one group have already met there; sides from different groups have
            // not.
            return m_positions.at(g.posA - 1).prevGroup != m_positions.at(g.posB - 1).prevGroup;
        }
        return true;
    }
    if (round <= 1) {
        // Game 3 takes indexes 4 and 5.
        textA = LabelAt(2 * game - 2);
        textB = LabelAt(2 * game - 1);
        return true;
    }
    if (!ComputeWinTexts(round)) {
        textA = textB = generic;
        return true;
    }
    auto side = [&](int index) {
        if (index < 0 || index >= m_winTexts.size())
            return generic;
        const QString& w = m_winTexts.at(index);
        if (w == QLatin1String("0"))
            return zor::FormatString(IDS_PREVIEW_SIDE_NO_WIN, word);
        // A text such as "0 oder 1" contains a 0 and takes the same wording as "1".
        if (w == QLatin1String("1") || w.contains(QLatin1Char('0')))
            return zor::FormatString(IDS_PREVIEW_SIDE_ONE_WIN, word, w);
        return zor::FormatString(IDS_PREVIEW_SIDE_WINS, word, w);
    };
    textA = side(2 * game - 2);
    textB = side(2 * game - 1);
    return true;
}
