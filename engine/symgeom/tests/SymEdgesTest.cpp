#include "engine/core/Builders.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymCurveEquations.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace file_SymEdgesTest {

using namespace algebra_building;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * Pi;

class SymEdgeFixture : public testing::Test
{
protected:
    template <class T>
    T* Keep(T* object)
    {
        objects.append(object);
        return object;
    }

    gline* NewLine(double a, double b, double c) { return Keep(new gline(s_line(a, b, c))); }

    gob_list objects;
};

TEST_F(SymEdgeFixture, EachEdgeKeepsTheTypeCodeOfItsNumericTwinAndIsSymbolic)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    const SymScalar value = Var(L"v", 3.0);
    struct Case
    {
        const char* name;
        edge* e;
        int typeCode;
    };
    const Case cases[] = {
        {"incidence", Keep(new SymIncidence(l1, l2)), 40},
        {"distance", Keep(new SymDistance(l1, l2, value, true)), 42},
        {"angle", Keep(new SymAngle(l1, l2, SymAngleValue(value, false, false))), 51},
        {"direction", Keep(new SymDirection(l1, SymAngleValue(value, false, false))), 52},
        {"radius", Keep(new SymRadius(l1, value)), 54},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.e->type_code(), c.typeCode) << c.name;
        EXPECT_NE(dynamic_cast<SymEdge*>(c.e), nullptr) << c.name;
        EXPECT_EQ(c.e->first_end, l1) << c.name;
    }
    EXPECT_EQ(graph_type::gradius, 54);
}

TEST_F(SymEdgeFixture, QuantitiesAnswerCopiesAndTheNumericValueFollowsTheCachedOne)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(0, 1, -3);
    auto* distance = Keep(new SymDistance(l1, l2, Var(L"d", 3.0), true));
    auto* radius = Keep(new SymRadius(l1, Var(L"r", 2.5)));

    EXPECT_EQ(distance->value(), KRReal(3.0));
    EXPECT_TRUE(distance->IsSymbolic());
    EXPECT_EQ(radius->value(), KRReal(2.5));
    EXPECT_EQ(radius->second_end, nullptr);

    // A copy: changing it leaves the edge's expression alone.
    SymScalar copy = distance->GetValue();
    copy.SetCachedValue(KRReal(9.0));
    EXPECT_EQ(distance->GetValue().CachedValue(), KRReal(3.0));
    EXPECT_EQ(Text(radius->GetValue()), L"r");
}

TEST_F(SymEdgeFixture, AngleSetValueReplacesTheScalarAndKeepsTheBits)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    auto* angle = Keep(new SymAngle(l1, l2, SymAngleValue(Var(L"a", 1.0), false, true)));
    angle->SetValue(Var(L"b", 0.5));
    EXPECT_EQ(Text(angle->GetValueRef()), L"b");
    EXPECT_TRUE(angle->GetAngleValue().IsDegrees());
    angle->SetAngleValue(SymAngleValue(Var(L"c", 0.25), false, false));
    EXPECT_EQ(Text(angle->GetValue()), L"c");
    EXPECT_EQ(angle->GetAngleValue().Flags(), 0);
    EXPECT_EQ(angle->value(), KRReal(0.25));
}

TEST_F(SymEdgeFixture, AngleFromOneLineToAnotherFollowsTheSideBits)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    struct Case
    {
        std::uint8_t bits;
        bool fromFirst;
        double expected;
    };
    const Case cases[] = {
        {0, true, TwoPi - 1.0},
        {0, false, 1.0},
        {gangle::CounterClockwise, true, 1.0},
        {gangle::CounterClockwise, false, TwoPi - 1.0},
        {gangle::Supplement | gangle::CounterClockwise, true, 1.0 + Pi},
        {gangle::Supplement, true, Pi - 1.0},
    };
    for (const Case& c : cases)
    {
        auto* angle = Keep(new SymAngle(l1, l2, SymAngleValue(Var(L"a", 1.0), false, false)));
        angle->set_side_bits(c.bits);
        const SymScalar result = angle->DirectedValue(c.fromFirst ? l1 : l2);
        EXPECT_NEAR(result.CachedValue().value, c.expected, 1e-12) << int(c.bits) << " " << c.fromFirst;
        EXPECT_NEAR(Evaluated(result).CachedValue().value, c.expected, 1e-12) << int(c.bits) << " " << c.fromFirst;
    }
}

