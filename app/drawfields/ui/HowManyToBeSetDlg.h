#pragma once
#include "ui/UiOnly.h"
// The number dialogs of the draw: one value between a minimum and a
// maximum in an edit field that keeps only digits. The template names the
// question: top players into the final round, Swiss rounds (with the
// group in the caption), qualified players of a stage.

#include "drawfields/NumberRequest.h"
#include "ui/Dialog.h"

class CHowManyToBeSetDlg : public CDialog
{
    Q_OBJECT
public:
    CHowManyToBeSetDlg(unsigned templateId, QWidget* parent = nullptr);

    void SetValue(int v) { m_number.SetValue(v); }
    int GetValue() const { return m_number.Value(); }
    void SetMinValue(int v) { m_number.SetMinValue(v); }
    void SetMaxValue(int v) { m_number.SetMaxValue(v); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeValue();

    CNumberValue m_number;
    int m_exchanged = 0;
};

class CRoundCntDlg : public CHowManyToBeSetDlg
{
    Q_OBJECT
public:
    explicit CRoundCntDlg(QWidget* parent = nullptr);
    int m_nGroupIndex = -1;

protected:
    bool OnInitDialog() override;
};

class CQualifiedPlayersDlg : public CHowManyToBeSetDlg
{
    Q_OBJECT
public:
    explicit CQualifiedPlayersDlg(QWidget* parent = nullptr);
    QString m_strText;

protected:
    bool OnInitDialog() override;
};

int RunNumberDialog(NumberRequest& request, QWidget* parent);
