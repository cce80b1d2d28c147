// The area and perimeter measures: the numbers of each kind of figure item, the exact
// quantities from the real facade, and their own evaluation in both value modes.

#include "engine/testing/FacadeFigure.h"
#include "ValuedItemTesting.h"
#include "document/items/ktPointAttachment.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace file_ktAreaPerimeterMeasureTest {

using namespace algebra_building;

constexpr double kPi = std::numbers::pi;

struct Measures : ValuedItems, FacadeFigure
{
    std::shared_ptr<ktCircle> Circle(double radius)
    {
        return std::make_shared<ktCircle>(
            Add(new SymGCircle(facade.Algorithms(), Point(0, 0).Get(), Point(radius, 0).Get())));
    }
    // The polygon through the points in the order given.
    std::shared_ptr<ktPolygon> Polygon(const std::vector<KRGObject>& chain)
    {
        auto* polygon = new SymGCurvilinearPolygon(facade.Algorithms());
        const KRGObject held = Add(polygon);
        for (std::size_t k = 0; k < chain.size(); ++k)
        {
            auto* from = static_cast<gpoint*>(chain[k].Get());
            auto* to = static_cast<gpoint*>(chain[(k + 1) % chain.size()].Get());
            const KRGObject side(polygon->make_side(from, to, true));
            polygon->sides.append(side.Get());
        }
        return std::make_shared<ktPolygon>(held);
    }
    std::shared_ptr<ktConic> Conic(int kind)
    {
        return std::make_shared<ktConic>(
            Add(new SymGCentralConic(facade.Algorithms(), Point(-3, 0).Get(), Point(3, 0).Get(),
                                     Point(kind == 0 ? 5 : 2, 0).Get(), kind)));
    }
    std::shared_ptr<ktNgon> Hexagon()
    {
        return std::make_shared<ktNgon>(
            Add(new SymGNgon(facade.Algorithms(), Point(0, 0).Get(), Point(2, 0).Get(), SymScalar(6))));
    }
    template <class Measure>
    double Exact(Measure& measure)
    {
        ktValue value;
        bool success = false;
        measure.ComputeExpression(value, &facade, success);
        EXPECT_TRUE(success);
        return Number(value);
    }
};

TEST_F(Measures, TheNumbersOfEachKindOfFigure)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> figure;
        double area, perimeter;
    };
    const Case cases[] = {
        {"a circle of radius 2", Circle(2), 12.566370614359172, 4 * kPi},
        {"a polygon listed counter-clockwise", Polygon({a, b, c}), 6, 12},
        {"the same polygon listed clockwise", Polygon({a, c, b}), 6, 12},
        {"a regular hexagon", Hexagon(), 6 * std::sqrt(3.0), 12},
        {"an ellipse", Conic(0), 20 * kPi, 0},
        {"a hyperbola", Conic(1), 0, 0},
        {"a point", std::make_shared<ktPoint>(Point(1, 1)), 0, 0},
        {"a circle without engine object", std::make_shared<ktCircle>(), 0, 0},
    };
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        ktAreaMeasure area(Arguments(L"A"), k.figure, ktValueMode::Real);
        ktPerimeterMeasure perimeter(Arguments(L"P"), k.figure, ktValueMode::Real);
        EXPECT_NEAR(area.GetNumericValue().value, k.area, 1e-9);
        EXPECT_NEAR(perimeter.GetNumericValue().value, k.perimeter, 1e-9);
        EXPECT_NEAR(Number(ValueOf(area).currentValue), k.area, 1e-9);
        EXPECT_EQ(ValueOf(area).status, ktResultStatus::Complete);
    }
}

TEST_F(Measures, TheExactQuantitiesComeFromTheFacade)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    auto clockwise = Polygon({a, c, b});
    auto circle = Circle(2);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    ktAreaMeasure area(Arguments(L"A"), clockwise, ktValueMode::Symbolic);
    ktPerimeterMeasure perimeter(Arguments(L"P"), circle, ktValueMode::Symbolic);
    EXPECT_NEAR(Exact(area), 6.0, 1e-9);
    EXPECT_NEAR(Exact(perimeter), 4 * kPi, 1e-9);

    SymExpression number;
    bool success = false;
    area.ComputeNumericExpression(number, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(ScalarIn(number)->CachedValue().value, 6.0, 1e-9);
    perimeter.ComputeNumericExpression(number, nullptr, success);
    EXPECT_FALSE(success);
}

TEST_F(Measures, NoMeasureShowsTheSymbolicIcon)
{
    auto circle = Circle(1);
    for (const ktValueMode mode : {ktValueMode::Symbolic, ktValueMode::Real})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        ktAreaMeasure area(Arguments(L"A"), circle, mode);
        ktPerimeterMeasure perimeter(Arguments(L"P"), circle, mode);
        for (ktAreaPerimeterMeasure* measure : {static_cast<ktAreaPerimeterMeasure*>(&area),
                                                static_cast<ktAreaPerimeterMeasure*>(&perimeter)})
        {
            EXPECT_FALSE(measure->HasSymbolicResult());
            EXPECT_EQ(measure->GetSymbolicResultCount(), 0);
            EXPECT_TRUE(measure->IsMarkedMeasure());
            EXPECT_EQ(measure->GetValueMode(), mode);
            EXPECT_EQ(measure->GetResultCount(), 1);
            EXPECT_EQ(measure->GetFigureEngineObject(), circle->GetEngineObject());
            EXPECT_TRUE(dynamic_cast<ktPointAttachment*>(measure->GetBehavior().get()));
            ktPropertyMask added = 0, permitted = 0;
            measure->GetApplicableProperties(added, permitted);
            EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, DisplayFlag::NumberFormatGroup);
        }
    }
}

