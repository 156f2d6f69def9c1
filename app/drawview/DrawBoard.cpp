#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"

#include "competitions/CommonCompList.h"
#include "competitions/CompEntries.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoTransaction.h"
#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

int boardProfileInt(const char* entry, int defaultValue)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(entry), defaultValue));
}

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

struct CDrawBoard::CompRow
{
    QString name;
    QString commonName;
    int compType = 0;
    int playMode = 0;
    int teamPlaySystem = 0;
    long classID = 0;
    long classID2 = 0;
    int participCnt = 0;  // 0 when null
    bool statusNull = true;
    int maxParticipCnt = 0;
    bool hasNextPlayMode = false;
    int nextMatchesForRanks = 0;
    bool takesOverResults = false;
    bool topPlayersQualified = false;
};

void CDrawBoard::FieldDeleter::operator()(CCompField* f) const
{
    if (f)
        f->Delete();
}

CDrawBoard::CDrawBoard(CZorDoc* doc, CViewBase* sender)
    : m_pDoc(doc), m_sender(sender),
      m_columns(unsigned(
          boardProfileInt("HiddenColumns", int(CDrawColumnChoice::kRegionBit | CDrawColumnChoice::kDistrictBit))))
{
    m_entrants.InsertColumn(0, EntrantsTitle(), IDrawList::AlignLeft, 150);
    m_positions.InsertColumn(0, PositionsTitle(), IDrawList::AlignLeft, 150);
    m_seedingMode = boardProfileInt("SetModeFinalKO", 0);
    if (m_seedingMode == 0 && doc && !doc->GetRegardTTRValues())
        m_seedingMode = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? 2 : 1;
}

CDrawBoard::~CDrawBoard() = default;

bool CDrawBoard::IsTeamTourney() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

bool CDrawBoard::IsGroupField() const
{
    return m_field && IsGroupFieldClass(m_fieldClass);
}

QString CDrawBoard::EntrantsTitle() const
{
    return zor::LoadString(IsTeamTourney() ? IDS_DRAWVIEW_TEAMS : IDS_TABLE_COMP_PARTICIPANTS);
}

QString CDrawBoard::PositionsTitle() const
{
    const QString title = zor::LoadString(IsTeamTourney() ? IDS_DRAWVIEW_DRAWN_TEAMS : IDS_DRAWVIEW_DRAWN);
    if (IsSwissFieldClass(m_fieldClass) && m_field && m_shownRound > 0)
        return QStringLiteral("%1, %2 %3")
            .arg(title, zor::LoadString(IDS_DRAWVIEW_ROUND), QString::number(m_shownRound));
    return title;
}

void CDrawBoard::setPositionsTitle()
{
    m_positions.SetColumnTitle(0, PositionsTitle());
    m_entrants.SetColumnTitle(0, EntrantsTitle());
}

// --- Choosing ------------------------------------------------------------------------

QList<CompChoice> CDrawBoard::Competitions() const
{
    CCommonCompList list(m_pDoc);
    list.Fill();
    QList<CompChoice> out;
    for (const CCommonCompList::Group& g : list.Groups())
        out.append({g.name, g.ids});
    return out;
}

bool CDrawBoard::askUnsavedFirst()
{
    if (m_unsaved == UnsavedDraw::None)
        return true;
    m_unsaved = UnsavedDraw::None;
    if (AfxMessageBox(IDS_DRAWVIEW_UNSAVED, MB_YESNO | MB_ICONQUESTION) == IDYES)
        TakeOver();
    return true;
}

bool CDrawBoard::SelectCompetition(const QList<long>& ids)
{
    m_commandsEnabled = true;
    askUnsavedFirst();
    m_compID = m_subCompID = 0;
    m_groupIndex = m_shownRound = m_currentRound = m_lowestRoundCount = 0;
    m_compIDs = ids;
    if (ids.isEmpty()) {
        ClearView();
        return false;
    }
    m_compID = ids.first();
    if (!LoadCompetition(kLoadAskRounds | kLoadReenterIfNotStarted)) {
        ClearView();
        return false;
    }
    if (m_fieldClass == FieldClass::Swiss)
        if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
            m_takenOverRound = swiss->HasTakenOverResults(m_compID, m_shownRound);
    m_placedSeeds = CountPlacedSeeds();
    return true;
}

QList<ComboEntry> CDrawBoard::GroupEntries() const
{
    QList<ComboEntry> out;
    if (m_compIDs.size() > 1) {
        CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
        for (long id : m_compIDs) {
            OpenWhere(comp, IdCriteria(id));
            if (!comp.IsEOF())
                out.append({CClassNames::GetPartCompName(comp.m_Name), id});
        }
        return out;
    }
    if (m_fieldClass != FieldClass::SwissGroups || !m_compID)
        return out;
    out.append({zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS), m_compID});
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum"));
    for (; !subs.IsEOF(); subs.MoveNext())
        out.append({zor::FormatString(IDS_DRAWVIEW_GROUP_N, int(ValueOf(subs, subs.m_GroupNum))), subs.m_ID});
    return out;
}

int CDrawBoard::GroupSelection() const
{
    if (m_compIDs.size() > 1)
        return int(m_compIDs.indexOf(m_compID));
    return m_fieldClass == FieldClass::SwissGroups ? m_groupIndex : -1;
}

bool CDrawBoard::SelectGroup(int index)
{
    const QList<ComboEntry> entries = GroupEntries();
    if (index < 0 || index >= entries.size())
        return false;
    m_commandsEnabled = true;
    askUnsavedFirst();
    if (m_compIDs.size() <= 1 && m_fieldClass == FieldClass::SwissGroups && index > 0) {
        m_groupIndex = index;
        m_subCompID = entries[index].data;
        if (!LoadCompetition(kLoadWholeSwissGroup)) {
            ClearView();
            return false;
        }
        return true;
    }
    m_groupIndex = 0;
    m_subCompID = 0;
    m_compID = entries[index].data;
    if (!LoadCompetition(kLoadReenterIfNotStarted)) {
        ClearView();
        return false;
    }
    m_placedSeeds = CountPlacedSeeds();
    return true;
}

