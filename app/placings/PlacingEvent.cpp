#include "placings/PlacingEvent.h"

#include "foundation/document/HintObject.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsExSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/UpdateHints.h"
#include "dao/ContentCheck.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/StandingsCheck.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace zor::placings {

namespace {

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;
using zor::matchadmin::ValueOr;

template <class T> std::optional<int> optionalOf(const CDaoRecordset& set, const T& member)
{
    if (set.IsFieldNull(&member))
        return std::nullopt;
    return int(member);
}

struct Stage
{
    long id = 0;
    int mode = 0;
    bool finished = false;
};

// The sub-competitions of a competition in the order their standings are recalculated.
QList<Stage> stagesOf(CZorDocument& doc, CDaoDatabase* db, long comp)
{
    QList<Stage> stages;
    CSubCompetitionsExSet subs(&doc, db);
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("GroupNum, FirstPlace"));
    for (; !subs.IsEOF(); subs.MoveNext())
        stages << Stage{subs.m_ID, subs.m_PlayMode, ValueOr(subs, subs.m_Status) == COMP_STATUS_FINISHED};
    return stages;
}

bool rankedByStandings(const Stage& stage)
{
    return stage.mode == PLAY_MODE_GROUPS || stage.mode == PLAY_MODE_SWISS;
}

// The entries of the competition (bound as ?) whose ranks the refresh empties before recalculating: group
// and Swiss stages rank every entry of their stage anew from the games (the rank as stored is no input), so
// of a competition whose stages are all such only the ranks no standings give again.
QString ranksToEmpty(const QList<Stage>& stages)
{
    QStringList ranked;
    for (const Stage& stage : stages)
        ranked << (rankedByStandings(stage) ? QString::number(stage.id) : QString());
    const bool rankedAll = !ranked.isEmpty() && !ranked.contains(QString());
    QString where = QStringLiteral("[CompID] = ? AND [Rank] IS NOT NULL");
    if (rankedAll)
        where += QStringLiteral(" AND ([SubCompID] IS NULL OR [SubCompID] NOT IN (%1))").arg(ranked.join(u','));
    return where;
}

// Whether recalculating the standings of the competitions would leave every entry as stored, found by
// reading alone; false leaves the question to the recalculation. Group and Swiss stages are computed here; a
// knock-out stage only while its brackets are too far from their ends to place anybody.
bool standingsAsStored(CZorDocument& doc, const QList<long>& ids)
{
    CMatchesAdmin admin(&doc);
    CDaoDatabase* db = doc.GetDatabase();
    zor::dao::Connection& conn = db->GetConnection();
    const zor::dao::FileStamp before = zor::dao::FileStamp::Of(conn);
    const bool team = doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    const QString entries = team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    QList<zor::matchadmin::StageToCheck> checked;
    bool swiss = false;
    // The stages as the recalculation lists them (SubCompetitionsEx: the play mode is the competition's, so
    // their order does not matter here), by a statement: the record set over the query was a third of the check.
    zor::dao::Statement read = conn.Prepare(
        QStringLiteral("SELECT S.ID, C.PlayMode, S.Status FROM SubCompetitions S LEFT JOIN Competitions C ON "
                       "S.CompID = C.ID WHERE S.CompID = ?"));
    for (long comp : ids) {
        QList<Stage> stages;
        read.BindInt64(1, comp);
        while (read.Step()) {
            if (read.IsNull(1))
                return false;
            stages << Stage{long(qint32(read.Int64(0))), int(short(read.Int64(1))),
                            !read.IsNull(2) && short(read.Int64(2)) == COMP_STATUS_FINISHED};
        }
        read.Reset();
        for (const Stage& stage : stages) {
            // The recalculation places a knock-out competition's brackets from its first and stops there.
            if (stage.mode == PLAY_MODE_KO) {
                if (!admin.Placings().KoPlacesNobody(comp))
                    return false;
                break;
            }
            if (!rankedByStandings(stage))
                return false;
            swiss = swiss || stage.mode == PLAY_MODE_SWISS;
            checked << zor::matchadmin::StageToCheck{stage.id, stage.mode, stage.finished};
        }
        // A rank the refresh would empty first.
        zor::dao::Statement emptied =
            conn.Prepare(QStringLiteral("SELECT 1 FROM [%1] WHERE ").arg(entries) + ranksToEmpty(stages));
        emptied.BindInt64(1, comp);
        if (emptied.Step())
            return false;
    }
    const int swissRules = swiss ? doc.SwitzerRulesAsStored() : 0;
    // Stages, ranks and rows from one state of the file.
    return zor::matchadmin::StandingsAsStored(conn, team, swissRules, checked) &&
           zor::dao::FileStamp::Of(conn) == before;
}

QString compIdList(const QList<long>& ids)
{
    QStringList terms;
    for (long id : ids)
        terms << QStringLiteral("CompID = %1").arg(id);
    return terms.join(QStringLiteral(" Or "));
}

}  // namespace

