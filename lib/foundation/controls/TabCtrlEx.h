#pragma once
#include "ui/UiOnly.h"
// A tab control whose tabs can be disabled: a disabled tab is shown in grey
// and cannot be selected by mouse or keys (the previous tab stays selected
// and the owner is not told). Tabs and body are painted in 3-D lines.

#include "ui/TabCtrl.h"

#include <QList>

class CTabCtrlEx : public CTabCtrl
{
    Q_OBJECT
public:
    explicit CTabCtrlEx(QWidget* parent = nullptr);

    // Tabs outside the control are ignored; a tab is kept once.
    void DisableItem(int tab);
    void EnableItem(int tab);
    bool IsItemDisabled(int tab) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<unsigned> m_disabled;
};
