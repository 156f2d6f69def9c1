#include "forms/ui/DocFormView.h"

#include "forms/FormDefObjects.h"
#include "forms/InsertGeometry.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormFiles.h"
#include "forms/ui/FormDesignerCommands.h"
#include "forms/ui/FormPrint.h"
#include "forms/ui/FormProperties.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "foundation/vocab/UpdateHints.h"
#include "printing/ui/ViewPrinting.h"
#include "graphics/BitmapObject.h"
#include "kit/ui/ViewActivation.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/TextObject.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/PainterCanvas.h"
#include "stringids/common.h"
#include "stringids/forms.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "strings/StringUtil.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zor::forms {

using graphics::CGraObject;
using graphics::kGraFocus;
using graphics::kGraSelected;
using graphics::WinRect;
using zor::canvas::CCanvasMapping;
using zor::canvas::Unit;

namespace {

constexpr long kOptionsHint = 0x400;
constexpr double kPi = 3.14159265358979323846;

QStringList ZoomItems()
{
    return {LoadString(IDS_FORM_ZOOM_ACTUAL),
            LoadString(IDS_FORM_ZOOM_HEIGHT),
            LoadString(IDS_FORM_ZOOM_WIDTH),
            QStringLiteral("25%"),
            QStringLiteral("50%"),
            QStringLiteral("75%"),
            QStringLiteral("100%"),
            QStringLiteral("125%"),
            QStringLiteral("150%"),
            QStringLiteral("200%"),
            QStringLiteral("400%")};
}

void SetFlags(CGraObject& o, unsigned on, unsigned off)
{
    o.SetState((o.GetState() | on) & ~off);
}

// Arial of tenthsOfPoint, kept in form units as a character height.
void SetTextFont(graphics::CTextObject& text, int tenthsOfPoint)
{
    graphics::TextFontDesc desc;
    desc.height = -int(tenthsOfPoint * 2540 / 720.0 + 0.5);  // a point is 2540 / 72 of 0.01 mm
    desc.weight = zor::canvas::kNormal;
    const QByteArray face("Arial");
    std::copy(face.begin(), face.end(), desc.faceName.begin());
    text.SetFontDesc(desc);
    text.SetFontHeight(desc.height);
}

QRect ToQRect(const WinRect& r)
{
    const WinRect n = r.Normalized();
    return QRect(QPoint(n.left, n.top), QPoint(n.right, n.bottom));
}

// The type's turn: texts and groups keep an angle field and their tracker,
// the polygon family turns its points, the others their bounding box.
void Turn(CGraObject& o, double angle, graphics::CFormDC& dc)
{
    const int type = o.GetType();
    if (type >= graphics::kGraPolygon) {
        if (auto* p = dynamic_cast<graphics::CPolygonObject*>(&o))
            p->SetAngle(angle);
        o.CalcBoundingRect();
        return;
    }
    o.SetAngleField(angle);
    if (type == graphics::kGraText || type == graphics::kGraGroup) {
        if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(&o))
            g->CalcXForm();
        o.CalcTrackerRect(dc);
    } else {
        o.CalcBoundingRect();
    }
}

}  // namespace

// A drawing context on the screen's mapping without a window: the trackers
// and the working copy are measured with it between two paints.
class ScreenDC
{
public:
    explicit ScreenDC(const QWidget& widget) : m_image(1, 1, QImage::Format_ARGB32)
    {
        m_image.setDotsPerMeterX(int(std::lround(widget.logicalDpiX() / 0.0254)));
        m_image.setDotsPerMeterY(int(std::lround(widget.logicalDpiY() / 0.0254)));
        m_painter.begin(&m_image);
        m_canvas = std::make_unique<zor::canvas::CPainterCanvas>(m_painter, Unit::HundredthMm, QPoint(), false);
        m_dc = std::make_unique<graphics::CFormDC>(*m_canvas);
    }
    ~ScreenDC()
    {
        m_dc.reset();
        m_canvas.reset();
        m_painter.end();
    }
    graphics::CFormDC& dc() { return *m_dc; }

private:
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<zor::canvas::CPainterCanvas> m_canvas;
    std::unique_ptr<graphics::CFormDC> m_dc;
};

CDocFormView::CDocFormView(const QString& section, QSize page, int textPointSize, QWidget* parent)
    : CView(parent), m_strSection(section), m_sizePage(page), m_nTextPointSize(textPointSize)
{
    m_form.SetFormSize(page);
    m_objects = std::make_unique<CFormDefObjects>(m_form, m_sizePage);
    m_editor = std::make_unique<CFormEditor>(*m_objects, [this] { SaveUndoState(); });
    m_files = std::make_unique<CFormFiles>(*this);
    m_properties = new CFormProperties(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setEditable(true);
    m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
    m_zoomCombo->setToolTip(LoadString(IDS_FORM_ZOOM_TIP).section(QLatin1Char('\n'), 0, 0));
    const QStringList items = ZoomItems();
    const QList<int> data = ZoomItemData(items);
    for (int i = 0; i < items.size(); ++i)
        m_zoomCombo->addItem(items[i], data[i]);
    m_zoomCombo->setMinimumContentsLength(18);
    layout->addWidget(m_zoomCombo, 0, Qt::AlignLeft);
    connect(m_zoomCombo, &QComboBox::activated, this, &CDocFormView::onZoomChosen);
    connect(m_zoomCombo->lineEdit(), &QLineEdit::textEdited, this, &CDocFormView::onZoomTextEdited);
    connect(m_zoomCombo->lineEdit(), &QLineEdit::returnPressed, this, &CDocFormView::onZoomConfirmed);

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new CFormCanvas(*this);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    m_settings.Read(m_strSection);
    // A fit mode's factor follows the window; a percentage is as stored.
    m_zoom.mode = m_settings.scaleMode;
    m_zoom.factor = m_zoom.mode == 0 || m_settings.scalePercent <= 0 ? 1.0 : m_settings.scalePercent * 0.01;
    mapCommands();
    m_commands = std::make_unique<CFormDesignerCommands>(*this);
    layoutCanvas();
    syncZoomCombo();
}

CDocFormView::~CDocFormView()
{
    m_settings.scaleMode = m_zoom.mode;
    m_settings.scalePercent = StoredPercent(m_zoom.factor);
    if (!m_strSection.isEmpty())
        m_settings.WriteZoom(m_strSection);
}

void CDocFormView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_settings.Read(m_strSection);
    refit();
    // Outside a frame (tests, a dialog) the view counts as active.
    m_bActive = ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); }) == nullptr;
}