EventFacts CPlacingEvent::ReadFacts(const QList<long>& ids)
{
    EventFacts facts;
    facts.ids = ids;
    CDaoDatabase* db = m_doc.GetDatabase();
    if (ids.isEmpty() || !db || !db->IsOpen())
        return facts;
    SelectionFacts& s = facts.selection;
    s.team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    s.several = ids.size() > 1;
    // The rules as stored (or their default): choosing an event writes nothing.
    s.swissRules = m_doc.SwitzerRulesAsStored();
    // The event's competitions by one statement (a record set over the whole table was a third of a choice).
    struct Comp
    {
        int compType = 0, teamPlaySystem = 0, mode = 0, participants = 0, tourneyStage = 0, status = 0;
        std::optional<int> matchesForRanks, groupCount;
        QString partCompetition;
    };
    QHash<long, Comp> comps;
    {
        QStringList list;
        for (long id : ids)
            list << QString::number(id);
        zor::dao::Statement read = db->GetConnection().Prepare(
            QStringLiteral("SELECT ID, CompType, TeamPlaySystem, PlayMode, MatchesForRanks, ParticipCnt, GroupCnt, "
                           "TourneyStage, PartCompetition, Status FROM Competitions WHERE ID IN (%1)")
                .arg(list.join(u',')));
        const auto number = [&read](int col) { return read.IsNull(col) ? 0 : int(read.Int64(col)); };
        const auto optional = [&read](int col) {
            return read.IsNull(col) ? std::nullopt : std::optional<int>(int(read.Int64(col)));
        };
        while (read.Step())
            comps.insert(long(read.Int64(0)), Comp{number(1), number(2), number(3), number(5), number(7), number(9),
                                                   optional(4), optional(6), read.Text(8)});
    }
    const auto first = comps.constFind(ids.first());
    if (first == comps.constEnd())
        return facts;
    facts.found = true;
    facts.firstCompType = first->compType;
    facts.teamPlaySystem = first->teamPlaySystem;
    struct KoStage
    {
        long id;
        int participants;
    };
    QList<KoStage> koStages;
    bool lastLaterPart = false;
    for (long id : ids) {
        const auto c = comps.constFind(id);
        if (c == comps.constEnd())
            continue;
        const int mode = c->mode;
        s.playModes |= 1u << mode;
        switch (mode) {
        case 0:
            if (c->matchesForRanks)
                s.koPlacementKinds |= 1u << *c->matchesForRanks;
            koStages << KoStage{id, c->participants};
            break;
        case 1:
        case 3:
            if (c->groupCount)
                s.maxGroupCount = qMax(s.maxGroupCount, *c->groupCount);
            break;
        case 2:
            if (c->matchesForRanks == 1)
                s.doubleKoPlaces58 = true;
            break;
        default: break;
        }
        if ((mode == 1 || mode == 3) && (!c->groupCount || *c->groupCount == 1) && c->status == 1)
            facts.finishedSingleGroup = true;
        lastLaterPart = c->tourneyStage > 1 && !c->partCompetition.trimmed().isEmpty();
    }
    s.laterStagePart = lastLaterPart;
    for (const KoStage& k : koStages)
        s.consolationRounds = qMax(s.consolationRounds, ConsolationRoundCount(k.id, k.participants));
    return facts;
}

QString CPlacingEvent::RowCriteria(const QList<long>& ids)
{
    return QStringLiteral("(%1) And Not Rank Is NULL").arg(compIdList(ids));
}

QString CPlacingEvent::RowSort()
{
    return QStringLiteral("RankOffset, GroupNum, Rank, [GamesOrPointsWon] - [GamesOrPointsLost] Desc, "
                          "[SetsOrGamesWon] - [SetsOrGamesLost] Desc");
}

PlacingRow CPlacingEvent::RowOf(CCompParticipantsExSet& set)
{
    PlacingRow r;
    r.id = set.m_ID;
    r.compId = set.m_CompID;
    r.name = set.m_Name;
    r.compName = set.m_CompName;
    r.playMode = set.m_PlayMode;
    r.rank = optionalOf(set, set.m_Rank);
    r.rankOffset = optionalOf(set, set.m_RankOffset);
    r.groupNum = set.IsFieldNull(&set.m_GroupNum) ? 0 : set.m_GroupNum;
    r.compareFlags = optionalOf(set, set.m_CompareFlags);
    r.rankCode = optionalOf(set, set.m_RankCode);
    r.fineRankCode = optionalOf(set, set.m_FineRankCode);
    r.ttr = optionalOf(set, set.m_TTRValue);
    if (!set.IsFieldNull(&set.m_SetsOrGamesWon) && !set.IsFieldNull(&set.m_SetsOrGamesLost))
        r.sets = Pair{true, set.m_SetsOrGamesWon, set.m_SetsOrGamesLost};
    for (int slot = 0; slot < 7; ++slot) {
        int won = 0;
        int lost = 0;
        if (set.GetResult(slot, won, lost))
            r.result[slot] = Pair{true, won, lost};
    }
    return r;
}

