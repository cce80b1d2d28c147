#include "engine/symgeom/SymbolicContext.h"

#include "ContextFigure.h"

#include "engine/core/Builders.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace file_SymbolicContextTest {

using context_figure::NameOf;
using context_figure::Sub;

constexpr double kPi = std::numbers::pi;

// A point of the graph with its symbolic part, as the symbolic point objects will be.
class TestPoint : public gpoint, public SymGCirc
{
public:
    explicit TestPoint(const s_point& p) : gpoint(p) {}
};

class TestLine : public gline, public SymGBasicLine
{
public:
    explicit TestLine(const s_line& l) : gline(l) {}
};

double ValueOf(const SymScalar& s)
{
    return s.Node()->NumericValue().value;
}

// A free variable of the generated name, equal to the context's own by name.
SymScalar Named(const wchar_t* base, int k)
{
    return SymScalar(KRName(base, std::to_wstring(k)), KRReal(0.0), true);
}

KRGObject Point(double x, double y)
{
    return KRGObject(new TestPoint(s_point(x, y)));
}

SymBasicGeomObj& Part(const KRGObject& o)
{
    return *GetSymGeomObj(o.Get());
}

// The foot of a perpendicular, as the construction algorithms compute it.
class FootAlgorithms : public SymGeometryAlgorithms
{
public:
    using SymGeometryAlgorithms::SymGeometryAlgorithms;
    SymPoint FootOfPerpendicular(const SymVector& P, const SymLine& L) override
    {
        const SymScalar a = L.GetNormal().GetX(), b = L.GetNormal().GetY();
        const SymScalar k = (a * P.GetX() + b * P.GetY() + L.GetC()) / (a * a + b * b);
        return SymPoint(P.GetX() - k * a, P.GetY() - k * b);
    }
};

struct Fixture : ::testing::Test
{
    SymbolicContext context{nullptr};
    FootAlgorithms algorithms{&context};
};

using SymbolicContextTest = Fixture;

TEST_F(SymbolicContextTest, FreePointsArePlacedFromTheOriginInPolarForm)
{
    const KRGObject a = Point(1, 1), b = Point(4, 5), c = Point(1, -1), near = Point(1 + 1e-9, 1);
    for (const KRGObject& p : {a, b, c, near})
        context.AssignPointVariables(p);

    const SymPoint pa = Part(a).GetPoint();
    EXPECT_EQ(NameOf(pa.GetX()), Sub(L"u", 0));
    EXPECT_EQ(NameOf(pa.GetY()), Sub(L"v", 0));
    EXPECT_EQ(context.OriginPoint().Get(), a.Get());

    struct Case
    {
        const char* name;
        KRGObject point;
        int index;
        double distance;
        double angle;
    };
    const Case cases[] = {{"B", b, 0, 5.0, std::atan2(4.0, 3.0)}, {"C", c, 1, 2.0, 3 * kPi / 2}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const SymPoint p = Part(k.point).GetPoint();
        EXPECT_NEAR(p.GetX().CachedValue().value, k.point.GetPoint().x.value, 1e-12);
        EXPECT_NEAR(p.GetY().CachedValue().value, k.point.GetPoint().y.value, 1e-12);
        const SymScalar d = Named(L"d", k.index);
        const SymScalar theta = Named(L"\u03B8", k.index);
        EXPECT_TRUE(p.GetX().Contains(d, true));
        EXPECT_TRUE(p.GetY().Contains(theta, true));
        EXPECT_TRUE(p.GetX().Contains(pa.GetX(), true));
    }
    // The distance is a length: marked positive, valued at the numeric distance.
    const edge* distance = context.FindRelation(SymDistance(a.Get(), b.Get(), true));
    ASSERT_NE(distance, nullptr);
    const SymScalar d0 = static_cast<const SymDistance*>(distance)->GetValue();
    EXPECT_EQ(NameOf(d0), Sub(L"d", 0));
    EXPECT_DOUBLE_EQ(ValueOf(d0), 5.0);
    EXPECT_EQ(d0.Node()->SignHint(), KnownSign::NonNegative);
    const edge* direction = context.FindRelation(SymDirectionBetweenPoints(b.Get(), a.Get(), SymScalar(0)));
    ASSERT_NE(direction, nullptr);
    EXPECT_NEAR(ValueOf(static_cast<const SymDirectionBetweenPoints*>(direction)->GetValue()), 0.9273, 1e-4);

    // A point on the origin gets coordinates of its own.
    const SymPoint pn = Part(near).GetPoint();
    EXPECT_EQ(NameOf(pn.GetX()), Sub(L"u", 1));
    EXPECT_EQ(NameOf(pn.GetY()), Sub(L"v", 1));

    // Coordinates of A and of the near point, distance and direction of B and C.
    EXPECT_EQ(context.Relations().size(), 6u);
    EXPECT_EQ(context.Store().Relations().size(), 6u);
    EXPECT_TRUE(context.IsDirty());
}

