#include "drawview/StageLoader.h"
#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SeedingList.h"
#include "drawview/SeriesRules.h"

#include "competitions/CompEntries.h"
#include "competitions/swissopts/SwissRulesModel.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"
#include "progress/MatchesAdminEx.h"

#include "dao/ContentCheck.h"
#include "foundation/document/HintObject.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/drawview.h"

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

// The entries of a class for the count check of a first stage.
int boardCountClassEntries(CZorDoc* doc, bool team, int compType, long classID)
{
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
    row.statusNull = comp.IsFieldNull(&comp.m_Status);
    row.maxParticipCnt = int(ValueOf(comp, comp.m_MaxParticipCnt));
    row.hasNextPlayMode = !comp.IsFieldNull(&comp.m_NextPlayMode);
    row.nextMatchesForRanks = int(ValueOf(comp, comp.m_NextMatchesForRanks));
    row.takesOverResults = ValueOf(comp, comp.m_TakeOverResults) != 0;
    row.topPlayersQualified = ValueOf(comp, comp.m_TopPlayersQualified) != 0;
    return true;
}

void CStageLoader::fillFromPrevious(const std::function<bool()>& fill)
{
    // A stage filled already comes out as it was: then nothing is committed
    // and nothing announced, so that loading it again writes nothing.
    CDaoDatabase* db = m.m_pDoc->GetDatabase();
    const QString comp = QString::number(m.m_compID);
    const QString entries = m.IsTeamTourney() ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
    CDaoTransaction trans(db);
    const zor::dao::CContentCheck check(
        db,
        {QStringLiteral("SELECT * FROM [%1] WHERE [CompID] = %2 ORDER BY [ID]").arg(entries, comp),
         QStringLiteral("SELECT * FROM [Competitions] WHERE [ID] = %1").arg(comp),
         QStringLiteral("SELECT * FROM [SubCompetitions] WHERE [CompID] = %1 ORDER BY [ID]").arg(comp)},
        {entries, QStringLiteral("Competitions"), QStringLiteral("SubCompetitions")});
    if (!fill() || !check.Changed()) {
        trans.Rollback();
        return;
    }
    const CHintObject object(m.m_compID, 0);
    m.m_pDoc->AnnounceChange(hint::Competitions, &object, m.m_sender);
    trans.Commit();
}

void CStageLoader::findPreviousStage(const StageRow& row, bool reenter)
{
    m.m_hasPrev = false;
    m.m_prevCompID = 0;
    m.m_losersStage = false;
    CCompetitionsSet prev(m.m_pDoc, m.m_pDoc->GetDatabase());
    OpenWhere(prev, QStringLiteral("NextCompID = %1").arg(m.m_compID));
    if (!prev.IsEOF()) {
        m.m_hasPrev = true;
        m.m_prevCompID = prev.m_ID;
        if (row.participCnt == 0 || reenter) {
            CMatchesAdminEx admin(m.m_pDoc);
            if (admin.IsWtbFinished(m.m_prevCompID) == 1)
                fillFromPrevious([&] { return admin.FillNextCompetition(m.m_prevCompID, m.m_compID); });
        }
        return;
    }
    OpenWhere(prev, CCompetitionStages::LooserListCriteria(m.m_compID));
    if (prev.IsEOF())
        return;
    m.m_hasPrev = true;
    m.m_losersStage = true;
    m.m_prevCompID = prev.m_ID;
    if (row.participCnt == 0 || reenter) {
        QList<long> losers;
        prev.GetLooserCompIDs(losers);
        CMatchesAdminEx admin(m.m_pDoc);
        fillFromPrevious([&] { return admin.FillLooserCompetitions(m.m_prevCompID, losers); });
    }
}

