#pragma once
#include "ui/UiOnly.h"
// The small pop-up with a player's name and club beside the mouse pointer
// (307), opened by the draw sheets on a click on a name. Modeless; a click
// into it or on its close button hides it, the owner keeps it.

#include "foundation/controls/BitmapTooltipBtn.h"
#include "ui/Dialog.h"

class CShowPlayerDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CShowPlayerDlg(QWidget* parent = nullptr);

    QString m_strName;
    QString m_strClub;

    // Copies the texts into the window, shows it and puts its top-left corner at the mouse.
    void ShowAtCursor();
    // The same at a given global position (tests).
    void ShowAt(const QPoint& globalPos);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* e) override;

private:
    CBitmapTooltipBtn m_btnClose;
};
