/*
 * Binds the competition records, builds their display name and packs the list of linked
 * competition IDs into one text column. The ID list is encoded on writing and decoded on reading,
 * with null standing for an empty list. FillSimItemList reuses the set itself for its search: it
 * changes the filter, walks the result and then restores an unfiltered set, so the caller's
 * current record and filter are lost.
 */
#include "foundation/sets/CompetitionsSet.h"

#include "dao/DaoFieldExchange.h"
#include "dao/JetSql.h"
#include "foundation/sets/EncodedList.h"

CCompetitionsSet::CCompetitionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // Equals the number of DFX calls below; the extended set adds its own columns to this number.
    m_nFields = 48;
}

QString CCompetitionsSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[Competitions]"), QStringLiteral("CommonName, TourneyStage, RankOffset"));
}

void CCompetitionsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Long(pFX, QStringLiteral("[ClassID]"), m_ClassID);
    DFX_Long(pFX, QStringLiteral("[ClassID2]"), m_ClassID2);
    DFX_Short(pFX, QStringLiteral("[CompType]"), m_CompType);
    DFX_Short(pFX, QStringLiteral("[PlayMode]"), m_PlayMode);
    DFX_Short(pFX, QStringLiteral("[TeamPlaySystem]"), m_TeamPlaySystem);
    DFX_Short(pFX, QStringLiteral("[RoundCnt]"), m_RoundCnt);
    DFX_Short(pFX, QStringLiteral("[WinSets]"), m_WinSets);
    DFX_Bool(pFX, QStringLiteral("[TakeOverResults]"), m_TakeOverResults);
    DFX_Short(pFX, QStringLiteral("[ParticipCnt]"), m_ParticipCnt);
    DFX_Short(pFX, QStringLiteral("[GroupCnt]"), m_GroupCnt);
    DFX_Long(pFX, QStringLiteral("[NextCompID]"), m_NextCompID);
    DFX_Short(pFX, QStringLiteral("[Status]"), m_Status);
    DFX_Short(pFX, QStringLiteral("[NextPlayMode]"), m_NextPlayMode);
    DFX_Short(pFX, QStringLiteral("[NextWinSets]"), m_NextWinSets);
    DFX_Short(pFX, QStringLiteral("[NextGroupCnt]"), m_NextGroupCnt);
    DFX_Bool(pFX, QStringLiteral("[LooserRounds]"), m_LooserRounds);
    DFX_Text(pFX, QStringLiteral("[LooserCompIDList]"), m_LooserCompIDList);
    DFX_Bool(pFX, QStringLiteral("[Match3rdRank]"), m_Match3rdRank);
    DFX_Bool(pFX, QStringLiteral("[NextMatch3rdRank]"), m_NextMatch3rdRank);
    DFX_Short(pFX, QStringLiteral("[MatchesForRanks]"), m_MatchesForRanks);
    DFX_Short(pFX, QStringLiteral("[NextMatchesForRanks]"), m_NextMatchesForRanks);
    DFX_Bool(pFX, QStringLiteral("[TopPlayersQualified]"), m_TopPlayersQualified);
    DFX_Short(pFX, QStringLiteral("[RankOffset]"), m_RankOffset);
    DFX_Short(pFX, QStringLiteral("[PrevOffset]"), m_PrevOffset);
    DFX_DateTime(pFX, QStringLiteral("[StartDate]"), m_StartDate);
    DFX_Text(pFX, QStringLiteral("[Abbreviation]"), m_Abbreviation);
    DFX_Bool(pFX, QStringLiteral("[CreatedByTimeplan]"), m_CreatedByTimeplan);
    DFX_Text(pFX, QStringLiteral("[PowerClass]"), m_PowerClass);
    DFX_Text(pFX, QStringLiteral("[AgeGroup]"), m_AgeGroup);
    DFX_Text(pFX, QStringLiteral("[TTRFrom]"), m_TTRFrom);
    DFX_Text(pFX, QStringLiteral("[TTRTo]"), m_TTRTo);
    DFX_DateTime(pFX, QStringLiteral("[EndTime]"), m_EndTime);
    DFX_Text(pFX, QStringLiteral("[AgeFrom]"), m_AgeFrom);
    DFX_Text(pFX, QStringLiteral("[AgeTo]"), m_AgeTo);
    DFX_Text(pFX, QStringLiteral("[Sex]"), m_Sex);
    DFX_Text(pFX, QStringLiteral("[EntryFee]"), m_EntryFee);
    DFX_Text(pFX, QStringLiteral("[PrelimPlayMode]"), m_PrelimPlayMode);
    DFX_Text(pFX, QStringLiteral("[FinalPlayMode]"), m_FinalPlayMode);
    DFX_Text(pFX, QStringLiteral("[CommonName]"), m_CommonName);
    DFX_Short(pFX, QStringLiteral("[TourneyStage]"), m_TourneyStage);
    DFX_Text(pFX, QStringLiteral("[TourneyStageText]"), m_TourneyStageText);
    DFX_Text(pFX, QStringLiteral("[PartCompetition]"), m_PartCompetition);
    DFX_Short(pFX, QStringLiteral("[MaxParticipCnt]"), m_MaxParticipCnt);
    DFX_Short(pFX, QStringLiteral("[DevWinSetsCnt]"), m_DevWinSetsCnt);
    DFX_Short(pFX, QStringLiteral("[DevWinSetsFromRnd]"), m_DevWinSetsFromRnd);
    DFX_Short(pFX, QStringLiteral("[NextRoundCnt]"), m_NextRoundCnt);
}

