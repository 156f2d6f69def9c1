/*
 * Supplies the time plan's games as plain rows, with the texts worked out from them. FromSet fills
 * a row from a record set's current record; ReadTimePlanRows fills a whole selection by its own
 * narrower statement. Both keep null flags beside values, because a null number can hold a
 * placeholder that must not be used, and the row's methods ask those flags first. Start time and
 * tables are also kept as stored, for comparing later. CSideNames finds the names for the rows'
 * entry ids.
 */
#include "timeplan/TimePlanRows.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/JetSql.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "strings/StringUtil.h"

namespace zor::timeplan {

namespace {

// The columns in the order the reader takes them.
enum Col {
    // Positions in the result, counted from 0, so they must match kColumns name for name; a column
    // added in one place only shifts the fields behind it.
    cID,
    cSubCompID,
    cRound,
    cMatchNum,
    cRefID1,
    cRefID2,
    cResultWon,
    cResultLost,
    cStartTime,
    cPlannedTable1,
    cPlannedTable2,
    cExchangeTeamAB,
    cResultTakenOver,
    cCompName,
    cSubName,
    cCompID,
    cGroupNum,
    cPlayMode,
    cParticipCnt,
    cAbbreviation,
    cFirstPlace,
    cPrevOffset,
    cCommonName,
    cTourneyStageText,
    cPartCompetition,
    cGroupCnt,
};

const char* const kColumns =
    "SELECT ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, StartTime, "
    "PlannedTable1, PlannedTable2, ExchangeTeamAB, ResultTakenOver, CompName, SubName, CompID, "
    "GroupNum, PlayMode, ParticipCnt, Abbreviation, FirstPlace, PrevOffset, CommonName, "
    "TourneyStageText, PartCompetition, GroupCnt FROM ";

}  // namespace

// Copies the record the set stands on, without moving it. Null flags are asked for by the address
// of the set's member, stored values by column name.
TimePlanRow TimePlanRow::FromSet(CMatches2Set& g)
{
    TimePlanRow r;
    r.id = g.m_ID;
    r.subCompId = g.m_SubCompID;
    r.round = g.m_Round;
    r.matchNum = g.m_MatchNum;
    r.matchNumNull = g.IsFieldNull(&g.m_MatchNum);
    r.refId1 = g.m_RefID1;
    r.refId2 = g.m_RefID2;
    r.refId1Null = g.IsFieldNull(&g.m_RefID1);
    r.refId2Null = g.IsFieldNull(&g.m_RefID2);
    r.resultWonNull = g.IsFieldNull(&g.m_ResultWon);
    r.resultLostNull = g.IsFieldNull(&g.m_ResultLost);
    r.startTime = g.m_StartTime;
    r.startTimeNull = g.IsFieldNull(&g.m_StartTime);
    r.plannedTable1 = g.m_PlannedTable1;
    r.plannedTable2 = g.m_PlannedTable2;
    r.plannedTable1Null = g.IsFieldNull(&g.m_PlannedTable1);
    r.plannedTable2Null = g.IsFieldNull(&g.m_PlannedTable2);
    r.exchangeTeamAB = g.m_ExchangeTeamAB;
    r.exchangeTeamABNull = g.IsFieldNull(&g.m_ExchangeTeamAB);
    r.resultTakenOver = g.m_ResultTakenOver;
    r.compName = g.m_CompName;
    r.subName = g.m_SubName;
    r.compId = g.m_CompID;
    r.groupNum = g.m_GroupNum;
    r.playMode = g.m_PlayMode;
    r.participCnt = g.m_ParticipCnt;
    r.abbreviation = g.m_Abbreviation;
    r.abbreviationNull = g.IsFieldNull(&g.m_Abbreviation);
    r.firstPlace = g.m_FirstPlace;
    r.firstPlaceNull = g.IsFieldNull(&g.m_FirstPlace);
    r.prevOffset = g.m_PrevOffset;
    r.prevOffsetNull = g.IsFieldNull(&g.m_PrevOffset);
    r.commonName = g.m_CommonName;
    r.tourneyStageText = g.m_TourneyStageText;
    r.tourneyStageTextNull = g.IsFieldNull(&g.m_TourneyStageText);
    r.partCompetition = g.m_PartCompetition;
    r.groupCnt = g.m_GroupCnt;
    r.storedStart = g.GetFieldValue(QStringLiteral("StartTime"));
    r.storedTable1 = g.GetFieldValue(QStringLiteral("PlannedTable1"));
    r.storedTable2 = g.GetFieldValue(QStringLiteral("PlannedTable2"));
    return r;
}

// Replaces nulls by neutral values before a label is built: no abbreviation, first place 1, offset
// 0. Otherwise a null column's placeholder number would be passed on.
GameLabelInput TimePlanRow::LabelInput() const
{
    GameLabelInput in;
    in.compId = compId;
    in.abbreviation = abbreviationNull ? QString() : abbreviation;
    in.compName = compName;
    in.subName = subName;
    in.playMode = playMode;
    in.round = round;
    in.matchNum = matchNum;
    in.groupNum = groupNum;
    in.groupCnt = groupCnt;
    in.participCnt = participCnt;
    in.firstPlace = firstPlaceNull ? 1 : firstPlace;
    in.prevOffset = prevOffsetNull ? 0 : prevOffset;
    in.subCompId = subCompId;
    return in;
}

// True for a game with a full result but a missing side, whatever its round, and for the Swiss
// bye: with 9 participants, match 9 / 2 + 1 = 5.
bool TimePlanRow::LeftOut() const
{
    // A null id is turned into 0 first, since its placeholder is not 0 and would pass for a
    // participant.
    const long ref1 = refId1Null ? 0 : refId1;
    const long ref2 = refId2Null ? 0 : refId2;
    if ((!ref1 || !ref2) && !resultWonNull && !resultLostNull)
        return true;
    return playMode == PLAY_MODE_SWISS && !ref1 && !ref2 && matchNum == participCnt / 2 + 1;
}

QString TimePlanRow::CompetitionText() const
{
    QString comp = commonName.isEmpty() ? compName : commonName;
    if (!tourneyStageTextNull && !tourneyStageText.isEmpty())
        comp += QStringLiteral(" (%1)").arg(tourneyStageText);
    return comp;
}

QString TimePlanRow::PartText() const
{
    if (playMode == PLAY_MODE_GROUPS) {
        if (partCompetition.isEmpty())
            return subName;
        if (groupCnt == 1)
            return partCompetition;
        // Both values go in by one arg() call, so a percent sign in the part's name is not taken
        // for a place marker. The replacement comes last and acts on the whole text: part "Platz
        // 1-4" in group 2 becomes "Pl. 1-4, Gr.2".
        return QStringLiteral("%1, Gr.%2")
            .arg(partCompetition, QString::number(groupNum))
            .replace(QStringLiteral("Platz"), QStringLiteral("Pl."));
    }
    // A sub name that starts with a number above 0 wins over the part; otherwise the sub name is
    // used only when the part is empty.
    return (zor::LeadingNumber(subName) <= 0 && !partCompetition.isEmpty()) ? partCompetition : subName;
}

// Field names match without regard to case. Any other field gives a null variant, which looks the
// same as one of these three stored as null.
COleVariant TimePlanRow::StoredValue(const QString& field) const
{
    if (field.compare(QLatin1String("StartTime"), Qt::CaseInsensitive) == 0)
        return storedStart;
    if (field.compare(QLatin1String("PlannedTable1"), Qt::CaseInsensitive) == 0)
        return storedTable1;
    if (field.compare(QLatin1String("PlannedTable2"), Qt::CaseInsensitive) == 0)
        return storedTable2;
    COleVariant none;
    none.vt = VT_NULL;
    return none;
}

std::deque<TimePlanRow> ReadTimePlanRows(CDaoDatabase* db, bool team, const QString& filter, const QString& sort)
{
    zor::dao::Connection& conn = db->GetConnection();
    conn.Schema().Check();
    // TranslateSelect fills this with the values for its SQL, so binding has to come after that
    // call and before the first step.
    zor::dao::SqlBinds binds;
    // The record set's own translation of the texts (names, collation, Jet's truth values), fewer columns.
    const zor::dao::TranslatedSelect sel = zor::dao::TranslateSelect(
        QString::fromLatin1(kColumns) + (team ? QStringLiteral("[TeamMatches2]") : QStringLiteral("[Games2]")),
        conn.Schema(), binds, nullptr, filter, sort);
    zor::dao::Statement s = conn.Prepare(sel.sql);
    s.BindAll(binds.values);
    // The stored fields as the record set reads them (their Jet types), so that a store compares like with like.
    const QList<zor::dao::FieldDef> defs = conn.Schema().DescribeStatement(s.Raw(), sel.exprTypes);
    // Checking the highest of the three positions covers them all; with fewer columns described,
    // date and long are assumed.
    const short startType = defs.size() > cPlannedTable2 ? defs.at(cStartTime).type : short(dbDate);
    const short table1Type = defs.size() > cPlannedTable2 ? defs.at(cPlannedTable1).type : short(dbLong);
    const short table2Type = defs.size() > cPlannedTable2 ? defs.at(cPlannedTable2).type : short(dbLong);
    // Null numbers get MFC's pseudo-null values, as in a record set's field exchange, so the null
    // flags have to be asked before a number is used.
    const auto number = [&s](int c, long pseudoNull) { return s.IsNull(c) ? pseudoNull : long(s.Int64(c)); };
    const auto little = [&s](int c) { return s.IsNull(c) ? short(AFX_RFX_SHORT_PSEUDO_NULL) : short(s.Int64(c)); };
    const auto text = [&s](int c) { return s.IsNull(c) ? QString() : s.Text(c); };
    std::deque<TimePlanRow> rows;
    while (s.Step()) {
        TimePlanRow& r = rows.emplace_back();
        r.id = number(cID, AFX_RFX_LONG_PSEUDO_NULL);
        r.subCompId = number(cSubCompID, AFX_RFX_LONG_PSEUDO_NULL);
        r.round = little(cRound);
        r.matchNum = little(cMatchNum);
        r.matchNumNull = s.IsNull(cMatchNum);
        r.refId1 = number(cRefID1, AFX_RFX_LONG_PSEUDO_NULL);
        r.refId2 = number(cRefID2, AFX_RFX_LONG_PSEUDO_NULL);
        r.refId1Null = s.IsNull(cRefID1);
        r.refId2Null = s.IsNull(cRefID2);
        r.resultWonNull = s.IsNull(cResultWon);
        r.resultLostNull = s.IsNull(cResultLost);
        s.ValueInto(cStartTime, startType, r.storedStart);
        r.startTimeNull = r.storedStart.IsNull();
        if (r.startTimeNull) {
            // 0 is a valid moment for COleDateTime, so the status has to carry the null.
            r.startTime.m_dt = 0;
            r.startTime.SetStatus(COleDateTime::null);
        } else {
            r.startTime = r.storedStart.ToDateTime();
        }
        s.ValueInto(cPlannedTable1, table1Type, r.storedTable1);
        s.ValueInto(cPlannedTable2, table2Type, r.storedTable2);
        r.plannedTable1 = number(cPlannedTable1, AFX_RFX_LONG_PSEUDO_NULL);
        r.plannedTable2 = number(cPlannedTable2, AFX_RFX_LONG_PSEUDO_NULL);
        r.plannedTable1Null = s.IsNull(cPlannedTable1);
        r.plannedTable2Null = s.IsNull(cPlannedTable2);
        r.exchangeTeamABNull = s.IsNull(cExchangeTeamAB);
        // Jet stores true as -1, so anything other than 0 becomes 1; null counts as false.
        r.exchangeTeamAB = !r.exchangeTeamABNull && s.Int64(cExchangeTeamAB) != 0 ? 1 : 0;
        r.resultTakenOver = !s.IsNull(cResultTakenOver) && s.Int64(cResultTakenOver) != 0 ? 1 : 0;
        r.compName = text(cCompName);
        r.subName = text(cSubName);
        r.compId = number(cCompID, AFX_RFX_LONG_PSEUDO_NULL);
        r.groupNum = little(cGroupNum);
        r.playMode = little(cPlayMode);
        r.participCnt = little(cParticipCnt);
        r.abbreviationNull = s.IsNull(cAbbreviation);
        r.abbreviation = text(cAbbreviation);
        r.firstPlaceNull = s.IsNull(cFirstPlace);
        r.firstPlace = little(cFirstPlace);
        r.prevOffsetNull = s.IsNull(cPrevOffset);
        r.prevOffset = little(cPrevOffset);
        r.commonName = text(cCommonName);
        r.tourneyStageTextNull = s.IsNull(cTourneyStageText);
        r.tourneyStageText = text(cTourneyStageText);
        r.partCompetition = text(cPartCompetition);
        r.groupCnt = little(cGroupCnt);
    }
    return rows;
}

zor::dao::ReadKey RowsReadKey(CDaoDatabase* db, const QString& filter, const QString& sort)
{
    return zor::dao::ReadKey::Of(db, filter, sort);
}

// Reads all entries at once and answers later calls from the map. db and team matter only at that
// read, so one object serves one database and one kind of entry.
QPair<QString, QString> CSideNames::Of(CDaoDatabase* db, bool team, long entry1, long entry2)
{
    // Names present without a full read are used as long as they cover both entries. After a full
    // read an unknown id causes no further one and gives an empty name.
    if (m_names.isEmpty() || (!m_read && (!m_names.contains(entry1) || !m_names.contains(entry2)))) {
        m_names.clear();
        // Two columns by one statement: a record set fetched every column of every entry.
        zor::dao::Statement sides =
            db->GetConnection().Prepare(QStringLiteral("SELECT ID, Name FROM [%1]")
                                            .arg(team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers")));
        while (sides.Step())
            m_names.insert(long(sides.Int64(0)), sides.IsNull(1) ? QString() : sides.Text(1));
        // Gives id 0 an empty name and keeps the map from being empty, so even a table without
        // entries is not read again at the next call.
        m_names.insert(0, QString());
        m_read = true;
    }
    return {m_names.value(entry1), m_names.value(entry2)};
}

}  // namespace zor::timeplan
