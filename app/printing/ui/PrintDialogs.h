#pragma once
#include "ui/UiOnly.h"
// The program's printing dialogs: the printer set-up of one print function
// (template 400), its print dialog (401), the choice of the function to set
// up (341) and a printer's driver options ("Eigenschaften"). Printers, their
// paper sources and options come from the printer source, paper sizes only
// from the paper-size list; the flags fix what the function does not let choose.

#include "printing/PrintFlagRules.h"
#include "printing/PrintFuncSelection.h"
#include "printing/PrintRequests.h"
#include "printing/PrinterSettings.h"

#include "ui/Dialog.h"

#include <QDialog>
#include <QMap>

class QComboBox;

namespace zor {
class QtUiPort;
}

// What the two printer dialogs share: printer, paper, source, orientation.
class CPrinterChoiceDlg : public CDialog
{
public:
    CPrinterChoiceDlg(unsigned templateId, int printerId, int portraitId, int landscapeId, const QString& key,
                      unsigned flags, unsigned titleCommand, QWidget* parent);

    zor::printing::PrinterSettings m_settings;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Printer, paper, source and orientation as chosen now (lengths looked up).
    zor::printing::PrinterSettings Chosen() const;
    zor::printing::OrientButton CheckedButton() const;
    void ApplyFlagRules();
    void SelectByCode(int comboId, int code);
    void OnDefaultPrinter();
    virtual void OnSettingsChanged() {}
    // The chosen printer's sources in the source list (the code kept when it
    // has it), its options behind "Eigenschaften" and its papers (fillPapers).
    void ShowPrinterFacts(short source);
    void fillPapers();
    void OnProperties();

    // What the chosen printer's driver offers.
    zor::printing::PrinterFacts m_facts;
    // Options chosen in "Eigenschaften", per printer; stored on OK.
    QMap<QString, zor::printing::OptionChoices> m_chosenOptions;

    QString m_key;
    unsigned m_flags;
    unsigned m_titleCommand;
    int m_printerId;
    int m_portraitId;
    int m_landscapeId;
};

class CZorPageSetupDialog : public CPrinterChoiceDlg
{
public:
    CZorPageSetupDialog(const QString& key, unsigned flags, unsigned titleCommand, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CZorPrintSetupDialog : public CPrinterChoiceDlg
{
public:
    CZorPrintSetupDialog(const QString& key, unsigned flags, unsigned titleCommand,
                         zor::printing::IPageCounter* counter, QWidget* parent = nullptr);

    int m_pages = 0;
    int m_from = 1;
    int m_to = 1;
    int m_copies = 1;
    bool m_collate = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSettingsChanged() override;
    void ShowCount();

    zor::printing::IPageCounter* m_counter;
};

class CPrintFuncSelectDlg : public CDialog
{
public:
    explicit CPrintFuncSelectDlg(QWidget* parent = nullptr);

    QStringList m_functions;
    zor::printing::CPrintFuncSelectState m_state;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ShowState();
};

// A printer's driver options, one list of choices each.
class CPrinterPropertiesDlg : public QDialog
{
public:
    explicit CPrinterPropertiesDlg(const zor::printing::PrinterPropertiesRequest& request, QWidget* parent = nullptr);

    // The choices shown, by option keyword.
    zor::printing::OptionChoices Chosen() const;
    QComboBox* ChoiceBox(const QString& option) const { return m_boxes.value(option); }

private:
    QMap<QString, QComboBox*> m_boxes;
};

void RegisterPrintingDialogs(zor::QtUiPort& port);
