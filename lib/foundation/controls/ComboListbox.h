#pragma once
#include "ui/UiOnly.h"
// The list of a drop-down cell, filled by the view. Moving the mouse selects,
// a click or Enter takes the entry into the cell, Escape puts back the text
// the cell had when the list opened.

#include <QListWidget>

class CCtrlElem;

class CComboListbox : public QListWidget
{
    Q_OBJECT
public:
    explicit CComboListbox(CCtrlElem* owner);

    // The text to restore on Escape (the cell's text when the list opened).
    void SetDefault(const QString& text) { m_default = text; }
    const QString& GetDefault() const { return m_default; }
    bool IsChanged() const { return m_changed; }
    // Selects a row without it counting as the user's choice.
    void SelectQuietly(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onSelection();
    void close(bool restore);

    CCtrlElem* m_owner;
    QString m_default;
    bool m_changed = false;
    bool m_filling = false;
};
