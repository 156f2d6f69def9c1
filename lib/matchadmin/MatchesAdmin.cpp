/*
 * Builds the admin with its six parts on one document and gives both sides the same database and
 * tourney-kind lookups, which tolerate a missing document.
 */
#include "matchadmin/MatchesAdmin.h"

#include "foundation/document/ZorDocument.h"

// The parts receive the admin while it is still being built, so their constructors must not call
// back into it.
CMatchesAdmin::CMatchesAdmin(CZorDocument* pDoc)
    : m_pDoc(pDoc), m_placings(*this, pDoc), m_tables(*this, pDoc), m_deletion(*this, pDoc), m_retirements(*this, pDoc),
      m_teamGames(*this, pDoc), m_whereabouts(*this, pDoc)
{}

CMatchesAdmin::~CMatchesAdmin() = default;

CDaoDatabase* CMatchesAdmin::Database() const
{
    // Null without a document, which EnterResult answers with NotFound.
    return m_pDoc ? m_pDoc->GetDatabase() : nullptr;
}

bool CMatchesAdmin::IsTeamTourney() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

CDaoDatabase* CMatchesAdminPart::Database() const
{
    return m_pDoc ? m_pDoc->GetDatabase() : nullptr;
}

bool CMatchesAdminPart::IsTeamTourney() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}
