/*
 * Runs the printing dialogs: page set-up, print, choice of a print function and printer
 * properties. The first two share a base that fills the lists from the chosen printer's facts,
 * applies the flag rules and gathers the result in m_settings. RegisterPrintingDialogs ties each
 * dialog to a request type: a handler copies the request into the dialog, runs it and copies the
 * results back on OK alone. The dialog members must therefore be filled before DoModal, since
 * OnInitDialog shows them.
 */
#include "printing/ui/PrintDialogs.h"
#include "ResourceIds.h"

#include "printing/PageRange.h"
#include "kit/PrintFunctions.h"
#include "printing/PrintPreparation.h"
#include "printing/PrinterTable.h"
#include "printing/ui/PrinterParamList.h"

#include "port/StringTable.h"
#include "port/DialogRequest.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/printing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace zor::printing;

namespace {

// Command 0 stands for no function and leaves the caption alone; otherwise the function's name
// follows in brackets, as in "Caption (Name)".
QString pdTitle(const QString& caption, unsigned titleCommand)
{
    if (titleCommand == 0)
        return caption;
    return caption + QStringLiteral(" (") + FunctionName(titleCommand) + QLatin1Char(')');
}

}  // namespace

CPrinterChoiceDlg::CPrinterChoiceDlg(unsigned templateId, int printerId, int portraitId, int landscapeId,
                                     const QString& key, unsigned flags, unsigned titleCommand, QWidget* parent)
    : CDialog(templateId, parent), m_key(key), m_flags(flags), m_titleCommand(titleCommand), m_printerId(printerId),
      m_portraitId(portraitId), m_landscapeId(landscapeId)
{
    // Chosen() is evaluated before ShowPrinterFacts empties the source list, so the source picked
    // for the previous printer can be offered again. The rules come next because they depend on
    // the new printer's facts, and the hook comes last so that it sees the final controls.
    MapNotify(printerId, CBN_SELCHANGE, [this] {
        ShowPrinterFacts(Chosen().paperSource);
        ApplyFlagRules();
        OnSettingsChanged();
    });
    MapNotify(IDC_PS_PAPER, CBN_SELCHANGE, [this] {
        ApplyFlagRules();
        OnSettingsChanged();
    });
    // The three orientation buttons share one handler; it reports the change without running the
    // flag rules again.
    for (int id : {portraitId, landscapeId, IDC_PS_AUTOMATIC})
        MapNotify(unsigned(id), BN_CLICKED, [this] { OnSettingsChanged(); });
    // The control ids from here on are the same in both templates, while the printer list and two
    // orientation buttons differ and come in as arguments.
    MapCommand(IDC_PS_DEFAULT, [this] { OnDefaultPrinter(); });
    MapCommand(IDC_PS_PROPERTIES, [this] { OnProperties(); });
}

bool CPrinterChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(pdTitle(windowTitle(), m_titleCommand));
    auto* printers = GetDlgItem<QComboBox>(m_printerId);
    QStringList names = Printers().names();
    // A stored printer that is not in the table is put at the top, so opening the dialog and
    // pressing OK does not silently change the printer.
    if (!m_settings.printer.isEmpty() && !names.contains(m_settings.printer))
        names.prepend(m_settings.printer);
    printers->addItems(names);
    printers->setCurrentIndex(int(names.indexOf(m_settings.printer)));
    // The paper list is still empty at this point, so fillPapers starts from the stored paper
    // size.
    ShowPrinterFacts(m_settings.paperSource);
    // A4 forced opens on A4 whether or not the paper can be changed.
    if (m_flags & flag::ForceA4)
        SelectByCode(IDC_PS_PAPER, kPaperA4);
    const OrientButton button = InitialButton(m_flags, m_settings.orientation);
    // Id 0 matches none of the buttons, so this clears the group before the one for the stored
    // orientation is checked.
    CheckRadioButton(m_portraitId, IDC_PS_AUTOMATIC, 0);
    CheckDlgButton(button == OrientButton::Portrait    ? m_portraitId
                   : button == OrientButton::Landscape ? m_landscapeId
                                                       : IDC_PS_AUTOMATIC,
                   1);
    // Must come after the buttons and lists are set, because the rules start from the checked
    // button and may select the paper.
    ApplyFlagRules();
    return true;
}

