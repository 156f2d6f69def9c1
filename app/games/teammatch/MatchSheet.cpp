/*
 * Holds the games of one team match as editable rows and writes them back with the lineups and the
 * team result. Load reads the match, has its games created and fills m_rows; edits then change
 * these rows in memory until Confirm or KeepGames stores them in a transaction. Scores are held in
 * the stored order of the teams but player texts by displayed side, so a score is swapped on its
 * way in or out when m_call.Exchanged() is true. m_seen keeps the team result last known to the
 * sheet, against which both storing methods check the database.
 */
#include "games/teammatch/MatchSheet.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TypedWrite.h"
#include "foundation/util/Registry.h"
#include "foundation/util/ScoreText.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/ScoreRule.h"
#include "stringids/lineups.h"
#include "stringids/progress.h"
#include "stringids/results.h"
#include "stringids/waiting.h"

#include <algorithm>
#include <optional>

using namespace zor::matchadmin;

namespace zor::teammatch {

namespace {

// The player-column text of an entry's stored name: up to its first "(".
QString sheetShortName(const QString& name)
{
    // "Name (Club)" gives "Name": the cut at the bracket leaves a trailing space, which the loop
    // removes.
    const int paren = name.indexOf(QLatin1Char('('));
    QString text = paren < 0 ? name : name.left(paren);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Empty for an id of 0 or below and for an entry that is not found. person stays 0 unless the
// entry is a single, since a double has no one player to report.
QString sheetEntryName(CZorDocument* doc, long entryID, long* person = nullptr)
{
    if (person)
        *person = 0;
    if (entryID <= 0)
        return QString();
    CCompPlayersSet set(doc, doc->GetDatabase());
    OpenWhere(set, IdCriteria(entryID));
    if (set.IsEOF())
        return QString();
    if (person && set.IsFieldNull(&set.m_PartID2))
        *person = ValueOr(set, set.m_PartID1);
    return sheetShortName(set.m_Name);
}

// The system of three singles players whose games 4 and 5 (rows 3 and 4)
// may be played by a player chosen by hand; those games belong to the
// line-up row three above them.
constexpr int kSheetFreeChoiceSystem = 5;
constexpr int kSheetFirstChoiceRow = 3;
constexpr int kSheetLastChoiceRow = 4;

// Points into the open recordset instead of copying, because SetValue, SetNull and IsFieldNull
// identify a field by its member. index counts from 0 and must be below kSheetSets.
short* sheetSetField(CMatchesSet& set, int index, bool won)
{
    short* const fields[kSheetSets][2] = {{&set.m_Set1Won, &set.m_Set1Lost}, {&set.m_Set2Won, &set.m_Set2Lost},
                                          {&set.m_Set3Won, &set.m_Set3Lost}, {&set.m_Set4Won, &set.m_Set4Lost},
                                          {&set.m_Set5Won, &set.m_Set5Lost}, {&set.m_Set6Won, &set.m_Set6Lost},
                                          {&set.m_Set7Won, &set.m_Set7Lost}};
    return fields[index][won ? 0 : 1];
}

}  // namespace

// Every list hears what the sheet stores, the one that opened it too: the sender is not kept.
CMatchSheet::CMatchSheet(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_call(doc, sender)
{}

// Leaves m_matchID at 0 on failure, and Confirm and KeepGames refuse to store while it is 0.
CMatchSheet::Loaded CMatchSheet::Load(long teamMatchID)
{
    m_matchID = 0;
    m_rows.clear();
    switch (m_call.Load(teamMatchID, true)) {
    case lineups::CTeamMatchCall::Loaded::Ok: break;
    case lineups::CTeamMatchCall::Loaded::BadPlaySystem: return Loaded::BadPlaySystem;
    default: return Loaded::NotFound;
    }
    CRegistry reg;
    m_endOfMatchMode = reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("EndOfMatchMode"), 0);
    m_showBallsAlways = reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowBallsAlways"), 0) == 1;

    CMatchesAdminEx admin(m_doc);
    CMatchesExSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(teamMatchID));
    if (match.IsEOF())
        return Loaded::NotFound;
    m_compID = match.m_CompID;
    m_subCompID = ValueOr(match, match.m_SubCompID);
    m_round = match.m_Round;
    m_playMode = match.m_PlayMode;
    m_playSystem = match.m_TeamPlaySystem;
    m_playSystemName = TeamPlaySystemName(m_doc, m_playSystem);
    // Four won sets need at most 4 + 3 = 7 sets, as many as there are set field pairs.
    m_winSets = std::clamp(match.GetWinSets(), 1, 4);
    m_winPoints = admin.TeamGames().GetWinPoints(m_playSystem);
    m_ageCode = m_call.GroupCode();
    m_hasResult = !match.IsFieldNull(&match.m_ResultWon) && !match.IsFieldNull(&match.m_ResultLost);
    m_seen = m_hasResult ? CMatchesAdminEx::SeenResult{true, match.m_ResultWon, match.m_ResultLost}
                         : CMatchesAdminEx::SeenResult();
    const long refs[2] = {ValueOr(match, match.m_RefID1), ValueOr(match, match.m_RefID2)};
    const bool givenUp = admin.Retirements().IsGivenUpFlag(refs[0]) || admin.Retirements().IsGivenUpFlag(refs[1]);
    // Round 0, a given-up side or a taken-over result makes the sheet read-only; free choice,
    // Confirm and KeepGames test this flag.
    m_editable = m_round != 0 && !givenUp && match.m_ResultTakenOver == 0;
    m_followUpOpen = true;
    for (const long next : {ValueOr(match, match.m_WinnerMatchID), ValueOr(match, match.m_LooserMatchID)})
        if (m_followUpOpen && next != 0)
            m_followUpOpen = admin.CheckNextMatch(next) != 0;

