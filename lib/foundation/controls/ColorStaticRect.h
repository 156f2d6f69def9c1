#pragma once
#include "ui/UiOnly.h"
// A rectangle filled with one colour (default white) and framed in another
// (default black), one pixel wide.

#include <QFrame>

class CColorStaticRect : public QFrame
{
    Q_OBJECT
public:
    explicit CColorStaticRect(QWidget* parent = nullptr) : QFrame(parent) {}

    void SetFillColor(const QColor& color, bool redraw = true);
    void SetFrameColor(const QColor& color, bool redraw = true);
    QColor GetFillColor() const { return m_fill; }
    QColor GetFrameColor() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill{255, 255, 255};
    QColor m_frame{0, 0, 0};
};
