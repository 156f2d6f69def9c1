/*
 * Turns team matches of the document's database into the texts of their sheets, and records which
 * sheets were printed. Prepare changes data: it enters standard line-ups if the setting asks for
 * it, has the games created or updated and remembers each match's variant, which Read then uses
 * together with the games. Read also works before Prepare, with variant 0 and names taken from the
 * line-ups, so a sheet can be measured first. Exchanged sides are turned in Read and ScoreGame, so
 * names and scores in SheetContent are seen from the team shown as A.
 */
#include "games/print/MatchSheetSource.h"

#include "document/ZorDoc.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "games/lineups/LineupCommon.h"
#include "games/lineups/LineupRecords.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/games.h"

#include <algorithm>

using namespace zor::matchadmin;

namespace sheetprint {

namespace {

// Play system 11 numbers its games by the line-ups found.
constexpr int kMssVariantSystem = 11;

QString mssPair(int a, int b)
{
    return QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
}

// Gives the address of the bound member so that Read can ask whether the column is null and also
// fetch its value. index counts from 0, so set 7 is index 6, and it must stay within 0 to 6.
short* mssSetField(CMatchesSet& set, int index, bool won)
{
    short* const fields[7][2] = {{&set.m_Set1Won, &set.m_Set1Lost}, {&set.m_Set2Won, &set.m_Set2Lost},
                                 {&set.m_Set3Won, &set.m_Set3Lost}, {&set.m_Set4Won, &set.m_Set4Lost},
                                 {&set.m_Set5Won, &set.m_Set5Lost}, {&set.m_Set6Won, &set.m_Set6Lost},
                                 {&set.m_Set7Won, &set.m_Set7Lost}};
    return fields[index][won ? 0 : 1];
}

// The parameters are references because IsFieldNull finds the column by the member's address; the
// address of a copy would match no column.
bool mssBoth(const CDaoRecordset& set, const short& a, const short& b)
{
    return !set.IsFieldNull(&a) && !set.IsFieldNull(&b);
}

// In SQL a comparison with Null is not true, so the off case asks for Null as well. The brackets
// keep the Or together when Read joins the criteria with And.
QString mssFlagCriteria(const QString& field, bool on)
{
    return on ? QStringLiteral("%1 <> 0").arg(field) : QStringLiteral("(%1 = 0 Or %1 Is Null)").arg(field);
}

QString mssPersonName(CZorDocument* doc, long personID)
{
    if (personID <= 0)
        return QString();
    CPersonsSet persons(doc, doc->GetDatabase());
    OpenWhere(persons, IdCriteria(personID));
    if (persons.IsEOF())
        return QString();
    return QStringList({persons.GetLastName(), persons.GetFirstName()}).join(QStringLiteral(", "));
}

QString mssEntryName(CZorDocument* doc, long entryID)
{
    if (entryID <= 0)
        return QString();
    CCompPlayersSet set(doc, doc->GetDatabase());
    OpenWhere(set, IdCriteria(entryID));
    return set.IsEOF() ? QString() : EntryNames(set.m_Name);
}

// decides starts as 1 when the match has a number, and the KO title functions can change it
// through the pointer; the number is appended only if it is not 0 afterwards. In other modes it
// stays as set, so round 2 with match 3 gives the round word and 2, a comma, the game word and 3.
QString mssRoundText(CMatchesExSet& m)
{
    const bool hasNumber = !m.IsFieldNull(&m.m_MatchNum) && m.m_MatchNum != 0;
    int decides = hasNumber ? 1 : 0;
    QString text;
    switch (m.m_PlayMode) {
    case PLAY_MODE_KO:
        text = CKoField::GetRoundTitle(m.m_Round, m.m_ParticipCnt, m.IsFieldNull(&m.m_FirstPlace) ? 1 : m.m_FirstPlace,
                                       m.IsFieldNull(&m.m_PrevOffset) ? 0 : m.m_PrevOffset, &decides);
        break;
    case PLAY_MODE_DOUBLE_KO:
        text = CDoubleKoField::GetRoundName(m.m_Round, m.m_ParticipCnt, &decides);
        if (m.m_Round == 101)
            text = text.mid(3);
        break;
    default:
        text = QStringList({zor::LoadString(IDS_GL_COL_ROUND), QString::number(m.m_Round)}).join(QLatin1Char(' '));
        break;
    }
    if (hasNumber && decides != 0)
        text += QStringLiteral(", ") +
                QStringList({zor::LoadString(IDS_GL_COL_GAME), QString::number(m.m_MatchNum)}).join(QLatin1Char(' '));
    return text;
}

// An assigned table comes before the planned one, and null or 0 counts as none: table 0 with 7
// planned prints 7.
QString mssTableText(const CDaoRecordset& set, const long& table, const long& planned)
{
    if (!set.IsFieldNull(&table) && table > 0)
        return QString::number(table);
    if (!set.IsFieldNull(&planned) && planned > 0)
        return QString::number(planned);
    return QString();
}

// Labels of the line-up rows of a side: singles, doubles, mixed.
QStringList mssLabels(CZorDocument* doc, const zor::lineups::PlayCounts& counts, short groupCode, char letter)
{
    CMatchesAdmin admin(doc);
    QStringList labels;
    // The order matters beyond the labels: the offsets by which Read finds a game's players expect
    // singles, then doubles, then mixed.
    const std::pair<int, int> kinds[] = {
        {GAME_KIND_SINGLES, counts.singles}, {GAME_KIND_DOUBLES, counts.doubles}, {GAME_KIND_MIXED, counts.mixed}};
    for (const auto& [kind, count] : kinds)
        for (int k = 1; k <= count; ++k)
            labels << admin.TeamGames().GetGameTypeText(counts.code, kind, k, groupCode, letter);
    return labels;
}

}  // namespace

// The range test depends on the order of the enumerators: a mode inserted between the two bounds
// would count as one that marks.
bool MarksPrinted(int mode)
{
    return mode == ModeNone || (mode >= ModeUnprinted && mode <= ModeSelectedCurrent);
}

// Fills the set texts and both result texts of the row and leaves its positions and names alone. A
// stored result comes before the walkover rule. won and lost keep the match's own order until the
// texts are made, where ordered turns them for exchanged sides.
void ScoreGame(const GameScoreInput& g, const MatchScoreInput& m, SheetGame& row)
{
    const auto ordered = [&m](int won, int lost) { return m.exchanged ? std::pair(lost, won) : std::pair(won, lost); };
    row.sets.clear();
    const int columns = std::clamp(2 * m.winSets - 1, 1, 7);
    for (int i = 0; i < columns; ++i) {
        if (!g.setHas[i]) {
            // The empty text holds the place, since DrawSheet puts the k-th text into the k-th set
            // column.
            row.sets << QString();
            continue;
        }
        const auto [a, b] = ordered(g.setWon[i], g.setLost[i]);
        row.sets << mssPair(a, b);
    }
    // Both stay 0 if neither the record nor the walkover rule gives a result, and the texts are
    // then empty. With 6 win points, a team result of 6 : 0 and 3 winning sets, a walkover game
    // becomes 3 : 0 and 1 : 0, or 0 : 3 and 0 : 1 when the sides are exchanged.
    int won = 0, lost = 0;
    if (g.hasResult) {
        won = g.resultWon;
        lost = g.resultLost;
    } else if (g.walkOverGame && m.teamResult && m.winPoints > 0) {
        // A match decided without play: its first games count as won without sets.
        if (m.teamWon == m.winPoints)
            won = m.winSets;
        else if (m.teamLost == m.winPoints)
            lost = m.winSets;
    }
    const auto [a, b] = ordered(won, lost);
    row.setsText = a == 0 && b == 0 ? QString() : mssPair(a, b);
    row.gamesText = a > b ? QStringLiteral("1 : 0") : a < b ? QStringLiteral("0 : 1") : QString();
}

// Cuts at the first bracket and sets one space on either side of the first slash: "A/B (C)"
// becomes "A / B".
QString EntryNames(const QString& entryName)
{
    const int paren = entryName.indexOf(QLatin1Char('('));
    const QString text = (paren < 0 ? entryName : entryName.left(paren)).trimmed();
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return text;
    return text.left(slash).trimmed() + QStringLiteral(" / ") + text.mid(slash + 1).trimmed();
}

// Both settings are read once, so a later change in the registry does not reach this object.
CMatchSheetSource::CMatchSheetSource(CZorDocument* doc) : m_doc(doc)
{
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatches");
    m_autoLineups = reg.GetProfileInt(section, QStringLiteral("AutoTeamSelection"), 0) != 0;
    m_singlesOnly = reg.GetProfileInt(section, QStringLiteral("NoTeamDouble"), 0) != 0;
}

int CMatchSheetSource::HeightOfSystem(int playSystem)
{
    zor::lineups::PlayCounts counts;
    if (!m_doc || !zor::lineups::CheckPlaySystem(m_doc, playSystem, counts))
        return 0;
    return SheetHeight(counts.singles, counts.doubles, counts.mixed, counts.games);
}

// Measures each play system once and returns the tallest height. Ids without a match are passed
// over, but a system without a height makes the whole answer 0, the same value as for an empty
// list.
int CMatchSheetSource::HeightOf(const QList<long>& ids)
{
    if (!m_doc || !m_doc->GetDatabase())
        return 0;
    int height = 0;
    QList<int> seen;
    for (long id : ids) {
        CMatchesExSet match(m_doc, m_doc->GetDatabase());
        OpenWhere(match, IdCriteria(id));
        if (match.IsEOF() || seen.contains(match.m_TeamPlaySystem))
            continue;
        seen << match.m_TeamPlaySystem;
        const int h = HeightOfSystem(match.m_TeamPlaySystem);
        if (h == 0)
            return 0;
        height = std::max(height, h);
    }
    return height;
}

void CMatchSheetSource::Prepare(const QList<long>& ids)
{
    if (!m_doc || !m_doc->GetDatabase())
        return;
    QList<long> todo;
    for (long id : ids)
        if (!m_prepared.contains(id))
            todo << id;
    if (todo.isEmpty())
        return;
    CMatchesAdmin admin(m_doc);
    zor::lineups::CLineupRecords records(m_doc);
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        for (long id : todo) {
            CMatchesExSet match(m_doc, m_doc->GetDatabase());
            OpenWhere(match, IdCriteria(id));
            if (match.IsEOF())
                continue;
            if (m_autoLineups) {
                long* fields[2] = {&match.m_TeamSelectionID1, &match.m_TeamSelectionID2};
                const long refs[2] = {ValueOr(match, match.m_RefID1), ValueOr(match, match.m_RefID2)};
                // role is the match's own side, before any exchange. A line-up already chosen is
                // kept; an empty field takes the team's standard line-up if there is one. Each
                // field gets its own edit and Update.
                for (int role = 0; role < 2; ++role) {
                    if (ValueOr(match, *fields[role]) != 0)
                        continue;
                    const long standard = records.StandardOf(zor::lineups::TeamOfEntry(m_doc, refs[role]));
                    if (standard == 0 || !EditRow(match))
                        continue;
                    match.SetValue(*fields[role], standard);
                    match.Update();
                }
                // Loads the record again so that the games are made from the line-ups now stored.
                match.Requery();
            }
            int variant = 0;
            // A result other than 0 is remembered as line-ups found, which Read asks for in system
            // 11; the variant is kept whatever the result.
            if (admin.TeamGames().CreateOrUpdateGames(&match, &variant) != 0)
                m_lineupsFound << id;
            m_variants << qMakePair(id, variant);
        }
        m_doc->AnnounceChange(hint::Games);
        trans.Commit();
    }
    // Comes after the commit: if an exception ends the call earlier, these ids stay open for
    // another attempt. Ids without a match are entered too, so later calls skip them.
    m_prepared << todo;
}