TEST_F(SymEdgeFixture, AngleFromOneLineToAnotherIsBroughtIntoZeroToTwoPi)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    struct Case
    {
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.0, 0.0}, {TwoPi, TwoPi}, {-TwoPi, 0.0}, {7.0, 7.0 - TwoPi}, {-20.0, -20.0 + 4.0 * TwoPi}, {3.0 * TwoPi + 0.5, 0.5},
    };
    for (const Case& c : cases)
    {
        auto* angle = Keep(new SymAngle(l1, l2, SymAngleValue(Var(L"a", c.value), false, false)));
        angle->set_side_bits(gangle::CounterClockwise);
        const SymScalar result = angle->DirectedValue(l1);
        EXPECT_NEAR(result.CachedValue().value, c.expected, 1e-9) << c.value;
        EXPECT_NEAR(Evaluated(result).CachedValue().value, c.expected, 1e-9) << c.value;
    }
}

TEST_F(SymEdgeFixture, AHugeAngleIsReducedInOneStep)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    for (double huge : {1e20, -1e20})
    {
        auto* angle = Keep(new SymAngle(l1, l2, SymAngleValue(Real(huge), false, false)));
        angle->set_side_bits(gangle::CounterClockwise);
        const double result = angle->DirectedValue(l1).CachedValue().value;
        EXPECT_GE(result, 0.0) << huge;
        EXPECT_LE(result, TwoPi) << huge;
    }
}

TEST_F(SymEdgeFixture, AnAngleThatIsNotAFiniteNumberIsAnsweredUnreduced)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    SymScalar a = Var(L"a", 0.0);
    a.SetCachedValue(KRReal().SetKind(KRReal::PlusInfinity));
    auto* angle = Keep(new SymAngle(l1, l2, SymAngleValue(a, false, false)));
    angle->set_side_bits(gangle::CounterClockwise);
    const SymScalar result = angle->DirectedValue(l1);
    EXPECT_EQ(result.CachedValue().kind, KRReal::PlusInfinity);
    EXPECT_EQ(Text(result), L"a");
}

