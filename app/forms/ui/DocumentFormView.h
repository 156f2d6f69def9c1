#pragma once
#include "ui/UiOnly.h"
// "Urkundenformular": the form designer for certificates. It shows the form
// file the tournament names for the chosen competition types ("Alle",
// "Einzel", "Doppel/Mixed"; team tournaments have one form), gives the 37
// certificate variables sample values or those of a placed entry (example
// view dialog), creates, opens and saves the form files and writes their
// names into the tournament, and prints the form on one A4 page centred in
// the printable area.

#include "forms/certs/DocFormExampleRequest.h"
#include "forms/ui/CertificateFormPrint.h"
#include "forms/ui/DocFormView.h"

#include "foundation/document/ViewKinds.h"
#include "graphics/TextVarTable.h"
#include "placings/CertificateVars.h"

#include <memory>

class CZorDoc;
class QComboBox;

namespace zor::forms {

class CDocumentFormView : public CDocFormView, public IExampleViewTarget, public ICertificatePrintSource
{
    Q_OBJECT
public:
    CDocumentFormView();
    ~CDocumentFormView() override;

    ViewKind GetViewKind() const override { return ViewKind::DocumentForm; }
    long SenderBit() const override;
    void OnInitialUpdate() override;

    bool LoadFormFile() override;
    void UpdateExampleValues() override;
    void SetExampleValues() override;
    void SetVariableValues(int firstKey, int secondKey) override;
    const graphics::CTextVarTable* VariableTable() const override { return &m_varTable; }
    unsigned PrintFunction() const override;
    long FormHint() const override;
    void ApplyExampleView(const ExampleViewChoice& choice) override;

    // 0 "Alle", 1 "Einzel", 2 "Doppel/Mixed".
    int Selection() const { return m_nSelection; }
    // As a choice in the competition type box.
    void OnSelectionChosen(int selection);
    QComboBox* TypeCombo() const { return m_typeCombo; }
    const zor::placings::TextVarTable& Values() const override { return m_values; }
    ExampleViewChoice ExampleChoice() const { return m_example; }
    bool MarksPrintArea() const override { return m_bMarkPrintArea; }
    const graphics::CDocFormDef& CertificateForm() const override { return Form(); }

    void OnNewForm();
    void OnOpenForm();
    void OnSaveForm();
    void OnSaveFormAs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CZorDoc* doc() const;
    void mapCertificateCommands();
    void setValues(const zor::placings::TextVarTable& values);
    void publish();
    // Names path for the selection in the record and tells the other views;
    // tellTooLong: a name too long for the record is told.
    void nameForm(const QString& path, bool tellTooLong);
    // Yes, No or Cancel (withCancel) before the shown form is dropped; false: keep it.
    bool querySaveForm(bool withCancel);
    bool saveAs();
    void printForm(bool preview);
    void showExampleDialog();

    int m_nSelection = 0;
    bool m_bMarkPrintArea = true;
    bool m_bPrintDirect = false;
    ExampleViewChoice m_example;
    zor::placings::TextVarTable m_values;
    graphics::CTextVarTable m_varTable;
    QComboBox* m_typeCombo = nullptr;
    QWidget* m_watchedFrame = nullptr;
    std::unique_ptr<CCertificateFormPrint> m_printout;
};

}  // namespace zor::forms