    // The games exist from here on; the guard inside makes them all or nothing.
    admin.TeamGames().CreateOrUpdateGames(&match, &m_variant);
    // Set before ReadGames, which selects by it. The games made above must exist by then, and the
    // labels need the variant.
    m_matchID = teamMatchID;
    ReadGames();
    const bool missingLineup = match.IsFieldNull(&match.m_TeamSelectionID1) ||
                               match.IsFieldNull(&match.m_TeamSelectionID2) || match.m_TeamSelectionID1 == 0 ||
                               match.m_TeamSelectionID2 == 0;
    // With a lineup missing in the match, the rows take their players from m_call. UpdateVariant
    // rewrites nothing when the variant is unchanged or the system has none, so LineupsReplaced is
    // called in any case.
    if (missingLineup && m_editable) {
        UpdateVariant();
        LineupsReplaced();
    }
    return Loaded::Ok;
}

// Rebuilds m_rows from the database in MatchNum order. StoreGames later finds a row as MatchNum -
// 1, so the numbers have to run from 1 without gaps.
void CMatchSheet::ReadGames()
{
    m_rows.clear();
    m_chosenRow[0] = m_chosenRow[1] = -1;
    m_chosenPerson[0] = m_chosenPerson[1] = 0;
    const bool swap = m_call.Exchanged();
    CGamesSet games(m_doc, m_doc->GetDatabase());
    games.m_strSort = QStringLiteral("MatchNum Asc");
    OpenWhere(games, QStringLiteral("TeamMatchID = %1").arg(m_matchID));
    CMatchesAdmin admin(m_doc);
    for (; !games.IsEOF(); games.MoveNext()) {
        SheetRow row;
        row.gameID = games.m_ID;
        row.matchNum = games.m_MatchNum;
        row.label = admin.TeamGames().GetGamePositionsText(m_playSystem, m_variant, row.matchNum, m_ageCode);
        long persons[2] = {0, 0};
        const QString names[2] = {sheetEntryName(m_doc, ValueOr(games, games.m_RefID1), &persons[0]),
                                  sheetEntryName(m_doc, ValueOr(games, games.m_RefID2), &persons[1])};
        // An exchanged sheet puts the second stored entry on the first side; the scores below keep
        // the stored order.
        row.player[0] = names[swap ? 1 : 0];
        row.player[1] = names[swap ? 0 : 1];
        // A player who is not the line-up's was chosen by hand.
        const int rowIndex = int(m_rows.size());
        if (HasFreeChoice() && rowIndex >= kSheetFirstChoiceRow && rowIndex <= kSheetLastChoiceRow)
            for (int side = kSideA; side <= kSideB; ++side) {
                const QString& shown = row.player[side];
                // Rows 3 and 4 are compared by text with lineup rows 0 and 1. The person comes
                // from the stored side: with swap, side A takes persons[1].
                if (!shown.isEmpty() && shown != PlayerText(side, rowIndex - kSheetFirstChoiceRow)) {
                    m_chosenRow[side] = rowIndex;
                    m_chosenPerson[side] = persons[(side == kSideA) != swap ? 0 : 1];
                }
            }
        GameEntry& e = row.entry;
        for (int i = 0; i < SetColumns() && i < kSheetSets; ++i) {
            const short* w = sheetSetField(games, i, true);
            const short* l = sheetSetField(games, i, false);
            if (games.IsFieldNull(w) || games.IsFieldNull(l))
                continue;
            e.ptsWon[size_t(i)] = *w;
            e.ptsLost[size_t(i)] = *l;
        }
        // A stored result wins over counting the sets, so a game kept with its set score alone
        // does not lose it.
        if (!games.IsFieldNull(&games.m_ResultWon) && !games.IsFieldNull(&games.m_ResultLost)) {
            e.setsWon = games.m_ResultWon;
            e.setsLost = games.m_ResultLost;
        } else {
            RecountGame(e);
        }
        // With three sets to win, 3:1 is won, while 2:1 leaves both flags 0 and the game counts as
        // undecided.
        e.won = e.setsWon > e.setsLost && e.setsWon == m_winSets ? 1 : 0;
        e.lost = e.setsLost > e.setsWon && e.setsLost == m_winSets ? 1 : 0;
        m_rows.push_back(row);
    }
}

// Counts sets from the left up to the first pair of equal numbers, an empty 0:0 included; what
// follows such a gap is not counted. A game is decided only if the winner has exactly m_winSets
// and also took the last counted set. With three to win, 11:5 5:11 11:7 11:9 gives 3:1 and won =
// 1; a further 4:11 makes it 3:2 with the last set lost, so neither flag is set.
void CMatchSheet::RecountGame(GameEntry& e) const
{
    e.setsWon = e.setsLost = 0;
    bool lastToFirst = false;
    for (int i = 0; i < SetColumns() && i < kSheetSets; ++i) {
        const int a = e.ptsWon[size_t(i)];
        const int b = e.ptsLost[size_t(i)];
        if (a == b)
            break;
        lastToFirst = a > b;
        (lastToFirst ? e.setsWon : e.setsLost)++;
    }
    e.won = e.setsWon == m_winSets && lastToFirst ? 1 : 0;
    e.lost = e.setsLost == m_winSets && !lastToFirst ? 1 : 0;
}

QString CMatchSheet::PairText(int a, int b)
{
    if (a == 0 && b == 0)
        return QString();
    return QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
}

QString CMatchSheet::SetText(int row, int set) const
{
    if (row < 0 || row >= int(m_rows.size()) || set < 1 || set > SetColumns())
        return QString();
    const GameEntry& e = m_rows[size_t(row)].entry;
    const int w = e.ptsWon[size_t(set - 1)];
    const int l = e.ptsLost[size_t(set - 1)];
    return m_call.Exchanged() ? PairText(l, w) : PairText(w, l);
}

QString CMatchSheet::SetsText(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    const GameEntry& e = m_rows[size_t(row)].entry;
    return m_call.Exchanged() ? PairText(e.setsLost, e.setsWon) : PairText(e.setsWon, e.setsLost);
}

QString CMatchSheet::GameText(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    const GameEntry& e = m_rows[size_t(row)].entry;
    return m_call.Exchanged() ? PairText(e.lost, e.won) : PairText(e.won, e.lost);
}

// Takes the text in displayed order and keeps it in stored order: on an exchanged sheet "11 : 5"
// becomes ptsWon 5 and ptsLost 11. A refused text shows its message and leaves the row as it was;
// an empty one resets the set to 0:0. The recount follows at once, so won and lost stay in step
// with the points.
bool CMatchSheet::EnterSet(int row, int set, const QString& typed)
{
    if (row < 0 || row >= int(m_rows.size()) || set < 1 || set > SetColumns())
        return false;
    // The one set rule and parser of every typed score.
    const zor::sim::TypedScore score = zor::sim::ReadSetText(typed);
    if (const QString refusal = zor::sim::SetTextRefusal(typed, set); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return false;
    }
    int a = score.empty ? 0 : score.a;
    int b = score.empty ? 0 : score.b;
    if (m_call.Exchanged())
        std::swap(a, b);
    GameEntry& e = m_rows[size_t(row)].entry;
    e.ptsWon[size_t(set - 1)] = a;
    e.ptsLost[size_t(set - 1)] = b;
    RecountGame(e);
    return true;
}

void CMatchSheet::ClearGame(int row)
{
    if (row >= 0 && row < int(m_rows.size()))
        m_rows[size_t(row)].entry = GameEntry();
}

// Adds up the sheet and tells whether the team match is over. In majority mode the decided games
// must fill the rows up to the first deciding one. With 4 needed out of 7, wins in rows 0 to 3
// give deciding = 3 and 4 games, so it is finished; wins in rows 0, 1, 3 and 4 give deciding = 4
// but 4 games instead of 5, so the gap at row 2 keeps it open. The other mode wants the playable
// games all decided.
CMatchSheet::Totals CMatchSheet::Compute() const
{
    Totals t;
    const int count = int(m_rows.size());
    int withoutPlayers = 0;
    for (const SheetRow& r : m_rows)
        if (r.player[0].isEmpty() && r.player[1].isEmpty())
            ++withoutPlayers;
    const int playable = count - withoutPlayers;
    const bool majority = m_endOfMatchMode == 0;
    // Two games without players lower the target by one: 6 becomes 5 with two or three of them.
    const int needed = m_winPoints - withoutPlayers / 2;
    int deciding = count;
    int skipped = 0;
    int won = 0, lost = 0, setsWon = 0, setsLost = 0;
    for (int i = 0; i < count; ++i) {
        const SheetRow& r = m_rows[size_t(i)];
        const GameEntry& e = r.entry;
        won += e.won;
        lost += e.lost;
        setsWon += e.setsWon;
        setsLost += e.setsLost;
        for (int s = 0; s < SetColumns() && s < kSheetSets; ++s) {
            t.ballsWon += e.ptsWon[size_t(s)];
            t.ballsLost += e.ptsLost[size_t(s)];
        }
        if (!majority)
            continue;
        if (won == needed || lost == needed || won + lost == playable)
            deciding = std::min(deciding, i);
        else if (e.won + e.lost == 0 && r.player[0].isEmpty() && r.player[1].isEmpty() && deciding == count)
            ++skipped;
    }
    // Rows without players before the decision are no gaps. With 3 needed, wins in rows 0, 1 and 3
    // and nobody in row 2, deciding becomes 3 - 1 = 2, and the three games match 2 + 1.
    deciding -= skipped;
    t.finished = majority ? won + lost == deciding + 1 : (playable > 0 && won + lost == playable);
    const bool swap = m_call.Exchanged();
    t.gamesWon = swap ? lost : won;
    t.gamesLost = swap ? won : lost;
    t.setsWon = swap ? setsLost : setsWon;
    t.setsLost = swap ? setsWon : setsLost;
    if (swap)
        std::swap(t.ballsWon, t.ballsLost);
    // Without the option, balls are shown outside group play when a finished match is level in
    // both games and sets.
    t.ballsShown =
        m_showBallsAlways || (m_playMode != PLAY_MODE_GROUPS && t.finished && won == lost && setsWon == setsLost);
    return t;
}

// Lists the sheet rows in which a lineup position plays. Lineup rows hold the singles first and
// then two rows per double, while positions count from 1 within each kind: with 3 singles, row 1
// is singles position 2, and rows 3 and 4 are both doubles position 1. The answer depends on
// m_variant, which must be current.
std::vector<int> CMatchSheet::GamesOfPosition(int side, int lineupRow) const
{
    std::vector<int> rows;
    const lineups::CLineupLayout& layout = m_call.Layout();
    if (!layout.IsRow(lineupRow))
        return rows;
    const int singles = layout.Counts().singles;
    const bool single = lineupRow < singles;
    const int position = single ? lineupRow + 1 : (lineupRow - singles) / 2 + 1;
    CMatchesAdmin admin(m_doc);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        int kind = 0, a = 0, b = 0;
        admin.TeamGames().GetPlayersOfGame(m_playSystem, m_variant, m_rows[size_t(i)].matchNum, kind, a, b);
        if ((kind == GAME_KIND_SINGLES) == single && (side == kSideA ? a : b) == position)
            rows.push_back(i);
    }
    return rows;
}

