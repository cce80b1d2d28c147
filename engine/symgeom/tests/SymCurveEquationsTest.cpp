// The equation constraints of function graphs and parametric curves: their components are the
// expressions' free parameters, and numbers flow between those and the curve's dragging part.
// The plan step that hands the expressions to the curve is tried with these edges in the
// function-graph and draggable-curve tests.

#include "engine/symgeom/SymCurveEquations.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/tests/ContextFigure.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_SymCurveEquationsTest {

using namespace context_figure;
using algebra_building::Text;

namespace {

struct CurveEquations : ::testing::Test
{
    Figure figure;
    SymGeometryAlgorithms algorithms{&figure.context};
    SymScalar x = Var(L"x", 0.0);
    SymScalar t = Var(L"t", 0.0);
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 1.0);

    SymGFunction* Graph(const SymScalar& f)
    {
        return static_cast<SymGFunction*>(figure.Add(new SymGFunction(&algorithms, f, x, KRReal(-5.0), KRReal(5.0))));
    }
    SymGDraggableParametricCurve* Curve(const SymScalar& cx, const SymScalar& cy)
    {
        return static_cast<SymGDraggableParametricCurve*>(
            figure.Add(new SymGDraggableParametricCurve(&algorithms, cx, cy, t, KRReal(0.0), KRReal(6.0))));
    }
    template <class Edge>
    Edge* Keep(Edge* e)
    {
        figure.objects.emplace_back(e);
        return e;
    }

    static std::vector<std::wstring> ComponentNames(const VectorSymEdge& e)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < e.ComponentCount(); ++i)
            names.push_back(NameOf(e.GetComponent(i)));
        return names;
    }
    static gexpression* Vertex(const VectorSymEdge& e, int i)
    {
        return dynamic_cast<gexpression*>(e.ComponentVertex(i).Get());
    }
};

// Hears each handle it is applied to, without entering it.
struct Recorder : SymScalarFunctional
{
    void Visit(SymScalar& handle) override { seen.push_back(Text(handle)); }
    std::vector<std::wstring> seen;
};

TEST_F(CurveEquations, TheComponentsAreTheFreeParametersOnceInCanonicalOrder)
{
    struct Case
    {
        const char* name;
        VectorSymEdge* edge;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {"a x^3 + b x + a b", Keep(new SymFunctionEquation(nullptr, a * x * x * x + b * x + a * b, x)), {L"a", L"b"}},
        {"b x^2 + a x + b", Keep(new SymFunctionEquation(nullptr, b * x * x + a * x + b, x)), {L"a", L"b"}},
        {"x^2", Keep(new SymFunctionEquation(nullptr, x * x, x)), {}},
        {"(a cos t, b sin t)", Keep(new SymParametricEquations(nullptr, a * cos(t), b * sin(t), t)), {L"a", L"b"}},
        {"(b cos t, a sin t + b)", Keep(new SymParametricEquations(nullptr, b * cos(t), a * sin(t) + b, t)),
         {L"a", L"b"}},
        {"(t, t^2)", Keep(new SymParametricEquations(nullptr, t, t * t, t)), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComponentNames(*c.edge), c.names);
        EXPECT_FALSE(c.edge->IsHomogeneous());
        // Outside the components: the integer 0, and writing changes nothing.
        EXPECT_EQ(Text(c.edge->GetComponent(-1)), L"0");
        EXPECT_EQ(Text(c.edge->GetComponent(c.edge->ComponentCount())), L"0");
        c.edge->SetComponent(c.edge->ComponentCount(), SymScalar(9));
        EXPECT_EQ(ComponentNames(*c.edge), c.names);
    }
}

