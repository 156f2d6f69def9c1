/*
 * Turns a graphic object into the two texts shown for it, its kind and a line of measurements.
 * Both functions switch on GetType() and use dynamic_cast to reach the data of the concrete class,
 * so a type whose cast fails falls back to neutral values or an empty text. The equal-size flag of
 * filled forms decides in both whether a shape is named and measured as its regular variant.
 * Groups tie the two together, since their property line is built from the kind names of their
 * members.
 */
#include "forms/ObjectDescription.h"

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
#include "stringids/formsequence.h"
#include "stringids/import.h"
#include "stringids/listview.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace zor::forms {

namespace {

// Form units (0.01 mm) as millimetres.
QString descMm(double units)
{
    // 2550 units, for example, are written as the number 25.5; the unit itself is not added here.
    return graphics::CvtDoubleToText(units * 0.01);
}

QString descSide(const graphics::CPolygonObject& p, int i)
{
    return descMm(p.GetSideLength(i));
}

}  // namespace

QString ObjectTypeName(const graphics::CGraObject& o)
{
    const auto* filled = dynamic_cast<const graphics::CFilledFormObject*>(&o);
    // Stays false for objects that are not filled forms, so the flag can be tested below without
    // another cast.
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

QString ObjectProperties(const graphics::CGraObject& o)
{
    using namespace graphics;
    const QString angle = CvtDoubleToText(o.GetAngle());
    const WinRect& r = o.GetRect();
    const auto* filled = dynamic_cast<const CFilledFormObject*>(&o);
    const bool equal = filled && filled->GetEqualSize();
    const auto* polygon = dynamic_cast<const CPolygonObject*>(&o);
    switch (o.GetType()) {
    case kGraText: {
        const auto* text = dynamic_cast<const CTextObject*>(&o);
        return FormatString(IDS_SEQ_TEXT, text ? text->GetText() : QString(), angle);
    }
    case kGraLine: {
        const double dx = r.right - r.left;
        // The sign is turned because y falls towards the bottom of the form. A line with left 0,
        // top 0, right 3000 and bottom -4000 gets dx 3000 and dy 4000, which is 50 mm long at
        // about 53.13 degrees.
        const double dy = -(r.bottom - r.top);
        return FormatString(IDS_SEQ_LINE, descMm(std::hypot(dx, dy)),
                            CvtDoubleToText(std::atan2(dy, dx) * 180.0 / std::numbers::pi));
    }
    case kGraRectangle:
    case kGraEllipse:
        // A circle is the one case here that leaves out the angle, as turning it changes nothing
        // visible.
        if (equal && o.GetType() == kGraEllipse)
            return FormatString(IDS_SEQ_CIRCLE, descMm(r.right - r.left));
        if (equal)
            return FormatString(IDS_SEQ_SQUARE, descMm(r.right - r.left), angle);
        // Height is negated for the same reason as in the line case: bottom lies numerically below
        // top, and the text needs a positive size.
        return FormatString(IDS_SEQ_SIZE, descMm(r.right - r.left), descMm(-(r.bottom - r.top)), angle);
    case kGraBitmap: {
        const auto* bitmap = dynamic_cast<const CBitmapObject*>(&o);
        // A default QSize is -1 x -1, so a failed cast shows these numbers with an empty name.
        const QSize size = bitmap ? bitmap->GetImageSize() : QSize();
        return FormatString(IDS_SEQ_BITMAP, bitmap ? bitmap->GetBaseName() : QString(), size.width(), size.height(),
                            angle);
    }
    case kGraGroup: {
        QStringList names;
        if (const auto* group = dynamic_cast<const CGraGroupObject*>(&o)) {
            // A group inside this group contributes just its own kind, because ObjectTypeName does
            // not descend into members.
            for (int i = group->GetSize() - 1; i >= 0; --i)
                names << ObjectTypeName(*group->GetAt(i));
        }
        return names.join(QStringLiteral(", "));
    }
    case kGraChord: {
        const auto* chord = dynamic_cast<const CGraFormObject*>(&o);
        return FormatString(IDS_SEQ_CHORD, descMm(chord ? chord->GetWidth() : 0), angle);
    }
    case kGraPolygon: {
        // Leaving the switch leads to the empty text at the end of the function.
        if (!polygon)
            break;
        // With equal sides, side 0 stands for all of them; otherwise no single length would be
        // true and a word is shown instead.
        const QString side = equal ? descSide(*polygon, 0) + QStringLiteral(" mm") : LoadString(IDS_FEE_VARIABLE);
        return FormatString(IDS_SEQ_POLYGON, int(polygon->GetPoints().size()), side, angle);
    }
    case kGraTriangle: {
        const auto* triangle = dynamic_cast<const CTriangleObject*>(&o);
        if (!triangle)
            break;
        QString shape;
        // The most specific shape is tested first: equal sides win over the isosceles and right
        // angle flags, and a triangle with both flags gets both words, joined by a comma.
        if (equal) {
            shape = FormatString(IDS_SEQ_EQUILATERAL, descSide(*triangle, 0));
        } else if (triangle->m_nIsosceles) {
            shape = LoadString(IDS_SEQ_ISOSCELES);
            if (triangle->m_nRightAngle)
                shape += QStringLiteral(", ") + LoadString(IDS_SEQ_RIGHT_ANGLED);
        } else if (triangle->m_nRightAngle) {
            shape = LoadString(IDS_SEQ_RIGHT_ANGLED);
        } else {
            shape = FormatString(IDS_SEQ_SIDE, LoadString(IDS_FEE_VARIABLE));
        }
        return FormatString(IDS_SEQ_TRIANGLE, shape, angle);
    }
    case kGraTrapezium:
        if (!polygon)
            break;
        // Sides 0 and 2 are the parallel pair and are listed singly. Side 1 speaks for both legs,
        // which relies on the trapezium being symmetric.
        return FormatString(IDS_SEQ_TRAPEZIUM,
                            descSide(*polygon, 0) + QStringLiteral(", ") + descSide(*polygon, 2) +
                                QStringLiteral(", 2 x ") + descSide(*polygon, 1),
                            angle);
    case kGraRhombus:
        if (!polygon)
            break;
        // Opposite sides are taken as equal, so two neighbouring sides describe the shape.
        return FormatString(IDS_SEQ_RHOMBUS, descSide(*polygon, 0), descSide(*polygon, 1), angle);
    default: break;
    }
    return QString();
}

}  // namespace zor::forms
