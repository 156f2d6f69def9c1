/*
 * Lets the user choose the classes of one age group, the sexes of each class, and the name formats
 * of classes and competitions. One class serves all groups: the group number selects the dialog
 * template, the format lists and the entry of the shared state. OnInitDialog copies that entry
 * into the controls, clicks then change just the controls, and SaveToAssistant writes them back.
 * Row r of the page belongs to rows[r] of the group throughout. Youth has a second form, marked by
 * m_earlier, with other captions, fewer visible rows and a single format for each list.
 */
#include "assistant/ui/ClassConfigPage.h"
#include "ResourceIds.h"

#include "assistant/ConfigGeneration.h"
#include "assistant/ConfigNames.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "assistant/ui/SexBoxRules.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/assistant.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "ui/ListHelpers.h"
#include "competitions/classes/ClassCompNames.h"

#include <QComboBox>

#include <iterator>

namespace assistant {

namespace {

struct PageRow
{
    int box;
    SexLine sexes;
};
// The macro pastes the row number into the control names: ZOR_CA_ROW(3) yields IDC_CA_ROW_3 with
// IDC_CA_ROW_3_M, _F and _B, so these names must exist for each row listed.
#define ZOR_CA_ROW(k)                                                                                                  \
    {                                                                                                                  \
        IDC_CA_ROW_##k,                                                                                                \
        {                                                                                                              \
            IDC_CA_ROW_##k##_M, IDC_CA_ROW_##k##_F, IDC_CA_ROW_##k##_B                                                 \
        }                                                                                                              \
    }
// The table has twelve rows, and a group may not have more, since loops up to rowCount() index it
// unchecked.
const PageRow kPageRows[] = {ZOR_CA_ROW(0), ZOR_CA_ROW(1), ZOR_CA_ROW(2),  ZOR_CA_ROW(3),
                             ZOR_CA_ROW(4), ZOR_CA_ROW(5), ZOR_CA_ROW(6),  ZOR_CA_ROW(7),
                             ZOR_CA_ROW(8), ZOR_CA_ROW(9), ZOR_CA_ROW(10), ZOR_CA_ROW(11)};
#undef ZOR_CA_ROW

unsigned templateOf(int group)
{
    // Indexed by group number without a check; the order must be that of the group constants.
    static const unsigned ids[kAgeGroupCount] = {IDD_CA_YOUTH_PAGE,  IDD_CA_UNDER22_PAGE, IDD_CA_JUNIORS_PAGE,
                                                 IDD_CA_ADULTS_PAGE, IDD_CA_SENIORS_PAGE, IDD_CA_MINIS_PAGE};
    return ids[group];
}

// The word the examples show for both sexes of the group.
QString exampleWord(int group)
{
    switch (group) {
    case kUnder22: return QStringLiteral("Unter 22 (männlich/weiblich)");
    case kJuniors: return zor::LoadString(IDS_COMPVIEW_JUNIORS_MIXED);
    case kAdults: return zor::LoadString(IDS_ADULTS);
    case kSeniors: return zor::LoadString(IDS_COMPVIEW_SENIORS_MIXED);
    // Youth and minis end up here and show the words for boys and girls joined by a slash.
    default: return zor::LoadString(IDS_AS_WORD_BOYS) + u'/' + zor::LoadString(IDS_AS_WORD_GIRLS);
    }
}

}  // namespace

CClassConfigPage::CClassConfigPage(CConfigAssDlg& assistant, int group)
    : CConfigPage(templateOf(group), assistant), m_group(group)
{
    // The lists hold string ids, which serve both as the text to expand for the combo boxes and as
    // the value kept in the state. Their order is the order of the entries.
    switch (group) {
    case kAdults:
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_1, IDS_CLS_NAME_TEMPLATE_2};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_16, IDS_CLS_NAME_TEMPLATE_10};
        break;
    case kYouth:
    case kJuniors:
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_1, IDS_CLS_NAME_TEMPLATE_3, IDS_CLS_NAME_TEMPLATE_5};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_11, IDS_CLS_NAME_TEMPLATE_13,
                           IDS_CLS_NAME_TEMPLATE_24, IDS_CLS_NAME_TEMPLATE_15};
        break;
    case kSeniors:
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_1, IDS_CLS_NAME_TEMPLATE_4, IDS_CLS_NAME_TEMPLATE_5};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_12, IDS_CLS_NAME_TEMPLATE_13,
                           IDS_CLS_NAME_TEMPLATE_14, IDS_CLS_NAME_TEMPLATE_15};
        break;
    case kUnder22:
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_6};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_7};
        break;
    case kMinis:
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_1, IDS_CLS_NAME_TEMPLATE_21, IDS_CLS_NAME_TEMPLATE_20};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_9, IDS_CLS_NAME_TEMPLATE_23, IDS_CLS_NAME_TEMPLATE_22,
                           IDS_CLS_NAME_TEMPLATE_33, IDS_CLS_NAME_TEMPLATE_34};
        break;
    }
    // This has to follow the switch, because it replaces the youth lists set there. The scheme is
    // decided by today's date when the page is constructed.
    if (group == kYouth && !CConfigGeneration::CurrentYouthScheme(QDate::currentDate())) {
        m_earlier = true;
        m_classTemplates = {IDS_CLS_NAME_TEMPLATE_1};
        m_compTemplates = {IDS_CLS_NAME_TEMPLATE_9};
    }
    // Handlers are mapped for all twelve rows, even if the group has fewer. They capture the row
    // number and the sex line by value, because the loop variables are gone when a click arrives.
    for (int r = 0; r < int(std::size(kPageRows)); ++r) {
        MapNotify(kPageRows[r].box, BN_CLICKED, [this, r] { onRow(r); });
        const SexLine line = kPageRows[r].sexes;
        for (int id : {line.male, line.female, line.both})
            MapNotify(id, BN_CLICKED, [this, line, id] { ApplySexClick(*this, line, id); });
    }
}

