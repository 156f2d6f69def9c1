/*
 * Shows how a KO draw will look before its players are known, by filling the positions with texts
 * such as a group rank or the loser of a game. For a main draw, SetGroupList counts the
 * qualifiers, creates the positions, puts the top players in and lets Draw label the rest. The
 * texts can then be read as a list or a dump, and PlaceGroupQualifiers can use the labelled draw
 * to adjust the group sizes. For a placement bracket, LoadSubCompetition takes the positions of
 * the feeding draw and replaces them with labels naming the games whose losers arrive. Both ways
 * work on m_positions, where a positive participant is just a mark for a taken position.
 */
#include "drawfields/KoFieldPreview.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupDivision.h"
#include "drawfields/GroupQualifiers.h"

#include "document/ZorDoc.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "foundation/util/Registry.h"
#include "stringids/drawprev.h"

#include <QRegularExpression>

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

// Rank 1 of the losers is worded as the best losers of the groups, and ranks without a text of
// their own are formatted with their number.
QString zor::preview::RankWord(int f, bool losers)
{
    if (losers) {
        switch (f) {
        case 1: return zor::LoadString(IDS_PREVIEW_BEST_LOSERS);
        case 2: return zor::LoadString(IDS_PREVIEW_LOSER_2);
        case 3: return zor::LoadString(IDS_PREVIEW_LOSER_3);
        case 4: return zor::LoadString(IDS_PREVIEW_LOSER_4);
        default: return zor::FormatString(IDS_PREVIEW_LOSER_N, f);
        }
    }
    switch (f) {
    case 1: return zor::LoadString(IDS_PREVIEW_GROUP_WINNER);
    case 2: return zor::LoadString(IDS_PREVIEW_RANK_2);
    case 3: return zor::LoadString(IDS_PREVIEW_RANK_3);
    case 4: return zor::LoadString(IDS_PREVIEW_RANK_4);
    case 5: return zor::LoadString(IDS_PREVIEW_RANK_5);
    case 6: return zor::LoadString(IDS_PREVIEW_RANK_6);
    default: return zor::FormatString(IDS_PREVIEW_RANK_N, f);
    }
}

namespace {

// Qualifiers of a group record for the stage: winners (-1) or one loser list.
int koPreviewQualifiers(const GroupData& g, int loserIndex)
{
    // A negative index selects the winners. There are three loser lists, so an index of 3 or more
    // yields no qualifiers.
    if (loserIndex < 0)
        return g.winners;
    return loserIndex < 3 ? g.losers[loserIndex] : 0;
}

}  // namespace

CKoFieldPreview::CKoFieldPreview(CZorDoc* doc) : CKoField(doc)
{}

// Entry point for a main draw. The list is kept by pointer, not copied: it must outlive its use
// here, and PlaceGroupQualifiers later changes the sizes in the caller's groups.
bool CKoFieldPreview::SetGroupList(QList<GroupData>* groups, int loserIndex)
{
    if (!groups)
        return false;
    m_groupList = groups;
    m_loserIndex = loserIndex;
    int entrants = 0;
    for (const GroupData& g : std::as_const(*groups))
        entrants += koPreviewQualifiers(g, loserIndex);
    // Top players join the stage that plays for place 1. With a rank offset they are neither
    // counted nor placed.
    const bool winnersStage = m_rankOffset == 0;
    if (winnersStage)
        entrants += int(m_topPlayerCount);
    m_entrants = entrants;
    if (!CreatePreviewPositions(entrants))
        return false;
    if (m_topPlayerCount > 0 && winnersStage)
        PlaceTopPlayers(int(m_topPlayerCount));
    return Draw(entrants, loserIndex);
}

bool CKoFieldPreview::CreatePreviewPositions(int n)
{
    // The preview never writes into the draw view's list.
    IDrawList* list = m_pPosList;
    // MakePositions works on the member, so it is taken away for the duration of the call and put
    // back whatever the result.
    m_pPosList = nullptr;
    const bool made = MakePositions(n);
    m_pPosList = list;
    return made;
}

