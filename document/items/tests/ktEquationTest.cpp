// The equation items: the shown equation in each form, the constraint's value from its
// engine equation edge, the measure's equation from the real facade in both value modes, and
// the measure's pending test and icon.

#include "engine/testing/FacadeFigure.h"
#include "ValuedItemTesting.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/core/Builders.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/testing/ParsedExpressions.h"

#include <string>
#include <utility>

namespace file_ktEquationTest {

using namespace algebra_building;
using parsed_expressions::Parsed;

// The two coordinates' texts of a vector or point, or the whole text of anything else.
std::pair<std::wstring, std::wstring> Shown(const SymExpression& expression)
{
    if (const auto* vector = dynamic_cast<const SymVector*>(expression.Object()))
        return {vector->GetX().AsString(15), vector->GetY().AsString(15)};
    return {expression.IsEmpty() ? L"(empty)" : expression.AsString(15), L""};
}

std::pair<std::wstring, std::wstring> Shown(const ktEquation& item)
{
    return Shown(item.GetDisplayedResult().currentValue.GetExpression(0));
}

bool Has(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

struct Equations : ValuedItems, FacadeFigure
{
    std::shared_ptr<ktEquationMeasure> Measure(const std::shared_ptr<ktItem>& parent, ktEquationForm form,
                                               ktValueMode mode,
                                               const std::optional<ktValue>& initial = std::nullopt, int style = 0)
    {
        return std::make_shared<ktEquationMeasure>(Arguments(L"e"), parent, form, mode, initial, style);
    }
    std::shared_ptr<ktLine> Line(double a, double b, double c)
    {
        return std::make_shared<ktLine>(facade.AddLine(Real(a), Real(b), Real(c), true));
    }
    std::shared_ptr<ktCircle> Circle()
    {
        return std::make_shared<ktCircle>(
            Add(new SymGCircle(facade.Algorithms(), Point(0, 0).Get(), Point(2, 0).Get())));
    }
};

TEST_F(Equations, TheShownEquationOfEachForm)
{
    const ktValue point(SymExpression(SymPoint(Int(2), Int(3))), 0);
    const ktValue withEquation(SymExpression(SymVector(MakeEquation(Var(L"X"), Int(5)), Int(7))), 0);
    struct Case
    {
        const char* what;
        ktEquationForm form;
        std::optional<ktValue> value;
        std::wstring x, y;
    };
    const Case cases[] = {
        {"the point (2, 3), parametric", ktEquationForm::Parametric, point, L"X=2", L"Y=3"},
        {"a coordinate already an equation", ktEquationForm::Parametric, withEquation, L"X=5", L"Y=7"},
        {"a scalar, implicit", ktEquationForm::Implicit, ktValue(SymExpression(Var(L"e") + Int(1)), 0),
         L"(e+1)=0", L""},
        {"an empty result, implicit", ktEquationForm::Implicit, std::nullopt, L"?=0", L""},
        {"an empty result, parametric", ktEquationForm::Parametric, std::nullopt, L"(empty)", L""},
        {"a number that names no form", static_cast<ktEquationForm>(2), ktValue(SymExpression(Int(4)), 0), L"(empty)",
         L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = Measure(nullptr, c.form, ktValueMode::Symbolic, c.value);
        EXPECT_TRUE(measure->stale);
        measure->UpdateResult();
        EXPECT_FALSE(measure->stale);
        const auto [x, y] = Shown(*measure);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        ktResult shown;
        measure->GetDisplayResult(shown, 3);
        EXPECT_EQ(Shown(shown.currentValue.GetExpression(0)).first, c.x);
    }
}

TEST_F(Equations, TheShownEquationIsRebuiltOnlyWhenItsSourceChanged)
{
    const auto measure =
        Measure(nullptr, ktEquationForm::Implicit, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"a")), 0));
    measure->UpdateResult();
    EXPECT_EQ(Shown(*measure).first, L"a=0");
    // The same source: nothing is rebuilt, even with other settings in the generator.
    ktResultSettings settings;
    settings.approximationOrder = 3;
    measure->GetGenerator().SetSettings(settings);
    measure->UpdateResult();
    EXPECT_NE(measure->GetDisplayedResult().settings.approximationOrder, 3);
    // A new name rebuilds it; what is read always carries the current settings.
    ASSERT_TRUE(measure->SetName(wxT("renamed")));
    measure->UpdateResult();
    EXPECT_EQ(measure->GetDisplayedResult().name.AsString(), L"renamed");
    ktResult read;
    measure->GetEquationResult(read);
    EXPECT_EQ(read.settings.approximationOrder, 3);
    // New settings through the item mark it stale.
    EXPECT_TRUE(measure->SetResultSettings(settings));
    EXPECT_TRUE(measure->stale);
}

