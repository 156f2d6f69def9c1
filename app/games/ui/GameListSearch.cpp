/*
 * Runs the search of a game list: a dialog that stays open supplies the texts, and OnFindNext
 * selects the next row that matches them. The starting point is m_nCurrentRow, which follows both
 * the user's selection and the last hit, so repeated searches walk down the list. The dialog is
 * made at the first search and reused until this object or its parent window goes.
 */
#include "games/ui/GameListSearch.h"
#include "ResourceIds.h"

#include "games/GameListCommandIds.h"
#include "games/GameColumns.h"
#include "games/ui/GameListHost.h"
#include "kit/ColumnModel.h"

#include "docview/CmdUI.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/games.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

CGameListSearch::CGameListSearch(IGameListHost& host) : m_host(host)
{
    // Only a selection of exactly one row moves the starting point; extending a selection to
    // several rows leaves it where it was.
    connect(host.List(), &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if ((info.uNewState & LVIS_SELECTED) && m_host.List()->GetSelectedCount() == 1)
            m_nCurrentRow = info.iItem;
    });
}

CGameListSearch::~CGameListSearch()
{
    // The dialog's parent is the top-level window, not this object, so it has to be deleted here.
    // If that window has already destroyed it, the QPointer is null and the delete does nothing.
    delete m_searchDlg.data();
}

void CGameListSearch::MapCommands(const zor::kit::CommandMap& map)
{
    map.command(gamecmd::Search, [this] { OnSearch(); });
    map.command(ID_GL_FIND_NEXT, [this] { OnFindNext(); });
    map.update(ID_GL_FIND_NEXT, [this](CCmdUI* ui) { ui->Enable(!m_searchDlg.isNull()); });
}

void CGameListSearch::HideDialog()
{
    if (m_searchDlg)
        m_searchDlg->hide();
}

void CGameListSearch::ShowDialog()
{
    if (m_searchDlg && m_searchDlg->m_bShown)
        m_searchDlg->show();
}

void CGameListSearch::OnSearch()
{
    if (!m_searchDlg) {
        m_searchDlg = new CSearchMatchDlg(m_host.Window().window());
        // The tournament kind is set before Create builds the dialog.
        m_searchDlg->m_nTourneyKind = m_host.IsTeam() ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        m_searchDlg->Create();
        connect(m_searchDlg.data(), &CSearchMatchDlg::findNext, this, [this] {
            SetSearchTexts(m_searchDlg->Texts());
            OnFindNext();
        });
    }
    static const unsigned captions[gamelist::kListKinds] = {IDS_GL_SEARCH_CALLABLE, IDS_GL_SEARCH_CURRENT,
                                                            IDS_GL_SEARCH_FINISHED};
    m_searchDlg->setWindowTitle(zor::LoadString(captions[m_host.Kind()]));
    m_searchDlg->Show();
}

void CGameListSearch::OnFindNext()
{
    using namespace gamelist;
    // While the dialog exists, its current texts replace those given by SetSearchTexts, also when
    // F3 is used without its button.
    if (m_searchDlg)
        m_searchTexts = m_searchDlg->Texts();
    CRepListCtrl* list = m_host.List();
    auto cellsOf = [this, list](int row) {
        // A hidden column is looked for at the position it would have.
        auto at = [this, list, row](int column) {
            return list->GetItemText(row, m_host.ListColumns().VisiblePos(column));
        };
        return SearchCells{at(ColSide1), at(ColSide2), at(ColCompetition), at(ColGroup), at(ColRound)};
    };
    const int found = FindNextRow(m_nCurrentRow, list->GetItemCount(), cellsOf, m_searchTexts);
    if (found < 0) {
        AfxMessageBox(IDS_GL_SEARCH_DONE, MB_OK | MB_ICONINFORMATION);
        // The next search starts from the top again, since the row after -1 is row 0.
        m_nCurrentRow = -1;
        return;
    }
    // Any earlier selection is cleared first, so the hit is the only selected row and commands on
    // the selection act on it alone.
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->Geometry().EnsureVisible(found, false);
    m_nCurrentRow = found;
}
