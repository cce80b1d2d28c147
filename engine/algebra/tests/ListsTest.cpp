// Lists and ODE lists.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"

#include "engine/core/CodeGenerator.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ListsTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymScalar List(const std::vector<SymScalar>& elements)
{
    return SymScalar(new ListRValue(ListOf(elements)));
}

SymScalar ODEList(const std::vector<SymScalar>& elements)
{
    return SymScalar(new ODEListRValue(ListOf(elements)));
}

SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, true));
}

SymScalar Apply(const wchar_t* name, const SymScalar& argument)
{
    SymFunction f(new SymGenericFunction(KRName(std::wstring(name)), SymFunction(), 0));
    return SymScalar(new FunctionApplication(f, argument));
}

// Writes what it was asked for an ODE function, with the safe-power flag it was given.
class ODEGenerator : public testcodegen::TestGenerator
{
public:
    explicit ODEGenerator(Syntax target) : TestGenerator(target), target_(target) {}
    void SetSafePower(bool safe) override { safe_ = safe; }
    std::wstring WriteODEFunction(ODEListRValue& list, const std::wstring& function, const std::wstring& derivatives,
                                  const std::wstring& state) override
    {
        return testcodegen::TargetName(target_) + (safe_ ? L"+safe " : L" ") + function + L"(" + derivatives + L"," +
               state + L") of " + std::to_wstring(list.OperandCount());
    }

private:
    Syntax target_;
    bool safe_ = false;
};

class ODEGeneratorFactory : public CodeGeneratorFactory
{
public:
    std::unique_ptr<AbstractCodeGenerator> Make(Syntax target) override { return std::make_unique<ODEGenerator>(target); }
};

struct ScopedODEGenerators
{
    ScopedODEGenerators() { RegisterCodeGeneratorFactory(&factory); }
    ~ScopedODEGenerators() { RegisterCodeGeneratorFactory(nullptr); }
    ODEGeneratorFactory factory;
};
} // namespace

TEST(ListsTest, BracketsInEachSyntax)
{
    SymScalar empty = List({});
    SymScalar two = List({Int(1), Var(L"x")});
    struct Case
    {
        const char* syntax;
        std::wstring (*print)(RValue&);
        const wchar_t* empty;
        const wchar_t* two;
    };
    const Case cases[] = {
        {"engine", [](RValue& n) { return n.AsString(15); }, L"{}", L"{1,x}"},
        {"Mathematica", [](RValue& n) { return n.AsMathematica(1); }, L"{}", L"{1,x}"},
        {"Maple", [](RValue& n) { return n.AsMaple(1); }, L"[]", L"[1,x]"},
        {"MuPAD", [](RValue& n) { return n.AsMuPAD(1); }, L"{}", L"{1,x}"},
        {"Derive", [](RValue& n) { return n.AsDerive(1); }, L"[]", L"[1,x]"},
        {"Maxima", [](RValue& n) { return n.AsMaxima(1); }, L"[]", L"[1,x]"},
        {"NSpire", [](RValue& n) { return n.AsNSpire(1); }, L"{}", L"{1,x}"},
        {"C", [](RValue& n) { return n.AsC(); }, L"{}", L"{1.0,x}"},
        {"Java", [](RValue& n) { return n.AsJava(0); }, L"{}", L"{1,x}"},
        {"C#", [](RValue& n) { return n.AsCSharp(); }, L"{}", L"{1.0,x}"},
        {"VB", [](RValue& n) { return n.AsVB(0); }, L"{}", L"{1.0,x}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.syntax);
        EXPECT_EQ(c.print(*empty.Node()), c.empty);
        EXPECT_EQ(c.print(*two.Node()), c.two);
    }
    testcodegen::TestGenerator generator(Syntax::C);
    EXPECT_EQ(empty.Node()->AsCode(generator), L"()");
    EXPECT_EQ(two.Node()->MathMLName(), L"list");
    EXPECT_EQ(two.Node()->AsMathMLContent(nullptr), L"<apply><list/><cn type = 'integer'>1</cn><ci>x</ci></apply>");
    EXPECT_EQ(two.Node()->NumericValue(), KRReal(0.0));
}

TEST(ListsTest, AlgebraGoesElementByElement)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 5.0);
    SymScalar list = List({Pow(x, Int(2)), y});
    SymScalar substituted = list.Substitute(x, Int(3), IntermediateVariables::Keep);
    ASSERT_NE(ListRValue::From(substituted.Node()), nullptr);
    EXPECT_EQ(Text(substituted), L"{(3)^(2),y}");
    SymScalar derivative = list.Derivative(x);
    ASSERT_NE(ListRValue::From(derivative.Node()), nullptr);
    EXPECT_EQ(derivative.Node()->OperandCount(), 2);
    EXPECT_EQ(Text(derivative.Node()->GetOperand2()), L"0");
    SymScalar ode = ODEList({Pow(x, Int(2))});
    EXPECT_NE(ODEListRValue::From(ode.Derivative(x).Node()), nullptr);
    EXPECT_NE(ODEListRValue::From(ode.Node()->Evaluate().Node()), nullptr);
}

