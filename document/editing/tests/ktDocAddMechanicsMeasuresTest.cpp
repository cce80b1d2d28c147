// The mechanics measure edits on a real document, end to end: a mass hanging on a distance
// along a fixed segment, whose reactions (worked out here from its weight) come out in real
// mode at once and in symbolic mode from the background jobs; the same distance released to
// accelerate, falling at g; a point driven at a prescribed velocity and acceleration, whose
// point, distance and line rates are worked out here by hand. Then the steps the edits record,
// the equivalents they reuse, the replacement of a resultant acceleration of the other mode,
// the hidden one made a result again inside the step, and the releases taken back.

#include "EditingTesting.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktDirection.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ModelTesting.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocAddMechanicsMeasuresTest {

using algebra_building::Real;

// CGS gravity, and the weight of the mass 2 hanging in the upright plane.
constexpr double kG = 980.665;
constexpr double kWeight = 2 * kG;

ktValue Scalar(double value)
{
    return ktValue(SymExpression(Real(value)), 0);
}
ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0);
}
ktValue PointValue(double x, double y)
{
    return ktValue(SymExpression(SymPoint(Real(x), Real(y))), 0);
}

double NumberOf(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

// The numbers of a result: one for a scalar, two for a vector or point, none when empty.
std::vector<double> Numbers(const ktResult& result)
{
    const SymExpression expression = result.currentValue.GetExpression(0);
    if (expression.IsEmpty())
        return {};
    if (expression.Object()->Kind() == SymKind::Scalar)
        return {NumberOf(expression.Object()->AsScalar())};
    const SymVector vector = expression.Object()->AsVector();
    return {NumberOf(vector.GetX()), NumberOf(vector.GetY())};
}

void ExpectNumbers(const ktResult& result, const std::vector<double>& expected, double tolerance)
{
    const std::vector<double> got = Numbers(result);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "component " << i;
}

// The upright plane in CGS units, as the figures below are worked out.
void UseCgsUpright(ktDoc* document)
{
    MechanicsSystem& mechanics = *document->GetMechanicsSystem();
    mechanics.Settings().ApplyUnitSystem(1);
    mechanics.Settings().angle_to_horizontal.symbolic_value = Real(std::numbers::pi / 2);
    mechanics.Settings().ReevaluateReals();
    mechanics.Refresh();
}

// O (0, 0) and A (0, -10) held by their coordinates, the segment OA, and P (0, -5) of mass 2 on
// the segment at the distance 5 from O. P hangs at rest: the distance carries its weight, the
// incidence nothing.
struct Hanging
{
    ktDoc* document;
    std::shared_ptr<ktItem> o, a, p, oa, holdO, holdA, incidence, distance, mass;

    explicit Hanging(ktDoc* on) : document(on)
    {
        o = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        a = document->AddPoint(s_point(0, -10), KRReal(0.0)).lock();
        p = document->AddPoint(s_point(0.2, -5), KRReal(0.0)).lock();
        holdO = document->AddCoordinateConstraint(o, PointValue(0, 0)).lock();
        holdA = document->AddCoordinateConstraint(a, PointValue(0, -10)).lock();
        oa = document->AddLineSegment(o, a).lock();
        incidence = document->AddIncidence(p, oa).lock();
        distance = document->AddDistanceConstraint(o, p, Scalar(5)).lock();
        mass = document->AddMass(p, Scalar(2)).lock();
        UseCgsUpright(document);
        document->ResolveConstraints();
    }
};

// O (0, 0) held; P (1, 0) held by coordinates that move at the velocity (0, 1) with the
// acceleration (0, 2), so that P = (1, t + t^2); the segment OP.
//   P: velocity (0, 1), acceleration (0, 2).
//   the direction of OP, atan(u): 1 / (1 + u^2) u' = 1, and (u'' (1 + u^2) - 2 u u'^2) / ... = 2,
//   in the turning sense of the direction measure.
struct Driven
{
    ktDoc* document;
    std::shared_ptr<ktItem> o, p, op, holdO, holdP, drive;

    explicit Driven(ktDoc* on) : document(on)
    {
        o = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        p = document->AddPoint(s_point(1, 0), KRReal(0.0)).lock();
        holdO = document->AddCoordinateConstraint(o, PointValue(0, 0)).lock();
        holdP = document->AddCoordinateConstraint(p, PointValue(1, 0)).lock();
        op = document->AddLineSegment(o, p).lock();
        drive = document->AddVelocityAcceleration(holdP, VectorValue(0, 1), VectorValue(0, 2)).lock();
        UseCgsUpright(document);
        document->ResolveConstraints();
    }
};

class MechanicsMeasureEdits : public EditingFramework
{
protected:
    // Refreshes the document's results, then waits for every job of the item's results to
    // reach the document as a complete result.
    static ::testing::AssertionResult Settle(ktDoc* document, ktItem& item)
    {
        document->UpdateSymbolicResults(false);
        std::vector<ktResultGenerator*> generators;
        if (auto* single = dynamic_cast<ktItemSymbolicResult*>(&item))
            generators.push_back(&single->GetGenerator());
        if (auto* two = dynamic_cast<ktItemTwoSymbolicResults*>(&item))
            generators = {&two->GetGenerator(false), &two->GetGenerator(true)};
        for (ktResultGenerator* generator : generators)
        {
            const int index = generator->GetEvaluation().GetResult().index;
            if (generator->GetEvaluation().GetResult().status == ktResultStatus::Complete)
                continue;
            ktResult stored;
            const bool delivered = PumpUntil([&] {
                document->GetStoredResult(index, stored);
                return stored.status == ktResultStatus::Complete;
            });
            if (!delivered)
                return ::testing::AssertionFailure() << "no complete result for job " << index;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MechanicsMeasureEdits, TheHangingMassesReactionsInEitherMode)
{
    struct Case
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>(Hanging&, ktValueMode)> add;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"the distance carries the weight",
         [](Hanging& f, ktValueMode mode) {
             return f.document->AddReactionForceMeasure(f.distance, mode, nullptr, nullptr, false);
         },
         {kWeight}},
        {"the incidence carries nothing",
         [](Hanging& f, ktValueMode mode) {
             return f.document->AddReactionForceMeasure(f.incidence, mode, nullptr, nullptr, false);
         },
         {0.0}},
        {"the pin to the segment passes the weight on",
         [](Hanging& f, ktValueMode mode) {
             return f.document->AddPinReactionMeasure(f.p, f.oa, mode, nullptr, nullptr, false);
         },
         {0.0, -kWeight}},
    };
    for (const ktValueMode mode : {ktValueMode::Real, ktValueMode::Symbolic})
    {
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Hanging figure(document);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (mode == ktValueMode::Real ? ", real" : ", symbolic"));
            const std::shared_ptr<ktItem> measure = c.add(figure, mode).lock();
            ASSERT_TRUE(measure);
            EXPECT_EQ(measure->GetValueMode(), mode);
            ASSERT_TRUE(Settle(document, *measure));
            ktResult shown;
            measure->GetResult(shown, 0);
            EXPECT_EQ(shown.status, ktResultStatus::Complete);
            ExpectNumbers(shown, c.expected, 1e-4 * kWeight);
        }
        CloseAll();
    }
}

