#include "engine/core/Builders.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>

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
