/*
 * Lets the user mark competitions of an import file and writes the marked line numbers back into
 * the caller's request. A line's number is its index in the request's texts, so the list must keep
 * their order. The buttons and the initial selection all go through choose, which replaces the
 * whole selection.
 */
#include "clubs/ui/XmlImportCompDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "stringids/common.h"

#include <QListWidget>

CXmlImportCompDlg::CXmlImportCompDlg(XmlImportCompRequest& request, QWidget* parent)
    : CDialog(IDD_XML_IMPORT_COMPS, parent), m_r(request)
{
    MapCommand(IDC_XI_COMPS_ALL, [this] { choose([](int) { return true; }); });
    const std::pair<int, unsigned> typeButtons[] = {
        {IDC_XI_COMPS_SINGLES, IDS_SINGLES}, {IDC_XI_COMPS_DOUBLES, IDS_DOUBLES}, {IDC_XI_COMPS_MIXED, IDS_MIXED}};
    for (const auto& [button, word] : typeButtons) {
        // The word is captured by value because the handler runs long after this loop.
        MapCommand(button, [this, word] {
            const QString text = zor::LoadString(word);
            // The type is recognised by its word in the line's text.
            choose([this, text](int line) { return m_r.texts.value(line).contains(text); });
        });
    }
    MapCommand(IDC_XI_COMPS_EXISTING, [this] { choose([this](int line) { return m_r.existing.contains(line); }); });
}

QListWidget* CXmlImportCompDlg::list() const
{
    return GetDlgItem<QListWidget>(IDC_XI_COMPS);
}

bool CXmlImportCompDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    list()->addItems(m_r.texts);
    for (int id : {IDC_XI_COMPS_SINGLES, IDC_XI_COMPS_DOUBLES, IDC_XI_COMPS_MIXED})
        GetDlgItem(id)->setEnabled(m_r.typeButtons);
    GetDlgItem(IDC_XI_COMPS_EXISTING)->setEnabled(m_r.hasCompetitions);
    // Starts with the tournament's own competitions marked, as the button for existing ones would
    // do.
    choose([this](int line) { return m_r.existing.contains(line); });
    return true;
}

void CXmlImportCompDlg::choose(const std::function<bool(int line)>& pick)
{
    QListWidget* l = list();
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(pick(i));
}

void CXmlImportCompDlg::OnOK()
{
    // Cleared first so that lines from an earlier run don't stay in the request.
    m_r.chosen.clear();
    QListWidget* l = list();
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            m_r.chosen << i;
    CDialog::OnOK();
}
