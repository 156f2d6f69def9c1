/*
 * Holds a tree of drawing objects and treats it as one. A group's rectangle comes from its
 * members' bounds, its transform from that rectangle's centre, and its tracker from the members'
 * trackers turned by that transform, so the three are recalculated in this order by
 * CalcTrackerRect. Drawing hands scale and transform down to the members and ends with that
 * recalculation. The members are owned by the group and hold a pointer to its transform, so
 * whatever takes members in has to point them at the new owner.
 */
#include "graphics/GraGroupObject.h"

#include "archive/Archive.h"
#include "graphics/BitmapObject.h"
#include "graphics/ChordObject.h"
#include "graphics/EllipseObject.h"
#include "graphics/FormDC.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/RhombusObject.h"
#include "graphics/TextObject.h"
#include "graphics/Rounding.h"
#include "graphics/TrapeziumObject.h"
#include "graphics/TriangleObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

std::unique_ptr<CGraObject> CreateGraObject(int code)
{
    switch (code) {
    case kGraText: return std::make_unique<CTextObject>();
    case kGraLine: return std::make_unique<CLineObject>();
    case kGraRectangle: return std::make_unique<CRectangleObject>();
    case kGraEllipse: return std::make_unique<CEllipseObject>();
    case kGraBitmap: return std::make_unique<CBitmapObject>();
    case kGraGroup: return std::make_unique<CGraGroupObject>();
    case kGraChord: return std::make_unique<CChordObject>();
    case kGraPolygon: return std::make_unique<CPolygonObject>();
    case kGraTriangle: return std::make_unique<CTriangleObject>();
    case kGraTrapezium: return std::make_unique<CTrapeziumObject>();
    case kGraRhombus: return std::make_unique<CRhombusObject>();
    default: return std::make_unique<CGraObject>();
    }
}

CGraGroupObject::CGraGroupObject()
{
    m_nType = kGraGroup;
    m_nVersion = 1;
    m_tracker.m_nStyle = 0x1308010;
    m_tracker.m_nHandleSize = 5;
}

CGraGroupObject& CGraGroupObject::operator=(const CGraGroupObject& o)
{
    if (this == &o)
        return *this;
    CGraObject::operator=(o);
    // The old members are dropped before the copies come in, which is why self-assignment has to
    // return early: it would empty its own source.
    DeleteAll();
    m_xform = o.m_xform;
    m_bound = o.m_bound;
    for (const auto& m : o.m_members) {
        auto copy = m->CreateCopy();
        // The copies must follow this group's transform; one still pointing at the source's would
        // dangle once the source is destroyed.
        copy->SetXForm(&m_xform);
        m_members.push_back(std::move(copy));
    }
    return *this;
}

void CGraGroupObject::CopyObject(const CGraObject& source)
{
    if (auto* g = dynamic_cast<const CGraGroupObject*>(&source))
        *this = *g;
}

void CGraGroupObject::Add(std::unique_ptr<CGraObject> member)
{
    // The member is dereferenced at once, so it must not be null.
    member->SetXForm(&m_xform);
    m_members.push_back(std::move(member));
}

void CGraGroupObject::SetContour(int contour)
{
    m_nContour = contour;
    for (auto& m : m_members)
        m->SetContour(contour);
}

void CGraGroupObject::MoveObject(QPoint offset)
{
    for (auto& m : m_members)
        m->MoveObject(offset);
    // The tracker and m_bound are not shifted here; they stay at the old place until the next
    // CalcTrackerRect.
    m_rect = m_rect.Offset(offset);
}

void CGraGroupObject::SetOriginalRect(const WinRect& scaled)
{
    const QPoint oldCentre = m_rect.Centre();
    CGraObject::SetOriginalRect(scaled);
    MoveObject(m_rect.Centre() - oldCentre);
}

