#pragma once
#include "ui/UiOnly.h"
// A page of the layout configuration: the child dialog of one template
// (standard: elimination, groups, Swiss; extended: elimination, double
// elimination, groups, Swiss) showing one layout set. The fields are bound to
// the set's values by control id; a value shown in several fields is one
// value, and the others follow when a field loses the focus. A value the
// sheets divide by is refused in its field when it is not above 0.

#include "matchadmin/MatchplanParam.h"
#include "ui/Dialog.h"

#include <functional>

class CMatchplanConfigPage : public CDialog
{
    Q_OBJECT
public:
    CMatchplanConfigPage(unsigned templateId, int device, QWidget* parent);

    // The template of a plan type in the standard or extended dialog.
    static unsigned TemplateOf(int plan, bool extended);

    // Fills the fields from the set (no edit is reported).
    void Show(const CMatchplanParam& param);
    // The fields' values into the set (values not on the page stay).
    void Take(CMatchplanParam& param) const;

    // Called on the first change of a field.
    std::function<void()> edited;
    // Enter in a field (after its value went to its other places) and Escape: the dialog's OK and cancel.
    std::function<void()> enterPressed;
    std::function<void()> escapePressed;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void AdjustToDevice();
    void UpdateDependent();
    void FieldChanged();
    // False (and the old value back) when the field holds a value the sheets cannot use.
    bool CheckField(int id);
    void SpreadField(int id);

    int m_device;
    bool m_filling = false;
    CMatchplanParam m_shown;
};
