/*
 * Reads the entrants of a tournament through one set of members: persons in an individual
 * tournament, teams in a team tournament. Both sources are bound with the same 33 columns, so
 * [Teams] has to supply the person columns too, such as PreName and BirthDate. The name methods
 * work on the current record and strip control characters from what they return.
 */
#include "foundation/sets/ParticipantsSet.h"

#include "dao/DaoFieldExchange.h"

CParticipantsSet::CParticipantsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // One for each DFX call below; adding or removing a column changes both.
    m_nFields = 33;
}

QString CParticipantsSet::GetDefaultSQL()
{
    // Persons are sorted by first name within equal names, teams by name only. A kind that is
    // neither still reads [Persons], but without a default sort.
    switch (GetTourneyKind()) {
    case TOURNEY_KIND_INDIVIDUAL: return WithDefaultSort(QStringLiteral("[Persons]"), QStringLiteral("Name, PreName"));
    case TOURNEY_KIND_TEAM: return WithDefaultSort(QStringLiteral("[Teams]"), QStringLiteral("Name"));
    default: return QStringLiteral("[Persons]");
    }
}

void CParticipantsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Text(pFX, QStringLiteral("[PreName]"), m_PreName);
    DFX_Long(pFX, QStringLiteral("[ClubID]"), m_ClubID);
    DFX_Long(pFX, QStringLiteral("[ClubID2]"), m_ClubID2);
    DFX_DateTime(pFX, QStringLiteral("[BirthDate]"), m_BirthDate);
    DFX_Long(pFX, QStringLiteral("[ClassID]"), m_ClassID);
    DFX_Long(pFX, QStringLiteral("[DoublePartnerID]"), m_DoublePartnerID);
    DFX_Long(pFX, QStringLiteral("[DoubleClassID]"), m_DoubleClassID);
    DFX_Long(pFX, QStringLiteral("[MixedPartnerID]"), m_MixedPartnerID);
    DFX_Long(pFX, QStringLiteral("[MixedClassID]"), m_MixedClassID);
    DFX_Bool(pFX, QStringLiteral("[Announced]"), m_Announced);
    DFX_Bool(pFX, QStringLiteral("[Present]"), m_Present);
    DFX_Bool(pFX, QStringLiteral("[Paid]"), m_Paid);
    DFX_Short(pFX, QStringLiteral("[Active]"), m_Active);
    DFX_Short(pFX, QStringLiteral("[TTRValue]"), m_TTRValue);
    DFX_Text(pFX, QStringLiteral("[LicenseNum]"), m_LicenseNum);
    DFX_Text(pFX, QStringLiteral("[InternalNum]"), m_InternalNum);
    DFX_Short(pFX, QStringLiteral("[Sex]"), m_Sex);
    DFX_Short(pFX, QStringLiteral("[StartNum]"), m_StartNum);
    DFX_Text(pFX, QStringLiteral("[TextField]"), m_TextField);
    DFX_Long(pFX, QStringLiteral("[TeamID]"), m_TeamID);
    DFX_Long(pFX, QStringLiteral("[TeamSelectionID]"), m_TeamSelectionID);
    DFX_Text(pFX, QStringLiteral("[TeamLetter]"), m_TeamLetter);
    DFX_Bool(pFX, QStringLiteral("[MultiStart]"), m_MultiStart);
    DFX_Bool(pFX, QStringLiteral("[PlaysSingle]"), m_PlaysSingle);
    DFX_Bool(pFX, QStringLiteral("[PlaysDouble]"), m_PlaysDouble);
    DFX_Bool(pFX, QStringLiteral("[PlaysMixed]"), m_PlaysMixed);
    DFX_Bool(pFX, QStringLiteral("[OnSingleWaitingList]"), m_OnSingleWaitingList);
    DFX_Bool(pFX, QStringLiteral("[OnDoubleWaitingList]"), m_OnDoubleWaitingList);
    DFX_Bool(pFX, QStringLiteral("[OnMixedWaitingList]"), m_OnMixedWaitingList);
    DFX_Text(pFX, QStringLiteral("[Utf8Replacement]"), m_Utf8Replacement);
    DFX_Text(pFX, QStringLiteral("[Organizer]"), m_Organizer);
}

// Gives "Miller, Anna" in an individual tournament and the bare name otherwise. It works on a copy
// and cleans it after joining, so both parts are covered and the bound members, which an update
// would write back, stay unchanged.
QString CParticipantsSet::GetName()
{
    QString name = m_Name;
    if (GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL)
        name += QStringLiteral(", ") + m_PreName;
    RemoveCtrlChars(name);
    return name;
}

QString CParticipantsSet::GetLastName()
{
    return WithoutCtrlChars(m_Name);
}

// Does not look at the tournament kind, whereas GetName leaves the first name out unless the
// tournament is individual.
QString CParticipantsSet::GetFirstName()
{
    return WithoutCtrlChars(m_PreName);
}
