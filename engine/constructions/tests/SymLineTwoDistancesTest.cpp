// The symbolic line at two distances: through two points it reuses what the context knows
// (a distance, a direction, an existing line); a tangent at a point of the circle is the
// perpendicular to the radius; otherwise the closed-form common tangent. Each evaluates to
// the numeric line, orientation included. Knowns of the wrong kind fail.

#include "CircStepFigures.h"
#include "SymStepDoubles.h"

#include "engine/constructions/SymLineTwoDistances.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymLine.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_SymLineTwoDistancesTest {

using namespace circ_figures;
using namespace sym_step_doubles;
using algebra_building::Text;

namespace {

HolderDouble& HoldCirc(SymFigure& figure, const KRGObject& object, const std::wstring& name)
{
    HolderDouble& holder = figure.HoldPoint(object, name + L"x", name + L"y");
    if (object->current_type() == 5)
        holder.third = Variable(name + L"r", object->radius());
    return holder;
}

// The symbolic line, scaled to a unit normal by its values, is the target's numeric line.
void ExpectLineAtTarget(const SymLine& line, const KRGObject& t, double tolerance = 1e-9)
{
    const s_line unit = line.GetUnitNumeric();
    const s_line numeric = t->line();
    EXPECT_NEAR(unit.normal.x.value, numeric.normal.x.value, tolerance);
    EXPECT_NEAR(unit.normal.y.value, numeric.normal.y.value, tolerance);
    EXPECT_NEAR(unit.c.value, numeric.c.value, tolerance);
}

bool IsUnit(const SymLine& line)
{
    return dynamic_cast<const SymUnitVector*>(&line.GetNormal().Representation()) != nullptr;
}

bool IsPolar(const SymLine& line)
{
    return dynamic_cast<const SymPolarVector*>(&line.GetNormal().Representation()) != nullptr;
}

bool Recomputed(const KRGObject& t)
{
    return (t->plan_flags & plan_flag::Recomputed) != 0;
}

} // namespace

