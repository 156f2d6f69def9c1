/*
 * Shows and stores how one competition is played, with a shared base dialog and one subclass each
 * for individual and team tournaments. On opening, LoadFromComp reads the record into members,
 * FillControls shows them and EnableOK sets the OK button. On OK the controls are read back into
 * the members and SaveToComp writes the record; a refused save keeps the dialog open. The
 * play-system controls belong to m_row, which reports changes back through m_onChoiceChanged. The
 * team dialog adds the team play system, kept with the competition, and the team kind, kept with
 * the whole tournament.
 */
#include "competitions/config/ui/CompConfDlg.h"
#include "ResourceIds.h"

#include "competitions/config/CompConfRecord.h"
#include "competitions/config/TeamKindConf.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ItemList.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ListHelpers.h"
#include "stringids/common.h"
#include "stringids/compconfig.h"

#include <QComboBox>

namespace zor::compconf {

namespace {

void FillPlaySystems(QComboBox* box, CZorDoc* doc, int selected)
{
    CItemList list;
    FillTeamPlaySystemList(&list, doc);
    box->clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        const int index = zor::AddString(box, list.GetText(i));
        zor::SetItemData(box, index, quintptr(list.GetItemData(i)));
    }
    // QComboBox makes the first entry current when an empty box is filled. Clearing that leaves
    // the box without a selection when the wanted code isn't in the list, so no other system is
    // chosen unnoticed.
    box->setCurrentIndex(-1);
    for (int i = 0; i < box->count(); ++i)
        if (int(zor::GetItemData(box, i)) == selected)
            box->setCurrentIndex(i);
}

}  // namespace

// The row is number 0, so its controls have the plain ids. It gets MapNotify passed in as a
// function, and its change hook calls the virtual EnableOK, so the team dialog's extra condition
// applies there too.
CCompConfDlg::CCompConfDlg(unsigned templateId, CZorDoc* doc, bool individual, QWidget* parent)
    : CDialog(templateId, parent), m_pDoc(doc), m_bIndividual(individual), m_row(*this, 0, individual)
{
    m_row.MapHandlers(
        [this](unsigned id, unsigned code, std::function<void()> fn) { MapNotify(id, code, std::move(fn)); });
    m_row.m_onChoiceChanged = [this] { EnableOK(); };
}

bool CCompConfDlg::OnInitDialog()
{
    // Loaded before the base call so that the members hold the record's values by the time any
    // control is filled.
    LoadFromComp();
    CDialog::OnInitDialog();
    FillControls();
    if (QWidget* name = GetDlgItem(IDC_CC_NAME))
        name->setEnabled(m_bNameChoice && !m_bReadOnly);
    if (QWidget* further = GetDlgItem(IDC_CC_APPLY_FURTHER))
        further->setVisible(m_nShowApplyFurther != 0);
    if (m_pNameList && m_pNameIDs)
        if (auto* names = GetDlgItem<QComboBox>(IDC_CC_NAME)) {
            // Filling an empty editable combo puts the first proposal into its edit field. The
            // competition's own name is therefore set again after the list is complete.
            const QString text = m_strCompName;
            // Stops at the end of the shorter list, so every proposal added has an id.
            for (int i = 0; i < m_pNameList->size() && i < m_pNameIDs->size(); ++i)
                zor::SetItemData(names, zor::AddString(names, m_pNameList->at(i)), quintptr(m_pNameIDs->at(i)));
            names->setCurrentIndex(-1);
            names->setEditText(text);
        }
    EnableOK();
    return true;
}

void CCompConfDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_CC_APPLY_FURTHER, m_bApplyFurther);
    if (auto* names = GetDlgItem<QComboBox>(IDC_CC_NAME)) {
        if (pDX->m_bSaveAndValidate)
            m_strCompName = names->currentText().trimmed();
        else
            names->setEditText(m_strCompName);
    }
}

void CCompConfDlg::LoadFromComp()
{
    // Without a record, m_state and m_strCompName keep what the caller put there.
    if (!m_pCompSet)
        return;
    const StageFields fields = CCompConfRecord::Read(*m_pCompSet);
    m_state = LoadChoice(fields, m_bIndividual);
    m_strCompName = m_pCompSet->m_Name;
}

void CCompConfDlg::FillControls()
{
    m_row.Show(m_state);
    if (m_bReadOnly) {
        m_row.SetReadOnly();
        if (QWidget* w = GetDlgItem(IDC_CC_APPLY_FURTHER))
            w->setEnabled(false);
    }
}

bool CCompConfDlg::SaveToComp()
{
    return CCompConfRecord::Save(*m_pDoc, *m_pCompSet, m_state, m_strCompName);
}

// A read-only dialog can be left with OK at any time; otherwise a play system must be selected
// first.
void CCompConfDlg::EnableOK()
{
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(m_bReadOnly || SelectedValue(GetDlgItem<QComboBox>(IDC_CC_SYSTEM)) >= 0);
}

void CCompConfDlg::OnOK()
{
    if (m_bReadOnly) {
        EndDialog(IDOK);
        return;
    }
    if (m_bNameChoice)
        if (auto* names = GetDlgItem<QComboBox>(IDC_CC_NAME)) {
            // Finds the id of the proposal whose text matches the name field. A name typed freely
            // matches none and gives 0.
            const int index = zor::FindStringExact(names, -1, names->currentText());
            m_nNameID = index >= 0 ? int(zor::GetItemData(names, index)) : 0;
        }
    if (!UpdateData(true))
        return;
    // Read only after the data exchange has succeeded. Without a record or a document nothing is
    // stored, and the caller finds the choice in m_state.
    m_state = m_row.Read();
    if (m_pCompSet && m_pDoc && !SaveToComp())
        return;
    EndDialog(IDOK);
}

