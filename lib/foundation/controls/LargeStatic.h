#pragma once
#include "ui/UiOnly.h"
// A text field with its own font, colours and frame: a border (when the
// control has one) in the frame colour, one or two pixels thick; the text in
// one line, aligned by the control's style (left, centre, right; top, middle
// with SS_CENTERIMAGE, bottom with 0x800).

#include <QLabel>

class CLargeStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CLargeStatic(QWidget* parent = nullptr);

    void SetThickFrm(bool on)
    {
        m_thick = on;
        update();
    }
    bool IsThickFrm() const { return m_thick; }
    void SetFrmColor(const QColor& c)
    {
        m_frame = c;
        update();
    }
    QColor GetFrmColor() const { return m_frame; }
    void SetBkgColor(const QColor& c)
    {
        m_back = c;
        update();
    }
    QColor GetBkgColor() const { return m_back; }
    void SetTxtColor(const QColor& c)
    {
        m_text = c;
        update();
    }
    QColor GetTxtColor() const { return m_text; }
    // A font of height in tenths of a point, weight (400 normal, 700 bold) and face.
    void CreateFont(long height, long weight, const QString& face);
    // Whether the control has a border (style WS_BORDER, sunken or framed).
    bool HasBorder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_thick = false;
    QColor m_frame, m_back, m_text;
};
