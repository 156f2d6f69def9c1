/*
 * Reads games from the database into plain rows, works out their headings, widths and page breaks,
 * and draws a page through a canvas. Measuring and drawing share their code: BreakPages and
 * DrawPage both take the headings from a CHeadingTracker, and ExtraHeights and the drawing both
 * break the sides with mlLinesOf. The page breaks therefore hold only if both get the same layout
 * and column c, with nameTenths settled first. Lengths are tenths of a millimetre, and y grows
 * downwards until it is negated for the canvas.
 */
#include "games/print/MatchListLayout.h"
#include "ResourceIds.h"
#include "games/print/MatchListLayout.h"

#include "competitions/CompEntries.h"
#include "document/ZorDoc.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/KoFieldSize.h"

#include "canvas/ReadableSizes.h"
#include "port/StringTable.h"
#include "printing/ColumnFit.h"
#include "printing/NameLines.h"
#include "stringids/listview.h"
#include "stringids/printlists.h"
#include "stringids/tournament.h"

namespace matchlists {

namespace pp = players::print;

namespace {

// Best of five where no listed competition says otherwise.
constexpr int kDefaultWinSets = 3;

// Font sizes of the lists, tenths of a point.
constexpr int kMlCompFont = 120;
constexpr int kMlGroupFont = 110;
constexpr int kMlNameFont = 90;
constexpr int kMlRestFont = 70;
constexpr int kMlRoundFont = 100;

// The double elimination's first final is titled without its numbering
// when no game follows it.
constexpr int kMlFirstFinal = 101;

// The second line of an individual result line.
constexpr int kMlRestOffset = 40;
// A side's further lines: its names', its bracket part's (7 point).
constexpr int kMlNameLine = 40;
constexpr int kMlRestLine = 30;

// The body's distance below the header.
constexpr int kMlBodyTop = 100;

// The space below the header that the list leaves free (date line, footer).
constexpr int kMlReserved = 250;

// Takes the member by reference because IsFieldNull is given the address of the set's own field; a
// copy would have another address. Null reads as 0, so callers cannot tell it from a stored 0.
int mlShort(const CMatchesExSet& set, const short& member)
{
    return set.IsFieldNull(&member) ? 0 : member;
}

bool mlSidesBothSet(const CMatchesExSet& set, const short& won, const short& lost)
{
    return !set.IsFieldNull(&won) && !set.IsFieldNull(&lost);
}

QString mlTeamSide(const QString& entry, const QString& rest)
{
    return rest.isEmpty() ? entry : entry + QLatin1Char(' ') + rest;
}

bool mlStartsWithDigit(const QString& text)
{
    return !text.isEmpty() && text.front().isDigit();
}

}  // namespace

// Sgn(Round) Desc puts positive rounds before negative ones and Abs(Round) Asc counts outwards, so
// rounds -1, 2, 1 come as 1, 2, -1. CHeadingTracker looks only at the game before, so another
// order would repeat headings.
QString ListSort()
{
    return QStringLiteral("CommonName Asc, TourneyStage Asc, RankOffset Asc, GroupNum Asc, FirstPlace Asc, "
                          "Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
}

QString ListFilter(ListKind kind)
{
    // The copies kept for the federation export are no games of their own.
    if (kind == ListKind::Games)
        return QStringLiteral("OnlyForClickTT = No");
    // Shared by both result lists. A game with Table1 set stays out even if it has a result, and
    // so does one lacking a result value or a side's RefID.
    return QStringLiteral("(Table1 Is Null) And (Not (ResultWon Is Null Or ResultLost Is Null) ) And "
                          "(Not (RefID1 Is Null Or RefID2 Is Null) ) And (OnlyForClickTT = No)");
}

// The query filters by kind; the names are compared afterwards in memory with compName, not with
// the commonName the titles show. An empty name list gives no games rather than all of them.
QList<ListedGame> LoadListedGames(CZorDoc* doc, ListKind kind, const QStringList& compNames)
{
    if (compNames.isEmpty())
        return {};
    QList<ListedGame> games = LoadGames(doc, ListFilter(kind), ListSort());
    games.removeIf([&compNames](const ListedGame& g) {
        return std::none_of(compNames.begin(), compNames.end(),
                            [&g](const QString& name) { return name.compare(g.compName, Qt::CaseInsensitive) == 0; });
    });
    return games;
}

QList<ListedGame> LoadGames(CZorDoc* doc, const QString& filter, const QString& sort)
{
    QList<ListedGame> games;
    if (!doc || !doc->GetDatabase())
        return games;
    const bool team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    CCompEntries entries(doc);
    CMatchesExSet set(doc, doc->GetDatabase());
    set.m_strFilter = filter;
    set.m_strSort = sort;
    set.Open();
    const auto longOf = [&set](const long& member) { return set.IsFieldNull(&member) ? 0L : member; };
    for (; !set.IsEOF(); set.MoveNext()) {
        ListedGame g;
        g.id = set.m_ID;
        g.compID = set.m_CompID;
        g.subCompID = set.m_SubCompID;
        g.compName = set.m_CompName;
        g.commonName = set.IsFieldNull(&set.m_CommonName) ? set.m_CompName : set.m_CommonName;
        g.stageText = set.IsFieldNull(&set.m_TourneyStageText) ? QString() : set.m_TourneyStageText;
        g.partCompetition = set.IsFieldNull(&set.m_PartCompetition) ? QString() : set.m_PartCompetition;
        g.subName = set.IsFieldNull(&set.m_SubName) ? QString() : set.m_SubName;
        g.playMode = mlShort(set, set.m_PlayMode);
        g.groupNum = mlShort(set, set.m_GroupNum);
        g.round = mlShort(set, set.m_Round);
        g.participCnt = mlShort(set, set.m_ParticipCnt);
        g.fieldSize = mlShort(set, set.m_FieldSize);
        g.firstPlace = mlShort(set, set.m_FirstPlace);
        g.prevOffset = mlShort(set, set.m_PrevOffset);
        g.winnerMatchNull = set.IsFieldNull(&set.m_WinnerMatchID);
        g.winSets = mlShort(set, set.m_WinSets);
        g.devWinSets = mlShort(set, set.m_DevWinSetsCnt);
        g.name1 = set.m_Name1;
        g.name2 = set.m_Name2;
        if (!set.IsFieldNull(&set.m_RefID1))
            g.entry1 = entries.GetEntryName(set.m_RefID1, g.rest1);
        if (!set.IsFieldNull(&set.m_RefID2))
            g.entry2 = entries.GetEntryName(set.m_RefID2, g.rest2);
        g.hasResult = mlSidesBothSet(set, set.m_ResultWon, set.m_ResultLost);
        if (g.hasResult) {
            g.won = set.m_ResultWon;
            g.lost = set.m_ResultLost;
        }
        const short* setScores[7][2] = {{&set.m_Set1Won, &set.m_Set1Lost}, {&set.m_Set2Won, &set.m_Set2Lost},
                                        {&set.m_Set3Won, &set.m_Set3Lost}, {&set.m_Set4Won, &set.m_Set4Lost},
                                        {&set.m_Set5Won, &set.m_Set5Lost}, {&set.m_Set6Won, &set.m_Set6Lost},
                                        {&set.m_Set7Won, &set.m_Set7Lost}};
        bool gap = false;
        for (const auto& s : setScores) {
            // A set lacking a value is skipped but later ones are still taken: with sets 1, 2 and
            // 4 filled, sets holds three pairs and leadingSets is 2.
            if (!mlSidesBothSet(set, *s[0], *s[1])) {
                gap = true;
                continue;
            }
            g.sets << qMakePair(int(*s[0]), int(*s[1]));
            if (!gap)
                ++g.leadingSets;
        }
        g.hasSetCount = mlSidesBothSet(set, set.m_SetsWon, set.m_SetsLost);
        if (g.hasSetCount) {
            g.setsWon = set.m_SetsWon;
            g.setsLost = set.m_SetsLost;
        }
        g.takenOver = !set.IsFieldNull(&set.m_ResultTakenOver) && set.m_ResultTakenOver != 0;
        g.groupCnt = mlShort(set, set.m_GroupCnt);
        g.table1 = longOf(set.m_Table1);
        g.table2 = longOf(set.m_Table2);
        g.plannedTable1 = longOf(set.m_PlannedTable1);
        g.plannedTable2 = longOf(set.m_PlannedTable2);
        if (!set.IsFieldNull(&set.m_StartTime))
            g.startTime = doc->FormatStartTime(set.m_StartTime);
        g.matchNum = mlShort(set, set.m_MatchNum);
        g.side1Known = !set.IsFieldNull(&set.m_RefID1);
        g.side2Known = !set.IsFieldNull(&set.m_RefID2);
        g.ref1 = longOf(set.m_RefID1);
        g.ref2 = longOf(set.m_RefID2);
        // Comes after the fields are read, so that names, results and IDs turn round together: a
        // stored 3 : 9 for A against B is listed as 9 : 3 for B against A. Only team tournaments
        // exchange sides.
        if (team && !set.IsFieldNull(&set.m_ExchangeTeamAB) && set.m_ExchangeTeamAB != 0) {
            std::swap(g.name1, g.name2);
            std::swap(g.entry1, g.entry2);
            std::swap(g.rest1, g.rest2);
            std::swap(g.won, g.lost);
            std::swap(g.setsWon, g.setsLost);
            std::swap(g.side1Known, g.side2Known);
            std::swap(g.ref1, g.ref2);
        }
        games << g;
    }
    return games;
}

// A winner of 4 sets can lose at most 3, which gives 2 * 4 - 1 = 7 columns. The largest count of
// all games decides; with no count, or no games, the result is 5.
int SetColumnsFor(const QList<ListedGame>& games)
{
    int most = 0;
    for (const ListedGame& g : games)
        most = std::max({most, g.winSets, g.devWinSets});
    if (most <= 0)
        most = kDefaultWinSets;
    return 2 * most - 1;
}

QString CompetitionTitle(const ListedGame& g)
{
    QString title = g.commonName;
    if (!g.stageText.isEmpty())
        title += QStringLiteral(" (") + g.stageText + QLatin1Char(')');
    if (g.playMode != PLAY_MODE_KO && !g.partCompetition.isEmpty())
        title += QStringLiteral(", ") + g.partCompetition;
    return title;
}

// A Swiss game without a group number was read with groupNum 0, so its headings come from
// RoundTitle instead.
bool IsGroupPlay(const ListedGame& g)
{
    return g.playMode == PLAY_MODE_GROUPS || (g.playMode == PLAY_MODE_SWISS && g.groupNum > 0);
}

QString RoundTitle(const ListedGame& g)
{
    switch (g.playMode) {
    case PLAY_MODE_KO: {
        // The first round of a placement field of two between four has no title of its own.
        if (g.round == 1 && g.participCnt == 2 && g.fieldSize == 4)
            return QString();
        // A placement field names the place its game decides. firstPlace 5 with prevOffset 0, or
        // firstPlace 1 with prevOffset 4, gives place 5: the field's last round is then the game
        // for place 5, a negative round the one for place 7. Other rounds fall through to the
        // common round name.
        if (g.firstPlace > 1 || g.prevOffset > 0) {
            const int place = std::max(g.firstPlace, 1) + std::max(g.prevOffset, 0);
            if (g.round == CKoFieldSize::GetRoundCount(g.participCnt))
                return zor::FormatString(IDS_ROUND_PLACE_GAME, place);
            if (g.round < 0)
                return zor::FormatString(IDS_ROUND_PLACE_GAME, place + 2);
        }
        return CKoField::GetRoundName(g.round, g.participCnt);
    }
    case PLAY_MODE_DOUBLE_KO: {
        QString name = CDoubleKoField::GetRoundName(g.round, g.participCnt);
        if (g.round == kMlFirstFinal && g.winnerMatchNull)
            name = name.mid(IDC_PD_STOP);
        return name;
    }
    case PLAY_MODE_SWISS: return zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') + QString::number(g.round);
    default: return QString();
    }
}

// Compares g with the game passed before it and returns the headings due, outermost first; a new
// competition or sub-competition makes the levels below it due again. Each call changes the
// tracker, so pass every game once, in list order.
QList<Heading> CHeadingTracker::Next(const ListedGame& g)
{
    QList<Heading> headings;
    const bool newComp = !m_any || g.compID != m_comp;
    if (newComp) {
        headings << Heading{HeadingLevel::Competition, CompetitionTitle(g), kMlCompFont, m_any ? 40 : 0, 80};
        m_groupSeen = m_subSeen = m_roundSeen = false;
    }
    const bool newSub = newComp || g.subCompID != m_sub;
    bool newRound = newSub || g.round != m_round;
    if (IsGroupPlay(g)) {
        if (newSub || g.groupNum != m_group) {
            headings << Heading{HeadingLevel::Group,
                                zor::LoadString(IDS_LISTSORT_GROUP) + QLatin1Char(' ') + QString::number(g.groupNum) +
                                    QLatin1Char(':'),
                                kMlGroupFont, m_groupSeen ? 20 : 0, 80};
            m_groupSeen = true;
            // Within one competition and page, group 2, round 1 after group 1, round 3 thus gives
            // a group heading with 20 above it and a round heading with none.
            m_roundSeen = false;
            newRound = true;
        }
        if (newRound) {
            headings << Heading{HeadingLevel::Round,
                                zor::LoadString(IDS_ML_ROUND) + QLatin1Char(' ') + QString::number(g.round) +
                                    QLatin1Char(':'),
                                kMlRoundFont, m_roundSeen ? 20 : 0, 60};
            m_roundSeen = true;
        }
    } else {
        // Only a knock-out sub-competition whose name begins with a digit gets a heading: "5-8"
        // would, "Main" would not.
        if (newSub && g.playMode == PLAY_MODE_KO && mlStartsWithDigit(g.subName)) {
            headings << Heading{HeadingLevel::SubCompetition, g.subName, kMlGroupFont, m_subSeen ? 20 : 0, 80};
            m_subSeen = true;
        }
        if (newSub)
            m_roundSeen = false;
        if (newRound) {
            const QString title = RoundTitle(g);
            // A round without a title leaves m_roundSeen alone, so the next titled round is still
            // spaced as the first one.
            if (!title.isEmpty()) {
                headings << Heading{HeadingLevel::Round, title, kMlRoundFont, m_roundSeen && g.round != 1 ? 20 : 0, 60};
                m_roundSeen = true;
            }
        }
    }
    m_any = true;
    m_comp = g.compID;
    m_sub = g.subCompID;
    m_group = g.groupNum;
    m_round = g.round;
    return headings;
}

// The individual result list keeps setColumns at 0 here because the number depends on the games
// (SetColumnsFor). Until it is filled in, LineWidth counts no set columns and no set scores are
// drawn.
LineLayout LineLayout::For(ListKind kind)
{
    LineLayout l;
    l.kind = kind;
    switch (kind) {
    case ListKind::Games: break;
    case ListKind::GameResults:
        l.resultColumn = 100;
        l.setColumn = 110;
        l.lineHeight = 80;
        break;
    case ListKind::TeamResults:
        l.participantWidth = 700;
        l.resultColumn = 100;
        l.setColumn = 120;
        l.setColumns = 1;
        break;
    }
    return l;
}

// There are two gaps: the first holds the dash, the second parts the names from the result. With 5
// set columns the individual result list needs 5 * 110 + 2 * (40 + 500) + 100 = 1730.
int LineLayout::LineWidth() const
{
    if (kind == ListKind::Games)
        return gap + 2 * participantWidth;
    return setColumns * setColumn + 2 * (gap + participantWidth) + resultColumn;
}

// Measures each partner as on its own line, with the " /" that stays at the end of the first: "A /
// B" is as wide as the wider of "A /" and "B".
int PartnersWidth(zor::canvas::ICanvas& canvas, const QString& text)
{
    const QStringList parts = text.split(QStringLiteral(" / "));
    int widest = 0;
    for (qsizetype k = 0; k < parts.size(); ++k)
        widest =
            std::max(widest, canvas.TextWidth(k + 1 < parts.size() ? parts.at(k) + QStringLiteral(" /") : parts.at(k)));
    return widest;
}

// Leaves the canvas at the font measured last, which is why FittedNameSize saves and restores it.
// In the individual result list a wide bracket part sets a width that a smaller nameTenths cannot
// lower.
int ParticipantWidth(zor::canvas::ICanvas& canvas, ListKind kind, const QString& entry, const QString& rest,
                     int nameTenths)
{
    if (kind == ListKind::GameResults) {
        canvas.SetFont(nameTenths, false);
        const int name = PartnersWidth(canvas, entry);
        canvas.SetFont(kMlRestFont, false);
        return std::max(name, PartnersWidth(canvas, rest));
    }
    canvas.SetFont(nameTenths, false);
    return PartnersWidth(canvas, mlTeamSide(entry, rest));
}

int WidestParticipant(zor::canvas::ICanvas& canvas, ListKind kind, const QList<ListedGame>& games, int nameTenths)
{
    int widest = 0;
    for (const ListedGame& g : games)
        widest = std::max({widest, ParticipantWidth(canvas, kind, g.entry1, g.rest1, nameTenths),
                           ParticipantWidth(canvas, kind, g.entry2, g.rest2, nameTenths)});
    return widest;
}

int FittedNameSize(zor::canvas::ICanvas& canvas, ListKind kind, const QList<ListedGame>& games, int c)
{
    canvas.Save();
    const int size =
        zor::printing::FittingSize([&](int tenths) { return WidestParticipant(canvas, kind, games, tenths); }, c,
                                   kMlNameFont, zor::canvas::kSmallestNameSize);
    canvas.Restore();
    return size;
}

int PageLimit(int printableHeight, int extraHeader)
{
    return printableHeight - extraHeader - kMlReserved;
}

int BodyTop(int extraHeader)
{
    return extraHeader + kMlBodyTop;
}

// Fills each page greedily. With limit 400, line height 50 and knock-out games of one titled
// round, the first game takes 80 + 60 + 50 = 190, four more reach 390, and the sixth would make
// 440 and opens page two. lineHeight and extra must match what DrawPage will use, or lines run
// past the limit.
QList<PageSpan> BreakPages(const QList<ListedGame>& games, int lineHeight, int limit, const QList<int>& extra)
{
    QList<PageSpan> pages;
    if (games.isEmpty() || limit <= 0)
        return pages;
    const auto need = [lineHeight](const QList<Heading>& headings) {
        int h = lineHeight;
        for (const Heading& heading : headings)
            h += heading.before + heading.advance;
        return h;
    };
    CHeadingTracker tracker;
    PageSpan page;
    int used = 0;
    for (int i = 0; i < games.size(); ++i) {
        CHeadingTracker trial = tracker;
        int h = need(trial.Next(games[i])) + extra.value(i);
        // The test i > page.first lets the first game of a page through whatever its height;
        // without it, a game higher than limit would close a page that holds no game.
        if (i > page.first && used + h > limit) {
            page.last = i - 1;
            pages << page;
            page.first = i;
            trial.StartPage();
            h = need(trial.Next(games[i])) + extra.value(i);
            used = 0;
        }
        tracker = trial;
        used += h;
    }
    page.last = int(games.size()) - 1;
    pages << page;
    return pages;
}

// Shares the spare width between the two sides: at 1900 the Games layout's line of 40 + 2 * 500 =
// 1040 leaves 860, so each side grows by 430 to 930. A line that is too wide narrows them instead.
int ParticipantColumn(const LineLayout& layout, int printableWidth)
{
    return layout.participantWidth + (printableWidth - layout.LineWidth()) / 2;
}

// Measures at the font now set on the canvas, so the caller must set it first. An empty side still
// gives one empty line, which the drawing skips.
QStringList SideLines(zor::canvas::ICanvas& canvas, const QString& side, int c)
{
    if (canvas.TextWidth(side) <= c)
        return {side};
    const QStringList lines = zor::printing::BreakIntoLines(canvas, side, c);
    return lines.isEmpty() ? QStringList{pp::FitToWidth(canvas, side, c)} : lines;
}

namespace {

// The lines of a game's sides and, in the individual result list, of their bracket parts.
struct MlLines
{
    QStringList side1, side2, rest1, rest2;
};

// Breaks depend on the font, so names are broken at nameTenths and bracket parts at kMlRestFont.
// The last font stays set, and drawing must set its own. Games and TeamResults leave rest1 and
// rest2 empty.
MlLines mlLinesOf(zor::canvas::ICanvas& canvas, const LineLayout& l, int c, const ListedGame& g)
{
    MlLines k;
    canvas.SetFont(l.nameTenths, false);
    switch (l.kind) {
    case ListKind::Games:
        k.side1 = SideLines(canvas, g.name1, c);
        k.side2 = SideLines(canvas, g.name2, c);
        break;
    case ListKind::GameResults:
        k.side1 = SideLines(canvas, g.entry1, c);
        k.side2 = SideLines(canvas, g.entry2, c);
        canvas.SetFont(kMlRestFont, false);
        k.rest1 = SideLines(canvas, g.rest1, c);
        k.rest2 = SideLines(canvas, g.rest2, c);
        break;
    case ListKind::TeamResults:
        k.side1 = SideLines(canvas, mlTeamSide(g.entry1, g.rest1), c);
        k.side2 = SideLines(canvas, mlTeamSide(g.entry2, g.rest2), c);
        break;
    }
    return k;
}

// Counts the lines beyond the first, by the longer side. Names of 2 and 1 lines with bracket parts
// of 3 and 1 give 40 * 1 + 30 * 2 = 100. Without the bound of 0, kinds without bracket parts would
// lose 30.
int mlExtra(const MlLines& k)
{
    const int names = int(std::max(k.side1.size(), k.side2.size()));
    const int rests = int(std::max(k.rest1.size(), k.rest2.size()));
    return kMlNameLine * std::max(0, names - 1) + kMlRestLine * std::max(0, rests - 1);
}

// Both sides' lines from y down, the first side's left of the dash.
void mlDrawLines(zor::canvas::ICanvas& canvas, const LineLayout& l, int c, int y, int step, const QStringList& side1,
                 const QStringList& side2)
{
    for (qsizetype k = 0; k < std::max(side1.size(), side2.size()); ++k) {
        if (!side1.value(k).isEmpty())
            canvas.Text(0, -(y + step * int(k)), side1.at(k));
        if (!side2.value(k).isEmpty())
            canvas.Text(c + l.gap, -(y + step * int(k)), side2.at(k));
    }
}

void mlDrawSides(zor::canvas::ICanvas& canvas, const LineLayout& l, int c, int y, const MlLines& k)
{
    canvas.SetFont(l.nameTenths, false);
    mlDrawLines(canvas, l, c, y, kMlNameLine, k.side1, k.side2);
    canvas.TextCentred(c + l.gap / 2, -y, QStringLiteral("-"));
}

QString mlScore(int a, int b)
{
    return QString::number(a) + QStringLiteral(" : ") + QString::number(b);
}

// Returns the y of the next line; the step of lineHeight plus mlExtra is what BreakPages counted,
// so the two must change together. Positions build on c, not on participantWidth: with c at 500
// the individual result is centred at 1000 + 80 + 50 = 1130, the first set at 1235.
int mlDrawLine(zor::canvas::ICanvas& canvas, const LineLayout& l, int c, const ListedGame& g, int y)
{
    canvas.SetTextColour(g.takenOver ? kGrey : kBlack);
    const int result = 2 * c + 2 * l.gap + l.resultColumn / 2;
    const MlLines lines = mlLinesOf(canvas, l, c, g);
    mlDrawSides(canvas, l, c, y, lines);
    switch (l.kind) {
    case ListKind::Games: break;
    case ListKind::GameResults: {
        // The bracket parts below the names' last line.
        const int names = int(std::max(lines.side1.size(), lines.side2.size()));
        canvas.SetFont(kMlRestFont, false);
        mlDrawLines(canvas, l, c, y + kMlRestOffset + kMlNameLine * (names - 1), kMlRestLine, lines.rest1, lines.rest2);
        canvas.SetFont(kMlNameFont, false);
        canvas.TextCentred(result, -y, mlScore(g.won, g.lost));
        int x = 2 * c + 2 * l.gap + l.resultColumn + l.setColumn / 2;
        for (int s = 0; s < g.sets.size() && s < l.setColumns; ++s, x += l.setColumn)
            canvas.TextCentred(x, -y, mlScore(g.sets[s].first, g.sets[s].second));
        break;
    }
    case ListKind::TeamResults:
        canvas.TextCentred(result, -y, mlScore(g.won, g.lost));
        if (g.hasSetCount)
            canvas.TextCentred(result + l.resultColumn / 2 + l.setColumn / 2, -y,
                               QStringLiteral("(%1:%2)").arg(QString::number(g.setsWon), QString::number(g.setsLost)));
        break;
    }
    // Headings set no colour of their own and would otherwise turn grey after a taken-over game.
    canvas.SetTextColour(kBlack);
    return y + l.lineHeight + mlExtra(lines);
}

}  // namespace

// The fonts set while measuring are undone at the end. Pass the c and nameTenths that DrawPage
// will get.
QList<int> ExtraHeights(zor::canvas::ICanvas& canvas, const LineLayout& layout, int c, const QList<ListedGame>& games)
{
    QList<int> extra;
    canvas.Save();
    for (const ListedGame& g : games)
        extra << mlExtra(mlLinesOf(canvas, layout, c, g));
    canvas.Restore();
    return extra;
}

// Starts with a fresh tracker, matching StartPage in BreakPages, so a page that continues a round
// repeats its headings and takes the height counted for it.
void DrawPage(zor::canvas::ICanvas& canvas, const LineLayout& layout, int c, const QList<ListedGame>& games,
              const PageSpan& span, int top)
{
    CHeadingTracker tracker;
    int y = top;
    for (int i = span.first; i <= span.last && i < games.size(); ++i) {
        for (const Heading& h : tracker.Next(games[i])) {
            y += h.before;
            canvas.SetFont(h.fontTenths, false);
            canvas.Text(0, -y, h.text);
            y += h.advance;
        }
        y = mlDrawLine(canvas, layout, c, games[i], y);
    }
}

}  // namespace matchlists
