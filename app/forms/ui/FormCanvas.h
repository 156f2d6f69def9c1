#pragma once
#include "ui/UiOnly.h"
// The page of the form designer inside its scroll area: it is as large as the
// page at the view's zoom, so its own pixels are the view's client pixels
// with the scroll position already added. It paints through the view and
// hands the mouse and the keys to it.

#include <QWidget>

namespace zor::forms {

class CDocFormView;

class CFormCanvas : public QWidget
{
public:
    explicit CFormCanvas(CDocFormView& view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CDocFormView& m_view;
    // A double click on an object opens its properties once the button is up.
    bool m_bOpenProperties = false;
};

}  // namespace zor::forms