// Gives no sheet when the document, the match or the counts of its play system are missing. A
// missing line-up or game only leaves texts empty.
std::optional<SheetContent> CMatchSheetSource::Read(long id, bool showTables)
{
    if (!m_doc || !m_doc->GetDatabase())
        return std::nullopt;
    CMatchesExSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(id));
    if (match.IsEOF())
        return std::nullopt;
    zor::lineups::PlayCounts counts;
    if (!zor::lineups::LoadPlayCounts(m_doc, match.m_TeamPlaySystem, counts))
        return std::nullopt;
    const int code = match.m_TeamPlaySystem;
    const bool swap = !match.IsFieldNull(&match.m_ExchangeTeamAB) && match.m_ExchangeTeamAB != 0;
    short groupCode = 0;
    {
        CCompetitionsExSet comp(m_doc, m_doc->GetDatabase());
        OpenWhere(comp, IdCriteria(match.m_CompID));
        if (!comp.IsEOF() && !comp.IsFieldNull(&comp.m_GroupCode))
            groupCode = comp.m_GroupCode;
    }

    SheetContent s;
    s.title = m_doc->ConstructTourneyName();
    s.competition = match.m_CommonName;
    if (!match.m_TourneyStageText.isEmpty())
        s.competition += QStringLiteral(" (") + match.m_TourneyStageText + QStringLiteral(")");
    if (match.m_PlayMode == PLAY_MODE_GROUPS && !match.m_PartCompetition.isEmpty())
        s.competition += QStringLiteral(", ") + match.m_PartCompetition;
    s.subName = match.m_SubName;
    s.roundText = mssRoundText(match);
    if (showTables) {
        s.tables[0] = mssTableText(match, match.m_Table1, match.m_PlannedTable1);
        s.tables[1] = mssTableText(match, match.m_Table2, match.m_PlannedTable2);
    }
    const int a = swap ? 1 : 0;  // the role shown as team A
    const QString names[2] = {match.m_Name1, match.m_Name2};
    s.teams[0] = names[a];
    s.teams[1] = names[1 - a];
    s.winSets = std::clamp(match.GetWinSets(), 1, 4);

    // Line-ups.
    const zor::lineups::CLineupLayout layout(counts);
    const zor::lineups::CLineupRecords records(m_doc);
    const long lineups[2] = {ValueOr(match, match.m_TeamSelectionID1), ValueOr(match, match.m_TeamSelectionID2)};
    // side is the printed side, while the index into lineups is the match's role: with exchanged
    // teams a is 1, so side 0 reads the second line-up under labels that still carry the letter A.
    for (int side = 0; side < 2; ++side) {
        s.labels[side] = mssLabels(m_doc, counts, groupCode, side == 0 ? 'A' : 'B');
        std::vector<long> rows;
        if (!records.Read(lineups[side == 0 ? a : 1 - a], layout, rows))
            continue;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (layout.SectionOf(row) == zor::lineups::Section::Singles) {
                s.lineup[side] << mssPersonName(m_doc, rows[size_t(row)]);
            } else if (row + 1 < int(rows.size())) {
                // A pair takes two rows of the record but one line of the sheet, so the partner's
                // row is skipped: 2 singles and 1 double hold 4 ids and give 3 names, in step with
                // the labels.
                s.lineup[side] << mssPersonName(m_doc, rows[size_t(row)]) + QStringLiteral(" / ") +
                                      mssPersonName(m_doc, rows[size_t(row + 1)]);
                ++row;
            }
        }
    }

    // Games.
    int variant = 0;
    // An id that Prepare has not handled is not in the list and keeps variant 0.
    for (const auto& v : m_variants)
        if (v.first == id)
            variant = v.second;
    CMatchesAdmin admin(m_doc);
    MatchScoreInput score;
    score.exchanged = swap;
    score.winSets = s.winSets;
    score.winPoints = admin.TeamGames().GetWinPoints(code);
    score.teamResult = mssBoth(match, match.m_ResultWon, match.m_ResultLost);
    score.teamWon = match.m_ResultWon;
    score.teamLost = match.m_ResultLost;
    CGamesSet games(m_doc, m_doc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("TeamMatchID = %1 And %2 And %3")
                  .arg(QString::number(id),
                       mssFlagCriteria(QStringLiteral("OnlyForTourney"), match.m_OnlyForTourney != 0),
                       mssFlagCriteria(QStringLiteral("ResultTakenOver"), match.m_ResultTakenOver != 0)),
              QStringLiteral("MatchNum Asc"));
    // In system 11 the positions stay empty until Prepare has found line-ups for this match; the
    // other systems print them at once.
    const bool positions = code != kMssVariantSystem || m_lineupsFound.contains(id);
    int walkOverGames = 0;
    for (int g = 1; g <= counts.games; ++g) {
        SheetGame row;
        if (positions)
            row.positions = admin.TeamGames().GetGamePositionsText(code, variant, g, groupCode);
        int kind = 0, posA = 0, posB = 0;
        admin.TeamGames().GetPlayersOfGame(code, variant, g, kind, posA, posB);
        GameScoreInput in;
        // Until the game is made, who plays it by the line-ups (the sheet's size is measured so).
        const int shownPos[2] = {swap ? posB : posA, swap ? posA : posB};
        for (int side = 0; side < 2; ++side) {
            // Positions count from 1 within their kind, while s.lineup lists all kinds in one
            // sequence: with 4 singles and 2 doubles, double 2 is entry 4 + 2 - 1 = 5. Outside the
            // list value() gives an empty name.
            const int offset = kind == GAME_KIND_SINGLES   ? 0
                               : kind == GAME_KIND_DOUBLES ? counts.singles
                                                           : counts.singles + counts.doubles;
            row.names[side] = s.lineup[side].value(offset + shownPos[side] - 1);
        }
        const bool countsTowards = !m_singlesOnly || kind == GAME_KIND_SINGLES;
        // Marks the first games up to the win points, so a match decided without play shows just
        // the wins that decide it. With m_singlesOnly, doubles and mixed are neither marked nor
        // counted.
        in.walkOverGame = countsTowards && walkOverGames < score.winPoints;
        if (countsTowards)
            ++walkOverGames;
        // No game made yet (the sheet measured before printing): none to move to.
        const bool anyGame = !(games.IsBOF() && games.IsEOF());
        // Each game number is searched from the first record. Moving in an empty DAO recordset
        // throws, and only BOF together with EOF means empty, because EOF alone can be left over
        // from the search before.
        for (anyGame ? games.MoveFirst() : void(); anyGame && !games.IsEOF(); games.MoveNext()) {
            if (games.m_MatchNum != g)
                continue;
            const QString sides[2] = {mssEntryName(m_doc, ValueOr(games, games.m_RefID1)),
                                      mssEntryName(m_doc, ValueOr(games, games.m_RefID2))};
            // The entries stored with the game replace the names from the line-ups and are turned
            // by the same a as the teams.
            row.names[0] = sides[a];
            row.names[1] = sides[1 - a];
            in.hasResult = mssBoth(games, games.m_ResultWon, games.m_ResultLost);
            in.resultWon = games.m_ResultWon;
            in.resultLost = games.m_ResultLost;
            for (int i = 0; i < 7; ++i) {
                const short* w = mssSetField(games, i, true);
                const short* l = mssSetField(games, i, false);
                in.setHas[i] = !games.IsFieldNull(w) && !games.IsFieldNull(l);
                in.setWon[i] = *w;
                in.setLost[i] = *l;
            }
            break;
        }
        ScoreGame(in, score, row);
        s.games.push_back(row);
    }

    // Final result, from team A's side.
    const auto pair = [swap](int won, int lost) { return swap ? mssPair(lost, won) : mssPair(won, lost); };
    if (mssBoth(match, match.m_SetsWon, match.m_SetsLost))
        s.finalSets = pair(match.m_SetsWon, match.m_SetsLost);
    if (score.teamResult)
        s.finalGames = pair(match.m_ResultWon, match.m_ResultLost);
    // The balls appear only for a match outside group play that is level in games and in sets, for
    // instance 5 : 5 and 20 : 20, with all three pairs entered. Otherwise s.balls stays empty and
    // DrawSheet leaves that part out.
    if (mssBoth(match, match.m_SetPtsWon, match.m_SetPtsLost) && match.m_PlayMode != PLAY_MODE_GROUPS &&
        score.teamResult && match.m_ResultWon == match.m_ResultLost &&
        mssBoth(match, match.m_SetsWon, match.m_SetsLost) && match.m_SetsWon == match.m_SetsLost)
        s.balls = pair(match.m_SetPtsWon, match.m_SetPtsLost);
    return s;
}

