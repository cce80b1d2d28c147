#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_SymGeomObjTest {

using namespace algebra_building;


// A point twin as the symbolic layer builds them: the graph class with the visibility
// protocol, then the circ mixin.
class TestPoint : public SymVisibleVertex<gpoint>, public SymGCirc
{
public:
    explicit TestPoint(const s_point& p) : SymVisibleVertex<gpoint>(p), SymGCirc(nullptr) {}
};

struct Visibility : ::testing::Test
{
    VariableEngine engine;
    KRGObject held{new TestPoint(s_point(1, 2))};
    gobject& object = *held;
    TestPoint& twin = static_cast<TestPoint&>(*held);
};


TEST_F(Visibility, ANewObjectIsVisibleWithoutAVertex)
{
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FALSE(object.HasExpressionVertex());
    EXPECT_FALSE(twin.HasCondition());
    EXPECT_TRUE(twin.GetCondition().IsZero());
    gpoint plain(s_point(0, 0));
    EXPECT_TRUE(plain.IsVisible());
    EXPECT_FALSE(plain.HasExpressionVertex());
}

TEST_F(Visibility, AZeroConditionHidesAndClearingShowsAndKeepsTheScalar)
{
    SymScalar t = Var(L"t", 2.0);
    SymScalar condition = t - Int(2);
    object.SetVisibilityCondition(condition);
    object.UpdateSymbolic(engine);  // no vertex: evaluated
    EXPECT_FALSE(object.IsVisible());
    object.ClearVisibilityCondition();
    EXPECT_TRUE(object.IsVisible());
    EXPECT_EQ(twin.GetCondition().Node(), condition.Node());

    object.SetVisibilityCondition(Int(0));
    EXPECT_FALSE(object.IsVisible());
}

TEST_F(Visibility, AConstantConditionMakesNoVertexAndIsEvaluated)
{
    object.SetVisibilityCondition(Int(1));
    object.AttachSymbolic(engine);
    EXPECT_FALSE(object.HasExpressionVertex());
    EXPECT_EQ(engine.objects.Count(), 0);
    object.UpdateSymbolic(engine);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_EQ(twin.GetCondition().CachedValue(), KRReal(1.0));
}

TEST_F(Visibility, AConditionWithAVariableIsCarriedByAnExpressionVertex)
{
    SymScalar t = Var(L"t", 3.0);
    object.SetVisibilityCondition(t - Int(2));
    object.AttachSymbolic(engine);
    ASSERT_TRUE(object.HasExpressionVertex());
    auto* vertex = dynamic_cast<gexpression*>(twin.ConditionVertex().Get());
    ASSERT_NE(vertex, nullptr);
    // Attaching pushed the visible value into the vertex.
    EXPECT_EQ(vertex->value(), KRReal(1.0));
    EXPECT_TRUE(engine.HasVariable(L"t"));

    // The engine re-evaluates its expressions; the object takes the vertex's value.
    vertex->expression.SetCachedValue(KRReal(0.0));
    object.UpdateSymbolic(engine);
    EXPECT_FALSE(object.IsVisible());
    vertex->expression.SetCachedValue(KRReal(4.0));
    object.UpdateSymbolic(engine);
    EXPECT_TRUE(object.IsVisible());

    // Requeueing moves the vertex to the end and holds it there.
    engine.changed = false;
    object.RequeueSymbolic(engine);
    EXPECT_EQ(engine.objects.index_of(vertex), engine.objects.Count() - 1);
    EXPECT_TRUE(vertex->is_anchored());
    EXPECT_TRUE(engine.changed);

    // A later attachment with a constant lets the vertex go.
    object.SetVisibilityCondition(Int(1));
    object.AttachSymbolic(engine);
    EXPECT_FALSE(object.HasExpressionVertex());
    EXPECT_EQ(twin.PushCondition(engine), 0);
}

TEST_F(Visibility, SolvingAConditionOfOneVariable)
{
    SymScalar t = Var(L"t", 3.0);
    SymScalarList assignments;
    object.SetVisibilityCondition(Int(2) * t);
    object.SolveVisibility(assignments);
    ASSERT_EQ(assignments.Count(), 1);
    SymScalar solved = assignments.CopyAt(0);
    auto* variable = RVVariable::From(solved.Node());
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->Name().AsString(), L"t");
    EXPECT_NEAR(variable->Value().value, 0.5, 1e-4);
    EXPECT_NE(solved.Node(), t.Node());  // a new variable; t keeps its value
    EXPECT_EQ(RVVariable::From(t.Node())->Value(), KRReal(3.0));

    struct Case
    {
        const char* name;
        SymScalar condition;
    };
    SymScalar s = Var(L"s", 1.0);
    const Case none[] = {
        {"two variables", s * t},
        {"no variable", Int(1)},
        {"never 1", t * t + Int(5)},
    };
    for (const Case& c : none)
    {
        SCOPED_TRACE(c.name);
        SymScalarList list;
        object.SetVisibilityCondition(c.condition);
        object.SolveVisibility(list);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(Visibility, VisitingWalksTheConditionInPlace)
{
    object.SetVisibilityCondition(Var(L"a", 1.0) + Var(L"b", 2.0));
    NodeCountFunctional count;
    object.VisitSymbolic(count);
    EXPECT_EQ(count.Count(), twin.GetCondition().NodeCount());
    EXPECT_GT(count.Count(), 2);
}

}  // namespace file_SymGeomObjTest