TEST_F(Equations, AConstraintTakesItsValueFromItsEdge)
{
    struct Case
    {
        const char* what;
        const wchar_t* equation;
        int style;
        const wchar_t* solvedFor;
    };
    const Case cases[] = {
        {"slope-intercept, sloped", L"3*x - 4*y = 12", 1, L"Y="},
        {"slope-intercept, vertical", L"2*x = 6", 1, L"X="},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<ktLine> line = Line(1, 1, 0);
        bool added = false;
        const KRGObject edge = facade.AddLineEquation(line->GetEngineObject(), Parsed(c.equation), added, false);
        ASSERT_TRUE(edge);
        ktEquationConstraint constraint;
        constraint.SetParent(line, 0);
        constraint.displayProperties.SetLineEquationStyle(c.style);
        constraint.form = ktEquationForm::Implicit;
        ASSERT_TRUE(constraint.SetEngineObject(edge));
        EXPECT_EQ(constraint.GetEngineObject().Get(), edge.Get());
        const std::wstring text = constraint.GetValueText().ToStdWstring();
        EXPECT_EQ(text.rfind(c.solvedFor, 0), 0u) << text;
        ktResult value;
        constraint.GetValue(value);
        EXPECT_EQ(value.status, ktResultStatus::Complete);
        // Homogeneous: a*X + b*Y + c = 0 from the next reading of the edge.
        constraint.displayProperties.SetLineEquationStyle(0);
        const std::wstring homogeneous = constraint.GetValueText().ToStdWstring();
        EXPECT_TRUE(Has(homogeneous, L"=0")) << homogeneous;
        EXPECT_EQ(Text(value.currentValue).rfind(c.solvedFor, 0), 0u) << Text(value.currentValue);
    }
}