TEST_F(SymbolicContextTest, ARefreshRestartsTheNamesUnlessLocked)
{
    const KRGObject a = Point(0, 0);
    context.AssignPointVariables(a);
    context.Refresh();
    EXPECT_FALSE(context.IsDirty());
    EXPECT_TRUE(context.Relations().empty());
    EXPECT_TRUE(context.Store().Relations().empty());
    const KRGObject b = Point(3, 0);
    context.AssignPointVariables(b);
    EXPECT_EQ(context.OriginPoint().Get(), b.Get());
    EXPECT_EQ(NameOf(Part(b).GetPoint().GetX()), Sub(L"u", 0));

    context.Lock();
    context.Refresh();
    EXPECT_EQ(NameOf(context.NewDistanceVariable(KRReal(1.0))), Sub(L"d", 0));
    context.Refresh();
    EXPECT_EQ(NameOf(context.NewDistanceVariable(KRReal(1.0))), Sub(L"d", 1));
    context.Unlock();
    context.Refresh();
    EXPECT_EQ(NameOf(context.NewDistanceVariable(KRReal(1.0))), Sub(L"d", 0));
}

TEST_F(SymbolicContextTest, TheFirstAngleIsBoundToItsNearestQuarterTurn)
{
    struct Case
    {
        const char* name;
        double value;
        double bound;
    };
    const Case cases[] = {{"3pi/4 exactly", 3 * kPi / 4, kPi / 2},
                          {"4", 4.0, 3 * kPi / 2},
                          {"-1", -1.0, 3 * kPi / 2},
                          {"5pi/4 exactly", 5 * kPi / 4, kPi},
                          {"pi/4 exactly", kPi / 4, 0.0},
                          {"-pi/2", -kPi / 2, 3 * kPi / 2}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        SymbolicContext fresh(nullptr);
        const SymScalar theta = fresh.NewThetaVariable(KRReal(k.value));
        fresh.ReportResult(theta * SymScalar(2));
        EXPECT_NEAR(ValueOf(theta), k.bound, 1e-12);
        fresh.UpdateNumericValues();
        EXPECT_NEAR(ValueOf(theta), k.value, 1e-12);
    }
}

