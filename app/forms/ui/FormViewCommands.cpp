// The designer's commands that work on the view directly: inserting, the
// edit commands, arranging the selected objects, printing and the view's
// zoom and sequence display.

#include "forms/ui/FormViewCommands.h"

#include "forms/FormEditor.h"
#include "forms/FormViewSettings.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormFiles.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormPrint.h"
#include "forms/ui/FormProperties.h"
#include "forms/ui/FormViewHost.h"
#include "forms/ui/FormScreenDC.h"
#include "graphics/DocFormDef.h"

#include "ResourceIds.h"
#include "canvas/CanvasMapping.h"
#include "docview/CmdUI.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "printing/ui/ViewPrinting.h"
#include "stringids/common.h"
#include "stringids/forms.h"
#include "ui/CommandIds.h"

#include <QFileInfo>

#include <utility>

namespace zor::forms {

using graphics::CGraObject;
using zor::canvas::CCanvasMapping;

// Only stores the parts and registers the handlers; nothing runs until a command or a menu update
// arrives. The handlers capture this, so the object must stay alive and in place as long as the
// map can call them.
CFormViewCommands::CFormViewCommands(IFormViewHost& host, const Parts& parts, const zor::kit::CommandMap& map)
    : m_host(host), m_form(parts.form), m_editor(parts.editor), m_settings(parts.settings), m_mouse(parts.mouse),
      m_properties(parts.properties), m_map(map)
{
    mapInsertCommands();
    mapEditCommands();
    mapArrangeCommands();
    mapFileAndViewCommands();
}

// Defined here, where CFormPrint is a complete type, because destroying m_printout needs it.
CFormViewCommands::~CFormViewCommands() = default;

void CFormViewCommands::mapInsertCommands()
{
    const struct
    {
        unsigned id;
        int type;
    } inserts[] = {
        {ID_FORM_INSERT_TEXT, graphics::kGraText},         {ID_FORM_INSERT_LINE, graphics::kGraLine},
        {ID_FORM_INSERT_RECT, graphics::kGraRectangle},    {ID_FORM_INSERT_ELLIPSE, graphics::kGraEllipse},
        {ID_FORM_INSERT_CHORD, graphics::kGraChord},       {ID_FORM_INSERT_POLYGON, graphics::kGraPolygon},
        {ID_FORM_INSERT_TRIANGLE, graphics::kGraTriangle}, {ID_FORM_INSERT_TRAPEZIUM, graphics::kGraTrapezium},
        {ID_FORM_INSERT_RHOMBUS, graphics::kGraRhombus}};
    // Each handler copies its type, since the table is gone once this method returns. The check
    // mark reads the mouse tool's current mode, so it also follows a mode left by other means.
    for (const auto& c : inserts) {
        m_map.command(c.id, [this, t = c.type] { m_mouse.ToggleInsertMode(t); });
        m_map.update(c.id, [this, t = c.type](CCmdUI* ui) { ui->SetCheck(m_mouse.InsertMode() == t); });
    }
    // Kept out of the table because a bitmap needs a file before it can be inserted. Choosing the
    // command again while its mode is on leaves the mode without opening the dialog.
    m_map.command(ID_FORM_INSERT_BITMAP, [this] {
        if (m_mouse.InsertMode() == graphics::kGraBitmap) {
            m_mouse.LeaveInsertMode();
            return;
        }
        FileDialogRequest request;
        request.title = LoadString(IDS_FORM_BITMAP_TITLE);
        request.filter = LoadString(IDS_FORM_BITMAP_FILTER);
        request.defaultExt = QStringLiteral("bmp");
        request.open = true;
        request.mustExist = true;
        request.initialDir = CFormFiles::DefaultFolder(m_host);
        QString path;
        unsigned error = 0;
        // A cancelled dialog leaves error at 0 and ends silently; any other value is reported.
        // Either way the insert mode stays as it was.
        if (!UiPort().GetFileName(request, path, error) || path.isEmpty()) {
            if (error)
                AfxMessageBox(FormatString(IDS_DIALOG_ERROR, int(error)), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CFormFiles::SetDefaultFolder(m_host, QFileInfo(path).absolutePath());
        // The file is handed over before the mode is switched on, so the mouse tool already has it
        // when the mode starts.
        m_mouse.SetBitmapFile(path);
        m_mouse.ToggleInsertMode(graphics::kGraBitmap);
    });
    m_map.update(ID_FORM_INSERT_BITMAP,
                 [this](CCmdUI* ui) { ui->SetCheck(m_mouse.InsertMode() == graphics::kGraBitmap); });
}

void CFormViewCommands::mapEditCommands()
{
    auto hasFocus = [this](CCmdUI* ui) { ui->Enable(m_editor.FocusObject() != nullptr); };
    // Wraps a step that may add, remove or reorder objects, so that the host hears of it only once
    // the step is complete. That lets the property dialog let go of objects that no longer exist.
    auto run = [this](auto step) {
        return [this, step] {
            step();
            m_host.ObjectsChanged();
        };
    };

    m_map.command(ID_EDIT_UNDO, [this] { m_host.Undo(); });
    m_map.update(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_host.CanUndo()); });
    m_map.command(ID_EDIT_REDO, [this] { m_host.Redo(); });
    m_map.update(ID_EDIT_REDO, [this](CCmdUI* ui) { ui->Enable(m_host.CanRedo()); });
    m_map.command(ID_EDIT_COPY, [this] { m_editor.Copy(); });
    m_map.update(ID_EDIT_COPY, hasFocus);
    m_map.command(ID_EDIT_CUT, run([this] { m_editor.Cut(); }));
    m_map.update(ID_EDIT_CUT, hasFocus);
    m_map.command(ID_FORM_DELETE, run([this] { m_editor.DeleteSelection(); }));
    m_map.update(ID_FORM_DELETE, hasFocus);
    m_map.command(ID_EDIT_PASTE, run([this] {
                      // pasteShift counts tenths of a millimetre here and the form 0.01 mm, with y
                      // pointing up: 20 gives (200, -200), a copy 2 mm to the right and 2 mm down.
                      QPoint shift(m_settings.pasteShift * 10, -m_settings.pasteShift * 10);
                      if (m_settings.shiftUnitPixel) {
                          const CCanvasMapping m = m_host.ScreenMapping();
                          // In pixel mode the shift is the difference of two mapped points, so the
                          // mapping's origin drops out and its scale and y direction remain.
                          shift =
                              m.ToLogical(QPoint(m_settings.pasteShift, m_settings.pasteShift)) - m.ToLogical(QPoint());
                      }
                      m_editor.Paste(shift);
                  }));
    m_map.update(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(m_editor.CanPaste()); });
    // Two command ids share one action; the cast gives both list elements the same type. Selecting
    // replaces no object, so the host is told of a focus change only.
    for (unsigned id : {ID_EDIT_SELECT_ALL, unsigned(ID_FORM_SELECT_ALL)}) {
        m_map.command(id, [this] {
            m_editor.SelectAll();
            m_host.FocusChanged();
            m_host.Canvas()->update();
        });
    }
    m_map.command(ID_FORM_PROPERTIES, [this] { m_properties.ShowFocus(); });
    // The same test guards ShowFocus, so the command is enabled exactly when it would open the
    // dialog.
    m_map.update(ID_FORM_PROPERTIES, [this](CCmdUI* ui) { ui->Enable(m_properties.CanShow()); });
    m_map.command(ID_FORM_EDIT_TEXT, [this] { m_host.OnEditText(); });
    m_map.update(ID_FORM_EDIT_TEXT, [this](CCmdUI* ui) {
        const CGraObject* f = m_editor.FocusObject();
        // The focus object must itself be the single selected one, as the focus alone does not say
        // that it is selected.
        ui->Enable(f && f->IsSelected() && f->GetType() == graphics::kGraText && m_editor.SelectedCount() == 1);
    });
}