// Reads the printer from its list and keeps its facts in m_facts, which the paper list, the flag
// rules and the properties button rely on. Call it after each change of the printer, or those
// would still describe the previous one.
void CPrinterChoiceDlg::ShowPrinterFacts(short source)
{
    const QString printer = GetDlgItem<QComboBox>(m_printerId)->currentText();
    m_facts = DescribePrinter(printer);
    auto* sources = GetDlgItem<QComboBox>(IDC_PS_SOURCE);
    sources->clear();
    for (const SourceEntry& entry : SourceEntries(m_facts))
        sources->addItem(entry.text, int(entry.code));
    SelectByCode(IDC_PS_SOURCE, OfferedSource(m_facts, source));
    GetDlgItem(IDC_PS_PROPERTIES)->setEnabled(!m_facts.options.isEmpty());
    fillPapers();
}

void CPrinterChoiceDlg::fillPapers()
{
    // The sizes of the paper-size list that the printer has (every one where it tells none); the paper
    // chosen stays where the printer has it, else the application printer's paper is taken.
    auto* papers = GetDlgItem<QComboBox>(IDC_PS_PAPER);
    // A filled list means the user may have picked a paper already, so that one is kept; on the
    // first filling the stored size counts.
    const int kept = papers->count() > 0 ? papers->currentData().toInt() : m_settings.paperSize;
    // Emptying and refilling moves the current item; the blocker keeps the combo box from
    // signalling these steps as choices of the user.
    const QSignalBlocker quiet(papers);
    papers->clear();
    // A size of the list is the printer's when both sides are within 2 mm of one of its sizes.
    const auto printerHas = [this](const QSize& size) {
        return std::any_of(m_facts.papers.begin(), m_facts.papers.end(), [&size](const QSize& p) {
            // Sizes are in tenths of a millimetre, so 20 is 2 mm: 2100 x 2970 matches 2095 x 2975
            // but not 2970 x 2100, as width is compared with width.
            return std::abs(p.width() - size.width()) <= 20 && std::abs(p.height() - size.height()) <= 20;
        });
    };
    const CTTPaperSizeList& list = AppPrinterTable().PaperSizes();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (m_facts.papers.isEmpty() || printerHas(QSize(list.GetWidth(i), list.GetLength(i))))
            papers->addItem(list.GetName(i), int(list.GetCode(i)));
    }
    // If the list has neither code, SelectByCode changes nothing and the item that became current
    // on filling stays.
    SelectByCode(IDC_PS_PAPER, papers->findData(kept) >= 0 ? kept : m_settings.paperSize);
}

// Asks for the printer's own options through the port and remembers the answer for this printer.
// Nothing is stored yet: OnOK saves the options, and Cancel drops them.
void CPrinterChoiceDlg::OnProperties()
{
    const QString printer = GetDlgItem<QComboBox>(m_printerId)->currentText();
    if (m_facts.options.isEmpty())
        return;
    PrinterPropertiesRequest request;
    request.printer = printer;
    request.options = m_facts.options;
    // Options chosen earlier in this dialog go before the stored ones, so reopening the properties
    // shows the latest choice.
    request.chosen =
        m_chosenOptions.contains(printer) ? m_chosenOptions.value(printer) : CPrinterOptionStore::Load(printer);
    if (zor::AskDialog(request) != IDOK)
        return;
    // A choice the queue cannot do as it is equipped would print as if not chosen: said, and not kept.
    for (const LackingChoice& lacking : LackingChoices(m_facts, request.chosen))
        AfxMessageBox(zor::FormatString(IDS_PF_OPTION_NOT_INSTALLED, printer, lacking.option, lacking.choice,
                                        lacking.installed, lacking.fallback),
                      MB_OK | MB_ICONEXCLAMATION);
    // Kept under the printer's name, so switching to another printer and back does not lose the
    // choice.
    m_chosenOptions.insert(printer, WithoutLacking(m_facts, request.chosen));
}

