#include "forms/ui/EntryFeeExamViewDlg.h"
#include "ResourceIds.h"

#include "forms/ReceiptExampleLists.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "printing/receipts/ReceiptVars.h"
#include "stringids/common.h"
#include "stringids/players.h"
#include "stringids/receipts.h"

#include <QComboBox>

namespace zor::forms {

CEntryFeeExamViewDlg::CEntryFeeExamViewDlg(QWidget* parent, CZorDoc* doc, bool club, ApplyChoice apply)
    : CExampleChoiceDlg(IDD_RECEIPT_EXAMPLE, parent), m_doc(doc), m_bClub(club), m_apply(std::move(apply))
{}

void CEntryFeeExamViewDlg::Apply()
{
    if (m_apply)
        m_apply(m_nShowMode == 0, m_nValueSource, m_nFirstKey, m_nSecondKey);
}

bool CEntryFeeExamViewDlg::OnInitDialog()
{
    CZorDoc* doc = m_doc;
    const bool team = doc && doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    if (m_bClub) {
        SetDlgItemText(IDC_EXV_SECOND_LABEL, LoadString(IDS_TABLE_CLUBS) + QLatin1Char(':'));
        SetDlgItemText(IDC_EXV_FROM_DATA, LoadString(IDS_RV_FROM_CLUBS));
        FirstList()->addItem(LoadString(IDS_PV_ALL_CLASSES), int(zor::printing::kAllClasses));
    } else if (team) {
        SetDlgItemText(IDC_EXV_SECOND_LABEL, LoadString(IDS_TEAM) + QLatin1Char(':'));
        SetDlgItemText(IDC_EXV_FROM_DATA, LoadString(IDS_RV_FROM_TEAMS));
    }
    if (doc) {
        for (const ReceiptExampleItem& item : ReceiptExampleClasses(*doc))
            FirstList()->addItem(item.second, int(item.first));
        // A single receipt's class is the chosen person's or team's.
        const long classId = m_bClub ? m_nFirstKey : ReceiptExampleClassOf(*doc, m_nSecondKey);
        SelectData(FirstList(), classId);
        if (FirstList()->currentIndex() >= 0) {
            fillSecond(classId);
            SelectData(SecondList(), m_nSecondKey);
        }
    }
    return CExampleChoiceDlg::OnInitDialog();
}

void CEntryFeeExamViewDlg::OnFirstChosen()
{
    fillSecond(FirstList()->currentData().toInt());
}

void CEntryFeeExamViewDlg::fillSecond(long classId)
{
    QComboBox* second = SecondList();
    second->clear();
    CZorDoc* doc = m_doc;
    if (!doc)
        return;
    const QList<ReceiptExampleItem> items =
        m_bClub ? ReceiptExampleClubs(*doc, classId) : ReceiptExampleParticipants(*doc, classId);
    for (const ReceiptExampleItem& item : items)
        second->addItem(item.second, int(item.first));
    second->setCurrentIndex(-1);
}

}  // namespace zor::forms
