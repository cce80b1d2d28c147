// A seeded corpus of textbook figures, built as a user builds them through the facade: points
// drawn near a figure the test knows (placed, turned and sometimes mirrored at random, then
// jittered), segments, constraints with numbers or variables, a resolve, then measurements.
//
// Each family below generates its figures from a seed. Every figure is then judged by plain
// geometry on the resolved coordinates, never by the engine's own measuring code:
// - resolve: the resolve answers 0;
// - constraints: every constraint holds on the resolved numbers;
// - segments: the engine's line of every segment passes through both its ends;
// - measures: each measurement's exact answer, evaluated, and its numeric answer equal the
//   value computed from the coordinates;
// - branch: the figure keeps the side it was drawn on (no mirror image);
// - variables: all of the above again after each variable takes a new value through
//   SetVariables and the figure is resolved;
// - second resolve: resolving once more moves nothing, keeps every check that held, and
//   leaves every exact answer in the same free variables;
// - closed form across variables: the first resolve's exact answers, given the values each
//   variables step sets, evaluate to that step's truths (no drawn free parameter stays in
//   them in place of a given).
//
// Half the figures give their constraints as variables: a new constraint's variable takes the
// value the figure has as drawn, and the variables step then changes it.
//
// Each family prints how many of its figures pass every check (PLIMSY_CORPUS_VERBOSE=1 prints
// what each failing figure got wrong). Failures the engine is known to have are listed in one
// place (kKnownFailures), family by family and check by check, so that an entry can go the
// moment its fault is mended; anything else fails the test.

#include "engine/facade/Corvane.h"

#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace file_FigureCorpusTest {

using algebra_building::Text;
using algebra_building::Var;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kFiguresPerFamily = 8;
constexpr double kTolerance = 1e-7;

enum class Check
{
    Resolve,
    Constraints,
    Segments,
    Measures,
    Branch,
    Variables,
    SecondResolve,
    Across,
};

const char* NameOf(Check check)
{
    switch (check)
    {
    case Check::Resolve: return "resolve";
    case Check::Constraints: return "constraints";
    case Check::Segments: return "segments";
    case Check::Measures: return "measures";
    case Check::Branch: return "branch";
    case Check::Variables: return "variables";
    case Check::SecondResolve: return "second resolve";
    case Check::Across: return "closed form across variables";
    }
    return "?";
}

// Which figures of a family an entry covers: those that give every constraint as a number,
// those that give them as variables, or both.
enum class Given
{
    Numbers,
    Variables,
    Either,
};

struct KnownFailure
{
    const char* family; // null: every family
    Given given;
    Check check;
    const char* cause;
};

// Faults the engine has today: the figures an entry covers may fail its check without failing
// the test. Remove an entry as soon as its fault is mended (the test says when an entry no
// longer occurs).
const std::vector<KnownFailure> kKnownFailures = {
};

bool Covers(const KnownFailure& k, const std::string& family, bool variables, Check check)
{
    return (!k.family || family == k.family) && k.check == check &&
           (k.given == Given::Either || (k.given == Given::Variables) == variables);
}

// ---------------------------------------------------------------------------------------
// Plain geometry

struct XY
{
    double x = 0, y = 0;
};