TEST_F(MechanicsMeasureEdits, AReleasedDistanceFallsAtGInEitherModeAndPreventingTakesItBack)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Hanging figure(document);
    MechanicsSystem& mechanics = *document->GetMechanicsSystem();
    auto* distance = figure.distance.get();

    const auto real = document->AddResultantAcceleration(figure.distance, ktValueMode::Real, nullptr, nullptr,
                                                         false, true).lock();
    ASSERT_TRUE(real);
    EXPECT_EQ(LastStepName(document), "Add Resultant Acceleration");
    EXPECT_TRUE(distance->GetConstraintFlag());
    EXPECT_EQ(mechanics.CountFreeCoordinates(), 1);
    ASSERT_TRUE(Settle(document, *real));
    ktResult shown;
    real->GetResult(shown, 0);
    // P slides down the segment: its distance from O grows at g.
    ExpectNumbers(shown, {kG}, 1e-4 * kG);

    // Asked for in the other mode, the real one is replaced; the distance stays released.
    const std::size_t steps = StepCount(document);
    const auto symbolic = document->AddResultantAcceleration(figure.distance, ktValueMode::Symbolic, nullptr,
                                                             nullptr, false, true).lock();
    ASSERT_TRUE(symbolic);
    EXPECT_NE(symbolic, real);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_FALSE(document->GetItemSet()->GetSharedHandle(real.get()));
    EXPECT_TRUE(distance->GetConstraintFlag());
    EXPECT_EQ(mechanics.CountFreeCoordinates(), 1);
    ASSERT_TRUE(Settle(document, *symbolic));
    symbolic->GetResult(shown, 0);
    ExpectNumbers(shown, {kG}, 1e-4 * kG);
    // With free motion, asked fresh, it is computed now; otherwise the job's result stands.
    auto* exact = dynamic_cast<ktItemSymbolicResult*>(symbolic.get());
    ASSERT_NE(exact, nullptr);
    ASSERT_TRUE(mechanics.IsDynamic());
    for (const bool fresh : {true, false})
    {
        SCOPED_TRACE(fresh ? "fresh" : "kept");
        ktResult current;
        exact->GetExactResult(current, document->GetEngine(), &mechanics, fresh);
        EXPECT_EQ(current.status, ktResultStatus::Complete);
        EXPECT_EQ(current.name.AsString(), exact->GetName().AsString());
        ExpectNumbers(current, {kG}, 1e-4 * kG);
    }

    // Taken back: the shown result goes too, and the distance holds again.
    distance->SetSelected(true);
    document->MarkSelectionStale();
    document->PreventConstraintsFromAccelerating();
    EXPECT_EQ(LastStepName(document), "Prevent Constraints from Accelerating");
    EXPECT_FALSE(document->GetItemSet()->GetSharedHandle(symbolic.get()));
    EXPECT_FALSE(distance->GetConstraintFlag());
    EXPECT_EQ(mechanics.CountFreeCoordinates(), 0);
    EXPECT_TRUE(document->GetSelectionList().empty());
}

