/*
 * Offers the names from the federation list in a dialog and stores the chosen one as the new
 * default. The dialog works with full names while the setting holds a short name, so the list
 * translates both ways: FindFederation before asking, FindNickname afterwards.
 */
#include "competitions/RuleSetChoice.h"

#include "foundation/lists/TTFederationList.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"

namespace {
const QString kRuleSetSection = QStringLiteral("Settings");
const QString kDefaultRuleSetEntry = QStringLiteral("DefaultWO");
}  // namespace

namespace zor {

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
        const QString shortName = reg.GetProfileString(kRuleSetSection, kDefaultRuleSetEntry, QString());
        if (!shortName.isEmpty())
            request.federation = federations.FindFederation(shortName);
    }
    if (AskDialog(request) != IDOK)
        return IDCANCEL;
    // If no short name comes back for the answer, for example because the list could not be read,
    // this ends like a cancel and the stored setting stays as it was.
    const QString shortName = federations.FindNickname(request.federation);
    if (shortName.isEmpty())
        return IDCANCEL;
    reg.WriteProfileString(kRuleSetSection, kDefaultRuleSetEntry, shortName);
    return IDOK;
}

}  // namespace zor
