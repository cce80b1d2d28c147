// The symbolic protocol of the constraint edges against a real variable engine: register,
// attach, update, push, requeue, visit and apply, for quantities and for vector components.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_SymEdgeProtocolTest {

using namespace algebra_building;

namespace {

class SymEdgeProtocol : public testing::Test
{
protected:
    template <class T>
    T* Keep(T* object)
    {
        objects.append(object);
        return object;
    }

    gpoint* Point(double x, double y) { return Keep(new gpoint(s_point(x, y))); }

    static gexpression* VertexOf(const QuantitativeSymEdge& e)
    {
        return dynamic_cast<gexpression*>(e.ExpressionVertex().Get());
    }

    VariableEngine engine;
    gob_list objects;
};

TEST_F(SymEdgeProtocol, AConstantDistanceGetsNoVertexAndUpdatingReevaluatesIt)
{
    SymScalar four = Int(2) * Int(2);
    four.SetCachedValue(KRReal(1.0));  // a stale cached number
    auto* d = Keep(new SymDistance(Point(0, 0), Point(6, 8), four, true));
    EXPECT_EQ(d->value(), KRReal(1.0));

    gobject& object = *d;
    object.AttachSymbolic(engine);
    EXPECT_FALSE(object.HasExpressionVertex());
    EXPECT_EQ(engine.objects.Count(), 0);

    object.UpdateSymbolic(engine);
    EXPECT_EQ(d->value(), KRReal(4.0));
    EXPECT_EQ(d->GetValueRef().CachedValue(), KRReal(4.0));
    // Pushing and requeueing without a vertex change nothing.
    object.PushSymbolic(engine);
    engine.changed = false;
    object.RequeueSymbolic(engine);
    EXPECT_FALSE(engine.changed);
    EXPECT_EQ(d->value(), KRReal(4.0));
}

TEST_F(SymEdgeProtocol, AVariableDistanceIsTiedToAVertexThatPushAndUpdateKeepInStep)
{
    auto* d = Keep(new SymDistance(Point(0, 0), Point(6, 8), Var(L"a", 3.0), true));
    gobject& object = *d;
    object.AttachSymbolic(engine);
    ASSERT_TRUE(object.HasExpressionVertex());
    gexpression* vertex = VertexOf(*d);
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(engine.HasVariable(L"a"));
    // Attaching pushed the figure's distance.
    EXPECT_EQ(vertex->expression.CachedValue(), KRReal(10.0));

    vertex->expression.SetCachedValue(KRReal(0.0));
    object.PushSymbolic(engine);
    EXPECT_EQ(vertex->expression.CachedValue(), KRReal(10.0));

    // The engine solved a = 7: updating writes it into the constraint.
    vertex->expression.SetCachedValue(KRReal(7.0));
    object.UpdateSymbolic(engine);
    EXPECT_EQ(d->value(), KRReal(7.0));
    EXPECT_EQ(d->GetValueRef().CachedValue(), KRReal(7.0));

    // Requeueing moves the vertex to the end of the engine's list and keeps the reference.
    engine.changed = false;
    object.RequeueSymbolic(engine);
    EXPECT_TRUE(engine.changed);
    EXPECT_EQ(engine.objects.index_of(vertex), engine.objects.Count() - 1);
    EXPECT_EQ(VertexOf(*d), vertex);

    // Attaching again replaces the reference.
    object.AttachSymbolic(engine);
    EXPECT_NE(VertexOf(*d), vertex);
    EXPECT_TRUE(object.HasExpressionVertex());
}

TEST_F(SymEdgeProtocol, AttachingUsesTheEnginesVariables)
{
    auto* first = Keep(new SymDistance(Point(0, 0), Point(3, 4), Var(L"a", 1.0), true));
    auto* second = Keep(new SymRadius(Point(0, 0), Var(L"a", 2.0) * Int(2)));
    first->AttachSymbolic(engine);
    second->AttachSymbolic(engine);
    SymScalar seen = first->GetValueRef();
    OrderedSymScalarSet variables;
    second->GetValueRef().VarList(variables);
    ASSERT_EQ(variables.Count(), 1);
    SymScalar a;
    variables.PopBack(a);
    EXPECT_EQ(a.Node(), seen.Node());
}

TEST_F(SymEdgeProtocol, ADistanceWithTheSymbolicFlagClearNeverGetsAVertex)
{
    auto* d = Keep(new SymDistance(Point(0, 0), Point(6, 8), Var(L"a", 3.0), false));
    gobject& object = *d;
    object.RegisterFunctionDefinitions(engine);
    object.AttachSymbolic(engine);
    EXPECT_FALSE(object.HasExpressionVertex());
    EXPECT_EQ(engine.objects.Count(), 0);
    object.UpdateSymbolic(engine);
    EXPECT_EQ(d->value(), KRReal(3.0));
    // Apply and visit still reach the value.
    d->GetValueRef().SetCachedValue(KRReal(5.0));
    object.ApplySymbolicValue();
    EXPECT_EQ(d->value(), KRReal(5.0));
    KRRealReevaluateFunctional reevaluate;
    object.VisitSymbolic(reevaluate);
    EXPECT_EQ(d->GetValueRef().CachedValue(), KRReal(3.0));
}

TEST_F(SymEdgeProtocol, AFunctionDefinitionAsValueEntersTheFunctionTable)
{
    SymFunction g(new SymGenericFunction(KRName(L"g"), SymFunction(), 0));
    const SymScalar t = Var(L"t", 0.0);
    const SymScalar application(new FunctionApplication(g, t));
    const SymScalar definition(new FunctionDefinition(application, Int(2) * t));

    // g(3) as a value enters nothing.
    auto* applied = Keep(new SymRadius(Point(0, 0), SymScalar(new FunctionApplication(g, Int(3)))));
    applied->RegisterFunctionDefinitions(engine);
    EXPECT_EQ(engine.FunctionCount(), 0);

    auto* defined = Keep(new SymRadius(Point(0, 0), definition));
    defined->RegisterFunctionDefinitions(engine);
    ASSERT_EQ(engine.FunctionCount(), 1);
    EXPECT_DOUBLE_EQ(g->ApplyNumeric(KRReal(3.0)).value, 6.0);
}

TEST_F(SymEdgeProtocol, ReevaluateAndSetVertexValue)
{
    auto* r = Keep(new SymRadius(Point(0, 0), Var(L"r", 2.0) + Int(1)));
    r->GetValueRef().SetCachedValue(KRReal(0.0));
    r->ReevaluateValue();
    EXPECT_EQ(r->value(), KRReal(3.0));
    // Without a vertex nothing is written anywhere.
    r->SetVertexValue(KRReal(9.0));
    EXPECT_EQ(r->value(), KRReal(3.0));
    r->AttachSymbolic(engine);
    r->SetVertexValue(KRReal(9.0));
    EXPECT_EQ(dynamic_cast<gexpression*>(r->ExpressionVertex().Get())->expression.CachedValue(), KRReal(9.0));
}

// ---------------------------------------------------------------------------------------
// Vector edges

// A homogeneous edge of three components over a numeric line, as a line equation is: the
// solver keeps the line normalised, the user's coefficients are any multiple of it.
class HomogeneousEdge : public SymVectorQuantityEdge<gline_equation>
{
public:
    HomogeneousEdge(gobject* line, const SymScalar& a, const SymScalar& b, const SymScalar& c, const s_line& numeric)
        : SymVectorQuantityEdge<gline_equation>(3, line, numeric.normal.x, numeric.normal.y, numeric.c),
          components_{a, b, c}, numeric_(numeric)
    {
    }

