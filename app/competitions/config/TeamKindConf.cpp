/*
 * Loads and saves the settings shared by all team competitions, and supplies the team kinds to
 * choose from. The values live in two places: the document holds the team kind and tables per
 * match, the user's profile the two match options. Loading and saving therefore still handle the
 * profile part when there is no document.
 */
#include "competitions/config/TeamKindConf.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/compconfig.h"

namespace zor::compconf {

namespace {

const QString kViewMatches = QStringLiteral("ViewMatches");
const QString kNoTeamDouble = QStringLiteral("NoTeamDouble");
const QString kEndOfMatchMode = QStringLiteral("EndOfMatchMode");

}  // namespace

std::vector<TeamKindEntry> TeamKindEntries(int federationStructure)
{
    std::vector<TeamKindEntry> entries{{zor::LoadString(IDS_CC_TEAM_KIND_CLUBS), TEAM_KIND_CLUBS}};
    if (federationStructure != 1)
        entries.push_back({zor::LoadString(IDS_CC_TEAM_KIND_DISTRICTS), TEAM_KIND_DISTRICTS});
    entries.push_back({zor::LoadString(IDS_CC_TEAM_KIND_REGIONS), TEAM_KIND_REGIONS});
    return entries;
}

// With a document, the document resolves the rule set. Without one, a non-zero
// "FederationStructure" from the profile wins, and 0 or a missing entry falls back to the
// structure derived from the rule set.
int DefaultFederationStructure(CZorDoc* doc)
{
    CRegistry reg;
    const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
    if (doc) {
        CTTFederationList list;
        return doc->GetFederationStructure(ruleSet, &list, false);
    }
    const int structure = int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("FederationStructure"), 0));
    return structure != 0 ? structure : GetFederationStructureByDate(ruleSet);
}

TeamKindValues LoadTeamKindValues(CZorDoc* doc)
{
    TeamKindValues v;
    if (doc) {
        v.teamKind = doc->GetTeamKind();
        // Reduces the stored number to the two values allowed: 0 or 1 gives 1, and 2 or more gives
        // 2.
        v.tablesPerMatch = doc->GetTablesPerMatch() >= 2 ? 2 : 1;
    }
    CRegistry reg;
    v.noTeamDouble = reg.GetProfileInt(kViewMatches, kNoTeamDouble, 0) != 0;
    v.endOfMatchMode = reg.GetProfileInt(kViewMatches, kEndOfMatchMode, 0) != 0 ? 1 : 0;
    return v;
}

void SaveTeamKindValues(CZorDoc* doc, const TeamKindValues& v)
{
    CRegistry reg;
    reg.WriteProfileInt(kViewMatches, kNoTeamDouble, v.noTeamDouble ? 1 : 0);
    reg.WriteProfileInt(kViewMatches, kEndOfMatchMode, v.endOfMatchMode);
    // The profile values are already written at this point, so they are kept even when there is no
    // database to take the others.
    if (!doc || !doc->GetDatabase())
        return;
    // Both tournament values are set within one transaction, and the change is announced before it
    // is committed.
    CDaoTransaction trans(doc->GetDatabase());
    doc->SetTeamKind(v.teamKind);
    doc->SetTablesPerMatch(v.tablesPerMatch);
    doc->AnnounceChange(hint::Configuration | hint::Teams);
    trans.Commit();
}

}  // namespace zor::compconf
