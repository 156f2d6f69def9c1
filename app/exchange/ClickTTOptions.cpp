/*
 * Moves the click-TT options between a ClickTTValues, the user's profile and the open tournament's
 * configuration record. One table ties each switch to its profile name, its member and its flag
 * bit, and the loops for reading and saving run over it. The federation is handled apart: the
 * profile stores its short name, while ClickTTValues carries the full one. Save compares with the
 * values the caller read at the start and returns the update hint.
 */
#include "exchange/ClickTTOptions.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"

namespace zor::exchange {

namespace {

const QString kSection = QStringLiteral("Click-TT");

// A new switch needs an entry in the table and a member in ClickTTValues; the loops then pick it
// up.
struct Switch
{
    const char* name;
    bool ClickTTValues::*value;
    quint32 bit;  // of [Configuration] Flags2
};

// The switches in the page's order with the bits the tournament file mirrors them in.
const Switch kSwitches[] = {
    {"ReplaceClubNames", &ClickTTValues::replaceClubNames, 0x10000000},
    {"ClassNamesFromTTR", &ClickTTValues::classNamesFromTTR, 0x100000},
    {"AgesFromTtrRemarks", &ClickTTValues::agesFromTtrRemarks, 0x20000000},
    {"AutoHierarchy", &ClickTTValues::autoHierarchy, 0x200000},
    {"HierarchyEquality", &ClickTTValues::hierarchyEquality, 0x400000},
    {"CheckCompetitions", &ClickTTValues::checkCompetitions, 0x4000000},
    {"BuildTeams", &ClickTTValues::buildTeams, 0x8000000},
};

}  // namespace

CClickTTOptions::CClickTTOptions(CTTFederationList& federations) : m_federations(federations)
{
    // A list the caller has already filled is used as it is. If no file is found, it stays empty
    // and fullName yields an empty name.
    if (m_federations.GetCount() == 0) {
        const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
        if (!file.isEmpty())
            m_federations.Read(file);
    }
}

QString CClickTTOptions::fullName(const QString& ruleSet)
{
    if (ruleSet.isEmpty() || m_federations.GetCount() == 0)
        return QString();
    // "DefaultWO" may hold the short or the full name.
    const QString full = m_federations.FindFederation(ruleSet);
    if (!full.isEmpty())
        return full;
    // FindFederation did not know the text as a short name. If it has a short name itself, it is
    // already the full name; otherwise it is unknown and dropped.
    return m_federations.FindNickname(ruleSet).isEmpty() ? QString() : ruleSet;
}

ClickTTValues CClickTTOptions::ReadProfile()
{
    CRegistry reg;
    ClickTTValues v;
    for (const Switch& s : kSwitches)
        v.*s.value = reg.GetProfileInt(kSection, QString::fromLatin1(s.name), v.*s.value ? 1 : 0) != 0;
    v.federation = fullName(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")));
    return v;
}

bool CClickTTOptions::ReadFile(CZorDocument* doc, ClickTTValues& v)
{
    CTourneySet* set = doc ? doc->GetTourneySet() : nullptr;
    if (!set || !set->IsOpen() || set->IsBOF() || set->IsEOF())
        return false;
    // A Null flag field counts as 0 and turns the switches off, unlike a missing profile entry,
    // which keeps its default.
    const quint32 flags = set->IsFieldNull(&set->m_Flags2) ? 0 : quint32(set->m_Flags2);
    for (const Switch& s : kSwitches)
        v.*s.value = (flags & s.bit) != 0;
    // Equal hierarchies count only together with the automatic hierarchy.
    v.hierarchyEquality = v.hierarchyEquality && v.autoHierarchy;
    v.federation = fullName(set->IsFieldNull(&set->m_DefaultWO) ? QString() : set->m_DefaultWO);
    return true;
}

long CClickTTOptions::Save(const ClickTTValues& now, const ClickTTValues& initial)
{
    CRegistry reg;
    long hint = 0;
    if (now.federation != initial.federation) {
        const QString nick = m_federations.FindNickname(now.federation);
        // A federation without a short name, such as an empty choice, is not written, and the hint
        // stays 0.
        if (!nick.isEmpty()) {
            reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), nick);
            hint = hint::Options | hint::sender::Clubs;
        }
    }
    for (const Switch& s : kSwitches) {
        if (now.*s.value == initial.*s.value)
            continue;
        if (s.value == &ClickTTValues::hierarchyEquality && !now.autoHierarchy)
            continue;
        reg.WriteProfileInt(kSection, QString::fromLatin1(s.name), now.*s.value ? 1 : 0);
    }
    return hint;
}

void CClickTTOptions::Reset()
{
    CRegistry reg;
    // 0 is the registry's success code. With the section gone, ReadProfile returns the defaults of
    // ClickTTValues for the switches.
    if (reg.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0)
        reg.DeleteTree(kSection);
}

}  // namespace zor::exchange
