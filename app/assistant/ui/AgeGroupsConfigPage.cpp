/*
 * Shows a check box per age group with three sex boxes beside it and keeps the assistant's shared
 * state in step with them. OnInitDialog fills the boxes from the state; after that a click on a
 * group or a sex writes to it at once, and SaveToAssistant reads the whole page again. The group
 * number ties everything together: it indexes the box table, the page titles and the groups of the
 * state.
 */
#include "assistant/ui/AgeGroupsConfigPage.h"
#include "ResourceIds.h"

#include "assistant/ConfigAssState.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "assistant/ui/SexBoxRules.h"
#include "stringids/assistant.h"
#include "stringids/common.h"

namespace assistant {

namespace {

struct GroupLine
{
    int box;
    SexLine sexes;
};
// The order is that of the group numbers and must match the array in PageOf; a line moved here
// alone would tie a box to another group's state and page.
const GroupLine kGroupLines[kAgeGroupCount] = {
    {IDC_CA_GROUP_YOUTH, {IDC_CA_GROUP_YOUTH_M, IDC_CA_GROUP_YOUTH_F, IDC_CA_GROUP_YOUTH_B}},
    {IDC_CA_GROUP_UNDER22, {IDC_CA_GROUP_UNDER22_M, IDC_CA_GROUP_UNDER22_F, IDC_CA_GROUP_UNDER22_B}},
    {IDC_CA_GROUP_JUNIORS, {IDC_CA_GROUP_JUNIORS_M, IDC_CA_GROUP_JUNIORS_F, IDC_CA_GROUP_JUNIORS_B}},
    {IDC_CA_GROUP_ADULTS, {IDC_CA_GROUP_ADULTS_M, IDC_CA_GROUP_ADULTS_F, IDC_CA_GROUP_ADULTS_B}},
    {IDC_CA_GROUP_SENIORS, {IDC_CA_GROUP_SENIORS_M, IDC_CA_GROUP_SENIORS_F, IDC_CA_GROUP_SENIORS_B}},
    {IDC_CA_GROUP_MINIS, {IDC_CA_GROUP_MINIS_M, IDC_CA_GROUP_MINIS_F, IDC_CA_GROUP_MINIS_B}},
};

}  // namespace

unsigned CAgeGroupsConfigPage::PageOf(int group)
{
    // The index is not checked, so group must lie between 0 and kAgeGroupCount - 1.
    static const unsigned pages[kAgeGroupCount] = {IDS_AS_PAGE_YOUTH,  IDS_UNDER22_NAME, IDS_JUNIORS_NAME,
                                                   IDS_AS_PAGE_ADULTS, IDS_SENIORS_NAME, IDS_AS_PAGE_MINIS};
    return pages[group];
}

CAgeGroupsConfigPage::CAgeGroupsConfigPage(CConfigAssDlg& assistant) : CConfigPage(IDD_CA_AGEGROUPS_PAGE, assistant)
{
    for (int g = 0; g < kAgeGroupCount; ++g) {
        const GroupLine& line = kGroupLines[g];
        // The handlers outlive the loop, so g and id are captured by value.
        MapNotify(line.box, BN_CLICKED, [this, g] { onGroup(g); });
        for (int id : {line.sexes.male, line.sexes.female, line.sexes.both})
            MapNotify(id, BN_CLICKED, [this, g, id] { onSex(g, id); });
    }
}

void CAgeGroupsConfigPage::LoadFromAssistant()
{}

bool CAgeGroupsConfigPage::OnInitDialog()
{
    // The base class goes first; the boxes are set from the state after it.
    CConfigPage::OnInitDialog();
    for (int g = 0; g < kAgeGroupCount; ++g) {
        const GroupChoice& group = m_state.groups[size_t(g)];
        CheckDlgButton(kGroupLines[g].box, group.chosen ? 1 : 0);
        WriteSexLine(*this, kGroupLines[g].sexes, group.sexes);
        // The visibility follows from the group's box, so that box must be set before this call.
        showSexes(g);
    }
    // Team tournaments are not offered the minis.
    if (m_state.team)
        GetDlgItem(IDC_CA_GROUP_MINIS)->hide();
    UpdateNextButton();
    return true;
}

void CAgeGroupsConfigPage::SaveToAssistant()
{
    for (int g = 0; g < kAgeGroupCount; ++g) {
        GroupChoice& group = m_state.groups[size_t(g)];
        group.chosen = IsDlgButtonChecked(kGroupLines[g].box) != 0;
        group.sexes = ReadSexLine(*this, kGroupLines[g].sexes);
    }
}

void CAgeGroupsConfigPage::UpdateNextButton()
{
    // One ticked group is enough to go on; without any there would be no class page to follow.
    bool any = false;
    for (const GroupLine& line : kGroupLines)
        any = any || IsDlgButtonChecked(line.box);
    EnableNext(any);
}

void CAgeGroupsConfigPage::showSexes(int group)
{
    const bool shown = IsDlgButtonChecked(kGroupLines[group].box) != 0;
    const SexLine& s = kGroupLines[group].sexes;
    // Hidden boxes keep their ticks, and SaveToAssistant reads them as well.
    for (int id : {s.male, s.female, s.both})
        GetDlgItem(id)->setVisible(shown);
}

void CAgeGroupsConfigPage::onGroup(int group)
{
    showSexes(group);
    UpdateNextButton();
    GroupChoice& g = m_state.groups[size_t(group)];
    if (IsDlgButtonChecked(kGroupLines[group].box)) {
        // The order matters: the group is marked as chosen and given its sexes before its rows are
        // reset, and the boxes are written before the sexes are passed on.
        g.chosen = true;
        g.sexes = m_state.SexesOfChoice();
        m_state.ResetRows(group);
        WriteSexLine(*this, kGroupLines[group].sexes, g.sexes);
        m_state.PropagateSexes(group);
        return;
    }
    // Just the mark and the page go; the sexes and rows stay in the state until the group is
    // ticked again, which sets them anew.
    g.chosen = false;
    m_assistant.RemovePage(PageOf(group));
}

void CAgeGroupsConfigPage::onSex(int group, int clicked)
{
    // The click rule may change the other boxes of the line, so the state is read back from the
    // boxes afterwards and not derived from the clicked one.
    ApplySexClick(*this, kGroupLines[group].sexes, clicked);
    GroupChoice& g = m_state.groups[size_t(group)];
    g.sexes = ReadSexLine(*this, kGroupLines[group].sexes);
    m_state.PropagateSexes(group);
}

}  // namespace assistant
