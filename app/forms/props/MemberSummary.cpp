/*
 * Turns one graphic object into the two texts of a member list row, its kind and its properties,
 * without changing the object. Both public functions switch on GetType() and take their wording
 * from the string table. MemberProperties works in two stages: the simple shapes return from a
 * first switch, and the polygon family shares one cast to CPolygonObject before a second switch.
 * Lengths are multiplied by 0.01 on the way from model units to mm.
 */
#include "forms/props/MemberSummary.h"

#include "graphics/BitmapObject.h"
#include "graphics/FilledFormObject.h"
#include "graphics/GraGroupObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/Rounding.h"
#include "graphics/TextObject.h"
#include "graphics/TriangleObject.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/formprops.h"
#include "stringids/import.h"
#include "stringids/listview.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace zor::forms {

namespace {
QString MsNum(double value)
{
    return graphics::CvtDoubleToText(value);
}

// Side i as text in mm but without the unit, so callers add "mm" themselves where the string
// resource does not supply it.
QString MsSide(const graphics::CPolygonObject& polygon, int i)
{
    return MsNum(polygon.GetSideLength(i) * 0.01);
}
}  // namespace

// Square and circle are not types of their own: they are a rectangle and an ellipse whose
// equal-size flag is set. For an object that is no CFilledFormObject the cast gives null and equal
// stays false, so the plain name is used.
QString MemberTypeName(const graphics::CGraObject& o)
{
    const auto* filled = dynamic_cast<const graphics::CFilledFormObject*>(&o);
    const bool equal = filled && filled->GetEqualSize();
    switch (o.GetType()) {
    case graphics::kGraText: return LoadString(IDS_FP_TYPE_TEXT);
    case graphics::kGraLine: return LoadString(IDS_FP_TYPE_LINE);
    case graphics::kGraRectangle: return LoadString(equal ? IDS_FP_TYPE_SQUARE : IDS_FP_TYPE_RECTANGLE);
    case graphics::kGraEllipse: return LoadString(equal ? IDS_FP_TYPE_CIRCLE : IDS_FP_TYPE_ELLIPSE);
    case graphics::kGraBitmap: return LoadString(IDS_FP_TYPE_BITMAP);
    case graphics::kGraGroup: return LoadString(IDS_LISTSORT_GROUP);
    case graphics::kGraChord: return LoadString(IDS_FP_TYPE_CHORD);
    case graphics::kGraPolygon: return LoadString(IDS_FP_TYPE_POLYGON);
    case graphics::kGraTriangle: return LoadString(IDS_FP_TYPE_TRIANGLE);
    case graphics::kGraTrapezium: return LoadString(IDS_FP_TYPE_TRAPEZIUM);
    case graphics::kGraRhombus: return LoadString(IDS_FP_TYPE_RHOMBUS);
    default: return LoadString(IDS_IMPORT_EMPTY_VALUE);
    }
}

