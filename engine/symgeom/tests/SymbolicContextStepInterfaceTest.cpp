// The context as the construction steps reach it, through the step interface and the
// algorithms object: free distances, the point-on-line mode, directions of constraints and
// distance relations land in the context's own operations.

#include "engine/symgeom/SymbolicContext.h"

#include "engine/core/NameGenerator.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_SymbolicContextStepInterfaceTest {

namespace
{
class TestPoint : public gpoint, public SymGCirc
{
public:
    explicit TestPoint(const s_point& p) : gpoint(p) {}
};

std::wstring NameOf(const SymScalar& s)
{
    auto* v = s.Node() ? RVVariable::From(s.Node()) : nullptr;
    return v ? v->Name().AsString() : L"";
}

std::wstring Sub(const wchar_t* base, int k)
{
    return KRName(base, std::to_wstring(k)).AsString();
}

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}
} // namespace

TEST(SymbolicContextStepInterface, AnObjectMadeFreeGetsNewCoordinatesWhereItStands)
{
    SymbolicContext context(nullptr);
    SymbolicStepContext& steps = context;
    const KRGObject corner(new TestPoint(s_point(2, -3)));
    steps.MakeObjectFree(corner);
    const SymPoint p = GetSymGeomObj(corner.Get())->GetPoint();
    EXPECT_EQ(NameOf(p.GetX()), Sub(L"u", 0));
    EXPECT_EQ(NameOf(p.GetY()), Sub(L"v", 0));
    EXPECT_NEAR(ValueOf(p.GetX()), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(p.GetY()), -3.0, 1e-12);
    EXPECT_TRUE((corner->plan_flags & plan_flag::Evaluated) != 0);
    // No relation is recorded: the point is not the frame's origin.
    EXPECT_TRUE(context.Relations().empty());

    // An object without a symbolic part is left alone.
    const KRGObject plain(new gpoint(s_point(1, 1)));
    steps.MakeObjectFree(plain);
    EXPECT_FALSE((plain->plan_flags & plan_flag::Evaluated) != 0);
}

TEST(SymbolicContextStepInterface, AFreePointOnALineWithAndWithoutThePointOnLineMode)
{
    SymbolicContext context(nullptr);
    SymGeometryAlgorithms algorithms(&context);
    const KRGObject origin(new TestPoint(s_point(1, 0)));
    context.AssignPointVariables(origin);
    const SymLine line(SymScalar(0), SymScalar(1), SymScalar(-2));

    EXPECT_FALSE(context.PointOnLineMode());
    const SymPoint own = algorithms.PointOnLineAtFreeParameter(line, s_point(4, 2));
    EXPECT_NEAR(ValueOf(own.GetX()), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(own.GetY()), 2.0, 1e-12);
    // Measured from the foot of (4, 2) itself: no origin coordinates in it.
    EXPECT_FALSE(own.GetX().Contains(GetSymGeomObj(origin.Get())->GetPoint().GetX(), true));

    context.SetPointOnLineMode(true);
    const SymPoint framed = algorithms.PointOnLineAtFreeParameter(line, s_point(4, 2));
    EXPECT_NEAR(ValueOf(framed.GetX()), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(framed.GetY()), 2.0, 1e-12);
    // Measured from the foot of the origin point.
    EXPECT_TRUE(framed.GetX().Contains(GetSymGeomObj(origin.Get())->GetPoint().GetX(), true));
}

TEST(SymbolicContextStepInterface, FreeVariablesTakeTheContextsNames)
{
    SymbolicContext context(nullptr);
    SymbolicContextBase& base = context;
    EXPECT_EQ(NameOf(base.NewDistanceVariable(KRReal(2.5))), Sub(L"d", 0));
    SymGeometryAlgorithms algorithms(&context);
    const SymLine line = algorithms.LineThroughPointFreeDirection(SymPoint(SymScalar(1), SymScalar(2)),
                                                                  s_line(0.0, 1.0, -2.0));
    EXPECT_EQ(NameOf(line.GetNormal().Angle()), Sub(L"\u03B8", 0));
    EXPECT_NEAR(ValueOf(line.GetNormal().Angle()), 1.5707963267948966, 1e-12);
}