// Needs no match: variant and group code are 0, and 3 winning sets give each row 5 empty set
// texts. If the play system cannot be loaded, the sheet keeps its title but has no rows.
SheetContent CMatchSheetSource::Blank(int playSystem)
{
    SheetContent s;
    s.blank = true;
    if (m_doc)
        s.title = m_doc->ConstructTourneyName();
    zor::lineups::PlayCounts counts;
    if (!m_doc || !zor::lineups::LoadPlayCounts(m_doc, playSystem, counts))
        return s;
    for (int side = 0; side < 2; ++side)
        s.labels[side] = mssLabels(m_doc, counts, 0, side == 0 ? 'A' : 'B');
    CMatchesAdmin admin(m_doc);
    s.winSets = 3;
    for (int g = 1; g <= counts.games; ++g) {
        SheetGame row;
        row.positions = admin.TeamGames().GetGamePositionsText(playSystem, 0, g, 0);
        row.sets = QStringList(2 * s.winSets - 1, QString());
        s.games.push_back(row);
    }
    return s;
}

// Returns the number of records changed. Matches that are gone or cannot be edited are skipped
// without ending the loop, and the change is announced only if there was one, before the commit as
// in Prepare.
int MarkSheetsPrinted(CZorDocument* doc, const QList<long>& ids)
{
    if (!doc || !doc->GetDatabase() || ids.isEmpty())
        return 0;
    int changed = 0;
    {
        CDaoTransaction trans(doc->GetDatabase());
        for (long id : ids) {
            CMatchesSet match(doc, doc->GetDatabase());
            OpenWhere(match, IdCriteria(id));
            if (match.IsEOF() || !EditRow(match))
                continue;
            match.SetValue(match.m_Printed, -1);
            match.Update();
            ++changed;
        }
        if (changed > 0)
            doc->AnnounceChange(hint::Games);
        trans.Commit();
    }
    return changed;
}

}  // namespace sheetprint
