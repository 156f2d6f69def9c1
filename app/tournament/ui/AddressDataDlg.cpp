#include "tournament/ui/AddressDataDlg.h"

#include "tournament/AddressRules.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTClubList.h"
#include "ui/DataExchange.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr unsigned kAddressTemplate = 394;
constexpr int kAddressName = 1350;
constexpr int kAddressBirth = 1326;
constexpr int kAddressStreet = 1365;
constexpr int kAddressZipPlace = 1368;
constexpr int kAddressPhone = 1370;
constexpr int kAddressEmail = 1379;
constexpr int kAddressClub = 1375;

address::Field addressFieldOf(int id)
{
    switch (id) {
    case kAddressStreet: return address::Field::Street;
    case kAddressZipPlace: return address::Field::ZipPlace;
    case kAddressPhone: return address::Field::Phone;
    case kAddressEmail: return address::Field::Email;
    default: return address::Field::Club;
    }
}
}  // namespace

CAddressDataDlg::CAddressDataDlg(QWidget* parent) : CDialog(kAddressTemplate, parent) {}

void CAddressDataDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kAddressName, m_strName);
    DDX_Text(pDX, kAddressBirth, m_strBirthDate);
    DDX_Text(pDX, kAddressStreet, m_strStreet);
    DDX_Text(pDX, kAddressZipPlace, m_strZipPlace);
    DDX_Text(pDX, kAddressPhone, m_strPhone);
    DDX_Text(pDX, kAddressEmail, m_strEmail);
    DDX_Text(pDX, kAddressClub, m_strClub);
}

bool CAddressDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* club = GetDlgItem<QComboBox>(kAddressClub);
    if (club && m_pDoc)
        if (CTTClubList* clubs = m_pDoc->GetClubList()) {
            const QString typed = club->currentText();
            for (int i = 0; i < clubs->GetCount(); ++i)
                club->addItem(clubs->GetClubName(i));
            club->setCurrentIndex(-1);
            club->setEditText(typed);
        }
    // Only what the user types is filtered; texts the dialog writes itself are not.
    for (int id : {kAddressStreet, kAddressZipPlace, kAddressPhone, kAddressEmail})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, [this, id] {
                filterEdit(id);
                updateOk();
            });
    if (club) {
        if (QLineEdit* edit = club->lineEdit())
            connect(edit, &QLineEdit::textEdited, this, [this] {
                filterEdit(kAddressClub);
                updateOk();
            });
        connect(club, &QComboBox::activated, this, [this, club](int index) {
            club->setEditText(club->itemText(index));
            updateOk();
        });
    }
    updateOk();
    GotoDlgCtrl(GetDlgItem(kAddressStreet));  // name and birth date are only shown
    return false;
}

void CAddressDataDlg::filterEdit(int id)
{
    QLineEdit* edit = id == kAddressClub ? (GetDlgItem<QComboBox>(kAddressClub) ? GetDlgItem<QComboBox>(kAddressClub)->lineEdit() : nullptr)
                                  : GetDlgItem<QLineEdit>(id);
    if (!edit)
        return;
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (address::FilterTyped(addressFieldOf(id), text, caret)) {
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
}

void CAddressDataDlg::updateOk()
{
    address::Texts t;
    t.street = GetDlgItemText(kAddressStreet);
    t.zipPlace = GetDlgItemText(kAddressZipPlace);
    t.phone = GetDlgItemText(kAddressPhone);
    t.email = GetDlgItemText(kAddressEmail);
    t.club = GetDlgItemText(kAddressClub);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(address::CanConfirm(t));
}
