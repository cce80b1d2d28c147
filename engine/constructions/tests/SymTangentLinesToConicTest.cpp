// The tangent lines to a conic on small figures: an ellipse x^2/4 + y^2 = 1 or a hyperbola
// x^2 - y^2 = 1 with its symbolic value, a target line with a symbolic holder and the
// constraints between them. Each step is driven as the plan drives it: pick_branch from the
// figure as it stands, then compute.

#include "ConicStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymTangentLinesToConic.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_SymTangentLinesToConicTest {

using namespace sym_step_doubles;
using namespace circ_figures;
using namespace conic_figures;

namespace {

// A conic object with its symbolic value, and target lines with holders.
struct TangentFigure
{
    SymFigure sym;
    KRGObject conic;
    std::unique_ptr<EllipseDouble> part;
    std::vector<KRGObject> keep;

    // x^2/4 + y^2 = 1, or with s = -1 and kind 1 the hyperbola x^2/4 - y^2 = 1.
    explicit TangentFigure(int kind = SymConicKind::Ellipse)
    {
        const double s = kind == SymConicKind::Hyperbola ? -1 : 1;
        part = std::make_unique<EllipseDouble>(&sym.algorithms);
        part->held = SymEllipse(&sym.algorithms, SymPoint(SymScalar(0), SymScalar(0)),
                                SymPoint(SymScalar(2), SymScalar(0)), SymScalar(s), kind);
        conic = Conic(part->held.GetNumeric());
        sym.context.ellipses[conic.Get()] = part.get();
    }
    // A line with its symbolic value (a, b, c) as numbers.
    KRGObject TargetLine(double a, double b, double c)
    {
        KRGObject line = Line(a, b, c);
        sym.Hold(line).SetLine(SymLine(SymScalar(a), SymScalar(b), SymScalar(c)));
        return line;
    }
    KRGObject Attached(edge* e)
    {
        e->attach_to_ends();
        keep.emplace_back(e);
        return keep.back();
    }
    KRGObject Tangency(const KRGObject& line)
    {
        return Attached(new gellipse_tangency(line.Get(), conic.Get()));
    }
};

// The numeric line, normalised, is (a, b, c), and its symbolic value says the same.
void ExpectLine(const TangentFigure& f, const KRGObject& line, double a, double b, double c)
{
    const s_line numeric = line->line();
    EXPECT_NEAR(numeric.normal.x.value, a, 1e-9);
    EXPECT_NEAR(numeric.normal.y.value, b, 1e-9);
    EXPECT_NEAR(numeric.c.value, c, 1e-9);
    s_line symbolic = f.sym.context.holders.at(line.Get())->GetLine().GetNumericValue();
    symbolic.normalize();
    EXPECT_NEAR(symbolic.normal.x.value, a, 1e-9);
    EXPECT_NEAR(symbolic.normal.y.value, b, 1e-9);
    EXPECT_NEAR(symbolic.c.value, c, 1e-9);
}

template <class Step>
void RunStep(Step& step)
{
    step.pick_branch();
    ASSERT_EQ(step.ready(), 1);
    step.compute();
}

} // namespace

