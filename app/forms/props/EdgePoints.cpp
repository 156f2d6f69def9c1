#include "forms/props/EdgePoints.h"

#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zor::forms {

namespace {
constexpr double kEpDeg = std::numbers::pi / 180.0;

double EpDistance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

double EpDirection(QPoint from, QPoint to)
{
    return std::atan2(-double(to.y() - from.y()), double(to.x() - from.x())) / kEpDeg;
}

double EpNormal(double d)
{
    if (d > 180)
        return d - 360;
    if (d < -180)
        return d + 360;
    return d;
}

QPoint EpStep(double lengthUnits, double degrees)
{
    return {graphics::Round(std::cos(degrees * kEpDeg) * lengthUnits),
            graphics::Round(-std::sin(degrees * kEpDeg) * lengthUnits)};
}
}  // namespace

QPoint CEdgePoints::Centroid() const
{
    if (m_points.isEmpty())
        return {};
    long long sx = 0, sy = 0;
    for (QPoint p : m_points) {
        sx += p.x();
        sy += p.y();
    }
    return QPoint(int(sx / m_points.size()), int(sy / m_points.size()));
}

void CEdgePoints::Move(QPoint offset)
{
    for (QPoint& p : m_points)
        p += offset;
}

double CEdgePoints::SideLength(int i) const
{
    const int n = Count();
    if (i < 0 || i >= n)
        return 0;
    return EpDistance(m_points[i], m_points[(i + 1) % n]) * 0.01;
}

double CEdgePoints::InnerAngle(int i) const
{
    const int n = Count();
    if (i < 0 || i >= n || n < 3)
        return 0;
    const QPoint p = m_points[i];
    const QPoint prev = m_points[(i - 1 + n) % n];
    const QPoint next = m_points[(i + 1) % n];
    const double a = EpDistance(p, prev);
    const double b = EpDistance(p, next);
    const double c = EpDistance(next, prev);
    if (a == 0 || b == 0)
        return 0;
    const double cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
    return std::acos(cosine) / kEpDeg;
}

QList<QStringList> CEdgePoints::CornerRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < Count(); ++i) {
        rows << QStringList{QString::number(i + 1), graphics::CvtDoubleToText(m_points[i].x() * 0.01),
                            graphics::CvtDoubleToText(m_points[i].y() * -0.01),
                            graphics::CvtDoubleToText(InnerAngle(i))};
    }
    return rows;
}

QList<QStringList> CEdgePoints::SideRows() const
{
    QList<QStringList> rows;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        rows << QStringList{QStringLiteral("%1->%2").arg(QString::number(i + 1), QString::number((i + 1) % n + 1)),
                            graphics::CvtDoubleToText(SideLength(i))};
    }
    return rows;
}

void CEdgePoints::SetCornerCoord(int i, int column, double mm, bool wholeMove)
{
    if (i < 0 || i >= Count() || (column != 1 && column != 2))
        return;
    QPoint target = m_points[i];
    if (column == 1)
        target.setX(graphics::Round(mm * 100));
    else
        target.setY(-graphics::Round(mm * 100));
    if (wholeMove)
        Move(target - m_points[i]);
    else
        m_points[i] = target;
}

void CEdgePoints::MoveCentroidTo(double xMm, double yMm)
{
    const QPoint c = Centroid();
    Move(QPoint(graphics::Round(xMm * 100) - c.x(), -graphics::Round(yMm * 100) - c.y()));
}

void CEdgePoints::Rotate(double fromDegrees, double toDegrees)
{
    const QPoint c = Centroid();
    const double turn = -(toDegrees - fromDegrees) * kEpDeg;
    for (QPoint& p : m_points) {
        const double dx = p.x() - c.x();
        const double dy = p.y() - c.y();
        const double r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx) + turn;
        p = c + QPoint(graphics::Round(r * std::cos(a)), graphics::Round(r * std::sin(a)));
    }
}

void CEdgePoints::SetCornerAngle(int i, double degrees)
{
    const int n = Count();
    if (i < 0 || i >= n || n < 3)
        return;
    const QPoint p = m_points[i];
    QPoint& q = m_points[(i - 1 + n) % n];
    const double w = InnerAngle(i);
    const double len = EpDistance(p, q);
    const double t = std::atan2(double(q.y() - p.y()), double(q.x() - p.x())) / kEpDeg;
    // The side keeps its length; which way it turns follows the side's own
    // turn, so that the inner angle (not its mirror) becomes the value.
    const double u1 = (degrees - w + t) * kEpDeg;
    const double u2 = (-(degrees - w) + t) * kEpDeg;
    const QPoint q1 = p + QPoint(graphics::Round(len * std::cos(u1)), graphics::Round(len * std::sin(u1)));
    const QPoint q2 = p + QPoint(graphics::Round(len * std::cos(u2)), graphics::Round(len * std::sin(u2)));
    q = q1;
    const double e1 = std::abs(InnerAngle(i) - degrees);
    q = q2;
    const double e2 = std::abs(InnerAngle(i) - degrees);
    q = e1 <= e2 ? q1 : q2;
}

