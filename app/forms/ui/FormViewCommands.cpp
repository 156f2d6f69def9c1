// The designer's commands that work on the view directly: inserting, the
// edit commands, arranging the selected objects, printing and the view's
// zoom and sequence display.

#include "forms/ui/FormViewCommands.h"

#include "forms/ui/DocFormView.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormPrint.h"
#include "forms/ui/FormProperties.h"
#include "forms/ui/FormScreenDC.h"

#include "ResourceIds.h"
#include "canvas/CanvasMapping.h"
#include "docview/CmdUI.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "printing/ui/ViewPrinting.h"
#include "stringids/common.h"
#include "stringids/forms.h"
#include "ui/CommandIds.h"

#include <utility>

namespace zor::forms {

using graphics::CGraObject;
using zor::canvas::CCanvasMapping;

CFormViewCommands::CFormViewCommands(CDocFormView& view) : m_view(view)
{
    mapInsertCommands();
    mapEditCommands();
    mapArrangeCommands();
    mapFileAndViewCommands();
}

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
    for (const auto& c : inserts) {
        m_view.MapCommand(c.id, [this, t = c.type] { m_view.m_mouse->ToggleInsertMode(t); });
        m_view.MapUpdate(c.id, [this, t = c.type](CCmdUI* ui) { ui->SetCheck(m_view.m_mouse->InsertMode() == t); });
    }
    m_view.MapCommand(ID_FORM_INSERT_BITMAP, [this] {
        if (m_view.m_mouse->InsertMode() == graphics::kGraBitmap) {
            m_view.m_mouse->LeaveInsertMode();
            return;
        }
        FileDialogRequest request;
        request.title = LoadString(IDS_FORM_BITMAP_TITLE);
        request.filter = LoadString(IDS_FORM_BITMAP_FILTER);
        request.defaultExt = QStringLiteral("bmp");
        QString path;
        unsigned error = 0;
        if (!UiPort().GetFileName(request, path, error)) {
            if (error)
                AfxMessageBox(FormatString(IDS_DIALOG_ERROR, int(error)), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_view.m_mouse->SetBitmapFile(path);
        m_view.m_mouse->ToggleInsertMode(graphics::kGraBitmap);
    });
    m_view.MapUpdate(ID_FORM_INSERT_BITMAP,
                     [this](CCmdUI* ui) { ui->SetCheck(m_view.m_mouse->InsertMode() == graphics::kGraBitmap); });
}

void CFormViewCommands::mapEditCommands()
{
    auto hasFocus = [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->FocusObject() != nullptr); };
    auto run = [this](auto step) {
        return [this, step] {
            step();
            m_view.changed();
        };
    };

    m_view.MapCommand(ID_EDIT_UNDO, [this] { m_view.Undo(); });
    m_view.MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_view.CanUndo()); });
    m_view.MapCommand(ID_EDIT_REDO, [this] { m_view.Redo(); });
    m_view.MapUpdate(ID_EDIT_REDO, [this](CCmdUI* ui) { ui->Enable(m_view.CanRedo()); });
    m_view.MapCommand(ID_EDIT_COPY, [this] { m_view.m_editor->Copy(); });
    m_view.MapUpdate(ID_EDIT_COPY, hasFocus);
    m_view.MapCommand(ID_EDIT_CUT, run([this] { m_view.m_editor->Cut(); }));
    m_view.MapUpdate(ID_EDIT_CUT, hasFocus);
    m_view.MapCommand(ID_FORM_DELETE, run([this] { m_view.m_editor->DeleteSelection(); }));
    m_view.MapUpdate(ID_FORM_DELETE, hasFocus);
    m_view.MapCommand(ID_EDIT_PASTE, run([this] {
                          QPoint shift(m_view.m_settings.pasteShift * 10, -m_view.m_settings.pasteShift * 10);
                          if (m_view.m_settings.shiftUnitPixel) {
                              const CCanvasMapping m = m_view.ScreenMapping();
                              shift = m.ToLogical(QPoint(m_view.m_settings.pasteShift, m_view.m_settings.pasteShift)) -
                                      m.ToLogical(QPoint());
                          }
                          m_view.m_editor->Paste(shift);
                      }));
    m_view.MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->CanPaste()); });
    for (unsigned id : {ID_EDIT_SELECT_ALL, unsigned(ID_FORM_SELECT_ALL)}) {
        m_view.MapCommand(id, [this] {
            m_view.m_editor->SelectAll();
            emit m_view.focusChanged();
            m_view.m_canvas->update();
        });
    }
    m_view.MapCommand(ID_FORM_PROPERTIES, [this] { m_view.m_properties->ShowFocus(); });
    m_view.MapUpdate(ID_FORM_PROPERTIES, [this](CCmdUI* ui) { ui->Enable(m_view.m_properties->CanShow()); });
    m_view.MapCommand(ID_FORM_EDIT_TEXT, [this] { m_view.OnEditText(); });
    m_view.MapUpdate(ID_FORM_EDIT_TEXT, [this](CCmdUI* ui) {
        const CGraObject* f = m_view.m_editor->FocusObject();
        ui->Enable(f && f->IsSelected() && f->GetType() == graphics::kGraText && m_view.m_editor->SelectedCount() == 1);
    });
}

