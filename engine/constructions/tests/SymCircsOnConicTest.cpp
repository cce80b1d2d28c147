// Circs on a conic on small figures: a conic object with its symbolic value, a target point
// (or circle) with a symbolic holder, and the tangency, incidence and on-curve constraints
// between them. Each step runs as the plan runs it: pick_branch, then compute.

#include "ConicStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymCircsOnConic.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace file_SymCircsOnConicTest {

using namespace sym_step_doubles;
using namespace circ_figures;
using namespace conic_figures;

namespace {

struct ConicFigure
{
    SymFigure sym;
    KRGObject conic;
    std::unique_ptr<EllipseDouble> part;
    std::vector<KRGObject> keep;

    // Centre C, first axis end A, s and kind; a parabola by its vertex C and focus A.
    ConicFigure(double cx, double cy, double ax, double ay, double s, int kind)
    {
        part = std::make_unique<EllipseDouble>(&sym.algorithms);
        const SymPoint C{SymScalar(cx), SymScalar(cy)}, A{SymScalar(ax), SymScalar(ay)};
        part->held = kind == SymConicKind::Parabola ? SymEllipse(&sym.algorithms, A, C)
                                                    : SymEllipse(&sym.algorithms, C, A, SymScalar(s), kind);
        conic = Conic(part->held.GetNumeric());
        sym.context.ellipses[conic.Get()] = part.get();
    }
    KRGObject Attached(edge* e)
    {
        e->attach_to_ends();
        keep.emplace_back(e);
        return keep.back();
    }
    KRGObject TargetPoint(double x, double y)
    {
        KRGObject p = Point(x, y);
        sym.HoldPoint(p, L"px", L"py");
        return p;
    }
    // The step placing p on the conic and on the line.
    std::unique_ptr<SymConstructCTouchesEllipseOnLine> OnLine(const KRGObject& p, const KRGObject& line)
    {
        const KRGObject tangency = Attached(new gellipse_tangency(p.Get(), conic.Get()));
        const KRGObject incidence = Attached(new gincidence(p.Get(), line.Get()));
        return std::make_unique<SymConstructCTouchesEllipseOnLine>(&sym.algorithms, p.Get(), Edge(tangency),
                                                                   Edge(incidence));
    }
    KRGObject KnownLine(double a, double b, double c)
    {
        KRGObject line = Line(a, b, c);
        sym.Hold(line).SetLine(SymLine(Variable(L"a", a), Variable(L"b", b), Variable(L"c", c)));
        return line;
    }
};

// x^2/4 + y^2 = 1 and x^2/4 - y^2 = 1.
ConicFigure Ellipse()
{
    return ConicFigure(0, 0, 2, 0, 1, SymConicKind::Ellipse);
}

// The numeric position and its symbolic value.
void ExpectAt(const ConicFigure& f, const KRGObject& p, double x, double y)
{
    ExpectPoint(p->point(), x, y);
    ExpectPoint(f.sym.context.holders.at(p.Get())->GetPoint().GetNumeric(), x, y);
}

template <class Step>
void RunStep(Step& step)
{
    step.pick_branch();
    ASSERT_EQ(step.ready(), 1);
    step.compute();
}

} // namespace

TEST(SymConstructCTouchesEllipse, APointStaysOnItsHalfOfTheConicAtItsProjection)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* name;
        double cx, cy, ax, ay, s;
        int kind;
        double x, y;   // the target before
        double ex, ey; // after
    };
    const Case cases[] = {
        {"ellipse, upper half", 0, 0, 2, 0, 1, SymConicKind::Ellipse, 1, 0.5, 1, r3 / 2},
        // The -nu half: the point keeps its side instead of jumping to its mirror image.
        {"ellipse, lower half", 0, 0, 2, 0, 1, SymConicKind::Ellipse, 0, -1, 0, -1},
        {"ellipse, lower right", 0, 0, 2, 0, 1, SymConicKind::Ellipse, 1, -0.2, 1, -r3 / 2},
        {"ellipse, beyond the axis end", 0, 0, 2, 0, 1, SymConicKind::Ellipse, 3, 0.1, 2, 0},
        {"moved ellipse", 1, 1, 1, 3, 0.25, SymConicKind::Ellipse, 0, 2, 1 - 0.5 * r3 / 2, 2},
        {"hyperbola", 0, 0, 2, 0, -1, SymConicKind::Hyperbola, 4, 1, 4, r3},
        {"between the hyperbola's branches", 0, 0, 2, 0, -1, SymConicKind::Hyperbola, -1, 0.3, -2, 0},
        // y = x^2/4: vertex (0, 0), focus (0, 1).
        {"parabola", 0, 0, 0, 1, 0, SymConicKind::Parabola, 2, 1.1, 2 * std::sqrt(1.1), 1.1},
        {"parabola, left", 0, 0, 0, 1, 0, SymConicKind::Parabola, -1, 0.5, -std::sqrt(2.0), 0.5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConicFigure f(test.cx, test.cy, test.ax, test.ay, test.s, test.kind);
        const KRGObject p = f.TargetPoint(test.x, test.y);
        const KRGObject tangency = f.Attached(new gellipse_tangency(p.Get(), f.conic.Get()));
        SymConstructCTouchesEllipse step(&f.sym.algorithms, p.Get(), Edge(tangency));
        RunStep(step);
        EXPECT_TRUE(IsValid(p));
        ExpectAt(f, p, test.ex, test.ey);
        ExpectOnCurve(AsConic(f.conic).conic(), p->point().x.value, p->point().y.value);
        EXPECT_EQ(f.sym.context.distances, 1);
        // Solving again leaves it there.
        RunStep(step);
        EXPECT_FALSE(step.branch_changed);
        ExpectAt(f, p, test.ex, test.ey);
    }
}