TEST(SymbolicContextStepInterface, DirectionsAndDistanceRelationsThroughTheStepInterface)
{
    SymbolicContext context(nullptr);
    SymbolicStepContext& steps = context;
    const KRGObject line(new gline(s_line(0.0, 1.0, 0.0)));
    const KRGObject symbolic(new SymDirection(line.Get(), SymScalar(3), s_vector(KRReal(1.0), KRReal(3.0)).normalized()));
    const KRGObject numeric(new gdirection(line.Get(), KRReal(1.0), KRReal(0.0), 0));
    const SymVector v = steps.GetSymDirection(*static_cast<edge*>(symbolic.Get()));
    EXPECT_NEAR(ValueOf(v.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(ValueOf(v.GetY()), 3.0, 1e-12);
    const SymVector w = steps.GetSymDirection(*static_cast<edge*>(numeric.Get()));
    EXPECT_NEAR(ValueOf(w.GetX()), 1.0, 1e-12);

    const KRGObject a(new TestPoint(s_point(0, 0)));
    steps.AddDistanceRelation(a, line, SymScalar(5));
    ASSERT_EQ(context.Relations().size(), 1u);
    const auto* relation = static_cast<const edge*>(context.Relations()[0].Get());
    EXPECT_EQ(relation->type_code(), graph_type::gdistance);
    EXPECT_EQ(relation->first_end, a.Get());
    EXPECT_EQ(relation->second_end, line.Get());
}

TEST(SymbolicContextStepInterface, TouchPointsAndChordsRecordedThroughTheStepInterfaceLiveUntilTheRefresh)
{
    SymbolicContext context(nullptr);
    SymGeometryAlgorithms algorithms(&context);
    SymbolicStepContext& steps = context;
    const SymPoint p(SymScalar(KRName(L"px"), KRReal(2.0), true), SymScalar(3));
    const SymLine l(SymScalar(0), SymScalar(1), SymScalar(-3));
    const KRGObject conic(new TestPoint(s_point(0, 0)));
    const KRGObject line(new gline(s_line(0, 1, -3)));

    KRGObject touch = steps.NewPointObject(&algorithms, p);
    KRGObject chord = steps.NewLineObject(&algorithms, l);
    ASSERT_TRUE(touch && chord);
    EXPECT_EQ(touch->type_code(), graph_type::gpoint);
    EXPECT_EQ(chord->type_code(), graph_type::gline);
    EXPECT_NEAR(touch->point().x.value, 2.0, 0.0);
    EXPECT_NEAR(chord->line().c.value, -3.0, 1e-12);
    EXPECT_EQ(NameOf(steps.GetSymGeomObj(touch.Get())->GetPoint().GetX()), L"px");

    steps.AddIntersectionRelation(conic, line, touch);
    EXPECT_EQ(steps.FindIntersectionResult(line.Get(), conic.Get()), touch.Get());
    const KRGObject other(new TestPoint(s_point(5, 5)));
    steps.ReplaceInIntersections(touch.Get(), other.Get());
    EXPECT_EQ(steps.FindIntersectionResult(conic.Get(), line.Get()), other.Get());

    // The record holds the objects: the step's own handles may go first.
    steps.AddIntersectionRelation(touch, other, chord);
    gobject* const chordObject = chord.Get();
    chord = KRGObject();
    EXPECT_EQ(steps.FindIntersectionResult(other.Get(), touch.Get()), chordObject);
    context.Refresh();
    EXPECT_EQ(steps.FindIntersectionResult(other.Get(), touch.Get()), nullptr);
}

TEST(SymbolicContextStepInterface, CoordinatesCircleAndVectorOfConstraintEdges)
{
    SymbolicContext context(nullptr);
    SymbolicStepContext& steps = context;
    const KRGObject p(new gpoint(s_point(3, 5)));
    const KRGObject q(new gpoint(s_point(4, 9)));
    const SymScalar a = algebra_building::Var(L"a", 1.0);

    const KRGObject symbolic(new SymCoordinates(p.Get(), SymVector(algebra_building::Int(3), a)));
    const SymPoint given = steps.EdgeCoordinates(*static_cast<edge*>(symbolic.Get()));
    EXPECT_EQ(NameOf(given.GetY()), L"a");
    const KRGObject numeric(new gcoordinates(p.Get(), KRReal(1.5), KRReal(-2.0)));
    const SymPoint fixed = steps.EdgeCoordinates(*static_cast<edge*>(numeric.Get()));
    EXPECT_NEAR(ValueOf(fixed.GetX()), 1.5, 1e-12);
    EXPECT_NEAR(ValueOf(fixed.GetY()), -2.0, 1e-12);

    const KRGObject circle(new gcircle(p.Get(), q.Get()));
    SymCircle value;
    value.SetEquation(algebra_building::Int(6), algebra_building::Int(-8), a);
    const KRGObject equation(new SymCircleEquation(circle.Get(), value, algebra_building::Int(0)));
    const SymCircle required = steps.EdgeCircle(*static_cast<edge*>(equation.Get()));
    EXPECT_NEAR(ValueOf(required.GetCenter().GetX()), -3.0, 1e-12);
    EXPECT_NEAR(ValueOf(required.GetCenter().GetY()), 4.0, 1e-12);
    const KRGObject plain(new gcircle_equation(circle.Get(), KRReal(2.0), KRReal(-1.0), KRReal(3.0)));
    const SymCircle numericCircle = steps.EdgeCircle(*static_cast<edge*>(plain.Get()));
    EXPECT_NEAR(ValueOf(numericCircle.GetRadius()), 3.0, 1e-12);

    const KRGObject difference(new SymVectorDifference(p.Get(), q.Get(), SymVector(a, algebra_building::Int(4))));
    EXPECT_EQ(NameOf(steps.GetSymDirection(*static_cast<edge*>(difference.Get())).GetX()), L"a");

    SymGeometryAlgorithms algorithms{nullptr};
    using algebra_building::Int;
    const SymEllipse conicValue(&algorithms, Int(1), Int(1), Int(0), Int(0), Int(0), a);
    const KRGObject conic(new gellipse(s_ellipse(KRReal(1), KRReal(1), KRReal(0), KRReal(0), KRReal(0), KRReal(-1))));
    const KRGObject conicEquation(new SymEllipseEquation(conic.Get(), conicValue, Int(0)));
    EXPECT_EQ(NameOf(steps.EdgeConic(*static_cast<edge*>(conicEquation.Get())).GetCoefficient6()), L"a");
}

TEST(SymbolicContextStepInterface, ANumericEllipseEquationGivesItsNumbersAsTheConic)
{
    SymbolicContext context(nullptr);
    SymbolicStepContext& steps = context;
    SymGeometryAlgorithms algorithms{&context};
    const KRGObject f1(new gpoint(s_point(-1, 0)));
    const KRGObject f2(new gpoint(s_point(1, 0)));
    const KRGObject p(new gpoint(s_point(0, 1)));
    struct Case
    {
        const char* name;
        KRGObject conic;
        SymGeometryAlgorithms* algorithms;
    };
    // The conic end lends its algorithms object; a plain conic vertex has none to lend.
    const Case cases[] = {
        {"symbolic conic end", KRGObject(new SymGCentralConic(&algorithms, f1.Get(), f2.Get(), p.Get(), 0)),
         &algorithms},
        {"plain conic end", KRGObject(new gellipse(s_ellipse(KRReal(1), KRReal(1), KRReal(0), KRReal(0), KRReal(0),
                                                             KRReal(-1)))),
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // x^2 + 4y^2 - 2x - 3 = 0: the ellipse about (1, 0) with semi-axes 2 and 1.
        const KRGObject equation(new gellipse_equation(c.conic.Get(), KRReal(1), KRReal(4), KRReal(0), KRReal(-1),
                                                       KRReal(0), KRReal(-3)));
        const SymEllipse S = steps.EdgeConic(*static_cast<edge*>(equation.Get()));
        const double expected[] = {1, 4, 0, -1, 0, -3};
        const SymScalar got[] = {S.GetCoefficient1(), S.GetCoefficient2(), S.GetCoefficient3(),
                                 S.GetCoefficient4(), S.GetCoefficient5(), S.GetCoefficient6()};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(ValueOf(got[i]), expected[i], 1e-12) << i;
        EXPECT_EQ(S.algorithms, c.algorithms);
        EXPECT_EQ(S.kind, SymConicKind::Ellipse);
        EXPECT_NEAR(S.center.GetX().Node()->NumericValue().value, 1.0, 1e-12);
        EXPECT_NEAR(S.center.GetY().Node()->NumericValue().value, 0.0, 1e-12);
    }
}

}  // namespace file_SymbolicContextStepInterfaceTest
