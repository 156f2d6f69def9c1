/*
 * Loads one stage of a competition for the draw view: it reads the competition row, looks for the
 * stage before it, updates the entrants, and then creates, sets up and opens the field that fits
 * the play mode. Load runs these steps in a fixed order, because each leaves its result in m_out,
 * the caller's LoadedStage, where later steps read it. A following stage is filled from its
 * predecessor and a first stage from its class's entries; in both cases a run that changes nothing
 * is rolled back. ReadRow, EnterFirstStage and CheckSeriesClubShare work on their arguments alone.
 */
#include "drawview/StageLoader.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SeedingList.h"
#include "drawview/SeriesRules.h"
#include "drawview/DrawColumns.h"

#include "competitions/CompEntries.h"
#include "competitions/OneStageElimination.h"
#include "dao/DaoDatabase.h"
#include "competitions/swissopts/SwissRulesModel.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwissLateEntries.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"
#include "progress/MatchesAdminEx.h"

#include "dao/ContentCheck.h"
#include "dao/DaoConnection.h"
#include "foundation/document/HintObject.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/drawview.h"
#include "stringids/seeding.h"

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

// The entries of a class for the count check of a first stage.
int boardCountClassEntries(CZorDoc* doc, bool team, int compType, long classID)
{
    // Outside team tourneys this counts persons and not pairs, so the caller halves the result for
    // doubles and mixed. Each of those types has its own waiting list flag; for teams only
    // presence and class are checked.
    CDaoRecordset rs(doc->GetDatabase());
    QString filter = QStringLiteral("(Present = Yes) And (ClassID = %1)").arg(classID);
    if (!team) {
        if (compType == COMP_TYPE_SINGLES)
            filter += QStringLiteral(" And (PlaysSingle = Yes) And (OnSingleWaitingList = No)");
        else if (compType == COMP_TYPE_DOUBLES)
            filter += QStringLiteral(" And (PlaysDouble = Yes) And (OnDoubleWaitingList = No)");
        else if (compType == COMP_TYPE_MIXED)
            filter += QStringLiteral(" And (PlaysMixed = Yes) And (OnMixedWaitingList = No)");
    }
    rs.m_strFilter = filter;
    rs.Open(dbOpenSnapshot, team ? QStringLiteral("[Teams]") : QStringLiteral("[Persons]"));
    int n = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        ++n;
    return n;
}

}  // namespace

// Lets an owning pointer release a field through the field's own Delete instead of a delete
// expression.
void FieldDeleter::operator()(CCompField* f) const
{
    if (f)
        f->Delete();
}

// Returns false and leaves row untouched when the competition does not exist.
bool CStageLoader::ReadRow(CZorDoc* doc, long compID, StageRow& row)
{
    CCompetitionsSet comp(doc, doc->GetDatabase());
    OpenWhere(comp, IdCriteria(compID));
    if (comp.IsEOF())
        return false;
    row.name = comp.m_Name;
    row.commonName = comp.m_CommonName;
    row.compType = int(ValueOf(comp, comp.m_CompType));
    row.playMode = int(ValueOf(comp, comp.m_PlayMode));
    row.teamPlaySystem = int(ValueOf(comp, comp.m_TeamPlaySystem));
    row.classID = ValueOf(comp, comp.m_ClassID);
    row.classID2 = ValueOf(comp, comp.m_ClassID2);
    row.participCnt = int(ValueOf(comp, comp.m_ParticipCnt));
    // Whether the status is null is kept by itself, because Load takes a null status as the sign
    // that the stage has not started.
    row.statusNull = comp.IsFieldNull(&comp.m_Status);
    row.maxParticipCnt = int(ValueOf(comp, comp.m_MaxParticipCnt));
    row.hasNextPlayMode = !comp.IsFieldNull(&comp.m_NextPlayMode);
    row.nextMatchesForRanks = int(ValueOf(comp, comp.m_NextMatchesForRanks));
    row.takesOverResults = ValueOf(comp, comp.m_TakeOverResults) != 0;
    row.topPlayersQualified = ValueOf(comp, comp.m_TopPlayersQualified) != 0;
    return true;
}

