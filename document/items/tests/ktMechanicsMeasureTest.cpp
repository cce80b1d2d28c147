// The mechanics outputs as items over a real facade and mechanics system: the shape of a
// reaction by its constraint's kind, the pin's and the reaction's attachment tests, stored
// values of the wrong shape dropped, the velocity/acceleration measure's two results by
// index, and the resultant acceleration's release of its constraint and its free coordinate.

#include "engine/testing/FacadeFigure.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/MechanicsTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace file_ktMechanicsMeasureTest {

using namespace algebra_building;

ktValue ScalarValue(double value)
{
    return ktValue(SymExpression(Real(value)), 0);
}

ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0);
}

// The kind of a result's value: 'e' empty, 's' a scalar, 'v' a vector or point.
char ShapeOf(const ktResult& result)
{
    const SymExpression expression = result.currentValue.GetExpression(0);
    if (expression.IsEmpty())
        return 'e';
    return expression.Object()->Kind() == SymKind::Scalar ? 's' : 'v';
}

std::wstring TextOf(const ktResult& result)
{
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? std::wstring(L"(empty)") : expression.AsString(15);
}

struct MechanicsMeasures : ::testing::Test
{
    FacadeFigure figure;
    MechanicsSystem mechanics{figure.facade};
    KRGObject p = figure.Point(0.0, 0.0);
    KRGObject q = figure.Point(3.0, 4.0);
    KRGObject r = figure.Point(5.0, 0.0);
    KRGObject line = figure.facade.AddSegment(p, q, true);
    KRGObject other = figure.facade.AddSegment(p, r, true);
    KRGObject circle = figure.facade.AddCircle(r, q, true);
    std::shared_ptr<ktPoint> pItem = std::make_shared<ktPoint>(p);
    std::shared_ptr<ktPoint> qItem = std::make_shared<ktPoint>(q);
    std::shared_ptr<ktPoint> rItem = std::make_shared<ktPoint>(r);

    MechanicsMeasures() { figure.facade.ResolveConstraints(); }

    // An item that only carries the engine object, as the reaction measures read it.
    static std::shared_ptr<ktItem> Carrying(const KRGObject& object) { return std::make_shared<ktPoint>(object); }
};