    void SetComponent(int i, const SymScalar& value) override
    {
        if (i >= 0 && i < 3)
            components_[i] = value;
    }
    SymScalar GetComponent(int i) const override { return i >= 0 && i < 3 ? components_[i] : components_[0]; }
    void SetNumericValues(const KRReal* values) override
    {
        for (int i = 0; i < 3; ++i)
            received[i] = values[i];
    }
    KRReal GetNumericComponent(int i) const override
    {
        return i == 0 ? numeric_.normal.x : i == 1 ? numeric_.normal.y : numeric_.c;
    }
    bool IsHomogeneous() const override { return true; }

    KRReal received[3];

private:
    SymScalar components_[3];
    s_line numeric_;
};

TEST_F(SymEdgeProtocol, CoordinatesGetAVertexOnlyForTheComponentWithVariables)
{
    gpoint* p = Point(3, 5);
    auto* c = Keep(new SymCoordinates(p, SymVector(Int(3), Var(L"a", 5.0))));
    EXPECT_EQ(c->ComponentCount(), 2);
    gobject& object = *c;
    object.AttachSymbolic(engine);
    EXPECT_TRUE(object.HasExpressionVertex());
    EXPECT_FALSE(c->ComponentVertex(0));
    ASSERT_TRUE(c->ComponentVertex(1));
    EXPECT_FALSE(c->ComponentVertex(2));
    EXPECT_FALSE(c->ComponentVertex(-1));
    auto* y = dynamic_cast<gexpression*>(c->ComponentVertex(1).Get());
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->expression.CachedValue(), KRReal(5.0));

    // The point was dragged: pushing writes its y into the vertex.
    p->set_center(s_point(3, 8));
    object.PushSymbolic(engine);
    EXPECT_EQ(y->expression.CachedValue(), KRReal(8.0));

