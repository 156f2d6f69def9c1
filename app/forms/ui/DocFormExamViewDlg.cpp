/*
 * Lets the user pick a finished competition and one of its entries as the example shown in a
 * certificate form. A request reaching the UI port opens the dialog with the request's present
 * choice, the two boxes are filled from the document, and a pick in the first box refills the
 * second. The request is changed only when the dialog ends with OK.
 */
#include "forms/ui/DocFormExamViewDlg.h"

#include "forms/certs/CertificateExampleLists.h"
#include "forms/certs/DocFormExampleRequest.h"

#include "ResourceIds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/certform.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QComboBox>

using zor::forms::CCertificateExampleLists;
using zor::forms::ExampleItem;

namespace {

void FillExampleBox(QComboBox* box, const QList<ExampleItem>& items)
{
    box->clear();
    for (const ExampleItem& item : items)
        box->addItem(item.text, QVariant::fromValue(item.id));
    // Qt makes the first item added to an empty box current, so the selection is taken away again
    // until a stored key or the user sets one.
    box->setCurrentIndex(-1);
}

}  // namespace

CDocFormExamViewDlg::CDocFormExamViewDlg(CZorDocument* doc, int selection, QWidget* parent)
    : CExampleViewDlg(IDD_DOCFORM_EXAMPLE, parent), m_pDoc(doc), m_nSelection(selection)
{}

bool CDocFormExamViewDlg::OnInitDialog()
{
    const bool done = CExampleViewDlg::OnInitDialog();
    if (m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        SetDlgItemText(IDC_EXV_SECOND_LABEL, zor::LoadString(IDS_CF_PLACED_TEAM));
    return done;
}

void CDocFormExamViewDlg::FillLists()
{
    if (!m_pDoc)
        return;
    CCertificateExampleLists lists(*m_pDoc);
    FillExampleBox(FirstList(), lists.FinishedCompetitions(m_nSelection));
    SelectItem(FirstList(), m_choice.firstKey);
    // The chosen entry's competition, when it is offered, with all its entries.
    const long compId = lists.CompetitionOf(m_choice.secondKey);
    // An entry whose competition the first box does not offer leaves the second box alone, so no
    // entries appear under a foreign competition. Otherwise the entry's competition replaces the
    // selection made from firstKey.
    if (compId > 0 && FirstList()->findData(QVariant::fromValue(compId)) >= 0) {
        SelectItem(FirstList(), compId);
        FillExampleBox(SecondList(), lists.Entries(compId, false));
        SelectItem(SecondList(), m_choice.secondKey);
    }
}

void CDocFormExamViewDlg::OnFirstChosen()
{
    if (!m_pDoc)
        return;
    // With nothing selected the data is an invalid QVariant, which converts to 0.
    const long compId = FirstList()->currentData().toLongLong();
    FillExampleBox(SecondList(), CCertificateExampleLists(*m_pDoc).Entries(compId, true));
}

namespace zor::forms {

void RegisterDocFormExampleDialog(zor::QtUiPort& port)
{
    port.RegisterDialog<DocFormExampleRequest>([](DocFormExampleRequest& r) {
        CDocFormExamViewDlg dlg(r.doc, r.selection, AfxGetMainWnd());
        // The choice must be in place before DoModal, because FillLists selects by its keys.
        dlg.m_choice = r.Choice();
        dlg.m_pTarget = r.target;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            r.showMode = dlg.m_choice.showMode;
            r.valueSource = dlg.m_choice.valueSource;
            r.firstKey = dlg.m_choice.firstKey;
            r.secondKey = dlg.m_choice.secondKey;
        }
        return result;
    });
}

}  // namespace zor::forms
