/*
 * Runs the address dialog: it fills the club list, filters what is typed and keeps OK in step with
 * the texts. Each user edit first passes through filterEdit and then updateOk, so the button is
 * judged on the filtered text. The rules themselves come from the address namespace; this code
 * only links them to the controls. The caller sets the members, including the document, before the
 * dialog starts.
 */
#include "tournament/ui/AddressDataDlg.h"
#include "ResourceIds.h"

#include "tournament/AddressRules.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTClubList.h"
#include "ui/DataExchange.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Every id not listed counts as the club, so a new edit field needs its own case here.
address::Field addressFieldOf(int id)
{
    switch (id) {
    case IDC_AD_STREET: return address::Field::Street;
    case IDC_AD_ZIPPLACE: return address::Field::ZipPlace;
    case IDC_AD_PHONE: return address::Field::Phone;
    case IDC_AD_EMAIL: return address::Field::Email;
    default: return address::Field::Club;
    }
}
}  // namespace

CAddressDataDlg::CAddressDataDlg(QWidget* parent) : CDialog(IDD_ADDRESS_DATA, parent)
{}

void CAddressDataDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_AD_NAME, m_strName);
    DDX_Text(pDX, IDC_AD_BIRTH, m_strBirthDate);
    DDX_Text(pDX, IDC_AD_STREET, m_strStreet);
    DDX_Text(pDX, IDC_AD_ZIPPLACE, m_strZipPlace);
    DDX_Text(pDX, IDC_AD_PHONE, m_strPhone);
    DDX_Text(pDX, IDC_AD_EMAIL, m_strEmail);
    DDX_Text(pDX, IDC_AD_CLUB, m_strClub);
}

bool CAddressDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* club = GetDlgItem<QComboBox>(IDC_AD_CLUB);
    if (club && m_pDoc)
        if (CTTClubList* clubs = m_pDoc->GetClubList()) {
            // Filling an empty combo box makes Qt select the first entry, which would replace the
            // participant's club. The text is therefore saved first and put back after the
            // selection is cleared.
            const QString typed = club->currentText();
            for (int i = 0; i < clubs->GetCount(); ++i)
                club->addItem(clubs->GetClubName(i));
            club->setCurrentIndex(-1);
            club->setEditText(typed);
        }
    // Only what the user types is filtered; texts the dialog writes itself are not.
    for (int id : {IDC_AD_STREET, IDC_AD_ZIPPLACE, IDC_AD_PHONE, IDC_AD_EMAIL})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, [this, id] {
                filterEdit(id);
                updateOk();
            });
    if (club) {
        if (QLineEdit* edit = club->lineEdit())
            connect(edit, &QLineEdit::textEdited, this, [this] {
                filterEdit(IDC_AD_CLUB);
                updateOk();
            });
        // Picking from the list does not emit textEdited, so OK has to be updated here as well.
        connect(club, &QComboBox::activated, this, [this, club](int index) {
            club->setEditText(club->itemText(index));
            updateOk();
        });
    }
    updateOk();
    GotoDlgCtrl(GetDlgItem(IDC_AD_STREET));  // name and birth date are only shown
    return false;
}

void CAddressDataDlg::filterEdit(int id)
{
    QLineEdit* edit =
        id == IDC_AD_CLUB
            ? (GetDlgItem<QComboBox>(IDC_AD_CLUB) ? GetDlgItem<QComboBox>(IDC_AD_CLUB)->lineEdit() : nullptr)
            : GetDlgItem<QLineEdit>(id);
    if (!edit)
        return;
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (address::FilterTyped(addressFieldOf(id), text, caret)) {
        // setText moves the cursor to the end, so the caret is set afterwards. It does not emit
        // textEdited either, so the filter does not call itself.
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
}

void CAddressDataDlg::updateOk()
{
    // Reads the controls rather than the members, which do not follow each keystroke.
    address::Texts t;
    t.street = GetDlgItemText(IDC_AD_STREET);
    t.zipPlace = GetDlgItemText(IDC_AD_ZIPPLACE);
    t.phone = GetDlgItemText(IDC_AD_PHONE);
    t.email = GetDlgItemText(IDC_AD_EMAIL);
    t.club = GetDlgItemText(IDC_AD_CLUB);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(address::CanConfirm(t));
}
