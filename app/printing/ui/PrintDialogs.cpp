#include "printing/ui/PrintDialogs.h"

#include "printing/PageRange.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintPreparation.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrinterParamList.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zor::printing;

namespace {

namespace printidc {
constexpr int Properties = 1025;
constexpr int DefaultPrinter = 1915;
constexpr int Paper = 1137;
constexpr int Source = 1138;
constexpr int Automatic = 1913;
constexpr int Skip = 1914;
constexpr int SetupPrinter = 1136;
constexpr int SetupPortrait = 1056;
constexpr int SetupLandscape = 1057;
constexpr int PrintPrinter = 1139;
constexpr int PrintPortrait = 1920;
constexpr int PrintLandscape = 1921;
constexpr int All = 1056;
constexpr int Pages = 1058;
constexpr int From = 1152;
constexpr int To = 1153;
constexpr int Copies = 1154;
constexpr int Collate = 1041;
constexpr int FuncGroup = 1077;
constexpr int FirstRadio = 1572;
constexpr int ResetAll = 1915;
constexpr int SkipAll = 1571;
constexpr int Hide = 1914;
}  // namespace printidc

constexpr unsigned kPageSetupTemplate = 400;
constexpr unsigned kPrintSetupTemplate = 401;
constexpr unsigned kFuncSelectTemplate = 341;

QString pdTitle(const QString& caption, unsigned titleCommand)
{
    if (titleCommand == 0)
        return caption;
    return caption + QStringLiteral(" (") + FunctionName(titleCommand) + QLatin1Char(')');
}

}  // namespace

CPrinterChoiceDlg::CPrinterChoiceDlg(unsigned templateId, int printerId, int portraitId, int landscapeId,
                                     const QString& key, unsigned flags, unsigned titleCommand, QWidget* parent)
    : CDialog(templateId, parent),
      m_key(key),
      m_flags(flags),
      m_titleCommand(titleCommand),
      m_printerId(printerId),
      m_portraitId(portraitId),
      m_landscapeId(landscapeId)
{
    MapNotify(printerId, CBN_SELCHANGE, [this] { ApplyFlagRules(); OnSettingsChanged(); });
    MapNotify(printidc::Paper, CBN_SELCHANGE, [this] { ApplyFlagRules(); OnSettingsChanged(); });
    for (int id : {portraitId, landscapeId, printidc::Automatic})
        MapNotify(unsigned(id), BN_CLICKED, [this] { OnSettingsChanged(); });
    MapCommand(printidc::DefaultPrinter, [this] { OnDefaultPrinter(); });
}

bool CPrinterChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(pdTitle(windowTitle(), m_titleCommand));
    auto* printers = GetDlgItem<QComboBox>(m_printerId);
    auto* papers = GetDlgItem<QComboBox>(printidc::Paper);
    auto* sources = GetDlgItem<QComboBox>(printidc::Source);
    QStringList names = Printers().names();
    if (!m_settings.printer.isEmpty() && !names.contains(m_settings.printer))
        names.prepend(m_settings.printer);
    printers->addItems(names);
    printers->setCurrentIndex(int(names.indexOf(m_settings.printer)));
    // Only the sizes of the paper-size list can be chosen.
    const CTTPaperSizeList& list = AppPrinterTable().PaperSizes();
    for (int i = 0; i < list.GetCount(); ++i)
        papers->addItem(list.GetName(i), int(list.GetCode(i)));
    SelectByCode(printidc::Paper, m_settings.paperSize);
    sources->addItem(QStringLiteral("Automatisch"), int(m_settings.paperSource));
    sources->setCurrentIndex(0);
    const OrientButton button = InitialButton(m_flags, m_settings.orientation);
    CheckRadioButton(m_portraitId, printidc::Automatic, 0);
    CheckDlgButton(button == OrientButton::Portrait ? m_portraitId
                   : button == OrientButton::Landscape ? m_landscapeId
                                                       : printidc::Automatic,
                   1);
    ApplyFlagRules();
    return true;
}