TEST_F(SymbolicContextTest, AResultPinsTheOriginAndOnlyASingleAngle)
{
    const KRGObject a = Point(2, 3), b = Point(4, 5);
    context.AssignPointVariables(a);
    context.AssignPointVariables(b);
    const SymScalar theta1 = context.NewThetaVariable(KRReal(1.0));
    const SymPoint pa = Part(a).GetPoint();

    context.ReportResult(pa.GetX() + pa.GetY());
    EXPECT_EQ(ValueOf(pa.GetX()), 0.0);
    EXPECT_EQ(ValueOf(pa.GetY()), 0.0);
    SymScalar first;
    EXPECT_FALSE(context.GetFirstAngle(first)) << "no angle in the result";
    context.UpdateNumericValues();
    EXPECT_EQ(ValueOf(pa.GetX()), 2.0);

    const SymPoint pb = Part(b).GetPoint();
    context.ReportResult(pb.GetX() + theta1);
    EXPECT_FALSE(context.GetFirstAngle(first)) << "two angles in the result";
    EXPECT_DOUBLE_EQ(ValueOf(theta1), 1.0);
    context.UpdateNumericValues();

    context.ReportResult(theta1);
    ASSERT_TRUE(context.GetFirstAngle(first));
    EXPECT_EQ(NameOf(first), NameOf(theta1));
    EXPECT_NEAR(ValueOf(theta1), kPi / 2, 1e-12);
    context.UpdateNumericValues();
    EXPECT_DOUBLE_EQ(ValueOf(theta1), 1.0);
}

TEST_F(SymbolicContextTest, AResultDecidesTheFirstAngleOnlyWhenItHoldsOneAngleVariableWherever)
{
    const SymScalar theta1 = context.NewThetaVariable(KRReal(1.0));
    const SymScalar theta2 = context.NewThetaVariable(KRReal(2.0));
    const SymScalar theta3 = context.NewThetaVariable(KRReal(3.0));
    // A variable node of its own under an angle's name is that angle, as a copy read back is.
    const SymScalar namesake(NameOf(theta2), KRReal(2.0), true);
    const SymScalar held(new RVIntermediateVariable(L"h", theta3 * SymScalar(3)));
    struct Case
    {
        const char* name;
        SymScalar result;
        const SymScalar* single;
    };
    const Case cases[] = {{"none", SymScalar(4) + SymScalar(5), nullptr},
                          {"one, twice", theta2 * theta2 + theta2, &theta2},
                          {"one, by name", namesake + SymScalar(1), &theta2},
                          {"one, inside a definition", held + SymScalar(1), &theta3},
                          {"two", theta1 + theta3, nullptr},
                          {"three", theta1 * theta2 + theta3, nullptr}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        context.ReportResult(k.result);
        SymScalar first;
        ASSERT_EQ(context.GetFirstAngle(first), k.single != nullptr);
        if (k.single)
            EXPECT_EQ(NameOf(first), NameOf(*k.single));
        context.UpdateNumericValues();
    }
}

TEST_F(SymbolicContextTest, ConstraintsOfTheFigureKeepTheFramePinsAway)
{
    const KRGObject a = Point(2, 3), b = Point(3, 6);
    const KRGObject l(new TestLine(s_line(1, 0, 0)));
    // Declared after the objects: the graph goes first, detaching its edges from them.
    constraint_engine engine;
    context.SetEngine(&engine);
    context.AssignPointVariables(a);
    context.AssignPointVariables(b);
    const SymPoint pa = Part(a).GetPoint();
    const SymScalar theta0 = Part(b).GetPoint().GetY() - pa.GetY();

    // One placement constraint: the angle is still pinned, the origin is not.
    engine.objects.append(new gcoordinates(a.Get(), KRReal(2.0), KRReal(3.0)));
    EXPECT_EQ(context.CountPlacementConstraints(), 1);
    context.ReportResult(pa.GetX() + theta0);
    EXPECT_EQ(ValueOf(pa.GetX()), 2.0);
    SymScalar first;
    ASSERT_TRUE(context.GetFirstAngle(first));
    EXPECT_NEAR(ValueOf(first), kPi / 2, 1e-12);
    context.UpdateNumericValues();

    // Two: neither.
    engine.objects.append(new gcoordinates(b.Get(), KRReal(4.0), KRReal(5.0)));
    context.ReportResult(pa.GetX() + theta0);
    EXPECT_EQ(ValueOf(pa.GetX()), 2.0);
    EXPECT_NEAR(ValueOf(first), std::atan2(3.0, 1.0), 1e-12);

    // A direction constraint keeps the angle free.
    engine.objects.append(new gdirection(l.Get(), KRReal(1.0), KRReal(0.0), 0));
    EXPECT_EQ(context.CountDirectionConstraints(), 1);
    EXPECT_FALSE(context.GetFirstAngle(first));

    // A flagged line equation is no placement constraint itself; what touches its line is.
    auto* equation = new gline_equation(l.Get(), KRReal(1.0), KRReal(0.0), KRReal(0.0));
    equation->SetEquationFlag(true);
    engine.objects.append(equation);
    EXPECT_EQ(context.CountPlacementConstraints(), 2);
    EXPECT_FALSE(context.HasFixedLineContacts());
    engine.objects.append(new gincidence(a.Get(), l.Get()));
    EXPECT_EQ(context.CountPlacementConstraints(), 3);
    EXPECT_TRUE(context.HasFixedLineContacts());
    context.SetEngine(nullptr);
}