TEST(SymConstructCTouchesEllipse, ACircleMovesItsCentreAndKeepsItsRadius)
{
    ConicFigure f = Ellipse();
    const KRGObject circle = Circle(1, 0.5, 0.3);
    f.sym.HoldCirc(circle, Variable(L"r", 0.3));
    const KRGObject tangency = f.Attached(new gellipse_tangency(circle.Get(), f.conic.Get()));
    SymConstructCTouchesEllipse step(&f.sym.algorithms, circle.Get(), Edge(tangency));
    step.mark_target();
    EXPECT_EQ(circle->dof(), 0);
    RunStep(step);
    ExpectPoint(circle->point(), 1, std::sqrt(3.0) / 2);
    EXPECT_NEAR(Basic(circle).radius().value, 0.3, 0.0);
    EXPECT_NEAR(f.sym.context.holders.at(circle.Get())->GetRadius().CachedValue().value, 0.3, 0.0);
}

TEST(SymConstructCTouchesEllipseOnLine, TheCrossingOnTheRecordedSideOfALine)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* name;
        double x, y;
        double ex, ey;
    };
    // y = 1/2 crosses x^2/4 + y^2 = 1 at (+-sqrt 3, 1/2).
    const Case cases[] = {
        {"right", 1.8, 0.4, r3, 0.5},
        {"left", -1.5, 0.6, -r3, 0.5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConicFigure f = Ellipse();
        const KRGObject line = f.KnownLine(0, 1, -0.5);
        const KRGObject p = f.TargetPoint(test.x, test.y);
        const auto step = f.OnLine(p, line);
        RunStep(*step);
        EXPECT_TRUE(IsValid(p));
        ExpectAt(f, p, test.ex, test.ey);
        RunStep(*step);
        EXPECT_FALSE(step->branch_changed);
        ExpectAt(f, p, test.ex, test.ey);
    }
}

TEST(SymConstructCTouchesEllipseOnLine, AKnownPointOfBothOrItsPartnerAcrossTheChordMidpoint)
{
    const double r3 = std::sqrt(3.0);
    for (double side : {1.0, -1.0})
    {
        SCOPED_TRACE(side);
        ConicFigure f = Ellipse();
        const KRGObject line = f.KnownLine(0, 1, -0.5);
        const KRGObject v = Point(r3, 0.5);
        f.sym.HoldPoint(v, L"vx", L"vy");
        f.Attached(new gincidence(v.Get(), line.Get()));
        f.Attached(new gon_curve(v.Get(), f.conic.Get()));
        v->set_plan_flag(plan_flag::Recomputed, true);
        const KRGObject p = f.TargetPoint(side * 1.6, 0.45);
        const auto step = f.OnLine(p, line);
        RunStep(*step);
        EXPECT_TRUE(IsValid(p));
        ExpectAt(f, p, side * r3, 0.5);
        // V's own expression, or 2M - V: no crossing computed, no square root named.
        const SymPoint at = f.sym.context.holders.at(p.Get())->GetPoint();
        const SymPoint known = f.sym.context.holders.at(v.Get())->GetPoint();
        EXPECT_EQ(at.GetX().Contains(known.GetX(), true), true);
    }
}