// Either row of a double gives the same text, with the lower row's name first: with 3 singles,
// rows 3 and 4 are partners. A pair with one name missing gives an empty text, so the game shows
// no player on that side.
QString CMatchSheet::PlayerText(int side, int lineupRow) const
{
    const lineups::CLineupSide& lineup = m_call.Lineup(side);
    const lineups::CLineupLayout& layout = m_call.Layout();
    if (!layout.IsRow(lineupRow))
        return QString();
    const int singles = layout.Counts().singles;
    if (lineupRow < singles)
        return sheetShortName(lineup.NameOf(lineupRow));
    const int partner = (lineupRow - singles) % 2 ? lineupRow - 1 : lineupRow + 1;
    const QString first = sheetShortName(lineup.NameOf(std::min(lineupRow, partner)));
    const QString second = sheetShortName(lineup.NameOf(std::max(lineupRow, partner)));
    if (first.isEmpty() || second.isEmpty())
        return QString();
    return first + QStringLiteral(" / ") + second;
}

void CMatchSheet::LineupRowChanged(int side, int lineupRow)
{
    if (UpdateVariant())
        return;  // everything was rewritten
    RewritePosition(side, lineupRow, PlayerText(side, lineupRow));
}

// The score belongs to the former pairing, so the game restarts for both sides. A hand-made choice
// in that row is dropped too, since the position's text replaces it.
void CMatchSheet::RewritePosition(int side, int lineupRow, const QString& text)
{
    for (int row : GamesOfPosition(side, lineupRow)) {
        m_rows[size_t(row)].player[side] = text;
        ClearGame(row);
        if (m_chosenRow[side] == row) {
            m_chosenRow[side] = -1;
            m_chosenPerson[side] = 0;
        }
    }
}