void CGraGroupObject::CalcWholeRect()
{
    if (m_members.empty()) {
        m_rect = WinRect{};
        return;
    }
    WinRect r = m_members.front()->GetBoundRect();
    // Every rectangle of a form counts as empty to the platform's union.
    if (r.IsRectEmpty())
        r = r.Inflated(1, 1);
    r = r.Normalized();
    for (size_t i = 1; i < m_members.size(); ++i)
        r = WinRect::Union(r, m_members[i]->GetBoundRect().Normalized());
    // The union is formed with top <= bottom, but form rectangles have y up, so the edges are
    // swapped back: top -60 and bottom -10 become top -10 and bottom -60.
    if (r.top < r.bottom)
        std::swap(r.top, r.bottom);
    m_rect = r;
}

void CGraGroupObject::CalcXForm()
{
    // Depends on both the rectangle and the scale factor, so it has to be called again after
    // either changes, or the group turns about a stale centre.
    m_xform = XForm::Rotation(m_dAngle, GetScaledRect().Centre());
}

void CGraGroupObject::DrawObject(CFormDC& dc, const void* variables)
{
    // Kept so that the group's turn ends with its members; objects drawn afterwards would
    // otherwise be rotated too.
    const XForm kept = dc.WorldTransform();
    if (m_dAngle == 0) {
        m_xform = XForm{};
    } else {
        CalcXForm();
        // The group's turn first, then the enclosing groups' (all of them).
        dc.SetWorldTransform(XForm::Combine(m_xform, kept));
    }
    for (auto& m : m_members) {
        // Scale and transform are set before the member draws. A nested group passes its own on to
        // its members in the same way, so the scale reaches the whole tree.
        m->SetScaleFactor(m_dScale);
        m->SetXForm(&m_xform);
        m->DrawObject(dc, variables);
    }
    if (m_dAngle != 0)
        dc.SetWorldTransform(kept);
    CalcTrackerRect(dc);
}

void CGraGroupObject::CalcTrackerRect(CFormDC& dc)
{
    // The rectangle comes first, because the transform on the next line rotates about its centre.
    CalcWholeRect();
    CalcXForm();
    const WinRect r = GetScaledRect();
    m_tracker.m_ptCentre = dc.LPtoDP(r.Centre());
    m_tracker.m_dRadius = 0.6 * dc.LPtoDP(QSize(std::abs(r.right - r.left), std::abs(r.bottom - r.top))).width();
    m_tracker.m_dAngle = m_dAngle * std::numbers::pi / 180.0;
    int minX = 999999, minY = 999999, maxX = 0, maxY = 0;
    const XForm kept = dc.WorldTransform();
    for (auto& m : m_members) {
        const WinRect t = m->Tracker().m_rect;
        for (QPoint c :
             {QPoint(t.left, t.top), QPoint(t.right, t.top), QPoint(t.right, t.bottom), QPoint(t.left, t.bottom)}) {
            if (m_dAngle != 0) {
                // Member trackers are in device pixels. Each corner is taken back to logical units
                // without a transform, then forward again through the group's rotation, so that
                // the box below encloses the turned corners and not the unturned ones.
                dc.ResetWorldTransform();
                const QPoint l = dc.DPtoLP(c);
                dc.SetWorldTransform(m_xform);
                c = dc.LPtoDP(l);
                dc.ResetWorldTransform();
            }
            minX = std::min(minX, c.x());
            minY = std::min(minY, c.y());
            maxX = std::max(maxX, c.x());
            maxY = std::max(maxY, c.y());
        }
    }
    dc.SetWorldTransform(kept);
    m_tracker.m_rect = WinRect{minX, minY, maxX, maxY}.Normalized();
    // The pixel box is converted back without any transform, since the rotation is already
    // contained in it. GetBoundRect returns the result, so an enclosing group's CalcWholeRect
    // works with the turned extent of this group.
    const XForm keptForBox = dc.WorldTransform();
    dc.ResetWorldTransform();
    const QPoint a = dc.DPtoLP(m_tracker.m_rect.TopLeft());
    const QPoint b = dc.DPtoLP(m_tracker.m_rect.BottomRight());
    dc.SetWorldTransform(keptForBox);
    m_bound = GetOriginalRect(WinRect{a.x(), a.y(), b.x(), b.y()});
}

