#include "drawview/ui/EvaluationPage.h"

#include "competitions/swissopts/ui/SwitzerPage.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "ui/ListHelpers.h"
#include "StringIds.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace zor::drawview;

namespace {

constexpr int kEpTTR = 2450;
constexpr int kEpClub = 2451;
constexpr int kEpDistrict = 2452;
constexpr int kEpRegion = 2453;
constexpr int kEpClubFirst = 2454;
constexpr int kEpClubLate = 2455;
constexpr int kEpTopLast = 2456;
constexpr int kEpClassic = 2457;
constexpr int kEpHeadsDrawn = 2458;
constexpr int kEpHeadsAlternate = 2459;
constexpr int kEpHeadsLinear = 2460;
constexpr int kEpFinalTTR = 2461;
constexpr int kEpFinalPosition = 2462;
constexpr int kEpFinalScheme = 2463;
constexpr int kEpRankGroup = 2464;
constexpr int kEpRankLinear = 2465;
constexpr int kEpRankAlternate = 2466;
constexpr int kEpSwissRules = 2467;
constexpr int kEpSwissAuto = 2468;
constexpr int kEpSwissChecked = 2469;
constexpr int kEpSwissMore = 2470;

// The rule list's entries and the family codes they stand for.
const int kEpRuleCodes[] = {0x400, 0x200, 0x800, 0x100};
const char* const kEpRuleNames[] = {"Wettspielordnung", "Bavarian TT-Race", "MKTT Cup-System", "Benutzerdefiniert"};
constexpr int kEpSwissWithCheck = 0x4000;

int epRuleEntry(int rules)
{
    if (rules & 0x200)
        return 1;
    if (rules & 0x800)
        return 2;
    if (rules & 0x100)
        return 3;
    return 0;
}

}  // namespace

CEvaluationPage::CEvaluationPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(kTemplate, doc, sheet)
{
    MapCommand(kEpTTR, [this] { onTTRClicked(); });
    MapCommand(kEpHeadsDrawn, [this] { onHeadsDrawnClicked(); });
    MapCommand(kEpClubFirst, [this] { onClubBoxClicked(kEpClubFirst); });
    MapCommand(kEpClubLate, [this] { onClubBoxClicked(kEpClubLate); });
    MapCommand(kEpSwissAuto, [this] { onSwissChanged(); });
    MapCommand(kEpSwissChecked, [this] { onSwissChanged(); });
    MapCommand(kEpSwissMore, [this] {
        if (m_pSheet)
            m_pSheet->SetActivePage(zor::swiss::kOptionsTab);
    });
}

DrawOptionsContext CEvaluationPage::context() const
{
    DrawOptionsContext c;
    c.mini = m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    c.structure = m_structure;
    c.individual = !m_pDoc || m_pDoc->GetTourneyKind() != TOURNEY_KIND_TEAM;
    return c;
}

bool CEvaluationPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    if (m_pDoc) {
        CRegistry reg;
        const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
        m_structure = m_pDoc->GetFederationStructure(ruleSet, nullptr, false);
    }
    if (auto* box = GetDlgItem<QComboBox>(kEpSwissRules)) {
        box->clear();
        for (const char* name : kEpRuleNames)
            zor::AddString(box, QString::fromUtf8(name));
        connect(box, qOverload<int>(&QComboBox::activated), this, [this](int) { onSwissChanged(); });
    }
    if (auto* more = GetDlgItem(kEpSwissMore))
        more->setToolTip(QStringLiteral("Weitere Optionen für Schweizer System"));
    const DrawOptionsContext c = context();
    if (c.mini) {
        // In mini championships the place stands for the club.
        const QString place = zor::LoadString(IDS_EVALPAGE_PLACE);
        for (int id : {kEpClub, kEpClubFirst})
            SetDlgItemText(id, GetDlgItemText(id).replace(QStringLiteral("Verein"), place));
    }
    for (int id : {kEpRankGroup, kEpRankLinear, kEpRankAlternate})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(c.individual);
    m_read = CDrawOptions::FromProfile(c);
    show(m_read);
    const int rules = m_pDoc ? m_pDoc->GetSwitzerRules() : 0;
    m_showing = true;
    if (auto* box = GetDlgItem<QComboBox>(kEpSwissRules))
        zor::SetCurSel(box, m_pDoc ? epRuleEntry(rules) : -1);
    CheckRadioButton(kEpSwissAuto, kEpSwissChecked, rules & kEpSwissWithCheck ? kEpSwissChecked : kEpSwissAuto);
    m_showing = false;
    return true;
}