void CEdgePoints::SetSideLength(int i, double mm)
{
    const int n = Count();
    if (i < 0 || i >= n || n < 2)
        return;
    const QPoint p = m_points[i];
    QPoint& next = m_points[(i + 1) % n];
    const double len = EpDistance(p, next);
    if (len == 0)
        return;
    const double f = mm * 100 / len;
    next = p + QPoint(graphics::Round((next.x() - p.x()) * f), graphics::Round((next.y() - p.y()) * f));
}

int CEdgePoints::TurnSense(double orientation) const
{
    if (Count() < 3)
        return 1;
    const double d = EpNormal(EpDirection(m_points[1], m_points[2]) - orientation);
    return d >= 0 ? 1 : -1;
}

void CEdgePoints::KeepCentroid(QPoint before)
{
    Move(before - Centroid());
}

void CEdgePoints::SetEqualSides(double sideMm, double orientation)
{
    const int n = Count();
    if (n < 3)
        return;
    const double s = sideMm * 100;
    const QPoint c0 = Centroid();
    const int sense = TurnSense(orientation);
    double a = orientation;
    for (int i = 1; i < n; ++i) {
        m_points[i] = m_points[i - 1] + EpStep(s, a);
        a += sense * 360.0 / n;
    }
    KeepCentroid(c0);
}

void CEdgePoints::SetRhombus(const std::array<double, 2>& lengths, const std::array<double, 2>& angles,
                             double orientation)
{
    const int n = Count();
    if (n < 4)
        return;
    const QPoint c0 = Centroid();
    const int sense = TurnSense(orientation);
    double a = orientation;
    for (int j = 0; j <= n - 2; ++j) {
        m_points[j + 1] = m_points[j] + EpStep(lengths[size_t(j % 2)], a);
        a += sense * angles[size_t(j % 2)];
    }
    KeepCentroid(c0);
}

void CEdgePoints::SetRhombusAngle(int i, double degrees, double orientation)
{
    if (Count() < 4 || i < 0)
        return;
    std::array<double, 2> e{};
    e[size_t(i % 2)] = degrees;
    e[size_t(1 - i % 2)] = 180 - degrees;
    SetRhombus({SideLength(0) * 100, SideLength(1) * 100}, e, orientation);
}

void CEdgePoints::SetRhombusSide(int i, double mm, double orientation)
{
    const int n = Count();
    if (n < 4 || i < 0)
        return;
    std::array<double, 2> l{};
    l[size_t(i % 2)] = mm * 100;
    l[size_t(1 - i % 2)] = SideLength((i + 1) % n) * 100;
    SetRhombus(l, {InnerAngle(0), InnerAngle(1)}, orientation);
}

bool CEdgePoints::SetTrapeziumSide(int i, double lengthUnits, double orientation)
{
    if (Count() != 4 || i < 0 || i > 3 || !std::isfinite(lengthUnits) || lengthUnits <= 0)
        return false;
    const QPoint c0 = Centroid();
    QList<QPoint> p = m_points;
    if (i == 0 || i == 2) {
        const double l0 = EpDistance(p[0], p[1]);
        const double l2 = EpDistance(p[2], p[3]);
        const double r = i == 0 ? lengthUnits : lengthUnits - l2 + l0;
        const double s = i == 0 ? l2 + (lengthUnits - l0) : lengthUnits;
        // A parallel side of no length leaves a triangle, not a trapezium.
        if (r <= 0 || s <= 0)
            return false;
        p[1] = p[0] + EpStep(r, orientation);
        p[2] = p[3] + EpStep(s, orientation);
    } else {
        const double f1 = std::atan2(-double(p[2].y() - p[1].y()), double(p[2].x() - p[1].x()));
        p[1] = QPoint(p[2].x() - graphics::Round(lengthUnits * std::cos(f1)),
                      p[2].y() + graphics::Round(lengthUnits * std::sin(f1)));
        const double f3 = std::atan2(-double(p[3].y() - p[0].y()), double(p[3].x() - p[0].x()));
        p[0] = QPoint(p[3].x() - graphics::Round(lengthUnits * std::cos(f3)),
                      p[3].y() + graphics::Round(lengthUnits * std::sin(f3)));
        // Legs that lean together cross when they grow too long.
        const QPoint top = p[1] - p[0];
        const QPoint bottom = p[2] - p[3];
        if (top == QPoint() || double(top.x()) * bottom.x() + double(top.y()) * bottom.y() <= 0)
            return false;
    }
    m_points = p;
    KeepCentroid(c0);
    return true;
}