void CKoFieldPreview::Label(int index, const QString& text, long rank, long group)
{
    FieldElem& p = m_positions[index];
    p.participant = p.position;
    p.club = text;
    p.prevRank = rank;
    p.prevGroup = group;
}

// Empties the whole draw first, so it has to run before Draw adds the qualifiers. The club text 0
// marks a position without a label.
bool CKoFieldPreview::PlaceTopPlayers(int count)
{
    for (FieldElem& p : m_positions) {
        p.participant = kEmpty;
        p.club = QStringLiteral("0");
    }
    const int size = GetPosCount();
    for (int k = 0; k < count; ++k) {
        const int pos = GetSeedPosition(k, size);
        if (pos < 0 || pos >= size)
            break;
        // Top players get group 0, which keeps them out of the labels that PlaceGroupQualifiers
        // collects.
        Label(pos,
              m_regardTTR ? zor::FormatString(IDS_PREVIEW_TOP_PLAYER_N, k + 1)
                          : zor::LoadString(IDS_PREVIEW_TOP_PLAYER),
              k + 1, 0);
    }
    return true;
}

// Labels the positions left free by the top players, in one of two ways depending on the stored
// setting. Here a is the total of entrants including the top players, and the difference to the
// size gives the byes.
bool CKoFieldPreview::Draw(int a, int loserIndex)
{
    const int size = GetPosCount();
    int occupied = 0;
    for (const FieldElem& p : std::as_const(m_positions))
        if (p.participant > 0)
            ++occupied;
    QList<int> counts;
    if (m_groupList)
        for (const GroupData& g : std::as_const(*m_groupList))
            counts.append(koPreviewQualifiers(g, loserIndex));
    const int groups = int(counts.size());
    const bool losers = m_rankOffset > 0;
    CRegistry reg;
    const int mode = int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeFinalKO"), 0));

    if (mode == kModeByGroupRanks) {
        // The way FillFromPreviousStage fills a bracket by group ranks.
        for (FieldElem& p : m_positions)
            if (p.participant == kEmpty)
                p.participant = kLocked;
        const QString word = zor::LoadString(IDS_PREVIEW_GROUP_WORD);
        long shown = 1;
        // A loser stage begins at a later group rank. With a rank offset of 8, no top players and
        // 4 groups, the first rank shown is 1 + 8 / 4 = 3.
        if (groups > 0 && m_rankOffset > m_topPlayerCount)
            shown += (m_rankOffset - m_topPlayerCount) / groups;
        int labelled = occupied;
        int seed = occupied;
        // j is the rank within the qualifiers of this stage, shown the rank in the text. Groups
        // that send fewer than j are passed over, and the loop ends when no group is left for j.
        for (int j = 1; labelled < occupied + a && groups > 0; ++j, ++shown) {
            bool any = false;
            for (int g = 0; g < groups; ++g) {
                if (counts[g] < j)
                    continue;
                any = true;
                // First release one seed position per group sending this rank, then place the
                // labels. The locked remainder keeps the search below within those positions.
                const int pos = GetSeedPosition(seed, size);
                if (pos >= 0 && pos < size) {
                    ++seed;
                    if (m_positions[pos].participant == kLocked)
                        m_positions[pos].participant = kEmpty;
                }
            }
            if (!any)
                break;
            const int i = j - 1;
            int scan = -1;
            for (int g = 0; g < groups; ++g) {
                if (counts[g] < j)
                    continue;
                if (i > 7)
                    continue;  // ranks above 8 stay unlabelled
                const int found = FindEmptyInQuarter(i, scan, size);
                if (found < 0) {
                    ClearCodes();
                    return false;
                }
                Label(found, zor::FormatString(IDS_PREVIEW_RANK_IN_GROUP, int(shown), word, g + 1), shown, g + 1);
                ++labelled;
                scan = found;
            }
        }
        ClearCodes();
        return true;
    }

    // By the seeding table: byes next to the seeds, then the winners (or
    // best losers) in blocks, then one slot per group and further rank.
    int jokers = size - a;
    // The byes are placed before the labels, so that nextEmptySeed passes over their positions.
    if (jokers > 0) {
        int free = CountEmptyPositions(0, 0);
        PlaceSeededPlayers(false, jokers, free, 0, 0);
    }
    const QString firstWord = zor::preview::RankWord(1, losers);
    int seed = occupied;
    int labelled = occupied;
    int running = 0;
    // Returns the next free position in seeding order, or -1 when there is none. seed moves on
    // across calls, so no position is tried twice.
    auto nextEmptySeed = [&]() -> int {
        for (; seed < size; ++seed) {
            const int pos = GetSeedPosition(seed, size);
            if (pos < 0 || pos >= size)
                return -1;
            if (m_positions[pos].participant == kEmpty) {
                ++seed;
                return pos;
            }
        }
        return -1;
    };
    int number = 0;
    for (int g = 0; g < groups; ++g) {
        if (counts[g] < 1)
            continue;
        ++number;
        const int pos = nextEmptySeed();
        if (pos < 0)
            return false;
        QString text;
        // The first two winners are named singly, the others by blocks that double in size: 3 to
        // 4, 5 to 8, 9 to 16. Number 6 falls into 5 to 8; with 7 groups sending a winner, the
        // block is cut to 5 to 7.
        if (number <= 2) {
            text = zor::FormatString(IDS_PREVIEW_RANK_ONE, number, firstWord);
        } else {
            int blockFirst = 3, blockLast = 4;
            while (number > blockLast) {
                blockFirst = blockLast + 1;
                blockLast *= 2;
            }
            int winners = 0;
            for (int c : std::as_const(counts))
                if (c >= 1)
                    ++winners;
            blockLast = qMin(blockLast, winners);
            if (blockLast == blockFirst)
                text = zor::FormatString(IDS_PREVIEW_RANK_ONE, blockFirst, firstWord);
            else if (blockLast == blockFirst + 1)
                text = zor::FormatString(IDS_PREVIEW_RANK_TWO, blockFirst, blockLast, firstWord);
            else
                text = zor::FormatString(IDS_PREVIEW_RANK_RANGE, blockFirst, blockLast, firstWord);
        }
        // The running number takes the place of the group number here. It still rises in group
        // order, which PlaceGroupQualifiers needs for sorting.
        Label(pos, text, 1, ++running);
        ++labelled;
    }
    // After the first ranks come all second ranks in group order, then the third, and so on until
    // every entrant has a label.
    for (int f = 2; f <= 10 && labelled < a; ++f) {
        const QString word = zor::preview::RankWord(f, losers);
        for (int g = 0; g < groups && labelled < a; ++g) {
            if (counts[g] < f)
                continue;
            const int pos = nextEmptySeed();
            if (pos < 0)
                return false;
            Label(pos, word, f, ++running);
            ++labelled;
        }
    }
    ClearCodes();
    return true;
}

