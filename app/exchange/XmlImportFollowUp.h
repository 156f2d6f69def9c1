#pragma once
// What follows a committed federation import: the user completes what the
// file could not give. A team tournament that had no competitions first gets
// its team kind (TeamKindConfRequest); the created competitions are
// reviewed (CImportedCompReview; a competition left incomplete takes the
// import back by its backup); a tournament without tables gets the tables
// dialog with tables 1 to 12 preset; and a first import into a team
// tournament offers the team building ("Click-TT"/"BuildTeams"), per
// competition or, with "EnableAutoTeamCreation", all at once. Every step
// after the commit writes on its own: the import itself stays.

#include <QList>

class CZorDocument;
class IExchangeHost;

class CXmlImportFollowUp
{
public:
    // hadCompetitions: whether the tournament had competitions before the import.
    CXmlImportFollowUp(CZorDocument* doc, IExchangeHost& host, const QList<long>& created, bool hadCompetitions)
        : m_pDoc(doc), m_host(host), m_created(created), m_hadCompetitions(hadCompetitions)
    {}

    // False when the review left a competition incomplete and the import was
    // taken back (told).
    bool Run();

private:
    bool isTeam() const;
    // The review of the created competitions; false when the import was taken back.
    bool review(int& last);
    bool hasTables() const;
    void offerTeamBuilding();

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QList<long> m_created;
    bool m_hadCompetitions;
};
