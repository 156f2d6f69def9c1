#include "shell/ui/AboutDlg.h"

#include "shell/ui/WebPage.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD, parent)
{
    MapCommand(kCurrentVersionId, [this] { OnCurrentVersion(); });
}

bool CAboutDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    // One source for the version: the string table.
    SetDlgItemText(kVersionTextId, zor::LoadString(IDS_APP_VERSION));
    return focus;
}

void CAboutDlg::OnCurrentVersion()
{
    // The about box stays open whatever the browser does.
    OpenWebAddress(CRegistry().RegGetString(QStringLiteral("HomePage"), QString()));
}
