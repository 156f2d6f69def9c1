/*
 * Edits the abbreviations of competitions together with the font choice and two colours of the
 * time plan. Load copies a request into the controls, and OnApply gathers the controls back into
 * that copy and passes it to the handler. Resetting or picking a colour changes only what the
 * window holds until Apply is pressed.
 */
#include "timeplan/ui/LegendDlg.h"

#include "ResourceIds.h"
#include "stringids/common.h"
#include "stringids/timeplan.h"

#include "foundation/controls/ColorStaticRect.h"
#include "foundation/controls/CtrlElem.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "print/CanvasColour.h"

#include <QColorDialog>
#include <QEvent>

using zor::timeplan::LegendRequest;

namespace {

// Colour references as stored: red | green << 8 | blue << 16.
constexpr int kLegendDefaultMark = 0x00FF00;   // green
constexpr int kLegendDefaultBlock = 0x0000FF;  // red

}  // namespace

CLegendDlg::CLegendDlg(ApplyHandler onApply, QWidget* parent)
    : CDialog(IDD_TP_LEGEND, parent), m_onApply(std::move(onApply))
{
    m_list.SetListener(this);
    MapCommand(IDC_TP_LEGEND_APPLY, [this] { OnApply(); });
    MapCommand(IDC_TP_LEGEND_RESET, [this] { OnInitialise(); });
}

bool CLegendDlg::OnInitDialog()
{
    SubclassDlgItem(IDC_TP_LEGEND_LIST, &m_list);
    // The order matters: m_rects[0] is the mark colour and m_rects[1] the block colour in
    // showValues and OnApply too.
    const int ids[2] = {IDC_TP_MARK_COLOUR, IDC_TP_BLOCK_COLOUR};
    for (int i = 0; i < 2; ++i) {
        m_rects[i] = new CColorStaticRect(this);
        SubclassDlgItem(ids[i], m_rects[i]);
        m_rects[i]->installEventFilter(this);
        m_rects[i]->setCursor(Qt::PointingHandCursor);
    }
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, zor::LoadString(IDS_TP_ABBREVIATION), LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, zor::LoadString(IDS_TABLE_COMPETITIONS), LVCFMT_LEFT, 280);
    m_list.SetEditStyle(true);
    m_list.SetEditType(0, EDIT_TEXT);
    m_list.SetEditType(1, EDIT_READONLY_TEXT);
    return true;
}

// An open cell editor is closed first, as its row is about to be deleted. The IDs decide the
// number of rows; a missing abbreviation or name shows as empty, because value(i) does not fail
// beyond the end.
void CLegendDlg::Load(const LegendRequest& request)
{
    m_request = request;
    if (m_list.IsEditing())
        m_list.DeleteEditCtrls(false);
    m_list.DeleteAllItems();
    for (int i = 0; i < m_request.ids.size(); ++i) {
        const int row = m_list.InsertItem(i, m_request.abbreviations.value(i));
        m_list.SetItemText(row, 1, m_request.names.value(i));
        m_list.SetItemID(row, m_request.ids.at(i));
    }
    showValues();
}

void CLegendDlg::showValues()
{
    CheckRadioButton(IDC_TP_FONT_NORMAL, IDC_TP_FONT_NARROW,
                     m_request.smallFont ? IDC_TP_FONT_NARROW : IDC_TP_FONT_NORMAL);
    m_rects[0]->SetFillColor(zor::canvas::ToQColor(zor::canvas::Colour(m_request.markColour)));
    m_rects[1]->SetFillColor(zor::canvas::ToQColor(zor::canvas::Colour(m_request.blockColour)));
}

int CLegendDlg::OnEndLabelEdit(CRepListCtrl*, int, quintptr, QString& text)
{
    QStringList cells = text.split(QLatin1Char('\t'));
    // The text holds the row's cells joined by tabs in display order, so the abbreviation is found
    // through the column order. With the columns swapped to 1, 0 it is the second cell.
    const int pos = int(m_list.GetColumnOrderArray().indexOf(0));
    if (pos >= 0 && pos < cells.size())
        cells[pos] = cells[pos].trimmed().left(zor::timeplan::kMaxAbbreviation);
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

// An open edit is taken over first, and if that fails nothing is applied. Abbreviations are
// collected in row order, which ties them to the IDs by index. They are trimmed and cut again
// because texts set by Load or OnInitialise never passed through OnEndLabelEdit.
void CLegendDlg::OnApply()
{
    if (m_list.IsEditing() && !m_list.UpdateItem())
        return;
    m_request.abbreviations.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_request.abbreviations << m_list.GetItemText(row, 0).trimmed().left(zor::timeplan::kMaxAbbreviation);
    m_request.smallFont = GetCheckedRadioButton(IDC_TP_FONT_NORMAL, IDC_TP_FONT_NARROW) == IDC_TP_FONT_NARROW ? 1 : 0;
    m_request.markColour = int(zor::canvas::FromQColor(m_rects[0]->GetFillColor()));
    m_request.blockColour = int(zor::canvas::FromQColor(m_rects[1]->GetFillColor()));
    if (m_onApply)
        m_onApply(m_request);
}

// Puts back the made abbreviations, the narrow font and the default colours without calling the
// handler. Rows beyond the end of made keep their text.
void CLegendDlg::OnInitialise()
{
    if (m_list.IsEditing())
        m_list.DeleteEditCtrls(false);
    for (int row = 0; row < m_list.GetItemCount() && row < m_request.made.size(); ++row)
        m_list.SetItemText(row, 0, m_request.made.at(row));
    m_request.smallFont = 1;
    m_request.markColour = kLegendDefaultMark;
    m_request.blockColour = kLegendDefaultBlock;
    showValues();
}

// A released mouse button on a colour field opens the colour dialog, and the event goes no
// further. Cancelling gives an invalid colour, which leaves the field as it was; a chosen one is
// held by the field until OnApply reads it.
bool CLegendDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (CColorStaticRect* rect : m_rects)
            if (rect && watched == rect) {
                const QColor chosen = QColorDialog::getColor(rect->GetFillColor(), this);
                if (chosen.isValid())
                    rect->SetFillColor(chosen);
                return true;
            }
    return CDialog::eventFilter(watched, event);
}
