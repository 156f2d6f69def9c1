/*
 * Holds one form and shows it on a scrolling canvas at the chosen zoom. The constructor builds the
 * parts for mouse, text, files, properties and commands around that form and gives them a page
 * host that forwards their calls to the view. Changes are preceded by an undo snapshot and
 * followed by a signal and a repaint. Zoom changes end in layoutCanvas, which sizes the canvas,
 * and its painting comes back through PaintCanvas into DrawForm, which printouts use too. Update
 * hints may be held while the view is inactive and are replayed later.
 */
#include "forms/ui/DocFormView.h"

#include "forms/FormDefObjects.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormFiles.h"
#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormViewHost.h"
#include "forms/ui/FormDesignerCommands.h"
#include "forms/ui/FormProperties.h"
#include "forms/ui/FormTournament.h"
#include "forms/ui/FormScreenDC.h"
#include "forms/ui/FormTextInPlace.h"
#include "forms/ui/FormViewCommands.h"
#include "forms/ui/FormZoomBox.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/ViewActivation.h"
#include "graphics/FormDC.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/PainterCanvas.h"
#include "stringids/forms.h"

#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zor::forms {

using graphics::CGraObject;
using zor::canvas::CCanvasMapping;
using zor::canvas::Unit;

namespace {

// In OnUpdate a hint with this bit leads to the settings being read again instead of the form file
// being loaded.
constexpr long kOptionsHint = 0x400;

}  // namespace

// The view as its parts' page host.
class CFormViewPage final : public IFormViewHost
{
public:
    explicit CFormViewPage(CDocFormView& view) : m_view(view) {}

    CFormCanvas* Canvas() const override { return m_view.Canvas(); }
    ZoomState Zoom() const override { return m_view.Zoom(); }
    QSize DrawSize() const override { return m_view.DrawSize(); }
    zor::canvas::CCanvasMapping ScreenMapping() const override { return m_view.ScreenMapping(); }
    QPoint ClientToScaled(QPoint client) const override { return m_view.ClientToScaled(client); }
    QPoint ClientToForm(QPoint client) const override { return m_view.ClientToForm(client); }
    QPoint OffsetToForm(QPoint offset) const override { return m_view.OffsetToForm(offset); }
    QLineEdit* TextEditor() const override { return m_view.InPlaceText().Editor(); }
    void BeginNewText(QPoint point) override { m_view.InPlaceText().BeginNew(point); }
    void EndTextEdit() override { m_view.InPlaceText().End(); }
    void DestroyTextEditor() override { m_view.InPlaceText().Close(); }
    void SaveUndoState() override { m_view.SaveUndoState(); }
    void ObjectsChanged() override { m_view.ObjectsChanged(); }
    void MarkModified() override { m_view.MarkModified(); }
    void FocusChanged() override { emit m_view.focusChanged(); }
    void ExecPopup(QMenu& menu, QPoint global) override { zor::kit::ExecViewPopup(&menu, global, &m_view); }
    bool CanUndo() const override { return m_view.CanUndo(); }
    bool CanRedo() const override { return m_view.CanRedo(); }
    void Undo() override { m_view.Undo(); }
    void Redo() override { m_view.Redo(); }
    void OnEditText() override { m_view.InPlaceText().EditFocusText(); }
    void Refit() override { m_view.Refit(); }
    void SetScaleMode(int mode) override { m_view.SetScaleMode(mode); }
    bool ShowsSequence() const override { return m_view.ShowsSequence(); }
    void SetShowSequence(bool on) override { m_view.SetShowSequence(on); }
    unsigned PrintFunction() const override { return m_view.PrintFunction(); }
    QWidget* Window() const override { return &m_view; }
    IFormPrintSource& PrintSource() const override { return m_view; }
    void UpdateExampleValues() override { m_view.UpdateExampleValues(); }
    void SetTranslateParameters(bool on) override { m_view.SetTranslateParameters(on); }
    const graphics::CTextVarTable* VariableTable() const override { return m_view.VariableTable(); }
    void PaintPage(QPainter& painter) override { m_view.PaintCanvas(painter); }
    quint32 LoadForm(const QString& path) override { return m_view.LoadForm(path); }
    quint32 SaveForm() override { return m_view.SaveForm(); }
    bool IsModified() const override { return m_view.IsModified(); }
    void MarkSaved() override { m_view.MarkSaved(); }
    void SetTitleFileName(const QString& path) override { m_view.SetTitleFileName(path); }
    IFormTournament* Tournament() override
    {
        // Made for each question, so it never outlives the document it answers for.
        CZorDoc* doc = ShownTournament(m_view.GetDocument());
        // The answer to the previous call is destroyed here, so a caller must not keep the pointer
        // across another call. Without a shown tournament the result is null.
        m_tournament = doc ? std::make_unique<CFormTournament>(*doc) : nullptr;
        return m_tournament.get();
    }

private:
    CDocFormView& m_view;
    std::unique_ptr<CFormTournament> m_tournament;  // the last one asked for
};

