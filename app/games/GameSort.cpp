/*
 * Orders and searches the rows of the game lists by their cell texts, and compares games by their
 * database fields. CompareGames walks the entries of a SortInfo, which SetDefaultSortOrder can
 * fill, and lets CompareGameCells judge each column until one differs. CompareSetOrder is a
 * separate path: it takes keys from ReadSetOrderKey and has to repeat the order of the list's
 * query term by term. FindNextRow runs MatchesSearch over the rows, and CSearchHistory keeps
 * search texts.
 */
#include "games/GameSort.h"

#include "games/GameColumns.h"

#include "foundation/sets/MatchesExSet.h"

#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "strings/Collation.h"
#include "stringids/games.h"

namespace gamelist {

namespace {

int signOfGame(long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int collateGame(int d, const QString& t1, const QString& t2)
{
    return d * signOfGame(zor::CollateNoCase(t1, t2));
}

// The two numbers around the ':' of "x : y".
void scoreParts(const QString& text, long& x, long& y)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    x = listsort::ToInt(colon < 0 ? text : text.left(colon));
    y = colon < 0 ? 0 : listsort::ToInt(text.mid(colon + 1));
}

// The number after the group word, as the C library reads it.
long numberAfterGroup(const QString& text, const QString& word)
{
    return listsort::ToInt(text.mid(word.size()));
}

}  // namespace

// The complement is used rather than a minus sign so that column 0 can be descending too: ~0 is
// -1, and ~(-1) is 0 again.
int GetSortColumn(int entry)
{
    return entry < 0 ? ~entry : entry;
}

int GetSortDirection(int entry)
{
    return entry < 0 ? -1 : 1;
}

bool IsSortEntryInverse(int entry)
{
    return entry < 0;
}

int MakeSortEntry(int column, bool inverse)
{
    return inverse ? ~column : column;
}

int CompareGameCells(int form, int c, int d, const QString& t1, const QString& t2, bool commonNames,
                     const ISortRows& rows, quintptr a, quintptr b)
{
    if (c == ColTable1 || c == ColTable2 || c == ColMatchNum)
        return d * signOfGame(listsort::ToInt(t1) - listsort::ToInt(t2));
    if (c == ColRound) {
        // Rounds without a leading number (H1, T2, F1) come after the numbered ones.
        const long k1 = listsort::ToInt(t1), k2 = listsort::ToInt(t2);
        if (k1 >= 1 && k2 >= 1)
            return d * signOfGame(k1 - k2);
        // With d 1 a numbered round such as 3 comes before H1; with d -1 the two change places.
        if (k1 >= 1)
            return -d;
        if (k2 >= 1)
            return d;
        return collateGame(d, t1, t2);
    }
    if (form == listview::form::FinishedGames && c >= ColResult && !t1.isEmpty() && !t2.isEmpty()) {
        // The larger margin first, then the larger first number.
        long x1, y1, x2, y2;
        scoreParts(t1, x1, y1);
        scoreParts(t2, x2, y2);
        // A negative v puts the first row ahead: 3 : 0 against 3 : 1 gives 2 - 3 = -1. For equal
        // margins, as in 4 : 2 against 3 : 1, x2 - x1 = -1 puts 4 : 2 ahead.
        long v = (x2 - y2) - (x1 - y1);
        if (v == 0)
            v = x1 == x2 ? y1 - y2 : x2 - x1;
        return d * signOfGame(v);
    }
    if (c == ColGroup) {
        const QString word = zor::LoadString(IDS_GL_GROUP_WORD);
        if (t1.startsWith(word) && t2.startsWith(word))
            return d * signOfGame(numberAfterGroup(t1, word) - numberAfterGroup(t2, word));
        return collateGame(d, t1, t2);
    }
    if (c == ColStartTime) {
        if (t1.isEmpty() && t2.isEmpty())
            return 0;
        if (t2.isEmpty())
            return -d;
        if (t1.isEmpty())
            return d;
        const COleDateTime v1 = rows.ParseStartTime(t1);
        const COleDateTime v2 = rows.ParseStartTime(t2);
        if (v1.GetStatus() != COleDateTime::valid || v2.GetStatus() != COleDateTime::valid)
            return 0;
        return v1 < v2 ? -d : (v2 < v1 ? d : 0);
    }
    if (c == ColCompetition && commonNames) {
        const int r = collateGame(d, rows.CommonCompName(t1), rows.CommonCompName(t2));
        if (r != 0)
            return r;
        // Only the entry's direction d is left out for differing stages. CompareGames still
        // multiplies by info->direction, so turning the whole list turns the stages as well.
        const long stage1 = rows.Param(a, 0), stage2 = rows.Param(b, 0);
        if (stage1 == stage2)
            return d * signOfGame(rows.Param(a, 1) - rows.Param(b, 1));
        // Stages keep their order whatever the direction of the entry.
        return signOfGame(stage1 - stage2);
    }
    return collateGame(d, t1, t2);
}

int CompareGames(quintptr a, quintptr b, const SortInfo* info, const ISortRows* rows, bool commonNames)
{
    // These returns come before info->direction is applied, so a row without item data stays
    // behind the others in a reversed list too.
    if (a == 0)
        return 1;
    if (b == 0)
        return -1;
    if (!info || !rows)
        return 0;
    for (int entry : info->entries) {
        const int column = GetSortColumn(entry);
        // Entries name logical columns, but cell texts are fetched by position in the list. A
        // column without a position drops out of the comparison.
        const int listColumn = info->GetVisibleColumn(column);
        if (listColumn < 0)
            continue;
        const int r = CompareGameCells(info->form, column, GetSortDirection(entry), rows->CellText(a, listColumn),
                                       rows->CellText(b, listColumn), commonNames, *rows, a, b) *
                      info->direction;
        if (r != 0)
            return r;
    }
    return 0;
}

void SetDefaultSortOrder(SortInfo& info, int form, int c)
{
    info.direction = 1;
    info.entries.clear();
    info.entries << c;
    switch (c) {
    case ColCompetition: info.entries << ColGroup << ColRound << ColMatchNum; break;
    case ColGroup: info.entries << ColCompetition << ColRound << ColMatchNum; break;
    case ColRound: info.entries << ColCompetition << ColGroup << ColMatchNum; break;
    case ColMatchNum: info.entries << ColCompetition << ColGroup << ColRound; break;
    case ColSide1:
    case ColSide2: info.entries << ColCompetition << ColGroup << ColRound << ColMatchNum; break;
    case ColStartTime: info.entries << ColTable1 << ColTable2; break;
    default: break;
    }
    if (form == listview::form::CallGames && c >= ColCallable) {
        // Sorting by ColPrinted thus gives ColPrinted, ColCallable descending, then competition,
        // group and round.
        if (c == ColPrinted)
            info.entries << MakeSortEntry(ColCallable, true);
        info.entries << ColCompetition << ColGroup << ColRound;
    }
    // The primary column may be a set column and then appears twice; its second turn can only find
    // the tie its first turn left.
    if (form == listview::form::FinishedGames && c >= ColResult)
        for (int s = ColSet1; s <= ColSet7; ++s)
            info.entries << s;
}

bool MatchesSearch(const SearchCells& cells, const SearchTexts& texts)
{
    const QString player = texts.player.toLower();
    const QString competition = texts.competition.toLower();
    const QString group = texts.group.toLower();
    const QString round = texts.round.toLower();
    if (!player.isEmpty() && !cells.side1.toLower().contains(player) && !cells.side2.toLower().contains(player))
        return false;
    if (!competition.isEmpty() && !cells.competition.toLower().contains(competition))
        return false;
    if (!group.isEmpty()) {
        const QString cell = cells.group.toLower();
        const int at = cell.indexOf(group);
        if (at < 0)
            return false;
        // "1" must not find group 12: the number where the text occurs must be the one asked for.
        const long wanted = listsort::ToInt(group);
        // For "1" and a cell ending in 12, the cell text from the match on reads 12, which is not
        // 1. A search text without a leading number gives 0 and only has to occur.
        if (wanted > 0 && listsort::ToInt(cell.mid(at)) != wanted)
            return false;
    }
    // The round must be equal as a whole: "1" finds neither 11 nor H1.
    if (!round.isEmpty() && cells.round.toLower() != round)
        return false;
    return true;
}

int FindNextRow(int current, int rowCount, const std::function<SearchCells(int)>& cellsOf, const SearchTexts& texts)
{
    // A current of -1 starts at row 0, and qMax does the same for anything lower. Cells are
    // fetched row by row, so none are read past the first match.
    for (int row = qMax(0, current + 1); row < rowCount; ++row)
        if (MatchesSearch(cellsOf(row), texts))
            return row;
    return -1;
}

void CSearchHistory::Add(const QString& text)
{
    if (text.isEmpty())
        return;
    // Removing has to come before prepending, or the new entry would be removed as well.
    m_entries.removeAll(text);
    m_entries.prepend(text);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

}  // namespace gamelist

namespace gamelist {

SetOrderKey ReadSetOrderKey(CMatchesExSet& s)
{
    // Null stays an empty optional here, whereas ReadGameRow turns a null m_FirstPlace into 1: the
    // set's order tells the two apart.
    auto opt = [&s](const auto& v) { return s.IsFieldNull(&v) ? std::optional<long>() : std::optional<long>(long(v)); };
    auto optInt = [&s](const short& v) { return s.IsFieldNull(&v) ? std::optional<int>() : std::optional<int>(v); };
    SetOrderKey k;
    k.id = opt(s.m_ID);
    k.priority = opt(s.m_Priority);
    k.table1 = opt(s.m_Table1);
    k.round = optInt(s.m_Round);
    k.matchNum = optInt(s.m_MatchNum);
    k.groupNum = optInt(s.m_GroupNum);
    k.firstPlace = optInt(s.m_FirstPlace);
    k.tourneyStage = optInt(s.m_TourneyStage);
    k.rankOffset = optInt(s.m_RankOffset);
    if (!s.IsFieldNull(&s.m_CommonName))
        k.commonName = s.m_CommonName;
    return k;
}

namespace {

// SQLite's ORDER BY term: NULL is the smallest value.
template <class T> int setOrderTerm(const std::optional<T>& a, const std::optional<T>& b)
{
    // With a value missing the flags decide: 0 for two nulls, -1 when only a is null, 1 when only
    // b is.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return *a < *b ? -1 : *b < *a ? 1 : 0;
}

int setOrderName(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return zor::CollateNoCase(*a, *b);
}

std::optional<int> setOrderSgn(const std::optional<int>& v)
{
    return v ? std::optional<int>(*v > 0 ? 1 : *v < 0 ? -1 : 0) : std::nullopt;
}

std::optional<int> setOrderAbs(const std::optional<int>& v)
{
    return v ? std::optional<int>(*v < 0 ? -*v : *v) : std::nullopt;
}

}  // namespace

int CompareSetOrder(ListKind kind, const SetOrderKey& a, const SetOrderKey& b, bool groupsFirst)
{
    // The terms of BaseSort(kind, groupsFirst), then the ID it ends with.
    int r = 0;
    // The first term that is not 0 settles r, and later ones leave it alone. desc negates the
    // term, which also moves nulls behind the values.
    auto asc = [&r](int c) { return r == 0 ? (r = c) : r; };
    auto desc = [&r](int c) { return r == 0 ? (r = -c) : r; };
    switch (kind) {
    case Callable:
        asc(setOrderName(a.commonName, b.commonName));
        asc(setOrderTerm(a.tourneyStage, b.tourneyStage));
        asc(setOrderTerm(a.rankOffset, b.rankOffset));
        asc(setOrderTerm(a.firstPlace, b.firstPlace));
        // With groupsFirst the group number decides before the round, and the same term further
        // down then finds only ties.
        if (groupsFirst)
            asc(setOrderTerm(a.groupNum, b.groupNum));
        // The sign goes before the size, so rounds sort as 1, 2, -1, -2. The Finished case turns
        // both terms round and gives -2, -1, 2, 1.
        desc(setOrderTerm(setOrderSgn(a.round), setOrderSgn(b.round)));
        asc(setOrderTerm(setOrderAbs(a.round), setOrderAbs(b.round)));
        asc(setOrderTerm(a.groupNum, b.groupNum));
        asc(setOrderTerm(a.matchNum, b.matchNum));
        break;
    case Current: asc(setOrderTerm(a.table1, b.table1)); break;
    case Finished:
        desc(setOrderTerm(a.priority, b.priority));
        asc(setOrderName(a.commonName, b.commonName));
        asc(setOrderTerm(a.tourneyStage, b.tourneyStage));
        asc(setOrderTerm(a.rankOffset, b.rankOffset));
        desc(setOrderTerm(a.groupNum, b.groupNum));
        desc(setOrderTerm(a.firstPlace, b.firstPlace));
        asc(setOrderTerm(setOrderSgn(a.round), setOrderSgn(b.round)));
        desc(setOrderTerm(setOrderAbs(a.round), setOrderAbs(b.round)));
        desc(setOrderTerm(a.matchNum, b.matchNum));
        break;
    }
    // The ID goes last so that games equal in every other term still have a fixed order; 0 is left
    // for equal IDs or two missing ones.
    asc(setOrderTerm(a.id, b.id));
    return r;
}

}  // namespace gamelist
