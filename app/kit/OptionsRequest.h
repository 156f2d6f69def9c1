#pragma once
// The options sheet, asked by the document's and the application's options
// commands (shell/OptionsCommands.h). The shell's COptionsDlg answers it in
// the program.

#include "port/DialogRequest.h"

#include "foundation/document/ViewKinds.h"

class CZorDoc;

struct OptionsRequest
{
    static constexpr const char* kDialog = "COptionsDlg";
    static constexpr int kPageCount = 10;
    static constexpr int kBackupPage = 7;
    static constexpr int kExtendedPage = 9;

    CZorDoc* doc = nullptr;  // in: none for the application's command (only tab 9 then)
    int startPage = 0;       // in: 0 to 9
    long pendingHint = 0;    // out after IDOK: the hint bits the pages collected

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("StartPage", startPage);
    }
    template <class Wire> void Answers(Wire& w) { w("PendingHint", pendingHint); }
};

namespace zor::shell {

// The start page for the kind of the active view (none: no view) and the
// tournament kind of the document.
int OptionsStartPage(ViewKind activeView, int tourneyKind);

}  // namespace zor::shell
