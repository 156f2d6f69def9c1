#pragma once
#include "ui/UiOnly.h"
// The page of the form designer inside its scroll area: it is as large as the
// page at the view's zoom, so its own pixels are the view's client pixels
// with the scroll position already added. It paints through the view's host
// and hands the mouse and the keys to the mouse tool.

#include <QWidget>

namespace zor::forms {

class CFormMouseTool;
class CFormProperties;
class IFormViewHost;

class CFormCanvas : public QWidget
{
public:
    CFormCanvas(IFormViewHost& host, CFormMouseTool& mouse, CFormProperties& properties);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    IFormViewHost& m_host;
    CFormMouseTool& m_mouse;
    CFormProperties& m_properties;
    // A double click on an object opens its properties once the button is up.
    bool m_bOpenProperties = false;
};

}  // namespace zor::forms
