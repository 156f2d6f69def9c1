// The designer's mouse and keys: inserting objects by dragging (polygons
// point by point), selecting by click and rubber band, moving, sizing and
// turning objects through a working copy, the context menu, the arrow keys.

#include "forms/ui/FormMouseTool.h"
#include "forms/ui/FormPageHost.h"

#include "forms/InsertGeometry.h"
#include "forms/FormEditor.h"
#include "forms/FormViewSettings.h"
#include "graphics/DocFormDef.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormScreenDC.h"

#include "ResourceIds.h"
#include "canvas/CanvasMapping.h"
#include "graphics/BitmapObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/ObjectTracker.h"
#include "graphics/PolygonObject.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QFontMetrics>
#include <QMenu>
#include <QBitmap>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QPixmap>

#include <cmath>
#include <utility>

namespace zor::forms {

using graphics::CGraObject;
using graphics::kGraFocus;
using graphics::kGraSelected;
using graphics::WinRect;
using zor::canvas::CCanvasMapping;

namespace {

// The library's rotation cursor: monochrome, 32 x 32, hot spot in the middle,
// a curved arrow with a head at each end (black, edged in white by the mask).
void PaintTurningArrow(QBitmap& bitmap, int pen, int head)
{
    // A new QBitmap has undefined pixels, so it is cleared before anything is drawn.
    bitmap.fill(Qt::color0);
    QPainter p(&bitmap);
    p.setPen(QPen(Qt::color1, pen, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::color1);
    // A three-quarter circle about (16, 16), open to the right; each head points along it into the gap.
    p.drawArc(QRect(6, 6, 20, 20), 45 * 16, 270 * 16);
    // The arc has radius 10, so an end at 45 degrees lies 10 * 0.7071 = 7.07 from the centre on
    // both axes. Device y grows downwards, which makes 16 - 7.07 the upper end.
    const QPointF a(16 + 7.07, 16 - 7.07);  // the top end, the arc going on down and right
    const QPointF b(16 + 7.07, 16 + 7.07);  // the bottom end, the arc going on up and right
    // The head is a triangle with its tip head pixels beyond the arc's end and a base of twice
    // head across it. With head 4 the tip is 4 pixels on and the base 8 wide.
    const auto arrowHead = [&p, head](QPointF end, QPointF along) {
        const QPointF across(-along.y(), along.x());
        p.drawPolygon(QPolygonF{end + along * head, end + across * head, end - across * head});
    };
    arrowHead(a, QPointF(0.7071, 0.7071));
    arrowHead(b, QPointF(0.7071, -0.7071));
    p.end();
}

QCursor RotationCursor()
{
    // Qt paints a cursor pixel black where both bitmaps are set, white where only the mask is, and
    // leaves it transparent where neither is. The mask's pen of 4 against 2 thus leaves a white
    // rim of about one pixel on each side of the line.
    QBitmap shape(32, 32);
    QBitmap mask(32, 32);
    PaintTurningArrow(shape, 2, 4);
    PaintTurningArrow(mask, 4, 5);
    return QCursor(shape, mask, 16, 16);
}

QCursor TrackerQtCursor(graphics::TrackerCursor c)
{
    switch (c) {
    case graphics::TrackerCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case graphics::TrackerCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case graphics::TrackerCursor::SizeNS: return Qt::SizeVerCursor;
    case graphics::TrackerCursor::SizeWE: return Qt::SizeHorCursor;
    case graphics::TrackerCursor::SizeAll: return Qt::SizeAllCursor;
    case graphics::TrackerCursor::Rotate: return RotationCursor();
    default: return Qt::ArrowCursor;
    }
}

constexpr double kPi = 3.14159265358979323846;

// Sets the on bits first and clears the off bits afterwards, so a bit given in both ends up
// cleared. The other state bits stay as they were.
void SetFlags(CGraObject& o, unsigned on, unsigned off)
{
    o.SetState((o.GetState() | on) & ~off);
}

// The type's turn: texts and groups keep an angle field and their tracker,
// the polygon family turns its points, the others their bounding box.
void Turn(CGraObject& o, double angle, graphics::CFormDC& dc)
{
    // The test relies on the order of the type numbers: everything from kGraPolygon up is taken as
    // the polygon family and returns before the angle field is touched. The angle is in degrees.
    const int type = o.GetType();
    if (type >= graphics::kGraPolygon) {
        if (auto* p = dynamic_cast<graphics::CPolygonObject*>(&o))
            p->SetAngle(angle);
        o.CalcBoundingRect();
        return;
    }
    o.SetAngleField(angle);
    if (type == graphics::kGraText || type == graphics::kGraGroup) {
        // A group's transform is recalculated from the new angle before the tracker is, so that
        // the tracker is worked out from the turned state.
        if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(&o))
            g->CalcXForm();
        o.CalcTrackerRect(dc);
    } else {
        o.CalcBoundingRect();
    }
}

}  // namespace

CFormMouseTool::CFormMouseTool(IFormPageHost& page, graphics::CDocFormDef& form, CFormEditor& editor,
                               const FormViewSettings& settings)
    : m_page(page), m_form(form), m_editor(editor), m_settings(settings)
{}

// Defined here and not in the header, where CGraObject is only declared: the unique_ptr to the
// working copy needs the complete type to delete it.
CFormMouseTool::~CFormMouseTool() = default;

void CFormMouseTool::scrollToShow(const WinRect& box)
{
    // The moved box passed the visible part of the page: the view scrolls by as much.
    QWidget* canvas = m_page.Canvas();
    QScrollArea* area = nullptr;
    // The canvas need not be a direct child of the scroll area, so the search climbs the parents
    // to the nearest one. Without a scroll area nothing is done.
    for (QWidget* w = canvas ? canvas->parentWidget() : nullptr; w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area)
        return;
    // The visible region is in canvas pixels, the same units as box. With 100 to 900 in sight and
    // a box ending at 950, dx becomes 50. Where a box sticks out on both sides, the right and
    // bottom edges win because they are tested last.
    const QRect c = canvas->visibleRegion().boundingRect();
    if (c.isEmpty())
        return;
    int dx = 0, dy = 0;
    if (box.left < c.left())
        dx = box.left - c.left();
    if (box.right > c.left() + c.width())
        dx = box.right - (c.left() + c.width());
    if (box.top < c.top())
        dy = box.top - c.top();
    if (box.bottom > c.top() + c.height())
        dy = box.bottom - (c.top() + c.height());
    if (dx)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

// Switches insert mode on for type, or off when type is already active. Corners left from an
// unfinished polygon are dropped when a kind of that family is chosen, and a drag in progress ends
// either way.
void CFormMouseTool::ToggleInsertMode(int type)
{
    m_nInsertMode = m_nInsertMode == type ? 0 : type;
    if (type >= graphics::kGraPolygon)
        m_insertPoints.clear();
    m_bInsertDrag = false;
    m_page.Canvas()->setCursor(m_nInsertMode ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CFormMouseTool::DrawOverlay(graphics::CFormDC& dc, const void* variables)
{
    zor::canvas::ICanvas& canvas = dc.Canvas();
    const int n = m_form.GetSize();
    const CCanvasMapping& map = canvas.Mapping();
    // The drag points are kept in client pixels, while the canvas draws in logical units. The
    // Device... calls below take the pixels as they are.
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
        // Normalized, because a drag up or to the left gives a right edge smaller than the left
        // one.
        case graphics::kGraEllipse: dc.DeviceEllipse(WinRect{a.x(), a.y(), b.x(), b.y()}.Normalized()); break;
        case graphics::kGraChord: {
            // The half circle over the two points, from the second counter-clockwise, and its chord.
            dc.DeviceArc(CalcChordSquare(a, b), b, a);
            canvas.Line(L(a), L(b));
            break;
        }
        case graphics::kGraPolygon:
        case graphics::kGraTriangle:
        case graphics::kGraTrapezium:
        case graphics::kGraRhombus: {
            // Shows the corners fixed so far. Before the first edge is released there are none, so
            // a plain line follows the pointer. A polygon gets the pointer as a provisional last
            // corner. The other shapes already hold it, put there by MouseMove, and are only
            // closed by repeating the first corner.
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
        // The working copy is drawn over the form, whose own object stays unchanged until release.
        // The transform is reset afterwards so that it does not carry over to what is drawn next.
        m_workCopy->DrawObject(dc, variables);
        dc.ResetWorldTransform();
    }
    if (m_bRubberBand || m_bGroupMove) {
        dc.SetPen(zor::canvas::Pen{zor::canvas::kBlack, 0, zor::canvas::PenStyle::Dot});
        const QPoint a = m_ptDragStart, b = m_ptDragCur;
        if (m_bRubberBand) {
            canvas.Polyline({L(a), L(QPoint(b.x(), a.y())), L(b), L(QPoint(a.x(), b.y())), L(a)});
        } else {
            // In a group move no copies are made: each selected object's tracker box is drawn
            // dotted, shifted by the whole distance from the press to the pointer.
            for (int i = 0; i < n; ++i) {
                CGraObject* o = m_form.GetAt(i);
                if (o->IsSelected())
                    dc.DeviceRectangle(o->Tracker().m_rect.Normalized().Offset(b - a));
            }
        }
    }
}

// Returns the index of the topmost object whose tracker is hit and puts the tracker's hit code in
// code; both are -1 on a miss. The trackers must be up to date, which is why both button handlers
// recalculate them first. code must not be null.
int CFormMouseTool::hitTest(QPoint point, int* code) const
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

void CFormMouseTool::LButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // Typed text is taken over before anything else, so that the press works on a form that
    // already contains it.
    if (m_page.TextEditor())
        m_page.EndTextEdit();
    // A text needs no drag: the press places it and leaves insert mode at once, which is why the
    // insert branches of MouseMove and LButtonUp ask for a mode above kGraText.
    if (m_nInsertMode == graphics::kGraText) {
        m_nInsertMode = 0;
        m_page.BeginNewText(point);
        return;
    }
    if (m_nInsertMode != 0) {
        m_ptDragStart = m_ptDragCur = point;
        m_bInsertDrag = true;
        return;
    }
    {
        // The trackers are brought to the current zoom before the hit test, which compares them
        // with client pixels. Resetting the transform after each object keeps one object's turn
        // out of the next one's calculation.
        ScreenDC screen(*m_page.Canvas());
        for (int i = 0; i < m_form.GetSize(); ++i) {
            m_form.GetAt(i)->SetScaleFactor(m_page.Zoom().factor);
            m_form.GetAt(i)->CalcTrackerRect(screen.dc());
            screen.dc().ResetWorldTransform();
        }
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    int code = -1;
    const int hit = hitTest(point, &code);
    // Can be null when no object has the focus, hence the tests before each use.
    CGraObject* focus = m_form.GetAt(m_form.GetFocus());
    // A press beside all objects starts a rubber band. Shift or Ctrl keeps the present selection
    // for the band to add to or toggle. The modifiers are stored because LButtonUp is not given
    // any.
    if (hit < 0) {
        if (!shift && !ctrl)
            m_editor.DeselectAll();
        m_bRubberBand = true;
        m_bandModifiers = modifiers;
        m_ptDragStart = m_ptDragCur = point;
        m_page.Canvas()->update();
        return;
    }
    CGraObject* o = m_form.GetAt(hit);
    // An unselected object joins the selection with Shift or Ctrl and replaces it without. Either
    // way it becomes the focus object, and a press on its middle can start a move straight away.
    if (!o->IsSelected()) {
        if (shift || ctrl) {
            if (focus)
                SetFlags(*focus, 0, kGraFocus);
        } else {
            m_editor.DeselectAll();
        }
        SetFlags(*o, kGraSelected | kGraFocus, 0);
        m_form.SetFocus(hit);
        if (code == graphics::CObjectTracker::hitMiddle)
            beginMoveSelection(point);
    } else if (ctrl) {
        // Ctrl on a selected object only hands it the focus; the selection stays and no drag
        // begins.
        if (focus)
            SetFlags(*focus, 0, kGraFocus);
        SetFlags(*o, kGraFocus, 0);
        m_form.SetFocus(hit);
    } else if (shift) {
        // Remembered before the flags change. Shift takes the object out of the selection, and if
        // it had the focus, another selected object must receive it.
        const bool wasFocus = hit == m_form.GetFocus();
        SetFlags(*o, 0, kGraSelected | kGraFocus);
        if (wasFocus)
            m_editor.SetFocusToNewestSel();
    } else {
        // A plain press on a selected object keeps the others selected, so that the whole
        // selection can be dragged by any of its members.
        if (o != focus) {
            if (focus)
                SetFlags(*focus, 0, kGraFocus);
            SetFlags(*o, kGraFocus, 0);
            m_form.SetFocus(hit);
        }
        if (code == graphics::CObjectTracker::hitMiddle) {
            beginMoveSelection(point);
        } else if (code >= graphics::CObjectTracker::hitRotation) {
            // The drag start is the tracker's centre and not the pressed point, because turning
            // measures its angle around this point.
            m_ptDragStart = o->Tracker().m_ptCentre;
            m_ptDragCur = point;
            m_nWorkIndex = hit;
            m_workCopy = o->CreateCopy();
            m_workCopy->SetContour(m_settings.showFullObject ? 0 : 1);
            m_bMoving = false;
            m_bRotating = code == graphics::CObjectTracker::hitRotation;
            // Handle codes become indexes from 0. A rotation stores -1, so that tests for a handle
            // of 0 or more fail for it.
            m_nSizeHandle = m_bRotating ? -1 : code - graphics::CObjectTracker::hitFirstHandle;
        }
    }
    m_page.FocusChanged();
    m_page.Canvas()->update();
}

// Starts a move of the selection from point. One object is moved as a working copy, several only
// as outlines. The callers give the pressed object the focus first; with a single selected object
// the focus index is therefore the one to copy.
void CFormMouseTool::beginMoveSelection(QPoint point)
{
    m_ptDragStart = m_ptDragCur = point;
    if (m_editor.SelectedCount() == 1) {
        m_bMoving = true;
        m_nSizeHandle = -1;
        m_nWorkIndex = m_form.GetFocus();
        m_workCopy = m_form.GetAt(m_nWorkIndex)->CreateCopy();
        m_workCopy->SetContour(m_settings.showFullObject ? 0 : 1);
    } else {
        m_bGroupMove = true;
    }
    m_page.Canvas()->setCursor(Qt::SizeAllCursor);
}

void CFormMouseTool::MouseMove(QPoint point)
{
    // Positions left of or above the canvas are ignored, so the drag keeps showing its last valid
    // state.
    if (point.x() < 0 || point.y() < 0)
        return;
    if (m_bInsertDrag && m_nInsertMode > graphics::kGraText) {
        if (point == m_ptDragCur)
            return;
        m_ptDragCur = point;
        // No corner is made until the pointer has clearly left the start. Otherwise the third
        // corner would appear right on the end of the first edge.
        if (IsSmallMove(m_ptDragStart, m_ptDragCur))
            return;
        const int mode = m_nInsertMode;
        const int n = int(m_insertPoints.size());
        // After the first edge there are two corners. The first real move appends the third and
        // later moves only replace it, so the list never grows beyond three.
        if (mode == graphics::kGraTriangle) {
            if (n == 2)
                m_insertPoints.append(point);
            else if (n == 3)
                m_insertPoints[2] = point;
        } else if (mode == graphics::kGraTrapezium || mode == graphics::kGraRhombus) {
            // Two corners become four in one move: the pointer gives the third and the fourth is
            // calculated from the list. Later moves replace both, so MouseMove never leaves the
            // list at three.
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
        m_page.Canvas()->update();
        return;
    }
    if (m_workCopy) {
        if (m_bMoving) {
            // The copy is moved by the step since the last event, not by the distance from the
            // start. m_ptDragCur must therefore advance with each step, or distance would be
            // counted twice.
            const QPoint offset = point - m_ptDragCur;
            m_ptDragCur = point;
            m_workCopy->MoveObject(m_page.OffsetToForm(offset));
        } else if (m_bRotating) {
            m_ptDragCur = point;
            ScreenDC screen(*m_page.Canvas());
            // The angle is absolute, taken from the centre to the pointer. With the centre at
            // (100, 100) and the pointer at (100, 150), atan2(50, 0) gives 90 degrees; as y grows
            // downwards, angles increase clockwise on screen.
            Turn(*m_workCopy, std::atan2(point.y() - m_ptDragStart.y(), point.x() - m_ptDragStart.x()) * 180 / kPi,
                 screen.dc());
        } else if (m_nSizeHandle >= 0) {
            m_ptDragCur = point;
            ScreenDC screen(*m_page.Canvas());
            if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(m_workCopy.get())) {
                g->ChangeSize(screen.dc(), m_nSizeHandle, m_page.ClientToForm(point));
            } else {
                m_workCopy->ChangeSize(m_nSizeHandle, m_page.ClientToForm(point));
                if (m_workCopy->GetType() == graphics::kGraLine)
                    m_workCopy->CalcTrackerRect(screen.dc());
            }
        }
        m_page.Canvas()->update();
        return;
    }
    if (m_bRubberBand || m_bGroupMove) {
        m_ptDragCur = point;
        m_page.Canvas()->update();
        return;
    }
    SetCursorAt(point);
}

void CFormMouseTool::SetCursorAt(QPoint point)
{
    if (m_nInsertMode) {
        m_page.Canvas()->setCursor(Qt::CrossCursor);
        return;
    }
    for (int i = m_form.GetSize() - 1; i >= 0; --i) {
        const graphics::CGraObject* o = m_form.GetAt(i);
        const graphics::TrackerCursor c = o->Tracker().CursorAt(point, o->IsSelected());
        // An object that offers no cursor at this point lets the search go on to the ones below
        // it.
        if (c != graphics::TrackerCursor::None) {
            m_page.Canvas()->setCursor(TrackerQtCursor(c));
            return;
        }
    }
    m_page.Canvas()->setCursor(Qt::ArrowCursor);
}

// Finishes whichever drag is running, tested in the order insert, working copy, group move, rubber
// band. The first two branches and the group move return by themselves.
void CFormMouseTool::LButtonUp(QPoint point)
{
    if (m_bInsertDrag && m_nInsertMode > graphics::kGraText) {
        if (point.x() < 0 || point.y() < 0)
            return;
        const int mode = m_nInsertMode;
        // Shapes made with a single drag leave insert mode on release, even if nothing gets
        // inserted. The polygon family stays in it, as it needs further releases.
        if (mode < graphics::kGraPolygon) {
            m_nInsertMode = 0;
            m_page.Canvas()->setCursor(Qt::ArrowCursor);
        }
        m_ptDragCur = point;
        m_page.Canvas()->update();
        if (point == m_ptDragStart) {
            // A click without movement inserts nothing.
            if (mode < graphics::kGraPolygon)
                m_bInsertDrag = false;
            return;
        }
        // The first release fixes two corners, start and end of the first edge, and each further
        // one adds a corner. For releases at B, C and then a closing point after a press at A, the
        // list is A, B, C; the closing point itself is not added.
        if (mode == graphics::kGraPolygon) {
            if (m_insertPoints.isEmpty())
                m_insertPoints.append(m_ptDragStart);
            if (!ClosesPolygon(m_insertPoints, point)) {
                m_insertPoints.append(point);
                m_ptDragStart = point;
                return;
            }
        } else if (mode >= graphics::kGraTriangle) {
            // The first release only fixes the first edge. The drag stays active, so MouseMove can
            // build the remaining corners from these two.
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
            // The release point replaces the last position seen by MouseMove, and the fourth
            // corner is calculated again to match it.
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
        m_page.Canvas()->setCursor(Qt::ArrowCursor);
        // A release left of or above the canvas cancels the change; only the working copy is lost.
        if (point.x() < 0 || point.y() < 0) {
            discardWorkingCopy();
            m_page.Canvas()->update();
            return;
        }
        CGraObject* o = m_form.GetAt(m_form.GetFocus());
        if (o && !IsSmallMove(m_ptDragStart, point)) {
            // The undo copy must be taken before the object is touched, and only once it is
            // certain that the release counts as a change.
            m_page.SaveUndoState();
            ScreenDC screen(*m_page.Canvas());
            if (m_bMoving) {
                // MouseMove has already moved the copy as far as m_ptDragCur, so only the rest is
                // added. The contour is switched off afterwards because the copy may have carried
                // it over.
                m_workCopy->MoveObject(m_page.OffsetToForm(point - m_ptDragCur));
                o->CopyObject(*m_workCopy);
                o->SetContour(0);
            } else if (m_bRotating) {
                // Turning and sizing are applied to the form's object itself instead of copying
                // the working copy back. The angle comes from the last position handled by
                // MouseMove, the one the copy was shown at.
                Turn(*o,
                     std::atan2(m_ptDragCur.y() - m_ptDragStart.y(), m_ptDragCur.x() - m_ptDragStart.x()) * 180 / kPi,
                     screen.dc());
            } else if (m_nSizeHandle >= 0) {
                const QPoint p = m_page.ClientToForm(point);
                if (auto* g = dynamic_cast<graphics::CGraGroupObject*>(o)) {
                    g->ChangeSize(screen.dc(), m_nSizeHandle, p);
                } else {
                    o->ChangeSize(m_nSizeHandle, p);
                    // A line refreshes its tracker and the other simple types their bounding box;
                    // for a text neither is called here.
                    if (o->GetType() == graphics::kGraLine)
                        o->CalcTrackerRect(screen.dc());
                    else if (o->GetType() != graphics::kGraText)
                        o->CalcBoundingRect();
                }
            }
            m_page.MarkModified();
        }
        discardWorkingCopy();
        m_page.Canvas()->update();
        m_page.FocusChanged();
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
            // The common box is tested, so the selection stops as a whole and keeps its
            // arrangement. On a page 800 pixels wide, right() is 799: if a delta of 100 puts the
            // box's right edge at 830, dx is 31 and the delta becomes 69.
            const WinRect t = box.Offset(delta);
            const QRect page(QPoint(0, 0), m_page.ScreenMapping().ToDevice(m_page.DrawSize()));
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
            m_page.SaveUndoState();
            // Converted once and used for each object, so that rounding cannot shift them against
            // each other.
            const QPoint offset = m_page.OffsetToForm(delta);
            for (int i = 0; i < m_form.GetSize(); ++i) {
                if (m_form.GetAt(i)->IsSelected())
                    m_form.GetAt(i)->MoveObject(offset);
            }
            scrollToShow(box.Offset(delta));
        }
        m_page.Canvas()->setCursor(Qt::ArrowCursor);
        m_page.Canvas()->update();
        // A property dialog shows the moved object's new place.
        m_page.FocusChanged();
        return;
    }
    if (m_bRubberBand) {
        m_bRubberBand = false;
        const QRect band = QRect(m_ptDragStart, point).normalized();
        if (band.width() > 0 || band.height() > 0) {
            // Shift alone toggles the objects touched; with Ctrl, or without modifiers, they are
            // only added.
            const bool toggle = (m_bandModifiers & Qt::ShiftModifier) && !(m_bandModifiers & Qt::ControlModifier);
            for (int i = 0; i < m_form.GetSize(); ++i) {
                CGraObject* o = m_form.GetAt(i);
                // Touching the band is enough; an object need not lie wholly inside it.
                if (!ToQRect(o->Tracker().m_rect).intersects(band))
                    continue;
                if (toggle && o->IsSelected()) {
                    // When the focus object is toggled off, the form's focus index is cleared too.
                    // The check after the loop then picks a new one from what is still selected.
                    if (o->GetState() & kGraFocus)
                        m_form.SetFocus(-1);
                    SetFlags(*o, 0, kGraSelected | kGraFocus);
                } else {
                    SetFlags(*o, kGraSelected, 0);
                }
            }
        }
        if (m_form.GetFocus() < 0)
            m_editor.SetFocusToNewestSel();
        m_page.FocusChanged();
        m_page.Canvas()->update();
    }
    m_bInsertDrag = false;
}

// Creates the object from the finished drag and adds it to the form. The drag points and corners
// are turned from client pixels into scaled page units first.
void CFormMouseTool::insertObject(int mode)
{
    const QPoint a = m_page.ClientToScaled(m_ptDragStart);
    const QPoint b = m_page.ClientToScaled(m_ptDragCur);
    std::unique_ptr<CGraObject> o;
    if (mode >= graphics::kGraLine && mode <= graphics::kGraRhombus && mode != graphics::kGraGroup)
        o = graphics::CreateGraObject(mode);
    // With no object created, the whole insert command is cancelled before an undo step is saved.
    if (!o) {
        m_bInsertDrag = false;
        m_nInsertMode = 0;
        m_insertPoints.clear();
        return;
    }
    m_page.SaveUndoState();
    QList<QPoint> points;
    for (QPoint p : m_insertPoints)
        points.append(m_page.ClientToScaled(p));
    // The scale factor has to be set before InitObject, which is given coordinates at the current
    // zoom.
    o->SetScaleFactor(m_page.Zoom().factor);
    if (auto* bitmap = dynamic_cast<graphics::CBitmapObject*>(o.get()))
        bitmap->LoadBitmap(m_strBitmapFile);
    o->InitObject(WinRect{a.x(), a.y(), b.x(), b.y()}, mode >= graphics::kGraPolygon ? &points : nullptr);
    if (auto* bitmap = dynamic_cast<graphics::CBitmapObject*>(o.get())) {
        const double ratio = bitmap->GetImageSizeRatio();
        // A fixed ratio needs a loaded image and a ratio above 0, which is also a divisor below.
        if (bitmap->GetFixRatio() && bitmap->GetDib() && ratio > 0) {
            WinRect r = bitmap->GetRect();
            const int w = r.right - r.left;
            // Form y grows upwards, so bottom lies below top and h is negative. The box is cut to
            // the ratio with its top left corner kept: at ratio 2, a width of 1000 and h of -300
            // give 600 < 1000, so the width becomes 600. With a width of 400 the height becomes
            // 200 instead.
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
    // The form takes ownership here; o is empty afterwards and must not be used.
    m_form.Add(std::move(o));
    m_insertPoints.clear();
    m_bInsertDrag = false;
    // A closed polygon ends its command; the triangle, trapezium and rhombus
    // commands go on, the next press starting another one.
    if (mode == graphics::kGraPolygon)
        m_nInsertMode = 0;
    m_page.Canvas()->setCursor(Qt::ArrowCursor);
    m_page.Canvas()->update();
}

// Deletes the working copy and returns the move, turn and size state to none, so that the next
// mouse move is not taken for part of the old drag.
void CFormMouseTool::discardWorkingCopy()
{
    m_workCopy.reset();
    m_nWorkIndex = -1;
    m_bMoving = false;
    m_bRotating = false;
    m_nSizeHandle = -1;
}

void CFormMouseTool::RButtonDown(Qt::KeyboardModifiers modifiers, QPoint point, QPoint global)
{
    // A right click takes over typed text and leaves insert mode before it selects anything.
    m_page.EndTextEdit();
    m_nInsertMode = 0;
    m_bInsertDrag = false;
    m_page.Canvas()->setCursor(Qt::ArrowCursor);
    {
        ScreenDC screen(*m_page.Canvas());
        for (int i = 0; i < m_form.GetSize(); ++i) {
            m_form.GetAt(i)->CalcTrackerRect(screen.dc());
            screen.dc().ResetWorldTransform();
        }
    }
    int code = -1;
    const int hit = hitTest(point, &code);
    // The number picks the submenu of the context menu: 0 for the empty page, otherwise the
    // object's type. The order of the submenus in the resource must therefore follow the type
    // numbers.
    int submenu = 0;
    if (hit < 0) {
        m_editor.DeselectAll();
    } else {
        CGraObject* o = m_form.GetAt(hit);
        CGraObject* focus = m_form.GetAt(m_form.GetFocus());
        // An object outside the selection replaces it, or joins it with Shift or Ctrl. One already
        // selected keeps the selection, so that a menu command can apply to all of it.
        if (!o->IsSelected()) {
            if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
                if (focus)
                    SetFlags(*focus, 0, kGraFocus);
            } else {
                m_editor.DeselectAll();
            }
        } else if (focus && focus != o) {
            SetFlags(*focus, 0, kGraFocus);
        }
        SetFlags(*o, kGraSelected | kGraFocus, 0);
        m_form.SetFocus(hit);
        submenu = o->GetType();
    }
    m_page.FocusChanged();
    m_page.Canvas()->update();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_FORM_CONTEXT);
    // A type without a submenu of its own opens no menu; the selection made above remains.
    if (!t || submenu < 0 || submenu >= int(t->items.size()))
        return;
    // The menu is a local object and is gone when this method returns.
    QMenu menu(m_page.Canvas());
    if (router) {
        router->FillMenu(&menu, t->items.at(submenu).items);
        router->UpdateAll();
    }
    m_page.ExecPopup(menu, global);
}

// Handles the keys that end or drop the text edit and delete objects first; what remains is moving
// the selection with the arrow keys.
void CFormMouseTool::KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: m_page.EndTextEdit(); return;
    case Qt::Key_Escape:
        m_page.DestroyTextEditor();
        m_page.Canvas()->update();
        return;
    case Qt::Key_Delete:
        if (m_editor.FocusObject()) {
            m_editor.DeleteSelection();
            m_page.ObjectsChanged();
        }
        return;
    default: break;
    }
    QPoint dir;
    switch (key) {
    case Qt::Key_Left: dir = QPoint(-1, 0); break;
    // Up is positive because form coordinates grow upwards, opposite to client pixels.
    case Qt::Key_Up: dir = QPoint(0, 1); break;
    case Qt::Key_Right: dir = QPoint(1, 0); break;
    case Qt::Key_Down: dir = QPoint(0, -1); break;
    default: return;
    }
    if (!m_editor.FocusObject())
        return;
    m_page.SaveUndoState();
    const int s = m_settings.movesPerKey;
    // The step is ten form units per count in the setting: 5 gives 50 units.
    QPoint step(s * 10, s * 10);
    if (m_settings.moveUnitPixel) {
        const CCanvasMapping m = m_page.ScreenMapping();
        // Subtracting the mapped origin leaves the pure length of s pixels, and the absolute
        // values drop the sign of the flipped y axis; the direction comes from dir alone.
        const QPoint l = m.ToLogical(QPoint(s, s)) - m.ToLogical(QPoint());
        step = QPoint(std::abs(l.x()), std::abs(l.y()));
    }
    const QPoint offset(dir.x() * step.x(), dir.y() * step.y());
    for (int i = 0; i < m_form.GetSize(); ++i) {
        if (m_form.GetAt(i)->IsSelected())
            m_form.GetAt(i)->MoveObject(offset);
    }
    m_page.FocusChanged();
    m_page.Canvas()->update();
}

}  // namespace zor::forms
