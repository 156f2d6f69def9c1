#pragma once
#include "ui/UiOnly.h"
// Keeps the start-up picture (not owned) in the middle of the main window's
// working area while the window or that area changes its size.

#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

namespace zor::shell {

class CStartupPlacement : public QObject
{
public:
    // Watches the frame and its area for resizes.
    CStartupPlacement(QWidget& frame, QMdiArea& area);

    void SetWindow(QWidget* window);
    void Center();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_frame;
    QMdiArea& m_area;
    QPointer<QWidget> m_window;
};

}  // namespace zor::shell