QString CKoFieldPreview::LabelAt(int index) const
{
    const FieldElem& p = m_positions.at(index);
    if (p.participant <= 0 || p.club == QLatin1String("0"))
        return zor::LoadString(IDS_PREVIEW_EMPTY);
    return p.club;
}

// Replaces the rows of the given list with one row per position, the number in the first column
// and the label in the second. Without a list it returns false.
bool CKoFieldPreview::FillList(IDrawList* list)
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

QStringList CKoFieldPreview::DumpPositions()
{
    QStringList texts;
    for (int i = 0; i < GetPosCount(); ++i)
        texts << LabelAt(i);
    return texts;
}

// Makes groups larger if their qualifier of the deciding rank meets a bye, and others smaller in
// return. It needs the labels from Draw and writes the new sizes straight into the caller's group
// list.
bool CKoFieldPreview::PlaceGroupQualifiers()
{
    if (!m_groupList)
        return false;
    QList<GroupData>& list = *m_groupList;
    const int n = int(list.size());
    if (n == 0)
        return true;
    const int size = GetPosCount();
    int jokers = size - m_entrants;
    int r = 1;
    // Finds the rank at which the byes run out. With 4 groups and 6 byes, the first rank uses up
    // 4, so r becomes 2 and 2 byes remain for the second ranks.
    while (jokers > n) {
        jokers -= n;
        ++r;
    }
    QList<GroupData> classes;
    CGroupDivision::SummarizeGroupSizes(classes, list);
    if (classes.isEmpty())
        return true;
    // The sizes are read before the groups are changed and stay fixed below. With a single class,
    // second equals largest.
    const int largest = classes.first().size;
    const int largeCount = classes.first().count;
    const int second = classes.size() > 1 ? classes.at(1).size : largest;
    // Labels of rank r run in group order over the groups sending one.
    QList<int> ofRank;
    for (int i = 0; i < GetPosCount(); ++i) {
        const FieldElem& p = m_positions.at(i);
        if (p.participant > 0 && p.prevRank == r && p.prevGroup > 0)
            ofRank.append(i);
    }
    std::sort(ofRank.begin(), ofRank.end(),
              [&](int a, int b) { return m_positions.at(a).prevGroup < m_positions.at(b).prevGroup; });
    auto slotOf = [&](int g) -> int {
        if (koPreviewQualifiers(list.at(g), m_loserIndex) < r)
            return -1;
        // The labels cover just the groups that send rank r, so the index counts those before g.
        // If the second of three groups sends none, the third group has index 1.
        int index = 0;
        for (int h = 0; h < g; ++h)
            if (koPreviewQualifiers(list.at(h), m_loserIndex) >= r)
                ++index;
        return index < ofRank.size() ? ofRank.at(index) : -1;
    };
    auto meetsBye = [&](int g) {
        const int i = slotOf(g);
        if (i < 0)
            return false;
        // Flipping the lowest bit gives the opponent in the first round: 0 and 1 meet, as do 6 and
        // 7.
        const int other = i ^ 1;
        return other < size && m_positions.at(other).participant <= 0;
    };
    QList<int> order;
    for (int k = 0; k < n; ++k)
        order.append(CGroupQualifiers::GetQualifierPosition(k, n));
    QList<int> enlarged;
    int found = 0;
    // Runs through the groups from the last in qualifier order. A group that is already large also
    // uses up a bye and counts towards largeCount, so no more groups are picked than there were
    // large ones.
    for (int k = n - 1; k >= 0 && jokers > 0 && found < largeCount; --k) {
        const int g = order.at(k);
        if (g < 0 || g >= n || !meetsBye(g))
            continue;
        ++found;
        --jokers;
        if (list[g].size < largest) {
            list[g].size = largest;
            enlarged.append(g);
        }
    }
    // For each group enlarged, at most one other gives up its larger size. Groups just enlarged
    // and those meeting a bye are spared.
    for (int e = 0; e < enlarged.size(); ++e) {
        for (int k = 0; k < n; ++k) {
            const int g = order.at(k);
            if (g < 0 || g >= n || enlarged.contains(g))
                continue;
            if (list[g].size > second && !meetsBye(g)) {
                list[g].size = second;
                break;
            }
        }
    }
    return true;
}

