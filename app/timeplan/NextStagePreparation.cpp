#include "timeplan/NextStagePreparation.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "dao/KeptRead.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "drawfields/GroupField.h"
#include "drawfields/GroupFieldPreview.h"
#include "drawfields/KoField.h"
#include "drawfields/KoFieldPreview.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/SwitzerFieldPreview.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/UpdateHints.h"
#include "progress/MatchesAdminEx.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace zor::timeplan {

namespace {

QList<long> idList(const QString& list)
{
    QList<long> ids;
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = item.trimmed().toLong(&ok);
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}

bool openComp(CCompetitionsSet& set, long id)
{
    set.m_strFilter = QStringLiteral("ID = %1").arg(id);
    set.Open();
    return !set.IsEOF();
}

// What the checks read of the competitions and of the groups of the stages: for every stage at once by the
// preparation (a record set a stage and follow-up was most of its check), for one stage by the single checks.
struct StageFacts
{
    struct Comp
    {
        QList<long> followUps;    // NextCompID (when set), then the loser list
        bool nextMissing = true;  // no NextCompID
        long next = 0;
        short participCnt = 0;  // as the set reads it
        bool looserRounds = false;
        bool looserListNull = true;
        QList<long> looserIds;
        bool createdByTimeplan = false;
    };
    struct Groups
    {
        int winners = 0;
        QList<int> losers;  // by loser competition
    };
    QHash<long, Comp> comps;
    QHash<long, Groups> groups;  // by CompID

    void addComp(CCompetitionsSet& s)
    {
        Comp& c = comps[s.m_ID];
        c.nextMissing = s.IsFieldNull(&s.m_NextCompID) || s.m_NextCompID <= 0;
        c.next = s.m_NextCompID;
        if (!c.nextMissing)
            c.followUps << s.m_NextCompID;
        c.looserListNull = s.IsFieldNull(&s.m_LooserCompIDList);
        if (!c.looserListNull) {
            c.looserIds = idList(s.m_LooserCompIDList);
            c.followUps << c.looserIds;
        }
        c.participCnt = s.m_ParticipCnt;
        c.looserRounds = !s.IsFieldNull(&s.m_LooserRounds) && s.m_LooserRounds;
        c.createdByTimeplan = !s.IsFieldNull(&s.m_CreatedByTimeplan) && s.m_CreatedByTimeplan;
    }
    void addGroups(CSubCompetitionsSet& subs)
    {
        for (; !subs.IsEOF(); subs.MoveNext()) {
            Groups& g = groups[subs.m_CompID];
            g.winners += subs.IsFieldNull(&subs.m_WinnerCnt) ? 0 : subs.m_WinnerCnt;
            QList<int> counts;
            subs.GetLooserCnts(counts);
            for (int i = 0; i < counts.size(); ++i) {
                if (g.losers.size() <= i)
                    g.losers << 0;
                g.losers[i] += counts.at(i);
            }
        }
    }

    // The stage, its follow-ups and its groups, as the single checks read them.
    static StageFacts Of(CZorDoc* doc, long stage)
    {
        StageFacts f;
        CCompetitionsSet s(doc, doc->GetDatabase());
        if (!openComp(s, stage))
            return f;
        f.addComp(s);
        for (long id : f.comps.value(stage).followUps) {
            CCompetitionsSet next(doc, doc->GetDatabase());
            if (!f.comps.contains(id) && openComp(next, id))
                f.addComp(next);
        }
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        subs.m_strFilter = QStringLiteral("CompID = %1").arg(stage);
        subs.Open();
        f.addGroups(subs);
        return f;
    }

    // Whether the stage's follow-ups must be (re)made: its follow-up missing, or a participant count not the
    // qualifiers' (winners, the losers of each loser competition).
    bool NeedUpdate(long stage) const
    {
        const auto stageAt = comps.constFind(stage);
        if (stageAt == comps.cend())
            return false;
        const Comp& c = *stageAt;
        if (c.nextMissing)
            return true;
        const Groups g = groups.value(stage);
        const auto countDiffers = [this](long id, int expected) {
            const auto at = comps.constFind(id);
            return at != comps.cend() && at->participCnt != expected;
        };
        if (countDiffers(c.next, g.winners))
            return true;
        if (c.looserRounds) {
            if (c.looserIds.isEmpty())
                return true;
            for (int i = 0; i < c.looserIds.size(); ++i)
                if (countDiffers(c.looserIds.at(i), i < g.losers.size() ? g.losers.at(i) : 0))
                    return true;
        }
        return false;
    }

