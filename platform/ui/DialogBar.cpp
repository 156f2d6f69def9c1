/*
 * Fills a bar with the controls of a dialog template and passes their notifications to a command
 * router. Create builds and connects the controls; afterwards OnControlNotify hands each code to
 * whichever router Router() names at that moment.
 */
#include "ui/DialogBar.h"

#include "ui/CommandRouter.h"
#include "ui/DialogBuilder.h"
#include "ui/WindowUtil.h"

#include <QDebug>

CDialogBar::CDialogBar(QWidget* parent) : QWidget(parent)
{}

CDialogBar::~CDialogBar()
{
    m_closing = true;
}

bool CDialogBar::Create(QWidget* parent, unsigned templateId, unsigned style, unsigned id)
{
    const zor::DialogTemplate* t = zor::Resources().FindDialog(templateId);
    if (!t) {
        qWarning() << "dialog bar template missing:" << templateId;
        return false;
    }
    if (parent)
        setParent(parent);
    m_barStyle = style;
    zor::SetDlgCtrlID(this, int(id));
    const zor::DialogLayout layout = zor::LayoutOf(*t);
    setFont(layout.font);
    m_size = layout.clientSize;
    setMinimumSize(m_size);
    m_controls = zor::BuildControls(*t, this, layout);
    for (QWidget* w : m_controls) {
        zor::ConnectNotifications(w, [this](int cid, unsigned code) {
            if (!m_closing)
                OnControlNotify(cid, code);
        });
        // Controls are registered just once, here, so a router of the bar's own must be set before
        // Create. Setting it later redirects notifications, but leaves the registrations with the
        // earlier router.
        if (zor::CommandRouter* r = Router(); r && zor::GetDlgCtrlID(w) > 0)
            r->AddControl(w);
    }
    return true;
}

QWidget* CDialogBar::GetDlgItem(int id) const
{
    return zor::FindDlgItem(this, id);
}

zor::CommandRouter* CDialogBar::Router() const
{
    return m_router ? m_router : zor::CommandRouter::Main();
}

void CDialogBar::OnControlNotify(int id, unsigned code)
{
    if (zor::CommandRouter* r = Router())
        r->Execute(unsigned(id), code);
}