void CFormViewCommands::mapArrangeCommands()
{
    auto hasFocus = [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->FocusObject() != nullptr); };
    auto several = [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->SelectedCount() > 1); };
    auto run = [this](auto step) {
        return [this, step] {
            step();
            m_view.changed();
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
        m_view.MapCommand(a.id, [this, how = a.how] {
            m_view.m_editor->AlignTo(how);
            emit m_view.focusChanged();
            m_view.m_canvas->update();
        });
        m_view.MapUpdate(a.id, several);
    }
    const struct
    {
        unsigned id;
        bool h, v;
    } centres[] = {
        {ID_FORM_CENTRE_HORZ, true, false}, {ID_FORM_CENTRE_VERT, false, true}, {ID_FORM_CENTRE_BOTH, true, true}};
    for (const auto& c : centres) {
        m_view.MapCommand(c.id, [this, h = c.h, v = c.v] {
            m_view.m_editor->CentreOnPage(h, v);
            emit m_view.focusChanged();
            m_view.m_canvas->update();
        });
        m_view.MapUpdate(c.id, hasFocus);
    }
    const struct
    {
        unsigned id;
        SizeOf what;
    } sizes[] = {
        {ID_FORM_SAME_WIDTH, SizeOf::Width}, {ID_FORM_SAME_HEIGHT, SizeOf::Height}, {ID_FORM_SAME_SIZE, SizeOf::Both}};
    for (const auto& s : sizes) {
        m_view.MapCommand(s.id, [this, what = s.what] {
            m_view.m_editor->SameSize(what);
            emit m_view.focusChanged();
            m_view.m_canvas->update();
        });
        m_view.MapUpdate(s.id, [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->CanSameSize()); });
    }
    m_view.MapCommand(ID_FORM_SAME_LENGTH, [this] {
        m_view.m_editor->SameLength();
        emit m_view.focusChanged();
        m_view.m_canvas->update();
    });
    m_view.MapUpdate(ID_FORM_SAME_LENGTH, [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->CanSameLength()); });
    for (unsigned id : {unsigned(ID_FORM_SPACE_HORZ), unsigned(ID_FORM_SPACE_VERT)}) {
        m_view.MapCommand(id, [this, vertical = id == ID_FORM_SPACE_VERT] {
            m_view.m_editor->EqualSpacing(vertical);
            emit m_view.focusChanged();
            m_view.m_canvas->update();
        });
        m_view.MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->SelectedCount() > 2); });
    }
    m_view.MapCommand(ID_FORM_TO_FRONT, run([this] { m_view.m_editor->ToFront(); }));
    m_view.MapUpdate(ID_FORM_TO_FRONT, [this](CCmdUI* ui) {
        ui->Enable(m_view.m_editor->FocusObject() && m_view.m_form.GetFocus() < m_view.m_form.GetSize() - 1);
    });
    m_view.MapCommand(ID_FORM_TO_BACK, run([this] { m_view.m_editor->ToBack(); }));
    m_view.MapUpdate(ID_FORM_TO_BACK, [this](CCmdUI* ui) { ui->Enable(m_view.m_form.GetFocus() > 0); });
    m_view.MapCommand(ID_FORM_FORWARD, run([this] { m_view.m_editor->Forward(); }));
    m_view.MapUpdate(ID_FORM_FORWARD, [this](CCmdUI* ui) {
        ui->Enable(m_view.m_editor->SelectedCount() == 1 && m_view.m_editor->FocusObject() &&
                   m_view.m_form.GetFocus() < m_view.m_form.GetSize() - 1);
    });
    m_view.MapCommand(ID_FORM_BACKWARD, run([this] { m_view.m_editor->Backward(); }));
    m_view.MapUpdate(ID_FORM_BACKWARD, [this](CCmdUI* ui) {
        ui->Enable(m_view.m_editor->SelectedCount() == 1 && m_view.m_form.GetFocus() > 0);
    });
    m_view.MapCommand(ID_FORM_GROUP, run([this] { m_view.m_editor->Group(); }));
    m_view.MapUpdate(ID_FORM_GROUP, several);
    m_view.MapCommand(ID_FORM_UNGROUP, run([this] {
                          ScreenDC screen(*m_view.m_canvas);
                          m_view.m_editor->Ungroup(screen.dc());
                      }));
    m_view.MapUpdate(ID_FORM_UNGROUP,
                     [this](CCmdUI* ui) { ui->Enable(m_view.m_editor->AllSelectedOfType(graphics::kGraGroup)); });
}