    // Whether a follow-up of the stage is drawn already: it has games, and it was not made by the time plan
    // or one of its games is played or called.
    bool Drawn(CZorDoc* doc, long stage) const
    {
        for (long next : comps.value(stage).followUps) {
            const auto at = comps.constFind(next);
            if (at == comps.cend())
                continue;
            // Counted by the database (asked for every stage on every opening): the games, and
            // those played or called. A bye has its result from the start; a played game has both sides.
            zor::dao::Statement games = doc->GetDatabase()->GetConnection().Prepare(
                QStringLiteral("SELECT count(*), count(CASE WHEN (RefID1 IS NOT NULL AND RefID2 IS NOT NULL AND "
                               "ResultWon IS NOT NULL) OR Table1 IS NOT NULL THEN 1 END) FROM [%1] WHERE CompID = ?")
                    .arg(doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("TeamMatches2")
                                                                    : QStringLiteral("Games2")));
            games.BindInt64(1, next);
            if (!games.Step() || games.Int64(0) == 0)
                continue;
            if (!at->createdByTimeplan || games.Int64(1) > 0)
                return true;
        }
        return false;
    }

    // Whether each follow-up of the stage still has the games its field makes, made for its play mode: a
    // follow-up of two or more whose games were deleted (on another computer), or whose play mode was changed
    // in the competitions view while the old field's games stayed (bracket games, which lead on to others,
    // under groups or a Swiss stage; groups' under a bracket or a Swiss stage), is not.
    bool FieldsCurrent(CZorDoc* doc, long stage) const
    {
        for (long next : comps.value(stage).followUps)
            if (!FieldCurrent(doc, next))
                return false;
        return true;
    }
    static bool FieldCurrent(CZorDoc* doc, long next)
    {
        const bool team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
        zor::dao::Statement fields = doc->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT c.PlayMode, ifnull(c.ParticipCnt, 0), count(g.ID), count(CASE WHEN "
                           "ifnull(g.WinnerMatchID, 0) > 0 OR ifnull(g.LooserMatchID, 0) > 0 THEN 1 END), (SELECT "
                           "count(*) FROM SubCompetitions n WHERE n.CompID = c.ID AND ifnull(n.GroupNum, 0) <= 0), "
                           "(SELECT count(*) FROM SubCompetitions n WHERE n.CompID = c.ID AND n.GroupNum > 0) "
                           "FROM Competitions c LEFT JOIN SubCompetitions s ON s.CompID = c.ID LEFT JOIN [%1] g ON "
                           "g.SubCompID = s.ID WHERE c.ID = ? GROUP BY c.ID")
                .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games")));
        fields.BindInt64(1, next);
        if (!fields.Step() || fields.IsNull(0))
            return true;
        const qint64 mode = fields.Int64(0), entrants = fields.Int64(1), games = fields.Int64(2);
        const qint64 linked = fields.Int64(3), outsideGroups = fields.Int64(4), groups = fields.Int64(5);
        // The field step makes no bracket or Swiss stage for more entrants than the largest bracket takes:
        // prepared, such a follow-up stays without games.
        if (entrants >= 2 && games == 0)
            return mode != PLAY_MODE_GROUPS && CKoFieldSize::GetKoFieldSize(int(entrants)) < 0;
        switch (mode) {
        case PLAY_MODE_GROUPS: return linked == 0 && outsideGroups == 0;
        case PLAY_MODE_SWISS: return linked == 0 && groups == 0;
        default:
            // A bracket of three or more plays two rounds: its games lead on to others.
            return entrants < 3 || linked > 0;
        }
    }
};

}  // namespace

CNextStagePreparation::CNextStagePreparation(CZorDoc* doc) : m_doc(doc), m_makeField(&CreateNextStageField)
{}

bool CNextStagePreparation::FollowUpDrawn(long stage)
{
    return StageFacts::Of(m_doc, stage).Drawn(m_doc, stage);
}

bool CNextStagePreparation::NextStagesNeedUpdate(long stage)
{
    return StageFacts::Of(m_doc, stage).NeedUpdate(stage);
}

namespace {

// The match administration as the preparation uses it: the qualifiers of finished groups only.
struct PreparingAdmin : CMatchesAdminEx
{
    explicit PreparingAdmin(CZorDoc* doc) : CMatchesAdminEx(doc) { TakeFinishedGroupsOnly(true); }
};

}  // namespace