TEST_F(CurveEquations, KindAndDefiningExpressions)
{
    SymGFunction* graph = Graph(a * x * x);
    auto* function = Keep(new SymFunctionEquation(graph, a * x * x, x));
    auto* parametric = Keep(new SymParametricEquations(nullptr, a * cos(t), b * sin(t), t));
    struct Case
    {
        const char* name;
        edge* e;
        int typeCode;
        std::vector<std::wstring> members;
    };
    const Case cases[] = {
        {"function", function, graph_type::SymFunctionEquation, {Text(a * x * x), L"x"}},
        {"parametric", parametric, graph_type::SymParametricEquations, {Text(a * cos(t)), Text(b * sin(t)), L"t"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.e->type_code(), c.typeCode);
        EXPECT_EQ(c.e->ce_type(), engine_category::Equation);
        EXPECT_EQ(c.e->dof(), 1);
        EXPECT_EQ(c.e->second_end, nullptr);
        const auto& defining = dynamic_cast<const SymCurveEquationBase&>(*c.e);
        std::vector<std::wstring> members;
        for (int i = 0; i < defining.DefiningCount(); ++i)
            members.push_back(Text(defining.DefiningExpression(i)));
        EXPECT_EQ(members, c.members);
        EXPECT_EQ(Text(defining.DefiningExpression(defining.DefiningCount())), L"0");
        // A graph edge of its own: no counterpart, the visitor's general entry, value 0.
        EXPECT_EQ(c.e->make_copy(nullptr, nullptr), nullptr);
        EXPECT_TRUE(dynamic_cast<SymEdge&>(*c.e).GetValue().IsZero());
    }
    EXPECT_EQ(function->first_end, graph);
    EXPECT_EQ(Text(function->GetExpression()), Text(a * x * x));
    EXPECT_EQ(Text(parametric->GetY()), Text(b * sin(t)));
    EXPECT_EQ(NameOf(parametric->GetParameter()), L"t");
}

TEST_F(CurveEquations, NumbersSetTheParametersAndReevaluateTheExpressions)
{
    // a x^3 + b x + a b at x = 2 with a = 2, b = -1: 16 - 2 - 2 = 12.
    SymScalar at2 = Var(L"x", 2.0);
    auto* cubic = Keep(new SymFunctionEquation(nullptr, a * at2 * at2 * at2 + b * at2 + a * b, at2));
    const KRReal values[] = {KRReal(2.0), KRReal(-1.0)};
    cubic->SetNumericValues(values);
    EXPECT_DOUBLE_EQ(cubic->GetExpression().CachedValue().value, 12.0);
    EXPECT_DOUBLE_EQ(cubic->GetComponent(1).CachedValue().value, -1.0);

    // a x^2 + b x + a at x = 1 with a = 2, b = 1: 5.
    SymScalar at1 = Var(L"x", 1.0);
    auto* quadratic = Keep(new SymFunctionEquation(nullptr, a * at1 * at1 + b * at1 + a, at1));
    const KRReal others[] = {KRReal(2.0), KRReal(1.0)};
    quadratic->SetNumericValues(others);
    EXPECT_DOUBLE_EQ(quadratic->GetExpression().CachedValue().value, 5.0);

    // Both coordinates follow: (a cos t, b sin t) at t = 0 with a = 3, b = 4.
    auto* ellipse = Keep(new SymParametricEquations(nullptr, a * cos(t), b * sin(t) + b, t));
    const KRReal axes[] = {KRReal(3.0), KRReal(4.0)};
    ellipse->SetNumericValues(axes);
    EXPECT_DOUBLE_EQ(ellipse->GetX().CachedValue().value, 3.0);
    EXPECT_DOUBLE_EQ(ellipse->GetY().CachedValue().value, 4.0);
}

TEST_F(CurveEquations, WritingAComponentReplacesItsVariableEverywhere)
{
    SymScalar at2 = Var(L"x", 2.0);
    auto* cubic = Keep(new SymFunctionEquation(nullptr, a * at2 * at2 * at2 + b * at2 + a * b, at2));
    cubic->SetComponent(1, SymScalar(5));
    EXPECT_EQ(Text(cubic->GetComponent(1)), L"5");
    EXPECT_FALSE(cubic->GetExpression().Contains(b, true));
    // a = 2 at x = 2: 16 + 10 + 10.
    EXPECT_DOUBLE_EQ(SymScalar(cubic->GetExpression()).ValueAt(a, KRReal(2.0)).value, 36.0);

    auto* parametric = Keep(new SymParametricEquations(nullptr, a * cos(t), a * sin(t) + b, t));
    const SymScalar c = Var(L"c", 0.5);
    parametric->SetComponent(0, c);
    EXPECT_EQ(NameOf(parametric->GetComponent(0)), L"c");
    EXPECT_FALSE(parametric->GetX().Contains(a, true));
    EXPECT_FALSE(parametric->GetY().Contains(a, true));
    EXPECT_TRUE(parametric->GetY().Contains(c, true));
    // The new variable takes the numbers from now on.
    const KRReal values[] = {KRReal(2.0), KRReal(1.0)};
    parametric->SetNumericValues(values);
    EXPECT_DOUBLE_EQ(parametric->GetX().CachedValue().value, 2.0);
}

TEST_F(CurveEquations, TheVisitSeesTheExpressionsOnly)
{
    Recorder function;
    Keep(new SymFunctionEquation(nullptr, a * x, x))->VisitSymbolic(function);
    EXPECT_EQ(function.seen, (std::vector<std::wstring>{Text(a * x)}));
    Recorder parametric;
    Keep(new SymParametricEquations(nullptr, a * t, b * t, t))->VisitSymbolic(parametric);
    EXPECT_EQ(parametric.seen, (std::vector<std::wstring>{Text(a * t), Text(b * t)}));
}

TEST_F(CurveEquations, TheCurvesParametersAreTheNumericComponents)
{
    SymScalar a3 = Var(L"a", 3.0);
    SymScalar b4 = Var(L"b", 4.0);
    SymGFunction* graph = Graph(a3 * x * x + b4);
    auto* function = Keep(new SymFunctionEquation(graph, a3 * x * x + b4, x));
    SymGDraggableParametricCurve* curve = Curve(a3 * cos(t), b4 * sin(t));
    auto* parametric = Keep(new SymParametricEquations(curve, a3 * cos(t), b4 * sin(t), t));
    for (VectorSymEdge* e : std::initializer_list<VectorSymEdge*>{function, parametric})
    {
        EXPECT_EQ(e->GetNumericComponent(0), KRReal(3.0));
        EXPECT_EQ(e->GetNumericComponent(1), KRReal(4.0));
        EXPECT_EQ(e->GetNumericComponent(2), KRReal(0.0));
        EXPECT_EQ(e->GetNumericComponent(-1), KRReal(0.0));
    }
    // An end that is no draggable curve answers 0.
    auto* loose = Keep(new SymFunctionEquation(figure.Point(1, 1), a3 * x, x));
    EXPECT_EQ(loose->GetNumericComponent(0), KRReal(0.0));
}

TEST_F(CurveEquations, EachFreeParameterDrivesAVariableVertex)
{
    SymScalar a3 = Var(L"a", 3.0);
    SymGFunction* graph = Graph(a3 * x + SymScalar(1));
    auto* function = Keep(new SymFunctionEquation(graph, a3 * x + SymScalar(1), x));
    auto* fixed = Keep(new SymFunctionEquation(graph, x * x, x));
    VariableEngine engine;
    fixed->AttachSymbolic(engine);
    EXPECT_FALSE(fixed->HasExpressionVertex());

    function->AttachSymbolic(engine);
    ASSERT_TRUE(function->HasExpressionVertex());
    gexpression* vertex = Vertex(*function, 0);
    ASSERT_NE(vertex, nullptr);
    // Attaching pushed the curve's parameter.
    EXPECT_EQ(vertex->expression.CachedValue(), KRReal(3.0));
    // The engine solved a = 7: the parameter and the expression follow.
    vertex->expression.SetCachedValue(KRReal(7.0));
    function->UpdateSymbolic(engine);
    EXPECT_EQ(function->GetComponent(0).CachedValue(), KRReal(7.0));
    EXPECT_DOUBLE_EQ(SymScalar(function->GetExpression()).ValueAt(x, KRReal(2.0)).value, 15.0);

    // A changed curve re-queues its parameters' vertices in the engine.
    auto* later = Keep(new SymFunctionEquation(graph, Var(L"c", 1.0) * x, x));
    later->AttachSymbolic(engine);
    engine.changed = false;
    function->RequeueSymbolic(engine);
    EXPECT_TRUE(engine.changed);
    EXPECT_EQ(engine.objects.index_of(vertex), engine.objects.Count() - 1);
}

} // namespace

}  // namespace file_SymCurveEquationsTest