void CDocFormView::OnActivateView(bool active)
{
    m_bActive = active;
    if (active && m_nPendingHint) {
        const long hint = std::exchange(m_nPendingHint, 0);
        OnUpdate(nullptr, hint, nullptr);
    }
}

void CDocFormView::OnUpdate(CViewBase*, long hint, CObject*)
{
    if ((hint & kOptionsHint) && (hint & 0x7FFF0000) == 0x7FFF0000) {
        FormViewSettings s;
        s.Read(m_strSection);
        m_settings.optimizeUpdates = s.optimizeUpdates;
    }
    if (!m_bActive && hint != 0 && m_settings.optimizeUpdates) {
        // Applied once, OR'ed together, when the view is activated.
        m_nPendingHint |= hint;
        return;
    }
    m_nPendingHint = 0;
    if (!FormHint() || !(hint & FormHint()))
        return;
    if (hint & kOptionsHint) {
        const bool translate = m_settings.translateParameters;
        m_settings.ReadOptions(m_strSection);
        if (translate != m_settings.translateParameters)
            m_canvas->update();
        return;
    }
    UpdateExampleValues();
    if (askReloadOverChanges() && LoadFormFile()) {
        m_bModified = false;
        emit objectsReplaced();
    }
    m_canvas->update();
}

bool CDocFormView::askReloadOverChanges()
{
    if (!m_bModified)
        return true;
    return AfxMessageBox(IDS_FORM_RELOAD_CHANGED, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---- form-wide steps -------------------------------------------------------

void CDocFormView::SaveUndoState()
{
    m_history.Record(m_form);
    m_bModified = true;
}

void CDocFormView::changed()
{
    emit objectsReplaced();
    m_canvas->update();
}

void CDocFormView::Undo()
{
    if (m_history.Undo(m_form))
        changed();
}

void CDocFormView::Redo()
{
    if (m_history.Redo(m_form))
        changed();
}

void CDocFormView::NewForm()
{
    DestroyTextEditor();
    SaveUndoState();
    m_form.Init();
    SetTitleFileName(QString());
    m_bModified = false;
    changed();
}

quint32 CDocFormView::LoadForm(const QString& path)
{
    DestroyTextEditor();
    graphics::CDocFormDef before = m_form;
    WaitCursor wait;
    const quint32 rc = m_form.Load(path);
    if (rc != 0) {
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path), MB_OK | MB_ICONEXCLAMATION);
        return rc;
    }
    // Loading can be undone: the form before it is the newest snapshot.
    m_history.Record(before);
    m_form.SetFormSize(m_sizePage);
    m_bModified = false;
    SetTitleFileName(path);
    changed();
    return 0;
}

quint32 CDocFormView::SaveForm()
{
    EndTextEdit();
    WaitCursor wait;
    const quint32 rc = m_form.Save();
    if (rc == 0)
        m_bModified = false;
    else if (rc != graphics::CDocFormDef::kNoFileName)
        AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, m_form.GetFileName()), MB_OK | MB_ICONEXCLAMATION);
    return rc;
}

void CDocFormView::SetTitleFileName(const QString& path)
{
    QString t = windowTitle();
    const int p = int(t.indexOf(QStringLiteral(" - ")));
    if (p > 0)
        t = t.left(p);
    if (!path.isEmpty())
        t += QStringLiteral(" - ") + QFileInfo(path).fileName();
    setWindowTitle(t);
    if (QWidget* frame = parentWidget())
        frame->setWindowTitle(t);
}

void CDocFormView::SetTranslateParameters(bool on)
{
    m_settings.translateParameters = on;
    if (on)
        SetExampleValues();
    m_canvas->update();
}

void CDocFormView::SetShowSequence(bool on)
{
    m_bShowSequence = on;
    m_canvas->update();
}

void CDocFormView::ToggleInsertMode(int type)
{
    m_nInsertMode = m_nInsertMode == type ? 0 : type;
    if (type >= graphics::kGraPolygon)
        m_insertPoints.clear();
    m_bInsertDrag = false;
    m_canvas->setCursor(m_nInsertMode ? Qt::CrossCursor : Qt::ArrowCursor);
}

// ---- zoom ------------------------------------------------------------------

void CDocFormView::SetScaleMode(int mode)
{
    m_zoom = ZoomFromPercent(mode);
    refit();
    syncZoomCombo();
}

void CDocFormView::refit()
{
    if (m_zoom.mode == kZoomFitHeight || m_zoom.mode == kZoomFitWidth) {
        const QSize client = m_scroll->viewport()->size();
        const QPoint corner = ScreenMapping().ToLogical(QPoint(client.width(), client.height()));
        m_zoom.factor = FitFactor(m_zoom.mode, corner, m_sizePage);
        if (m_zoom.factor <= 0)
            m_zoom.factor = 1.0;
    }
    layoutCanvas();
}

void CDocFormView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // The fit modes follow the window once its layout has settled.
    if (m_zoom.mode == kZoomFitHeight || m_zoom.mode == kZoomFitWidth)
        QTimer::singleShot(10, this, [this] { refit(); });
}

void CDocFormView::layoutCanvas()
{
    m_sizeDraw = QSize(int(m_zoom.factor * m_sizePage.width() + 0.5), int(m_zoom.factor * m_sizePage.height() + 0.5));
    const QSize px = ScreenMapping().ToDevice(m_sizeDraw);
    m_canvas->setFixedSize(px + QSize(1, 1));
    m_canvas->update();
}

void CDocFormView::syncZoomCombo()
{
    for (int i = m_zoomCombo->count() - 1; i >= 0; --i) {
        if (m_zoomCombo->itemData(i).toInt() == m_zoom.mode) {
            m_zoomCombo->setCurrentIndex(i);
            return;
        }
    }
    m_zoomCombo->setEditText(QString::number(m_zoom.mode) + QLatin1Char('%'));
}

