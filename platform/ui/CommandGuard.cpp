#include "ui/CommandGuard.h"

#include "dao/DaoException.h"
#include "docview/Document.h"
#include "port/UiPort.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/MainWnd.h"

#include <QList>
#include <QPointer>

namespace zor {

bool RunCommand(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const CDaoException& e) {
        CommandFailed(e);
        return false;
    }
}

void CommandFailed(const CDaoException& e)
{
    AfxMessageBox(zor::dao::ErrorMessage(e), MB_OK | MB_ICONEXCLAMATION);
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return;
    QList<QPointer<CDocument>> docs;
    for (CMDIChildWnd* child : frame->GetChildFrames())
        if (CDocument* doc = child->GetActiveDocument(); doc && !docs.contains(doc))
            docs << doc;
    for (const QPointer<CDocument>& doc : docs)
        if (doc)
            doc->RefreshAfterFailedCommand();
}

}  // namespace zor
