#pragma once
#include "ui/UiOnly.h"
// A check box or radio button (by its template's BS_ style) whose box, mark,
// text and text frame are painted in colours of its own. Disabled, it is
// painted dimmed unless told to keep its colours.

#include <QCheckBox>

// Extended styles of CButtonEx.
constexpr unsigned BTNEX_DOTMARK = 0x4;   // a check box's mark is a filled dot
constexpr unsigned BTNEX_STANDARD = 0x8;  // an enabled button looks like any other

class CButtonEx : public QCheckBox
{
    Q_OBJECT
public:
    explicit CButtonEx(QWidget* parent = nullptr);

    void SetThickBoxFrm(bool on)
    {
        m_thickBox = on;
        update();
    }
    bool IsThickBoxFrm() const { return m_thickBox; }
    void SetThickTxtFrm(bool on)
    {
        m_thickText = on;
        update();
    }
    bool IsThickTxtFrm() const { return m_thickText; }
    void SetIgnoreDimColors(bool on)
    {
        m_ignoreDim = on;
        update();
    }
    bool IsIgnoreDimColors() const { return m_ignoreDim; }
    void SetFitTxtFrm(bool on)
    {
        m_fitText = on;
        update();
    }
    bool IsFitTxtFrm() const { return m_fitText; }
    void SetBoxFrmColor(const QColor& c)
    {
        m_boxFrame = c;
        update();
    }
    QColor GetBoxFrmColor() const { return m_boxFrame; }
    void SetBoxBkgColor(const QColor& c)
    {
        m_boxBack = c;
        update();
    }
    QColor GetBoxBkgColor() const { return m_boxBack; }
    void SetBoxMarkColor(const QColor& c)
    {
        m_mark = c;
        update();
    }
    QColor GetBoxMarkColor() const { return m_mark; }
    void SetTxtColor(const QColor& c)
    {
        m_text = c;
        update();
    }
    QColor GetTxtColor() const { return m_text; }
    void SetTxtFrmColor(const QColor& c)
    {
        m_textFrame = c;
        update();
    }
    QColor GetTxtFrmColor() const { return m_textFrame; }
    void SetTxtBkgColor(const QColor& c)
    {
        m_textBack = c;
        update();
    }
    QColor GetTxtBkgColor() const { return m_textBack; }
    void SetExtStyle(unsigned style)
    {
        m_extStyle = style;
        update();
    }
    unsigned GetExtStyle() const { return m_extStyle; }

    bool IsRadio() const;
    // Where the painting puts the box (the text frame is shown only when it differs).
    QRect BoxRect() const;
    bool ShowsTextFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void DrawCheckState(QPainter* painter);
    bool hitButton(const QPoint& pos) const override;

private:
    bool m_thickBox = false;
    bool m_thickText = false;
    bool m_ignoreDim = false;
    bool m_fitText = false;
    QColor m_boxFrame, m_boxBack, m_mark, m_text, m_textFrame, m_textBack;
    unsigned m_extStyle = 0;
};