TEST(SymConstructLTangentEllipse, TheFreeTangentStaysOnItsSideOfTheCentre)
{
    struct Case
    {
        const char* name;
        int kind;
        double a, b, c;          // the current line
        double ea, eb, ec;       // the tangent, normalised
    };
    const Case cases[] = {
        {"ellipse, above", SymConicKind::Ellipse, 0, 1, -1.2, 0, 1, -1},
        {"ellipse, below", SymConicKind::Ellipse, 0, 1, 1.3, 0, 1, 1},
        {"ellipse, above, normal down", SymConicKind::Ellipse, 0, -1, 1.2, 0, -1, 1},
        {"ellipse, right", SymConicKind::Ellipse, 1, 0, -2.5, 1, 0, -2},
        // For a hyperbola the side is inverted and so is the sign of the root's denominator.
        {"hyperbola, right", SymConicKind::Hyperbola, 1, 0, -2.3, 1, 0, -2},
        {"hyperbola, left", SymConicKind::Hyperbola, 1, 0, 2.4, 1, 0, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TangentFigure f(test.kind);
        const KRGObject line = f.TargetLine(test.a, test.b, test.c);
        const KRGObject tangency = f.Tangency(line);
        SymConstructLTangentEllipse step(&f.sym.algorithms, line.Get(), Edge(tangency));
        RunStep(step);
        EXPECT_TRUE(IsValid(line));
        EXPECT_TRUE(step.solved);
        ExpectLine(f, line, test.ea, test.eb, test.ec);
        // One free angle, at the current normal's direction.
        EXPECT_EQ(f.sym.context.thetas, 1);
        EXPECT_TRUE(line->plan_flags & plan_flag::Recomputed);
    }
}

TEST(SymConstructLTangentEllipse, MarksOneFreeParameterAndFailsWhereNoTangentHasTheNormal)
{
    TangentFigure f(SymConicKind::Hyperbola);
    // x^2/4 - y^2 = 1 has no horizontal tangent.
    const KRGObject line = f.TargetLine(0, 1, -0.5);
    const KRGObject tangency = f.Tangency(line);
    SymConstructLTangentEllipse step(&f.sym.algorithms, line.Get(), Edge(tangency));
    step.mark_target();
    EXPECT_EQ(line->dof(), 1);
    EXPECT_EQ(step.remaining_freedom(), 0);

    RunStep(step);
    EXPECT_TRUE(IsInvalid(line));
    // The old value stays; the step keeps its record of success as the plan left it.
    EXPECT_NEAR(line->line().c.value, -0.5, 1e-12);
    EXPECT_TRUE(step.solved);
}

TEST(SymConstructLTangentEllipseDirection, AVectorDirectionGivesTheNormalASlopeKeepsTheLinesSense)
{
    // A direction given as a slope leaves the sense to the line.
    class SlopeDirection : public gdirection
    {
    public:
        using gdirection::gdirection;
        bool IsSlopeDirection() const override { return true; }
    };
    struct Case
    {
        const char* name;
        bool slope;
        double a, b, c;
        double ea, eb, ec;
    };
    const Case cases[] = {
        {"vector, normal up", false, 0, 1, -1.2, 0, 1, -1},
        {"slope, normal up", true, 0, 1, -1.2, 0, 1, -1},
        {"slope, normal down", true, 0, -1, 1.2, 0, -1, 1},
        {"slope, below", true, 0, -1, -1.4, 0, -1, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TangentFigure f;
        const KRGObject line = f.TargetLine(test.a, test.b, test.c);
        const KRGObject tangency = f.Tangency(line);
        const KRGObject direction =
            f.Attached(test.slope ? new SlopeDirection(line.Get(), KRReal(1.0), KRReal(0.0), 0)
                                  : new gdirection(line.Get(), KRReal(1.0), KRReal(0.0), 0));
        f.sym.context.edge_directions.emplace(Edge(direction), SymVector(Variable(L"dx", 1), SymScalar(0)));
        SymConstructLTangentEllipseDirection step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(direction));
        RunStep(step);
        EXPECT_TRUE(IsValid(line));
        ExpectLine(f, line, test.ea, test.eb, test.ec);
        EXPECT_EQ(f.sym.context.thetas, 0);
    }
}

TEST(SymConstructLTangentEllipseAngle, TheOtherLinesNormalTurnedByTheAngleInTheConstraintsSense)
{
    // The target as the angle's second end turns the x axis's normal (0, 1) one way, as its
    // first end the other way; the current line agrees with the turned normal.
    for (bool targetFirst : {false, true})
    {
        SCOPED_TRACE(targetFirst ? "target first" : "target second");
        TangentFigure f;
        const KRGObject other = Line(0, 1, 0);
        f.sym.Hold(other).SetLine(SymLine(SymScalar(0), SymScalar(1), Variable(L"k", 0)));
        const KRGObject probe = Line(1, 0, -2.5);
        auto* angle = targetFirst ? new gangle(probe.Get(), other.Get(), KRReal(std::numbers::pi / 2))
                                  : new gangle(other.Get(), probe.Get(), KRReal(std::numbers::pi / 2));
        const bool counterClockwise = (angle->sides() & gangle::CounterClockwise) != 0;
        const bool turnsLeft = counterClockwise != targetFirst;
        // The supplement turns by pi more. Turning (0, 1) a quarter left gives (-1, 0): the
        // current line -x + 2.5 = 0; right, x + 2.5 = 0.
        const bool supplement = (angle->sides() & gangle::Supplement) != 0;
        const double nx = turnsLeft != supplement ? -1 : 1;
        const KRGObject line = f.TargetLine(nx, 0, 2.5);
        if (targetFirst)
            angle->first_end = line.Get();
        else
            angle->second_end = line.Get();
        const KRGObject angleEdge = f.Attached(angle);
        f.sym.context.edge_values[angle] = Variable(L"alpha", std::numbers::pi / 2);
        const KRGObject tangency = f.Tangency(line);
        SymConstructLTangentEllipseAngle step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(angleEdge));
        step.pick_branch();
        EXPECT_EQ(step.angle_sense, turnsLeft);
        ASSERT_EQ(step.ready(), 1);
        step.compute();
        EXPECT_TRUE(IsValid(line));
        ExpectLine(f, line, nx, 0, 2);
    }
}