// A case whose cast fails breaks out of the first switch instead of returning. It then reaches the
// polygon cast below, which gives an empty text for an object outside that family.
QString MemberProperties(const graphics::CGraObject& o)
{
    const QString a = MsNum(o.GetAngle());
    const graphics::WinRect& r = o.GetRect();
    switch (o.GetType()) {
    case graphics::kGraText:
        if (const auto* t = dynamic_cast<const graphics::CTextObject*>(&o))
            return FormatString(IDS_FP_SUM_TEXT, t->GetText(), a);
        break;
    case graphics::kGraLine: {
        const double dx = r.right - r.left;
        // y points up, so top - bottom is positive for a line that rises to the right. Length and
        // direction both come from the rectangle, not from GetAngle(): dx = 300 and dy = 400 make
        // 500 units, which is 5 mm, at about 53.13 degrees.
        const double dy = r.top - r.bottom;
        return FormatString(IDS_FP_SUM_LINE, MsNum(std::hypot(dx, dy) * 0.01),
                            MsNum(std::atan2(dy, dx) * 180 / std::numbers::pi));
    }
    case graphics::kGraRectangle:
    case graphics::kGraEllipse: {
        const auto* f = dynamic_cast<const graphics::CFilledFormObject*>(&o);
        const QString w = MsNum((r.right - r.left) * 0.01);
        // With equal sides the width alone describes the shape. The circle also leaves out the
        // angle, since turning it changes nothing visible.
        if (f && f->GetEqualSize())
            return o.GetType() == graphics::kGraRectangle ? FormatString(IDS_FP_SUM_SQUARE, w, a)
                                                          : FormatString(IDS_FP_SUM_CIRCLE, w);
        return FormatString(IDS_FP_SUM_RECT, w, MsNum((r.top - r.bottom) * 0.01), a);
    }
    case graphics::kGraBitmap:
        if (const auto* b = dynamic_cast<const graphics::CBitmapObject*>(&o)) {
            // The image size goes into the text unscaled; it is not in model units, so the factor
            // 0.01 must not be applied here.
            const QSize s = b->GetImageSize();
            return FormatString(IDS_FP_SUM_BITMAP, b->GetBaseName(), s.width(), s.height(), a);
        }
        break;
    case graphics::kGraGroup:
        if (const auto* g = dynamic_cast<const graphics::CGraGroupObject*>(&o)) {
            QStringList names;
            // Runs from the last index down to 0, so the member stored last is named first. A
            // nested group contributes just its type name, not its own members, and an empty group
            // gives an empty text.
            for (int k = g->GetSize() - 1; k >= 0; --k)
                names << MemberTypeName(*g->GetAt(k));
            return names.join(QStringLiteral(", "));
        }
        break;
    case graphics::kGraChord:
        if (const auto* f = dynamic_cast<const graphics::CFilledFormObject*>(&o))
            return FormatString(IDS_FP_SUM_CHORD, MsNum(f->GetWidth() * 0.01), a);
        break;
    default: break;
    }
    const auto* p = dynamic_cast<const graphics::CPolygonObject*>(&o);
    if (!p)
        return QString();
    const QString variable = LoadString(IDS_FEE_VARIABLE);
    switch (o.GetType()) {
    case graphics::kGraPolygon:
        // Side 0 stands for all sides when they are equal. The unit is joined on here because the
        // alternative, the word for variable lengths, must not carry one.
        return FormatString(IDS_FP_SUM_POLYGON, int(p->GetPoints().size()),
                            p->GetEqualSize() ? MsSide(*p, 0) + QStringLiteral(" mm") : variable, a);
    case graphics::kGraTriangle: {
        const auto* t = dynamic_cast<const graphics::CTriangleObject*>(p);
        QString kind;
        // The order of the tests matters: an equal-sided triangle is reported as such even if its
        // isosceles flag is set too. Isosceles and right-angled can hold together and are then
        // joined by a comma.
        if (p->GetEqualSize())
            kind = FormatString(IDS_FP_SUM_EQUILATERAL, MsSide(*p, 0));
        else if (t && t->m_nIsosceles)
            kind = LoadString(IDS_FP_SUM_ISOSCELES) +
                   (t->m_nRightAngle ? QStringLiteral(", ") + LoadString(IDS_FP_SUM_RIGHT_ANGLED) : QString());
        else if (t && t->m_nRightAngle)
            kind = LoadString(IDS_FP_SUM_RIGHT_ANGLED);
        else
            kind = FormatString(IDS_FP_SUM_SIDE_LENGTH, variable);
        return FormatString(IDS_FP_SUM_TRIANGLE, kind, a);
    }
    case graphics::kGraTrapezium:
        // Sides 0 and 2 are the parallel ones. The legs are taken as equally long, so side 1 is
        // shown once behind "2 x" and side 3 is not read.
        return FormatString(IDS_FP_SUM_TRAPEZIUM,
                            MsSide(*p, 0) + QStringLiteral(", ") + MsSide(*p, 2) + QStringLiteral(", 2 x ") +
                                MsSide(*p, 1),
                            a);
    // Opposite sides are equal, so sides 0 and 1 describe all four.
    case graphics::kGraRhombus: return FormatString(IDS_FP_SUM_RHOMBUS, MsSide(*p, 0), MsSide(*p, 1), a);
    default: return QString();
    }
}

}  // namespace zor::forms