// Opens no transaction of its own: a caller that may want to undo the entering must open one
// around it, as checkFirstStageCount does. On entry row supplies the type and the classes; on
// success it holds the row as it stands after entering.
bool CStageLoader::EnterFirstStage(CZorDoc* doc, CViewBase* sender, long compID, StageRow& row, bool withMessages)
{
    CCompEntries entries(doc);
    // Entered again to look ahead or with the take-over: the load told of the count.
    entries.SetQuietCount(!withMessages);
    if (!entries.EnterParticipants(compID, row.compType, row.classID, row.classID2, withMessages, sender))
        return false;
    // Entering can change the number of entrants, so the row is read again before the number is
    // tested.
    if (!ReadRow(doc, compID, row))
        return false;
    // Only a group stage with exactly one entrant goes on; with 0 or 2 the play mode stays as it
    // is.
    if (row.playMode != PLAY_MODE_GROUPS || row.participCnt != 1)
        return true;
    // One entrant left: the stage becomes a plain elimination.
    CCompetitionsSet comp(doc, doc->GetDatabase());
    OpenWhere(comp, IdCriteria(compID));
    if (comp.IsEOF())
        return false;
    comp.Edit();
    comp.SetValue(comp.m_PlayMode, short(PLAY_MODE_KO));
    // The row leaves its chain of stages: no stage number, no third place, the common name.
    zor::entries::ResetToOneStageElimination(comp, {zor::entries::OneStageElimination::Stage::LeaveChain, true, true});
    comp.Update();
    const CHintObject object(compID, 0);
    doc->AnnounceChange(hint::Competitions, &object, sender);
    // Read once more so that the caller gets the new play mode and not the group stage it had.
    return ReadRow(doc, compID, row);
}

void CStageLoader::fillFromPrevious(const std::function<bool()>& fill)
{
    // A stage filled already comes out as it was: then nothing is committed
    // and nothing announced, so that loading it again writes nothing.
    CDaoDatabase* db = m_pDoc->GetDatabase();
    // A file open read-only is shown as it is.
    if (!db->CanUpdate())
        return;
    const QString comp = QString::number(m_request.compID);
    const QString entries = team() ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    // The transaction has to be open before fill runs, so that the rollback below can take back
    // what fill wrote.
    CDaoTransaction trans(db);
    // Must be made before fill runs, since it stands for the content to compare with. It covers
    // the entrants, the competition row and its groups; ordering by ID keeps the comparison
    // independent of the order in which rows happen to come back.
    const zor::dao::CContentCheck check(
        db,
        {QStringLiteral("SELECT * FROM [%1] WHERE [CompID] = %2 ORDER BY [ID]").arg(entries, comp),
         QStringLiteral("SELECT * FROM [Competitions] WHERE [ID] = %1").arg(comp),
         QStringLiteral("SELECT * FROM [SubCompetitions] WHERE [CompID] = %1 ORDER BY [ID]").arg(comp)},
        {entries, QStringLiteral("Competitions"), QStringLiteral("SubCompetitions")});
    // The order of the two tests matters: fill has to run before Changed looks at the content. A
    // fill that fails is undone in the same way as one that changed nothing.
    if (!fill() || !check.Changed()) {
        trans.Rollback();
        return;
    }
    const CHintObject object(m_request.compID, 0);
    m_pDoc->AnnounceChange(hint::Competitions, &object, m_sender);
    trans.Commit();
}

// A stage follows another if some competition names it as its next one or lists it among its loser
// competitions. The first way is tried first and ends the search when it matches.
void CStageLoader::findPreviousStage(const StageRow& row, bool reenter)
{
    // m_out belongs to the caller and may still hold values from an earlier load, so the answer
    // starts as "no previous stage".
    m_out->stage.followUp = false;
    m_out->stage.prevCompID = 0;
    m_out->stage.losersStage = false;
    CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prev, QStringLiteral("NextCompID = %1").arg(m_request.compID));
    if (!prev.IsEOF()) {
        m_out->stage.followUp = true;
        m_out->stage.prevCompID = prev.m_ID;
        // Filling is tried only for a stage without entrants or when entering again is asked for,
        // and only if the previous stage reports 1 for finished. Otherwise the stage is shown with
        // the entrants it has.
        if (row.participCnt == 0 || reenter) {
            CMatchesAdminEx admin(m_pDoc);
            if (admin.IsWtbFinished(m_out->stage.prevCompID) == 1)
                fillFromPrevious([&] { return admin.FillNextCompetition(m_out->stage.prevCompID, m_request.compID); });
        }
        return;
    }
    OpenWhere(prev, CCompetitionStages::LooserListCriteria(m_request.compID));
    if (prev.IsEOF())
        return;
    m_out->stage.followUp = true;
    m_out->stage.losersStage = true;
    m_out->stage.prevCompID = prev.m_ID;
    // The fill is given the whole list of loser competitions read from the previous stage, not
    // just the one being loaded.
    if (row.participCnt == 0 || reenter) {
        QList<long> losers;
        prev.GetLooserCompIDs(losers);
        CMatchesAdminEx admin(m_pDoc);
        fillFromPrevious([&] { return admin.FillLooserCompetitions(m_out->stage.prevCompID, losers); });
    }
}

