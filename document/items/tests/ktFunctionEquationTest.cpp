// The function-equation constraints on the real facade's function, polar and parametric
// edges: the shown equation of each class, which value wins, the refusal of engine objects
// that are no such edge, the label drag that holds the function's anchor; the consolidation of
// a typed equation's variables and the distance to a parametric curve.

#include "engine/testing/FacadeFigure.h"
#include "ValuedItemTesting.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/testing/ParsedExpressions.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace file_ktFunctionEquationTest {

using namespace algebra_building;
using parsed_expressions::Parsed;

constexpr double kTwoPi = 6.283185307179586;

// The shown equation's text; a pair's two texts joined by "; ".
std::wstring Shown(const ktEquation& item)
{
    const SymExpression shown = item.GetDisplayedResult().currentValue.GetExpression(0);
    if (const auto* vector = dynamic_cast<const SymVector*>(shown.Object()))
        return vector->GetX().AsString(15) + L"; " + vector->GetY().AsString(15);
    return shown.IsEmpty() ? L"(empty)" : shown.AsString(15);
}

std::wstring ShownAfterUpdate(ktEquation& item)
{
    item.UpdateResult();
    return Shown(item);
}

// The variable nodes of an expression, by name.
class VariableNodes : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        if (RVVariable* variable = RVVariable::From(handle.Node()))
            nodes[variable->Name().AsString()].insert(handle.Node());
    }
    std::map<std::wstring, std::set<RValue*>> nodes;
};

struct FunctionEquations : ValuedItems, FacadeFigure
{
    std::shared_ptr<ktCartesianFunction> Cartesian()
    {
        return std::make_shared<ktCartesianFunction>(facade.AddFunction(Pow(Var(L"X"), Int(2)), Var(L"X"), KRReal(-2),
                                                                        KRReal(2)),
                                                     KRReal(-2), KRReal(2));
    }
    std::shared_ptr<ktPolarFunction> Polar()
    {
        return std::make_shared<ktPolarFunction>(
            facade.AddPolarFunction(Int(1), Var(L"T"), KRReal(0), KRReal(kTwoPi)), KRReal(0), KRReal(kTwoPi));
    }
    std::shared_ptr<ktParametricCurve> Parametric()
    {
        const SymScalar t = Var(L"t");
        return std::make_shared<ktParametricCurve>(
            facade.AddDraggableParametricCurve(Parsed(L"2*t"), Parsed(L"t"), t, KRReal(0), KRReal(kTwoPi)), KRReal(0),
            KRReal(kTwoPi));
    }
    // The function-equation edge of a cartesian (typed in x) or polar (typed in t) function.
    // A second edge on one function is made but not added to the figure's constraints.
    KRGObject FunctionEdge(const ktFunction& function, const wchar_t* typed, const wchar_t* variable)
    {
        bool added = false;
        KRGObject edge = facade.AddFunctionEquation(function.GetEngineObject(), Parsed(typed), Var(variable), added);
        EXPECT_TRUE(edge);
        return edge;
    }
    KRGObject CircleEdge(const ktFunction& curve)
    {
        bool added = false;
        KRGObject edge = facade.AddParametricEquations(curve.GetEngineObject(), Parsed(L"cos(t)"),
                                                       Parsed(L"sin(t)"), Var(L"t"), added);
        EXPECT_TRUE(edge && added);
        return edge;
    }
};

// Records the parent function's anchorFixed while the label is placed.
class RecordingPlacement : public ktPointAttachment
{
public:
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override
    {
        const auto function = std::dynamic_pointer_cast<ktFunction>(item.LockParent(0));
        heldDuringDrag = function ? function->anchorFixed : std::optional<bool>();
        ++drags;
        ktPointAttachment::SetPosition(item, point, index);
    }
    std::optional<bool> heldDuringDrag;
    int drags = 0;
};

