/*
 * Asks for the federation, region and district of one club, each choice filling the next box:
 * onFederation loads the regions, onRegion the districts, with m_params supplying the names. If
 * the request already carries a region, m_bPreset makes the two lower boxes mere displays of the
 * given values. OnOK passes all three through Finish and writes the outcome into the caller's
 * request.
 */
#include "clubs/ui/ClubParamsDlg.h"
#include "ResourceIds.h"

#include "document/DocServices.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "ui/DialogBuilder.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/clubs.h"
#include "stringids/common.h"

#include <QComboBox>
#include <QLabel>

CClubParamsDlg::CClubParamsDlg(ClubParamRequest& request, CZorDoc* doc, QWidget* parent)
    : CDialog(IDD_PD_CLUB_PARAM, parent), m_r(request), m_params(doc, m_federations),
      m_bMini(doc && doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
{
    MapNotify(IDC_PD_FEDERATION, CBN_SELCHANGE, [this] { onFederation(); });
    MapNotify(IDC_PD_REGION, CBN_SELCHANGE, [this] { onRegion(); });
}

bool CClubParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_NAME, m_r.name);
    if (m_bMini) {
        // A place: "Ortsparameter", "Ortsname:" (the label stands just before the name).
        setWindowTitle(windowTitle().replace(zor::LoadString(IDS_TABLE_CLUBS), zor::LoadString(IDS_CV_TOWN)));
        const qsizetype at = Controls().indexOf(GetDlgItem(IDC_PD_NAME));
        if (auto* label = at > 0 ? qobject_cast<QLabel*>(Controls().at(at - 1)) : nullptr)
            label->setText(zor::LoadString(IDS_CV_TOWN_NAME) + QLatin1Char(':'));
    }
    // Region and district from the caller's club list: only the federation is asked.
    m_bPreset = !m_r.region.isEmpty();
    m_strRegion = m_r.region;
    m_strDistrict = m_r.district;
    auto* federations = GetDlgItem<QComboBox>(IDC_PD_FEDERATION);
    federations->addItems(m_params.Federations());
    // The box lists full names, so the request's federation is translated first. Without a match
    // nothing is selected, and region and district stay disabled until the user chooses.
    federations->setCurrentIndex(federations->findText(m_params.FullName(m_r.federation)));
    for (int id : {IDC_PD_REGION, IDC_PD_DISTRICT})
        GetDlgItem(id)->setEnabled(false);
    if (federations->currentIndex() >= 0)
        onFederation();
    federations->setFocus();
    // False because the focus was set by hand; true would let the dialog place it itself.
    return false;
}

void CClubParamsDlg::onFederation()
{
    const QString federation = GetDlgItemText(IDC_PD_FEDERATION);
    // Must come first: Regions and HasDistricts take no federation and answer for the one chosen
    // here.
    m_params.ChooseFederation(federation);
    auto* regions = GetDlgItem<QComboBox>(IDC_PD_REGION);
    auto* districts = GetDlgItem<QComboBox>(IDC_PD_DISTRICT);
    const QStringList names = m_params.Regions();
    if (!names.isEmpty()) {
        regions->clear();
        regions->addItems(names);
        if (m_bPreset) {
            regions->setCurrentIndex(regions->findText(m_strRegion));
            // Called directly so that the given district is filled in as well.
            onRegion();
        } else {
            regions->setEnabled(true);
        }
    }
    if (!m_bPreset && federation != m_strCurrentFederation) {
        m_strCurrentFederation = federation;
        // QComboBox selects the first entry when an empty box is filled. Index -1 undoes that, so
        // a new federation starts with no region, and the district stays closed until one is
        // picked.
        regions->setCurrentIndex(-1);
        districts->setEnabled(false);
        districts->setCurrentIndex(-1);
    }
    districts->setVisible(m_params.HasDistricts());
    // Its label ("Kreis:") stands just before it in the template.
    const qsizetype at = Controls().indexOf(districts);
    // The position test covers both a box that isn't found (-1) and one with nothing before it
    // (0).
    if (!m_bPreset && at > 0)
        Controls().at(at - 1)->setVisible(m_params.HasDistricts());
}

void CClubParamsDlg::onRegion()
{
    const QString region = GetDlgItemText(IDC_PD_REGION);
    auto* districts = GetDlgItem<QComboBox>(IDC_PD_DISTRICT);
    if (m_params.HasDistricts()) {
        districts->clear();
        districts->addItems(m_params.Districts(region));
        if (m_bPreset)
            districts->setCurrentIndex(districts->findText(m_strDistrict));
        else
            districts->setEnabled(true);
    }
    // As with the regions, a newly chosen region starts with no district instead of the first one
    // filled in.
    if (!m_bPreset && region != m_strCurrentRegion) {
        m_strCurrentRegion = region;
        districts->setCurrentIndex(-1);
    }
}

void CClubParamsDlg::OnOK()
{
    // A box without a selection counts as an empty string.
    auto text = [this](int id) {
        auto* box = GetDlgItem<QComboBox>(id);
        return box && box->currentIndex() >= 0 ? box->currentText() : QString();
    };
    // Given region and district stay as the caller's list has them.
    const QString region = m_bPreset ? m_strRegion : text(IDC_PD_REGION);
    // Read from the stored strings and not the boxes, because a given name that findText didn't
    // find shows as no selection and would come back empty.
    const QString district = m_bPreset ? m_strDistrict : text(IDC_PD_DISTRICT);
    const zor::clubs::ClubParamResult r = m_params.Finish(text(IDC_PD_FEDERATION), region, district);
    m_r.federation = r.federation;
    m_r.region = r.region;
    m_r.district = r.district;
    EndDialog(IDOK);
}

namespace zor::clubs {

void RegisterClubParamsDialog(zor::QtUiPort& port)
{
    // The dialog holds r by reference and lives only for this call; the caller reads the answer
    // from r and the outcome from DoModal's result.
    port.RegisterDialog<ClubParamRequest>([](ClubParamRequest& r) {
        CClubParamsDlg dlg(r, CZorDoc::GetActive(), AfxGetMainWnd());
        return dlg.DoModal();
    });
}

}  // namespace zor::clubs