// A code that the list does not have leaves the selection as it is; callers use this to try a
// paper without checking first.
void CPrinterChoiceDlg::SelectByCode(int comboId, int code)
{
    auto* combo = GetDlgItem<QComboBox>(comboId);
    const int i = combo->findData(code);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

// Portrait is also the answer when none of the three buttons is checked.
OrientButton CPrinterChoiceDlg::CheckedButton() const
{
    if (IsDlgButtonChecked(m_landscapeId))
        return OrientButton::Landscape;
    if (IsDlgButtonChecked(IDC_PS_AUTOMATIC))
        return OrientButton::Automatic;
    return OrientButton::Portrait;
}

void CPrinterChoiceDlg::ApplyFlagRules()
{
    // The qualified name is needed: the member function of the same name hides the free one, which
    // works out the control states. It receives the checked button and returns the one to check,
    // so the result is written back to the buttons below.
    const ControlState s = zor::printing::ApplyFlagRules(m_flags, CheckedButton());
    if (s.selectA4)
        SelectByCode(IDC_PS_PAPER, kPaperA4);
    GetDlgItem(IDC_PS_PAPER)->setEnabled(s.paperEnabled);
    // A printer without sources of its own leaves the choice to its driver.
    GetDlgItem(IDC_PS_SOURCE)->setEnabled(s.sourceEnabled && !m_facts.sources.isEmpty());
    GetDlgItem(m_portraitId)->setEnabled(s.orientationEnabled);
    GetDlgItem(m_landscapeId)->setEnabled(s.orientationEnabled);
    GetDlgItem(IDC_PS_AUTOMATIC)->setEnabled(s.automaticEnabled);
    CheckDlgButton(m_portraitId, s.checked == OrientButton::Portrait ? 1 : 0);
    CheckDlgButton(m_landscapeId, s.checked == OrientButton::Landscape ? 1 : 0);
    CheckDlgButton(IDC_PS_AUTOMATIC, s.checked == OrientButton::Automatic ? 1 : 0);
}

// Gives the settings as the controls show them, without changing m_settings. It starts from a
// copy, so fields that have no control here keep their values.
PrinterSettings CPrinterChoiceDlg::Chosen() const
{
    PrinterSettings s = m_settings;
    s.printer = GetDlgItem<QComboBox>(m_printerId)->currentText();
    const QVariant paper = GetDlgItem<QComboBox>(IDC_PS_PAPER)->currentData();
    // An empty list has no current data; the stored code is kept then instead of becoming 0. The
    // same goes for the source below.
    s.paperSize = paper.isValid() ? short(paper.toInt()) : s.paperSize;
    const QVariant source = GetDlgItem<QComboBox>(IDC_PS_SOURCE)->currentData();
    s.paperSource = source.isValid() ? short(source.toInt()) : s.paperSource;
    s.orientation = StoredOrientation(CheckedButton());
    // The paper is looked up last, when the chosen size code is already in the settings.
    AppPrinterTable().LookUpPaper(s);
    return s;
}

void CPrinterChoiceDlg::OnDefaultPrinter()
{
    // The empty key asks for the printer that belongs to no single function; without one the
    // dialog stays as it is.
    PrinterParam* standard = PrinterForFunction(QString());
    if (!standard)
        return;
    const PrinterSettings s = FromPrinterParam(*standard);
    auto* printers = GetDlgItem<QComboBox>(m_printerId);
    int i = printers->findText(s.printer);
    // A printer missing from the list is added at its end, so its index is the new count less one.
    if (i < 0) {
        printers->addItem(s.printer);
        i = printers->count() - 1;
    }
    printers->setCurrentIndex(i);
    ShowPrinterFacts(s.paperSource);
    // Has to follow ShowPrinterFacts, which refills the paper list and tries to keep the paper
    // chosen before.
    SelectByCode(IDC_PS_PAPER, s.paperSize);
    // Only the flag against automatic orientation is passed on here, so the default printer's
    // orientation decides the button; ApplyFlagRules then applies the full set of flags.
    const OrientButton b = InitialButton(m_flags & flag::NoAutoOrientation, s.orientation);
    CheckDlgButton(m_portraitId, b == OrientButton::Portrait ? 1 : 0);
    CheckDlgButton(m_landscapeId, b == OrientButton::Landscape ? 1 : 0);
    CheckDlgButton(IDC_PS_AUTOMATIC, b == OrientButton::Automatic ? 1 : 0);
    ApplyFlagRules();
    OnSettingsChanged();
}

void CPrinterChoiceDlg::OnOK()
{
    // The skip mark is not read from a control here. The set-up dialog stores it before calling
    // this method, so it is carried over the replaced settings.
    const int skip = m_settings.skipDialog;
    m_settings = Chosen();
    m_settings.skipDialog = skip;
    // Saves the options of each printer whose properties were confirmed, not just the selected
    // one. The facts are fetched by name because m_facts describes the selected printer alone.
    for (auto it = m_chosenOptions.cbegin(); it != m_chosenOptions.cend(); ++it)
        CPrinterOptionStore::Save(it.key(), DescribePrinter(it.key()), it.value());
    CDialog::OnOK();
}

// --- set-up dialog -------------------------------------------------------------

CZorPageSetupDialog::CZorPageSetupDialog(const QString& key, unsigned flags, unsigned titleCommand, QWidget* parent)
    : CPrinterChoiceDlg(IDD_ZOR_PAGE_SETUP, IDC_PS_PRINTER, IDC_PS_PORTRAIT, IDC_PS_LANDSCAPE, key, flags, titleCommand,
                        parent)
{}

bool CZorPageSetupDialog::OnInitDialog()
{
    CPrinterChoiceDlg::OnInitDialog();
    CheckDlgButton(IDC_PS_SKIP, m_settings.skipDialog ? 1 : 0);
    return true;
}

void CZorPageSetupDialog::OnOK()
{
    // Set before the base method, which closes the dialog and carries this value into the final
    // settings.
    m_settings.skipDialog = IsDlgButtonChecked(IDC_PS_SKIP) ? 1 : 0;
    CPrinterChoiceDlg::OnOK();
}

// --- print dialog ----------------------------------------------------------------

CZorPrintSetupDialog::CZorPrintSetupDialog(const QString& key, unsigned flags, unsigned titleCommand,
                                           IPageCounter* counter, QWidget* parent)
    : CPrinterChoiceDlg(IDD_ZOR_PRINT_SETUP, IDC_PP_PRINTER, IDC_PP_PORTRAIT, IDC_PP_LANDSCAPE, key, flags,
                        titleCommand, parent),
      m_counter(counter)
{
    // Going back to all pages also resets the from and to fields, which may hold a typed range.
    MapNotify(IDC_PP_ALL, BN_CLICKED, [this] { ShowCount(); });
    MapNotify(IDC_PP_PAGES, BN_CLICKED, [this] { GetDlgItem(IDC_PP_FROM)->setFocus(); });
}

bool CZorPrintSetupDialog::OnInitDialog()
{
    // The base comes first: it fills the lists and applies the rules before the page count is
    // shown.
    CPrinterChoiceDlg::OnInitDialog();
    // With this flag a count handed in is dropped, and ShowCount works from 0.
    if (m_flags & flag::NoPages)
        m_pages = 0;
    SetDlgItemInt(IDC_PP_COPIES, m_copies);
    CheckDlgButton(IDC_PP_COLLATE, m_collate ? 1 : 0);
    ShowCount();
    return true;
}

// Called by the base after a change of printer, paper or orientation, since these can change the
// number of pages. The counter gets the settings from the controls, as m_settings still holds the
// old ones. Without a counter the count stays as it was.
void CZorPrintSetupDialog::OnSettingsChanged()
{
    if (m_counter)
        m_pages = m_counter->CountPages(Chosen(), true);
    ShowCount();
}

// Shows the range for m_pages and returns to "all pages", so a range typed before a settings
// change is discarded rather than applied to another page count.
void CZorPrintSetupDialog::ShowCount()
{
    const PageRange range = RangeForCount(m_pages);
    SetDlgItemInt(IDC_PP_FROM, range.minPage);
    SetDlgItemInt(IDC_PP_TO, range.maxPage);
    CheckDlgButton(IDC_PP_ALL, 1);
    CheckDlgButton(IDC_PP_PAGES, 0);
    const RangeControls controls = ControlsForCount(m_pages);
    for (int id : {IDC_PP_PAGES, IDC_PP_FROM, IDC_PP_TO})
        GetDlgItem(id)->setEnabled(controls.pagesEnabled);
    // OK depends on the count too, so this must run after each change of m_pages.
    GetDlgItem(IDOK)->setEnabled(controls.okEnabled);
}

void CZorPrintSetupDialog::OnOK()
{
    // Starts from the range of the whole count; its from and to stand unless the pages button is
    // checked.
    PageRange range = RangeForCount(m_pages);
    if (IsDlgButtonChecked(IDC_PP_PAGES)) {
        range.from = GetDlgItemInt(IDC_PP_FROM);
        range.to = GetDlgItemInt(IDC_PP_TO);
        // A bad range is reported with the allowed limits, and the return leaves the dialog open
        // before any result has been stored.
        if (!IsValidRange(range)) {
            AfxMessageBox(zor::FormatString(IDS_PF_PAGE_RANGE_BAD, range.minPage, range.maxPage),
                          MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(IDC_PP_FROM)->setFocus();
            return;
        }
    }
    m_from = range.from;
    m_to = range.to;
    bool ok = false;
    const int copies = GetDlgItemInt(IDC_PP_COPIES, &ok);
    // Text that is no number, 0 and negative numbers give one copy; "3" gives 3.
    m_copies = ok && copies > 0 ? copies : 1;
    m_collate = IsDlgButtonChecked(IDC_PP_COLLATE) != 0;
    CPrinterChoiceDlg::OnOK();
}

// --- function selection ------------------------------------------------------------

CPrintFuncSelectDlg::CPrintFuncSelectDlg(QWidget* parent) : CDialog(IDD_PRINT_FUNC_SELECT, parent)
{
    // The index is captured by value, so each button reports its own position. This assumes that
    // the radio buttons' ids follow one another from IDC_PF_RADIO1.
    for (int i = 0; i < kMaxOfferedFunctions; ++i)
        MapNotify(unsigned(IDC_PF_RADIO1 + i), BN_CLICKED, [this, i] { m_state.ClickRadio(i); });
    // Reset and skip-all redraw the dialog from m_state, because the radio buttons and the hide
    // box take their enabled state from it. The hide box itself just records its mark.
    MapNotify(IDC_PF_RESET, BN_CLICKED, [this] {
        m_state.SetReset(IsDlgButtonChecked(IDC_PF_RESET) != 0);
        ShowState();
    });
    MapNotify(IDC_PF_SKIP_ALL, BN_CLICKED, [this] {
        m_state.SetSkipAll(IsDlgButtonChecked(IDC_PF_SKIP_ALL) != 0);
        ShowState();
    });
    MapNotify(IDC_PF_HIDE, BN_CLICKED, [this] { m_state.SetHide(IsDlgButtonChecked(IDC_PF_HIDE) != 0); });
}

bool CPrintFuncSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kMaxOfferedFunctions; ++i) {
        QWidget* radio = GetDlgItem(IDC_PF_RADIO1 + i);
        // Positions without a function are disabled and hidden: with three functions, those from
        // index 3 on disappear. Functions beyond kMaxOfferedFunctions get no button.
        if (i < m_functions.size()) {
            SetDlgItemText(IDC_PF_RADIO1 + i, m_functions[i]);
        } else {
            radio->setEnabled(false);
            radio->hide();
        }
    }
    ShowState();
    return true;
}

