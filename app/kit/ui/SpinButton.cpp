/*
 * Steps the whole number in a line edit it does not own, from two stacked arrow buttons or from
 * the Up and Down keys caught by an event filter. Both ways end in Step, which reads the text
 * anew, so no second copy of the value can drift from what was typed.
 */
#include "kit/ui/SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CSpinButton::CSpinButton(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // Keeps the focus in the edit field while the arrows are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 7));
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

void CSpinButton::SetBuddy(QLineEdit* edit)
{
    m_buddy = edit;
    if (edit)
        edit->installEventFilter(this);
}

void CSpinButton::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void CSpinButton::Step(int delta)
{
    if (!m_buddy || !isEnabled())
        return;
    bool ok = false;
    int value = m_buddy->text().toInt(&ok);
    // Empty or non-numeric text becomes the lower bound without a step; otherwise the sum is
    // clamped, so with 0 to 100 both 100 and 150 step up to 100.
    if (!ok)
        value = m_lower;
    else
        value = std::clamp(value + delta, m_lower, m_upper);
    m_buddy->setText(QString::number(value));
}

void CSpinButton::resizeEvent(QResizeEvent*)
{
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, h, width(), height() - h);
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Swallows the key so that the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
