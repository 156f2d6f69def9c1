#include "forms/options/ui/FormSizeDlg.h"
#include "ResourceIds.h"

#include "foundation/controls/EditPosFloat.h"
#include "foundation/lists/TTPaperSizeList.h"
#include "graphics/Rounding.h"
#include "stringids/formoptions.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"

#include <QComboBox>
#include <QFile>

using namespace zor::forms;

namespace {

QList<PaperFormat> ReadPaperSizeList()
{
    QList<PaperFormat> formats;
    CTTPaperSizeList list;
    const QString file = CTTList::GetListFile(QStringLiteral("PaperSizeList"));
    // A missing or unreadable list leaves only "Benutzerdefiniert".
    if (file.isEmpty() || !QFile::exists(file) || !list.Read(file))
        return formats;
    for (int i = 0; i < list.GetCount(); ++i)
        formats.append({list.GetCode(i), list.GetName(i), list.GetWidth(i), list.GetLength(i)});
    return formats;
}

}  // namespace

CFormSizeDlg::CFormSizeDlg(QWidget* parent) : CDialog(IDD_FORM_SIZE, parent)
{
    MapNotify(IDC_FS_FORMAT, CBN_SELCHANGE, [this] { onFormatChosen(); });
    MapCommand(IDC_FS_PORTRAIT, [this] { onOrientationChosen(true); });
    MapCommand(IDC_FS_LANDSCAPE, [this] { onOrientationChosen(false); });
    MapNotify(IDC_FS_WIDTH, EN_CHANGE, [this] { onSizeEdited(); });
    MapNotify(IDC_FS_HEIGHT, EN_CHANGE, [this] { onSizeEdited(); });
}

bool CFormSizeDlg::OnInitDialog()
{
    for (int id : {IDC_FS_WIDTH, IDC_FS_HEIGHT})
        SubclassDlgItem(id, new CEditPosFloat(this));
    if (m_formats.isEmpty())
        m_formats = ReadPaperSizeList();
    auto* box = GetDlgItem<QComboBox>(IDC_FS_FORMAT);
    for (const PaperFormat& f : m_formats)
        box->addItem(f.name, f.code);
    box->addItem(zor::LoadString(IDS_FORM_SIZE_CUSTOM), 0);
    m_dWidth = m_nWidth * 0.01;
    m_dHeight = m_nHeight * 0.01;
    m_showing = true;
    CDialog::OnInitDialog();
    m_showing = false;
    showFor(m_nWidth, m_nHeight);
    return true;
}

void CFormSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FS_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, kMinFormMm, kMaxFormMm);
    DDX_Text(pDX, IDC_FS_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(pDX, m_dHeight, kMinFormMm, kMaxFormMm);
}

void CFormSizeDlg::showFor(int width, int height)
{
    const FormSizeShown shown = ShowFormSize(m_formats, width, height);
    auto* box = GetDlgItem<QComboBox>(IDC_FS_FORMAT);
    box->setCurrentIndex(shown.format >= 0 ? shown.format : box->count() - 1);
    CheckRadioButton(IDC_FS_PORTRAIT, IDC_FS_LANDSCAPE, shown.portrait ? IDC_FS_PORTRAIT : IDC_FS_LANDSCAPE);
}

void CFormSizeDlg::onFormatChosen()
{
    const int index = GetDlgItem<QComboBox>(IDC_FS_FORMAT)->currentIndex();
    // "Benutzerdefiniert" keeps the size.
    if (index < 0 || index >= m_formats.size())
        return;
    const QSizeF mm = FormatSizeMm(m_formats[index], IsDlgButtonChecked(IDC_FS_LANDSCAPE) != 0);
    m_showing = true;
    SetDlgItemText(IDC_FS_WIDTH, graphics::CvtDoubleToText(mm.width()));
    SetDlgItemText(IDC_FS_HEIGHT, graphics::CvtDoubleToText(mm.height()));
    m_showing = false;
}

void CFormSizeDlg::onOrientationChosen(bool portrait)
{
    const double width = GetDlgItemText(IDC_FS_WIDTH).toDouble();
    const double height = GetDlgItemText(IDC_FS_HEIGHT).toDouble();
    if ((portrait && height < width) || (!portrait && height > width)) {
        const QString w = GetDlgItemText(IDC_FS_WIDTH);
        m_showing = true;
        SetDlgItemText(IDC_FS_WIDTH, GetDlgItemText(IDC_FS_HEIGHT));
        SetDlgItemText(IDC_FS_HEIGHT, w);
        m_showing = false;
    }
}

void CFormSizeDlg::onSizeEdited()
{
    if (m_showing)
        return;
    const double width = GetDlgItemText(IDC_FS_WIDTH).toDouble();
    const double height = GetDlgItemText(IDC_FS_HEIGHT).toDouble();
    showFor(MmToFormUnits(width), MmToFormUnits(height));
}

void CFormSizeDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_nWidth = MmToFormUnits(m_dWidth);
    m_nHeight = MmToFormUnits(m_dHeight);
    CDialog::OnOK();
}