void CPrinterChoiceDlg::SelectByCode(int comboId, int code)
{
    auto* combo = GetDlgItem<QComboBox>(comboId);
    const int i = combo->findData(code);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

OrientButton CPrinterChoiceDlg::CheckedButton() const
{
    if (IsDlgButtonChecked(m_landscapeId))
        return OrientButton::Landscape;
    if (IsDlgButtonChecked(printidc::Automatic))
        return OrientButton::Automatic;
    return OrientButton::Portrait;
}

void CPrinterChoiceDlg::ApplyFlagRules()
{
    const ControlState s = zor::printing::ApplyFlagRules(m_flags, CheckedButton());
    if (s.selectA4)
        SelectByCode(printidc::Paper, kPaperA4);
    GetDlgItem(printidc::Paper)->setEnabled(s.paperEnabled);
    GetDlgItem(printidc::Source)->setEnabled(s.sourceEnabled);
    GetDlgItem(m_portraitId)->setEnabled(s.orientationEnabled);
    GetDlgItem(m_landscapeId)->setEnabled(s.orientationEnabled);
    GetDlgItem(printidc::Automatic)->setEnabled(s.automaticEnabled);
    CheckDlgButton(m_portraitId, s.checked == OrientButton::Portrait ? 1 : 0);
    CheckDlgButton(m_landscapeId, s.checked == OrientButton::Landscape ? 1 : 0);
    CheckDlgButton(printidc::Automatic, s.checked == OrientButton::Automatic ? 1 : 0);
}

PrinterSettings CPrinterChoiceDlg::Chosen() const
{
    PrinterSettings s = m_settings;
    s.printer = GetDlgItem<QComboBox>(m_printerId)->currentText();
    const QVariant paper = GetDlgItem<QComboBox>(printidc::Paper)->currentData();
    s.paperSize = paper.isValid() ? short(paper.toInt()) : s.paperSize;
    const QVariant source = GetDlgItem<QComboBox>(printidc::Source)->currentData();
    s.paperSource = source.isValid() ? short(source.toInt()) : s.paperSource;
    s.orientation = StoredOrientation(CheckedButton());
    AppPrinterTable().LookUpPaper(s);
    return s;
}

void CPrinterChoiceDlg::OnDefaultPrinter()
{
    PrinterParam* standard = PrinterForFunction(QString());
    if (!standard)
        return;
    const PrinterSettings s = FromPrinterParam(*standard);
    auto* printers = GetDlgItem<QComboBox>(m_printerId);
    int i = printers->findText(s.printer);
    if (i < 0) {
        printers->addItem(s.printer);
        i = printers->count() - 1;
    }
    printers->setCurrentIndex(i);
    SelectByCode(printidc::Paper, s.paperSize);
    const OrientButton b = InitialButton(m_flags & flag::NoAutoOrientation, s.orientation);
    CheckDlgButton(m_portraitId, b == OrientButton::Portrait ? 1 : 0);
    CheckDlgButton(m_landscapeId, b == OrientButton::Landscape ? 1 : 0);
    CheckDlgButton(printidc::Automatic, b == OrientButton::Automatic ? 1 : 0);
    ApplyFlagRules();
    OnSettingsChanged();
}

void CPrinterChoiceDlg::OnOK()
{
    const int skip = m_settings.skipDialog;
    m_settings = Chosen();
    m_settings.skipDialog = skip;
    CDialog::OnOK();
}

// --- set-up dialog -------------------------------------------------------------

CZorPageSetupDialog::CZorPageSetupDialog(const QString& key, unsigned flags, unsigned titleCommand, QWidget* parent)
    : CPrinterChoiceDlg(kPageSetupTemplate, printidc::SetupPrinter, printidc::SetupPortrait, printidc::SetupLandscape, key, flags,
                        titleCommand, parent)
{
}

bool CZorPageSetupDialog::OnInitDialog()
{
    CPrinterChoiceDlg::OnInitDialog();
    CheckDlgButton(printidc::Skip, m_settings.skipDialog ? 1 : 0);
    return true;
}

void CZorPageSetupDialog::OnOK()
{
    m_settings.skipDialog = IsDlgButtonChecked(printidc::Skip) ? 1 : 0;
    CPrinterChoiceDlg::OnOK();
}

// --- print dialog ----------------------------------------------------------------

CZorPrintSetupDialog::CZorPrintSetupDialog(const QString& key, unsigned flags, unsigned titleCommand,
                                           IPageCounter* counter, QWidget* parent)
    : CPrinterChoiceDlg(kPrintSetupTemplate, printidc::PrintPrinter, printidc::PrintPortrait, printidc::PrintLandscape, key, flags,
                        titleCommand, parent),
      m_counter(counter)
{
    MapNotify(printidc::All, BN_CLICKED, [this] { ShowCount(); });
    MapNotify(printidc::Pages, BN_CLICKED, [this] { GetDlgItem(printidc::From)->setFocus(); });
}

bool CZorPrintSetupDialog::OnInitDialog()
{
    CPrinterChoiceDlg::OnInitDialog();
    if (m_flags & flag::NoPages)
        m_pages = 0;
    SetDlgItemInt(printidc::Copies, m_copies);
    CheckDlgButton(printidc::Collate, m_collate ? 1 : 0);
    ShowCount();
    return true;
}

void CZorPrintSetupDialog::OnSettingsChanged()
{
    if (m_counter)
        m_pages = m_counter->CountPages(Chosen());
    ShowCount();
}

void CZorPrintSetupDialog::ShowCount()
{
    const PageRange range = RangeForCount(m_pages);
    SetDlgItemInt(printidc::From, range.minPage);
    SetDlgItemInt(printidc::To, range.maxPage);
    CheckDlgButton(printidc::All, 1);
    CheckDlgButton(printidc::Pages, 0);
    const RangeControls controls = ControlsForCount(m_pages);
    for (int id : {printidc::Pages, printidc::From, printidc::To})
        GetDlgItem(id)->setEnabled(controls.pagesEnabled);
    GetDlgItem(IDOK)->setEnabled(controls.okEnabled);
}

void CZorPrintSetupDialog::OnOK()
{
    PageRange range = RangeForCount(m_pages);
    if (IsDlgButtonChecked(printidc::Pages)) {
        range.from = GetDlgItemInt(printidc::From);
        range.to = GetDlgItemInt(printidc::To);
        if (!IsValidRange(range)) {
            AfxMessageBox(zor::FormatString(IDS_PF_PAGE_RANGE_BAD, range.minPage, range.maxPage), MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(printidc::From)->setFocus();
            return;
        }
    }
    m_from = range.from;
    m_to = range.to;
    bool ok = false;
    const int copies = GetDlgItemInt(printidc::Copies, &ok);
    m_copies = ok && copies > 0 ? copies : 1;
    m_collate = IsDlgButtonChecked(printidc::Collate) != 0;
    CPrinterChoiceDlg::OnOK();
}

// --- function selection ------------------------------------------------------------

CPrintFuncSelectDlg::CPrintFuncSelectDlg(QWidget* parent) : CDialog(kFuncSelectTemplate, parent)
{
    for (int i = 0; i < kMaxOfferedFunctions; ++i)
        MapNotify(unsigned(printidc::FirstRadio + i), BN_CLICKED, [this, i] { m_state.ClickRadio(i); });
    MapNotify(printidc::ResetAll, BN_CLICKED, [this] {
        m_state.SetReset(IsDlgButtonChecked(printidc::ResetAll) != 0);
        ShowState();
    });
    MapNotify(printidc::SkipAll, BN_CLICKED, [this] {
        m_state.SetSkipAll(IsDlgButtonChecked(printidc::SkipAll) != 0);
        ShowState();
    });
    MapNotify(printidc::Hide, BN_CLICKED, [this] { m_state.SetHide(IsDlgButtonChecked(printidc::Hide) != 0); });
}

bool CPrintFuncSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kMaxOfferedFunctions; ++i) {
        QWidget* radio = GetDlgItem(printidc::FirstRadio + i);
        if (i < m_functions.size()) {
            SetDlgItemText(printidc::FirstRadio + i, m_functions[i]);
        } else {
            radio->setEnabled(false);
            radio->hide();
        }
    }
    ShowState();
    return true;
}

