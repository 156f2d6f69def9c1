#include "document/ui/ImportControlDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/ListCtrl.h"

CImportControlDlg::CImportControlDlg(const ImportControlRequest& request, QWidget* parent)
    : CImportControlDlg(IDD_IMPORT_CONTROL, request.caption, request.fields, request.values, parent)
{
    MapAnswers({IDYES, IDNO, ImportOverwriteRequest::YesToAll, ImportOverwriteRequest::NoToAll});
}

CImportControlDlg::CImportControlDlg(unsigned templateId, unsigned caption, const QStringList& fields,
                                     const QStringList& values, QWidget* parent)
    : CDialog(templateId, parent), m_nCaption(caption), m_fields(fields), m_values(values)
{
}

void CImportControlDlg::MapAnswers(std::initializer_list<int> ids)
{
    for (int id : ids)
        MapCommand(id, [this, id] { EndDialog(id); });
}

bool CImportControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nCaption)
        SetDlgItemText(IDC_IMPORT_TITLE, zor::LoadString(m_nCaption));
    if (auto* list = GetDlgItem<CListCtrl>(IDC_IMPORT_RECORD)) {
        for (int c = 0; c < m_fields.size(); ++c)
            list->InsertColumn(c, m_fields[c], LVCFMT_CENTER, MapDialogRect(QRect(0, 0, 80, 0)).width());
        if (!m_fields.isEmpty()) {
            list->InsertItem(0, m_values.value(0));
            for (int c = 1; c < m_fields.size(); ++c)
                list->SetItemText(0, c, m_values.value(c));
        }
    }
    if (QWidget* yes = GetDlgItem(IDYES))
        yes->setFocus();
    return false;
}
