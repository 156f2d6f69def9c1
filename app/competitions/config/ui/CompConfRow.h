#pragma once
#include "ui/UiOnly.h"
// One row of play-system controls (the dialogs' only row, a page's singles,
// doubles or mixed row): fills the lists, keeps the enabling rules of the
// stage refresh and runs the reactions of the user's choices.

#include "competitions/config/CompConfChoice.h"

#include <functional>

class CDialog;
class QComboBox;

namespace zor::compconf {

class CCompConfRow
{
public:
    // row: 0 for the dialogs; ids are the row's first ids + row.
    CCompConfRow(CDialog& dlg, int row, bool individual);

    // Registers the row's notifications through the dialog's MapNotify (call in its constructor).
    using Mapper = std::function<void(unsigned id, unsigned code, std::function<void()> handler)>;
    void MapHandlers(const Mapper& map);

    // The lists filled and the state shown (after the dialog's controls exist).
    void Show(const ChoiceState& state);
    // What the controls hold now.
    ChoiceState Read() const;

    // Page rows: a disabled row stays disabled through every refresh.
    void SetRowEnabled(bool enabled);
    // Pages keep disabled questions' radios and switch the shared question
    // texts only on the team page.
    bool m_clearDisabledRadios = true;
    bool m_switchQuestionTexts = true;
    // Everything but the choice list disabled (read-only dialogs).
    void SetReadOnly();

    // Runs after every change of the choice (the dialog's EnableOK, the page's changed flag).
    std::function<void()> m_onChoiceChanged;

private:
    int Id(int first) const { return first + m_row; }
    QComboBox* Combo(int first) const;
    int Answer(int yes, int no) const;
    void SetAnswer(int yes, int no, int answer);
    void FillWinSetLists();
    void FillDeviationModes(int choice);
    // The stage refresh for the current choice.
    void RefreshStage();
    void EnableRowControl(int id, bool enabled);

    void OnChoiceChanged();
    void OnTakeOverClicked(bool yes);
    void OnLooserClicked(bool yes);
    void OnPlacementChanged();
    void OnDeviationChanged();

    CDialog& m_dlg;
    int m_row;
    bool m_individual;
    bool m_rowEnabled = true;
};

// Combo helpers: item values, selection by value (a value no entry has
// selects the first entry, a negative value clears the selection).
void SelectByValue(QComboBox* box, int value);
int SelectedValue(const QComboBox* box);

}  // namespace zor::compconf