void CFormViewCommands::mapArrangeCommands()
{
    auto hasFocus = [this](CCmdUI* ui) { ui->Enable(m_editor.FocusObject() != nullptr); };
    auto several = [this](CCmdUI* ui) { ui->Enable(m_editor.SelectedCount() > 1); };
    // Used below for changes of drawing order and for grouping. The aligning, centring, sizing and
    // spacing commands keep the same objects, so they report a focus change and repaint the page
    // themselves.
    auto run = [this](auto step) {
        return [this, step] {
            step();
            m_host.ObjectsChanged();
        };
    };

    const struct
    {
        unsigned id;
        Align how;
    } aligns[] = {{ID_FORM_ALIGN_LEFT, Align::Left},          {ID_FORM_ALIGN_HCENTRE, Align::HorzCentre},
                  {ID_FORM_ALIGN_RIGHT, Align::Right},        {ID_FORM_ALIGN_TOP, Align::Top},
                  {ID_FORM_ALIGN_VCENTRE, Align::VertCentre}, {ID_FORM_ALIGN_BOTTOM, Align::Bottom}};
    for (const auto& a : aligns) {
        m_map.command(a.id, [this, how = a.how] {
            m_editor.AlignTo(how);
            m_host.FocusChanged();
            m_host.Canvas()->update();
        });
        m_map.update(a.id, several);
    }
    const struct
    {
        unsigned id;
        bool h, v;
    } centres[] = {
        {ID_FORM_CENTRE_HORZ, true, false}, {ID_FORM_CENTRE_VERT, false, true}, {ID_FORM_CENTRE_BOTH, true, true}};
    // The two flags choose the axes independently, so one call serves all three commands. Centring
    // is measured against the page, not against other objects, so a focus object is enough to
    // enable it.
    for (const auto& c : centres) {
        m_map.command(c.id, [this, h = c.h, v = c.v] {
            m_editor.CentreOnPage(h, v);
            m_host.FocusChanged();
            m_host.Canvas()->update();
        });
        m_map.update(c.id, hasFocus);
    }
    const struct
    {
        unsigned id;
        SizeOf what;
    } sizes[] = {
        {ID_FORM_SAME_WIDTH, SizeOf::Width}, {ID_FORM_SAME_HEIGHT, SizeOf::Height}, {ID_FORM_SAME_SIZE, SizeOf::Both}};
    for (const auto& s : sizes) {
        m_map.command(s.id, [this, what = s.what] {
            m_editor.SameSize(what);
            m_host.FocusChanged();
            m_host.Canvas()->update();
        });
        // The editor decides whether the selection can be sized alike; a plain count as for
        // aligning is not used.
        m_map.update(s.id, [this](CCmdUI* ui) { ui->Enable(m_editor.CanSameSize()); });
    }
    m_map.command(ID_FORM_SAME_LENGTH, [this] {
        m_editor.SameLength();
        m_host.FocusChanged();
        m_host.Canvas()->update();
    });
    m_map.update(ID_FORM_SAME_LENGTH, [this](CCmdUI* ui) { ui->Enable(m_editor.CanSameLength()); });
    for (unsigned id : {unsigned(ID_FORM_SPACE_HORZ), unsigned(ID_FORM_SPACE_VERT)}) {
        // The direction is fixed when the handler is made, by comparing the id once, not when the
        // command runs.
        m_map.command(id, [this, vertical = id == ID_FORM_SPACE_VERT] {
            m_editor.EqualSpacing(vertical);
            m_host.FocusChanged();
            m_host.Canvas()->update();
        });
        // Two objects have only one gap between them, so there is nothing to even out below three.
        m_map.update(id, [this](CCmdUI* ui) { ui->Enable(m_editor.SelectedCount() > 2); });
    }
    m_map.command(ID_FORM_TO_FRONT, run([this] { m_editor.ToFront(); }));
    // The form's last index is the front: with five objects the command is greyed at focus index 4
    // and enabled at 3. The focus object is tested as well, because an index below the last does
    // not prove that there is one.
    m_map.update(ID_FORM_TO_FRONT, [this](CCmdUI* ui) {
        ui->Enable(m_editor.FocusObject() && m_form.GetFocus() < m_form.GetSize() - 1);
    });
    m_map.command(ID_FORM_TO_BACK, run([this] { m_editor.ToBack(); }));
    // Index 0 is the back, so an object already there cannot go further.
    m_map.update(ID_FORM_TO_BACK, [this](CCmdUI* ui) { ui->Enable(m_form.GetFocus() > 0); });
    m_map.command(ID_FORM_FORWARD, run([this] { m_editor.Forward(); }));
    m_map.update(ID_FORM_FORWARD, [this](CCmdUI* ui) {
        // Moving by one place is offered for a single selected object only, unlike moving to the
        // front or back.
        ui->Enable(m_editor.SelectedCount() == 1 && m_editor.FocusObject() && m_form.GetFocus() < m_form.GetSize() - 1);
    });
    m_map.command(ID_FORM_BACKWARD, run([this] { m_editor.Backward(); }));
    m_map.update(ID_FORM_BACKWARD,
                 [this](CCmdUI* ui) { ui->Enable(m_editor.SelectedCount() == 1 && m_form.GetFocus() > 0); });
    m_map.command(ID_FORM_GROUP, run([this] { m_editor.Group(); }));
    m_map.update(ID_FORM_GROUP, several);
    m_map.command(ID_FORM_UNGROUP, run([this] {
                      // Ungrouping needs a drawing context to measure with, and no paint is under
                      // way here. The ScreenDC supplies one at the canvas's resolution and has to
                      // live until Ungroup returns.
                      ScreenDC screen(*m_host.Canvas());
                      m_editor.Ungroup(screen.dc());
                  }));
    m_map.update(ID_FORM_UNGROUP, [this](CCmdUI* ui) { ui->Enable(m_editor.AllSelectedOfType(graphics::kGraGroup)); });
}