TEST(ListsTest, ListsRoundTripAsNaryNodes)
{
    SymScalar t = Var(L"t", 1.0);
    SymScalar ode = ODEList({Equation(Apply(L"f", t), Int(2)), List({Int(1), t})});
    RefCountHandle<KRBufObject> buffer = SymExpression(ode).WriteToBuffer();
    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())));
    SymScalar* back = ScalarIn(read);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(ODEListRValue::From(back->Node()), nullptr);
    EXPECT_NE(ListRValue::From(back->Node()->GetOperand2().Node()), nullptr);
    EXPECT_EQ(Text(*back), Text(ode));
}

TEST(ListsTest, ODEListLeavesOutWhatIsNoStateEquationInMuPADAndMaxima)
{
    SymScalar t = Var(L"t", 0.0);
    SymScalar state = Equation(Apply(L"f", t), Product({Int(2), t}));
    SymScalar ofExpression = Equation(Apply(L"g", Pow(t, Int(2))), Int(1));
    SymScalar plainEquation = Equation(t, Int(1));
    SymScalar ode = ODEList({state, ofExpression, plainEquation, Int(4)});
    SymScalar onlyState = List({state});
    EXPECT_EQ(ode.Node()->AsMuPAD(1), onlyState.Node()->AsMuPAD(1));
    EXPECT_EQ(ode.Node()->AsMaxima(1), onlyState.Node()->AsMaxima(1));
    EXPECT_EQ(ode.Node()->AsMaxima(1).front(), L'[');
    EXPECT_EQ(ode.Node()->AsString(15), List({state, ofExpression, plainEquation, Int(4)}).Node()->AsString(15));
    EXPECT_EQ(ode.Node()->AsMaple(1).front(), L'[');
    EXPECT_EQ(ODEList({}).Node()->AsMuPAD(1), L"{}");
}

TEST(ListsTest, ODEListIsWrittenAsAnODEFunctionByTheGenerators)
{
    ScopedODEGenerators generators;
    SymScalar t = Var(L"t", 0.0);
    SymScalar ode = ODEList({Equation(Apply(L"f", t), t), Equation(Apply(L"g", t), Int(1))});
    RValue& node = *ode.Node();
    EXPECT_EQ(node.AsC(), L"C ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.AsJava(1), L"Java+safe ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.AsJava(0), L"Java ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.AsCSharp(), L"CSharp ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.AsVB(1), L"VBA ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.AsVB(0), L"VB ODEFunction(ODEY,ODEX) of 2");
    ODEGenerator lua(Syntax::Lua);
    EXPECT_EQ(node.AsCode(lua), L"Lua ODEFunction(ODEY,ODEX) of 2");
    EXPECT_EQ(node.MathMLName(), L"odelist");
    EXPECT_EQ(node.AsMathMLContent(nullptr), L"<odelist>" + ode.Node()->GetOperand1().AsMathMLContent(nullptr) +
                                                 ode.Node()->GetOperand2().AsMathMLContent(nullptr) + L"</odelist>");
}

TEST(ListsTest, ODEListLaysOutAsAColumn)
{
    ScopedRecordingFactory recording;
    EXPECT_EQ(Describe(ODEList({}).Node()->ToMUI(ExpressionOutputOptions())), L"str()");
    SymScalar t = Var(L"t", 0.0);
    std::vector<SymScalar> equations = {Equation(Apply(L"f", t), t), Equation(Apply(L"g", t), Int(2)),
                                        Equation(Apply(L"h", t), Int(3))};
    std::wstring layout = Describe(ODEList(equations).Node()->ToMUI(ExpressionOutputOptions()));
    std::wstring expected = L"array(";
    for (std::size_t i = 0; i < equations.size(); ++i)
        expected += (i ? L";" : L"") + Describe(equations[i].Node()->ToMUI(ExpressionOutputOptions()));
    EXPECT_EQ(layout, expected + L")");
    // A plain list lays out as its text.
    EXPECT_EQ(Describe(List({Int(1)}).Node()->ToMUI(ExpressionOutputOptions())), L"str({1})");
}

TEST(ListsTest, ParserListBuildingUsesTheListClass)
{
    SymExpression listed = MakeListExpression(SymExpression(SymScalar(3)));
    SymScalar* held = ScalarIn(listed);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(ListRValue::From(held->Node()), nullptr);
    AppendToListExpression(listed, SymExpression(SymScalar(4)));
    EXPECT_EQ(Text(*held), L"{3,4}");

    SymExpression notAList(SymScalar(5));
    SymExpression same = AppendToListExpression(notAList, SymExpression(SymScalar(6)));
    EXPECT_EQ(Text(*ScalarIn(same)), L"5");
}

}  // namespace file_ListsTest
