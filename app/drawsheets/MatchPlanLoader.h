#pragma once
// Loads the draw sheet of one competition from the tournament file into a
// CMatchPlanData: reads the competition, hands over to the loader of its
// play mode, and gives the titles and round texts the renderers show.

#include "drawsheets/MatchPlanData.h"

#include <QString>

class CZorDoc;

namespace zor::drawsheets {

class CMatchPlanLoader
{
public:
    CMatchPlanLoader(CZorDoc* doc, CMatchPlanData& data) : m_pDoc(doc), m_d(data) {}

    // False when the competition does not exist (nothing changes then) or
    // its loader found nothing to show. subComp may be changed (groups of a
    // later stage always show all groups).
    bool LoadPlan(long compID, long& subComp);

    // 0 stands for the loaded competition and sub-competition.
    QString GetCompTitle(long compID = 0, long subCompID = 0);
    QString GetSubCompName(long subCompID = 0);
    QString GetRoundText(int round, unsigned fmtRound, unsigned fmtPlace) const;

    CZorDoc* Doc() const { return m_pDoc; }
    CMatchPlanData& Data() const { return m_d; }

private:
    CZorDoc* m_pDoc;
    CMatchPlanData& m_d;
};

}  // namespace zor::drawsheets
