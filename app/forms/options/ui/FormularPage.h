#pragma once
#include "ui/UiOnly.h"
// The options page "Formular" (397): the six settings of the certificate
// designer and of the receipt designer side by side. "Zusammen" copies each
// change in one column to the other; saving writes only what changed.

#include "forms/options/FormViewOptions.h"
#include "kit/ui/OptionsPage.h"

#include <array>

class CFormularPage : public COptionsPage
{
    Q_OBJECT
public:
    static constexpr int kOptionsTab = 8;

    CFormularPage(CZorDoc* doc, COptionsDlg* sheet);

    bool CheckOptions() override;
    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    // What the page holds for a column (after CheckOptions: what the controls show).
    const zor::forms::FormViewValues& Values(zor::forms::FormKind kind) const { return m_values[index(kind)]; }
    bool Linked() const { return m_nLink == 0; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    static size_t index(zor::forms::FormKind kind) { return kind == zor::forms::FormKind::Certificate ? 0 : 1; }
    void readProfile();
    void copyToTwin(int id);

    std::array<zor::forms::FormViewValues, 2> m_values;
    std::array<zor::forms::FormViewValues, 2> m_initial;
    int m_nLink = 1;  // 0 "Zusammen", 1 "Getrennt"
};

namespace zor::forms {
// Registers the page for the "Formular" tab of every tournament kind.
void RegisterFormularPage();
}  // namespace zor::forms