// Rules read values from whatever edge they matched: a symbolic edge gives its record, a
// numeric one its value as a number, turned by the same side bits.
TEST_F(SymEdgeFixture, ValuesOfSymbolicAndNumericEdgesForRules)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    auto* symbolic = Keep(new SymDistance(l1, l2, Var(L"d", 3.0), true));
    auto* numeric = Keep(new gdistance(l1, l2, 4.0));
    EXPECT_EQ(Text(SymbolicValueOf(*symbolic)), L"d");
    EXPECT_EQ(SymbolicValueOf(*numeric).CachedValue(), KRReal(4.0));

    auto* symbolicAngle = Keep(new SymAngle(l1, l2, SymAngleValue(Var(L"a", 1.0), false, false)));
    auto* numericAngle = Keep(new gangle(l1, l2, 1.0));
    for (const std::uint8_t bits : {std::uint8_t{0}, gangle::CounterClockwise, gangle::Supplement})
    {
        symbolicAngle->set_side_bits(bits);
        numericAngle->set_side_bits(bits);
        for (const bool fromFirst : {true, false})
        {
            gline* from = fromFirst ? l1 : l2;
            gline* to = fromFirst ? l2 : l1;
            EXPECT_EQ(Text(AngleFromTo(*symbolicAngle, from, to)), Text(symbolicAngle->DirectedValue(from)));
            EXPECT_NEAR(AngleFromTo(*numericAngle, from, to).CachedValue().value,
                        symbolicAngle->DirectedValue(from).CachedValue().value, 1e-12)
                << int(bits) << " " << fromFirst;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// The quantitative classes

namespace {

const KRReal PlusInfinity = KRReal().SetKind(KRReal::PlusInfinity);
const KRReal MinusInfinity = KRReal().SetKind(KRReal::MinusInfinity);
const KRReal Indeterminate = KRReal().SetKind(KRReal::Indeterminate);

double Number(const SymScalar& s) { return Evaluated(s).CachedValue().value; }

class QuantityFixture : public SymEdgeFixture
{
protected:
    gpoint* Point(double x, double y) { return Keep(new gpoint(s_point(x, y))); }
};

TEST(SymAngleValueTest, TheFirstFlagIsTheSupplementAndTheSecondDegrees)
{
    struct Case
    {
        double value;
        bool supplementary;
        bool degrees;
        double radians;
    };
    const Case cases[] = {
        {90, false, true, Pi / 2}, {1, true, false, Pi - 1}, {45, false, true, Pi / 4}, {45, true, true, 3 * Pi / 4},
        {0.5, false, false, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const SymAngleValue v(Real(c.value), c.supplementary, c.degrees);
        EXPECT_EQ(v.IsSupplementary(), c.supplementary);
        EXPECT_EQ(v.IsDegrees(), c.degrees);
        EXPECT_NEAR(v.Radians().value, c.radians, 1e-12);
        EXPECT_NEAR(Number(v.RadiansExpression()), c.radians, 1e-12);
    }
}

TEST_F(QuantityFixture, AnAngleAnswersItsValueInRadiansWithTheSupplementTaken)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    auto* degrees = Keep(new SymAngle(l1, l2, SymAngleValue(Int(45), false, true)));
    EXPECT_NEAR(Number(degrees->GetValue()), Pi / 4, 1e-12);
    EXPECT_NEAR(degrees->value().value, Pi / 4, 1e-12);
    EXPECT_EQ(Text(degrees->GetValueRef()), L"45");
    auto* both = Keep(new SymAngle(l1, l2, SymAngleValue(Int(45), true, true)));
    EXPECT_NEAR(Number(both->GetValue()), 3 * Pi / 4, 1e-12);
    EXPECT_NEAR(both->value().value, 3 * Pi / 4, 1e-12);

    // Set numerically, the raw number is in degrees and the numeric angle in radians; the
    // measured angle is pushed back in degrees.
    degrees->SetNumericValue(KRReal(90.0));
    EXPECT_EQ(degrees->GetValueRef().CachedValue(), KRReal(90.0));
    EXPECT_NEAR(degrees->value().value, Pi / 2, 1e-12);
    degrees->set_side_bits(gangle::CounterClockwise);
    EXPECT_NEAR(degrees->GetNumericValue().value, degrees->measured().value * 180.0 / Pi, 1e-9);
}

TEST_F(QuantityFixture, DirectedValuesOfTheSpecialCases)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    auto* threePi = Keep(new SymAngle(l1, l2, SymAngleValue(Int(3) * ::Pi(), false, false)));
    threePi->set_side_bits(0);
    const SymScalar fromSecond = threePi->DirectedValue(l2);
    EXPECT_NEAR(fromSecond.CachedValue().value, Pi, 1e-9);
    EXPECT_NEAR(Number(fromSecond), Pi, 1e-9);

    auto* third = Keep(new SymAngle(l1, l2, SymAngleValue(::Pi() / Int(3), false, false)));
    third->set_side_bits(0);
    EXPECT_NEAR(Number(third->DirectedValue(l1)), 5 * Pi / 3, 1e-9);
    EXPECT_NEAR(Number(third->DirectedValue(l2)), Pi / 3, 1e-9);
}

TEST_F(QuantityFixture, OnlyTheNumberZeroIsAZeroAngle)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    struct Case
    {
        const char* name;
        SymScalar value;
        bool zero;
    };
    const Case cases[] = {
        {"integer 0", Int(0), true}, {"real 0", Real(0.0), true}, {"a variable at 0", Var(L"a", 0.0), false},
        {"pi/2", ::Pi() / Int(2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keep(new SymAngle(l1, l2, SymAngleValue(c.value, false, false)))->IsZeroAngle(), c.zero);
    }
    EXPECT_FALSE(Keep(new gangle(l1, l2, 0.0))->IsZeroAngle());
}

TEST_F(QuantityFixture, ADirectionSetNumericallyGivesItsUnitVector)
{
    gline* line = NewLine(0, 1, 0);
    const double h = std::sqrt(0.5);
    struct Case
    {
        const char* name;
        bool slope;
        KRReal value;
        double x, y;
    };
    const Case cases[] = {
        {"slope -infinity", true, MinusInfinity, 0, 1}, {"slope +infinity", true, PlusInfinity, 0, 1},
        {"slope -1", true, KRReal(-1.0), h, -h},        {"slope 1", true, KRReal(1.0), h, h},
        {"slope 0", true, KRReal(0.0), 1, 0},           {"slope indeterminate", true, Indeterminate, 1, 0},
        {"slope 1e300", true, KRReal(1e300), 0, 1},     {"slope -1e300", true, KRReal(-1e300), 0, -1},
        {"angle pi/2", false, KRReal(Pi / 2), 0, 1},
        {"angle -infinity", false, MinusInfinity, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* d = c.slope ? Keep(new SymDirection(line, Var(L"s", 0.0), s_vector(1.0, 0.0)))
                          : Keep(new SymDirection(line, SymAngleValue(Var(L"a", 0.0), false, false)));
        EXPECT_EQ(d->IsSlopeDirection(), c.slope);
        d->SetNumericValue(c.value);
        EXPECT_NEAR(d->direction().x.value, c.x, 1e-9);
        EXPECT_NEAR(d->direction().y.value, c.y, 1e-9);
        if (c.value.kind == KRReal::Finite)
        {
            EXPECT_EQ(d->GetValueRef().CachedValue(), c.value);
        }
    }
    // An angle in degrees turns by its degrees.
    auto* degrees = Keep(new SymDirection(line, SymAngleValue(Var(L"a", 0.0), false, true)));
    degrees->SetNumericValue(KRReal(90.0));
    EXPECT_NEAR(degrees->direction().x.value, 0.0, 1e-12);
    EXPECT_NEAR(degrees->direction().y.value, 1.0, 1e-12);
    // A constructor angle that is not a finite number leaves the direction (1, 0).
    SymScalar infinite = Var(L"a", 0.0);
    infinite.SetCachedValue(PlusInfinity);
    auto* broken = Keep(new SymDirection(line, SymAngleValue(infinite, false, false)));
    EXPECT_EQ(broken->direction().x, KRReal(1.0));
    EXPECT_EQ(broken->direction().y, KRReal(0.0));
}

TEST_F(QuantityFixture, ADirectionAnswersItsValueVectorAndMeasure)
{
    gline* vertical = NewLine(1, 0, 0);
    const double h = std::sqrt(0.5);
    gline* diagonal = NewLine(-h, h, 0);
    auto* angle = Keep(new SymDirection(diagonal, SymAngleValue(Var(L"t", 0.3), false, false)));
    EXPECT_EQ(Text(angle->GetValue()), L"t");
    EXPECT_NEAR(angle->direction().x.value, std::cos(0.3), 1e-12);
    // The angle engine reads the normal's angle: the direction's turned by a quarter.
    EXPECT_NEAR(Number(angle->GetDirectionVector().Perpendicular().Angle()), 0.3 + Pi / 2, 1e-12);
    EXPECT_NEAR(Number(angle->GetDirectionVector().GetX()), std::cos(0.3), 1e-12);

    auto* slope = Keep(new SymDirection(diagonal, Var(L"m", 1.0), s_vector(h, h)));
    EXPECT_EQ(Text(slope->GetValue()), L"m");
    EXPECT_EQ(Text(slope->GetDirectionVector().GetY()), L"m");
    EXPECT_NEAR(slope->GetNumericValue().value, 1.0, 1e-12);
    auto* upright = Keep(new SymDirection(vertical, Var(L"m", 1.0), s_vector(0.0, 1.0)));
    EXPECT_EQ(upright->GetNumericValue().kind, KRReal::PlusInfinity);
    EXPECT_FALSE(Keep(new gdirection(vertical, KRReal(1.0), KRReal(0.0), 0))->IsSlopeDirection());
}

TEST_F(QuantityFixture, ACountIsClampedBeforeItBecomesAnInt)
{
    gpoint* centre = Point(0, 0);
    struct Case
    {
        const char* name;
        KRReal value;
        std::int32_t set;          // set numerically
        std::int32_t constructed;  // given to the constructor
    };
    const double huge = 1e300;
    const Case cases[] = {
        {"12.5", KRReal(12.5), 12, 12},
        {"-0.2", KRReal(-0.2), 3, -1},
        {"2.9", KRReal(2.9), 3, 2},
        {"7.99", KRReal(7.99), 7, 7},
        {"+infinity", PlusInfinity, 3, 3},
        {"-infinity", MinusInfinity, 3, 3},
        {"indeterminate", Indeterminate, 3, 3},
        {"1e300", KRReal(huge), count_limit::Maximum, count_limit::Maximum},
        {"-1e300", KRReal(-huge), 3, std::numeric_limits<std::int32_t>::min()},
        {"the maximum", KRReal(double(count_limit::Maximum)), count_limit::Maximum, count_limit::Maximum},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar value = Var(L"n", 0.0);
        value.SetCachedValue(c.value);
        auto* count = Keep(new SymCount(centre, value));
        EXPECT_EQ(count->count(), c.constructed);
        count->ApplySymbolicValue();
        EXPECT_EQ(count->count(), c.set);
        count->SetNumericValue(c.value);
        EXPECT_EQ(count->count(), c.set);
        EXPECT_EQ(count->GetNumericValue(), KRReal(double(c.set)));
    }
}

TEST_F(QuantityFixture, AnAnimationOnALineDividesByItsSymbolicNormal)
{
    auto* line = Keep(new SymGLine(nullptr, SymLine(Int(6), Int(8), Int(0))));
    line->gline::SetLine(s_line(0.6, 0.8, 0.0));
    // The point at parameter 30 along the normalised line.
    gpoint* p = Point(24, -18);
    auto* animation = Keep(new SymAnimation(p, line, Var(L"t", 0.0)));
    animation->GetValueRef().SetCachedValue(KRReal(0.0));
    EXPECT_NEAR(animation->GetNumericValue().value, 3.0, 1e-9);
    // At the cached parameter the answer is that parameter, undivided.
    animation->GetValueRef().SetCachedValue(KRReal(30.0));
    EXPECT_NEAR(animation->GetNumericValue().value, 30.0, 1e-9);
}

// A curve whose nearest-point search fails or succeeds as told, counting the searches.
class SearchedCurve : public vertex
{
public:
    s_point point_at_parameter(const KRReal& t) const override { return s_point(t, KRReal(0.0)); }
    s_point project_point(const s_point& p, KRReal& parameter, int& status) const override
    {
        ++searches;
        parameter = p.x;
        status = solves ? 2 : 0;
        return s_point(p.x, KRReal(0.0));
    }
    bool solves = true;
    mutable int searches = 0;
};

TEST_F(QuantityFixture, AnAnimationSearchesOnlyOffTheCurveAndKeepsItsParameterWhenTheSearchFails)
{
    auto* curve = Keep(new SearchedCurve);
    gpoint* p = Point(5, 0);
    auto* animation = Keep(new SymAnimation(p, curve, Var(L"t", 0.0)));
    curve->searches = 0;
    animation->GetValueRef().SetCachedValue(KRReal(5.0));
    EXPECT_EQ(animation->GetNumericValue(), KRReal(5.0));
    EXPECT_EQ(curve->searches, 0);

    animation->GetValueRef().SetCachedValue(KRReal(2.0));
    EXPECT_EQ(animation->GetNumericValue(), KRReal(5.0));
    EXPECT_EQ(curve->searches, 1);
    curve->solves = false;
    EXPECT_EQ(animation->GetNumericValue(), KRReal(2.0));

    animation->SetNumericValue(KRReal(0.25));
    EXPECT_EQ(animation->parameter(), KRReal(0.25));
    EXPECT_EQ(animation->GetParameter().CachedValue(), KRReal(0.25));
    EXPECT_EQ(animation->LowerBoundText(3), KRReal(0.0).AsString(3));
    EXPECT_EQ(animation->UpperBoundText(3), KRReal(1.0).AsString(3));
    EXPECT_EQ(Text(animation->LowerBound()), L"0");
    EXPECT_EQ(Text(animation->UpperBound()), L"1");
}

TEST_F(QuantityFixture, FixedValuesAreDimensionsWithConstantExpressions)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    struct Case
    {
        const char* name;
        SymScalar value;
        bool fixed;
    };
    const Case cases[] = {
        {"3", Int(3), true},          {"2 pi", Int(2) * ::Pi(), true}, {"a variable", Var(L"a", 3.0), false},
        {"0", Int(0), false},         {"1e-9", Real(1e-9), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar value = c.value;
        value.SetCachedValue(Evaluated(value).CachedValue());
        EXPECT_EQ(Keep(new SymDistance(a, b, value, true))->has_fixed_value(), c.fixed);
        EXPECT_EQ(Keep(new SymRadius(a, value))->has_fixed_value(), c.fixed);
    }
}

TEST_F(QuantityFixture, ScalingByATransformTakesTheMeasuredValueTimesTheFactor)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    auto* d = Keep(new SymDistance(a, b, Var(L"a", 1.0), true));
    d->apply_transform(uniform_scaling_transform(KRReal(2.0)));
    EXPECT_EQ(d->value(), KRReal(10.0));
    EXPECT_EQ(d->GetValueRef().CachedValue(), KRReal(10.0));

    VariableEngine engine;
    d->AttachSymbolic(engine);
    d->apply_transform(uniform_scaling_transform(KRReal(3.0)));
    EXPECT_EQ(dynamic_cast<gexpression*>(d->ExpressionVertex().Get())->expression.CachedValue(), KRReal(15.0));

    auto* circle = Keep(new gcircle(a, b));
    auto* r = Keep(new SymRadius(circle, Var(L"r", 1.0)));
    EXPECT_EQ(r->GetNumericValue(), KRReal(5.0));
    r->apply_transform(scaling_transform(KRReal(2.0), KRReal(8.0)));
    EXPECT_EQ(r->value(), KRReal(20.0));
    // Any other end answers its own radius: the base's unit circle.
    EXPECT_EQ(Keep(new SymRadius(a, Int(2)))->GetNumericValue(), a->radius());
}

TEST_F(QuantityFixture, CounterpartsOfTheValueEdgesKeepTheirClassAndValue)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    gline* m1 = NewLine(0, 1, -1);
    gline* m2 = NewLine(1, 0, -1);
    const SymScalar value = Var(L"v", 2.0);
    struct Case
    {
        const char* name;
        edge* e;
        const char* copyClass;
    };
    const Case cases[] = {
        {"incidence", Keep(new SymIncidence(l1, l2)), "SymIncidence"},
        {"tangency", Keep(new SymTangency(l1, l2)), "SymTangency"},
        {"distance", Keep(new SymDistance(l1, l2, value, false)), "SymDistance"},
        {"angle", Keep(new SymAngle(l1, l2, SymAngleValue(value, true, true))), "SymAngle"},
        {"direction", Keep(new SymDirection(l1, SymAngleValue(value, false, false))), "gdirection"},
        {"radius", Keep(new SymRadius(l1, value)), "none"},
        {"count", Keep(new SymCount(l1, value)), "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        edge* copy = c.e->make_copy(m1, m2);
        const std::string expected = c.copyClass;
        if (expected == "none")
        {
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        Keep(copy);
        EXPECT_EQ(copy->type_code(), c.e->type_code());
        EXPECT_EQ(copy->first_end, m1);
        if (expected == "gdirection")
        {
            EXPECT_EQ(dynamic_cast<SymEdge*>(copy), nullptr);
            EXPECT_EQ(copy->direction(), c.e->direction());
            continue;
        }
        ASSERT_NE(dynamic_cast<SymEdge*>(copy), nullptr);
        EXPECT_EQ(Text(dynamic_cast<SymEdge*>(copy)->GetValue()), Text(dynamic_cast<SymEdge*>(c.e)->GetValue()));
    }
    auto* distance = static_cast<SymDistance*>(Keep(cases[2].e->make_copy(m1, m2)));
    EXPECT_FALSE(distance->IsSymbolic());
    EXPECT_EQ(distance->GetValueRef().Node(), value.Node());
    auto* angle = static_cast<SymAngle*>(Keep(cases[3].e->make_copy(m1, m2)));
    EXPECT_EQ(angle->GetAngleValue().Flags(), SymAngleValue::kSupplementary | SymAngleValue::kDegrees);
    EXPECT_EQ(angle->GetValueRef().Node(), value.Node());
}

class EntryCounter : public gobjectVisitor
{
public:
    void VisitOther(gobject&) override { seen += L"other "; }
    void VisitIncidence(SymIncidence&) override { seen += L"incidence "; }
    void VisitTangency(SymTangency&) override { seen += L"tangency "; }
    void VisitDistance(SymDistance&) override { seen += L"distance "; }
    void VisitAngle(SymAngle&) override { seen += L"angle "; }
    void VisitDirectionBetweenPoints(SymDirectionBetweenPoints&) override { seen += L"between "; }
    void VisitDirection(SymDirection&) override { seen += L"direction "; }
    void VisitAnimation(SymAnimation&) override { seen += L"animation "; }
    void VisitVectorDifference(SymVectorDifference&) override { seen += L"vector "; }
    void VisitMidpoint(SymGMidpoint&) override { seen += L"midpoint "; }
    void VisitPerpendicularBisector(SymGPerpendicularBisector&) override { seen += L"perpendicular "; }
    void VisitAngleBisector(SymGAngleBisector&) override { seen += L"bisector "; }
    void VisitProportionalpoint(SymGProportionalpoint&) override { seen += L"proportional "; }
    std::wstring seen;
};

TEST_F(QuantityFixture, EachEdgeAndDerivedVertexReachesItsVisitorEntry)
{
    gline* l1 = NewLine(0, 1, 0);
    gline* l2 = NewLine(1, 0, 0);
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(2, 0);
    gobject* objects[] = {
        Keep(new SymIncidence(a, l1)),
        Keep(new SymTangency(l1, l2)),
        Keep(new SymDistance(a, b, Int(1), true)),
        Keep(new SymAngle(l1, l2, SymAngleValue(Int(1), false, false))),
        Keep(new SymDirectionBetweenPoints(a, b, Int(0))),
        Keep(new SymDirection(l1, SymAngleValue(Int(0), false, false))),
        Keep(new SymAnimation(a, l1, Int(0))),
        Keep(new SymRadius(a, Int(1))),
        Keep(new SymCount(a, Int(5))),
        Keep(new SymGMidpoint(nullptr, a, b, c)),
        Keep(new SymGPerpendicularBisector(nullptr, a, b, l1)),
        Keep(new SymGAngleBisector(nullptr, l1, l2, nullptr, 1, 1)),
        Keep(new SymGProportionalpoint(nullptr, a, b, c, KRReal(2.0), Int(2))),
        // The vector edges: only the vector difference has an entry of its own.
        Keep(new SymCoordinates(a, SymVector(Int(1), Int(2)))),
        Keep(new SymVectorDifference(a, b, SymVector(Int(1), Int(0)))),
        Keep(new SymLineEquation(l1, SymLine(Int(0), Int(1), Int(0)), Int(0), false)),
        Keep(new SymCircleEquation(a, SymCircle(Int(0), Int(0), Int(1)), Int(0))),
        Keep(new SymEllipseEquation(a, SymEllipse(nullptr), Int(0))),
        Keep(new SymFunctionEquation(l1, Var(L"k", 1.0), Var(L"x", 0.0))),
        Keep(new SymParametricEquations(l1, Var(L"t", 0.0), Int(0), Var(L"t", 0.0))),
    };
    EntryCounter visitor;
    for (gobject* object : objects)
        Accept(*object, visitor);
    EXPECT_EQ(visitor.seen, L"incidence tangency distance angle between direction animation other other midpoint "
                            L"perpendicular bisector proportional other vector other other other other other ");
}

TEST_F(QuantityFixture, TheValuesOfEdgesWithoutAQuantity)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    EXPECT_TRUE(Keep(new SymIncidence(a, b))->GetValue().IsZero());
    EXPECT_TRUE(Keep(new SymTangency(a, b))->GetValue().IsZero());
    auto* between = Keep(new SymDirectionBetweenPoints(a, b, Var(L"theta", 0.5)));
    EXPECT_EQ(Text(between->GetValue()), L"theta");
    EXPECT_EQ(between->value(), KRReal(0.5));
}

// What the construction steps read of quantities, through the facade's context; and the
// context's store keeping animation reports.
class RecordingNotifier : public AddedVariableNotifier
{
public:
    void AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter) override
    {
        seen.push_back(Text(parameter));
        ends.push_back(point.Get());
        ends.push_back(curve.Get());
    }
    bool Accepts(const SymScalar& value) override { return Text(value) != L"ignored"; }
    std::vector<std::wstring> seen;
    std::vector<gobject*> ends;
};

TEST_F(QuantityFixture, TheContextReadsRatiosAndParametersAndStoresAnimations)
{
    SymbolicContext context(nullptr);
    gpoint* a = Point(0, 0);
    gpoint* b = Point(4, 0);
    gpoint* p = Point(1, 3);
    gline* l = NewLine(0, 1, 0);
    auto* symbolic = Keep(new SymGProportionalpoint(nullptr, a, b, p, KRReal(0.25), Var(L"k", 0.25)));
    auto* numeric = Keep(new gproportionalpoint(a, b, p, KRReal(0.5)));
    EXPECT_EQ(Text(context.ProportionValue(*symbolic)), L"k");
    EXPECT_EQ(context.ProportionValue(*numeric).CachedValue(), KRReal(0.5));
    EXPECT_TRUE(context.ProportionValue(*a).CachedValue().IsIndeterminate());

    auto* animation = Keep(new SymAnimation(p, l, Var(L"t", 0.0)));
    EXPECT_EQ(Text(context.AnimationParameter(*animation)), L"t");
    auto* plain = Keep(new ganimation(p, l, KRReal(0.0), KRReal(0.0), KRReal(1.0)));
    EXPECT_EQ(context.AnimationParameter(*plain).CachedValue(), plain->value());

    StoreAddedVariablesNotifier store;
    store.AnimationAdded(KRGObject(p), KRGObject(l), Var(L"t", 0.0));
    store.AnimationAdded(KRGObject(p), KRGObject(l), Var(L"ignored", 0.0));
    ASSERT_EQ(store.Relations().size(), 2u);
    EXPECT_EQ(store.Relations()[0]->type_code(), graph_type::ganimation);
    RecordingNotifier target;
    store.ReportTo(target);
    ASSERT_EQ(target.seen.size(), 1u);
    EXPECT_EQ(target.seen[0], L"t");
    EXPECT_EQ(target.ends, (std::vector<gobject*>{p, l}));
}

// The number follows the new value's cached number, not the distance the ends measure, and
// a second value replaces the first.
TEST_F(QuantityFixture, ASymbolicValueReplacesTheDistanceAndItsNumber)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    auto* distance = Keep(new SymDistance(a, b, Var(L"d", 5.0), true));
    distance->SetSymbolicValue(Var(L"s", 6.5));
    EXPECT_EQ(Text(distance->GetValue()), L"s");
    EXPECT_EQ(distance->value(), KRReal(6.5));
    distance->SetSymbolicValue(Var(L"t", 2.0) * Var(L"u", 0.25));
    EXPECT_EQ(distance->value(), KRReal(0.5));
}

TEST_F(QuantityFixture, TheContextSetsADistanceValueAndItsNumber)
{
    SymbolicContext context(nullptr);
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    auto* symbolic = Keep(new SymDistance(a, b, false));
    context.SetDistanceValue(*symbolic, Var(L"d", 5.0));
    EXPECT_EQ(Text(symbolic->GetValue()), L"d");
    EXPECT_EQ(symbolic->value(), KRReal(5.0));

    auto* numeric = Keep(new gdistance(a, b, KRReal(1.0)));
    context.SetDistanceValue(*numeric, Var(L"e", 7.0));
    EXPECT_EQ(numeric->value(), KRReal(7.0));
}

} // namespace

}  // namespace file_SymEdgesTest