XY operator+(XY a, XY b) { return {a.x + b.x, a.y + b.y}; }
XY operator-(XY a, XY b) { return {a.x - b.x, a.y - b.y}; }
XY operator*(double k, XY a) { return {k * a.x, k * a.y}; }
double Dot(XY a, XY b) { return a.x * b.x + a.y * b.y; }
double Cross(XY a, XY b) { return a.x * b.y - a.y * b.x; }
double Length(XY a) { return std::hypot(a.x, a.y); }
double Distance(XY a, XY b) { return Length(a - b); }
XY Polar(double r, double angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

// The angle between two directions, in [0, pi].
double AngleBetween(XY u, XY v)
{
    return std::atan2(std::fabs(Cross(u, v)), Dot(u, v));
}

// The unsigned distance of p from the line through a and b.
double FromLine(XY p, XY a, XY b)
{
    return std::fabs(Cross(b - a, p - a)) / Length(b - a);
}

double PolygonArea(const std::vector<XY>& corners)
{
    double twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        twice += Cross(corners[i], corners[(i + 1) % corners.size()]);
    return std::fabs(twice) / 2;
}

double PolygonPerimeter(const std::vector<XY>& corners)
{
    double sum = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        sum += Distance(corners[i], corners[(i + 1) % corners.size()]);
    return sum;
}

double ValueNow(SymScalar s)
{
    s.ReevaluateReals();
    return s.CachedValue().value;
}

std::string Number(double v)
{
    std::ostringstream out;
    out.precision(10);
    out << v;
    return out.str();
}

XY At(const KRGObject& point)
{
    const s_point p = point->point();
    return {p.x.value, p.y.value};
}

// A seeded generator whose numbers do not depend on the standard library's distributions.
class Random
{
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double Uniform(double lower, double upper)
    {
        const double unit = static_cast<double>(engine_() >> 5) / static_cast<double>(1u << 27);
        return lower + (upper - lower) * unit;
    }
    bool Coin() { return (engine_() & 1u) != 0; }

private:
    std::mt19937 engine_;
};

// ---------------------------------------------------------------------------------------
// A figure as the test builds and knows it

// A constraint's value: a number, or a user variable. A new constraint's variable takes the
// value its constraint has in the figure as drawn; the variables step then gives it
// value * grow + turn.
struct Quantity
{
    std::wstring variable;
    double value = 0;
    double grow = 1;
    double turn = 0;
    // The constrained quantity as the figure has it now, and how many constraints use it.
    std::function<double()> measure;
    int uses = 0;
};

struct Measure
{
    std::string name;
    std::function<SymScalar()> exact;
    std::function<double()> numeric;
    std::function<double()> truth;
};

struct Residual
{
    std::string name;
    std::function<double()> error;
};

struct Triple
{
    std::string name;
    KRGObject a, b, c;
    double drawnSign = 0;
};

class Sketch
{
public:
    Sketch(Corvane& facade, Random& random, double jitter) : f(facade), random_(random), jitter_(jitter)
    {
        // A random place, turn and side for the figure the family lays out about the origin.
        shift_ = {random.Uniform(-3, 3), random.Uniform(-3, 3)};
        turn_ = random.Uniform(0, 2 * kPi);
        mirror_ = random.Coin();
    }

    Corvane& f;
    std::vector<Quantity> quantities;
    std::vector<std::pair<std::string, KRGObject>> points;
    std::vector<std::pair<KRGObject, std::pair<KRGObject, KRGObject>>> segments;
    std::vector<Residual> residuals;
    std::vector<Measure> measures;
    std::vector<Triple> triples;
    bool useVariables = false;
    // The measures depend on where the unpinned figure lies (a locus in the plane's own
    // coordinates), which a resolve after a variable changes may move: the first resolve's
    // closed forms cannot foretell them.
    bool measuresFollowPlacement = false;

    // Where the laid-out figure's point stands in the plane.
    XY Place(XY p) const
    {
        if (mirror_)
            p.y = -p.y;
        const double c = std::cos(turn_), s = std::sin(turn_);
        return XY{c * p.x - s * p.y, s * p.x + c * p.y} + shift_;
    }

    KRGObject Point(const std::string& name, XY laidOut)
    {
        const XY drawn = Place(laidOut) + XY{random_.Uniform(-jitter_, jitter_), random_.Uniform(-jitter_, jitter_)};
        KRGObject p = f.AddPoint(SymScalar(drawn.x), SymScalar(drawn.y), true);
        points.emplace_back(name, p);
        return p;
    }
    // A point the test places exactly and pins by its coordinates.
    KRGObject Pinned(const std::string& name, XY laidOut)
    {
        const XY exact = Place(laidOut);
        KRGObject p = f.AddPoint(SymScalar(exact.x), SymScalar(exact.y), true);
        points.emplace_back(name, p);
        EXPECT_TRUE(f.AddCoordinates(p, SymScalar(exact.x), SymScalar(exact.y)));
        residuals.push_back({"coordinates of " + name, [p, exact] { return Distance(At(p), exact); }});
        return p;
    }

    KRGObject Segment(const KRGObject& a, const KRGObject& b)
    {
        KRGObject s = f.AddSegment(a, b, true);
        segments.push_back({s, {a, b}});
        return s;
    }

    // A length: a variable (named) on figures that use variables, else a number. The
    // variables step makes it `grow` times longer.
    int LengthValue(const wchar_t* name, double value, double grow = 1.05)
    {
        return AddQuantity(name, value, grow, 0);
    }
    // An angle: the variables step turns it by `turn`.
    int AngleValue(const wchar_t* name, double value, double turn = 0.04) { return AddQuantity(name, value, 1, turn); }
    double V(int q) const { return quantities[static_cast<std::size_t>(q)].value; }
    // A constraint takes the quantity: the quantity is what the function measures.
    void Use(int q, std::function<double()> measure)
    {
        Quantity& quantity = quantities[static_cast<std::size_t>(q)];
        quantity.measure = std::move(measure);
        ++quantity.uses;
    }
    SymScalar Value(int q) const
    {
        const Quantity& quantity = quantities[static_cast<std::size_t>(q)];
        if (quantity.variable.empty())
            return SymScalar(quantity.value);
        return SymScalar(quantity.variable, KRReal(quantity.value), false);
    }

    // --- constraints, each with its plain-geometry residual ---
    void FixDistance(const KRGObject& a, const KRGObject& b, int q)
    {
        EXPECT_TRUE(f.AddDistance(a, b, Value(q)));
        Use(q, [a, b] { return Distance(At(a), At(b)); });
        residuals.push_back({"distance " + Name(a) + Name(b), [this, a, b, q] {
                                 return Distance(At(a), At(b)) - V(q);
                             }});
    }
    // The angle at the common point p of the segments p->q (first) and r->p (second): the
    // angle q p r, which the facade measures on the sides 1, 1.
    void FixAngle(const KRGObject& out, const KRGObject& in, int q)
    {
        EXPECT_TRUE(f.AddAngle(out, in, Value(q), 1, 1, false));
        Use(q, [this, out, in] { return SidedAngle(out, in); });
        residuals.push_back({"angle " + Name(out) + " " + Name(in), [this, out, in, q] {
                                 return SidedAngle(out, in) - V(q);
                             }});
    }
    void Perpendicular(const KRGObject& s, const KRGObject& t)
    {
        EXPECT_TRUE(f.AddPerpendicularConstraint(s, t));
        residuals.push_back({"perpendicular " + Name(s) + " " + Name(t), [this, s, t] {
                                 const XY u = Direction(s), v = Direction(t);
                                 return Dot(u, v) / (Length(u) * Length(v));
                             }});
    }
    void Parallel(const KRGObject& s, const KRGObject& t)
    {
        EXPECT_TRUE(f.AddParallel(s, t));
        residuals.push_back({"parallel " + Name(s) + " " + Name(t), [this, s, t] {
                                 const XY u = Direction(s), v = Direction(t);
                                 return Cross(u, v) / (Length(u) * Length(v));
                             }});
    }
    // A point on a segment's line.
    void OnSegment(const KRGObject& p, const KRGObject& segment)
    {
        EXPECT_TRUE(f.AddIncidence(p, segment));
        const auto [a, b] = EndsOf(segment);
        residuals.push_back({Name(p) + " on " + Name(segment),
                             [p, a = a, b = b] { return FromLine(At(p), At(a), At(b)); }});
    }
    // A point on a line the engine keeps by its equation.
    void OnLine(const KRGObject& p, const KRGObject& line, const std::string& lineName)
    {
        EXPECT_TRUE(f.AddIncidence(p, line));
        residuals.push_back({Name(p) + " on " + lineName, [p, line] {
                                 const s_line l = line->line();
                                 const XY n{l.normal.x.value, l.normal.y.value};
                                 return (Dot(n, At(p)) + l.c.value) / Length(n);
                             }});
    }
    // A point on the circle about the centre through the rim point.
    void OnCircle(const KRGObject& p, const KRGObject& circle, const KRGObject& centre, const KRGObject& rim)
    {
        EXPECT_TRUE(f.AddIncidence(p, circle));
        residuals.push_back({Name(p) + " on circle", [p, centre, rim] {
                                 return Distance(At(p), At(centre)) -
                                        Distance(At(rim), At(centre));
                             }});
    }
    void Tangent(const KRGObject& segment, const KRGObject& circle, const KRGObject& centre, const KRGObject& rim)
    {
        EXPECT_TRUE(f.AddTangency(segment, circle));
        const auto [a, b] = EndsOf(segment);
        residuals.push_back({Name(segment) + " tangent", [a = a, b = b, centre, rim] {
                                 return FromLine(At(centre), At(a), At(b)) -
                                        Distance(At(rim), At(centre));
                             }});
    }

    // --- measurements, each with its plain-geometry truth ---
    void MeasureDistance(const KRGObject& a, const KRGObject& b)
    {
        measures.push_back({"distance " + Name(a) + Name(b), [this, a, b] { return f.MeasureDistance(a, b); },
                            [this, a, b] { return f.MeasureDistanceReal(a, b).value; },
                            [a, b] { return Distance(At(a), At(b)); }});
    }
    void MeasureAngleAt(const KRGObject& out, const KRGObject& in)
    {
        measures.push_back({"angle " + Name(out) + " " + Name(in),
                            [this, out, in] { return f.MeasureAngle(out, in, 1, 1); },
                            [this, out, in] { return f.MeasureAngleReal(out, in, 1, 1).value; },
                            [this, out, in] { return SidedAngle(out, in); }});
    }
    void MeasureFromSegment(const KRGObject& p, const KRGObject& segment)
    {
        const auto [a, b] = EndsOf(segment);
        measures.push_back({"distance " + Name(p) + " to " + Name(segment),
                            [this, p, segment] { return f.MeasureDistance(p, segment); },
                            [this, p, segment] { return f.MeasureDistanceReal(p, segment).value; },
                            [p, a = a, b = b] { return FromLine(At(p), At(a), At(b)); }});
    }
    void MeasureRadius(const KRGObject& circle, const KRGObject& centre, const KRGObject& rim)
    {
        measures.push_back({"radius", [this, circle] { return f.MeasureRadius(circle); },
                            [this, circle] { return f.MeasureRadiusReal(circle).value; },
                            [centre, rim] { return Distance(At(centre), At(rim)); }});
    }
    void MeasureCircle(const KRGObject& circle, const KRGObject& centre, const KRGObject& rim)
    {
        MeasureRadius(circle, centre, rim);
        measures.push_back({"circle perimeter", [this, circle] { return f.MeasurePerimeter(circle); },
                            [this, circle] { return f.MeasurePerimeterReal(circle).value; },
                            [centre, rim] { return 2 * kPi * Distance(At(centre), At(rim)); }});
        measures.push_back({"circle area", [this, circle] { return f.MeasureArea(circle); },
                            [this, circle] { return f.MeasureAreaReal(circle).value; }, [centre, rim] {
                                const double r = Distance(At(centre), At(rim));
                                return kPi * r * r;
                            }});
    }
    void MeasurePolygon(const KRGObject& polygon, const std::vector<KRGObject>& corners)
    {
        const auto at = [corners] {
            std::vector<XY> xy;
            for (const KRGObject& c : corners)
                xy.push_back(At(c));
            return xy;
        };
        measures.push_back({"polygon area", [this, polygon] { return f.MeasureArea(polygon); },
                            [this, polygon] { return f.MeasureAreaReal(polygon).value; },
                            [at] { return PolygonArea(at()); }});
        measures.push_back({"polygon perimeter", [this, polygon] { return f.MeasurePerimeter(polygon); },
                            [this, polygon] { return f.MeasurePerimeterReal(polygon).value; },
                            [at] { return PolygonPerimeter(at()); }});
    }
    void MeasureCoordinates(const KRGObject& p)
    {
        for (const int axis : {0, 1})
            measures.push_back({(axis == 0 ? "x of " : "y of ") + Name(p),
                                [this, p, axis] {
                                    SymScalar x, y;
                                    f.MeasureCoordinates(p, x, y);
                                    return axis == 0 ? x : y;
                                },
                                [p, axis] { return axis == 0 ? At(p).x : At(p).y; },
                                [p, axis] { return axis == 0 ? At(p).x : At(p).y; }});
    }
    void AddMeasure(const std::string& name, std::function<SymScalar()> exact, std::function<double()> numeric,
                 std::function<double()> truth)
    {
        measures.push_back({name, std::move(exact), std::move(numeric), std::move(truth)});
    }

    // The three points must keep the turn they were drawn with.
    void KeepsSide(const std::string& name, const KRGObject& a, const KRGObject& b, const KRGObject& c)
    {
        triples.push_back({name, a, b, c, Turn(a, b, c)});
    }
    static double Turn(const KRGObject& a, const KRGObject& b, const KRGObject& c)
    {
        return Cross(At(b) - At(a), At(c) - At(a));
    }

    // The test's own name of a point, or of a segment by its ends.
    std::string Name(const KRGObject& object) const
    {
        for (const auto& [name, p] : points)
            if (p == object)
                return name;
        for (const auto& [segment, ends] : segments)
            if (segment == object)
                return Name(ends.first) + Name(ends.second);
        return "?";
    }
    std::pair<KRGObject, KRGObject> EndsOf(const KRGObject& segment) const
    {
        for (const auto& [s, ends] : segments)
            if (s == segment)
                return ends;
        ADD_FAILURE() << "not a segment of the sketch";
        return {};
    }
    XY Direction(const KRGObject& segment) const
    {
        const auto [a, b] = EndsOf(segment);
        return At(b) - At(a);
    }
    // The angle between the first segment's direction and the second's reversed: at their
    // common point p of p->q and r->p, the angle q p r.
    double SidedAngle(const KRGObject& out, const KRGObject& in) const
    {
        return AngleBetween(Direction(out), -1 * Direction(in));
    }

private:
    int AddQuantity(const wchar_t* name, double value, double grow, double turn)
    {
        Quantity q;
        if (useVariables)
            q.variable = name;
        q.value = value;
        q.grow = grow;
        q.turn = turn;
        quantities.push_back(q);
        return static_cast<int>(quantities.size()) - 1;
    }

    Random& random_;
    double jitter_;
    XY shift_;
    double turn_ = 0;
    bool mirror_ = false;
};

// ---------------------------------------------------------------------------------------
// The families

using Builder = std::function<void(Sketch&, Random&)>;

struct Family
{
    const char* name;
    double jitter;
    Builder build;
};

// A triangle with its three sides, laid out with A at the origin and B on the x axis.
struct Triangle
{
    double a, b, c; // |BC|, |CA|, |AB|
    double alpha, beta, gamma;
    XY A, B, C;
};

Triangle FromSides(double a, double b, double c)
{
    Triangle t{a, b, c, 0, 0, 0, {}, {}, {}};
    t.alpha = std::acos((b * b + c * c - a * a) / (2 * b * c));
    t.beta = std::acos((a * a + c * c - b * b) / (2 * a * c));
    t.gamma = kPi - t.alpha - t.beta;
    t.A = {0, 0};
    t.B = {c, 0};
    t.C = Polar(b, t.alpha);
    return t;
}

// A triangle of sides about 3 to 7 with no angle below about 25 degrees.
Triangle RandomTriangle(Random& random)
{
    for (;;)
    {
        const double a = random.Uniform(3, 7), b = random.Uniform(3, 7), c = random.Uniform(3, 7);
        if (a + b <= c * 1.15 || b + c <= a * 1.15 || c + a <= b * 1.15)
            continue;
        const Triangle t = FromSides(a, b, c);
        if (std::min({t.alpha, t.beta, t.gamma}) > 0.45)
            return t;
    }
}

// Points, sides and the measurements every triangle family shares.
struct TriangleFigure
{
    KRGObject A, B, C, AB, BC, CA;
};

TriangleFigure DrawTriangle(Sketch& s, const Triangle& t)
{
    TriangleFigure g;
    g.A = s.Point("A", t.A);
    g.B = s.Point("B", t.B);
    g.C = s.Point("C", t.C);
    g.AB = s.Segment(g.A, g.B);
    g.BC = s.Segment(g.B, g.C);
    g.CA = s.Segment(g.C, g.A);
    return g;
}

void MeasureTriangle(Sketch& s, const TriangleFigure& g)
{
    s.MeasureDistance(g.A, g.B);
    s.MeasureDistance(g.B, g.C);
    s.MeasureDistance(g.C, g.A);
    s.MeasureAngleAt(g.AB, g.CA);
    s.MeasureAngleAt(g.BC, g.AB);
    s.MeasureAngleAt(g.CA, g.BC);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
}

void Sss(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    MeasureTriangle(s, g);
}

void Sas(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha));
    MeasureTriangle(s, g);
}

void Asa(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha));
    s.FixAngle(g.BC, g.AB, s.AngleValue(L"beta", t.beta));
    MeasureTriangle(s, g);
}

void Aas(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha));
    s.FixAngle(g.BC, g.AB, s.AngleValue(L"beta", t.beta));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a));
    MeasureTriangle(s, g);
}

// Two sides and the angle opposite the shorter one: two triangles fit, the drawn one counts.
void Ssa(Sketch& s, Random& random)
{
    const double c = random.Uniform(5, 7), alpha = random.Uniform(0.5, 0.8);
    const double height = c * std::sin(alpha);
    const double a = random.Uniform(height * 1.15, c * 0.92);
    // C on the ray from A at alpha with |BC| = a: the far or the near one, as drawn.
    const double along = c * std::cos(alpha), across = std::sqrt(a * a - height * height);
    const double b = random.Coin() ? along + across : along - across;
    const Triangle t = FromSides(a, b, c);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c, 1.02));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a, 1.02));
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha, 0.02));
    MeasureTriangle(s, g);
    s.KeepsSide("near or far C", g.B, g.C, g.A);
}

// A right triangle and its circumcircle about the midpoint of the hypotenuse.
void RightCircumcircle(Sketch& s, Random& random)
{
    const double p = random.Uniform(3, 6), q = random.Uniform(3, 6);
    const KRGObject C = s.Point("C", {0, 0}), A = s.Point("A", {p, 0}), B = s.Point("B", {0, q});
    const KRGObject CA = s.Segment(C, A), BC = s.Segment(B, C), AB = s.Segment(A, B);
    s.FixDistance(C, A, s.LengthValue(L"p", p));
    s.FixDistance(B, C, s.LengthValue(L"q", q));
    s.Perpendicular(CA, BC);
    const KRGObject O = s.Point("O", {p / 2, q / 2});
    const KRGObject circle = s.f.AddCircle(O, A, false);
    s.OnCircle(B, circle, O, A);
    s.OnCircle(C, circle, O, A);
    s.MeasureCircle(circle, O, A);
    s.MeasureDistance(A, B);
    s.MeasureDistance(O, C);
    s.MeasureAngleAt(AB, CA);
    s.KeepsSide("triangle ABC", A, B, C);
}