TEST_F(MechanicsMeasures, AReactionIsAScalarAlongAValuedConstraintOrAnIncidenceAndAVectorOtherwise)
{
    struct Case
    {
        const char* what;
        std::function<KRGObject(MechanicsMeasures&)> constraint;
        bool vector;
    };
    const Case cases[] = {
        {"distance", [](MechanicsMeasures& f) { return f.figure.facade.AddDistance(f.p, f.q, Real(5)); }, false},
        {"angle",
         [](MechanicsMeasures& f) { return f.figure.facade.AddAngle(f.line, f.other, Real(0.9), 1, 1, false); },
         false},
        {"radius", [](MechanicsMeasures& f) { return f.figure.facade.AddRadius(f.circle, Real(4.472)); }, false},
        {"direction", [](MechanicsMeasures& f) { return f.figure.facade.AddDirection(f.line, Real(0.9), false); },
         false},
        {"incidence",
         [](MechanicsMeasures& f) { return f.figure.facade.AddIncidence(f.figure.Point(1.5, 2.0), f.line); }, false},
        {"tangency", [](MechanicsMeasures& f) { return f.figure.facade.AddTangency(f.other, f.circle); }, true},
        {"coordinates", [](MechanicsMeasures& f) { return f.figure.facade.AddCoordinates(f.r, Real(5), Real(0)); },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KRGObject constraint = c.constraint(*this);
        ASSERT_TRUE(constraint);
        const auto item = Carrying(constraint);
        ktReactionForceMeasure reaction(ktMeasurementArguments{}, item, ktValueMode::Real);
        EXPECT_EQ(reaction.IsVectorReaction(), c.vector);
        // Before a refresh kept a mechanics system, the number is zero in the reaction's shape.
        ktResult shown;
        reaction.GetResult(shown, 0);
        EXPECT_EQ(ShapeOf(shown), c.vector ? 'v' : 's');
        EXPECT_EQ(TextOf(shown), c.vector ? SymExpression(SymVector(Real(0), Real(0))).AsString(15)
                                          : SymExpression(Real(0)).AsString(15));
        EXPECT_EQ(shown.status, ktResultStatus::Complete);
        EXPECT_TRUE(reaction.IsAttachedTo(constraint));
        EXPECT_FALSE(reaction.IsAttachedTo(p));
        // The view highlights the constraint with its reaction, and then puts it back.
        EXPECT_FALSE(reaction.SetParentHighlight(true));
        EXPECT_TRUE(item->emphasised);
        EXPECT_TRUE(reaction.SetParentHighlight(false));
        EXPECT_FALSE(item->emphasised);
    }
}

TEST_F(MechanicsMeasures, AReactionWhoseConstraintWentIsTheScalarZero)
{
    const KRGObject constraint = figure.facade.AddCoordinates(r, Real(5), Real(0));
    auto item = Carrying(constraint);
    ktReactionForceMeasure reaction(ktMeasurementArguments{}, item, ktValueMode::Real);
    EXPECT_FALSE(reaction.UpdateResult(&mechanics));
    item.reset();
    EXPECT_FALSE(reaction.IsVectorReaction());
    EXPECT_FALSE(reaction.IsAttachedTo(constraint));
    ktResult shown;
    reaction.GetResult(shown, 0);
    EXPECT_EQ(ShapeOf(shown), 's');
    EXPECT_EQ(reaction.GetNumericValue().value, 0.0);
    EXPECT_FALSE(reaction.SetParentHighlight(true));
    // Symbolic, nothing can be computed: the refresh changes nothing.
    ktReactionForceMeasure symbolic(ktMeasurementArguments{}, std::weak_ptr<ktItem>(), ktValueMode::Symbolic);
    EXPECT_FALSE(symbolic.UpdateResult(&mechanics));
    EXPECT_TRUE(symbolic.IsPending());
}

TEST_F(MechanicsMeasures, APinIsBetweenItsTwoItemsEitherWayRound)
{
    const auto lineItem = std::make_shared<ktLineSegment>(line);
    ktPinReactionMeasure pin(ktMeasurementArguments{}, qItem, lineItem, ktValueMode::Symbolic);
    EXPECT_TRUE(pin.IsBetween(q, line));
    EXPECT_TRUE(pin.IsBetween(line, q));
    EXPECT_FALSE(pin.IsBetween(p, line));
    EXPECT_FALSE(pin.IsBetween(q, q));
    EXPECT_TRUE(pin.HasPointParent());
    EXPECT_FALSE(ktPinReactionMeasure(ktMeasurementArguments{}, lineItem, qItem, ktValueMode::Real).HasPointParent());
    // Without a kept system, the number is the zero vector.
    EXPECT_EQ(pin.GetNumericReaction().x.value, 0.0);
    EXPECT_EQ(pin.GetNumericReaction().y.value, 0.0);
    ktPinReactionMeasure orphan(ktMeasurementArguments{}, qItem, std::weak_ptr<ktItem>(), ktValueMode::Symbolic);
    EXPECT_FALSE(orphan.IsBetween(q, line));
    ktValue value;
    bool computed = true;
    orphan.ComputeSymbolicValue(value, &mechanics, computed, false);
    EXPECT_FALSE(computed);
    EXPECT_FALSE(value.HasExpression());
}

TEST_F(MechanicsMeasures, AStoredValueOfTheWrongShapeIsDroppedAndComputedAfresh)
{
    const auto lineItem = Carrying(line);
    const auto distance = Carrying(figure.facade.AddDistance(p, q, Real(5)));
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<ktItemSymbolicResult>()> make;
        bool kept;
    };
    const Case cases[] = {
        {"a vector for a pin", [&] {
             return std::make_unique<ktPinReactionMeasure>(ktMeasurementArguments{}, qItem, lineItem,
                                                           ktValueMode::Symbolic, VectorValue(1, 2));
         }, true},
        {"a scalar for a pin", [&] {
             return std::make_unique<ktPinReactionMeasure>(ktMeasurementArguments{}, qItem, lineItem,
                                                           ktValueMode::Symbolic, ScalarValue(3));
         }, false},
        {"a scalar for a distance's reaction", [&] {
             return std::make_unique<ktReactionForceMeasure>(ktMeasurementArguments{}, distance,
                                                             ktValueMode::Symbolic, ScalarValue(3));
         }, true},
        {"a vector for a distance's reaction", [&] {
             return std::make_unique<ktReactionForceMeasure>(ktMeasurementArguments{}, distance,
                                                             ktValueMode::Symbolic, VectorValue(1, 2));
         }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = c.make();
        // Kept: complete at once, and nothing evaluates until something marks it.
        EXPECT_EQ(measure->IsPending(), !c.kept);
        EXPECT_EQ(measure->NeedsEvaluation(), !c.kept);
        ktResult shown;
        measure->GetValue(shown);
        EXPECT_EQ(shown.status, c.kept ? ktResultStatus::Complete : ktResultStatus::None);
        if (c.kept)
        {
            measure->MarkForRecompute();
            EXPECT_TRUE(measure->IsPending());
        }
    }
}

TEST_F(MechanicsMeasures, TheVelocityAndAccelerationAreResultsOneAndZero)
{
    const auto distance = std::make_shared<ktDistanceMeasure>(
        ktMeasurementArguments{}, std::initializer_list<std::weak_ptr<ktItem>>{pItem, qItem}, ktValueMode::Real);
    ktVelocityAccelerationMeasure measure(ktMeasurementArguments{}, ktResultSettings(), distance,
                                          ktValueMode::Symbolic, ScalarValue(2), ScalarValue(7));
    EXPECT_FALSE(measure.EvaluatesInBackground());
    EXPECT_FALSE(measure.NeedsUpdate());
    EXPECT_EQ(measure.GetResultCount(), 2);
    struct Case
    {
        int index;
        const char* shows;  // "" for an empty result
    };
    const Case cases[] = {{1, "7"}, {2, ""}, {0, "2"}, {-1, "2"}, {5, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        ktResult result;
        measure.GetResult(result, c.index);
        if (*c.shows)
            EXPECT_EQ(TextOf(result), SymExpression(Real(std::stod(c.shows))).AsString(15));
        else
            EXPECT_EQ(ShapeOf(result), 'e');
    }
    // One initial value missing: both are computed.
    ktVelocityAccelerationMeasure half(ktMeasurementArguments{}, ktResultSettings(), distance, ktValueMode::Symbolic,
                                       ScalarValue(2), std::nullopt);
    EXPECT_TRUE(half.EvaluatesInBackground());
    // A point's derivatives are vectors: scalars stored for them are dropped.
    ktVelocityAccelerationMeasure point(ktMeasurementArguments{}, ktResultSettings(), pItem, ktValueMode::Symbolic,
                                        ScalarValue(2), ScalarValue(7));
    EXPECT_TRUE(point.EvaluatesInBackground());
    EXPECT_TRUE(point.IsPointMeasure());
    EXPECT_TRUE(point.HasPointParent());
    EXPECT_TRUE(point.IsAttachedTo(pItem));
    EXPECT_FALSE(point.IsAttachedTo(qItem));
    // Settings by index: 0 and 1 only.
    ktResultSettings settings;
    EXPECT_TRUE(measure.GetResultSettings(settings, 1));
    EXPECT_FALSE(measure.GetResultSettings(settings, 2));
    EXPECT_FALSE(measure.SetResultSettings(settings, -1));
}

TEST_F(MechanicsMeasures, AResultantAccelerationReleasesItsConstraintAndOwnsItsFreeCoordinate)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktItem>(MechanicsMeasures&)> constraint;
        bool vector;
    };
    const Case cases[] = {
        {"distance",
         [](MechanicsMeasures& f) {
             return std::make_shared<ktDistanceConstraint>(f.figure.facade.AddDistance(f.p, f.q, Real(5)), f.pItem,
                                                           f.qItem);
         },
         false},
        {"coordinates",
         [](MechanicsMeasures& f) {
             return std::make_shared<ktCoordinateConstraint>(f.figure.facade.AddCoordinates(f.r, Real(5), Real(0)),
                                                             f.rItem);
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto constraint = c.constraint(*this);
        ASSERT_TRUE(constraint->GetEngineObject());
        const KRGObject free(new FreeConstraint(mechanics, constraint->GetEngineObject()));
        EXPECT_FALSE(constraint->GetConstraintFlag());
        ktResultantAcceleration acceleration(free, ktMeasurementArguments{}, constraint, ktValueMode::Real,
                                             std::nullopt, false);
        EXPECT_TRUE(constraint->GetConstraintFlag());
        EXPECT_EQ(acceleration.IsVectorResult(), c.vector);
        EXPECT_EQ(acceleration.GetFreeConstraint(), free.Get());
        EXPECT_EQ(acceleration.GetEngineObject().Get(), free.Get());
        EXPECT_TRUE(acceleration.IsAttachedTo(constraint->GetEngineObject()));
        EXPECT_FALSE(acceleration.resultFlag);
        EXPECT_EQ(acceleration.GetTypeName(), wxString("velocity "));
        // The selection is the free coordinate's, so that removing the item removes it.
        acceleration.SetSelected(true);
        EXPECT_TRUE(free->is_selected());
        acceleration.SetSelected(false);
        ktResult shown;
        acceleration.GetResult(shown, 0);
        EXPECT_EQ(ShapeOf(shown), c.vector ? 'v' : 's');
        acceleration.ReleaseConstraint();
        EXPECT_FALSE(constraint->GetConstraintFlag());
    }
    // An engine object of another kind is no free coordinate.
    ktResultantAcceleration wrong(p, ktMeasurementArguments{}, std::weak_ptr<ktItem>(), ktValueMode::Real,
                                  std::nullopt, true);
    EXPECT_EQ(wrong.GetFreeConstraint(), nullptr);
    ktValue value;
    bool computed = false;
    wrong.ComputeSymbolicValue(value, &mechanics, computed, false);
    EXPECT_TRUE(computed);
    EXPECT_FALSE(value.HasExpression());
}

TEST_F(MechanicsMeasures, AFreeCoordinateFollowsAReplacedPoint)
{
    const auto coordinates = std::make_shared<ktCoordinateConstraint>(
        figure.facade.AddCoordinates(r, Real(5), Real(0)), rItem);
    const KRGObject free(new FreeConstraint(mechanics, r));
    ktResultantAcceleration acceleration(free, ktMeasurementArguments{}, coordinates, ktValueMode::Real,
                                         std::nullopt, true);
    acceleration.ReplacePoint(q, p);
    EXPECT_EQ(acceleration.GetFreeConstraint()->FreeObject(), r.Get());
    acceleration.ReplacePoint(r, q);
    EXPECT_EQ(acceleration.GetFreeConstraint()->FreeObject(), q.Get());
}

TEST_F(MechanicsMeasures, OnlyAnApproximatingOutputIsRefreshedAfterTheVariablesChanged)
{
    const auto distance = Carrying(figure.facade.AddDistance(p, q, Real(5)));
    for (const bool approximation : {false, true})
    {
        SCOPED_TRACE(approximation ? "approximating" : "exact");
        ktResultSettings settings;
        settings.approximation = approximation;
        const ktMeasurementArguments arguments{nullptr, nullptr, settings};
        ktReactionForceMeasure reaction(arguments, distance, ktValueMode::Real);
        reaction.OnEngineResolved(&mechanics);
        EXPECT_EQ(reaction.GetKeptSystem() != nullptr, approximation);
        ktVelocityAccelerationMeasure rates(arguments, settings, pItem, ktValueMode::Real, std::nullopt, std::nullopt);
        rates.OnEngineResolved(&mechanics);
        EXPECT_EQ(rates.GetKeptSystem() != nullptr, approximation);
    }
}

} // namespace file_ktMechanicsMeasureTest
