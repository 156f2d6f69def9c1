/*
 * Reuses the players dialog under its own template and settings section, and relabels three of its
 * columns once the base class has initialised.
 */
#include "clubs/ui/PlayersWithInconsTTRDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "stringids/choosers.h"
#include "stringids/drawfields.h"

CPlayersWithInconsTTRDlg::CPlayersWithInconsTTRDlg(QWidget* parent) : CPlayersExDlg(IDD_PO_TTR_MISFIT, nullptr, parent)
{
    m_strSection = QStringLiteral("DialogPlayersWithInconsTTR");
}

bool CPlayersWithInconsTTRDlg::OnInitDialog()
{
    CPlayersExDlg::OnInitDialog();
    // Columns 0 and 2 keep the headings the base gave them.
    if (CListCtrl* list = List()) {
        list->SetColumnHeading(1, zor::LoadString(IDS_DRAWCOL_TTR));
        list->SetColumnHeading(3, zor::LoadString(IDS_TTR_MIN_COLUMN));
        list->SetColumnHeading(4, zor::LoadString(IDS_TTR_MAX_COLUMN));
    }
    return true;
}