void CDocFormView::onZoomChosen(int index)
{
    if (index < 0)
        return;
    SetScaleMode(m_zoomCombo->itemData(index).toInt());
}

void CDocFormView::onZoomTextEdited(const QString& text)
{
    QStringList items;
    for (int i = 0; i < m_zoomCombo->count(); ++i)
        items.append(m_zoomCombo->itemText(i));
    const ZoomTextEdit e = CompleteZoomText(text, m_nZoomTextLen, items);
    if (!e.changed)
        return;
    m_nZoomTextLen = e.lastLength;
    QLineEdit* edit = m_zoomCombo->lineEdit();
    edit->setText(e.text);
    if (e.selEnd > e.selStart)
        edit->setSelection(e.selStart, e.selEnd - e.selStart);
    else
        edit->setCursorPosition(e.selEnd);
}

void CDocFormView::onZoomConfirmed()
{
    QStringList items;
    for (int i = 0; i < m_zoomCombo->count(); ++i)
        items.append(m_zoomCombo->itemText(i));
    const QString text = m_zoomCombo->lineEdit()->text();
    const std::optional<ZoomState> z = ConfirmedZoom(text, items);
    if (!z)
        return;
    m_zoom = *z;
    refit();
    if (zor::LeadingDigitsValue(text) > 0)
        m_zoomCombo->setEditText(QString::number(zor::LeadingDigitsValue(text)) + QLatin1Char('%'));
    else
        syncZoomCombo();
}

// ---- coordinates -----------------------------------------------------------

CCanvasMapping CDocFormView::ScreenMapping() const
{
    return CCanvasMapping::Metric(Unit::HundredthMm, m_canvas->logicalDpiX(), m_canvas->logicalDpiY());
}

QPoint CDocFormView::ClientToScaled(QPoint client) const
{
    return ScreenMapping().ToLogical(client);
}

QPoint CDocFormView::ClientToForm(QPoint client) const
{
    return CGraObject::GetOriginalPoint(ClientToScaled(client), m_zoom.factor);
}

QPoint CDocFormView::OffsetToForm(QPoint offset) const
{
    const CCanvasMapping m = ScreenMapping();
    return CGraObject::GetOriginalPoint(m.ToLogical(offset) - m.ToLogical(QPoint()), m_zoom.factor);
}

// ---- drawing ---------------------------------------------------------------

void CDocFormView::DrawForm(graphics::CFormDC& dc, bool printing)
{
    const double factor = printing ? 1.0 : m_zoom.factor;
    zor::canvas::ICanvas& canvas = dc.Canvas();
    const int n = m_form.GetSize();
    if (n == 0 && !printing) {
        canvas.Save();
        canvas.SetFont(zor::canvas::Font{QStringLiteral("Arial"), 160, zor::canvas::kNormal});
        canvas.SetTextColour(zor::canvas::Rgb(0, 0, 255));
        const QString hint = LoadString(IDS_FORM_EMPTY_HINT);
        const int h = canvas.TextExtent(hint).height();
        const QStringList lines = hint.split(QLatin1Char('\n'));
        for (int k = 0; k < lines.size(); ++k) {
            canvas.Text(QPoint(m_sizeDraw.width() / 2, -(m_sizeDraw.height() / 8 + k * h)), lines[k],
                        zor::canvas::TextAlign{zor::canvas::HAlign::Centre, zor::canvas::VAlign::Top});
        }
        canvas.Restore();
    }
    const void* variables = m_settings.translateParameters ? VariableTable() : nullptr;
    for (int i = 0; i < n; ++i) {
        CGraObject* o = m_form.GetAt(i);
        o->SetScaleFactor(factor);
        o->DrawObject(dc, variables);
        dc.ResetWorldTransform();
    }
    if (printing) {
        for (int i = 0; i < n; ++i)
            m_form.GetAt(i)->SetScaleFactor(m_zoom.factor);
        return;
    }
    dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0});
    const int w = m_sizeDraw.width(), hgt = m_sizeDraw.height();
    canvas.Polyline({QPoint(0, 0), QPoint(w, 0), QPoint(w, -hgt), QPoint(0, -hgt), QPoint(0, 0)});
    for (int i = 0; i < n; ++i) {
        CGraObject* o = m_form.GetAt(i);
        o->CalcTrackerRect(dc);
        dc.ResetWorldTransform();
        o->DrawFrame(dc);
    }
    if (m_bShowSequence) {
        for (int i = 0; i < n; ++i)
            m_form.GetAt(i)->DrawSequence(dc, n - i);
    }
    const CCanvasMapping& map = canvas.Mapping();
    auto L = [&map](QPoint p) { return map.ToLogical(p); };
    if (m_bInsertDrag) {
        const QPoint a = m_ptDragStart, b = m_ptDragCur;
        dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0});
        switch (m_nInsertMode) {
        case graphics::kGraLine: canvas.Line(L(a), L(b)); break;
        case graphics::kGraRectangle:
        case graphics::kGraBitmap:
            canvas.Polyline({L(a), L(QPoint(b.x(), a.y())), L(b), L(QPoint(a.x(), b.y())), L(a)});
            break;
        case graphics::kGraEllipse: dc.DeviceEllipse(WinRect{a.x(), a.y(), b.x(), b.y()}.Normalized()); break;
        case graphics::kGraChord: {
            const WinRect sq = CalcChordSquare(a, b);
            dc.DeviceEllipse(sq);
            canvas.Line(L(a), L(b));
            break;
        }
        case graphics::kGraPolygon:
        case graphics::kGraTriangle:
        case graphics::kGraTrapezium:
        case graphics::kGraRhombus: {
            QList<QPoint> pts;
            for (QPoint p : m_insertPoints)
                pts.append(L(p));
            if (pts.isEmpty()) {
                canvas.Line(L(a), L(b));
            } else if (m_nInsertMode == graphics::kGraPolygon) {
                pts.append(L(b));
                canvas.Polyline(pts);
            } else {
                pts.append(pts.first());
                canvas.Polyline(pts);
            }
            break;
        }
        default: break;
        }
    } else if (m_workCopy) {
        m_workCopy->DrawObject(dc, variables);
        dc.ResetWorldTransform();
    }
    if (m_bRubberBand || m_bGroupMove) {
        dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Dot});
        const QPoint a = m_ptDragStart, b = m_ptDragCur;
        if (m_bRubberBand) {
            canvas.Polyline({L(a), L(QPoint(b.x(), a.y())), L(b), L(QPoint(a.x(), b.y())), L(a)});
        } else {
            for (int i = 0; i < n; ++i) {
                CGraObject* o = m_form.GetAt(i);
                if (o->IsSelected())
                    dc.DeviceRectangle(o->Tracker().m_rect.Normalized().Offset(b - a));
            }
        }
    }
}

