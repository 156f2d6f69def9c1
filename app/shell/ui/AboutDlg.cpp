#include "shell/ui/AboutDlg.h"
#include "ResourceIds.h"

#include "shell/ui/WebPage.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "ui/ResourceScript.h"
#include "stringids/files.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD_ABOUTBOX, parent)
{
    MapCommand(IDC_CURRENT_VERSION, [this] { OnCurrentVersion(); });
}

bool CAboutDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    // One source for the version: the string table.
    SetDlgItemText(IDC_ABOUT_VERSION, zor::LoadString(IDS_APP_VERSION));
    return focus;
}

void CAboutDlg::OnCurrentVersion()
{
    // The about box stays open whatever the browser does.
    OpenWebAddress(CRegistry().RegGetString(QStringLiteral("HomePage"), QString()));
}
