/*
 * Binds the single [Configuration] record to typed members, so settings are read and changed as
 * plain C++ values. The constructor sets the column count, GetDefaultSQL names the source, and
 * DoFieldExchange pairs each column with its member. The framework calls that exchange in both
 * directions, so one list serves loading a record and storing it. Opening, closing and the choice
 * of database file come from the base class.
 */
#include "foundation/sets/TourneySet.h"

#include "dao/DaoFieldExchange.h"

CTourneySet::CTourneySet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorRecordset(pDocument, pDatabase)
{
    // Must equal the number of DFX calls in DoFieldExchange, 48 from [Version] to
    // [TourneyLocationName]. Adding or removing a column means changing the call, the member and
    // this number together.
    m_nFields = 48;
}

QString CTourneySet::GetDefaultSQL()
{
    // A bare bracketed name, without WithDefaultSort: with one record there is no order to choose.
    return QStringLiteral("[Configuration]");
}

void CTourneySet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Has to come before the DFX calls, which it marks as result columns rather than query
    // parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Version]"), m_Version);
    DFX_Text(pFX, QStringLiteral("[TourneyTitle]"), m_TourneyTitle);
    DFX_Text(pFX, QStringLiteral("[TourneySubTitle]"), m_TourneySubTitle);
    DFX_Text(pFX, QStringLiteral("[TourneyCity]"), m_TourneyCity);
    DFX_Text(pFX, QStringLiteral("[TourneyYear]"), m_TourneyYear);
    // The start and end dates are real date values, while [TourneyYear] above is text, so changing
    // a date here leaves the year as it was.
    DFX_DateTime(pFX, QStringLiteral("[TourneyStartDate]"), m_TourneyStartDate);
    DFX_DateTime(pFX, QStringLiteral("[TourneyEndDate]"), m_TourneyEndDate);
    DFX_Text(pFX, QStringLiteral("[TourneyDocument]"), m_TourneyDocument);
    DFX_Text(pFX, QStringLiteral("[TourneyDocument2]"), m_TourneyDocument2);
    DFX_Text(pFX, QStringLiteral("[QTTRListFile]"), m_QTTRListFile);
    DFX_Long(pFX, QStringLiteral("[TablesPerMatch]"), m_TablesPerMatch);
    DFX_Text(pFX, QStringLiteral("[TourneyID]"), m_TourneyID);
    DFX_Text(pFX, QStringLiteral("[XmlDocType]"), m_XmlDocType);
    DFX_Text(pFX, QStringLiteral("[TourneyName]"), m_TourneyName);
    DFX_Long(pFX, QStringLiteral("[Flags1]"), m_Flags1);
    DFX_Long(pFX, QStringLiteral("[Flags2]"), m_Flags2);
    DFX_Long(pFX, QStringLiteral("[ColorNotCallable]"), m_ColorNotCallable);
    DFX_Long(pFX, QStringLiteral("[ColorSameClubs]"), m_ColorSameClubs);
    DFX_Long(pFX, QStringLiteral("[ColorNotValued]"), m_ColorNotValued);
    // The DFX function follows the member's C++ type: short members use DFX_Short, long ones
    // DFX_Long. Changing a member's width in the header means changing its call here too.
    DFX_Short(pFX, QStringLiteral("[ShowGamesLimit]"), m_ShowGamesLimit);
    DFX_Text(pFX, QStringLiteral("[DefaultWO]"), m_DefaultWO);
    DFX_Long(pFX, QStringLiteral("[TourneyKind]"), m_TourneyKind);
    DFX_Long(pFX, QStringLiteral("[SwitzerRules]"), m_SwitzerRules);
    DFX_Long(pFX, QStringLiteral("[TeamKind]"), m_TeamKind);
    DFX_Short(pFX, QStringLiteral("[BackupTimeIntval]"), m_BackupTimeIntval);
    DFX_Short(pFX, QStringLiteral("[MaxBackupCnt]"), m_MaxBackupCnt);
    // The four fee columns are exchanged as text, so code that calculates with them has to convert
    // them first.
    DFX_Text(pFX, QStringLiteral("[EntryFeeAdults]"), m_EntryFeeAdults);
    DFX_Text(pFX, QStringLiteral("[EntryFeeYouth]"), m_EntryFeeYouth);
    DFX_Text(pFX, QStringLiteral("[AddEntryFeeAdults]"), m_AddEntryFeeAdults);
    DFX_Text(pFX, QStringLiteral("[AddEntryFeeYouth]"), m_AddEntryFeeYouth);
    DFX_Text(pFX, QStringLiteral("[EntryFeeFormFile]"), m_EntryFeeFormFile);
    DFX_Long(pFX, QStringLiteral("[TableCount]"), m_TableCount);
    DFX_Text(pFX, QStringLiteral("[TeamFormation]"), m_TeamFormation);
    DFX_Short(pFX, QStringLiteral("[WinSets]"), m_WinSets);
    DFX_Text(pFX, QStringLiteral("[WinSetsDeviations]"), m_WinSetsDeviations);
    DFX_Text(pFX, QStringLiteral("[TourneyAgeClasses]"), m_TourneyAgeClasses);
    DFX_Long(pFX, QStringLiteral("[ColorWaitingListPlayer]"), m_ColorWaitingListPlayer);
    DFX_Long(pFX, QStringLiteral("[ColorWaitingListType]"), m_ColorWaitingListType);
    // Column names must match the database exactly. This one and [EntryFeeFormFile] differ only in
    // the final digit and have separate members.
    DFX_Text(pFX, QStringLiteral("[EntryFeeFormFile2]"), m_EntryFeeFormFile2);
    DFX_Text(pFX, QStringLiteral("[TourneyType]"), m_TourneyType);
    DFX_Short(pFX, QStringLiteral("[WinChanceDegree]"), m_WinChanceDegree);
    DFX_Text(pFX, QStringLiteral("[OrganizerClubName]"), m_OrganizerClubName);
    DFX_Text(pFX, QStringLiteral("[OrganizerClubNum]"), m_OrganizerClubNum);
    DFX_Text(pFX, QStringLiteral("[OrganizerClubFederation]"), m_OrganizerClubFederation);
    DFX_Text(pFX, QStringLiteral("[OrganizerRegion]"), m_OrganizerRegion);
    DFX_Text(pFX, QStringLiteral("[TourneyZipCode]"), m_TourneyZipCode);
    DFX_Text(pFX, QStringLiteral("[TourneyStreet]"), m_TourneyStreet);
    DFX_Text(pFX, QStringLiteral("[TourneyLocationName]"), m_TourneyLocationName);
}