// Copies m_state to the controls and reads nothing back, so a handler must put the user's click
// into m_state before calling this.
void CPrintFuncSelectDlg::ShowState()
{
    const bool radios = m_state.RadiosEnabled();
    GetDlgItem(IDC_PF_GROUP)->setEnabled(radios);
    for (int i = 0; i < kMaxOfferedFunctions; ++i) {
        // The second condition keeps the hidden buttons disabled when the state enables the group
        // again.
        GetDlgItem(IDC_PF_RADIO1 + i)->setEnabled(radios && i < m_functions.size());
        CheckDlgButton(IDC_PF_RADIO1 + i, m_state.CheckedRadio() == i ? 1 : 0);
    }
    CheckDlgButton(IDC_PF_RESET, m_state.Reset() ? 1 : 0);
    CheckDlgButton(IDC_PF_SKIP_ALL, m_state.SkipAll() ? 1 : 0);
    CheckDlgButton(IDC_PF_HIDE, m_state.Hide() ? 1 : 0);
    GetDlgItem(IDC_PF_HIDE)->setEnabled(m_state.HideEnabled());
}

void CPrintFuncSelectDlg::OnOK()
{
    // There is nothing to collect: the click handlers have kept m_state up to date, and the
    // registered handler reads it after the dialog closes.
    CDialog::OnOK();
}

