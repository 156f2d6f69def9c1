#pragma once
// What every part of the match administration works on: the admin it belongs
// to (for the steps of other parts) and the admin's document. A part is owned
// by its CMatchesAdmin and lives as long as it.

class CDaoDatabase;
class CMatchesAdmin;
class CZorDocument;

class CMatchesAdminPart
{
public:
    CMatchesAdminPart(const CMatchesAdminPart&) = delete;
    CMatchesAdminPart& operator=(const CMatchesAdminPart&) = delete;

protected:
    CMatchesAdminPart(CMatchesAdmin& admin, CZorDocument* pDoc) : m_admin(admin), m_pDoc(pDoc) {}
    ~CMatchesAdminPart() = default;

    CDaoDatabase* Database() const;
    bool IsTeamTourney() const;

    CMatchesAdmin& m_admin;
    CZorDocument* m_pDoc;
};
