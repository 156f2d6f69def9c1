/*
 * Edits two stored settings, the source of the options and the optimised window updates, and runs
 * the three resets. Each value has a "Read" copy of what was last loaded or saved, so SaveOptions
 * writes only what changed. Changes reach the views as hints, either gathered in the sheet's
 * PendingHint or sent at once through the document. OnInitDialog also serves to read the settings
 * again after a reset.
 */
#include "shell/ui/ExtendedPage.h"
#include "ResourceIds.h"

#include "document/DocServices.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "printing/ui/PrinterParamList.h"
#include "shell/ProfileReset.h"
#include "shell/ui/ZorApp.h"
#include "kit/ui/OptionsDlg.h"
#include "ui/DataExchange.h"
#include "stringids/dialogs.h"

using namespace zor::shell;

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kUsedOptions = QStringLiteral("UsedOptions");
const QString kOptimize = QStringLiteral("OptimizeWindowUpdates");

constexpr long kOptionsHint = hint::RebuildColumns | hint::Options;

// The folder every file dialog starts in, as the program keeps it; without
// the program the stored setting.
void setDefaultFolder(const QString& folder)
{
    if (CZorApp* app = CZorApp::Get())
        app->SetDefaultFolder(folder);
    else
        CDocServices().SetDefaultFolder(folder);
}

}  // namespace

CExtendedPage::CExtendedPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_OPTIONS_EXTENDED_PAGE, doc, sheet)
{
    MapCommand(IDC_USED_OPTIONS_0, [this] { OnUsedOptions(0); });
    MapCommand(IDC_USED_OPTIONS_1, [this] { OnUsedOptions(1); });
    MapCommand(IDC_RESET_OPTIONS, [this] { OnResetOptions(); });
    MapCommand(IDC_RESET_WINDOWS, [this] { OnResetWindows(); });
    MapCommand(IDC_RESET_ALL, [this] { OnResetAll(); });
}

bool CExtendedPage::OnInitDialog()
{
    CRegistry reg;
    // Any stored value but 0 counts as 1, so the radio group gets a valid index.
    m_nUsedOptions = reg.GetProfileInt(kSettings, kUsedOptions, 0) ? 1 : 0;
    m_bOptimize = reg.GetProfileInt(kSettings, kOptimize, 1) != 0;
    m_nUsedOptionsRead = m_nUsedOptions;
    m_bOptimizeRead = m_bOptimize;
    return COptionsPage::OnInitDialog();
}

void CExtendedPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_USED_OPTIONS_0, m_nUsedOptions);
    DDX_Check(pDX, IDC_OPTIMIZE_UPDATE, m_bOptimize);
}

void CExtendedPage::OnUsedOptions(int value)
{
    // Choosing the active button again must not reload the pages, which would load their options
    // anew.
    if (m_nUsedOptions == value)
        return;
    m_nUsedOptions = value;
    if (m_pSheet)
        m_pSheet->LoadAllPages(value == 1 ? FromTourneyFile : FromProfile);
}

bool CExtendedPage::SaveOptions()
{
    CRegistry reg;
    if (m_nUsedOptions != m_nUsedOptionsRead)
        reg.WriteProfileInt(kSettings, kUsedOptions, m_nUsedOptions);
    if (m_bOptimize != m_bOptimizeRead) {
        reg.WriteProfileInt(kSettings, kOptimize, m_bOptimize ? 1 : 0);
        // OR keeps the hints already pending in the sheet. The choice of the options' source adds
        // none.
        if (m_pSheet)
            m_pSheet->PendingHint |= kOptionsHint;
    }
    // The saved values become the new base, so a second save without a change writes nothing.
    m_nUsedOptionsRead = m_nUsedOptions;
    m_bOptimizeRead = m_bOptimize;
    return true;
}

void CExtendedPage::ResetOptions(bool notifyNow)
{
    CRegistry reg;
    if (reg.OpenAppKey(true, kSettings, HKEY_CURRENT_USER) == 0) {
        reg.RegDeleteValue(kUsedOptions);
        reg.RegDeleteValue(kOptimize);
    }
    // With both values deleted this reads the defaults, 0 and true, and sets the "Read" copies to
    // them too, so a later SaveOptions does not write them back.
    OnInitDialog();
    if (notifyNow)
        SendHint(kOptionsHint);
    else if (m_pSheet)
        m_pSheet->PendingHint |= kOptionsHint;
}

void CExtendedPage::SendHint(long hint)
{
    if (m_pDoc)
        m_pDoc->AnnounceChange(hint);
}

void CExtendedPage::OnResetOptions()
{
    // Without a sheet there are no pages to reset, and the answer has no effect.
    if (!COptionsDlg::ConfirmReset(IDS_RESET_SUBJECT_OPTIONS) || !m_pSheet)
        return;
    m_pSheet->ResetAllPages();
}

void CExtendedPage::OnResetWindows()
{
    if (!COptionsDlg::ConfirmReset(IDS_RESET_SUBJECT_WINDOWS))
        return;
    // The views are told only when the reset reports success.
    if (zor::shell::ResetWindowSettings())
        SendHint(hint::RebuildColumns);
}

void CExtendedPage::OnResetAll()
{
    if (!COptionsDlg::ConfirmReset(IDS_RESET_SUBJECT_ALL))
        return;
    if (m_pSheet)
        m_pSheet->ResetAllPages();
    CRegistry reg;
    // Read before the reset, so that the local data folder can be set again after it.
    const QString localPath = reg.GetProfileString(kSettings, QStringLiteral("ZorLocalPath"));
    if (zor::shell::ResetAllParameters()) {
        setDefaultFolder(localPath);
        // Read again, or the exit's save writes the forgotten printer settings back.
        CPrinterParamList().Load();
    }
    // Runs even when the reset fails, so the page shows what is really stored.
    OnInitDialog();
    SendHint(hint::RebuildColumns);
}
