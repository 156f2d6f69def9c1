/*
 * Loads, saves and resets the choice of federation, its structure and the club and region files.
 * The values travel as a FederationValues, filled from the user's profile by ReadProfile or partly
 * from the tournament record by ReadFile. Save compares the edited values with the initial ones,
 * writes the differences, frees the document's lists that they affect and returns a hint word for
 * the caller. Settings hold the federation's short name, while the comparison in Save uses the
 * full name.
 */
#include "clubs/FederationOptions.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"

namespace zor::clubs {

namespace {

const QString kClubs = QStringLiteral("ViewClubs");
const QString kSettings = QStringLiteral("Settings");
// [Configuration] Flags1: the federation structure chosen for the tournament.
constexpr long kRegionsOnlyFlag = 0x10000000;
constexpr long kRegionsAndDistrictsFlag = 0x20000000;

void deleteValue(const QString& section, const QString& name)
{
    CRegistry reg;
    // If the key cannot be opened there is nothing to delete, and the call ends quietly.
    if (reg.OpenAppKey(true, section, HKEY_CURRENT_USER) == ERROR_SUCCESS)
        reg.RegDeleteValue(name);
}

}  // namespace

CFederationOptions::CFederationOptions(CZorDoc* doc, CTTFederationList& federations)
    : m_pDoc(doc), m_federations(federations)
{
    // Only an empty list is read from the file, so one that the caller has already filled is left
    // as it is.
    if (m_federations.GetCount() == 0) {
        const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
        if (!file.isEmpty())
            m_federations.Read(file);
    }
}

QString CFederationOptions::FullName(const QString& ruleSet)
{
    return ruleSet.isEmpty() ? QString() : m_federations.FindFederation(ruleSet);
}

QString CFederationOptions::ShortName(const QString& federation)
{
    return federation.isEmpty() ? QString() : m_federations.FindNickname(federation);
}

FederationValues CFederationOptions::ReadProfile()
{
    CRegistry reg;
    FederationValues v;
    v.clubChoice = int(reg.GetProfileInt(kClubs, QStringLiteral("GetClubList"), 0));
    v.regionChoice = int(reg.GetProfileInt(kClubs, QStringLiteral("GetRegionList"), 0));
    v.clubFile = reg.GetProfileString(kClubs, QStringLiteral("ClubList"));
    v.regionFile = reg.GetProfileString(kClubs, QStringLiteral("RegionList"));
    v.ruleSet = reg.GetProfileString(kSettings, QStringLiteral("DefaultWO"));
    v.structure = int(reg.GetProfileInt(kSettings, QStringLiteral("FederationStructure"), 0));
    // Derived from the rule set read above, so it has to follow it; an empty rule set gives an
    // empty federation.
    v.federation = FullName(v.ruleSet);
    return v;
}

bool CFederationOptions::ReadFile(FederationValues& v)
{
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    // The set belongs to the document and is read where it stands. When closed or at either end it
    // has no current record; v is then left untouched and false returned.
    if (!set || !set->IsOpen() || set->IsEOF() || set->IsBOF())
        return false;
    const long f1 = set->IsFieldNull(&set->m_Flags1) ? 0 : set->m_Flags1;
    // The regions-only bit is tested first and wins if both are set: 0x20000000 gives 2,
    // 0x30000000 gives 1, and neither bit gives 0.
    v.structure = (f1 & kRegionsOnlyFlag) ? 1 : (f1 & kRegionsAndDistrictsFlag) ? 2 : 0;
    v.ruleSet = set->IsFieldNull(&set->m_DefaultWO) ? QString() : set->m_DefaultWO;
    v.federation = FullName(v.ruleSet);
    return true;
}

// Asks three sources in turn: the federation list, then the document kind, where a mini
// championship gives 2, and last the rule by date.
int CFederationOptions::AutomaticStructure(const QString& ruleSet)
{
    // Stays 0 when the list has no answer, which is what lets the later sources decide.
    int structure = 0;
    m_federations.FindFederation(ruleSet, &structure);
    if (structure != 0)
        return structure;
    if (m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
        return 2;
    return GetFederationStructureByDate(ruleSet);
}

// Equal arguments write nothing and return 0.
long CFederationOptions::Save(const FederationValues& now, const FederationValues& initial)
{
    CRegistry reg;
    long hintWord = 0;
    const long viewsHint = hint::sender::Clubs | hint::Options;
    if (now.federation != initial.federation) {
        reg.WriteProfileString(kSettings, QStringLiteral("DefaultWO"), ShortName(now.federation));
        hintWord |= viewsHint;
    }
    if (now.structure != initial.structure) {
        reg.WriteProfileInt(kSettings, QStringLiteral("FederationStructure"), now.structure);
        hintWord |= viewsHint;
    }
    bool freeClubs = false, freeRegions = false;
    if (now.clubChoice != initial.clubChoice) {
        reg.WriteProfileInt(kClubs, QStringLiteral("GetClubList"), now.clubChoice);
        freeClubs = true;
    }
    // The file name counts only while the own list is chosen; with another choice an edited name
    // is not written.
    if (now.clubChoice == 1 && now.clubFile != initial.clubFile) {
        reg.WriteProfileString(kClubs, QStringLiteral("ClubList"), now.clubFile);
        freeClubs = true;
    }
    if (now.regionChoice != initial.regionChoice) {
        reg.WriteProfileInt(kClubs, QStringLiteral("GetRegionList"), now.regionChoice);
        freeRegions = true;
    }
    if (now.regionChoice == 1 && now.regionFile != initial.regionFile) {
        reg.WriteProfileString(kClubs, QStringLiteral("RegionList"), now.regionFile);
        freeRegions = true;
    }
    // Changed region settings raise the hint. A change of the club list alone frees the lists
    // below but adds nothing to the returned word.
    if (freeRegions)
        hintWord |= viewsHint;
    // Freed only after the settings are written, so that lists fetched later follow the new
    // choice.
    if (m_pDoc && freeClubs)
        m_pDoc->FreeClubLists();
    if (m_pDoc && freeRegions)
        m_pDoc->FreeRegionLists();
    return hintWord;
}

// Rule set and federation survive, because DefaultWO is not among the deleted values. The profile
// is read again so that the caller gets the values now in force.
FederationValues CFederationOptions::Reset()
{
    for (const char* name : {"GetClubList", "GetRegionList", "ClubList", "RegionList"})
        deleteValue(kClubs, QString::fromLatin1(name));
    deleteValue(kSettings, QStringLiteral("FederationStructure"));
    return ReadProfile();
}

QString CFederationOptions::InstalledFile(const QString& ruleSet, bool clubs)
{
    // Without a rule set there is no file to name, and the empty result tells the caller so.
    if (ruleSet.isEmpty())
        return QString();
    return GetListFilePath(clubs ? QStringLiteral("zev") : QStringLiteral("rgn"), ruleSet);
}

bool CFederationOptions::CreateRegionFile(const QString& clubFile, const QString& regionFile)
{
    zor::WaitCursor wait;
    CTTRegionList regions;
    // Write runs only after Create has succeeded, so a club file that cannot be used leaves
    // regionFile untouched.
    return regions.Create(clubFile) && regions.Write(regionFile);
}

}  // namespace zor::clubs
