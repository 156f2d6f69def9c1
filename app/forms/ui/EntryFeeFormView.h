#pragma once
#include "ui/UiOnly.h"
// "Quittungsformular": the designer of the entry-fee receipt forms. A
// single receipt (one person or team) and a club receipt (up to six persons
// of a club with their summed fees) each have their own ".qit" file, named
// in the tournament's configuration record. A receipt is smaller than the
// paper: its size is the form's (148.5 x 105 mm unless the file says
// otherwise), changed with "Formulargröße...", and printing lays as many
// receipt cells on the paper as fit, turning the paper when that fits more.

#include "forms/ui/DocFormView.h"
#include "forms/ui/EntryFeeFormPrint.h"

#include "foundation/document/ViewKinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "graphics/TextVarTable.h"
#include "printing/receipts/ReceiptVars.h"

#include <QStringList>

#include <memory>

class CZorDoc;
class QComboBox;
class QLabel;

namespace zor::forms {

class CEntryFeeFormView : public CDocFormView, public IReceiptPrintSource
{
    Q_OBJECT
public:
    // The default receipt: half an A4 sheet turned (148.5 x 105 mm, in 0.01 mm).
    static constexpr int kHundredthsPerMm = 100;
    static constexpr int kDefaultWidth = 1485 * kHundredthsPerMm / 10;
    static constexpr int kDefaultHeight = 105 * kHundredthsPerMm;
    // The hint bit of the receipt forms.
    static constexpr long kReceiptFormsHint = 0x20000000;

    explicit CEntryFeeFormView(QWidget* parent = nullptr);
    ~CEntryFeeFormView() override;

    ViewKind GetViewKind() const override { return ViewKind::EntryFeeForm; }
    // Other computers' receipt forms follow a change made here.
    long SenderBit() const override { return hint::sender::EntryFeeForm; }
    void OnInitialUpdate() override;

    bool LoadFormFile() override;
    // The loaded file brings its receipt size.
    void FormFileLoaded() override { adoptFormSize(Form().GetFormSize()); }
    void UpdateExampleValues() override;
    void SetExampleValues() override;
    void SetVariableValues(int classId, int subjectId) override;
    const graphics::CTextVarTable* VariableTable() const override { return &m_table; }
    unsigned PrintFunction() const override;
    long FormHint() const override { return kReceiptFormsHint; }

    // 0 single receipt, 1 club receipt.
    int ReceiptType() const { return m_nReceiptType; }
    // The combo box's choice: loads the type's form; the type stays when that fails.
    void ChooseReceiptType(int type);
    QComboBox* TypeCombo() const { return m_typeCombo; }
    QSize ReceiptSize() const override { return m_sizePage; }
    const graphics::CDocFormDef& ReceiptForm() const override { return Form(); }
    const QStringList& Values() const { return m_values; }

    // What the example dialog decided: the names (translate off) or values,
    // samples (source 0) or the data of the two keys (source 1).
    void ApplyExampleChoice(bool translate, int source, int firstKey, int secondKey);
    int ValueSource() const { return m_nValueSource; }
    int FirstKey() const { return m_nFirstKey; }
    int SecondKey() const { return m_nSecondKey; }

    // The commands of the view's menu.
    void NewReceiptForm();
    void OpenReceiptForm();
    // 0 saved, else the form's code (161: cancelled in save as).
    quint32 SaveReceiptForm();
    quint32 SaveReceiptFormAs();
    void ChangeFormSize();
    void ShowExampleDialog();
    void PrintReceiptForm(bool preview);

    // Asks to save a changed form (Yes, No and with cancel Cancel); false: cancelled.
    bool QuerySaveForm(bool withCancel = true);

    // The keys of a club receipt for all classes.
    static constexpr int kAllClassesKey = int(zor::printing::kAllClasses);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CZorDoc* zorDoc() const;
    zor::printing::ReceiptType type() const;
    void setValues(const QStringList& values);
    void adoptFormSize(QSize size);
    void publishFormChange();

    std::unique_ptr<CEntryFeeFormPrint> m_printout;
    QComboBox* m_typeCombo = nullptr;
    QLabel* m_typeLabel = nullptr;
    graphics::CTextVarTable m_table;
    QStringList m_values;
    int m_nReceiptType = 0;
    int m_nValueSource = 0;
    int m_nFirstKey = 0;
    int m_nSecondKey = 0;
    bool m_bPrintDirect = false;
    QWidget* m_watchedFrame = nullptr;
};

}  // namespace zor::forms