int CClassConfigPage::rowCount() const
{
    return int(m_state.groups[size_t(m_group)].rows.size());
}

void CClassConfigPage::LoadFromAssistant()
{}

bool CClassConfigPage::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    const GroupChoice& g = m_state.groups[size_t(m_group)];
    // Ticks are set for rows that stay hidden too, so that saving the page gives back what was
    // loaded.
    for (int r = 0; r < rowCount(); ++r) {
        CheckDlgButton(kPageRows[r].box, g.rows[size_t(r)].chosen ? 1 : 0);
        WriteSexLine(*this, kPageRows[r].sexes, g.rows[size_t(r)].ticks);
    }
    if (m_earlier) {
        // Four rows: "Jugend" (the row of 18) and "Schüler" A to C (15, 13, 11).
        const std::pair<int, QString> shown[] = {
            {1, zor::LoadString(IDS_YOUTH)},
            {4, zor::LoadString(IDS_PUPILS_NAME) + QStringLiteral(" A")},
            {6, zor::LoadString(IDS_PUPILS_NAME) + QStringLiteral(" B")},
            {8, zor::LoadString(IDS_PUPILS_NAME) + QStringLiteral(" C")},
        };
        // Rows outside the list lose their box from view but keep their tick. This must happen
        // before the loop over OnRowCheck, which asks whether the box is visible; otherwise the
        // sex boxes of a hidden row could stay on the page.
        for (int r = 0; r < rowCount(); ++r) {
            bool visible = false;
            for (const auto& [row, caption] : shown)
                if (row == r) {
                    visible = true;
                    SetDlgItemText(kPageRows[r].box, caption);
                }
            GetDlgItem(kPageRows[r].box)->setVisible(visible);
        }
    }
    // Every row of the page, the further rows of youth and seniors too.
    for (int r = 0; r < rowCount(); ++r)
        OnRowCheck(r);
    fillTemplates();
    UpdateNextButton();
    return true;
}

