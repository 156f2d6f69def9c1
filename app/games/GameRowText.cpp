/*
 * Turns the current record of the games query into a plain row and writes the text of each game
 * list column from that row. ReadGameRow alone touches the record set; the formatters work on the
 * GameRow it fills, where null is either an empty optional or a fixed default. CellText picks the
 * formatter for a column. RowTexts stands in front of it for rows written one after another and
 * keeps the last competition and group text.
 */
#include "games/GameRowText.h"

#include "games/GameColumns.h"

#include "document/ZorDoc.h"
#include "drawfields/KoField.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "port/StringTable.h"
#include "stringids/games.h"
#include "strings/StringUtil.h"

namespace gamelist {

// Null is settled here once: where missing and zero must differ (tables, results, status) the
// field stays optional, other numbers get a default, and a flag is true only when it is set and
// not null.
GameRow ReadGameRow(CMatchesExSet& s, CZorDoc* doc)
{
    // The fields in the order the set binds them: the set finds each one next to the one before.
    auto isNull = [&s](const void* member) { return s.IsFieldNull(member); };
    // The helpers take references because IsFieldNull is asked with the address of the set's own
    // member; a parameter passed by value would hand it the address of a local copy.
    auto optShort = [&](const short& v) { return isNull(&v) ? std::optional<int>() : std::optional<int>(v); };
    auto optLong = [&](const long& v) { return isNull(&v) ? std::optional<long>() : std::optional<long>(v); };
    auto text = [&](const QString& v) { return isNull(&v) ? QString() : v; };
    GameRow r;
    r.id = s.m_ID;
    r.subCompID = isNull(&s.m_SubCompID) ? 0 : s.m_SubCompID;
    r.round = isNull(&s.m_Round) ? 0 : s.m_Round;
    r.matchNum = optShort(s.m_MatchNum);
    r.table1 = optLong(s.m_Table1);
    r.table2 = optLong(s.m_Table2);
    r.printed = !isNull(&s.m_Printed) && s.m_Printed;
    r.resultWon = optShort(s.m_ResultWon);
    r.resultLost = optShort(s.m_ResultLost);
    const short* won[7] = {&s.m_Set1Won, &s.m_Set2Won, &s.m_Set3Won, &s.m_Set4Won,
                           &s.m_Set5Won, &s.m_Set6Won, &s.m_Set7Won};
    const short* lost[7] = {&s.m_Set1Lost, &s.m_Set2Lost, &s.m_Set3Lost, &s.m_Set4Lost,
                            &s.m_Set5Lost, &s.m_Set6Lost, &s.m_Set7Lost};
    for (int i = 0; i < 7; ++i) {
        r.setWon[size_t(i)] = optShort(*won[i]);
        r.setLost[size_t(i)] = optShort(*lost[i]);
    }
    r.setsWon = optShort(s.m_SetsWon);
    r.setsLost = optShort(s.m_SetsLost);
    if (doc && !isNull(&s.m_StartTime))
        r.startTime = doc->FormatStartTime(s.m_StartTime);
    r.plannedTable1 = optLong(s.m_PlannedTable1);
    r.plannedTable2 = optLong(s.m_PlannedTable2);
    r.onlyForTourney = !isNull(&s.m_OnlyForTourney) && s.m_OnlyForTourney;
    r.exchangeAB = !isNull(&s.m_ExchangeTeamAB) && s.m_ExchangeTeamAB;
    r.resultTakenOver = !isNull(&s.m_ResultTakenOver) && s.m_ResultTakenOver;
    r.subName = text(s.m_SubName);
    r.compID = isNull(&s.m_CompID) ? 0 : s.m_CompID;
    r.groupNum = isNull(&s.m_GroupNum) ? 0 : s.m_GroupNum;
    r.playMode = isNull(&s.m_PlayMode) ? 0 : s.m_PlayMode;
    r.participCnt = isNull(&s.m_ParticipCnt) ? 0 : s.m_ParticipCnt;
    r.status = optShort(s.m_Status);
    r.firstPlace = isNull(&s.m_FirstPlace) ? 1 : s.m_FirstPlace;  // a bracket without it plays for first place
    r.prevOffset = isNull(&s.m_PrevOffset) ? 0 : s.m_PrevOffset;
    r.commonName = text(s.m_CommonName);
    r.tourneyStage = isNull(&s.m_TourneyStage) ? 1 : s.m_TourneyStage;
    r.rankOffset = isNull(&s.m_RankOffset) ? 0 : s.m_RankOffset;
    r.tourneyStageText = text(s.m_TourneyStageText);
    r.partCompetition = text(s.m_PartCompetition);
    r.groupCnt = isNull(&s.m_GroupCnt) ? 0 : s.m_GroupCnt;
    r.name1 = text(s.m_Name1);
    r.name2 = text(s.m_Name2);
    r.callable = !isNull(&s.m_Callable) && s.m_Callable;
    r.checkMultiStart = !isNull(&s.m_CheckMultiStart) && s.m_CheckMultiStart;
    return r;
}

QString CompetitionText(const GameRow& row)
{
    if (row.tourneyStageText.isEmpty())
        return row.commonName;
    return zor::FormatString(IDS_GL_STAGE_FORMAT, row.commonName, row.tourneyStageText);
}

QString SubCompetitionText(const GameRow& row)
{
    // Outside group play the part-competition name steps in only for a sub-competition name that
    // yields no leading number.
    if (row.playMode != PLAY_MODE_GROUPS) {
        if (zor::LeadingNumber(row.subName) == 0 && !row.partCompetition.isEmpty())
            return row.partCompetition;
        return row.subName;
    }
    if (row.partCompetition.isEmpty())
        return row.subName;
    if (row.groupCnt == 1)
        return row.partCompetition;
    QString text = zor::FormatString(IDS_GL_GROUP_FORMAT, row.partCompetition, row.groupNum);
    text.replace(zor::LoadString(IDS_GL_PLACE_WORD), zor::LoadString(IDS_GL_PLACE_SHORT));
    return text;
}

QString RoundText(const GameRow& row)
{
    const int r = row.round;
    if (row.playMode == PLAY_MODE_KO)
        return CKoField::GetRoundShortName(r, row.participCnt, row.firstPlace, row.prevOffset);
    if (row.playMode == PLAY_MODE_DOUBLE_KO) {
        // The last return writes H before whatever number is left, so the other rounds have to be
        // caught above it: -3 becomes T3, while -101 and -102 lie outside the T range and are
        // named S7 and S5.
        if (r >= ROUND_FIRST_FINAL)
            return QStringLiteral("F%1").arg(r - ROUND_FINALS_ABOVE);
        if (r <= -1 && r >= -99)
            return QStringLiteral("T%1").arg(-r);
        if (r == -101)
            return QStringLiteral("S7");
        if (r == -102)
            return QStringLiteral("S5");
        return QStringLiteral("H%1").arg(r);
    }
    return QString::number(r);
}

QString TableText(const GameRow& row, bool first)
{
    // One half of a result is enough to empty the cell. Below, a stored table 0 still wins over
    // the planned table, because only null counts as missing.
    if (row.resultWon || row.resultLost)
        return QString();
    const std::optional<long>& table = first ? row.table1 : row.table2;
    const std::optional<long>& planned = first ? row.plannedTable1 : row.plannedTable2;
    if (table)
        return QString::number(*table);
    if (planned)
        return QString::number(*planned);
    return QString();
}

QString ScoreText(std::optional<int> a, std::optional<int> b)
{
    if (!a || !b)
        return QString();
    // Every row shows up to eight scores: the usual ones are made once and shared.
    constexpr int kMade = 32;
    // Filled on the first call. The index is the first number times 32 plus the second: 3 : 1 sits
    // at 97, and 97 / 32 and 97 % 32 give 3 and 1 back.
    static const QList<QString> made = [] {
        QList<QString> texts;
        texts.reserve(kMade * kMade);
        for (int i = 0; i < kMade * kMade; ++i)
            texts << QStringLiteral("%1 : %2").arg(QString::number(i / kMade), QString::number(i % kMade));
        return texts;
    }();
    // Both numbers need both bounds: a second number of 32 would land on the entry of the next
    // first number, so 3 : 32 would read 4 : 0.
    if (*a >= 0 && *a < kMade && *b >= 0 && *b < kMade)
        return made.at(*a * kMade + *b);
    return QStringLiteral("%1 : %2").arg(QString::number(*a), QString::number(*b));
}

QString SideName(const GameRow& row, bool first, bool team)
{
    const bool swap = team && row.exchangeAB;
    // Unequal flags pick name1, which is the first side without an exchange or the second side
    // with one.
    return (first != swap) ? row.name1 : row.name2;
}

QString CellText(const GameRow& row, int column, bool team)
{
    // The same condition as in SideName, so that the scores turn round together with the names.
    const bool swap = team && row.exchangeAB;
    switch (column) {
    case ColTable1: return TableText(row, true);
    case ColTable2: return TableText(row, false);
    case ColCompetition: return CompetitionText(row);
    case ColGroup: return SubCompetitionText(row);
    case ColRound: return RoundText(row);
    case ColMatchNum: return row.matchNum ? QString::number(*row.matchNum) : QString();
    case ColSide1: return SideName(row, true, team);
    case ColSeparator: return QStringLiteral("-");
    case ColSide2: return SideName(row, false, team);
    case ColStartTime: return row.startTime;
    case ColCallable:
    case ColPrinted: return QString();  // check boxes
    case ColResult: return swap ? ScoreText(row.resultLost, row.resultWon) : ScoreText(row.resultWon, row.resultLost);
    default: break;
    }
    if (column >= ColSet1 && column <= ColSet7) {
        // Team lists show setsWon and setsLost in the first set column and leave the other six
        // empty; individual lists show one set per column.
        if (team)
            return column == ColSet1
                       ? (swap ? ScoreText(row.setsLost, row.setsWon) : ScoreText(row.setsWon, row.setsLost))
                       : QString();
        const size_t i = size_t(column - ColSet1);
        return ScoreText(row.setWon[i], row.setLost[i]);
    }
    return QString();
}

QString RowTexts::Cell(const GameRow& row, int column, bool team)
{
    if (column == ColCompetition)
        return competition(row);
    if (column == ColGroup)
        return group(row);
    return CellText(row, column, team);
}

QString RowTexts::competition(const GameRow& row)
{
    // The key holds every field CompetitionText reads. If that function starts to use another one,
    // it must be compared and stored here too, or a row gets the text of the row before.
    if (!m_haveCompetition || row.commonName != m_commonName || row.tourneyStageText != m_stageText) {
        m_haveCompetition = true;
        m_commonName = row.commonName;
        m_stageText = row.tourneyStageText;
        m_competition = CompetitionText(row);
    }
    return m_competition;
}

QString RowTexts::group(const GameRow& row)
{
    // The same rule ties this key to SubCompetitionText, which also depends on the group number
    // and count.
    if (!m_haveGroup || row.playMode != m_playMode || row.groupCnt != m_groupCnt || row.groupNum != m_groupNum ||
        row.subName != m_subName || row.partCompetition != m_partCompetition) {
        m_haveGroup = true;
        m_playMode = row.playMode;
        m_groupCnt = row.groupCnt;
        m_groupNum = row.groupNum;
        m_subName = row.subName;
        m_partCompetition = row.partCompetition;
        m_group = SubCompetitionText(row);
    }
    return m_group;
}

bool SameClubByNames(const QString& name1, const QString& name2)
{
    const int a = name1.indexOf(QLatin1Char('('));
    const int b = name2.indexOf(QLatin1Char('('));
    if (a < 0 || b < 0)
        return false;
    // The comparison is exact: "A (X)" and "B (X)" match, while a difference in case or a trailing
    // blank separates them.
    return name1.mid(a) == name2.mid(b);
}

}  // namespace gamelist
