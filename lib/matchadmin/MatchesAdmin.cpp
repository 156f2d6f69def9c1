#include "matchadmin/MatchesAdmin.h"

#include "foundation/document/ZorDocument.h"

CMatchesAdmin::CMatchesAdmin(CZorDocument* pDoc) : m_pDoc(pDoc)
{}

CMatchesAdmin::~CMatchesAdmin() = default;

CDaoDatabase* CMatchesAdmin::Database() const
{
    return m_pDoc ? m_pDoc->GetDatabase() : nullptr;
}

bool CMatchesAdmin::IsTeamTourney() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}