// Visits each double once, by its first row, as both rows lead to the same games. Scores are
// cleared even where the player is the same, which sets this apart from SyncSide.
void CMatchSheet::LineupsReplaced()
{
    const lineups::CLineupLayout& layout = m_call.Layout();
    const int singles = layout.Counts().singles;
    for (int side = kSideA; side <= kSideB; ++side)
        for (int row = 0; row < layout.RowCount(); ++row)
            if (row < singles || (row - singles) % 2 == 0)
                RewritePosition(side, row, PlayerText(side, row));
}

// Brings one side up to date with its lineup but keeps the scores of positions whose player is
// unchanged. A change of variant is the exception: it rewrites the whole sheet.
void CMatchSheet::SyncSide(int side)
{
    if (UpdateVariant())
        return;
    const lineups::CLineupLayout& layout = m_call.Layout();
    const int singles = layout.Counts().singles;
    for (int row = 0; row < layout.RowCount(); ++row) {
        if (row >= singles && (row - singles) % 2 != 0)
            continue;
        const QString text = PlayerText(side, row);
        // A game whose player was chosen by hand differs on purpose; the
        // position's other games tell whether its player changed.
        const std::vector<int> games = GamesOfPosition(side, row);
        const bool changed = std::any_of(games.begin(), games.end(), [&](int game) {
            return game != m_chosenRow[side] && m_rows[size_t(game)].player[side] != text;
        });
        if (changed)
            RewritePosition(side, row, text);
    }
}