// An isosceles triangle (both legs one quantity) and its circumcircle.
void IsoscelesCircumcircle(Sketch& s, Random& random)
{
    const double base = random.Uniform(3, 6), leg = random.Uniform(base * 0.7, base * 1.4);
    const double h = std::sqrt(leg * leg - base * base / 4);
    const double R = leg * leg / (2 * h);
    const KRGObject A = s.Point("A", {0, 0}), B = s.Point("B", {base, 0}), C = s.Point("C", {base / 2, h});
    s.Segment(A, B);
    s.Segment(B, C);
    s.Segment(C, A);
    const int legs = s.LengthValue(L"l", leg);
    s.FixDistance(A, B, s.LengthValue(L"b", base));
    s.FixDistance(B, C, legs);
    s.FixDistance(C, A, legs);
    const KRGObject O = s.Point("O", {base / 2, h - R});
    const KRGObject circle = s.f.AddCircle(O, C, false);
    s.OnCircle(A, circle, O, C);
    s.OnCircle(B, circle, O, C);
    s.MeasureCircle(circle, O, C);
    s.MeasureDistance(O, A);
    s.KeepsSide("triangle ABC", A, B, C);
}

// A triangle from its sides and the circle touching its three sides, through a point of
// one of them.
void Incircle(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    const double half = (t.a + t.b + t.c) / 2;
    const double r = std::sqrt((half - t.a) * (half - t.b) * (half - t.c) / half);
    const double touch = half - t.a; // from A along AB
    const KRGObject I = s.Point("I", {touch, r});
    const KRGObject T = s.Point("T", {touch, 0});
    const KRGObject circle = s.f.AddCircle(I, T, false);
    s.OnSegment(T, g.AB);
    s.Tangent(g.AB, circle, I, T);
    s.Tangent(g.BC, circle, I, T);
    s.Tangent(g.CA, circle, I, T);
    s.MeasureRadius(circle, I, T);
    s.MeasureDistance(g.A, T);
    s.MeasureFromSegment(I, g.BC);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
    s.KeepsSide("centre inside", g.A, g.B, I);
}

struct Quadrilateral
{
    KRGObject A, B, C, D, AB, BC, CD, DA;
};

Quadrilateral DrawQuadrilateral(Sketch& s, XY a, XY b, XY c, XY d)
{
    Quadrilateral q;
    q.A = s.Point("A", a);
    q.B = s.Point("B", b);
    q.C = s.Point("C", c);
    q.D = s.Point("D", d);
    q.AB = s.Segment(q.A, q.B);
    q.BC = s.Segment(q.B, q.C);
    q.CD = s.Segment(q.C, q.D);
    q.DA = s.Segment(q.D, q.A);
    return q;
}

void MeasureQuadrilateral(Sketch& s, const Quadrilateral& q)
{
    bool added = false;
    const KRGObject polygon = s.f.AddPolygonFromPoints({q.A, q.B, q.C, q.D}, added);
    EXPECT_TRUE(added);
    s.MeasurePolygon(polygon, {q.A, q.B, q.C, q.D});
    s.MeasureDistance(q.A, q.C);
    s.MeasureDistance(q.B, q.D);
    s.MeasureDistance(q.D, q.A);
    s.MeasureAngleAt(q.CD, q.BC);
    s.KeepsSide("ABC", q.A, q.B, q.C);
    s.KeepsSide("BCD", q.B, q.C, q.D);
}

void Rectangle(Sketch& s, Random& random)
{
    const double w = random.Uniform(3, 7), h = random.Uniform(2, 5);
    const Quadrilateral q = DrawQuadrilateral(s, {0, 0}, {w, 0}, {w, h}, {0, h});
    const int width = s.LengthValue(L"w", w);
    s.FixDistance(q.A, q.B, width);
    s.FixDistance(q.B, q.C, s.LengthValue(L"h", h));
    s.FixDistance(q.C, q.D, width);
    s.Perpendicular(q.AB, q.BC);
    s.Perpendicular(q.BC, q.CD);
    MeasureQuadrilateral(s, q);
}

void Square(Sketch& s, Random& random)
{
    const double side = random.Uniform(2, 6);
    const Quadrilateral q = DrawQuadrilateral(s, {0, 0}, {side, 0}, {side, side}, {0, side});
    const int sides = s.LengthValue(L"s", side);
    s.FixDistance(q.A, q.B, sides);
    s.FixDistance(q.B, q.C, sides);
    s.FixDistance(q.C, q.D, sides);
    s.Perpendicular(q.AB, q.BC);
    s.Perpendicular(q.BC, q.CD);
    MeasureQuadrilateral(s, q);
}

void Parallelogram(Sketch& s, Random& random)
{
    const double a = random.Uniform(3, 7), b = random.Uniform(2, 5), alpha = random.Uniform(0.6, 1.3);
    const XY side = Polar(b, alpha);
    const Quadrilateral q = DrawQuadrilateral(s, {0, 0}, {a, 0}, XY{a, 0} + side, side);
    s.FixDistance(q.A, q.B, s.LengthValue(L"a", a));
    s.FixDistance(q.D, q.A, s.LengthValue(L"b", b));
    s.FixAngle(q.AB, q.DA, s.AngleValue(L"alpha", alpha));
    s.Parallel(q.AB, q.CD);
    s.Parallel(q.BC, q.DA);
    MeasureQuadrilateral(s, q);
}

// A circle by its radius and a tangent to it from an outside point.
void CircleTangent(Sketch& s, Random& random)
{
    const double r = random.Uniform(1.5, 3), d = random.Uniform(r * 1.5, r * 2.5);
    const double touch = std::acos(r / d); // at O between OP and OT
    const KRGObject O = s.Point("O", {0, 0}), P = s.Point("P", {d, 0});
    const KRGObject T = s.Point("T", Polar(r, touch));
    const KRGObject circle = s.f.AddCircle(O, T, false);
    const int radius = s.LengthValue(L"r", r);
    EXPECT_TRUE(s.f.AddRadius(circle, s.Value(radius)));
    s.Use(radius, [O, T] { return Distance(At(O), At(T)); });
    s.residuals.push_back({"radius", [&s, O, T, radius] { return Distance(At(O), At(T)) - s.V(radius); }});
    s.FixDistance(O, P, s.LengthValue(L"d", d));
    const KRGObject PT = s.Segment(P, T);
    s.Tangent(PT, circle, O, T);
    s.MeasureCircle(circle, O, T);
    s.MeasureDistance(P, T);
    s.KeepsSide("touching point", O, P, T);
}

// Two circles of given radii touching each other from outside, the second's centre on a
// given ray from the first's.
void TouchingCircles(Sketch& s, Random& random)
{
    const double r1 = random.Uniform(1.5, 3), r2 = random.Uniform(1, 2.5), turn = random.Uniform(0.3, 1.2);
    const KRGObject O = s.Point("O", {0, 0}), R = s.Point("R", {0, r1});
    const KRGObject Q = s.Point("Q", Polar(r1 + r2, turn)), S = s.Point("S", Polar(r1 + r2, turn) + XY{0, r2});
    const KRGObject X = s.Point("X", {r1 + r2 + 2, 0});
    s.FixDistance(O, R, s.LengthValue(L"r", r1));
    s.FixDistance(Q, S, s.LengthValue(L"q", r2));
    const KRGObject first = s.f.AddCircle(O, R, false), second = s.f.AddCircle(Q, S, false);
    const KRGObject OX = s.Segment(O, X), QO = s.Segment(Q, O);
    s.FixAngle(OX, QO, s.AngleValue(L"t", turn, 0.05));
    s.FixDistance(O, X, s.LengthValue(L"x", r1 + r2 + 2));
    EXPECT_TRUE(s.f.AddTangency(first, second));
    s.residuals.push_back({"circles touch", [O, R, Q, S] {
                               return Distance(At(O), At(Q)) - Distance(At(O), At(R)) - Distance(At(Q), At(S));
                           }});
    s.MeasureDistance(O, Q);
    s.MeasureRadius(second, Q, S);
    s.MeasureDistance(X, Q);
    s.KeepsSide("Q's side of OX", O, X, Q);
}

// An arc of a circle between two points at a given angle from its centre.
void CircleArc(Sketch& s, Random& random)
{
    const double r = random.Uniform(2, 4), turn = random.Uniform(0.6, 2.6);
    const KRGObject O = s.Point("O", {0, 0}), S = s.Point("S", {r, 0}), E = s.Point("E", Polar(r, turn));
    const KRGObject OS = s.Segment(O, S), EO = s.Segment(E, O);
    s.FixDistance(O, S, s.LengthValue(L"r", r));
    const KRGObject circle = s.f.AddCircle(O, S, false);
    s.OnCircle(E, circle, O, S);
    s.FixAngle(OS, EO, s.AngleValue(L"t", turn, 0.05));
    bool added = false;
    const KRGObject arc = s.f.AddArc(circle, added);
    EXPECT_TRUE(added);
    EXPECT_TRUE(s.f.AddCurveApproximationPoint(S, arc, 0));
    EXPECT_TRUE(s.f.AddCurveApproximationPoint(E, arc, 1));
    // Counter-clockwise from its start to its end.
    s.AddMeasure("arc length", [&s, arc] { return s.f.MeasureArcDistance(arc); },
                 [&s, arc] { return s.f.MeasureArcDistanceReal(arc).value; }, [O, S, E] {
                     const XY u = At(S) - At(O), v = At(E) - At(O);
                     double angle = std::atan2(Cross(u, v), Dot(u, v));
                     if (angle < 0)
                         angle += 2 * kPi;
                     return Length(u) * angle;
                 });
    s.MeasureCircle(circle, O, S);
    s.MeasureDistance(S, E);
    s.KeepsSide("E's side", O, S, E);
}

// The expression with the variable of that name at the value, evaluated.
SymScalar At(const SymScalar& expression, const wchar_t* name, double value)
{
    return algebra_building::Evaluated(
        expression.Substitute(algebra_building::Var(name), SymScalar(value), IntermediateVariables::Rewrite));
}