bool CEdgePoints::SetTrapeziumAngle(int i, double degrees, double orientation)
{
    if (Count() != 4 || i < 0 || i > 3 || !std::isfinite(degrees) || degrees <= 0 || degrees >= 180)
        return false;
    const QPoint c0 = Centroid();
    QList<QPoint> p = m_points;
    // Which side of the parallel sides the other one lies on decides the turn.
    double s = orientation;
    double b = EpDirection(p[0], p[3]) - s;
    if (b > 180) {
        s += 360;
        b -= 360;
    } else if (b < -180) {
        s -= 360;
        b += 360;
    }
    const double v = b > 0 ? -degrees : degrees;
    const double d = EpDistance(p[1], p[2]);
    if (d <= 0)
        return false;
    const auto along = [](double length, double deg) { return graphics::Round(length * std::cos(deg * kEpDeg)); };
    const auto across = [](double length, double deg) { return graphics::Round(length * std::sin(deg * kEpDeg)); };
    if (i <= 1) {
        p[3] = p[0] + QPoint(along(d, v - s), across(d, v - s));
        p[2] = p[1] - QPoint(along(d, v + s), across(-d, v + s));
    } else {
        p[0] = p[3] + QPoint(along(d, v + s), across(-d, v + s));
        p[1] = p[2] - QPoint(along(d, v - s), -across(-d, v - s));
    }
    // Legs that cross would turn the rebuilt parallel side round.
    const QPoint top = p[1] - p[0];
    const QPoint bottom = p[2] - p[3];
    if (double(top.x()) * bottom.x() + double(top.y()) * bottom.y() <= 0 || bottom == QPoint() || top == QPoint())
        return false;
    m_points = p;
    KeepCentroid(c0);
    return true;
}

bool CEdgePoints::SetTriangleSides(const std::array<double, 3>& lengthsMm, double angle)
{
    if (Count() != 3 || !IsTriangle(lengthsMm))
        return false;
    const double l0 = lengthsMm[0] * 100;
    const double l1 = lengthsMm[1] * 100;
    const double l2 = lengthsMm[2] * 100;
    const QPoint c0 = Centroid();
    const QPoint p0 = m_points[0];
    // Corner 2 in the frame of side 0, then turned with it.
    const double x2 = (l0 * l0 + l2 * l2 - l1 * l1) / (2 * l0);
    const double h = std::sqrt(std::max(0.0, l2 * l2 - x2 * x2));
    // The third corner stays on the side of side 0 it was on.
    const double side = EpNormal(EpDirection(m_points[0], m_points[2]) - EpDirection(m_points[0], m_points[1]));
    const double t = std::atan2(side >= 0 ? h : -h, x2) / kEpDeg + angle;
    m_points[1] = p0 + EpStep(l0, angle);
    m_points[2] = p0 + EpStep(l2, t);
    KeepCentroid(c0);
    return true;
}

std::array<double, 3> MakeIsosceles(std::array<double, 3> lengths, int corner)
{
    // Sides at corner k: k - 1 (mod 3) and k.
    const size_t a = size_t((corner + 2) % 3);
    const size_t b = size_t(corner % 3);
    const double s = std::min(lengths[a], lengths[b]);
    lengths[a] = lengths[b] = s;
    return lengths;
}

std::array<double, 3> MakeRightAngled(std::array<double, 3> lengths, int corner)
{
    const size_t a = size_t((corner + 2) % 3);
    const size_t b = size_t(corner % 3);
    const size_t opposite = size_t((corner + 1) % 3);
    lengths[opposite] = std::sqrt(lengths[a] * lengths[a] + lengths[b] * lengths[b]);
    return lengths;
}

bool IsTriangle(const std::array<double, 3>& l)
{
    for (double v : l) {
        if (!std::isfinite(v) || v <= 0)
            return false;
    }
    return l[0] <= l[1] + l[2] && l[1] <= l[0] + l[2] && l[2] <= l[0] + l[1];
}

bool IsCellNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int points = 0;
    int digits = 0;
    for (QChar ch : t) {
        if (ch == u'.')
            ++points;
        else if (ch >= u'0' && ch <= u'9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0;
}

}  // namespace zor::forms