// --- Placement brackets ------------------------------------------------------------------

CSubKoFieldPreview::CSubKoFieldPreview(CZorDoc* doc) : CKoFieldPreview(doc)
{}

// Takes the first word of the name if it starts with a number above zero, so a name beginning with
// 5-8 gives (5-8). A name without a leading number, such as a plain word, gives an empty label.
QString CSubKoFieldPreview::LabelOfName(const QString& name)
{
    const QString lead = name.section(QLatin1Char(' '), 0, 0);
    static const QRegularExpression number(QStringLiteral("^([1-9][0-9]*)"));
    if (!number.match(lead).hasMatch())
        return QString();
    return QStringLiteral("(") + lead + QStringLiteral(")");
}

// Returns the number of the feeding game whose loser takes the 1-based slot, or 0 if none is
// linked. Slots 3 and 4 both belong to game 2. The links are read from the stored games, so the
// bracket must have been written before.
int CSubKoFieldPreview::FindLooserMatch(long subComp, int slot)
{
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And Round = 1 And MatchNum = %2")
                         .arg(QString::number(subComp), QString::number((slot + 1) / 2)));
    if (games.IsEOF())
        return 0;
    const long target = games.m_ID;
    games.Close();
    OpenWhere(games, QStringLiteral("LooserMatchID = %1").arg(target), QStringLiteral("MatchNum"));
    if (games.IsEOF())
        return 0;
    // Of the games linked to the target, in order of their number, the first belongs to the odd
    // slot and the last to the even one.
    if (slot % 2 == 0) {
        int last = games.m_MatchNum;
        for (; !games.IsEOF(); games.MoveNext())
            last = games.m_MatchNum;
        return last;
    }
    return games.m_MatchNum;
}