TEST(SymConstructCTouchesEllipseOnLine, ATouchingLineGivesTheChordMidpointWithAnExactZeroK3)
{
    // A centred axis-parallel ellipse leaves the diameter's constant the exact 0: k1 and k2
    // and the crossing's determinant are named, nothing else.
    ConicFigure f = Ellipse();
    const KRGObject line = f.KnownLine(0, 1, -1);
    f.Attached(new gellipse_tangency(line.Get(), f.conic.Get()));
    const KRGObject p = f.TargetPoint(0.3, 1.2);
    const auto step = f.OnLine(p, line);
    f.sym.context.named_angles.clear();
    RunStep(*step);
    EXPECT_TRUE(IsValid(p));
    ExpectAt(f, p, 0, 1);
    EXPECT_EQ(f.sym.context.named_angles.size(), 3u);

    // Moved off the origin, the constant is a named value too.
    ConicFigure moved(1, 0, 3, 0, 1, SymConicKind::Ellipse);
    const KRGObject movedLine = moved.KnownLine(0, 1, -1);
    moved.Attached(new gellipse_tangency(movedLine.Get(), moved.conic.Get()));
    const KRGObject q = moved.TargetPoint(1.3, 1.2);
    const auto movedStep = moved.OnLine(q, movedLine);
    moved.sym.context.named_angles.clear();
    RunStep(*movedStep);
    ExpectAt(moved, q, 1, 1);
    EXPECT_EQ(moved.sym.context.named_angles.size(), 4u);
}

TEST(SymConstructCTouchesEllipseOnLine, ARecordedCrossingIsTakenOverAndItsRecordsRedirected)
{
    ConicFigure f = Ellipse();
    const KRGObject line = f.KnownLine(0, 1, -1);
    const KRGObject touch = f.sym.context.NewPointObject(&f.sym.algorithms,
                                                         SymPoint(Variable(L"tx", 0), Variable(L"ty", 1)));
    f.sym.context.AddIntersectionRelation(f.conic, line, touch);
    const KRGObject p = f.TargetPoint(0.2, 0.9);
    const auto step = f.OnLine(p, line);
    f.sym.context.named_angles.clear();
    RunStep(*step);
    EXPECT_TRUE(IsValid(p));
    ExpectAt(f, p, 0, 1);
    EXPECT_EQ(f.sym.context.holders.at(p.Get())->GetPoint().GetX().CachedValue().value, 0.0);
    EXPECT_TRUE(f.sym.context.named_angles.empty());
    EXPECT_EQ(f.sym.context.FindIntersectionResult(f.conic.Get(), line.Get()), p.Get());
}

TEST(SymConstructCTouchesEllipseOnLine, AlongAnAsymptoticDirectionTheSingleCrossing)
{
    struct Case
    {
        const char* name;
        double cx, cy, ax, ay, s;
        int kind;
        double a, b, c;
        double ex, ey;
    };
    const Case cases[] = {
        // x^2/4 - y^2 = 1 and y = x/2 + 1, parallel to an asymptote: the vertex (-2, 0).
        {"hyperbola", 0, 0, 2, 0, -1, SymConicKind::Hyperbola, -0.5, 1, -1, -2, 0},
        // y = x^2/4 and x = 2, parallel to the axis.
        {"parabola", 0, 0, 0, 1, 0, SymConicKind::Parabola, 1, 0, -2, 2, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConicFigure f(test.cx, test.cy, test.ax, test.ay, test.s, test.kind);
        const KRGObject line = f.KnownLine(test.a, test.b, test.c);
        const KRGObject p = f.TargetPoint(test.ex + 0.1, test.ey + 0.05);
        const auto step = f.OnLine(p, line);
        RunStep(*step);
        EXPECT_TRUE(IsValid(p));
        ExpectAt(f, p, test.ex, test.ey);
    }
}

TEST(SymConstructCTouchesEllipseOnLine, ALineThatMissesInvalidatesAndKeepsThePosition)
{
    struct Case
    {
        const char* name;
        double cx, cy, ax, ay, s;
        int kind;
        double a, b, c;
    };
    const Case cases[] = {
        {"above the ellipse", 0, 0, 2, 0, 1, SymConicKind::Ellipse, 0, 1, -2},
        {"between the hyperbola's branches", 0, 0, 2, 0, -1, SymConicKind::Hyperbola, 1, 0, -1},
        // An asymptote itself meets the hyperbola nowhere.
        {"along an asymptote", 0, 0, 2, 0, -1, SymConicKind::Hyperbola, -0.5, 1, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConicFigure f(test.cx, test.cy, test.ax, test.ay, test.s, test.kind);
        const KRGObject line = f.KnownLine(test.a, test.b, test.c);
        const KRGObject p = f.TargetPoint(1, 2);
        const auto step = f.OnLine(p, line);
        RunStep(*step);
        EXPECT_TRUE(IsInvalid(p));
        ExpectPoint(p->point(), 1, 2);
    }
}

}  // namespace file_SymCircsOnConicTest