// --- printer properties -------------------------------------------------------------

CPrinterPropertiesDlg::CPrinterPropertiesDlg(const PrinterPropertiesRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(zor::LoadString(IDS_PF_PROPERTIES_CAPTION) + QStringLiteral(" - ") + request.printer);
    auto* form = new QFormLayout;
    // Builds one list per option, showing the choice's text and holding its keyword as data, so
    // the result does not depend on the wording shown.
    for (const PrinterOption& option : request.options) {
        auto* box = new QComboBox(this);
        for (const OptionChoice& choice : option.choices)
            box->addItem(choice.text, choice.keyword);
        const int chosen = box->findData(request.chosen.value(option.keyword, option.defaultChoice));
        // A remembered keyword that is no longer offered gives -1 and falls back to the option's
        // default; if that is missing too, max turns -1 into 0, the first choice.
        box->setCurrentIndex(chosen >= 0 ? chosen : std::max(box->findData(option.defaultChoice), 0));
        form->addRow(option.text + QLatin1Char(':'), box);
        // The boxes are kept by option keyword so that Chosen can read them; the dialog, as their
        // parent, owns them.
        m_boxes.insert(option.keyword, box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Returns a choice for every option shown, including those the user left alone, not just the
// changed ones.
OptionChoices CPrinterPropertiesDlg::Chosen() const
{
    OptionChoices chosen;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        chosen.insert(it.key(), it.value()->currentData().toString());
    return chosen;
}

// --- registration ------------------------------------------------------------------

void RegisterPrintingDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<PageSetupRequest>([](PageSetupRequest& r) {
        CZorPageSetupDialog dlg(r.key, unsigned(r.flags), unsigned(r.titleCommand), AfxGetMainWnd());
        TakeSettings(r, dlg.m_settings);
        // The skip mark travels in a field of its own, so it is set after TakeSettings and copied
        // back separately below.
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
        // The count goes in and comes back, because the counter may have changed it while the
        // dialog was open.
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
    port.RegisterDialog<PrinterPropertiesRequest>([](PrinterPropertiesRequest& r) {
        CPrinterPropertiesDlg dlg(r, AfxGetMainWnd());
        // This one is a plain QDialog, so its result is translated into the IDOK and IDCANCEL that
        // the callers compare with.
        if (dlg.exec() != QDialog::Accepted)
            return IDCANCEL;
        r.chosen = dlg.Chosen();
        return IDOK;
    });
    port.RegisterDialog<PrintFuncSelectRequest>([](PrintFuncSelectRequest& r) {
        CPrintFuncSelectDlg dlg(AfxGetMainWnd());
        // Must be set before DoModal, as OnInitDialog labels the radio buttons from this list.
        dlg.m_functions = r.functions;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            // The selection is the button's index, which is also the position in r.functions.
            r.selected = dlg.m_state.CheckedRadio();
            r.reset = dlg.m_state.Reset();
            r.skipAll = dlg.m_state.SkipAll();
            r.hide = dlg.m_state.Hide();
        }
        return result;
    });
}