TEST_F(MechanicsMeasureEdits, AHiddenResultantAccelerationIsMadeAResultAgainInsideTheStep)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Hanging figure(document);
    // Released only, as freeing a constraint does.
    const auto held = document->AddResultantAcceleration(figure.distance, ktValueMode::Real, nullptr, nullptr,
                                                         false, false).lock();
    ASSERT_TRUE(held);
    auto* acceleration = dynamic_cast<ktResultantAcceleration*>(held.get());
    ASSERT_NE(acceleration, nullptr);
    EXPECT_FALSE(acceleration->resultFlag);
    ktResultSettings odd;
    odd.SetShowInOutput(false);
    acceleration->SetResultSettings(odd);

    // Asked to release again, it stays as it is.
    std::size_t steps = StepCount(document);
    EXPECT_EQ(document->AddResultantAcceleration(figure.distance, ktValueMode::Real, nullptr, nullptr, false, false)
                  .lock(),
              held);
    EXPECT_FALSE(acceleration->resultFlag);
    EXPECT_EQ(StepCount(document), steps);

    // Asked for as a result, it becomes one with the default settings, as one step.
    figure.p->SetSelected(true);
    document->MarkSelectionStale();
    EXPECT_EQ(document->AddResultantAcceleration(figure.distance, ktValueMode::Real, nullptr, nullptr, false, true)
                  .lock(),
              held);
    EXPECT_TRUE(acceleration->resultFlag);
    ktResultSettings settings;
    ASSERT_TRUE(acceleration->GetResultSettings(settings));
    EXPECT_EQ(settings.ShowInOutput(), ktResultSettings().ShowInOutput());
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Resultant Acceleration");
    EXPECT_TRUE(document->GetSelectionList().empty());
    EXPECT_EQ(document->GetMechanicsSystem()->CountFreeCoordinates(), 1);
}

TEST_F(MechanicsMeasureEdits, EquivalentsAreReusedWhateverTheirModeAndWrongInputsRecordNothing)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Hanging figure(document);

    const auto reaction =
        document->AddReactionForceMeasure(figure.distance, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(reaction);
    EXPECT_EQ(LastStepName(document), "Add Reaction Force Measure");
    const auto pin = document->AddPinReactionMeasure(figure.p, figure.oa, ktValueMode::Real, nullptr, nullptr, false)
                         .lock();
    ASSERT_TRUE(pin);
    EXPECT_EQ(LastStepName(document), "Add Pin Reaction Measure");
    const std::size_t steps = StepCount(document);

    EXPECT_EQ(document->AddReactionForceMeasure(figure.distance, ktValueMode::Symbolic, nullptr, nullptr, false)
                  .lock(),
              reaction);
    EXPECT_EQ(reaction->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(document->AddPinReactionMeasure(figure.oa, figure.p, ktValueMode::Symbolic, nullptr, nullptr, false)
                  .lock(),
              pin);
    EXPECT_EQ(StepCount(document), steps);

    struct Case
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>()> add;
    };
    const Case refused[] = {
        {"a reaction of a point",
         [&] { return document->AddReactionForceMeasure(figure.p, ktValueMode::Real, nullptr, nullptr, false); }},
        {"a pin between two points",
         [&] {
             return document->AddPinReactionMeasure(figure.o, figure.p, ktValueMode::Real, nullptr, nullptr, false);
         }},
        {"a rate of a reaction",
         [&] {
             return document->AddVelocityAccelerationMeasure(reaction, ktValueMode::Real, nullptr, nullptr, nullptr,
                                                             nullptr, false);
         }},
        {"a resultant acceleration of a segment",
         [&] {
             return document->AddResultantAcceleration(figure.oa, ktValueMode::Real, nullptr, nullptr, false, true);
         }},
        {"a reaction of an item gone",
         [&] {
             return document->AddReactionForceMeasure(std::weak_ptr<ktItem>(), ktValueMode::Real, nullptr, nullptr,
                                                      false);
         }},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.add().expired());
        EXPECT_EQ(StepCount(document), steps);
    }

    // Nothing released in the selection: nothing recorded, and the selection emptied.
    figure.p->SetSelected(true);
    figure.distance->SetSelected(true);
    document->MarkSelectionStale();
    document->PreventConstraintsFromAccelerating();
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_TRUE(document->GetSelectionList().empty());
}