QList<ComboEntry> CDrawBoard::RoundEntries() const
{
    QList<ComboEntry> out;
    if (!IsSwissFieldClass(m_fieldClass) || !m_field)
        return out;
    CSwitzerFieldProxy proxy(m_fieldClass == FieldClass::SwissGroups, m_field.get());
    const int n = proxy.DetermineRoundCount(m_compID, m_subCompID);
    out.append({zor::LoadString(IDS_DRAWVIEW_CURRENT_ROUND), 0});
    for (int r = 1; r <= n; ++r)
        out.append({QStringLiteral("%1 %2").arg(zor::LoadString(IDS_DRAWVIEW_ROUND), QString::number(r)), r});
    return out;
}

bool CDrawBoard::SelectRound(int index)
{
    if (!IsSwissFieldClass(m_fieldClass) || !m_field)
        return false;
    m_commandsEnabled = true;
    askUnsavedFirst();
    int current = swissCurrentRound(true);
    if (current == 0)
        current = 1;
    m_currentRound = current;
    m_shownRound = index <= 0 ? current : index;
    if (m_fieldClass == FieldClass::Swiss)
        if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
            m_takenOverRound = swiss->HasTakenOverResults(m_compID, m_shownRound);
    if (!LoadCompetition(kLoadReenterIfNotStarted | kLoadWholeSwissGroup)) {
        ClearView();
        return false;
    }
    return true;
}

// --- Loading ---------------------------------------------------------------------------

bool CDrawBoard::readCompetition(CompRow& row) const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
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

void CDrawBoard::findPreviousStage(const CompRow& row, bool reenter)
{
    m_hasPrev = false;
    m_prevCompID = 0;
    m_losersStage = false;
    CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prev, QStringLiteral("NextCompID = %1").arg(m_compID));
    if (!prev.IsEOF()) {
        m_hasPrev = true;
        m_prevCompID = prev.m_ID;
        if (row.participCnt == 0 || reenter) {
            CMatchesAdminEx admin(m_pDoc);
            if (admin.IsWtbFinished(m_prevCompID) == 1 && admin.FillNextCompetition(m_prevCompID, m_compID))
                publish(hint::Competitions);
        }
        return;
    }
    OpenWhere(prev, CCompetitionStages::LooserListCriteria(m_compID));
    if (prev.IsEOF())
        return;
    m_hasPrev = true;
    m_losersStage = true;
    m_prevCompID = prev.m_ID;
    if (row.participCnt == 0 || reenter) {
        QList<long> losers;
        prev.GetLooserCompIDs(losers);
        CMatchesAdminEx admin(m_pDoc);
        if (admin.FillLooserCompetitions(m_prevCompID, losers))
            publish(hint::Competitions);
    }
}

