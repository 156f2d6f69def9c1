#include "players/ui/FilterDlg.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace players::filter;

namespace {

constexpr int kClubBox = 1679, kClubList = 1681;
constexpr int kTeamBox = 1680, kTeamList = 1682;
constexpr int kTTRBox = 1374, kTTRFrom = 1688, kTTRTo = 1689;
constexpr int kBirthBox = 1351, kBirthFrom = 1690, kBirthTo = 1691;

void enable(CDialog* dlg, int id, bool on)
{
    // The presence boxes exist only in some of the filter templates.
    if (dlg->HasDlgItem(id))
        dlg->GetDlgItem(id)->setEnabled(on);
}

// The entry whose text equals the box's text exactly; its item data, else -1.
long exactItem(QComboBox* box)
{
    if (!box)
        return -1;
    const QString text = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            return box->itemData(i).toLongLong();
    return -1;
}

void selectText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(index);
    box->setEditText(text);
}
}  // namespace

// --- CFilterDlg -------------------------------------------------------------------

CFilterDlg::CFilterDlg(unsigned templateId, CZorDoc* doc, QWidget* parent) : CDialog(templateId, parent), m_pDoc(doc)
{
    MapCommand(kClubBox, [this] { UpdateControls(); });
    MapCommand(kTTRBox, [this] { UpdateControls(); });
}

void CFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    boxes << Box{kClubBox, Club, 0} << Box{kTTRBox, TTRRange, 0};
}

void CFilterDlg::connectBox(const Box& box)
{
    if (!box.partner)
        return;
    // Checking one box of a pair clears the other.
    if (!HasDlgItem(box.id))
        return;
    auto* button = GetDlgItem<QAbstractButton>(box.id);
    if (!button)
        return;
    const int partner = box.partner;
    connect(button, &QAbstractButton::toggled, this, [this, partner](bool checked) {
        if (checked)
            CheckDlgButton(partner, 0);
    });
}

bool CFilterDlg::OnInitDialog()
{
    m_boxes.clear();
    CollectBoxes(m_boxes);
    CDialog::OnInitDialog();
    for (const Box& box : m_boxes)
        if (HasDlgItem(box.id))
            CheckDlgButton(box.id, (m_dwFilter & box.bit) ? 1 : 0);
    if (m_bClubLocked)
        CheckDlgButton(kClubBox, 0);
    for (const Box& box : m_boxes)
        connectBox(box);
    if (auto* clubs = GetDlgItem<QComboBox>(kClubList)) {
        if (!m_bClubLocked && m_pDoc) {
            CClubsSet set(m_pDoc, m_pDoc->GetDatabase());
            set.Open();
            for (; !set.IsEOF(); set.MoveNext())
                clubs->addItem(set.m_Name, QVariant::fromValue(qlonglong(set.m_ID)));
            clubs->model()->sort(0);
        }
        selectText(clubs, m_strClub);
    }
    enable(this, kClubBox, !m_bClubLocked);
    UpdateControls();
    return true;
}

void CFilterDlg::UpdateControls()
{
    enable(this, kClubList, !m_bClubLocked && isChecked(kClubBox));
    enable(this, kTTRFrom, isChecked(kTTRBox));
    enable(this, kTTRTo, isChecked(kTTRBox));
}

void CFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTTRFrom, m_nTTRFrom);
    DDV_MinMaxInt(pDX, m_nTTRFrom, kTTRLowest, m_nTTRMax);
    DDX_Text(pDX, kTTRTo, m_nTTRTo);
    DDV_MinMaxInt(pDX, m_nTTRTo, kTTRLowest, m_nTTRMax);
    if (HasDlgItem(kClubList))
        DDX_CBString(pDX, kClubList, m_strClub);
}

void CFilterDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    unsigned word = m_dwFilter;
    for (const Box& box : m_boxes) {
        if (!HasDlgItem(box.id))
            continue;
        word &= ~box.bit;
        if (isChecked(box.id))
            word |= box.bit;
    }
    m_lClubID = exactItem(GetDlgItem<QComboBox>(kClubList));
    // The club filter needs a club that exists.
    if (m_bClubLocked || m_lClubID <= 0)
        word &= ~Club;
    m_dwFilter = word;
    EndDialog(IDOK);
}

// --- CFlagsFilterDlg ------------------------------------------------------------------

void CFlagsFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    CFilterDlg::CollectBoxes(boxes);
    boxes << Box{1668, NotPresent, 1667} << Box{1667, Present, 1668} << Box{1670, NotPaid, 1669}
          << Box{1669, Paid, 1670} << Box{1672, NotAnnounced, 1671} << Box{1671, Announced, 1672};
}

// --- CPlayersFilterDlg -------------------------------------------------------------------

void CPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    // The team players' dialog has no flag pairs.
    if (m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        CFilterDlg::CollectBoxes(boxes);
    else
        CFlagsFilterDlg::CollectBoxes(boxes);
    boxes << Box{1642, Female, 1641} << Box{1641, Male, 1642} << Box{1353, SingleStart, 1352}
          << Box{1352, MultiStart, 1353} << Box{kBirthBox, BirthYears, 0};
}

void CPlayersFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CFlagsFilterDlg::DoDataExchange(pDX);
    DDX_Text(pDX, kBirthFrom, m_nBirthFrom);
    DDV_MinMaxInt(pDX, m_nBirthFrom, kBirthFirst, kBirthLast);
    DDX_Text(pDX, kBirthTo, m_nBirthTo);
    DDV_MinMaxInt(pDX, m_nBirthTo, kBirthFirst, kBirthLast);
}

void CPlayersFilterDlg::UpdateControls()
{
    CFlagsFilterDlg::UpdateControls();
    enable(this, kBirthFrom, isChecked(kBirthBox));
    enable(this, kBirthTo, isChecked(kBirthBox));
}

// --- CIndivPlayersFilterDlg ------------------------------------------------------------------

CIndivPlayersFilterDlg::CIndivPlayersFilterDlg(CZorDoc* doc, QWidget* parent)
    : CPlayersFilterDlg(IDD_PLAYERS_FILTER, doc, parent)
{
    MapCommand(kBirthBox, [this] { UpdateControls(); });
}

void CIndivPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    CPlayersFilterDlg::CollectBoxes(boxes);
    boxes << Box{1662, NoSingles, 1661} << Box{1661, Singles, 1662} << Box{1664, NoDoubles, 1663}
          << Box{1663, Doubles, 1664} << Box{1666, NoMixed, 1665} << Box{1665, Mixed, 1666}
          << Box{1674, WithoutDoublePartner, 1673} << Box{1673, WithDoublePartner, 1674}
          << Box{1676, WithoutMixedPartner, 1675} << Box{1675, WithMixedPartner, 1676}
          << Box{1354, NotWaiting, 1355} << Box{1355, Waiting, 1354};
}

bool CIndivPlayersFilterDlg::OnInitDialog()
{
    const bool result = CPlayersFilterDlg::OnInitDialog();
    // Mini championships have places instead of clubs.
    if (m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
        SetDlgItemText(kClubBox, GetDlgItemText(kClubBox).replace(QStringLiteral("Verein"), QStringLiteral("Ort")));
    return result;
}

// --- CTeamPlayersFilterDlg -------------------------------------------------------------------

CTeamPlayersFilterDlg::CTeamPlayersFilterDlg(CZorDoc* doc, QWidget* parent)
    : CPlayersFilterDlg(IDD_TEAMPLAYERS_FILTER, doc, parent)
{
    MapCommand(kBirthBox, [this] { UpdateControls(); });
    MapCommand(kTeamBox, [this] { UpdateControls(); });
}

void CTeamPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    CPlayersFilterDlg::CollectBoxes(boxes);
    boxes << Box{kTeamBox, Team, 0} << Box{1678, WithoutTeam, 1677} << Box{1677, WithTeam, 1678};
}

bool CTeamPlayersFilterDlg::OnInitDialog()
{
    const bool result = CPlayersFilterDlg::OnInitDialog();
    if (auto* teams = GetDlgItem<QComboBox>(kTeamList)) {
        if (m_pDoc) {
            CTeamsSet set(m_pDoc, m_pDoc->GetDatabase());
            if (m_lClassID > 0)
                set.m_strFilter = QStringLiteral("ClassID = %1").arg(m_lClassID);
            set.Open();
            for (; !set.IsEOF(); set.MoveNext())
                teams->addItem(set.m_Name, QVariant::fromValue(qlonglong(set.m_ID)));
            teams->model()->sort(0);
        }
        selectText(teams, m_strTeam);
    }
    UpdateControls();
    return result;
}

void CTeamPlayersFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CPlayersFilterDlg::DoDataExchange(pDX);
    DDX_CBString(pDX, kTeamList, m_strTeam);
}

void CTeamPlayersFilterDlg::UpdateControls()
{
    CPlayersFilterDlg::UpdateControls();
    enable(this, kTeamList, isChecked(kTeamBox));
}

void CTeamPlayersFilterDlg::OnOK()
{
    m_lTeamID = exactItem(GetDlgItem<QComboBox>(kTeamList));
    CPlayersFilterDlg::OnOK();
    if (m_lTeamID <= 0)
        m_dwFilter &= ~Team;
}

// --- CTeamsFilterDlg ------------------------------------------------------------------------

CTeamsFilterDlg::CTeamsFilterDlg(CZorDoc* doc, QWidget* parent) : CFlagsFilterDlg(IDD_TEAMS_FILTER, doc, parent)
{
    m_nTTRMax = kTeamsTTRHighest;
    m_nTTRTo = kTeamsTTRHighest;
    // Teams that stand for districts or regions have no club to filter by.
    m_bClubLocked = doc && doc->GetTeamKind() != TEAM_KIND_CLUBS;
}