void CDocFormView::PaintCanvas(QPainter& painter)
{
    painter.fillRect(m_canvas->rect(), Qt::white);
    zor::canvas::CPainterCanvas canvas(painter, Unit::HundredthMm, QPoint(), false);
    graphics::CFormDC dc(canvas);
    DrawForm(dc, false);
}

// ---- mouse and keys --------------------------------------------------------

int CDocFormView::hitTest(QPoint point, int* code) const
{
    for (int i = m_form.GetSize() - 1; i >= 0; --i) {
        const int c = m_form.GetAt(i)->Tracker().HitTest(point);
        if (c >= 0) {
            *code = c;
            return i;
        }
    }
    *code = -1;
    return -1;
}

void CDocFormView::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (m_textEdit)
        EndTextEdit();
    if (m_nInsertMode == graphics::kGraText) {
        m_nInsertMode = 0;
        m_bNewText = true;
        const int size = int(m_nTextPointSize * m_zoom.factor + 0.5);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(size / 10.0);
        const QSize ext = QFontMetrics(font).size(0, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        openTextEditor(QRect(QPoint(point.x() - ext.width() / 2 - 2, point.y() - ext.height() / 2 - 2),
                             QPoint(point.x() + ext.width() / 2 + 2, point.y() + ext.height() / 2 + 2)),
                       QString(), size);
        return;
    }
    if (m_nInsertMode != 0) {
        m_ptDragStart = m_ptDragCur = point;
        m_bInsertDrag = true;
        return;
    }
    {
        ScreenDC screen(*m_canvas);
        for (int i = 0; i < m_form.GetSize(); ++i) {
            m_form.GetAt(i)->SetScaleFactor(m_zoom.factor);
            m_form.GetAt(i)->CalcTrackerRect(screen.dc());
            screen.dc().ResetWorldTransform();
        }
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    int code = -1;
    const int hit = hitTest(point, &code);
    CGraObject* focus = m_form.GetAt(m_form.GetFocus());
    if (hit < 0) {
        if (!shift && !ctrl)
            m_editor->DeselectAll();
        m_bRubberBand = true;
        m_bandModifiers = modifiers;
        m_ptDragStart = m_ptDragCur = point;
        m_canvas->update();
        return;
    }
    CGraObject* o = m_form.GetAt(hit);
    if (!o->IsSelected()) {
        if (shift || ctrl) {
            if (focus)
                SetFlags(*focus, 0, kGraFocus);
        } else {
            m_editor->DeselectAll();
        }
        SetFlags(*o, kGraSelected | kGraFocus, 0);
        m_form.SetFocus(hit);
        if (code == graphics::CObjectTracker::hitMiddle)
            BeginMoveSelection(point);
    } else if (ctrl) {
        if (focus)
            SetFlags(*focus, 0, kGraFocus);
        SetFlags(*o, kGraFocus, 0);
        m_form.SetFocus(hit);
    } else if (shift) {
        const bool wasFocus = hit == m_form.GetFocus();
        SetFlags(*o, 0, kGraSelected | kGraFocus);
        if (wasFocus)
            m_editor->SetFocusToNewestSel();
    } else {
        if (o != focus) {
            if (focus)
                SetFlags(*focus, 0, kGraFocus);
            SetFlags(*o, kGraFocus, 0);
            m_form.SetFocus(hit);
        }
        if (code == graphics::CObjectTracker::hitMiddle) {
            BeginMoveSelection(point);
        } else if (code >= graphics::CObjectTracker::hitRotation) {
            m_ptDragStart = o->Tracker().m_ptCentre;
            m_ptDragCur = point;
            m_nWorkIndex = hit;
            m_workCopy = o->CreateCopy();
            m_workCopy->SetContour(m_settings.showFullObject ? 0 : 1);
            m_bMoving = false;
            m_bRotating = code == graphics::CObjectTracker::hitRotation;
            m_nSizeHandle = m_bRotating ? -1 : code - graphics::CObjectTracker::hitFirstHandle;
        }
    }
    emit focusChanged();
    m_canvas->update();
}

void CDocFormView::BeginMoveSelection(QPoint point)
{
    m_ptDragStart = m_ptDragCur = point;
    if (m_editor->SelectedCount() == 1) {
        m_bMoving = true;
        m_nSizeHandle = -1;
        m_nWorkIndex = m_form.GetFocus();
        m_workCopy = m_form.GetAt(m_nWorkIndex)->CreateCopy();
        m_workCopy->SetContour(m_settings.showFullObject ? 0 : 1);
    } else {
        m_bGroupMove = true;
    }
    m_canvas->setCursor(Qt::SizeAllCursor);
}

void CDocFormView::OnMouseMove(QPoint point)
{
    if (point.x() < 0 || point.y() < 0)
        return;
    if (m_bInsertDrag && m_nInsertMode > graphics::kGraText) {
        if (point == m_ptDragCur)
            return;
        m_ptDragCur = point;
        if (IsSmallMove(m_ptDragStart, m_ptDragCur))
            return;
        const int mode = m_nInsertMode;
        const int n = int(m_insertPoints.size());
        if (mode == graphics::kGraTriangle) {
            if (n == 2)
                m_insertPoints.append(point);
            else if (n == 3)
                m_insertPoints[2] = point;
        } else if (mode == graphics::kGraTrapezium || mode == graphics::kGraRhombus) {
            if (n == 2 || n == 4) {
                if (n == 2)
                    m_insertPoints.append(point);
                else
                    m_insertPoints[2] = point;
                const QPoint fourth = mode == graphics::kGraTrapezium ? CalcTrapeziumCorner(m_insertPoints)
                                                                      : CalcRhombusCorner(m_insertPoints);
                if (n == 2)
                    m_insertPoints.append(fourth);
                else
                    m_insertPoints[3] = fourth;
            }
        }
        m_canvas->update();
        return;
    }
    if (m_workCopy) {
        if (m_bMoving) {
            const QPoint offset = point - m_ptDragCur;
            m_ptDragCur = point;
            m_workCopy->MoveObject(OffsetToForm(offset));
        } else if (m_bRotating) {
            m_ptDragCur = point;
            ScreenDC screen(*m_canvas);
            Turn(*m_workCopy, std::atan2(point.y() - m_ptDragStart.y(), point.x() - m_ptDragStart.x()) * 180 / kPi,
                 screen.dc());
        } else if (m_nSizeHandle >= 0) {
            m_ptDragCur = point;
            ScreenDC screen(*m_canvas);
            if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(m_workCopy.get())) {
                g->ChangeSize(screen.dc(), m_nSizeHandle, ClientToForm(point));
            } else {
                m_workCopy->ChangeSize(m_nSizeHandle, ClientToForm(point));
                if (m_workCopy->GetType() == graphics::kGraLine)
                    m_workCopy->CalcTrackerRect(screen.dc());
            }
        }
        m_canvas->update();
        return;
    }
    if (m_bRubberBand || m_bGroupMove) {
        m_ptDragCur = point;
        m_canvas->update();
    }
}