void CEvaluationPage::show(const DrawOptions& o)
{
    m_showing = true;
    CheckDlgButton(kEpTTR, o.regardTTR ? 1 : 0);
    CheckDlgButton(kEpClub, o.dependence & 0x4 ? 0 : 1);
    CheckDlgButton(kEpDistrict, o.dependence & 0x1 ? 1 : 0);
    CheckDlgButton(kEpRegion, o.dependence & 0x2 ? 1 : 0);
    CheckDlgButton(kEpClubFirst, o.clubMatchAtFirst == 1 ? 1 : 0);
    CheckDlgButton(kEpClubLate, o.clubMatchAtFirst == 2 ? 1 : 0);
    CheckRadioButton(kEpTopLast, kEpClassic, o.matchSequence == 1 ? kEpTopLast : kEpClassic);
    CheckDlgButton(kEpHeadsDrawn, o.evalEquiv ? 1 : 0);
    CheckDlgButton(kEpHeadsAlternate, o.setModeGroups == 0 ? 1 : 0);
    CheckDlgButton(kEpHeadsLinear, o.setModeGroups == 1 ? 1 : 0);
    CheckRadioButton(kEpFinalTTR, kEpFinalScheme, kEpFinalTTR + qBound(0, o.setModeFinalKO, 2));
    CheckRadioButton(kEpRankLinear, kEpRankAlternate, o.setModeRankList == 1 ? kEpRankAlternate : kEpRankLinear);
    m_showing = false;
    setEnabledStates();
}

void CEvaluationPage::setEnabledStates()
{
    const DrawOptionsContext c = context();
    auto enable = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(on);
    };
    enable(kEpDistrict, c.structure != 1);
    enable(kEpTTR, !c.mini);
    enable(kEpFinalTTR, IsDlgButtonChecked(kEpTTR) != 0);
    const bool drawn = IsDlgButtonChecked(kEpHeadsDrawn) != 0;
    enable(kEpHeadsAlternate, !drawn);
    enable(kEpHeadsLinear, !drawn);
}

DrawOptions CEvaluationPage::Shown() const
{
    DrawOptions o;
    o.regardTTR = IsDlgButtonChecked(kEpTTR) ? 1 : 0;
    o.dependence = CDrawOptions::Dependence(IsDlgButtonChecked(kEpClub), IsDlgButtonChecked(kEpDistrict),
                                            IsDlgButtonChecked(kEpRegion));
    o.clubMatchAtFirst = IsDlgButtonChecked(kEpClubFirst) ? 1 : IsDlgButtonChecked(kEpClubLate) ? 2 : 0;
    o.matchSequence = IsDlgButtonChecked(kEpTopLast) ? 1 : 0;
    o.evalEquiv = IsDlgButtonChecked(kEpHeadsDrawn) ? 1 : 0;
    o.setModeGroups = o.evalEquiv ? -1 : (IsDlgButtonChecked(kEpHeadsLinear) ? 1 : 0);
    const int final = GetCheckedRadioButton(kEpFinalTTR, kEpFinalScheme);
    o.setModeFinalKO = final ? final - kEpFinalTTR : m_read.setModeFinalKO;
    o.setModeRankList = IsDlgButtonChecked(kEpRankAlternate) ? 1 : 0;
    return o;
}

void CEvaluationPage::onTTRClicked()
{
    if (m_showing)
        return;
    const bool on = IsDlgButtonChecked(kEpTTR) != 0;
    const int final = GetCheckedRadioButton(kEpFinalTTR, kEpFinalScheme) - kEpFinalTTR;
    CheckRadioButton(kEpFinalTTR, kEpFinalScheme, kEpFinalTTR + CDrawOptions::FinalModeForTTR(final, on));
    setEnabledStates();
}

