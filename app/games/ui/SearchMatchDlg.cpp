/*
 * Moves four search texts between the dialog's controls and its members and signals findNext when
 * the user wants the next game. OnOK and F3 both fetch the controls with UpdateData first, so a
 * receiver of the signal finds the current texts in the members; OnOK also records two of them in
 * the histories. Closing hides the window, so texts and histories live on until Show is called
 * again.
 */
#include "games/ui/SearchMatchDlg.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/games.h"

#include <QComboBox>
#include <QKeyEvent>

CSearchMatchDlg::CSearchMatchDlg(QWidget* parent) : CDialog(IDD_GAMELIST_SEARCH, parent)
{
    MapCommand(IDC_SEARCH_CLEAR, [this] { OnClear(); });
}

void CSearchMatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEARCH_PLAYER, m_strPlayer);
    DDX_Text(pDX, IDC_SEARCH_COMP, m_strCompetition);
    DDX_Text(pDX, IDC_SEARCH_GROUP, m_strGroup);
    DDX_Text(pDX, IDC_SEARCH_ROUND, m_strRound);
}

bool CSearchMatchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nTourneyKind == TOURNEY_KIND_TEAM)
        SetDlgItemText(IDC_SEARCH_PLAYER_LABEL, zor::LoadString(IDS_GL_TEAM_LABEL));
    return true;
}

void CSearchMatchDlg::Show()
{
    m_bShown = true;
    show();
    raise();
}

void CSearchMatchDlg::showHistory(int boxId, const gamelist::CSearchHistory& history, const QString& text)
{
    auto* box = GetDlgItem<QComboBox>(boxId);
    if (!box)
        return;
    box->clear();
    box->addItems(history.Entries());
    // A text that is not among the entries gives index -1, which selects nothing. The edit text is
    // set afterwards, because changing the index also changes it.
    box->setCurrentIndex(history.Entries().indexOf(text));
    box->setEditText(text);
}

void CSearchMatchDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_players.Add(m_strPlayer);
    m_competitions.Add(m_strCompetition);
    showHistory(IDC_SEARCH_PLAYER, m_players, m_strPlayer);
    showHistory(IDC_SEARCH_COMP, m_competitions, m_strCompetition);
    // The dialog stays open.
    emit findNext();
}

void CSearchMatchDlg::OnClear()
{
    m_strPlayer.clear();
    m_strCompetition.clear();
    m_strGroup.clear();
    m_strRound.clear();
    // Copies the emptied members to the controls; the two histories are kept.
    UpdateData(false);
}

void CSearchMatchDlg::OnCancel()
{
    m_bShown = false;
    hide();
}

void CSearchMatchDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        if (UpdateData(true))
            emit findNext();
        // F3 ends here even when the texts could not be read, so the base class does not see the
        // key.
        return;
    }
    CDialog::keyPressEvent(event);
}
