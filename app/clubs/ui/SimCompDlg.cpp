/*
 * Shows one missing competition above the similar ones and writes the answer into the request it
 * holds by reference. Rows and radio buttons follow each other: onRowChanged turns a selected row
 * into a radio choice, while onAddNew and onReplace turn a radio choice into a selection.
 * m_bChanging is raised while these handlers change the lists, so the signals they cause do not
 * start the handlers again. OnOK reads the answer from the selection in the similar list, not from
 * the radio buttons.
 */
#include "clubs/ui/SimCompDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "stringids/split.h"

#include <QHeaderView>

CSimCompDlg::CSimCompDlg(SimCompRequest& request, QWidget* parent)
    : CResizeDlg(IDD_XML_SIMILAR_COMP, parent), m_r(request)
{
    m_strSection = QStringLiteral("DialogSimilarComp");
    MapCommand(IDC_XI_ADD_NEW, [this] { onAddNew(); });
    MapCommand(IDC_XI_REPLACE, [this] { onReplace(); });
}

CListCtrl* CSimCompDlg::missingList() const
{
    return GetDlgItem<CListCtrl>(IDC_XI_MISSING_LIST);
}

CListCtrl* CSimCompDlg::similarList() const
{
    return GetDlgItem<CListCtrl>(IDC_XI_SIMILAR_LIST);
}

bool CSimCompDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    m_bChanging = true;
    const std::pair<unsigned, int> columns[] = {{IDS_TABLE_COMPETITIONS, 250},
                                                {IDS_SPLIT_COL_AGE_CLASS, 150},
                                                {IDS_XML_COL_POWER_CLASS, 200},
                                                {IDS_XML_COL_TTR_RANGE, 100}};
    for (CListCtrl* list : {missingList(), similarList()}) {
        for (int c = 0; c < 4; ++c)
            list->InsertColumn(c, zor::LoadString(columns[c].first), c == 3 ? LVCFMT_CENTER : LVCFMT_LEFT,
                               columns[c].second);
    }
    LoadColumnWidths(missingList(), QStringLiteral("Missing"), 0, 4);
    LoadColumnWidths(similarList(), QStringLiteral("Similar"), 0, 4);
    missingList()->InsertItem(0, m_r.missing.value(0));
    for (int c = 1; c < 4; ++c)
        missingList()->SetItemText(0, c, m_r.missing.value(c));
    // similar is a flat list with four texts per row, while similarIds has one id per row and sets
    // the row count: row 2 takes texts 8 to 11.
    for (int row = 0; row < m_r.similarIds.size(); ++row) {
        similarList()->InsertItem(row, m_r.similar.value(row * 4));
        for (int c = 1; c < 4; ++c)
            similarList()->SetItemText(row, c, m_r.similar.value(row * 4 + c));
        // The id travels as item data, from where OnOK takes it.
        similarList()->SetItemData(row, quintptr(m_r.similarIds[row]));
    }
    CheckRadioButton(IDC_XI_ADD_NEW, IDC_XI_REPLACE, IDC_XI_ADD_NEW);
    m_bChanging = false;
    // Connected after the lists are filled, so the filling does not reach onRowChanged.
    connect(missingList(), &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        // The XOR leaves the state bits that changed, so a mere move of the focus is passed over;
        // the AND then tells selected from deselected.
        if (info.uChanged && ((info.uNewState ^ info.uOldState) & LVIS_SELECTED))
            onRowChanged(true, info.iItem, info.uNewState & LVIS_SELECTED);
    });
    connect(similarList(), &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.uChanged && ((info.uNewState ^ info.uOldState) & LVIS_SELECTED))
            onRowChanged(false, info.iItem, info.uNewState & LVIS_SELECTED);
    });
    // A column resized by the user in one list is resized in the other.
    for (auto [from, to] : {std::pair{missingList(), similarList()}, std::pair{similarList(), missingList()}}) {
        connect(from->header(), &QHeaderView::sectionResized, this, [this, to](int column, int, int width) {
            // Setting the other list's width makes its header signal in turn; the flag and the
            // test for equal widths keep the change from bouncing back.
            if (m_bChanging || to->GetColumnWidth(column) == width)
                return;
            m_bChanging = true;
            to->SetColumnWidth(column, width);
            m_bChanging = false;
        });
    }
    return true;
}

