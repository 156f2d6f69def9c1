/*
 * Keeps one text per control id and serves it from an event filter on the bar's controls and their
 * descendants. A tooltip event shows the part after the line feed and sends the part before it to
 * the window as a status tip. Enter in a combo box becomes a control notification.
 */
#include "foundation/controls/FixDialogBar.h"

#include "ui/WindowUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QToolTip>

CFixDialogBar::CFixDialogBar(QWidget* parent) : CDialogBar(parent)
{}

void CFixDialogBar::AddTooltip(const QString& text, int controlId)
{
    const int i = m_tooltips.AddString(text);
    m_tooltips.SetItemData(i, unsigned(controlId));
    // The filters are installed once, with the first text, so the controls must exist by then.
    if (!m_watching) {
        m_watching = true;
        for (QWidget* w : Controls())
            watch(w);
    }
}

void CFixDialogBar::watch(QWidget* control)
{
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
}

QString CFixDialogBar::PromptFor(int controlId) const
{
    const int i = m_tooltips.GetIndex(unsigned(controlId));
    return i < 0 ? QString() : m_tooltips.GetText(i).section(QLatin1Char('\n'), 0, 0);
}

QString CFixDialogBar::TooltipFor(int controlId) const
{
    const int i = m_tooltips.GetIndex(unsigned(controlId));
    if (i < 0)
        return QString();
    const QString text = m_tooltips.GetText(i);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    // For "Opens a file\nOpen" the line feed is at 12, and the tooltip is "Open" from 13 on.
    return lf < 0 ? QString() : text.mid(lf + 1).left(79);
}

bool CFixDialogBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The control a child belongs to (a combo box's edit field belongs to the combo box).
    QWidget* control = w;
    // Climbs to the direct child of the bar, whose id the texts are stored under; a widget outside
    // the bar ends at null.
    while (control && control->parentWidget() != this)
        control = control->parentWidget();
    if (!control)
        return false;
    const int id = zor::GetDlgCtrlID(control);
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TooltipFor(id);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, w);
        const QString prompt = PromptFor(id);
        if (!prompt.isEmpty()) {
            QWidget* owner = window();
            QStatusTipEvent status(prompt);
            QCoreApplication::sendEvent(owner, &status);
        }
        return true;
    }
    // Only the widget with the focus counts, so a key passed on to another watched widget does not
    // notify twice.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(control) && w == QApplication::focusWidget()) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            OnControlNotify(id, 0);
    }
    // The key goes on to the combo box, which still handles Enter itself.
    return false;
}
