#pragma once
#include "ui/UiOnly.h"
// A push button that shows bitmaps instead of text: one for up, and where
// given, one each for pressed, focused and disabled (the up one stands in for
// a missing one). Without bitmaps it is an ordinary push button.

#include <QPixmap>
#include <QPushButton>

class CDialog;

class CBitmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CBitmapButton(QWidget* parent = nullptr);

    // Bitmaps by resource name; false when the up bitmap is missing.
    bool LoadBitmaps(const QString& up, const QString& down = QString(), const QString& focus = QString(),
                     const QString& disabled = QString());
    void SetBitmaps(const QPixmap& up, const QPixmap& down = QPixmap(), const QPixmap& focus = QPixmap(),
                    const QPixmap& disabled = QPixmap());
    // Takes the place of the dialog's button id and loads the bitmaps named
    // by its caption with "U", "D", "F" and "X" appended, then fits its size.
    bool AutoLoad(int id, CDialog* dialog);
    // The size of the up bitmap.
    void SizeToContent();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_up, m_down, m_focus, m_disabled;
};