void CClassConfigPage::fillTemplates()
{
    const GroupChoice& g = m_state.groups[size_t(m_group)];
    const QString word = exampleWord(m_group);
    // The examples use the key of the group's first row, so the group needs at least one row here
    // unless m_earlier is set.
    const QString key = m_earlier ? QStringLiteral("A") : g.rows.front().key;
    const QString shownWord = m_earlier ? QStringLiteral("Schüler/-innen") : word;
    // Fills one combo box with an expanded example for each format. The string id travels as item
    // data, because the visible text cannot be turned back into it. Class names have no
    // competition word and pass an empty one.
    auto fill = [&](int id, const QList<unsigned>& templates, unsigned selected, bool comp) {
        auto* combo = GetDlgItem<QComboBox>(id);
        combo->clear();
        for (unsigned t : templates) {
            const QString example =
                ExpandName(zor::LoadString(t), shownWord, key, comp ? zor::LoadString(IDS_SINGLES) : QString());
            zor::SetItemData(combo, zor::AddString(combo, example), quintptr(t));
        }
        // The stored format selects its entry: with the list 1, 3, 5 and format 3 stored, at is 1.
        // A format that is not in the list gives -1 and leaves the box without a selection, except
        // in the earlier form, which falls back to its single entry.
        const qsizetype at = templates.indexOf(selected);
        combo->setCurrentIndex(at >= 0 ? int(at) : (m_earlier ? 0 : -1));
    };
    fill(IDC_CA_CLASS_FORMAT, m_classTemplates, g.classTemplate, false);
    fill(IDC_CA_COMP_FORMAT, m_compTemplates, g.compTemplate, true);
}

void CClassConfigPage::onRow(int row)
{
    if (IsDlgButtonChecked(kPageRows[row].box)) {
        // A newly ticked row starts with the sexes of the group, whatever its boxes held before.
        // The state itself is not changed here.
        Ticks t = m_state.groups[size_t(m_group)].sexes;
        // For adults, rows from 3 on do not start with both single sexes: male and female ticked
        // becomes male alone, while female alone stays as it is. The third box is taken over
        // unchanged.
        if (m_group == kAdults && row >= 3)
            t = {t.male, t.male ? false : t.female, t.both};
        WriteSexLine(*this, kPageRows[row].sexes, t);
    }
    // This comes last, so the sex boxes already hold their new ticks when they appear.
    OnRowCheck(row);
}

void CClassConfigPage::OnRowCheck(int row)
{
    // isVisibleTo asks whether the box would show if the page did. Plain isVisible would be false
    // while the page itself is not on the screen yet, as can be the case in OnInitDialog, and
    // would hide the sexes of chosen rows.
    const PageRow& pr = kPageRows[row];
    // The sexes of a row only matter while the row is chosen.
    const bool shown = GetDlgItem(pr.box)->isVisibleTo(this) && IsDlgButtonChecked(pr.box);
    for (int id : {pr.sexes.male, pr.sexes.female, pr.sexes.both})
        GetDlgItem(id)->setVisible(shown);
    UpdateNextButton();
}

void CClassConfigPage::UpdateNextButton()
{
    // Every ticked row counts, a hidden one too: it is saved as chosen.
    bool any = false;
    for (int r = 0; r < rowCount(); ++r)
        any = any || IsDlgButtonChecked(kPageRows[r].box);
    EnableNext(any);
}

void CClassConfigPage::SaveToAssistant()
{
    // The reference is into the shared state, so the assignments below take effect there directly.
    GroupChoice& g = m_state.groups[size_t(m_group)];
    for (int r = 0; r < rowCount(); ++r) {
        // Sexes are stored for rows that are not chosen as well; chosen tells whether they count.
        g.rows[size_t(r)].chosen = IsDlgButtonChecked(kPageRows[r].box) != 0;
        g.rows[size_t(r)].ticks = ReadSexLine(*this, kPageRows[r].sexes);
    }
    const FormatsKeys& keys = FormatsOf(m_group);
    CRegistry reg;
    // Takes over one format choice. stateId is a reference into the group, so the assignment
    // changes the state, and the registry keeps the choice beyond this run.
    auto store = [&](int id, unsigned& stateId, const char* key) {
        auto* combo = GetDlgItem<QComboBox>(id);
        // Without a selection the stored format stays, including one that the list does not
        // contain.
        if (combo->currentIndex() < 0)
            return;
        const unsigned chosen = unsigned(zor::GetItemData(combo, combo->currentIndex()));
        // An unchanged choice writes nothing to the registry. If format 3 is stored and the user
        // picks 5, both the state and the registry change.
        if (chosen == stateId)
            return;
        stateId = chosen;
        // The registry receives the template's number and not the string id, so whoever reads it
        // must convert it back.
        reg.WriteProfileInt(QStringLiteral("Formats"), QLatin1String(key), classview::TemplateNumberOf(chosen));
    };
    store(IDC_CA_CLASS_FORMAT, g.classTemplate, keys.classKey);
    store(IDC_CA_COMP_FORMAT, g.compTemplate, keys.compKey);
}

}  // namespace assistant
