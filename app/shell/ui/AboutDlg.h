#pragma once
#include "ui/UiOnly.h"
// "Programm-Info": the program's name and version, and a button that opens the
// maker's home page in the browser.

#include "ui/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnCurrentVersion();
};
