#include "competitions/config/ui/CompConfRow.h"

#include "competitions/config/ui/CompConfIds.h"
#include "docview/CmdTarget.h"
#include "ui/Dialog.h"
#include "ui/ListHelpers.h"

#include <QAbstractButton>
#include <QComboBox>

namespace zor::compconf {

void SelectByValue(QComboBox* box, int value)
{
    if (!box)
        return;
    if (value < 0) {
        box->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < box->count(); ++i)
        if (int(zor::GetItemData(box, i)) == value) {
            box->setCurrentIndex(i);
            return;
        }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

int SelectedValue(const QComboBox* box)
{
    if (!box || box->currentIndex() < 0)
        return kNone;
    return int(zor::GetItemData(box, box->currentIndex()));
}

namespace {

void AddEntry(QComboBox* box, const QString& text, int value)
{
    const int index = zor::AddString(box, text);
    zor::SetItemData(box, index, quintptr(value));
}

}  // namespace

CCompConfRow::CCompConfRow(CDialog& dlg, int row, bool individual) : m_dlg(dlg), m_row(row), m_individual(individual)
{
}

void CCompConfRow::MapHandlers(const Mapper& map)
{
    map(Id(idc::System), CBN_SELCHANGE, [this] { OnChoiceChanged(); });
    map(Id(idc::Placement), CBN_SELCHANGE, [this] { OnPlacementChanged(); });
    map(Id(idc::DevMode), CBN_SELCHANGE, [this] { OnDeviationChanged(); });
    map(Id(idc::TakeOverYes), BN_CLICKED, [this] { OnTakeOverClicked(true); });
    map(Id(idc::TakeOverNo), BN_CLICKED, [this] { OnTakeOverClicked(false); });
    map(Id(idc::LooserYes), BN_CLICKED, [this] { OnLooserClicked(true); });
    map(Id(idc::LooserNo), BN_CLICKED, [this] { OnLooserClicked(false); });
}

QComboBox* CCompConfRow::Combo(int first) const
{
    return m_dlg.GetDlgItem<QComboBox>(Id(first));
}

int CCompConfRow::Answer(int yes, int no) const
{
    if (m_dlg.IsDlgButtonChecked(Id(yes)))
        return kYes;
    if (m_dlg.IsDlgButtonChecked(Id(no)))
        return kNo;
    return kNone;
}

void CCompConfRow::SetAnswer(int yes, int no, int answer)
{
    m_dlg.CheckDlgButton(Id(yes), answer == kYes ? 1 : 0);
    m_dlg.CheckDlgButton(Id(no), answer == kNo ? 1 : 0);
}

void CCompConfRow::FillWinSetLists()
{
    QComboBox* number = Combo(idc::DevNumber);
    if (!number || number->count() > 0)
        return;
    for (QComboBox* box : {Combo(idc::WinSets), number})
        for (int entry = 0; entry < 3; ++entry)
            AddEntry(box, QString::number(entry + kFirstWinSets), entry);
}

void CCompConfRow::FillDeviationModes(int choice)
{
    QComboBox* box = Combo(idc::DevMode);
    const int selected = SelectedValue(box);
    box->clear();
    for (int mode : DeviationModes(choice, Answer(idc::TakeOverYes, idc::TakeOverNo) == kYes))
        AddEntry(box, DeviationText(mode), mode);
    if (selected >= 0)
        for (int i = 0; i < box->count(); ++i)
            if (int(zor::GetItemData(box, i)) == selected)
                box->setCurrentIndex(i);
}

void CCompConfRow::EnableRowControl(int id, bool enabled)
{
    if (QWidget* w = m_dlg.GetDlgItem(id))
        w->setEnabled(enabled && m_rowEnabled);
}

void CCompConfRow::RefreshStage()
{
    const int choice = SelectedValue(Combo(idc::System));
    const bool takeOverYes = Answer(idc::TakeOverYes, idc::TakeOverNo) == kYes;
    const StageView view = zor::compconf::Refresh(choice, takeOverYes);
    if (m_onChoiceChanged)
        m_onChoiceChanged();
    FillWinSetLists();
    FillDeviationModes(choice);

    Combo(idc::DevMode)->setVisible(view.deviationShown);
    Combo(idc::DevNumber)->setVisible(view.deviationShown && SelectedValue(Combo(idc::DevMode)) > kDevStandard);

    const auto question = [this](int textId, int yes, int no, bool enabled) {
        if (m_switchQuestionTexts)
            if (QWidget* text = m_dlg.GetDlgItem(textId))
                text->setEnabled(enabled);
        EnableRowControl(Id(yes), enabled);
        EnableRowControl(Id(no), enabled);
        if (!enabled && m_clearDisabledRadios)
            SetAnswer(yes, no, kNone);
    };
    question(idc::QuestionTakeOver, idc::TakeOverYes, idc::TakeOverNo, view.takeOverEnabled);
    question(idc::QuestionLooser, idc::LooserYes, idc::LooserNo, view.looserRoundsEnabled);
    if (m_switchQuestionTexts)
        if (QWidget* text = m_dlg.GetDlgItem(idc::QuestionPlacement))
            text->setEnabled(view.placementEnabled);
    EnableRowControl(Id(idc::Placement), view.placementEnabled);

    QComboBox* placement = Combo(idc::Placement);
    const std::vector<PlacementEntry> entries = PlacementEntries(view.placementList);
    if (placement->count() != int(entries.size()) || entries.empty()) {
        placement->clear();
        for (const PlacementEntry& e : entries)
            AddEntry(placement, e.text, e.value);
    }
    SelectByValue(placement, view.defaultPlacement);
}

void CCompConfRow::Show(const ChoiceState& s)
{
    QComboBox* system = Combo(idc::System);
    system->clear();
    for (int choice : ChoiceOrder(m_individual))
        AddEntry(system, ChoiceText(choice), choice);
    SelectByValue(system, s.choice);
    FillWinSetLists();
    SetAnswer(idc::TakeOverYes, idc::TakeOverNo, s.takeOver);
    SetAnswer(idc::LooserYes, idc::LooserNo, s.looserRounds);
    RefreshStage();  // clears the answers of disabled questions (dialogs)
    SelectByValue(Combo(idc::Placement), s.placement);
    SelectByValue(Combo(idc::WinSets), s.winSets);
    SelectByValue(Combo(idc::DevMode), s.devMode);
    SelectByValue(Combo(idc::DevNumber), s.devNumber);
    Combo(idc::DevNumber)->setVisible(!Combo(idc::DevMode)->isHidden() && s.devMode > kDevStandard);
}

ChoiceState CCompConfRow::Read() const
{
    ChoiceState s;
    s.choice = SelectedValue(Combo(idc::System));
    s.winSets = SelectedValue(Combo(idc::WinSets));
    s.devMode = SelectedValue(Combo(idc::DevMode));
    s.devNumber = SelectedValue(Combo(idc::DevNumber));
    s.takeOver = Answer(idc::TakeOverYes, idc::TakeOverNo);
    s.looserRounds = Answer(idc::LooserYes, idc::LooserNo);
    s.placement = SelectedValue(Combo(idc::Placement));
    return s;
}

void CCompConfRow::SetRowEnabled(bool enabled)
{
    m_rowEnabled = enabled;
    for (int first : {idc::RowLabel, idc::System, idc::WinSets, idc::AnswerLabel, idc::TakeOverYes, idc::TakeOverNo,
                      idc::LooserYes, idc::LooserNo, idc::Placement, idc::DevMode})
        if (QWidget* w = m_dlg.GetDlgItem(Id(first)))
            w->setEnabled(enabled && first != idc::AnswerLabel);
    if (QWidget* w = m_dlg.GetDlgItem(Id(idc::DevNumber)))
        w->setVisible(enabled && !w->isHidden());
}

void CCompConfRow::SetReadOnly()
{
    for (int first : {idc::System, idc::WinSets, idc::LooserNo, idc::LooserYes, idc::TakeOverNo, idc::TakeOverYes,
                      idc::Placement, idc::DevMode, idc::DevNumber})
        if (QWidget* w = m_dlg.GetDlgItem(Id(first)))
            w->setEnabled(false);
}

void CCompConfRow::OnChoiceChanged()
{
    ChoiceState s = Read();
    ChoiceChanged(s);
    SetAnswer(idc::TakeOverYes, idc::TakeOverNo, s.takeOver);
    SetAnswer(idc::LooserYes, idc::LooserNo, s.looserRounds);
    RefreshStage();
    SelectByValue(Combo(idc::DevMode), kDevStandard);
    Combo(idc::DevNumber)->setCurrentIndex(-1);
    Combo(idc::DevNumber)->setVisible(false);
}

void CCompConfRow::OnTakeOverClicked(bool yes)
{
    if (Answer(idc::TakeOverYes, idc::TakeOverNo) != (yes ? kYes : kNo))
        return;
    int choice = SelectedValue(Combo(idc::System));
    if (m_individual) {
        const int after = ChoiceAfterTakeOver(choice, yes, Answer(idc::LooserYes, idc::LooserNo) == kYes);
        if (after != choice) {
            SelectByValue(Combo(idc::System), after);
            choice = after;
        }
    }
    if (choice == kGroups || choice == kGroupsRanking || choice == kGroupsSwiss) {
        RefreshStage();
        SelectByValue(Combo(idc::DevMode), kDevStandard);
        Combo(idc::DevNumber)->setCurrentIndex(-1);
        Combo(idc::DevNumber)->setVisible(false);
    }
}

void CCompConfRow::OnLooserClicked(bool yes)
{
    if (!m_individual || Answer(idc::LooserYes, idc::LooserNo) != (yes ? kYes : kNo))
        return;
    const int choice = SelectedValue(Combo(idc::System));
    const int after = ChoiceAfterLooserRounds(choice, yes, Answer(idc::TakeOverYes, idc::TakeOverNo) == kYes);
    if (after != choice)
        SelectByValue(Combo(idc::System), after);
}

void CCompConfRow::OnPlacementChanged()
{
    QComboBox* system = Combo(idc::System);
    const int choice = SelectedValue(system);
    const int after = ChoiceAfterPlacement(choice, SelectedValue(Combo(idc::Placement)));
    if (after != choice)
        SelectByValue(system, after);
}

void CCompConfRow::OnDeviationChanged()
{
    const int mode = SelectedValue(Combo(idc::DevMode));
    QComboBox* number = Combo(idc::DevNumber);
    number->setVisible(mode > kDevStandard);
    if (mode == kDevStandard)
        number->setCurrentIndex(-1);
    else if (number->currentIndex() < 0)
        SelectByValue(number, SelectedValue(Combo(idc::WinSets)));
}

}  // namespace zor::compconf
