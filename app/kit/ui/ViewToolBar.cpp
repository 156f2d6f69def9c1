/*
 * The bar is built hidden, before a main window is needed; the first Show that finds one docks it.
 * After that its visibility follows both m_active and the tool bar named MainToolBar. Docking
 * makes the window its Qt parent, so the QPointer turns null if the window deletes it first.
 */
#include "kit/ui/ViewToolBar.h"

#include "port/StringTable.h"
#include "ui/MDIFrameWnd.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QToolBar>

namespace zor::kit {

void SetBarTips(QWidget* control, unsigned tip)
{
    const QString text = zor::LoadString(tip);
    control->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    // Without a line break this section is empty, so the control gets no tool tip.
    control->setToolTip(text.section(QLatin1Char('\n'), 1));
}

CViewToolBar::CViewToolBar(const QString& objectName, const QString& title)
{
    m_bar = new QToolBar(title);
    m_bar->setObjectName(objectName);
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    m_controls = new QWidget(m_bar);
    auto* layout = new QHBoxLayout(m_controls);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    m_bar->addWidget(m_controls);
    m_bar->hide();
}

CViewToolBar::~CViewToolBar()
{
    // This also ends the visibility connection, whose context is the bar, so its lambda cannot
    // outlive this object.
    delete m_bar.data();
}

QToolBar* CViewToolBar::Bar() const
{
    return m_bar.data();
}

void CViewToolBar::dock()
{
    auto* window = qobject_cast<QMainWindow*>(CMDIFrameWnd::Main());
    // With no window yet, m_docked stays false and the next Show tries again.
    if (m_docked || !window || !m_bar)
        return;
    m_docked = true;
    // Right of the program's tool bar, on its row.
    window->addToolBar(Qt::TopToolBarArea, m_bar);
    if (QToolBar* tools = window->findChild<QToolBar*>(QStringLiteral("MainToolBar")))
        QObject::connect(tools, &QToolBar::visibilityChanged, m_bar, [this](bool visible) {
            if (m_bar && m_active)
                m_bar->setVisible(visible);
        });
}

void CViewToolBar::Show(bool active)
{
    m_active = active;
    if (!m_bar)
        return;
    dock();
    // A bar hidden with the focus in it would leave the window without one.
    if (!active && m_bar->isAncestorOf(QApplication::focusWidget()))
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
    const auto* window = qobject_cast<QMainWindow*>(CMDIFrameWnd::Main());
    const QToolBar* tools = window ? window->findChild<QToolBar*>(QStringLiteral("MainToolBar")) : nullptr;
    // isHidden, not !isVisible: a tool bar in a window not yet shown is not visible either.
    m_bar->setVisible(active && m_docked && (!tools || !tools->isHidden()));
}

}  // namespace zor::kit
