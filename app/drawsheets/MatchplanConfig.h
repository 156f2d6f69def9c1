#pragma once
// The layout configuration of the draw sheets without its windows: the 36
// layout sets (plan type x entry kind x device), each a page made on first
// showing with its modified and default flags, the "Für alle" switch
// ("ViewMatchPlan"/"ChangeForAll"), the buttons' enabling, applying (a page
// at its defaults deletes its stored set instead of storing the defaults),
// resetting, initialising, and copying between sets (extended mode).
// The dialog hands the controls' values in through takeControls before a
// page is applied, and is told through showPage to refresh a page.

#include "matchadmin/MatchplanParam.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace zor::drawsheets {

struct LayoutPage
{
    CMatchplanParam param;
    bool created = false;
    bool modified = false;
    bool isDefault = true;
};

struct LayoutButtons
{
    bool ok = false;  // also "Übernehmen" and "Zurücksetzen"
    bool initialise = false;
    bool paste = false;
};

class CMatchplanConfig
{
public:
    static constexpr int kSlots = 36;
    // The kind choice's index 0, 1, 2 stands for the stored kinds 0, 1, 3.
    static int StoredKind(int kindIndex) { return kindIndex == 2 ? CMatchplanParam::kTeam : kindIndex; }
    static int SlotOf(int plan, int kindIndex, int device) { return 9 * plan + 3 * kindIndex + device; }

    explicit CMatchplanConfig(bool extended);

    // How often layout sets were applied while the program runs: a sheet drawn
    // with an older count reads its layout again.
    static int AppliedCount();
    // The event type the dialog sends the view it was opened from after a set
    // was stored (the view lays its sheet out again).
    static int AppliedEvent();

    bool Extended() const { return m_extended; }
    // Reads "Für alle" and shows the page of the choice.
    void Open(int plan, int kindIndex, int device);
    // Writes "Für alle" (closing the dialog).
    void Close();

    void Select(int plan, int kindIndex, int device);
    int Plan() const { return m_plan; }
    int KindIndex() const { return m_kindIndex; }
    int Device() const { return m_device; }
    int Current() const { return m_current; }
    LayoutPage& Page(int slot) { return m_pages[size_t(slot)]; }
    const LayoutPage& Page(int slot) const { return m_pages[size_t(slot)]; }
    LayoutPage& CurrentPage() { return m_pages[size_t(m_current)]; }

    // An edit on the current page.
    void Edited();
    // "Übernehmen". Empty when applied; else the message of the first page
    // whose values the sheets cannot draw with (nothing stored then).
    QString Apply();
    void Reset();
    void Initialise();
    void Copy();
    bool CanPaste() const;
    bool Paste();
    bool ForAll() const { return m_forAll; }
    void SetForAll(bool on);

    LayoutButtons Buttons() const { return m_buttons; }

    // Called before a page's values are read from its controls or written to them.
    std::function<void(int slot)> takeControls;
    std::function<void(int slot)> showPage;

private:
    void MakePage(int slot);
    void ApplyPage(int slot);
    void ReloadPage(int slot);
    void InitialisePage(int slot);
    void ButtonsOfPage();
    bool AnyCreated(bool (*test)(const LayoutPage&)) const;

    bool m_extended;
    bool m_forAll = false;
    int m_plan = 0;
    int m_kindIndex = 0;
    int m_device = 0;
    int m_current = -1;
    std::array<LayoutPage, kSlots> m_pages;
    std::optional<CMatchplanParam> m_clipboard;
    LayoutButtons m_buttons;
};

}  // namespace zor::drawsheets
