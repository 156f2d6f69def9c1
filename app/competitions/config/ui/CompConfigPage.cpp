/*
 * Runs the assistant pages on which the user chooses how generated competitions are played.
 * Opening a page copies the assistant's values into m_values, prepares the page's own controls and
 * then has each CCompConfRow show its state. SaveToAssistant goes the other way, reading the rows
 * back into the same assistant object. The rows fill and refresh their controls themselves, so the
 * pages decide just which rows are enabled and what gets stored.
 */
#include "competitions/config/ui/CompConfigPage.h"
#include "ResourceIds.h"

#include "competitions/config/CompConfRecord.h"
#include "competitions/config/TeamKindConf.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/ItemList.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "ui/ListHelpers.h"
#include "stringids/compconfig.h"

#include <QAbstractButton>
#include <QComboBox>

namespace zor::compconf {

CCompConfigPage::CCompConfigPage(unsigned templateId, CZorDoc* doc, AssistantCompConfig& assistant, int rows,
                                 bool individual, QWidget* parent)
    : CDialog(templateId, parent), m_pDoc(doc), m_assistant(assistant)
{
    // The row index is added to the first control ids, so row 2 listens on IDC_CC_SYSTEM + 2.
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<CCompConfRow>(*this, r, individual);
        row->m_clearDisabledRadios = false;
        row->MapHandlers(
            [this](unsigned id, unsigned code, std::function<void()> fn) { MapNotify(id, code, std::move(fn)); });
        m_rows.push_back(std::move(row));
    }
    // A new play-system choice marks the page changed.
    for (int r = 0; r < rows; ++r)
        MapNotify(IDC_CC_SYSTEM + r, CBN_SELCHANGE, [this] { m_bChanged = true; });
}

// A null button is accepted and ignored.
void CCompConfigPage::UpdateNextButton(QAbstractButton* finish) const
{
    if (!finish)
        return;
    finish->setText(zor::LoadString(IDS_CC_FINISH));
    finish->setEnabled(m_assistant.ageGroupsChosen > 0);
}

// The order matters: LoadFromAssistant supplies m_values, and PrepareControls sets the enabled
// flag that each row must already hold when Show refreshes its controls.
bool CCompConfigPage::OnInitDialog()
{
    LoadFromAssistant();
    CDialog::OnInitDialog();
    PrepareControls();
    for (size_t r = 0; r < m_rows.size(); ++r)
        m_rows[r]->Show(m_values[r]);
    return true;
}

// --- Individual tournaments ---------------------------------------------------

CIndivCompConfigPage::CIndivCompConfigPage(CZorDoc* doc, AssistantCompConfig& assistant, QWidget* parent)
    : CCompConfigPage(IDD_CC_INDIVIDUAL_PAGE, doc, assistant, kAssistantRows, true, parent)
{
    for (auto& row : m_rows)
        row->m_switchQuestionTexts = false;
}

void CIndivCompConfigPage::LoadFromAssistant()
{
    for (int r = 0; r < kAssistantRows; ++r)
        m_values[r] = RowFromAssistant(m_assistant.rows[r], m_assistant.generates[r], false);
}

void CIndivCompConfigPage::PrepareControls()
{
    for (int r = 0; r < kAssistantRows; ++r)
        m_rows[size_t(r)]->SetRowEnabled(m_assistant.generates[r]);
}

// Rows whose competition is not generated are skipped, so their assistant values keep what they
// held before.
void CIndivCompConfigPage::SaveToAssistant()
{
    for (int r = 0; r < kAssistantRows; ++r)
        if (m_assistant.generates[r])
            RowToAssistant(m_rows[size_t(r)]->Read(), m_assistant.rows[r]);
}

// --- Team tournaments -----------------------------------------------------------

CTeamCompConfigPage::CTeamCompConfigPage(CZorDoc* doc, AssistantCompConfig& assistant, QWidget* parent)
    : CCompConfigPage(IDD_CC_TEAM_PAGE, doc, assistant, 1, false, parent)
{}

void CTeamCompConfigPage::LoadFromAssistant()
{
    m_values[0] = RowFromAssistant(m_assistant.rows[0], m_assistant.generates[0], true);
    m_nPlaySystem = m_assistant.teamPlaySystem;
    // A negative kind means none has been stored yet, so the member's default of 0 stands.
    if (m_assistant.teamKind >= 0)
        m_nTeamKind = m_assistant.teamKind;
}

void CTeamCompConfigPage::PrepareControls()
{
    CItemList list;
    FillTeamPlaySystemList(&list, m_pDoc);
    auto* systems = GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM);
    systems->clear();
    for (int i = 0; i < list.GetCount(); ++i)
        zor::SetItemData(systems, zor::AddString(systems, list.GetText(i)), quintptr(list.GetItemData(i)));
    // Qt selects the first entry added to an empty box, so the selection is cleared first.
    // SelectByValue would fall back to the first entry for an unknown code, whereas this loop
    // leaves the box without a choice.
    systems->setCurrentIndex(-1);
    for (int i = 0; i < systems->count(); ++i)
        if (int(zor::GetItemData(systems, i)) == m_nPlaySystem)
            systems->setCurrentIndex(i);
    auto* kinds = GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND);
    kinds->clear();
    for (const TeamKindEntry& e : TeamKindEntries(0))
        zor::SetItemData(kinds, zor::AddString(kinds, e.text), quintptr(e.kind));
    SelectByValue(kinds, m_nTeamKind);
}

void CTeamCompConfigPage::SaveToAssistant()
{
    // Leaving the page stores a user's system in the tournament file, with or without a play-system choice.
    m_nPlaySystem = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM));
    if (m_pDoc && m_nPlaySystem >= PLAY_SYSTEM_USER_FIRST)
        CCompConfRecord::CopyUserPlaySystem(*m_pDoc, m_nPlaySystem);
    m_nTeamKind = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND));
    m_assistant.teamKind = m_nTeamKind;
    const ChoiceState row = m_rows[0]->Read();
    // Without a choice in the row, the team kind is already in the assistant, but its play system
    // and row values and the document's team kind stay as they were.
    if (row.choice < 0)
        return;
    m_assistant.teamPlaySystem = m_nPlaySystem;
    RowToAssistant(row, m_assistant.rows[0]);
    if (m_pDoc && m_nTeamKind >= 0)
        m_pDoc->SetTeamKind(m_nTeamKind);
}

}  // namespace zor::compconf
