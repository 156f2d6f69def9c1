/*
 * Loads a filter word and its values into check boxes and fields, and on OK builds the word anew
 * from the boxes. Each class lists its boxes in CollectBoxes, and the base class loops over that
 * list to check, pair and read them, so a new box mostly needs just an entry there. Callers set
 * the public members before the dialog opens, since OnInitDialog reads them, and take the results
 * from the same members afterwards. UpdateControls is virtual and runs at the start and after
 * clicks on the mapped boxes, so that value fields are enabled only while their box is checked.
 */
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

void enable(CDialog* dlg, int id, bool on)
{
    // The presence boxes exist only in some of the filter templates.
    if (dlg->HasDlgItem(id))
        dlg->GetDlgItem(id)->setEnabled(on);
}

// The entry whose text equals the box's text exactly; its item data, else -1.
long exactItem(QComboBox* box)
{
    // The comparison is case-sensitive and takes the first match. A missing box and a text without
    // an entry both give -1, which the OnOK methods treat as no choice.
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
    // An unknown text gives index -1, which clears the selection. The edit text is set last
    // because changing the index overwrites it; this way a name that is no longer in the list
    // still shows in an editable box.
    const int index = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(index);
    box->setEditText(text);
}
}  // namespace

// --- CFilterDlg -------------------------------------------------------------------

CFilterDlg::CFilterDlg(unsigned templateId, CZorDoc* doc, QWidget* parent) : CDialog(templateId, parent), m_pDoc(doc)
{
    // The lambda calls the virtual UpdateControls, so a click here also refreshes the fields added
    // by derived classes.
    MapCommand(IDC_PF_CLUB, [this] { UpdateControls(); });
    MapCommand(IDC_PF_TTR, [this] { UpdateControls(); });
}

void CFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    boxes << Box{IDC_PF_CLUB, Club, 0} << Box{IDC_PF_TTR, TTRRange, 0};
}

void CFilterDlg::connectBox(const Box& box)
{
    // A partner of 0 marks a box that stands alone and needs no connection.
    if (!box.partner)
        return;
    // Checking one box of a pair clears the other.
    if (!HasDlgItem(box.id))
        return;
    auto* button = GetDlgItem<QAbstractButton>(box.id);
    if (!button)
        return;
    const int partner = box.partner;
    // Only checking acts on the partner. Clearing the partner fires its own toggled with false,
    // which does nothing, so the two cannot call each other endlessly, and both may be off, which
    // leaves both bits out of the word.
    connect(button, &QAbstractButton::toggled, this, [this, partner](bool checked) {
        if (checked)
            CheckDlgButton(partner, 0);
    });
}

bool CFilterDlg::OnInitDialog()
{
    // The list is collected here and not in the constructor, where the virtual call would not
    // reach the derived classes. Clearing it first keeps a second start from doubling the entries.
    m_boxes.clear();
    CollectBoxes(m_boxes);
    CDialog::OnInitDialog();
    for (const Box& box : m_boxes)
        if (HasDlgItem(box.id))
            CheckDlgButton(box.id, (m_dwFilter & box.bit) ? 1 : 0);
    // A locked club overrides a Club bit passed in by the caller.
    if (m_bClubLocked)
        CheckDlgButton(IDC_PF_CLUB, 0);
    for (const Box& box : m_boxes)
        connectBox(box);
    if (auto* clubs = GetDlgItem<QComboBox>(IDC_PF_CLUB_LIST)) {
        // With a locked club the list stays empty, so OnOK finds no ID in it.
        if (!m_bClubLocked && m_pDoc) {
            CClubsSet set(m_pDoc, m_pDoc->GetDatabase());
            set.Open();
            for (; !set.IsEOF(); set.MoveNext())
                clubs->addItem(set.m_Name, QVariant::fromValue(qlonglong(set.m_ID)));
            // Sorting the model moves each item together with its data, so every name keeps its
            // club ID.
            clubs->model()->sort(0);
        }
        selectText(clubs, m_strClub);
    }
    enable(this, IDC_PF_CLUB, !m_bClubLocked);
    UpdateControls();
    return true;
}

void CFilterDlg::UpdateControls()
{
    enable(this, IDC_PF_CLUB_LIST, !m_bClubLocked && isChecked(IDC_PF_CLUB));
    enable(this, IDC_PF_TTR_FROM, isChecked(IDC_PF_TTR));
    enable(this, IDC_PF_TTR_TO, isChecked(IDC_PF_TTR));
}