void CSubKoFieldPreview::ReduceToSize(int size)
{
    // Halves the list as long as the half still holds size positions: with size = 4, a list of 8
    // is reduced once and a list of 4 stays. An entrant facing a joker moves up.
    while (GetPosCount() / 2 >= size && GetPosCount() >= 2) {
        QList<FieldElem> next;
        for (int i = 0; i + 1 < GetPosCount(); i += 2) {
            const FieldElem& a = m_positions.at(i);
            const FieldElem& b = m_positions.at(i + 1);
            FieldElem e;
            if (a.participant == kJoker && b.participant != kJoker)
                e = b;
            else if (b.participant == kJoker && a.participant != kJoker)
                e = a;
            else
                e.participant = kJoker;
            next.append(e);
        }
        // The pairs were merged, so the positions are numbered again from 1.
        for (int i = 0; i < next.size(); ++i)
            next[i].position = i + 1;
        m_positions = next;
    }
}

// Builds the labels of one placement bracket from its row and the positions of the feeding draw.
// Returns false if the row or that of its feeder is not found.
bool CSubKoFieldPreview::LoadSubCompetition(long subComp, const QList<FieldElem>& feeding)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return false;
    m_label = LabelOfName(sub.m_Name);
    const int firstPlace = int(ValueOf(sub, sub.m_FirstPlace));
    const int fieldSize = int(ValueOf(sub, sub.m_FieldSize));
    const int bracket = CKoFieldSize::GetKoFieldSize(int(ValueOf(sub, sub.m_ParticipCnt)));
    const long feeder = ValueOf(sub, sub.m_RefSubCompID);
    sub.Close();

    // GetPlacementJokers works on m_positions, so the feeding draw is put there for the time
    // being, with empty positions turned into jokers. The bracket's own list replaces it at the
    // end.
    m_positions = feeding;
    for (FieldElem& p : m_positions) {
        if (p.participant == kEmpty) {
            p.participant = kJoker;
            p.club = QStringLiteral("0");
        } else if (p.club == QLatin1String("0")) {
            p.club.clear();
        }
    }
    OpenWhere(sub, IdCriteria(feeder));
    if (sub.IsEOF())
        return false;
    const int feedingSize = GetPosCount();
    int round = 1;
    // Looks for the feeding round with no more games than the field size. With 16 positions and a
    // field size of 4, round 1 has 8 games and round 2 has 4, so the quarterfinal is named.
    while (fieldSize > 0 && (feedingSize >> round) > fieldSize)
        ++round;
    QString roundText = GetRoundName(round, feedingSize);
    const QString feederLabel = LabelOfName(sub.m_Name);
    if (!feederLabel.isEmpty())
        roundText = feederLabel + QLatin1Char(' ') + roundText;
    sub.Close();

    const QList<long> entries = GetPlacementJokers(firstPlace);
    QList<FieldElem> placeList;
    for (int i = 0; i < entries.size(); ++i) {
        FieldElem e;
        e.position = i + 1;
        if (entries.at(i) == kJoker) {
            e.participant = kJoker;
        } else {
            // Again just a number above zero to mark the slot as taken; the text names the feeding
            // round and game.
            e.participant = i + 1;
            QString text = zor::FormatString(IDS_PREVIEW_LOSER_OF_GAME, roundText, FindLooserMatch(subComp, i + 1));
            static const QRegularExpression ends(QStringLiteral("^[<> ]+|[<> ]+$"));
            e.club = text.remove(ends);
        }
        placeList.append(e);
    }
    m_positions = placeList;
    // Comes last, because FindLooserMatch needs the slot numbers as they were before the list is
    // halved.
    ReduceToSize(bracket);
    return true;
}