void CDocFormView::OnLButtonUp(QPoint point)
{
    if (m_bInsertDrag && m_nInsertMode > graphics::kGraText) {
        if (point.x() < 0 || point.y() < 0)
            return;
        const int mode = m_nInsertMode;
        if (mode < graphics::kGraPolygon) {
            m_nInsertMode = 0;
            m_canvas->setCursor(Qt::ArrowCursor);
        }
        m_ptDragCur = point;
        m_canvas->update();
        if (point == m_ptDragStart) {
            // A click without movement inserts nothing.
            if (mode < graphics::kGraPolygon)
                m_bInsertDrag = false;
            return;
        }
        if (mode == graphics::kGraPolygon) {
            if (m_insertPoints.isEmpty())
                m_insertPoints.append(m_ptDragStart);
            if (!ClosesPolygon(m_insertPoints, point)) {
                m_insertPoints.append(point);
                m_ptDragStart = point;
                return;
            }
        } else if (mode >= graphics::kGraTriangle) {
            if (m_insertPoints.isEmpty()) {
                m_insertPoints.append(m_ptDragStart);
                m_insertPoints.append(point);
                m_ptDragStart = point;
                return;
            }
            // A release that came too soon to make the missing corners waits
            // for the next one.
            const int corners = mode == graphics::kGraTriangle ? 3 : 4;
            if (m_insertPoints.size() < corners)
                return;
            m_insertPoints[2] = point;
            if (mode == graphics::kGraTrapezium)
                m_insertPoints[3] = CalcTrapeziumCorner(m_insertPoints);
            else if (mode == graphics::kGraRhombus)
                m_insertPoints[3] = CalcRhombusCorner(m_insertPoints);
        }
        insertObject(mode);
        return;
    }
    if (m_workCopy) {
        m_canvas->setCursor(Qt::ArrowCursor);
        if (point.x() < 0 || point.y() < 0) {
            discardWorkingCopy();
            m_canvas->update();
            return;
        }
        CGraObject* o = m_form.GetAt(m_form.GetFocus());
        if (o && !IsSmallMove(m_ptDragStart, point)) {
            SaveUndoState();
            ScreenDC screen(*m_canvas);
            if (m_bMoving) {
                m_workCopy->MoveObject(OffsetToForm(point - m_ptDragCur));
                o->CopyObject(*m_workCopy);
                o->SetContour(0);
            } else if (m_bRotating) {
                Turn(*o,
                     std::atan2(m_ptDragCur.y() - m_ptDragStart.y(), m_ptDragCur.x() - m_ptDragStart.x()) * 180 / kPi,
                     screen.dc());
            } else if (m_nSizeHandle >= 0) {
                const QPoint p = ClientToForm(point);
                if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(o)) {
                    g->ChangeSize(screen.dc(), m_nSizeHandle, p);
                } else {
                    o->ChangeSize(m_nSizeHandle, p);
                    if (o->GetType() == graphics::kGraLine)
                        o->CalcTrackerRect(screen.dc());
                    else if (o->GetType() != graphics::kGraText)
                        o->CalcBoundingRect();
                }
            }
            m_bModified = true;
        }
        discardWorkingCopy();
        m_canvas->update();
        emit focusChanged();
        m_bInsertDrag = false;
        return;
    }
    if (m_bGroupMove) {
        m_bGroupMove = false;
        QPoint delta = point - m_ptDragStart;
        if (!delta.isNull()) {
            // The moved box stays on the page.
            WinRect box;
            for (int i = 0; i < m_form.GetSize(); ++i) {
                if (m_form.GetAt(i)->IsSelected())
                    box = WinRect::Union(box, m_form.GetAt(i)->Tracker().m_rect.Normalized());
            }
            const WinRect t = box.Offset(delta);
            const QRect page(QPoint(0, 0), ScreenMapping().ToDevice(m_sizeDraw));
            int dx = 0, dy = 0;
            if (t.left < page.left())
                dx = t.left - page.left();
            if (t.right > page.right())
                dx = t.right - page.right();
            if (t.top < page.top())
                dy = t.top - page.top();
            if (t.bottom > page.bottom())
                dy = t.bottom - page.bottom();
            delta -= QPoint(dx, dy);
            SaveUndoState();
            const QPoint offset = OffsetToForm(delta);
            for (int i = 0; i < m_form.GetSize(); ++i) {
                if (m_form.GetAt(i)->IsSelected())
                    m_form.GetAt(i)->MoveObject(offset);
            }
        }
        m_canvas->setCursor(Qt::ArrowCursor);
        m_canvas->update();
        // A property dialog shows the moved object's new place.
        emit focusChanged();
        return;
    }
    if (m_bRubberBand) {
        m_bRubberBand = false;
        const QRect band = QRect(m_ptDragStart, point).normalized();
        if (band.width() > 0 || band.height() > 0) {
            const bool toggle = (m_bandModifiers & Qt::ShiftModifier) && !(m_bandModifiers & Qt::ControlModifier);
            for (int i = 0; i < m_form.GetSize(); ++i) {
                CGraObject* o = m_form.GetAt(i);
                if (!ToQRect(o->Tracker().m_rect).intersects(band))
                    continue;
                if (toggle && o->IsSelected()) {
                    if (o->GetState() & kGraFocus)
                        m_form.SetFocus(-1);
                    SetFlags(*o, 0, kGraSelected | kGraFocus);
                } else {
                    SetFlags(*o, kGraSelected, 0);
                }
            }
        }
        if (m_form.GetFocus() < 0)
            m_editor->SetFocusToNewestSel();
        emit focusChanged();
        m_canvas->update();
    }
    m_bInsertDrag = false;
}

