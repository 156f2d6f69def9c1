#pragma once
#include "ui/UiOnly.h"
// A field that shows whether it is active: highlight colour when active, grey
// otherwise, its text centred on top in the highlight-text colour.

#include <QLabel>

class CStaticEx : public QLabel
{
    Q_OBJECT
public:
    explicit CStaticEx(QWidget* parent = nullptr) : QLabel(parent) {}

    void SetActive(bool active)
    {
        m_active = active;
        update();
    }
    bool IsActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active = false;
};
