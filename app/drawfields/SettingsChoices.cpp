#include "drawfields/SettingsChoices.h"

#include "drawfields/NumberRequest.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"

namespace {
const QString kSettingsSection = QStringLiteral("Settings");
const QString kMaxShownRankEntry = QStringLiteral("MaxShownRank");
const QString kDefaultRuleSetEntry = QStringLiteral("DefaultWO");
}  // namespace

void CShownRanksChoice::Load(int stored)
{
    m_text = stored == kAllRanks ? QString() : QString::number(stored);
}

void CShownRanksChoice::SetAll(bool all)
{
    m_text = all ? QString() : QString::number(kDefaultRanks);
}

void CShownRanksChoice::SetText(const QString& text, int* caret)
{
    m_text = CNumberValue::KeepDigits(text, caret);
}

namespace zor {

int AskMaxShownRanks()
{
    CRegistry reg;
    MaxShownRanksRequest request;
    request.ranks = int(reg.GetProfileInt(kSettingsSection, kMaxShownRankEntry, CShownRanksChoice::kDefaultRanks));
    if (AskDialog(request) != IDOK)
        return IDCANCEL;
    reg.WriteProfileInt(kSettingsSection, kMaxShownRankEntry, request.ranks);
    return IDOK;
}

int AskDefaultRuleSet()
{
    CRegistry reg;
    CTTFederationList federations;
    SelectRuleSetRequest request;
    const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
    // Without a readable list the box stays empty and nothing can be chosen.
    if (!file.isEmpty() && federations.Read(file)) {
        CItemList names;
        federations.FillWithFederations(&names);
        for (int i = 0; i < names.GetCount(); ++i)
            request.federations << names.GetText(i);
        const QString shortName = reg.GetProfileString(kSettingsSection, kDefaultRuleSetEntry, QString());
        if (!shortName.isEmpty())
            request.federation = federations.FindFederation(shortName);
    }
    if (AskDialog(request) != IDOK)
        return IDCANCEL;
    const QString shortName = federations.FindNickname(request.federation);
    if (shortName.isEmpty())
        return IDCANCEL;
    reg.WriteProfileString(kSettingsSection, kDefaultRuleSetEntry, shortName);
    return IDOK;
}

}  // namespace zor
