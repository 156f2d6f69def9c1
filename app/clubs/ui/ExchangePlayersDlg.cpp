/*
 * Fills the inherited player list from two parallel string lists, competition in the first column
 * and player in the second.
 */
#include "clubs/ui/ExchangePlayersDlg.h"

#include "ui/ListCtrl.h"

#include <QTimer>

CExchangePlayersDlg::CExchangePlayersDlg(unsigned templateId, const QString& section, const QStringList& competitions,
                                         const QStringList& players, QWidget* parent)
    : CPlayersDlg(templateId, nullptr, parent), m_competitions(competitions), m_players(players)
{
    m_strSection = section;
}

bool CExchangePlayersDlg::OnInitDialog()
{
    CPlayersDlg::OnInitDialog();
    CListCtrl* list = List();
    for (int i = 0; i < m_players.size(); ++i) {
        // The player list sets the row count; value() yields an empty text where the competition
        // list is shorter.
        const int row = list->InsertItem(i, m_competitions.value(i));
        list->SetItemText(row, 1, m_players[i]);
    }
    FitColumnWidths();
    // Once shown the list has its real width (a stored placement may make it larger).
    QTimer::singleShot(0, this, [this] { FitColumnWidths(); });
    return true;
}