// The locus of the midpoint of a fixed point and a point driven round a circle: the circle
// about the midpoint of the fixed point and the centre, of half the radius.
void MidpointLocus(Sketch& s, Random& random)
{
    const double r = random.Uniform(1.5, 3), d = random.Uniform(4, 6), s0 = random.Uniform(0.5, 2.5);
    const KRGObject O = s.Point("O", {0, 0}), R = s.Point("R", {r, 0}), A = s.Point("A", {d, 0});
    s.FixDistance(O, R, s.LengthValue(L"r", r));
    s.FixDistance(O, A, s.LengthValue(L"a", d));
    s.Segment(O, A);
    const KRGObject circle = s.f.AddCircle(O, R, false);
    const XY p0 = s.Place({0, 0}) + Polar(r, s0);
    const KRGObject P = s.f.AddPoint(SymScalar(p0.x), SymScalar(p0.y), true);
    s.points.emplace_back("P", P);
    // The driving parameter is the angle on the circle.
    EXPECT_TRUE(s.f.AddPointProportional(P, circle, SymScalar(std::wstring(L"s"), KRReal(s0), false)));
    s.residuals.push_back({"P on the circle", [O, R, P] { return Distance(At(P), At(O)) - Distance(At(R), At(O)); }});
    const KRGObject M = s.Point("M", 0.5 * (XY{d, 0} + Polar(r, s0)));
    EXPECT_TRUE(s.f.AddMidpoint(A, P, M));
    s.residuals.push_back({"midpoint M", [A, P, M] { return Distance(At(M), 0.5 * (At(A) + At(P))); }});
    KRReal start(0.0), end(2 * kPi);
    const KRGObject locus = s.f.AddLocus(M, SymScalar(std::wstring(L"s"), KRReal(s0), false), start, end);
    EXPECT_TRUE(locus);
    for (const double at : {0.3, 2.0, 4.4})
        for (const int axis : {0, 1})
        {
            const auto point = [&s, locus, axis, at](bool symbolic) {
                SymScalar x, y;
                if (!s.f.CurveEquation(locus, x, y, symbolic))
                    return SymScalar(KRReal(NAN));
                return At(axis == 0 ? x : y, L"s", at);
            };
            s.AddMeasure(std::string(axis == 0 ? "x" : "y") + " of the locus at " + Number(at),
                         [point] { return point(true); }, [point] { return ValueNow(point(false)); },
                         [O, R, A, axis, at] {
                             const XY p = 0.5 * (At(A) + At(O) + Polar(Distance(At(R), At(O)), at));
                             return axis == 0 ? p.x : p.y;
                         });
        }
    s.MeasureDistance(A, M);
    s.KeepsSide("P's side", O, A, P);
    s.measuresFollowPlacement = true;
}

// A regular n-gon about its centre, its circumradius given.
void RegularPolygon(Sketch& s, Random& random)
{
    const int n = 3 + static_cast<int>(random.Uniform(0, 6));
    const double R = random.Uniform(2, 5);
    const KRGObject O = s.Point("O", {0, 0}), V = s.Point("V", {R, 0});
    bool added = false;
    const KRGObject ngon = s.f.AddNgon(O, V, SymScalar(n), added);
    EXPECT_TRUE(added);
    s.FixDistance(O, V, s.LengthValue(L"R", R));
    auto* polygon = dynamic_cast<gngon*>(ngon.Get());
    if (!polygon)
        return;
    std::vector<KRGObject> corners;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(polygon->find_point(i));
    for (int i = 0; i < n; ++i)
    {
        const KRGObject p = corners[static_cast<std::size_t>(i)], next = corners[static_cast<std::size_t>((i + 1) % n)];
        s.residuals.push_back({"corner " + std::to_string(i), [O, V, p, next, n] {
                                   const double R = Distance(At(O), At(V));
                                   return std::fabs(Distance(At(O), At(p)) - R) +
                                          std::fabs(Distance(At(p), At(next)) - 2 * R * std::sin(kPi / n));
                               }});
    }
    s.AddMeasure("n-gon perimeter", [&s, ngon] { return s.f.MeasurePerimeter(ngon); },
              [&s, ngon] { return s.f.MeasurePerimeterReal(ngon).value; },
              [corners] {
                  std::vector<XY> xy;
                  for (const KRGObject& c : corners)
                      xy.push_back(At(c));
                  return PolygonPerimeter(xy);
              });
    s.AddMeasure("n-gon area", [&s, ngon] { return s.f.MeasureArea(ngon); },
              [&s, ngon] { return s.f.MeasureAreaReal(ngon).value; },
              [corners] {
                  std::vector<XY> xy;
                  for (const KRGObject& c : corners)
                      xy.push_back(At(c));
                  return PolygonArea(xy);
              });
    s.MeasureDistance(corners[0], corners[1]);
    s.KeepsSide("corners turn", O, corners[0], corners[1]);
}

// The direction angle of the way from a to b, in [0, 2 pi).
double DirectionOf(XY a, XY b)
{
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Segments from a point given their lengths and their directions, one by its angle and one by
// its slope.
void Directions(Sketch& s, Random& random)
{
    const double l1 = random.Uniform(3, 6), l2 = random.Uniform(3, 6);
    // Directions well apart, so that A, B and C make a proper turn, and the second well off
    // the vertical as placed, so that its slope is moderate.
    double theta = 0, phi = 0;
    do
    {
        theta = random.Uniform(0, 2 * kPi);
        phi = theta - random.Uniform(0.7, 1.5);
    } while (std::fabs(Dot(s.Place(Polar(1, phi)) - s.Place({0, 0}), {1, 0})) < 0.4);
    const KRGObject A = s.Point("A", {0, 0}), B = s.Point("B", Polar(l1, theta)), C = s.Point("C", Polar(l2, phi));
    const KRGObject AB = s.Segment(A, B), AC = s.Segment(A, C), CA = s.Segment(C, A);
    s.FixDistance(A, B, s.LengthValue(L"l", l1));
    s.FixDistance(A, C, s.LengthValue(L"k", l2));
    // A segment's direction runs from its first point.
    const int angle = s.AngleValue(L"theta", DirectionOf(s.Place({0, 0}), s.Place(Polar(l1, theta))), 0.05);
    EXPECT_TRUE(s.f.AddDirection(AB, s.Value(angle), false));
    s.Use(angle, [A, B] { return DirectionOf(At(A), At(B)); });
    s.residuals.push_back({"direction of AB", [&s, A, B, angle] {
                               return std::remainder(DirectionOf(At(A), At(B)) - s.V(angle), 2 * kPi);
                           }});
    const auto slopeOf = [A, C] {
        const XY d = At(C) - At(A);
        return d.y / d.x;
    };
    const XY placed = s.Place(Polar(l2, phi)) - s.Place({0, 0});
    const int slope = s.LengthValue(L"m", placed.y / placed.x, 1.1);
    EXPECT_TRUE(s.f.AddDirection(AC, s.Value(slope), KRReal(s.V(slope))));
    s.Use(slope, slopeOf);
    s.residuals.push_back({"slope of AC", [&s, slopeOf, slope] { return slopeOf() - s.V(slope); }});
    s.AddMeasure("direction of AB", [&s, AB] { return s.f.MeasureDirection(AB, false); },
                 [&s, AB] { return s.f.MeasureDirectionReal(AB, false).value; },
                 [A, B] { return DirectionOf(At(A), At(B)); });
    s.AddMeasure("slope of AC", [&s, AC] { return s.f.MeasureSlope(AC); },
                 [&s, AC] { return ValueNow(s.f.MeasureSlope(AC)); }, slopeOf);
    s.MeasureDistance(B, C);
    s.MeasureAngleAt(AB, CA);
    s.KeepsSide("ABC", A, B, C);
}

// A segment, a point at a given height above it, the foot of that height and a parallel
// through the point.
void ParallelsAndPerpendiculars(Sketch& s, Random& random)
{
    const double l = random.Uniform(4, 7), h = random.Uniform(2, 4);
    const double at = random.Uniform(1, 3), e = random.Uniform(2, 4);
    const KRGObject A = s.Point("A", {0, 0}), B = s.Point("B", {l, 0});
    const KRGObject P = s.Point("P", {at, h}), F = s.Point("F", {at, 0}), Q = s.Point("Q", {at + e, h});
    const KRGObject AB = s.Segment(A, B), PF = s.Segment(P, F), PQ = s.Segment(P, Q);
    s.FixDistance(A, B, s.LengthValue(L"l", l));
    s.FixDistance(A, F, s.LengthValue(L"x", at));
    s.FixDistance(P, F, s.LengthValue(L"h", h));
    s.FixDistance(P, Q, s.LengthValue(L"e", e));
    s.OnSegment(F, AB);
    s.Perpendicular(PF, AB);
    s.Parallel(PQ, AB);
    s.MeasureFromSegment(P, AB);
    s.MeasureFromSegment(Q, AB);
    s.MeasureDistance(A, Q);
    s.MeasureDistance(B, P);
    s.KeepsSide("P above AB", A, B, P);
    s.KeepsSide("F between", P, A, F);
    s.KeepsSide("Q ahead", F, P, Q);
}

// A triangle from its sides and the midpoints of two sides: the midline is half the third.
void Midpoints(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    const KRGObject M = s.Point("M", 0.5 * (t.A + t.B)), N = s.Point("N", 0.5 * (t.A + t.C));
    EXPECT_TRUE(s.f.AddMidpoint(g.A, g.B, M));
    EXPECT_TRUE(s.f.AddMidpoint(g.A, g.C, N));
    for (const auto& [m, p, q] : {std::tuple{M, g.A, g.B}, std::tuple{N, g.A, g.C}})
        s.residuals.push_back({"midpoint " + s.Name(m), [m = m, p = p, q = q] {
                                   return Distance(At(m), 0.5 * (At(p) + At(q)));
                               }});
    s.MeasureDistance(M, N);
    s.MeasureDistance(M, g.C);
    s.MeasureDistance(g.A, N);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
}

// A segment, its perpendicular bisector and a point on it at a given distance from the ends.
void PerpendicularBisector(Sketch& s, Random& random)
{
    const double l = random.Uniform(3, 6), e = random.Uniform(l * 0.7, l * 1.2);
    const double h = std::sqrt(e * e - l * l / 4);
    const KRGObject A = s.Point("A", {0, 0}), B = s.Point("B", {l, 0}), P = s.Point("P", {l / 2, h});
    s.Segment(A, B);
    const KRGObject PA = s.Segment(P, A), PB = s.Segment(P, B);
    s.FixDistance(A, B, s.LengthValue(L"l", l));
    s.FixDistance(P, A, s.LengthValue(L"e", e));
    // The bisector as drawn: nearly through the midpoint, nearly upright.
    const XY mid = s.Place({l / 2, 0}), up = s.Place({l / 2, 1}) - mid;
    const XY normal{up.y, -up.x};
    const KRGObject line = s.f.AddLine(SymScalar(normal.x), SymScalar(normal.y), SymScalar(-Dot(normal, mid) + 0.05),
                                       false);
    EXPECT_TRUE(s.f.AddPerpendicularBisector(A, B, line));
    s.OnLine(P, line, "bisector");
    s.residuals.push_back({"P equally far", [A, B, P] { return Distance(At(P), At(A)) - Distance(At(P), At(B)); }});
    s.MeasureDistance(P, B);
    s.MeasureAngleAt(PA, PB);
    s.KeepsSide("P's side", A, B, P);
}

// A triangle from two sides and their angle, and the bisector of that angle meeting the
// third side.
void AngleBisector(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha));
    const XY foot = t.B + (t.c / (t.b + t.c)) * (t.C - t.B);
    const KRGObject D = s.Point("D", foot);
    const XY a = s.Place(t.A), d = s.Place(foot) - a;
    const XY normal{d.y, -d.x};
    const KRGObject line = s.f.AddLine(SymScalar(normal.x), SymScalar(normal.y), SymScalar(-Dot(normal, a) + 0.05),
                                       false);
    EXPECT_TRUE(s.f.AddAngleBisector(g.AB, g.CA, line, 1, 1));
    s.OnLine(D, line, "bisector");
    s.OnSegment(D, g.BC);
    s.residuals.push_back({"bisector halves the angle", [g, D] {
                               const XY ad = At(D) - At(g.A);
                               return AngleBetween(At(g.B) - At(g.A), ad) - AngleBetween(ad, At(g.C) - At(g.A));
                           }});
    s.MeasureDistance(g.B, D);
    s.MeasureDistance(D, g.C);
    s.MeasureDistance(g.A, D);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
}

