/*
 * Holds the editing state of the layout sets and decides what is read, stored or deleted. Select
 * makes a page from its stored set on first showing; edits, pasting and initialising then change
 * only the page in memory and its flags, until Apply checks the values and writes them. Values
 * still in the controls reach a page through takeControls, and showPage carries a page's values
 * back. Open has to come first, because m_current starts at -1 and the other operations index the
 * pages with it. The m_forAll switch decides whether applying, resetting and initialising reach
 * the created pages or the current one alone.
 */
#include "drawsheets/MatchplanConfig.h"

#include "drawsheets/LayoutCheck.h"
#include "drawsheets/LayoutPaste.h"

#include "foundation/util/Registry.h"
#include "runtime/Program.h"

#include <QEvent>

namespace zor::drawsheets {

namespace {

const QString kMcSection = QStringLiteral("ViewMatchPlan");
const QString kMcForAll = QStringLiteral("ChangeForAll");

}  // namespace

CMatchplanConfig::CMatchplanConfig(bool extended) : m_extended(extended)
{}

void CMatchplanConfig::Open(int plan, int kindIndex, int device)
{
    // Read before Select, which picks its rule for the buttons by this switch.
    m_forAll = CRegistry().GetProfileInt(kMcSection, kMcForAll, 0) != 0;
    // With no current slot, Select runs in full even for the slot shown last, and takes nothing
    // from controls that may not be filled yet. Pages made earlier stay as they are.
    m_current = -1;
    Select(plan, kindIndex, device);
}

void CMatchplanConfig::Close()
{
    CRegistry().WriteProfileInt(kMcSection, kMcForAll, m_forAll ? 1 : 0);
}

void CMatchplanConfig::MakePage(int slot)
{
    LayoutPage& page = m_pages[size_t(slot)];
    // A page is read once, so its unsaved changes survive switching to another page and back.
    if (page.created)
        return;
    // Takes the slot apart again, the reverse of SlotOf: slot 23 gives plan 2, kind index 1 and
    // device 2, as 9 * 2 + 3 * 1 + 2 is 23.
    const int plan = slot / 9;
    const int kind = StoredKind((slot % 9) / 3);
    const int device = slot % 3;
    // ReadParam answers whether a stored set exists: without one the page shows the defaults.
    page.isDefault = page.param.ReadParam(plan, kind, device, 100, 100) == 0;
    page.created = true;
    page.modified = false;
}

void CMatchplanConfig::Select(int plan, int kindIndex, int device)
{
    m_plan = plan;
    m_kindIndex = kindIndex;
    m_device = device;
    const int slot = SlotOf(plan, kindIndex, device);
    if (slot == m_current)
        return;
    // The old page's values are taken while m_current still names it; once showPage has run, the
    // controls hold those of the new page.
    if (m_current >= 0 && takeControls)
        takeControls(m_current);
    MakePage(slot);
    m_current = slot;
    if (showPage)
        showPage(slot);
    // With the switch on, ok stays as it was, since a change on a page left earlier may still wait
    // to be applied.
    if (m_forAll)
        m_buttons.initialise = AnyCreated([](const LayoutPage& p) { return !p.isDefault; });
    else
        ButtonsOfPage();
}

void CMatchplanConfig::ButtonsOfPage()
{
    const LayoutPage& page = CurrentPage();
    m_buttons.ok = page.modified;
    m_buttons.initialise = !page.isDefault;
    m_buttons.paste = m_extended && CanPaste();
}

// Pages not yet created are left out: their flags are only the initial values and say nothing
// about a stored set.
bool CMatchplanConfig::AnyCreated(bool (*test)(const LayoutPage&)) const
{
    for (const LayoutPage& p : m_pages)
        if (p.created && test(p))
            return true;
    return false;
}

void CMatchplanConfig::Edited()
{
    LayoutPage& page = CurrentPage();
    if (page.modified)
        return;
    page.modified = true;
    page.isDefault = false;
    m_buttons.ok = true;
    m_buttons.initialise = true;
}

namespace {
// The layouts are the program's settings: every open sheet reads them anew
// when this count moved since it last read them.
struct AppliedLayouts
{
    static constexpr zor::ProgramState kState = zor::ProgramState::AppliedSheetLayouts;
    int count = 0;
};
}  // namespace

int CMatchplanConfig::AppliedCount()
{
    return zor::CProgram::Current().Own<AppliedLayouts>().count;
}

int CMatchplanConfig::AppliedEvent()
{
    // Qt's number for the event, registered once for the process.
    static const int type = QEvent::registerEventType();
    return type;
}

void CMatchplanConfig::ApplyPage(int slot)
{
    LayoutPage& page = m_pages[size_t(slot)];
    if (page.isDefault)
        page.param.DeleteParam();
    else
        page.param.WriteParam();
    // A later Apply for all passes this page over until it is changed again.
    page.modified = false;
}

QString CMatchplanConfig::Apply()
{
    // Only the current page can have values still in its controls; Select took those of the other
    // pages when they were left.
    if (takeControls)
        takeControls(m_current);
    // A set the sheets would divide by 0 with is never stored.
    for (int slot = 0; slot < kSlots; ++slot) {
        const LayoutPage& p = m_pages[size_t(slot)];
        // With the switch off, the current page is applied even if it is unmodified.
        const bool applies = m_forAll ? (p.created && p.modified) : slot == m_current;
        // A page at its defaults needs no check, since its set is deleted and not stored.
        if (applies && !p.isDefault) {
            const QString message = CheckLayoutValues(p.param);
            if (!message.isEmpty()) {
                // Brings the refused page into view, so that the message belongs to what is shown.
                // Slot 14 becomes plan 1, kind index 1, device 2.
                if (slot != m_current) {
                    Select(slot / 9, (slot % 9) / 3, slot % 3);
                }
                return message;
            }
        }
    }
    if (m_forAll) {
        // Judged by the created pages alone: a single one off its defaults leaves the sets of
        // pages never shown untouched.
        const bool allDefault = !AnyCreated([](const LayoutPage& p) { return !p.isDefault; });
        m_buttons.initialise = !allDefault;
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_pages[size_t(slot)].created && m_pages[size_t(slot)].modified)
                ApplyPage(slot);
        m_buttons.ok = false;
        if (allDefault) {
            // Every layout back to its defaults, also those never shown.
            for (int slot = 0; slot < kSlots; ++slot) {
                // The loop above dealt with the modified pages, and an unmodified one at its
                // defaults has no stored set left to delete.
                if (m_pages[size_t(slot)].created)
                    continue;
                CMatchplanParam param;
                param.GetDefParam(slot / 9, StoredKind((slot % 9) / 3), slot % 3);
                param.DeleteParam();
            }
        }
    } else {
        ApplyPage(m_current);
        m_buttons.ok = false;
        m_buttons.initialise = !CurrentPage().isDefault;
    }
    // Raised once per Apply, however many pages were stored, and not at all when the check refused
    // a set.
    ++zor::CProgram::Current().Own<AppliedLayouts>().count;
    return QString();
}