void CGraGroupObject::ChangeSize(CFormDC& dc, double factor, QPoint anchor)
{
    const auto scale = [&](QPoint p) {
        // Only the distance from the anchor is scaled: with factor 2 and anchor x = 10, a point at
        // x = 25 moves to 10 + 30 = 40.
        return QPoint(anchor.x() + Round(factor * (p.x() - anchor.x())),
                      anchor.y() + Round(factor * (p.y() - anchor.y())));
    };
    for (auto& m : m_members) {
        // The way of scaling depends on what a shape is rebuilt from. The first four kinds are
        // scaled by centre and size and keep their angle, the polygon family by its outline
        // points. Bounding rectangle and tracker are recalculated afterwards, in that order.
        switch (m->GetType()) {
        case kGraRectangle:
        case kGraEllipse:
        case kGraBitmap:
        case kGraChord:
            if (auto* f = dynamic_cast<CGraFormObject*>(m.get())) {
                f->SetCentre(QPoint(Round(factor * (f->GetXCoord() - anchor.x()) + anchor.x()),
                                    Round(factor * (f->GetYCoord() - anchor.y()) + anchor.y())));
                f->SetSize(Round(factor * f->GetWidth()), Round(factor * f->GetHeight()));
                f->CalcBoundingRect();
                f->CalcTrackerRect(dc);
                break;
            }
            // Reached only when the cast fails, that is when the object's class does not fit its
            // type code; the next way of scaling is then tried.
            [[fallthrough]];
        case kGraPolygon:
        case kGraTriangle:
        case kGraTrapezium:
        case kGraRhombus:
            if (auto* f = dynamic_cast<CGraFormObject*>(m.get())) {
                QList<QPoint> points = f->GetPoints();
                for (QPoint& p : points)
                    p = scale(p);
                f->SetPoints(points);
                f->CalcBoundingRect();
                f->CalcTrackerRect(dc);
                break;
            }
            [[fallthrough]];
        case kGraGroup:
            if (auto* g = dynamic_cast<CGraGroupObject*>(m.get())) {
                // The nested group gets the same anchor, not its own centre, so the distances
                // between its members and those outside it scale alike.
                g->ChangeSize(dc, factor, anchor);
                break;
            }
            [[fallthrough]];
        default: {
            // Lines and texts: their rectangle (a line's two ends) about the anchor.
            const WinRect r = m->GetRect();
            const QPoint a = scale(r.TopLeft());
            const QPoint b = scale(r.BottomRight());
            m->SetRect(WinRect{a.x(), a.y(), b.x(), b.y()});
            m->CalcTrackerRect(dc);
            break;
        }
        }
    }
}

// Turns a dragged side into one factor for both axes: the pointer's distance from the box centre
// divided by the side's. With left 0 and right 200 the centre is 100, so dragging handle 5 to x =
// 150 gives 50 / 100 = 0.5 and halves width and height alike.
void CGraGroupObject::ChangeSize(CFormDC& dc, int handle, QPoint point)
{
    const XForm kept = dc.WorldTransform();
    // The tracker rectangle is in pixels and already includes the rotation, so it is read back
    // without a transform.
    dc.ResetWorldTransform();
    const QPoint ta = dc.DPtoLP(m_tracker.m_rect.TopLeft());
    const QPoint tb = dc.DPtoLP(m_tracker.m_rect.BottomRight());
    dc.SetWorldTransform(kept);
    const WinRect t = GetOriginalRect(WinRect{ta.x(), ta.y(), tb.x(), tb.y()});
    const int cx = (t.left + t.right) / 2;
    const int cy = (t.top + t.bottom) / 2;
    double num = 0;
    double den = 0;
    switch (handle) {
    case 4:
        num = point.y() - cy;
        den = t.top - cy;
        break;
    case 5:
        num = point.x() - cx;
        den = t.right - cx;
        break;
    case 6:
        num = point.y() - cy;
        den = t.bottom - cy;
        break;
    case 7:
        num = point.x() - cx;
        den = t.left - cx;
        break;
    default: return;  // groups are resized by their side handles only
    }
    // A box with no extent in the dragged direction offers no measure for a factor and is left as
    // it is.
    if (den == 0)
        return;
    ChangeSize(dc, num / den, QPoint(cx, cy));
    CalcTrackerRect(dc);
}

