#pragma once
#include "ui/UiOnly.h"
// An up-down control beside an edit field: its arrows (and the arrow keys in
// the field) step the field's number within a range.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit CSpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit);
    void SetRange(int lower, int upper);
    void Step(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
};
