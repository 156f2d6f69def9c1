#pragma once
// The working copy of a polygon's corners that its property dialog edits
// before anything reaches the object (model units: 0.01 mm, y up). It knows
// the construction rules of the polygon family: moving a corner or the whole
// shape, an inner angle, a side length, equal sides, the two alternating
// sides and angles of a rhombus, a triangle built from three sides. Every
// rebuild keeps the centroid where it was. Angles are degrees; a direction a
// is the vector (cos a, -sin a).

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>

namespace zor::forms {

class CEdgePoints
{
public:
    CEdgePoints() = default;
    explicit CEdgePoints(const QList<QPoint>& points) : m_points(points) {}

    const QList<QPoint>& Points() const { return m_points; }
    int Count() const { return int(m_points.size()); }

    // Mean of the corners, integer division; (0, 0) for none.
    QPoint Centroid() const;
    void Move(QPoint offset);
    // Side i (corner i -> corner i + 1) in mm.
    double SideLength(int i) const;
    // The inner angle at corner i, 0 to 180 degrees.
    double InnerAngle(int i) const;

    // The rows of the two lists: corner "n", X, Y (mm, Y downward), angle;
    // side "n->m", length.
    QList<QStringList> CornerRows() const;
    QList<QStringList> SideRows() const;

    // A corner's X (column 1) or Y (column 2) typed in mm: that corner moves,
    // or with wholeMove every corner by the same offset.
    void SetCornerCoord(int i, int column, double mm, bool wholeMove);
    // Every corner so that the centroid lands at (x, y) mm, Y downward.
    void MoveCentroidTo(double xMm, double yMm);
    // Turns every corner about the centroid by -(to - from) degrees.
    void Rotate(double fromDegrees, double toDegrees);
    // The inner angle at corner i becomes v: the previous corner turns about it.
    void SetCornerAngle(int i, double degrees);
    // Side i gets the length v mm: the next corner moves along the side.
    void SetSideLength(int i, double mm);
    // A regular polygon of side s mm starting at corner 0 in direction
    // orientation; nothing with fewer than 3 corners.
    void SetEqualSides(double sideMm, double orientation);

    // Rhombus (4 corners): sides 0/2 get lengths[0], sides 1/3 lengths[1]
    // (model units); the turns alternate by the inner angles of corners 0 and 1.
    void SetRhombus(const std::array<double, 2>& lengths, const std::array<double, 2>& angles, double orientation);
    // Corner i's inner angle typed: it and the corner two on get v, the others 180 - v.
    void SetRhombusAngle(int i, double degrees, double orientation);
    // Side i typed (mm): it and the opposite side get v, the others keep the next side's length.
    void SetRhombusSide(int i, double mm, double orientation);

    // Trapezium (4 corners, sides 0 and 2 parallel): side i typed as length
    // (model units). A parallel side changes both parallel sides by the same
    // amount along the direction orientation; a leg gives both legs the
    // length. Refused (false, nothing changes) when a side would not be
    // positive or the value is not a finite number.
    bool SetTrapeziumSide(int i, double lengthUnits, double orientation);
    // The inner angle at both ends of the parallel side holding corner i
    // becomes degrees, both legs as long as side 1. Refused (false, nothing
    // changes) for an angle outside 0 to 180 or when the legs would cross.
    bool SetTrapeziumAngle(int i, double degrees, double orientation);

    // Triangle from three side lengths (mm): corner 0 stays, side 0 points
    // along the angle. Refused (false, nothing changes) for lengths that no
    // triangle has.
    bool SetTriangleSides(const std::array<double, 3>& lengthsMm, double angle);

private:
    int TurnSense(double orientation) const;
    void KeepCentroid(QPoint before);

    QList<QPoint> m_points;
};

// The triangle rules on side lengths (side k: corner k -> corner k + 1); the
// special corner c is 0 to 2. Isosceles: both sides at c get the shorter of
// them. Right-angled: the side opposite c becomes the root of the squares of
// the other two.
std::array<double, 3> MakeIsosceles(std::array<double, 3> lengths, int corner);
std::array<double, 3> MakeRightAngled(std::array<double, 3> lengths, int corner);
// Whether three lengths make a triangle (all positive and finite, none longer than the other two).
bool IsTriangle(const std::array<double, 3>& lengths);

// A list cell as typed: trimmed, digits and one decimal point only. Returns
// false for anything else (a sign, letters, nothing, a second point).
bool IsCellNumber(const QString& text);

}  // namespace zor::forms
