// The two-argument arctangent: value, simplification on the axis and by quadrant, derivative,
// texts that keep the quadrant in every syntax, and layout.

#include "engine/algebra/ATan2.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_ATan2Test {

using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& expression)
{
    return expression.Node()->NumericValue().value;
}

constexpr double kPi = std::numbers::pi;

class Atan2Generator : public testcodegen::TestGenerator
{
public:
    Atan2Generator() : TestGenerator(Syntax::C) {}
    std::wstring Atan2Call(const std::wstring& y, const std::wstring& x) override
    {
        return L"A2[" + y + L"|" + x + L"]";
    }
};
} // namespace

TEST(ATan2Test, OnTheAxisAndForRealLeaves)
{
    EXPECT_EQ(Text(Evaluated(atan2(SymScalar(1), SymScalar(0)))), Text(Pi() / SymScalar(2)));
    EXPECT_EQ(Text(Evaluated(atan2(SymScalar(-1), SymScalar(0)))), Text((-Pi()) / SymScalar(2)));
    EXPECT_EQ(Text(Evaluated(atan2(SymScalar(0), SymScalar(0)))), Text(Pi() / SymScalar(2)));
    // The sign of y is read from its value.
    SymScalar y = Var(L"y", -3.0);
    EXPECT_EQ(Text(Evaluated(atan2(y, SymScalar(0)))), Text((-Pi()) / SymScalar(2)));
    SymScalar leaves = Evaluated(atan2(Real(1.0), Real(-2.0)));
    ASSERT_NE(RVReal::From(leaves.Node()), nullptr);
    EXPECT_DOUBLE_EQ(ValueOf(leaves), std::atan2(1.0, -2.0));
    // Off the axis the node stays.
    SymScalar x = Var(L"x", 1.0);
    EXPECT_NE(ATan2RValue::From(Evaluated(atan2(y, x)).Node()), nullptr);
}

TEST(ATan2Test, ExplicitSimplificationCorrectsTheQuadrant)
{
    struct Case
    {
        const char* name;
        double y;
        double x;
        int offsetInPi;
    };
    const Case cases[] = {
        {"first quadrant", 1.0, 2.0, 0},
        {"second quadrant", 1.0, -1.0, 1},
        {"third quadrant", -1.0, -1.0, -1},
        {"fourth quadrant", -1.0, 2.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar y = Var(L"y", c.y);
        SymScalar x = Var(L"x", c.x);
        SymScalar node = atan2(y, x);
        SymScalar rewritten = node.Node()->DoSimplify();
        EXPECT_FALSE(rewritten.ContainsType(RVType::ATan2));
        EXPECT_TRUE(rewritten.ContainsType(RVType::ATan));
        EXPECT_NEAR(ValueOf(rewritten), std::atan2(c.y, c.x), 1e-12);
        SymScalar expected = atan(y / x);
        if (c.offsetInPi == 1)
            expected = expected + Pi();
        if (c.offsetInPi == -1)
            expected = expected - Pi();
        EXPECT_EQ(Text(rewritten), Text(Evaluated(expected)));
    }
    // Nearly on the y axis: pi/2 - atan(x/y).
    SymScalar x = Var(L"x", 1e-9);
    SymScalar two(2);
    SymScalar near = atan2(two, x).Node()->DoSimplify();
    EXPECT_EQ(Text(near), Text(Evaluated(Pi() / SymScalar(2) - atan(x / two))));
    // Exactly on it: pi/2.
    EXPECT_EQ(Text(atan2(two, SymScalar(0)).Node()->DoSimplify()), Text(Pi() / SymScalar(2)));
}

TEST(ATan2Test, Derivative)
{
    SymScalar y = Var(L"y", 0.5);
    SymScalar x = Var(L"x", 2.0);
    SymScalar angle = atan2(y, x);
    EXPECT_EQ(Text(angle.Derivative(x)), Text((-y) / (pow(y, SymScalar(2)) + pow(x, SymScalar(2)))));
    EXPECT_NEAR(angle.Derivative(x).Node()->NumericValue().value, -0.5 / 4.25, 1e-12);
    EXPECT_NEAR(angle.Derivative(y).Node()->NumericValue().value, 2.0 / 4.25, 1e-12);
    SymScalar z = Var(L"z", 1.0);
    EXPECT_EQ(Text(angle.Derivative(z)), L"0");
}

// Every target gets both operands, so the quadrant survives the text.
TEST(ATan2Test, TextsKeepBothOperands)
{
    SymScalar y = Var(L"y", 0.5);
    SymScalar x = Var(L"x", -2.0);
    SymScalar angle = atan2(y, x);
    struct Case
    {
        Syntax syntax;
        int argument;
        std::wstring expected;
    };
    const Case cases[] = {
        {Syntax::Engine, kNumberFormatDefault, L"arctan(y,x)"},
        {Syntax::Maple, 0, L"arctan(y,x)"},
        {Syntax::Mathematica, 0, L"ArcTan[x,y]"},
        {Syntax::C, 0, L"atan2(y,x)"},
        {Syntax::Java, 0, L"Math.atan2(y,x)"},
        {Syntax::CSharp, 0, L"Math.Atan2(y,x)"},
        {Syntax::VB, 0, L"Math.Atan2(y,x)"},
        {Syntax::VBA, 1, L"Application.WorksheetFunction.Atan2(x,y)"},
        {Syntax::Lua, 0, L"math.atan2(y,x)"},
        {Syntax::Maxima, 0, L"atan2(y,x)"},
        {Syntax::MuPAD, 0, L"arg(x,y)"},
        {Syntax::Derive, 0, L"atan(y,x)"},
        {Syntax::NSpire, 0, L"R\u25BAP\u03B8(x,y)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.syntax));
        EXPECT_EQ(PrintIn(angle, c.syntax, c.argument), c.expected);
    }
    EXPECT_EQ(angle.AsMathMLContent(nullptr),
              L"<apply><csymbol cd=\"transc2\">arctan</csymbol><ci>y</ci><ci>x</ci></apply>");
    Atan2Generator generator;
    EXPECT_EQ(angle.Node()->AsCode(generator), L"A2[y|x]");
}

TEST(ATan2Test, DegreesAndLayout)
{
    SymScalar y = Var(L"y", 1.0);
    SymScalar x = Var(L"x", 1.0);
    SymScalar angle = atan2(y, x);
    EXPECT_NEAR(ValueOf(angle.Node()->ToRadians()), 45.0, 1e-12);
    // The rewrite to degrees keeps the value: pi/180 times the angle in degrees.
    EXPECT_NEAR(ValueOf(angle.Node()->ToDegrees()), kPi / 4.0, 1e-12);
    ScopedRecordingFactory recording;
    std::wstring layout = Describe(angle.NodeToMUI(ExpressionOutputOptions()));
    EXPECT_NE(layout.find(L"arctan"), std::wstring::npos) << layout;
    EXPECT_NE(layout.find(L"(str(y),str(x))"), std::wstring::npos) << layout;
}

}  // namespace file_ATan2Test