bool CMatchSheet::HasFreeChoice() const
{
    return m_playSystem == kSheetFreeChoiceSystem;
}

// A side may choose in one of the two rows at a time. Once row 3 is taken, row 4 is refused until
// row 3 goes back to the lineup's player.
bool CMatchSheet::CanChoosePlayer(int side, int row) const
{
    if (!HasFreeChoice() || !m_editable || row < kSheetFirstChoiceRow || row > kSheetLastChoiceRow ||
        row >= int(m_rows.size()))
        return false;
    const int chosen = ChosenRow(side);
    return chosen < 0 || chosen == row;
}

// Offers the team's players outside the lineup or, in a row that already has a choice, just the
// lineup's own player.
QStringList CMatchSheet::PlayerChoices(int side, int row) const
{
    QStringList names;
    if (!CanChoosePlayer(side, row))
        return names;
    const lineups::CLineupSide& lineup = m_call.Lineup(side);
    if (ChosenRow(side) == row) {
        const QString own = PlayerText(side, row - kSheetFirstChoiceRow);
        if (!own.isEmpty())
            names << own;
        return names;
    }
    const std::vector<long>& inLineup = lineup.Rows();
    for (const lineups::TeamPlayer& p : lineup.Players().All())
        if (std::find(inLineup.begin(), inLineup.end(), p.id) == inLineup.end())
            names << sheetShortName(p.text);
    return names;
}

// Returns -1 for no valid choice, 0 for the lineup's own player and otherwise the id of the chosen
// person. Case is ignored. A full match ends the search, while the first prefix match is only
// remembered: with Anna listed before Ann, typing "ann" still finds Ann, and "an" gives Anna.
long CMatchSheet::ChoiceOf(int side, int row, const QString& typed) const
{
    const QString text = typed.trimmed();
    if (!CanChoosePlayer(side, row) || text.isEmpty())
        return -1;
    const QString own = PlayerText(side, row - kSheetFirstChoiceRow);
    if (text.compare(own, Qt::CaseInsensitive) == 0)
        return 0;
    if (ChosenRow(side) == row && text.compare(m_rows[size_t(row)].player[side], Qt::CaseInsensitive) == 0)
        return m_chosenPerson[side];
    if (ChosenRow(side) == row)
        return -1;  // only the way back is offered there
    const lineups::CLineupSide& lineup = m_call.Lineup(side);
    const std::vector<long>& inLineup = lineup.Rows();
    long prefixMatch = -1;
    for (const lineups::TeamPlayer& p : lineup.Players().All()) {
        if (std::find(inLineup.begin(), inLineup.end(), p.id) != inLineup.end())
            continue;
        const QString name = sheetShortName(p.text);
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return p.id;
        if (prefixMatch < 0 && name.startsWith(text, Qt::CaseInsensitive))
            prefixMatch = p.id;
    }
    return prefixMatch;
}

