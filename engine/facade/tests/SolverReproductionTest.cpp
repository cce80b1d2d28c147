// Small figures, each built as a user builds it through the facade, whose answers were once
// wrong while the resolve reported success. Every case gives the exact inputs and the values
// worked out by hand (or from plain geometry on the resolved coordinates), never the engine's
// own measuring code.

#include "engine/facade/Corvane.h"

#include "engine/core/KRList.h"
#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace file_SolverReproductionTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = std::numbers::pi;

struct XY
{
    double x, y;
};

XY At(const KRGObject& point)
{
    const s_point p = point->point();
    return {p.x.value, p.y.value};
}

double Distance(XY a, XY b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle at the vertex between the rays to p and to q, in [0, pi].
double AngleAt(XY vertex, XY p, XY q)
{
    const double ux = p.x - vertex.x, uy = p.y - vertex.y, vx = q.x - vertex.x, vy = q.y - vertex.y;
    return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
}

// How far the point lies from the line the engine keeps for a segment or line.
double OffLine(const KRGObject& line, XY p)
{
    const s_line l = line->line();
    const double n = std::hypot(l.normal.x.value, l.normal.y.value);
    return std::fabs(l.normal.x.value * p.x + l.normal.y.value * p.y + l.c.value) / n;
}

// The exact answer's number, recomputed from its variables as they stand now.
double Exact(SymScalar s)
{
    s.ReevaluateReals();
    return s.CachedValue().value;
}

// How many free variables the expression depends on, inside intermediate definitions too.
int VariableCount(const SymScalar& s)
{
    SymScalarList list;
    s.DeepVarList(list, false);
    return list.Count();
}

// The document's way to give a variable a new value: read the store, change the entry, hand
// the store back.
bool SetVariable(Corvane& facade, const std::wstring& name, double value)
{
    VariableArray variables;
    facade.GetVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
        {
            variables.SetValue(i, KRReal(value));
            facade.SetVariables(variables);
            return true;
        }
    return false;
}

double VariableValue(const Corvane& facade, const std::wstring& name)
{
    VariableArray variables;
    facade.GetVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
        {
            KRReal value;
            variables.GetValue(i, value);
            return value.value;
        }
    return NAN;
}

struct Figure
{
    Corvane f;

    KRGObject Point(double x, double y) { return f.AddPoint(SymScalar(x), SymScalar(y), true); }
    KRGObject Pinned(double x, double y)
    {
        KRGObject p = Point(x, y);
        EXPECT_TRUE(f.AddCoordinates(p, SymScalar(x), SymScalar(y)));
        return p;
    }
    KRGObject Segment(const KRGObject& a, const KRGObject& b) { return f.AddSegment(a, b, true); }
};

// The signed turn from a to b to c.
double Turn(XY a, XY b, XY c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A triangle from its sides and a circle by its centre I through T, T on AB, IT perpendicular
// to AB, touching BC and CA: the incircle, or an excircle where drawn so.
struct Incircle
{
    KRGObject a, b, c, ab, bc, ca, i, t, circle;
};

Incircle DrawIncircle(Figure& g, std::array<XY, 3> corners, XY centre, XY touch, std::array<double, 3> sides,
                      bool variables)
{
    Incircle t;
    t.a = g.Point(corners[0].x, corners[0].y);
    t.b = g.Point(corners[1].x, corners[1].y);
    t.c = g.Point(corners[2].x, corners[2].y);
    t.ab = g.Segment(t.a, t.b);
    t.bc = g.Segment(t.b, t.c);
    t.ca = g.Segment(t.c, t.a);
    const auto value = [&](const wchar_t* name, double v) {
        return variables ? SymScalar(name, KRReal(v), false) : SymScalar(v);
    };
    EXPECT_TRUE(g.f.AddDistance(t.b, t.c, value(L"a", sides[0])));
    EXPECT_TRUE(g.f.AddDistance(t.c, t.a, value(L"b", sides[1])));
    EXPECT_TRUE(g.f.AddDistance(t.a, t.b, value(L"c", sides[2])));
    t.i = g.Point(centre.x, centre.y);
    t.t = g.Point(touch.x, touch.y);
    t.circle = g.f.AddCircle(t.i, t.t, false);
    EXPECT_TRUE(g.f.AddIncidence(t.t, t.ab));
    EXPECT_TRUE(g.f.AddPerpendicularConstraint(g.Segment(t.i, t.t), t.ab));
    EXPECT_TRUE(g.f.AddTangency(t.circle, t.bc));
    EXPECT_TRUE(g.f.AddTangency(t.circle, t.ca));
    return t;
}

// The infinite line through two drawn places.
KRGObject LineThrough(Figure& g, XY a, XY b)
{
    const double nx = b.y - a.y, ny = a.x - b.x;
    return g.f.AddLine(SymScalar(nx), SymScalar(ny), SymScalar(-(nx * a.x + ny * a.y)), false);
}

struct Case
{
    const char* name;
    std::function<void(Figure&)> run;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"ARadiusConstraintKeepsTheCircleOpen",
         [](Figure& g) {
             const KRGObject o = g.Point(0.0473, -0.0245), r = g.Point(1.2303, -1.5461);
             const KRGObject circle = g.f.AddCircle(o, r, false);
             ASSERT_TRUE(g.f.AddRadius(circle, SymScalar(2)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(o), At(r)), 2, 1e-9);
             EXPECT_NEAR(g.f.MeasureRadiusReal(circle).value, 2, 1e-9);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(circle)), 2, 1e-9);
         }},
        {"SegmentLinesStayOnTheirEndsUnderADistanceAndAnAngle",
         [](Figure& g) {
             const KRGObject a = g.Point(-0.0467, 0.0380), b = g.Point(5.9276, 0.0408), c = g.Point(3.9399, 5.0630);
             const KRGObject ab = g.Segment(a, b), bc = g.Segment(b, c), ca = g.Segment(c, a);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(6)));
             ASSERT_TRUE(g.f.AddAngle(ab, ca, SymScalar(0.9), 1, 1, false));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(a), At(b)), 6, 1e-9);
             EXPECT_NEAR(AngleAt(At(a), At(b), At(c)), 0.9, 1e-9);
             for (const auto& [segment, p, q] : {std::tuple{ab, a, b}, std::tuple{bc, b, c}, std::tuple{ca, c, a}})
             {
                 EXPECT_NEAR(OffLine(segment, At(p)), 0, 1e-9) << segment->name.AsString();
                 EXPECT_NEAR(OffLine(segment, At(q)), 0, 1e-9) << segment->name.AsString();
             }
             EXPECT_NEAR(g.f.MeasureAngleReal(ab, ca, 1, 1).value, 0.9, 1e-9);
             EXPECT_NEAR(Exact(g.f.MeasureAngle(ab, ca, 1, 1)), 0.9, 1e-9);
         }},
        {"AVariableAngleTakesTheDrawnAngleAndKeepsTheDrawnSide",
         [](Figure& g) {
             const KRGObject a = g.Pinned(0, 0), b = g.Pinned(7, 0), c = g.Point(2.3, 4.4);
             const KRGObject ab = g.Segment(a, b), ca = g.Segment(c, a);
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(5)));
             ASSERT_TRUE(g.f.AddAngle(ab, ca, SymScalar(L"alpha", KRReal(1.1), false), 1, 1, false));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double drawn = std::atan2(4.4, 2.3);
             EXPECT_NEAR(VariableValue(g.f, L"alpha"), drawn, 1e-9);
             EXPECT_NEAR(At(c).x, 5 * std::cos(drawn), 1e-9);
             EXPECT_NEAR(At(c).y, 5 * std::sin(drawn), 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"alpha", 0.7));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(VariableValue(g.f, L"alpha"), 0.7, 1e-12);
             EXPECT_NEAR(At(c).x, 5 * std::cos(0.7), 1e-9);
             EXPECT_NEAR(At(c).y, 5 * std::sin(0.7), 1e-9);
         }},
        {"AVariableAngleOnASegmentDrawnTheOtherWayTakesTheDrawnAngle",
         [](Figure& g) {
             // From A to C, the angle at A is on the sides 1, -1.
             const KRGObject a = g.Pinned(0, 0), b = g.Pinned(7, 0), c = g.Point(2.3, 4.4);
             const KRGObject ab = g.Segment(a, b), ac = g.Segment(a, c);
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(5)));
             ASSERT_TRUE(g.f.AddAngle(ab, ac, SymScalar(L"alpha", KRReal(1.1), false), 1, -1, false));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double drawn = std::atan2(4.4, 2.3);
             EXPECT_NEAR(VariableValue(g.f, L"alpha"), drawn, 1e-9);
             EXPECT_NEAR(At(c).x, 5 * std::cos(drawn), 1e-9);
             EXPECT_NEAR(At(c).y, 5 * std::sin(drawn), 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"alpha", 0.7));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(c).x, 5 * std::cos(0.7), 1e-9);
             EXPECT_NEAR(At(c).y, 5 * std::sin(0.7), 1e-9);
         }},
        {"ANewValueOfAVariableDistanceTakesHold",
         [](Figure& g) {
             const KRGObject a = g.Point(0.2, -0.1), b = g.Point(3.7, 1.6);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(L"d", KRReal(4), false)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             // A new constraint's variable takes the distance as drawn.
             EXPECT_NEAR(VariableValue(g.f, L"d"), std::hypot(3.5, 1.7), 1e-9);
             EXPECT_NEAR(Distance(At(a), At(b)), std::hypot(3.5, 1.7), 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"d", 6));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(VariableValue(g.f, L"d"), 6, 1e-12);
             EXPECT_NEAR(Distance(At(a), At(b)), 6, 1e-9);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(a, b)), 6, 1e-9);
         }},
        {"ACircleThroughPointsPlacedByDistancesKeepsThem",
         [](Figure& g) {
             const KRGObject a = g.Pinned(0, 0), b = g.Pinned(7, 0), c = g.Point(4.2, 4.1), o = g.Point(3.4, 0.7);
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(5)));
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(6)));
             const KRGObject circle = g.f.AddCircle(o, a, false);
             ASSERT_TRUE(g.f.AddIncidence(b, circle));
             ASSERT_TRUE(g.f.AddIncidence(c, circle));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(o).x, 3.5, 1e-6);
             EXPECT_NEAR(At(o).y, 0.714435, 1e-6);
             for (const KRGObject& p : {a, b, c})
                 EXPECT_NEAR(Distance(At(o), At(p)), 3.572173, 1e-6) << p->name.AsString();
             const SymScalar radius = g.f.MeasureRadius(circle);
             EXPECT_NEAR(Exact(radius), 3.572173, 1e-6) << Text(radius);
             EXPECT_EQ(VariableCount(radius), 0) << Text(radius);
         }},
        {"AVariableDirectionTakesTheDrawnDirectionAndTurnsTheLineToANewOne",
         [](Figure& g) {
             const KRGObject a = g.Pinned(0, 0), b = g.Point(3.1, 2.4);
             const KRGObject ab = g.Segment(a, b);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(4)));
             ASSERT_TRUE(g.f.AddDirection(ab, SymScalar(L"theta", KRReal(0.7), false), false));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double drawn = std::atan2(2.4, 3.1);
             EXPECT_NEAR(VariableValue(g.f, L"theta"), drawn, 1e-9);
             EXPECT_NEAR(At(b).x, 4 * std::cos(drawn), 1e-9);
             EXPECT_NEAR(At(b).y, 4 * std::sin(drawn), 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"theta", 0.7));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(b).x, 4 * std::cos(0.7), 1e-9);
             EXPECT_NEAR(At(b).y, 4 * std::sin(0.7), 1e-9);
             EXPECT_NEAR(g.f.MeasureDirectionReal(ab, false).value, 0.7, 1e-9);
         }},
        {"ASlopeDirectionTakesTheDrawnSlopeAndTurnsTheLineToANewOne",
         [](Figure& g) {
             const KRGObject a = g.Pinned(0, 0), b = g.Point(3.1, 2.4);
             const KRGObject ab = g.Segment(a, b);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(4)));
             ASSERT_TRUE(g.f.AddDirection(ab, SymScalar(L"m", KRReal(0.5), false), KRReal(0.5)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double drawn = std::atan2(2.4, 3.1);
             EXPECT_NEAR(VariableValue(g.f, L"m"), 2.4 / 3.1, 1e-9);
             EXPECT_NEAR(At(b).x, 4 * std::cos(drawn), 1e-9);
             EXPECT_NEAR(At(b).y, 4 * std::sin(drawn), 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"m", std::tan(0.7)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(b).x, 4 * std::cos(0.7), 1e-9);
             EXPECT_NEAR(At(b).y, 4 * std::sin(0.7), 1e-9);
         }},
        {"ASecondResolveKeepsTheAltitudeInClosedForm",
         [](Figure& g) {
             // Sides of the triangle (0, 0), (6, 0), (2, 3.8), drawn a little off.
             const KRGObject a = g.Point(0.1, -0.2), b = g.Point(6.2, 0.1), c = g.Point(2.2, 3.6);
             const KRGObject h = g.Point(2.3, 0.3);
             const KRGObject ab = g.Segment(a, b);
             const KRGObject ch = g.Segment(c, h);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(6)));
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(std::sqrt(30.44))));
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(std::sqrt(18.44))));
             ASSERT_TRUE(g.f.AddIncidence(h, ab));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(ch, ab));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(c), At(h)), 3.8, 1e-9);
             const SymScalar first = g.f.MeasureDistance(c, h);
             EXPECT_NEAR(Exact(first), 3.8, 1e-9) << Text(first);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(c), At(h)), 3.8, 1e-9);
             const SymScalar second = g.f.MeasureDistance(c, h);
             EXPECT_NEAR(Exact(second), 3.8, 1e-9) << Text(second);
             // Determined by the sides, never a free variable.
             EXPECT_EQ(Text(second), Text(first));
         }},
        {"ALineMeetsAnEllipseOnTheDrawnSide",
         [](Figure& g) {
             const KRGObject f1 = g.Pinned(-3, 0), f2 = g.Pinned(3, 0), on = g.Pinned(2, 2);
             const KRGObject ellipse = g.f.AddCentralConic(f1, f2, on, 0, false);
             const KRGObject line = g.f.AddLine(SymScalar(-1.0), SymScalar(0.0), SymScalar(0.0), false);
             ASSERT_TRUE(g.f.AddPerpendicularBisector(f1, f2, line));
             const KRGObject q = g.Point(0.1165, 2.3712);
             ASSERT_TRUE(g.f.AddIncidence(q, line));
             ASSERT_TRUE(g.f.AddIncidence(q, ellipse));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             // a = (|PF1| + |PF2|) / 2, b = sqrt(a^2 - 9).
             const double a = (std::sqrt(29.0) + std::sqrt(5.0)) / 2;
             EXPECT_NEAR(At(q).x, 0, 1e-9);
             EXPECT_NEAR(At(q).y, std::sqrt(a * a - 9), 1e-9);
         }},
        {"ALineMeetsACircleOnTheDrawnSide",
         [](Figure& g) {
             // The perpendicular bisector of AB drawn facing -x, P drawn above AB.
             const KRGObject a = g.Pinned(0, 0), b = g.Pinned(4, 0);
             g.Segment(a, b);
             const KRGObject line = g.f.AddLine(SymScalar(-1.0), SymScalar(0.0), SymScalar(2.05), false);
             ASSERT_TRUE(g.f.AddPerpendicularBisector(a, b, line));
             const KRGObject p = g.Point(2, 2.5);
             ASSERT_TRUE(g.f.AddIncidence(p, line));
             ASSERT_TRUE(g.f.AddDistance(p, a, SymScalar(3)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(p).x, 2, 1e-9);
             EXPECT_NEAR(At(p).y, std::sqrt(5.0), 1e-9);
         }},
        {"APointOnAParabolaAtAFocalDistanceLiesOnIt",
         [](Figure& g) {
             const KRGObject focus = g.Pinned(0, 1), vertex = g.Pinned(0, 0);
             const KRGObject parabola = g.f.AddParabola(focus, vertex, false);
             const KRGObject q = g.Point(2.87, 1.95);
             ASSERT_TRUE(g.f.AddIncidence(q, parabola));
             ASSERT_TRUE(g.f.AddDistance(q, focus, SymScalar(3)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             // x^2 = 4 y and y + 1 = 3.
             EXPECT_NEAR(At(q).x, std::sqrt(8.0), 1e-9);
             EXPECT_NEAR(At(q).y, 2, 1e-9);
             SymScalar x, y;
             g.f.MeasureCoordinates(q, x, y);
             EXPECT_EQ(VariableCount(x), 0) << Text(x);
             EXPECT_EQ(VariableCount(y), 0) << Text(y);
         }},
        {"APointOnAParabolaAtAVariableFocalDistanceLiesOnIt",
         [](Figure& g) {
             const KRGObject focus = g.Pinned(0, 1), vertex = g.Pinned(0, 0);
             const KRGObject parabola = g.f.AddParabola(focus, vertex, false);
             const KRGObject q = g.Point(2.87, 1.95);
             ASSERT_TRUE(g.f.AddIncidence(q, parabola));
             ASSERT_TRUE(g.f.AddDistance(q, focus, SymScalar(L"s", KRReal(3), false)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             // s takes the drawn |QF|; then x^2 = 4 y and y + 1 = s.
             const double s = std::hypot(2.87, 0.95);
             EXPECT_NEAR(VariableValue(g.f, L"s"), s, 1e-9);
             EXPECT_NEAR(At(q).x, std::sqrt(4 * (s - 1)), 1e-9);
             EXPECT_NEAR(At(q).y, s - 1, 1e-9);
             ASSERT_TRUE(SetVariable(g.f, L"s", 3));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(q).x, std::sqrt(8.0), 1e-9);
             EXPECT_NEAR(At(q).y, 2, 1e-9);
         }},
        {"APerimeterAndAnArcLengthAreOfTheSolvedFigure",
         [](Figure& g) {
             const KRGObject a = g.Point(0.1, -0.2), b = g.Point(3.7, 0.3);
             const KRGObject c = g.Point(4.4, 3.6), d = g.Point(-0.3, 4.2);
             const KRGObject ab = g.Segment(a, b), bc = g.Segment(b, c), cd = g.Segment(c, d);
             g.Segment(d, a);
             for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}})
                 ASSERT_TRUE(g.f.AddDistance(p, q, SymScalar(4)));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(ab, bc));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(bc, cd));
             bool added = false;
             const KRGObject square = g.f.AddPolygonFromPoints({a, b, c, d}, added);
             ASSERT_TRUE(added);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(d), At(a)), 4, 1e-9);
             EXPECT_NEAR(g.f.MeasurePerimeterReal(square).value, 16, 1e-9);
             EXPECT_NEAR(g.f.MeasureAreaReal(square).value, 16, 1e-9);

             // An arc whose end is placed by the resolve: its numeric length is its exact one.
             const KRGObject o = g.Pinned(0, 0), s = g.Pinned(3, 0), e = g.Point(0.4, 2.6);
             const KRGObject circle = g.f.AddCircle(o, s, false);
             ASSERT_TRUE(g.f.AddIncidence(e, circle));
             ASSERT_TRUE(g.f.AddDirection(g.Segment(o, e), SymScalar(kPi / 2), false));
             const KRGObject arc = g.f.AddArc(circle, added);
             ASSERT_TRUE(added);
             ASSERT_TRUE(g.f.AddCurveApproximationPoint(s, arc, 0));
             ASSERT_TRUE(g.f.AddCurveApproximationPoint(e, arc, 1));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(g.f.MeasureArcDistanceReal(arc).value, Exact(g.f.MeasureArcDistance(arc)), 1e-9);
         }},
        {"AnArcBetweenTwoPointsOfACircleHasTheirTurnTimesTheRadius",
         [](Figure& g) {
             // A quarter of the circle of radius 3 about the origin, counter-clockwise from
             // (3, 0) to (0, 3), its end drawn off and placed by the resolve.
             const KRGObject o = g.Pinned(0, 0), s = g.Pinned(3, 0), e = g.Point(0.4, 2.6);
             const KRGObject circle = g.f.AddCircle(o, s, false);
             ASSERT_TRUE(g.f.AddIncidence(e, circle));
             ASSERT_TRUE(g.f.AddDirection(g.Segment(o, e), SymScalar(kPi / 2), false));
             bool added = false;
             const KRGObject arc = g.f.AddArc(circle, added);
             ASSERT_TRUE(added);
             ASSERT_TRUE(g.f.AddCurveApproximationPoint(s, arc, 0));
             ASSERT_TRUE(g.f.AddCurveApproximationPoint(e, arc, 1));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(e).x, 0, 1e-9);
             EXPECT_NEAR(At(e).y, 3, 1e-9);
             const SymScalar length = g.f.MeasureArcDistance(arc);
             EXPECT_NEAR(Exact(length), 1.5 * kPi, 1e-9) << Text(length);
             EXPECT_NEAR(g.f.MeasureArcDistanceReal(arc).value, 1.5 * kPi, 1e-9);
         }},
        {"ACircleAboutPinnedPointsHasNoFreeRadius",
         [](Figure& g) {
             const KRGObject a = g.Point(0.1, 0.2), b = g.Point(2.9, 4.2);
             ASSERT_TRUE(g.f.AddCoordinates(a, SymScalar(0), SymScalar(0)));
             ASSERT_TRUE(g.f.AddCoordinates(b, SymScalar(3), SymScalar(4)));
             const KRGObject circle = g.f.AddCircle(a, b, false);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             for (const SymScalar& radius : {g.f.MeasureRadius(circle), g.f.MeasureDistance(a, b)})
             {
                 EXPECT_NEAR(Exact(radius), 5, 1e-9) << Text(radius);
                 EXPECT_EQ(VariableCount(radius), 0) << Text(radius);
             }
         }},
        {"APointOnACircleAtAParameterMeasuresItsTrueDistance",
         [](Figure& g) {
             const KRGObject o = g.Point(0.1, 0), r = g.Point(1.9, 0.1), a = g.Point(5, 1), p = g.Point(0, 2.1);
             ASSERT_TRUE(g.f.AddDistance(o, r, SymScalar(2)));
             const KRGObject circle = g.f.AddCircle(o, r, false);
             ASSERT_TRUE(g.f.AddPointProportional(p, circle, SymScalar(1.5)));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(o), At(p)), 2, 1e-9);
             const double truth = Distance(At(a), At(p));
             EXPECT_NEAR(g.f.MeasureDistanceReal(a, p).value, truth, 1e-9);
             const SymScalar distance = g.f.MeasureDistance(a, p);
             EXPECT_NEAR(Exact(distance), truth, 1e-9) << Text(distance);
         }},
        {"ACurveEquationAfterAMeasurementIsInTheFiguresOwnFrame",
         [](Figure& g) {
             // A measurement writes its answer with the figure's first point at the origin; a
             // curve's equations asked afterwards still give the curve where it is.
             const KRGObject o = g.Point(1.5, -0.5), r = g.Point(3.5, 1), a = g.Point(-2, 3);
             const KRGObject circle = g.f.AddCircle(o, r, false);
             const KRGObject ar = g.Segment(a, r);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double radius = Distance(At(o), At(r));
             for (int pass = 0; pass < 2; ++pass)
             {
                 SCOPED_TRACE(pass == 0 ? "before a measurement" : "after a measurement");
                 SymScalar x, y;
                 ASSERT_TRUE(g.f.CurveEquation(circle, x, y, true));
                 EXPECT_NEAR(Exact(x.Substitute(Var(L"t"), SymScalar(0.0), IntermediateVariables::Rewrite)),
                             At(o).x + radius, 1e-9) << Text(x);
                 EXPECT_NEAR(Exact(y.Substitute(Var(L"t"), SymScalar(0.0), IntermediateVariables::Rewrite)), At(o).y,
                             1e-9) << Text(y);
                 ASSERT_TRUE(g.f.CurveEquation(ar, x, y, true));
                 EXPECT_NEAR(Exact(x.Substitute(Var(L"t"), SymScalar(0.0), IntermediateVariables::Rewrite)), At(a).x,
                             1e-9) << Text(x);
                 SymScalar equation;
                 ASSERT_TRUE(g.f.ImplicitCurveEquation(circle, equation, 0, true));
                 // Zero at the rim point.
                 SymScalar atRim = equation.Substitute(Var(L"X"), SymScalar(At(r).x), IntermediateVariables::Rewrite)
                                       .Substitute(Var(L"Y"), SymScalar(At(r).y), IntermediateVariables::Rewrite);
                 EXPECT_NEAR(Exact(Evaluated(atRim)), 0, 1e-9) << Text(equation);
                 EXPECT_NEAR(Exact(g.f.MeasureDistance(a, o)), Distance(At(a), At(o)), 1e-9);
             }
         }},
        {"AMidpointDrawnAwayMovesAndItsFreeEndsStay",
         [](Figure& g) {
             const KRGObject a = g.Point(1, 1), b = g.Point(5, 3), m = g.Point(2, 4);
             ASSERT_TRUE(g.f.AddMidpoint(a, b, m));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(At(a).x, 1, 1e-12);
             EXPECT_NEAR(At(a).y, 1, 1e-12);
             EXPECT_NEAR(At(b).x, 5, 1e-12);
             EXPECT_NEAR(At(b).y, 3, 1e-12);
             EXPECT_NEAR(At(m).x, 3, 1e-9);
             EXPECT_NEAR(At(m).y, 2, 1e-9);
         }},
        // The textbook figures below: worked answers from solver_reproduction_reference.py.
        {"TheIncircleFromThreeSidesTouchesAtTheFootOfItsRadius",
         [](Figure& g) {
             for (const bool variables : {false, true})
             {
                 SCOPED_TRACE(variables ? "sides by variables" : "sides by numbers");
                 Figure h;
                 const Incircle t = DrawIncircle(h, {{{-0.07, 0.01}, {7.07, 0.08}, {4.19, 4.17}}}, {3.86, 1.64},
                                                 {4.00, 0.14}, {5, 6, 7}, variables);
                 if (variables)
                 {
                     // The variables take the drawn sides; the user then gives 5, 6, 7.
                     ASSERT_EQ(h.f.ResolveConstraints(), 0);
                     for (const auto& [name, value] : {std::pair{L"a", 5.0}, std::pair{L"b", 6.0}, std::pair{L"c", 7.0}})
                         ASSERT_TRUE(SetVariable(h.f, name, value));
                 }
                 ASSERT_EQ(h.f.ResolveConstraints(), 0);
                 EXPECT_NEAR(Distance(At(t.i), At(t.t)), 1.632993, 1e-6);
                 EXPECT_NEAR(Distance(At(t.a), At(t.t)), 4, 1e-9);
                 EXPECT_NEAR(Exact(h.f.MeasureRadius(t.circle)), 1.632993, 1e-6);
                 EXPECT_NEAR(Exact(h.f.MeasureDistance(t.a, t.t)), 4, 1e-9);
                 for (const KRGObject& side : {t.bc, t.ca})
                     EXPECT_NEAR(OffLine(side, At(t.i)), 1.632993, 1e-6);
                 // Inside the triangle, on the side of AB that C is on.
                 EXPECT_GT(Turn(At(t.a), At(t.b), At(t.i)) * Turn(At(t.a), At(t.b), At(t.c)), 0);
                 if (variables)
                 {
                     // The right triangle a, b = 3, 4 with |AB| = 5: r = 1.
                     ASSERT_TRUE(SetVariable(h.f, L"a", 3));
                     ASSERT_TRUE(SetVariable(h.f, L"b", 4));
                     ASSERT_TRUE(SetVariable(h.f, L"c", 5));
                     ASSERT_EQ(h.f.ResolveConstraints(), 0);
                     EXPECT_NEAR(Exact(h.f.MeasureRadius(t.circle)), 1, 1e-9);
                     EXPECT_NEAR(Distance(At(t.a), At(t.t)), 3, 1e-9);
                 }
             }
             (void)g;
         }},
        {"TheIncircleAndTheCircumcircleOfOneTriangle",
         [](Figure& g) {
             const Incircle t = DrawIncircle(g, {{{-0.07, 0.01}, {7.07, 0.08}, {4.19, 4.17}}}, {3.86, 1.64}, {4.00, 0.14},
                                             {5, 6, 7}, false);
             const KRGObject o = g.Point(3.45, 0.75);
             const KRGObject around = g.f.AddCircle(o, t.a, false);
             ASSERT_TRUE(g.f.AddIncidence(t.b, around));
             ASSERT_TRUE(g.f.AddIncidence(t.c, around));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(o), At(t.i)), 1.045825, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(o, t.i)), 1.045825, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(around)), 3.572173, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(t.circle)), 1.632993, 1e-6);
         }},
        {"TheRightTrianglesIncircleAndCircumcircle",
         [](Figure& g) {
             // A right angle at C in place of |AB|: a, b = 3, 4.
             const KRGObject a = g.Point(0.05, -0.04), b = g.Point(5.02, 0.06), c = g.Point(3.15, 2.45);
             const KRGObject ab = g.Segment(a, b), bc = g.Segment(b, c), ca = g.Segment(c, a);
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(3)));
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(4)));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(bc, ca));
             const KRGObject i = g.Point(3.0, 1.05), t = g.Point(3.05, 0.1);
             const KRGObject circle = g.f.AddCircle(i, t, false);
             ASSERT_TRUE(g.f.AddIncidence(t, ab));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(g.Segment(i, t), ab));
             ASSERT_TRUE(g.f.AddTangency(circle, bc));
             ASSERT_TRUE(g.f.AddTangency(circle, ca));
             const KRGObject o = g.Point(2.45, 0.1);
             const KRGObject around = g.f.AddCircle(o, a, false);
             ASSERT_TRUE(g.f.AddIncidence(b, around));
             ASSERT_TRUE(g.f.AddIncidence(c, around));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(around)), 2.5, 1e-9);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(circle)), 1, 1e-9);
             EXPECT_NEAR(Distance(At(i), At(t)), 1, 1e-9);
         }},
        {"TheExcircleBeyondASideWhenDrawnThere",
         [](Figure& g) {
             // The same statements with the circle drawn beyond AB: r = area / (s - c).
             const Incircle t = DrawIncircle(g, {{{-0.07, 0.01}, {7.07, 0.08}, {4.19, 4.17}}}, {2.95, -7.3},
                                             {3.0, 0.1}, {5, 6, 7}, false);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(t.i), At(t.t)), 7.348469, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(t.circle)), 7.348469, 1e-6);
             EXPECT_NEAR(Distance(At(t.a), At(t.t)), 3, 1e-9);
             EXPECT_LT(Turn(At(t.a), At(t.b), At(t.i)) * Turn(At(t.a), At(t.b), At(t.c)), 0);
         }},
        {"AnIsoscelesTrapezoidFromItsBasesAndLegs",
         [](Figure& g) {
             const KRGObject a = g.Point(-0.17, -0.02), b = g.Point(9.96, -0.10), c = g.Point(7.88, 4.55),
                             d = g.Point(2.00, 4.72);
             const KRGObject ab = g.Segment(a, b), cd = g.Segment(c, d), da = g.Segment(d, a);
             g.Segment(b, c);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(10)));
             ASSERT_TRUE(g.f.AddDistance(c, d, SymScalar(6)));
             ASSERT_TRUE(g.f.AddDistance(d, a, SymScalar(5)));
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(5)));
             ASSERT_TRUE(g.f.AddParallel(ab, cd));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(OffLine(ab, At(c)), 4.582576, 1e-6);
             EXPECT_NEAR(OffLine(ab, At(d)), 4.582576, 1e-6);
             EXPECT_NEAR(Distance(At(a), At(c)), 9.219544, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(a, c)), 9.219544, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(c, ab)), 4.582576, 1e-6);
             EXPECT_NEAR(AngleAt(At(a), At(d), At(b)), 1.159279, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureAngle(ab, da, 1, 1)), 1.159279, 1e-6);
         }},
        {"ATrapezoidFromItsFourSides",
         [](Figure& g) {
             const KRGObject a = g.Point(-0.1, 0.05), b = g.Point(10.1, -0.1), c = g.Point(7.2, 4.6),
                             d = g.Point(3.1, 4.4);
             const KRGObject ab = g.Segment(a, b), cd = g.Segment(c, d);
             g.Segment(b, c);
             g.Segment(d, a);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(10)));
             ASSERT_TRUE(g.f.AddDistance(c, d, SymScalar(4)));
             ASSERT_TRUE(g.f.AddDistance(d, a, SymScalar(5)));
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(6)));
             ASSERT_TRUE(g.f.AddParallel(ab, cd));
             bool added = false;
             const KRGObject polygon = g.f.AddPolygonFromPoints({a, b, c, d}, added);
             ASSERT_TRUE(added);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(OffLine(ab, At(c)), 4.545297, 1e-6);
             EXPECT_NEAR(OffLine(ab, At(d)), 4.545297, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(d, ab)), 4.545297, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureArea(polygon)), 31.817077, 1e-6);
             EXPECT_NEAR(g.f.MeasureAreaReal(polygon).value, 31.817077, 1e-6);
         }},
        {"ACyclicQuadrilateralFromItsFourSides",
         [](Figure& g) {
             const KRGObject a = g.Point(-2.2, -3.3), b = g.Point(1.6, -3.6), c = g.Point(3.9, 0.9),
                             d = g.Point(-2.7, 2.9), o = g.Point(0.1, 0.0);
             g.Segment(a, b);
             g.Segment(b, c);
             g.Segment(c, d);
             g.Segment(d, a);
             for (const auto& [p, q, length] : {std::tuple{a, b, 4.0}, std::tuple{b, c, 5.0}, std::tuple{c, d, 6.0},
                                                std::tuple{d, a, 7.0}})
                 ASSERT_TRUE(g.f.AddDistance(p, q, SymScalar(length)));
             const KRGObject circle = g.f.AddCircle(o, a, false);
             for (const KRGObject& p : {b, c, d})
                 ASSERT_TRUE(g.f.AddIncidence(p, circle));
             bool added = false;
             const KRGObject polygon = g.f.AddPolygonFromPoints({a, b, c, d}, added);
             ASSERT_TRUE(added);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             for (const KRGObject& p : {a, b, c, d})
                 EXPECT_NEAR(Distance(At(o), At(p)), 3.973161, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureRadius(circle)), 3.973161, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(a, c)), 7.429236, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(b, d)), 7.941597, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureArea(polygon)), 28.982753, 1e-6);
         }},
        {"ACircleTouchingTwoLinesThroughAPointTakesTheDrawnOfItsTwo",
         [](Figure& g) {
             for (const auto& [centre, radius, x] : {std::tuple{XY{1.92, 1.08}, 1.060498, 1.941229},
                                                     std::tuple{XY{5.0, 2.9}, 2.814210, 5.151376}})
             {
                 SCOPED_TRACE(radius);
                 Figure h;
                 const KRGObject v = h.Pinned(0, 0), e1 = h.Pinned(6, 0), e2 = h.Point(0.55, 0.83);
                 const KRGObject ve1 = h.Segment(v, e1), ve2 = h.Segment(v, e2);
                 ASSERT_TRUE(h.f.AddDistance(v, e2, SymScalar(1)));
                 ASSERT_TRUE(h.f.AddAngle(ve1, ve2, SymScalar(1), 1, -1, false));
                 const KRGObject p = h.Pinned(3, 1);
                 const KRGObject c = h.Point(centre.x, centre.y), t = h.Point(centre.x + 0.05, 0.1);
                 const KRGObject circle = h.f.AddCircle(c, t, false);
                 ASSERT_TRUE(h.f.AddIncidence(t, ve1));
                 ASSERT_TRUE(h.f.AddPerpendicularConstraint(h.Segment(c, t), ve1));
                 ASSERT_TRUE(h.f.AddTangency(circle, ve2));
                 ASSERT_TRUE(h.f.AddIncidence(p, circle));
                 ASSERT_EQ(h.f.ResolveConstraints(), 0);
                 EXPECT_NEAR(At(c).x, x, 1e-6);
                 EXPECT_NEAR(At(c).y, radius, 1e-6);
                 EXPECT_NEAR(Exact(h.f.MeasureRadius(circle)), radius, 1e-6);
                 EXPECT_NEAR(OffLine(ve2, At(c)), radius, 1e-6);
             }
             (void)g;
         }},
        {"TwoCirclesRestingOnOneLineTouchEachOther",
         [](Figure& g) {
             const KRGObject a = g.Pinned(0, 0), b = g.Pinned(10, 0);
             const KRGObject ab = g.Segment(a, b);
             const KRGObject o1 = g.Point(3, 2.1), t1 = g.Point(3.05, 0.1), o2 = g.Point(7.8, 2.9), t2 = g.Point(7.9, -0.1);
             const KRGObject first = g.f.AddCircle(o1, t1, false), second = g.f.AddCircle(o2, t2, false);
             ASSERT_TRUE(g.f.AddIncidence(t1, ab));
             ASSERT_TRUE(g.f.AddIncidence(t2, ab));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(g.Segment(o1, t1), ab));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(g.Segment(o2, t2), ab));
             ASSERT_TRUE(g.f.AddRadius(first, SymScalar(2)));
             ASSERT_TRUE(g.f.AddRadius(second, SymScalar(3)));
             ASSERT_TRUE(g.f.AddTangency(first, second));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(t1), At(t2)), 4.898979, 1e-6);
             EXPECT_NEAR(Distance(At(o1), At(o2)), 5, 1e-9);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(t1, t2)), 4.898979, 1e-6);
             EXPECT_NEAR(Exact(g.f.MeasureDistance(o1, o2)), 5, 1e-9);
             EXPECT_GT(At(o1).y, 0);
             EXPECT_GT(At(o2).y, 0);
         }},
        {"ABisectorDrawnEitherWayHalvesItsAngle",
         [](Figure& g) {
             for (const double way : {1.0, -1.0})
             {
                 SCOPED_TRACE(way);
                 Figure h;
                 const KRGObject a = h.Point(0.05, -0.02), b = h.Point(7.1, 0.1), c = h.Point(2.3, 4.4);
                 const KRGObject ab = h.Segment(a, b), bc = h.Segment(b, c), ca = h.Segment(c, a);
                 ASSERT_TRUE(h.f.AddDistance(a, b, SymScalar(7)));
                 ASSERT_TRUE(h.f.AddDistance(c, a, SymScalar(5)));
                 ASSERT_TRUE(h.f.AddAngle(ab, ca, SymScalar(1.1), 1, 1, false));
                 const KRGObject lb = h.f.AddLine(SymScalar(way * std::sin(0.55)), SymScalar(-way * std::cos(0.55)),
                                                  SymScalar(0.0), false);
                 ASSERT_TRUE(h.f.AddAngleBisector(ab, ca, lb, 1, 1));
                 const KRGObject d = h.Point(3.9, 2.3);
                 ASSERT_TRUE(h.f.AddIncidence(d, lb));
                 ASSERT_TRUE(h.f.AddIncidence(d, bc));
                 ASSERT_EQ(h.f.ResolveConstraints(), 0);
                 EXPECT_NEAR(AngleAt(At(a), At(d), At(c)), 0.55, 1e-9);
                 EXPECT_NEAR(h.f.MeasureAngleReal(lb, ca, 1, 1).value, 0.55, 1e-9);
                 EXPECT_NEAR(Exact(h.f.MeasureAngle(lb, ca, 1, 1)), 0.55, 1e-9);
             }
             (void)g;
         }},
        {"ARefusedResolveLeavesEveryVariableAndPointAsItWas",
         [](Figure& g) {
             // Three sides and an angle the sides do not have: no figure near the drawn one.
             const KRGObject a = g.Point(0.1, -0.05), b = g.Point(7.07, 0.08), c = g.Point(4.19, 4.17);
             const KRGObject ab = g.Segment(a, b), ca = g.Segment(c, a);
             g.Segment(b, c);
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(L"a", KRReal(5), false)));
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(L"b", KRReal(6), false)));
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(L"c", KRReal(7), false)));
             ASSERT_TRUE(g.f.AddAngle(ab, ca, SymScalar(1.3), 1, 1, false));
             const std::vector<XY> drawn = {At(a), At(b), At(c)};
             const auto unchanged = [&](double va, double vb, double vc) {
                 EXPECT_NEAR(VariableValue(g.f, L"a"), va, 1e-12);
                 EXPECT_NEAR(VariableValue(g.f, L"b"), vb, 1e-12);
                 EXPECT_NEAR(VariableValue(g.f, L"c"), vc, 1e-12);
                 for (std::size_t i = 0; i < drawn.size(); ++i)
                 {
                     EXPECT_EQ(At(std::vector{a, b, c}[i]).x, drawn[i].x) << i;
                     EXPECT_EQ(At(std::vector{a, b, c}[i]).y, drawn[i].y) << i;
                 }
             };
             // The values typed with the constraints, not the lengths as drawn.
             ASSERT_EQ(g.f.ResolveConstraints(), 1);
             unchanged(5, 6, 7);
             ASSERT_EQ(g.f.ResolveConstraints(), 1);
             unchanged(5, 6, 7);
             // A value set afterwards stays too.
             ASSERT_TRUE(SetVariable(g.f, L"b", 6.5));
             unchanged(5, 6.5, 7);
             ASSERT_EQ(g.f.ResolveConstraints(), 1);
             unchanged(5, 6.5, 7);
         }},
        {"MutuallyTouchingCirclesKeepTheirClosedFormAcrossRadii",
         [](Figure& g) {
             // Radii 2, 3, 4 by variables: the centres' triangle has sides 5, 7 and 6.
             const std::array<XY, 3> drawn = {XY{0.04, -0.03}, XY{5.06, 0.05}, XY{1.17, 5.92}};
             const std::array<const wchar_t*, 3> names = {L"r1", L"r2", L"r3"};
             const std::array<double, 3> radii = {2, 3, 4};
             std::array<KRGObject, 3> centres, circles;
             for (std::size_t k = 0; k < 3; ++k)
             {
                 centres[k] = g.Point(drawn[k].x, drawn[k].y);
                 const double at = 4.0 + static_cast<double>(k);
                 const KRGObject rim =
                     g.Point(drawn[k].x + radii[k] * std::cos(at), drawn[k].y + radii[k] * std::sin(at));
                 circles[k] = g.f.AddCircle(centres[k], rim, false);
                 ASSERT_TRUE(g.f.AddRadius(circles[k], SymScalar(names[k], KRReal(radii[k]), false)));
             }
             for (std::size_t k = 0; k < 3; ++k)
                 ASSERT_TRUE(g.f.AddTangency(circles[k], circles[(k + 1) % 3]));
             const KRGObject o1o2 = g.Segment(centres[0], centres[1]), o3o1 = g.Segment(centres[2], centres[0]);
             bool added = false;
             const KRGObject triangle = g.f.AddPolygonFromPoints({centres[0], centres[1], centres[2]}, added);
             ASSERT_TRUE(added);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const SymScalar distance = g.f.MeasureDistance(centres[0], centres[2]);
             const SymScalar area = g.f.MeasureArea(triangle);
             const SymScalar angle = g.f.MeasureAngle(o1o2, o3o1, 1, 1);
             // The first resolve's closed forms, evaluated at other radii, give that figure's
             // answers (solver_reproduction_reference.py): no free parameter of the drawing
             // stays in them.
             struct Sample
             {
                 std::array<double, 3> radii;
                 double distance, area, angle;
             };
             for (const Sample& at : {Sample{{2, 3, 4}, 6, 14.696938456699, 1.369438406005},
                                      Sample{{2.5, 3.5, 1.5}, 4, 9.921567416492, 0.973389910150},
                                      Sample{{3, 2, 5}, 8, 17.320508075689, 1.047197551197}})
             {
                 const auto there = [&](SymScalar s) {
                     for (std::size_t k = 0; k < 3; ++k)
                         s = s.Substitute(Var(names[k]), SymScalar(at.radii[k]), IntermediateVariables::Rewrite);
                     return Exact(s);
                 };
                 SCOPED_TRACE(testing::Message() << at.radii[0] << " " << at.radii[1] << " " << at.radii[2]);
                 EXPECT_NEAR(there(distance), at.distance, 1e-9) << Text(distance);
                 EXPECT_NEAR(there(area), at.area, 1e-9) << Text(area);
                 EXPECT_NEAR(there(angle), at.angle, 1e-9) << Text(angle);
             }
         }},
        {"ResolvingAgainLeavesAPerpendicularBisectorFigureBitForBit",
         [](Figure& g) {
             // Once solved, a figure is a fixed point of the resolve: nothing moves, not even in
             // its last digits, however often it is resolved.
             const KRGObject a = g.Point(0.013, -0.021), b = g.Point(4.371, 0.118), p = g.Point(2.29, 3.07);
             g.Segment(a, b);
             g.Segment(p, a);
             g.Segment(p, b);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(4.3)));
             ASSERT_TRUE(g.f.AddDistance(p, a, SymScalar(3.7)));
             const KRGObject line = g.f.AddLine(SymScalar(0.9987), SymScalar(-0.0342), SymScalar(-2.21), false);
             ASSERT_TRUE(g.f.AddPerpendicularBisector(a, b, line));
             ASSERT_TRUE(g.f.AddIncidence(p, line));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const auto state = [&] {
                 const s_line l = line->line();
                 return std::vector<double>{At(a).x, At(a).y, At(b).x, At(b).y, At(p).x, At(p).y,
                                            l.normal.x.value, l.normal.y.value, l.c.value};
             };
             EXPECT_NEAR(Distance(At(a), At(b)), 4.3, 1e-9);
             EXPECT_NEAR(Distance(At(p), At(a)), 3.7, 1e-9);
             EXPECT_NEAR(Distance(At(p), At(b)), 3.7, 1e-9);
             EXPECT_NEAR(OffLine(line, At(p)), 0, 1e-9);
             const std::vector<double> first = state();
             for (int round = 0; round < 4; ++round)
             {
                 ASSERT_EQ(g.f.ResolveConstraints(), 0);
                 const std::vector<double> now = state();
                 for (std::size_t i = 0; i < first.size(); ++i)
                     EXPECT_EQ(now[i], first[i]) << "round " << round << ", value " << i;
             }
         }},
        {"ACongruenceOfTwoSegmentsOfAThirteenPointChainSolves",
         [](Figure& g) {
             std::vector<KRGObject> points;
             for (int i = 0; i < 13; ++i)
                 points.push_back(g.Point(1.7 * i + 0.31 * std::sin(1.3 * i), 2.9 * std::cos(0.7 * i) + 0.11 * i));
             std::vector<KRGObject> segments;
             for (int i = 0; i + 1 < 13; ++i)
                 segments.push_back(g.Segment(points[i], points[i + 1]));
             ASSERT_TRUE(g.f.AddCongruence(segments[2], segments[7]));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(points[2]), At(points[3])), Distance(At(points[7]), At(points[8])), 1e-9);
         }},
        {"ACongruenceOfTwoFreeSegmentsSolvesBesideOtherConstrainedFigures",
         [](Figure& g) {
             // Thirteen points: a triangle from its sides, a circle of given radius, a
             // rectangle from its right angles and two free segments made congruent.
             const KRGObject a = g.Point(0, 0), b = g.Point(5.1, 0.1), c = g.Point(2, 3.9);
             g.Segment(a, b);
             g.Segment(b, c);
             g.Segment(c, a);
             ASSERT_TRUE(g.f.AddDistance(a, b, SymScalar(5)));
             ASSERT_TRUE(g.f.AddDistance(b, c, SymScalar(4.5)));
             ASSERT_TRUE(g.f.AddDistance(c, a, SymScalar(4)));
             const KRGObject o = g.Point(8, 8), r = g.Point(9.9, 8.2);
             const KRGObject circle = g.f.AddCircle(o, r, false);
             ASSERT_TRUE(g.f.AddRadius(circle, SymScalar(2)));
             const KRGObject p = g.Point(10, 1), q = g.Point(13, 1.2), u = g.Point(13.1, 3), v = g.Point(10.1, 3.1);
             const KRGObject pq = g.Segment(p, q), qu = g.Segment(q, u), uv = g.Segment(u, v), vp = g.Segment(v, p);
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(pq, qu));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(qu, uv));
             ASSERT_TRUE(g.f.AddPerpendicularConstraint(uv, vp));
             const KRGObject e1 = g.Point(-5, -5), e2 = g.Point(-2, -4), f1 = g.Point(-6, 2), f2 = g.Point(-4.2, 4.4);
             const KRGObject e = g.Segment(e1, e2), f = g.Segment(f1, f2);
             ASSERT_TRUE(g.f.AddCongruence(e, f));
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             EXPECT_NEAR(Distance(At(e1), At(e2)), Distance(At(f1), At(f2)), 1e-9);
         }},
        {"BothTangentsFromAPointKeepTheirTouchPointsDrawnSloppily",
         [](Figure&) {
             // Radius 3, |OP| = 5: the touch points are 4 from P, 4.8 apart, and the kite
             // O T1 P T2 has area 12. T1 is drawn above the centre line, T2 below, each line
             // and touch point well off.
             struct Drawing
             {
                 XY o, r, p, q1, t1, q2, t2;
             };
             for (const Drawing& d : {Drawing{{-0.13, 0.03}, {-2.9, 0.4}, {4.91, 0.12}, {0.2, 4.1}, {1.5, 2.8},
                                              {-0.3, -3.6}, {2.2, -2.1}},
                                      Drawing{{-0.13, 0.03}, {0.1, 3.1}, {5.2, -0.2}, {-1.0, 3.3}, {2.1, 2.2},
                                              {0.8, -4.2}, {1.4, -2.7}},
                                      Drawing{{-0.13, 0.03}, {2.8, -1.0}, {4.7, 0.4}, {1.0, 4.6}, {1.2, 2.9},
                                              {-1.2, -2.9}, {2.4, -1.6}}})
             {
                 for (const bool lines : {false, true})
                 {
                     Figure h;
                     const KRGObject o = h.Point(d.o.x, d.o.y), r = h.Point(d.r.x, d.r.y), p = h.Point(d.p.x, d.p.y);
                     const KRGObject circle = h.f.AddCircle(o, r, false);
                     ASSERT_TRUE(h.f.AddRadius(circle, SymScalar(3)));
                     ASSERT_TRUE(h.f.AddDistance(o, p, SymScalar(5)));
                     std::array<KRGObject, 2> touch;
                     const std::array<std::pair<XY, XY>, 2> drawn = {std::pair{d.q1, d.t1}, std::pair{d.q2, d.t2}};
                     for (std::size_t k = 0; k < 2; ++k)
                     {
                         const KRGObject line = lines ? LineThrough(h, d.p, drawn[k].first)
                                                      : h.Segment(p, h.Point(drawn[k].first.x, drawn[k].first.y));
                         if (lines)
                         {
                             ASSERT_TRUE(h.f.AddIncidence(p, line));
                         }
                         ASSERT_TRUE(h.f.AddTangency(line, circle));
                         touch[k] = h.Point(drawn[k].second.x, drawn[k].second.y);
                         ASSERT_TRUE(h.f.AddIncidence(touch[k], line));
                         ASSERT_TRUE(h.f.AddPerpendicularConstraint(h.Segment(o, touch[k]), line));
                     }
                     bool added = false;
                     const KRGObject kite = h.f.AddPolygonFromPoints({o, touch[0], p, touch[1]}, added);
                     ASSERT_TRUE(added);
                     SCOPED_TRACE(testing::Message() << "P drawn at " << d.p.x << " " << d.p.y
                                                     << (lines ? ", infinite lines" : ", segments"));
                     ASSERT_EQ(h.f.ResolveConstraints(), 0);
                     EXPECT_NEAR(Distance(At(p), At(touch[0])), 4, 1e-9);
                     EXPECT_NEAR(Distance(At(p), At(touch[1])), 4, 1e-9);
                     EXPECT_NEAR(Distance(At(touch[0]), At(touch[1])), 4.8, 1e-9);
                     EXPECT_NEAR(h.f.MeasureAreaReal(kite).value, 12, 1e-9);
                     EXPECT_NEAR(Exact(h.f.MeasureArea(kite)), 12, 1e-9);
                     // Each touch point on the side of OP it was drawn on.
                     EXPECT_GT(Turn(At(o), At(p), At(touch[0])), 0);
                     EXPECT_LT(Turn(At(o), At(p), At(touch[1])), 0);
                 }
                 // Either tangent alone keeps its touch point on its drawn side too.
                 for (std::size_t k = 0; k < 2; ++k)
                 {
                     Figure h;
                     const KRGObject o = h.Point(d.o.x, d.o.y), r = h.Point(d.r.x, d.r.y), p = h.Point(d.p.x, d.p.y);
                     const KRGObject circle = h.f.AddCircle(o, r, false);
                     ASSERT_TRUE(h.f.AddRadius(circle, SymScalar(3)));
                     ASSERT_TRUE(h.f.AddDistance(o, p, SymScalar(5)));
                     const XY q = k == 0 ? d.q1 : d.q2, t = k == 0 ? d.t1 : d.t2;
                     const KRGObject line = h.Segment(p, h.Point(q.x, q.y));
                     ASSERT_TRUE(h.f.AddTangency(line, circle));
                     const KRGObject touch = h.Point(t.x, t.y);
                     ASSERT_TRUE(h.f.AddIncidence(touch, line));
                     ASSERT_TRUE(h.f.AddPerpendicularConstraint(h.Segment(o, touch), line));
                     SCOPED_TRACE(testing::Message() << "P drawn at " << d.p.x << " " << d.p.y << ", tangent " << k
                                                     << " alone");
                     ASSERT_EQ(h.f.ResolveConstraints(), 0);
                     EXPECT_NEAR(Distance(At(p), At(touch)), 4, 1e-9);
                     EXPECT_NEAR(Distance(At(o), At(touch)), 3, 1e-9);
                     EXPECT_GT(Turn(At(o), At(p), At(touch)) * (k == 0 ? 1 : -1), 0);
                 }
             }
         }},
        {"ALocusFollowsItsDriverRoundAFreeCircle",
         [](Figure& g) {
              // The midpoint of a fixed point and a point driven round a circle traces the circle
             // about the midpoint of the fixed point and the centre, of half the radius.
             const KRGObject o = g.Point(0.1, 0), r = g.Point(2, 0.1), a = g.Point(5, 1), p = g.Point(0, 2.1);
             const KRGObject circle = g.f.AddCircle(o, r, false);
             ASSERT_TRUE(g.f.AddPointProportional(p, circle, SymScalar(L"s", KRReal(1.5), false)));
             const KRGObject m = g.Point(2.5, 1.5);
             ASSERT_TRUE(g.f.AddMidpoint(a, p, m));
             KRReal start(0.0), end(2 * kPi);
             const KRGObject locus = g.f.AddLocus(m, SymScalar(L"s", KRReal(1.5), false), start, end);
             ASSERT_TRUE(locus);
             ASSERT_EQ(g.f.ResolveConstraints(), 0);
             const double radius = Distance(At(o), At(r));
             SymScalar x, y;
             ASSERT_TRUE(g.f.CurveEquation(locus, x, y, true));
             for (const double at : {0.3, 2.0, 4.4})
             {
                 EXPECT_NEAR(Exact(x.Substitute(Var(L"s"), SymScalar(at), IntermediateVariables::Rewrite)),
                             (At(a).x + At(o).x + radius * std::cos(at)) / 2, 1e-9) << Text(x);
                 EXPECT_NEAR(Exact(y.Substitute(Var(L"s"), SymScalar(at), IntermediateVariables::Rewrite)),
                             (At(a).y + At(o).y + radius * std::sin(at)) / 2, 1e-9) << Text(y);
             }
         }},
    };
    return cases;
}

class SolverReproduction : public ::testing::TestWithParam<Case>
{
};

TEST_P(SolverReproduction, GivesTheWorkedAnswer)
{
    Figure figure;
    GetParam().run(figure);
}

INSTANTIATE_TEST_SUITE_P(Figures, SolverReproduction, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace

} // namespace file_SolverReproductionTest
