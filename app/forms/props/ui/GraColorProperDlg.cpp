/*
 * Holds two colours as dialog values, lets the user choose each and paints them into the swatches.
 * A choice changes only m_crColor1 or m_crColor2; derived dialogs load them from their object and
 * write them on an apply. For several objects, each colour has an apply box that unlocks its
 * button.
 */
#include "forms/props/ui/GraColorProperDlg.h"
#include "ResourceIds.h"
#include "print/CanvasColour.h"

#include <QColorDialog>

using namespace zor::forms;

CGraColorProperDlg::CGraColorProperDlg(unsigned templateId, const PropTarget& target, QWidget* parent)
    : CGraProperDlg(templateId, target, parent)
{
    MapCommand(IDC_GP_COLOR1, [this] { OnColor(1); });
    MapCommand(IDC_GP_COLOR2, [this] { OnColor(2); });
    MapCommand(IDC_GP_APPLY_COLOR1, [this] {
        m_bApplyColor1 = IsTicked(IDC_GP_APPLY_COLOR1);
        EnableItems({IDC_GP_COLOR1}, m_bApplyColor1 != 0);
    });
    MapCommand(IDC_GP_APPLY_COLOR2, [this] {
        m_bApplyColor2 = IsTicked(IDC_GP_APPLY_COLOR2);
        EnableItems({IDC_GP_COLOR2}, m_bApplyColor2 != 0);
    });
}

void CGraColorProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CGraProperDlg::DoDataExchange(pDX);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_COLOR1, m_bApplyColor1);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_COLOR2, m_bApplyColor2);
}

// On cancel colorRef is left as it was.
bool CGraColorProperDlg::ChooseColor(unsigned& colorRef)
{
    const QColor chosen = QColorDialog::getColor(zor::canvas::ToQColor(colorRef), this);
    if (!chosen.isValid())
        return false;
    colorRef = zor::canvas::FromQColor(chosen);
    return true;
}

void CGraColorProperDlg::OnColor(int which)
{
    // A reference, so that ChooseColor writes straight into the member and the swatches then show
    // it.
    unsigned& c = which == 1 ? m_crColor1 : m_crColor2;
    if (ChooseColor(c))
        PaintSwatches();
}

void CGraColorProperDlg::PaintSwatches()
{
    for (const auto& [id, colour] : {std::pair{IDC_GP_SWATCH1, m_crColor1}, std::pair{IDC_GP_SWATCH2, m_crColor2}}) {
        if (!HasDlgItem(id))
            continue;
        QWidget* w = GetDlgItem(id);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, zor::canvas::ToQColor(colour));
        w->setPalette(pal);
        // Without this Qt would not paint a plain child widget's background from the palette.
        w->setAutoFillBackground(true);
        w->update();
    }
}

void CGraColorProperDlg::UpdateControls(bool keepList)
{
    PaintSwatches();
    EnableItems({IDC_GP_COLOR1}, m_bSingle || m_bApplyColor1);
    EnableItems({IDC_GP_COLOR2}, m_bSingle || m_bApplyColor2);
    CGraProperDlg::UpdateControls(keepList);
    ShowItems({IDC_GP_APPLY_COLOR1, IDC_GP_APPLY_COLOR2}, !m_bSingle);
    // Flags and boxes are cleared together. Were only the flags cleared, the next data exchange
    // could read the old ticks back in.
    if (m_bSingle) {
        m_bApplyColor1 = m_bApplyColor2 = 0;
        // A dialog with one colour (the line's) has one box.
        for (int id : {IDC_GP_APPLY_COLOR1, IDC_GP_APPLY_COLOR2}) {
            if (HasDlgItem(id))
                CheckDlgButton(id, 0);
        }
    }
}
