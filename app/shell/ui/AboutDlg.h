#pragma once
#include "ui/UiOnly.h"
// "Programm-Info": the program's name and version, and a button that opens the
// maker's home page in the browser.

#include "ui/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    static constexpr unsigned IDD = 100;
    static constexpr int kCurrentVersionId = 1392;
    static constexpr int kVersionTextId = 1393;
    static constexpr int kPictureId = 1395;

    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnCurrentVersion();
};