// Unchanged text passes before the lookup, so leaving a field alone raises no message even in a
// row where no choice is allowed.
bool CMatchSheet::CheckChosenPlayer(int side, int row, const QString& text) const
{
    if (row >= 0 && row < int(m_rows.size()) && text.trimmed() == m_rows[size_t(row)].player[side])
        return true;
    if (ChoiceOf(side, row, text) >= 0)
        return true;
    AfxMessageBox(zor::FormatString(IDS_LINEUP_INVALID_NAME, text.trimmed()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CMatchSheet::ChoosePlayer(int side, int row, const QString& text)
{
    // Needed here as well: CheckChosenPlayer accepts unchanged text too, and going on would clear
    // the score although the player is the same.
    if (row >= 0 && row < int(m_rows.size()) && text.trimmed() == m_rows[size_t(row)].player[side])
        return true;
    if (!CheckChosenPlayer(side, row, text))
        return false;
    const long person = ChoiceOf(side, row, text);
    SheetRow& r = m_rows[size_t(row)];
    if (person == 0) {
        r.player[side] = PlayerText(side, row - kSheetFirstChoiceRow);
        m_chosenRow[side] = -1;
        m_chosenPerson[side] = 0;
    } else {
        const lineups::TeamPlayer* p = m_call.Lineup(side).Players().ById(person);
        r.player[side] = p ? sheetShortName(p->text) : text.trimmed();
        m_chosenRow[side] = row;
        m_chosenPerson[side] = person;
    }
    // Another player: the game starts again.
    ClearGame(row);
    return true;
}

// Writes both entry ids of a free-choice game. games must already be in edit mode, and the caller
// does the Update. A game refers to an entry of the competition and not to a person, so the
// person's singles entry is looked up and created if there is none.
void CMatchSheet::StoreChosenPlayers(CGamesSet& games, int row)
{
    const bool swap = m_call.Exchanged();
    for (int side = kSideA; side <= kSideB; ++side) {
        const long person =
            m_chosenRow[side] == row ? m_chosenPerson[side] : m_call.Lineup(side).At(row - kSheetFirstChoiceRow);
        // Side A belongs to m_RefID1 unless the sheet is exchanged.
        long& ref = (side == kSideA) != swap ? games.m_RefID1 : games.m_RefID2;
        if (person <= 0) {
            games.SetNull(ref);
            continue;
        }
        CCompPlayersSet entry(m_doc, m_doc->GetDatabase());
        OpenWhere(entry, QStringLiteral("PartID1 = %1 And PartID2 Is Null And CompID = %2")
                             .arg(QString::number(person), QString::number(m_compID)));
        if (entry.IsEOF()) {
            const long id = entry.GetNextKeyID();
            entry.AddNew();
            entry.SetValue(entry.m_ID, id);
            entry.SetValue(entry.m_CompID, m_compID);
            entry.SetValue(entry.m_Name, m_rows[size_t(row)].player[side]);
            entry.SetValue(entry.m_PartID1, person);
            entry.SetNull(entry.m_PartID2);
            entry.SetValue(entry.m_SubCompID, m_subCompID);
            entry.SetValue(entry.m_Present, 1);
            entry.Update();
            games.SetValue(ref, id);
        } else {
            games.SetValue(ref, entry.m_ID);
        }
    }
}

void CMatchSheet::Relabel()
{
    CMatchesAdmin admin(m_doc);
    for (SheetRow& row : m_rows)
        row.label = admin.TeamGames().GetGamePositionsText(m_playSystem, m_variant, row.matchNum, m_ageCode);
}

// True means that labels, players and scores of the sheet were rewritten; LineupRowChanged and
// SyncSide then have nothing left to do.
bool CMatchSheet::UpdateVariant()
{
    // The system of three or four players orders its games by the fourth singles players.
    constexpr int kThreeOrFour = 11;
    constexpr int kFourthRow = 3;
    if (m_playSystem != kThreeOrFour)
        return false;
    const auto hasFourth = [this](int side) {
        const lineups::CLineupSide& l = m_call.Lineup(side);
        return m_call.Layout().IsRow(kFourthRow) && l.At(kFourthRow) != 0;
    };
    // A fourth player counts 1 on side A and 2 on side B, so neither, A, B and both give 0, 1, 2
    // and 3.
    const int variant = (hasFourth(kSideA) ? 1 : 0) + (hasFourth(kSideB) ? 2 : 0);
    if (variant == m_variant)
        return false;
    // Stored before the two calls, since both read m_variant to find labels and positions.
    m_variant = variant;
    Relabel();
    LineupsReplaced();
    return true;
}

// Gives the selected games to one displayed side by entering winning sets, three times 11:0 for
// three to win. The rows are run from the top and both sides' games counted along; in majority
// mode the loop ends once one side has enough, and later selected rows stay as they are. A row
// where the winning side has no player is passed over.
void CMatchSheet::GiveWalkOver(int side, const std::vector<int>& selectedRows)
{
    const bool majority = m_endOfMatchMode == 0;
    int withoutPlayers = 0;
    for (const SheetRow& r : m_rows)
        if (r.player[0].isEmpty() && r.player[1].isEmpty())
            ++withoutPlayers;
    const int needed = m_winPoints - withoutPlayers / 2;
    const QString won = side == kSideA ? QStringLiteral("11 : 0") : QStringLiteral("0 : 11");
    int gamesA = 0;
    int gamesB = 0;
    const bool swap = m_call.Exchanged();
    for (int row = 0; row < int(m_rows.size()); ++row) {
        SheetRow& r = m_rows[size_t(row)];
        const bool selected = std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end();
        if (selected && !r.player[side].isEmpty()) {
            // Sets beyond m_winSets would otherwise remain and spoil the count.
            r.entry = GameEntry();
            for (int set = 1; set <= m_winSets; ++set)
                EnterSet(row, set, won);
        }
        gamesA += swap ? r.entry.lost : r.entry.won;
        gamesB += swap ? r.entry.won : r.entry.lost;
        if (majority && (gamesA == needed || gamesB == needed || gamesA + gamesB == int(m_rows.size())))
            break;
    }
}

// Runs inside the caller's transaction and does not commit; on false the caller leaves without
// committing. The order matters: lineups first, then the games are brought in line with the stored
// match, and last the typed scores and hand-made choices, so that these are what remains.
bool CMatchSheet::StoreGames()
{
    if (m_call.SaveLineups() == 0)
        return false;
    CMatchesAdmin admin(m_doc);
    {
        CMatchesExSet match(m_doc, m_doc->GetDatabase());
        OpenWhere(match, IdCriteria(m_matchID));
        if (match.IsEOF())
            return false;
        admin.TeamGames().CreateOrUpdateGames(&match, &m_variant);
    }
    CGamesSet games(m_doc, m_doc->GetDatabase());
    games.m_strSort = QStringLiteral("MatchNum Asc");
    OpenWhere(games, QStringLiteral("TeamMatchID = %1").arg(m_matchID));
    for (; !games.IsEOF(); games.MoveNext()) {
        const int row = games.m_MatchNum - 1;
        if (row < 0 || row >= int(m_rows.size()) || !EditRow(games))
            continue;
        const GameEntry& e = m_rows[size_t(row)].entry;
        // 0:0 is stored as null, which ReadGames takes as not entered.
        if (e.setsWon > 0 || e.setsLost > 0) {
            games.SetValue(games.m_ResultWon, short(e.setsWon));
            games.SetValue(games.m_ResultLost, short(e.setsLost));
        } else {
            games.SetNull(games.m_ResultWon);
            games.SetNull(games.m_ResultLost);
        }
        // Runs over all set fields, not just the shown columns, so leftovers in higher sets are
        // nulled.
        for (int i = 0; i < kSheetSets; ++i) {
            short& w = *sheetSetField(games, i, true);
            short& l = *sheetSetField(games, i, false);
            if (i < SetColumns() && (e.ptsWon[size_t(i)] > 0 || e.ptsLost[size_t(i)] > 0)) {
                games.SetValue(w, short(e.ptsWon[size_t(i)]));
                games.SetValue(l, short(e.ptsLost[size_t(i)]));
            } else {
                games.SetNull(w);
                games.SetNull(l);
            }
        }
        if (HasFreeChoice() && row >= kSheetFirstChoiceRow && row <= kSheetLastChoiceRow)
            StoreChosenPlayers(games, row);
        games.Update();
    }
    Announce(hint::Games);
    return true;
}

void CMatchSheet::Announce(long hint)
{
    CHintObject object(m_compID, m_subCompID);
    m_doc->AnnounceChange(hint, &object);
}

// Takes over the foreign result as the seen one, so a second confirmation after this message is
// compared with it. The message uses displayed order: a stored 2:6 reads "6 : 2" on an exchanged
// sheet.
void CMatchSheet::TellChangedMeanwhile(const CMatchesAdminEx::SeenResult& now)
{
    m_seen = now;
    m_hasResult = now.had;
    if (!now.had) {
        AfxMessageBox(zor::LoadString(IDS_RESULT_DELETED_MEANWHILE), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool swap = m_call.Exchanged();
    const int a = swap ? now.lost : now.won;
    const int b = swap ? now.won : now.lost;
    AfxMessageBox(zor::FormatString(IDS_RESULT_STORED_MEANWHILE,
                                    QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b))),
                  MB_OK | MB_ICONEXCLAMATION);
}

// Stores the games and the team result together, and only for a finished match. Only the Stored
// outcome reaches Commit; with another one the sheet stays open and keeps the typed scores in its
// rows.
int CMatchSheet::Confirm()
{
    if (m_matchID == 0 || !m_editable)
        return StayOpen;
    const Totals t = Compute();
    if (!t.finished)
        return StayOpen;
    // Back from displayed to stored order: 6:2 shown on an exchanged sheet goes in as 2:6.
    const bool swap = m_call.Exchanged();
    CMatchesAdmin::ResultInput input;
    input.won = swap ? t.gamesLost : t.gamesWon;
    input.lost = swap ? t.gamesWon : t.gamesLost;
    input.setsWon = swap ? t.setsLost : t.setsWon;
    input.setsLost = swap ? t.setsWon : t.setsLost;
    input.setPtsWon = swap ? t.ballsLost : t.ballsWon;
    input.setPtsLost = swap ? t.ballsWon : t.ballsLost;

    CMatchesAdminEx admin(m_doc);
    int swissDue = 0;
    CMatchesAdmin::EnterOutcome outcome = CMatchesAdmin::EnterOutcome::NotFound;
    CMatchesAdminEx::SeenResult now;
    // Another computer holding the file keeps the sheet waiting, never loses what was typed.
    const bool done = CTypedWrite::Run(
        m_doc->GetDatabase(),
        [&] {
            // Reset inside the block, so a repeated run does not see values of the one before.
            swissDue = 0;
            outcome = CMatchesAdmin::EnterOutcome::NotFound;
            CDaoTransaction trans(m_doc->GetDatabase());
            if (!StoreGames())
                return;
            // Compared with what was seen under the same lock that writes.
            outcome = admin.StoreResult(m_matchID, input, &swissDue, &m_seen, &now);
            if (outcome == CMatchesAdmin::EnterOutcome::Stored) {
                Announce(hint::Games | hint::Results);
                trans.Commit();
            }
        },
        zor::FormatString(IDS_WAIT_RESULT_KEPT, PairText(t.gamesWon, t.gamesLost)));
    if (!done)
        return StayOpen;
    switch (outcome) {
    case CMatchesAdmin::EnterOutcome::Stored: break;
    case CMatchesAdmin::EnterOutcome::WinnerFixed:
        AfxMessageBox(zor::LoadString(IDS_RESULTS_WINNER_FIXED), MB_OK);
        return StayOpen;
    case CMatchesAdmin::EnterOutcome::ChangedMeanwhile: TellChangedMeanwhile(now); return StayOpen;
    default: return StayOpen;
    }
    // The sheet now knows its own result, so another Confirm does not take it for a foreign
    // change.
    m_seen = CMatchesAdminEx::SeenResult{true, input.won, input.lost};
    m_hasResult = true;
    if (swissDue == 1)
        admin.DrawNextSwissRound(m_matchID);  // announced on its own commit
    return Ok;
}

// Stores the games without a team result, so the match need not be finished. A team result that
// equals m_seen is deleted, because the match is open again; one that differs is reported and
// nothing is written.
int CMatchSheet::KeepGames()
{
    if (m_matchID == 0 || !m_editable)
        return StayOpen;
    bool kept = false;
    std::optional<CMatchesAdminEx::SeenResult> changed;
    const bool done = CTypedWrite::Run(m_doc->GetDatabase(), [&] {
        kept = false;
        changed.reset();
        CDaoTransaction trans(m_doc->GetDatabase());
        bool has = false;
        {
            CMatchesSet match(m_doc, m_doc->GetDatabase());
            OpenWhere(match, IdCriteria(m_matchID));
            if (match.IsEOF())
                return;
            // A team result stored, changed or removed elsewhere since the sheet was read is not undone unasked.
            has = !match.IsFieldNull(&match.m_ResultWon) && !match.IsFieldNull(&match.m_ResultLost);
            if (has != m_seen.had || (has && (match.m_ResultWon != m_seen.won || match.m_ResultLost != m_seen.lost))) {
                changed = has ? CMatchesAdminEx::SeenResult{true, match.m_ResultWon, match.m_ResultLost}
                              : CMatchesAdminEx::SeenResult();
                return;
            }
        }
        if (!StoreGames())
            return;
        if (has) {
            // The match is open again: its winner and loser leave the following matches.
            CMatchesAdminEx admin(m_doc);
            CMatchesSet match(m_doc, m_doc->GetDatabase());
            OpenWhere(match, IdCriteria(m_matchID));
            if (match.IsEOF())
                return;
            // Read while the result still stands, because AfterDeleteResult needs both ids once
            // DeleteResult has removed it.
            const long winner = admin.GetWinnerID(&match);
            const long looser = admin.GetLooserID(&match);
            admin.Deletion().DeleteResult(&match, false);
            admin.Deletion().AfterDeleteResult(&match, winner, looser);
        }
        Announce(hint::Games);
        trans.Commit();
        kept = true;
    });
    if (!done)
        return StayOpen;
    if (changed) {
        TellChangedMeanwhile(*changed);
        return StayOpen;
    }
    if (!kept)
        return StayOpen;
    // In step with the database again: there is no team result now, so a later Confirm expects
    // none.
    m_seen = CMatchesAdminEx::SeenResult();
    m_hasResult = false;
    return Keep;
}

}  // namespace zor::teammatch