void CEvaluationPage::onHeadsDrawnClicked()
{
    if (m_showing)
        return;
    if (IsDlgButtonChecked(kEpHeadsDrawn)) {
        CheckDlgButton(kEpHeadsAlternate, 0);
        CheckDlgButton(kEpHeadsLinear, 0);
    } else {
        CheckRadioButton(kEpHeadsAlternate, kEpHeadsLinear, kEpHeadsAlternate);
    }
    setEnabledStates();
}

void CEvaluationPage::onClubBoxClicked(int box)
{
    if (m_showing || !IsDlgButtonChecked(box))
        return;
    CheckDlgButton(box == kEpClubFirst ? kEpClubLate : kEpClubFirst, 0);
}

ISwissRulesPeer* CEvaluationPage::peer() const
{
    if (!m_pSheet)
        return nullptr;
    auto* p = dynamic_cast<ISwissRulesPeer*>(m_pSheet->GetPage(zor::swiss::kOptionsTab));
    return p == this ? nullptr : p;
}

void CEvaluationPage::onSwissChanged()
{
    if (m_showing)
        return;
    ISwissRulesPeer* other = peer();
    if (!other)
        return;
    if (auto* box = GetDlgItem<QComboBox>(kEpSwissRules)) {
        const int entry = zor::GetCurSel(box);
        if (entry >= 0 && entry < 4)
            other->SelectRules(kEpRuleCodes[entry]);
    }
    other->SetAutoDraw(IsDlgButtonChecked(kEpSwissAuto) != 0);
}

void CEvaluationPage::SelectRules(int code)
{
    m_showing = true;
    int entry = -1;
    for (int i = 0; i < 4; ++i)
        if (kEpRuleCodes[i] == code)
            entry = i;
    if (auto* box = GetDlgItem<QComboBox>(kEpSwissRules))
        zor::SetCurSel(box, entry);
    m_showing = false;
}

void CEvaluationPage::SetAutoDraw(bool automatic)
{
    m_showing = true;
    CheckRadioButton(kEpSwissAuto, kEpSwissChecked, automatic ? kEpSwissAuto : kEpSwissChecked);
    m_showing = false;
}

void CEvaluationPage::UpdateDistrictOption(int structure)
{
    m_structure = structure;
    if (structure == 1)
        CheckDlgButton(kEpDistrict, 0);
    setEnabledStates();
}

bool CEvaluationPage::SaveOptions()
{
    const DrawOptions now = Shown();
    const long bits = CDrawOptions::Save(now, m_read, context());
    if (m_pSheet)
        m_pSheet->PendingHint |= bits;
    m_read = now;
    return true;
}

void CEvaluationPage::LoadOptions(int source)
{
    const DrawOptionsContext c = context();
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    if (source == FromTourneyFile && set && set->IsOpen() && !set->IsBOF() && !set->IsEOF())
        show(CDrawOptions::FromFlags1(set->IsFieldNull(&set->m_Flags1) ? 0 : qint32(set->m_Flags1), c));
    else
        show(CDrawOptions::FromProfile(c));
}

void CEvaluationPage::ResetOptions(bool notifyNow)
{
    CDrawOptions::Reset();
    CDrawOptions::ResetSwissRules(m_pDoc);
    OnInitDialog();
    SetAutoDraw(true);
    if (ISwissRulesPeer* other = peer()) {
        other->SelectRules(0x400);
        other->SetAutoDraw(true);
    }
    const long word = hint::sender::Results | CDrawOptions::kDrawOptionsHint;
    if (notifyNow && m_pDoc)
        m_pDoc->ExecUpdateAllViews(nullptr, word);
    else if (m_pSheet)
        m_pSheet->PendingHint |= word;
}

void RegisterEvaluationPage()
{
    auto factory = [](CZorDoc* doc, COptionsDlg* sheet) { return static_cast<COptionsPage*>(new CEvaluationPage(doc, sheet)); };
    zor::shell::RegisterOptionsPage(CEvaluationPage::kOptionsTab, TOURNEY_KIND_INDIVIDUAL, factory);
    zor::shell::RegisterOptionsPage(CEvaluationPage::kOptionsTab, TOURNEY_KIND_TEAM, factory);
}
