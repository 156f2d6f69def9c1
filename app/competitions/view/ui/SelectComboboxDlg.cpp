#include "competitions/view/ui/SelectComboboxDlg.h"
#include "ResourceIds.h"

#include "competitions/view/SelectComboboxRequest.h"

#include "ui/ListHelpers.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QComboBox>

CSelectComboboxDlg::CSelectComboboxDlg(unsigned templateId, const QStringList& items, QWidget* parent)
    : CEnterParamDlg(templateId, parent), m_items(items)
{}

bool CSelectComboboxDlg::OnInitDialog()
{
    const bool focus = CEnterParamDlg::OnInitDialog();
    // At the position asked for (the mouse's, unless the caller gave one) with its own size, as it falls.
    move(m_ptCursor);
    if (auto* box = GetDlgItem<QComboBox>(IDC_PD_COMBO)) {
        box->clear();
        // A template with CBS_SORT sorts its entries; the others keep the caller's order.
        for (const QString& item : m_items)
            zor::AddString(box, item);
        // The template may sort the entries: find the preset by its whole text in any letter case.
        box->setCurrentIndex(box->findText(m_strText, Qt::MatchFixedString));
        // OK needs an entry chosen.
        const auto enableOk = [this, box] {
            if (QWidget* ok = GetDlgItem(IDOK))
                ok->setEnabled(box->currentIndex() >= 0);
        };
        enableOk();
        connect(box, &QComboBox::currentIndexChanged, this, enableOk);
    }
    return focus;
}

void CSelectComboboxDlg::OnOK()
{
    auto* box = GetDlgItem<QComboBox>(IDC_PD_COMBO);
    // Nothing chosen is no answer.
    if (!box || box->currentIndex() < 0)
        return;
    m_strText = box->currentText();
    EndDialog(IDOK);
}

void RegisterSelectComboboxDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<SelectComboboxRequest>([](SelectComboboxRequest& r) {
        CSelectComboboxDlg dlg(unsigned(r.templateId), r.items, AfxGetMainWnd());
        dlg.m_strText = r.text;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.text = dlg.m_strText;
        return result;
    });
}