TEST(SymConstructLTangentEllipseTP, APointOnTheEllipseGivesItsPolarOrientedLikeTheCurrentLine)
{
    for (double orientation : {1.0, -1.0})
    {
        SCOPED_TRACE(orientation);
        TangentFigure f;
        const KRGObject p = Point(0, 1);
        f.sym.HoldPoint(p, L"px", L"py");
        const KRGObject onCurve = f.Attached(new gon_curve(p.Get(), f.conic.Get()));
        const KRGObject line = f.TargetLine(0, orientation, -1.1 * orientation);
        const KRGObject tangency = f.Tangency(line);
        const KRGObject through = f.Attached(new gincidence(p.Get(), line.Get()));
        SymConstructLTangentEllipseTP step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(through));
        RunStep(step);
        EXPECT_TRUE(IsValid(line));
        ExpectLine(f, line, 0, orientation, -orientation);
        EXPECT_TRUE(f.sym.context.intersections.empty());
    }
}

TEST(SymConstructLTangentEllipseTP, TwoTangentsFromAnOutsidePointRecordTheirTouchPointsAndTheChord)
{
    // From (0, 2) the tangents touch x^2/4 + y^2 = 1 at (+-sqrt 3, 1/2); the chord of
    // contact is y = 1/2.
    TangentFigure f;
    const KRGObject p = Point(0, 2);
    f.sym.HoldPoint(p, L"px", L"py");
    const double r3 = std::sqrt(3.0);
    struct Made
    {
        KRGObject line, tangency, through;
    };
    auto tangentTowards = [&](double x, double sense) {
        // Through (0, 2) and near the touch point, normal (dy, -dx) * sense.
        const double dx = x, dy = 0.4 - 2;
        Made m;
        m.line = f.TargetLine(-dy * sense, dx * sense, -2 * dx * sense);
        m.tangency = f.Tangency(m.line);
        m.through = f.Attached(new gincidence(p.Get(), m.line.Get()));
        return m;
    };
    const Made right = tangentTowards(r3, 1);
    const Made left = tangentTowards(-r3, -1);
    SymConstructLTangentEllipseTP first(&f.sym.algorithms, right.line.Get(), Edge(right.tangency),
                                        Edge(right.through));
    SymConstructLTangentEllipseTP second(&f.sym.algorithms, left.line.Get(), Edge(left.tangency),
                                         Edge(left.through));
    RunStep(first);
    RunStep(second);
    ASSERT_TRUE(IsValid(right.line) && IsValid(left.line));

    // Each line passes through the point and its touch point, its normal kept.
    const struct
    {
        const Made& made;
        double x, sense;
    } expected[] = {{right, r3, 1}, {left, -r3, -1}};
    for (const auto& e : expected)
    {
        const s_line l = e.made.line->line();
        EXPECT_NEAR(signed_distance(s_point(0, 2), l).value, 0.0, 1e-9);
        EXPECT_NEAR(signed_distance(s_point(e.x, 0.5), l).value, 0.0, 1e-9);
        EXPECT_GT((l.normal.x * KRReal(1.5 * e.sense)).value, 0.0);
    }

    const auto& records = f.sym.context.intersections;
    ASSERT_EQ(records.size(), 4u);
    // The first tangent: its touch point as the crossing with the conic and under the point.
    EXPECT_EQ(records[0].a, f.conic);
    EXPECT_EQ(records[0].b, right.line);
    EXPECT_EQ(records[1].b, p);
    EXPECT_EQ(records[1].result, records[0].result);
    ExpectPoint(records[0].result->point(), r3, 0.5);
    // The second: its own touch point, and the chord between the two.
    EXPECT_EQ(records[2].b, left.line);
    ExpectPoint(records[2].result->point(), -r3, 0.5);
    EXPECT_EQ(records[3].a, records[2].result);
    EXPECT_EQ(records[3].b, records[0].result);
    s_line chord = records[3].result->line();
    chord.normalize();
    EXPECT_NEAR(std::fabs(chord.normal.y.value), 1.0, 1e-9);
    EXPECT_NEAR(signed_distance(s_point(0, 0.5), chord).value, 0.0, 1e-9);
}