TEST_F(FunctionEquations, EachClassShowsItsEquation)
{
    const auto cartesian = Cartesian();
    const auto polar = Polar();
    const auto curve = Parametric();
    const ktValue typedEquation(SymExpression(MakeEquation(Var(L"Y"), Var(L"a"))), 0);
    const ktValue empty;
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktFunctionEquationConstraint>()> make;
        std::wstring shown;
        int kind;
    };
    const Case cases[] = {
        {"cartesian on x^2 + 1",
         [&] {
             return std::make_shared<ktCartesianFunctionEquationConstraint>(FunctionEdge(*cartesian, L"x^2+1", L"x"),
                                                                            cartesian);
         },
         L"Y=(1+(X)^(2))", 0},
        {"cartesian whose value already is an equation",
         [&] { return std::make_shared<ktCartesianFunctionEquationConstraint>(KRGObject(), cartesian, typedEquation); },
         L"Y=a", 0},
        {"cartesian without a value",
         [&] { return std::make_shared<ktCartesianFunctionEquationConstraint>(KRGObject(), cartesian, empty); },
         L"Y=?", 0},
        {"polar on 1 + cos t",
         [&] {
             return std::make_shared<ktPolarFunctionEquationConstraint>(FunctionEdge(*polar, L"1+cos(t)", L"t"), polar);
         },
         L"r=(1+cos(T))", 1},
        {"polar without a value",
         [&] { return std::make_shared<ktPolarFunctionEquationConstraint>(KRGObject(), polar, empty); }, L"r=?", 1},
        {"parametric on (cos t, sin t)",
         [&] { return std::make_shared<ktParametricFunctionEquationConstraint>(CircleEdge(*curve), curve); },
         L"X=cos(T); Y=sin(T)", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto constraint = c.make();
        EXPECT_TRUE(constraint->stale);
        EXPECT_EQ(ShownAfterUpdate(*constraint), c.shown);
        EXPECT_FALSE(constraint->stale);
        EXPECT_EQ(constraint->GetFunctionKind(), c.kind);
        EXPECT_EQ(constraint->GetValueMode(), ktValueMode::Symbolic);
        ktResult value;
        constraint->GetValue(value);
        EXPECT_EQ(value.status, ktResultStatus::Complete);
        EXPECT_FALSE(constraint->HasSymbolicResult());
    }
}

TEST_F(FunctionEquations, AGivenValueWinsOverTheFunctionEdgeButNotOverTheParametricOne)
{
    const auto cartesian = Cartesian();
    const auto polar = Polar();
    const auto curve = Parametric();
    const ktValue given(SymExpression(Var(L"b")), 0);
    const ktCartesianFunctionEquationConstraint onCartesian(FunctionEdge(*cartesian, L"x^3", L"x"), cartesian, given);
    const ktPolarFunctionEquationConstraint onPolar(FunctionEdge(*polar, L"2*t", L"t"), polar, given);
    const ktParametricFunctionEquationConstraint onCurve(CircleEdge(*curve), curve, given);
    EXPECT_EQ(Text(ValueOf(onCartesian).currentValue), L"b");
    EXPECT_EQ(Text(ValueOf(onPolar).currentValue), L"b");
    EXPECT_EQ(Text(ValueOf(onCurve).currentValue), L"(cos(T),sin(T))");
    EXPECT_EQ(onCurve.GetValueText().ToStdWstring(), L"(cos(T),sin(T))");
    // Setting the edge again takes the edge's equation.
    ktCartesianFunctionEquationConstraint again(FunctionEdge(*cartesian, L"x^3", L"x"), cartesian, given);
    ASSERT_TRUE(again.SetEngineObject(again.GetEngineObject()));
    EXPECT_EQ(again.GetValueText().ToStdWstring(), L"(X)^(3)");
}