bool CDrawBoard::checkFirstStageCount(CompRow& row, bool reenter, int limit)
{
    const bool team = IsTeamTourney();
    int count = row.participCnt;
    if (!reenter && row.participCnt != 0) {
        count = boardCountClassEntries(m_pDoc, team, row.compType, row.classID);
        if (!team && row.compType == COMP_TYPE_DOUBLES)
            count /= 2;
        else if (!team && row.compType == COMP_TYPE_MIXED)
            count = (count + boardCountClassEntries(m_pDoc, team, row.compType, row.classID2)) / 2;
        if (count > kMaxDrawEntrants) {
            AfxMessageBox(zor::FormatString(team ? IDS_TOO_MANY_TEAMS : IDS_TOO_MANY_PLAYERS, kMaxDrawEntrants),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (row.participCnt == 0 || count != row.participCnt || reenter) {
        CCompEntries entries(m_pDoc);
        if (!entries.EnterParticipants(m_compID, row.compType, row.classID, row.classID2, true))
            return false;
        if (!readCompetition(row))
            return false;
        if (row.playMode == PLAY_MODE_GROUPS && row.participCnt == 1) {
            // One entrant left: the stage becomes a plain elimination.
            CDaoTransaction trans(m_pDoc->GetDatabase());
            CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(comp, IdCriteria(m_compID));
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
            readCompetition(row);
        } else if (offerSeriesPlayMode(row.compType, row.statusNull, row.participCnt, row.playMode)) {
            readCompetition(row);
        }
        publish(hint::Competitions);
        return true;
    }
    if (limit < count) {
        const unsigned id = team ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
        AfxMessageBox(zor::FormatString(id, row.name, limit, count), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CDrawBoard::createField()
{
    m_field.reset();
    m_clubCache.clear();
    CCompField* field = nullptr;
    switch (m_fieldClass) {
    case FieldClass::Groups: field = new CGroupField(m_pDoc); break;
    case FieldClass::DoubleKo: field = new CDoubleKoField(m_pDoc); break;
    case FieldClass::Swiss: field = new CSwitzerField(m_pDoc); break;
    case FieldClass::SwissGroups: {
        auto* g = new CSwitzerGrpField(m_pDoc);
        g->SetSubCompetition(m_subCompID);
        field = g;
        break;
    }
    case FieldClass::Ko: field = new CKoField(m_pDoc); break;
    }
    m_field.reset(field);
    m_field->SetColumns(&m_columns);
}

int CDrawBoard::countQualifiedTopPlayers(long other) const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(other ? other : m_compID));
    if (comp.IsEOF() || ValueOf(comp, comp.m_TopPlayersQualified) == 0)
        return 0;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And Qualified = Yes And Present = Yes And OnWaitingList = No")
                        .arg(other ? other : m_compID));
    int n = 0;
    for (; !rows.IsEOF(); rows.MoveNext())
        ++n;
    return n;
}

int CDrawBoard::swissCurrentRound(bool advance) const
{
    if (!m_field || !IsSwissFieldClass(m_fieldClass))
        return 0;
    CSwitzerFieldProxy proxy(m_fieldClass == FieldClass::SwissGroups, m_field.get());
    return proxy.DetermineCurrentRound(m_compID, m_subCompID, advance);
}

int CDrawBoard::swissFieldRound() const
{
    if (auto* s = dynamic_cast<CSwitzerField*>(m_field.get()))
        return s->GetCurrentRound();
    if (auto* g = dynamic_cast<CSwitzerGrpField*>(m_field.get()))
        return g->GetCurrentRound();
    return 0;
}

bool CDrawBoard::LoadCompetition(int flags)
{
    if (!m_compID)
        return false;
    CompRow row;
    if (!readCompetition(row))
        return false;
    m_playMode = row.playMode;
    m_compType = row.compType;
    if (IsTeamTourney()) {
        m_teamPlaySystem = row.teamPlaySystem;
        m_classID = row.classID;
    }
    const int limit = row.maxParticipCnt > 0 ? row.maxParticipCnt : kMaxDrawEntrants;
    bool askRounds = flags & kLoadAskRounds;
    const bool reenter = (flags & kLoadReenter) || ((flags & kLoadReenterIfNotStarted) && row.statusNull);
    m_takesOverResults = row.takesOverResults;
    m_hasNextPlayMode = row.hasNextPlayMode;
    m_topPlayersQualified = row.topPlayersQualified;
    m_nextMatchesForRanks = row.nextMatchesForRanks;

    findPreviousStage(row, reenter);
    if (!m_hasPrev) {
        if (!checkFirstStageCount(row, reenter, limit))
            return false;
        // A series competition that became Swiss asks for its rounds.
        askRounds = askRounds || (row.playMode == PLAY_MODE_SWISS && m_playMode != PLAY_MODE_SWISS);
        m_playMode = row.playMode;
        m_hasNextPlayMode = row.hasNextPlayMode;
        m_takesOverResults = row.takesOverResults;
        m_topPlayersQualified = row.topPlayersQualified;
    }

    m_fieldClass = FieldClassFor(m_playMode, m_hasNextPlayMode);
    createField();
    m_field->SetTopPlayerCount(countQualifiedTopPlayers(m_hasPrev ? m_prevCompID : m_compID));

    if (IsSwissFieldClass(m_fieldClass)) {
        const bool groups = m_fieldClass == FieldClass::SwissGroups;
        if (auto* s = dynamic_cast<CSwitzerField*>(m_field.get()))
            s->SetCompetitionOnly(m_compID);
        if (askRounds) {
            CSwitzerFieldProxy own(groups, m_pDoc);
            own.Open(m_compID);
            m_shownRound = own.DetermineCurrentRound(m_compID, m_subCompID, true);
            if (m_shownRound == 0) {
                m_shownRound = 1;
                RoundCountRequest request;
                if (groups)
                    request.group = zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
                request.min = own.GetMinRoundCount(m_subCompID);
                request.max = own.GetMaxRoundCount(m_subCompID);
                request.value = qBound(request.min, own.DetermineRoundCount(m_compID, m_subCompID), request.max);
                if (zor::AskDialog(request) != IDOK)
                    return false;
                own.SetRoundCount(request.value, m_compID, m_subCompID);
            }
            m_currentRound = m_shownRound;
        }
        if (m_shownRound == 0)
            m_shownRound = 1;
        if (m_currentRound == 0)
            m_currentRound = m_shownRound;
        CSwitzerFieldProxy proxy(groups, m_field.get());
        proxy.SetCurrentRound(m_shownRound);
    } else {
        m_shownRound = m_currentRound = 0;
    }

    StageShape shape;
    shape.followUp = m_hasPrev;
    shape.playMode = m_playMode;
    shape.hasNextPlayMode = m_hasNextPlayMode;
    shape.shownRound = m_shownRound;
    shape.seedingMode = m_seedingMode;
    shape.regardTTR = m_pDoc->GetRegardTTRValues() != 0;
    shape.topPlayersQualified = m_topPlayersQualified;
    shape.takesOverResults = m_takesOverResults;
    shape.miniAboveFirstLevel = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP && m_pDoc->GetMiniChampLevel() > 1;
    m_columns.ApplyStage(shape);

    if (!m_field->Open(m_compID, &m_positions))
        return false;
    if (IsSwissFieldClass(m_fieldClass)) {
        CSwitzerFieldProxy proxy(m_fieldClass == FieldClass::SwissGroups, m_field.get());
        proxy.SetCurrentRound(m_shownRound);
        if (m_fieldClass == FieldClass::SwissGroups) {
            CSwitzerFieldProxy levels(true, m_field.get());
            m_groupsLevel = levels.AllGroupsInSameRound();
            if (auto* g = dynamic_cast<CSwitzerGrpField*>(m_field.get()))
                m_lowestRoundCount = g->DetermineRoundCount(m_compID, 0);
        }
    }
    m_drawEmpty = m_field->IsEmpty();
    if (!m_field->SetupListColumns(&m_entrants, kEntrantList) ||
        !m_field->SetupListColumns(&m_positions, kPositionsList))
        return false;
    setPositionsTitle();
    RefillLists();
    m_entrants.Select(-1);
    m_positions.Select(-1);
    return checkSeriesClubShare();
}

void CDrawBoard::ClearView()
{
    m_compID = 0;
    m_subCompID = 0;
    m_compIDs.clear();
    m_field.reset();
    m_entrants.RemoveAllItems();
    m_positions.RemoveAllItems();
    for (int c = m_entrants.GetColumnCount() - 1; c > 0; --c)
        m_entrants.DeleteColumn(c);
    for (int c = m_positions.GetColumnCount() - 1; c > 0; --c)
        m_positions.DeleteColumn(c);
    m_columns.HideFieldKinds();
    m_drawEmpty = true;
    m_unsaved = UnsavedDraw::None;
    m_placedSeeds = 0;
    m_fieldClass = FieldClass::Ko;
    m_shownRound = m_currentRound = 0;
    setPositionsTitle();
}

void CDrawBoard::refillPositions()
{
    m_positions.RemoveAllItems();
    if (!m_field)
        return;
    const int posColumn = m_columns.GetColumnIndex(COL_POSITION, kPositionsList);
    const int groupColumn = m_columns.GetColumnIndex(COL_GROUP, kPositionsList);
    const QString bye = zor::LoadString(IDS_DRAWVIEW_BYE);
    for (int i = 0; i < m_field->GetPosCount(); ++i) {
        const FieldElem& p = m_field->Position(i);
        const int row = m_positions.InsertItem(i, p.participant == kJoker ? bye : QString());
        if (posColumn >= 0)
            m_positions.SetItemText(row, posColumn, QString::number(p.position));
        if (groupColumn >= 0 && p.group > 0)
            m_positions.SetItemText(row, groupColumn, QString::number(p.group));
        m_positions.SetItemID(row, p.participant > 0 ? 0 : p.participant);
    }
}

void CDrawBoard::RefillLists()
{
    if (!m_field)
        return;
    const long entrantSel = m_entrants.ID(m_entrants.Selected());
    const int positionSel = m_positions.Selected();
    refillPositions();
    m_field->FillQualifierList(&m_positions, m_subCompID);
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    m_drawEmpty = m_field->IsEmpty();
    SortEntrantList();
    m_entrants.Select(entrantSel ? m_entrants.FindID(entrantSel) : -1);
    m_positions.Select(positionSel);
    if (m_markMode != kMarkNone)
        Remark();
}

int CDrawBoard::CountOpenEntrants() const
{
    int n = m_entrants.GetItemCount();
    if (!m_topPlayersQualified)
        return n;
    for (int r = 0; r < m_entrants.GetItemCount(); ++r)
        if (isTopPlayerRow(r))
            --n;
    return n;
}

bool CDrawBoard::isTopPlayerRow(int row) const
{
    if (!m_topPlayersQualified)
        return false;
    const int c = const_cast<CDrawColumnChoice&>(m_columns).GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    return c >= 0 && m_entrants.IsChecked(row, c);
}

int CDrawBoard::CountPlacedSeeds() const
{
    const int c = const_cast<CDrawColumnChoice&>(m_columns).GetColumnIndex(COL_SEED, kPositionsList);
    if (c < 0)
        return 0;
    int n = 0;
    for (int r = 0; r < m_positions.GetItemCount(); ++r)
        if (!m_positions.Text(r, c).trimmed().isEmpty())
            ++n;
    return n;
}

// --- Commands ------------------------------------------------------------------------------

CommandState CDrawBoard::Commands() const
{
    CommandInputs in;
    in.commandsEnabled = m_commandsEnabled;
    in.hasField = m_field != nullptr;
    in.entrantRows = m_entrants.GetItemCount() > 0;
    in.positionRows = m_positions.GetItemCount() > 0;
    in.drawEmpty = m_drawEmpty;
    in.hasParticipants = m_field && m_positions.GetItemCount() > 0;
    in.field = m_fieldClass;
    in.shownRound = m_shownRound;
    in.currentRound = m_currentRound;
    in.groupIndex = m_groupIndex;
    in.lowestRoundCount = m_lowestRoundCount;
    in.groupsLevel = m_groupsLevel;
    in.takenOverRound = m_takenOverRound;
    in.fieldRound = swissFieldRound();
    return EnabledCommands(in);
}

int CDrawBoard::checkSeedingList()
{
    CheckSettingList();
    return m_seededCount;
}

bool CDrawBoard::placeSeeds(int seeded)
{
    return seeded <= 0 || CDrawSteps(*this).PlaceSeedsOfStage(seeded);
}

void CDrawBoard::StartDraw()
{
    if (!m_field)
        return;
    if (IsTeamTourney()) {
        CCompEntries entries(m_pDoc);
        if (!entries.CheckTeamsComplete(m_compID, m_teamPlaySystem, m_classID))
            return;
    }
    int seeded = checkSeedingList();
    const bool swiss = IsSwissFieldClass(m_fieldClass);
    if (m_hasPrev && (m_playMode == PLAY_MODE_GROUPS || (swiss && m_takesOverResults))) {
        seeded = 0;
    } else if (m_drawEmpty && seeded == 0) {
        const bool swissAuto = swiss && (m_pDoc->GetSwitzerRules() & kSwissRuleByRanking);
        if (m_hasPrev || swissAuto) {
            CreateSettingList();
            seeded = m_seededCount;
        } else if (!(swiss && m_shownRound > 1)) {
            const int answer = AfxMessageBox(IDS_DRAWVIEW_NO_SEEDING_LIST, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return;
            if (answer == IDYES) {
                if (!OpenSettingListDialog())
                    return;
                seeded = m_seededCount;
            }
        }
    }
    zor::WaitCursor wait;
    SetSort(kSortSeed, 1);
    int r = 1;
    const int fieldRound = swissFieldRound();
    if (m_hasPrev) {
        const bool winners = !m_losersStage;
        if (swiss) {
            auto* plain = dynamic_cast<CSwitzerField*>(m_field.get());
            auto* grouped = dynamic_cast<CSwitzerGrpField*>(m_field.get());
            if (fieldRound <= 1) {
                // A previous stage that hands no results on fills nothing:
                // the draw below places everyone.
                if (m_takesOverResults) {
                    if (grouped)
                        grouped->FillFromPreviousStage(m_prevCompID, winners, 0);
                    else if (plain)
                        plain->FillFromPreviousStage(m_prevCompID, winners, 0);
                } else if (!placeSeeds(seeded)) {
                    return;
                }
            }
            RefillLists();
            if (fieldRound > 1)
                r = plain     ? plain->DrawNextRound(m_compType, m_subCompID)
                    : grouped ? grouped->DrawNextRound(m_compType, m_subCompID)
                              : 0;
            else if (m_entrants.GetItemCount() > 0)
                r = m_field->DrawWithSeparation(m_compType) ? 1 : 0;
            else if (grouped)
                grouped->PlaceGroupByes();  // the odd groups' places left over
        } else if (m_playMode == PLAY_MODE_GROUPS || m_seedingMode == 2) {
            CDrawSteps steps(*this);
            bool ok = true;
            if (winners && m_playMode != PLAY_MODE_GROUPS && steps.HasQualifiersOfRank(0))
                ok = steps.PlaceQualifiersBySeedOrder(0);
            if (ok) {
                if (auto* g = dynamic_cast<CGroupField*>(m_field.get()))
                    ok = g->FillFromPreviousStage(m_prevCompID, winners, 0);
                else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
                    ok = ko->FillFromPreviousStage(m_prevCompID, winners, 0);
                else
                    ok = false;
            }
            r = ok ? 1 : 0;
        } else {
            // Elimination follow-up: the ranks in turn, then the field draws the rest.
            if (!CDrawSteps(*this).PlaceFollowUpRanks()) {
                AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
                RefillLists();
                return;
            }
            r = CountOpenEntrants() == 0 || m_field->DrawWithSeparation(m_compType) ? 1 : 0;
        }
    } else {
        CompRow row;
        if (!readCompetition(row))
            return;
        if (row.maxParticipCnt > 0 && row.maxParticipCnt < row.participCnt) {
            const unsigned id = IsTeamTourney() ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
            AfxMessageBox(zor::FormatString(id, row.name, row.maxParticipCnt, row.participCnt),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (m_drawEmpty && seeded > 0 && !(swiss && fieldRound > 1)) {
            if (!placeSeeds(seeded))
                return;
            m_placedSeeds = seeded;
        }
        if (swiss && fieldRound > 1) {
            if (auto* s = dynamic_cast<CSwitzerField*>(m_field.get()))
                r = s->DrawNextRound(m_compType, m_subCompID);
            else if (auto* g = dynamic_cast<CSwitzerGrpField*>(m_field.get())) {
                g->SetCurrentRound(m_shownRound);
                r = g->DrawNextRound(m_compType, m_subCompID);
            }
        } else if (m_fieldClass == FieldClass::SwissGroups) {
            auto* g = dynamic_cast<CSwitzerGrpField*>(m_field.get());
            r = g && g->PairAllGroupsBySeeding() ? 1 : 0;
            RefillLists();
            if (r == 1 && m_entrants.GetItemCount() > 0)
                r = m_field->DrawWithSeparation(m_compType) ? 1 : 0;
        } else if (m_entrants.GetItemCount() > 0) {
            r = m_field->DrawWithSeparation(m_compType) ? 1 : 0;
        }
    }

    if (swiss && (r == kSwissNoNewRound || r == kSwissStageEnded)) {
        CSwitzerFieldProxy proxy(m_fieldClass == FieldClass::SwissGroups, m_field.get());
        proxy.DetermineRoundCount(m_compID, m_subCompID);
        const int current = proxy.StopAfterPreviousRound(r, m_subCompID);
        m_shownRound = m_currentRound = qMax(1, current);
        if (!m_hasPrev && m_lowestRoundCount > current)
            m_lowestRoundCount = current;
        if (!LoadCompetition(m_hasPrev ? 0 : kLoadWholeSwissGroup)) {
            ClearView();
            return;
        }
        publish(hint::CompParticipants);
        return;
    }
    if (r == kSwissDrawFailed) {
        AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
        RefillLists();
        return;
    }
    if (r == kSwissDialogClosed) {
        m_field->CreatePositions(m_field->ReadCompetition());
        m_drawEmpty = true;
        m_placedSeeds = 0;
        RefillLists();
        return;
    }
    if (r == 1) {
        RefillLists();
        m_placedSeeds = CountPlacedSeeds();
    }
    m_drawEmpty = false;
    for (int row = m_entrants.GetItemCount() - 1; row >= 0; --row)
        if (!isTopPlayerRow(row))
            m_entrants.RemoveRow(row);
    if (r == 1 && CountOpenEntrants() == 0)
        m_unsaved = UnsavedDraw::Unsaved;
}

bool CDrawBoard::hasResults() const
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    if (ids.isEmpty())
        return false;
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID In (%1) And ResultWon Is Not Null And ResultLost Is Not Null "
                                    "And RefID1 Is Not Null And RefID2 Is Not Null")
                         .arg(ids.join(QStringLiteral(", "))));
    return !games.IsEOF();
}

int CDrawBoard::lastRoundWithResults() const
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, m_subCompID ? IdCriteria(m_subCompID) : QStringLiteral("CompID = %1").arg(m_compID));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    if (ids.isEmpty())
        return 0;
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("SubCompID In (%1) And ResultWon Is Not Null And ResultLost Is Not Null")
                  .arg(ids.join(QStringLiteral(", "))),
              QStringLiteral("Round Desc"));
    return games.IsEOF() ? 0 : int(games.m_Round);
}