TEST(SymConstructLTangentEllipseTP, EitherCandidateTangentTakesTheRecordedOrientation)
{
    // Each tangent from (0, 2), with its normal either way round: the line through the point
    // and its touch point is taken and turned to the current orientation.
    for (double x : {std::sqrt(3.0), -std::sqrt(3.0)})
        for (double sense : {1.0, -1.0})
        {
            SCOPED_TRACE(testing::Message() << "touch x " << x << ", sense " << sense);
            TangentFigure f;
            const KRGObject p = Point(0, 2);
            f.sym.HoldPoint(p, L"px", L"py");
            const double dy = 0.4 - 2;
            const KRGObject line = f.TargetLine(-dy * sense, x * sense, -2 * x * sense);
            const KRGObject tangency = f.Tangency(line);
            const KRGObject through = f.Attached(new gincidence(p.Get(), line.Get()));
            SymConstructLTangentEllipseTP step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(through));
            RunStep(step);
            ASSERT_TRUE(IsValid(line));
            EXPECT_GT((line->line().normal.x * KRReal(sense)).value, 0.0);
            EXPECT_NEAR(signed_distance(s_point(x, 0.5), line->line()).value, 0.0, 1e-9);
        }
}

TEST(SymConstructLTangentEllipseTP, APointInsideTheConicInvalidatesAndRecordsNothing)
{
    TangentFigure f;
    const KRGObject p = Point(0, 0.5);
    f.sym.HoldPoint(p, L"px", L"py");
    const KRGObject line = f.TargetLine(0, 1, -0.5);
    const KRGObject tangency = f.Tangency(line);
    const KRGObject through = f.Attached(new gincidence(p.Get(), line.Get()));
    SymConstructLTangentEllipseTP step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(through));
    step.mark_target();
    EXPECT_EQ(line->dof(), 0);
    RunStep(step);
    EXPECT_TRUE(IsInvalid(line));
    EXPECT_NEAR(line->line().c.value, -0.5, 1e-12);
    EXPECT_TRUE(f.sym.context.intersections.empty());
}

TEST(SymConicTangentLineStep, NotReadyUntilTheKnownObjectsAreValid)
{
    TangentFigure f;
    const KRGObject p = Point(0, 2);
    f.sym.HoldPoint(p, L"px", L"py");
    const KRGObject line = f.TargetLine(0, 1, -1);
    const KRGObject tangency = f.Tangency(line);
    const KRGObject through = f.Attached(new gincidence(p.Get(), line.Get()));
    SymConstructLTangentEllipseTP step(&f.sym.algorithms, line.Get(), Edge(tangency), Edge(through));
    EXPECT_EQ(step.ready(), 0); // nothing bound before pick_branch
    step.pick_branch();
    EXPECT_EQ(step.ready(), 1);
    clear_valid_value(p.Get());
    EXPECT_EQ(step.ready(), 0);
}

}  // namespace file_SymTangentLinesToConicTest
