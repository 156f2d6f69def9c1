/*
 * Turns the stored number of shown placings into field text, where empty stands for all, and
 * carries the setting from the registry through the dialog and back.
 */
#include "drawfields/SettingsChoices.h"

#include "drawfields/NumberRequest.h"
#include "foundation/util/Registry.h"

namespace {
const QString kSettingsSection = QStringLiteral("Settings");
const QString kMaxShownRankEntry = QStringLiteral("MaxShownRank");
}  // namespace

void CShownRanksChoice::Load(int stored)
{
    // A stored 999 gives an empty text, a stored 12 gives "12".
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
    // Without a stored entry the dialog starts from 4, and cancelling it leaves the entry absent.
    request.ranks = int(reg.GetProfileInt(kSettingsSection, kMaxShownRankEntry, CShownRanksChoice::kDefaultRanks));
    if (AskDialog(request) != IDOK)
        return IDCANCEL;
    reg.WriteProfileInt(kSettingsSection, kMaxShownRankEntry, request.ranks);
    return IDOK;
}

}  // namespace zor