QList<PlacingRow> CPlacingEvent::ReadRows(const QList<long>& ids)
{
    QList<PlacingRow> rows;
    if (ids.isEmpty() || !m_doc.GetDatabase())
        return rows;
    CCompParticipantsExSet set(&m_doc, m_doc.GetDatabase());
    OpenWhere(set, RowCriteria(ids), RowSort());
    for (; !set.IsEOF(); set.MoveNext())
        rows << RowOf(set);
    return rows;
}

bool CPlacingEvent::PlacingsFinal(const EventFacts& facts, int rowCount)
{
    const unsigned modes = facts.selection.playModes;
    if (!(modes & (kGroups | kSwiss)))
        return rowCount > 0;
    return facts.finishedSingleGroup;
}

int CPlacingEvent::ConsolationRoundCount(long comp, int participants)
{
    const int rounds = CKoFieldSize::GetRoundCount(participants);
    if (rounds < 2)
        return 0;
    CCompParticipantsSet set(&m_doc, m_doc.GetDatabase());
    OpenWhere(set, QStringLiteral("CompID = %1 And Not Rank Is NULL").arg(comp), QStringLiteral("Rank Desc"));
    if (set.IsEOF())
        return 0;
    int won = 0;
    int lost = 0;
    return set.GetResult(rounds - 1, won, lost) ? rounds - 1 : rounds - 2;
}

bool CPlacingEvent::RefreshStandings(const QList<long>& ids, CViewBase* sender)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    // A file open read-only shows the standings it holds.
    if (!db || !db->CanUpdate())
        return false;
    // Standings found up to date by reading alone: no write lock, nothing written and rolled back.
    if (standingsAsStored(m_doc, ids))
        return false;
    CDaoTransaction trans(db);
    CMatchesAdmin admin(&m_doc);
    // The ranks are emptied by one statement per competition: an edit of each
    // entry through a record set was half the time of a refresh.
    zor::dao::Connection& conn = db->GetConnection();
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    const QString entries = team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    // Standings that were up to date leave the file untouched: the refresh of
    // the results view then commits nothing.
    QStringList list;
    for (long id : ids)
        list << QString::number(id);
    const zor::dao::CContentCheck check(
        db, {QStringLiteral("SELECT * FROM [%1] WHERE [CompID] IN (%2) ORDER BY [ID]").arg(entries, list.join(u','))},
        {entries});
    // Group and Swiss standings rank every entry of their stage anew from the games (the rank as stored is no
    // input): only the ranks no standings give again are emptied first, so that standings up to date are not
    // written at all. A knock-out stage places its entries from empty ranks.
    for (long comp : ids) {
        const QList<Stage> stages = stagesOf(m_doc, db, comp);
        QString sql = QStringLiteral("UPDATE [%1] SET [Rank] = NULL WHERE ").arg(entries) + ranksToEmpty(stages);
        {
            zor::dao::Statement empty = conn.Prepare(sql);
            zor::dao::Connection::WriteScope write(conn);
            empty.BindInt64(1, comp);
            empty.Step();
        }
        for (const Stage& stage : std::as_const(stages)) {
            admin.CalcSumOfResults(stage.id, stage.mode, 0);
            // A knock-out stage places every bracket from its first sub-competition.
            if (stage.mode == 0)
                break;
        }
    }
    if (check.Changed()) {
        // Standings rewrite the entries' sums and ranks, as a result does: the views of the competition's
        // standings read again, the game lists and the time plan hear that no game changed (as entries
        // of competitions, the word made them read every row again).
        CHintObject object(ids.size() == 1 ? ids.first() : 0, 0);
        object.gamesNamed = true;
        m_doc.AnnounceChange(hint::Results | hint::Placings, &object, sender);
        trans.Commit();
        return true;
    }
    trans.Rollback();
    return false;
}

void CPlacingEvent::SetMorePlaces(const EventFacts& facts, bool all, CViewBase* sender)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    if (!db)
        return;
    const bool ko = facts.selection.playModes & kKnockOut;
    const bool dko = facts.selection.playModes & kDoubleKo;
    if (!ko && !dko)
        return;
    CDaoTransaction trans(db);
    CMatchesAdmin admin(&m_doc);
    CCompetitionsSet comps(&m_doc, db);
    comps.Open();
    for (long comp : facts.ids) {
        // Each competition by its own play mode (a mixed entry would otherwise
        // run the knock-out computation on a double knock-out field).
        if (!comps.FindFirst(IdCriteria(comp)))
            continue;
        CSubCompetitionsExSet subs(&m_doc, db);
        OpenWhere(subs, QStringLiteral("CompID = %1 And FirstPlace Is Null").arg(comp));
        if (subs.IsEOF())
            continue;
        if (comps.m_PlayMode == 0)
            admin.Placings().CalcMorePositionsKoSystem(subs.m_ID, all);
        else if (comps.m_PlayMode == 2)
            admin.Placings().CalcMorePositionsDoubleKoSystem(subs.m_ID, all);
    }
    m_doc.AnnounceChange(hint::CompParticipants | hint::Placings, nullptr, sender);
    trans.Commit();
}

}  // namespace zor::placings