void CFormViewCommands::mapFileAndViewCommands()
{
    m_map.command(ID_FILE_PRINT, [this] { Print(false); });
    m_map.command(ID_FILE_PRINT_PREVIEW, [this] { Print(true); });
    for (unsigned id : {unsigned(ID_FILE_PRINT), unsigned(ID_FILE_PRINT_PREVIEW)})
        m_map.update(id, [this](CCmdUI* ui) { ui->Enable(m_host.PrintFunction() != 0); });
    // Prints nothing itself: it sets a flag that the next Print(false) passes on and clears. A
    // preview in between leaves the flag set.
    m_map.command(ID_FILE_PRINT_DIRECT, [this] { m_printDirect = true; });
    m_map.command(ID_FILE_PRINT_SETUP, [this] {
        if (m_host.PrintFunction())
            zor::printing::CViewPrinting(m_host.Window(), {m_host.PrintFunction()}).PrinterSetup(false);
    });
    m_map.command(ID_VIEW_REFRESH, [this] { m_host.Refit(); });
    // Each zoom command's id is ID_FORM_ZOOM_ACTUAL plus its mode, so the ids must stay
    // consecutive and in the order of the modes, up to kZoomFitWidth. A new mode needs its id at
    // the matching place.
    for (int mode = 0; mode <= kZoomFitWidth; ++mode) {
        m_map.command(ID_FORM_ZOOM_ACTUAL + unsigned(mode), [this, mode] { m_host.SetScaleMode(mode); });
        m_map.update(ID_FORM_ZOOM_ACTUAL + unsigned(mode),
                     [this, mode](CCmdUI* ui) { ui->SetCheck(m_host.Zoom().mode == mode); });
    }
    m_map.update(ID_FORM_EXAMPLE, [this](CCmdUI* ui) { ui->SetCheck(m_settings.translateParameters); });
    m_map.command(ID_FORM_SHOW_SEQUENCE, [this] { m_host.SetShowSequence(!m_host.ShowsSequence()); });
    m_map.update(ID_FORM_SHOW_SEQUENCE, [this](CCmdUI* ui) {
        // An empty form has no sequence to show, so the command is greyed, but its check mark
        // still tells the setting.
        ui->Enable(m_form.GetSize() > 0);
        ui->SetCheck(m_host.ShowsSequence());
    });
}

void CFormViewCommands::Print(bool preview)
{
    // Only the certificate and receipt views name a print function; the commands are greyed otherwise.
    const unsigned function = m_host.PrintFunction();
    // Leaves before anything is touched, so a text edit in progress stays open when there is
    // nothing to print with.
    if (!function)
        return;
    // An open text edit ends before the page is drawn, so the printout does not catch the form in
    // the middle of one.
    m_host.EndTextEdit();
    // The preview keeps drawing from the printout after this returns.
    if (!m_printout)
        m_printout = std::make_unique<CFormPrint>(m_host.PrintSource());
    // This helper lasts only for the call, while the printout is a member made once and used
    // again. It holds a reference to the print source and asks it for size and drawing each time,
    // so later edits need no new printout.
    zor::printing::CViewPrinting printing(m_host.Window(), {function});
    if (preview)
        printing.Preview(*m_printout, function);
    else
        printing.Print(*m_printout, function, std::exchange(m_printDirect, false));
}

}  // namespace zor::forms