bool CStageLoader::checkFirstStageCount(StageRow& row, bool reenter, int limit)
{
    const bool team = m.IsTeamTourney();
    int count = row.participCnt;
    if (!reenter && row.participCnt != 0) {
        count = boardCountClassEntries(m.m_pDoc, team, row.compType, row.classID);
        if (!team && row.compType == COMP_TYPE_DOUBLES)
            count /= 2;
        else if (!team && row.compType == COMP_TYPE_MIXED)
            count = (count + boardCountClassEntries(m.m_pDoc, team, row.compType, row.classID2)) / 2;
        if (count > kMaxDrawEntrants) {
            AfxMessageBox(zor::FormatString(team ? IDS_TOO_MANY_TEAMS : IDS_TOO_MANY_PLAYERS, kMaxDrawEntrants),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (row.participCnt == 0 || count != row.participCnt || reenter) {
        CCompEntries entries(m.m_pDoc);
        if (!entries.EnterParticipants(m.m_compID, row.compType, row.classID, row.classID2, true))
            return false;
        if (!ReadRow(m.m_pDoc, m.m_compID, row))
            return false;
        if (row.playMode == PLAY_MODE_GROUPS && row.participCnt == 1) {
            // One entrant left: the stage becomes a plain elimination.
            CDaoTransaction trans(m.m_pDoc->GetDatabase());
            CCompetitionsSet comp(m.m_pDoc, m.m_pDoc->GetDatabase());
            OpenWhere(comp, IdCriteria(m.m_compID));
            if (!comp.IsEOF()) {
                comp.Edit();
                comp.SetValue(comp.m_PlayMode, short(PLAY_MODE_KO));
                comp.SetNull(comp.m_NextPlayMode);
                comp.SetNull(comp.m_NextWinSets);
                comp.SetNull(comp.m_GroupCnt);
                comp.SetNull(comp.m_RoundCnt);
                comp.SetNull(comp.m_TourneyStage);
                comp.SetValue(comp.m_TakeOverResults, 0);
                comp.SetValue(comp.m_LooserRounds, 0);
                comp.SetValue(comp.m_Match3rdRank, 0);
                comp.SetValue(comp.m_NextMatch3rdRank, 0);
                comp.SetValue(comp.m_Name, comp.m_CommonName);
                comp.Update();
            }
            trans.Commit();
            ReadRow(m.m_pDoc, m.m_compID, row);
        } else if (offerSeriesPlayMode(row.compType, row.statusNull, row.participCnt, row.playMode)) {
            ReadRow(m.m_pDoc, m.m_compID, row);
        }
        m.publish(hint::Competitions);
        return true;
    }
    if (limit < count) {
        const unsigned id = team ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
        AfxMessageBox(zor::FormatString(id, row.name, limit, count), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CStageLoader::createField()
{
    m.m_field.reset();
    m.m_marks.ForgetClubs();
    CCompField* field = nullptr;
    switch (m.m_fieldClass) {
    case FieldClass::Groups: field = new CGroupField(m.m_pDoc); break;
    case FieldClass::DoubleKo: field = new CDoubleKoField(m.m_pDoc); break;
    case FieldClass::Swiss: field = new CSwitzerField(m.m_pDoc); break;
    case FieldClass::SwissGroups: {
        auto* g = new CSwitzerGrpField(m.m_pDoc);
        g->SetSubCompetition(m.m_subCompID);
        field = g;
        break;
    }
    case FieldClass::Ko: field = new CKoField(m.m_pDoc); break;
    }
    m.m_field.reset(field);
    m.m_field->SetColumns(&m.m_columns);
}

int CStageLoader::countQualifiedTopPlayers(long other) const
{
    CCompetitionsSet comp(m.m_pDoc, m.m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(other ? other : m.m_compID));
    if (comp.IsEOF() || ValueOf(comp, comp.m_TopPlayersQualified) == 0)
        return 0;
    CCompParticipantsSet rows(m.m_pDoc, m.m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And Qualified = Yes And Present = Yes And OnWaitingList = No")
                        .arg(other ? other : m.m_compID));
    int n = 0;
    for (; !rows.IsEOF(); rows.MoveNext())
        ++n;
    return n;
}

bool CStageLoader::Load(int flags)
{
    if (!m.m_compID)
        return false;
    StageRow row;
    if (!ReadRow(m.m_pDoc, m.m_compID, row))
        return false;
    takeRow(row);
    const int limit = row.maxParticipCnt > 0 ? row.maxParticipCnt : kMaxDrawEntrants;
    bool askRounds = flags & kLoadAskRounds;
    const bool reenter = (flags & kLoadReenter) || ((flags & kLoadReenterIfNotStarted) && row.statusNull);

    findPreviousStage(row, reenter);
    if (!m.m_hasPrev) {
        if (!checkFirstStageCount(row, reenter, limit))
            return false;
        // A series competition that became Swiss asks for its rounds.
        askRounds = askRounds || (row.playMode == PLAY_MODE_SWISS && m.m_playMode != PLAY_MODE_SWISS);
        m.m_playMode = row.playMode;
        m.m_hasNextPlayMode = row.hasNextPlayMode;
        m.m_takesOverResults = row.takesOverResults;
        m.m_topPlayersQualified = row.topPlayersQualified;
    }

    m.m_fieldClass = FieldClassFor(m.m_playMode, m.m_hasNextPlayMode);
    createField();
    m.m_field->SetTopPlayerCount(countQualifiedTopPlayers(m.m_hasPrev ? m.m_prevCompID : m.m_compID));
    if (!setUpSwissRounds(askRounds))
        return false;
    applyColumns();
    if (!openField())
        return false;
    return checkSeriesClubShare();
}

void CStageLoader::takeRow(const StageRow& row)
{
    m.m_playMode = row.playMode;
    m.m_compType = row.compType;
    if (m.IsTeamTourney()) {
        m.m_teamPlaySystem = row.teamPlaySystem;
        m.m_classID = row.classID;
    }
    m.m_takesOverResults = row.takesOverResults;
    m.m_hasNextPlayMode = row.hasNextPlayMode;
    m.m_topPlayersQualified = row.topPlayersQualified;
    m.m_nextMatchesForRanks = row.nextMatchesForRanks;
}

bool CStageLoader::setUpSwissRounds(bool askRounds)
{
    if (!IsSwissFieldClass(m.m_fieldClass)) {
        m.m_shownRound = m.m_currentRound = 0;
        return true;
    }
    const bool groups = m.m_fieldClass == FieldClass::SwissGroups;
    if (auto* s = dynamic_cast<CSwitzerField*>(m.m_field.get()))
        s->SetCompetitionOnly(m.m_compID);
    if (askRounds) {
        CSwitzerFieldProxy own(groups, m.m_pDoc);
        own.Open(m.m_compID);
        m.m_shownRound = own.DetermineCurrentRound(m.m_compID, m.m_subCompID, true);
        if (m.m_shownRound == 0) {
            m.m_shownRound = 1;
            RoundCountRequest request;
            if (groups)
                request.group = zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
            request.min = own.GetMinRoundCount(m.m_subCompID);
            request.max = own.GetMaxRoundCount(m.m_subCompID);
            request.value = qBound(request.min, own.RoundCountOf(m.m_compID, m.m_subCompID), request.max);
            if (zor::AskDialog(request) != IDOK)
                return false;
            own.SetRoundCount(request.value, m.m_compID, m.m_subCompID);
        }
        m.m_currentRound = m.m_shownRound;
    }
    if (m.m_shownRound == 0)
        m.m_shownRound = 1;
    if (m.m_currentRound == 0)
        m.m_currentRound = m.m_shownRound;
    CSwitzerFieldProxy proxy(groups, m.m_field.get());
    proxy.SetCurrentRound(m.m_shownRound);
    return true;
}

void CStageLoader::applyColumns()
{
    CZorDoc* doc = m.m_pDoc;
    StageShape shape;
    shape.followUp = m.m_hasPrev;
    shape.playMode = m.m_playMode;
    shape.hasNextPlayMode = m.m_hasNextPlayMode;
    shape.shownRound = m.m_shownRound;
    shape.seedingMode = m.m_seedingMode;
    shape.regardTTR = doc->GetRegardTTRValues() != 0;
    shape.topPlayersQualified = m.m_topPlayersQualified;
    shape.takesOverResults = m.m_takesOverResults;
    shape.miniAboveFirstLevel = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && doc->GetMiniChampLevel() > 1;
    m.m_columns.ApplyStage(shape);
}

bool CStageLoader::openField()
{
    if (!m.m_field->Open(m.m_compID, &m.m_positions))
        return false;
    if (IsSwissFieldClass(m.m_fieldClass)) {
        CSwitzerFieldProxy proxy(m.m_fieldClass == FieldClass::SwissGroups, m.m_field.get());
        proxy.SetCurrentRound(m.m_shownRound);
        if (m.m_fieldClass == FieldClass::SwissGroups) {
            CSwitzerFieldProxy levels(true, m.m_field.get());
            m.m_groupsLevel = levels.AllGroupsInSameRound();
            // The smallest count stored for the groups (or for the chosen
            // group): no group is drawn past its own last round.
            m.m_lowestRoundCount = CSwitzerField(m.m_pDoc).GetLowestRoundCount(m.m_compID, m.m_subCompID);
        }
    }
    m.m_drawEmpty = m.m_field->IsEmpty();
    if (!m.m_field->SetupListColumns(&m.m_entrants, kEntrantList) ||
        !m.m_field->SetupListColumns(&m.m_positions, kPositionsList))
        return false;
    m.setPositionsTitle();
    m.RefillLists();
    m.m_entrants.Select(-1);
    m.m_positions.Select(-1);
    return true;
}

bool CStageLoader::offerSeriesPlayMode(int compType, bool statusNull, int participants, int playMode)
{
    const int kind = m.m_pDoc->GetDocKind();
    const SeriesOffer offer = SeriesOfferFor(kind, compType, statusNull, participants, playMode);
    if (offer == SeriesOffer::None)
        return false;
    if (AfxMessageBox(SeriesOfferText(kind, offer), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CSeriesRules rules(m.m_pDoc, m.m_compID);
    const bool done = offer == SeriesOffer::ToGroups ? rules.ConvertSwissToGroups() : rules.ConvertGroupsToSwiss();
    if (!done) {
        AfxMessageBox(zor::LoadString(IDS_SERIES_TOO_ADVANCED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m.m_clubMatchFirst = -1;
    CSeedingList(m.m_pDoc, m.m_compID).Reset();
    return true;
}

bool CStageLoader::checkSeriesClubShare()
{
    if (m.m_fieldClass != FieldClass::Swiss || m.m_compType != COMP_TYPE_SINGLES || m.m_shownRound > 1)
        return true;
    if (!(m.m_pDoc->GetSwitzerRules() & (zor::swiss::kFamilyBavarian | zor::swiss::kFamilyMktt)))
        return true;
    return CSeriesRules(m.m_pDoc, m.m_compID).CheckClubShare(m.m_field->ReadCompetition());
}

}  // namespace zor::drawview