void CDocFormView::insertObject(int mode)
{
    const QPoint a = ClientToScaled(m_ptDragStart);
    const QPoint b = ClientToScaled(m_ptDragCur);
    std::unique_ptr<CGraObject> o;
    if (mode >= graphics::kGraLine && mode <= graphics::kGraRhombus && mode != graphics::kGraGroup)
        o = graphics::CreateGraObject(mode);
    if (!o) {
        m_bInsertDrag = false;
        m_nInsertMode = 0;
        m_insertPoints.clear();
        return;
    }
    SaveUndoState();
    QList<QPoint> points;
    for (QPoint p : m_insertPoints)
        points.append(ClientToScaled(p));
    o->SetScaleFactor(m_zoom.factor);
    if (auto* bitmap = dynamic_cast<graphics::CBitmapObject*>(o.get()))
        bitmap->LoadBitmap(m_strBitmapFile);
    o->InitObject(WinRect{a.x(), a.y(), b.x(), b.y()}, mode >= graphics::kGraPolygon ? &points : nullptr);
    if (auto* bitmap = dynamic_cast<graphics::CBitmapObject*>(o.get())) {
        const double ratio = bitmap->GetImageSizeRatio();
        if (bitmap->GetFixRatio() && bitmap->GetDib() && ratio > 0) {
            WinRect r = bitmap->GetRect();
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            if (-h * ratio < w)
                r.right = r.left + int(-h * ratio + 0.5);
            else
                r.bottom = r.top - int(w / ratio + 0.5);
            bitmap->SetRect(r);
            bitmap->SetPositionAndSize();
            bitmap->CalcBoundingRect();
        }
    }
    m_form.Add(std::move(o));
    m_insertPoints.clear();
    m_bInsertDrag = false;
    if (mode >= graphics::kGraPolygon)
        m_nInsertMode = 0;
    m_canvas->setCursor(Qt::ArrowCursor);
    m_canvas->update();
}

void CDocFormView::discardWorkingCopy()
{
    m_workCopy.reset();
    m_nWorkIndex = -1;
    m_bMoving = false;
    m_bRotating = false;
    m_nSizeHandle = -1;
}

void CDocFormView::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point, QPoint global)
{
    EndTextEdit();
    m_bNewText = false;
    m_nInsertMode = 0;
    m_bInsertDrag = false;
    m_canvas->setCursor(Qt::ArrowCursor);
    {
        ScreenDC screen(*m_canvas);
        for (int i = 0; i < m_form.GetSize(); ++i) {
            m_form.GetAt(i)->CalcTrackerRect(screen.dc());
            screen.dc().ResetWorldTransform();
        }
    }
    int code = -1;
    const int hit = hitTest(point, &code);
    int submenu = 0;
    if (hit < 0) {
        m_editor->DeselectAll();
    } else {
        CGraObject* o = m_form.GetAt(hit);
        CGraObject* focus = m_form.GetAt(m_form.GetFocus());
        if (!o->IsSelected()) {
            if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
                if (focus)
                    SetFlags(*focus, 0, kGraFocus);
            } else {
                m_editor->DeselectAll();
            }
        } else if (focus && focus != o) {
            SetFlags(*focus, 0, kGraFocus);
        }
        SetFlags(*o, kGraSelected | kGraFocus, 0);
        m_form.SetFocus(hit);
        submenu = o->GetType();
    }
    emit focusChanged();
    m_canvas->update();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_FORM_CONTEXT);
    if (!t || submenu < 0 || submenu >= int(t->items.size()))
        return;
    QMenu menu(this);
    if (router) {
        router->FillMenu(&menu, t->items.at(submenu).items);
        router->UpdateAll();
    }
    menu.exec(global);
}

void CDocFormView::OnKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: EndTextEdit(); return;
    case Qt::Key_Escape:
        DestroyTextEditor();
        m_canvas->update();
        return;
    case Qt::Key_Delete:
        if (m_editor->FocusObject()) {
            m_editor->DeleteSelection();
            changed();
        }
        return;
    default: break;
    }
    QPoint dir;
    switch (key) {
    case Qt::Key_Left: dir = QPoint(-1, 0); break;
    case Qt::Key_Up: dir = QPoint(0, 1); break;
    case Qt::Key_Right: dir = QPoint(1, 0); break;
    case Qt::Key_Down: dir = QPoint(0, -1); break;
    default: return;
    }
    if (!m_editor->FocusObject())
        return;
    SaveUndoState();
    const int s = m_settings.movesPerKey;
    QPoint step(s * 10, s * 10);
    if (m_settings.moveUnitPixel) {
        const CCanvasMapping m = ScreenMapping();
        const QPoint l = m.ToLogical(QPoint(s, s)) - m.ToLogical(QPoint());
        step = QPoint(std::abs(l.x()), std::abs(l.y()));
    }
    const QPoint offset(dir.x() * step.x(), dir.y() * step.y());
    for (int i = 0; i < m_form.GetSize(); ++i) {
        if (m_form.GetAt(i)->IsSelected())
            m_form.GetAt(i)->MoveObject(offset);
    }
    emit focusChanged();
    m_canvas->update();
}

// ---- text in place ---------------------------------------------------------