void CSimCompDlg::select(CListCtrl* list, int row)
{
    // Index -1 addresses all rows, so the old selection is gone before a new row is selected.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    if (row >= 0)
        list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CSimCompDlg::onRowChanged(bool missing, int, bool selected)
{
    if (m_bChanging)
        return;
    m_bChanging = true;
    GetDlgItem(IDOK)->setEnabled(selected);
    if (selected) {
        CheckRadioButton(IDC_XI_ADD_NEW, IDC_XI_REPLACE, missing ? IDC_XI_ADD_NEW : IDC_XI_REPLACE);
        // Only one of the two lists may hold a selection. The raised flag keeps the deselection
        // sent from here from disabling OK again.
        select(missing ? similarList() : missingList(), -1);
    }
    m_bChanging = false;
}

void CSimCompDlg::onAddNew()
{
    m_bChanging = true;
    select(similarList(), -1);
    // The missing list has just row 0, so the choice is complete and OK is enabled directly;
    // onRowChanged does nothing while the flag is up.
    select(missingList(), 0);
    GetDlgItem(IDOK)->setEnabled(true);
    m_bChanging = false;
}

void CSimCompDlg::onReplace()
{
    m_bChanging = true;
    select(missingList(), -1);
    // A lone similar competition is selected at once. With several, OK goes off until the user
    // picks one, unless a row is already selected.
    if (similarList()->GetItemCount() == 1) {
        select(similarList(), 0);
        GetDlgItem(IDOK)->setEnabled(true);
    } else if (similarList()->GetSelectedCount() == 0) {
        GetDlgItem(IDOK)->setEnabled(false);
    }
    m_bChanging = false;
}

void CSimCompDlg::ResizeControls(int cx, int cy)
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* addNew = GetDlgItem(IDC_XI_ADD_NEW);
    QWidget* replace = GetDlgItem(IDC_XI_REPLACE);
    QWidget* icon = GetDlgItem(IDC_XI_SIMILAR_ICON);
    CListCtrl* similar = similarList();
    if (!ok || !cancel || !similar)
        return;
    // Measured once, before the first move, while the controls still stand as the template placed
    // them; -1 means not yet measured.
    if (m_nButtonGap < 0)
        m_nButtonGap = ok->y() - addNew->y();
    const int margin = missingList()->x();
    const int width = std::max(10, cx - 2 * margin);
    for (int id : {IDC_XI_MISSING_TEXT, IDC_XI_SIMILAR_TEXT, IDC_XI_MISSING_LIST, IDC_XI_SIMILAR_LIST}) {
        QWidget* w = GetDlgItem(id);
        w->resize(width, w->height());
    }
    // OK and Abbrechen centred together at the bottom, their gap kept.
    const int gap = cancel->x() - (ok->x() + ok->width());
    const int pair = ok->width() + gap + cancel->width();
    const int top = cy - margin - ok->height();
    ok->move((cx - pair) / 2, top);
    cancel->move(ok->x() + ok->width() + gap, top);
    // One shift for all three keeps their spacing: with top 400, a gap of 60 and addNew at 300,
    // each moves down by 40.
    const int shift = (top - m_nButtonGap) - addNew->y();
    for (QWidget* w : {addNew, replace, icon})
        w->move(w->x(), w->y() + shift);
    icon->move(cx - margin - icon->width(), icon->y());
    // Takes the height left above the radio buttons, so it has to follow their move.
    similar->resize(width, std::max(10, addNew->y() - margin / 2 - similar->y()));
}

void CSimCompDlg::OnOK()
{
    // 0 means add as new, and stays when no similar row is selected.
    m_r.chosen = 0;
    for (int row = 0; row < similarList()->GetItemCount(); ++row)
        if (similarList()->GetItemState(row, LVIS_SELECTED))
            m_r.chosen = int(similarList()->GetItemData(row));
    SaveColumnWidths(missingList(), QStringLiteral("Missing"), 0, 4);
    SaveColumnWidths(similarList(), QStringLiteral("Similar"), 0, 4);
    CResizeDlg::OnOK();
}
