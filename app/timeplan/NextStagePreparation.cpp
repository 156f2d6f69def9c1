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
#include "foundation/vocab/UpdateHints.h"
#include "progress/MatchesAdminEx.h"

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

}  // namespace

CNextStagePreparation::CNextStagePreparation(CZorDoc* doc) : m_doc(doc), m_makeField(&CreateNextStageField)
{}

QList<long> CNextStagePreparation::followUpsOf(long stage)
{
    CCompetitionsSet s(m_doc, m_doc->GetDatabase());
    if (!openComp(s, stage))
        return {};
    QList<long> ids;
    if (!s.IsFieldNull(&s.m_NextCompID) && s.m_NextCompID > 0)
        ids << s.m_NextCompID;
    if (!s.IsFieldNull(&s.m_LooserCompIDList))
        ids << idList(s.m_LooserCompIDList);
    return ids;
}

bool CNextStagePreparation::FollowUpDrawn(long stage)
{
    for (long next : followUpsOf(stage)) {
        CCompetitionsSet f(m_doc, m_doc->GetDatabase());
        if (!openComp(f, next))
            continue;
        // Counted by the database (asked for every stage on every opening): the games, and
        // those played or called. A bye has its result from the start; a played game has both sides.
        zor::dao::Statement games = m_doc->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT count(*), count(CASE WHEN (RefID1 IS NOT NULL AND RefID2 IS NOT NULL AND "
                           "ResultWon IS NOT NULL) OR Table1 IS NOT NULL THEN 1 END) FROM [%1] WHERE CompID = ?")
                .arg(m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("TeamMatches2")
                                                                  : QStringLiteral("Games2")));
        games.BindInt64(1, next);
        if (!games.Step() || games.Int64(0) == 0)
            continue;
        const bool madeByPlan = !f.IsFieldNull(&f.m_CreatedByTimeplan) && f.m_CreatedByTimeplan;
        if (!madeByPlan || games.Int64(1) > 0)
            return true;
    }
    return false;
}

bool CNextStagePreparation::NextStagesNeedUpdate(long stage)
{
    CCompetitionsSet s(m_doc, m_doc->GetDatabase());
    if (!openComp(s, stage))
        return false;
    if (s.IsFieldNull(&s.m_NextCompID) || s.m_NextCompID <= 0)
        return true;
    int winners = 0;
    QList<int> losers;
    CSubCompetitionsSet subs(m_doc, m_doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(stage);
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        winners += subs.IsFieldNull(&subs.m_WinnerCnt) ? 0 : subs.m_WinnerCnt;
        QList<int> counts;
        subs.GetLooserCnts(counts);
        for (int i = 0; i < counts.size(); ++i) {
            if (losers.size() <= i)
                losers << 0;
            losers[i] += counts.at(i);
        }
    }
    auto countDiffers = [&](long id, int expected) {
        CCompetitionsSet f(m_doc, m_doc->GetDatabase());
        return openComp(f, id) && f.m_ParticipCnt != expected;
    };
    if (countDiffers(s.m_NextCompID, winners))
        return true;
    if (!s.IsFieldNull(&s.m_LooserRounds) && s.m_LooserRounds) {
        const QList<long> ids = s.IsFieldNull(&s.m_LooserCompIDList) ? QList<long>() : idList(s.m_LooserCompIDList);
        if (ids.isEmpty())
            return true;
        for (int i = 0; i < ids.size(); ++i)
            if (countDiffers(ids.at(i), i < losers.size() ? losers.at(i) : 0))
                return true;
    }
    return false;
}

bool CNextStagePreparation::FollowUpsOutOfDate(long stage)
{
    return NextStagesNeedUpdate(stage) || !CMatchesAdminEx(m_doc).FollowUpEntriesCurrent(stage);
}

bool CNextStagePreparation::PrepareStage(long stage)
{
    if (m_depth > 16 || FollowUpDrawn(stage))
        return false;
    CMatchesAdminEx admin(m_doc);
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

int CNextStagePreparation::prepareDue(bool force, CViewBase* sender)
{
    QList<long> stages;
    {
        CCompetitionsSet s(m_doc, m_doc->GetDatabase());
        s.Open();
        for (; !s.IsEOF(); s.MoveNext()) {
            if (s.IsFieldNull(&s.m_Status) || s.m_Status == 0)
                continue;
            if (s.IsFieldNull(&s.m_GroupCnt) || s.m_GroupCnt < 2)
                continue;
            stages << s.m_ID;
        }
    }
    // Remaking a current follow-up would write the same entries and games anew.
    const auto due = [&](long stage) {
        return !FollowUpDrawn(stage) && (force ? FollowUpsOutOfDate(stage) : NextStagesNeedUpdate(stage));
    };
    int prepared = 0;
    for (long stage : stages) {
        if (m_doc->IsFollowUpCompetition(stage) || !due(stage))
            continue;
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