void CFormViewCommands::mapFileAndViewCommands()
{
    m_view.MapCommand(ID_FILE_PRINT, [this] { Print(false); });
    m_view.MapCommand(ID_FILE_PRINT_PREVIEW, [this] { Print(true); });
    for (unsigned id : {unsigned(ID_FILE_PRINT), unsigned(ID_FILE_PRINT_PREVIEW)})
        m_view.MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_view.PrintFunction() != 0); });
    m_view.MapCommand(ID_FILE_PRINT_DIRECT, [this] { m_view.m_bPrintDirect = true; });
    m_view.MapCommand(ID_FILE_PRINT_SETUP, [this] {
        if (m_view.PrintFunction())
            zor::printing::CViewPrinting(&m_view, {m_view.PrintFunction()}).PrinterSetup(true);
    });
    m_view.MapCommand(ID_VIEW_REFRESH, [this] { m_view.refit(); });
    for (int mode = 0; mode <= kZoomFitWidth; ++mode) {
        m_view.MapCommand(ID_FORM_ZOOM_ACTUAL + unsigned(mode), [this, mode] { m_view.SetScaleMode(mode); });
        m_view.MapUpdate(ID_FORM_ZOOM_ACTUAL + unsigned(mode),
                         [this, mode](CCmdUI* ui) { ui->SetCheck(m_view.m_zoom.mode == mode); });
    }
    m_view.MapUpdate(ID_FORM_EXAMPLE, [this](CCmdUI* ui) { ui->SetCheck(m_view.m_settings.translateParameters); });
    m_view.MapCommand(ID_FORM_SHOW_SEQUENCE, [this] { m_view.SetShowSequence(!m_view.m_bShowSequence); });
    m_view.MapUpdate(ID_FORM_SHOW_SEQUENCE, [this](CCmdUI* ui) {
        ui->Enable(m_view.m_form.GetSize() > 0);
        ui->SetCheck(m_view.m_bShowSequence);
    });
}

void CFormViewCommands::Print(bool preview)
{
    // Only the certificate and receipt views name a print function; the commands are greyed otherwise.
    const unsigned function = m_view.PrintFunction();
    if (!function)
        return;
    m_view.EndTextEdit();
    // The preview keeps drawing from the printout after this returns.
    if (!m_printout)
        m_printout = std::make_unique<CFormPrint>(m_view);
    zor::printing::CViewPrinting printing(&m_view, {function});
    if (preview)
        printing.Preview(*m_printout, function);
    else
        printing.Print(*m_printout, function, std::exchange(m_view.m_bPrintDirect, false));
}

}  // namespace zor::forms
