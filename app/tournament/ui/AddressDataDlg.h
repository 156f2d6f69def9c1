#pragma once
#include "ui/UiOnly.h"
// The address of one participant of a mini championship (394): name and
// birth date shown, street, postcode and place, phone, e-mail and club
// edited; each field takes only what its form allows, and OK waits until the
// address is usable (address::CanConfirm).

#include "ui/Dialog.h"

class CZorDoc;

class CAddressDataDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CAddressDataDlg(QWidget* parent = nullptr);

    QString m_strName;
    QString m_strBirthDate;
    QString m_strStreet;
    QString m_strZipPlace;
    QString m_strPhone;
    QString m_strEmail;
    QString m_strClub;
    CZorDoc* m_pDoc = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void filterEdit(int id);
    void updateOk();
};
