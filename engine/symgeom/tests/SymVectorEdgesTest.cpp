// The vector and equation edges: which components they have, how numbers flow between the
// symbolic value and the numeric constraint, and the fixed-component questions the solver asks.

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_SymVectorEdgesTest {

using namespace algebra_building;

namespace {

class SymVectorEdges : public testing::Test
{
protected:
    template <class T>
    T* Keep(T* object)
    {
        objects.append(object);
        return object;
    }

    gpoint* Point(double x, double y) { return Keep(new gpoint(s_point(x, y))); }
    gcircle* Circle(double cx, double cy, double r) { return Keep(new gcircle(Point(cx, cy), Point(cx + r, cy))); }

    static gexpression* Vertex(const VectorSymEdge& e, int i)
    {
        return dynamic_cast<gexpression*>(e.ComponentVertex(i).Get());
    }

    VariableEngine engine;
    gob_list objects;
};

TEST_F(SymVectorEdges, CoordinatesWithOneConstantComponent)
{
    gpoint* p = Point(3, 5);
    auto* c = Keep(new SymCoordinates(p, SymVector(Int(3), Var(L"a", 5.0))));
    gcoordinates& graph = *c;
    EXPECT_TRUE(graph.HasFixedComponent());
    EXPECT_FALSE(graph.IsFixed());
    c->AttachSymbolic(engine);
    EXPECT_FALSE(c->ComponentVertex(0));
    EXPECT_TRUE(c->ComponentVertex(1));

    // Component 0 set to 5 gives the Cartesian vector (5, a).
    c->SetComponent(0, Int(5));
    EXPECT_EQ(Text(c->GetComponent(0)), L"5");
    EXPECT_EQ(Text(c->GetComponent(1)), L"a");

    graph.SetNumericCoordinates(KRReal(7.0), KRReal(-2.0));
    EXPECT_EQ(c->direction().x, KRReal(7.0));
    EXPECT_EQ(c->direction().y, KRReal(-2.0));
    EXPECT_EQ(c->GetVector().GetY().CachedValue(), KRReal(-2.0));

    auto* fixed = Keep(new SymCoordinates(p, SymVector(Int(1), Int(2))));
    EXPECT_TRUE(static_cast<gcoordinates&>(*fixed).IsFixed());
    auto* free = Keep(new SymCoordinates(p, SymVector(Var(L"u", 1.0), Var(L"v", 2.0))));
    EXPECT_FALSE(static_cast<gcoordinates&>(*free).HasFixedComponent());
    // The numeric edge has only numbers.
    gcoordinates numeric(p, KRReal(1.0), KRReal(2.0));
    EXPECT_TRUE(numeric.HasFixedComponent());
    EXPECT_TRUE(numeric.IsFixed());
}

TEST_F(SymVectorEdges, VectorDifferenceMeasuresSecondEndMinusFirst)
{
    gpoint* a = Point(1, 2);
    gpoint* b = Point(4, 6);
    auto* v = Keep(new SymVectorDifference(a, b, SymVector(Var(L"p", 0.0), Int(4))));
    EXPECT_EQ(v->GetNumericComponent(0), KRReal(3.0));
    EXPECT_EQ(v->GetNumericComponent(1), KRReal(4.0));
    EXPECT_TRUE(v->HasFixedComponent());

    v->AttachSymbolic(engine);
    gexpression* p = Vertex(*v, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(v->ComponentVertex(1));
    EXPECT_EQ(p->expression.CachedValue(), KRReal(3.0));

    // The engine solved p = 10: the required vector follows.
    p->expression.SetCachedValue(KRReal(10.0));
    v->UpdateSymbolic(engine);
    EXPECT_EQ(v->direction().x, KRReal(10.0));
    EXPECT_EQ(v->direction().y, KRReal(4.0));

    v->SetComponent(1, Real(-1.0));
    v->SetComponent(2, Real(99.0));  // no such component
    v->ApplySymbolicValue();
    EXPECT_EQ(v->direction().y, KRReal(-1.0));
    EXPECT_EQ(Text(v->GetComponent(5)), Text(v->GetComponent(0)));
}

TEST_F(SymVectorEdges, LineEquationRescalesIntoTheUsersCoefficients)
{
    struct Case
    {
        const char* name;
        s_line solver;
        double b;
    };
    // 3x + b*y + 12 held normalised as (0.6, 0.8, 2.4): the factor 5 found on a gives b = 4.
    // All numeric components tiny: no factor, the unscaled value is pushed.
    const Case cases[] = {{"normalised", s_line(0.6, 0.8, 2.4), 4.0}, {"tiny", s_line(1e-9, 5e-9, 2e-9), 5e-9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gline* line = Keep(new gline(c.solver));
        VariableEngine own;
        auto* e = Keep(new SymLineEquation(line, SymLine(Int(3), Var(L"b", 1.0), Int(12)), Int(0), false));
        EXPECT_TRUE(e->IsHomogeneous());
        e->AttachSymbolic(own);
        EXPECT_FALSE(e->ComponentVertex(0));
        EXPECT_FALSE(e->ComponentVertex(2));
        gexpression* b = Vertex(*e, 1);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->expression.CachedValue().value, c.b, 1e-12);
    }
}

TEST_F(SymVectorEdges, LineEquationNumbersAndFixedCoefficients)
{
    gline* line = Keep(new gline(s_line(1, 0, 0)));
    auto* e = Keep(new SymLineEquation(line, SymLine(Int(3), Int(4), Int(-10)), Int(0), false));
    EXPECT_TRUE(static_cast<gline_equation&>(*e).HasFixedCoefficient());
    auto* flagged = Keep(new SymLineEquation(line, SymLine(Int(3), Int(4), Int(-10)), Int(0), true));
    EXPECT_TRUE(flagged->GetEquationFlag());
    EXPECT_FALSE(static_cast<gline_equation&>(*flagged).HasFixedCoefficient());
    auto* free = Keep(new SymLineEquation(line, SymLine(Var(L"a", 1.0), Var(L"b", 1.0), Var(L"c", 1.0)), Int(0), false));
    EXPECT_FALSE(static_cast<gline_equation&>(*free).HasFixedCoefficient());

    // The coefficients take the numbers as given; the numeric line is normalised.
    const KRReal values[] = {KRReal(6.0), KRReal(8.0), KRReal(-20.0)};
    e->SetNumericValues(values);
    EXPECT_EQ(e->GetCoefficients().GetA().CachedValue(), KRReal(6.0));
    EXPECT_EQ(e->GetCoefficients().GetC().CachedValue(), KRReal(-20.0));
    EXPECT_NEAR(e->line().normal.x.value, 0.6, 1e-12);
    EXPECT_NEAR(e->line().normal.y.value, 0.8, 1e-12);
    EXPECT_NEAR(e->line().c.value, -2.0, 1e-12);

    e->SetComponent(1, Var(L"q", 2.0));
    EXPECT_EQ(Text(e->GetComponent(0)), L"3");
    EXPECT_EQ(Text(e->GetComponent(1)), L"q");
    EXPECT_EQ(Text(e->GetComponent(2)), L"(-10)");
    EXPECT_EQ(e->GetNumericComponent(0), KRReal(1.0));
    EXPECT_EQ(e->GetNumericComponent(2), KRReal(0.0));
    EXPECT_EQ(Text(static_cast<const SymLineEquationBase&>(*e).GetLine().GetB()), L"q");
}

TEST_F(SymVectorEdges, CircleEquationCentreAndRadiusFromTheCoefficients)
{
    struct Case
    {
        const char* name;
        double d, e, f;
        double cx, cy;
        double r;  // negative: indeterminate
    };
    const Case cases[] = {
        {"radius 3", -4, 2, -4, 2, -1, 3},
        {"radius 5", 6, -8, 0, -3, 4, 5},
        {"a point circle", -2, 0, 1, 1, 0, 0},
        {"no real points", 0, 0, 4, 0, 0, -1},
    };
    gcircle* circle = Circle(0, 0, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* e = Keep(new SymCircleEquation(circle, SymCircle(Int(0), Int(0), Int(1)), Int(0)));
        const KRReal values[] = {KRReal(c.d), KRReal(c.e), KRReal(c.f)};
        e->SetNumericValues(values);
        EXPECT_EQ(e->circle().center.x, KRReal(c.cx));
        EXPECT_EQ(e->circle().center.y, KRReal(c.cy));
        EXPECT_EQ(e->GetCircle().GetCenter().GetX().CachedValue(), KRReal(c.cx));
        if (c.r < 0)
        {
            EXPECT_TRUE(e->circle().radius.IsIndeterminate());
            EXPECT_TRUE(e->GetCircle().GetRadius().CachedValue().IsIndeterminate());
        }
        else
        {
            EXPECT_NEAR(e->circle().radius.value, c.r, 1e-12);
            EXPECT_NEAR(e->GetCircle().GetRadius().CachedValue().value, c.r, 1e-12);
        }
    }
}

TEST_F(SymVectorEdges, CircleEquationReadsTheSolversCircleAsCoefficients)
{
    struct Case
    {
        double cx, cy, r;
        double d, e, f;
    };
    const Case cases[] = {{2, -1, 3, -4, 2, -4}, {-3, 4, 5, 6, -8, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.r);
        gcircle* circle = Circle(c.cx, c.cy, c.r);
        auto* e = Keep(new SymCircleEquation(circle, SymCircle(Int(0), Int(0), Int(1)), Int(0)));
        EXPECT_NEAR(e->GetNumericComponent(0).value, c.d, 1e-12);
        EXPECT_NEAR(e->GetNumericComponent(1).value, c.e, 1e-12);
        EXPECT_NEAR(e->GetNumericComponent(2).value, c.f, 1e-12);
        EXPECT_NEAR(e->GetNumericComponent(3).value, c.r, 1e-12);
    }
}

TEST_F(SymVectorEdges, CircleEquationComponentsAndTheirVertices)
{
    gcircle* circle = Circle(-3, 4, 5);
    SymCircle value;
    value.SetEquation(Var(L"d", 1.0), Int(-8), Int(0));
    auto* e = Keep(new SymCircleEquation(circle, value, Int(0)));
    EXPECT_FALSE(e->IsHomogeneous());
    EXPECT_EQ(Text(e->GetComponent(1)), L"(-8)");
    EXPECT_EQ(Text(e->GetComponent(2)), L"0");
    e->AttachSymbolic(engine);
    gexpression* d = Vertex(*e, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(e->ComponentVertex(1));
    EXPECT_NEAR(d->expression.CachedValue().value, 6.0, 1e-12);

    // The centre's y is -E/2, a constant; so the circle has a fixed coefficient.
    EXPECT_TRUE(static_cast<gcircle_equation&>(*e).HasFixedCoefficient());
    SymCircle free;
    free.SetEquation(Var(L"d", 1.0), Var(L"e", 1.0), Var(L"f", 1.0));
    auto* loose = Keep(new SymCircleEquation(circle, free, Int(0)));
    EXPECT_FALSE(static_cast<gcircle_equation&>(*loose).HasFixedCoefficient());
}

TEST_F(SymVectorEdges, EllipseEquationRescalesIntoTheUsersCoefficients)
{
    SymGeometryAlgorithms algorithms{nullptr};
    // x^2 + y^2 - f = 0 with f = 4; the solver holds the same circle scaled by 2.
    gellipse* conic = Keep(new gellipse(s_ellipse(KRReal(2), KRReal(2), KRReal(0), KRReal(0), KRReal(0), KRReal(-8))));
    const SymEllipse value(&algorithms, Int(1), Int(1), Int(0), Int(0), Int(0), Var(L"f", -4.0));
    auto* e = Keep(new SymEllipseEquation(conic, value, Int(0)));
    EXPECT_EQ(e->ComponentCount(), 6);
    EXPECT_TRUE(e->IsHomogeneous());
    EXPECT_EQ(e->GetComponent(5).CachedValue(), KRReal(-4.0));
    EXPECT_EQ(Text(e->GetComponent(9)), Text(e->GetComponent(0)));
    EXPECT_EQ(e->GetNumericComponent(0), KRReal(2.0));
    EXPECT_EQ(e->GetNumericComponent(6), KRReal(0.0));
    EXPECT_TRUE(static_cast<gellipse_equation&>(*e).HasFixedCoefficient());

    e->AttachSymbolic(engine);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(e->ComponentVertex(i));
    gexpression* f = Vertex(*e, 5);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->expression.CachedValue().value, -4.0, 1e-12);

    // The engine solved f = -9: the required conic and the value's cached numbers follow.
    f->expression.SetCachedValue(KRReal(-9.0));
    e->UpdateSymbolic(engine);
    KRReal c[6];
    e->conic_value().get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(c[5], KRReal(-9.0));
    EXPECT_EQ(e->GetEllipse().GetCoefficient6().CachedValue(), KRReal(-9.0));

    e->SetComponent(2, Int(0));
    e->SetComponent(-1, Int(7));  // no such component
    EXPECT_EQ(Text(e->GetComponent(0)), L"1");

    const SymEllipse free(&algorithms, Var(L"p", 1.0), Var(L"q", 1.0), Var(L"r", 0.0), Var(L"s", 0.0),
                          Var(L"t", 0.0), Var(L"u", -1.0));
    auto* loose = Keep(new SymEllipseEquation(conic, free, Int(0)));
    EXPECT_FALSE(static_cast<gellipse_equation&>(*loose).HasFixedCoefficient());

    // Re-queued like the other vector edges: f moves behind the later edge's vertices.
    loose->AttachSymbolic(engine);
    engine.changed = false;
    e->RequeueSymbolic(engine);
    EXPECT_TRUE(engine.changed);
    EXPECT_EQ(engine.objects.index_of(f), engine.objects.Count() - 1);
}

} // namespace

}  // namespace file_SymVectorEdgesTest