// A round keeps the counts while the graph holds as many objects, and counts again when an
// object comes; after the round every count is made afresh.
TEST_F(SymbolicContextTest, ARoundCountsTheFrameOnceWhileTheGraphKeepsItsObjects)
{
    const KRGObject a = Point(2, 3), b = Point(3, 6);
    const KRGObject l(new TestLine(s_line(1, 0, 0)));
    constraint_engine engine;
    context.SetEngine(&engine);
    engine.objects.append(new gcoordinates(a.Get(), KRReal(2.0), KRReal(3.0)));
    auto* equation = new gline_equation(l.Get(), KRReal(1.0), KRReal(0.0), KRReal(0.0));
    engine.objects.append(equation);
    {
        SymbolicContext::CountRound round(&context);
        EXPECT_EQ(context.CountPlacementConstraints(), 2) << "an equation not flagged places its line";
        engine.objects.append(new gcoordinates(b.Get(), KRReal(4.0), KRReal(5.0)));
        EXPECT_EQ(context.CountPlacementConstraints(), 3) << "counted again over one more object";
        // Flagged in place, the graph holding as many objects: the round keeps its count.
        equation->SetEquationFlag(true);
        EXPECT_EQ(context.CountPlacementConstraints(), 3);
        {
            SymbolicContext::CountRound nested(&context);
            EXPECT_EQ(context.CountDirectionConstraints(), 0);
            engine.objects.append(new gdirection(l.Get(), KRReal(1.0), KRReal(0.0), 0));
            EXPECT_EQ(context.CountDirectionConstraints(), 1);
        }
    }
    EXPECT_EQ(context.CountPlacementConstraints(), 2) << "after the round the flagged equation is seen";
    engine.objects.append(new gincidence(a.Get(), l.Get()));
    EXPECT_EQ(context.CountPlacementConstraints(), 3);
    EXPECT_TRUE(context.HasFixedLineContacts());
    context.SetEngine(nullptr);
}

TEST_F(SymbolicContextTest, NamingSkipsZeroAndOneAndTakesNamesInOrder)
{
    const SymScalar one(1);
    EXPECT_EQ(context.IntroduceDistanceVariable(one, 1).Node(), one.Node());
    const SymScalar two = context.IntroduceDistanceVariable(SymScalar(2), 1);
    EXPECT_EQ(NameOf(two), Sub(L"d", 0));
    EXPECT_DOUBLE_EQ(two.CachedValue().value, 2.0);
    EXPECT_EQ(RVIntermediateVariable::From(two.Node())->KindFlag(), 1);
    context.Refresh();
    const SymScalar x(L"x", KRReal(1.0), true), y(L"y", KRReal(2.0), true);
    const SymScalar sum = context.IntroduceDistanceVariable(x + y, 1);
    EXPECT_EQ(NameOf(sum), Sub(L"d", 1)) << "naming does not make the context dirty";
    EXPECT_DOUBLE_EQ(ValueOf(sum), 3.0);
    EXPECT_FALSE(context.IsDirty());

    SymVector w(SymScalar(0), SymScalar(1));
    context.IntroduceVectorVariables(w, 0);
    EXPECT_TRUE(w.GetX().IsZero());
    EXPECT_TRUE(w.GetY().IsOne());
    EXPECT_EQ(NameOf(context.NewFreePoint(s_point(0, 0)).GetX()), Sub(L"u", 1));
}