    // The engine solved a = 6: updating moves the constraint, the constant x stays.
    y->expression.SetCachedValue(KRReal(6.0));
    object.UpdateSymbolic(engine);
    EXPECT_EQ(c->direction().x, KRReal(3.0));
    EXPECT_EQ(c->direction().y, KRReal(6.0));
    // Applying takes the coordinates' cached numbers.
    c->SetComponent(0, Real(9.0));
    c->SetComponent(5, Real(1.0));  // no such component: ignored
    object.ApplySymbolicValue();
    EXPECT_EQ(c->direction().x, KRReal(9.0));
    EXPECT_EQ(Text(c->GetComponent(7)), L"9");

    c->Resize(4);
    EXPECT_EQ(c->ComponentCount(), 4);
    EXPECT_FALSE(object.HasExpressionVertex());
    c->Resize(-3);
    EXPECT_EQ(c->ComponentCount(), 0);
}

TEST_F(SymEdgeProtocol, AHomogeneousEdgeRescalesPushedComponentsFromAFixedCoefficient)
{
    gline* line = Keep(new gline(s_line(1, 0, 0)));
    const double n = 1.0 / std::sqrt(5.0);
    const s_line numeric(KRReal(n), KRReal(2.0 * n), KRReal(-6.0 * n));
    auto* e = Keep(new HomogeneousEdge(line, Int(2), Var(L"b", 1.0), Int(-6), numeric));
    KRReal k;
    ASSERT_TRUE(e->ScaleFactor(k));
    EXPECT_NEAR(k.value, 2.0 / n, 1e-9);

    e->AttachSymbolic(engine);
    EXPECT_FALSE(e->ComponentVertex(0));
    EXPECT_FALSE(e->ComponentVertex(2));
    auto* b = dynamic_cast<gexpression*>(e->ComponentVertex(1).Get());
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->expression.CachedValue().value, 4.0, 1e-9);
}

TEST_F(SymEdgeProtocol, TheScaleFactorNeverDividesByATinyComponent)
{
    gline* line = Keep(new gline(s_line(1, 0, 0)));
    struct Case
    {
        const char* name;
        s_line numeric;
        SymScalar a, b, c;
        bool found;
        double k;
    };
    const KRReal tiny(1e-9);
    const KRReal inf = KRReal().SetKind(KRReal::PlusInfinity);
    const KRReal nan = KRReal().SetKind(KRReal::Indeterminate);
    const Case cases[] = {
        {"all numeric components tiny", s_line(tiny, tiny, tiny), Int(2), Var(L"b", 1.0), Int(3), false, 1.0},
        {"the fixed ones tiny, a variable one serves", s_line(tiny, KRReal(0.5), tiny), Int(2), Var(L"b", 2.0), Int(3),
         true, 4.0},
        {"indeterminate components are skipped", s_line(nan, KRReal(0.5), nan), Int(2), Var(L"b", 1.0), Int(3), true,
         2.0},
        {"an infinite user coefficient is no reference", s_line(KRReal(0.5), KRReal(0.5), tiny), Real(1.0),
         Var(L"b", 3.0), Int(0), true, 6.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar a = c.a;
        if (std::string(c.name) == "an infinite user coefficient is no reference")
            a.SetCachedValue(inf);
        auto* e = Keep(new HomogeneousEdge(line, a, c.b, c.c, c.numeric));
        KRReal k;
        EXPECT_EQ(e->ScaleFactor(k), c.found);
        EXPECT_NEAR(k.value, c.k, 1e-12);
        VariableEngine own;  // each case's b with its own value
        e->AttachSymbolic(own);
        auto* b = dynamic_cast<gexpression*>(e->ComponentVertex(1).Get());
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->expression.CachedValue().value, c.numeric.normal.y.value * c.k, 1e-12);
    }
}

TEST_F(SymEdgeProtocol, VectorUpdateTakesVertexValuesAndCachedNumbersOtherwise)
{
    gline* line = Keep(new gline(s_line(1, 0, 0)));
    auto* e = Keep(new HomogeneousEdge(line, Int(2), Var(L"b", 1.0), Int(-6), s_line(KRReal(1.0), KRReal(0.0),
                                                                                        KRReal(0.0))));
    e->AttachSymbolic(engine);
    auto* b = dynamic_cast<gexpression*>(e->ComponentVertex(1).Get());
    ASSERT_NE(b, nullptr);
    b->expression.SetCachedValue(KRReal(5.0));
    e->UpdateSymbolic(engine);
    EXPECT_EQ(e->received[0], KRReal(2.0));
    EXPECT_EQ(e->received[1], KRReal(5.0));
    EXPECT_EQ(e->received[2], KRReal(-6.0));

    engine.changed = false;
    e->RequeueSymbolic(engine);
    EXPECT_TRUE(engine.changed);
    EXPECT_EQ(engine.objects.index_of(b), engine.objects.Count() - 1);

    e->ClearVertices();
    EXPECT_EQ(e->ComponentCount(), 3);
    EXPECT_FALSE(e->HasExpressionVertex());
}

} // namespace

}  // namespace file_SymEdgeProtocolTest
