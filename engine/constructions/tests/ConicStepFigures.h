#pragma once

// Conics and their constraints for the conic step tests, on top of the circ figures.

#include "CircStepFigures.h"

#include "engine/geometry/NumericConicConstructions.h"
#include "engine/solver/ConicVertices.h"

namespace conic_figures {

inline KRGObject Conic(const s_ellipse& value)
{
    return KRGObject(new gellipse(value));
}
inline gellipse& AsConic(const KRGObject& object)
{
    return *static_cast<gellipse*>(object.Get());
}
// Centre, end of the first semi-axis, end of the second.
inline s_ellipse Central(double cx, double cy, double ax, double ay, double bx, double by, int kind = kind_ellipse)
{
    return s_ellipse(s_point(cx, cy), s_point(ax, ay), s_point(bx, by), kind);
}
inline s_ellipse Parabola(double fx, double fy, double vx, double vy)
{
    return make_s_ellipse(s_point(fx, fy), s_point(vx, vy));
}
inline KRGObject OnCurve(const KRGObject& point, const KRGObject& conic)
{
    return KRGObject(new gon_curve(point.Get(), conic.Get()));
}
inline KRGObject Focus(const KRGObject& conic, const KRGObject& point, int index)
{
    return KRGObject(new gconic_focus(conic.Get(), point.Get(), index));
}
inline void ExpectPoint(const s_point& p, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x.value, x, tolerance);
    EXPECT_NEAR(p.y.value, y, tolerance);
}
inline void ExpectFoci(const s_ellipse& conic, double x1, double y1, double x2, double y2)
{
    s_point f1, f2;
    conic.get_foci(f1, f2);
    ExpectPoint(f1, x1, y1);
    ExpectPoint(f2, x2, y2);
}
// The point lies on the curve: the equation, scaled by its largest coefficient, vanishes.
inline void ExpectOnCurve(const s_ellipse& conic, double x, double y)
{
    quadratic_form form;
    conic.get_quadratic_form(form);
    double scale = 0;
    for (const KRReal& c : conic.coefficients)
        scale = std::max(scale, std::fabs(c.value));
    ASSERT_GT(scale, 0.0);
    EXPECT_NEAR(form.evaluate(s_point(x, y)).value / scale, 0.0, 1e-9) << "(" << x << ", " << y << ")";
}
inline void ExpectSameConic(const s_ellipse& a, const s_ellipse& b)
{
    ExpectPoint(a.point1, b.point1.x.value, b.point1.y.value);
    ExpectPoint(a.point2, b.point2.x.value, b.point2.y.value);
    EXPECT_EQ(a.kind, b.kind);
}

} // namespace conic_figures
