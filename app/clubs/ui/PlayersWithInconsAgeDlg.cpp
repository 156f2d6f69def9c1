/*
 * Reuses the extended player list under its own layout section and retitles three of its columns.
 */
#include "clubs/ui/PlayersWithInconsAgeDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "stringids/listmatch.h"

CPlayersWithInconsAgeDlg::CPlayersWithInconsAgeDlg(QWidget* parent) : CPlayersExDlg(IDD_PO_AGE_MISFIT, nullptr, parent)
{
    m_strSection = QStringLiteral("DialogPlayersWithInconsAge");
}

bool CPlayersWithInconsAgeDlg::OnInitDialog()
{
    CPlayersExDlg::OnInitDialog();
    if (CListCtrl* list = List()) {
        // The base class call must come first, as it sets up the list; columns 0 and 2 keep their
        // titles.
        list->SetColumnHeading(1, zor::LoadString(IDS_LM_INCONS_BIRTHYEAR));
        list->SetColumnHeading(3, zor::LoadString(IDS_LM_INCONS_YOUNGER));
        list->SetColumnHeading(4, zor::LoadString(IDS_LM_INCONS_OLDER));
    }
    return true;
}
