/*
 * Drives the controls of one competition row, in a dialog or on an assistant page with several
 * rows. Show fills the controls from a ChoiceState and Read collects them into one; between the
 * two, the handlers keep the answers and the play system in step. The rules come from free
 * functions such as Refresh and ChoiceAfterTakeOver, while this class applies their results to the
 * widgets. RefreshStage is the centre: it rebuilds the dependent lists and sets what is shown and
 * enabled. It also selects the default placement, so whoever wants another one must set it
 * afterwards.
 */
#include "competitions/config/ui/CompConfRow.h"
#include "ResourceIds.h"

#include "docview/CmdTarget.h"
#include "ui/Dialog.h"
#include "ui/ListHelpers.h"

#include <QAbstractButton>
#include <QComboBox>

namespace zor::compconf {

// A negative value clears the selection, but an unknown one selects the first entry: 7 in a box
// holding 0, 1 and 2 ends at index 0. Callers that must not get this fallback search the list
// themselves.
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

// Gives the value stored with the entry, not its position, so the order of a list may change
// freely. A missing box counts as no selection.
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
{}

// The handlers capture this, so the row must stay at the same address for as long as the dialog
// can call them.
void CCompConfRow::MapHandlers(const Mapper& map)
{
    map(Id(IDC_CC_SYSTEM), CBN_SELCHANGE, [this] { OnChoiceChanged(); });
    map(Id(IDC_CC_PLACEMENT), CBN_SELCHANGE, [this] { OnPlacementChanged(); });
    map(Id(IDC_CC_DEVMODE), CBN_SELCHANGE, [this] { OnDeviationChanged(); });
    map(Id(IDC_CC_TAKEOVER_YES), BN_CLICKED, [this] { OnTakeOverClicked(true); });
    map(Id(IDC_CC_TAKEOVER_NO), BN_CLICKED, [this] { OnTakeOverClicked(false); });
    map(Id(IDC_CC_LOOSER_YES), BN_CLICKED, [this] { OnLooserClicked(true); });
    map(Id(IDC_CC_LOOSER_NO), BN_CLICKED, [this] { OnLooserClicked(false); });
}

QComboBox* CCompConfRow::Combo(int first) const
{
    return m_dlg.GetDlgItem<QComboBox>(Id(first));
}

// Neither button checked gives kNone, which is different from a "no": the question is still open.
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
    QComboBox* number = Combo(IDC_CC_DEVNUMBER);
    // The lists are filled once. Later refreshes stop here and so keep the number of winning sets
    // already chosen.
    if (!number || number->count() > 0)
        return;
    // Both lists store the entry index 0 to 2 as value and show it raised by kFirstWinSets. A
    // value from one list can therefore be selected in the other.
    for (QComboBox* box : {Combo(IDC_CC_WINSETS), number})
        for (int entry = 0; entry < 3; ++entry)
            AddEntry(box, QString::number(entry + kFirstWinSets), entry);
}

// The modes depend on the play system and on the take-over answer, so the list is rebuilt each
// time. The earlier mode is selected again only if it is still offered; SelectByValue would fall
// back to the first entry.
void CCompConfRow::FillDeviationModes(int choice)
{
    QComboBox* box = Combo(IDC_CC_DEVMODE);
    const int selected = SelectedValue(box);
    box->clear();
    for (int mode : DeviationModes(choice, Answer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO) == kYes))
        AddEntry(box, DeviationText(mode), mode);
    if (selected >= 0)
        for (int i = 0; i < box->count(); ++i)
            if (int(zor::GetItemData(box, i)) == selected)
                box->setCurrentIndex(i);
}

// Expects an id that already includes the row offset. A row switched off as a whole overrides what
// the stage would enable.
void CCompConfRow::EnableRowControl(int id, bool enabled)
{
    if (QWidget* w = m_dlg.GetDlgItem(id))
        w->setEnabled(enabled && m_rowEnabled);
}