TEST_F(MechanicsMeasureEdits, ADrivenPointsRatesByHand)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Driven figure(document);
    const auto direction = document->AddDirectionMeasure(figure.op, ktDirectionKind::Direction, ktValueMode::Real,
                                                         nullptr, nullptr, false)
                               .lock();
    ASSERT_TRUE(direction);
    // The vector from O to P changes as P does; its coefficients, measured in real mode,
    // take the vector road too rather than showing two zeros.
    const auto vector = document->AddVector(figure.o, figure.p).lock();
    ASSERT_TRUE(vector);
    const auto coefficients =
        document->AddCoefficientMeasure(vector, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(coefficients);

    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> measured;
        ktValueMode mode;
        std::vector<double> velocity, acceleration;
        bool turning;  // a direction: the signs follow the direction measure's turning sense
    };
    const Case cases[] = {
        {"point, real", figure.p, ktValueMode::Real, {0, 1}, {0, 2}, false},
        {"direction measure, real", direction, ktValueMode::Real, {1}, {2}, true},
        {"coefficient measure, real", coefficients, ktValueMode::Real, {0, 1}, {0, 2}, false},
        {"coefficient measure, symbolic", coefficients, ktValueMode::Symbolic, {0, 1}, {0, 2}, false},
        {"segment, real", figure.op, ktValueMode::Real, {1}, {2}, true},
        {"point, symbolic", figure.p, ktValueMode::Symbolic, {0, 1}, {0, 2}, false},
        {"segment, symbolic", figure.op, ktValueMode::Symbolic, {1}, {2}, true},
    };
    // One sense for every direction: that of the direction measure, real or exact, on the line
    // or on the measure.
    double sense = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.measured->SetSelected(true);
        document->MarkSelectionStale();
        const auto measure = document->AddVelocityAccelerationMeasure(c.measured, c.mode, nullptr, nullptr, nullptr,
                                                                      nullptr, false)
                                 .lock();
        ASSERT_TRUE(measure);
        EXPECT_EQ(LastStepName(document), "Add Velocity Acceleration Measure");
        EXPECT_TRUE(document->GetSelectionList().empty());
        ASSERT_TRUE(Settle(document, *measure));
        ktResult velocity, acceleration;
        measure->GetResult(velocity, 0);
        measure->GetResult(acceleration, 1);
        if (c.turning)
        {
            const std::vector<double> v = Numbers(velocity);
            ASSERT_EQ(v.size(), 1u);
            if (sense == 0)
                sense = v[0] > 0 ? 1 : -1;
            ExpectNumbers(velocity, {sense * c.velocity[0]}, 1e-6);
            ExpectNumbers(acceleration, {sense * c.acceleration[0]}, 1e-6);
        }
        else
        {
            ExpectNumbers(velocity, c.velocity, 1e-6);
            ExpectNumbers(acceleration, c.acceleration, 1e-6);
        }
        // Removed again, so that the next case makes its own.
        document->ClearSelection();
        measure->SetSelected(true);
        document->MarkSelectionStale();
        document->RemoveSelectedItems();
    }
}