void CDocFormView::openTextEditor(const QRect& rect, const QString& text, int pointSize)
{
    DestroyTextEditor();
    m_textEdit = new QLineEdit(m_canvas);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize / 10.0);
    m_textEdit->setFont(font);
    m_textEdit->setAlignment(Qt::AlignCenter);
    m_textEdit->setTextMargins(0, 0, 0, 0);
    m_textEdit->setGeometry(rect);
    m_textEdit->setText(text);
    m_textEdit->selectAll();
    m_textEdit->show();
    m_textEdit->setFocus();
    connect(m_textEdit, &QLineEdit::returnPressed, this, [this] { EndTextEdit(); });
}

void CDocFormView::EndTextEdit()
{
    if (!m_textEdit)
        return;
    SaveUndoState();
    const QString t = m_textEdit->text();
    if (!t.isEmpty()) {
        graphics::CTextObject* text = nullptr;
        std::unique_ptr<graphics::CTextObject> created;
        if (m_bNewText) {
            created = std::make_unique<graphics::CTextObject>();
            text = created.get();
            const QRect r = m_textEdit->geometry().adjusted(2, 2, -2, -2);
            const QPoint a = ClientToScaled(r.topLeft());
            const QPoint b = ClientToScaled(r.bottomRight() + QPoint(1, 1));
            text->SetScaleFactor(m_zoom.factor);
            text->SetOriginalRect(WinRect{a.x(), a.y(), b.x(), b.y()});
            SetTextFont(*text, m_nTextPointSize);
        } else {
            text = dynamic_cast<graphics::CTextObject*>(m_editor->FocusObject());
        }
        if (text) {
            text->SetText(t);
            text->SetVarId(0);
        }
        if (created)
            m_form.Add(std::move(created));
    } else if (!m_bNewText && m_editor->FocusObject()) {
        m_form.DeleteAt(m_form.GetFocus());
        m_editor->SetFocusToNewestSel();
        emit objectsReplaced();
    }
    DestroyTextEditor();
    m_canvas->update();
}

void CDocFormView::DestroyTextEditor()
{
    if (!m_textEdit)
        return;
    QLineEdit* edit = std::exchange(m_textEdit, nullptr);
    edit->hide();
    edit->deleteLater();
    m_canvas->setFocus();
}

void CDocFormView::OnEditText()
{
    auto* text = dynamic_cast<graphics::CTextObject*>(m_editor->FocusObject());
    if (!text)
        return;
    m_bNewText = false;
    const QRect r = ToQRect(text->Tracker().m_rect).adjusted(-2, -2, 2 + int(m_zoom.factor * 50 + 0.5), 2);
    openTextEditor(r, text->GetText(), int(std::abs(text->GetFontDesc().height) * 720 / 2540.0 * m_zoom.factor + 0.5));
}

void CDocFormView::print(bool preview)
{
    // Only the certificate and receipt views name a print function; the commands are greyed otherwise.
    const unsigned function = PrintFunction();
    if (!function)
        return;
    EndTextEdit();
    // The preview keeps drawing from the printout after this returns.
    if (!m_printout)
        m_printout = std::make_unique<CFormPrint>(*this);
    zor::printing::CViewPrinting printing(this, {function});
    if (preview)
        printing.Preview(*m_printout, function);
    else
        printing.Print(*m_printout, function, std::exchange(m_bPrintDirect, false));
}

// ---- commands --------------------------------------------------------------