// The document re-registers an item under whatever engine object the item accepts: an object
// that is no function-equation or parametric-equations edge must leave the item as it was.
TEST_F(FunctionEquations, OnlyFunctionAndParametricEdgesAreAccepted)
{
    const auto cartesian = Cartesian();
    const auto curve = Parametric();
    const KRGObject edge = FunctionEdge(*cartesian, L"x+1", L"x");
    const KRGObject circleEdge = CircleEdge(*curve);
    ktCartesianFunctionEquationConstraint cartesianConstraint(edge, cartesian);
    ktParametricFunctionEquationConstraint parametricConstraint(circleEdge, curve);
    struct Case
    {
        const char* what;
        KRGObject offered;
    };
    const Case refused[] = {
        {"an empty handle", KRGObject()},
        {"a point", Point(1, 2)},
        {"the function itself", cartesian->GetEngineObject()},
    };
    for (ktFunctionEquationConstraint* constraint :
         std::initializer_list<ktFunctionEquationConstraint*>{&cartesianConstraint, &parametricConstraint})
    {
        const KRGObject before = constraint->GetEngineObject();
        const std::wstring value = Text(ValueOf(*constraint).currentValue);
        for (const Case& c : refused)
        {
            SCOPED_TRACE(c.what);
            constraint->stale = false;
            EXPECT_FALSE(constraint->SetEngineObject(c.offered));
            EXPECT_EQ(constraint->GetEngineObject().Get(), before.Get());
            EXPECT_EQ(Text(ValueOf(*constraint).currentValue), value);
            EXPECT_FALSE(constraint->stale);
        }
    }
    // An edge of the other kind is kept, and the value it cannot give stays.
    cartesianConstraint.stale = false;
    EXPECT_TRUE(cartesianConstraint.SetEngineObject(circleEdge));
    EXPECT_EQ(cartesianConstraint.GetEngineObject().Get(), circleEdge.Get());
    EXPECT_EQ(cartesianConstraint.GetValueText().ToStdWstring(), L"(1+X)");
    EXPECT_FALSE(cartesianConstraint.stale);
    EXPECT_TRUE(parametricConstraint.SetEngineObject(edge));
    EXPECT_EQ(parametricConstraint.GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(parametricConstraint.GetValueText().ToStdWstring(), L"(cos(T),sin(T))");
}

TEST_F(FunctionEquations, TheShownEquationIsRebuiltWhenTheSourceChanges)
{
    const auto cartesian = Cartesian();
    ktCartesianFunctionEquationConstraint constraint(FunctionEdge(*cartesian, L"x+1", L"x"), cartesian);
    EXPECT_EQ(ShownAfterUpdate(constraint), L"Y=(1+X)");
    // The value alone changing shows nothing new until the item is marked stale.
    constraint.value.AssignScalar(Var(L"c"));
    EXPECT_EQ(ShownAfterUpdate(constraint), L"Y=(1+X)");
    ASSERT_TRUE(constraint.SetEngineObject(FunctionEdge(*cartesian, L"3*x", L"x")));
    EXPECT_TRUE(constraint.stale);
    EXPECT_EQ(ShownAfterUpdate(constraint), L"Y=(X*3)");
}

TEST_F(FunctionEquations, TheDependentVariableOfEachClass)
{
    EXPECT_EQ(ktCartesianFunctionEquationConstraint().GetDependentVariableName(), wxT("Y"));
    EXPECT_EQ(ktPolarFunctionEquationConstraint().GetDependentVariableName(), wxT("r"));
    EXPECT_EQ(ktParametricFunctionEquationConstraint().GetDependentVariableName(), wxString());
    EXPECT_EQ(ktParametricFunctionEquationConstraint().form, ktEquationForm::Parametric);
    EXPECT_EQ(ktCartesianFunctionEquationConstraint().form, ktEquationForm::Implicit);
}

TEST_F(FunctionEquations, ALabelDragHoldsTheFunctionsAnchorAfterIndexZeroOnly)
{
    const auto cartesian = Cartesian();
    ktCartesianFunctionEquationConstraint constraint(KRGObject(), cartesian);
    const auto placement = std::make_shared<RecordingPlacement>();
    constraint.SetBehavior(placement);
    struct Case
    {
        int index;
        bool during, after;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}})
    {
        SCOPED_TRACE(c.index);
        cartesian->anchorFixed = !c.after;
        constraint.DragAttachment(s_point(1.0, 2.0), c.index);
        ASSERT_TRUE(placement->heldDuringDrag.has_value());
        EXPECT_EQ(*placement->heldDuringDrag, c.during);
        EXPECT_EQ(cartesian->anchorFixed, c.after);
    }
}