TEST(SymConstructLDD, ALineThroughTwoPointsUsesWhatTheContextKnows)
{
    // Through (1, 1) and (4, 5), both orientations.
    enum Known
    {
        Nothing,
        Distance,
        Direction,
        DirectionAndCoordinates,
    };
    struct Case
    {
        const char* name;
        Known known;
        int orientation;
        bool unit, polar;
    } cases[] = {
        {"nothing known", Nothing, 1, false, false},
        {"nothing known, reversed", Nothing, -1, false, false},
        {"the distance", Distance, 1, true, false},
        {"the distance, reversed", Distance, -1, true, false},
        {"the direction", Direction, 1, false, true},
        {"the direction, reversed", Direction, -1, false, true},
        {"points of given coordinates", DirectionAndCoordinates, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject p = Point(1, 1), q = Point(4, 5);
        // The normal (-4, 3)/5 turned round for the other orientation.
        const double o = c.orientation;
        KRGObject t = Line(-0.8 * o, 0.6 * o, 0.2 * o);
        HoldCirc(figure, p, L"p"), HoldCirc(figure, q, L"q");
        HolderDouble& holder = figure.Hold(t);
        StepContextDouble& context = figure.context;
        if (c.known == Distance)
            context.known_distances[{p.Get(), q.Get()}] = Variable(L"s", 5);
        if (c.known == Direction || c.known == DirectionAndCoordinates)
            context.known_directions[{p.Get(), q.Get()}] = Variable(L"w", std::atan2(4.0, 3.0));
        if (c.known == DirectionAndCoordinates)
        {
            context.known_coordinates.emplace(p.Get(), SymVector(SymScalar(1), SymScalar(1)));
            context.known_coordinates.emplace(q.Get(), SymVector(SymScalar(4), SymScalar(5)));
        }
        KRGObject tp = Incidence(t, p), tq = Incidence(t, q);
        SymConstructLDD twin(&figure.algorithms, t.Get(), Edge(tp), Edge(tq));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        EXPECT_EQ(twin.orientation, c.orientation);
        EXPECT_EQ(holder.kind, 7);
        ExpectLineAtTarget(holder.line, t);
        EXPECT_EQ(IsUnit(holder.line), c.unit);
        EXPECT_EQ(IsPolar(holder.line), c.polar);
        if (c.unit)
        {
            EXPECT_NE(Text(holder.line.GetA()).find(L"s"), std::wstring::npos);
        }
        // The constant is named as a distance.
        ASSERT_FALSE(context.named_distances.empty());
        EXPECT_EQ(Text(holder.line.GetC()), L"h" + std::to_wstring(context.named_distances.size() - 1));
        EXPECT_TRUE(Recomputed(t));
    }
}

TEST(SymConstructLDD, AnExistingLineThroughBothPointsIsReusedFacingTheSameWay)
{
    struct Case
    {
        const char* name;
        double sign;
        bool negated;
    } cases[] = {{"same way", 1, false}, {"opposite way", -1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject p = Point(0, 0), q = Point(2, 0);
        KRGObject t = Line(0, 1, 0);
        HoldCirc(figure, p, L"p"), HoldCirc(figure, q, L"q");
        HolderDouble& holder = figure.Hold(t);
        const SymLine existing(SymScalar(0), Variable(L"e", 2 * c.sign), Variable(L"k", 0));
        figure.context.lines_through[{p.Get(), q.Get()}] = existing;
        KRGObject tp = Incidence(t, p), tq = Incidence(t, q);
        SymConstructLDD twin(&figure.algorithms, t.Get(), Edge(tp), Edge(tq));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        EXPECT_EQ(Text(holder.line.GetB()), c.negated ? L"((-1)*e)" : L"e");
        ExpectLineAtTarget(holder.line, t);
    }
}

TEST(SymConstructLDD, ATangentAtAPointOfTheCircleIsPerpendicularToTheRadius)
{
    // The circle of radius 5 about (1, 2) and its point A = (4, 6): the tangent
    // 3x + 4y - 36 = 0 (over 5), the centre on the side the numeric line puts it.
    struct Case
    {
        const char* name;
        bool pointFirst;
        double sign;
        bool direction;
    } cases[] = {
        {"point first", true, 1, false},
        {"point first, reversed", true, -1, false},
        {"circle first", false, 1, false},
        {"circle first, reversed", false, -1, false},
        {"a known radius direction", true, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject circle = Circle(1, 2, 5), a = Point(4, 6);
        KRGObject onCircle = Incidence(a, circle);
        Edge(onCircle)->attach_to_ends();
        KRGObject t = Line(0.6 * c.sign, 0.8 * c.sign, -7.2 * c.sign);
        HoldCirc(figure, circle, L"c"), HoldCirc(figure, a, L"a");
        HolderDouble& holder = figure.Hold(t);
        if (c.direction)
            figure.context.known_directions[{circle.Get(), a.Get()}] = Variable(L"w", std::atan2(4.0, 3.0));
        KRGObject ta = Incidence(t, a), tc = Tangency(t, circle);
        Edge(ta)->attach_to_ends(), Edge(tc)->attach_to_ends();
        SymConstructLDD twin(&figure.algorithms, t.Get(), c.pointFirst ? Edge(ta) : Edge(tc),
                             c.pointFirst ? Edge(tc) : Edge(ta));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectLineAtTarget(holder.line, t);
        EXPECT_EQ(IsPolar(holder.line), c.direction);
        // No common tangent: nothing named.
        EXPECT_TRUE(figure.context.named_angles.empty());
        EXPECT_TRUE(figure.context.named_distances.empty());
    }
}

TEST(SymConstructLDD, CommonTangentsOfTwoCircles)
{
    // Radius 1 about (0, 0) and (4, 0): the outer tangents y = 1 and y = -1 and the inner
    // ones through (2, 0); the numeric branch and side decide.
    struct Case
    {
        const char* name;
        double a, b, c;
    } cases[] = {
        {"outer, above", 0, 1, -1},
        {"outer, below", 0, 1, 1},
        {"outer, above, reversed", 0, -1, 1},
        {"inner, rising", -0.5, std::sqrt(3.0) / 2, 1},
        {"inner, falling", 0.5, std::sqrt(3.0) / 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject k1 = Circle(0, 0, 1), k2 = Circle(4, 0, 1);
        KRGObject t = Line(c.a, c.b, c.c);
        HoldCirc(figure, k1, L"p"), HoldCirc(figure, k2, L"q");
        HolderDouble& holder = figure.Hold(t);
        KRGObject t1 = Tangency(t, k1), t2 = Tangency(t, k2);
        SymConstructLDD twin(&figure.algorithms, t.Get(), Edge(t1), Edge(t2));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectLineAtTarget(holder.line, t);
        EXPECT_TRUE(IsUnit(holder.line));
    }
}

TEST(SymConstructLDD, TangentsFromAPointOutsideTheCircle)
{
    // From (5, 0) to the unit circle about (0, 0): 0.2x -+ sqrt(0.96)y - 1 = 0, each either
    // way round, with the circle given first or second; each stays the tangent it was.
    const double s = std::sqrt(0.96);
    struct Case
    {
        const char* name;
        bool circleFirst;
        double a, b, c;
    } cases[] = {
        {"circle first, above", true, 0.2, s, -1},
        {"circle first, below", true, 0.2, -s, -1},    {"circle first, reversed", true, -0.2, -s, 1},
        {"point first, above", false, 0.2, s, -1},
        {"point first, below", false, 0.2, -s, -1},    {"point first, reversed", false, -0.2, s, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        KRGObject k = Circle(0, 0, 1), p = Point(5, 0);
        KRGObject t = Line(c.a, c.b, c.c);
        HoldCirc(figure, k, L"k"), HoldCirc(figure, p, L"p");
        HolderDouble& holder = figure.Hold(t);
        KRGObject tk = Tangency(t, k), tp = Incidence(t, p);
        SymConstructLDD twin(&figure.algorithms, t.Get(), c.circleFirst ? Edge(tk) : Edge(tp),
                             c.circleFirst ? Edge(tp) : Edge(tk));
        RunPass(twin);
        ASSERT_TRUE(twin.solved);
        ExpectAt(p, 5, 0);
        EXPECT_NEAR(signed_distance(p->point(), t->line()).value, 0, 1e-9);
        EXPECT_NEAR(std::fabs(t->line().c.value), 1, 1e-9);
        ExpectLineAtTarget(holder.line, t);
    }
}

TEST(SymConstructLDD, ACommonTangentTakesItsConstantFromAPointAtTheNumberZero)
{
    // From the point (5, 0) to the unit circle about (0, 0): the point lies on the line
    // whichever form the constant takes; the number 0 takes it from P2 alone.
    struct Case
    {
        const char* name;
        bool numberZero;
    } cases[] = {{"the number 0", true}, {"a variable at 0", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymFigure figure;
        const SymPoint P1(Variable(L"px", 0), Variable(L"py", 0)), P2(Variable(L"qx", 5), Variable(L"qy", 0));
        const SymScalar d2 = c.numberZero ? SymScalar(0) : Variable(L"z", 0);
        int status = 1;
        const SymLine line = figure.algorithms.LineAtDistancesFromTwoPoints(P1, Variable(L"d", 1), P2, d2, 1, status);
        EXPECT_EQ(status, 0);
        const s_line l = line.GetNumericValue();
        EXPECT_NEAR(std::hypot(l.normal.x.value, l.normal.y.value), 1, 1e-12);
        EXPECT_NEAR(l.c.value, 1, 1e-12);
        EXPECT_NEAR(5 * l.normal.x.value + l.c.value, 0, 1e-12);
        ASSERT_FALSE(figure.context.named_angles.empty());
        const std::wstring constant = Text(figure.context.named_angles.back());
        EXPECT_EQ(constant.find(L"qx") != std::wstring::npos, c.numberZero);
        EXPECT_EQ(constant.find(L"px") != std::wstring::npos, !c.numberZero);
    }
}

TEST(SymConstructLDD, TheOrientationChoosesBetweenTheTwoLinesAtTheSameDistances)
{
    // Points (0, 0) and (2, 0) at distance 1 from the line: orientation 1 gives y = -1 with
    // the normal (0, 1), -1 gives y = 1 with the normal (0, -1).
    SymFigure figure;
    const SymPoint P1(Variable(L"px", 0), Variable(L"py", 0)), P2(Variable(L"qx", 2), Variable(L"qy", 0));
    for (int orientation : {1, -1})
    {
        SCOPED_TRACE(orientation);
        int status = 0;
        const s_line l = figure.algorithms
                             .LineAtDistancesFromTwoPoints(P1, Variable(L"d", 1), P2, Variable(L"e", 1), orientation,
                                                           status)
                             .GetNumericValue();
        EXPECT_NEAR(l.normal.x.value, 0, 1e-12);
        EXPECT_NEAR(l.normal.y.value, orientation, 1e-12);
        EXPECT_NEAR(l.c.value, 1, 1e-12);
    }
    // No real line: a root of a negative value, never a failure.
    int status = 1;
    const SymLine none =
        figure.algorithms.LineAtDistancesFromTwoPoints(P1, Variable(L"d", 5), P2, Variable(L"e", -5), 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(none.GetA().CachedValue().kind, KRReal::Finite);
}

TEST(SymConstructLDD, KnownsOfTheWrongKindFail)
{
    // A known line: the symbolic line answers 1.
    {
        SymFigure figure;
        KRGObject k = Circle(0, 0, 1), other = Line(0, 1, -3), t = Line(0, 1, -1);
        HoldCirc(figure, k, L"p");
        figure.Hold(other);
        figure.Hold(t);
        KRGObject e1 = Tangency(t, k), e2 = Distance(t, other, 2);
        SymConstructLDD twin(&figure.algorithms, t.Get(), Edge(e1), Edge(e2));
        SymLine out;
        EXPECT_EQ(twin.SymbolicLine(out), 1);
    }
    // A known without its symbolic value: the numeric line stands, the step invalidates and
    // the target is still marked recomputed.
    {
        SymFigure figure;
        KRGObject p = Point(0, 0), q = Point(2, 0), t = Line(0, 1, 0);
        HoldCirc(figure, p, L"p");
        HolderDouble& holder = figure.Hold(t);
        KRGObject tp = Incidence(t, p), tq = Incidence(t, q);
        SymConstructLDD twin(&figure.algorithms, t.Get(), Edge(tp), Edge(tq));
        RunPass(twin);
        EXPECT_TRUE(IsInvalid(t));
        EXPECT_EQ(holder.kind, 0);
        EXPECT_TRUE(Recomputed(t));
    }
}

}  // namespace file_SymLineTwoDistancesTest
