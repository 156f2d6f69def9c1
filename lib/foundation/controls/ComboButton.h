#pragma once
#include "ui/UiOnly.h"
// The button of a drop-down cell: a grey face with a black arrow; a click
// opens or closes the list.

#include <QWidget>

class CCtrlElem;

class CComboButton : public QWidget
{
    Q_OBJECT
public:
    explicit CComboButton(CCtrlElem* owner);
    bool IsUp() const { return m_up; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CCtrlElem* m_owner;
    bool m_up = true;
};
