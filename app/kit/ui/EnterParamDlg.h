#pragma once
#include "ui/UiOnly.h"
// The small borderless value dialogs opened at the mouse position: one label,
// the edit field 1347 and the bitmap buttons "APPLY" (OK) and "CANCEL".
// CEnterIntegerDlg takes a number within a range, CEnterDateTimeDlg a start
// or end time in the tournament's format.

#include "foundation/controls/BitmapTooltipBtn.h"
#include "ole/OleDateTime.h"
#include "ui/Dialog.h"

#include <QPoint>

class CZorDoc;

class CEnterParamDlg : public CDialog
{
    Q_OBJECT
public:
    CEnterParamDlg(unsigned templateId, QWidget* parent = nullptr);

    // Where the dialog opens: the mouse position when it was constructed.
    QPoint m_ptCursor;

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    // OK only while its button is enabled (Enter reaches OnOK directly).
    bool OkEnabled() const;

    CBitmapTooltipBtn m_btnOK;
    CBitmapTooltipBtn m_btnCancel;
};

class CEnterIntegerDlg : public CEnterParamDlg
{
    Q_OBJECT
public:
    explicit CEnterIntegerDlg(unsigned templateId, QWidget* parent = nullptr);

    int m_nValue = 1;
    int m_nMin = 1;
    int m_nMax = 9999;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnChangeValue();
};

class CEnterDateTimeDlg : public CEnterParamDlg
{
    Q_OBJECT
public:
    explicit CEnterDateTimeDlg(unsigned templateId, QWidget* parent = nullptr);

    CZorDoc* m_pDoc = nullptr;
    COleDateTime m_dtValue;
    QString m_strValue;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnChangeValue();
};