TEST_F(Measures, RealModeKeepsTheExactExpressionForTheExportsWithoutAJob)
{
    auto circle = Circle(2);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    ktAreaMeasure area(Arguments(L"A"), circle, ktValueMode::Real);
    EXPECT_FALSE(area.Evaluate(&facade));
    const ktValue kept = area.GetGenerator().GetEvaluation().GetInput();
    ASSERT_TRUE(kept.HasExpression());
    EXPECT_NEAR(Number(kept), 4 * kPi, 1e-9);
    EXPECT_TRUE(handler->Answers().empty());
}

TEST_F(Measures, AMeasureOfADeletedPolygonShowsZeroOrItsLastResult)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    auto polygon = Polygon({a, b, c});
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    ktAreaMeasure real(Arguments(L"A"), polygon, ktValueMode::Real);
    ktAreaMeasure symbolic(Arguments(L"B"), polygon, ktValueMode::Symbolic);
    ASSERT_TRUE(symbolic.Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    const ktResult shown = ValueOf(symbolic);
    EXPECT_EQ(shown.status, ktResultStatus::Complete);
    EXPECT_NEAR(Number(shown.firstValue), 6.0, 1e-9);

    polygon.reset();
    EXPECT_EQ(Number(ValueOf(real).currentValue), 0.0);
    EXPECT_FALSE(real.GetFigureEngineObject());
    EXPECT_FALSE(real.Evaluate(&facade));
    // Even asked to compute again, the symbolic measure has nothing new and keeps its result.
    symbolic.MarkForRecompute();
    EXPECT_FALSE(symbolic.Evaluate(&facade));
    EXPECT_EQ(Text(ValueOf(symbolic).currentValue), Text(shown.currentValue));
    EXPECT_EQ(ValueOf(symbolic).status, ktResultStatus::Complete);
}

TEST_F(Measures, AnInitialValueIsTheCompleteResult)
{
    auto circle = Circle(1);
    ktAreaMeasure area(Arguments(L"A"), circle, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"k")), 0));
    EXPECT_FALSE(area.IsPending());
    EXPECT_FALSE(area.IsMarkedForRecompute());
    EXPECT_EQ(ValueOf(area).status, ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(area).currentValue), L"k");
    EXPECT_FALSE(area.Evaluate(&facade));
}

TEST_F(Measures, ThePerimetersOfTheUnitFigures)
{
    auto circle = Circle(1);
    auto square = std::make_shared<ktNgon>(
        Add(new SymGNgon(facade.Algorithms(), Point(0, 0).Get(), Point(1, 0).Get(), SymScalar(4))));
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    const struct
    {
        const char* what;
        std::shared_ptr<ktItem> figure;
        double perimeter;
    } cases[] = {
        {"a circle of radius 1", circle, 6.283185307179586},
        {"a 4-gon whose defining points are 1 apart", square, 5.656854249492381},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.what);
        ktPerimeterMeasure perimeter(Arguments(L"P"), k.figure, ktValueMode::Real);
        EXPECT_DOUBLE_EQ(perimeter.GetNumericValue().value, k.perimeter);
        EXPECT_DOUBLE_EQ(Number(ValueOf(perimeter).currentValue), k.perimeter);
        EXPECT_EQ(ValueOf(perimeter).status, ktResultStatus::Complete);
        EXPECT_EQ(ValueOf(perimeter).name.AsString(), perimeter.GetName().AsString());
    }
    // Once the measured item is gone: 0, and no expression is built.
    auto lone = Circle(3);
    ktPerimeterMeasure orphan(Arguments(L"Q"), lone, ktValueMode::Symbolic);
    lone.reset();
    EXPECT_EQ(orphan.GetNumericValue(), KRReal(0.0));
    ktValue exact;
    bool success = true;
    orphan.ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
    SymExpression number;
    orphan.ComputeNumericExpression(number, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_TRUE(number.IsEmpty());
}

// A variable change refreshes the approximating results: these measures take their own
// evaluation, which in real mode makes the engine's number the complete result at once.
TEST_F(Measures, TheApproximatingRefreshRunsTheMeasuresOwnEvaluation)
{
    auto circle = Circle(2);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    ktResultSettings approximating;
    approximating.approximation = true;
    ktAreaMeasure area(Arguments(L"A"), circle, ktValueMode::Real);
    ktPerimeterMeasure perimeter(Arguments(L"P"), circle, ktValueMode::Real);
    for (ktAreaPerimeterMeasure* measure : {static_cast<ktAreaPerimeterMeasure*>(&area),
                                            static_cast<ktAreaPerimeterMeasure*>(&perimeter)})
    {
        measure->SetResultSettings(approximating);
        static_cast<ktItemSymbolicResult*>(measure)->RefreshIfApproximating(&facade);
        const ktResult job = measure->GetGenerator().GetEvaluation().GetResult();
        EXPECT_EQ(job.status, ktResultStatus::Complete);
        EXPECT_TRUE(job.currentValue.HasExpression());
    }
    EXPECT_NEAR(Number(area.GetGenerator().GetEvaluation().GetResult().currentValue), 4 * kPi, 1e-9);
    EXPECT_TRUE(handler->Answers().empty());
}

}  // namespace file_ktAreaPerimeterMeasureTest