bool CNextStagePreparation::FollowUpEntrantsOutOfDate(long stage)
{
    return NextStagesNeedUpdate(stage) || !PreparingAdmin(m_doc).FollowUpEntriesCurrent(stage);
}

bool CNextStagePreparation::FollowUpFieldsCurrent(long stage)
{
    return StageFacts::Of(m_doc, stage).FieldsCurrent(m_doc, stage);
}

bool CNextStagePreparation::FollowUpsOutOfDate(long stage)
{
    return FollowUpEntrantsOutOfDate(stage) || !FollowUpFieldsCurrent(stage);
}

bool CNextStagePreparation::PrepareStage(long stage)
{
    if (m_depth > 16 || FollowUpDrawn(stage))
        return false;
    // A follow-up whose field is not what its play mode makes is made anew from nothing: the fields reuse
    // rows of games and groups they find.
    for (long f : StageFacts::Of(m_doc, stage).comps.value(stage).followUps) {
        if (StageFacts::FieldCurrent(m_doc, f))
            continue;
        CKoField old(m_doc);
        if (old.Open(f, nullptr))
            old.DeleteDraw(false, QString());
    }
    PreparingAdmin admin(m_doc);
    long next = 0;
    QList<long> losers;
    if (admin.CreateNextCompetitions(stage, next, losers, true) != 1 || next <= 0)
        return false;
    admin.FillNextCompetition(stage, next);
    if (!losers.isEmpty())
        admin.FillLooserCompetitions(stage, losers);
    ++m_depth;
    for (long f : QList<long>{next} + losers) {
        m_makeField(m_doc, stage, f);
        // A follow-up played in groups itself gets its own follow-ups.
        CCompetitionsSet fs(m_doc, m_doc->GetDatabase());
        if (openComp(fs, f) && !fs.IsFieldNull(&fs.m_GroupCnt) && fs.m_GroupCnt > 1 && !fs.IsFieldNull(&fs.m_Status) &&
            fs.m_Status != 0)
            PrepareStage(f);
    }
    --m_depth;
    return true;
}

namespace {

// Kept with the connection: the checks read every stage's follow-ups, entries and ranks. The file as it
// was when a check found nothing due, and whether it was F5's (which finds all the other finds, and more).
struct CurrentFollowUps final : zor::dao::Connection::Attachment
{
    zor::dao::KeptRead checked;  // its one input: whether the check was F5's
};
const char kCurrentFollowUpsKey = 0;

}  // namespace

int CNextStagePreparation::PrepareNextStages(bool force, CViewBase* sender)
{
    // The same file as when a check as thorough found nothing due gives the same answer.
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    const zor::dao::ReadKey before = zor::dao::ReadKey::Of(conn, force);
    const auto* current = dynamic_cast<const CurrentFollowUps*>(conn.Attached(&kCurrentFollowUpsKey));
    if (current && (current->checked.IsCurrent(before) ||
                    (!force && current->checked.IsCurrent(zor::dao::ReadKey::Of(conn, true)))))
        return 0;
    auto kept = std::make_unique<CurrentFollowUps>();
    zor::dao::KeptRead::Reading reading(kept->checked, before);
    const int prepared = prepareDue(force, sender);
    if (prepared == 0 && zor::dao::ReadKey::Of(conn, force) == before) {
        reading.Keep();
        conn.Attach(&kCurrentFollowUpsKey, std::move(kept));
    }
    return prepared;
}

namespace {

// The group stages that may have follow-ups to prepare (started, two groups or more), with what the checks read
// of every competition and group in one walk each; a follow-up is named by another's NextCompID or by a whole
// item of its loser list (as CZorDoc::IsFollowUpCompetition finds it), found in the same walk.
QList<long> readStages(CZorDoc* doc, StageFacts& facts, QSet<long>& followUps)
{
    QList<long> stages;
    {
        CCompetitionsSet s(doc, doc->GetDatabase());
        s.Open();
        for (; !s.IsEOF(); s.MoveNext()) {
            facts.addComp(s);
            if (!s.IsFieldNull(&s.m_NextCompID))
                followUps.insert(s.m_NextCompID);
            if (!s.IsFieldNull(&s.m_LooserCompIDList))
                for (const QString& item : s.m_LooserCompIDList.split(QLatin1Char(';'))) {
                    bool number = false;
                    const long id = item.toLong(&number);
                    if (number && item == QString::number(id))
                        followUps.insert(id);
                }
            if (s.IsFieldNull(&s.m_Status) || s.m_Status == 0)
                continue;
            if (s.IsFieldNull(&s.m_GroupCnt) || s.m_GroupCnt < 2)
                continue;
            stages << s.m_ID;
        }
    }
    if (!stages.isEmpty()) {
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        subs.Open();
        facts.addGroups(subs);
    }
    return stages;
}

}  // namespace