void CDrawBoard::TakeOver()
{
    if (!m_field)
        return;
    const int open = CountOpenEntrants();
    auto* group = dynamic_cast<CGroupField*>(m_field.get());
    if (group && m_hasPrev && m_takesOverResults && open == 0 && !group->CheckPrevGroupsKeptTogether()) {
        AfxMessageBox(IDS_DRAWVIEW_PREV_GROUPS_SPLIT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool removeStored = open > 0 && m_drawEmpty;
    if (removeStored && m_field->HasMatches() && hasResults()) {
        // Taking over an empty draw would delete every game and its result.
        CompRow row;
        readCompetition(row);
        if (AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_DELETE_RESULTS, row.name),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    zor::WaitCursor wait;
    if (group) {
        if (m_clubMatchFirst < 0)
            m_clubMatchFirst = boardProfileInt("ClubMatchAtFirst", 1);
        group->SetClubMatchMode(m_clubMatchFirst);
    }
    long hintWord = 0;
    {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        bool saved = true;
        if (group)
            saved = group->SavePositionsChecked();
        else if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
            // A later round writes no places; a pairing played before stops it.
            saved = swiss->GetCurrentRound() > 1 ? swiss->CheckRepeatedPairings(true) : swiss->SavePositionsChecked();
        else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
            saved = ko->SavePositionsChecked();
        else
            m_field->SavePositions();
        if (!saved)
            return;
        if (open == 0) {
            m_field->FillEmptyWithJokers();
            bool made = false;
            if (auto* sg = dynamic_cast<CSwitzerGrpField*>(m_field.get()))
                made = sg->CreateMatches();
            else if (group)
                made = group->CreateMatches();
            else if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
                made = swiss->CreateMatches();
            else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
                made = ko->CreateMatches();
            if (!made)
                return;
        } else if (m_drawEmpty) {
            m_field->ResetParticipants(true);
            if (m_field->HasMatches())
                m_field->DeleteDraw(true, QString());
            CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games | hint::Results);
        }
        // The tables' marks follow the games before the views hear of them.
        CMatchesAdminEx(m_pDoc).ReallocateAllTables();
        hintWord = CDaoTransaction::Announced(m_pDoc->GetDatabase()) | hint::CompParticipants;
        const CHintObject object(m_compID, 0);
        m_pDoc->AnnounceChange(hint::CompParticipants, &object, m_sender);
        trans.Commit();
    }
    if (open == 0)
        m_unsaved = UnsavedDraw::None;
    const int keptRound = m_shownRound;
    if (IsSwissFieldClass(m_fieldClass) && m_shownRound == 0) {
        m_shownRound = 1;
        CSwitzerFieldProxy(m_fieldClass == FieldClass::SwissGroups, m_field.get()).SetCurrentRound(1);
    }
    setPositionsTitle();
    // The commit told every other view; this one applies new competitions itself.
    if ((hintWord & hint::Competitions) && applyOwnUpdate)
        applyOwnUpdate(hintWord);
    if (IsSwissFieldClass(m_fieldClass)) {
        if (keptRound > 0)
            m_shownRound = keptRound;
        m_currentRound = qMax(1, swissCurrentRound(true));
    }
    RefillLists();
}

void CDrawBoard::DeleteDraw()
{
    if (!m_field)
        return;
    auto* sg = dynamic_cast<CSwitzerGrpField*>(m_field.get());
    if (sg && m_groupIndex > 0)
        sg->ClearGroup(m_subCompID);
    else
        m_field->CreatePositions(qMax(0, m_field->ReadCompetition()));
    m_drawEmpty = true;
    m_placedSeeds = 0;
    m_unsaved = UnsavedDraw::None;
    m_entrants.Select(-1);
    m_positions.Select(-1);
    RefillLists();
    m_drawEmpty = true;
}

void CDrawBoard::RoundCount()
{
    if (!m_field || !IsSwissFieldClass(m_fieldClass))
        return;
    const bool groups = m_fieldClass == FieldClass::SwissGroups;
    CSwitzerFieldProxy proxy(groups, m_field.get());
    const int old = proxy.DetermineRoundCount(m_compID, m_subCompID);
    // Rounds that hold results are never deleted by a smaller count.
    const int played = lastRoundWithResults();
    RoundCountRequest request;
    if (groups)
        request.group = m_groupIndex > 0 ? zor::FormatString(IDS_DRAWVIEW_GROUP_N, m_groupIndex)
                                         : zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
    request.min = qMax(proxy.GetMinRoundCount(m_subCompID), played);
    request.max = qMax(request.min, proxy.GetMaxRoundCount(m_subCompID));
    request.value = qBound(request.min, old, request.max);
    if (zor::AskDialog(request) != IDOK)
        return;
    const int count = request.value;
    if (count < played) {
        AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_ROUNDS_PLAYED, played, played), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (count == old)
        return;
    {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        proxy.SetRoundCount(count, m_compID, m_subCompID);
        if (count < old)
            m_field->Games().DeleteMatches(CCompField::kFilterGames, QStringLiteral("Round > %1").arg(count),
                                           m_subCompID);
        trans.Commit();
    }
    if (m_shownRound > count)
        m_shownRound = count;
    if (m_currentRound > count)
        m_currentRound = count;
    if (!LoadCompetition(kLoadReenter)) {
        ClearView();
        return;
    }
    publish(hint::CompParticipants);
}

void CDrawBoard::Refresh()
{
    if (!m_compID)
        return;
    if (IsSwissFieldClass(m_fieldClass)) {
        m_currentRound = qMax(1, swissCurrentRound(true));
        CSwitzerFieldProxy(m_fieldClass == FieldClass::SwissGroups, m_field.get()).SetCurrentRound(m_currentRound);
    }
    if (!LoadCompetition(kLoadReenter)) {
        ClearView();
        return;
    }
    m_placedSeeds = CountPlacedSeeds();
}

void CDrawBoard::OnDeactivate()
{
    if (m_unsaved != UnsavedDraw::Unsaved)
        return;
    if (AfxMessageBox(IDS_DRAWVIEW_UNSAVED, MB_YESNO | MB_ICONQUESTION) == IDYES)
        TakeOver();
    else
        m_unsaved = UnsavedDraw::Declined;
}

void CDrawBoard::publish(long hintWord)
{
    CHintObject object(m_compID, 0);
    m_pDoc->ExecUpdateAllViews(m_sender, hintWord, &object);
}

// --- Placing by hand -----------------------------------------------------------------------

bool CDrawBoard::CanPlace() const
{
    const int e = m_entrants.Selected();
    return m_field && e >= 0 && m_positions.Selected() >= 0 && !isTopPlayerRow(e);
}

bool CDrawBoard::CanTakeBack() const
{
    return m_field && m_positions.ID(m_positions.Selected()) > 0;
}

bool CDrawBoard::CanDrag(int side, int row) const
{
    if (!m_field)
        return false;
    if (side == kEntrantList)
        return row >= 0 && row < m_entrants.GetItemCount() && !isTopPlayerRow(row);
    return m_positions.ID(row) > 0;
}

QString CDrawBoard::textOfKind(const CDrawRowList& list, int side, int row, int kind) const
{
    const int c = const_cast<CDrawColumnChoice&>(m_columns).GetColumnIndex(kind, side);
    return c < 0 ? QString() : list.Text(row, c);
}

long CDrawBoard::kindsOfRow(const CDrawRowList& list, int side, int row, int kind) const
{
    return textOfKind(list, side, row, kind).toLong();
}

void CDrawBoard::moveSharedTexts(int fromSide, int fromRow, int toSide, int toRow, bool clear)
{
    CDrawRowList& from = fromSide == kEntrantList ? m_entrants : m_positions;
    CDrawRowList& to = toSide == kEntrantList ? m_entrants : m_positions;
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int cf = m_columns.GetColumnIndex(kind, fromSide);
        const int ct = m_columns.GetColumnIndex(kind, toSide);
        if (cf < 0 || ct < 0)
            continue;
        to.SetItemText(toRow, ct, from.Text(fromRow, cf));
        if (clear)
            from.SetItemText(fromRow, cf, QString());
    }
}

void CDrawBoard::writePosition(int row)
{
    const long id = m_positions.ID(row);
    const long rank = m_hasPrev ? kindsOfRow(m_positions, kPositionsList, row, COL_PREV_RANK) : 0;
    const long group = m_hasPrev ? kindsOfRow(m_positions, kPositionsList, row, COL_PREV_GROUP) : 0;
    m_field->SetPosition(row, id > 0 ? id : 0, id > 0 ? rank : 0, id > 0 ? group : 0);
}

void CDrawBoard::afterPlacement()
{
    m_drawEmpty = m_field->IsEmpty();
    m_unsaved = CountOpenEntrants() == 0 ? UnsavedDraw::Unsaved : UnsavedDraw::None;
    if (m_markMode != kMarkNone)
        Remark();
}

bool CDrawBoard::DropEntrant(int e, int p)
{
    if (!m_field || e < 0 || e >= m_entrants.GetItemCount() || p < 0 || p >= m_positions.GetItemCount() ||
        p >= m_field->GetPosCount() || isTopPlayerRow(e))
        return false;
    const CDrawRowList::Row entrant = m_entrants.RowAt(e);
    m_entrants.RemoveRow(e);
    const long occupant = m_positions.ID(p);
    if (occupant > 0) {
        CDrawRowList::Row back;
        back.texts << m_positions.Text(p, 0);
        back.id = occupant;
        m_entrants.InsertRow(0, back);
        moveSharedTexts(kPositionsList, p, kEntrantList, 0, false);
    }
    // e's texts go to the position through a scratch row at the end of the entrant list.
    const int scratch = m_entrants.InsertRow(m_entrants.GetItemCount(), entrant);
    m_positions.SetItemText(p, 0, entrant.texts.value(0));
    m_positions.SetItemID(p, entrant.id);
    m_positions.RowAt(p).marked.clear();
    moveSharedTexts(kEntrantList, scratch, kPositionsList, p, false);
    m_entrants.RemoveRow(scratch);
    writePosition(p);
    if (occupant > 0) {
        m_entrants.Select(0);
        SortEntrantList();
    } else {
        m_entrants.Select(-1);
    }
    m_positions.Select(p);
    afterPlacement();
    return true;
}

bool CDrawBoard::PlaceSelected()
{
    const int e = m_entrants.Selected();
    const int p = m_positions.Selected();
    if (!CanPlace() || p < 0)
        return false;
    if (m_positions.ID(p) != 0 && AfxMessageBox(IDS_DRAWVIEW_OCCUPIED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return DropEntrant(e, p);
}

bool CDrawBoard::DropPositionOnEntrants(int p)
{
    const long id = m_positions.ID(p);
    if (!m_field || id <= 0)
        return false;
    CDrawRowList::Row back;
    back.texts << m_positions.Text(p, 0);
    back.id = id;
    if (m_positions.RowAt(p).marked.contains(0))
        back.marked.insert(0);
    m_entrants.InsertRow(0, back);
    moveSharedTexts(kPositionsList, p, kEntrantList, 0, true);
    m_entrants.Select(0);
    SortEntrantList();
    m_positions.SetItemText(p, 0, QString());
    m_positions.SetItemID(p, 0);
    m_positions.RowAt(p).marked.clear();
    m_field->SetPosition(p, 0, 0, 0);
    m_drawEmpty = m_field->IsEmpty();
    m_unsaved = UnsavedDraw::None;
    return true;
}

bool CDrawBoard::TakeBackSelected()
{
    return DropPositionOnEntrants(m_positions.Selected());
}

bool CDrawBoard::ExchangePositions(int a, int b)
{
    if (!m_field || a == b || m_positions.ID(a) <= 0 || b < 0 || b >= m_positions.GetItemCount() ||
        b >= m_field->GetPosCount())
        return false;
    CDrawRowList::Row& ra = m_positions.RowAt(a);
    CDrawRowList::Row& rb = m_positions.RowAt(b);
    auto swapCell = [](CDrawRowList::Row& x, CDrawRowList::Row& y, int c) {
        while (x.texts.size() <= c)
            x.texts << QString();
        while (y.texts.size() <= c)
            y.texts << QString();
        std::swap(x.texts[c], y.texts[c]);
    };
    swapCell(ra, rb, 0);
    for (int kind = COL_REGION; kind < COL_KIND_COUNT; ++kind) {
        const int c = m_columns.GetColumnIndex(kind, kPositionsList);
        if (c >= 0 && m_columns.GetColumnIndex(kind, kEntrantList) >= 0)
            swapCell(ra, rb, c);
    }
    std::swap(ra.id, rb.id);
    const bool ma = ra.marked.contains(0);
    const bool mb = rb.marked.contains(0);
    ra.marked.remove(0);
    rb.marked.remove(0);
    if (mb)
        ra.marked.insert(0);
    if (ma)
        rb.marked.insert(0);
    // A bye or code moved by the exchange keeps its text.
    if (ra.id <= 0 && ra.id != kJoker)
        ra.texts[0].clear();
    writePosition(a);
    writePosition(b);
    m_positions.Select(b);
    afterPlacement();
    return true;
}

// --- Sorting and marking --------------------------------------------------------------------

void CDrawBoard::SetSort(int key, int direction)
{
    m_sortKey = key;
    m_sortDir = direction < 0 ? -1 : 1;
    SortEntrantList();
}

void CDrawBoard::ClickEntrantColumn(int column)
{
    const int kind = m_columns.KindAt(column, kEntrantList);
    if (kind < 0)
        return;
    ChooseKeyByColumn(kind, m_sortKey, m_sortDir);
    SortEntrantList();
}

void CDrawBoard::SortEntrantList()
{
    SortContext c;
    c.groupFirst = m_columns.IsShown(COL_GROUP, kEntrantList);
    c.followUp = m_hasPrev;
    c.seedingMode = m_seedingMode;
    c.topPlayersQualified = m_topPlayersQualified;
    c.miniLevel = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? m_pDoc->GetMiniChampLevel() : 0;
    c.columnCount = m_entrants.GetColumnCount();
    c.city = [](const QString& club) { return CClubsSet::DetCityName(club); };
    const int topColumn = m_columns.GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    QList<SortRow> rows;
    QList<CDrawRowList::Row> original = m_entrants.Rows();
    const long selected = m_entrants.ID(m_entrants.Selected());
    for (int r = 0; r < original.size(); ++r) {
        SortRow s;
        for (int kind = 0; kind < COL_KIND_COUNT; ++kind)
            s.text[kind] = textOfKind(m_entrants, kEntrantList, r, kind);
        s.topPlayer = topColumn >= 0 && original[r].checked.contains(topColumn);
        s.id = r;  // the row's index, to carry the whole row
        rows << s;
    }
    SortEntrants(rows, m_sortKey, m_sortDir, c);
    QList<CDrawRowList::Row>& target = m_entrants.Rows();
    for (int r = 0; r < rows.size(); ++r)
        target[r] = original[int(rows[r].id)];
    m_entrants.Select(selected ? m_entrants.FindID(selected) : -1);
}

QSet<long> CDrawBoard::clubsOf(long entry) const
{
    const auto it = m_clubCache.constFind(entry);
    if (it != m_clubCache.constEnd())
        return *it;
    QSet<long> clubs;
    CCompParticipantsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(entry));
    if (!row.IsEOF()) {
        CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
        for (long part : {ValueOf(row, row.m_PartID1), ValueOf(row, row.m_PartID2)}) {
            if (!part)
                continue;
            OpenWhere(persons, IdCriteria(part));
            if (persons.IsEOF())
                continue;
            for (long club : {ValueOf(persons, persons.m_ClubID), ValueOf(persons, persons.m_ClubID2)})
                if (club)
                    clubs.insert(club);
        }
    }
    m_clubCache.insert(entry, clubs);
    return clubs;
}

void CDrawBoard::SetMarkMode(int mode)
{
    m_markMode = mode == m_markMode ? kMarkNone : mode;
    Remark();
}

void CDrawBoard::Remark()
{
    for (CDrawRowList* list : {&m_entrants, &m_positions})
        for (CDrawRowList::Row& r : list->Rows())
            r.marked.clear();
    if (m_markMode == kMarkNone)
        return;
    int side = kEntrantList;
    int row = m_entrants.Selected();
    if (row < 0) {
        side = kPositionsList;
        row = m_positions.Selected();
    }
    const CDrawRowList& source = side == kEntrantList ? m_entrants : m_positions;
    if (row < 0 || source.ID(row) <= 0)
        return;
    const int kind = m_markMode == kMarkDistrict ? COL_DISTRICT : COL_REGION;
    auto areasOf = [&](const CDrawRowList& list, int s, int r) {
        QSet<QString> names;
        for (const QString& n : textOfKind(list, s, r, kind).split(QStringLiteral(" / "), Qt::SkipEmptyParts))
            names.insert(n.trimmed());
        return names;
    };
    const QSet<long> clubs = m_markMode == kMarkClub ? clubsOf(source.ID(row)) : QSet<long>();
    const QSet<QString> areas = m_markMode == kMarkClub ? QSet<QString>() : areasOf(source, side, row);
    for (int s : {kEntrantList, kPositionsList}) {
        CDrawRowList& list = s == kEntrantList ? m_entrants : m_positions;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            if (list.ID(r) <= 0)
                continue;
            const bool hit =
                m_markMode == kMarkClub ? clubsOf(list.ID(r)).intersects(clubs) : areasOf(list, s, r).intersects(areas);
            if (!hit)
                continue;
            list.RowAt(r).marked.insert(0);
            if (m_markMode != kMarkClub) {
                for (int k : {COL_DISTRICT, COL_REGION}) {
                    if (k == COL_REGION && m_markMode != kMarkRegion)
                        continue;
                    const int c = m_columns.GetColumnIndex(k, s);
                    if (c >= 0)
                        list.RowAt(r).marked.insert(c);
                }
            }
        }
    }
}

void CDrawBoard::ShowAreaColumn(int kind, bool show)
{
    if (kind != COL_REGION && kind != COL_DISTRICT)
        return;
    if (kind == COL_DISTRICT && show && !HasDistricts())
        return;
    m_columns.ShowBoth(kind, show);
    if (m_field) {
        m_field->SetupListColumns(&m_entrants, kEntrantList);
        m_field->SetupListColumns(&m_positions, kPositionsList);
        setPositionsTitle();
        RefillLists();
    }
}

}  // namespace zor::drawview