// The order of construction matters, since the parts take references to those made before them:
// the editor needs the objects, the mouse and text tools need the page host and the editor, and
// the canvas needs the mouse tool and the properties. ScreenMapping reads m_canvas, so
// layoutCanvas can run only once the canvas exists.
CDocFormView::CDocFormView(const QString& section, QSize page, int textPointSize, QWidget* parent)
    : CView(parent), m_strSection(section), m_sizePage(page)
{
    m_form.SetFormSize(page);
    m_objects = std::make_unique<CFormDefObjects>(m_form, m_sizePage);
    m_editor = std::make_unique<CFormEditor>(*m_objects, [this] { SaveUndoState(); });
    m_page = std::make_unique<CFormViewPage>(*this);
    m_mouse = std::make_unique<CFormMouseTool>(*m_page, m_form, *m_editor, m_settings);
    m_text = std::make_unique<CFormTextInPlace>(*m_page, m_form, *m_editor, textPointSize);
    m_properties = new CFormProperties(*m_page, m_form, *m_editor);
    connect(this, &CDocFormView::objectsReplaced, m_properties, &CFormProperties::OnObjectsReplaced);
    connect(this, &CDocFormView::focusChanged, m_properties, &CFormProperties::OnFocusChanged);
    m_files = std::make_unique<CFormFiles>(*m_page, m_form, *m_properties);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The zoom bar is a bar of the main window, docked right of the program's
    // tool bar while this view is active.
    m_zoomBar = std::make_unique<zor::kit::CViewToolBar>(QStringLiteral("FormZoomBar_") + section,
                                                         LoadString(IDS_FORM_ZOOM_TIP).section(QLatin1Char('\n'), 1));
    // The box reports in two ways: a plain mode goes through SetScaleMode, which works out the
    // zoom and updates the box, while a finished ZoomState is stored as it is and only refitted.
    m_zoomBox = std::make_unique<CFormZoomBox>(
        m_zoomBar->Controls(), [this](int mode) { SetScaleMode(mode); },
        [this](const ZoomState& zoom) {
            m_zoom = zoom;
            Refit();
        });
    m_zoomBar->Controls()->layout()->addWidget(m_zoomBox->Combo());

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new CFormCanvas(*m_page, *m_mouse, *m_properties);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    m_settings.Read(m_strSection);
    // A fit mode's factor follows the window; a percentage is as stored.
    m_zoom.mode = m_settings.scaleMode;
    // Mode 0, or a stored percentage of 0 or less, gives 1.0, and a stored 75 gives 0.75. A fit
    // mode also starts from the stored percentage until Refit measures the window.
    m_zoom.factor = m_zoom.mode == 0 || m_settings.scalePercent <= 0 ? 1.0 : m_settings.scalePercent * 0.01;
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_viewCommands = std::make_unique<CFormViewCommands>(
        *m_page, CFormViewCommands::Parts{m_form, *m_editor, m_settings, *m_mouse, *m_properties}, map);
    m_commands = std::make_unique<CFormDesignerCommands>(*m_page, m_form, *m_objects, *m_editor, m_settings, map);
    layoutCanvas();
    m_zoomBox->Show(m_zoom.mode);
}

void CDocFormView::SetVariables(const QList<unsigned>& stringIds)
{
    QList<TextVarChoice> variables;
    for (unsigned id : stringIds)
        variables.push_back({LoadString(id), int(id)});
    m_properties->SetVariables(variables);
    m_text->SetVariables(variables);
}

// The zoom outlives the view through the settings: it is written here and read by the constructor
// of the next view with the same section. An empty section name means that nothing is written.
CDocFormView::~CDocFormView()
{
    m_settings.scaleMode = m_zoom.mode;
    m_settings.scalePercent = StoredPercent(m_zoom.factor);
    if (!m_strSection.isEmpty())
        m_settings.WriteZoom(m_strSection);
}

QComboBox* CDocFormView::ZoomCombo() const
{
    return m_zoomBox->Combo();
}