// Foci, a point the conic passes through placed by its distances from them, and the point
// where a line through a focus meets the conic.
void CentralConic(Sketch& s, Random& random, int kind)
{
    const double c = random.Uniform(2, 3.5);
    const double a = kind == 0 ? random.Uniform(c * 1.2, c * 1.8) : random.Uniform(c * 0.4, c * 0.75);
    const double b = std::sqrt(std::fabs(a * a - c * c));
    // The point the conic passes through, below the axis: on the ellipse at a parameter, on
    // the hyperbola's branch about the second focus.
    const double u = random.Uniform(0.5, 1.2);
    const XY P = kind == 0 ? XY{a * std::cos(u + 3.5), b * std::sin(u + 3.5)} : XY{a * std::cosh(u), -b * std::sinh(u)};
    const double p1 = Distance(P, {-c, 0}), p2 = Distance(P, {c, 0});
    // The line from the first focus at theta meets the conic above the axis, at the root
    // t > 0 of |F1 + t w| on the conic: for the hyperbola, the far branch's point.
    const double theta = kind == 0 ? random.Uniform(0.6, 2.4) : random.Uniform(0.25, 0.45) * std::atan2(b, a) * 2;
    const XY w = Polar(1, theta);
    // (x/a)^2 +- (y/b)^2 = 1 with x = -c + t w.x, y = t w.y.
    const double sign = kind == 0 ? 1 : -1;
    const double qa = w.x * w.x / (a * a) + sign * w.y * w.y / (b * b), qb = -2 * c * w.x / (a * a),
                 qc = c * c / (a * a) - 1;
    const double t = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    const XY Q = XY{-c, 0} + t * w;

    const KRGObject F1 = s.Pinned("F", {-c, 0}), F2 = s.Pinned("G", {c, 0});
    const KRGObject p = s.Point("P", P);
    s.FixDistance(p, F1, s.LengthValue(L"p", p1, 1.02));
    s.FixDistance(p, F2, s.LengthValue(L"q", p2, kind == 0 ? 0.99 : 1.0));
    const KRGObject conic = s.f.AddCentralConic(F1, F2, p, kind, false);
    const KRGObject R = s.Pinned("R", XY{-c, 0} + 2 * w);
    const KRGObject FR = s.Segment(F1, R);
    const KRGObject q = s.Point("Q", Q);
    s.OnSegment(q, FR);
    EXPECT_TRUE(s.f.AddIncidence(q, conic));
    s.residuals.push_back({"Q on the conic", [F1, F2, p, q, kind] {
                               const auto focal = [&](const KRGObject& x) {
                                   return kind == 0 ? Distance(At(x), At(F1)) + Distance(At(x), At(F2))
                                                    : std::fabs(Distance(At(x), At(F1)) - Distance(At(x), At(F2)));
                               };
                               return focal(q) - focal(p);
                           }});
    s.MeasureDistance(q, F1);
    s.MeasureDistance(q, F2);
    s.MeasureCoordinates(q);
    if (kind == 0)
        s.AddMeasure("ellipse area", [&s, conic] { return s.f.MeasureArea(conic); },
                     [&s, conic] { return s.f.MeasureAreaReal(conic).value; }, [F1, F2, p] {
                         const double a = (Distance(At(p), At(F1)) + Distance(At(p), At(F2))) / 2;
                         const double c = Distance(At(F1), At(F2)) / 2;
                         return kPi * a * std::sqrt(a * a - c * c);
                     });
    s.KeepsSide("P below the axis", F1, F2, p);
    s.KeepsSide("Q above the axis", F1, F2, q);
}

// A line across an ellipse and the two points where they cross, first drawn a fifth of the
// way in from the crossings (where a crossing seeded from a circle lands): solving brings
// them onto both curves.
void EllipseLineCrossings(Sketch& s, Random& random)
{
    const double a = random.Uniform(3, 5), b = random.Uniform(1.5, 2.5), c = std::sqrt(a * a - b * b);
    const double u = random.Uniform(3.6, 5.8), h = random.Uniform(-0.6, 0.6) * b;
    const double x = a * std::sqrt(1 - h * h / (b * b));
    const KRGObject F1 = s.Pinned("F", {-c, 0}), F2 = s.Pinned("G", {c, 0});
    const KRGObject p = s.Pinned("P", {a * std::cos(u), b * std::sin(u)});
    const KRGObject ellipse = s.f.AddCentralConic(F1, F2, p, 0, false);
    const KRGObject L = s.Pinned("L", {-a - 1, h}), R = s.Pinned("R", {a + 1, h});
    const KRGObject line = s.Segment(L, R);
    const KRGObject T = s.Pinned("T", {0, b + 1}), B = s.Pinned("B", {0, -b - 1});
    for (const auto& [name, sign] : {std::pair{"Q", -1.0}, std::pair{"S", 1.0}})
    {
        const KRGObject q = s.Point(name, {sign * 0.8 * x, h});
        s.OnSegment(q, line);
        EXPECT_TRUE(s.f.AddIncidence(q, ellipse));
        s.residuals.push_back({std::string(name) + " on the ellipse", [F1, F2, p, q] {
                                   return Distance(At(q), At(F1)) + Distance(At(q), At(F2)) -
                                          (Distance(At(p), At(F1)) + Distance(At(p), At(F2)));
                               }});
        s.MeasureCoordinates(q);
        s.KeepsSide(std::string(name) + "'s side of the minor axis", T, B, q);
    }
}

// The same crossings on an ellipse and a line drawn by free points, nothing pinned: the
// crossings move onto both curves, and the points that draw the curves stay where they were
// drawn (a conic's foci are no more the points to move than a circle's centre is).
void EllipseLineCrossingsDrawnFreely(Sketch& s, Random& random)
{
    const double a = random.Uniform(3, 5), b = random.Uniform(1.5, 2.5), c = std::sqrt(a * a - b * b);
    const double u = random.Uniform(3.6, 5.8), h = random.Uniform(-0.6, 0.6) * b;
    const double x = a * std::sqrt(1 - h * h / (b * b));
    const auto stays = [&s](const std::string& name, const KRGObject& p) {
        const XY drawn = At(p);
        s.residuals.push_back({name + " stays where drawn", [p, drawn] { return Distance(At(p), drawn); }});
    };
    const KRGObject F1 = s.Point("F", {-c, 0}), F2 = s.Point("G", {c, 0});
    const KRGObject p = s.Point("P", {a * std::cos(u), b * std::sin(u)});
    const KRGObject ellipse = s.f.AddCentralConic(F1, F2, p, 0, false);
    const KRGObject L = s.Point("L", {-a - 1, h}), R = s.Point("R", {a + 1, h});
    const KRGObject line = s.Segment(L, R);
    for (const auto& [name, point] : {std::pair{"F", F1}, std::pair{"G", F2}, std::pair{"P", p}, std::pair{"L", L},
                                      std::pair{"R", R}})
        stays(name, point);
    // Pinned apart from the figure, only to tell the crossings' sides.
    const KRGObject T = s.Pinned("T", {0, b + 1}), B = s.Pinned("B", {0, -b - 1});
    for (const auto& [name, sign] : {std::pair{"Q", -1.0}, std::pair{"S", 1.0}})
    {
        const KRGObject q = s.Point(name, {sign * 0.8 * x, h});
        s.OnSegment(q, line);
        EXPECT_TRUE(s.f.AddIncidence(q, ellipse));
        s.residuals.push_back({std::string(name) + " on the ellipse", [F1, F2, p, q] {
                                   return Distance(At(q), At(F1)) + Distance(At(q), At(F2)) -
                                          (Distance(At(p), At(F1)) + Distance(At(p), At(F2)));
                               }});
        s.MeasureCoordinates(q);
        s.KeepsSide(std::string(name) + "'s side of the minor axis", T, B, q);
    }
}

void Ellipse(Sketch& s, Random& random) { CentralConic(s, random, 0); }
void Hyperbola(Sketch& s, Random& random) { CentralConic(s, random, 1); }

// A parabola by focus and vertex and a point on it at a given distance from the focus.
void Parabola(Sketch& s, Random& random)
{
    const double p = random.Uniform(0.8, 2), e = random.Uniform(p * 1.5, p * 4);
    // Axis along +y from the vertex: x^2 = 4 p y, and |QF| = y + p.
    const double y = e - p, x = std::sqrt(4 * p * y);
    const KRGObject F = s.Pinned("F", {0, p}), V = s.Pinned("V", {0, 0});
    const KRGObject parabola = s.f.AddParabola(F, V, false);
    const KRGObject Q = s.Point("Q", {x, y});
    EXPECT_TRUE(s.f.AddIncidence(Q, parabola));
    s.residuals.push_back({"Q on the parabola", [F, V, Q] {
                               const XY axis = At(F) - At(V);
                               const double focal = Length(axis);
                               // As far from the focus as from the directrix.
                               return Distance(At(Q), At(F)) - (Dot(At(Q) - At(V), (1 / focal) * axis) + focal);
                           }});
    s.FixDistance(Q, F, s.LengthValue(L"e", e, 1.03));
    s.MeasureDistance(Q, V);
    s.MeasureCoordinates(Q);
    s.KeepsSide("Q's side of the axis", V, F, Q);
}

// ---------------------------------------------------------------------------------------
// Conics drawn through free points, as the conic tools draw them, judged by their exact
// implicit equations: the equation vanishes along the curve the points define, sampled by
// plain geometry from their positions. Each sample is measured as the equation's value there
// over its value at the first focus, inside the curve, so that an equation that vanishes
// everywhere fails too.

// The two sides of an equation brought to one, left minus right.
SymScalar LeftMinusRight(const SymScalar& equation)
{
    RValue* node = equation.Node();
    if (node && node->TypeCode() == RVType::Equal)
        return node->GetOperand1() - node->GetOperand2();
    return equation;
}

// Still in the figure's free variables when the equation is exact.
SymScalar EquationRatio(const SymScalar& equation, XY sample, XY inside)
{
    const SymScalar side = LeftMinusRight(equation);
    return At(At(side, L"X", sample.x), L"Y", sample.y) / At(At(side, L"X", inside.x), L"Y", inside.y);
}

// The point of the drawn curve at t: foci F, G and a point P on an ellipse (kind 0) or a
// hyperbola (kind 1); or a parabola's focus F and vertex G (kind 2).
XY OnDrawnConic(int kind, XY F, XY G, XY P, double t)
{
    if (kind == 2)
    {
        // x^2 = 4 p y about the vertex, the axis towards the focus: (2 p t, p t^2).
        const XY axis = F - G;
        const double p = Length(axis);
        const XY u = (1 / p) * axis, n{-u.y, u.x};
        return G + (p * t * t) * u + (2 * p * t) * n;
    }
    const XY centre = 0.5 * (F + G);
    const double c = Distance(F, G) / 2;
    const XY u = (0.5 / c) * (G - F), n{-u.y, u.x};
    const double a = kind == 0 ? (Distance(P, F) + Distance(P, G)) / 2 : std::fabs(Distance(P, F) - Distance(P, G)) / 2;
    const double b = std::sqrt(std::fabs(a * a - c * c));
    const double along = kind == 0 ? a * std::cos(t) : a * std::cosh(t);
    const double across = kind == 0 ? b * std::sin(t) : b * std::sinh(t);
    return centre + along * u + across * n;
}

