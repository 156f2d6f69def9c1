#pragma once
#include "ui/UiOnly.h"
#include "ResourceIds.h"
// The picture the main window shows while no tournament is open. It also
// measures how much larger this screen's dialog units are than the picture's
// pixels and stores that as "Settings"/"DpiScale" for the draw-sheet layout.

#include "ui/Dialog.h"

class CZorStartupDlg : public CDialog
{
public:
    explicit CZorStartupDlg(QWidget* parent = nullptr) : CDialog(IDD_STARTUP, parent) {}

    // The factor written to "Settings"/"DpiScale" (100 until initialised).
    int Scale() const { return m_scale; }

protected:
    bool OnInitDialog() override;

private:
    int m_scale = 100;
};