int CNextStagePreparation::prepareDue(bool force, CViewBase* sender)
{
    StageFacts facts;
    QSet<long> followUps;
    const QList<long> stages = readStages(m_doc, facts, followUps);
    // Remaking a current follow-up would write the same entries and games anew.
    const auto due = [&](long stage) {
        return !FollowUpDrawn(stage) && (force ? FollowUpsOutOfDate(stage) : NextStagesNeedUpdate(stage));
    };
    int prepared = 0;
    for (long stage : stages) {
        // What was read holds until a stage is prepared (its follow-ups written).
        if (prepared == 0) {
            if (followUps.contains(stage) || facts.Drawn(m_doc, stage))
                continue;
            if (!facts.NeedUpdate(stage) &&
                (!force || (PreparingAdmin(m_doc).FollowUpEntriesCurrent(stage) && facts.FieldsCurrent(m_doc, stage))))
                continue;
        } else if (m_doc->IsFollowUpCompetition(stage) || !due(stage)) {
            continue;
        }
        // A stage in a transaction of its own, checked again under the write
        // lock (another computer may have prepared or drawn it meanwhile) and
        // announced on its commit.
        CDaoTransaction trans(m_doc->GetDatabase());
        if (!due(stage)) {
            trans.Rollback();
            continue;
        }
        if (PrepareStage(stage)) {
            ++prepared;
            m_doc->AnnounceChange(hint::Competitions, nullptr, sender);
        }
        trans.Commit();
    }
    return prepared;
}

void CNextStagePreparation::CreateNextStageField(CZorDoc* doc, long stage, long next)
{
    CGroupField groups(doc);
    if (!groups.Open(stage, nullptr))
        return;
    CCompetitionsSet s(doc, doc->GetDatabase());
    CCompetitionsSet f(doc, doc->GetDatabase());
    if (!openComp(s, stage) || !openComp(f, next))
        return;
    const QList<long> losers = s.IsFieldNull(&s.m_LooserCompIDList) ? QList<long>() : idList(s.m_LooserCompIDList);
    const int loserIndex = next == s.m_NextCompID ? -1 : int(losers.indexOf(next));
    CMatchesAdminEx admin(doc);
    if (!losers.isEmpty())
        admin.SetPlacesText(next, f);
    QList<GroupData> groupList = groups.Groups();
    if (f.m_PlayMode == PLAY_MODE_GROUPS) {
        CGroupField field(doc);
        if (!field.OpenForQualifiers(next, groupList))
            return;
        if (field.WriteSubCompetitions() && field.CreateMatches())
            admin.ResetWtbStatus(next);
        return;
    }
    if (f.m_PlayMode == PLAY_MODE_SWISS) {
        // The first round's places are reserved for the qualifiers; the rows
        // of the later rounds stay empty until their round is drawn.
        CSwitzerField field(doc);
        if (!field.OpenForQualifiers(next, groupList))
            return;
        CSwitzerFieldPreview preview(doc);
        preview.SetTakeOver(!s.IsFieldNull(&s.m_TakeOverResults) && s.m_TakeOverResults);
        preview.SetLoserStage(loserIndex >= 0);
        if (!preview.SetGroupList(&groupList, loserIndex) || !field.ReserveForTimePlan(preview.Positions()))
            field.FillEmptyWithJokers();
        if (field.WriteSubCompetitions() && field.CreateMatches())
            admin.ResetWtbStatus(next);
        return;
    }
    if (f.m_PlayMode != PLAY_MODE_KO && f.m_PlayMode != PLAY_MODE_DOUBLE_KO)
        return;
    std::unique_ptr<CKoField> field(f.m_PlayMode == PLAY_MODE_DOUBLE_KO ? new CDoubleKoField(doc) : new CKoField(doc));
    if (!field->OpenForQualifiers(next, groupList))
        return;
    CKoFieldPreview preview(doc);
    if (preview.SetGroupList(&groupList, loserIndex))
        field->ReserveForTimePlan(preview.Positions());
    else
        field->FillEmptyWithJokers();
    if (field->WriteSubCompetitions() && field->CreateMatches())
        admin.ResetWtbStatus(next);
}

}  // namespace zor::timeplan