// Runs in both directions: values to controls, and with UpdateData(true) controls to values. The
// upper limit is m_nTTRMax rather than the constant because CTeamsFilterDlg raises it.
void CFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PF_TTR_FROM, m_nTTRFrom);
    DDV_MinMaxInt(pDX, m_nTTRFrom, kTTRLowest, m_nTTRMax);
    DDX_Text(pDX, IDC_PF_TTR_TO, m_nTTRTo);
    DDV_MinMaxInt(pDX, m_nTTRTo, kTTRLowest, m_nTTRMax);
    if (HasDlgItem(IDC_PF_CLUB_LIST))
        DDX_CBString(pDX, IDC_PF_CLUB_LIST, m_strClub);
}

void CFilterDlg::OnOK()
{
    // If a value cannot be read or lies out of range, the dialog stays open and the filter word is
    // left as it was.
    if (!UpdateData(true))
        return;
    // Starts from the old word so that bits without a box in this template survive. For a box that
    // exists, the bit is cleared first and set again only if checked.
    unsigned word = m_dwFilter;
    for (const Box& box : m_boxes) {
        if (!HasDlgItem(box.id))
            continue;
        word &= ~box.bit;
        if (isChecked(box.id))
            word |= box.bit;
    }
    // The typed text must match an entry. If the club box is checked but the name is not in the
    // list, the ID is -1 and the Club bit is dropped below.
    m_lClubID = exactItem(GetDlgItem<QComboBox>(IDC_PF_CLUB_LIST));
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
    // Each pair is entered from both sides, since connectBox links only from a box to its partner.
    boxes << Box{IDC_PF_NOT_PRESENT, NotPresent, IDC_PF_PRESENT} << Box{IDC_PF_PRESENT, Present, IDC_PF_NOT_PRESENT}
          << Box{IDC_PF_NOT_PAID, NotPaid, IDC_PF_PAID} << Box{IDC_PF_PAID, Paid, IDC_PF_NOT_PAID}
          << Box{IDC_PF_NOT_ANNOUNCED, NotAnnounced, IDC_PF_ANNOUNCED}
          << Box{IDC_PF_ANNOUNCED, Announced, IDC_PF_NOT_ANNOUNCED};
}

// --- CPlayersFilterDlg -------------------------------------------------------------------

void CPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    // The team players' dialog has no flag pairs.
    if (m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        CFilterDlg::CollectBoxes(boxes);
    else
        CFlagsFilterDlg::CollectBoxes(boxes);
    // These boxes are added for both kinds of tourney. The birth-year box has no partner because
    // it switches a range on.
    boxes << Box{IDC_PF_FEMALE, Female, IDC_PF_MALE} << Box{IDC_PF_MALE, Male, IDC_PF_FEMALE}
          << Box{IDC_PF_SINGLE_START, SingleStart, IDC_PF_MULTI_START}
          << Box{IDC_PF_MULTI_START, MultiStart, IDC_PF_SINGLE_START} << Box{IDC_PF_BIRTH, BirthYears, 0};
}

// Each year is checked by itself against the outer limits.
void CPlayersFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CFlagsFilterDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PF_BIRTH_FROM, m_nBirthFrom);
    DDV_MinMaxInt(pDX, m_nBirthFrom, kBirthFirst, kBirthLast);
    DDX_Text(pDX, IDC_PF_BIRTH_TO, m_nBirthTo);
    DDV_MinMaxInt(pDX, m_nBirthTo, kBirthFirst, kBirthLast);
}

void CPlayersFilterDlg::UpdateControls()
{
    CFlagsFilterDlg::UpdateControls();
    enable(this, IDC_PF_BIRTH_FROM, isChecked(IDC_PF_BIRTH));
    enable(this, IDC_PF_BIRTH_TO, isChecked(IDC_PF_BIRTH));
}

// --- CIndivPlayersFilterDlg ------------------------------------------------------------------

CIndivPlayersFilterDlg::CIndivPlayersFilterDlg(CZorDoc* doc, QWidget* parent)
    : CPlayersFilterDlg(IDD_PLAYERS_FILTER, doc, parent)
{
    // The base constructors map only the club and TTR boxes, so the birth-year box must be mapped
    // here for its two fields to follow it.
    MapCommand(IDC_PF_BIRTH, [this] { UpdateControls(); });
}

void CIndivPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    CPlayersFilterDlg::CollectBoxes(boxes);
    boxes << Box{IDC_PF_NO_SINGLES, NoSingles, IDC_PF_SINGLES} << Box{IDC_PF_SINGLES, Singles, IDC_PF_NO_SINGLES}
          << Box{IDC_PF_NO_DOUBLES, NoDoubles, IDC_PF_DOUBLES} << Box{IDC_PF_DOUBLES, Doubles, IDC_PF_NO_DOUBLES}
          << Box{IDC_PF_NO_MIXED, NoMixed, IDC_PF_MIXED} << Box{IDC_PF_MIXED, Mixed, IDC_PF_NO_MIXED}
          << Box{IDC_PF_NO_DPARTNER, WithoutDoublePartner, IDC_PF_WITH_DPARTNER}
          << Box{IDC_PF_WITH_DPARTNER, WithDoublePartner, IDC_PF_NO_DPARTNER}
          << Box{IDC_PF_NO_MPARTNER, WithoutMixedPartner, IDC_PF_WITH_MPARTNER}
          << Box{IDC_PF_WITH_MPARTNER, WithMixedPartner, IDC_PF_NO_MPARTNER}
          << Box{IDC_PF_NOT_WAITING, NotWaiting, IDC_PF_WAITING} << Box{IDC_PF_WAITING, Waiting, IDC_PF_NOT_WAITING};
}

bool CIndivPlayersFilterDlg::OnInitDialog()
{
    // The base class comes first because the label is changed from the text the control already
    // has.
    const bool result = CPlayersFilterDlg::OnInitDialog();
    // Mini championships have places instead of clubs.
    if (m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
        SetDlgItemText(IDC_PF_CLUB,
                       GetDlgItemText(IDC_PF_CLUB).replace(QStringLiteral("Verein"), QStringLiteral("Ort")));
    return result;
}

// --- CTeamPlayersFilterDlg -------------------------------------------------------------------

CTeamPlayersFilterDlg::CTeamPlayersFilterDlg(CZorDoc* doc, QWidget* parent)
    : CPlayersFilterDlg(IDD_TEAMPLAYERS_FILTER, doc, parent)
{
    MapCommand(IDC_PF_BIRTH, [this] { UpdateControls(); });
    MapCommand(IDC_PF_TEAM, [this] { UpdateControls(); });
}

void CTeamPlayersFilterDlg::CollectBoxes(QList<Box>& boxes) const
{
    CPlayersFilterDlg::CollectBoxes(boxes);
    // The Team box picks one named team and has no partner; the other two exclude each other and
    // ask only whether there is a team.
    boxes << Box{IDC_PF_TEAM, Team, 0} << Box{IDC_PF_NO_TEAM, WithoutTeam, IDC_PF_WITH_TEAM}
          << Box{IDC_PF_WITH_TEAM, WithTeam, IDC_PF_NO_TEAM};
}

bool CTeamPlayersFilterDlg::OnInitDialog()
{
    const bool result = CPlayersFilterDlg::OnInitDialog();
    if (auto* teams = GetDlgItem<QComboBox>(IDC_PF_TEAM_LIST)) {
        if (m_pDoc) {
            CTeamsSet set(m_pDoc, m_pDoc->GetDatabase());
            // The filter must be set before Open. A class ID of 5 gives "ClassID = 5"; with 0 or
            // less no filter is set and the teams of all classes are offered.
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
    DDX_CBString(pDX, IDC_PF_TEAM_LIST, m_strTeam);
}

void CTeamPlayersFilterDlg::UpdateControls()
{
    CPlayersFilterDlg::UpdateControls();
    enable(this, IDC_PF_TEAM_LIST, isChecked(IDC_PF_TEAM));
}

void CTeamPlayersFilterDlg::OnOK()
{
    // The ID is looked up before the base class ends the dialog.
    m_lTeamID = exactItem(GetDlgItem<QComboBox>(IDC_PF_TEAM_LIST));
    CPlayersFilterDlg::OnOK();
    // This must follow the base call, which rebuilds the word from the boxes and would set the
    // Team bit again. Without a matching team the bit is removed.
    if (m_lTeamID <= 0)
        m_dwFilter &= ~Team;
}

// --- CTeamsFilterDlg ------------------------------------------------------------------------

CTeamsFilterDlg::CTeamsFilterDlg(CZorDoc* doc, QWidget* parent) : CFlagsFilterDlg(IDD_TEAMS_FILTER, doc, parent)
{
    // Limit and preset go up together: the limit lets higher values pass the range check, and the
    // preset makes the untouched range reach up to it. Both are set in the constructor, so a
    // caller can still change them before opening.
    m_nTTRMax = kTeamsTTRHighest;
    m_nTTRTo = kTeamsTTRHighest;
    // Teams that stand for districts or regions have no club to filter by.
    m_bClubLocked = doc && doc->GetTeamKind() != TEAM_KIND_CLUBS;
}
