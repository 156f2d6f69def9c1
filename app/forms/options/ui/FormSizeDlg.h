#pragma once
#include "ui/UiOnly.h"
// "Formulargröße" (348): the size of a receipt form as a paper format of the
// machine's paper size list or a free width and height, and its orientation.
// The caller sets m_nWidth and m_nHeight (0.01 mm) and reads them after OK.

#include "forms/options/FormSizeChoice.h"

#include "ui/Dialog.h"

class CFormSizeDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CFormSizeDlg(QWidget* parent = nullptr);

    int m_nWidth = 14850;
    int m_nHeight = 10500;
    // The formats offered; read from the paper size list when left empty.
    QList<zor::forms::PaperFormat> m_formats;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void showFor(int width, int height);
    void onFormatChosen();
    void onOrientationChosen(bool portrait);
    void onSizeEdited();

    double m_dWidth = 0;
    double m_dHeight = 0;
    bool m_showing = false;
};
