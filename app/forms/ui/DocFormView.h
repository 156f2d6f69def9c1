#pragma once
#include "ui/UiOnly.h"
// The form designer: a scrolling page on which the user lays out a printable
// form (certificate, entry-fee receipt) from graphic objects, sees it at a
// chosen zoom, edits it with the mouse, the keys and the menu commands, and
// prints it. The certificate and receipt views derive from it and supply the
// page size, the settings section, the text variables and their values and
// the form files; this base holds what both share.
//
// Every change records a whole copy of the form first (20 steps of undo).
// Whenever the form's objects may have been replaced (undo, redo, delete,
// cut, paste, grouping, new, load, a new drawing order) the view emits
// objectsReplaced(): an open property dialog re-targets itself to the focus
// object or closes, and never keeps a pointer to an object that is gone.

#include "forms/FormEditor.h"
#include "forms/FormViewSettings.h"
#include "forms/FormZoom.h"
#include "forms/UndoHistory.h"
#include "forms/props/ui/TextVarChoice.h"
#include "forms/ui/FormPrintSource.h"
#include "graphics/DocFormDef.h"
#include "kit/ui/PendingUpdateView.h"
#include "kit/ui/ViewToolBar.h"
#include "ui/View.h"

#include <QList>
#include <QPoint>

#include <memory>

class QComboBox;
class QLineEdit;
class QScrollArea;

namespace graphics {
class CFormDC;
class CTextVarTable;
}  // namespace graphics
namespace zor::canvas {
class CCanvasMapping;
}

namespace zor::forms {

class CFormCanvas;
class CFormDefObjects;
class CFormFiles;
class CFormMouseTool;
class CFormProperties;
class CFormTextInPlace;
class CFormDesignerCommands;
class CFormViewCommands;
class CFormViewPage;
class CFormZoomBox;

// One job, the designer's window and the form it owns; mouse, commands, files and zoom are parts of their own.
class CDocFormView : public CView, public IFormPrintSource, public zor::kit::IPendingUpdateView
{
    Q_OBJECT
public:
    // section: the settings section ("ViewDocument", "ViewEntryFee"); page in
    // 0.01 mm; textPointSize: tenths of a point of a text typed in place.
    CDocFormView(const QString& section, QSize page, int textPointSize, QWidget* parent = nullptr);
    ~CDocFormView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    // The view's window became active (true) or inactive.
    void OnActivateView(bool active);
    // The main frame's word after its windows were resized: the held-back hints applied.
    void ApplyPendingUpdate() override;

    graphics::CDocFormDef& Form() { return m_form; }
    const graphics::CDocFormDef& Form() const { return m_form; }
    CFormCanvas* Canvas() const { return m_canvas; }
    QComboBox* ZoomCombo() const;
    // The zoom bar: docked right of the program's tool bar while the view is
    // active, shown and hidden with it; the views add their boxes to it.
    zor::kit::CViewToolBar& ZoomBar() const { return *m_zoomBar; }
    // Adds a control to the zoom bar, after those already there.
    void AddToZoomBar(QWidget* control, int spacingBefore = 6);
    // The form's editor, to read the selection; its parts are handed it to change the form.
    const CFormEditor& Editor() const { return *m_editor; }
    // Opening and saving through the file dialogs; the modeless property dialog.
    CFormFiles& Files() { return *m_files; }
    CFormProperties& Properties() { return *m_properties; }
    // The text variables the view offers, by the string ids of their names in
    // the order listed: the text dialog's list and picker, and the string id a
    // text typed in place as one's name gets.
    void SetVariables(const QList<unsigned>& stringIds);
    FormViewSettings& Settings() { return m_settings; }
    // The mouse and keys on the page (insert mode, dragging, selecting).
    CFormMouseTool& Mouse() { return *m_mouse; }
    ZoomState Zoom() const { return m_zoom; }
    bool IsModified() const { return m_bModified; }
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    bool ShowsSequence() const { return m_bShowSequence; }
    // The form's page in 0.01 mm.
    QSize PageSize() const override { return m_sizePage; }
    // The page at the zoom (0.01 mm, scaled).
    QSize DrawSize() const { return m_sizeDraw; }