void CMatchplanConfig::ReloadPage(int slot)
{
    LayoutPage& page = m_pages[size_t(slot)];
    // Without this MakePage would return at once and keep the changes that are to be dropped.
    page.created = false;
    MakePage(slot);
    if (showPage)
        showPage(slot);
}

void CMatchplanConfig::Reset()
{
    if (m_forAll) {
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_pages[size_t(slot)].created && slot != m_current)
                ReloadPage(slot);
    }
    // Comes last, so that the final showPage call is for the page in view.
    ReloadPage(m_current);
    m_buttons.ok = false;
    if (m_forAll)
        m_buttons.initialise = AnyCreated([](const LayoutPage& p) { return !p.isDefault; });
    else
        m_buttons.initialise = !CurrentPage().isDefault;
}

void CMatchplanConfig::InitialisePage(int slot)
{
    LayoutPage& page = m_pages[size_t(slot)];
    // The param's m_kind is the plan here and its m_type the stored kind, not the kind index.
    const int plan = page.param.m_kind;
    const int kind = page.param.m_type;
    const int device = page.param.m_device;
    page.param.GetDefParam(plan, kind, device);
    // A page already at its defaults keeps its modified flag, so an untouched one gives Apply for
    // all nothing to do.
    if (!page.isDefault)
        page.modified = true;
    page.isDefault = true;
    if (showPage)
        showPage(slot);
}

void CMatchplanConfig::Initialise()
{
    if (m_forAll) {
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_pages[size_t(slot)].created)
                InitialisePage(slot);
    } else {
        InitialisePage(m_current);
    }
    // The stored sets are still unchanged here; they are deleted only when the pages are applied.
    m_buttons.ok = true;
    m_buttons.initialise = false;
}

void CMatchplanConfig::Copy()
{
    // Puts values not yet applied into the copy as well.
    if (takeControls)
        takeControls(m_current);
    m_clipboard = CurrentPage().param;
    m_buttons.paste = CanPaste();
}

bool CMatchplanConfig::CanPaste() const
{
    // The order matters: the clipboard is dereferenced and the page indexed only after both are
    // known to exist.
    return m_clipboard && m_current >= 0 && CanPasteLayout(*m_clipboard, m_pages[size_t(m_current)].param);
}

bool CMatchplanConfig::Paste()
{
    if (!CanPaste())
        return false;
    LayoutPage& page = CurrentPage();
    PasteLayout(*m_clipboard, page.param);
    page.modified = true;
    page.isDefault = false;
    // Without the refresh the controls would keep the old values, and the next takeControls would
    // bring them back over the pasted ones.
    if (showPage)
        showPage(m_current);
    m_buttons.ok = true;
    m_buttons.initialise = true;
    return true;
}

void CMatchplanConfig::SetForAll(bool on)
{
    m_forAll = on;
    if (on) {
        m_buttons.initialise = AnyCreated([](const LayoutPage& p) { return !p.isDefault; });
        // Turning the switch on also enables ok for changes waiting on pages other than the
        // current one.
        m_buttons.ok = AnyCreated([](const LayoutPage& p) { return p.modified; });
    }
    // Then the current page's own flags, as when a page is shown.
    if (!on)
        ButtonsOfPage();
    else
        m_buttons.paste = m_extended && CanPaste();
}

}  // namespace zor::drawsheets
