#pragma once
#include "ui/UiOnly.h"
// An edit field in colours of its own: text colour (default black), text
// background (default RGB(0, 255, 255)) and the field's brush (default
// RGB(0, 128, 200)).

#include <QLineEdit>

class CColorEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CColorEdit(QWidget* parent = nullptr);

    void SetTxtColor(const QColor& color);
    void SetBckColor(const QColor& color);
    void SetBckBrush(const QColor& color);
    QColor GetTxtColor() const { return m_text; }
    QColor GetBckColor() const { return m_textBack; }
    QColor GetBckBrush() const { return m_brush; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    QColor m_text{0, 0, 0};
    QColor m_textBack{0, 255, 255};
    QColor m_brush{0, 128, 200};
};