    // Before every change: a copy for undo; the form counts as modified.
    void SaveUndoState();
    void Undo();
    void Redo();
    // Empties the form as an undoable step.
    void NewForm();
    // Loads a form file (the open command takes the undo snapshot before);
    // 0 or the form's error code, which is shown to the user.
    quint32 LoadForm(const QString& path);
    // 0, 161 when the form has no file yet (no message), else the code shown.
    quint32 SaveForm();
    // 0, 1, 2 or a percentage.
    void SetScaleMode(int mode);
    void SetTitleFileName(const QString& path);
    void SetTranslateParameters(bool on);
    void SetShowSequence(bool on);
    // The zoom fitted to the window again.
    void Refit();
    // The form's objects may have been replaced: a property dialog re-targets
    // itself, and the page is drawn again.
    void ObjectsChanged();
    // Changed without an undo step of its own (the end of a drag).
    void MarkModified() { m_bModified = true; }
    // Written to its file.
    void MarkSaved() { m_bModified = false; }

    // The text typed in place: a new text at a point, the focus text edited,
    // the typed text taken into the form (an emptied text object is deleted),
    // the editor closed without it.
    CFormTextInPlace& InPlaceText() { return *m_text; }

    // The canvas's paint event.
    void PaintCanvas(class QPainter& painter);

    // The page and its objects on a form drawing context (0.01 mm, y up);
    // printing draws only the objects at actual size.
    void DrawForm(graphics::CFormDC& dc, bool printing) override;
    // The mapping of the page on screen, and client pixels to form units.
    zor::canvas::CCanvasMapping ScreenMapping() const;
    QPoint ClientToScaled(QPoint client) const;
    QPoint ClientToForm(QPoint client) const;
    QPoint OffsetToForm(QPoint offset) const;

    // What the certificate and receipt views supply.
    virtual bool LoadFormFile() { return false; }
    // After a form file was loaded: the page's size is kept (a receipt form brings its own).
    virtual void FormFileLoaded() { m_form.SetFormSize(m_sizePage); }
    virtual void UpdateExampleValues() {}
    virtual void SetExampleValues() {}
    virtual void SetVariableValues(int /*firstKey*/, int /*secondKey*/) {}
    virtual const graphics::CTextVarTable* VariableTable() const { return nullptr; }
    // The print function of the view's forms (kit/PrintFunctions.h); 0: none.
    virtual unsigned PrintFunction() const { return 0; }
    // The hint bit of this view's forms (another computer changed one).
    virtual long FormHint() const { return 0; }

signals:
    void objectsReplaced();
    // The selection or the focus object changed (a property dialog follows it).
    void focusChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

    QString m_strSection;
    QSize m_sizePage;

private:
    void layoutCanvas();

    graphics::CDocFormDef m_form;
    std::unique_ptr<CFormDefObjects> m_objects;
    std::unique_ptr<CFormEditor> m_editor;
    CUndoHistory<graphics::CDocFormDef> m_history;
    FormViewSettings m_settings;
    ZoomState m_zoom;
    QSize m_sizeDraw;

    std::unique_ptr<CFormViewPage> m_page;  // what the parts ask of the view
    std::unique_ptr<CFormFiles> m_files;
    CFormProperties* m_properties = nullptr;  // a child object of the view
    std::unique_ptr<CFormMouseTool> m_mouse;
    std::unique_ptr<CFormTextInPlace> m_text;
    std::unique_ptr<CFormViewCommands> m_viewCommands;
    std::unique_ptr<CFormDesignerCommands> m_commands;
    std::unique_ptr<zor::kit::CViewToolBar> m_zoomBar;
    std::unique_ptr<CFormZoomBox> m_zoomBox;
    QScrollArea* m_scroll = nullptr;
    CFormCanvas* m_canvas = nullptr;

    bool m_bActive = false;
    long m_nPendingHint = 0;
    bool m_bModified = false;
    bool m_bShowSequence = false;
};

}  // namespace zor::forms
