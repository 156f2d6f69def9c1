#pragma once
#include "ui/UiOnly.h"
// "Texteigenschaften" (template 172): a text object's position, orientation,
// text with its '$' variables, font, character width and its two colours
// (text and background). While the text is typed a sample line shows it with
// the variables replaced by the view's example values; the "+" button adds a
// variable through the picker. In multiple selection only the ticked groups
// (orientation, font, character width, colours) reach the selected texts.

#include "forms/props/ui/GraColorProperDlg.h"
#include "forms/props/ui/TextVarChoice.h"
#include "foundation/controls/BitmapTooltipBtn.h"

#include "graphics/TextObject.h"

#include <QFont>

namespace graphics {
class CTextVarTable;
}

class CTextProperDlg : public CGraColorProperDlg
{
    Q_OBJECT
public:
    CTextProperDlg(const zor::forms::PropTarget& target, const QList<zor::forms::TextVarChoice>& variables,
                   const graphics::CTextVarTable* table, QWidget* parent = nullptr);

    QString m_strText;
    QString m_strExample;
    QString m_strFaceName;
    int m_nPointSize = 0;
    double m_dCharWidth = 0;  // mm
    int m_bAutoWidth = 1;
    int m_bFontChanged = 0;
    int m_bApplyAngle = 0;
    int m_bApplyFont = 0;
    int m_bApplyCharWidth = 0;

    // The font as the object keeps it (height and width in 0.01 mm).
    graphics::TextFontDesc m_font;
    int m_nFontHeight = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;
    // Asks for a variable with the picker; false when cancelled. Tests replace it.
    virtual bool ChooseVariable(QString& text, int& stringId);

private:
    CBitmapTooltipBtn m_btnAddVar;
    void OnTextChanged(const QString& text);
    void OnTextPicked();
    void OnAddVariable();
    void OnFont();
    void OnWidthMode();
    void SelectAlternativeList();
    // The font's own character width in mm at its height.
    double NaturalCharWidth() const;

    QList<zor::forms::TextVarChoice> m_variables;
    const graphics::CTextVarTable* m_pVarTable = nullptr;
};