void CCompConfRow::RefreshStage()
{
    const int choice = SelectedValue(Combo(IDC_CC_SYSTEM));
    const bool takeOverYes = Answer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO) == kYes;
    const StageView view = zor::compconf::Refresh(choice, takeOverYes);
    if (m_onChoiceChanged)
        m_onChoiceChanged();
    FillWinSetLists();
    // Must come before the visibility lines below, because the number box depends on the mode
    // selected in the rebuilt list.
    FillDeviationModes(choice);

    Combo(IDC_CC_DEVMODE)->setVisible(view.deviationShown);
    Combo(IDC_CC_DEVNUMBER)->setVisible(view.deviationShown && SelectedValue(Combo(IDC_CC_DEVMODE)) > kDevStandard);

    const auto question = [this](int textId, int yes, int no, bool enabled) {
        // The question text has an id without row offset, so the rows of a page share it. The flag
        // decides whether this row may switch it.
        if (m_switchQuestionTexts)
            if (QWidget* text = m_dlg.GetDlgItem(textId))
                text->setEnabled(enabled);
        EnableRowControl(Id(yes), enabled);
        EnableRowControl(Id(no), enabled);
        // A disabled question loses its answer if the flag is set, so Read doesn't return a choice
        // the user can no longer change.
        if (!enabled && m_clearDisabledRadios)
            SetAnswer(yes, no, kNone);
    };
    question(IDC_CC_QUESTION_TAKE, IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO, view.takeOverEnabled);
    question(IDC_CC_QUESTION_LOOSER, IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO, view.looserRoundsEnabled);
    if (m_switchQuestionTexts)
        if (QWidget* text = m_dlg.GetDlgItem(IDC_CC_QUESTION_PLACE))
            text->setEnabled(view.placementEnabled);
    EnableRowControl(Id(IDC_CC_PLACEMENT), view.placementEnabled);

    QComboBox* placement = Combo(IDC_CC_PLACEMENT);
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
    QComboBox* system = Combo(IDC_CC_SYSTEM);
    system->clear();
    for (int choice : ChoiceOrder(m_individual))
        AddEntry(system, ChoiceText(choice), choice);
    SelectByValue(system, s.choice);
    FillWinSetLists();
    // The answers go in before the refresh because the take-over answer decides which deviation
    // modes are listed.
    SetAnswer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO, s.takeOver);
    SetAnswer(IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO, s.looserRounds);
    RefreshStage();  // clears the answers of disabled questions (dialogs)
    // Set after the refresh, which has refilled the lists and put the default placement in place
    // of the stored one.
    SelectByValue(Combo(IDC_CC_PLACEMENT), s.placement);
    SelectByValue(Combo(IDC_CC_WINSETS), s.winSets);
    SelectByValue(Combo(IDC_CC_DEVMODE), s.devMode);
    SelectByValue(Combo(IDC_CC_DEVNUMBER), s.devNumber);
    // isHidden rather than isVisible: before the dialog itself is shown, no child counts as
    // visible, while isHidden tells whether this box was hidden on purpose.
    Combo(IDC_CC_DEVNUMBER)->setVisible(!Combo(IDC_CC_DEVMODE)->isHidden() && s.devMode > kDevStandard);
}

// Hidden and disabled controls are read as well, and whatever has no selection comes back as
// kNone.
ChoiceState CCompConfRow::Read() const
{
    ChoiceState s;
    s.choice = SelectedValue(Combo(IDC_CC_SYSTEM));
    s.winSets = SelectedValue(Combo(IDC_CC_WINSETS));
    s.devMode = SelectedValue(Combo(IDC_CC_DEVMODE));
    s.devNumber = SelectedValue(Combo(IDC_CC_DEVNUMBER));
    s.takeOver = Answer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO);
    s.looserRounds = Answer(IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO);
    s.placement = SelectedValue(Combo(IDC_CC_PLACEMENT));
    return s;
}

void CCompConfRow::SetRowEnabled(bool enabled)
{
    // Remembered so that a later RefreshStage doesn't enable controls of a disabled row.
    m_rowEnabled = enabled;
    for (int first : {IDC_CC_ROW_LABEL, IDC_CC_SYSTEM, IDC_CC_WINSETS, IDC_CC_ANSWER_LABEL, IDC_CC_TAKEOVER_YES,
                      IDC_CC_TAKEOVER_NO, IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO, IDC_CC_PLACEMENT, IDC_CC_DEVMODE})
        if (QWidget* w = m_dlg.GetDlgItem(Id(first)))
            w->setEnabled(enabled && first != IDC_CC_ANSWER_LABEL);
    // Disabling hides the number box. Enabling doesn't bring it back; RefreshStage does that if
    // the selected mode needs it.
    if (QWidget* w = m_dlg.GetDlgItem(Id(IDC_CC_DEVNUMBER)))
        w->setVisible(enabled && !w->isHidden());
}

