/*
 * Shows the players an import or export left aside in a list that grows with its dialog. The
 * caller sets the pointer to the IDs or persons before the dialog is initialised; OnInitDialog
 * then builds the columns, restores their saved widths and fills the rows. Resizing moves the
 * controls and ends in FitColumnWidths, which is virtual, so the shared layout code reaches the
 * five-column version too. Closing saves the widths under the same key and column range they were
 * loaded with.
 */
#include "players/ui/PlayersDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/ListCtrl.h"
#include "stringids/playeropts.h"

#include <QScrollBar>

CPlayersDlg::CPlayersDlg(unsigned templateId, CZorDoc* doc, QWidget* parent)
    : CResizeDlg(templateId, parent), m_pDoc(doc)
{
    // Template 267 gives "DialogPlayers267", so templates sharing this class do not share a
    // section.
    m_strSection = QStringLiteral("DialogPlayers%1").arg(templateId);
}

CListCtrl* CPlayersDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_PO_PLAYERS_LIST);
}

bool CPlayersDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    // The lists of players left aside keep a minimum of their own, not their template's size.
    setMinimumSize(QSize(520, 250));
    CListCtrl* list = List();
    if (!list)
        return true;
    list->InsertColumn(0, zor::LoadString(IDS_PO_PLAYERS_COL_COMPETITION), LVCFMT_LEFT, 150);
    list->InsertColumn(1, zor::LoadString(IDS_PO_PLAYERS_COL_PLAYER), LVCFMT_LEFT, 300);
    LoadColumnWidths(list, QStringLiteral("Players"), 0, 2);
    if (m_pIDs) {
        const QList<players::PlayerListRow> rows = players::ReadPlayerListRows(m_pDoc, *m_pIDs);
        for (int i = 0; i < rows.size(); ++i) {
            const int row = list->InsertItem(i, rows[i].competition);
            list->SetItemText(row, 1, rows[i].player);
            list->SetItemData(row, quintptr(rows[i].id));
        }
    }
    FitColumnWidths();
    return true;
}

void CPlayersDlg::OnOK()
{
    if (CListCtrl* list = List())
        SaveColumnWidths(list, QStringLiteral("Players"), 0, 2);
    CResizeDlg::OnOK();
}

void CPlayersDlg::ResizeControls(int cx, int cy)
{
    QWidget* caption = GetDlgItem(IDC_PO_PLAYERS_CAPTION);
    CListCtrl* list = List();
    QWidget* ok = GetDlgItem(IDOK);
    if (!caption || !list || !ok)
        return;
    // Measured at the first layout, -1 meaning not yet. Measuring again later could pick up a gap
    // distorted by the list's minimum height of 10.
    if (m_nListGap < 0)
        m_nListGap = ok->y() - (list->y() + list->height());
    // The caption's left margin is repeated on the right: with cx 520 and the caption at x 10,
    // right is 510 and the width 500.
    const int right = cx - caption->x();
    caption->resize(std::max(10, right - caption->x()), caption->height());
    // The caption's top margin serves as the bottom margin. With cy 250, the caption at y 10 and a
    // button 25 high, OK goes to 215; a list at y 40 with a gap of 10 then gets a height of 165.
    const int top = cy - caption->y() - ok->height();
    ok->move(ok->x(), top);
    list->resize(std::max(10, caption->width()), std::max(10, top - m_nListGap - list->y()));
    FitColumnWidths();
}

void CPlayersDlg::FitColumnWidths()
{
    CListCtrl* list = List();
    // A layout can come before OnInitDialog has inserted the columns; there is nothing to fit
    // then.
    if (!list || list->GetColumnCount() < 2)
        return;
    const int client = list->viewport()->width();
    list->SetColumnWidth(1, std::max(40, client - list->GetColumnWidth(0)));
}

CPlayersExDlg::CPlayersExDlg(unsigned templateId, CZorDoc* doc, QWidget* parent) : CPlayersDlg(templateId, doc, parent)
{}

bool CPlayersExDlg::OnInitDialog()
{
    // Goes past CPlayersDlg::OnInitDialog on purpose: that one would insert its own two columns
    // ahead of these five.
    CResizeDlg::OnInitDialog();
    setMinimumSize(QSize(520, 250));
    CListCtrl* list = List();
    if (!list)
        return true;
    // The player and the competition are titled here; the subclasses title the value and limit columns.
    const QString titles[5] = {zor::LoadString(IDS_PO_PLAYERS_COL_PLAYER), QString(),
                               zor::LoadString(IDS_PO_PLAYERS_COL_COMPETITION), QString(), QString()};
    const int widths[5] = {250, 75, 120, 75, 75};
    // m_titles replaces the default titles from the left as far as it reaches: with two entries,
    // columns 2 to 4 keep theirs. Even columns are left-aligned, odd ones centred.
    for (int c = 0; c < 5; ++c)
        list->InsertColumn(c, c < m_titles.size() ? m_titles[c] : titles[c], c % 2 == 0 ? LVCFMT_LEFT : LVCFMT_CENTER,
                           widths[c]);
    LoadColumnWidths(list, QString(), 0, 5);
    if (m_pPersons) {
        int row = 0;
        for (const players::PersonInfo& p : *m_pPersons) {
            list->InsertItem(row, p.texts[0]);
            for (int c = 1; c < 5; ++c)
                list->SetItemText(row, c, p.texts[c]);
            // The item data is the index into m_pPersons here, not a database ID as in
            // CPlayersDlg.
            list->SetItemData(row, quintptr(row));
            ++row;
        }
    }
    FitColumnWidths();
    return true;
}

void CPlayersExDlg::OnOK()
{
    if (CListCtrl* list = List())
        SaveColumnWidths(list, QString(), 0, 5);
    CResizeDlg::OnOK();
}

// Abbrechen is an answer here (the import stops), not a discarded edit: the
// widths the user set are kept all the same.
void CPlayersExDlg::OnCancel()
{
    if (CListCtrl* list = List())
        SaveColumnWidths(list, QString(), 0, 5);
    CResizeDlg::OnCancel();
}

void CPlayersExDlg::ResizeControls(int cx, int cy)
{
    // The base must run first: it sets the height of OK, which is then centred together with
    // Cancel. With cx 520 and two buttons 80 wide the group is 168, so OK starts at 176 and Cancel
    // at 264.
    CPlayersDlg::ResizeControls(cx, cy);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    const int gap = 8;
    const int group = ok->width() + gap + cancel->width();
    ok->move((cx - group) / 2, ok->y());
    cancel->move(ok->x() + ok->width() + gap, ok->y());
}

void CPlayersExDlg::FitColumnWidths()
{
    CListCtrl* list = List();
    if (!list || list->GetColumnCount() < 5)
        return;
    int used = 0;
    for (int c = 0; c < 5; ++c)
        used += list->GetColumnWidth(c);
    // The player and competition columns share what is left over (or missing).
    // The list's own rectangle: its viewport is laid out only once the dialog shows.
    const QScrollBar* bar = list->verticalScrollBar();
    const int spare = list->contentsRect().width() - (bar->isVisible() ? bar->width() : 0) - used;
    // The starting widths add up to 595; in a width of 600 the spare 5 splits into 2 and 3, giving
    // 252 and 123. A negative spare shrinks both columns the same way, down to 20 at the least.
    const int half = spare / 2;
    list->SetColumnWidth(0, std::max(20, list->GetColumnWidth(0) + half));
    list->SetColumnWidth(2, std::max(20, list->GetColumnWidth(2) + spare - half));
}
