#pragma once
#include "ui/UiOnly.h"
// A coloured edit field that reports caret moves (mouse releases and arrow
// keys) to its parent with the selection start and end.

#include "foundation/controls/ColorEdit.h"

class CColorEditEx : public CColorEdit
{
    Q_OBJECT
public:
    explicit CColorEditEx(QWidget* parent = nullptr) : CColorEdit(parent) {}

signals:
    void editSelChanged(int start, int end);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void report();
};