TEST_F(Equations, TheParametricVariableIsTForLinesAndThetaForCircles)
{
    const std::shared_ptr<ktLine> line = Line(3, -4, -12);
    const std::shared_ptr<ktCircle> circle = Circle();
    bool added = false;
    const KRGObject lineEdge =
        facade.AddLineEquation(line->GetEngineObject(), Parsed(L"3*x - 4*y = 12"), added, false);
    const KRGObject circleEdge =
        facade.AddCircleEquation(circle->GetEngineObject(), Parsed(L"x^2 + y^2 = 4"), added);
    ASSERT_TRUE(lineEdge && circleEdge);
    const ktEquationConstraint onLine(lineEdge, line, ktEquationForm::Parametric, SymScalar());
    const ktEquationConstraint onCircle(circleEdge, circle, ktEquationForm::Parametric, SymScalar());
    const auto [lx, ly] = Shown(ValueOf(onLine).currentValue.GetExpression(0));
    EXPECT_TRUE(Has(lx, L"t") && Has(ly, L"t")) << lx << L" " << ly;
    const auto [cx, cy] = Shown(ValueOf(onCircle).currentValue.GetExpression(0));
    EXPECT_TRUE(Has(cx, L"\u03B8") && Has(cy, L"\u03B8")) << cx << L" " << cy;
    // A circle's label sits on a frame of three points, a line's at one point.
    EXPECT_TRUE(std::dynamic_pointer_cast<ktThreePointAttachment>(onCircle.GetBehavior()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ktPointAttachment>(onLine.GetBehavior()));
}

TEST_F(Equations, AConstraintRefusesWhatItsFormCannotShow)
{
    const std::shared_ptr<ktLine> line = Line(3, -4, -12);
    bool added = false;
    const KRGObject edge = facade.AddLineEquation(line->GetEngineObject(), Parsed(L"3*x - 4*y = 12"), added, false);
    ktEquationConstraint constraint(edge, line, ktEquationForm::Implicit, SymScalar());
    const std::wstring before = Text(ValueOf(constraint).currentValue);
    constraint.stale = false;
    EXPECT_FALSE(constraint.SetEngineObject(KRGObject()));
    EXPECT_FALSE(constraint.SetEngineObject(Point(1, 1)));
    EXPECT_EQ(constraint.GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(Text(ValueOf(constraint).currentValue), before);
    EXPECT_FALSE(constraint.stale);
}

TEST_F(Equations, AMeasureDerivesItsEquationFromTheFacade)
{
    const std::shared_ptr<ktLine> line = Line(3, -4, -12);
    const auto measure = Measure(line, ktEquationForm::Implicit, ktValueMode::Symbolic);
    ktValue value;
    bool success = false;
    measure->ComputeExpression(value, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_TRUE(Has(Text(value), L"X") && Has(Text(value), L"Y")) << Text(value);
    // Without an engine nothing is asked.
    measure->ComputeExpression(value, nullptr, success);
    EXPECT_FALSE(success);
}

TEST_F(Equations, ASymbolicMeasureStartsItsJobAndKeepsTheStyleItUsed)
{
    const std::shared_ptr<ktLine> line = Line(3, -4, -12);
    const auto measure = Measure(line, ktEquationForm::Implicit, ktValueMode::Symbolic, std::nullopt, 0);
    measure->displayProperties.SetLineEquationStyle(1);
    ASSERT_TRUE(measure->IsPending());
    EXPECT_TRUE(measure->Evaluate(&facade));
    EXPECT_FALSE(measure->IsMarkedForRecompute());
    EXPECT_EQ(measure->lastLineEquationStyle, 1);
    EXPECT_TRUE(measure->GetGenerator().GetEvaluation().GetInput().HasExpression());
    EXPECT_FALSE(measure->stale);
    // Without an engine nothing is done.
    EXPECT_FALSE(measure->Evaluate(nullptr));
}

// The facade has no equation for a point: the measure reports no success, so no job starts
// on an empty expression and the measure stays pending until the figure changes.
TEST_F(Equations, AFacadeFailureIsNoSuccess)
{
    for (const ktEquationForm form : {ktEquationForm::Parametric, ktEquationForm::Implicit})
    {
        SCOPED_TRACE(static_cast<int>(form));
        const auto point = std::make_shared<ktPoint>(Point(1, 2));
        const auto measure = Measure(point, form, ktValueMode::Symbolic);
        ktValue value;
        bool success = true;
        measure->ComputeExpression(value, &facade, success);
        EXPECT_FALSE(success);
        EXPECT_FALSE(measure->Evaluate(&facade));
        EXPECT_TRUE(measure->IsPending());
        EXPECT_FALSE(measure->GetGenerator().GetEvaluation().GetInput().HasExpression());
        EXPECT_EQ(Shown(*measure).first, form == ktEquationForm::Implicit ? L"?=0" : L"(empty)");
    }
}

TEST_F(Equations, ChangingTheLineStyleMakesASymbolicMeasurePending)
{
    const ktValue initial(SymExpression(Var(L"a")), 0);
    for (const ktValueMode mode : {ktValueMode::Symbolic, ktValueMode::Real})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto measure = Measure(nullptr, ktEquationForm::Implicit, mode, initial, 0);
        measure->displayProperties.SetLineEquationStyle(0);
        EXPECT_FALSE(measure->IsPending());
        measure->displayProperties.SetLineEquationStyle(1);
        EXPECT_EQ(measure->GetLineEquationStyle(), 1);
        EXPECT_EQ(measure->IsPending(), mode == ktValueMode::Symbolic);
    }
}

TEST_F(Equations, OnlyAnImplicitMeasureShowsTheSymbolicIcon)
{
    for (const ktValueMode mode : {ktValueMode::Symbolic, ktValueMode::Real})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_TRUE(Measure(nullptr, ktEquationForm::Implicit, mode)->HasSymbolicResult());
        EXPECT_FALSE(Measure(nullptr, ktEquationForm::Parametric, mode)->HasSymbolicResult());
        for (const ktEquationForm form : {ktEquationForm::Parametric, ktEquationForm::Implicit})
        {
            const ktFunctionEquationMeasure function(Arguments(L"f"), {}, form, mode, std::nullopt, 0);
            EXPECT_FALSE(function.HasSymbolicResult());
            EXPECT_TRUE(std::dynamic_pointer_cast<ktFunctionEquationMeasureAttachment>(function.GetBehavior()));
        }
    }
}

TEST_F(Equations, ARealMeasureTakesTheFiguresNumbersAtOnce)
{
    const std::shared_ptr<ktLine> line = Line(3, -4, -12), other = Line(1, 0, 0);
    const auto measure = Measure(line, ktEquationForm::Implicit, ktValueMode::Real, std::nullopt, 0);
    measure->displayProperties.SetLineEquationStyle(1);
    measure->RecomputeRealValue(&facade);
    ktResult result;
    measure->GetValue(result);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_TRUE(Has(Text(result.currentValue), L"Y=")) << Text(result.currentValue);
    EXPECT_EQ(measure->lastLineEquationStyle, 1);
    EXPECT_FALSE(measure->IsPending());
    // A symbolic measure is left to its job.
    const auto symbolic = Measure(other, ktEquationForm::Implicit, ktValueMode::Symbolic);
    symbolic->RecomputeRealValue(&facade);
    EXPECT_EQ(ValueOf(*symbolic).status, ktResultStatus::None);
}

TEST_F(Equations, TheTargetKindOfEachItem)
{
    const std::shared_ptr<ktItem> gone = std::make_shared<ktPoint>();
    std::weak_ptr<ktItem> expired = gone;
    struct Case
    {
        const char* what;
        std::weak_ptr<ktItem> item;
        ktEquationTargetKind kind;
    };
    const std::shared_ptr<ktItem> circle = Circle(), line = Line(1, 2, 3), point = std::make_shared<ktPoint>(Point(0, 0));
    const Case cases[] = {
        {"a circle", circle, ktEquationTargetKind::Circle},
        {"a line", line, ktEquationTargetKind::Line},
        {"a point", point, ktEquationTargetKind::None},
        {"no engine object", gone, ktEquationTargetKind::None},
        {"nothing", {}, ktEquationTargetKind::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetEquationTargetKind(c.item), c.kind);
    }
}

TEST_F(Equations, ResultsBeyondTheFirstAreEmpty)
{
    const auto measure =
        Measure(nullptr, ktEquationForm::Implicit, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"a")), 0));
    ktResult result;
    measure->GetResult(result, 1);
    EXPECT_TRUE(result.currentValue.IsEmpty());
    EXPECT_TRUE(measure->GetSymbolicResult(1).IsEmpty());
    EXPECT_FALSE(measure->GetSymbolicResult(0).IsEmpty());
}

}  // namespace file_ktEquationTest
