/*
 * Declares the typed members that hold the current configuration record, between the database and
 * the code that uses the settings. The members are public and plain: assigning one changes memory
 * only, and the value reaches the file through the usual Edit, then Update. Deriving from
 * CZorRecordset directly leaves out the ID member and key handling that CZorSet adds.
 */
#pragma once
// The one record of [Configuration]: the tournament's settings. No retrying
// writes, no identifiers: the document keeps it open for its whole life.

#include "foundation/sets/ZorRecordset.h"

class CTourneySet : public CZorRecordset
{
public:
    // With a null database the set connects by itself to the document's file.
    explicit CTourneySet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_Version;
    QString m_TourneyTitle;
    QString m_TourneySubTitle;
    QString m_TourneyCity;
    QString m_TourneyYear;
    COleDateTime m_TourneyStartDate;
    COleDateTime m_TourneyEndDate;
    QString m_TourneyDocument;
    QString m_TourneyDocument2;
    QString m_QTTRListFile;
    // Numeric members start at 0 so that they hold a defined value before a record is loaded;
    // QString members start empty by themselves.
    long m_TablesPerMatch = 0;
    QString m_TourneyID;
    QString m_XmlDocType;
    QString m_TourneyName;
    long m_Flags1 = 0;
    long m_Flags2 = 0;
    long m_ColorNotCallable = 0;
    long m_ColorSameClubs = 0;
    long m_ColorNotValued = 0;
    short m_ShowGamesLimit = 0;
    QString m_DefaultWO;
    long m_TourneyKind = 0;
    long m_SwitzerRules = 0;
    long m_TeamKind = 0;
    short m_BackupTimeIntval = 0;
    short m_MaxBackupCnt = 0;
    QString m_EntryFeeAdults;
    QString m_EntryFeeYouth;
    QString m_AddEntryFeeAdults;
    QString m_AddEntryFeeYouth;
    QString m_EntryFeeFormFile;
    long m_TableCount = 0;
    QString m_TeamFormation;
    short m_WinSets = 0;
    QString m_WinSetsDeviations;
    QString m_TourneyAgeClasses;
    long m_ColorWaitingListPlayer = 0;
    long m_ColorWaitingListType = 0;
    QString m_EntryFeeFormFile2;
    QString m_TourneyType;
    short m_WinChanceDegree = 0;
    QString m_OrganizerClubName;
    QString m_OrganizerClubNum;
    QString m_OrganizerClubFederation;
    QString m_OrganizerRegion;
    QString m_TourneyZipCode;
    QString m_TourneyStreet;
    QString m_TourneyLocationName;
};