// Puts the name together from its parts and does not use m_Name. "Men A" with the stage text
// "Final" and the part "Doubles" gives "Men A (Final), Doubles"; an empty part drops out along
// with its punctuation.
QString CCompetitionsSet::GetName()
{
    QString name = m_CommonName;
    if (!m_TourneyStageText.isEmpty())
        name += QStringLiteral(" (") + m_TourneyStageText + u')';
    if (!m_PartCompetition.isEmpty())
        name += QStringLiteral(", ") + m_PartCompetition;
    return name;
}

void CCompetitionsSet::SetLooserCompIDs(const QList<long>& ids)
{
    if (ids.isEmpty()) {
        // An empty list is kept as null, which GetLooserCompIDs turns back into an empty list.
        SetBoundNull(&m_LooserCompIDList, true);
        return;
    }
    SetBoundNull(&m_LooserCompIDList, false);
    m_LooserCompIDList = zor::EncodeNumberList(ids);
}

void CCompetitionsSet::GetLooserCompIDs(QList<long>& ids)
{
    // Cleared before the null test, so IDs left from an earlier record never remain in the
    // caller's list.
    ids.clear();
    if (IsBoundNull(&m_LooserCompIDList))
        return;
    for (const long id : zor::DecodeNumberList(m_LooserCompIDList))
        ids.append(id);
}

// Lists the competitions of the same type and a similar age group, in up to two passes. The first
// takes age groups that begin with the first word of the given one and, if a power class is given,
// demands that class too. The second runs only when a power class left the list empty; it ignores
// the class but wants the age group to equal that word exactly.
int CCompetitionsSet::FillSimItemList(CItemList* list, const QString& ageGroup, int compType, const QString& powerClass)
{
    if (!list)
        return -1;
    list->ResetContent();
    QString group = ageGroup;
    const qsizetype blank = group.indexOf(u' ');
    // "U18 Boys" becomes "U18". Without a blank, or with one at the very start, the text stays
    // whole, so truncation never empties it.
    if (blank > 0)
        group.truncate(blank);
    const short type = short(compType);
    // Both values go into one arg call, so a "%2" inside the age group text is not taken for a
    // placeholder. The star is the Jet wildcard: 'U18*' finds "U18" as well as "U18 Boys".
    QString filter = QStringLiteral("AgeGroup LIKE '%1*' And CompType = %2")
                         .arg(zor::dao::CriteriaLikeText(group), QString::number(type));
    if (!powerClass.isEmpty())
        filter += QStringLiteral(" And PowerClass = '%1'").arg(zor::dao::CriteriaText(powerClass));
    for (int pass = 0; pass < 2; ++pass) {
        m_strFilter = filter;
        if (IsOpen())
            Requery();
        else
            Open();
        for (; !IsEOF(); MoveNext()) {
            const int index = list->AddString(GetName());
            list->SetItemData(index, (unsigned long)m_ID);
        }
        // Without a power class there is no condition to relax, so one pass is final even when it
        // finds nothing.
        if (list->GetCount() > 0 || powerClass.isEmpty())
            break;
        // Takes effect at the top of the second pass, where it replaces the filter and the set is
        // queried again.
        filter = QStringLiteral("AgeGroup = '%1' And CompType = %2")
                     .arg(zor::dao::CriteriaText(group), QString::number(type));
    }
    // Removes the search filter and queries again, so later users of this set do not see only the
    // last search result.
    m_strFilter.clear();
    Requery();
    return list->GetCount();
}
