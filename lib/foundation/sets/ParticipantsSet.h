#pragma once
// The entrants of the tournament: [Persons] in an individual tournament,
// [Teams] in a team tournament (both tables have the same fields).

#include "foundation/sets/ZorSet.h"

// Codes of [Persons].Sex (and of the sex of classes), as every algorithm reads them.
constexpr short SEX_FEMALE = 0;
constexpr short SEX_MALE = 1;
constexpr short SEX_MIXED = 2;

class CParticipantsSet : public CZorSet
{
public:
    explicit CParticipantsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    QString GetLastName();
    QString GetFirstName();

    QString m_Name;
    QString m_PreName;
    long m_ClubID = 0;
    long m_ClubID2 = 0;
    COleDateTime m_BirthDate;
    long m_ClassID = 0;
    long m_DoublePartnerID = 0;
    long m_DoubleClassID = 0;
    long m_MixedPartnerID = 0;
    long m_MixedClassID = 0;
    int m_Announced = 0;
    int m_Present = 0;
    int m_Paid = 0;
    short m_Active = 0;
    short m_TTRValue = 0;
    QString m_LicenseNum;
    QString m_InternalNum;
    short m_Sex = 0;
    short m_StartNum = 0;
    QString m_TextField;
    long m_TeamID = 0;
    long m_TeamSelectionID = 0;
    QString m_TeamLetter;
    int m_MultiStart = 0;
    int m_PlaysSingle = 0;
    int m_PlaysDouble = 0;
    int m_PlaysMixed = 0;
    int m_OnSingleWaitingList = 0;
    int m_OnDoubleWaitingList = 0;
    int m_OnMixedWaitingList = 0;
    QString m_Utf8Replacement;
    QString m_Organizer;
};
