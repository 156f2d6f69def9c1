#pragma once
// [Competitions]: competitions with their two stages, by event, stage and
// place offset.

#include "foundation/sets/ZorSet.h"
#include "foundation/util/ItemList.h"
#include <QList>

class CCompetitionsSet : public CZorSet
{
public:
    explicit CCompetitionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    // LooserCompIDList: every identifier followed by ";"; null for none.
    // The setter changes the bound member only (the caller is in edit mode).
    void SetLooserCompIDs(const QList<long>& ids);
    void GetLooserCompIDs(QList<long>& ids);
    // The competitions of the age group (up to its first blank) and type, and
    // of the power class when one is given (if none is found so, a second
    // pass looks for the age group exactly, without power class); the number
    // of entries, -1 without a list.
    int FillSimItemList(CItemList* list, const QString& ageGroup, int compType, const QString& powerClass);

    QString m_Name;
    long m_ClassID = 0;
    long m_ClassID2 = 0;
    short m_CompType = 0;
    short m_PlayMode = 0;
    short m_TeamPlaySystem = 0;
    short m_RoundCnt = 0;
    short m_WinSets = 0;
    int m_TakeOverResults = 0;
    short m_ParticipCnt = 0;
    short m_GroupCnt = 0;
    long m_NextCompID = 0;
    short m_Status = 0;
    short m_NextPlayMode = 0;
    short m_NextWinSets = 0;
    short m_NextGroupCnt = 0;
    int m_LooserRounds = 0;
    QString m_LooserCompIDList;
    int m_Match3rdRank = 0;
    int m_NextMatch3rdRank = 0;
    short m_MatchesForRanks = 0;
    short m_NextMatchesForRanks = 0;
    int m_TopPlayersQualified = 0;
    short m_RankOffset = 0;
    short m_PrevOffset = 0;
    COleDateTime m_StartDate;
    QString m_Abbreviation;
    int m_CreatedByTimeplan = 0;
    QString m_PowerClass;
    QString m_AgeGroup;
    QString m_TTRFrom;
    QString m_TTRTo;
    COleDateTime m_EndTime;
    QString m_AgeFrom;
    QString m_AgeTo;
    QString m_Sex;
    QString m_EntryFee;
    QString m_PrelimPlayMode;
    QString m_FinalPlayMode;
    QString m_CommonName;
    short m_TourneyStage = 0;
    QString m_TourneyStageText;
    QString m_PartCompetition;
    short m_MaxParticipCnt = 0;
    short m_DevWinSetsCnt = 0;
    short m_DevWinSetsFromRnd = 0;
    short m_NextRoundCnt = 0;
};