// Returns false when loading must stop: too many entrants, a failed entering, or a row that can no
// longer be read. On success row holds the state to go on with, which may include a new play mode.
bool CStageLoader::checkFirstStageCount(StageRow& row, bool reenter, int limit)
{
    const bool team = this->team();
    int count = row.participCnt;
    // The class is counted only when entrants are already stored and no new entering was asked
    // for; otherwise count stays the stored number. The divisions round down: 17 doubles players
    // make 8 pairs, and 9 and 8 players in the two classes of a mixed event make 8 as well.
    if (!reenter && row.participCnt != 0) {
        count = boardCountClassEntries(m_pDoc, team, row.compType, row.classID);
        if (!team && row.compType == COMP_TYPE_DOUBLES)
            count /= 2;
        else if (!team && row.compType == COMP_TYPE_MIXED)
            count = (count + boardCountClassEntries(m_pDoc, team, row.compType, row.classID2)) / 2;
        // Tested before the entering below, so that a class that is too large stops the load with
        // nothing written.
        if (count > kMaxDrawEntrants) {
            AfxMessageBox(zor::FormatString(team ? IDS_TOO_MANY_TEAMS : IDS_TOO_MANY_PLAYERS, kMaxDrawEntrants),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // The class's entrants are entered for good (all of them at the first entering, else those changed
    // since); a group stage left with one entrant becomes an elimination. The series' offer to change
    // the play mode is asked after the commit (no lock while the user reads it). A file open read-only
    // is shown with the entries it holds. A running Swiss stage's late entrants join with the round
    // that is taken over.
    CDaoDatabase* db = m_pDoc->GetDatabase();
    // With 16 stored and 18 counted the entrants are entered again; with 16 and 16, and no request
    // to enter again, control goes on to the limit check below.
    if (db->CanUpdate() && (row.participCnt == 0 || count != row.participCnt || reenter) && !takesLateEntrants()) {
        {
            // Entries that stand as they are entered again leave the file untouched (no commit); the
            // entering is published all the same.
            const qint64 changesBefore = db->GetConnection().TotalChanges();
            const CHintObject object(m_request.compID, 0);
            bool unchanged = false;
            {
                // The inner block ends this transaction before the series question is asked,
                // because offerSeriesPlayMode opens one of its own.
                CDaoTransaction trans(db);
                if (!EnterFirstStage(m_pDoc, m_sender, m_request.compID, row, true))
                    return false;
                // The total of changes is compared with the one taken before the transaction, so
                // even a single written row makes the entering count as a change.
                unchanged = db->GetConnection().TotalChanges() == changesBefore;
                if (unchanged) {
                    trans.Rollback();
                } else {
                    m_pDoc->AnnounceChange(hint::Competitions, &object, m_sender);
                    trans.Commit();
                }
            }
            if (unchanged)
                m_pDoc->AnnounceChange(hint::Competitions, &object, m_sender);
        }
        const SeriesOffer offer =
            SeriesOfferFor(m_pDoc->GetDocKind(), row.compType, row.statusNull, row.participCnt, row.playMode);
        if (offer != SeriesOffer::None)
            offerSeriesPlayMode(offer);
        // The answer to the offer does not stop the load. The row is read again because a
        // conversion may have changed the play mode.
        return ReadRow(m_pDoc, m_request.compID, row);
    }
    // Reached when nothing was entered above, for instance with a file open read-only or a Swiss
    // stage that takes late entrants. A count equal to the limit passes.
    if (limit < count) {
        const unsigned id = team ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
        AfxMessageBox(zor::FormatString(id, row.name, limit, count), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Needs stage.fieldClass, so Load sets that first. The previous field is released before the new
// one is made.
void CStageLoader::createField()
{
    m_out->field.reset();
    CCompField* field = nullptr;
    switch (m_out->stage.fieldClass) {
    case FieldClass::Groups: field = new CGroupField(m_pDoc); break;
    case FieldClass::DoubleKo: field = new CDoubleKoField(m_pDoc); break;
    case FieldClass::Swiss: field = new CSwitzerField(m_pDoc); break;
    case FieldClass::SwissGroups: {
        auto* g = new CSwitzerGrpField(m_pDoc);
        g->SetSubCompetition(m_request.subCompID);
        field = g;
        break;
    }
    case FieldClass::Ko: field = new CKoField(m_pDoc); break;
    }
    m_out->field.reset(field);
    // The field gets the address of the loader's columns; their content is set later in Load, by
    // applyColumns.
    m_out->field->SetColumns(&m_columns);
}

// Passing 0 for other means the requested competition. The result is 0 unless that competition has
// its top players qualified directly; then its present entrants marked as qualified and off the
// waiting list are counted.
int CStageLoader::countQualifiedTopPlayers(long other) const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(other ? other : m_request.compID));
    if (comp.IsEOF() || ValueOf(comp, comp.m_TopPlayersQualified) == 0)
        return 0;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And Qualified = Yes And Present = Yes And OnWaitingList = No")
                        .arg(other ? other : m_request.compID));
    int n = 0;
    for (; !rows.IsEOF(); rows.MoveNext())
        ++n;
    return n;
}

// On false, out may be partly filled, because the steps write into it as they go.
bool CStageLoader::Load(const StageRequest& request, LoadedStage& out)
{
    m_request = request;
    // Only the address is kept, so out has to stay alive while the steps run.
    m_out = &out;
    out.shownRound = request.shownRound;
    out.currentRound = request.currentRound;
    const int flags = request.flags;
    if (!m_request.compID)
        return false;
    StageRow row;
    if (!ReadRow(m_pDoc, m_request.compID, row))
        return false;
    takeRow(row);
    // A stored maximum of 32 limits the stage to 32; 0 or less means no limit of its own, and the
    // general maximum for a draw applies.
    const int limit = row.maxParticipCnt > 0 ? row.maxParticipCnt : kMaxDrawEntrants;
    bool askRounds = flags & kLoadAskRounds;
    // The second flag works only while the status is null. Once the stage has a status, only
    // kLoadReenter makes the entrants be entered again.
    const bool reenter = (flags & kLoadReenter) || ((flags & kLoadReenterIfNotStarted) && row.statusNull);

    // Has to come before the count check, as it decides whether this is a following stage. A
    // following stage skips that check and keeps the values takeRow copied.
    findPreviousStage(row, reenter);
    if (!m_out->stage.followUp) {
        if (!checkFirstStageCount(row, reenter, limit))
            return false;
        // A series competition that became Swiss asks for its rounds.
        askRounds = askRounds || (row.playMode == PLAY_MODE_SWISS && m_out->stage.playMode != PLAY_MODE_SWISS);
        // Entering and the series offer may have changed the row. The stage takes the new values
        // only now, because the test above still needed the old play mode.
        m_out->stage.playMode = row.playMode;
        m_out->stage.hasNextPlayMode = row.hasNextPlayMode;
        m_out->stage.takesOverResults = row.takesOverResults;
        m_out->stage.topPlayersQualified = row.topPlayersQualified;
    }

    m_out->stage.fieldClass = FieldClassFor(m_out->stage.playMode, m_out->stage.hasNextPlayMode);
    createField();
    // For a following stage the top players are counted in the previous competition, not in this
    // one.
    m_out->field->SetTopPlayerCount(
        countQualifiedTopPlayers(m_out->stage.followUp ? m_out->stage.prevCompID : m_request.compID));
    if (!setUpSwissRounds(askRounds))
        return false;
    // Comes after the rounds are settled, because the choice of columns uses the shown round.
    applyColumns();
    return openField();
}

// Copies the stored row before any entrants are updated. Load later compares this play mode with
// the updated row to notice a change to Swiss.
void CStageLoader::takeRow(const StageRow& row)
{
    m_out->stage.playMode = row.playMode;
    m_out->stage.compType = row.compType;
    // These two are set for team tourneys only; otherwise they keep what the caller's object held.
    if (team()) {
        m_out->stage.teamPlaySystem = row.teamPlaySystem;
        m_out->stage.classID = row.classID;
    }
    m_out->stage.takesOverResults = row.takesOverResults;
    m_out->stage.hasNextPlayMode = row.hasNextPlayMode;
    m_out->stage.topPlayersQualified = row.topPlayersQualified;
    m_out->stage.nextMatchesForRanks = row.nextMatchesForRanks;
}

// Settles the shown and the current round of a Swiss stage. It returns false only when the user
// cancels the question for the number of rounds.
bool CStageLoader::setUpSwissRounds(bool askRounds)
{
    // Stages without Swiss rounds have 0 for both, whatever round the request carried.
    if (!IsSwissFieldClass(m_out->stage.fieldClass)) {
        m_out->shownRound = m_out->currentRound = 0;
        return true;
    }
    const bool groups = m_out->stage.fieldClass == FieldClass::SwissGroups;
    if (auto* s = dynamic_cast<CSwitzerField*>(m_out->field.get()))
        s->SetCompetitionOnly(m_request.compID);
    if (askRounds) {
        // A separate field is opened just to find the round and the possible counts; the stage's
        // own field is not opened until openField.
        CSwitzerFieldProxy own(groups, m_pDoc);
        own.Open(m_request.compID);
        m_out->shownRound = own.DetermineCurrentRound(m_request.compID, m_request.subCompID, true);
        // 0 means that no round exists yet. The view then starts at round 1, and only in this case
        // is the number of rounds asked.
        if (m_out->shownRound == 0) {
            m_out->shownRound = 1;
            RoundCountRequest request;
            if (groups)
                request.group = zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
            request.min = own.GetMinRoundCount(m_request.subCompID);
            request.max = own.GetMaxRoundCount(m_request.subCompID);
            // The stored count is moved into the allowed range for the dialog's first value: with
            // 3 to 7 allowed, 0 becomes 3 and 9 becomes 7.
            request.value = qBound(request.min, own.RoundCountOf(m_request.compID, m_request.subCompID), request.max);
            // The count is asked for a stage without rounds: a round drawn or a count
            // stored elsewhere while the dialog stood stops the write.
            const long compID = m_request.compID;
            const long subCompID = m_request.subCompID;
            // own is captured by reference and has to live until the write below is done. The
            // basis joins the round reached with the round counts and statuses of the competition
            // and its groups, so a change in one of them shows.
            const zor::kit::CQuestionBasis basis([this, &own, compID, subCompID] {
                CDaoDatabase* db = m_pDoc->GetDatabase();
                return QString::number(own.DetermineCurrentRound(compID, subCompID, false)) +
                       zor::rows::RowsBasis(db, QStringLiteral("Competitions"), IdCriteria(compID),
                                            {QStringLiteral("RoundCnt"), QStringLiteral("Status")}) +
                       zor::rows::RowsBasis(
                           db, QStringLiteral("SubCompetitions"), QStringLiteral("CompID = %1").arg(compID),
                           {QStringLiteral("ID"), QStringLiteral("RoundCnt"), QStringLiteral("Status")});
            });
            if (zor::AskDialog(request) != IDOK)
                return false;
            if (!zor::kit::WriteOnBasis(m_pDoc->GetDatabase(), basis, [&](CDaoTransaction&) {
                    own.SetRoundCount(request.value, compID, subCompID);
                    const CHintObject object(compID, 0);
                    m_pDoc->AnnounceChange(hint::CompParticipants, &object, m_sender);
                })) {
                // The stage is shown as the file holds it now.
                m_out->shownRound = qMax(1, own.DetermineCurrentRound(compID, subCompID, true));
            }
        }
        // After the rounds were determined afresh, the round of the request no longer counts and
        // both values are the same.
        m_out->currentRound = m_out->shownRound;
    }
    // The shown round is settled first because the current one falls back on it: 0 and 0 become 1
    // and 1, and shown 3 with current 0 becomes 3 and 3.
    if (m_out->shownRound == 0)
        m_out->shownRound = 1;
    if (m_out->currentRound == 0)
        m_out->currentRound = m_out->shownRound;
    CSwitzerFieldProxy proxy(groups, m_out->field.get());
    proxy.SetCurrentRound(m_out->shownRound);
    return true;
}

// Gathers what decides the visible columns from three places: the stage as loaded, the seeding
// mode of the request and the settings of the document.
void CStageLoader::applyColumns()
{
    CZorDoc* doc = m_pDoc;
    StageShape shape;
    shape.followUp = m_out->stage.followUp;
    shape.playMode = m_out->stage.playMode;
    shape.hasNextPlayMode = m_out->stage.hasNextPlayMode;
    shape.shownRound = m_out->shownRound;
    shape.seedingMode = m_request.seedingMode;
    shape.regardTTR = doc->GetRegardTTRValues() != 0;
    shape.topPlayersQualified = m_out->stage.topPlayersQualified;
    shape.takesOverResults = m_out->stage.takesOverResults;
    // The level counts only in a mini championship; for other kinds of document this stays false.
    shape.miniAboveFirstLevel = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && doc->GetMiniChampLevel() > 1;
    m_columns.ApplyStage(shape);
}

// The last step of Load. The field must already have its columns, top player count and, for Swiss,
// its round.
bool CStageLoader::openField()
{
    if (!m_out->field->Open(m_request.compID, &m_positions)) {
        // A follow-up of more qualifiers than a field holds cannot be opened: said, not left silent.
        if (m_out->stage.followUp && m_out->field->ReadCompetition() > kMaxDrawEntrants)
            AfxMessageBox(zor::FormatString(team() ? IDS_TOO_MANY_TEAMS : IDS_TOO_MANY_PLAYERS, kMaxDrawEntrants),
                          MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (IsSwissFieldClass(m_out->stage.fieldClass)) {
        CSwitzerFieldProxy proxy(m_out->stage.fieldClass == FieldClass::SwissGroups, m_out->field.get());
        // Set before opening as well; setting it again makes the shown round hold whatever Open
        // did with it.
        proxy.SetCurrentRound(m_out->shownRound);
        // Only Swiss groups get these two values, as only there can the groups stand in different
        // rounds or have different round counts.
        if (m_out->stage.fieldClass == FieldClass::SwissGroups) {
            CSwitzerFieldProxy levels(true, m_out->field.get());
            m_out->stage.groupsLevel = levels.AllGroupsInSameRound();
            // The smallest count stored for the groups (or for the chosen
            // group): no group is drawn past its own last round.
            m_out->stage.lowestRoundCount =
                CSwitzerField(m_pDoc).GetLowestRoundCount(m_request.compID, m_request.subCompID);
        }
    }
    return true;
}

// Returns true only when the play mode was converted. A "no", an outdated offer and a refused
// conversion all give false, and the stage keeps its play mode.
bool CStageLoader::offerSeriesPlayMode(SeriesOffer offer)
{
    if (AfxMessageBox(SeriesOfferText(m_pDoc->GetDocKind(), offer), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    bool done = false;
    {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        StageRow row;
        // Another computer changed the entries while the user read the question: the offer no longer stands.
        if (!ReadRow(m_pDoc, m_request.compID, row) ||
            SeriesOfferFor(m_pDoc->GetDocKind(), row.compType, row.statusNull, row.participCnt, row.playMode) !=
                offer) {
            zor::kit::RefuseWrite(trans, zor::FormatString(IDS_DRAWVIEW_SERIES_OFFER_GONE, row.name));
            return false;
        }
        CSeriesRules rules(m_pDoc, m_request.compID);
        // The seeding list is reset only after a successful conversion and in the same
        // transaction, so the new play mode and the emptied seeding are stored together.
        done = offer == SeriesOffer::ToGroups ? rules.ConvertSwissToGroups(m_sender)
                                              : rules.ConvertGroupsToSwiss(m_sender);
        // A refused conversion keeps its changes of the entrants; the play mode stays.
        if (done)
            CSeedingList(m_pDoc, m_request.compID).Reset();
        trans.Commit();
    }
    // Said after the block above has ended, so no transaction stays open while the user reads the
    // message.
    if (!done) {
        AfxMessageBox(zor::LoadString(IDS_SERIES_TOO_ADVANCED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_out->playModeConverted = true;
    return true;
}

// True also means that the check does not apply. It concerns singles in a plain Swiss stage, not
// Swiss groups, up to round 1; a shown round of 0 is therefore checked too.
bool CStageLoader::CheckSeriesClubShare(CZorDoc* doc, long compID, const DrawStage& stage, int shownRound,
                                        CCompField& field)
{
    if (stage.fieldClass != FieldClass::Swiss || stage.compType != COMP_TYPE_SINGLES || shownRound > 1)
        return true;
    // One of the two rule families in the document's Swiss rules is enough for the check; with
    // neither, the answer is true.
    if (!(doc->SwitzerRulesAsStored() & (zor::swiss::kFamilyBavarian | zor::swiss::kFamilyMktt)))
        return true;
    return CSeriesRules(doc, compID).CheckClubShare(field.ReadCompetition());
}

// A competition that cannot be found counts as taking none. True keeps checkFirstStageCount from
// entering the class's entrants, but its limit check still runs.
bool CStageLoader::takesLateEntrants() const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_request.compID));
    return !comp.IsEOF() && CSwissLateEntries(m_pDoc).TakesLateEntrants(comp);
}

// Without a document the answer is false, so the stage is treated as one of players.
bool CStageLoader::team() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

}  // namespace zor::drawview
