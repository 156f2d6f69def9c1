#pragma once
#include "ui/UiOnly.h"
// The check box of a cell: a square on the cell's colour, crossed when
// checked; its text is "1" checked, "0" not. A click in the box or Space
// toggles it unless it is read-only, and the view may refuse the change.

#include <QWidget>

class CCtrlElem;

class CCheckbox : public QWidget
{
    Q_OBJECT
public:
    explicit CCheckbox(CCtrlElem* owner, bool readOnly);

    bool IsChecked() const { return m_checked; }
    // "1" checks; before the box is first shown it may also make it read-only
    // (flags 0x200 / 0x400 of the editor type).
    void SetText(const QString& text);
    QString GetText() const { return m_checked ? QStringLiteral("1") : QStringLiteral("0"); }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    bool IsChanged() const { return m_changed; }
    // The square, in the control's coordinates.
    QRect BoxRect() const;
    // Flips the state when editable; the view is asked (a refusal flips it back).
    void Toggle();
    // The click that opened the row toggles the box when it hit the box
    // (point in the coordinates of the list's viewport).
    void ApplyOpeningClick(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CCtrlElem* m_owner;
    bool m_checked = false;
    bool m_readOnly;
    bool m_painted = false;
    bool m_changed = false;
};
