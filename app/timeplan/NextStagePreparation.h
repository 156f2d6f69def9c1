#pragma once
// Follow-up stages made in advance for the time plan: while a group stage
// is running, its follow-up and consolation competitions are created, filled
// with what is known, and given a draw field and games whose unknown sides
// show placeholders, so that their games can be planned early.
//
// A stage whose follow-up is already drawn (a game with a result or a table,
// or a follow-up not made by the time plan that has games) is never
// prepared again: remaking it would throw away its draw and results.

#include <QList>
#include <QString>

#include <functional>

class CViewBase;
class CZorDoc;
class CCompetitionsSet;

namespace zor::timeplan {

class CNextStagePreparation
{
public:
    // Builds the draw field and games of follow-up `next` of stage `stage`.
    using FieldMaker = std::function<void(CZorDoc*, long stage, long next)>;

    explicit CNextStagePreparation(CZorDoc* doc);

    // The whole preparation. Without force a stage is prepared when its
    // follow-ups' participant counts no longer match; with force (F5) also when
    // their entries are not the qualifiers (and others) known now, or their games
    // are gone or were made for another play mode. Follow-ups
    // that are current are never written again. Each stage is prepared in a
    // transaction of its own that checks again and announces hint::Competitions
    // (to every view but sender). The number of stages prepared. A file no connection changed since a
    // check at least as thorough found nothing due is not checked again (kept with the connection).
    int PrepareNextStages(bool force, CViewBase* sender = nullptr);
    // Whether the follow-ups of the stage must be (re)made.
    bool NextStagesNeedUpdate(long stage);
    // Whether remaking the stage's follow-ups would change them: counts, entries (FollowUpEntrantsOutOfDate),
    // or a follow-up whose games are gone or were made for another play mode (FollowUpFieldsCurrent; a bracket
    // or Swiss stage larger than the largest bracket gets none from the field step and is current without).
    bool FollowUpsOutOfDate(long stage);
    bool FollowUpEntrantsOutOfDate(long stage);
    bool FollowUpFieldsCurrent(long stage);
    // Whether a follow-up of the stage is drawn already (see above).
    bool FollowUpDrawn(long stage);
    // The preparation of one stage (and of follow-ups that are group stages themselves).
    bool PrepareStage(long stage);

    // Tests replace the field step.
    void SetFieldMaker(FieldMaker maker) { m_makeField = std::move(maker); }
    // The default field step.
    static void CreateNextStageField(CZorDoc* doc, long stage, long next);

private:
    // The checks and the preparation of every stage due.
    int prepareDue(bool force, CViewBase* sender);
    CZorDoc* m_doc;
    FieldMaker m_makeField;
    int m_depth = 0;
};

}  // namespace zor::timeplan