void ConicThroughFreePoints(Sketch& s, Random& random, int kind)
{
    const double c = random.Uniform(1.5, 3);
    KRGObject F, G, P, conic;
    if (kind == 2)
    {
        F = s.Point("F", {0, c});
        G = s.Point("V", {0, 0});
        conic = s.f.AddParabola(F, G, true);
    }
    else
    {
        // A point below the axis, on an ellipse of a > c or a hyperbola of a < c.
        const double a = kind == 0 ? random.Uniform(c * 1.2, c * 1.8) : random.Uniform(c * 0.4, c * 0.75);
        const double b = std::sqrt(std::fabs(a * a - c * c)), u = random.Uniform(0.5, 1.2);
        F = s.Point("F", {-c, 0});
        G = s.Point("G", {c, 0});
        P = s.Point("P", kind == 0 ? XY{a * std::cos(u + 3.5), b * std::sin(u + 3.5)}
                                   : XY{a * std::cosh(u), -b * std::sinh(u)});
        conic = s.f.AddCentralConic(F, G, P, kind, true);
    }
    for (const double t : {0.3, 1.7, -2.2})
    {
        const auto sample = [kind, F, G, P, t] { return OnDrawnConic(kind, At(F), At(G), P ? At(P) : XY{}, t); };
        const auto equation = [&s, conic](bool symbolic) {
            SymScalar e;
            EXPECT_TRUE(s.f.ImplicitCurveEquation(conic, e, 0, symbolic));
            return e;
        };
        s.AddMeasure("equation at t = " + Number(t),
                     [equation, sample, F] { return EquationRatio(equation(true), sample(), At(F)); },
                     [equation, sample, F] { return ValueNow(EquationRatio(equation(false), sample(), At(F))); },
                     [] { return 0.0; });
    }
}

void EllipseThroughFreePoints(Sketch& s, Random& random) { ConicThroughFreePoints(s, random, 0); }
void HyperbolaThroughFreePoints(Sketch& s, Random& random) { ConicThroughFreePoints(s, random, 1); }
void ParabolaThroughFreePoints(Sketch& s, Random& random) { ConicThroughFreePoints(s, random, 2); }

// ---------------------------------------------------------------------------------------
// Textbook circles and quadrilaterals drawn as a new user draws them

// A circle by its centre I through T, T on the side AB and IT perpendicular to AB (how a
// user draws a circle touching a line at a point), touching the lines BC and CA: the incircle,
// or the excircle beyond AB where drawn so.
struct TouchingCircle
{
    KRGObject I, T, circle, IT;
};

TouchingCircle DrawTouchingCircle(Sketch& s, const TriangleFigure& g, XY centre, XY touch)
{
    TouchingCircle c;
    c.I = s.Point("I", centre);
    c.T = s.Point("T", touch);
    c.circle = s.f.AddCircle(c.I, c.T, false);
    c.IT = s.Segment(c.I, c.T);
    s.OnSegment(c.T, g.AB);
    s.Perpendicular(c.IT, g.AB);
    s.Tangent(g.BC, c.circle, c.I, c.T);
    s.Tangent(g.CA, c.circle, c.I, c.T);
    s.residuals.push_back({"touches AB", [g, c] {
                               return FromLine(At(c.I), At(g.A), At(g.B)) - Distance(At(c.I), At(c.T));
                           }});
    s.MeasureRadius(c.circle, c.I, c.T);
    s.MeasureDistance(g.A, c.T);
    s.MeasureFromSegment(c.I, g.BC);
    return c;
}

Triangle SidesTriangle(Sketch& s, Random& random, TriangleFigure& g)
{
    const Triangle t = RandomTriangle(random);
    g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.B, g.C, s.LengthValue(L"a", t.a));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    return t;
}

void IncircleByPerpendicularRadius(Sketch& s, Random& random)
{
    TriangleFigure g;
    const Triangle t = SidesTriangle(s, random, g);
    const double half = (t.a + t.b + t.c) / 2;
    const double r = std::sqrt((half - t.a) * (half - t.b) * (half - t.c) / half);
    const TouchingCircle c = DrawTouchingCircle(s, g, {half - t.a, r}, {half - t.a, 0});
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
    s.KeepsSide("centre inside", g.A, g.B, c.I);
}

void Excircle(Sketch& s, Random& random)
{
    TriangleFigure g;
    const Triangle t = SidesTriangle(s, random, g);
    const double half = (t.a + t.b + t.c) / 2;
    const double area = std::sqrt(half * (half - t.a) * (half - t.b) * (half - t.c));
    // Beyond AB: it touches AB at s - b from A, its radius area / (s - c).
    const TouchingCircle c = DrawTouchingCircle(s, g, {half - t.b, -area / (half - t.c)}, {half - t.b, 0});
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
    s.KeepsSide("centre beyond AB", g.A, g.B, c.I);
}

void IncircleAndCircumcircle(Sketch& s, Random& random)
{
    TriangleFigure g;
    const Triangle t = SidesTriangle(s, random, g);
    const double half = (t.a + t.b + t.c) / 2;
    const double r = std::sqrt((half - t.a) * (half - t.b) * (half - t.c) / half);
    const TouchingCircle c = DrawTouchingCircle(s, g, {half - t.a, r}, {half - t.a, 0});
    // The circumcentre above the midpoint of AB, at R cos(gamma) from it.
    const double R = t.c / (2 * std::sin(t.gamma));
    const KRGObject O = s.Point("O", {t.c / 2, R * std::cos(t.gamma)});
    const KRGObject around = s.f.AddCircle(O, g.A, false);
    s.OnCircle(g.B, around, O, g.A);
    s.OnCircle(g.C, around, O, g.A);
    s.MeasureRadius(around, O, g.A);
    s.MeasureDistance(O, c.I);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
    s.KeepsSide("centre inside", g.A, g.B, c.I);
}

// A trapezoid from its two bases and two legs, the bases parallel: D at x along AB and at h
// above it, C at x + l.
void TrapezoidFromSides(Sketch& s, Random& random, bool isosceles)
{
    const double L = random.Uniform(8, 10), l = random.Uniform(3, 5), h = random.Uniform(3, 5);
    const double x = isosceles ? (L - l) / 2 : random.Uniform(1, L - l - 1);
    const Quadrilateral q = DrawQuadrilateral(s, {0, 0}, {L, 0}, {x + l, h}, {x, h});
    s.FixDistance(q.A, q.B, s.LengthValue(L"L", L));
    s.FixDistance(q.C, q.D, s.LengthValue(L"l", l));
    if (isosceles)
    {
        const int legs = s.LengthValue(L"e", std::hypot(x, h), 1.03);
        s.FixDistance(q.D, q.A, legs);
        s.FixDistance(q.B, q.C, legs);
    }
    else
    {
        s.FixDistance(q.D, q.A, s.LengthValue(L"v", std::hypot(x, h), 1.03));
        s.FixDistance(q.B, q.C, s.LengthValue(L"q", std::hypot(L - x - l, h), 1.03));
    }
    s.Parallel(q.AB, q.CD);
    MeasureQuadrilateral(s, q);
    s.MeasureFromSegment(q.C, q.AB);
}

void IsoscelesTrapezoid(Sketch& s, Random& random) { TrapezoidFromSides(s, random, true); }
void Trapezoid(Sketch& s, Random& random) { TrapezoidFromSides(s, random, false); }

// A quadrilateral inscribed in a circle about O, from its four sides.
void CyclicQuadrilateral(Sketch& s, Random& random)
{
    const double R = random.Uniform(3, 5);
    double angle = random.Uniform(0, 0.5);
    std::array<XY, 4> corners;
    for (XY& corner : corners)
    {
        corner = Polar(R, angle);
        angle += random.Uniform(1.1, 1.9);
    }
    const Quadrilateral q = DrawQuadrilateral(s, corners[0], corners[1], corners[2], corners[3]);
    const wchar_t* names[] = {L"p", L"q", L"u", L"v"};
    const KRGObject ends[] = {q.A, q.B, q.C, q.D};
    for (int k = 0; k < 4; ++k)
        s.FixDistance(ends[k], ends[(k + 1) % 4],
                      s.LengthValue(names[k], Distance(corners[k], corners[(k + 1) % 4]), 1.02));
    const KRGObject O = s.Point("O", {0, 0});
    const KRGObject circle = s.f.AddCircle(O, q.A, false);
    for (const KRGObject& p : {q.B, q.C, q.D})
        s.OnCircle(p, circle, O, q.A);
    MeasureQuadrilateral(s, q);
    s.MeasureRadius(circle, O, q.A);
}

// A circle touching the rays VE1 and VE2 (drawn as the user draws a touching point: T on VE1,
// CT perpendicular to it) and passing through a given point P between them: two circles do,
// the drawn one counts.
void CircleTouchingTwoLinesThroughAPoint(Sketch& s, Random& random)
{
    const double beta = random.Uniform(0.7, 1.3);
    const XY P = Polar(random.Uniform(3, 4), beta * random.Uniform(0.35, 0.65));
    // Centre (k rho, rho) with k = cot(beta / 2): k^2 rho^2 - 2 (P.x k + P.y) rho + |P|^2 = 0.
    const double k = 1 / std::tan(beta / 2), qb = P.x * k + P.y, root = std::sqrt(qb * qb - k * k * Dot(P, P));
    const double rho = (qb + (random.Coin() ? root : -root)) / (k * k);
    const KRGObject V = s.Pinned("V", {0, 0}), E1 = s.Pinned("E", {9, 0}), E2 = s.Point("F", Polar(1, beta));
    const KRGObject VE1 = s.Segment(V, E1), E2V = s.Segment(E2, V);
    s.FixDistance(V, E2, s.LengthValue(L"f", 1));
    s.FixAngle(VE1, E2V, s.AngleValue(L"beta", beta, 0.03));
    const KRGObject p = s.Pinned("P", P);
    const KRGObject C = s.Point("C", {k * rho, rho}), T = s.Point("T", {k * rho, 0});
    const KRGObject circle = s.f.AddCircle(C, T, false);
    s.OnSegment(T, VE1);
    s.Perpendicular(s.Segment(C, T), VE1);
    s.Tangent(E2V, circle, C, T);
    s.OnCircle(p, circle, C, T);
    s.MeasureRadius(circle, C, T);
    s.MeasureCoordinates(C);
    s.MeasureDistance(V, T);
    s.KeepsSide("C inside the angle", V, E1, C);
    // The two centres lie on the bisector on either side of its point at the radius
    // sqrt(rho1 rho2) = |P| / k; pinned apart from the figure, only to tell them apart.
    const double middle = Length(P) / k;
    const XY M{k * middle, middle};
    const KRGObject G = s.Pinned("G", M), H = s.Pinned("H", M + Polar(1, beta / 2 + kPi / 2));
    s.KeepsSide("the drawn of the two circles", G, H, C);
}