TEST_F(MechanicsMeasureEdits, AMotorOnTheDistanceGivesTheDistancesRates)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Hanging figure(document);
    // The distance grows at 3 and accelerates at 4.
    ASSERT_FALSE(document->AddVelocityAcceleration(figure.distance, Scalar(3), Scalar(4)).expired());
    const auto distance =
        document->AddDistanceMeasure(figure.o, figure.p, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    for (const ktValueMode mode : {ktValueMode::Real, ktValueMode::Symbolic})
    {
        SCOPED_TRACE(mode == ktValueMode::Real ? "real" : "symbolic");
        const auto measure =
            document->AddVelocityAccelerationMeasure(distance, mode, nullptr, nullptr, nullptr, nullptr, false).lock();
        ASSERT_TRUE(measure);
        ASSERT_TRUE(Settle(document, *measure));
        ktResult velocity, acceleration;
        measure->GetResult(velocity, 0);
        measure->GetResult(acceleration, 1);
        ExpectNumbers(velocity, {3}, 1e-6);
        ExpectNumbers(acceleration, {4}, 1e-6);
        // For the exports: computed now, the motor's velocity stays a placeholder (whose own
        // number is 1), in either mode, unless a symbolic result has no free motion to keep.
        auto* rates = dynamic_cast<ktVelocityAccelerationMeasure*>(measure.get());
        ASSERT_NE(rates, nullptr);
        MechanicsSystem* mechanics = document->GetMechanicsSystem();
        ASSERT_FALSE(mechanics->IsDynamic());
        struct Current
        {
            bool fresh;
            double velocity;
        };
        const Current currents[] = {{true, mode == ktValueMode::Real ? 1.0 : 3.0}, {false, 3.0}};
        // Kept in real mode, they are computed with the velocities in place.
        for (const Current& current : currents)
        {
            SCOPED_TRACE(current.fresh ? "fresh" : "kept");
            ktResult v, a;
            rates->GetCurrentResults(mechanics, v, a, current.fresh);
            EXPECT_EQ(v.status, ktResultStatus::Complete);
            ExpectNumbers(v, {current.velocity}, 1e-6);
            ExpectNumbers(a, {4}, 1e-6);
            EXPECT_EQ(v.name.AsString(), rates->GetName(false).AsString());
            EXPECT_EQ(a.name.AsString(), rates->GetName(true).AsString());
        }
        measure->SetSelected(true);
        document->MarkSelectionStale();
        document->RemoveSelectedItems();
    }
}

// O (0, 0) held; P (3, 4) held by coordinates that move at the velocity (1, 2); C (4, 0) held
// at the distances 4 from O and sqrt 17 from P, so that the figure's plan knows |OP|. By hand:
// |OP|^2 = (3 + t)^2 + (4 + 2 t)^2 = 25 + 22 t + 5 t^2, so |OP|' = (22 + 10 t) / (2 |OP|) = 2.2
// at t = 0, and from |OP| |OP|'' + |OP|'^2 = 5 the acceleration (5 - 4.84) / 5 = 0.032.
TEST_F(MechanicsMeasureEdits, TheRatesOfADistanceMovedByAnAppliedVelocityAreItsOwn)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto o = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
    const auto p = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(4.2, 0.1), KRReal(0.0)).lock();
    ASSERT_TRUE(document->AddCoordinateConstraint(o, PointValue(0, 0)).lock());
    const auto holdP = document->AddCoordinateConstraint(p, PointValue(3, 4)).lock();
    ASSERT_TRUE(holdP);
    ASSERT_TRUE(document->AddDistanceConstraint(o, c, Scalar(4)).lock());
    ASSERT_TRUE(document->AddDistanceConstraint(p, c, Scalar(std::sqrt(17.0))).lock());
    ASSERT_FALSE(document->AddVelocityAcceleration(holdP, VectorValue(1, 2), VectorValue(0, 0)).expired());
    UseCgsUpright(document);
    document->ResolveConstraints();
    const auto distance =
        document->AddDistanceMeasure(o, p, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    for (const ktValueMode mode : {ktValueMode::Real, ktValueMode::Symbolic})
    {
        SCOPED_TRACE(mode == ktValueMode::Real ? "real" : "symbolic");
        const auto measure =
            document->AddVelocityAccelerationMeasure(distance, mode, nullptr, nullptr, nullptr, nullptr, false).lock();
        ASSERT_TRUE(measure);
        ASSERT_TRUE(Settle(document, *measure));
        ktResult velocity, acceleration;
        measure->GetResult(velocity, 0);
        measure->GetResult(acceleration, 1);
        ExpectNumbers(velocity, {2.2}, 1e-6);
        ExpectNumbers(acceleration, {0.032}, 1e-6);
        measure->SetSelected(true);
        document->MarkSelectionStale();
        document->RemoveSelectedItems();
    }
}

} // namespace file_ktDocAddMechanicsMeasuresTest