void CDocFormView::AddToZoomBar(QWidget* control, int spacingBefore)
{
    // The gap needs a box layout. With another kind the cast gives null and the control is added
    // without spacing.
    auto* row = qobject_cast<QBoxLayout*>(m_zoomBar->Controls()->layout());
    control->setParent(m_zoomBar->Controls());
    if (row && spacingBefore > 0)
        row->addSpacing(spacingBefore);
    m_zoomBar->Controls()->layout()->addWidget(control);
}

void CDocFormView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // This refreshes the settings but not m_zoom, which keeps the constructor's value. Refit then
    // gives a fit mode its real factor.
    m_settings.Read(m_strSection);
    Refit();
    // Outside a frame (tests, a dialog) the view counts as active.
    m_bActive = ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); }) == nullptr;
}

void CDocFormView::OnActivateView(bool active)
{
    // Set before the held hint is replayed below, because OnUpdate would hold it back again for an
    // inactive view.
    m_bActive = active;
    m_zoomBar->Show(active);
    // A mini championship names its clubs "Ortsnamen" in this menu too.
    if (active) {
        const auto* doc = dynamic_cast<const CZorDocument*>(GetDocument());
        zor::kit::ApplyClubsCommand(GetDocument(), doc && doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
    }
    if (active && m_nPendingHint) {
        const long hint = std::exchange(m_nPendingHint, 0);
        OnUpdate(nullptr, hint, nullptr);
    }
}

void CDocFormView::ApplyPendingUpdate()
{
    // The held hint is cleared before OnUpdate runs. If the view is still inactive behind
    // maximised windows and optimizeUpdates is on, OnUpdate collects the same hint again, so an
    // early call loses nothing.
    if (m_nPendingHint)
        OnUpdate(nullptr, std::exchange(m_nPendingHint, 0), nullptr);
}

void CDocFormView::OnUpdate(CViewBase*, long hint, CObject*)
{
    // Both tests must pass: 0x7FFF0400 does, 0x400 alone does not. Only optimizeUpdates is taken
    // over, by way of a separate copy, and this happens before the decision below so that the new
    // value already applies to this hint.
    if ((hint & kOptionsHint) && (hint & 0x7FFF0000) == 0x7FFF0000) {
        FormViewSettings s;
        s.Read(m_strSection);
        m_settings.optimizeUpdates = s.optimizeUpdates;
    }
    // Behind a maximised window the view collects its hints, applied once,
    // OR'ed together, when it is activated.
    const CZorLibApp* app = GetZorLibApp();
    if (!m_bActive && hint != 0 && app && app->GetChildFramesMaximized()) {
        m_nPendingHint |= hint;
        // Holding back is optional: with optimizeUpdates off the hint is acted on at once,
        // although the view is inactive.
        if (m_settings.optimizeUpdates)
            return;
    }
    m_nPendingHint = 0;
    // A view whose FormHint is 0, the base's default, ignores every hint. Otherwise one common bit
    // is enough: with a FormHint of 0x10, a hint of 0x30 passes and 0x20 does not. The options
    // branch below is behind this test as well.
    if (!FormHint() || !(hint & FormHint()))
        return;
    if (hint & kOptionsHint) {
        // Of the settings, DrawForm itself reads only translateParameters, so the page is
        // repainted just when that one has changed.
        const bool translate = m_settings.translateParameters;
        m_settings.ReadOptions(m_strSection);
        if (translate != m_settings.translateParameters)
            m_canvas->update();
        return;
    }
    // The derived view supplies both steps. The base versions do nothing, which leaves only the
    // repaint.
    UpdateExampleValues();
    LoadFormFile();
    m_canvas->update();
}

// ---- form-wide steps -------------------------------------------------------

void CDocFormView::SaveUndoState()
{
    // The history must see the form as it was. Called after a change, this would record the new
    // state, and Undo could not bring back the old one.
    m_history.Record(m_form);
    m_bModified = true;
}

void CDocFormView::ObjectsChanged()
{
    emit objectsReplaced();
    m_canvas->update();
}

void CDocFormView::Undo()
{
    // Listeners are told only when the history reports that a step was taken.
    if (m_history.Undo(m_form))
        ObjectsChanged();
}

void CDocFormView::Redo()
{
    if (m_history.Redo(m_form))
        ObjectsChanged();
}

void CDocFormView::NewForm()
{
    // The editor is closed before the objects go, so that it is not left open on a text that no
    // longer exists. What was being typed is dropped.
    m_text->Close();
    SaveUndoState();
    m_form.Init();
    SetTitleFileName(QString());
    // This has to follow SaveUndoState, which sets the flag.
    m_bModified = false;
    ObjectsChanged();
}

quint32 CDocFormView::LoadForm(const QString& path)
{
    m_text->Close();
    WaitCursor wait;
    const quint32 rc = m_form.Load(path);
    // A failed load leaves the title and the modified flag as they were and sends no signal.
    if (rc != 0) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return rc;
    }
    // The hook settles the page size before ObjectsChanged has the page drawn again.
    FormFileLoaded();
    m_bModified = false;
    SetTitleFileName(path);
    ObjectsChanged();
    return 0;
}

