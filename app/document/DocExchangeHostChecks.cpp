// CDocExchangeHost: what the import of a federation file asks of the document.
#include "document/DocExchangeHost.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "exchange/CompetitionParam.h"
#include "exchange/XmlImportFollowUp.h"

#include "dao/DaoTransaction.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/exchange-import.h"
#include "stringids/exchange-indiv.h"
#include "document/TeamBuilder.h"

namespace {

// False has two causes here, a check that is missing and one that ran and refused; only the
// missing one also gives the "not built" message.
bool runCheck(const CServices::PlayerCheck& check, CZorDocument* doc)
{
    if (!check) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_XML_CHECKS_NOT_BUILT));
        return false;
    }
    return check(doc);
}

}  // namespace

bool CDocExchangeHost::CompleteImportedTournament(const QList<long>& created, bool hadCompetitions)
{
    // The follow-up gets this host as well as the document, so its steps can come back to the
    // other methods of this class.
    return CXmlImportFollowUp(m_pDoc, *this, created, hadCompetitions).Run();
}

bool CDocExchangeHost::BuildTeamsOfCompetition(long compId, bool automatic)
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    comp.m_strFilter = QStringLiteral("ID = %1").arg(compId);
    comp.Open();
    // An ID without a record ends here, before any player is assigned; BuildTeams works on the
    // record the set stands on.
    if (comp.IsEOF() || !CTeamBuilder(m_pDoc).BuildTeams(comp))
        return false;
    const long classID = comp.IsFieldNull(&comp.m_ClassID) ? 0 : comp.m_ClassID;
    const int system = comp.IsFieldNull(&comp.m_TeamPlaySystem) ? 0 : comp.m_TeamPlaySystem;
    // Fill the teams, then make new ones of the players left, until the user stops.
    int r = IDYES;
    // The answer of each call steers the next one. For example IDYES fills the teams; if that
    // returns IDOK, the creation of new teams runs and its answer replaces r, so a further IDYES
    // starts another round. An answer outside these four ends the loop.
    while (r == IDYES || r == FILL_FROM_LAST_TEAM) {
        r = CTeamBuilder(m_pDoc).FillTeamsWithPlayers(classID, system, r, automatic);
        if (r == IDOK || r == ID_ASSIGN_NEXT)
            r = CTeamBuilder(m_pDoc).CreateTeamsForUnassigned(classID, system, automatic);
    }
    // Stopping the assignment still counts as success; false only means that the competition was
    // not found or its teams were not built.
    return true;
}

bool CDocExchangeHost::HasCompetitions()
{
    return m_pDoc->HasCompetitions();
}

void CDocExchangeHost::CompetitionParams(QList<CompetitionParam>& params)
{
    m_pDoc->GetCompetitionParams(params);
}

void CDocExchangeHost::FillCompetitionAgeGroups()
{
    // Commit is reached only when the fill returns without throwing.
    CDaoTransaction transaction(m_pDoc->GetDatabase());
    m_pDoc->FillCompetitionAgeGroups();
    transaction.Commit();
}

bool CDocExchangeHost::CheckImportedTTRValues(CZorDocument* doc)
{
    return runCheck(m_pDoc->Services().importedTTRCheck, doc);
}

bool CDocExchangeHost::CheckImportedBirthDates(CZorDocument* doc)
{
    return runCheck(m_pDoc->Services().importedBirthCheck, doc);
}

CTTClubList* CDocExchangeHost::ClubList(const QString& federation)
{
    return m_pDoc->GetClubList(federation);
}

CTTRegionList* CDocExchangeHost::RegionList()
{
    return m_pDoc->GetRegionList();
}

QString CDocExchangeHost::FederationName(const QString& nick)
{
    return GetFederationKeyValue(nick);
}

int CDocExchangeHost::CompleteImportedKoField(long competition)
{
    // Unlike runCheck, the result keeps a missing completion apart from a refused one, so the
    // caller can tell kFieldNotBuilt from kFieldRefused.
    const CServices::KoFieldCompletion& complete = m_pDoc->Services().importedKoFieldCompletion;
    if (!complete) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_XML_KO_FIELD_NOT_BUILT));
        return kFieldNotBuilt;
    }
    return complete(m_pDoc, competition) ? kFieldCompleted : kFieldRefused;
}
