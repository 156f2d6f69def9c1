#pragma once
#include "ui/UiOnly.h"
// A one-line text in colours of its own (text colour, default highlight
// text; text background, default button face), aligned by its style.

#include <QLabel>

class CColorStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    void SetTxtColor(const QColor& color);
    void SetBckColor(const QColor& color);
    QColor GetTxtColor() const { return m_text; }
    QColor GetBckColor() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    QColor m_text;
};