quint32 CDocFormView::SaveForm()
{
    // Unlike loading, saving first takes the text being typed into the form, as it would otherwise
    // be missing from the file.
    m_text->End();
    WaitCursor wait;
    const quint32 rc = m_form.Save();
    if (rc == 0)
        m_bModified = false;
    else if (rc != graphics::CDocFormDef::kNoFileName)
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, m_form.GetFileName()), MB_OK | MB_ICONEXCLAMATION);
    return rc;
}

// Replaces the file part of the title: "Form - a.urk" with the path "/x/b.urk" becomes "Form -
// b.urk", and an empty path leaves "Form". The cut is made at the first separator, so the view's
// own title must not contain " - ".
void CDocFormView::SetTitleFileName(const QString& path)
{
    QString t = windowTitle();
    // An untitled view's title begins with the separator: its old file name goes too.
    const int p = int(t.indexOf(QStringLiteral(" - ")));
    if (p >= 0)
        t = t.left(p);
    if (!path.isEmpty())
        t += QStringLiteral(" - ") + QFileInfo(path).fileName();
    setWindowTitle(t);
    // The frame around the view shows the same title. A view without a parent sets only its own.
    if (QWidget* frame = parentWidget())
        frame->setWindowTitle(t);
}

void CDocFormView::SetTranslateParameters(bool on)
{
    m_settings.translateParameters = on;
    // Values are needed only when they are to be shown. With the switch off, DrawForm passes the
    // objects a null table instead.
    if (on)
        SetExampleValues();
    m_canvas->update();
}

void CDocFormView::SetShowSequence(bool on)
{
    m_bShowSequence = on;
    m_canvas->update();
}

// ---- zoom ------------------------------------------------------------------

void CDocFormView::SetScaleMode(int mode)
{
    // For a percentage the factor is settled here, while for a fit mode Refit works it out from
    // the window.
    m_zoom = ZoomFromPercent(mode);
    Refit();
    m_zoomBox->Show(m_zoom.mode);
}

void CDocFormView::Refit()
{
    if (m_zoom.mode == kZoomFitHeight || m_zoom.mode == kZoomFitWidth) {
        const QSize client = m_scroll->viewport()->size();
        // The viewport's size is brought into the page's unit of 0.01 mm, so that the two can be
        // compared. At 96 dpi a width of 960 pixels is 254 mm, about 25400 units.
        const QPoint corner = ScreenMapping().ToLogical(QPoint(client.width(), client.height()));
        m_zoom.factor = FitFactor(m_zoom.mode, corner, m_sizePage);
        // A factor of 0 would shrink the canvas to a single pixel, so actual size is used instead.
        if (m_zoom.factor <= 0)
            m_zoom.factor = 1.0;
    }
    layoutCanvas();
}

// A percentage zoom does not depend on the window and needs no refit. The timer is tied to the
// view, so a view destroyed within the 10 ms gets no call.
void CDocFormView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // The fit modes follow the window once its layout has settled.
    if (m_zoom.mode == kZoomFitHeight || m_zoom.mode == kZoomFitWidth)
        QTimer::singleShot(10, this, [this] { Refit(); });
}

void CDocFormView::layoutCanvas()
{
    // Adding 0.5 rounds to the nearest unit: a page of 14850 x 10500 at factor 0.75 becomes 11138
    // x 7875.
    m_sizeDraw = QSize(int(m_zoom.factor * m_sizePage.width() + 0.5), int(m_zoom.factor * m_sizePage.height() + 0.5));
    const QSize px = ScreenMapping().ToDevice(m_sizeDraw);
    // The extra pixel makes room for the right and bottom border lines, which DrawForm draws
    // exactly at the page's width and height.
    m_canvas->setFixedSize(px + QSize(1, 1));
    m_canvas->update();
}

// ---- coordinates -----------------------------------------------------------

CCanvasMapping CDocFormView::ScreenMapping() const
{
    // Built at each call from the canvas's current resolution and not stored.
    return CCanvasMapping::Metric(Unit::HundredthMm, m_canvas->logicalDpiX(), m_canvas->logicalDpiY());
}

