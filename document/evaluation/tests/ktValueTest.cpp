// Values: their weight, their two forms, their serials, their listeners and their transport
// form.

#include "document/evaluation/SizeNumberFunctional.h"
#include "document/evaluation/ktValue.h"
#include "engine/algebra/Difference.h"
#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <set>
#include <thread>
#include <vector>

namespace file_ktValueTest {

using namespace algebra_building;

namespace
{
SymScalar IV(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(std::wstring(name), definition));
}

std::wstring Text(const SymExpression& expression)
{
    return expression.IsEmpty() ? L"(empty)" : expression.AsString(15);
}

// The layout's linear text, with no rewrite between angle units.
std::wstring LinearLayout(const SymExpression& expression)
{
    ExpressionOutputOptions options;
    options.degrees = 0;
    const KRMUIObject layout = expression.Object()->ToMUI(options);
    return layout.Get() ? layout->ToLinearText() : L"(none)";
}

SymExpression Parsed(const wchar_t* text)
{
    return ktValue(std::wstring(text), 0).GetExpression(0);
}

class RecordingListener : public ktValueHandler
{
public:
    explicit RecordingListener(std::vector<int>& heard, int tag) : heard_(heard), tag_(tag) {}
    void OnValueDestroyed(int serial) override
    {
        heard_.push_back(tag_);
        heard_.push_back(serial);
    }

private:
    std::vector<int>& heard_;
    int tag_;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Weight

TEST(ktValueTest, AScalarWeighsItsNodesByKind)
{
    SymScalar x = Var(L"x");
    SymScalar shared = IV(L"u", sin(Var(L"y")));
    SymScalar sine = sin(x);
    struct Case
    {
        const char* name;
        SymScalar scalar;
        int weight;
    };
    const Case cases[] = {
        {"2 + x: integer 1, variable 1, sum 0", Sum({Int(2), x}), 2},
        {"a real", Real(5.25), 5},
        {"sin(x)", sin(x), 4},
        {"a quotient and its operands", SymScalar(new DivideRValue(x, Int(3))), 7},
        {"pi weighs nothing", Pi(), 0},
        // 1 + 5 at the first meeting, sin(y) = 4 once, 1 at the second meeting.
        {"an intermediate variable met twice", Sum({shared, shared}), 11},
        // A shared plain node counts at every meeting.
        {"a shared plain node", Sum({sine, sine}), 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ktValue(SymExpression(c.scalar), 0).GetWeight(), c.weight);
    }
}

TEST(ktValueTest, AGraphOfSharedPlainNodesIsWeighedWithoutWalkingEveryPath)
{
    // Each level adds its operand twice: 2^40 paths, weight 2^40 + ... saturates.
    SymScalar level = sin(Var(L"x"));
    for (int i = 0; i < 40; ++i)
        level = Sum({level, level});
    EXPECT_EQ(WeightOf(SymExpression(level)), 2147483647);

    // Twelve levels: 2^12 sines of 4 each, counted exactly.
    SymScalar small = sin(Var(L"x"));
    for (int i = 0; i < 12; ++i)
        small = Sum({small, small});
    EXPECT_EQ(WeightOf(SymExpression(small)), 4 * 4096);
}

TEST(ktValueTest, AValueWeighsItsLighterNonEmptyForm)
{
    SymExpression seven = Parsed(L"sin(x)+a+b+c");
    SymExpression four = Parsed(L"sin(x)");
    ASSERT_EQ(ktValue(seven, 0).GetWeight(), 7);
    struct Case
    {
        const char* name;
        SymExpression radian, degree;
        int weight;
    };
    const Case cases[] = {
        {"7 and 0", seven, SymExpression(), 7},
        {"0 and 7", SymExpression(), seven, 7},
        {"7 and 4", seven, four, 4},
        {"4 and 7", four, seven, 4},
        {"both empty", SymExpression(), SymExpression(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktValue value;
        value.SetForms(c.radian, c.degree);
        EXPECT_EQ(value.GetWeight(), c.weight);
    }
}

TEST(ktValueTest, AVectorOrPointWeighsBothCoordinates)
{
    SymVector vector(sin(Var(L"x")), Var(L"y"));
    SymPoint point(Real(1.5), Int(2));
    EXPECT_EQ(ktValue(SymExpression(vector), 0).GetWeight(), 5);
    EXPECT_EQ(ktValue(SymExpression(point), 0).GetWeight(), 6);
}

// ---------------------------------------------------------------------------------------
// Forms

TEST(ktValueTest, TheDegreeFormRewritesTheFunctionsAndAnAngleToo)
{
    SymScalar x = Var(L"x");
    SymScalar sine = sin(x);
    struct Case
    {
        const char* name;
        bool angle;
        SymScalar expected;
    };
    const Case cases[] = {
        {"not an angle: only the function", false, sine.RadianTrigsToDegreeTrigs()},
        {"an angle: 180x/pi, rewritten", true, RadiansToDegrees(sine).RadianTrigsToDegreeTrigs()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktValue value(SymExpression(sine), 0);
        value.SetMode(c.angle);
        EXPECT_EQ(Text(value.GetExpression(1)), Text(SymExpression(c.expected)));
        // Printed, a degree-mode function is its radian function again, sin(x); laid out as
        // it stands, it is the function of the degrees.
        EXPECT_NE(LinearLayout(value.GetExpression(1)), LinearLayout(SymExpression(sine)));
        // The radian form is the given one, unchanged.
        EXPECT_EQ(Text(value.GetExpression(0)), Text(SymExpression(sine)));
    }
}

// The exterior angle of a 3-4-5 triangle, pi - arctan(4/3) = 126.869897646 degrees, and the
// direction of (-3, 4), measured as an angle and shown in degrees: the degree form evaluates to
// the angle in degrees, and its layout, typed back in degrees, is the angle again (not for the
// two-argument arctangent, whose layout is the arctangent of y/x).
TEST(ktValueTest, AnAnglesDegreeFormIsItsNumberAndReadsBackInDegrees)
{
    struct Case
    {
        const char* name;
        SymScalar radians;
        bool readsBack;
    };
    const Case cases[] = {
        {"pi - arctan(4/3)", Pi() - atan(Rational(4, 3)), true},
        {"arctan(4, -3)", atan2(Int(4), Int(-3)), false},
        {"arcsin(3/5) + arccos(4/5)", asin(Rational(3, 5)) + acos(Rational(4, 5)), true},
    };
    const double expected[] = {126.86989764584402, 126.86989764584402, 2 * 36.86989764584402};
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double degrees = expected[index++];
        ktValue value(SymExpression(c.radians), 0);
        value.SetMode(true);
        const SymExpression shown = value.GetExpression(1);
        SymScalar number = shown.Object()->AsScalar();
        EXPECT_NEAR(number.Node()->NumericValue().value, degrees, 1e-9) << Text(shown);
        EXPECT_NEAR(Evaluated(number).Node()->NumericValue().value, degrees, 1e-9) << Text(shown);
        if (!c.readsBack)
            continue;
        ExpressionOutputOptions options;
        options.degrees = 0;
        const KRMUIObject layout = shown.Object()->ToMUI(options);
        ASSERT_TRUE(layout.Get());
        const std::wstring typed = layout->ToLinearText();
        ktValue reread(typed, 1);
        reread.SetMode(true);
        ASSERT_TRUE(reread.HasExpression()) << typed;
        SymScalar inRadians = reread.GetExpression(0).Object()->AsScalar();
        EXPECT_NEAR(inRadians.Node()->NumericValue().value, degrees * std::numbers::pi / 180.0, 1e-9) << typed;
    }
}

TEST(ktValueTest, TheRadianFormIsDerivedTheOtherWay)
{
    SymScalar degreeSine = sin(Var(L"x")).RadianTrigsToDegreeTrigs();
    ktValue value(SymExpression(degreeSine), 1);
    value.SetMode(true);
    EXPECT_EQ(Text(value.GetExpression(0)),
              Text(SymExpression(DegreesToRadians(degreeSine).DegreeTrigsToRadianTrigs())));
}

TEST(ktValueTest, ChangingTheModeDropsDerivedFormsOnly)
{
    SymExpression sine(sin(Var(L"x")));
    SymExpression radian, degree;

    ktValue derived(sine, 0);
    derived.GetExpression(1);
    derived.GetForms(radian, degree);
    ASSERT_FALSE(degree.IsEmpty());
    derived.SetMode(true);
    derived.GetForms(radian, degree);
    EXPECT_TRUE(degree.IsEmpty()) << "the derived degree form is dropped";
    EXPECT_FALSE(radian.IsEmpty());

    ktValue given;
    given.SetForms(sine, SymExpression(Var(L"d")));
    given.SetMode(true);
    given.SetMode(false);
    given.GetForms(radian, degree);
    EXPECT_EQ(Text(degree), L"d");
    EXPECT_EQ(Text(radian), Text(sine));
}

TEST(ktValueTest, CopiesShareTheObjectAndAssignReplacesOnlyItsHandle)
{
    ktValue first(SymExpression(Var(L"x")), 0);
    first.SetMode(true);
    ktValue copy = first;
    EXPECT_EQ(copy.GetSerial(), first.GetSerial());

    copy.Assign(SymExpression(Var(L"y")));
    EXPECT_NE(copy.GetSerial(), first.GetSerial());
    EXPECT_EQ(Text(first.GetExpression(0)), L"x");
    EXPECT_EQ(Text(copy.GetExpression(0)), L"y");
    EXPECT_TRUE(copy.Serialize().angle) << "Assign keeps the replaced object's angle mode";

    ktValue empty;
    empty.Assign(SymExpression(Var(L"z")), 1);
    EXPECT_FALSE(empty.Serialize().angle);
    SymExpression radian, degree;
    empty.GetForms(radian, degree);
    EXPECT_TRUE(radian.IsEmpty());
    EXPECT_EQ(Text(degree), L"z");

    // SetForms on a shared object changes it in place, serial kept.
    const int serial = first.GetSerial();
    ktValue other = first;
    other.SetForms(SymExpression(Var(L"p")), SymExpression());
    EXPECT_EQ(first.GetSerial(), serial);
    EXPECT_EQ(Text(first.GetExpression(0)), L"p");
}

TEST(ktValueTest, TheModeReadsOneForAnAngleAndIsSharedByCopies)
{
    ktValue value(SymExpression(Var(L"x")), 0);
    EXPECT_EQ(value.GetMode(), 0);
    const ktValue copy = value;
    value.SetMode(true);
    EXPECT_EQ(value.GetMode(), 1);
    EXPECT_EQ(copy.GetMode(), 1);
    // A new object for one handle keeps the mode it replaces.
    value.Assign(SymExpression(Var(L"y")));
    EXPECT_EQ(value.GetMode(), 1);
    value.SetMode(false);
    EXPECT_EQ(value.GetMode(), 0);
    EXPECT_EQ(copy.GetMode(), 1);

    ktValue empty;
    empty.SetMode(true);
    EXPECT_EQ(empty.GetMode(), 0);
}

TEST(ktValueTest, EmptyHandlesAndOtherFormNumbersGiveNothing)
{
    ktValue empty;
    EXPECT_TRUE(empty.GetExpression(0).IsEmpty());
    EXPECT_FALSE(empty.HasExpression());
    EXPECT_EQ(empty.GetSerial(), -1);
    EXPECT_EQ(empty.GetWeight(), 0);
    EXPECT_FALSE(empty.Serialize().HasBuffer());
    empty.SetMode(true);
    EXPECT_TRUE(empty.IsEmpty());

    ktValue value(SymExpression(Var(L"x")), 0);
    EXPECT_TRUE(value.GetExpression(2).IsEmpty());
    EXPECT_TRUE(value.GetExpression(-1).IsEmpty());
    EXPECT_FALSE(ktValue(SymExpression(Var(L"x")), 2).HasExpression());
}

TEST(ktValueTest, ATextThatDoesNotParseGivesAValueWithoutExpression)
{
    const wchar_t* texts[] = {L"", L"2+", L"sin(", L"x)", L"1\r2", L"()", L"x+*y"};
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(text)));
        ktValue value(std::wstring(text), 0);
        EXPECT_FALSE(value.IsEmpty());
        EXPECT_FALSE(value.HasExpression());
        EXPECT_EQ(value.GetSerial(), -1);
        EXPECT_EQ(value.GetWeight(), 0);
    }
    ktValue parsed(std::wstring(L"2*x+1"), 1);
    EXPECT_TRUE(parsed.HasExpression());
    EXPECT_GE(parsed.GetSerial(), 0);
    parsed.AssignText(L"2+", 0);
    EXPECT_FALSE(parsed.HasExpression());
}

// ---------------------------------------------------------------------------------------
// Serials and listeners

TEST(ktValueTest, SerialsAreDistinctAcrossThreads)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> serials(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&serials, t] {
            for (int i = 0; i < kEach; ++i)
                serials[t].push_back(ktValue(SymExpression(SymScalar(i)), 0).GetSerial());
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> distinct;
    for (const auto& list : serials)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(ktValueTest, LiveListenersHearTheSerialWhenTheObjectDies)
{
    std::vector<int> heard;
    auto first = std::make_shared<RecordingListener>(heard, 1);
    auto second = std::make_shared<RecordingListener>(heard, 2);
    auto gone = std::make_shared<RecordingListener>(heard, 3);
    int serial = -1;
    {
        ktValue value(SymExpression(Var(L"x")), 0);
        serial = value.GetSerial();
        value.AddListener(first);
        value.AddListener(gone);
        value.AddListener(second);
        gone.reset();
        value.AddListener(std::weak_ptr<ktValueHandler>());  // expired: not added
        ktValue().AddListener(first);                       // empty handle: nothing
    }
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1], serial);
    EXPECT_EQ(heard[3], serial);
    EXPECT_EQ(std::set<int>({heard[0], heard[2]}), std::set<int>({1, 2}));
}

