#pragma once
// The tournament document as the exchange classes' host: class status, the
// namesake flags after an import or merge, entry names, the backup before an
// import and its restore, and the layout dialog.

#include "exchange/ExchangeHost.h"

class CZorDoc;
class CZorDocument;

class CDocExchangeHost : public IExchangeHost
{
public:
    explicit CDocExchangeHost(CZorDoc* doc) : m_pDoc(doc) {}

    int ClassStatus(long classId, int compType) override;
    void AfterImport() override;
    void AfterMerge() override;
    QString PlayerName(long personId) override;
    bool CreateBackup() override;
    bool HasImportBackup() override;
    bool RestoreBackup() override;
    // The "Excel-Format" dialog (asked as "CExcelTabConfigDlg"; its answer
    // "table": 0 participants, 1 clubs, 2 teams).
    int ChooseTable(const QString& caption) override;
    bool HasCompetitions() override;
    void CompetitionParams(QList<CompetitionParam>& params) override;
    void FillCompetitionAgeGroups() override;
    // The checks live with the clubs, above the document: the program hands
    // them to the document (CServices); without them a check says "not
    // built" and stops the import.
    bool CheckImportedTTRValues(CZorDocument* doc) override;
    bool CheckImportedBirthDates(CZorDocument* doc) override;
    bool CompleteImportedTournament(const QList<long>& created, bool hadCompetitions) override;
    bool BuildTeamsOfCompetition(long compId, bool automatic) override;
    CTTClubList* ClubList(const QString& federation = QString()) override;
    CTTRegionList* RegionList() override;
    QString FederationName(const QString& nick) override;

    // The draw fields lie above the document: the program hands the
    // completion of imported elimination fields to the document; without it
    // the import says "not built" and stops.
    int CompleteImportedKoField(long competition) override;

private:
    CZorDoc* m_pDoc;
};