TEST_F(SymbolicContextTest, ARotationIsNamedEntryByEntry)
{
    // cos t and sin t as the algebra would give them: expressions that are not 0 or 1.
    const SymScalar c(L"c", KRReal(std::cos(0.5)), true), s(L"s", KRReal(std::sin(0.5)), true);
    SymTransform rotation(SymVector(c, -s), SymVector(s, c), SymVector(SymScalar(0), SymScalar(0)),
                          SymVector(c, s), SymVector(-s, c), SymVector(SymScalar(0), SymScalar(0)));
    context.IntroduceTransformVariables(rotation);
    int k = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            SCOPED_TRACE(i * 2 + j);
            EXPECT_EQ(NameOf(rotation.Forward(i, j)), Sub(L"\u03C6", k++));
            EXPECT_EQ(NameOf(rotation.InverseEntry(i, j)), Sub(L"\u03C6", k++));
        }
    EXPECT_TRUE(rotation.Forward(0, 2).IsZero());
    EXPECT_TRUE(rotation.Forward(2, 2).IsOne());
    EXPECT_TRUE(rotation.InverseEntry(2, 0).IsZero());
    EXPECT_NEAR(ValueOf(rotation.Forward(1, 0)), std::sin(0.5), 1e-12);
}

TEST_F(SymbolicContextTest, FreeLinesAndConics)
{
    const SymLine line = context.NewFreeLine(s_line(3, 4, -10));
    const SymScalar theta = line.GetNormal().Angle();
    EXPECT_EQ(NameOf(theta), Sub(L"\u03B8", 0));
    EXPECT_NEAR(ValueOf(theta), 0.9273, 1e-4);
    EXPECT_EQ(NameOf(line.GetC()), Sub(L"c", 0));
    EXPECT_DOUBLE_EQ(ValueOf(line.GetC()), -2.0);

    SymbolicContext other(nullptr);
    const s_ellipse conic(KRReal(1.0), KRReal(2.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(-1.0));
    other.NewFreeConic(&algorithms, conic);
    EXPECT_FALSE(other.IsDirty());
    other.Refresh();
    EXPECT_EQ(NameOf(other.NewPhiVariable(KRReal(0.0))), Sub(L"\u03C6", 6));
}

TEST_F(SymbolicContextTest, GeneratorsByKind)
{
    EXPECT_EQ(context.GetNameGenerator(9), nullptr);
    EXPECT_EQ(context.GetNameGenerator(-1), nullptr);
    ASSERT_NE(context.GetNameGenerator(7), nullptr);
    EXPECT_EQ(NameOf(context.NewSymbolVariable(KRReal(1.0))), L"x");
    EXPECT_EQ(NameOf(context.NewSymbolVariable(KRReal(1.0))), L"\u03BE");
    EXPECT_EQ(context.GetNameGenerator(8)->UniqueName().AsString(), Sub(L"\u03C8", 0));
    const SymScalar r = context.NewRadiusVariable(KRReal(2.0));
    EXPECT_EQ(NameOf(r), Sub(L"r", 0));
    EXPECT_EQ(r.Node()->SignHint(), KnownSign::NonNegative);
}

TEST_F(SymbolicContextTest, DistancesBetweenObjectsByTypeCode)
{
    const KRGObject p = Point(3, 4);
    const KRGObject l(new TestLine(s_line(0, 1, -1)));
    Part(p).SetCenter(SymPoint(SymScalar(3), SymScalar(4)));
    Part(l).SetLine(SymLine(SymScalar(0), SymScalar(1), SymScalar(-1)));
    const SymScalar pl = context.DistanceOfObjects(p.Get(), l.Get());
    const SymScalar lp = context.DistanceOfObjects(l.Get(), p.Get());
    EXPECT_DOUBLE_EQ(ValueOf(pl), 3.0);
    EXPECT_DOUBLE_EQ(ValueOf(lp), 3.0);

    const KRGObject q = Point(0, 0);
    const KRGObject v(new gvector(p.Get(), q.Get()));
    EXPECT_TRUE(context.DistanceOfObjects(v.Get(), p.Get()).IsZero());
    EXPECT_TRUE(context.DistanceOfObjects(p.Get(), v.Get()).IsZero());

    const KRGObject incidence(new gincidence(p.Get(), l.Get()));
    EXPECT_TRUE(context.EdgeValue(*static_cast<edge*>(incidence.Get())).IsZero());
    const KRGObject distance(new SymDistance(p.Get(), l.Get(), SymScalar(7), true));
    EXPECT_DOUBLE_EQ(ValueOf(context.EdgeValue(*static_cast<edge*>(distance.Get()))), 7.0);
}

TEST_F(SymbolicContextTest, APointOnALineIsMeasuredFromTheFootOfTheOrigin)
{
    const SymLine line(SymScalar(0), SymScalar(1), SymScalar(-2));
    // No origin yet: a free point dropped onto the line.
    const SymPoint first = context.NewFreePointOnLine(&algorithms, line, s_point(5, 7));
    EXPECT_NEAR(first.GetX().CachedValue().value, 5.0, 1e-12);
    EXPECT_NEAR(first.GetY().CachedValue().value, 2.0, 1e-12);

    SymbolicContext framed(nullptr);
    const KRGObject o = Point(1, 0);
    framed.AssignPointVariables(o);
    const SymPoint foot = framed.FootFromOrigin(line);
    EXPECT_NEAR(ValueOf(foot.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(foot.GetY()), 2.0, 1e-12);
    const SymPoint on = framed.NewFreePointOnLine(&algorithms, line, s_point(4, 2));
    EXPECT_NEAR(ValueOf(on.GetX()), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(on.GetY()), 2.0, 1e-12);
}

TEST_F(SymbolicContextTest, AnOriginWithoutASymbolicPartIsNeverReachedThrough)
{
    // The origin object has lost its symbolic part (a plain graph point).
    SymbolicContext framed(nullptr);
    const KRGObject o = Point(1, 0);
    framed.AssignPointVariables(o);
    const SymLine line(SymScalar(0), SymScalar(1), SymScalar(-2));
    const KRGObject plain(new gpoint(s_point(1, 0)));
    framed.AssignPointVariables(plain); // no part: nothing to assign, no origin change
    EXPECT_EQ(framed.OriginPoint().Get(), o.Get());

    SymbolicContext bare(nullptr);
    const SymPoint foot = bare.FootFromOrigin(line);
    EXPECT_NEAR(ValueOf(foot.GetY()), 2.0, 1e-12);
    const SymPoint dropped = bare.NewFreePointOnLine(&algorithms, line, s_point(3, 9));
    EXPECT_NEAR(dropped.GetX().CachedValue().value, 3.0, 1e-12);
}

TEST_F(SymbolicContextTest, NonFiniteNumbersGiveDefinedValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    context.AssignPointVariables(Point(0, 0));
    for (double x : {inf, nan})
    {
        SCOPED_TRACE(x);
        const KRGObject p = Point(x, 1);
        context.AssignPointVariables(p);
        const SymPoint v = Part(p).GetPoint();
        EXPECT_FALSE(std::isfinite(v.GetX().CachedValue().value) && std::isfinite(v.GetY().CachedValue().value));
    }
    const SymScalar theta = context.NewThetaVariable(KRReal(nan));
    SymbolicContext single(nullptr);
    const SymScalar lone = single.NewThetaVariable(KRReal(inf));
    single.ReportResult(lone);
    EXPECT_EQ(ValueOf(lone), 0.0);
    single.UpdateNumericValues();
    EXPECT_NO_THROW(context.ReportResult(theta));
    EXPECT_NO_THROW(context.NewFreeLine(s_line(nan, 1, 0)));
}

// A store replays its reports in order, each only when the target wants it.
class Recorder : public AddedVariableInExpressionNotifier
{
public:
    void DistanceAdded(const KRGObject&, const KRGObject&, const SymScalar& v) override { seen += L"d:" + NameOf(v) + L" "; }
    void DirectionAdded(const KRGObject&, const KRGObject&, const SymScalar& v) override { seen += L"t:" + NameOf(v) + L" "; }
    void CoordinatesAdded(const KRGObject&, const SymVector& v) override { seen += L"c:" + NameOf(v.GetX()) + L" "; }
    void RadiusAdded(const KRGObject&, const SymScalar& v) override { seen += L"r:" + NameOf(v) + L" "; }
    void LineEquationAdded(const KRGObject&, const SymScalar& v) override { seen += L"l:" + NameOf(v) + L" "; }
    std::wstring seen;
};

TEST_F(SymbolicContextTest, TheStoreReplaysOnlyWhatTheObserverWants)
{
    // The points' own handles are gone before the replay: the store holds its reports' objects.
    context.AssignPointVariables(Point(0, 0));
    context.AssignPointVariables(Point(1, 0));
    const KRGObject circle = Point(5, 5);
    context.Store().RadiusAdded(circle, context.NewRadiusVariable(KRReal(1.0)));

    Recorder none;
    context.Store().ReportTo(none);
    EXPECT_EQ(none.seen, L"");

    Recorder some;
    some.Variables().Append(Named(L"\u03B8", 0));
    some.Variables().Append(Named(L"u", 0));
    context.Store().ReportTo(some);
    EXPECT_EQ(some.seen, L"c:" + Sub(L"u", 0) + L" t:" + Sub(L"\u03B8", 0) + L" ");
    EXPECT_EQ(context.Store().Relations().size(), 4u) << "replaying keeps the store";
    context.ClearAddedVariables();
    EXPECT_TRUE(context.Store().Relations().empty());
}

TEST_F(SymbolicContextTest, TheStoreKeepsLineEquationsOfLinesAndSegmentsOnly)
{
    const KRGObject line(new context_figure::TestLine(s_line(3, 4, -10)));
    const KRGObject a = Point(0, 0), b = Point(2, 0);
    const KRGObject segment(new context_figure::TestSegment(a.Get(), b.Get()));
    const SymScalar k = Named(L"k", 0), m = Named(L"m", 0);
    StoreAddedVariablesNotifier store;
    store.LineEquationAdded(line, k);
    store.LineEquationAdded(segment, m);
    store.LineEquationAdded(a, k);
    store.LineEquationAdded(KRGObject(), k);
    ASSERT_EQ(store.Relations().size(), 2u);
    for (const KRGObject& r : store.Relations())
        ASSERT_EQ(r->type_code(), graph_type::gline_equation);

    // Built from the line's own symbolic line, the value as its equation, the flag clear.
    const auto& first = static_cast<const SymLineEquation&>(*store.Relations()[0]);
    EXPECT_EQ(first.first_end, line.Get());
    EXPECT_FALSE(first.GetEquationFlag());
    EXPECT_EQ(NameOf(first.GetEquation()), NameOf(k));
    EXPECT_EQ(ValueOf(first.GetCoefficients().GetA()), 3.0);
    EXPECT_EQ(ValueOf(first.GetCoefficients().GetC()), -10.0);
    EXPECT_EQ(static_cast<const SymLineEquation&>(*store.Relations()[1]).first_end, segment.Get());

    Recorder some;
    some.Variables().Append(m);
    store.ReportTo(some);
    EXPECT_EQ(some.seen, L"l:" + NameOf(m) + L" ");
}

TEST_F(SymbolicContextTest, RelationsMatchTheirEndsInEitherOrderAndCategory)
{
    const KRGObject a = Point(0, 0), b = Point(1, 0), m = Point(2, 0);
    const KRGObject l(new TestLine(s_line(0, 1, 0)));
    context.AddIntersectionRelation(a, b, m);
    context.AddRelation(new gincidence(a.Get(), l.Get()));
    context.AddDirectionRelation(l, l, SymScalar(1));
    EXPECT_TRUE(context.IsDirty());
    ASSERT_EQ(context.Relations().size(), 3u);
    EXPECT_EQ(context.Relations()[2]->type_code(), graph_type::gangle) << "no point: an angle";

    // A distance probe matches the incidence between the same objects, either way round.
    const SymDistance probe(l.Get(), a.Get(), true);
    ASSERT_NE(context.FindRelation(probe), nullptr);
    EXPECT_EQ(context.FindRelation(probe)->type_code(), graph_type::gincidence);
    EXPECT_EQ(context.FindRelation(SymDistance(a.Get(), b.Get(), true)), nullptr);
    EXPECT_EQ(context.FindRelation(SymCoordinates(a.Get(), SymVector(SymScalar(0), SymScalar(0)))), nullptr);
    context.Refresh();
    EXPECT_TRUE(context.Relations().empty());
}

TEST_F(SymbolicContextTest, DirectionsOfConstraintEdges)
{
    const KRGObject p = Point(0, 0), q = Point(1, 1);
    const KRGObject l(new TestLine(s_line(0, 1, 0)));
    const KRGObject direction(new SymDirection(l.Get(), SymScalar(2), s_vector(KRReal(1.0), KRReal(2.0)).normalized()));
    const KRGObject difference(new gvector_difference(p.Get(), q.Get(), KRReal(3.0), KRReal(4.0)));
    const KRGObject incidence(new gincidence(p.Get(), l.Get()));
    struct Case
    {
        const char* name;
        const KRGObject* edge;
        double x, y;
    };
    const Case cases[] = {{"direction", &direction, 1, 2}, {"difference", &difference, 3, 4}, {"other", &incidence, 0, 0}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const SymVector v = SymbolicContext::EdgeDirectionVector(*static_cast<edge*>(k.edge->Get()));
        EXPECT_DOUBLE_EQ(v.GetX().CachedValue().value, k.x);
        EXPECT_DOUBLE_EQ(v.GetY().CachedValue().value, k.y);
    }
}

TEST(SymbolicContextFrom, StopsLoudlyForAnotherContext)
{
    SymbolicContext context(nullptr);
    EXPECT_EQ(&SymbolicContext::From(&context), &context);
    EXPECT_DEATH(SymbolicContext::From(nullptr), "symbolic context");
}

TEST_F(SymbolicContextTest, AnAngleIsOrientedTowardsThePoint)
{
    // From (1, 1) to (1, 3): straight up. An angle pointing down is turned by pi, downwards
    // when it is above pi, upwards otherwise; one pointing up, or across, stays.
    const KRGObject from(new gpoint(s_point(1, 1))), to(new gpoint(s_point(1, 3)));
    struct Case
    {
        const char* name;
        double angle;
        double turn;
    } cases[] = {{"up", std::numbers::pi / 2, 0},
                 {"down, below pi", -std::numbers::pi / 2, std::numbers::pi},
                 {"down, above pi", 3 * std::numbers::pi / 2, -std::numbers::pi},
                 {"across", 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymScalar a(L"a", KRReal(c.angle), true);
        const SymScalar oriented = context.OrientAngle(a, from.Get(), to.Get());
        EXPECT_NEAR(oriented.CachedValue().value, c.angle + c.turn, 1e-12);
        if (c.turn == 0)
        {
            EXPECT_EQ(oriented.Node(), a.Node());
        }
    }
}

}  // namespace file_SymbolicContextTest
