/*
 * Lets the user choose competitions for an XML file and whether it serves to import or to delete
 * results. All competitions start selected; the buttons replace that selection, and OnOK writes
 * the chosen ids and the purpose into the request.
 */
#include "document/ui/XmlExportCompDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "stringids/common.h"

#include <QListWidget>

CXmlExportCompDlg::CXmlExportCompDlg(XmlExportCompRequest& request, QWidget* parent)
    : CDialog(IDD_XML_EXPORT_COMP, parent), m_r(request)
{
    MapCommand(IDC_XML_EXPORT_ALL, [this] { List()->selectAll(); });
    MapCommand(IDC_XML_EXPORT_SINGLES, [this] { SelectByText(IDS_SINGLES); });
    MapCommand(IDC_XML_EXPORT_DOUBLES, [this] { SelectByText(IDS_DOUBLES); });
    MapCommand(IDC_XML_EXPORT_MIXED, [this] { SelectByText(IDS_MIXED); });
}

QListWidget* CXmlExportCompDlg::List() const
{
    return GetDlgItem<QListWidget>(IDC_XML_EXPORT_COMPS);
}

bool CXmlExportCompDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QListWidget* list = List();
    list->addItems(m_r.compTexts);
    list->selectAll();
    GetDlgItem(IDC_XML_EXPORT_DELETE)->setEnabled(m_r.offerDelete);
    // A mini championship (the file that offers deleting) has no singles, doubles or mixed to pick.
    for (int id : {IDC_XML_EXPORT_SINGLES, IDC_XML_EXPORT_DOUBLES, IDC_XML_EXPORT_MIXED})
        GetDlgItem(id)->setEnabled(!m_r.offerDelete);
    // A request to delete counts only where deleting is offered; otherwise the choice falls back
    // to results.
    const bool remove = m_r.offerDelete && m_r.purpose == XmlExportCompRequest::DeleteResults;
    CheckRadioButton(IDC_XML_EXPORT_RESULTS, IDC_XML_EXPORT_DELETE,
                     remove ? IDC_XML_EXPORT_DELETE : IDC_XML_EXPORT_RESULTS);
    return true;
}

void CXmlExportCompDlg::SelectByText(unsigned stringId)
{
    const QString text = zor::LoadString(stringId);
    QListWidget* list = List();
    // Each line is set or cleared, so the former selection is replaced, not extended. The match is
    // a substring search for the localised word in the displayed text.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(list->item(i)->text().contains(text));
}

void CXmlExportCompDlg::OnOK()
{
    QListWidget* list = List();
    m_r.ids.clear();
    // Line i stands for compIds[i], so texts and ids must have the same order; the second bound
    // ignores lines that have no id.
    for (int i = 0; i < list->count() && i < m_r.compIds.size(); ++i) {
        if (list->item(i)->isSelected())
            m_r.ids << m_r.compIds[i];
    }
    // Nothing chosen is a choice too: the file then holds no competition.
    m_r.purpose = m_r.offerDelete && IsDlgButtonChecked(IDC_XML_EXPORT_DELETE) ? XmlExportCompRequest::DeleteResults
                                                                               : XmlExportCompRequest::ImportResults;
    EndDialog(IDOK);
}