TEST_F(FunctionEquations, WithoutAParentFunctionTheKindIsFourAndADragDoesNothing)
{
    const auto point = std::make_shared<ktPoint>(Point(0, 0));
    std::shared_ptr<ktItem> gone = Cartesian();
    const std::weak_ptr<ktItem> expired = gone;
    gone.reset();
    for (const std::weak_ptr<ktItem>& parent : {std::weak_ptr<ktItem>(point), expired, std::weak_ptr<ktItem>()})
    {
        ktPolarFunctionEquationConstraint constraint(KRGObject(), parent);
        const auto placement = std::make_shared<RecordingPlacement>();
        constraint.SetBehavior(placement);
        EXPECT_EQ(constraint.GetFunctionKind(), 4);
        constraint.DragAttachment(s_point(1.0, 1.0), 0);
        EXPECT_EQ(placement->drags, 0);
    }
}

TEST(ConsolidateVariables, EveryOccurrenceBecomesTheFunctionsOwnNode)
{
    const SymScalar own = Var(L"x", 3.0);
    // Each occurrence of x and y parsed as a node of its own.
    const SymScalar typed = Parsed(L"x + x*y + y");
    ASSERT_TRUE(typed.Node());
    const SymScalar consolidated = ConsolidateVariables(typed, own);
    VariableNodes walk;
    SymScalar walked = consolidated;
    walk.Apply(walked);
    ASSERT_EQ(walk.nodes.size(), 2u);
    EXPECT_EQ(walk.nodes[L"x"], std::set<RValue*>{own.Node()});
    EXPECT_EQ(walk.nodes[L"y"].size(), 1u);
    // The function's variable now drives the typed expression: x = 2, y = 5 gives 2 + 10 + 5.
    SymScalar y(*walk.nodes[L"y"].begin());
    SymScalar expression = consolidated;
    const SymScalar variables[] = {own, y};
    const KRReal values[] = {KRReal(2.0), KRReal(5.0)};
    EXPECT_DOUBLE_EQ(expression.ValueAtMany(variables, values, 2).value, 17.0);
}

TEST(ConsolidateVariables, AnExpressionWithoutTheVariableKeepsItsOwn)
{
    const SymScalar own = Var(L"x");
    const SymScalar consolidated = ConsolidateVariables(Parsed(L"t^2"), own);
    VariableNodes walk;
    SymScalar walked = consolidated;
    walk.Apply(walked);
    EXPECT_EQ(walk.nodes.count(L"x"), 0u);
    EXPECT_EQ(walk.nodes[L"t"].size(), 1u);
}

TEST(DistanceFromParametricCurve, TheDistanceWhereTheCurveIsDefinedAndIndeterminateElsewhere)
{
    const SymScalar t = Var(L"t");
    // x = sqrt(t) is undefined for t < 0; the typed t is made the parameter's node.
    const SymScalar x = ConsolidateVariables(Parsed(L"sqrt(t)"), t);
    DistanceFromParametricCurveFunction distance(SymPoint(x, Int(0)), t, s_point(0.0, 3.0));
    EXPECT_NEAR(distance.Evaluate(KRReal(16.0)).value, 5.0, 1e-12);
    EXPECT_TRUE(distance.Evaluate(KRReal(-4.0)).IsIndeterminate());
    // An undefined y is the answer too.
    const SymScalar y = ConsolidateVariables(Parsed(L"sqrt(t)"), t);
    DistanceFromParametricCurveFunction second(SymPoint(Int(0), y), t, s_point(4.0, 0.0));
    EXPECT_TRUE(second.Evaluate(KRReal(-1.0)).IsIndeterminate());
    // The clone measures the same curve from the same target.
    const std::unique_ptr<KRFunction> copy = distance.Clone();
    EXPECT_NEAR(copy->Evaluate(KRReal(16.0)).value, 5.0, 1e-12);
    EXPECT_TRUE(copy->Evaluate(KRReal(-4.0)).IsIndeterminate());
}

} // namespace file_ktFunctionEquationTest