// ---------------------------------------------------------------------------------------
// Transport

TEST(ktValueTest, ASerialisedValueReadsBackWithBothFormsGiven)
{
    ktValue value(SymExpression(sin(Var(L"x")) + Int(2)), 0);
    value.SetMode(true);
    value.GetExpression(1);
    ktSerializedValue record = value.Serialize();
    ASSERT_TRUE(record.radian);
    ASSERT_TRUE(record.degree);
    EXPECT_TRUE(record.angle);

    ktValue back(record);
    EXPECT_NE(back.GetSerial(), value.GetSerial());
    EXPECT_EQ(back.GetWeight(), value.GetWeight());
    EXPECT_EQ(Text(back.GetExpression(0)), Text(value.GetExpression(0)));
    EXPECT_EQ(Text(back.GetExpression(1)), Text(value.GetExpression(1)));
    // Read back, the degree form counts as given: a change of mode keeps it.
    back.SetMode(false);
    SymExpression radian, degree;
    back.GetForms(radian, degree);
    EXPECT_FALSE(degree.IsEmpty());

    ktSerializedValue onlyRadian = ktValue(SymExpression(Var(L"y")), 0).Serialize();
    EXPECT_FALSE(onlyRadian.degree);
    ktValue partial(onlyRadian);
    EXPECT_EQ(Text(partial.GetExpression(0)), L"y");
}

TEST(ktValueTest, ADeepCopyHoldsTheSameBytesInNewBuffers)
{
    ktSerializedValue record = ktValue(SymExpression(sin(Var(L"x"))), 0).Serialize();
    ktSerializedValue copy = record;
    copy.DeepCopy();
    ASSERT_TRUE(copy.radian);
    EXPECT_NE(copy.radian.Get(), record.radian.Get());
    ASSERT_EQ(copy.radian->GetLength(), record.radian->GetLength());
    EXPECT_TRUE(std::equal(copy.radian->GetData(), copy.radian->GetData() + copy.radian->GetLength(),
                           record.radian->GetData()));
    EXPECT_FALSE(copy.degree);
}

}  // namespace file_ktValueTest