QPoint CDocFormView::ClientToScaled(QPoint client) const
{
    return ScreenMapping().ToLogical(client);
}

QPoint CDocFormView::ClientToForm(QPoint client) const
{
    // Two steps: pixels become 0.01 mm on the zoomed page, then the zoom is taken out to give the
    // form's own coordinates.
    return CGraObject::GetOriginalPoint(ClientToScaled(client), m_zoom.factor);
}

QPoint CDocFormView::OffsetToForm(QPoint offset) const
{
    const CCanvasMapping m = ScreenMapping();
    // An offset is a distance, not a position. Subtracting the mapped origin removes any shift the
    // mapping has, so only the length is converted.
    return CGraObject::GetOriginalPoint(m.ToLogical(offset) - m.ToLogical(QPoint()), m_zoom.factor);
}

// ---- drawing ---------------------------------------------------------------

void CDocFormView::DrawForm(graphics::CFormDC& dc, bool printing)
{
    const double factor = printing ? 1.0 : m_zoom.factor;
    zor::canvas::ICanvas& canvas = dc.Canvas();
    const int n = m_form.GetSize();
    // The hint for an empty form belongs to the screen, and a printout of an empty form stays
    // blank.
    if (n == 0 && !printing) {
        canvas.Save();
        canvas.SetFont(zor::canvas::Font{QStringLiteral("Arial"), 160, zor::canvas::kNormal});
        canvas.SetTextColour(zor::canvas::Rgb(0, 0, 255));
        const QString hint = LoadString(IDS_FORM_EMPTY_HINT);
        const int h = canvas.TextExtent(hint).height();
        const QStringList lines = hint.split(QLatin1Char('\n'));
        for (int k = 0; k < lines.size(); ++k) {
            // The y axis points up, so places on the page have negative y. The first line starts
            // an eighth of the way down and the others follow at the text height: on a page 29700
            // high with h at 600, the first two lie at -3712 and -4312.
            canvas.Text(QPoint(m_sizeDraw.width() / 2, -(m_sizeDraw.height() / 8 + k * h)), lines[k],
                        zor::canvas::TextAlign{zor::canvas::HAlign::Centre, zor::canvas::VAlign::Top});
        }
        canvas.Restore();
    }
    const void* variables = m_settings.translateParameters ? VariableTable() : nullptr;
    // Drawing sets the scale and measures into the objects: a printout draws a
    // copy, so the screen's objects keep their zoom, boxes and trackers.
    graphics::CDocFormDef printed;
    if (printing)
        printed = m_form;
    graphics::CDocFormDef& drawn = printing ? printed : m_form;
    // Objects are drawn from index 0 upwards, so a later one covers an earlier one where they
    // overlap.
    for (int i = 0; i < n; ++i) {
        CGraObject* o = drawn.GetAt(i);
        o->SetScaleFactor(factor);
        o->DrawObject(dc, variables);
        // A transform left by one object would otherwise shift or turn the next.
        dc.ResetWorldTransform();
    }
    // The page border, object frames, sequence numbers and mouse overlay are aids for the screen
    // and must not reach the paper.
    if (printing)
        return;
    dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0});
    const int w = m_sizeDraw.width(), hgt = m_sizeDraw.height();
    canvas.Polyline({QPoint(0, 0), QPoint(w, 0), QPoint(w, -hgt), QPoint(0, -hgt), QPoint(0, 0)});
    // The frames get a pass of their own after all objects are drawn, so that no object hides the
    // frame of an earlier one.
    for (int i = 0; i < n; ++i) {
        CGraObject* o = m_form.GetAt(i);
        o->CalcTrackerRect(dc);
        dc.ResetWorldTransform();
        o->DrawFrame(dc);
    }
    if (m_bShowSequence) {
        // The numbers run against the drawing order: of three objects the first drawn gets 3 and
        // the last, on top, gets 1.
        for (int i = 0; i < n; ++i)
            m_form.GetAt(i)->DrawSequence(dc, n - i);
    }
    // Drawn last, so that it lies over the objects, their frames and the numbers.
    m_mouse->DrawOverlay(dc, variables);
}

void CDocFormView::PaintCanvas(QPainter& painter)
{
    // The rectangle is in widget pixels, so it is filled before the canvas working in 0.01 mm is
    // set up on the painter.
    painter.fillRect(m_canvas->rect(), Qt::white);
    zor::canvas::CPainterCanvas canvas(painter, Unit::HundredthMm, QPoint(), false);
    graphics::CFormDC dc(canvas);
    DrawForm(dc, false);
}

}  // namespace zor::forms
