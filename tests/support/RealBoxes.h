#pragma once
// The program's own message boxes (not the scripted port's answers) for a
// test of the program window: each box shown is answered by a click on the
// button of the given text, as the user would, and its text kept.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace zortest {

class BoxClicker
{
public:
    explicit BoxClicker(const QString& button) : m_button(button)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(10);
    }
    QStringList texts;                  // the boxes' texts, in order
    QStringList titles;                 // their captions
    std::function<void()> beforeClick;  // e.g. a picture of the box

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // As a user answers it: once it is up and has taken the focus from the window under it.
        if (!box || !box->isVisible() || !box->isActiveWindow())
            return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == m_button) {
                texts << box->text();
                titles << box->windowTitle();
                if (beforeClick)
                    beforeClick();
                b->click();
                return;
            }
    }
    QString m_button;
    QTimer m_timer;
};

}  // namespace zortest