// --- Individual tournaments ---------------------------------------------------

CIndivCompConfDlg::CIndivCompConfDlg(CZorDoc* doc, QWidget* parent) : CCompConfDlg(IDD_CC_INDIVIDUAL, doc, true, parent)
{}

void CIndivCompConfDlg::FillControls()
{
    QString type;
    if (m_pCompSet) {
        switch (m_pCompSet->m_CompType) {
        case COMP_TYPE_SINGLES: type = zor::LoadString(IDS_SINGLES); break;
        case COMP_TYPE_DOUBLES: type = zor::LoadString(IDS_DOUBLES); break;
        case COMP_TYPE_MIXED: type = zor::LoadString(IDS_MIXED); break;
        default: break;
        }
    }
    // The question names the competition type. Without a record, or for another type, the inserted
    // word stays empty.
    SetDlgItemText(IDC_CC_QUESTION_SYSTEM, zor::FormatString(IDS_CC_QUESTION_SYSTEM, type));
    CCompConfDlg::FillControls();
}

// --- Team tournaments -----------------------------------------------------------

CTeamCompConfDlg::CTeamCompConfDlg(CZorDoc* doc, QWidget* parent) : CCompConfDlg(IDD_CC_TEAM, doc, false, parent)
{
    // The row doesn't map this combo, so it needs its own handler to update the OK button.
    MapNotify(IDC_CC_TEAM_SYSTEM, CBN_SELCHANGE, [this] { EnableOK(); });
}

void CTeamCompConfDlg::LoadFromComp()
{
    CCompConfDlg::LoadFromComp();
    // A null field leaves the preset m_nPlaySystem in place. The value is then remembered so that
    // OnOK can tell a newly chosen system from the loaded one.
    if (m_pCompSet && !m_pCompSet->IsFieldNull(&m_pCompSet->m_TeamPlaySystem))
        m_nPlaySystem = m_pCompSet->m_TeamPlaySystem;
    m_nLoadedPlaySystem = m_nPlaySystem;
    if (m_pDoc)
        m_nTeamKind = m_pDoc->GetTeamKind();
}

void CTeamCompConfDlg::FillControls()
{
    FillPlaySystems(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM), m_pDoc, m_nPlaySystem);
    auto* kinds = GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND);
    kinds->clear();
    // Structure 0 offers the district teams as well, so every team kind can be shown.
    for (const TeamKindEntry& e : TeamKindEntries(0))
        zor::SetItemData(kinds, zor::AddString(kinds, e.text), quintptr(e.kind));
    SelectByValue(kinds, m_nTeamKind);
    // The team combos are filled before this call because the row's refresh inside it already runs
    // EnableOK, which reads the team play system.
    CCompConfDlg::FillControls();
    kinds->setEnabled(m_bTeamKindEditable && !m_bReadOnly);
    if (m_bReadOnly)
        GetDlgItem(IDC_CC_TEAM_SYSTEM)->setEnabled(false);
}

void CTeamCompConfDlg::DoDataExchange(CDataExchange* pDX)
{
    CCompConfDlg::DoDataExchange(pDX);
    // Only the reading direction is needed here, as FillControls does the showing.
    if (pDX->m_bSaveAndValidate) {
        m_nPlaySystem = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM));
        m_nTeamKind = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND));
    }
}

// Takes the place of the base version, which would store the record without the team play system.
bool CTeamCompConfDlg::SaveToComp()
{
    TeamChoice team;
    team.playSystem = m_nPlaySystem;
    return CCompConfRecord::Save(*m_pDoc, *m_pCompSet, m_state, m_strCompName, &team);
}

// The base decides first and this check can only disable the button, so both the play system and
// the team play system must be selected.
void CTeamCompConfDlg::EnableOK()
{
    CCompConfDlg::EnableOK();
    if (QWidget* ok = GetDlgItem(IDOK))
        if (!m_bReadOnly && SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM)) < 0)
            ok->setEnabled(false);
}

void CTeamCompConfDlg::OnOK()
{
    // A user's system chosen anew goes into the tournament file first, whatever the store then says.
    const int code = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_SYSTEM));
    // The copy is made only for a user's system that differs from the loaded one. If it fails, the
    // dialog stays open with neither the record nor the team kind written.
    if (!m_bReadOnly && m_pDoc && code >= PLAY_SYSTEM_USER_FIRST && code != m_nLoadedPlaySystem &&
        !CCompConfRecord::CopyUserPlaySystem(*m_pDoc, code))
        return;
    CCompConfDlg::OnOK();
    // The team kind is the tournament's: written also when the store was refused.
    if (!m_bReadOnly && m_bTeamKindEditable && m_pDoc) {
        m_nTeamKind = SelectedValue(GetDlgItem<QComboBox>(IDC_CC_TEAM_KIND));
        // With no kind selected the value is negative, and the document keeps its team kind.
        if (m_nTeamKind >= 0)
            m_pDoc->SetTeamKind(m_nTeamKind);
    }
}

}  // namespace zor::compconf
