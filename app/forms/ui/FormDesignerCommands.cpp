/*
 * Carries out the designer commands for zoom, object sequence, font, colours and example values.
 * The constructor registers the handlers, and for font and colours also their enabling, in the
 * command map. Style commands read the current state from CFormStyle, ask the user, apply the
 * answer and notify the host only if something was applied. Undo snapshots for them come from the
 * callback handed to CFormStyle, not from the handlers.
 */
#include "forms/ui/FormDesignerCommands.h"
#include "ResourceIds.h"

#include "forms/FormDefObjects.h"
#include "forms/FormViewSettings.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormViewHost.h"
#include "forms/ui/ObjectSequenceDlg.h"
#include "graphics/DocFormDef.h"
#include "kit/ChooserRequests.h"
#include "kit/ValueRequests.h"

#include "canvas/CanvasMapping.h"
#include "docview/CmdUI.h"
#include "port/DialogRequest.h"

namespace zor::forms {

// The style's callback refers to the host and the mapped handlers hold this object's address, so
// the host must outlive this object, and this object must outlive the use of its handlers.
CFormDesignerCommands::CFormDesignerCommands(IFormViewHost& host, graphics::CDocFormDef& form, CFormDefObjects& objects,
                                             CFormEditor& editor, const FormViewSettings& settings,
                                             const zor::kit::CommandMap& map)
    : m_host(host), m_form(form), m_editor(editor), m_settings(settings), m_map(map),
      m_style(objects, [&host] { host.SaveUndoState(); })
{
    mapCommands();
}

void CFormDesignerCommands::mapCommands()
{
    m_map.command(ID_FORM_ZOOM, [this] { OnZoom(); });
    m_map.command(ID_FORM_SEQUENCE, [this] { OnObjectSequence(); });
    m_map.command(ID_FORM_FONT, [this] { OnFont(); });
    m_map.update(ID_FORM_FONT, [this](CCmdUI* ui) { ui->Enable(m_style.CanFont()); });
    // Each row feeds both a command and its enabling, so a new colour command needs only a row
    // here.
    const struct
    {
        unsigned id;
        ColourCommand command;
    } colours[] = {{ID_FORM_TEXT_COLOUR, ColourCommand::Text}, {ID_FORM_BACK_COLOUR, ColourCommand::Back},
                   {ID_FORM_LINE_COLOUR, ColourCommand::Line}, {ID_FORM_FRAME_COLOUR, ColourCommand::Frame},
                   {ID_FORM_FILL_COLOUR, ColourCommand::Fill}, {ID_FORM_NO_FILL, ColourCommand::NoFill}};
    for (const auto& c : colours) {
        // The command value is copied into the lambda because the table is local and gone when the
        // handler runs.
        m_map.command(c.id, [this, command = c.command] { OnColour(command); });
        m_map.update(c.id, [this, command = c.command](CCmdUI* ui) { ui->Enable(m_style.CanColour(command)); });
    }
    m_map.command(ID_FORM_EXAMPLE, [this] { OnExample(); });
}

void CFormDesignerCommands::OnZoom()
{
    EnterIntegerRequest request;
    request.templateId = IDD_ENTER_ZOOM;
    // The dialog works in whole percent; adding 0.5 rounds to the nearest, so a factor of 0.756
    // gives 76.1 and shows 76 instead of 75.
    request.value = int(m_host.Zoom().factor * 100 + 0.5);
    request.min = 10;
    request.max = 1000;
    if (AskDialog(request) == IDOK)
        m_host.SetScaleMode(request.value);
}

void CFormDesignerCommands::OnObjectSequence()
{
    if (m_form.GetSize() == 0)
        return;
    m_host.EndTextEdit();
    // The user may have had the numbers switched on already, so the earlier state is kept and put
    // back after the dialog.
    const bool shown = m_host.ShowsSequence();
    // The numbers of the list stand on the page while the dialog is open.
    m_host.SetShowSequence(true);
    CObjectSequenceDlg dlg(&m_form, m_editor, m_host);
    // Logical y is negative down the page, so width and minus height name the lower right corner;
    // it is then mapped from canvas to window coordinates.
    const QPoint corner =
        m_host.ScreenMapping().ToDevice(QPoint(m_host.DrawSize().width(), -m_host.DrawSize().height()));
    dlg.m_ptPageCorner = m_host.Canvas()->mapTo(m_host.Window(), corner);
    dlg.DoModal();
    m_host.SetShowSequence(shown);
}

void CFormDesignerCommands::OnFont()
{
    // The menu enabling does not cover a direct call to this public method, so the condition is
    // tested again.
    if (!m_style.CanFont())
        return;
    const TextFontChoice current = m_style.CurrentFont();
    FontChoiceRequest request;
    request.face = current.face;
    request.pointSize = current.pointSize;
    request.weight = current.weight;
    request.italic = current.italic;
    request.underline = current.underline;
    request.strikeOut = current.strikeOut;
    request.colour = current.colour;
    if (AskDialog(request) != IDOK)
        return;
    // Starting from the current choice keeps whatever a TextFontChoice holds beyond the fields
    // copied from the request.
    TextFontChoice chosen = current;
    chosen.face = request.face;
    chosen.pointSize = request.pointSize;
    chosen.weight = request.weight;
    chosen.italic = request.italic;
    chosen.underline = request.underline;
    chosen.strikeOut = request.strikeOut;
    chosen.colour = request.colour;
    if (m_style.ApplyFont(chosen))
        m_host.ObjectsChanged();
}

void CFormDesignerCommands::OnColour(ColourCommand command)
{
    if (!m_style.CanColour(command))
        return;
    unsigned colour = 0xFFFFFF;
    // NoFill has no colour to choose, so it skips the chooser and passes the preset value along.
    if (command != ColourCommand::NoFill) {
        ColourChoiceRequest request;
        request.colour = m_style.CurrentColour(command);
        if (AskDialog(request) != IDOK)
            return;
        colour = request.colour;
    }
    if (m_style.ApplyColour(command, colour))
        m_host.ObjectsChanged();
}

void CFormDesignerCommands::OnExample()
{
    // This toggles the setting. When switching on, the values are refreshed first, so the texts do
    // not appear with outdated ones.
    const bool on = !m_settings.translateParameters;
    if (on)
        m_host.UpdateExampleValues();
    m_host.SetTranslateParameters(on);
}

}  // namespace zor::forms
