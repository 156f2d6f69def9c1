/*
 * Shows one record as a single list row and ends with the id of the button pressed. The public
 * constructor is the plain missing-record question; the protected one lets a derived question
 * bring its own template and map its own answers. OnInitDialog fills the controls and hands them
 * to m_layout, which then follows every resize and stores the placement when an answer or Cancel
 * ends the dialog.
 */
#include "document/ui/ImportControlDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"

#include <QLabel>
#include <QResizeEvent>

CImportControlDlg::CImportControlDlg(const ImportControlRequest& request, QWidget* parent)
    : CImportControlDlg(IDD_IMPORT_CONTROL, request.caption, request.fields, request.values, parent)
{
    MapAnswers({IDYES, IDNO, ImportOverwriteRequest::YesToAll, ImportOverwriteRequest::NoToAll});
}

CImportControlDlg::CImportControlDlg(unsigned templateId, unsigned caption, const QStringList& fields,
                                     const QStringList& values, QWidget* parent)
    : CDialog(templateId, parent), m_nCaption(caption), m_fields(fields), m_values(values)
{}

void CImportControlDlg::MapAnswers(std::initializer_list<int> ids)
{
    for (int id : ids)
        MapCommand(id, [this, id] {
            // The placement is stored while the dialog is still open, with its current geometry.
            m_layout.SavePlacement();
            EndDialog(id);
        });
}

void CImportControlDlg::OnCancel()
{
    m_layout.SavePlacement();
    CDialog::OnCancel();
}

void CImportControlDlg::resizeEvent(QResizeEvent* event)
{
    // A resize can arrive before OnInitDialog has started the layout; Follow then does nothing.
    CDialog::resizeEvent(event);
    m_layout.Follow(event->size());
}

bool CImportControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nCaption)
        SetDlgItemText(IDC_IMPORT_TITLE, zor::LoadString(m_nCaption));
    // The template's icon, scaled into its place.
    for (int id : {IDC_IMPORT_ICON, IDC_IMPORT_ICON2})
        if (auto* icon = GetDlgItem<QLabel>(id); icon && !icon->pixmap().isNull()) {
            // The shorter side is used so that the icon fits its label in both directions.
            const int side = qMin(icon->width(), icon->height());
            icon->setPixmap(icon->pixmap().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    if (auto* list = GetDlgItem<CListCtrl>(IDC_IMPORT_RECORD)) {
        for (int c = 0; c < m_fields.size(); ++c)
            list->InsertColumn(c, m_fields[c], LVCFMT_CENTER, MapDialogRect(QRect(0, 0, 80, 0)).width());
        if (!m_fields.isEmpty()) {
            // The row has to be inserted with its first cell before the others can be set. Missing
            // values show as empty cells, since value() returns an empty string beyond the end of
            // the list.
            list->InsertItem(0, m_values.value(0));
            for (int c = 1; c < m_fields.size(); ++c)
                list->SetItemText(0, c, m_values.value(c));
        }
    }
    // The title and the question stay centred over the whole width, the list
    // takes the rest; buttons on the right half keep to the right edge.
    using L = CImportDialogLayout;
    // Start has to precede the Keep calls, which are ignored as long as the layout has no dialog.
    m_layout.Start(this, PlacementSection(), MinimumDialogSize());
    m_layout.Keep(IDC_IMPORT_ICON, L::Fixed);
    m_layout.Keep(IDC_IMPORT_TITLE, L::GrowX);
    m_layout.Keep(IDC_IMPORT_ICON2, L::MoveX);
    m_layout.Keep(IDC_IMPORT_RECORD, L::GrowX | L::GrowY);
    m_layout.Keep(IDC_IMPORT_QUESTION, L::GrowX | L::MoveY);
    // Half the template's width, converted from dialog units to pixels. Buttons centred beyond it
    // move with the right edge; the others only move down.
    const int middle = MapDialogRect(QRect(0, 0, Template() ? Template()->cx / 2 : 0, 0)).width();
    for (int id : {IDYES, IDNO, IDCANCEL, IDC_IMPORT_NEW_ENTRY, IDC_IMPORT_YES_FIELD, IDC_IMPORT_NO_FIELD,
                   IDC_IMPORT_YES_ALL, IDC_IMPORT_NO_ALL})
        if (HasDlgItem(id))
            m_layout.Keep(id, L::MoveY | (GetDlgItem(id)->geometry().center().x() > middle ? L::MoveX : 0));
    if (QWidget* yes = GetDlgItem(IDYES))
        yes->setFocus();
    // Following the MFC convention, false says that the focus has been set here.
    return false;
}