// Leaves m_rowEnabled untouched, so a RefreshStage after this call could enable controls again. It
// has to follow Show.
void CCompConfRow::SetReadOnly()
{
    for (int first : {IDC_CC_SYSTEM, IDC_CC_WINSETS, IDC_CC_LOOSER_NO, IDC_CC_LOOSER_YES, IDC_CC_TAKEOVER_NO,
                      IDC_CC_TAKEOVER_YES, IDC_CC_PLACEMENT, IDC_CC_DEVMODE, IDC_CC_DEVNUMBER})
        if (QWidget* w = m_dlg.GetDlgItem(Id(first)))
            w->setEnabled(false);
}

void CCompConfRow::OnChoiceChanged()
{
    ChoiceState s = Read();
    ChoiceChanged(s);
    // The adjusted answers must be in the buttons before RefreshStage, which reads the take-over
    // answer from there.
    SetAnswer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO, s.takeOver);
    SetAnswer(IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO, s.looserRounds);
    RefreshStage();
    // A deviation chosen for the previous play system is dropped: back to standard, with the
    // number cleared and hidden.
    SelectByValue(Combo(IDC_CC_DEVMODE), kDevStandard);
    Combo(IDC_CC_DEVNUMBER)->setCurrentIndex(-1);
    Combo(IDC_CC_DEVNUMBER)->setVisible(false);
}

void CCompConfRow::OnTakeOverClicked(bool yes)
{
    // Goes on only if the buttons really show the answer this click stands for.
    if (Answer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO) != (yes ? kYes : kNo))
        return;
    int choice = SelectedValue(Combo(IDC_CC_SYSTEM));
    if (m_individual) {
        // In individual tournaments the answer can lead to another play system. The loser rounds
        // are passed along because the result depends on both answers.
        const int after = ChoiceAfterTakeOver(choice, yes, Answer(IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO) == kYes);
        if (after != choice) {
            SelectByValue(Combo(IDC_CC_SYSTEM), after);
            choice = after;
        }
    }
    // For these choices the stage is refreshed with the new answer, and the deviation starts again
    // from standard.
    if (choice == kGroups || choice == kGroupsRanking || choice == kGroupsSwiss) {
        RefreshStage();
        SelectByValue(Combo(IDC_CC_DEVMODE), kDevStandard);
        Combo(IDC_CC_DEVNUMBER)->setCurrentIndex(-1);
        Combo(IDC_CC_DEVNUMBER)->setVisible(false);
    }
}

void CCompConfRow::OnLooserClicked(bool yes)
{
    // Team rows ignore the click beyond the button itself, since only individual tournaments
    // derive the play system from the answers.
    if (!m_individual || Answer(IDC_CC_LOOSER_YES, IDC_CC_LOOSER_NO) != (yes ? kYes : kNo))
        return;
    const int choice = SelectedValue(Combo(IDC_CC_SYSTEM));
    const int after = ChoiceAfterLooserRounds(choice, yes, Answer(IDC_CC_TAKEOVER_YES, IDC_CC_TAKEOVER_NO) == kYes);
    if (after != choice)
        SelectByValue(Combo(IDC_CC_SYSTEM), after);
}

void CCompConfRow::OnPlacementChanged()
{
    QComboBox* system = Combo(IDC_CC_SYSTEM);
    const int choice = SelectedValue(system);
    // No RefreshStage follows the change of system, as it would replace the placement just chosen
    // with the default one.
    const int after = ChoiceAfterPlacement(choice, SelectedValue(Combo(IDC_CC_PLACEMENT)));
    if (after != choice)
        SelectByValue(system, after);
}

void CCompConfRow::OnDeviationChanged()
{
    const int mode = SelectedValue(Combo(IDC_CC_DEVMODE));
    QComboBox* number = Combo(IDC_CC_DEVNUMBER);
    number->setVisible(mode > kDevStandard);
    // An empty number box starts with the row's winning sets: value 1 there selects value 1 here.
    // A number already chosen is kept when switching between deviation modes.
    if (mode == kDevStandard)
        number->setCurrentIndex(-1);
    else if (number->currentIndex() < 0)
        SelectByValue(number, SelectedValue(Combo(IDC_CC_WINSETS)));
}

}  // namespace zor::compconf