// A circle of given radius, a point P at a given distance from its centre, both tangents from
// P and their touching points (each where the radius is perpendicular to its tangent), one
// drawn on each side of OP.
void TangentsFromAPoint(Sketch& s, Random& random)
{
    const double r = random.Uniform(1.5, 3), d = random.Uniform(r * 1.5, r * 2.5);
    const double touch = std::acos(r / d);
    const KRGObject O = s.Point("O", {0, 0}), R = s.Point("R", {-r, 0}), P = s.Point("P", {d, 0});
    const KRGObject circle = s.f.AddCircle(O, R, false);
    const int radius = s.LengthValue(L"r", r);
    EXPECT_TRUE(s.f.AddRadius(circle, s.Value(radius)));
    s.Use(radius, [O, R] { return Distance(At(O), At(R)); });
    s.residuals.push_back({"radius", [&s, O, R, radius] { return Distance(At(O), At(R)) - s.V(radius); }});
    s.FixDistance(O, P, s.LengthValue(L"d", d));
    std::vector<KRGObject> touching;
    for (const auto& [name, far, side] : {std::tuple{"T", "Q", 1.0}, std::tuple{"U", "S", -1.0}})
    {
        const XY t = Polar(r, side * touch);
        const KRGObject Q = s.Point(far, XY{d, 0} + 1.6 * (t - XY{d, 0}));
        const KRGObject tangent = s.Segment(P, Q);
        s.Tangent(tangent, circle, O, R);
        const KRGObject T = s.Point(name, t);
        s.OnSegment(T, tangent);
        s.Perpendicular(s.Segment(O, T), tangent);
        s.MeasureDistance(P, T);
        s.KeepsSide(std::string(name) + "'s side of OP", O, P, T);
        touching.push_back(T);
    }
    s.MeasureDistance(touching[0], touching[1]);
    bool added = false;
    const KRGObject kite = s.f.AddPolygonFromPoints({O, touching[0], P, touching[1]}, added);
    EXPECT_TRUE(added);
    s.MeasurePolygon(kite, {O, touching[0], P, touching[1]});
}

// A line through P at a given angle to PO crossing a circle of given radius: the near and the
// far crossing, each where drawn.
void Secant(Sketch& s, Random& random)
{
    const double r = random.Uniform(1.5, 3), d = random.Uniform(r * 1.4, r * 2.2);
    const double phi = random.Uniform(0.15, 0.8) * std::asin(r / d);
    const double along = d * std::cos(phi), across = std::sqrt(r * r - d * d * std::sin(phi) * std::sin(phi));
    const XY P{d, 0}, way = Polar(1, kPi + phi);
    const KRGObject O = s.Point("O", {0, 0}), R = s.Point("R", {0, r}), p = s.Point("P", P);
    const KRGObject circle = s.f.AddCircle(O, R, false);
    const int radius = s.LengthValue(L"r", r);
    EXPECT_TRUE(s.f.AddRadius(circle, s.Value(radius)));
    s.Use(radius, [O, R] { return Distance(At(O), At(R)); });
    s.residuals.push_back({"radius", [&s, O, R, radius] { return Distance(At(O), At(R)) - s.V(radius); }});
    s.FixDistance(O, p, s.LengthValue(L"d", d));
    const KRGObject Q = s.Point("Q", P + (along + across + 2) * way);
    const KRGObject PO = s.Segment(p, O), QP = s.Segment(Q, p);
    s.FixAngle(PO, QP, s.AngleValue(L"phi", phi, 0.02));
    const KRGObject X = s.Point("X", P + (along - across) * way), Y = s.Point("Y", P + (along + across) * way);
    for (const KRGObject& crossing : {X, Y})
    {
        s.OnSegment(crossing, QP);
        s.OnCircle(crossing, circle, O, R);
        s.MeasureDistance(p, crossing);
    }
    s.residuals.push_back({"the far crossing beyond the near one", [p, X, Y] {
                               return std::max(0.0, Distance(At(p), At(X)) - Distance(At(p), At(Y)) + 1e-3);
                           }});
    s.MeasureDistance(X, Y);
    s.KeepsSide("crossings' side of OP", O, p, X);
}

// The bisector of a triangle's angle, drawn either way, and the angle from it to a side.
void BisectorAngle(Sketch& s, Random& random)
{
    const Triangle t = RandomTriangle(random);
    const TriangleFigure g = DrawTriangle(s, t);
    s.FixDistance(g.A, g.B, s.LengthValue(L"c", t.c));
    s.FixDistance(g.C, g.A, s.LengthValue(L"b", t.b));
    s.FixAngle(g.AB, g.CA, s.AngleValue(L"alpha", t.alpha));
    const XY foot = t.B + (t.c / (t.b + t.c)) * (t.C - t.B);
    const KRGObject D = s.Point("D", foot);
    const XY a = s.Place(t.A), d = s.Place(foot) - a;
    const double way = random.Coin() ? 1 : -1;
    const XY normal{way * d.y, -way * d.x};
    const KRGObject line = s.f.AddLine(SymScalar(normal.x), SymScalar(normal.y), SymScalar(-Dot(normal, a) + 0.05),
                                       false);
    EXPECT_TRUE(s.f.AddAngleBisector(g.AB, g.CA, line, 1, 1));
    s.OnLine(D, line, "bisector");
    s.OnSegment(D, g.BC);
    s.AddMeasure("angle from the bisector to CA", [&s, line, g] { return s.f.MeasureAngle(line, g.CA, 1, 1); },
                 [&s, line, g] { return s.f.MeasureAngleReal(line, g.CA, 1, 1).value; },
                 [g, D] { return AngleBetween(At(D) - At(g.A), At(g.C) - At(g.A)); });
    s.MeasureDistance(g.A, D);
    s.KeepsSide("triangle ABC", g.A, g.B, g.C);
}

// Three circles of given radii, each touching the two others from outside.
void MutuallyTouchingCircles(Sketch& s, Random& random)
{
    const double r1 = random.Uniform(1, 3), r2 = random.Uniform(1, 3), r3 = random.Uniform(1, 3);
    const Triangle t = FromSides(r2 + r3, r1 + r3, r1 + r2);
    const std::array<XY, 3> laid = {t.A, t.B, t.C};
    const std::array<double, 3> radii = {r1, r2, r3};
    const std::array<const wchar_t*, 3> names = {L"r", L"s", L"t"};
    // The variables step reshapes the figure, far enough that a closed form holding a drawn
    // distance in place of a given radius no longer meets the new figure.
    const std::array<double, 3> grows = {1.5, 0.5, 2.0};
    std::array<KRGObject, 3> centres, rims, circles;
    for (std::size_t k = 0; k < 3; ++k)
        centres[k] = s.Point(std::string(1, "OQS"[k]), laid[k]);
    for (std::size_t k = 0; k < 3; ++k)
    {
        rims[k] = s.Point("R" + std::to_string(k), laid[k] + Polar(radii[k], 4.0 + static_cast<double>(k)));
        circles[k] = s.f.AddCircle(centres[k], rims[k], false);
        const int radius = s.LengthValue(names[k], radii[k], grows[k]);
        EXPECT_TRUE(s.f.AddRadius(circles[k], s.Value(radius)));
        const KRGObject centre = centres[k], rim = rims[k];
        s.Use(radius, [centre, rim] { return Distance(At(centre), At(rim)); });
        s.residuals.push_back({"radius " + std::to_string(k), [&s, centre, rim, radius] {
                                   return Distance(At(centre), At(rim)) - s.V(radius);
                               }});
    }
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::size_t m = (k + 1) % 3;
        EXPECT_TRUE(s.f.AddTangency(circles[k], circles[m]));
        s.residuals.push_back({"circles touch " + std::to_string(k), [centres, rims, k, m] {
                                   return Distance(At(centres[k]), At(centres[m])) -
                                          Distance(At(centres[k]), At(rims[k])) -
                                          Distance(At(centres[m]), At(rims[m]));
                               }});
    }
    s.MeasureDistance(centres[0], centres[2]);
    const KRGObject O1O2 = s.Segment(centres[0], centres[1]), O3O1 = s.Segment(centres[2], centres[0]);
    s.MeasureAngleAt(O1O2, O3O1);
    bool added = false;
    const std::vector<KRGObject> corners(centres.begin(), centres.end());
    const KRGObject triangle = s.f.AddPolygonFromPoints(corners, added);
    EXPECT_TRUE(added);
    s.MeasurePolygon(triangle, corners);
    s.KeepsSide("centres' turn", centres[0], centres[1], centres[2]);
}

const std::vector<Family>& Families()
{
    static const std::vector<Family> families = {
        {"TrianglesSSS", 0.25, Sss},
        {"TrianglesSAS", 0.25, Sas},
        {"TrianglesASA", 0.25, Asa},
        {"TrianglesAAS", 0.25, Aas},
        {"TrianglesSSA", 0.1, Ssa},
        {"RightTriangleCircumcircle", 0.2, RightCircumcircle},
        {"IsoscelesCircumcircle", 0.2, IsoscelesCircumcircle},
        {"Incircle", 0.15, Incircle},
        {"Rectangle", 0.2, Rectangle},
        {"Square", 0.2, Square},
        {"Parallelogram", 0.2, Parallelogram},
        {"CircleTangent", 0.15, CircleTangent},
        {"CircleArc", 0.15, CircleArc},
        {"TouchingCircles", 0.15, TouchingCircles},
        {"RegularPolygon", 0.2, RegularPolygon},
        {"Directions", 0.2, Directions},
        {"ParallelsAndPerpendiculars", 0.2, ParallelsAndPerpendiculars},
        {"Midpoints", 0.2, Midpoints},
        {"PerpendicularBisector", 0.2, PerpendicularBisector},
        {"AngleBisector", 0.15, AngleBisector},
        {"Ellipse", 0.15, Ellipse},
        {"EllipseLineCrossings", 0.15, EllipseLineCrossings},
        {"EllipseLineCrossingsDrawnFreely", 0.15, EllipseLineCrossingsDrawnFreely},
        {"Hyperbola", 0.15, Hyperbola},
        {"Parabola", 0.15, Parabola},
        {"MidpointLocus", 0.15, MidpointLocus},
        // Conics through free points, judged by their equations.
        {"EllipseThroughFreePoints", 0.15, EllipseThroughFreePoints},
        {"HyperbolaThroughFreePoints", 0.15, HyperbolaThroughFreePoints},
        {"ParabolaThroughFreePoints", 0.15, ParabolaThroughFreePoints},
        {"IncircleByPerpendicularRadius", 0.15, IncircleByPerpendicularRadius},
        {"Excircle", 0.15, Excircle},
        {"IncircleAndCircumcircle", 0.15, IncircleAndCircumcircle},
        {"IsoscelesTrapezoid", 0.2, IsoscelesTrapezoid},
        {"Trapezoid", 0.2, Trapezoid},
        {"CyclicQuadrilateral", 0.15, CyclicQuadrilateral},
        {"CircleTouchingTwoLinesThroughAPoint", 0.1, CircleTouchingTwoLinesThroughAPoint},
        {"TangentsFromAPoint", 0.15, TangentsFromAPoint},
        {"Secant", 0.1, Secant},
        {"BisectorAngle", 0.15, BisectorAngle},
        {"MutuallyTouchingCircles", 0.15, MutuallyTouchingCircles},
    };
    return families;
}

// ---------------------------------------------------------------------------------------
// Judging a figure

class Verdict
{
public:
    void Fail(Check check, const std::string& what)
    {
        failed_.insert(check);
        notes_.emplace_back(check, std::string(NameOf(check)) + ": " + what);
    }
    const std::set<Check>& Failed() const { return failed_; }
    // The first few notes, for a failure message.
    std::vector<std::string> Notes() const
    {
        std::vector<std::string> first;
        for (std::size_t i = 0; i < notes_.size() && i < 12; ++i)
            first.push_back(notes_[i].second);
        return first;
    }
    // The notes of one check.
    std::vector<std::string> NotesOf(Check check) const
    {
        std::vector<std::string> of;
        for (const auto& [c, note] : notes_)
            if (c == check)
                of.push_back(note);
        return of;
    }

private:
    std::set<Check> failed_;
    std::vector<std::pair<Check, std::string>> notes_;
};