namespace {
// Deeper than any designer would nest groups.
constexpr int kMaxGroupDepth = 100;
// Counts the group reads currently nested inside one another. Being per thread, it does not mix
// the depths of files read at the same time on different threads.
thread_local int t_readDepth = 0;
}  // namespace

void CGraGroupObject::Serialize(CArchive& ar)
{
    CGraObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_members.size()) << m_dAngle;
        for (auto& m : m_members) {
            ar << std::int32_t(m->GetType());
            m->Serialize(ar);
        }
    } else {
        std::int32_t n = 0;
        // The position of the count is remembered, so that the exceptions below point at it and
        // not at the place where reading had got to.
        const qint64 countAt = ar.Position();
        ar >> n;
        // Each member takes at least its type code and base record.
        if (n < 0 || qint64(n) * 40 > ar.Buffer().size() - ar.Position())
            throw CArchiveException(CArchiveException::endOfFile, countAt);
        double angle = 0;
        if (m_nVersion >= 1)
            ar >> angle;
        m_dAngle = angle;
        CalcXForm();
        // From here on a failed read leaves the group with just the members added so far; the
        // count check above throws while the old ones are still there.
        DeleteAll();
        // Groups nest in groups; a file nesting them without end would
        // exhaust the stack long before its bytes ran out.
        struct Depth
        {
            // Counting in constructor and destructor brings the depth down again even when a
            // member's read throws; otherwise later reads on this thread would start too deep. The
            // outermost group counts as 1, so 100 levels are read and the 101st is refused.
            Depth() { ++t_readDepth; }
            ~Depth() { --t_readDepth; }
        } depth;
        if (t_readDepth > kMaxGroupDepth)
            throw CArchiveException(CArchiveException::badSchema, countAt);
        for (int i = 0; i < n; ++i) {
            std::int32_t code = 0;
            ar >> code;
            auto member = CreateGraObject(code);
            member->Serialize(ar);
            // A member whose record names another kind than its entry would be
            // written back under the record's code and misread.
            if (member->GetType() != code)
                throw CArchiveException(CArchiveException::badSchema, ar.Position());
            Add(std::move(member));
        }
    }
    // The storing branch writes the angle whatever the version, so a group read from a record
    // without one is raised to the version that has it before it can be saved again.
    if (m_nVersion <= 0)
        m_nVersion = 1;
}

// Works in two passes: the first only checks and collects indices, the second moves, which is why
// a refused order changes nothing. For members A, B, C the order C, A, B gives the indices 2, 0,
// 1; A, A, B fails at the second A.
bool CGraGroupObject::SetOrder(const QList<CGraObject*>& order)
{
    if (order.size() != GetSize())
        return false;
    std::vector<size_t> from;
    for (CGraObject* wanted : order) {
        auto it = std::find_if(m_members.begin(), m_members.end(),
                               [wanted](const std::unique_ptr<CGraObject>& m) { return m.get() == wanted; });
        const size_t index = size_t(it - m_members.begin());
        if (it == m_members.end() || std::find(from.begin(), from.end(), index) != from.end())
            return false;
        from.push_back(index);
    }
    std::vector<std::unique_ptr<CGraObject>> sorted;
    sorted.reserve(m_members.size());
    // Equal sizes and no repeated index make the list a permutation, so each owner is moved
    // exactly once and no member is lost.
    for (size_t index : from)
        sorted.push_back(std::move(m_members[index]));
    m_members = std::move(sorted);
    return true;
}

}  // namespace graphics