void CDocFormView::mapCommands()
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
        MapCommand(c.id, [this, t = c.type] { ToggleInsertMode(t); });
        MapUpdate(c.id, [this, t = c.type](CCmdUI* ui) { ui->SetCheck(m_nInsertMode == t); });
    }
    MapCommand(ID_FORM_INSERT_BITMAP, [this] {
        if (m_nInsertMode == graphics::kGraBitmap) {
            m_nInsertMode = 0;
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
        m_strBitmapFile = path;
        ToggleInsertMode(graphics::kGraBitmap);
    });
    MapUpdate(ID_FORM_INSERT_BITMAP, [this](CCmdUI* ui) { ui->SetCheck(m_nInsertMode == graphics::kGraBitmap); });

    auto hasFocus = [this](CCmdUI* ui) { ui->Enable(m_editor->FocusObject() != nullptr); };
    auto several = [this](CCmdUI* ui) { ui->Enable(m_editor->SelectedCount() > 1); };
    auto run = [this](auto step) {
        return [this, step] {
            step();
            changed();
        };
    };

    MapCommand(ID_EDIT_UNDO, [this] { Undo(); });
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(CanUndo()); });
    MapCommand(ID_EDIT_REDO, [this] { Redo(); });
    MapUpdate(ID_EDIT_REDO, [this](CCmdUI* ui) { ui->Enable(CanRedo()); });
    MapCommand(ID_EDIT_COPY, [this] { m_editor->Copy(); });
    MapUpdate(ID_EDIT_COPY, hasFocus);
    MapCommand(ID_EDIT_CUT, run([this] { m_editor->Cut(); }));
    MapUpdate(ID_EDIT_CUT, hasFocus);
    MapCommand(ID_FORM_DELETE, run([this] { m_editor->DeleteSelection(); }));
    MapUpdate(ID_FORM_DELETE, hasFocus);
    MapCommand(ID_EDIT_PASTE, run([this] {
                   QPoint shift(m_settings.pasteShift * 10, -m_settings.pasteShift * 10);
                   if (m_settings.shiftUnitPixel) {
                       const CCanvasMapping m = ScreenMapping();
                       shift =
                           m.ToLogical(QPoint(m_settings.pasteShift, m_settings.pasteShift)) - m.ToLogical(QPoint());
                   }
                   m_editor->Paste(shift);
               }));
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(m_editor->CanPaste()); });
    for (unsigned id : {ID_EDIT_SELECT_ALL, unsigned(ID_FORM_SELECT_ALL)}) {
        MapCommand(id, [this] {
            m_editor->SelectAll();
            emit focusChanged();
            m_canvas->update();
        });
    }
    MapCommand(ID_FORM_PROPERTIES, [this] { m_properties->ShowFocus(); });
    MapUpdate(ID_FORM_PROPERTIES, [this](CCmdUI* ui) { ui->Enable(m_properties->CanShow()); });
    MapCommand(ID_FORM_EDIT_TEXT, [this] { OnEditText(); });
    MapUpdate(ID_FORM_EDIT_TEXT, [this](CCmdUI* ui) {
        const CGraObject* f = m_editor->FocusObject();
        ui->Enable(f && f->IsSelected() && f->GetType() == graphics::kGraText && m_editor->SelectedCount() == 1);
    });

    const struct
    {
        unsigned id;
        Align how;
    } aligns[] = {{ID_FORM_ALIGN_LEFT, Align::Left},          {ID_FORM_ALIGN_HCENTRE, Align::HorzCentre},
                  {ID_FORM_ALIGN_RIGHT, Align::Right},        {ID_FORM_ALIGN_TOP, Align::Top},
                  {ID_FORM_ALIGN_VCENTRE, Align::VertCentre}, {ID_FORM_ALIGN_BOTTOM, Align::Bottom}};
    for (const auto& a : aligns) {
        MapCommand(a.id, [this, how = a.how] {
            m_editor->AlignTo(how);
            emit focusChanged();
            m_canvas->update();
        });
        MapUpdate(a.id, several);
    }
    const struct
    {
        unsigned id;
        bool h, v;
    } centres[] = {
        {ID_FORM_CENTRE_HORZ, true, false}, {ID_FORM_CENTRE_VERT, false, true}, {ID_FORM_CENTRE_BOTH, true, true}};
    for (const auto& c : centres) {
        MapCommand(c.id, [this, h = c.h, v = c.v] {
            m_editor->CentreOnPage(h, v);
            emit focusChanged();
            m_canvas->update();
        });
        MapUpdate(c.id, hasFocus);
    }
    const struct
    {
        unsigned id;
        SizeOf what;
    } sizes[] = {
        {ID_FORM_SAME_WIDTH, SizeOf::Width}, {ID_FORM_SAME_HEIGHT, SizeOf::Height}, {ID_FORM_SAME_SIZE, SizeOf::Both}};
    for (const auto& s : sizes) {
        MapCommand(s.id, [this, what = s.what] {
            m_editor->SameSize(what);
            emit focusChanged();
            m_canvas->update();
        });
        MapUpdate(s.id, [this](CCmdUI* ui) { ui->Enable(m_editor->CanSameSize()); });
    }
    MapCommand(ID_FORM_SAME_LENGTH, [this] {
        m_editor->SameLength();
        emit focusChanged();
        m_canvas->update();
    });
    MapUpdate(ID_FORM_SAME_LENGTH, [this](CCmdUI* ui) { ui->Enable(m_editor->CanSameLength()); });
    for (unsigned id : {unsigned(ID_FORM_SPACE_HORZ), unsigned(ID_FORM_SPACE_VERT)}) {
        MapCommand(id, [this, vertical = id == ID_FORM_SPACE_VERT] {
            m_editor->EqualSpacing(vertical);
            emit focusChanged();
            m_canvas->update();
        });
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_editor->SelectedCount() > 2); });
    }
    MapCommand(ID_FORM_TO_FRONT, run([this] { m_editor->ToFront(); }));
    MapUpdate(ID_FORM_TO_FRONT,
              [this](CCmdUI* ui) { ui->Enable(m_editor->FocusObject() && m_form.GetFocus() < m_form.GetSize() - 1); });
    MapCommand(ID_FORM_TO_BACK, run([this] { m_editor->ToBack(); }));
    MapUpdate(ID_FORM_TO_BACK, [this](CCmdUI* ui) { ui->Enable(m_form.GetFocus() > 0); });
    MapCommand(ID_FORM_FORWARD, run([this] { m_editor->Forward(); }));
    MapUpdate(ID_FORM_FORWARD, [this](CCmdUI* ui) {
        ui->Enable(m_editor->SelectedCount() == 1 && m_editor->FocusObject() &&
                   m_form.GetFocus() < m_form.GetSize() - 1);
    });
    MapCommand(ID_FORM_BACKWARD, run([this] { m_editor->Backward(); }));
    MapUpdate(ID_FORM_BACKWARD,
              [this](CCmdUI* ui) { ui->Enable(m_editor->SelectedCount() == 1 && m_form.GetFocus() > 0); });
    MapCommand(ID_FORM_GROUP, run([this] { m_editor->Group(); }));
    MapUpdate(ID_FORM_GROUP, several);
    MapCommand(ID_FORM_UNGROUP, run([this] {
                   ScreenDC screen(*m_canvas);
                   m_editor->Ungroup(screen.dc());
               }));
    MapUpdate(ID_FORM_UNGROUP, [this](CCmdUI* ui) { ui->Enable(m_editor->AllSelectedOfType(graphics::kGraGroup)); });

    MapCommand(ID_FILE_PRINT, [this] { print(false); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { print(true); });
    for (unsigned id : {unsigned(ID_FILE_PRINT), unsigned(ID_FILE_PRINT_PREVIEW)})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(PrintFunction() != 0); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { m_bPrintDirect = true; });
    MapCommand(ID_FILE_PRINT_SETUP, [this] {
        if (PrintFunction())
            zor::printing::CViewPrinting(this, {PrintFunction()}).PrinterSetup(true);
    });
    MapCommand(ID_VIEW_REFRESH, [this] { refit(); });
    for (int mode = 0; mode <= kZoomFitWidth; ++mode) {
        MapCommand(ID_FORM_ZOOM_ACTUAL + unsigned(mode), [this, mode] { SetScaleMode(mode); });
        MapUpdate(ID_FORM_ZOOM_ACTUAL + unsigned(mode),
                  [this, mode](CCmdUI* ui) { ui->SetCheck(m_zoom.mode == mode); });
    }
    MapUpdate(ID_FORM_EXAMPLE, [this](CCmdUI* ui) { ui->SetCheck(m_settings.translateParameters); });
    MapCommand(ID_FORM_SHOW_SEQUENCE, [this] { SetShowSequence(!m_bShowSequence); });
    MapUpdate(ID_FORM_SHOW_SEQUENCE, [this](CCmdUI* ui) {
        ui->Enable(m_form.GetSize() > 0);
        ui->SetCheck(m_bShowSequence);
    });
}

}  // namespace zor::forms
