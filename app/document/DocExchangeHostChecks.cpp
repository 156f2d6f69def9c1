// CDocExchangeHost: what the import of a federation file asks of the document.
#include "document/DocExchangeHost.h"

#include "document/ZorDoc.h"
#include "exchange/CompetitionParam.h"

#include "dao/DaoTransaction.h"
#include "foundation/util/NotBuilt.h"
#include "port/StringTable.h"
#include "stringids/exchange-import.h"
#include "stringids/exchange-indiv.h"

namespace {

CDocExchangeHost::PlayerCheck& ttrCheck()
{
    static CDocExchangeHost::PlayerCheck check;
    return check;
}

CDocExchangeHost::PlayerCheck& birthCheck()
{
    static CDocExchangeHost::PlayerCheck check;
    return check;
}

CDocExchangeHost::KoFieldCompletion& koFieldCompletion()
{
    static CDocExchangeHost::KoFieldCompletion complete;
    return complete;
}

bool runCheck(const CDocExchangeHost::PlayerCheck& check, CZorDoc* doc)
{
    if (!check) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_XML_CHECKS_NOT_BUILT));
        return false;
    }
    return check(doc);
}

}  // namespace

void CDocExchangeHost::InstallImportedPlayerChecks(PlayerCheck ttr, PlayerCheck birth)
{
    ttrCheck() = std::move(ttr);
    birthCheck() = std::move(birth);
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
    CDaoTransaction transaction(m_pDoc->GetDatabase());
    m_pDoc->FillCompetitionAgeGroups();
    transaction.Commit();
}

bool CDocExchangeHost::CheckImportedTTRValues()
{
    return runCheck(ttrCheck(), m_pDoc);
}

bool CDocExchangeHost::CheckImportedBirthDates()
{
    return runCheck(birthCheck(), m_pDoc);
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
    return CZorDoc::GetFederationKeyValue(nick);
}

void CDocExchangeHost::InstallImportedKoFieldCompletion(KoFieldCompletion complete)
{
    koFieldCompletion() = std::move(complete);
}

int CDocExchangeHost::CompleteImportedKoField(long competition)
{
    if (!koFieldCompletion()) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_XML_KO_FIELD_NOT_BUILT));
        return kFieldNotBuilt;
    }
    return koFieldCompletion()(m_pDoc, competition) ? kFieldCompleted : kFieldRefused;
}