void CPrintFuncSelectDlg::ShowState()
{
    const bool radios = m_state.RadiosEnabled();
    GetDlgItem(printidc::FuncGroup)->setEnabled(radios);
    for (int i = 0; i < kMaxOfferedFunctions; ++i) {
        GetDlgItem(printidc::FirstRadio + i)->setEnabled(radios && i < m_functions.size());
        CheckDlgButton(printidc::FirstRadio + i, m_state.CheckedRadio() == i ? 1 : 0);
    }
    CheckDlgButton(printidc::ResetAll, m_state.Reset() ? 1 : 0);
    CheckDlgButton(printidc::SkipAll, m_state.SkipAll() ? 1 : 0);
    CheckDlgButton(printidc::Hide, m_state.Hide() ? 1 : 0);
    GetDlgItem(printidc::Hide)->setEnabled(m_state.HideEnabled());
}

void CPrintFuncSelectDlg::OnOK()
{
    CDialog::OnOK();
}

// --- registration ------------------------------------------------------------------

void RegisterPrintingDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<PageSetupRequest>([](PageSetupRequest& r) {
        CZorPageSetupDialog dlg(r.key, unsigned(r.flags), unsigned(r.titleCommand), AfxGetMainWnd());
        TakeSettings(r, dlg.m_settings);
        dlg.m_settings.skipDialog = r.skipDialog;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            PutSettings(r, dlg.m_settings);
            r.skipDialog = dlg.m_settings.skipDialog;
        }
        return result;
    });
    port.RegisterDialog<PrintSetupRequest>([](PrintSetupRequest& r) {
        CZorPrintSetupDialog dlg(r.key, unsigned(r.flags), unsigned(r.titleCommand), r.counter, AfxGetMainWnd());
        TakeSettings(r, dlg.m_settings);
        dlg.m_pages = r.pages;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            PutSettings(r, dlg.m_settings);
            r.pages = dlg.m_pages;
            r.fromPage = dlg.m_from;
            r.toPage = dlg.m_to;
            r.copies = dlg.m_copies;
            r.collate = dlg.m_collate;
        }
        return result;
    });
    port.RegisterDialog<PrintFuncSelectRequest>([](PrintFuncSelectRequest& r) {
        CPrintFuncSelectDlg dlg(AfxGetMainWnd());
        dlg.m_functions = r.functions;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            r.selected = dlg.m_state.CheckedRadio();
            r.reset = dlg.m_state.Reset();
            r.skipAll = dlg.m_state.SkipAll();
            r.hide = dlg.m_state.Hide();
        }
        return result;
    });
}