bool Near(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= kTolerance * std::max(1.0, std::fabs(b));
}

double VariableValue(const Corvane& f, const std::wstring& name)
{
    VariableArray variables;
    f.GetVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
        {
            KRReal value;
            variables.GetValue(i, value);
            return value.value;
        }
    return NAN;
}

// Everything that must hold on a resolved figure; failures are filed under `as` when given
// (the variables step), under each check's own name otherwise.
void Judge(Sketch& s, int resolved, Verdict& verdict, std::optional<Check> as, const std::string& when)
{
    const auto fail = [&](Check check, const std::string& what) { verdict.Fail(as.value_or(check), when + what); };
    if (resolved != 0)
        fail(Check::Resolve, "answered " + std::to_string(resolved));
    for (const Residual& r : s.residuals)
    {
        const double e = r.error();
        if (!(std::fabs(e) <= kTolerance))
            fail(Check::Constraints, r.name + " off by " + Number(e));
    }
    for (const Quantity& q : s.quantities)
        if (!q.variable.empty() && !Near(VariableValue(s.f, q.variable), q.value))
            fail(Check::Constraints, "variable " + std::string(q.variable.begin(), q.variable.end()) + " is " +
                                         Number(VariableValue(s.f, q.variable)) + ", set " + Number(q.value));
    for (const auto& [segment, ends] : s.segments)
    {
        const s_line l = segment->line();
        const XY n{l.normal.x.value, l.normal.y.value};
        for (const KRGObject& end : {ends.first, ends.second})
        {
            const double off = (Dot(n, At(end)) + l.c.value) / Length(n);
            if (!(std::fabs(off) <= kTolerance))
                fail(Check::Segments, s.Name(segment) + " misses " + s.Name(end) + " by " + Number(off));
        }
    }
    for (const Measure& m : s.measures)
    {
        const double truth = m.truth();
        const SymScalar exact = m.exact();
        const double exactValue = ValueNow(exact);
        const double numeric = m.numeric();
        if (!Near(exactValue, truth))
        {
            const std::wstring text = Text(exact);
            fail(Check::Measures, m.name + " exact " + Number(exactValue) + " (" +
                                      std::string(text.begin(), text.end()).substr(0, 80) + "), truth " +
                                      Number(truth));
        }
        if (!Near(numeric, truth))
            fail(Check::Measures, m.name + " numeric " + Number(numeric) + ", truth " + Number(truth));
    }
    for (const Triple& t : s.triples)
        if (!(Sketch::Turn(t.a, t.b, t.c) * t.drawnSign > 0))
            fail(Check::Branch, t.name + " turned over: " + Number(At(t.a).x) + " " + Number(At(t.a).y) + ", " +
                                    Number(At(t.b).x) + " " + Number(At(t.b).y) + ", " + Number(At(t.c).x) + " " +
                                    Number(At(t.c).y));
}

// The free variables an exact answer depends on, by name: a second resolve that leaves the
// figure as it was may write an answer another way, but must not make it depend on more or
// other free variables (a determined point planned as free would).
std::set<std::wstring> FreeVariablesOf(const SymScalar& s)
{
    SymScalarList list;
    s.DeepVarList(list, false);
    std::set<std::wstring> names;
    for (const SymScalar& v : list)
        names.insert(Text(v));
    return names;
}

struct Snapshot
{
    std::vector<XY> points;
    std::vector<std::set<std::wstring>> free;
    std::vector<std::wstring> exact;
};

Snapshot Take(Sketch& s)
{
    Snapshot shot;
    for (const auto& [name, p] : s.points)
        shot.points.push_back(At(p));
    for (const Measure& m : s.measures)
    {
        const SymScalar exact = m.exact();
        shot.free.push_back(FreeVariablesOf(exact));
        shot.exact.push_back(Text(exact));
    }
    return shot;
}

bool SetVariable(Corvane& f, const std::wstring& name, double value)
{
    VariableArray variables;
    f.GetVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
        {
            variables.SetValue(i, KRReal(value));
            f.SetVariables(variables);
            return true;
        }
    return false;
}

Verdict Examine(const Family& family, std::uint32_t seed, bool useVariables)
{
    Random random(seed);
    Corvane f;
    Sketch s(f, random, family.jitter);
    s.useVariables = useVariables;
    family.build(s, random);
    Verdict verdict;

    // A variable takes the value its constraint has as drawn, and the figure is solved with
    // it; a variable two constraints share takes one of theirs.
    std::vector<double> drawn;
    for (const Quantity& q : s.quantities)
        drawn.push_back(q.measure ? q.measure() : NAN);
    const int resolved = f.ResolveConstraints();
    for (std::size_t i = 0; i < s.quantities.size(); ++i)
    {
        Quantity& q = s.quantities[i];
        if (q.variable.empty())
            continue;
        const double taken = VariableValue(f, q.variable);
        if (q.uses == 1 && !Near(taken, drawn[i]))
            verdict.Fail(Check::Constraints, "variable " + std::string(q.variable.begin(), q.variable.end()) +
                                                 " took " + Number(taken) + ", drawn " + Number(drawn[i]));
        q.value = taken;
    }
    Judge(s, resolved, verdict, std::nullopt, "");

    // What the first resolve's exact answers say each variables step will measure, read
    // before any other resolve can redefine the intermediates they refer to.
    std::vector<std::vector<double>> foretold;
    if (resolved == 0 && !s.measuresFollowPlacement)
    {
        std::vector<SymScalar> exacts;
        for (const Measure& m : s.measures)
            exacts.push_back(m.exact());
        std::map<std::wstring, double> values;
        for (const Quantity& q : s.quantities)
        {
            if (q.variable.empty())
                continue;
            values[q.variable] = q.value * q.grow + q.turn;
            std::vector<double> step;
            for (SymScalar exact : exacts)
            {
                for (const auto& [name, value] : values)
                    exact = exact.Substitute(Var(name.c_str()), SymScalar(value), IntermediateVariables::Rewrite);
                step.push_back(ValueNow(exact));
            }
            foretold.push_back(std::move(step));
        }
    }

    // Resolving a solved figure again changes nothing, closed forms included.
    const Snapshot before = Take(s);
    const int again = f.ResolveConstraints();
    const Snapshot after = Take(s);
    // What held after the first resolve holds after the second.
    Verdict second;
    Judge(s, again, second, std::nullopt, "");
    for (const Check check : second.Failed())
        if (!verdict.Failed().count(check))
            for (const std::string& note : second.NotesOf(check))
                verdict.Fail(Check::SecondResolve, note);
    for (std::size_t i = 0; i < before.points.size(); ++i)
        if (!(Distance(before.points[i], after.points[i]) <= kTolerance))
            verdict.Fail(Check::SecondResolve, s.points[i].first + " moved by " +
                                                   Number(Distance(before.points[i], after.points[i])));
    for (std::size_t i = 0; i < before.free.size(); ++i)
        if (before.free[i] != after.free[i])
            verdict.Fail(Check::SecondResolve,
                         s.measures[i].name + " was " + std::string(before.exact[i].begin(), before.exact[i].end()) +
                             ", now " + std::string(after.exact[i].begin(), after.exact[i].end()));

    // Each variable in turn takes a new value, as the document's variable list gives it.
    std::size_t step = 0;
    for (Quantity& q : s.quantities)
    {
        if (q.variable.empty())
            continue;
        const std::vector<double>* expected = step < foretold.size() ? &foretold[step] : nullptr;
        ++step;
        const std::string name(q.variable.begin(), q.variable.end());
        const double next = q.value * q.grow + q.turn;
        if (!SetVariable(f, q.variable, next))
        {
            verdict.Fail(Check::Variables, "no variable " + name);
            continue;
        }
        q.value = next;
        const int changed = f.ResolveConstraints();
        Judge(s, changed, verdict, Check::Variables, name + " := " + Number(next) + ": ");
        if (expected && changed == 0)
            for (std::size_t i = 0; i < s.measures.size(); ++i)
            {
                const double truth = s.measures[i].truth();
                if (!Near((*expected)[i], truth))
                    verdict.Fail(Check::Across, name + " := " + Number(next) + ": " + s.measures[i].name +
                                                    " foretold " + Number((*expected)[i]) + ", truth " +
                                                    Number(truth));
            }
    }
    return verdict;
}

std::uint32_t SeedOf(const std::string& family, int index)
{
    std::uint32_t h = 2166136261u;
    for (const char c : family)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h + static_cast<std::uint32_t>(index) * 7919u;
}

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

class FigureCorpus : public ::testing::TestWithParam<Family>
{
};

TEST_P(FigureCorpus, ResolvedFiguresHoldTheirConstraintsAndMeasureTrue)
{
    const Family& family = GetParam();
    int passed = 0;
    std::map<Check, int> failures;
    // PLIMSY_CORPUS_VERBOSE=1 prints the known failures too.
    const bool verbose = std::getenv("PLIMSY_CORPUS_VERBOSE") != nullptr;
    // Which known failures occurred, by their place in the list.
    std::set<std::size_t> occurred;
    for (int k = 0; k < kFiguresPerFamily; ++k)
    {
        // Half the figures give their constraints as variables.
        const bool useVariables = k % 2 == 1;
        const std::uint32_t seed = SeedOf(family.name, k);
        SCOPED_TRACE(testing::Message() << family.name << " seed " << seed << (useVariables ? " with variables" : ""));
        const Verdict verdict = Examine(family, seed, useVariables);
        if (verdict.Failed().empty())
            ++passed;
        bool known = true;
        for (const Check check : verdict.Failed())
        {
            ++failures[check];
            bool covered = false;
            for (std::size_t i = 0; i < kKnownFailures.size(); ++i)
                if (Covers(kKnownFailures[i], family.name, useVariables, check))
                {
                    covered = true;
                    occurred.insert(i);
                }
            known = known && covered;
        }
        if (!known || (verbose && !verdict.Failed().empty()))
        {
            std::string notes;
            for (const std::string& note : verdict.Notes())
                notes += "\n  " + note;
            std::string checks;
            for (const Check check : verdict.Failed())
                checks += std::string(checks.empty() ? "" : ", ") + NameOf(check);
            if (known)
                std::printf("[ corpus   ] figure %d (seed %u%s) fails %s as known:%s\n", k, seed,
                            useVariables ? ", with variables" : "", checks.c_str(), notes.c_str());
            else
                ADD_FAILURE() << "figure " << k << " fails " << checks << ":" << notes;
        }
    }
    std::printf("[ corpus   ] %-28s %d/%d figures pass", family.name, passed, kFiguresPerFamily);
    for (const auto& [check, count] : failures)
        std::printf("; %s fails in %d", NameOf(check), count);
    std::printf("\n");
    for (std::size_t i = 0; i < kKnownFailures.size(); ++i)
        if (kKnownFailures[i].family && family.name == std::string(kKnownFailures[i].family) && !occurred.count(i))
            std::printf("[ corpus   ] %s: the known failure of '%s' (%s) no longer occurs; remove it\n", family.name,
                        NameOf(kKnownFailures[i].check), kKnownFailures[i].cause);
}

INSTANTIATE_TEST_SUITE_P(Families, FigureCorpus, ::testing::ValuesIn(Families()),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });
} // namespace

} // namespace file_FigureCorpusTest
